/*
 * Keeps the program's one printer record and prints documents with it. Printer_print chooses the
 * printer, copies its page measures into the record, opens the job and gives the caller's drawing
 * function a `Graphics` made for that job. The job is also kept in a file-wide pointer, because
 * the page callback and the PostScript writer are not given it; outside a print the pointer is
 * null and both do nothing. A refused page only sets a flag, which is reported at the end. The
 * settings dialog edits the same record.
 */
#include "shell/Printing.h"

#include "shell/Actions.h"

#include "graphics/GraphicsPostscript.h"
#include "graphics/GraphicsScreen.h"
#include "gui/Command.h"
#include "gui/CommandFields.h"
#include "gui/UiForm.h"
#include "platform/Printing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

namespace {

Printer thePrinter;
std::string thePrintCommand = "lp -c %s";
PlatformPrintJob *theJob = nullptr;  // while a document prints
bool thePageFailed = false;          // the printer refused a page of that document

/// The window under which the settings dialog appears: that of its first showing.
class SettingsHost final : public CommandHost {
public:
    explicit SettingsHost(GuiWidget *parent) : parent_(parent) {}
    GuiWidget *dialogParent() const override { return parent_; }

private:
    GuiWidget *parent_;
};
using SettingsCommand = commands::DialogCommand<bool, long, long>;
// The host is declared before the command that is built on it, so at exit the command is destroyed
// first.
std::optional<SettingsHost> theSettingsHost;
Owned<SettingsCommand> theSettingsCommand;

/// Whether a script runs now: then nobody is there to answer a dialog.
bool scriptRuns() {
    return lirbo_menusAreHidden();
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

/// Sends PostScript text to the current job, when it takes PostScript.
static void Printer_postScript(std::string_view text) {
    if (theJob)
        theJob->postScript(text);
}

void Printer_nextPage() {
    if (!theJob)
        return;
    // For PostScript each page stands between its own save and restore, so that no graphics state
    // of one page reaches the next.
    if (thePrinter.postScript) {
        Printer_postScript("LirboPictureSaveObject restore\n");
        (void)theJob->newPage();
        Printer_postScript("/LirboPictureSaveObject save def\n");
        Printer_postScript("initmatrix initclip\n");
    } else if (!theJob->newPage()) {
        // Drawing goes on after a refused page; Printer_print reports it once the job is finished.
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
    // Declared after `job`, so on leaving the function the pointer is cleared before the job is
    // destroyed, also when `draw` throws.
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
    // `finish` stands first so that it runs even when a page has already failed; behind the `||`
    // it could be skipped.
    if (!job->finish() || !ok || thePageFailed)
        return Melder_error("Cannot print page.");
    return true;
}

UiForm &Printer_postScriptSettings(GuiWidget *parent) {
    using namespace commands;
    if (!theSettingsCommand) {
        theSettingsHost.emplace(parent);
        theSettingsCommand = std::make_unique<SettingsCommand>(
            *theSettingsHost,
            dialog("PostScript settings", help("PostScript settings..."), boolean("Allow direct PostScript", true),
                   radio("Grey resolution", 1, {"Finest", "Photocopyable"}),
                   optionMenu("Font choice strategy", 1, {"Automatic", "Linotype", "Monotype", "PS Monotype"})),
            [](bool allowDirectPostScript, long greyResolution, long fontChoiceStrategy) {
                thePrinter.allowDirectPostScript = allowDirectPostScript;
                // The dialog counts its choices from 1 and the record from 0: "Photocopyable" is
                // choice 2 and is stored as 1.
                thePrinter.spots = static_cast<int>(greyResolution) - 1;
                thePrinter.fontChoiceStrategy = static_cast<int>(fontChoiceStrategy) - 1;
                return true;
            });
        theSettingsCommand->setShownValues([] {
            // Preferences can hold numbers without a matching choice, so they are brought into
            // range first: a strategy of 7 becomes 3 and shows choice 4, "PS Monotype".
            return std::tuple(thePrinter.allowDirectPostScript != 0, long(std::clamp(thePrinter.spots, 0, 1) + 1),
                              long(std::clamp(thePrinter.fontChoiceStrategy, 0, 3) + 1));
        });
    }
    (void)theSettingsCommand->run(UiSender{});
    return theSettingsCommand->form();
}
