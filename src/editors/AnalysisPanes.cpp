// The analysis panes of the sound editors: the analyses of the visible part, computed when needed, their drawing,
// and the menus with their extract and query commands.

#include "editors/AnalysisPanes.h"
#include "analysis/formant/SoundToFormant.h"
#include "analysis/intensity/SoundToIntensity.h"
#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/pulses/VoiceReport.h"
#include "analysis/spectrum/Spectrum.h"

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
#include "editors/SoundPane.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "sound/Matrix.h"
#include "sound/SoundEditing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

namespace {

/// While analysing for the screen, nothing interrupts, and what went wrong before stays pending for its owner.
struct [[nodiscard]] QuietAnalysis {
    Melder_progressOff progressOff;
    // Initialized before the constructor's body runs, so the earlier message is saved before it is
    // cleared; the destructor puts it back.
    std::string pending = Melder_getError();
    QuietAnalysis() { Melder_clearError(); }
    ~QuietAnalysis() { Melder_restoreError(std::move(pending)); }
};

// A window of exactly the longest duration still fits; getRange uses the same limit.
bool windowFits(const AnalysisPanes *me) {
    return me->editor.windowEnd - me->editor.windowStart <= me->longestAnalysis;
}

template <typename T>
bool isCurrent(const AnalysisPanes *me, const Owned<T> &object) {
    // The exact comparison of times works because takeWindow copied these same numbers into the
    // object. Any scroll or zoom makes the object outdated, and a missing object is not current
    // either.
    return object && object->xmin == me->editor.windowStart && object->xmax == me->editor.windowEnd;
}

/// The window as the object's domain, whatever part of the sound it came from.
template <typename T>
void takeWindow(const AnalysisPanes *me, Owned<T> &object) {
    // Needed because the analysed part can be wider than the window. Without it isCurrent would
    // fail and the analysis would run again at each request.
    if (object)
        object->xmin = me->editor.windowStart, object->xmax = me->editor.windowEnd;
}

// Gives the step in seconds: a window of 3 seconds with 100 steps per view gives 0.03. The
// automatic strategy gives 0.0, which the settings of an analysis receive as it stands, but which
// a caller must not divide by.
double analysisTimeStep(const AnalysisPanes *me) {
    switch (me->timeStepStrategy) {
    case AnalysisTimeStepStrategy::fixed: return me->fixedTimeStep;
    case AnalysisTimeStepStrategy::viewDependent:
        return (me->editor.windowEnd - me->editor.windowStart) / me->numberOfTimeStepsPerView;
    case AnalysisTimeStepStrategy::automatic: break;
    }
    return 0.0;
}

Pitch_Unit pitchUnit(const AnalysisPanes *me) {
    return me->pitch.unit;
}

/// The unit as the functions of any class of functions know it.
int pitchUnitCode(const AnalysisPanes *me) {
    return static_cast<int>(me->pitch.unit);
}

std::string pitchUnitText(const AnalysisPanes *me, unsigned flags = 0) {
    return FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, pitchUnitCode(me), flags);
}

double undoLogarithm(const AnalysisPanes *me, double value) {
    return FunctionClass_undoLogarithm(classPitch, value, Pitch_LEVEL_FREQUENCY, pitchUnitCode(me));
}

bool isLogarithmic(const AnalysisPanes *me) {
    return FunctionClass_isUnitLogarithmic(classPitch, Pitch_LEVEL_FREQUENCY, pitchUnitCode(me));
}

/// The Gaussian window is physically twice as long as its effective length.
double halfPhysicalWindow(const SpectrogramPaneSettings &s) {
    // For a window length of 0.005 seconds this is 0.005 for the Gaussian shape and 0.0025 for the
    // others.
    return s.windowShape == Spectrogram_Window::gaussian ? s.windowLength : 0.5 * s.windowLength;
}

}  // namespace

// ---- computing ----

namespace {

/// The pane's object is wanted (shown, for a window short enough) and is not of this window.
template <class Pane>
bool isStale(const AnalysisPanes *me, const Pane &pane) {
    // Compares the window, not the settings: a change of settings goes unnoticed here, so whoever
    // changes them must drop the object. An analysis that failed leaves no object and is tried
    // again at the next request.
    return pane.show && windowFits(me) && !isCurrent(me, pane.data);
}

/// Replaces the object by the analysis of the sound in the window widened by `margin` seconds on either side, with
/// the window as its domain; none, and no message, when there is no such part or the analysis fails.
template <class T, class Analyse>
void analyseWindow(AnalysisPanes *me, Owned<T> &data, double margin, Analyse analyse) {
    QuietAnalysis quiet;
    // Dropped first, so that a failure leaves nothing rather than the analysis of an earlier
    // window.
    data.reset();
    if (Owned<Sound> part = me->wave.extract(me->editor.windowStart - margin, me->editor.windowEnd + margin)) {
        data = analyse(*part);
        takeWindow(me, data);
    }
    // Discards the messages of this analysis. Only after that does the destructor of `quiet`
    // restore the message that was pending before; in the other order that one would be lost.
    Melder_clearError();
}

}  // namespace

void AnalysisPanes::computeSpectrogram() {
    AnalysisPanes *me = this;
    const auto &s = me->spectrogram;
    if (!isStale(me, s))
        return;
    // Half an analysis window of extra sound on both sides lets a frame centred on the edge of the
    // view be computed from sound on either side of it.
    const double margin = halfPhysicalWindow(s);
    // The settings depend on the duration of the view as well as on the pane's own values.
    const SpectrogramSettings settings = s.analysis(me->editor.windowEnd - me->editor.windowStart);
    analyseWindow(me, me->spectrogram.data, margin,
                  [&settings](const Sound &part) { return Sound_to_Spectrogram(part, settings); });
}

// Computes without asking whether the pitch is shown or the window short enough, because the
// pulses need a pitch even while its contour is hidden. The caller has to decide whether the work
// is needed.
void AnalysisPanes::computePitchNow() {
    AnalysisPanes *me = this;
    const auto &p = me->pitch;
    // The margin is counted in periods of the pitch floor: at 75 Hz it is 1.5 / 75 = 0.02 seconds,
    // or 0.04 when very accurate.
    const double margin = p.veryAccurate ? 3.0 / p.floor : 1.5 / p.floor;
    const PitchSettings settings = p.analysis(analysisTimeStep(me));
    analyseWindow(me, me->pitch.data, margin,
                  [&settings](const Sound &part) { return Sound_to_Pitch_general(part, settings); });
}

void AnalysisPanes::computePitch() {
    AnalysisPanes *me = this;
    if (isStale(me, me->pitch))
        me->computePitchNow();
}

void AnalysisPanes::computeIntensity() {
    AnalysisPanes *me = this;
    const auto &i = me->intensity;
    if (!isStale(me, i))
        return;
    // The intensity has no floor of its own but takes that of the pitch, so a change of the pitch
    // floor also changes the intensity contour. At 75 Hz the margin is about 0.043 seconds.
    const double margin = 3.2 / me->pitch.floor;
    const IntensitySettings settings = i.analysis(me->pitch.floor);
    analyseWindow(me, me->intensity.data, margin,
                  [&settings](const Sound &part) { return Sound_to_Intensity(part, settings); });
}

void AnalysisPanes::computeFormants() {
    AnalysisPanes *me = this;
    const auto &f = me->formant;
    if (!isStale(me, f))
        return;
    const FormantSettings settings = f.analysis(analysisTimeStep(me));
    // The margin is the whole formant window length on either side, not half of it as for most
    // spectrogram windows.
    analyseWindow(me, me->formant.data, f.windowLength,
                  [&settings](const Sound &part) { return Sound_to_Formant_burg(part, settings); });
}

void AnalysisPanes::computePulses() {
    AnalysisPanes *me = this;
    if (!isStale(me, me->pulses))
        return;
    // Done here as well as in analyseWindow, because the return below, taken when the pitch fails,
    // would otherwise leave the pulses of the earlier window.
    me->pulses.data.reset();
    // Tests the window alone, not whether the pitch is shown, so pulses can be had without a
    // visible pitch contour.
    if (!isCurrent(me, me->pitch.data))
        me->computePitchNow();
    if (!me->pitch.data)
        return;
    // No margin: the pulses are sought in the visible part itself, guided by the pitch of the same
    // window. analyseWindow replaces the pulses and leaves the pitch alone, so the reference in
    // the callback stays valid.
    analyseWindow(me, me->pulses.data, 0.0,
                  [me](const Sound &part) { return Sound_Pitch_to_PointProcess_cc(part, *me->pitch.data); });
}

// Collects the limits from the pitch and the pulses panes, so the voice report works with the same
// values as the analyses in the editor.
VoiceReportSettings AnalysisPanes::voiceReportSettings() const {
    return {.floor = pitch.floor,
            .ceiling = pitch.ceiling,
            .maximumPeriodFactor = pulses.maximumPeriodFactor,
            .maximumAmplitudeFactor = pulses.maximumAmplitudeFactor,
            .silenceThreshold = pitch.silenceThreshold,
            .voicingThreshold = pitch.voicingThreshold};
}

// The outcome is 0 with an error message, 1 for a cursor and 2 for a selection. The times are set
// just for 1 and 2, with t1 = t2 for a cursor; after 0 the caller must not read them.
int AnalysisPanes::getRange(bool allowCursor, double &t1, double &t2) const {
    const AnalysisPanes *me = this;
    const double duration = me->editor.windowEnd - me->editor.windowStart;
    // Comes before the tests of the selection, so in a window that is too long the advice to zoom
    // in is what the user gets.
    if (duration > me->longestAnalysis) {
        Melder_error("Window too long to show analyses. Zoom in to at most {} seconds or set the \"longest "
                     "analysis\" to at least {} seconds.",
                     Melder_format("{:.4g}", me->longestAnalysis), Melder_format("{:.4g}", duration));
        return 0;
    }
    if (me->editor.selectionStart == me->editor.selectionEnd) {
        if (!allowCursor) {
            Melder_error("Make a selection first.");
            return 0;
        }
        t1 = t2 = me->editor.selectionStart;
        return 1;
    }
    // A selection must lie wholly in the window, because the analyses cover nothing outside it. A
    // selection that ends exactly at the edge is accepted.
    if (me->editor.selectionStart < me->editor.windowStart || me->editor.selectionEnd > me->editor.windowEnd) {
        Melder_error("Command ambiguous: a part of the selection is out of view. Either zoom or re-select.");
        return 0;
    }
    t1 = me->editor.selectionStart, t2 = me->editor.selectionEnd;
    return 2;
}

// ---- drawing ----

namespace {

/// The pitch range of the pane in the scale it is drawn in (log10 of the unit for a logarithmic unit); 0..1 for a
/// unit that cannot show the range, so that nothing sensible is drawn.
void pitchView(AnalysisPanes *me, double &from, double &to) {
    // Starts from the floor and ceiling of the analysis, converted from the standard unit to the
    // pane's unit.
    from = undoLogarithm(
        me, FunctionClass_standardToUnit(classPitch, me->pitch.floor, Pitch_LEVEL_FREQUENCY, pitchUnitCode(me)));
    to = undoLogarithm(
        me, FunctionClass_standardToUnit(classPitch, me->pitch.ceiling, Pitch_LEVEL_FREQUENCY, pitchUnitCode(me)));
    // The user's own view range replaces the automatic one when it is a real range; equal or
    // reversed ends leave the automatic range in force.
    if (me->pitch.viewFrom < me->pitch.viewTo)
        from = me->pitch.viewFrom, to = me->pitch.viewTo;
    // On a logarithmic scale a view of 75 to 600 becomes about 1.875 to 2.778. labelPitch has to
    // raise 10 to these powers to print the ends again.
    if (isLogarithmic(me))
        from = std::log10(from), to = std::log10(to);
    // The logarithm of 0 is infinite and that of a negative number undefined. Written as a
    // negation, the test also catches undefined numbers, for which any comparison is false.
    if (!(std::isfinite(from) && std::isfinite(to) && from < to))
        from = 0.0, to = 1.0;
}

// Relies on draw having set the world window to 0..1 in both directions: the lines are centred at
// two thirds and one third of the height. The font size is put back to 10 afterwards.
void drawZoomInMessage(AnalysisPanes *me, Graphics &g) {
    Graphics_setFont(g, Graphics_HELVETICA);
    Graphics_setFontSize(g, 9);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, 0.5, 0.67,
                  Melder_format("To see the analyses, zoom in to at most {:.4g} seconds,", me->longestAnalysis));
    Graphics_text(g, 0.5, 0.33, "or raise the \"longest analysis\" setting in the View menu.");
    Graphics_setFontSize(g, 10);
}

void paintSpectrogram(AnalysisPanes *me, Graphics &g, double t1, double t2) {
    // Computing comes before the test for data, as the object may be missing or belong to an
    // earlier window until then. The other contour functions follow the same order.
    me->computeSpectrogram();
    if (!me->spectrogram.show || !me->spectrogram.data)
        return;
    const auto &s = me->spectrogram;
    Spectrogram_paint(*s.data, g, t1, t2, s.viewFrom, s.viewTo, s.maximum, s.autoscaling, s.dynamicRange, s.preemphasis,
                      s.dynamicCompression);
}

/// A broad cyan line under a thin blue one; speckles where the frames lie far apart, a line where they are dense.
void drawPitchContour(AnalysisPanes *me, Graphics &g, double t1, double t2, double viewFrom, double viewTo) {
    me->computePitch();
    if (!me->pitch.show || !me->pitch.data)
        return;
    // Half the length of the pitch analysis window: with 3 periods per window and a floor of 75
    // Hz, 3 * 0.5 / 75 = 0.02 seconds.
    const double halfWindow = me->pitch.periodsPerWindow() * 0.5 / me->pitch.floor;
    // The automatic strategy would give a step of 0 and a division by zero below, so it is
    // replaced here by a quarter of the analysis window, 0.01 seconds in the same example.
    const double timeStep =
        me->timeStepStrategy == AnalysisTimeStepStrategy::automatic ? halfWindow * 0.5 : analysisTimeStep(me);
    const double frames = (t2 - t1) / timeStep;
    // At least one of the two is true. With a step of 0.01 and a half window of 0.02, a view of 1
    // second has 100 frames and gets both speckles and a line; 2 seconds have 200 frames and get
    // the line alone. A step of 0.03 gives speckles alone.
    const bool sparse = halfWindow < timeStep || frames < 101.0, dense = timeStep <= halfWindow;
    // The order puts the thin blue line on top of the broad cyan one, and the second pass leaves
    // the line width at 1 for what is drawn next.
    for (auto [colour, lineWidth] : {std::pair{Graphics_CYAN, 3.0}, std::pair{Graphics_BLUE, 1.0}}) {
        Graphics_setColour(g, colour);
        Graphics_setLineWidth(g, lineWidth);
        if (sparse)
            Pitch_drawInside(*me->pitch.data, g, t1, t2, viewFrom, viewTo, true, pitchUnit(me));
        if (dense)
            Pitch_drawInside(*me->pitch.data, g, t1, t2, viewFrom, viewTo, false, pitchUnit(me));
    }
    Graphics_setColour(g, Graphics_BLACK);
}

void drawIntensityContour(AnalysisPanes *me, Graphics &g, double t1, double t2) {
    me->computeIntensity();
    if (!me->intensity.show || !me->intensity.data)
        return;
    // Over a spectrogram the contour is thin and yellow; on the white background it is broad and
    // lime.
    if (me->spectrogram.show) {
        Graphics_setColour(g, Graphics_YELLOW);
        Graphics_setLineWidth(g, 1.0);
    } else {
        Graphics_setColour(g, Graphics_LIME);
        Graphics_setLineWidth(g, 3.0);
    }
    Intensity_drawInside(*me->intensity.data, g, t1, t2, me->intensity.viewFrom, me->intensity.viewTo);
    Graphics_setLineWidth(g, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
}

void drawFormantSpeckles(AnalysisPanes *me, Graphics &g, double t1, double t2) {
    me->computeFormants();
    if (!me->formant.show || !me->formant.data)
        return;
    Graphics_setColour(g, Graphics_RED);
    // The formants are drawn in the frequency view of the spectrogram pane, so that the dots fall
    // on the spectrogram and agree with the axis that labelFrequencies writes, even when the
    // spectrogram is hidden.
    Formant_drawSpeckles_inside(*me->formant.data, g, t1, t2, me->spectrogram.viewFrom, me->spectrogram.viewTo,
                                me->formant.dynamicRange, me->formant.dotSize);
    Graphics_setColour(g, Graphics_BLACK);
}

/// In the right margin: the pitch at the cursor or the mean of the selection, and the ends of the view where that
/// value leaves room for them.
void labelPitch(AnalysisPanes *me, Graphics &g, double t1, double t2, double viewFrom, double viewTo) {
    const bool cursor = me->editor.selectionStart == me->editor.selectionEnd;
    Graphics_setWindow(g, t1, t2, viewFrom, viewTo);
    Graphics_setColour(g, Graphics_NAVY);
    if (!me->pitch.data) {
        // The message is centred in a window of 0..1; the time and pitch scale is set again
        // afterwards.
        Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, 0.5, 0.5,
                      "(Cannot show pitch contour. Zoom out or change bottom of pitch range in pitch settings.)");
        Graphics_setWindow(g, t1, t2, viewFrom, viewTo);
    } else {
        const bool logarithmic = isLogarithmic(me);
        const Pitch &pitch = *me->pitch.data;
        // Three forms of one value: v as the pitch functions give it, `shown` as the number to
        // print, and y as its height in the view. On a logarithmic scale a value shown as 200
        // stands at y = log10(200), about 2.301.
        double v = cursor ? Pitch_getValueAtTime(pitch, me->editor.selectionStart, pitchUnit(me), true)
                          : Pitch_getMean(pitch, me->editor.selectionStart, me->editor.selectionEnd, pitchUnit(me));
        const bool defined = std::isfinite(v);
        const double shown = defined ? undoLogarithm(me, v) : v;
        const double y = logarithmic && defined ? std::log10(shown) : v;
        const std::string unit = pitchUnitText(me, Pitch_UNIT_TEXT_SHORT | Pitch_UNIT_TEXT_GRAPHICAL);
        if (defined) {
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
            Graphics_text(g, t2, y, Melder_format("{:.5g} ", shown) + unit);
        }
        // Five millimetres, measured in the units of the vertical axis. An end of the view is
        // labelled if the value is farther away than this, so that the texts do not overlap;
        // without a defined value both ends are labelled.
        const double fiveMm = Graphics_verticalMmToWc(g, 5.0);
        // Undoes the logarithm of pitchView for printing, while the position of the label stays in
        // the logarithmic scale.
        const double bottom = logarithmic ? std::pow(10.0, viewFrom) : viewFrom;
        const double top = logarithmic ? std::pow(10.0, viewTo) : viewTo;
        if (!defined || std::fabs(y - viewFrom) > fiveMm) {
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
            Graphics_text(g, t2, viewFrom - Graphics_verticalMmToWc(g, 0.5), Melder_format("{:.4g} ", bottom) + unit);
        }
        if (!defined || std::fabs(y - viewTo) > fiveMm) {
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::TOP);
            Graphics_text(g, t2, viewTo, Melder_format("{:.4g} ", top) + unit);
        }
    }
    Graphics_setColour(g, Graphics_BLACK);
}

/// The intensity at the cursor or the average of the selection, and the ends of the view: in the right margin, or
/// in the left one when the pitch takes the right and no frequency axis the left.
void labelIntensity(AnalysisPanes *me, Graphics &g, double t1, double t2) {
    // Without a contour (a sound too short for one) the view's ends are still marked, but there is no value.
    const bool cursor = me->editor.selectionStart == me->editor.selectionEnd;
    const auto &i = me->intensity;
    int colour = Graphics_GREEN;
    Graphics_HorizontalAlignment alignment = Graphics_HorizontalAlignment::LEFT;
    double x = t2;
    // The pitch labels already stand to the right of t2. If a frequency axis holds the left
    // margin, the intensity text is aligned to end at t2, inside the picture, in lime when it lies
    // on a spectrogram; otherwise it ends at t1, in the left margin.
    if (me->pitch.show) {
        if (me->spectrogram.show || me->formant.show)
            alignment = Graphics_HorizontalAlignment::RIGHT,
            colour = me->spectrogram.show ? Graphics_LIME : Graphics_GREEN;
        else
            alignment = Graphics_HorizontalAlignment::RIGHT, x = t1;
    }
    Graphics_setWindow(g, t1, t2, i.viewFrom, i.viewTo);
    Graphics_setColour(g, colour);
    const double v =
        !i.data  ? NUMundefined
        : cursor ? Sampled_getValueAtX(*i.data, me->editor.selectionStart, 1, 0, true)
                 : Intensity_getAverage(*i.data, me->editor.selectionStart, me->editor.selectionEnd, i.averagingMethod);
    // Indexed by the averaging method, in the same order as AVERAGING_NAMES; the clamp below keeps
    // the index within the four entries.
    static const char *const suffixes[] = {" (.5)", " (\\muE)", " (\\muS)", " (\\mu)"};
    // A value on or beyond an end of the view is not written, and then both ends get their labels.
    // An undefined value, as without a contour, ends up in the same case.
    const bool shown = std::isfinite(v) && v > i.viewFrom && v < i.viewTo;
    Graphics_setTextAlignment(g, alignment, Graphics_VerticalAlignment::HALF);
    if (shown)
        Graphics_text(g, x, v,
                      Melder_format("{:.4g} dB", v) +
                          (cursor ? "" : suffixes[std::clamp(static_cast<int>(i.averagingMethod), 0, 3)]));
    const double fiveMm = Graphics_verticalMmToWc(g, 5.0);
    if (!shown || v - i.viewFrom > fiveMm) {
        Graphics_setTextAlignment(g, alignment, Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, x, i.viewFrom - Graphics_verticalMmToWc(g, 0.5), Melder_format("{:.4g} dB", i.viewFrom));
    }
    if (!shown || i.viewTo - v > fiveMm) {
        Graphics_setTextAlignment(g, alignment, Graphics_VerticalAlignment::TOP);
        Graphics_text(g, x, i.viewTo, Melder_format("{:.4g} dB", i.viewTo));
    }
    Graphics_setColour(g, Graphics_BLACK);
}

/// In the left margin: the ends of the frequency view and the frequency cursor, drawn as a dotted red line.
void labelFrequencies(AnalysisPanes *me, Graphics &g, double t1, double t2) {
    const auto &s = me->spectrogram;
    Graphics_setWindow(g, t1, t2, s.viewFrom, s.viewTo);
    Graphics_setColour(g, Graphics_BLACK);
    // A frequency cursor on or outside the ends of the view is not drawn, and both ends are then
    // labelled.
    const bool frequencyCursor = s.viewFrom < s.cursor && s.cursor < s.viewTo;
    const double fiveMm = Graphics_verticalMmToWc(g, 5.0);
    if (!frequencyCursor || s.cursor - s.viewFrom > fiveMm) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, t1, s.viewFrom - Graphics_verticalMmToWc(g, 0.5), Melder_format("{:.4g} Hz", s.viewFrom));
    }
    if (!frequencyCursor || s.viewTo - s.cursor > fiveMm) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::TOP);
        Graphics_text(g, t1, s.viewTo, Melder_format("{:.4g} Hz", s.viewTo));
    }
    if (frequencyCursor) {
        Graphics_setColour(g, Graphics_RED);
        Graphics_setLineType(g, Graphics_DOTTED);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, t1, s.cursor, Melder_format("{:.5g} Hz", s.cursor));
        Graphics_line(g, t1, s.cursor, t2, s.cursor);
        // Line type and colour go back to their usual values, since what is drawn next does not
        // set the line type itself.
        Graphics_setLineType(g, Graphics_DRAWN);
        Graphics_setColour(g, Graphics_BLACK);
    }
}

}  // namespace

// Paints from back to front: background, spectrogram, contours, labels, and at the end the frame
// once more, because the spectrogram and the contours may have covered it. The curves are computed
// on the way, when they are needed for this window.
void AnalysisPanes::draw() {
    AnalysisPanes *me = this;
    Graphics &g = *me->editor.graphics;
    double pitchFrom, pitchTo;
    // Worked out once, so that the pitch contour and its labels use the same scale.
    pitchView(me, pitchFrom, pitchTo);

    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
    // Leaves before anything is computed; the functions below can thus count on a window that is
    // short enough for analysis.
    if (!windowFits(me)) {
        drawZoomInMessage(me, g);
        return;
    }

    const double t1 = me->editor.windowStart, t2 = me->editor.windowEnd;
    paintSpectrogram(me, g, t1, t2);
    drawPitchContour(me, g, t1, t2, pitchFrom, pitchTo);
    drawIntensityContour(me, g, t1, t2);
    drawFormantSpeckles(me, g, t1, t2);
    if (me->pitch.show)
        labelPitch(me, g, t1, t2, pitchFrom, pitchTo);
    if (me->intensity.show)
        labelIntensity(me, g, t1, t2);
    if (me->spectrogram.show || me->formant.show)
        labelFrequencies(me, g, t1, t2);
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
}

// Sets the world coordinates but not the viewport, so the lines appear in the viewport that the
// caller has chosen, from -0.9 to 0.9 on a scale of -1 to 1.
void AnalysisPanes::drawPulses() {
    AnalysisPanes *me = this;
    me->computePulses();
    // The window length is tested again because computePulses leaves an old object in place when
    // the window is too long, and those pulses belong to another view.
    if (!me->pulses.show || !windowFits(me) || !me->pulses.data)
        return;
    Graphics &g = *me->editor.graphics;
    const PointProcess &pulses = *me->pulses.data;
    Graphics_setWindow(g, me->editor.windowStart, me->editor.windowEnd, -1.0, 1.0);
    Graphics_setColour(g, Graphics_BLUE);
    // With 2000 pulses or more no lines are drawn at all.
    if (pulses.nt < 2000)
        for (long i = 1; i <= pulses.nt; i++) {
            const double t = pulses.t[i];
            if (t >= me->editor.windowStart && t <= me->editor.windowEnd)
                Graphics_line(g, t, -0.9, t, 0.9);
        }
    Graphics_setColour(g, Graphics_BLACK);
}

// ---- queries ----

namespace {

using namespace commands;

enum class Analysis { spectrogram, pitch, intensity, formant, pulses };

/// How the messages of `needAnalysis` name an analysis and the command that shows it.
struct AnalysisWords {
    const char *what;  ///< "No <what> is visible", "No <what> available"
    const char *is;    ///< "is", or "are" for a plural
    const char *show;  ///< the menu item "Show <show>"
    const char *menu;  ///< the menu that holds that item
};

/// The pane shown, computed and its object present; false with the message that says what is missing.
template <class Pane>
bool needPane(AnalysisPanes *me, const Pane &pane, void (AnalysisPanes::*compute)(), const AnalysisWords &words) {
    // Must be tested before computing, because the compute functions do nothing for a hidden pane,
    // and the user would then read that the analysis is not available instead of how to show it.
    if (!pane.show)
        return Melder_error("No {} {} visible.\nFirst choose \"Show {}\" from the {} menu.", words.what, words.is,
                            words.show, words.menu);
    (me->*compute)();
    // The compute functions keep their messages to themselves, so a failed analysis shows up here
    // as a missing object and gets its message here.
    if (!pane.data)
        return Melder_error("No {} available (out of memory?).", words.what);
    return true;
}

/// The analysis a command needs: shown, computed and present; false with the message that says what is missing.
/// `visibleFrom` names the menu that shows the pitch, where a command's own menu is not the Pitch menu.
bool needAnalysis(AnalysisPanes *me, Analysis which, const char *visibleFrom = nullptr) {
    // Has no default, so that a compiler can warn about an analysis without a case. The return at
    // the end serves a value outside the enumeration.
    switch (which) {
    case Analysis::spectrogram:
        return needPane(me, me->spectrogram, &AnalysisPanes::computeSpectrogram,
                        {"spectrogram", "is", "spectrogram", "Spectrum"});
    case Analysis::pitch:
        return needPane(me, me->pitch, &AnalysisPanes::computePitch,
                        {"pitch contour", "is", "pitch", visibleFrom ? visibleFrom : "Pitch"});
    case Analysis::intensity:
        return needPane(me, me->intensity, &AnalysisPanes::computeIntensity,
                        {"intensity contour", "is", "intensity", "Intensity"});
    case Analysis::formant:
        return needPane(me, me->formant, &AnalysisPanes::computeFormants,
                        {"formant contour", "is", "formants", "Formant"});
    case Analysis::pulses:
        return needPane(me, me->pulses, &AnalysisPanes::computePulses, {"pulses", "are", "pulses", "Pulses"});
    }
    return false;
}

/// The range of a query, as `AnalysisPanes::getRange` gives it, with its analysis ready; 0 with the message
/// when either is missing.
int analysisRange(AnalysisPanes *me, Analysis which, bool allowCursor, double &t1, double &t2) {
    // The range is settled first, so a missing selection or a window that is too long is reported
    // without computing anything.
    const int range = me->getRange(allowCursor, t1, t2);
    return range != 0 && needAnalysis(me, which) ? range : 0;
}

/// Beyond the longest analysis nothing is recomputed: the objects of an earlier window must not answer.
bool needShortWindow(AnalysisPanes *me) {
    double t1, t2;
    // getRange is called here for its message: in a window longer than the limit it returns 0
    // before it looks at the selection, so the times are not used.
    if (me->editor.windowEnd - me->editor.windowStart > me->longestAnalysis)
        return me->getRange(true, t1, t2) != 0;
    return true;
}

std::string number(double value) {
    return Melder_double(value);
}

// The frequency cursor is a setting of the pane, so this query needs no analysis and has no way to
// fail.
void getFrequencyAtFrequencyCursor(FunctionEditor &editor) {
    Melder_informationReal(editor.analysisPanes()->spectrogram.cursor, "Hertz");
}

bool getSpectralPowerAtCursorCross(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    const int range = me->getRange(true, t1, t2);
    if (range == 0)
        return false;
    // The cross of the two cursors is a single point, so a selection is refused. It is allowed up
    // to here to give this message rather than the general one.
    if (range == 2)
        return Melder_error("Click inside the spectrogram first.");
    if (!needAnalysis(me, Analysis::spectrogram))
        return false;
    // In the spectrogram's matrix x is time and y is frequency.
    const double value = Matrix_getValueAtXY(*me->spectrogram.data, t1, me->spectrogram.cursor);
    Melder_information("{} Pa2/Hz (at time = {} seconds and frequency = {} Hz)", number(value), number(t1),
                       number(me->spectrogram.cursor));
    return true;
}

/// A listing in the Info window: the header, then the line of the cursor (range 1) or those of the frames whose
/// times lie in t1..t2. `line` gets the time and the frame's index, 0 for the cursor.
template <class Line>
void writeListing(const Sampled &frames, int range, double t1, double t2, std::string_view header, Line line) {
    MelderInfo_open();
    MelderInfo_writeLine("{}", header);
    if (range == 1) {
        line(t1, 0L);
    } else {
        for (long i = 1; i <= frames.nx; i++) {
            const double t = Sampled_getXFromIndex(frames, static_cast<double>(i));
            // Frames exactly at either end of the selection are listed. A selection that falls
            // between two frames gives the header alone.
            if (t >= t1 && t <= t2)
                line(t, i);
        }
    }
    MelderInfo_close();
}

bool pitchListing(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    const int range = analysisRange(me, Analysis::pitch, true, t1, t2);
    if (range == 0)
        return false;
    const Pitch &pitch = *me->pitch.data;
    writeListing(pitch, range, t1, t2, "Time_s   F0_" + pitchUnitText(me, Pitch_UNIT_TEXT_SHORT),
                 [me, &pitch](double t, long frame) {
                     // Index 0 marks the cursor, where the pitch is interpolated; a real frame,
                     // counted from 1, gives its own value. Both are brought out of the logarithm
                     // before printing.
                     const double f0 =
                         undoLogarithm(me, frame == 0 ? Pitch_getValueAtTime(pitch, t, pitchUnit(me), true)
                                                      : Sampled_getValueAtIndex(pitch, frame, Pitch_LEVEL_FREQUENCY,
                                                                                pitchUnitCode(me)));
                     MelderInfo_writeLine("{}   {}", Melder_fixed(t, 6), Melder_fixed(f0, 6));
                 });
    return true;
}

bool getPitch(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    const int range = analysisRange(me, Analysis::pitch, true, t1, t2);
    if (range == 0)
        return false;
    const Pitch &pitch = *me->pitch.data;
    const std::string unit = pitchUnitText(me);
    if (range == 1) {
        const double f0 = undoLogarithm(me, Pitch_getValueAtTime(pitch, t1, pitchUnit(me), true));
        Melder_information("{} {} (interpolated pitch at CURSOR)", number(f0), unit);
    } else {
        // The mean is taken in the unit of the pane and taken out of the logarithm afterwards.
        const double f0 = undoLogarithm(me, Pitch_getMean(pitch, t1, t2, pitchUnit(me)));
        Melder_information("{} {} (mean pitch in SELECTION)", number(f0), unit);
    }
    return true;
}

// One function for both menu commands. It insists on a selection, as an extremum at a single
// cursor time would say nothing.
template <bool maximum>
bool getPitchExtremum(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    if (analysisRange(me, Analysis::pitch, false, t1, t2) == 0)
        return false;
    const Pitch &pitch = *me->pitch.data;
    const double f0 = undoLogarithm(me, maximum ? Pitch_getMaximum(pitch, t1, t2, pitchUnit(me), true)
                                                : Pitch_getMinimum(pitch, t1, t2, pitchUnit(me), true));
    Melder_information("{} {} ({} pitch in SELECTION)", number(f0), pitchUnitText(me), maximum ? "maximum" : "minimum");
    return true;
}

template <bool maximum>
bool moveCursorToPitchExtremum(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    // Does not go through getRange, which would refuse a selection that is partly out of view, so
    // the length of the window has to be tested separately. The message about a hidden pitch names
    // the View menu.
    if (!needShortWindow(me) || !needAnalysis(me, Analysis::pitch, "View"))
        return false;
    if (me->editor.selectionStart == me->editor.selectionEnd)
        return Melder_error("Empty selection.");
    double value, time;
    if (maximum)
        Pitch_getMaximumAndTime(*me->pitch.data, me->editor.selectionStart, me->editor.selectionEnd, pitchUnit(me),
                                true, value, time);
    else
        Pitch_getMinimumAndTime(*me->pitch.data, me->editor.selectionStart, me->editor.selectionEnd, pitchUnit(me),
                                true, value, time);
    // Without a voiced frame in the selection there is neither a value nor a time, and the
    // selection then stays as it was.
    if (!std::isfinite(time) || !std::isfinite(value))
        return Melder_error("Selection is voiceless.");
    // Both ends go to the found time, which turns the selection into a cursor; the editor is told
    // afterwards so that it can show the new marks.
    me->editor.selectionStart = me->editor.selectionEnd = time;
    FunctionEditor_marksChanged(&me->editor);
    return true;
}

// The order is that of the averaging methods, as in the suffixes that labelIntensity writes; a new
// method needs an entry in both lists.
const char *const AVERAGING_NAMES[] = {"median", "mean-energy", "mean-sones", "mean-dB"};

bool intensityListing(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    const int range = analysisRange(me, Analysis::intensity, true, t1, t2);
    if (range == 0)
        return false;
    const Intensity &intensity = *me->intensity.data;
    writeListing(intensity, range, t1, t2, "Time_s   Intensity_dB", [&intensity](double t, long frame) {
        // The cursor's value is interpolated, a frame's is its own.
        MelderInfo_writeLine("{}   {}", Melder_fixed(t, 6),
                             Melder_fixed(Sampled_getValueAtX(intensity, t, 1, 0, frame == 0), 6));
    });
    return true;
}

bool getIntensity(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    const int range = analysisRange(me, Analysis::intensity, true, t1, t2);
    if (range == 0)
        return false;
    const Intensity &intensity = *me->intensity.data;
    if (range == 1) {
        Melder_information("{} dB (intensity at CURSOR)", number(Sampled_getValueAtX(intensity, t1, 1, 0, true)));
    } else {
        // The message names the method, because the average of the same selection differs between
        // methods.
        const Intensity_Averaging method = me->intensity.averagingMethod;
        Melder_information("{} dB ({} intensity in SELECTION)", number(Intensity_getAverage(intensity, t1, t2, method)),
                           AVERAGING_NAMES[std::clamp(static_cast<int>(method), 0, 3)]);
    }
    return true;
}

bool formantListing(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    const int range = analysisRange(me, Analysis::formant, true, t1, t2);
    if (range == 0)
        return false;
    const Formant &formant = *me->formant.data;
    // Gives four formants per line whatever their number in the analysis. The index of the frame
    // is not needed, since the formants are looked up by time for the cursor and for frames alike.
    writeListing(formant, range, t1, t2, "Time_s   F1_Hz   F2_Hz   F3_Hz   F4_Hz", [&formant](double t, long) {
        std::string text = Melder_fixed(t, 6);
        for (long n = 1; n <= 4; n++)
            text += "   " + Melder_fixed(Formant_getValueAtTime(formant, n, t, Formant_Unit::hertz), 6);
        MelderInfo_writeLine("{}", text);
    });
    return true;
}

// Common to the numbered menu items and the two dialogs. Formants count from 1.
bool formantQuery(AnalysisPanes *me, long n, bool bandwidth) {
    double t1, t2;
    const int range = analysisRange(me, Analysis::formant, true, t1, t2);
    if (range == 0)
        return false;
    const Formant &formant = *me->formant.data;
    if (bandwidth) {
        // A bandwidth is read at one time, the cursor or the middle of the selection: for 1.0 to
        // 1.4 seconds that is 1.2. No mean is taken, and the message says so.
        const double t = range == 1 ? t1 : 0.5 * (t1 + t2);
        const double value = Formant_getBandwidthAtTime(formant, n, t, Formant_Unit::hertz);
        if (range == 1)
            Melder_information("{} Hertz (nearest B{} to CURSOR)", number(value), n);
        else
            Melder_information("{} Hertz (B{} in centre of SELECTION)", number(value), n);
    } else if (range == 1) {
        Melder_information("{} Hertz (nearest F{} to CURSOR)",
                           number(Formant_getValueAtTime(formant, n, t1, Formant_Unit::hertz)), n);
    } else {
        Melder_information("{} Hertz (mean F{} in SELECTION)",
                           number(Formant_getMean(formant, n, t1, t2, Formant_Unit::hertz)), n);
    }
    return true;
}

/// The query of formant `n` or of its bandwidth.
template <long n, bool bandwidth>
bool getFormant(FunctionEditor &editor) {
    return formantQuery(editor.analysisPanes(), n, bandwidth);
}

template <bool bandwidth>
bool getFormantNumbered(FunctionEditor &editor, long n) {
    return formantQuery(editor.analysisPanes(), n, bandwidth);
}

// Goes through the pulses directly instead of through writeListing, because they are points in
// time and not equally spaced frames. Both ends of the selection count, and the times get 12
// decimals where the other listings have 6.
bool pulseListing(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    if (analysisRange(me, Analysis::pulses, false, t1, t2) == 0)
        return false;
    const PointProcess &pulses = *me->pulses.data;
    MelderInfo_open();
    MelderInfo_writeLine("Time_s");
    for (long i = 1; i <= pulses.nt; i++)
        if (pulses.t[i] >= t1 && pulses.t[i] <= t2)
            MelderInfo_writeLine("{}", Melder_fixed(pulses.t[i], 12));
    MelderInfo_close();
    return true;
}

bool voiceReport(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    double t1, t2;
    // Asks for the pulses; the pitch that the report also reads was made on the way to them by
    // computePulses, even if its contour is hidden.
    if (analysisRange(me, Analysis::pulses, false, t1, t2) == 0)
        return false;
    // The report gets the sound of the selection without margins, while the pitch and the pulses
    // cover the whole window; t1 and t2 tell it which part of them counts.
    Owned<Sound> part = me->wave.extract(t1, t2);
    if (!part)
        return Melder_error("Selection too small (or out of memory).");
    const std::time_t now = std::time(nullptr);
    char date[64];
    std::strftime(date, sizeof date, "%a %b %d %H:%M:%S %Y", std::localtime(&now));
    MelderInfo_open();
    MelderInfo_write("-- Voice report for {} --\nDate: {}\n", me->editor.name.value_or(""), date);
    // The warning depends on the method alone: the report is still written with a pitch that was
    // not made by cross-correlation.
    if (me->pitch.method != PitchPane_Method::crossCorrelation)
        MelderInfo_write("WARNING: some of the following measurements may be imprecise.\nFor more precision, go to "
                         "\"Pitch settings\" and choose \"Optimize for voice analysis\".\n");
    MelderInfo_write("Time range of SELECTION\n");
    Sound_Pitch_PointProcess_voiceReport(*part, *me->pitch.data, *me->pulses.data, t1, t2, me->voiceReportSettings());
    MelderInfo_close();
    return true;
}

// Copies the analysis of the whole visible window, whatever is selected.
template <Analysis which>
bool extract(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    if (!needShortWindow(me) || !needAnalysis(me, which))
        return false;
    Owned<Data> copy;
    // A switch is needed because the panes hold objects of different classes; the cast lets them
    // share one copying function. The copy is what goes out, so the pane keeps its own object for
    // drawing.
    switch (which) {
    case Analysis::spectrogram: copy = Data_copy(static_cast<const Data &>(*me->spectrogram.data)); break;
    case Analysis::pitch: copy = Data_copy(static_cast<const Data &>(*me->pitch.data)); break;
    case Analysis::intensity: copy = Data_copy(static_cast<const Data &>(*me->intensity.data)); break;
    case Analysis::formant: copy = Data_copy(static_cast<const Data &>(*me->formant.data)); break;
    case Analysis::pulses: copy = Data_copy(static_cast<const Data &>(*me->pulses.data)); break;
    }
    if (!copy)
        return false;
    Editor_publish(&me->editor, std::move(copy));
    return true;
}

// Works on the sound itself, so it needs neither a visible spectrogram nor a window short enough
// for analysis; it borrows just the window shape and length from the spectrogram settings.
bool viewSpectralSlice(FunctionEditor &editor) {
    AnalysisPanes *me = editor.analysisPanes();
    const auto &s = me->spectrogram;
    double t1 = me->editor.selectionStart, t2 = me->editor.selectionEnd;
    // A cursor has no duration, so it is widened to one physical analysis window: at 1.0 seconds,
    // with a Hamming window of 0.005, the part runs from 0.9975 to 1.0025. A selection is used as
    // it is.
    if (t1 == t2) {
        const double half = halfPhysicalWindow(s);
        t1 -= half, t2 += half;
    }
    Owned<Sound> part = me->wave.extract(t1, t2);
    // Keeps a more precise message if the extraction left one, and gives a general one otherwise.
    if (!part)
        return Melder_hasError() ? false : Melder_error("Cannot extract the part of the sound for the slice.");
    // Indexed by the window shape of the spectrogram settings, so the order here must be the order
    // of that enumeration.
    static const Sound_WINDOW windows[] = {Sound_WINDOW::rectangular, Sound_WINDOW::hamming, Sound_WINDOW::triangular,
                                           Sound_WINDOW::parabolic,   Sound_WINDOW::hanning, Sound_WINDOW::gaussian2};
    Sound_multiplyByWindow(*part, windows[std::clamp(static_cast<int>(s.windowShape), 0, 5)]);
    Owned<Spectrum> spectrum = Sound_to_Spectrum(*part, true);
    if (!spectrum)
        return false;
    Thing_setName(*spectrum, "slice");
    Editor_publish(&me->editor, std::move(spectrum));
    return true;
}

template <AnalysisPane which>
void flipShow(FunctionEditor &editor) {
    AnalysisPanes_flipShow(editor, which);
}

// Returns a reference to the pointer member itself, not a copy, so that installing a row can store
// the new widget in the panes of that editor.
template <GuiWidget *AnalysisPanes::*toggle>
GuiWidget *&toggleOf(FunctionEditor &editor) {
    // NOLINTNEXTLINE(clang-analyzer-core.uninitialized.UndefReturn): only editors with panes have these rows
    return editor.analysisPanes()->*toggle;
}

// The action of the greyed headings in the menus, which do nothing but still need a function.
void nothing(FunctionEditor &) {}

// Describes the menus without reference to a particular editor: the actions receive their editor
// when they are called, so one set of rows can serve many editors. The order of the calls is the
// order of the items.
EditorRows<FunctionEditor> makeRows() {
    using enum AnalysisSettingsDialog;
    // Turns the number of a function key into its code: F(7) is GuiMenu_F1 + 6.
    const auto F = [](int n) { return key(GuiMenu_F1 + n - 1); };
    EditorRows<FunctionEditor> rows;

    const EditorRows<FunctionEditor>::Menu spectrum = rows.menu("Spectrum");
    spectrum.add("Show spectrogram", toggle(false), flipShow<AnalysisPane::spectrogram>)
        .entryIn(toggleOf<&AnalysisPanes::spectrogramToggle>);
    // The bare name is a settings dialog, brought in by the `using enum` above, and not the member
    // of Analysis with the same name.
    AnalysisPanes_addSettingsRow(spectrum, spectrogram);
    AnalysisPanes_addSettingsRow(spectrum, advancedSpectrogram);
    spectrum.add("Extract visible spectrogram", {}, extract<Analysis::spectrogram>)
        .add("View spectral slice", key('L'), viewSpectralSlice)
        .separator("-- query spectrogram --")
        .add("Query:", greyed(), nothing)
        .add("Get frequency at frequency cursor", {}, getFrequencyAtFrequencyCursor)
        .add("Get spectral power at cursor cross", F(7), getSpectralPowerAtCursorCross);

    // Has "Menu" in its name because `pitch` already stands for the settings dialog in this
    // function; the menus for intensity, formants and pulses are named likewise.
    const EditorRows<FunctionEditor>::Menu pitchMenu = rows.menu("Pitch");
    pitchMenu.add("Show pitch", toggle(false), flipShow<AnalysisPane::pitch>)
        .entryIn(toggleOf<&AnalysisPanes::pitchToggle>);
    AnalysisPanes_addSettingsRow(pitchMenu, pitch);
    AnalysisPanes_addSettingsRow(pitchMenu, advancedPitch);
    pitchMenu.add("Extract visible pitch contour", {}, extract<Analysis::pitch>)
        .separator("-- query pitch --")
        .add("Query:", greyed(), nothing)
        .add("Pitch listing", {}, pitchListing)
        .add("Get pitch", F(5), getPitch)
        .add("Get minimum pitch", F(5).withCtrl(), getPitchExtremum<false>)
        .add("Get maximum pitch", F(5).withShift(), getPitchExtremum<true>)
        .separator("-- select pitch --")
        .add("Select:", greyed(), nothing)
        .add("Move cursor to minimum pitch", key('L').withShift(), moveCursorToPitchExtremum<false>)
        .add("Move cursor to maximum pitch", key('H').withShift(), moveCursorToPitchExtremum<true>);

    const EditorRows<FunctionEditor>::Menu intensityMenu = rows.menu("Intensity");
    // The toggle is described as off; the real state is set by AnalysisPanes::menus after the rows
    // are installed.
    intensityMenu.add("Show intensity", toggle(false), flipShow<AnalysisPane::intensity>)
        .entryIn(toggleOf<&AnalysisPanes::intensityToggle>);
    AnalysisPanes_addSettingsRow(intensityMenu, intensity);
    intensityMenu.add("Extract visible intensity contour", {}, extract<Analysis::intensity>)
        .separator("-- query intensity --")
        .add("Query:", greyed(), nothing)
        .add("Intensity listing", {}, intensityListing)
        .add("Get intensity", F(8), getIntensity);

    const EditorRows<FunctionEditor>::Menu formantMenu = rows.menu("Formant");
    formantMenu.add("Show formants", toggle(false), flipShow<AnalysisPane::formants>)
        .entryIn(toggleOf<&AnalysisPanes::formantToggle>);
    AnalysisPanes_addSettingsRow(formantMenu, formant);
    AnalysisPanes_addSettingsRow(formantMenu, advancedFormant);
    // The first four formants have their own items, with F1 to F4 for the frequencies; other
    // numbers go through the dialogs, which start at 5.
    formantMenu.add("Extract visible formant contour", {}, extract<Analysis::formant>)
        .separator("-- query formants --")
        .add("Query:", greyed(), nothing)
        .add("Formant listing", {}, formantListing)
        .add("Get first formant", F(1), getFormant<1, false>)
        .add("Get first bandwidth", {}, getFormant<1, true>)
        .add("Get second formant", F(2), getFormant<2, false>)
        .add("Get second bandwidth", {}, getFormant<2, true>)
        .add("Get third formant", F(3), getFormant<3, false>)
        .add("Get third bandwidth", {}, getFormant<3, true>)
        .add("Get fourth formant", F(4), getFormant<4, false>)
        .add("Get fourth bandwidth", {}, getFormant<4, true>)
        .add("Get formant...", {}, dialog("Get formant", noHelp(), natural("Formant number", "5")),
             getFormantNumbered<false>)
        .add("Get bandwidth...", {}, dialog("Get bandwidth", noHelp(), natural("Formant number", "5")),
             getFormantNumbered<true>);

    const EditorRows<FunctionEditor>::Menu pulsesMenu = rows.menu("Pulses");
    pulsesMenu.add("Show pulses", toggle(false), flipShow<AnalysisPane::pulses>)
        .entryIn(toggleOf<&AnalysisPanes::pulsesToggle>)
        .add("Extract visible pulses", {}, extract<Analysis::pulses>);
    AnalysisPanes_addSettingsRow(pulsesMenu, advancedPulses);
    pulsesMenu.separator("-- query pulses --")
        .add("Query:", greyed(), nothing)
        .add("Voice report", {}, voiceReport)
        .add("Pulse listing", {}, pulseListing);
    return rows;
}

// Does nothing for a toggle that was not made, so its pointer must be null in that case.
void showToggle(GuiWidget *toggle, int on) {
    if (toggle)
        GuiToggle_setState(toggle, on != 0, false);
}

}  // namespace

void AnalysisPanes::menus() {
    // Built at the first call and shared from then on by later editors.
    static const EditorRows<FunctionEditor> rows = makeRows();
    // Must come before the toggles are set, because installing is what fills in their pointers.
    // Settings that were on before the menus existed are then shown as on.
    rows.install(editor);
    // the toggles show the settings of these panes
    showToggle(spectrogramToggle, spectrogram.show);
    showToggle(pitchToggle, pitch.show);
    showToggle(intensityToggle, intensity.show);
    showToggle(formantToggle, formant.show);
    showToggle(pulsesToggle, pulses.show);
}
