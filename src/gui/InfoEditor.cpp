/*
 * Keeps the one Info window in a file-level pointer and feeds it the Info text.
 * InfoEditor_showText makes the window when InfoEditor_get finds none, hands it the text and
 * queues a zero-delay timeout that raises it. Editing by the user resets the shown count, so that
 * the next output rewrites the window.
 */
#include "gui/InfoEditor.h"
#include "gui/GuiApp.h"
#include "gui/MelderGui.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

constinit const ClassRecord classInfoEditor = ClassRecord::of<InfoEditor, TextEditor>();

namespace {

InfoEditor *theInfoEditor = nullptr;
bool theRaiseIsPending = false;

void raiseInfoWindow() {
    theRaiseIsPending = false;
    // Looks the window up afresh, since it may have been closed between the output and this
    // timeout.
    if (InfoEditor *me = InfoEditor_get())
        Editor_raise(me);
}

}  // namespace

InfoEditor::~InfoEditor() {
    if (theInfoEditor == this)
        theInfoEditor = nullptr;
}

void InfoEditor::clear() {
    Melder_clearInfo();
}

void InfoEditor::userChangedText() {
    shown.shown = -1;  // the window no longer holds what the Info text holds: the next output replaces it whole
}

void InfoEditor::show(const std::string &info, size_t unchanged) {
    // While this is set, TextEditor::textChanged returns at once; otherwise the output would mark
    // the window dirty and userChangedText would reset the count.
    settingText_ = true;
    InfoWindowText_show(shown, text, info, unchanged);
    settingText_ = false;
}

InfoEditor *InfoEditor_get() {
    if (theInfoEditor && theInfoEditor->isForgotten())
        theInfoEditor = nullptr;  // closed; freed when its last callback returns
    return theInfoEditor;
}

InfoEditor *InfoEditor_showText(const std::string &text, size_t unchanged) {
    if (!InfoEditor_get()) {
        InfoEditor *me = TextEditor_openWindow(Thing_new<InfoEditor>(), MelderGui_getTopLevel(), "");
        if (!me) {
            Melder_flushError("Cannot show the Info window.");
            return nullptr;
        }
        Thing_setName(*me, std::string("Lirbo: Info"));
        theInfoEditor = me;
    }
    InfoEditor *me = theInfoEditor;
    me->show(text, unchanged);
    if (!theRaiseIsPending) {
        theRaiseIsPending = true;
        (void)GuiApp_addTimeOut(0, [](long) { raiseInfoWindow(); });
    }
    return me;
}
