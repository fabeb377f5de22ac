/*
 * Draws the level of a spectrum in dB as a curve against linear or logarithmic frequency. Both
 * ways share levelsOf, which selects the bins, computes their levels, settles the vertical range
 * and clips the levels into it. The drawing helpers pass the settled range back through their
 * reference parameters, so that the garnishing afterwards labels the same range as the curve. The
 * curve is drawn in the inner viewport, and the garnishing follows once the outer one is restored.
 */
#include "analysis/spectrum/Spectrum.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double autoscaledRange_dB = 60.0;
constexpr double levelMarkDistance_dB = 20.0;

/// The levels in dB/Hz of the bins ifmin..ifmax, the range they are drawn in (autoscaled if minimum >= maximum), and
/// the levels clipped into it.
struct Levels {
    long ifmin = 0, ifmax = 0;
    Array<float> values;  ///< [ifmin..ifmax]
    double minimum = 0.0, maximum = 0.0;
};

// False means that there is nothing to draw; the callers then ignore the contents of levels, which
// may be half filled.
bool levelsOf(const Spectrum &me, double fmin, double fmax, double minimum, double maximum, bool skipZeroFrequency,
              double autoscalingStart, Levels &levels) {
    if (Matrix_windowToColumnRange(me, fmin, fmax, levels.ifmin, levels.ifmax) == 0)
        return false;
    // Logarithmic drawing has no place for frequencies at or below 0 Hz.
    if (skipZeroFrequency)
        while (levels.ifmin <= levels.ifmax && Matrix_getXOfColumn(me, levels.ifmin) <= 0.0)
            ++levels.ifmin;
    if (levels.ifmin > levels.ifmax)
        return false;
    try {
        levels.values = Array<float>(levels.ifmin, levels.ifmax);
    } catch (const OutOfMemory &) {
        return false;  // nothing is drawn
    }
    // Decided once, before maximum is overwritten, because the loop and the steps after it depend
    // on the answer.
    const bool autoscaling = minimum >= maximum;
    // The start lies far below the silent level of -300 dB, so any real level replaces it. A
    // silent spectrum thus ends up with a range of -360 to -300 dB.
    if (autoscaling)
        maximum = autoscalingStart;
    for (long i = levels.ifmin; i <= levels.ifmax; ++i) {
        const double value = me.valueAtSample(i, 0, Spectrum_UNIT_DB);
        levels.values[i] = static_cast<float>(value);
        if (autoscaling)
            maximum = std::max(maximum, value);
    }
    if (autoscaling)
        minimum = maximum - autoscaledRange_dB;
    // Clipping needs a second pass, as an autoscaled range is known only after the last bin. With
    // a highest level of 72 dB the range is 12 to 72, and a bin at 5 dB is drawn at 12.
    for (float &value : levels.values)
        value = static_cast<float>(std::clamp(static_cast<double>(value), minimum, maximum));
    levels.minimum = minimum;
    levels.maximum = maximum;
    return true;
}

void drawLinear(const Spectrum &me, Graphics &g, double fmin, double fmax, double &minimum, double &maximum) {
    Function_defaultRange(me, fmin, fmax);
    Levels levels;
    if (!levelsOf(me, fmin, fmax, minimum, maximum, false, -1e30, levels))
        return;
    minimum = levels.minimum;
    maximum = levels.maximum;
    Graphics_setWindow(g, fmin, fmax, minimum, maximum);
    const Graphics_ClipToWindow clip(g);
    // The span counts from 0 while the bins count from ifmin: bins 11 to 21 become elements 0 to
    // 10.
    const std::span<const float> values(levels.values.data(), static_cast<size_t>(levels.values.size()));
    Graphics_function(g, values, 0, levels.ifmax - levels.ifmin, Matrix_getXOfColumn(me, levels.ifmin),
                      Matrix_getXOfColumn(me, levels.ifmax));
}

void drawLogarithmic(const Spectrum &me, Graphics &g, double fmin, double fmax, double &minimum, double &maximum) {
    Function_defaultRange(me, fmin, fmax);
    Levels levels;
    // The test on fmin comes first, since its logarithm sets the left edge of the window; written
    // this way it also turns away NaN.
    if (!(fmin > 0.0) || !levelsOf(me, fmin, fmax, minimum, maximum, true, -1e6, levels))
        return;
    minimum = levels.minimum;
    maximum = levels.maximum;
    Array<float> logFrequencies(levels.ifmin, levels.ifmax);
    // Bins at equal distances in Hz are not so on a logarithmic axis, so each point gets its own
    // x, where the linear curve needs only the first and last.
    for (long i = levels.ifmin; i <= levels.ifmax; ++i)
        logFrequencies[i] = static_cast<float>(std::log10(Matrix_getXOfColumn(me, i)));
    Graphics_setWindow(g, std::log10(fmin), std::log10(fmax), minimum, maximum);
    const Graphics_ClipToWindow clip(g);
    const size_t n = static_cast<size_t>(levels.values.size());
    Graphics_polyline(g, std::span<const float>(logFrequencies.data(), n),
                      std::span<const float>(levels.values.data(), n));
}

void garnish(Graphics &g, double xleft, double xright, double minimum, double maximum, bool logarithmic) {
    const bool haveRange = std::isfinite(minimum) && std::isfinite(maximum) && maximum > minimum;
    Graphics_setWindow(g, xleft, xright, haveRange ? minimum : 0.0, haveRange ? maximum : 1.0);
    Graphics_drawInnerBox(g);
    Graphics_textBottom(g, true, "Frequency (Hz)");
    if (logarithmic)
        Graphics_marksBottomLogarithmic(g, 3, true, true, false);
    else
        Graphics_marksBottom(g, 2, true, true, false);
    Graphics_textLeft(g, true, "Sound pressure level (dB/Hz)");
    if (haveRange)
        Graphics_marksLeftEvery(g, 1.0, levelMarkDistance_dB, true, true, false);
}

}  // namespace

void Spectrum_drawInside(const Spectrum &me, Graphics &g, double fmin, double fmax, double minimum, double maximum) {
    drawLinear(me, g, fmin, fmax, minimum, maximum);
}

void Spectrum_draw(const Spectrum &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                   bool garnishing) {
    // drawLinear fills in an empty range only in its own copies of fmin and fmax, while garnish
    // needs the real limits as well.
    Function_defaultRange(me, fmin, fmax);
    Graphics_setInnerViewport(g);
    // After this call minimum and maximum hold the autoscaled range if there was one; garnish must
    // come later.
    drawLinear(me, g, fmin, fmax, minimum, maximum);
    Graphics_restoreOuterViewport(g);
    if (garnishing)
        garnish(g, fmin, fmax, minimum, maximum, false);
}

void Spectrum_drawLogFreq(const Spectrum &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                          bool garnishing) {
    Function_defaultRange(me, fmin, fmax);
    Graphics_setInnerViewport(g);
    drawLogarithmic(me, g, fmin, fmax, minimum, maximum);
    Graphics_restoreOuterViewport(g);
    // An empty range on a spectrum that starts at 0 Hz gives fmin = 0, and then neither curve nor
    // garnishing appears. From 100 to 10000 Hz the axis runs from 2 to 4.
    if (garnishing && fmin > 0.0)
        garnish(g, std::log10(fmin), std::log10(fmax), minimum, maximum, true);
}
