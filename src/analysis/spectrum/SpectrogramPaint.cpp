/*
 * Paints a stretch of a spectrogram as an image of levels in dB, optionally with garnishing around
 * it. Spectrogram_paint finds the cells in the window, converts their powers to levels in a copy
 * and notes the highest level per frame. Only after that pass can it fix the top of the scale,
 * lift the weaker frames and hand the image over. Spectrogram_paintWithGarnish runs it inside the
 * inner viewport and sets the world window again for the garnishing.
 */
#include "analysis/spectrum/Spectrogram.h"

#include "graphics/CellArray.h"
#include "graphics/Marks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double hair = 0.49999;      // of a cell: every cell that overlaps the window by more is painted
constexpr double powerFloor = 1e-30;  // Pa²/Hz, so that silence has a level
constexpr double preemphasisReference_Hz = 1000.0;

/// An empty time range is the whole domain, an empty frequency range the whole band.
void defaultRanges(const Spectrogram &me, double &tmin, double &tmax, double &fmin, double &fmax) {
    Function_defaultRange(me, tmin, tmax);
    if (fmax <= fmin) {
        fmin = me.ymin;
        fmax = me.ymax;
    }
}

}  // namespace

void Spectrogram_paint(const Spectrogram &me, Graphics &g, double tmin, double tmax, double fmin, double fmax,
                       double maximum, bool autoscaling, double dynamicRange, double preemphasis,
                       double dynamicCompression) {
    defaultRanges(me, tmin, tmax, fmin, fmax);
    long itmin, itmax, ifmin, ifmax;
    if (Matrix_windowToColumnRange(me, tmin - hair * me.dx, tmax + hair * me.dx, itmin, itmax) == 0 ||
        Matrix_windowToRowRange(me, fmin - hair * me.dy, fmax + hair * me.dy, ifmin, ifmax) == 0)
        return;
    Graphics_setWindow(g, tmin, tmax, fmin, fmax);

    // The levels go into a copy: painting leaves the powers as they are.
    Array2D<float> levels({ifmin, ifmax}, {itmin, itmax});
    Array<double> preemphasisOfBand(ifmin, ifmax), frameMaximum(itmin, itmax);
    // The slope is in dB per octave around 1000 Hz: with a preemphasis of 6, a band where band *
    // dy is 2000 Hz gains 6 dB and one at 500 Hz loses 6 dB.
    for (long band = ifmin; band <= ifmax; ++band)
        preemphasisOfBand[band] = preemphasis / std::numbers::ln2 * std::log(band * me.dy / preemphasisReference_Hz);
    // Starting at 0 dB means that a frame with only negative levels counts as 0, so the autoscaled
    // maximum is never below 0 dB.
    frameMaximum.fill(0.0);
    for (long band = ifmin; band <= ifmax; ++band) {
        const ArrayView<const float> power = me.z[band];
        ArrayView<float> level = levels[band];
        for (long frame = itmin; frame <= itmax; ++frame) {
            const double value =
                10.0 / std::numbers::ln10 * std::log((power[frame] + powerFloor) / Spectrum_auditoryThreshold) +
                preemphasisOfBand[band];
            level[frame] = static_cast<float>(value);
            frameMaximum[frame] = std::max(frameMaximum[frame], value);
        }
    }
    if (autoscaling) {
        maximum = 0.0;
        for (double frameMax : frameMaximum)
            maximum = std::max(maximum, frameMax);
    }
    // Each frame moves by a fraction of its distance to the maximum: with maximum 80, a frame
    // peaking at 60 and a compression of 0.5, the whole frame rises by 10 dB.
    if (dynamicCompression != 0.0)
        for (long band = ifmin; band <= ifmax; ++band) {
            ArrayView<float> level = levels[band];
            for (long frame = itmin; frame <= itmax; ++frame)
                level[frame] = static_cast<float>(level[frame] + (maximum - frameMaximum[frame]) * dynamicCompression);
        }
    // The half columns and rows give the outer edges of the cells, not their centres.
    Graphics_image(g, levels.view(), itmin, itmax, Matrix_getXOfColumn(me, itmin - 0.5),
                   Matrix_getXOfColumn(me, itmax + 0.5), ifmin, ifmax, Matrix_getYOfRow(me, ifmin - 0.5),
                   Matrix_getYOfRow(me, ifmax + 0.5), maximum - dynamicRange, maximum);
}

void Spectrogram_paintWithGarnish(const Spectrogram &me, Graphics &g, double tmin, double tmax, double fmin,
                                  double fmax, double maximum, bool autoscaling, double dynamicRange,
                                  double preemphasis, double dynamicCompression, bool garnish) {
    // Spectrogram_paint fills in empty ranges only in its own copies, and the window for the
    // garnishing needs the real limits too.
    defaultRanges(me, tmin, tmax, fmin, fmax);
    Graphics_setInnerViewport(g);
    Spectrogram_paint(me, g, tmin, tmax, fmin, fmax, maximum, autoscaling, dynamicRange, preemphasis,
                      dynamicCompression);
    Graphics_restoreOuterViewport(g);
    if (!garnish)
        return;
    Graphics_setWindow(g, tmin, tmax, fmin, fmax);
    Graphics_garnishTimeFunction(g, "Frequency (Hz)");
}
