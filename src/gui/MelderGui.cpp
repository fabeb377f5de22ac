/*
 * Routes the program's messages to the screen: warnings and errors go to message boxes, Info text
 * to the Info window, and pauses to one dialog that is built on first use and reused. A pause runs
 * its own event loop until a button writes an answer, so pauses can nest; two stacks, of answers
 * and texts, grow and shrink together. Melder_installGuiProcedures must come first, because the
 * dialog is created under the top-level widget it stores.
 */
#include "gui/MelderGui.h"
#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/InfoEditor.h"
#include "gui/ProgressWindow.h"
#include "platform/Application.h"
#include "sound/audio/MelderAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

namespace {

GuiWidget *theTopLevel = nullptr;

struct PauseDialog {
    GuiWidget *form = nullptr, *text = nullptr;
};
PauseDialog thePause;
/// The answers of the pauses that run now, innermost last: -1 while waiting, 1 Continue, 0 Stop.
std::vector<int> thePauseAnswers;
std::vector<std::string> thePauseTexts;

// Writes to the innermost pause only; the outer ones keep their -1. With no pause running the
// click is ignored, as back() on an empty vector is undefined.
void answer(int value) {
    if (!thePauseAnswers.empty())
        thePauseAnswers.back() = value;
}
void onContinue(GuiWidget *, void *, const GuiCallData *) {
    answer(1);
}
void onStop(GuiWidget *, void *, const GuiCallData *) {
    answer(0);
}

void buildPauseDialog() {
    GuiWidget *form = GuiWidget_createFormDialog(theTopLevel, "melderPause");
    // The close box does nothing, so a pause ends only through an answer from Continue or Stop.
    XtVaSetValues(form->parent, {{XmNtitle, "Pause"}, {XmNdeleteResponse, XmDO_NOTHING}});
    XtVaSetValues(form, {{XmNautoUnmanage, true}});
    GuiWidget *column = GuiWidget_createRowColumn(form, "rc");
    thePause.text = GuiWidget_create("text", xmLabelWidgetClass, column, {{XmNwidth, 400}});
    GuiWidget *buttons = GuiWidget_create("rc", xmRowColumnWidgetClass, column, {{XmNorientation, XmHORIZONTAL}});
    GuiWidget *continueButton =
        GuiWidget_create("Continue", xmPushButtonWidgetClass, buttons, {{XmNx, 10}, {XmNwidth, 300}});
    GuiWidget *stopButton = GuiWidget_create("Stop", xmPushButtonWidgetClass, buttons, {{XmNx, 320}, {XmNwidth, 60}});
    XtAddCallback(continueButton, XmNactivateCallback, onContinue, nullptr);
    XtAddCallback(stopButton, XmNactivateCallback, onStop, nullptr);
    GuiWidget_manageChildren({thePause.text, continueButton, stopButton});
    GuiWidget_manage(buttons);
    GuiWidget_manage(column);
    thePause.form = form;
}

void showPauseText(const std::string &text) {
    XtVaSetValues(thePause.text, {{XmNlabelString, text}});
}

bool pauseProcedure(const std::string &text) {
    return MelderGui_pause(text);
}

void informationProcedure(const std::string &text, size_t unchanged) {
    (void)InfoEditor_showText(text, unchanged);
}

}  // namespace

void MelderGui_warning(const std::string &text) {
    Platform_messageBox("Warning", Gui_textForDisplay(text));
}
void MelderGui_error(const std::string &text) {
    Platform_messageBox("Message", Gui_textForDisplay(text));
}
void MelderGui_fatal(const std::string &text) {
    Platform_messageBox("Fatal error", Gui_textForDisplay(text));
}

bool MelderGui_pause(const std::string &text) {
    if (!thePause.form)
        buildPauseDialog();
    showPauseText(text);
    GuiWidget_manage(thePause.form);
    GuiWindow_raise(thePause.form);
    thePauseAnswers.push_back(-1);
    thePauseTexts.push_back(text);
    // Nested example: an outer pause A leaves {-1}, and a pause B started from an event here makes
    // it {-1, -1}. Stop turns that into {-1, 0}; B pops its entry and returns false, and A's loop
    // goes on with {-1}.
    while (thePauseAnswers.back() < 0)
        GuiApp_nextEvent();
    // Read before the pop, which removes this pause's entry.
    const bool continued = thePauseAnswers.back() == 1;
    thePauseAnswers.pop_back();
    thePauseTexts.pop_back();
    if (thePauseTexts.empty())
        GuiWidget_unmanage(thePause.form);
    else
        showPauseText(thePauseTexts.back());  // the outer pause still waits for its own answer
    return continued;
}

void Melder_installGuiProcedures(GuiWidget *topLevel) {
    theTopLevel = topLevel;
    Melder_setWarningProcedure(MelderGui_warning);
    Melder_setErrorProcedure(MelderGui_error);
    Melder_setFatalProcedure(MelderGui_fatal);
    Melder_setPauseProcedure(pauseProcedure);
    Melder_setInformationProcedure(informationProcedure);
    MelderGui_installProgressWindows(topLevel);
    MelderAudio_setWorkProcedures(GuiApp_addWorkProc, GuiApp_removeWorkProc);
}

GuiWidget *MelderGui_getTopLevel() {
    return theTopLevel;
}
