// The pitch editor: drawing candidates, intensities and unvoiced frames; choosing candidates by clicks and commands.

#include "editors/PitchEditor.h"

#include "analysis/pitch/PitchOperations.h"
#include "analysis/pitch/PitchPathFinder.h"
#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/PulseTrain.h"
#include "editors/FunctionEditorInternal.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "gui/GuiMenu.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Shows a Pitch as three strips over the time window, frequencies in the middle, intensities above
// and unvoiced frames below, and lets the user choose another path through the candidates. The
// candidate at index 1 of a frame is the chosen one, so unvoicing and clicking come down to
// swapping another candidate into that place; the path finder and the octave and fifth steps leave
// the choice to the pitch analysis. Drawing and clicking take the strip heights from the same
// function, which keeps a click in line with what is on the screen. Edits remember the old state
// first, then change the frames, redraw and tell the listeners.
constinit const ClassRecord classPitchEditor = ClassRecord::of<PitchEditor, FunctionEditor>();

namespace {

using namespace commands;

// Sizes in millimetres, so that the strips and dots stay equally large when the window is resized
// or zoomed. The hit radius also serves as the offset of the labels in the margins.
constexpr double UNVOICED_STRIP_MM = 3.0, INTENSITY_STRIP_MM = 6.0, HIT_RADIUS_MM = 2.5, DOT_MM = 5.0;
constexpr double PATH_PRECISION = 0.1;

// To be called after the data has changed, since the redraw and the listeners read the Pitch as it
// is at that moment.
void changed(PitchEditor *me) {
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
}

/// The heights of the two strips in the data area's world (0..1).
void stripHeights(PitchEditor *me, double &hU, double &hI) {
    Graphics &g = *me->graphics;
    // With a vertical window of 0 to 1, millimetres convert directly into fractions of the area:
    // at a height of 100 mm the strips get 0.03 and 0.06, and the pitch strip runs from 0.03 to
    // 0.94. The window stays set afterwards, so callers set their own before they draw.
    Graphics_setWindow(g, me->windowStart, me->windowEnd, 0.0, 1.0);
    hU = Graphics_verticalMmToWc(g, UNVOICED_STRIP_MM);
    hI = Graphics_verticalMmToWc(g, INTENSITY_STRIP_MM);
}

/// A digit from 0 to 9 for a value from 0 to 1.
int digitOf(double value) {
    // Rounds to the nearest tenth: 0.72 gives 7, and 0.97 would give 10 but is held at 9 so that
    // it stays one character. The clamp precedes the cast because a huge value would not fit in an
    // int; infinite and undefined values show as 0.
    const double d = std::floor(10.0 * value + 0.5);
    return std::isfinite(d) ? static_cast<int>(std::clamp(d, -9.0, 9.0)) : 0;
}

bool voiced(const Pitch_Frame &frame, double ceiling) {
    // The count is tested first because a frame without candidates has no chosen one to look at. A
    // frequency equal to the ceiling counts as voiceless here, so such a candidate gets a digit in
    // the drawing but no dot.
    return frame.nCandidates >= 1 && frame.candidate[1].frequency > 0.0 && frame.candidate[1].frequency < ceiling;
}

using Me = PitchEditor;

/// The dialogs' defaults are the pitch analysis's: the path finder's thresholds and costs, and its ceiling.
constexpr PitchSettings standard{};
std::string shown(double value) {
    return Melder_format("{:.2f}", value);
}
std::string ceilingText() {
    return Melder_format("{:.0f}", standard.ceiling);
}

void changeCeiling(Me &me, double ceiling) {
    // Comes first, so that Undo can bring back the ceiling from before the command.
    Editor_rememberForUndo(&me, "Change ceiling");
    Pitch_setCeiling(me.pitch(), ceiling);
    changed(&me);
}

bool pathFinder(Me &me, double silenceThreshold, double voicingThreshold, double octaveCost, double octaveJumpCost,
                double voicedUnvoicedCost, double ceiling, bool pullFormants) {
    Editor_rememberForUndo(&me, "Path finder");
    // The arguments follow the order of the dialog's fields. The result is held until after the
    // redraw, so that the screen and the listeners also follow when the path finder reports
    // failure.
    const bool ok = Pitch_pathFinder(me.pitch(), silenceThreshold, voicingThreshold, octaveCost, octaveJumpCost,
                                     voicedUnvoicedCost, ceiling, pullFormants);
    changed(&me);
    return ok;
}

void getPitch(Me &editor) {
    const Me *me = &editor;
    // A bare cursor asks for the value at that time, a selection for the mean over it. Both can be
    // undefined, for instance in a voiceless stretch, which the test below catches.
    const double value = me->selectionStart == me->selectionEnd
                             ? Pitch_getValueAtTime(me->pitch(), me->selectionStart, Pitch_Unit::hertz, true)
                             : Pitch_getMean(me->pitch(), me->selectionStart, me->selectionEnd, Pitch_Unit::hertz);
    if (std::isfinite(value))
        Melder_informationReal(value, "Hertz");
    else
        Melder_information("--undefined-- Hertz");  // the unit also when there is no value
}

void unvoice(Me &editor) {
    Me *me = &editor;
    Pitch &pitch = me->pitch();
    Editor_rememberForUndo(me, "Unvoice");
    // A selection may extend beyond the frames, so both ends are limited to 1..nx. If no frame
    // centre lies in it, first exceeds last and the loop does nothing; a bare cursor reaches a
    // frame only when it is exactly at its centre.
    const long first = std::max(1L, Sampled_getIndexAtOrAfterX(pitch, me->selectionStart));
    const long last = std::min(pitch.nx, Sampled_getIndexAtOrBeforeX(pitch, me->selectionEnd));
    for (long i = first; i <= last; i++) {
        Pitch_Frame &frame = pitch.frame[i];
        for (long j = 1; j <= frame.nCandidates; j++)
            if (frame.candidate[j].frequency == 0.0) {
                // Frequency 0 marks the voiceless candidate. Swapping keeps the former choice in
                // the frame, where a click can bring it back. The loop stops at the first match,
                // and a frame without such a candidate stays as it is.
                std::swap(frame.candidate[1], frame.candidate[j]);
                break;
            }
    }
    changed(me);
}

/// Moves the path in the selection to the candidates nearest `ratio` times its frequencies; Undo names it `title`.
void addStep(const EditorRows<Me>::Menu &selection, const char *title, double ratio) {
    // The lambda keeps the title as a pointer and lives as long as the shared table of rows, so
    // the title must be a string literal or last equally long.
    selection.add(title, {}, [title, ratio](Me &me) {
        Editor_rememberForUndo(&me, title);
        // The ratio applies to the frequency now chosen: from 200 Hz, a ratio of 3/2 looks for a
        // candidate near 300 Hz.
        Pitch_stepToCandidate(me.pitch(), ratio, PATH_PRECISION, me.selectionStart, me.selectionEnd);
        changed(&me);
    });
}

EditorRows<Me> makeRows() {
    EditorRows<Me> rows;
    // The path finder's prefill tuple has one entry for each of the seven fields, in their order.
    // The ceiling alone comes from the Pitch being edited; the others pass `keep`. A field added
    // to the dialog needs an entry here and a parameter in pathFinder.
    rows.menu("Edit")
        .add("Change ceiling...", {}, dialog("Change ceiling", noHelp(), positive("Ceiling (Hertz)", ceilingText())),
             prefill([](Me &me) { return std::tuple(me.pitch().ceiling); }), changeCeiling)
        .add("Path finder...", {},
             dialog("Path finder", noHelp(), real("Silence threshold", shown(standard.silenceThreshold)),
                    real("Voicing threshold", shown(standard.voicingThreshold)),
                    real("Octave cost", shown(standard.octaveCost)),
                    real("Octave-jump cost", shown(standard.octaveJumpCost)),
                    real("Voiced/unvoiced cost", shown(standard.voicedUnvoicedCost)),
                    positive("Ceiling (Hertz)", ceilingText()), boolean("Pull formants", false)),
             prefill([](Me &me) { return std::tuple(keep, keep, keep, keep, keep, me.pitch().ceiling, keep); }),
             pathFinder);
    rows.menu("Query").separator("-- pitch --").add("Get pitch", key(GuiMenu_F1 + 9), getPitch);
    const EditorRows<Me>::Menu selection = rows.menu("Selection");
    selection.add("Unvoice", {}, unvoice).separator("-- up and down --");
    addStep(selection, "Octave up", 2.0);
    addStep(selection, "Fifth up", 3.0 / 2.0);
    addStep(selection, "Fifth down", 2.0 / 3.0);
    addStep(selection, "Octave down", 1.0 / 2.0);
    rows.menu("Help")
        .add("PitchEditor help", key('?'), manualPage("PitchEditor"))
        .add("Pitch help", {}, manualPage("Pitch"));
    return rows;
}

}  // namespace

double PitchEditor_gridStep(double ceiling) {
    // Tested from high to low, so the first limit exceeded decides, and a limit itself belongs to
    // the finer step: a ceiling of 800 Hz gives steps of 100 and eight lines, one of 900 gives
    // steps of 200 and four lines.
    return ceiling > 10000.0  ? 2000.0
           : ceiling > 5000.0 ? 1000.0
           : ceiling > 2000.0 ? 500.0
           : ceiling > 800.0  ? 200.0
           : ceiling > 400.0  ? 100.0
                              : 50.0;
}

void PitchEditor::buildMenus() {
    FunctionEditor::buildMenus();
    // Built once and shared by the editors. No row may refer to a particular editor; the handlers
    // get theirs as an argument.
    static const EditorRows<Me> rows = makeRows();
    rows.install(*this);
}

namespace {

/// A red line at the pitch under the cursor, with its value in the left margin; nothing for a selection.
void drawCursorPitch(const PitchEditor &editor, Graphics &g, const Pitch &me, double r) {
    const double windowStart = editor.windowStart, windowEnd = editor.windowEnd;
    const double cursor = editor.selectionStart;
    // A cursor scrolled out of the window is left out, because its line would put a pitch beside a
    // stretch of time to which it does not belong.
    if (cursor == editor.selectionEnd && cursor >= windowStart && cursor <= windowEnd) {
        const double f = Pitch_getValueAtTime(me, cursor, Pitch_Unit::hertz, true);
        // In a voiceless stretch there is no pitch and therefore no line.
        if (std::isfinite(f)) {
            Graphics_setColour(g, Graphics_RED);
            // The line starts a distance r to the left of the window, where the right-aligned
            // value ends, so that the two join in the margin.
            Graphics_line(g, windowStart - r, f, windowEnd, f);
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
            Graphics_text(g, windowStart - r, f, Melder_format("{:.2f}", f));
        }
    }
}

/// Dotted blue lines at every `df` Hz up to the ceiling, labelled in the right margin.
void drawFrequencyGrid(const PitchEditor &editor, Graphics &g, double ceiling, double df, double r) {
    const double windowStart = editor.windowStart, windowEnd = editor.windowEnd;
    // A grid with more lines than the area has pixels would only take time (a ceiling of 1e300).
    const double pixels =
        std::abs(Graphics_worldToDevice(g, windowStart, 0.0).y - Graphics_worldToDevice(g, windowStart, ceiling).y);
    // Stays a double until the comparison with the pixels has passed, since for a ceiling of 1e300
    // the count would not fit in a long. A ceiling of 600 Hz with steps of 100 gives 6 lines, the
    // last one on the ceiling.
    const double numberOfLines = std::floor(ceiling / df);
    if (numberOfLines <= pixels) {
        Graphics_setColour(g, Graphics_BLUE);
        Graphics_setLineType(g, Graphics_DOTTED);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
        for (long k = 1; k <= static_cast<long>(numberOfLines); k++) {
            const double f = k * df;
            Graphics_line(g, windowStart, f, windowEnd, f);
            Graphics_text(g, windowEnd + r / 2.0, f, Melder_format("{} Hz", static_cast<long>(f)));
        }
        // The line type remains in the graphics until it is changed, so without this the lines
        // drawn later would be dotted too.
        Graphics_setLineType(g, Graphics_DRAWN);
    }
}

/// Frames it1..it2: a dot at the chosen candidate of a voiced frame, and each candidate as the digit of its strength.
void drawCandidates(Graphics &g, const Pitch &me, long it1, long it2) {
    const double ceiling = me.ceiling;
    for (long i = it1; i <= it2; i++) {
        const Pitch_Frame &frame = me.frame[i];
        const double t = Sampled_getXFromIndex(me, i);
        // The dot is painted before the digits, so that the digit of the chosen candidate stays
        // readable on top of it.
        if (voiced(frame, ceiling)) {
            Graphics_setColour(g, Graphics_MAGENTA);
            Graphics_paintCircleMm(g, t, frame.candidate[1].frequency, DOT_MM);
        }
        // Set again for each frame, because the dot of a voiced frame has just changed the colour.
        Graphics_setColour(g, Graphics_BLACK);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        for (long j = 1; j <= frame.nCandidates; j++) {
            const double f = frame.candidate[j].frequency;
            // Leaves out the voiceless candidate, whose frequency is 0 and which the bottom strip
            // stands for, and candidates above the ceiling, which would fall outside the strip.
            if (f > 0.0 && f <= ceiling)
                Graphics_text(g, t, f, Melder_format("{}", std::min(9, digitOf(frame.candidate[j].strength))));
        }
    }
}

/// The strip of intensities: each frame's as a digit, "intens" in both margins.
void drawIntensityStrip(const PitchEditor &editor, Graphics &g, const Pitch &me, long it1, long it2) {
    const double windowStart = editor.windowStart, windowEnd = editor.windowEnd;
    // The strip has its own viewport, so 0.5 is its middle whatever its height; the time axis is
    // that of the other strips, which keeps a digit above its frame.
    Graphics_setWindow(g, windowStart, windowEnd, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, windowStart, 0.5, "intens");
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, windowEnd, 0.5, "intens");
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (long i = it1; i <= it2; i++)
        Graphics_text(g, Sampled_getXFromIndex(me, i), 0.5,
                      Melder_format("{}", std::min(9, digitOf(me.frame[i].intensity))));
}

/// The strip of unvoiced frames: a blue block over each, within the window, "Unv" in both margins.
void drawUnvoicedStrip(const PitchEditor &editor, Graphics &g, const Pitch &me, long it1, long it2) {
    const double windowStart = editor.windowStart, windowEnd = editor.windowEnd;
    Graphics_setWindow(g, windowStart, windowEnd, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLUE);
    Graphics_line(g, windowStart, 1.0, windowEnd, 1.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, windowStart, 0.5, "Unv");
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, windowEnd, 0.5, "Unv");
    // The caller widens the range by a frame at either side, and the limits here keep the index
    // within the existing frames.
    for (long i = std::max(1L, it1); i <= std::min(me.nx, it2); i++) {
        const Pitch_Frame &frame = me.frame[i];
        // A frame without candidates (a file may hold one) counts as unvoiced.
        if (frame.nCandidates >= 1 && frame.candidate[1].frequency != 0.0)
            continue;
        // A frame covers one time step around its centre: with a step of 0.01 s, a frame at 0.1 s
        // is painted from 0.095 to 0.105 s, so that neighbouring unvoiced frames form one block.
        const double t = Sampled_getXFromIndex(me, i), left = t - 0.5 * me.dx, right = t + 0.5 * me.dx;
        if (right <= windowStart || left >= windowEnd)
            continue;
        // Cut off at the window's edges, since a frame that is partly visible would otherwise be
        // painted into the margin with the label.
        Graphics_paintRectangle(g, std::max(left, windowStart), std::min(right, windowEnd), 0.0, 1.0);
    }
    Graphics_setColour(g, Graphics_BLACK);
}

}  // namespace

void PitchEditor::draw() {
    Graphics &g = *graphics;
    const Pitch &me = pitch();
    const double ceiling = me.ceiling;
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);

    double hU, hI;
    stripHeights(this, hU, hI);
    long it1, it2;
    Sampled_windowToIndexRange(me, windowStart, windowEnd, it1, it2);
    const double df = PitchEditor_gridStep(ceiling);

    {
        // The viewport object lives until the end of its block, so one strip's viewport is
        // finished before the next one begins.
        const Graphics_ViewportScope pitchStrip(g, 0.0, 1.0, hU, 1.0 - hI);
        // The vertical axis runs from 0 to the ceiling and has no length, or no usable one, when
        // the ceiling is zero, negative, infinite or undefined. The two other strips do not depend
        // on it and are still drawn.
        const bool axis = ceiling > 0.0 && std::isfinite(ceiling);
        if (axis) {
            Graphics_setWindow(g, windowStart, windowEnd, 0.0, ceiling);
            // Must follow the setting of the window, because the length of a millimetre in seconds
            // depends on the stretch of time shown.
            const double r = Graphics_horizontalMmToWc(g, HIT_RADIUS_MM);
            drawCursorPitch(*this, g, me, r);
            drawFrequencyGrid(*this, g, ceiling, df, r);
            drawCandidates(g, me, it1, it2);
        }
    }
    {
        const Graphics_ViewportScope intensityStrip(g, 0.0, 1.0, 1.0 - hI, 1.0);
        // Uses the range of frames before it is widened below; a digit belongs to the centre of
        // its frame and would land in the margin for a frame just outside.
        drawIntensityStrip(*this, g, me, it1, it2);
    }
    // an unvoiced frame just outside the window may reach into it
    if (it1 > 1)
        it1 -= 1;
    if (it2 < me.nx)
        it2 += 1;
    {
        const Graphics_ViewportScope unvoicedStrip(g, 0.0, 1.0, 0.0, hU);
        drawUnvoicedStrip(*this, g, me, it1, it2);
    }
}

void PitchEditor::play(double from, double to) {
    // There is no result through which a failure could be passed on, so the message is shown here
    // at once.
    if (!Pitch_hum(pitch(), from, to))
        Melder_flushError();
}

bool PitchEditor::click(double t, double y, bool shift) {
    Graphics &g = *graphics;
    Pitch &me = pitch();
    if (me.nx < 1)  // no frame to choose a candidate in
        return FunctionEditor::click(t, y, shift);
    double hU, hI;
    stripHeights(this, hU, hI);
    const double ceiling = me.ceiling;
    // The reverse of the drawing's layout: with strips of 0.03 and 0.06 and a ceiling of 600 Hz, a
    // click at height 0.485 is 0.455 / 0.91 of the way up, or 300 Hz. In the bottom strip F comes
    // out zero or negative, in the top strip at or above the ceiling.
    const double F = (y - hU) / (1.0 - hI - hU) * ceiling;
    // A click before the first frame or after the last goes to that frame; whether it is near
    // enough is decided further down.
    const long i = std::clamp(Sampled_getNearestIndexToX(me, t), 1L, me.nx);
    const double tmid = Sampled_getXFromIndex(me, i);
    Pitch_Frame &frame = me.frame[i];
    if (frame.nCandidates < 1 || !(ceiling > 0.0))
        return FunctionEditor::click(t, y, shift);
    // Searches by frequency alone. A click in the bottom strip has F at or below 0, which makes
    // the voiceless candidate, at 0 Hz, the nearest one. Of two equally near candidates the
    // earlier is kept.
    long best = 1;
    for (long j = 2; j <= frame.nCandidates; j++)
        if (std::abs(frame.candidate[j].frequency - F) < std::abs(frame.candidate[best].frequency - F))
            best = j;
    const double fb = frame.candidate[best].frequency;
    Graphics_setWindow(g, windowStart, windowEnd, 0.0, 1.0);
    const double dxmm = Graphics_horizontalWcToMm(g, t - tmid);
    // Hertz are first turned into a fraction of the area's height and then into millimetres. With
    // a ceiling of 600 Hz, a pitch strip of 0.91 and an area 100 mm high, 10 Hz is about 1.5 mm,
    // within the hit radius.
    const double dymm = Graphics_verticalWcToMm(g, (F - fb) / ceiling * (1.0 - hI - hU));
    // The voiceless candidate is hit anywhere in its frame's block in the bottom strip, a voiced
    // one within a circle around its digit. Distances are in millimetres because seconds and Hertz
    // cannot be added up. Candidates at or above the ceiling cannot be chosen.
    const bool taken = fb < ceiling && ((fb <= 0.0 && std::abs(t - tmid) <= 0.5 * me.dx && F <= 0.0) ||
                                        (fb > 0.0 && dxmm * dxmm + dymm * dymm <= HIT_RADIUS_MM * HIT_RADIUS_MM));
    if (!taken)
        return FunctionEditor::click(t, y, shift);
    // Placed after the test, so that a click that merely moves the cursor or the selection does
    // not replace the state that Undo goes back to.
    Editor_rememberForUndo(this, "Change path");
    // A click on the candidate already chosen swaps it with itself and leaves the path unchanged.
    std::swap(frame.candidate[1], frame.candidate[best]);
    FunctionEditor_redraw(this);
    Editor_broadcastChange(this);
    // Puts a bare cursor at the centre of the frame, the condition under which drawCursorPitch
    // shows the pitch of the new choice.
    selectionStart = selectionEnd = tmid;
    return true;
}

PitchEditor *PitchEditor_create(GuiWidget *parent, std::string_view title, Pitch &pitch) {
    return FunctionEditor_openWindow(Thing_new<PitchEditor>(), parent, title, &pitch);
}
