/*
 * Draws the tiers of a grid as stacked bands, writes the texts of one tier onto a pitch contour,
 * and works out where intermediate marks go on a frequency axis. The combined picture draws the
 * contour first, then has the band drawing repeat the same layout without a sound, and last resets
 * the world window to the pitch axis for the marks. Window, line type, alignment, font size and
 * mark-up switches are state of the Graphics that the functions share, so the order of calls
 * matters. The mark positions are computed apart from their drawing.
 */
#include "annotation/textgrid/TextGridDraw.h"

#include "analysis/tiers/PitchConversions.h"
#include "analysis/tiers/PitchTier.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sound/Sampled.h"
#include "sys/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Three tiers put the bottom of the window at -1 - 3 x 0.5 = -2.5.
constexpr double bandHeight = 0.5;  // of a tier, in the world window of the sound band -1..1

// The four switches go together: the drawing functions set them to `useTextStyles` before the
// texts and to true after them, because they stay in the Graphics beyond the call.
void setMarkUp(Graphics &g, bool on) {
    Graphics_setPercentSignIsItalic(g, on);
    Graphics_setNumberSignIsBold(g, on);
    Graphics_setCircumflexIsSuperscript(g, on);
    Graphics_setUnderscoreIsSubscript(g, on);
}

bool isEmpty(const OptionalText &text) {
    return !text || text->empty();
}

// Sets the line type back to drawn, because the callers go on with solid boundaries and ticks.
void dottedLine(Graphics &g, double x, double y1, double y2) {
    Graphics_setLineType(g, Graphics_DOTTED);
    Graphics_line(g, x, y1, x, y2);
    Graphics_setLineType(g, Graphics_DRAWN);
}

// Clips each interval to the window and centres its text in the visible part. In a window 1..3 an
// interval 0.5..2 becomes 1..2: it gets no boundary at 1, and its text stands at 1.5.
void drawIntervalTier(const IntervalTier &tier, Graphics &g, double tmin, double tmax, double ymin, double ymax,
                      bool showBoundaries) {
    for (long i = 1; i <= tier.numberOfIntervals(); ++i) {
        const TextInterval &interval = tier.interval(i);
        const double left = std::max(interval.xmin, tmin), right = std::min(interval.xmax, tmax);
        // An interval that merely touches the window's edge has no visible length and is skipped,
        // text included.
        if (!(left < right))
            continue;
        // Just the left side is drawn, as the right side is the left one of the next interval. A
        // start that was clipped to tmin is no boundary and gets no line.
        if (left > tmin && left < tmax) {
            if (showBoundaries)
                dottedLine(g, left, -1.0, 1.0);
            Graphics_line(g, left, ymin, left, ymax);
        }
        if (interval.text)
            Graphics_text(g, 0.5 * (left + right), 0.5 * (ymin + ymax), *interval.text);
    }
}

void drawPointTier(const TextTier &tier, Graphics &g, double tmin, double tmax, double ymin, double ymax,
                   bool showBoundaries) {
    for (long i = 1; i <= tier.numberOfPoints(); ++i) {
        const TextPoint &point = tier.point(i);
        const double t = point.time;
        // Points exactly on an edge of the window are left out, with their texts.
        if (!(t > tmin && t < tmax))
            continue;
        if (showBoundaries)
            dottedLine(g, t, -1.0, 1.0);
        // The ticks take the outer fifths of the band and leave the middle to the text: in the
        // band -1.5..-1 they run from -1.5 to -1.4 and from -1.1 to -1.
        Graphics_line(g, t, ymin, t, 0.8 * ymin + 0.2 * ymax);
        Graphics_line(g, t, 0.2 * ymin + 0.8 * ymax, t, ymax);
        if (point.mark)
            Graphics_text(g, t, 0.5 * (ymin + ymax), *point.mark);
    }
}

/// The multiples of `step` from (fmin + margin) up to (fmax - margin).
std::vector<double> multiples(double fmin, double fmax, double step, double margin) {
    std::vector<double> values;
    // The margin keeps the numbers clear of those at the axis ends. For 100..200 with step 20 and
    // margin 8, first is ceil(5.4) = 6 and last is floor(9.6) = 9, which gives 120, 140, 160 and
    // 180.
    const double first = std::ceil((fmin + margin) / step), last = std::floor((fmax - margin) / step);
    // Multiplying a whole k avoids the rounding errors that repeated adding of the step would pile
    // up. If first exceeds last, the result is empty.
    for (double k = first; k <= last; k += 1.0)
        values.push_back(k * step);
    return values;
}

// One row of a spacing table: the step and margin for ranges strictly below `rangeBelow`.
struct MarkSpacing {
    double rangeBelow, step, margin;
};

// The first row that fits wins, so the rows must stand in ascending order of `rangeBelow`. A range
// equal to a limit falls to the next row; one beyond the last row gets no marks.
std::vector<double> spacedMarks(double fmin, double fmax, const std::array<MarkSpacing, 4> &spacings) {
    const double range = fmax - fmin;
    for (const MarkSpacing &spacing : spacings)
        if (range < spacing.rangeBelow)
            return multiples(fmin, fmax, spacing.step, spacing.margin);
    return {};
}

void marksLeft(Graphics &g, const std::vector<double> &values, bool dottedLines) {
    for (double value : values)
        Graphics_markLeft(g, value, true, true, dottedLines, "");
}

}  // namespace

void TextGrid_Sound_draw(const TextGrid &me, const Sound *sound, Graphics &g, double tmin, double tmax,
                         bool showBoundaries, bool useTextStyles, bool garnish) {
    Function_defaultRange(me, tmin, tmax);
    const long numberOfTiers = me.numberOfTiers();
    Graphics_setInnerViewport(g);
    // The height grows with the number of tiers, so the sound band shrinks on paper as tiers are
    // added.
    Graphics_setWindow(g, tmin, tmax, -1.0 - bandHeight * numberOfTiers, 1.0);
    long first = 0, last = 0;
    // A curve needs at least two samples; with fewer, the zero line is left out too.
    if (sound && Sampled_windowToIndexRange(*sound, tmin, tmax, first, last) > 1) {
        Graphics_setLineType(g, Graphics_DOTTED);
        Graphics_line(g, tmin, 0.0, tmax, 0.0);
        Graphics_setLineType(g, Graphics_DRAWN);
        const auto samples = sound->z[1];
        // Sample numbers count from 1 and the span from 0, hence the - 1. The curve runs between
        // the times of its first and last samples, not from tmin to tmax, so that it stays in line
        // with the tiers.
        Graphics_function(g, std::span<const float>(samples.data(), static_cast<size_t>(sound->nx)), first - 1,
                          last - 1, Sampled_getXFromIndex(*sound, first), Sampled_getXFromIndex(*sound, last));
    }
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    setMarkUp(g, useTextStyles);
    for (long itier = 1; itier <= numberOfTiers; ++itier) {
        // Tier 1 takes -1.5..-1, tier 2 takes -2..-1.5, and so on downwards.
        const double ymin = -1.0 - bandHeight * itier, ymax = ymin + bandHeight;
        Graphics_rectangle(g, tmin, tmax, ymin, ymax);
        if (const IntervalTier *tier = me.intervalTier(itier))
            drawIntervalTier(*tier, g, tmin, tmax, ymin, ymax, showBoundaries);
        else if (const TextTier *pointTier = me.textTier(itier))
            drawPointTier(*pointTier, g, tmin, tmax, ymin, ymax, showBoundaries);
    }
    setMarkUp(g, true);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Time (s)");
        Graphics_marksBottom(g, 2, true, true, true);
    }
}

void TextGrid_Pitch_draw(const TextGrid &me, const Pitch &pitch, Graphics &g, long tier, double tmin, double tmax,
                         double fmin, double fmax, double fontSize, bool useTextStyles, bool garnish, bool speckle,
                         Pitch_Unit unit) {
    Pitch_draw(pitch, g, tmin, tmax, fmin, fmax, garnish, speckle, unit);
    Function_defaultRange(me, tmin, tmax);
    // The contour is already drawn here; a tier number outside the grid only means no texts.
    if (tier < 1 || tier > me.numberOfTiers())
        return;
    // The tier gives a pitch at any time, also between the frames of the contour.
    Owned<PitchTier> pitchTier = Pitch_to_PitchTier(pitch);
    if (!pitchTier)
        return;
    const int code = static_cast<int>(unit);
    // The limits come in hertz for a logarithmic unit, whereas `writeAt` compares them with values
    // in the unit, so they have to be converted first.
    if (FunctionClass_isUnitLogarithmic(classPitch, Pitch_LEVEL_FREQUENCY, code)) {
        fmin = FunctionClass_standardToUnit(classPitch, fmin, Pitch_LEVEL_FREQUENCY, code);
        fmax = FunctionClass_standardToUnit(classPitch, fmax, Pitch_LEVEL_FREQUENCY, code);
    }
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
    Graphics_setInnerViewport(g);
    const int oldFontSize = Graphics_getFontSize(g);
    Graphics_setFontSize(g, fontSize);
    setMarkUp(g, useTextStyles);
    // Leaves out a text whose time or height lies outside the ranges or whose pitch is undefined;
    // texts exactly on a limit are written.
    const auto writeAt = [&](double t, const std::string &text) {
        if (t < tmin || t > tmax)
            return;
        const double f = FunctionClass_standardToUnit(classPitch, RealTier_getValueAtTime(*pitchTier, t),
                                                      Pitch_LEVEL_FREQUENCY, code);
        if (!NUMdefined(f) || f < fmin || f > fmax)
            return;
        Graphics_text(g, t, f, text);
    };
    if (const IntervalTier *intervalTier = me.intervalTier(tier)) {
        for (long i = 1; i <= intervalTier->numberOfIntervals(); ++i) {
            const TextInterval &interval = intervalTier->interval(i);
            // With an interval 0..2 and a pitch domain 0.5..3 the text goes to (0.5 + 2) / 2 =
            // 1.25.
            if (!isEmpty(interval.text))
                writeAt((std::max(interval.xmin, pitch.xmin) + std::min(interval.xmax, pitch.xmax)) / 2.0,
                        *interval.text);
        }
    } else if (const TextTier *pointTier = me.textTier(tier)) {
        for (long i = 1; i <= pointTier->numberOfPoints(); ++i)
            if (!isEmpty(pointTier->point(i).mark))
                writeAt(pointTier->point(i).time, *pointTier->point(i).mark);
    }
    setMarkUp(g, true);
    Graphics_setFontSize(g, oldFontSize);
    Graphics_restoreOuterViewport(g);
}

void TextGrid_Pitch_drawSeparately(const TextGrid &me, const Pitch &pitch, Graphics &g, double tmin, double tmax,
                                   double fmin, double fmax, bool showBoundaries, bool useTextStyles, bool garnish,
                                   bool speckle, Pitch_Unit unit) {
    Function_defaultRange(me, tmin, tmax);
    const int code = static_cast<int>(unit);
    const bool logarithmic = FunctionClass_isUnitLogarithmic(classPitch, Pitch_LEVEL_FREQUENCY, code);
    // From here to the marks the limits are in the unit, so that the tier bands can be measured
    // off linearly along the axis.
    if (logarithmic) {
        fmin = FunctionClass_standardToUnit(classPitch, fmin, Pitch_LEVEL_FREQUENCY, code);
        fmax = FunctionClass_standardToUnit(classPitch, fmax, Pitch_LEVEL_FREQUENCY, code);
    }
    // A quarter per tier matches the other layout, where a band of 0.5 is a quarter of the sound
    // band's height 2. With two tiers and 100..500 ymin is -100: the contour gets 400 of 600, just
    // as the sound band gets 2 of 3.
    const double ymin = fmin - 0.25 * static_cast<double>(me.numberOfTiers()) * (fmax - fmin);
    // `Pitch_draw` takes hertz for a logarithmic unit, so the limits are raised back to powers of
    // ten.
    if (logarithmic)
        Pitch_draw(pitch, g, tmin, tmax, std::pow(10.0, ymin), std::pow(10.0, fmax), false, speckle, unit);
    else
        Pitch_draw(pitch, g, tmin, tmax, ymin, fmax, false, speckle, unit);
    TextGrid_Sound_draw(me, nullptr, g, tmin, tmax, showBoundaries, useTextStyles, false);
    // The tier drawing left its own world window behind; the marks at the left need the frequency
    // scale again.
    Graphics_setWindow(g, tmin, tmax, ymin, fmax);
    // The logarithmic marks take their positions in hertz.
    if (logarithmic) {
        fmin = std::pow(10.0, fmin);
        fmax = std::pow(10.0, fmax);
    }
    if (!garnish)
        return;
    Graphics_drawInnerBox(g);
    if (logarithmic) {
        Graphics_markLeftLogarithmic(g, fmin, true, true, false, "");
        Graphics_markLeftLogarithmic(g, fmax, true, true, false, "");
        pitchAxisMarksLogarithmic(g, fmin, fmax, false);
    } else {
        Graphics_markLeft(g, fmin, true, true, false, "");
        Graphics_markLeft(g, fmax, true, true, false, "");
        if (unit == Pitch_Unit::semitones100)
            pitchAxisMarksSemitones(g, fmin, fmax, false);
        else
            pitchAxisMarksLinear(g, fmin, fmax, false);
    }
    const std::string unitText = FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, code, 2);
    Graphics_textLeft(g, true, "Pitch (" + unitText + ")");
    Graphics_textBottom(g, true, "Time (s)");
    Graphics_marksBottom(g, 2, true, true, true);
}

// Each margin is 0.4 of its step. For 75..500 the range 425 chooses step 100 and margin 40, which
// gives 200, 300 and 400.
std::vector<double> pitchAxisMarksLinear_values(double fmin, double fmax) {
    return spacedMarks(fmin, fmax, {{{26, 5, 2}, {110, 20, 8}, {260, 50, 20}, {510, 100, 40}}});
}

// For 0..30 the range 30 chooses step 6 and margin 2.4, which gives 6, 12, 18 and 24.
std::vector<double> pitchAxisMarksSemitones_values(double fmin, double fmax) {
    return spacedMarks(fmin, fmax, {{{16, 3, 1.2}, {32, 6, 2.4}, {64, 12, 4.8}, {128, 24, 9.6}}});
}

// The values are not always in ascending order, as 5 comes before 3 within a power of ten. For
// 50..500 the ratio is 10 and the open range 60..416.7, which gives 70, 100, 200 and 300.
std::vector<double> pitchAxisMarksLogarithmic_values(double fmin, double fmax) {
    std::vector<double> values;
    const double ratio = fmax / fmin;
    const auto mark = [&](double value) {
        if (fmin * 1.2 < value && value < fmax / 1.2)
            values.push_back(value);
    };
    for (int i = -12; i <= 12; ++i) {
        const double d = std::pow(10.0, i);
        mark(d);
        // Above 2100 the powers of ten suffice; above 210 each also gets its threefold. Narrower
        // ratios get 1, 2 and 5, then 3 and 7 below 21, then 1.5 and 4 below 4.1.
        if (ratio > 2100)
            continue;
        if (ratio > 210) {
            mark(3 * d);
            continue;
        }
        mark(2 * d);
        mark(5 * d);
        if (ratio < 21) {
            mark(3 * d);
            mark(7 * d);
            if (ratio < 4.1) {
                mark(1.5 * d);
                mark(4 * d);
            }
        }
    }
    return values;
}

void pitchAxisMarksLinear(Graphics &g, double fmin, double fmax, bool dottedLines) {
    marksLeft(g, pitchAxisMarksLinear_values(fmin, fmax), dottedLines);
}

void pitchAxisMarksSemitones(Graphics &g, double fmin, double fmax, bool dottedLines) {
    marksLeft(g, pitchAxisMarksSemitones_values(fmin, fmax), dottedLines);
}

// Does not go through `marksLeft`, because the positions are in hertz and need the logarithmic
// mark.
void pitchAxisMarksLogarithmic(Graphics &g, double fmin, double fmax, bool dottedLines) {
    for (double value : pitchAxisMarksLogarithmic_values(fmin, fmax))
        Graphics_markLeftLogarithmic(g, value, true, true, dottedLines, "");
}
