/*
 * Carries out the text calls on a native control, which holds the content, selection and undo
 * steps; the widget record has no copy of the text. While a widget has no native control, reading
 * gives an empty text and changing does nothing. Changes made by a call here run the value-changed
 * callbacks directly, while those the control reports arrive through `control_textChanged`. Focus
 * reports keep one pointer to the focused text for the whole program and one per shell to the text
 * that last had the focus.
 */
#include "gui/GuiText.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiReports.h"
#include "gui/GuiScrolledWindow.h"
#include "platform/Control.h"
#include "sys/melder/Error.h"

namespace {

// Not owned. `GuiText_forget` has to clear it before the record is freed, or it would dangle.
GuiWidget *theFocusedText = nullptr;
// Tells `GuiText_createNative` to make a scrolled text, since the creation calls in between have
// no parameter for it. It is true only during the call in `GuiText_createScrolled`.
bool theCreatingScrolled = false;

PlatformControl *control(GuiWidget *me) {
    Melder_assert(me->widgetClass == xmTextWidgetClass);
    return me->window.get();
}

void changed(GuiWidget *me) {
    GuiCallbackList_call(me, me->valueChangedCallbacks, nullptr);
}

}  // namespace

void GuiText_createNative(GuiWidget *me) {
    GuiWidget *parent = me->parent;
    const bool inScrolledWindow = parent && parent->isA(xmScrolledWindowWidgetClass);
    // This has to come before the geometry is used below: it gives the text the scrolled window's
    // size and position 0, 0.
    if (inScrolledWindow)
        GuiScrolledWindow_letWorkWidgetScroll(parent, me);
    int dx, dy;
    GuiWidget *nativeParent = GuiWidget_nativeParent(me, dx, dy);
    const bool scrolled = theCreatingScrolled || inScrolledWindow;
    auto text = PlatformControl::create(scrolled ? PlatformControlKind::scrolledText : PlatformControlKind::textField,
                                        nativeParent ? nativeParent->window.get() : nullptr);
    // The record's position counts from the parent widget; `dx` and `dy` convert it to the native
    // parent, which may be a widget further up.
    text->setGeometry(me->x + dx, me->y + dy, me->width, me->height);
    GuiWidget_attachControl(me, std::move(text));
    me->editable = true;
    // Only the first text of a shell gets this; later ones take over when they receive the focus.
    if (me->shell && !me->shell->textFocus)
        me->shell->textFocus = me;
}

GuiWidget *GuiText_create(GuiWidget *parent, std::string_view name) {
    GuiWidget *me = GuiWidget_makeRecord(parent, xmTextWidgetClass, name);
    GuiWidget_createNative(me);
    return me;
}

GuiWidget *GuiText_createScrolled(GuiWidget *form, std::string_view name, int topOffset) {
    theCreatingScrolled = true;
    GuiWidget *me = GuiText_create(form, name);
    theCreatingScrolled = false;
    XtVaSetValues(me, {{XmNleftAttachment, XmATTACH_FORM},
                       {XmNrightAttachment, XmATTACH_FORM},
                       {XmNtopAttachment, XmATTACH_FORM},
                       {XmNbottomAttachment, XmATTACH_FORM},
                       {XmNleftOffset, 0},
                       {XmNrightOffset, 0},
                       {XmNtopOffset, topOffset},
                       {XmNbottomOffset, 0}});
    return me;
}

std::string GuiText_getString(GuiWidget *me) {
    PlatformControl *text = control(me);
    return text ? text->text() : std::string();
}

void GuiText_setString(GuiWidget *me, std::string_view newText) {
    if (PlatformControl *text = control(me)) {
        // The conversion can lengthen the text: a lone byte E9 becomes the two bytes C3 A9.
        // Offsets into `newText` therefore need not fit the text that `GuiText_getString` returns.
        text->setText(Gui_textForDisplay(newText));
        changed(me);
    }
}

void GuiText_replace(GuiWidget *me, long from, long to, std::string_view newText) {
    if (PlatformControl *text = control(me)) {
        text->replaceText(from, to, Gui_textForDisplay(newText));
        changed(me);
    }
}

void GuiText_append(GuiWidget *me, std::string_view newText) {
    // Adding nothing is no change, so no callback runs.
    if (PlatformControl *text = control(me); text && !newText.empty()) {
        text->appendText(Gui_textForDisplay(newText));
        changed(me);
    }
}

long GuiText_getLength(GuiWidget *me) {
    // Fetches the whole text to count it, so the cost grows with the length.
    return long(GuiText_getString(me).size());
}

bool GuiText_getSelectionPosition(GuiWidget *me, long *left, long *right) {
    // Without a native control both ends stay 0, which reads as a caret at the start and no
    // selection.
    long from = 0, to = 0;
    if (PlatformControl *text = control(me))
        text->textSelection(from, to);
    if (left)
        *left = from;
    if (right)
        *right = to;
    return from < to;
}

long GuiText_getInsertionPosition(GuiWidget *me) {
    long left;
    GuiText_getSelectionPosition(me, &left, nullptr);
    return left;
}

std::optional<std::string> GuiText_getSelection(GuiWidget *me) {
    long left, right;
    if (!GuiText_getSelectionPosition(me, &left, &right))
        return std::nullopt;
    // The ends are byte offsets into this same string: a selection from 3 to 8 gives the 5 bytes
    // from offset 3.
    return GuiText_getString(me).substr(size_t(left), size_t(right - left));
}

void GuiText_setSelection(GuiWidget *me, long from, long to) {
    if (PlatformControl *text = control(me))
        text->setTextSelection(from, to);
}

void GuiText_setInsertionPosition(GuiWidget *me, long position) {
    GuiText_setSelection(me, position, position);
}

void GuiText_scrollToCaret(GuiWidget *me) {
    if (PlatformControl *text = control(me))
        text->scrollToCaret();
}

namespace {
bool act(GuiWidget *me, PlatformTextAction action, bool needsEditable, bool needsSelection) {
    PlatformControl *text = control(me);
    // The control is asked for the selection at the moment of the action. True means that the
    // action was passed on, not that the text changed.
    if (!text || (needsEditable && !me->editable) || (needsSelection && !GuiText_getSelectionPosition(me, 0, 0)))
        return false;
    text->textAction(action);  // the text reports its own change
    return true;
}
}  // namespace

bool GuiText_cut(GuiWidget *me) {
    return act(me, PlatformTextAction::cut, true, true);
}
bool GuiText_copy(GuiWidget *me) {
    return act(me, PlatformTextAction::copy, false, true);
}
bool GuiText_paste(GuiWidget *me) {
    return act(me, PlatformTextAction::paste, true, false);
}
bool GuiText_erase(GuiWidget *me) {
    return act(me, PlatformTextAction::erase, true, true);
}
void GuiText_undo(GuiWidget *me) {
    act(me, PlatformTextAction::undo, false, false);
}
void GuiText_redo(GuiWidget *me) {
    act(me, PlatformTextAction::redo, false, false);
}

bool GuiText_canUndo(GuiWidget *me, bool redo) {
    // Checked here because `control` asserts the class, and this call accepts any widget or null.
    if (!me || me->widgetClass != xmTextWidgetClass)
        return false;
    PlatformControl *text = control(me);
    return text && text->canUndoText(redo);
}

void GuiText_restoreFocus(GuiWidget *me) {
    if (!me || me == theFocusedText || !me->managed || me->destroyed || !me->window)
        return;
    me->window->setFocus();
}

void GuiText_forget(GuiWidget *me) {
    if (theFocusedText == me)
        theFocusedText = nullptr;
}

GuiWidget *GuiText_getFocusedText() {
    return theFocusedText;
}

void GuiText_setWordWrap(GuiWidget *me, bool wrap) {
    if (PlatformControl *text = control(me))
        text->setWordWrap(wrap);
}

void GuiWidgetReports::control_textChanged() {
    // A destroyed widget stays in memory for a while, but its callbacks must no longer run.
    if (!me->destroyed)
        changed(me);
}

void GuiWidgetReports::control_focusChanged(bool in) {
    if (me->destroyed || !me->isA(xmTextWidgetClass))
        return;
    if (in) {
        // Not cleared when the focus leaves, so the shell still knows which text had it last.
        if (me->shell)
            me->shell->textFocus = me;
        theFocusedText = me;
    } else if (theFocusedText == me) {
        // Cleared only if this text is still the recorded one: when another text's gain is
        // reported before this one's loss, the newer record stays.
        theFocusedText = nullptr;
    }
}
