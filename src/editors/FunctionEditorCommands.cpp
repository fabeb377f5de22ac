// The menus and commands that every time-axis editor inherits: preferences, queries, zooming and scrolling, playing
// with a moving play cursor, selecting, and the editor group.

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
#include "graphics/Primitives.h"
#include "gui/EditorRows.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "sound/audio/MelderAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

using namespace commands;

// Builds the menus that the time-axis editors share and carries out their commands on an editor's
// domain, window and selection. Menu rows call small workers that take the editor by reference;
// these change the marks themselves or pass on to the FunctionEditor functions below, which other
// code can call too. Playback reports through a callback that moves a play cursor and, after an
// explicit stop, the selection. The group slots, the live editors and the current player are
// shared by the windows, so an editor has to be registered before its callbacks can reach it and
// forgotten before its memory goes.
std::array<FunctionEditor *, FunctionEditor_maximumGroupSize + 1> theGroup{};  // slots 1..100
// Counts occupied slots, including those of closed windows that have not left yet, so it can
// exceed the number of members that FunctionEditor_groupMembers returns.
int theGroupSize = 0;
// A play callback looks its editor up here before it follows the pointer.
std::set<FunctionEditor *> theLiveEditors;
// Not cleared when a playback ends by itself, so a set pointer does not prove that anything
// sounds; FunctionEditor_forgetEditor therefore asks for that separately.
FunctionEditor *thePlayer = nullptr;  // the editor that started what plays now

/// The window or selection bounds that come close to the domain's ends become those ends.
double raisedToStart(const FunctionEditor *me, double t) {
    return t < me->tmin + FunctionEditor_edgeTolerance ? me->tmin : t;
}
double loweredToEnd(const FunctionEditor *me, double t) {
    return t > me->tmax - FunctionEditor_edgeTolerance ? me->tmax : t;
}
// Snaps to a near end first and then limits: in a domain of 0 to 10, 12 becomes 10 and -1 becomes
// 0. Comparisons with NaN are false, so a NaN is not caught here; FunctionEditor_select and
// FunctionEditor_zoom turn it away themselves.
double clampedToDomain(const FunctionEditor *me, double t) {
    return std::clamp(loweredToEnd(me, raisedToStart(me, t)), me->tmin, me->tmax);
}

// For changes of the selection alone: the window stays, so the scroll bar is left out. Code that
// sets the window ends in FunctionEditor_marksChanged instead.
void marksUpdate(FunctionEditor *me) {
    me->updateText();
    FunctionEditor_redraw(me);
    FunctionEditor_updateGroup(me);
}

using Me = FunctionEditor;

/// The worker of a command that does `action` to the editor.
template <void (*action)(FunctionEditor *)>
void on(Me &me) {
    action(&me);
}

// Seventeen significant digits let a script read back exactly the same double; 0.1 is therefore
// written as 0.10000000000000001.
void queryValue(const Me &me, double value) {
    Melder_information("{:.17g} {}", value, me.unitsText());
}
void getStartOfSelection(Me &me) {
    queryValue(me, me.selectionStart);
}
void getCursor(Me &me) {
    queryValue(me, me.cursor());
}
void getEndOfSelection(Me &me) {
    queryValue(me, me.selectionEnd);
}
void getSelectionLength(Me &me) {
    queryValue(me, me.selectionEnd - me.selectionStart);
}

void setPreferences(Me &me, bool synchronize) {
    FunctionEditor_setSynchronizedZoomAndScroll(&me, synchronize);
}

void zoom(Me &me, double from, double to) {
    FunctionEditor_zoom(&me, from, to);
}
void select(Me &me, double start, double end) {
    FunctionEditor_select(&me, start, end);
}
// Whatever sounds is stopped before the new part starts. Neither playing flag is raised here,
// unlike in FunctionEditor_playWindow.
void playRange(Me &me, double from, double to) {
    MelderAudio_stopPlayback(false);
    me.play(from, to);
    FunctionEditor_playStarted(&me);
}
// The order of the pair must match the From and To fields of the dialogs that it prefills.
auto window(Me &me) {
    return std::tuple(me.windowStart, me.windowEnd);
}
auto selection(Me &me) {
    return std::tuple(me.selectionStart, me.selectionEnd);
}

// Snaps to a near end of the domain, whereas moveCursorBy merely limits its result. Both collapse
// the selection to a cursor.
void moveCursorTo(Me &me, double t) {
    t = clampedToDomain(&me, t);
    me.selectionStart = me.selectionEnd = t;
    marksUpdate(&me);
}
void moveCursorBy(Me &me, double distance) {
    const double t = std::clamp(me.cursor() + distance, me.tmin, me.tmax);
    me.selectionStart = me.selectionEnd = t;
    marksUpdate(&me);
}
// The start may pass the end: moving the start of 1 to 2 by 1.5 gives 2.5, and the exchange turns
// the selection into 2 to 2.5. The order start <= end is thus kept for everything that reads the
// selection.
void moveStartBy(Me &me, double distance) {
    me.selectionStart = std::clamp(me.selectionStart + distance, me.tmin, me.tmax);
    if (me.selectionStart > me.selectionEnd)
        std::swap(me.selectionStart, me.selectionEnd);
    marksUpdate(&me);
}
void moveEndBy(Me &me, double distance) {
    me.selectionEnd = std::clamp(me.selectionEnd + distance, me.tmin, me.tmax);
    if (me.selectionStart > me.selectionEnd)
        std::swap(me.selectionStart, me.selectionEnd);
    marksUpdate(&me);
}

void cursorToStart(Me &me) {
    me.selectionEnd = me.selectionStart;
    marksUpdate(&me);
}
void cursorToEnd(Me &me) {
    me.selectionStart = me.selectionEnd;
    marksUpdate(&me);
}

// In units of the domain, so a key press moves the marks equally far at every zoom level.
constexpr double KEYBOARD_STEP = 0.05;

/// Moves the named ends by dt; ends that pass each other are exchanged; then the cursor is scrolled into view.
void keyboardMove(Me &me, bool moveStart, bool moveEnd, double dt) {
    // The ends are limited separately, so a selection pushed against the domain's edge shrinks: in
    // a domain that starts at 0, moving 0.02 to 0.3 by -0.05 gives 0 to 0.25.
    if (moveStart)
        me.selectionStart = clampedToDomain(&me, me.selectionStart + dt);
    if (moveEnd)
        me.selectionEnd = clampedToDomain(&me, me.selectionEnd + dt);
    if (me.selectionStart > me.selectionEnd)
        std::swap(me.selectionStart, me.selectionEnd);
    // No marksUpdate is needed, because every branch of FunctionEditor_scrollToView ends in
    // FunctionEditor_marksChanged.
    FunctionEditor_scrollToView(&me, me.cursor());
}
void selectEarlier(Me &me) {
    keyboardMove(me, true, true, -KEYBOARD_STEP);
}
void selectLater(Me &me) {
    keyboardMove(me, true, true, KEYBOARD_STEP);
}
void startLeft(Me &me) {
    keyboardMove(me, true, false, -KEYBOARD_STEP);
}
void startRight(Me &me) {
    keyboardMove(me, true, false, KEYBOARD_STEP);
}
void endLeft(Me &me) {
    keyboardMove(me, false, true, -KEYBOARD_STEP);
}
void endRight(Me &me) {
    keyboardMove(me, false, true, KEYBOARD_STEP);
}

// A fifth of the old window stays in view, away from the domain's ends: 2 to 4 moves by -1.6 to
// 0.4 to 2.4.
void pageBack(Me &me) {
    FunctionEditor_shift(&me, -0.8 * (me.windowEnd - me.windowStart));
}
void pageForward(Me &me) {
    FunctionEditor_shift(&me, 0.8 * (me.windowEnd - me.windowStart));
}
// Stops with false, as zooming out and shifting do. FunctionEditor_playOrStop is the one that
// passes true, for the explicit stop after which the callback moves the cursor.
void interruptPlaying(Me &) {
    MelderAudio_stopPlayback(false);
}

EditorRows<Me> makePreferencesRows() {
    EditorRows<Me> rows;
    rows.menu("File").add(
        "Preferences...", {}, dialog("Preferences", noHelp(), FunctionEditor_synchronizeZoomAndScrollField()),
        prefill([](Me &) { return std::tuple(FunctionEditor_synchronizesZoomAndScroll()); }), setPreferences);
    return rows;
}

/// The File and Query menus, and the View menu, which each class opens with items of its own.
EditorRows<Me> makeQueryRows() {
    EditorRows<Me> rows;
    rows.menu("File").separator("-- after prefs --");
    rows.menu("Query")
        .add("Get start of selection", {}, getStartOfSelection)
        .add("Get begin of selection", scriptOnly(), getStartOfSelection)
        .add("Get cursor", key(GuiMenu_F1 + 5), getCursor)
        .add("Get end of selection", {}, getEndOfSelection)
        .add("Get selection length", {}, getSelectionLength);
    // Adds no row; it gives View its place after Query before viewMenuItems puts the class's own
    // items there.
    rows.menu("View");
    return rows;
}

/// The rest of the View menu, under the label of the editor's domain, and the Select menu.
EditorRows<Me> makeViewRows(std::string_view domainLabel) {
    EditorRows<Me> rows;
    rows.menu("View")
        .add(domainLabel, greyed(), [](Me &) {})
        .add("Zoom...", {}, dialog("Zoom", noHelp(), real("From", "0.0"), real("To", "1.0")), prefill(window), zoom)
        .add("Show all", key('A'), on<FunctionEditor_showAll>)
        .add("Zoom in", key('I'), on<FunctionEditor_zoomIn>)
        .add("Zoom out", key('O'), on<FunctionEditor_zoomOut>)
        .add("Zoom to selection", key('N'), on<FunctionEditor_zoomToSelection>)
        .add("Scroll page back", key(GuiMenu_PAGE_UP), pageBack)
        .add("Scroll page forward", key(GuiMenu_PAGE_DOWN), pageForward)
        .separator("-- play --")
        .add("Audio:", greyed(), [](Me &) {})
        .add("Play...", {}, dialog("Play", noHelp(), real("From", "0.0"), real("To", "1.0")), prefill(window),
             playRange)
        .add("Play or stop", key(GuiMenu_TAB), on<FunctionEditor_playOrStop>)
        .add("Play window", key(GuiMenu_TAB).withShift(), on<FunctionEditor_playWindow>)
        .add("Interrupt playing", key(GuiMenu_ESCAPE), interruptPlaying);

    // One field serves the cursor and both ends of the selection; the script-only "begin" row
    // reuses the dialog title of its "start" twin.
    const auto distance = [](const char *title) { return dialog(title, noHelp(), real("Distance", "0.05")); };
    rows.menu("Select")
        .add("Select...", {},
             dialog("Select", noHelp(), real("Start of selection", "0.0"), real("End of selection", "1.0")),
             prefill(selection), select)
        .add("Move cursor to start of selection", {}, cursorToStart)
        .add("Move cursor to begin of selection", scriptOnly(), cursorToStart)
        .add("Move cursor to end of selection", {}, cursorToEnd)
        .add("Move cursor to...", {}, dialog("Move cursor to", noHelp(), real("Position", "0.0")),
             prefill([](Me &me) { return std::tuple(me.cursor()); }), moveCursorTo)
        .add("Move cursor by...", {}, distance("Move cursor by"), moveCursorBy)
        .add("Move start of selection by...", {}, distance("Move start of selection by"), moveStartBy)
        .add("Move begin of selection by...", scriptOnly(), distance("Move start of selection by"), moveStartBy)
        .add("Move end of selection by...", {}, distance("Move end of selection by"), moveEndBy)
        .add("Select earlier", key(GuiMenu_UP_ARROW), selectEarlier)
        .add("Select later", key(GuiMenu_DOWN_ARROW), selectLater)
        .add("Move start of selection left", key(GuiMenu_UP_ARROW).withShift(), startLeft)
        .add("Move begin of selection left", scriptOnly(), startLeft)
        .add("Move start of selection right", key(GuiMenu_DOWN_ARROW).withShift(), startRight)
        .add("Move begin of selection right", scriptOnly(), startRight)
        .add("Move end of selection left", key(GuiMenu_UP_ARROW).withCtrl(), endLeft)
        .add("Move end of selection right", key(GuiMenu_DOWN_ARROW).withCtrl(), endRight);

    rows.menu("Help").add("Intro", {}, manualPage("Intro"));
    return rows;
}

/// The rows of the View and Select menus for the label of a domain, built once for each label.
const EditorRows<Me> &viewRows(std::string_view domainLabel) {
    // std::less<> lets find take the string_view without building a string. Elements of a std::map
    // stay where they are when others are added, so the returned reference remains valid.
    static std::map<std::string, EditorRows<Me>, std::less<>> tables;
    auto table = tables.find(domainLabel);
    if (table == tables.end())
        table = tables.emplace(std::string(domainLabel), makeViewRows(domainLabel)).first;
    return table->second;
}

}  // namespace

// ---- menus ----

commands::Field<bool> FunctionEditor_synchronizeZoomAndScrollField() {
    return commands::boolean("Synchronize zoom and scroll", true);
}

bool FunctionEditor_synchronizesZoomAndScroll() {
    return FunctionEditor_groupWindowPreference();
}

// The preference is set first because FunctionEditor_updateGroup reads it. Switching it on gives
// the group this editor's window; switching it off, or repeating the old value, leaves the windows
// as they are.
void FunctionEditor_setSynchronizedZoomAndScroll(FunctionEditor *me, bool synchronize) {
    const bool old = FunctionEditor_groupWindowPreference();
    FunctionEditor_setGroupWindowPreference(synchronize);
    if (!old && synchronize)
        FunctionEditor_updateGroup(me);
}

void FunctionEditor::installPreferences() {
    static const EditorRows<Me> rows = makePreferencesRows();
    rows.install(*this);
}

// The order of the calls is the order of the items: the class's own View items must come between
// the query rows and the shared remainder of that menu. The static tables are built once and
// installed into every editor.
void FunctionEditor::buildMenus() {
    Editor::buildMenus();
    installPreferences();
    static const EditorRows<Me> queryRows = makeQueryRows();
    queryRows.install(*this);
    viewMenuItems();
    viewRows(domainLabel()).install(*this);
}

// ---- zooming and scrolling ----

void FunctionEditor_showAll(FunctionEditor *me) {
    me->windowStart = me->tmin;
    me->windowEnd = me->tmax;
    FunctionEditor_marksChanged(me);
}

// Takes a quarter off each side, which halves the window about its centre: 0 to 4 becomes 1 to 3.
void FunctionEditor_zoomIn(FunctionEditor *me) {
    const double d = (me->windowEnd - me->windowStart) / 4.0;
    const double start = me->windowStart + d, end = me->windowEnd - d;
    if (!(start < end))
        return;  // the window cannot become narrower than the numbers can tell apart
    me->windowStart = start, me->windowEnd = end;
    FunctionEditor_marksChanged(me);
}

// Doubles the window about its centre, 4 to 6 becoming 3 to 7, but cuts it at the domain: in a
// domain of 0 to 10, 0 to 4 grows to 0 to 6 only.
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

// Both bounds are limited before they are compared, so a range wholly outside the domain collapses
// and leaves the window unchanged. The negated comparison turns away NaN as well.
void FunctionEditor_zoom(FunctionEditor *me, double from, double to) {
    const double start = clampedToDomain(me, from), end = clampedToDomain(me, to);
    if (!(start < end))
        return;  // the window would be empty or reversed
    me->windowStart = start, me->windowEnd = end;
    FunctionEditor_marksChanged(me);
}

void FunctionEditor_select(FunctionEditor *me, double start, double end) {
    // Tested before anything is assigned, so the old selection survives a NaN.
    if (std::isnan(start) || std::isnan(end))
        return;
    me->selectionStart = clampedToDomain(me, start);
    me->selectionEnd = clampedToDomain(me, end);
    if (me->selectionStart > me->selectionEnd)
        std::swap(me->selectionStart, me->selectionEnd);
    marksUpdate(me);
}

// Moves the leading edge first and rebuilds the other from the old width, so that a shift stopped
// by the domain's end does not narrow the window. In a domain of 0 to 10, shifting 2 to 4 by -3
// gives 0 to 2, not 0 to 1.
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

// A time outside the window, or on its edge, is brought well inside it: with a window of 0 to 1
// and t at 1.5, the shift is 1.118 and the new window is 1.118 to 2.118. Coming from the left, t
// lands at 0.618 of the width instead. A time already in view causes no shift, yet the marks are
// still refreshed.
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

// The editor leaves the set before the playback is stopped, so a callback made during that stop no
// longer finds it.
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
        // The set is asked first: the captured pointer may outlive its editor, and isForgotten may
        // be called only on one that still exists.
        if (!theLiveEditors.contains(me) || me->isForgotten())
            return true;
        EditorScope scope(*me);
        return me->playCallback(phase, tmin, tmax, t);
    };
}

// Has to follow play directly, since it judges by whether something sounds whether the start
// succeeded.
void FunctionEditor_playStarted(FunctionEditor *me) {
    if (MelderAudio_isPlaying())
        thePlayer = me;
    else
        me->playingCursor = me->playingSelection = false;
}

// While anything sounds, from whichever editor, the command is a stop. Otherwise it plays the
// selection, or with a mere cursor the window from that cursor on; a cursor outside the window, or
// on its edge, makes it play the whole window.
void FunctionEditor_playOrStop(FunctionEditor *me) {
    if (MelderAudio_isPlaying()) {
        MelderAudio_stopPlayback(true);
        return;
    }
    if (me->selectionStart < me->selectionEnd) {
        // The flag goes up before play, so that it already holds when the first callback comes.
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

// Phase 1 opens a playback and phase 3 closes it. The line is drawn in xor mode, where drawing it
// again at the same place erases it: phase 1 has no old line to erase, and phase 3 leaves no new
// one.
bool FunctionEditor::playCallback(int phase, double, double tmaxPlayed, double t) {
    if (!graphics)
        return true;
    Graphics &g = *graphics;
    {
        const Graphics_ViewportScope kept(g, Graphics_ViewportScope::Keep::viewportAndWindow);
        FunctionEditor_setDataViewport(this);
        Graphics_xorOn(g, Graphics_MAGENTA);
        if (phase != 1 && playCursor >= windowStart && playCursor <= windowEnd)
            Graphics_line(g, playCursor, 0.0, playCursor, 1.0);
        if (phase != 3 && t >= windowStart && t <= windowEnd)
            Graphics_line(g, t, 0.0, t, 1.0);
        Graphics_xorOff(g);
        Graphics_flushDrawing(g);
    }
    // Remembered because the next call must erase the line at exactly this place.
    playCursor = t;
    if (phase == 3) {
        // A playback that ran to its end, or was stopped for another reason, leaves the selection
        // alone. After an explicit stop inside the selection the rest stays selected: stopping 1
        // to 3 at 2 leaves 2 to 3. Elsewhere the selection collapses to a cursor at the stop.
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
    // Returns in the first turn, so the first member stands for the group; the ends must be
    // exactly equal. The return after the loop serves a group whose occupied slots belong to
    // closed windows.
    for (FunctionEditor *first : FunctionEditor_groupMembers())
        return first->tmin == tmin && first->tmax == tmax;
    return true;
}

// Makes a new list in slot order, so callers may redraw members without holding on to the slots
// themselves.
std::vector<FunctionEditor *> FunctionEditor_groupMembers() {
    std::vector<FunctionEditor *> members;
    for (int i = 1; i <= FunctionEditor_maximumGroupSize; i++)
        if (theGroup[i] && !theGroup[i]->isForgotten())  // a closed window waits only for its memory to go
            members.push_back(theGroup[i]);
    return members;
}

// The newcomer takes a free slot, then the marks of the first other member, and then settles the
// domains. Joining twice changes nothing.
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
    // The selection is shared in any case, the window only while zooming and scrolling are
    // synchronized.
    if (FunctionEditor_groupWindowPreference()) {
        me->windowStart = p->windowStart;
        me->windowEnd = p->windowEnd;
    }
    me->selectionStart = p->selectionStart;
    me->selectionEnd = p->selectionEnd;
    // A newcomer that starts later or ends earlier is widened: one of 0 to 2 joining 0 to 5
    // becomes 0 to 5.
    if (me->tmin > p->tmin || me->tmax < p->tmax) {
        me->tmin = std::min(me->tmin, p->tmin);
        me->tmax = std::max(me->tmax, p->tmax);
    } else if (me->tmin < p->tmin || me->tmax > p->tmax) {
        // Here the newcomer covers p and reaches further, so the others are widened: 0 to 8
        // joining 0 to 5 makes them 0 to 8. Their scroll bars depend on the domain and are renewed
        // too.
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

// The count goes down only where the editor is found, so a second call changes nothing.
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

// Writes the marks straight into the other members and refreshes them, without calling itself for
// them; otherwise two editors would keep updating each other.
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
