/*
 * Shows a manipulation as up to three stacked panes (sound with pulses, pitch tier, duration tier)
 * and lets the mouse drag the points of both tiers. Creation takes the scales, units and dragging
 * mode from the shared preferences and the data, and must finish this before the window opens.
 * Drawing gives each present pane its own viewport and world; a click sets up the same pane
 * geometry again and passes a description of the tier to one drag routine shared by pitch and
 * duration. That routine follows the mouse with erasable marks, changes the points after the
 * release and then broadcasts the change. Pitch is stored in hertz but drawn, dragged and marked
 * in the editor's unit, so heights pass through a pair of conversion functions.
 */
#include "editors/ManipulationEditor.h"

#include "analysis/tiers/DurationTier.h"
#include "analysis/tiers/RealTierStatistics.h"
#include "editors/FunctionEditorInternal.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/GuiList.h"
#include "gui/PreferenceGroup.h"
#include "sound/Sound.h"
#include "sound/audio/SoundAudio.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/AuditoryScales.h"

#include <algorithm>
#include <array>
#include <cmath>

constinit const ClassRecord classManipulationEditor = ClassRecord::of<ManipulationEditor, FunctionEditor>();

namespace {

constexpr double lowestShownPitch = 25.0;  // Hz: lower pitch values are shown and dragged as this
// Lower limit in hertz for a pitch value written back by a drag; storedPitch applies it.
constexpr double lowestDraggedPitch = 50.0;

// One set shared by all editors: ManipulationEditor_prefs ties it to keys,
// ManipulationEditor_create reads and repairs it. The pitch maximum is taken in the unit that
// pitchUnits names, with no conversion, so the two have to be changed together.
struct Preferences {
    int pitchScaling = 2;
    double pitchMinimum = 50.0, pitchMaximum = 300.0;
    ManipulationEditor_PitchUnits pitchUnits = ManipulationEditor_PitchUnits::hertz;
    ManipulationEditor_Dragging draggingStrategy = ManipulationEditor_Dragging::all;
    double stylizeFrequencyResolution = 2.0;
    int stylizeUseSemitones = 1;
    long numberOfPointsPerParabola = 4;
    double durationMinimum = 0.25, durationMaximum = 3.0;
};
Preferences thePreferences;
// The synthesis method a new editor starts with. It is kept apart from the preferences and has no
// key in ManipulationEditor_prefs.
Manipulation_Method theRememberedMethod = Manipulation_Method::overlapAdd;

/// The tier's points whose times lie in the selection: ifirst..ilast, none when ifirst > ilast.
void selectedPoints(const ManipulationEditor *me, const AnyTier &tier, long &ifirst, long &ilast) {
    // With points at 0.1, 0.2 and 0.3 s, a selection from 0.15 to 0.25 gives 2..2, and one from
    // 0.12 to 0.18 gives 2..1, which is empty.
    ifirst = AnyTier_timeToHighIndex(tier, me->selectionStart);
    ilast = AnyTier_timeToLowIndex(tier, me->selectionEnd);
}

void drawPaneTitle(Graphics &g, const char *title, int colour, const char *second, double grey) {
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setFont(g, Graphics_TIMES);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::TOP);
    Graphics_setColour(g, colour);
    Graphics_text(g, 1.0, 1.0, title);
    if (second) {
        // A negative grey is the sign for blue; zero and above is a grey level.
        if (grey >= 0.0)
            Graphics_setGrey(g, grey);
        else
            Graphics_setColour(g, Graphics_BLUE);
        // The 3 mm step is converted with the present viewport and world, so the distance between
        // the two titles is the same in panes of different heights.
        Graphics_text(g, 1.0, 1.0 - Graphics_verticalMmToWc(g, 3.0), second);
    }
    Graphics_setFont(g, Graphics_HELVETICA);
    Graphics_setColour(g, Graphics_BLACK);
}

void drawSoundPane(ManipulationEditor *me) {
    Graphics &g = *me->graphics;
    Manipulation &ana = me->manipulation();
    drawPaneTitle(g, "%%Sound", Graphics_BLACK, "%%Pulses", -1.0);
    if (ana.pulses) {
        const PointProcess &pulses = *ana.pulses;
        Graphics_setWindow(g, me->windowStart, me->windowEnd, 0.0, 1.0);
        Graphics_setColour(g, Graphics_BLUE);
        // The low index is 0 when the window starts before the first pulse, hence the maximum with
        // 1. Otherwise the loop may begin one pulse too early, which the test against windowStart
        // below filters out.
        for (long i = std::max(1L, PointProcess_getLowIndex(pulses, me->windowStart)); i <= pulses.nt; i++) {
            const double t = pulses.t[i];
            if (t > me->windowEnd)
                break;
            if (t >= me->windowStart)
                Graphics_line(g, t, 0.05, t, 0.95);
        }
    }
    if (!ana.sound)
        return;
    const Sound &sound = *ana.sound;
    long first, last;
    // One sample cannot make a line, so below two samples the amplitude marks are left out as
    // well.
    if (Sampled_windowToIndexRange(sound, me->windowStart, me->windowEnd, first, last) < 2)
        return;
    double minimum, maximum;
    Matrix_getExtremaInCells(sound, first, last, 1, 1, minimum, maximum);
    // A flat stretch has no height of its own to scale by.
    if (minimum == maximum)
        minimum = -0.5, maximum = +0.5;
    // The scale follows the visible extremes for 83 percent and those of the whole sound for 17
    // percent, so a quiet stretch is enlarged but still looks quiet. With whole-sound extremes of
    // -1 and +1 and visible ones of -0.1 and +0.1, the pane runs from -0.253 to +0.253, and the
    // wave fills about 40 percent of it.
    const double bottom = 0.17 * me->soundMinimum + 0.83 * minimum, top = 0.17 * me->soundMaximum + 0.83 * maximum;
    Graphics_setWindow(g, me->windowStart, me->windowEnd, bottom, top);
    FunctionEditor_drawValueMark(me, NumberFormat::significant(4), bottom, Graphics_VerticalAlignment::BOTTOM);
    FunctionEditor_drawValueMark(me, NumberFormat::significant(4), top, Graphics_VerticalAlignment::TOP);
    if (minimum < 0.0 && maximum > 0.0) {
        Graphics_setColour(g, Graphics_CYAN);
        Graphics_setLineType(g, Graphics_DOTTED);
        Graphics_line(g, me->windowStart, 0.0, me->windowEnd, 0.0);
        Graphics_setLineType(g, Graphics_DRAWN);
    }
    Graphics_setColour(g, Graphics_BLACK);
    // The span counts from zero and the sample numbers from one, hence the two subtractions. The x
    // limits are the times of the first and last sample rather than the window edges, which keeps
    // the samples at their true times.
    Graphics_function(g, std::span<const float>(sound.z[1].data(), static_cast<size_t>(sound.nx)), first - 1, last - 1,
                      Sampled_getXFromIndex(sound, first), Sampled_getXFromIndex(sound, last));
}

/// The tier's curve and points in the pane's world: `shown` maps a stored value to its height.
template <typename Shown>
void drawTier(ManipulationEditor *me, const RealTier &tier, Shown shown, const char *emptyText) {
    Graphics &g = *me->graphics;
    const long n = tier.numberOfPoints();
    // The centred message needs a 0..1 world, so the caller's world is lost on this path.
    if (n == 0) {
        Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_setColour(g, Graphics_BLACK);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, 0.5, 0.5, emptyText);
        return;
    }
    Graphics_setLineWidth(g, 2.0);
    Graphics_setColour(g, Graphics_GREEN);
    long ifirstVisible = AnyTier_timeToHighIndex(tier, me->windowStart);
    long ilastVisible = AnyTier_timeToLowIndex(tier, me->windowEnd);
    // Points are numbered from 1, so a lower index must not reach tier.point.
    if (ifirstVisible < 1)
        ifirstVisible = 1;
    // No point is visible: the curve crosses the window as one straight line between its values at
    // the two edges.
    if (ifirstVisible > ilastVisible) {
        const double left = shown(RealTier_getValueAtTime(tier, me->windowStart));
        const double right = shown(RealTier_getValueAtTime(tier, me->windowEnd));
        Graphics_line(g, me->windowStart, left, me->windowEnd, right);
    } else {
        for (long i = ifirstVisible; i <= ilastVisible; i++) {
            const RealPoint &point = tier.point(i);
            const double y = shown(point.value);
            // Before its first point the tier keeps that point's value, so the line is flat there.
            // A later point that is the first visible one is joined to the curve's value at the
            // left edge. For other points the previous turn of the loop has already drawn the
            // piece on the left.
            if (i == 1)
                Graphics_line(g, me->windowStart, y, point.time, y);
            else if (i == ifirstVisible)
                Graphics_line(g, me->windowStart, shown(RealTier_getValueAtTime(tier, me->windowStart)), point.time, y);
            // The mirror case on the right. With points 2..4 of 5 visible, point 2 draws from the
            // left edge and on to 3, point 3 on to 4, and point 4 on to the curve's value at the
            // right edge.
            if (i == n)
                Graphics_line(g, point.time, y, me->windowEnd, y);
            else if (i == ilastVisible)
                Graphics_line(g, point.time, y, me->windowEnd, shown(RealTier_getValueAtTime(tier, me->windowEnd)));
            else
                Graphics_line(g, point.time, y, tier.point(i + 1).time, shown(tier.point(i + 1).value));
        }
        // The circles get a loop of their own so that they lie on top of the finished curve and no
        // line segment crosses them.
        long ifirstSelected, ilastSelected;
        selectedPoints(me, tier, ifirstSelected, ilastSelected);
        for (long i = ifirstVisible; i <= ilastVisible; i++) {
            const RealPoint &point = tier.point(i);
            Graphics_setColour(g, i >= ifirstSelected && i <= ilastSelected ? Graphics_RED : Graphics_GREEN);
            Graphics_paintCircleMm(g, point.time, shown(point.value), 3.0);
        }
    }
    Graphics_setLineWidth(g, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
}

// A cursor is a selection without length; a real selection gives false even when it is in view.
bool cursorVisible(const ManipulationEditor *me) {
    return me->selectionStart == me->selectionEnd && me->selectionStart >= me->windowStart &&
           me->selectionStart <= me->windowEnd;
}

// Everything here is in the shown unit. The pitch measured from the pulses is drawn first, in
// grey, so that the editable curve lies over it.
void drawPitchPane(ManipulationEditor *me) {
    Graphics &g = *me->graphics;
    Manipulation &ana = me->manipulation();
    drawPaneTitle(g, "%%Pitch manip", Graphics_GREEN, "%%Pitch from pulses", 0.7);
    Graphics_setWindow(g, me->windowStart, me->windowEnd, me->pitchScaleMinimum, me->pitchScaleMaximum);
    if (ana.pulses) {
        const PointProcess &pulses = *ana.pulses;
        Graphics_setGrey(g, 0.7);
        // a pair whose middle is visible starts at or after the last pulse before the window, and within it
        for (long i = std::max(1L, PointProcess_getLowIndex(pulses, me->windowStart)); i < pulses.nt; i++) {
            // Two neighbouring pulses give one pitch value, placed halfway between them: pulses at
            // 1.000 and 1.005 s give a dot of 200 Hz at 1.0025 s. The loop stops before the last
            // pulse because it reads the next one.
            const double t1 = pulses.t[i], t2 = pulses.t[i + 1], middle = 0.5 * (t1 + t2);
            if (t1 > me->windowEnd)
                break;
            if (middle < me->windowStart || middle > me->windowEnd)
                continue;
            const double f = ManipulationEditor_displayedPitch(me, 1.0 / (t2 - t1));
            // ManipulationEditor_displayedPitch raises low values to 25 Hz, so this test drops the
            // dots of long gaps instead of piling them up at the bottom. A gap of 0.1 s is 10 Hz,
            // is shown as 25 and falls below a floor of 50.
            if (f >= me->pitchFloor && f <= me->pitchScaleMaximum)
                Graphics_paintCircleMm(g, middle, f, 1.0);
        }
    }
    Graphics_setColour(g, Graphics_BLACK);
    const NumberFormat format = me->pitchUnits == ManipulationEditor_PitchUnits::semitones
                                    ? NumberFormat::fixed(2, " st")
                                    : NumberFormat::fixed(1, " Hz");
    FunctionEditor_drawDottedLine(me, me->pitchFloor);
    FunctionEditor_drawValueMark(me, format, me->pitchScaleMaximum, Graphics_VerticalAlignment::TOP);
    FunctionEditor_drawValueMark(me, format, me->pitchScaleMinimum, Graphics_VerticalAlignment::BOTTOM);
    if (me->selectionStart == me->selectionEnd && me->pitchCursor >= me->pitchScaleMinimum &&
        me->pitchCursor <= me->pitchScaleMaximum)
        FunctionEditor_drawHorizontalLine(me, format, me->pitchCursor);
    // A value at the cursor exists only if the tier has at least one point.
    if (ana.pitch && cursorVisible(me) && ana.pitch->numberOfPoints() > 0)
        FunctionEditor_insertCursorValue(
            me, format, ManipulationEditor_displayedPitch(me, RealTier_getValueAtTime(*ana.pitch, me->cursor())),
            me->pitchScaleMinimum, me->pitchScaleMaximum);
    Graphics_setColour(g, Graphics_BLACK);
    if (ana.pitch)
        drawTier(
            me, *ana.pitch, [me](double value) { return ManipulationEditor_displayedPitch(me, value); },
            "(no pitch points)");
}

// Reads the duration tier without testing it, so it may be called only when the duration pane is
// present; draw() sees to that.
void drawDurationPane(ManipulationEditor *me) {
    Graphics &g = *me->graphics;
    Manipulation &ana = me->manipulation();
    drawPaneTitle(g, "%%Duration manip", Graphics_GREEN, nullptr, 0.0);
    Graphics_setWindow(g, me->windowStart, me->windowEnd, me->durationScaleMinimum, me->durationScaleMaximum);
    // The line at 1.0 marks unchanged duration. ManipulationEditor_create chooses a scale that
    // contains it.
    FunctionEditor_drawDottedLine(me, 1.0);
    FunctionEditor_drawValueMark(me, NumberFormat::fixed(3), me->durationScaleMaximum, Graphics_VerticalAlignment::TOP);
    FunctionEditor_drawValueMark(me, NumberFormat::fixed(3), me->durationScaleMinimum,
                                 Graphics_VerticalAlignment::BOTTOM);
    if (me->selectionStart == me->selectionEnd && me->durationCursor >= me->durationScaleMinimum &&
        me->durationCursor <= me->durationScaleMaximum)
        FunctionEditor_drawHorizontalLine(me, NumberFormat::fixed(3), me->durationCursor);
    if (cursorVisible(me) && ana.duration->numberOfPoints() > 0)
        FunctionEditor_insertCursorValue(me, NumberFormat::fixed(3),
                                         RealTier_getValueAtTime(*ana.duration, me->cursor()), me->durationScaleMinimum,
                                         me->durationScaleMaximum);
    Graphics_setColour(g, Graphics_BLACK);
    drawTier(
        me, *ana.duration, [](double value) { return value; }, "(no duration points)");
}

// Expects the 0..1 world of the whole data area. The small overshoot on both sides makes the band
// cover the left and right edges fully.
void drawSeparator(Graphics &g, double bottom, double top) {
    Graphics_setGrey(g, 0.75);
    Graphics_paintRectangle(g, -0.001, 1.001, bottom, top);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_line(g, -0.001, bottom, 1.001, bottom);
    Graphics_line(g, -0.001, top, 1.001, top);
}

/// The methods of the Synth menu's toggles, in menu order.
constexpr Manipulation_Method theMethods[9] = {
    Manipulation_Method::pulses,         Manipulation_Method::pulsesHum,  Manipulation_Method::lpcResynthesis,
    Manipulation_Method::pitch,          Manipulation_Method::pitchHum,   Manipulation_Method::pulsesPitch,
    Manipulation_Method::pulsesPitchHum, Manipulation_Method::overlapAdd, Manipulation_Method::lpcPitch};

}  // namespace

void ManipulationEditor_setSynthesisToggles(ManipulationEditor *me);

// Matches the toggles to synthesisMethod by position, so synthesisItems must have the order of
// theMethods. The methods in the list differ, so at most one toggle is on. Items that do not exist
// are skipped.
void ManipulationEditor_setSynthesisToggles(ManipulationEditor *me) {
    for (int i = 0; i < 9; i++)
        if (me->synthesisItems[i])
            GuiToggle_setState(me->synthesisItems[i], theMethods[i] == me->synthesisMethod, false);
}

Manipulation_Method &ManipulationEditor_rememberedMethod();
// Returns a reference, so that a caller can replace the remembered method as well as read it.
Manipulation_Method &ManipulationEditor_rememberedMethod() {
    return theRememberedMethod;
}

// The floor is applied before the conversion, which keeps zero and negative frequencies out of the
// logarithm. It also means that the way back is not exact below 25 Hz: 20 Hz is shown as 25 and
// returns as 25.
double ManipulationEditor_displayedPitch(const ManipulationEditor *me, double hertz) {
    const double floored = std::max(hertz, lowestShownPitch);
    return me->pitchUnits == ManipulationEditor_PitchUnits::semitones ? NUMhertzToSemitones(floored) : floored;
}

// The inverse of ManipulationEditor_displayedPitch from 25 Hz upwards; it sets no limits itself,
// which is left to storedPitch.
double ManipulationEditor_pitchInHertz(const ManipulationEditor *me, double value) {
    return me->pitchUnits == ManipulationEditor_PitchUnits::semitones ? NUMsemitonesToHertz(value) : value;
}

ManipulationEditor_Pane ManipulationEditor_soundPane(const ManipulationEditor *me) {
    const Manipulation &ana = me->manipulation();
    // Panes are fractions of the height of the data area, counted from the bottom. A default pane
    // counts as not present. The strip from 0.65 to 0.66 is left free for the separator.
    return ana.sound || ana.pulses ? ManipulationEditor_Pane{0.66, 1.0} : ManipulationEditor_Pane{};
}
ManipulationEditor_Pane ManipulationEditor_pitchPane(const ManipulationEditor *me) {
    const Manipulation &ana = me->manipulation();
    // Pulses alone are enough for this pane, so its presence does not prove that there is a pitch
    // tier. Drawing and clicking both test the tier separately.
    if (!ana.pulses && !ana.pitch)
        return {};
    // Without a duration tier the pitch pane takes over the space down to the bottom.
    return {ana.duration ? 0.16 : 0.0, 0.65};
}
ManipulationEditor_Pane ManipulationEditor_durationPane(const ManipulationEditor *me) {
    return me->manipulation().duration ? ManipulationEditor_Pane{0.0, 0.15} : ManipulationEditor_Pane{};
}

// Copies the parts that are edited here and leaves out the sound, which restoreForUndo does not
// touch either. A part that is absent stays null in the copy, so undoing brings back its absence
// too.
void ManipulationEditor::saveForUndo() {
    const Manipulation &ana = manipulation();
    auto previous = Thing_new<Manipulation>();
    // If a copy fails, the whole saved state is dropped: a half-filled one would make an undo wipe
    // out the parts that are missing from it.
    if (ana.pulses && !(previous->pulses = Data_copy(*ana.pulses)))
        return previousData.reset();
    if (ana.pitch && !(previous->pitch = Data_copy(*ana.pitch)))
        return previousData.reset();
    if (ana.duration && !(previous->duration = Data_copy(*ana.duration)))
        return previousData.reset();
    previousData = std::move(previous);
}

// Swapping instead of copying turns the saved state into the one just left, so a second call is a
// redo. Without a saved state nothing happens. The cast relies on previousData holding a
// Manipulation, as saveForUndo puts there.
void ManipulationEditor::restoreForUndo() {
    auto *previous = static_cast<Manipulation *>(previousData.get());
    if (!previous)
        return;
    Manipulation &ana = manipulation();
    std::swap(ana.pulses, previous->pulses);
    std::swap(ana.pitch, previous->pitch);
    std::swap(ana.duration, previous->duration);
}

void ManipulationEditor::draw() {
    Graphics &g = *graphics;
    const ManipulationEditor_Pane panes[3] = {ManipulationEditor_soundPane(this), ManipulationEditor_pitchPane(this),
                                              ManipulationEditor_durationPane(this)};
    // Must have the same order as `panes`, since one index serves both arrays.
    void (*drawers[3])(ManipulationEditor *) = {drawSoundPane, drawPitchPane, drawDurationPane};
    for (int i = 0; i < 3; i++) {
        if (!panes[i].present())
            continue;
        const Graphics_ViewportScope pane(g, 0.0, 1.0, panes[i].bottom, panes[i].top);
        drawers[i](this);
    }
    // The drawers leave their own worlds behind, and the separators are given in fractions of the
    // whole area.
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    drawSeparator(g, 0.65, 0.66);
    if (manipulation().duration)
        drawSeparator(g, 0.15, 0.16);
    // Repeated at each drawing, so that the toggles follow a change of synthesisMethod that is
    // followed by a redraw.
    ManipulationEditor_setSynthesisToggles(this);
}

void ManipulationEditor::play(double tmin, double tmax) {
    Manipulation &ana = manipulation();
    // Shift plays the sound as it is instead of the resynthesis. If there is no sound, nothing is
    // played, and the resynthesis does not step in.
    if (shiftKeyPressed) {
        if (ana.sound)
            Sound_playPart(*ana.sound, tmin, tmax, FunctionEditor_playCallback(this));
        return;
    }
    // A failed resynthesis ends here: the error is flushed and not passed on to the caller.
    if (!Manipulation_playPart(ana, tmin, tmax, synthesisMethod))
        Melder_flushError();
}

// ---- dragging ----

namespace {

/// What a drag in the pitch or the duration pane needs to know of its tier.
struct DragKind {
    // May be null for pitch, when the pane is there for the pulses alone; click() tests it before
    // it starts a drag.
    RealTier *tier;
    double scaleMinimum, scaleMaximum;  // in the shown unit
    double clampMinimum;                // the drag marks' lowest height
    NumberFormat valueFormat;
    const char *singleName, *multipleName;
    // Whether the mouse may change the time offset and the height offset; a forbidden offset stays
    // 0 during the whole drag.
    bool horizontal, vertical;
    // Turns a stored value into a height. The mouse offset is added to that height, and `stored`
    // then takes the sum back to the tier's unit and limits it.
    double (*shown)(const ManipulationEditor *, double);
    double (*stored)(const ManipulationEditor *, double shownValue);  // the new value from a shown one
};

double shownDuration(const ManipulationEditor *, double value) {
    return value;
}
// Keeps a dragged value inside the visible scale. The clamp needs a minimum that is not above the
// maximum, which ManipulationEditor_create establishes.
double storedDuration(const ManipulationEditor *me, double value) {
    return std::clamp(value, me->durationScaleMinimum, me->durationScaleMaximum);
}
// The limits are compared in hertz, after the conversion, so they are the same for both units.
// With a scale up to 300 Hz, a drag to 30 is stored as 50 and a drag to 340 as 300.
double storedPitch(const ManipulationEditor *me, double value) {
    double hertz = ManipulationEditor_pitchInHertz(me, value);
    if (hertz < lowestDraggedPitch)
        hertz = lowestDraggedPitch;
    const double top = ManipulationEditor_pitchInHertz(me, me->pitchScaleMaximum);
    if (hertz > top)
        hertz = top;
    return hertz;
}

/// The marks in XOR, so that a second call erases them; drawing goes back to normal in between, so that an exposure
/// that redraws the area while the mouse is followed draws as always.
void drawDragMarks(ManipulationEditor *me, const DragKind &kind, long ifirst, long ilast, double dt, double dv) {
    Graphics &g = *me->graphics;
    // Erasing works only if the second call draws exactly the same shapes. The offsets and the
    // points themselves must therefore stay unchanged between the two calls.
    Graphics_xorOn(g, Graphics_MAGENTA);
    for (long i = ifirst; i <= ilast; i++) {
        const RealPoint &point = kind.tier->point(i);
        const double t = point.time + dt;
        // Marks outside the window in time are left out, while heights outside the pane are held
        // at its limits, so a circle stays visible when the mouse goes too high or too low.
        if (t >= me->windowStart && t <= me->windowEnd)
            Graphics_circleMm(g, t, std::clamp(kind.shown(me, point.value) + dv, kind.clampMinimum, kind.scaleMaximum),
                              3.0);
    }
    // A single point also gets cross lines with its time and value written beside them; for
    // several points these would overlap.
    if (ifirst == ilast) {
        const RealPoint &point = kind.tier->point(ifirst);
        const double t = point.time + dt, value = kind.shown(me, point.value) + dv;
        // Stops 4 mm below the top to leave room for the time text.
        Graphics_line(g, t, kind.scaleMinimum, t, kind.scaleMaximum - Graphics_verticalMmToWc(g, 4.0));
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP);
        Graphics_text(g, t, kind.scaleMaximum, Melder_format("{:f}", t));
        Graphics_line(g, me->windowStart, value, me->windowEnd, value);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, me->windowStart, value, kind.valueFormat(value));
    }
    Graphics_xorOff(g);
}

/// A press in a tier's pane, with the viewport and world set to the pane; `cursor` is the click's height in the
/// shown unit. False when no point lies near (the caller then lets the base handle the press).
bool dragPoints(ManipulationEditor *me, const DragKind &kind, double x, double cursor, bool shift, bool &handled) {
    // Tells the caller whether the press was used up here. On both early returns it stays false,
    // and the return value then carries no meaning of its own.
    handled = false;
    Graphics &g = *me->graphics;
    RealTier &tier = *kind.tier;
    if (tier.numberOfPoints() == 0)
        return false;
    // The candidate is chosen by time alone; its height counts only in the distance test that
    // follows.
    const long inearest = AnyTier_timeToNearestIndex(tier, x);
    const RealPoint &nearest = tier.point(inearest);
    // The distance is in millimetres on the screen, so the catch area does not depend on the zoom.
    // This is why the pane's viewport and world must be set before the call.
    if (Graphics_distanceWcToMm(g, x, cursor, nearest.time, kind.shown(me, nearest.value)) > 1.5)
        return false;
    handled = true;
    long ifirst = inearest, ilast = inearest;
    // Shift moves several points only if the one under the mouse lies strictly inside the
    // selection, so the dragged range includes it. A shift press on a point elsewhere moves that
    // point alone.
    const bool multiple = shift && nearest.time > me->selectionStart && nearest.time < me->selectionEnd;
    if (multiple)
        selectedPoints(me, tier, ifirst, ilast);
    // The old state is remembered before the outcome is known, so this also happens for a drag
    // that ends up changing nothing.
    Editor_rememberForUndo(me, multiple ? kind.multipleName : kind.singleName);

    // Waiting for the mouse lets exposures redraw the whole area, which sets another viewport and world; the pane's
    // are set again before each look at the mouse and each drawing of the marks.
    const Graphics_Viewport paneViewport = Graphics_getViewport(g), paneWorld = Graphics_getWindow(g);
    const auto inPane = [&] {
        Graphics_setViewport(g, paneViewport.x1, paneViewport.x2, paneViewport.y1, paneViewport.y2);
        Graphics_setWindow(g, paneWorld.x1, paneWorld.x2, paneWorld.y1, paneWorld.y2);
    };
    // Offsets count from the place of the press, not from the point, so the point does not jump to
    // the mouse. A press at 1.002 s on a point at 1.000 s, released at 1.052 s, moves it to 1.050
    // s.
    double dt = 0.0, dv = 0.0, xnow = x, ynow = cursor;
    // From here on the marks on the screen belong to the current dt and dv, so the next call with
    // these values erases them.
    drawDragMarks(me, kind, ifirst, ilast, dt, dv);
    Graphics_flushDrawing(g);
    while (FunctionEditor_mouseStillDown(me)) {
        double xnew = xnow, ynew = ynow;
        inPane();
        FunctionEditor_getMouseLocation(me, xnew, ynew);
        // With the mouse at rest the marks stay as they are, which avoids flicker.
        if (xnew == xnow && ynew == ynow)
            continue;
        // Erases with the old offsets, so it has to come before they are updated.
        drawDragMarks(me, kind, ifirst, ilast, dt, dv);
        xnow = xnew, ynow = ynew;
        if (kind.horizontal)
            dt = xnow - x;
        if (kind.vertical)
            dv = ynow - cursor;
        drawDragMarks(me, kind, ifirst, ilast, dt, dv);
        Graphics_flushDrawing(g);
    }
    // The last erasure must precede the changes to the points below, since the marks are computed
    // from the points' present times and values.
    inPane();
    drawDragMarks(me, kind, ifirst, ilast, dt, dv);

    // A drag that ends outside the window, or that would pass or reach a neighbour or leave the domain, changes
    // nothing.
    if (xnow < me->windowStart || xnow > me->windowEnd)
        return true;
    // All dragged points shift by the same amount and keep their mutual order, so checking the two
    // ends is enough. With points at 1.0, 1.2 and 1.5 s, moving the first two by 0.3 brings the
    // second to 1.5 and is refused. Landing exactly on an edge of the domain is allowed.
    const double newFirst = tier.point(ifirst).time + dt, newLast = tier.point(ilast).time + dt;
    if (newFirst < me->tmin || (ifirst > 1 && newFirst <= tier.point(ifirst - 1).time))
        return true;
    if (newLast > me->tmax || (ilast < tier.numberOfPoints() && newLast >= tier.point(ilast + 1).time))
        return true;
    for (long i = ifirst; i <= ilast; i++) {
        RealPoint &point = tier.point(i);
        point.time += dt;
        // The offset is added in the shown unit: 12 semitones up turns 100 and 150 Hz into 200 and
        // 300, whereas in hertz both would rise by the same number. The limits of `stored` also
        // apply when the drag was purely horizontal, so a pitch point at 20 Hz comes out at 50.
        point.value = kind.stored(me, kind.shown(me, point.value) + dv);
    }
    if (multiple) {
        // the points stay in the domain, but the selection around them may not: it is clamped to it, then sorted
        FunctionEditor_select(me, me->selectionStart + dt, me->selectionEnd + dt);
    }
    if (me->selectionStart == me->selectionEnd) {
        // A cursor snaps to the point's new time. A real selection is left alone when a single
        // point was dragged.
        me->selectionStart = me->selectionEnd = tier.point(ifirst).time;
        // the cursor line goes to the value of the first dragged point
        if (kind.tier == me->manipulation().pitch.get())
            me->pitchCursor = kind.shown(me, tier.point(ifirst).value);
        else
            me->durationCursor = tier.point(ifirst).value;
    }
    // Comes last, when points, selection and cursor agree with each other; a refused drag has
    // returned earlier without a broadcast.
    Editor_broadcastChange(me);
    return true;
}

}  // namespace

// The height y is a fraction of the data area, like the pane limits. Both limits are excluded, so
// a click on a separator or in the sound pane goes straight to the base class.
bool ManipulationEditor::click(double t, double y, bool shift) {
    Graphics &g = *graphics;
    Manipulation &ana = manipulation();
    const ManipulationEditor_Pane pitchPane = ManipulationEditor_pitchPane(this),
                                  durationPane = ManipulationEditor_durationPane(this);
    const bool inPitch = pitchPane.present() && y > pitchPane.bottom && y < pitchPane.top;
    const bool inDuration = !inPitch && durationPane.present() && y > durationPane.bottom && y < durationPane.top;
    if (!inPitch && !inDuration)
        return FunctionEditor::click(t, y, shift);
    const ManipulationEditor_Pane pane = inPitch ? pitchPane : durationPane;
    // Height within the pane from 0 to 1. For a pitch pane from 0.16 to 0.65, y = 0.405 gives 0.5,
    // which on a scale from 25 to 325 puts the pitch cursor at 175.
    const double r = (y - pane.bottom) / (pane.top - pane.bottom);
    {
        const Graphics_ViewportScope inPane(g, 0.0, 1.0, pane.bottom, pane.top);
        DragKind kind{};
        if (inPitch) {
            // The cursor line moves to the click even if no point is near; a successful drag may
            // move it again.
            pitchCursor = pitchScaleMinimum + r * (pitchScaleMaximum - pitchScaleMinimum);
            Graphics_setWindow(g, windowStart, windowEnd, pitchScaleMinimum, pitchScaleMaximum);
            // In the mixed mode it is the shift key that blocks horizontal movement, even when the
            // drag then turns out to involve one point.
            const bool horizontal =
                !(draggingStrategy == ManipulationEditor_Dragging::onlyVertical ||
                  (draggingStrategy == ManipulationEditor_Dragging::singleAllMultipleOnlyVertical && shift));
            // The values are given by position and must follow the order of the members of
            // DragKind.
            kind = {ana.pitch.get(),
                    pitchScaleMinimum,
                    pitchScaleMaximum,
                    pitchFloor,
                    NumberFormat::fixed(5),
                    "Drag pitch point",
                    "Drag pitch points",
                    horizontal,
                    draggingStrategy != ManipulationEditor_Dragging::onlyHorizontal,
                    ManipulationEditor_displayedPitch,
                    storedPitch};
        } else {
            durationCursor = durationScaleMinimum + r * (durationScaleMaximum - durationScaleMinimum);
            Graphics_setWindow(g, windowStart, windowEnd, durationScaleMinimum, durationScaleMaximum);
            kind = {ana.duration.get(),
                    durationScaleMinimum,
                    durationScaleMaximum,
                    durationScaleMinimum,
                    NumberFormat::fixed(2),
                    "Drag duration point",
                    "Drag duration points",
                    true,
                    true,
                    shownDuration,
                    storedDuration};
        }
        bool handled = false;
        const double cursorValue = inPitch ? pitchCursor : durationCursor;
        // The tier is tested first, so dragPoints can use it without a check of its own.
        const bool result = kind.tier && dragPoints(this, kind, t, cursorValue, shift, handled);
        if (handled)
            return result;
    }
    // The base class handles the press in the viewport of the whole data area, not in that of the
    // pane used above.
    FunctionEditor_setDataViewport(this);
    return FunctionEditor::click(t, y, shift);
}

// ---- creation and preferences ----

ManipulationEditor *ManipulationEditor_create(GuiWidget *parent, std::string_view title, Manipulation *ana) {
    Owned<ManipulationEditor> me = Thing_new<ManipulationEditor>();
    // The settings are taken before the window and its menus are made, so that the menus show them.
    const int dragging = static_cast<int>(thePreferences.draggingStrategy);
    // The number may come from a preferences file and match no enumerator. The preference itself
    // is repaired, so that later editors and the menus also see a valid value.
    if (dragging < static_cast<int>(ManipulationEditor_Dragging::all) ||
        dragging > static_cast<int>(ManipulationEditor_Dragging::singleAllMultipleOnlyVertical))
        thePreferences.draggingStrategy = ManipulationEditor_Dragging::all;
    if (thePreferences.pitchUnits != ManipulationEditor_PitchUnits::hertz &&
        thePreferences.pitchUnits != ManipulationEditor_PitchUnits::semitones)
        thePreferences.pitchUnits = ManipulationEditor_PitchUnits::hertz;
    me->draggingStrategy = thePreferences.draggingStrategy;
    me->pitchUnits = thePreferences.pitchUnits;
    me->synthesisMethod = theRememberedMethod;
    me->data = ana;  // the panes depend on the parts during the first drawing
    // Undefined stands for "no pitch points" and selects the preference values below.
    const double maximumPitch =
        ana->pitch && ana->pitch->numberOfPoints() > 0 ? RealTier_getMaximumValue(*ana->pitch) : NUMundefined;
    double top;
    if (me->pitchUnits == ManipulationEditor_PitchUnits::hertz) {
        // The bottom of the scale and the floor are one octave apart in both units: 25 and 50 Hz
        // here, -24 and -12 semitones in the other branch.
        me->pitchScaleMinimum = 25.0, me->pitchFloor = 50.0;
        // Leaves room above the highest point: a maximum of 250 Hz gives a top of 300 and a cursor
        // at 200. The other branch uses +3 and -4 semitones, which are about the same ratios, 1.19
        // and 0.79.
        top = NUMdefined(maximumPitch) ? 1.2 * maximumPitch : thePreferences.pitchMaximum;
        me->pitchCursor = NUMdefined(maximumPitch) ? 0.8 * maximumPitch : 0.8 * thePreferences.pitchMaximum;
    } else {
        me->pitchScaleMinimum = -24.0, me->pitchFloor = -12.0;
        const double maximum = NUMdefined(maximumPitch) ? NUMhertzToSemitones(maximumPitch) : NUMundefined;
        top = NUMdefined(maximum) ? maximum + 3.0 : thePreferences.pitchMaximum;
        me->pitchCursor = NUMdefined(maximum) ? maximum - 4.0 : thePreferences.pitchMaximum - 7.0;
    }
    // The preference is a lower bound for the top: a highest point of 200 Hz asks for 240, but a
    // preference of 300 wins.
    me->pitchScaleMaximum = std::max(top, thePreferences.pitchMaximum);
    if (!(me->pitchScaleMaximum > me->pitchFloor))  // a preferences file may hold anything
        me->pitchScaleMaximum =
            me->pitchUnits == ManipulationEditor_PitchUnits::hertz ? 300.0 : NUMhertzToSemitones(300.0);

    // Written as a negation so that a value that is not a number fails as well. Together with the
    // next test this keeps 1.0 within the scale.
    if (!(thePreferences.durationMinimum <= 1.0))
        thePreferences.durationMinimum = 0.25;
    if (!(thePreferences.durationMaximum >= 1.0))
        thePreferences.durationMaximum = 3.0;
    // After the two repairs above this can fail only when both limits are exactly 1.0, which would
    // give a scale without height.
    if (!(thePreferences.durationMaximum > thePreferences.durationMinimum))
        thePreferences.durationMinimum = 0.25, thePreferences.durationMaximum = 3.0;
    const bool hasDuration = ana->duration && ana->duration->numberOfPoints() > 0;
    // The scale is widened where needed so that all existing points fit: with a preference of 0.25
    // and a lowest point of 0.1 it starts at 0.1.
    me->durationScaleMinimum =
        std::min(hasDuration ? RealTier_getMinimumValue(*ana->duration) : 1.0, thePreferences.durationMinimum);
    me->durationScaleMaximum =
        std::max(hasDuration ? RealTier_getMaximumValue(*ana->duration) : 1.0, thePreferences.durationMaximum);
    me->durationCursor = 1.0;

    if (ana->sound) {
        double minimum, maximum;
        // These are the extremes of the whole sound over all channels, which drawSoundPane mixes
        // with the visible ones. For a flat sound the members keep the values they had.
        Matrix_getExtremaInCells(*ana->sound, 1, ana->sound->nx, 1, ana->sound->ny, minimum, maximum);
        if (minimum != maximum)
            me->soundMinimum = minimum, me->soundMaximum = maximum;
    }
    // Ownership goes to the window here and `me` is empty afterwards, so the code below goes on
    // with the returned pointer, which is null on failure.
    ManipulationEditor *editor = FunctionEditor_openWindow(std::move(me), parent, title, ana);
    if (!editor)
        return nullptr;
    ManipulationEditor_setSynthesisToggles(editor);
    return editor;
}

void ManipulationEditor_prefs() {
    // The strings identify the stored settings, so renaming one cuts it off from the value saved
    // under the old name. Values are not checked here but when an editor is created.
    const PreferenceGroup keys{"ManipulationEditor."};
    keys.add("pitch.scaling", thePreferences.pitchScaling);
    keys.add("pitch.minimum", thePreferences.pitchMinimum);
    keys.add("pitch.maximum", thePreferences.pitchMaximum);
    keys.add("pitch.units", thePreferences.pitchUnits);
    keys.add("pitch.draggingStrategy", thePreferences.draggingStrategy);
    keys.add("pitch.stylize.frequencyResolution", thePreferences.stylizeFrequencyResolution);
    keys.add("pitch.stylize.useSemitones", thePreferences.stylizeUseSemitones);
    keys.add("pitch.interpolateQuadratically.numberOfPointsPerParabola", thePreferences.numberOfPointsPerParabola);
    keys.add("duration.minimum", thePreferences.durationMinimum);
    keys.add("duration.maximum", thePreferences.durationMaximum);
}

// The commands (in the menus file) reach the preferences through these.
double &ManipulationEditor_pitchMaximumPreference() {
    // These accessors return references into the shared settings. Writing through them does not
    // change the scales, unit or dragging mode that an open editor has already copied.
    return thePreferences.pitchMaximum;
}
ManipulationEditor_PitchUnits &ManipulationEditor_pitchUnitsPreference() {
    return thePreferences.pitchUnits;
}
ManipulationEditor_Dragging &ManipulationEditor_draggingStrategyPreference() {
    return thePreferences.draggingStrategy;
}
double &ManipulationEditor_stylizeResolutionPreference() {
    return thePreferences.stylizeFrequencyResolution;
}
int &ManipulationEditor_stylizeUseSemitonesPreference() {
    return thePreferences.stylizeUseSemitones;
}
long &ManipulationEditor_pointsPerParabolaPreference() {
    return thePreferences.numberOfPointsPerParabola;
}
double &ManipulationEditor_durationMinimumPreference() {
    return thePreferences.durationMinimum;
}
double &ManipulationEditor_durationMaximumPreference() {
    return thePreferences.durationMaximum;
}

// Takes a robust pitch near t from up to three neighbouring pulse periods, in hertz. The fallback
// is returned unchanged when there are fewer than two pulses or no usable period.
double ManipulationEditor_pitchAtTimeSlice(const PointProcess &pulses, double t, double fallback) {
    const long n = pulses.nt;
    if (n < 2)
        return fallback;
    const auto &p = pulses.t;
    constexpr double longestPeriod = 0.02;
    // Zero marks an unusable period; the limit of 0.02 s excludes pitches below 50 Hz.
    const auto voiced = [](double period) { return period > 0.0 && period <= longestPeriod ? period : 0.0; };
    const long k = PointProcess_getLowIndex(pulses, t);
    double f = fallback;
    // Before the first pulse, or from the last one on, no period encloses t, so the outermost
    // period on that side is used alone.
    if (k <= 0 || k >= n) {
        const double period = k <= 0 ? p[2] - p[1] : p[n] - p[n - 1];
        if (voiced(period) > 0.0)
            f = 1.0 / period;
        else
            return fallback;
    } else {
        // The periods before, around and after t. At k = 1 there is no earlier pulse, and at k + 1
        // = n no later one, so the missing period becomes 0 instead of reading outside the pulses.
        std::array<double, 3> periods = {k == 1 ? 0.0 : voiced(p[k] - p[k - 1]), voiced(p[k + 1] - p[k]),
                                         k + 1 == n ? 0.0 : voiced(p[k + 2] - p[k + 1])};
        // Sorting puts the unusable zeros first, so the position of the first non-zero period
        // tells how many are usable.
        std::sort(periods.begin(), periods.end());
        // Three periods give the median, which ignores one outlier: 0.005, 0.0051 and 0.010 s give
        // about 196 Hz. Two give the inverse of their mean, so 0.004 and 0.006 s make 200 Hz. A
        // single one is used directly.
        if (periods[0] > 0.0)
            f = 1.0 / periods[1];
        else if (periods[1] > 0.0)
            f = 2.0 / (periods[1] + periods[2]);
        else if (periods[2] > 0.0)
            f = 1.0 / periods[2];
        else
            return fallback;
    }
    return std::max(f, lowestShownPitch);
}
