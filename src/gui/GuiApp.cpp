/*
 * Turns what the platform reports into widget callbacks: keys, clicks, closes, resizes, idle
 * moments and requests from other copies. Key presses enter through keyProcedure and go on to
 * GuiApp_handleKey, which tries menu entries first, then dialog buttons, then the drawing area.
 * Native controls report through the GuiWidgetReports methods at the end, which update the record
 * before calling its callback. A callback may destroy widgets, so records are only marked
 * destroyed at first and are freed between events, outside callbacks. Work procedures and timers
 * live in fixed slots, and their counts decide whether the platform calls GuiApp_runIdleWork.
 */
#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiMenu.h"
#include "gui/GuiReports.h"
#include "gui/GuiText.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/Messenger.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"

#include <cstring>

namespace {

std::string theApplicationName = "Unknown";
GuiWidget *theApplicationShell = nullptr;
int (*theUserMessageCallback)() = nullptr;
void (*theOpenDocumentCallback)(const std::string &path) = nullptr;
int (*theReceivedDocumentCallback)(const std::string &path) = nullptr;

// Ids equal slot numbers, so the arrays have an unused element 0. The limit 10 in the two
// functions that add must stay one more than this number.
constexpr int numberOfSlots = 9;
/// A slot's serial number tells whether the procedure in it is still the one that ran, or has been replaced.
struct WorkSlot {
    GuiWorkProcedure procedure;
    // The first serial given out is 1, so an empty slot, with 0, never matches a procedure that
    // ran.
    unsigned long serial = 0;
};
struct TimerSlot {
    GuiTimerProcedure procedure;
    uint32_t start = 0;
    uint32_t interval = 0;
};
WorkSlot theWorkProcedures[numberOfSlots + 1];  // slots 1 to 9
TimerSlot theTimers[numberOfSlots + 1];
// Each count equals the number of filled slots in its array. Whoever changes one must call
// updateIdleTimer afterwards, or the idle procedure stays installed without work or absent with
// it.
int theNumberOfWorkProcedures = 0, theNumberOfTimers = 0;
unsigned long theLastWorkSerial = 0;
constexpr int idleIntervalMs = 5;

void updateIdleTimer() {
    Platform_setIdleProcedure(theNumberOfWorkProcedures + theNumberOfTimers > 0 ? GuiApp_runIdleWork : nullptr,
                              idleIntervalMs);
}

// Searches depth first in order of creation. Nested shells are skipped because they are windows of
// their own, and a destroyed widget is skipped with everything below it.
GuiWidget *firstDrawingArea(GuiWidget *me) {
    for (GuiWidget *child = me->firstChild; child; child = child->nextSibling) {
        if (child->isA(xmShellWidgetClass) || child->destroyed)
            continue;
        if (child->isA(xmDrawingAreaWidgetClass))
            return child;
        if (GuiWidget *found = firstDrawingArea(child))
            return found;
    }
    return nullptr;
}

void callSingle(GuiWidget *me, const GuiCallback &callback, const GuiCallData *callData) {
    if (!callback)
        return;
    // While the scope lives, GuiApp_freeDestroyedWidgets frees nothing, so the caller may still
    // read the widget's destroyed mark after the callback.
    GuiCallbackScope scope;
    callback.function(me, callData);
}

bool sensitiveButtonWithCallback(const GuiWidget *button) {
    // An insensitive button must not answer its key either: it may belong to a dialog that is running already.
    for (const GuiWidget *widget = button; widget; widget = widget->parent) {
        // Tested before the shell test below, so that an insensitive shell also silences its
        // buttons.
        if (widget->insensitive)
            return false;
        if (widget->isA(xmShellWidgetClass))
            break;
    }
    return button->activate && !button->destroyed;
}

bool searchShell(GuiWidget *shell, int key, int modifiers) {
    const std::vector<GuiWidget *> &pulldowns = GuiMenu_pulldowns();
    for (size_t slot = 0; slot < pulldowns.size(); ++slot) {
        GuiWidget *menu = pulldowns[slot];
        // A slot may be empty. Menus of other shells share this table, so the shell has to be
        // compared for each one.
        if (!menu || menu->shell != shell)
            continue;
        for (GuiWidget *item = menu->firstChild; item; item = item->nextSibling)
            if (item->isA(xmPushButtonWidgetClass) && item->acceleratorKey == key &&
                item->acceleratorModifiers == modifiers && item->activate && !item->insensitive) {
                // The callback may change the menus, so the search ends here without touching the
                // item or the table again.
                callSingle(item, item->activate, nullptr);
                return true;
            }
    }
    return false;
}

/// A character typed on a button, or on the window itself, goes to the window's drawing area.
bool giveCharacterToDrawingArea(GuiWidget *focus, std::string_view text) {
    if (text.empty() || !focus->shell)
        return false;
    GuiWidget *area = firstDrawingArea(focus->shell);
    if (!area)
        return false;
    // Without an input callback the character is dropped, yet the key still counts as used because
    // the window has a drawing area.
    if (area->input) {
        std::size_t position = 0;
        GuiCallData data;
        data.event.type = GuiInputEvent_character;
        // The text is UTF-8 from the keyboard; its first character is the key.
        const unsigned char first = (unsigned char)text[0];
        int key = first;
        if (first >= 0xC0) {
            const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
            // The mask keeps the payload bits of the first byte, and each following byte adds six.
            // For the bytes C3 A9 the length is 2, so C3 & 1F gives 3, and (3 << 6) | 29
            // hexadecimal gives 233, the code of é. Text that ends too early ends the loop.
            key = first & (0x3F >> (length - 1));
            for (position = 1; position < size_t(length) && position < text.size(); ++position)
                key = (key << 6) | ((unsigned char)text[position] & 0x3F);
        }
        data.event.key = key;
        callSingle(area, area->input, &data);
    }
    return true;
}

bool keyProcedure(const PlatformKeyEvent &event) {
    GuiWidget *focus = GuiWidget_ofControl(event.target);
    if (!focus || focus->destroyed)
        return false;
    return GuiApp_handleKey(focus, event.code, event.modifiers, event.text, event.inTextField);
}

/// With Shift, the US keyboard types these characters on the digit keys; menu keys are the digits.
int unshiftedDigit(int code) {
    static const char shifted[] = ")!@#$%^&*(";
    // Code 0 must be kept out, since strchr would find the terminating null byte. The index found
    // is the digit: '%' stands at index 5 and gives '5'.
    const char *found = code > 0 && code < 127 ? std::strchr(shifted, code) : nullptr;
    return found ? '0' + int(found - shifted) : code;
}

void raiseApplicationShell() {
    if (theApplicationShell && theApplicationShell->window && !theApplicationShell->destroyed)
        theApplicationShell->window->raise();
}

/// What another copy or another program asks of this copy.
int receiveRequest(PlatformRequest request, const std::string &data) {
    // The result goes back to the sender. Raising answers 0 even when there is no shell to raise;
    // a missing callback answers 1.
    switch (request) {
    case PlatformRequest::raise: raiseApplicationShell(); return 0;
    case PlatformRequest::runMessageFile: return theUserMessageCallback ? theUserMessageCallback() : 1;
    case PlatformRequest::openDocument:
        raiseApplicationShell();
        return theReceivedDocumentCallback ? theReceivedDocumentCallback(data) : 1;
    }
    return 1;
}

}  // namespace

GuiWidget *GuiApp_initialize(std::string_view applicationClassName, int argc, char **argv) {
    // The name must be known before the shell is created, because GuiWidget_createNative uses it
    // as the first title of the window.
    theApplicationName = argc > 0 && argv && argv[0] ? std::string(argv[0]).substr(0, 99) : "Unknown";
    Platform_start(argc, argv);
    Platform_setKeyProcedure(keyProcedure);
    theApplicationShell = GuiWidget_createShell(nullptr, applicationClassName);
    return theApplicationShell;
}

bool GuiApp_anotherCopyRuns(std::string_view preferencesFolder, std::string_view document) {
    // Any outcome other than finding another copy lets this start continue as a normal run.
    if (PlatformMessenger_listen(preferencesFolder, receiveRequest) != PlatformListening::anotherCopy)
        return false;
    // The path is made full here because the copy that receives it may have another working
    // directory. No separate raise is sent in this branch, since receiveRequest raises the shell
    // when a document arrives.
    if (theOpenDocumentCallback && !document.empty())
        theOpenDocumentCallback(Melder_relativePathToFile(document).path);
    else
        (void)PlatformMessenger_send(preferencesFolder, PlatformRequest::raise, {}, 0);
    return true;
}

GuiWidget *GuiApp_getApplicationShell() {
    return theApplicationShell;
}
const std::string &GuiApp_getApplicationName() {
    return theApplicationName;
}

void GuiApp_freeDestroyedWidgets() {
    // A loop inside a callback may call GuiApp_nextEvent too. Code further up the stack can then
    // still hold pointers to destroyed widgets, so freeing waits for the outermost level.
    if (!GuiWidget_insideCallback()) {
        GuiWidget_freeDestroyed();
        Platform_collectGarbage();
    }
}

void GuiApp_nextEvent() {
    Platform_processEvents(true);
    GuiApp_freeDestroyedWidgets();
}

void GuiApp_processWaitingEvents() {
    Platform_processEvents(false);
    GuiApp_freeDestroyedWidgets();
}

long GuiApp_addWorkProc(GuiWorkProcedure procedure) {
    Melder_assert(procedure);
    int i = 1;
    // The lowest free slot is taken: with 1 and 3 filled, the new id is 2. The assertion after the
    // loop must come before the write, as index 10 lies outside the array.
    while (i < 10 && theWorkProcedures[i].procedure)
        ++i;
    Melder_assert(i < 10);
    theWorkProcedures[i] = {std::move(procedure), ++theLastWorkSerial};
    ++theNumberOfWorkProcedures;
    updateIdleTimer();
    return i;
}

void GuiApp_removeWorkProc(long id) {
    // An empty slot is ignored, so removing twice does not lower the count twice. Ids are reused,
    // so a caller should forget an id once its procedure is gone.
    if (id < 1 || id > numberOfSlots || !theWorkProcedures[id].procedure)
        return;
    theWorkProcedures[id] = {};
    --theNumberOfWorkProcedures;
    updateIdleTimer();
}

long GuiApp_addTimeOut(unsigned long interval, GuiTimerProcedure procedure) {
    Melder_assert(procedure);
    int i = 1;
    while (i < 10 && theTimers[i].procedure)
        ++i;
    Melder_assert(i < 10);
    // The interval counts from this moment and must fit in 32 bits.
    theTimers[i] = {std::move(procedure), Platform_tickCount(), uint32_t(interval)};
    ++theNumberOfTimers;
    updateIdleTimer();
    return i;
}

void GuiApp_removeTimeOut(long id) {
    if (id < 1 || id > numberOfSlots || !theTimers[id].procedure)
        return;
    theTimers[id] = {};
    --theNumberOfTimers;
    updateIdleTimer();
}

void GuiApp_runIdleWork() {
    GuiCallbackScope scope;
    // Because the slots run downwards, a procedure that one of them adds in a lower slot still
    // runs in this pass, while one in a higher slot waits for the next.
    if (theNumberOfWorkProcedures > 0)
        for (long i = numberOfSlots; i >= 1; --i) {
            if (!theWorkProcedures[i].procedure)
                continue;
            // A copy runs, since the procedure may remove itself or add another in its slot.
            const WorkSlot slot = theWorkProcedures[i];
            // If the procedure in slot 3 with serial 7 removes itself and adds another, which
            // lands in slot 3 with serial 8, its true result must not remove the newcomer.
            if (slot.procedure() && theWorkProcedures[i].serial == slot.serial)
                GuiApp_removeWorkProc(i);
        }
    if (theNumberOfTimers > 0) {
        const uint32_t now = Platform_tickCount();
        for (long i = 1; i <= numberOfSlots; ++i) {
            // Unsigned subtraction survives the wrap of the tick count: from start 4294967290 to
            // now 10 is 16. The comparison is strict, so a 100 ms timer is not yet due after
            // exactly 100.
            if (theTimers[i].procedure && uint32_t(now - theTimers[i].start) > theTimers[i].interval) {
                // The procedure is copied out because removing the timer empties the slot that
                // holds it.
                const GuiTimerProcedure procedure = theTimers[i].procedure;
                GuiApp_removeTimeOut(i);  // first, so that the procedure may add a timer in the same slot
                procedure(i);
            }
        }
    }
}

bool GuiApp_handleAccelerator(GuiWidget *shell, int key, int modifiers) {
    if (shell && searchShell(shell, key, modifiers))
        return true;
    // A dialog without a matching entry falls back on the menus of the application shell, which is
    // not searched a second time if it was the first one.
    return theApplicationShell && theApplicationShell != shell && searchShell(theApplicationShell, key, modifiers);
}

bool GuiApp_handleKey(GuiWidget *focus, int code, int modifiers, std::string_view text, bool inTextField) {
    GuiWidget *shell = focus->shell;
    if (!shell)
        return false;
    // One mask for each combination of the three modifier bits: Ctrl with Shift is element 3. Bit
    // k stands for special key k, so masked must only get keys below 32.
    const uint32_t mask = shell->keyMask[modifiers & 7];
    auto lookUp = [shell, modifiers](int key) { return GuiApp_handleAccelerator(shell, key, modifiers); };
    auto masked = [mask, &lookUp](int key) {
        if (!(mask & (uint32_t(1) << key)))
            return false;
        lookUp(key);
        return true;  // a masked key is used whether or not an entry answered
    };
    const bool ctrl = modifiers & PlatformModifier_ctrl;
    switch (code) {
    case PlatformKey_backSpace:
    case PlatformKey_tab:
    case PlatformKey_pageUp:
    case PlatformKey_pageDown:
    case PlatformKey_end:
    case PlatformKey_home:
    case PlatformKey_left:
    case PlatformKey_up:
    case PlatformKey_right:
    case PlatformKey_down:
    // When the mask lacks the key, false leaves it to the focused control, for instance to move
    // the caret.
    case PlatformKey_delete: return masked(code);
    case PlatformKey_return:
        if (masked(code))
            return true;
        // A default button that is insensitive or has no callback does not use up the key.
        if (shell->defaultButton && sensitiveButtonWithCallback(shell->defaultButton)) {
            callSingle(shell->defaultButton, shell->defaultButton->activate, nullptr);
            return true;
        }
        return false;
    case PlatformKey_escape:
        if (masked(code))
            return true;
        if (shell->cancelButton && sensitiveButtonWithCallback(shell->cancelButton))
            callSingle(shell->cancelButton, shell->cancelButton->activate, nullptr);
        // Escape counts as used even when there is no cancel button to press.
        return true;
    case PlatformKey_insert: lookUp(7); return true;
    // Shift is added because '?' is stored with it, whichever modifiers were held.
    case PlatformKey_help: GuiApp_handleAccelerator(shell, '?', modifiers | PlatformModifier_shift); return true;
    case PlatformKey_pause:
    case PlatformKey_none:
    case PlatformKey_other: return false;
    default: break;
    }
    // Function keys bypass the mask and count as used only if an entry ran.
    if (code >= PlatformKey_f1 && code < PlatformKey_f1 + 12)
        return lookUp(code);
    if (code < 32 || code > 126)
        return false;
    if (ctrl) {
        if (inTextField && (code == 'X' || code == 'C' || code == 'V'))
            return false;  // the text field cuts, copies and pastes itself
        // The text field undoes (and with Shift redoes) its own typing; with nothing of its own to take back, Ctrl-Z
        // is the window's Undo, since a field that always holds the keyboard would otherwise hide that for good.
        if (inTextField && code == 'Z' && GuiText_canUndo(focus, modifiers & PlatformModifier_shift))
            return false;
        if (code == '.' && !(modifiers & PlatformModifier_shift))
            return GuiApp_handleAccelerator(shell, PlatformKey_escape, 0);  // Ctrl-. is Escape
        // Ctrl-Shift-5 arrives as '%', becomes '5' here, and matches an entry for 5 with both
        // modifiers. Ctrl with the space bar is not looked up.
        if (code != ' ' && lookUp((modifiers & PlatformModifier_shift) ? unshiftedDigit(code) : code))
            return true;
        return false;
    }
    // A printable key without Ctrl gets here without a menu search, so plain typing cannot start a
    // command.
    if (!inTextField && (focus->isA(xmPushButtonWidgetClass | xmToggleButtonWidgetClass | xmShellWidgetClass |
                                    xmDrawingAreaWidgetClass | GuiWidget_containerClasses)))
        return giveCharacterToDrawingArea(focus, text);
    return false;
}

void GuiApp_setUserMessageCallback(int (*procedure)()) {
    theUserMessageCallback = procedure;
}
void GuiApp_setOpenDocumentCallback(void (*procedure)(const std::string &path)) {
    theOpenDocumentCallback = procedure;
}
void GuiApp_setReceivedDocumentCallback(int (*procedure)(const std::string &path)) {
    theReceivedDocumentCallback = procedure;
}

// What the native parts report.

void GuiWidgetReports::control_activated() {
    if (me->destroyed)
        return;
    // The keyboard goes back to the text field before the callback runs, so that a callback that
    // moves the focus or opens a dialog has the last word.
    if (me->shell && me->shell->textFocus && me->shell->textFocus->window)
        me->shell->textFocus->window->setFocus();
    if (me->isA(xmToggleButtonWidgetClass)) {
        // The native control has already switched itself, so its state is copied into the record
        // before the callbacks read it.
        me->set = me->window && me->window->isChecked();
        GuiCallbackList_call(me, me->valueChangedCallbacks, nullptr);
    } else if (me->isA(xmCascadeButtonWidgetClass)) {
        if (me->subMenu && me->subMenu->menu && me->window)
            me->window->popUpMenu(*me->subMenu->menu, 3);
    } else {
        callSingle(me, me->activate, nullptr);
    }
}

void GuiWidgetReports::control_closeRequested() {
    if (me->destroyed)
        return;
    callSingle(me, me->close, nullptr);
    // The close callback may have destroyed the shell itself. The response is read only
    // afterwards, so a callback can still change it.
    if (me->destroyed)
        return;
    if (me->deleteResponse == XmDESTROY) {
        GuiWidget_destroy(me);
    } else if (me->deleteResponse == XmUNMAP) {
        me->textFocus = nullptr;
        if (me->window)
            me->window->hide();  // still managed, so that showing it again brings back its layout
    }
}

void GuiWidgetReports::control_resized(int width, int height) {
    if (me->destroyed || !me->isA(xmShellWidgetClass))
        return;
    // The changes must be taken before the new size is stored: from 400 to 450 wide passes on 50.
    // A report of the size already stored changes nothing in the children.
    const int widthChange = width - me->width, heightChange = height - me->height;
    me->width = width, me->height = height;
    if (me->managed && (widthChange || heightChange))
        GuiWidget_propagateShellResize(me, widthChange, heightChange);
}

void GuiWidgetReports::control_activationChanged(bool active) {
    if (me->destroyed || !me->isA(xmShellWidgetClass))
        return;
    if (active && me->textFocus && me->textFocus->window)
        me->textFocus->window->setFocus();
}

void GuiWidgetReports::control_exposed() {
    if (!me->destroyed)
        callSingle(me, me->expose, nullptr);
}

void GuiWidgetReports::control_mouseDown(int x, int y, int modifiers) {
    if (me->destroyed)
        return;
    // Whatever had the keys before (a button, the window itself), what is typed after a click in a drawing goes to
    // the window's text field, as after a click on a button.
    if (me->shell)
        GuiText_restoreFocus(me->shell->textFocus);
    if (!me->input)
        return;
    GuiCallData data;
    data.event.type = GuiInputEvent_button;
    data.event.x = x, data.event.y = y;
    data.event.shiftKeyPressed = modifiers & PlatformModifier_shift;
    callSingle(me, me->input, &data);
}

void GuiWidgetReports::menuEntry_chosen() {
    if (me->destroyed)
        return;
    // The counterpart of control_activated for menu entries, where the check mark is read from the
    // entry instead of a window.
    if (me->isA(xmToggleButtonWidgetClass)) {
        me->set = me->entry && me->entry->isChecked();
        GuiCallbackList_call(me, me->valueChangedCallbacks, nullptr);
    } else if (me->isA(xmPushButtonWidgetClass)) {
        callSingle(me, me->activate, nullptr);
    }
}
