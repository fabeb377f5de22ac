#include "shell/Printing.h"

#include "graphics/GraphicsPostscript.h"
#include "graphics/GraphicsScreen.h"
#include "gui/UiForm.h"
#include "platform/Printing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <string>

namespace {

Printer thePrinter;
std::string thePrintCommand = "lp -c %s";
PlatformPrintJob *theJob = nullptr;  // while a document prints
bool thePageFailed = false;          // the printer refused a page of that document
Owned<UiForm> theSettingsDialog;

/// Whether a script runs now: then nobody is there to answer a dialog.
bool scriptRuns() {
    return UiInterpreter_get() != nullptr;
}

}  // namespace

Printer &Printer_settings() {
    return thePrinter;
}

void Printer_prefs() {
    Resources_addInt("Printer.paperSize", thePrinter.paperSize);
    Resources_addInt("Printer.allowDirectPostScript", thePrinter.allowDirectPostScript);
    Resources_addInt("Printer.spots", thePrinter.spots);
    Resources_addInt("Printer.fontChoiceStrategy", thePrinter.fontChoiceStrategy);
    Resources_addInt("Printer.epsFilesHavePreview", thePrinter.epsFilesHavePreview);
}

void Site_prefs() {
    Resources_addString("Site.printCommand", thePrintCommand);
}

void Printer_postScript(std::string_view text) {
    if (theJob)
        theJob->postScript(text);
}

void Printer_nextPage() {
    if (!theJob)
        return;
    if (thePrinter.postScript) {
        Printer_postScript("LirboPictureSaveObject restore\n");
        (void)theJob->newPage();
        Printer_postScript("/LirboPictureSaveObject save def\n");
        Printer_postScript("initmatrix initclip\n");
    } else if (!theJob->newPage()) {
        thePageFailed = true;
    }
}

bool Printer_print(const std::function<void(Graphics &)> &draw) {
    PlatformPrinterPages pages;
    switch (Platform_choosePrinter(!scriptRuns(), pages)) {
    case PlatformPrinterChoice::cancelled: return true;
    case PlatformPrinterChoice::none: return Melder_error("Cannot print from a script on this computer.");
    case PlatformPrinterChoice::chosen: break;
    }
    thePrinter.postScript = thePrinter.allowDirectPostScript && pages.takesPostScript;
    thePrinter.resolution = pages.resolution;
    thePrinter.paperWidth = pages.paperWidth;
    thePrinter.paperHeight = pages.paperHeight;
    std::unique_ptr<PlatformPrintJob> job = PlatformPrintJob::start("Zoruziro", thePrinter.postScript);
    if (!job)
        return Melder_error("Cannot open printer.");
    theJob = job.get();
    thePageFailed = false;
    struct Release {
        ~Release() { theJob = nullptr; }
    } release;
    bool ok = true;
    if (thePrinter.postScript) {
        Printer_postScript("/LirboPictureSaveObject save def\n");
        Printer_postScript("initmatrix initclip\n");
        auto graphics = GraphicsPostscript_createPrinter(
            thePrinter, [](std::string_view text) { Printer_postScript(text); }, Printer_nextPage);
        draw(*graphics);
        ok = GraphicsPostscript_close(*graphics);
        Printer_postScript("LirboPictureSaveObject restore\n");
    } else {
        auto graphics = GraphicsScreen_createPrinter(job->canvas(), thePrinter, Printer_nextPage);
        draw(*graphics);
    }
    if (!job->finish() || !ok || thePageFailed)
        return Melder_error("Cannot print page.");
    return true;
}

UiForm &Printer_postScriptSettings(GuiWidget *parent) {
    if (!theSettingsDialog) {
        theSettingsDialog = UiForm_create(
            parent, "PostScript settings",
            [](const UiSender &sender, void *) {
                if (!sender.isDialog(*theSettingsDialog))
                    return true;
                UiForm &form = *theSettingsDialog;
                thePrinter.allowDirectPostScript = UiForm_getInteger(form, "Allow direct PostScript") != 0;
                thePrinter.spots = static_cast<int>(UiForm_getInteger(form, "Grey resolution")) - 1;
                thePrinter.fontChoiceStrategy = static_cast<int>(UiForm_getInteger(form, "Font choice strategy")) - 1;
                return true;
            },
            nullptr, std::string("PostScript settings..."));
        UiForm_addBoolean(*theSettingsDialog, "Allow direct PostScript", true);
        UiField *grey = UiForm_addRadio(*theSettingsDialog, "Grey resolution", 1);
        UiRadio_addButton(grey, "Finest");
        UiRadio_addButton(grey, "Photocopyable");
        UiField *strategy = UiForm_addOptionMenu(*theSettingsDialog, "Font choice strategy", 1);
        for (const char *item : {"Automatic", "Linotype", "Monotype", "PS Monotype"})
            UiOptionMenu_addButton(strategy, item);
        UiForm_finish(*theSettingsDialog);
    }
    UiForm &form = *theSettingsDialog;
    UiForm_setInteger(form, "Allow direct PostScript", thePrinter.allowDirectPostScript != 0);
    UiForm_setInteger(form, "Grey resolution", std::clamp(thePrinter.spots, 0, 1) + 1);
    UiForm_setInteger(form, "Font choice strategy", std::clamp(thePrinter.fontChoiceStrategy, 0, 3) + 1);
    UiForm_show(form, false);
    return form;
}
