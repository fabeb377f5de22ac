// The tier editors: drawing the points and the value axis, dragging points, the point commands and the range dialog.

#include "editors/RealTierEditor.h"

#include "analysis/pulses/PulseTrain.h"
#include "analysis/tiers/PitchTier.h"
#include "editors/FunctionEditorInternal.h"
#include "graphics/Mouse.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "sound/audio/SoundAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

// Draws a tier as dots joined by lines, with an optional sound above it, and lets the user drag,
// add and remove points. One base class does the work; the subclasses supply wording, default
// ranges, help rows and, for some, playback. The vertical range `ymin`..`ymax` and the value
// cursor `ycursor` are shared by drawing, clicking and the commands, and
// RealTierEditor_updateScaling keeps them fitting the data. A press on a point enters a drag loop
// that draws only outlines; the tier itself changes after the button is released, and only if the
// points keep their order.
constinit const ClassRecord classRealTierEditor = ClassRecord::of<RealTierEditor, FunctionEditor>();
constinit const ClassRecord classDurationTierEditor = ClassRecord::of<DurationTierEditor, RealTierEditor>();
constinit const ClassRecord classIntensityTierEditor = ClassRecord::of<IntensityTierEditor, RealTierEditor>();
constinit const ClassRecord classPitchTierEditor = ClassRecord::of<PitchTierEditor, RealTierEditor>();
constinit const ClassRecord classAmplitudeTierEditor = ClassRecord::of<AmplitudeTierEditor, RealTierEditor>();

namespace {

using namespace commands;

/// The part of the data area that the sound takes when there is one.
constexpr double SOUND_PART = 0.382, TIER_PART = 0.618;

// The scaling comes first, since drawing uses the range it sets.
void changed(RealTierEditor *me) {
    RealTierEditor_updateScaling(me);
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
}

using Me = RealTierEditor;

void removePoints(Me &me) {
    Editor_rememberForUndo(&me, "Remove point(s)");
    // Without a selection both ends coincide at the cursor, and the point near it is removed.
    if (me.selectionStart != me.selectionEnd)
        AnyTier_removePointsBetween(me.tier(), me.selectionStart, me.selectionEnd);
    else
        AnyTier_removePointNear(me.tier(), me.selectionStart);
    changed(&me);
}

bool addPointAt(Me &me, double time, double value) {
    // Saved before the change, so that undo returns to the tier without the new point.
    Editor_rememberForUndo(&me, "Add point");
    const bool ok = RealTier_addPoint(me.tier(), time, value);
    changed(&me);
    return ok;
}

bool addPointAtCursor(Me &me) {
    // The new point lands where the red horizontal line crosses the time cursor.
    return addPointAt(me, me.cursor(), me.ycursor);
}

bool setRange(Me &me, double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return Melder_error("The range should consist of two numbers.");
    me.ymin = lo, me.ymax = hi;
    // A reversed or empty range is repaired from the data. With points from 100 to 200, whose
    // padded range is 80 to 220, typing 300 and 250 gives 80 to 250: the minimum drops to 80,
    // while 250 already lies above 220. An empty tier gets the default range.
    if (me.ymax <= me.ymin)
        RealTierEditor_updateScaling(&me);
    FunctionEditor_redraw(&me);
    return true;
}

/// The rows of the editor class of `me`, whose texts name the tier's quantity.
EditorRows<Me> makeRows(const Me &me) {
    EditorRows<Me> rows;
    rows.menu("View")
        .separator("-- view/realtier --")
        .add(me.setRangeTitle(), {},
             dialog(me.setRangeTitle(), noHelp(), real(me.yminText(), me.defaultYminText()),
                    real(me.ymaxText(), me.defaultYmaxText())),
             prefill([](Me &editor) { return std::tuple(editor.ymin, editor.ymax); }), setRange);
    rows.menu("Point")
        .add("Remove point(s)", {}, removePoints)
        .add("Add point at cursor", {}, addPointAtCursor)
        .add("Add point at...", {},
             dialog("Add point", noHelp(), real("Time (s)", "0.0"), real(me.quantityText(), "0.0")),
             prefill([](Me &editor) { return std::tuple(editor.cursor(), editor.ycursor); }), addPointAt);
    // Virtual call: the subclass of `me` adds its own help pages.
    me.addHelpRows(rows.menu("Help"));
    return rows;
}

/// The outlines of the dragged points first..last moved by (dt, dv), in the current XOR mode.
void drawWhileDragging(RealTierEditor *me, long first, long last, double dt, double dv) {
    Graphics &g = *me->graphics;
    const RealTier &tier = me->tier();
    for (long i = first; i <= last; i++) {
        const double t = tier.point(i).time + dt, v = tier.point(i).value + dv;
        if (t >= me->windowStart && t <= me->windowEnd)
            Graphics_circleMm(g, t, v, 3.0);
    }
    // A single point also gets a cross of lines with its time at the top and its value at the
    // left, as a readout while it moves.
    if (first == last) {
        const double t = tier.point(first).time + dt, v = tier.point(first).value + dv;
        // The line ends 4 mm below the top to leave room for the time written there.
        Graphics_line(g, t, me->ymin, t, me->ymax - Graphics_verticalMmToWc(g, 4.0));
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP);
        Graphics_text(g, t, me->ymax, Melder_format("{:f}", t));
        Graphics_line(g, me->windowStart, v, me->windowEnd, v);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, me->windowStart, v, Melder_format("{:f}", v));
    }
}

// Common body of the four create functions; T fixes the class and so the texts, defaults and
// playback. Null is returned when the sound cannot be shown or the window cannot be opened.
template <class T>
RealTierEditor *create(GuiWidget *parent, std::string_view title, RealTier &tier, Sound *sound, bool ownSound) {
    Owned<T> editor = Thing_new<T>();
    if (!editor->wave.show(sound, ownSound))
        return nullptr;
    // The sound view's setting goes in before the menus show its tick.
    editor->wave.takePreferences();
    // Ownership moves into the call, so from here the editor is reached only through the returned
    // pointer.
    RealTierEditor *me = FunctionEditor_openWindow(std::move(editor), parent, title, &tier);
    if (!me)
        return nullptr;
    // Starting values that let the scaling fit the data: a negative `ymin` is always replaced, and
    // a `ymax` of 0 gives way to any higher maximum. Points from 100 to 200 give 80 to 220.
    me->ymin = -1.0;
    me->ymax = 0.0;
    RealTierEditor_updateScaling(me);
    // The value cursor starts at 0.618 of the height: for 80 to 220 that is about 166.5.
    me->ycursor = 0.382 * me->ymin + 0.618 * me->ymax;
    // The window was opened before the range was known, so it is drawn again with the final one.
    FunctionEditor_redraw(me);
    return me;
}

/// Draws the points first..last where the mouse takes them until its button goes up: dt, dv is how far they went in
/// time and value, tnew the time where the mouse went up (it starts at the time of the press, at the value cursor).
void followDrag(RealTierEditor *me, long first, long last, double &dt, double &dv, double &tnew) {
    Graphics &g = *me->graphics;
    // Waiting for the mouse handles other events, among which redraws that leave another viewport and world: each step
    // takes the tier pane's again before it draws or reads the mouse.
    const Graphics_Viewport tierPane = Graphics_getViewport(g);
    // Sets viewport, world coordinates and XOR mode together, since the drawing and the mouse
    // position both depend on them.
    const auto enterTierPane = [&] {
        Graphics_restoreViewport(g, tierPane);
        Graphics_setWindow(g, me->windowStart, me->windowEnd, me->ymin, me->ymax);
        Graphics_xorOn(g, Graphics_MAGENTA);
    };
    enterTierPane();
    double vnew = me->ycursor;
    drawWhileDragging(me, first, last, dt, dv);
    // XOR drawing undoes itself when repeated at the same place. Each round therefore draws the
    // old outline again to erase it, reads the mouse, and draws the outline at the new place.
    while (FunctionEditor_mouseStillDown(me)) {
        enterTierPane();
        drawWhileDragging(me, first, last, dt, dv);
        double x = tnew, v = vnew;
        FunctionEditor_getMouseLocation(me, x, v);
        // Adds only the step since the last reading, so the sums stay equal to the total shift. A
        // press at 1.0 s with readings at 1.2 and 1.5 gives dt = 0.2 and then 0.5.
        dt += x - tnew, dv += v - vnew;
        tnew = x, vnew = v;
        drawWhileDragging(me, first, last, dt, dv);
    }
    enterTierPane();
    // Erases the last outline; XOR mode must still be on for this.
    drawWhileDragging(me, first, last, dt, dv);
    Graphics_xorOff(g);
}

}  // namespace

// Fits the vertical range to the points. It normally only widens, so that the axis does not shrink
// during editing and a wider range set by the user is kept.
void RealTierEditor_updateScaling(RealTierEditor *me) {
    const RealTier &tier = me->tier();
    const long n = tier.numberOfPoints();
    if (n == 0) {
        me->ymin = me->defaultYmin();
        me->ymax = me->defaultYmax();
        return;
    }
    double lo = tier.point(1).value, hi = lo;
    for (long i = 2; i <= n; i++) {
        lo = std::min(lo, tier.point(i).value);
        hi = std::max(hi, tier.point(i).value);
    }
    const double range = hi - lo;
    // Equal values, as with a single point, would give a range without height, so 1 is added on
    // both sides. Otherwise the margin is a fifth of the spread: 100 to 200 becomes 80 to 220.
    if (range == 0.0)
        lo -= 1.0, hi += 1.0;
    else
        lo -= 0.2 * range, hi += 0.2 * range;
    // A negative `ymin` is replaced even if that raises it: with a lowest padded value of 80, -1
    // becomes 80, whereas 50 stays 50.
    if (lo < me->ymin || me->ymin < 0.0)
        me->ymin = lo;
    if (hi > me->ymax)
        me->ymax = hi;
    // A cursor on or outside the limits goes back to 0.618 of the height; one inside stays where
    // the user put it.
    if (me->ycursor <= me->ymin || me->ycursor >= me->ymax)
        me->ycursor = 0.382 * me->ymin + 0.618 * me->ymax;
}

void RealTierEditor::viewMenuItems() {
    // Without a sound there is no wave to set options for.
    if (wave.sound)
        wave.viewMenuItems();
}

void RealTierEditor::buildMenus() {
    // The base menus come first; the tier's rows are then installed on top of them.
    FunctionEditor::buildMenus();
    // each class names its quantity in its own words, so each has rows of its own
    static std::map<const ClassRecord *, EditorRows<Me>> tables;
    // The key is the record of the actual class. The first editor of a class builds the rows and
    // later ones reuse them, so the texts may depend on the class but not on the single editor.
    auto table = tables.find(&classRecord());
    if (table == tables.end())
        table = tables.emplace(&classRecord(), makeRows(*this)).first;
    table->second.install(*this);
}

void DurationTierEditor::addHelpRows(const commands::EditorRows<RealTierEditor>::Menu &help) const {
    help.add("DurationTier help", {}, commands::manualPage("DurationTier"));
}
void IntensityTierEditor::addHelpRows(const commands::EditorRows<RealTierEditor>::Menu &help) const {
    help.add("IntensityTier help", {}, commands::manualPage("IntensityTier"));
}
void PitchTierEditor::addHelpRows(const commands::EditorRows<RealTierEditor>::Menu &help) const {
    help.add("PitchTierEditor help", {}, commands::manualPage("PitchTierEditor"))
        .add("PitchTier help", {}, commands::manualPage("PitchTier"));
}
void AmplitudeTierEditor::addHelpRows(const commands::EditorRows<RealTierEditor>::Menu &help) const {
    help.add("AmplitudeTier help", {}, commands::manualPage("AmplitudeTier"));
}

void RealTierEditor::dataChanged() {
    // The points may have changed outside this editor, so the range is fitted before the base
    // class responds.
    RealTierEditor_updateScaling(this);
    FunctionEditor::dataChanged();
}

void RealTierEditor::draw() {
    Graphics &g = *graphics;
    // Puts the viewport back on every way out, including the early return below.
    const Graphics_ViewportScope whole(g);
    if (wave.sound) {
        {
            // The sound takes the upper 0.382 of the height. The inner block ends this scope
            // first, so that the tier's viewport is taken relative to the whole area and not to
            // the sound's part.
            const Graphics_ViewportScope soundPart(g, 0.0, 1.0, TIER_PART, 1.0);
            Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
            Graphics_setColour(g, Graphics_WHITE);
            Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
            Graphics_setColour(g, Graphics_BLACK);
            wave.draw(-1.0, 1.0);
        }
        (void)Graphics_setRelativeViewport(g, 0.0, 1.0, 0.0, TIER_PART);
    }
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    // The negated comparison also catches a NaN limit, for which every ordering test is false.
    if (!(ymin < ymax) || !std::isfinite(ymin) || !std::isfinite(ymax)) {
        Graphics_setColour(g, Graphics_BLACK);
        return;  // no axis to draw on (a range dialog cannot leave one, but a file of huge values can)
    }
    Graphics_setWindow(g, windowStart, windowEnd, ymin, ymax);

    Graphics_setColour(g, Graphics_RED);
    Graphics_line(g, windowStart, ycursor, windowEnd, ycursor);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, windowStart, ycursor, leftTickFormat()(ycursor));
    Graphics_setColour(g, Graphics_BLUE);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::TOP);
    Graphics_text(g, windowEnd, ymax, rightTickFormat()(ymax));
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, windowEnd, ymin, rightTickFormat()(ymin));

    Graphics_setLineWidth(g, 2.0);
    const RealTier &me = tier();
    const long n = me.numberOfPoints();
    // The points in view are imin..imax. With none in view the range is empty, for instance imin =
    // 4 and imax = 3 when the window lies between points 3 and 4.
    const long imin = AnyTier_timeToHighIndex(me, windowStart), imax = AnyTier_timeToLowIndex(me, windowEnd);
    // Without a selection both searches use the cursor time, so only a point exactly there is
    // drawn red.
    const long firstSelected = AnyTier_timeToHighIndex(me, selectionStart),
               lastSelected = AnyTier_timeToLowIndex(me, selectionEnd);
    if (n == 0) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, 0.5 * (windowStart + windowEnd), 0.5 * (ymin + ymax), "(no points)");
    } else if (imax < imin || imin == 0 || imin > n) {
        // No point is in view, but the tier still has values here, so one line joins those at the
        // two window edges.
        Graphics_setColour(g, Graphics_BLUE);
        Graphics_line(g, windowStart, RealTier_getValueAtTime(me, windowStart), windowEnd,
                      RealTier_getValueAtTime(me, windowEnd));
    } else {
        // Each point draws the line to its right, and the first one in view also the line to its
        // left. With points 3 to 5 of 8 in view, 3 draws to the left edge and to 4, 4 draws to 5,
        // and 5 draws to the right edge.
        for (long i = imin; i <= imax; i++) {
            const double t = me.point(i).time, v = me.point(i).value;
            Graphics_setColour(g, i >= firstSelected && i <= lastSelected ? Graphics_RED : Graphics_BLUE);
            Graphics_paintCircleMm(g, t, v, 3.0);
            Graphics_setColour(g, Graphics_BLUE);
            // Before the tier's first point and after its last the line runs flat at that point's
            // value.
            if (i == 1)
                Graphics_line(g, windowStart, v, t, v);
            else if (i == imin)
                Graphics_line(g, t, v, windowStart, RealTier_getValueAtTime(me, windowStart));
            if (i == n)
                Graphics_line(g, t, v, windowEnd, v);
            else if (i == imax)
                Graphics_line(g, t, v, windowEnd, RealTier_getValueAtTime(me, windowEnd));
            else
                Graphics_line(g, t, v, me.point(i + 1).time, me.point(i + 1).value);
        }
    }
    // Line width and colour go back to 1 and black, so that later drawing does not inherit them.
    Graphics_setLineWidth(g, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
}

void RealTierEditor::play(double from, double to) {
    // Without a sound the base editor plays nothing; a subclass may override this to play the tier
    // itself.
    if (wave.sound)
        Sound_playPart(*wave.sound, from, to, FunctionEditor_playCallback(this));
}

void DurationTierEditor::play(double from, double to) {
    if (wave.sound)
        Sound_playPart(*wave.sound, from, to);
}

void PitchTierEditor::play(double from, double to) {
    if (wave.sound) {
        RealTierEditor::play(from, to);
        return;
    }
    // Without a sound the tier itself is played. The cast is unchecked, so this editor must have
    // been created on a PitchTier.
    if (!PitchTier_playPart(static_cast<const PitchTier &>(tier()), from, to, false))
        Melder_flushError();
}

// On entry `y` is a fraction of the whole data area, 0 at the bottom. A click in the sound part,
// at 0.618 or higher, goes straight to the base class.
bool RealTierEditor::click(double t, double y, bool shift) {
    Graphics &g = *graphics;
    if (wave.sound && y >= TIER_PART)
        return FunctionEditor::click(t, y, shift);
    // Makes `y` a fraction of the tier's part: 0.309 of the whole becomes 0.5.
    if (wave.sound)
        y /= TIER_PART;
    {
        Graphics_ViewportScope outer(g);
        if (wave.sound)
            (void)Graphics_setRelativeViewport(g, 0.0, 1.0, 0.0, TIER_PART);
        // Turns the fraction into a value: 0.5 in a range of 80 to 220 gives 150. The cursor moves
        // there even if no point is hit.
        ycursor = (1.0 - y) * ymin + y * ymax;
        Graphics_setWindow(g, windowStart, windowEnd, ymin, ymax);

        RealTier &me = tier();
        const long n = me.numberOfPoints();
        // The candidate is the nearest point in time only; the distance on screen then decides
        // whether the click hit it, within 1.5 mm. An index of 0 means there is no point.
        const long inearest = AnyTier_timeToNearestIndex(me, t);
        if (inearest != 0 &&
            !(Graphics_distanceWcToMm(g, t, ycursor, me.point(inearest).time, me.point(inearest).value) > 1.5)) {
            // Shift on a point strictly inside the selection drags all selected points; any other
            // hit drags just that point.
            const bool draggingSelection =
                shift && me.point(inearest).time > selectionStart && me.point(inearest).time < selectionEnd;
            long first = inearest, last = inearest;
            if (draggingSelection) {
                first = AnyTier_timeToHighIndex(me, selectionStart);
                last = AnyTier_timeToLowIndex(me, selectionEnd);
            }
            // Saved while the tier is still unchanged; the drag itself moves only outlines.
            Editor_rememberForUndo(this, first < last ? "Drag points" : "Drag point");

            double dt = 0.0, dv = 0.0, tnew = t;
            followDrag(this, first, last, dt, dv, tnew);
            // Leaves the tier's viewport before other code is told of the change.
            outer.restore();

            // Points keep their order and stay in the domain; a drag that would break this moves nothing.
            const double leftNeighbour = first > 1 ? me.point(first - 1).time : -INFINITY;
            const double rightNeighbour = last < n ? me.point(last + 1).time : INFINITY;
            // All dragged points shift by the same dt and keep their mutual order, so testing the
            // outer two is enough. With points at 1, 2 and 3 s, moving the second by 1 s is
            // refused, because it would coincide with the third.
            const double newFirst = me.point(first).time + dt, newLast = me.point(last).time + dt;
            if (!(tnew >= windowStart && tnew <= windowEnd) || !std::isfinite(dt) || !std::isfinite(dv) ||
                newFirst < tmin || newFirst <= leftNeighbour || newLast > tmax || newLast >= rightNeighbour)
                return true;

            for (long i = first; i <= last; i++) {
                me.point(i).time += dt;
                me.point(i).value += dv;
            }
            // The selection travels with its points, so that it still covers the same ones after
            // the move.
            if (draggingSelection) {
                selectionStart += dt, selectionEnd += dt;
                FunctionEditor_select(this, selectionStart, selectionEnd);
            }
            // A single dragged point takes the cursor along, to exactly its new time and value. A
            // group only shifts the value cursor by the same amount.
            if (first == last) {
                selectionStart = selectionEnd = me.point(first).time;
                ycursor = me.point(first).value;
            } else {
                ycursor += dv;
            }
            Editor_broadcastChange(this);
            // Widens the range if a point was dragged into or past the margin.
            RealTierEditor_updateScaling(this);
            return true;
        }
    }
    // No point was hit, so this is an ordinary click. The base class gets the 0 to 1 vertical
    // scale and, with a sound, `y` as a fraction of the whole area again.
    Graphics_setWindow(g, windowStart, windowEnd, 0.0, 1.0);
    return FunctionEditor::click(t, wave.sound ? y * TIER_PART : y, shift);
}

// The four functions differ only in the editor class they pick; the caller must supply a tier that
// suits it.
RealTierEditor *DurationTierEditor_create(GuiWidget *parent, std::string_view title, RealTier &tier, Sound *sound,
                                          bool ownSound) {
    return create<DurationTierEditor>(parent, title, tier, sound, ownSound);
}
RealTierEditor *IntensityTierEditor_create(GuiWidget *parent, std::string_view title, RealTier &tier, Sound *sound,
                                           bool ownSound) {
    return create<IntensityTierEditor>(parent, title, tier, sound, ownSound);
}
RealTierEditor *PitchTierEditor_create(GuiWidget *parent, std::string_view title, RealTier &tier, Sound *sound,
                                       bool ownSound) {
    return create<PitchTierEditor>(parent, title, tier, sound, ownSound);
}
RealTierEditor *AmplitudeTierEditor_create(GuiWidget *parent, std::string_view title, RealTier &tier, Sound *sound,
                                           bool ownSound) {
    return create<AmplitudeTierEditor>(parent, title, tier, sound, ownSound);
}
