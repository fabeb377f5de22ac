// The menus and commands that every time-axis editor inherits: preferences, queries, zooming and scrolling, playing
// with a moving play cursor, selecting, and the editor group.

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
#include "graphics/Primitives.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "gui/UiForm.h"
#include "sound/audio/MelderAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <set>

namespace {

std::array<FunctionEditor *, FunctionEditor_maximumGroupSize + 1> theGroup{};  // slots 1..100
int theGroupSize = 0;
std::set<FunctionEditor *> theLiveEditors;
FunctionEditor *thePlayer = nullptr;  // the editor that started what plays now

/// The window or selection bounds that come close to the domain's ends become those ends.
double raisedToStart(const FunctionEditor *me, double t) {
    return t < me->tmin + FunctionEditor_edgeTolerance ? me->tmin : t;
}
double loweredToEnd(const FunctionEditor *me, double t) {
    return t > me->tmax - FunctionEditor_edgeTolerance ? me->tmax : t;
}
double clampedToDomain(const FunctionEditor *me, double t) {
    return std::clamp(loweredToEnd(me, raisedToStart(me, t)), me->tmin, me->tmax);
}

void marksUpdate(FunctionEditor *me) {
    me->updateText();
    FunctionEditor_redraw(me);
    FunctionEditor_updateGroup(me);
}

using Action = void (*)(FunctionEditor *me);
template <Action action>
bool simple(EditorCommand &command, const UiSender &) {
    action(FunctionEditor_editorOf(command));
    return true;
}

void queryValue(FunctionEditor *me, double value) {
    Melder_information("{:.17g} {}", value, me->unitsText());
}

bool menu_getStartOfSelection(EditorCommand &command, const UiSender &) {
    queryValue(FunctionEditor_editorOf(command), FunctionEditor_editorOf(command)->selectionStart);
    return true;
}
bool menu_getCursor(EditorCommand &command, const UiSender &) {
    queryValue(FunctionEditor_editorOf(command), FunctionEditor_editorOf(command)->cursor());
    return true;
}
bool menu_getEndOfSelection(EditorCommand &command, const UiSender &) {
    queryValue(FunctionEditor_editorOf(command), FunctionEditor_editorOf(command)->selectionEnd);
    return true;
}
bool menu_getSelectionLength(EditorCommand &command, const UiSender &) {
    FunctionEditor *me = FunctionEditor_editorOf(command);
    queryValue(me, me->selectionEnd - me->selectionStart);
    return true;
}

bool menu_preferences(EditorCommand &command, const UiSender &sender) {
    FunctionEditor *me = FunctionEditor_editorOf(command);
    if (!command.dialog) {
        Owned<UiForm> form = UiForm_createForCommand(command, "Preferences", std::nullopt);
        UiForm_addBoolean(*form, "Synchronize zoom and scroll", true);
        me->prefsAddFields(*form);
        UiForm_finish(*form);
        command.dialog = std::move(form);
    }
    UiForm &form = static_cast<UiForm &>(*command.dialog);
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setInteger(form, "Synchronize zoom and scroll", FunctionEditor_groupWindowPreference());
        me->prefsSetValues(form);
        UiForm_show(form, false);
        return true;
    }
    const bool old = FunctionEditor_groupWindowPreference();
    FunctionEditor_setGroupWindowPreference(UiForm_getInteger(form, "Synchronize zoom and scroll") != 0);
    if (!old && FunctionEditor_groupWindowPreference())
        FunctionEditor_updateGroup(me);
    me->prefsGetValues(form);
    return true;
}

/// A dialog of two real fields, shown with the values of `get`, and `set` on OK.
template <void (*get)(FunctionEditor *, double &, double &), void (*set)(FunctionEditor *, double, double)>
bool twoFieldDialog(EditorCommand &command, const UiSender &sender, const char *title, const char *label1,
                    const char *default1, const char *label2, const char *default2) {
    FunctionEditor *me = FunctionEditor_editorOf(command);
    UiForm &form = UiForm_ofCommand(command, title, std::nullopt,
                                    {UiFieldSpec_real(label1, default1), UiFieldSpec_real(label2, default2)});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        double a, b;
        get(me, a, b);
        UiForm_setReal(form, label1, a);
        UiForm_setReal(form, label2, b);
        UiForm_show(form, false);
        return true;
    }
    set(me, UiForm_getReal(form, label1), UiForm_getReal(form, label2));
    return true;
}

void getWindow(FunctionEditor *me, double &a, double &b) {
    a = me->windowStart, b = me->windowEnd;
}
void getSelection(FunctionEditor *me, double &a, double &b) {
    a = me->selectionStart, b = me->selectionEnd;
}
void setZoom(FunctionEditor *me, double from, double to) {
    FunctionEditor_zoom(me, from, to);
}
void setSelection(FunctionEditor *me, double start, double end) {
    FunctionEditor_select(me, start, end);
}
void playRange(FunctionEditor *me, double from, double to) {
    MelderAudio_stopPlayback(false);
    me->play(from, to);
    FunctionEditor_playStarted(me);
}

bool menu_zoom(EditorCommand &command, const UiSender &sender) {
    return twoFieldDialog<getWindow, setZoom>(command, sender, "Zoom", "From", "0.0", "To", "1.0");
}
bool menu_play(EditorCommand &command, const UiSender &sender) {
    return twoFieldDialog<getWindow, playRange>(command, sender, "Play", "From", "0.0", "To", "1.0");
}
bool menu_select(EditorCommand &command, const UiSender &sender) {
    return twoFieldDialog<getSelection, setSelection>(command, sender, "Select", "Start of selection", "0.0",
                                                      "End of selection", "1.0");
}

/// A dialog of one real field, which `set` receives on OK.
bool oneFieldDialog(EditorCommand &command, const UiSender &sender, const char *title, const char *label,
                    const char *defaultText, void (*set)(FunctionEditor *, double), bool showCursor) {
    FunctionEditor *me = FunctionEditor_editorOf(command);
    UiForm &form = UiForm_ofCommand(command, title, std::nullopt, {UiFieldSpec_real(label, defaultText)});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        if (showCursor)
            UiForm_setReal(form, label, me->cursor());
        UiForm_show(form, false);
        return true;
    }
    set(me, UiForm_getReal(form, label));
    return true;
}

void setCursor(FunctionEditor *me, double t) {
    t = clampedToDomain(me, t);
    me->selectionStart = me->selectionEnd = t;
    marksUpdate(me);
}
void moveCursorBy(FunctionEditor *me, double distance) {
    const double t = std::clamp(me->cursor() + distance, me->tmin, me->tmax);
    me->selectionStart = me->selectionEnd = t;
    marksUpdate(me);
}
void moveStartBy(FunctionEditor *me, double distance) {
    me->selectionStart = std::clamp(me->selectionStart + distance, me->tmin, me->tmax);
    if (me->selectionStart > me->selectionEnd)
        std::swap(me->selectionStart, me->selectionEnd);
    marksUpdate(me);
}
void moveEndBy(FunctionEditor *me, double distance) {
    me->selectionEnd = std::clamp(me->selectionEnd + distance, me->tmin, me->tmax);
    if (me->selectionStart > me->selectionEnd)
        std::swap(me->selectionStart, me->selectionEnd);
    marksUpdate(me);
}

bool menu_moveCursorTo(EditorCommand &command, const UiSender &sender) {
    return oneFieldDialog(command, sender, "Move cursor to", "Position", "0.0", setCursor, true);
}
bool menu_moveCursorBy(EditorCommand &command, const UiSender &sender) {
    return oneFieldDialog(command, sender, "Move cursor by", "Distance", "0.05", moveCursorBy, false);
}
bool menu_moveStartBy(EditorCommand &command, const UiSender &sender) {
    return oneFieldDialog(command, sender, "Move start of selection by", "Distance", "0.05", moveStartBy, false);
}
bool menu_moveEndBy(EditorCommand &command, const UiSender &sender) {
    return oneFieldDialog(command, sender, "Move end of selection by", "Distance", "0.05", moveEndBy, false);
}

void cursorToStart(FunctionEditor *me) {
    me->selectionEnd = me->selectionStart;
    marksUpdate(me);
}
void cursorToEnd(FunctionEditor *me) {
    me->selectionStart = me->selectionEnd;
    marksUpdate(me);
}

constexpr double KEYBOARD_STEP = 0.05;

/// Moves the named ends by dt; ends that pass each other are exchanged; then the cursor is scrolled into view.
void keyboardMove(FunctionEditor *me, bool moveStart, bool moveEnd, double dt) {
    if (moveStart)
        me->selectionStart = clampedToDomain(me, me->selectionStart + dt);
    if (moveEnd)
        me->selectionEnd = clampedToDomain(me, me->selectionEnd + dt);
    if (me->selectionStart > me->selectionEnd)
        std::swap(me->selectionStart, me->selectionEnd);
    FunctionEditor_scrollToView(me, me->cursor());
}
void selectEarlier(FunctionEditor *me) {
    keyboardMove(me, true, true, -KEYBOARD_STEP);
}
void selectLater(FunctionEditor *me) {
    keyboardMove(me, true, true, KEYBOARD_STEP);
}
void startLeft(FunctionEditor *me) {
    keyboardMove(me, true, false, -KEYBOARD_STEP);
}
void startRight(FunctionEditor *me) {
    keyboardMove(me, true, false, KEYBOARD_STEP);
}
void endLeft(FunctionEditor *me) {
    keyboardMove(me, false, true, -KEYBOARD_STEP);
}
void endRight(FunctionEditor *me) {
    keyboardMove(me, false, true, KEYBOARD_STEP);
}

void pageBack(FunctionEditor *me) {
    FunctionEditor_shift(me, -0.8 * (me->windowEnd - me->windowStart));
}
void pageForward(FunctionEditor *me) {
    FunctionEditor_shift(me, 0.8 * (me->windowEnd - me->windowStart));
}
void interruptPlaying(FunctionEditor *) {
    MelderAudio_stopPlayback(false);
}

constexpr char introPage[] = "Intro";

}  // namespace

// ---- menus ----

bool FunctionEditor_labelCommand(EditorCommand &, const UiSender &) {
    return true;
}

void FunctionEditor::buildMenus() {
    Editor::buildMenus();
    constexpr uint32_t hidden = Editor_hidden;
    (void)Editor_addCommand(this, "File", "Preferences...", 0, menu_preferences);
    (void)Editor_addCommand(this, "File", "-- after prefs --", 0, nullptr);

    EditorMenu *query = Editor_addMenu(this, "Query", 0);
    EditorMenu_addCommand(query, "Get start of selection", 0, menu_getStartOfSelection);
    EditorMenu_addCommand(query, "Get begin of selection", hidden, menu_getStartOfSelection);
    EditorMenu_addCommand(query, "Get cursor", GuiMenu_F1 + 5, menu_getCursor);
    EditorMenu_addCommand(query, "Get end of selection", 0, menu_getEndOfSelection);
    EditorMenu_addCommand(query, "Get selection length", 0, menu_getSelectionLength);

    EditorMenu *view = Editor_addMenu(this, "View", 0);
    viewMenuItems();
    EditorMenu_addCommand(view, domainLabel(), GuiMenu_insensitive, FunctionEditor_labelCommand);
    EditorMenu_addCommand(view, "Zoom...", 0, menu_zoom);
    EditorMenu_addCommand(view, "Show all", 'A', simple<FunctionEditor_showAll>);
    EditorMenu_addCommand(view, "Zoom in", 'I', simple<FunctionEditor_zoomIn>);
    EditorMenu_addCommand(view, "Zoom out", 'O', simple<FunctionEditor_zoomOut>);
    EditorMenu_addCommand(view, "Zoom to selection", 'N', simple<FunctionEditor_zoomToSelection>);
    EditorMenu_addCommand(view, "Scroll page back", GuiMenu_PAGE_UP, simple<pageBack>);
    EditorMenu_addCommand(view, "Scroll page forward", GuiMenu_PAGE_DOWN, simple<pageForward>);
    EditorMenu_addCommand(view, "-- play --", 0, nullptr);
    EditorMenu_addCommand(view, "Audio:", GuiMenu_insensitive, FunctionEditor_labelCommand);
    EditorMenu_addCommand(view, "Play...", 0, menu_play);
    EditorMenu_addCommand(view, "Play or stop", GuiMenu_TAB, simple<FunctionEditor_playOrStop>);
    EditorMenu_addCommand(view, "Play window", GuiMenu_shift | uint32_t(GuiMenu_TAB),
                          simple<FunctionEditor_playWindow>);
    EditorMenu_addCommand(view, "Interrupt playing", GuiMenu_ESCAPE, simple<interruptPlaying>);

    EditorMenu *select = Editor_addMenu(this, "Select", 0);
    EditorMenu_addCommand(select, "Select...", 0, menu_select);
    EditorMenu_addCommand(select, "Move cursor to start of selection", 0, simple<cursorToStart>);
    EditorMenu_addCommand(select, "Move cursor to begin of selection", hidden, simple<cursorToStart>);
    EditorMenu_addCommand(select, "Move cursor to end of selection", 0, simple<cursorToEnd>);
    EditorMenu_addCommand(select, "Move cursor to...", 0, menu_moveCursorTo);
    EditorMenu_addCommand(select, "Move cursor by...", 0, menu_moveCursorBy);
    EditorMenu_addCommand(select, "Move start of selection by...", 0, menu_moveStartBy);
    EditorMenu_addCommand(select, "Move begin of selection by...", hidden, menu_moveStartBy);
    EditorMenu_addCommand(select, "Move end of selection by...", 0, menu_moveEndBy);
    EditorMenu_addCommand(select, "Select earlier", GuiMenu_UP_ARROW, simple<selectEarlier>);
    EditorMenu_addCommand(select, "Select later", GuiMenu_DOWN_ARROW, simple<selectLater>);
    EditorMenu_addCommand(select, "Move start of selection left", GuiMenu_shift | uint32_t(GuiMenu_UP_ARROW),
                          simple<startLeft>);
    EditorMenu_addCommand(select, "Move begin of selection left", hidden, simple<startLeft>);
    EditorMenu_addCommand(select, "Move start of selection right", GuiMenu_shift | uint32_t(GuiMenu_DOWN_ARROW),
                          simple<startRight>);
    EditorMenu_addCommand(select, "Move begin of selection right", hidden, simple<startRight>);
    EditorMenu_addCommand(select, "Move end of selection left", GuiMenu_command | uint32_t(GuiMenu_UP_ARROW),
                          simple<endLeft>);
    EditorMenu_addCommand(select, "Move end of selection right", GuiMenu_command | uint32_t(GuiMenu_DOWN_ARROW),
                          simple<endRight>);

    (void)Editor_addCommand(this, "Help", "Intro", 0, Editor_helpCommand<introPage>);
}

// ---- zooming and scrolling ----

void FunctionEditor_showAll(FunctionEditor *me) {
    me->windowStart = me->tmin;
    me->windowEnd = me->tmax;
    FunctionEditor_marksChanged(me);
}

void FunctionEditor_zoomIn(FunctionEditor *me) {
    const double d = (me->windowEnd - me->windowStart) / 4.0;
    const double start = me->windowStart + d, end = me->windowEnd - d;
    if (!(start < end))
        return;  // the window cannot become narrower than the numbers can tell apart
    me->windowStart = start, me->windowEnd = end;
    FunctionEditor_marksChanged(me);
}

void FunctionEditor_zoomOut(FunctionEditor *me) {
    MelderAudio_stopPlayback(false);
    const double d = (me->windowEnd - me->windowStart) / 2.0;
    me->windowStart = std::max(raisedToStart(me, me->windowStart - d), me->tmin);
    me->windowEnd = std::min(loweredToEnd(me, me->windowEnd + d), me->tmax);
    FunctionEditor_marksChanged(me);
}

void FunctionEditor_zoomToSelection(FunctionEditor *me) {
    if (!(me->selectionEnd > me->selectionStart))
        return;
    me->windowStart = me->selectionStart;
    me->windowEnd = me->selectionEnd;
    FunctionEditor_marksChanged(me);
}

void FunctionEditor_zoom(FunctionEditor *me, double from, double to) {
    const double start = clampedToDomain(me, from), end = clampedToDomain(me, to);
    if (!(start < end))
        return;  // the window would be empty or reversed
    me->windowStart = start, me->windowEnd = end;
    FunctionEditor_marksChanged(me);
}

void FunctionEditor_select(FunctionEditor *me, double start, double end) {
    if (std::isnan(start) || std::isnan(end))
        return;
    me->selectionStart = clampedToDomain(me, start);
    me->selectionEnd = clampedToDomain(me, end);
    if (me->selectionStart > me->selectionEnd)
        std::swap(me->selectionStart, me->selectionEnd);
    marksUpdate(me);
}

void FunctionEditor_shift(FunctionEditor *me, double dt) {
    MelderAudio_stopPlayback(false);
    const double w = me->windowEnd - me->windowStart;
    if (dt < 0.0) {
        me->windowStart = std::max(raisedToStart(me, me->windowStart + dt), me->tmin);
        me->windowEnd = std::min(loweredToEnd(me, me->windowStart + w), me->tmax);
    } else {
        me->windowEnd = std::min(loweredToEnd(me, me->windowEnd + dt), me->tmax);
        me->windowStart = std::max(raisedToStart(me, me->windowEnd - w), me->tmin);
    }
    FunctionEditor_marksChanged(me);
}

void FunctionEditor_scrollToView(FunctionEditor *me, double t) {
    const double w = me->windowEnd - me->windowStart;
    if (t <= me->windowStart)
        FunctionEditor_shift(me, t - me->windowStart - 0.618 * w);
    else if (t >= me->windowEnd)
        FunctionEditor_shift(me, t - me->windowEnd + 0.618 * w);
    else
        FunctionEditor_marksChanged(me);
}

// ---- playing ----

void FunctionEditor_registerEditor(FunctionEditor *me) {
    theLiveEditors.insert(me);
}

void FunctionEditor_forgetEditor(FunctionEditor *me) {
    theLiveEditors.erase(me);
    // What this editor plays would call back into nothing: it stops, without moving any cursor.
    if (thePlayer == me) {
        thePlayer = nullptr;
        if (MelderAudio_isPlaying())
            MelderAudio_stopPlayback(false);
    }
}

Sound_PlayCallback FunctionEditor_playCallback(FunctionEditor *me) {
    return [me](int phase, double tmin, double tmax, double t) {
        if (!theLiveEditors.contains(me) || me->isForgotten())
            return true;
        EditorScope scope(*me);
        return me->playCallback(phase, tmin, tmax, t);
    };
}

void FunctionEditor_playStarted(FunctionEditor *me) {
    if (MelderAudio_isPlaying())
        thePlayer = me;
    else
        me->playingCursor = me->playingSelection = false;
}

void FunctionEditor_playOrStop(FunctionEditor *me) {
    if (MelderAudio_isPlaying()) {
        MelderAudio_stopPlayback(true);
        return;
    }
    if (me->selectionStart < me->selectionEnd) {
        me->playingSelection = true;
        me->play(me->selectionStart, me->selectionEnd);
    } else {
        me->playingCursor = true;
        const double cursor = me->cursor();
        if (cursor > me->windowStart && cursor < me->windowEnd)
            me->play(cursor, me->windowEnd);
        else
            me->play(me->windowStart, me->windowEnd);
    }
    FunctionEditor_playStarted(me);
}

void FunctionEditor_playWindow(FunctionEditor *me) {
    MelderAudio_stopPlayback(false);
    me->playingCursor = true;
    me->play(me->windowStart, me->windowEnd);
    FunctionEditor_playStarted(me);
}

bool FunctionEditor::playCallback(int phase, double, double tmaxPlayed, double t) {
    if (!graphics)
        return true;
    Graphics &g = *graphics;
    const Graphics_Viewport saved = Graphics_getViewport(g);
    const Graphics_Viewport savedWindow = Graphics_getWindow(g);
    FunctionEditor_setDataViewport(this);
    Graphics_xorOn(g, Graphics_MAGENTA);
    if (phase != 1 && playCursor >= windowStart && playCursor <= windowEnd)
        Graphics_line(g, playCursor, 0.0, playCursor, 1.0);
    if (phase != 3 && t >= windowStart && t <= windowEnd)
        Graphics_line(g, t, 0.0, t, 1.0);
    Graphics_xorOff(g);
    Graphics_flushDrawing(g);
    Graphics_restoreViewport(g, saved);
    Graphics_setWindow(g, savedWindow.x1, savedWindow.x2, savedWindow.y1, savedWindow.y2);
    playCursor = t;
    if (phase == 3) {
        if (t < tmaxPlayed && MelderAudio_stopWasExplicit()) {
            if (t > selectionStart && t < selectionEnd)
                selectionStart = t;
            else
                selectionStart = selectionEnd = t;
            marksUpdate(this);
        }
        playingCursor = playingSelection = false;
    }
    return true;
}

// ---- the group ----

bool FunctionEditor_groupAcceptsDomain(double tmin, double tmax) {
    if (theGroupSize == 0)
        return true;
    for (FunctionEditor *first : FunctionEditor_groupMembers())
        return first->tmin == tmin && first->tmax == tmax;
    return true;
}

std::vector<FunctionEditor *> FunctionEditor_groupMembers() {
    std::vector<FunctionEditor *> members;
    for (int i = 1; i <= FunctionEditor_maximumGroupSize; i++)
        if (theGroup[i] && !theGroup[i]->isForgotten())  // a closed window waits only for its memory to go
            members.push_back(theGroup[i]);
    return members;
}

void FunctionEditor_joinGroup(FunctionEditor *me) {
    if (me->group)
        return;
    int slot = 1;
    while (slot <= FunctionEditor_maximumGroupSize && theGroup[slot])
        slot++;
    if (slot > FunctionEditor_maximumGroupSize) {
        if (me->groupButton)
            GuiToggle_setState(me->groupButton, false, false);
        return;  // the group is full: the editor stays on its own
    }
    me->group = true;
    theGroup[slot] = me;
    theGroupSize++;
    if (me->groupButton)
        GuiToggle_setState(me->groupButton, true, false);
    FunctionEditor *p = nullptr;
    for (FunctionEditor *member : FunctionEditor_groupMembers())
        if (member != me) {
            p = member;
            break;
        }
    if (!p) {
        FunctionEditor_redraw(me);
        return;
    }
    if (FunctionEditor_groupWindowPreference()) {
        me->windowStart = p->windowStart;
        me->windowEnd = p->windowEnd;
    }
    me->selectionStart = p->selectionStart;
    me->selectionEnd = p->selectionEnd;
    if (me->tmin > p->tmin || me->tmax < p->tmax) {
        me->tmin = std::min(me->tmin, p->tmin);
        me->tmax = std::max(me->tmax, p->tmax);
    } else if (me->tmin < p->tmin || me->tmax > p->tmax) {
        for (FunctionEditor *member : FunctionEditor_groupMembers())
            if (member != me) {
                member->tmin = std::min(member->tmin, me->tmin);
                member->tmax = std::max(member->tmax, me->tmax);
                member->updateText();
                FunctionEditor_updateScrollBar(member);
                FunctionEditor_redraw(member);
            }
    }
    me->updateText();
    FunctionEditor_updateScrollBar(me);
    FunctionEditor_redraw(me);
    FunctionEditor_updateGroup(me);
}

void FunctionEditor_leaveGroupSilently(FunctionEditor *me) {
    for (int i = 1; i <= FunctionEditor_maximumGroupSize; i++)
        if (theGroup[i] == me) {
            theGroup[i] = nullptr;
            theGroupSize--;
        }
    me->group = false;
}

void FunctionEditor_leaveGroup(FunctionEditor *me) {
    FunctionEditor_leaveGroupSilently(me);
    me->updateText();
    FunctionEditor_redraw(me);
}

void FunctionEditor_ungroup(FunctionEditor *me) {
    if (!me->group)
        return;
    if (me->groupButton)
        GuiToggle_setState(me->groupButton, false, false);
    FunctionEditor_leaveGroup(me);
}

void FunctionEditor_updateGroup(FunctionEditor *me) {
    if (!me->group)
        return;
    for (FunctionEditor *other : FunctionEditor_groupMembers())
        if (other != me) {
            if (FunctionEditor_groupWindowPreference()) {
                other->windowStart = me->windowStart;
                other->windowEnd = me->windowEnd;
            }
            other->selectionStart = me->selectionStart;
            other->selectionEnd = me->selectionEnd;
            other->updateText();
            FunctionEditor_updateScrollBar(other);
            FunctionEditor_redraw(other);
        }
}
