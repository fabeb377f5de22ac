#pragma once

// The base of every editor that shows an object over a time axis (or, in the spectrum editor, a frequency axis).
// It owns the drawing area with the visible part ("window") of the object's domain, the cursor and the selection,
// the eight rectangles above and below the data that play parts of the object, the horizontal scroll bar, the zoom
// buttons and the "Group" toggle that keeps several editors in step. The sound pane and the analysis panes are
// objects of the editors that show them (see `SoundPane`, `AnalysisPanes`).
//
// A subclass paints its data area in `draw`, plays in `play` and handles clicks in `click`. Its `create` gives the
// new editor its own fields and hands it to `FunctionEditor_openWindow`, which returns it owned by its window (see
// `gui/Editor.h`):
//     auto me = std::make_unique<SpectrumEditor>();
//     me->bandSmoothing = ...;
//     SpectrumEditor *editor = FunctionEditor_openWindow(std::move(me), parent, title, &spectrum);
//
// Layout is in drawing units with y upwards: the data area runs from 83 to `width` - 83 horizontally and from 71 to
// `height` - 26 vertically; above it lies the strip with the selection rectangle, below it three rows of 23 units
// with the play rectangles.

#include "graphics/GraphicsScreen.h"
#include "gui/Editor.h"
#include "sound/Function.h"
#include "sound/audio/SoundAudio.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

struct AnalysisPanes;
struct SoundPane;
struct UiForm;

extern const ClassRecord classFunctionEditor;

/// Values closer than this to the ends of the domain, or beyond them, become those ends.
constexpr double FunctionEditor_edgeTolerance = 1e-12;
/// The largest value of the scroll bar; its positions map linearly onto the domain.
constexpr long FunctionEditor_scrollMaximum = 2000000000;
/// The number of editors that the group can hold.
constexpr int FunctionEditor_maximumGroupSize = 100;

/// One clickable rectangle: absent while `left` is not below `right`.
struct FunctionEditor_Rectangle {
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    bool present() const { return left < right; }
};

struct FunctionEditor : Editor {
    THING_CLASS(FunctionEditor)

    double tmin = 0.0, tmax = 1.0;                         ///< the domain shown
    double windowStart = 0.0, windowEnd = 1.0;             ///< the visible part
    double selectionStart = 0.5, selectionEnd = 0.5;       ///< equal values are the cursor
    Owned<GraphicsScreen> graphics;                        ///< on the drawing area, font size 10
    int width = 0, height = 0;                             ///< the drawing area in drawing units
    GuiWidget *text = nullptr;                             ///< the text field above the drawing area, with `hasText`
    bool shiftKeyPressed = false;                          ///< of the last press in the drawing area
    bool playingCursor = false, playingSelection = false;  ///< while "Play or stop" or "Play window" plays

    GuiWidget *drawingArea = nullptr, *scrollBar = nullptr, *groupButton = nullptr;
    bool group = false;          ///< a member of the editor group
    bool enableUpdates = false;  ///< exposures redraw only once the window shows its contents
    std::array<FunctionEditor_Rectangle, 8> rect{};
    std::array<double, 4> marker{};  ///< [1..numberOfMarkers]: the sorted times that cut the visible part
    double playCursor = 0.0;         ///< where `playCallback` last drew the play cursor
    int numberOfMarkers = 0;

    FunctionEditor() = default;
    /// Stops playing and leaves the group.
    ~FunctionEditor() override;

    // Class constants, overridden by editors of another axis.
    virtual const char *domainLabel() const { return "Time domain:"; }
    virtual NumberFormat shortFormat() const { return NumberFormat::fixed(3); }
    virtual NumberFormat longFormat() const { return NumberFormat::fixed(6); }
    virtual const char *unitsText() const { return "seconds"; }
    virtual std::string totalDurationText(double duration) const {
        return Melder_format("Total duration {:f} seconds", duration);
    }
    virtual std::string visiblePartText(double duration) const {
        return Melder_format("Visible part {:f} seconds", duration);
    }
    virtual std::string selectionText(double duration) const {
        return Melder_format("{:f} ({:.3f} / s)", duration, 1.0 / duration);
    }
    virtual bool hasText() const { return false; }

    void buildMenus() override;
    void buildContents() override;
    /// After the data changed elsewhere: takes its new domain, clamps window and selection, and redraws.
    void dataChanged() override;

    /// Paints the data area (the viewport is the data area; the world is the subclass's own).
    virtual void draw() {}
    /// Called before `draw` (a long sound loads the visible part here).
    virtual void prepareDraw() {}
    /// Plays the part tmin..tmax of the data, calling `playCallback`.
    virtual void play(double /*tmin*/, double /*tmax*/) {}
    /// A press in the data area at time t (in the window) and y (0..1 from the bottom of the data area). Returns
    /// whether a redraw is needed. The base moves the cursor, extends the selection with shift and follows a drag.
    virtual bool click(double t, double y, bool shift);
    /// A typed character.
    virtual void key(int /*character*/) {}
    /// Phase 1 start, 2 progress, 3 end; tmin..tmax the range played, t the time reached. Draws the play cursor.
    virtual bool playCallback(int phase, double tmin, double tmax, double t);
    /// Shows the state of the selection in the text field (the TextGrid editor).
    virtual void updateText() {}
    /// Adds "Preferences..." to the File menu. Its dialog opens with `FunctionEditor_synchronizeZoomAndScrollField`; an
    /// editor with preferences of its own installs a dialog with its fields after that one.
    virtual void installPreferences();
    /// Adds items at the top of the View menu.
    virtual void viewMenuItems() {}
    virtual void highlightSelection(double left, double right, double bottom, double top);
    virtual void unhighlightSelection(double left, double right, double bottom, double top);
    /// The lowest world y (the data area runs from 0 to 1) from which the cursor and selection lines are drawn.
    virtual double bottomOfData() { return 0.0; }
    /// The sound pane of an editor that has one (whether or not it shows a sound), for the pane's own commands.
    virtual SoundPane *soundPane() { return nullptr; }
    /// The analysis panes of an editor that has them, for the panes' own commands.
    virtual AnalysisPanes *analysisPanes() { return nullptr; }

    double cursor() const { return 0.5 * (selectionStart + selectionEnd); }
    /// x in drawing units of a time inside the window.
    double xOfTime(double t) const { return 83.0 + (width - 166.0) * (t - windowStart) / (windowEnd - windowStart); }
};

/// Where every subclass's creation ends: takes the domain of `data` (a Function), makes the window with the contents
/// below and hands the editor to it, shows everything with the cursor in the middle, and joins the group when the
/// group shows the same domain. Returns the editor, owned by its window; null with a message when the window cannot
/// be made, or for data whose domain has no length (a window of no width cannot be drawn or scrolled), and the
/// editor is gone then.
[[nodiscard]] FunctionEditor *FunctionEditor_openWindow(Owned<FunctionEditor> editor, GuiWidget *parent,
                                                        std::string_view title, Function *data);
/// The same, typed: the editor of the class that was made.
template <std::derived_from<FunctionEditor> T>
[[nodiscard]] T *FunctionEditor_openWindow(Owned<T> editor, GuiWidget *parent, std::string_view title, Function *data) {
    return static_cast<T *>(FunctionEditor_openWindow(Owned<FunctionEditor>(std::move(editor)), parent, title, data));
}

/// Redraws the whole drawing area now: the rectangles, the margins, the subclass's data, cursor and selection.
void FunctionEditor_redraw(FunctionEditor *me);
/// After a change of window or selection: `updateText`, the scroll bar, a redraw and the group, in this order.
void FunctionEditor_marksChanged(FunctionEditor *me);
/// Brings the window inside the domain tmin..tmax: an end outside the domain goes to the domain's end on its side,
/// and a window left without length shows the whole domain. Draws nothing.
void FunctionEditor_clampWindow(FunctionEditor *me);
/// Sets the scroll bar to the window, without calling its callbacks.
void FunctionEditor_updateScrollBar(FunctionEditor *me);
/// The viewport of the data area, with the world (windowStart, windowEnd, 0, 1).
void FunctionEditor_setDataViewport(FunctionEditor *me);
/// Computes the markers and the eight rectangles for the current window and selection (part of every redraw).
void FunctionEditor_computeRectangles(FunctionEditor *me);
/// The selection rectangle's left and right ends in drawing units (a selection outside the window shows in the
/// margin on its side).
void FunctionEditor_selectionRectangleEnds(const FunctionEditor *me, double &left, double &right);

// Drawing for subclasses, in the data area's world (x time, y the subclass's value).
/// A blue value at the right of the data area, with a line to it; vertical alignment 0 bottom, 1 half, 2 top.
void FunctionEditor_drawValueMark(FunctionEditor *me, const NumberFormat &format, double y,
                                  Graphics_VerticalAlignment verticalAlignment);
/// A cyan dot at (cursor, y) and the value in blue in the left margin.
void FunctionEditor_drawCursorValue(FunctionEditor *me, const NumberFormat &format, double y);
/// Like `drawCursorValue`, with the label in red in the right margin, kept 5 mm from the minimum and the maximum;
/// nothing when y lies outside [minimum, maximum].
void FunctionEditor_insertCursorValue(FunctionEditor *me, const NumberFormat &format, double y, double minimum,
                                      double maximum);
/// A red line across the window at y, with the value in the left margin.
void FunctionEditor_drawHorizontalLine(FunctionEditor *me, const NumberFormat &format, double y);
/// A dotted cyan line across the window at y.
void FunctionEditor_drawDottedLine(FunctionEditor *me, double y);
/// The drag marks at t1 and t2, in XOR, so that a second call erases them.
void FunctionEditor_drawClickMarks(FunctionEditor *me, double t1, double t2);

// Commands, zooming, playing and the group.
/// Moves the window by dt seconds, keeping its duration where the domain allows.
void FunctionEditor_shift(FunctionEditor *me, double dt);
/// Makes t visible: when it lies outside the window, t ends at 0.618 (left) or 0.382 (right) of the new window.
void FunctionEditor_scrollToView(FunctionEditor *me, double t);
/// The window's first position after a change of the scroll bar's value.
void FunctionEditor_scrollTo(FunctionEditor *me, long scrollValue);
/// The zoom commands; each ends with `marksChanged`. "Zoom in" does nothing when the window would become empty.
void FunctionEditor_showAll(FunctionEditor *me);
void FunctionEditor_zoomIn(FunctionEditor *me);
void FunctionEditor_zoomOut(FunctionEditor *me);
void FunctionEditor_zoomToSelection(FunctionEditor *me);
/// The window from..to, clamped to the domain; nothing when it would be empty.
void FunctionEditor_zoom(FunctionEditor *me, double from, double to);
/// The selection start..end, each clamped to the domain, then sorted.
void FunctionEditor_select(FunctionEditor *me, double start, double end);
/// The play callback that subclasses hand to the audio layer: it calls `playCallback` of the editor while it exists.
Sound_PlayCallback FunctionEditor_playCallback(FunctionEditor *me);
/// "Play or stop", "Play window".
void FunctionEditor_playOrStop(FunctionEditor *me);
void FunctionEditor_playWindow(FunctionEditor *me);
/// Copies this editor's window (when zoom and scroll are synchronised) and selection to the other group members.
void FunctionEditor_updateGroup(FunctionEditor *me);
/// Joins the group, taking the window and selection of its first member and widening domains where they differ.
/// Nothing when the group is full.
void FunctionEditor_joinGroup(FunctionEditor *me);
/// Leaves the group (the toggle is set off without callbacks); nothing when not a member.
void FunctionEditor_ungroup(FunctionEditor *me);
/// True when the group is empty or its first member shows exactly this domain.
bool FunctionEditor_groupAcceptsDomain(double tmin, double tmax);
/// The members in slot order (for tests and for the sound editors' data changes).
std::vector<FunctionEditor *> FunctionEditor_groupMembers();

/// The first field of every Preferences dialog, which `FunctionEditor_setSynchronizedZoomAndScroll` takes.
commands::Field<bool> FunctionEditor_synchronizeZoomAndScrollField();
/// Whether grouped editors share zoom and scroll, as the Preferences dialog shows it.
bool FunctionEditor_synchronizesZoomAndScroll();
/// Sets whether grouped editors share zoom and scroll; switching it on brings the group to this editor's window.
void FunctionEditor_setSynchronizedZoomAndScroll(FunctionEditor *me, bool synchronize);

/// Registers the preferences of the window's size and "FunctionEditor.groupWindow"; start-up calls it once.
void FunctionEditor_prefs();
/// Whether grouped editors share zoom and scroll (the preference "FunctionEditor.groupWindow").
bool FunctionEditor_groupWindowPreference();
void FunctionEditor_setGroupWindowPreference(bool on);

/// A press of the left button in the drawing area, in pixels from its top left corner: in the data area `click`,
/// elsewhere the play rectangles.
void FunctionEditor_handlePress(FunctionEditor *me, int xPixel, int yPixel, bool shift);

/// Where a drag follows the mouse: by default the real pointer. Tests hand in a path of x positions in drawing-area
/// pixels; each step of a drag then takes the next one, and the button is released after the last.
void FunctionEditor_setMousePathForTesting(std::vector<int> xPixels);
/// The same with both coordinates of each step, for drags that follow the mouse vertically too.
void FunctionEditor_setMousePointsForTesting(std::vector<std::pair<int, int>> points);
/// While the button is held during a drag (or a test path lasts).
bool FunctionEditor_mouseStillDown(FunctionEditor *me);
/// The mouse in the current world coordinates, as the drags read it.
void FunctionEditor_getMouseLocation(FunctionEditor *me, double &x, double &y);
