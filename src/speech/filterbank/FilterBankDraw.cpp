// The drawings of the filter banks: their filters' weighting functions on any of the three frequency scales, one
// frequency scale against another, and the spectrum of one frame.

#include "speech/filterbank/FilterBank.h"

#include "graphics/Graphics.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/melder/Messages.h"
#include "sys/num/AuditoryScales.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

/// "Frequency (Hz)", "Frequency (Bark)", "Frequency (mel)", or "Frequency (undefined)".
const char *FilterBank_getFrequencyScaleLabel(FilterBank_Scale scale) {
    switch (scale) {
    case FilterBank_Scale::hertz: return "Frequency (Hz)";
    case FilterBank_Scale::bark: return "Frequency (Bark)";
    case FilterBank_Scale::mel: return "Frequency (mel)";
    default: return "Frequency (undefined)";
    }
}

/// max(factor log10 x, floor) for x > 0, else floor.
double FilterBank_toDecibels(double x, double factor, double floor) {
    // The test keeps zero, negative and undefined input away from the logarithm. With factor 10
    // and floor −60, 0.001 gives −30, while 1e-9 would give −90 and is raised to −60.
    return x > 0.0 ? std::max(factor * std::log10(x), floor) : floor;
}

/// The stretch of defined values from the first defined one up to the next undefined one, clipped to ymin..ymax;
/// first > last when none is defined.
void clipCurve(std::vector<float> &values, double ymin, double ymax, long &first, long &last) {
    const long n = static_cast<long>(values.size());
    // Indices count from 0 here. Only the first defined stretch is kept: for (undefined, 2, 9,
    // undefined, 3) and limits 0..5 the result is first = 1 and last = 2 with the values 2 and 5,
    // and the final 3 is left out.
    first = 0;
    while (first < n && !std::isfinite(values[static_cast<size_t>(first)]))
        ++first;
    last = first;
    while (last < n && std::isfinite(values[static_cast<size_t>(last)]))
        ++last;
    // Turns the index one past the stretch into that of its last value. If nothing was defined,
    // both indices stood at n, and this step makes last < first, the sign of an empty curve that
    // drawCurve tests.
    --last;
    // std::clamp needs ymin <= ymax. The callers see to that before they draw, by replacing an
    // empty range or by returning.
    for (long i = first; i <= last; ++i)
        values[static_cast<size_t>(i)] =
            static_cast<float>(std::clamp(static_cast<double>(values[static_cast<size_t>(i)]), ymin, ymax));
}

/// The curve of `numberOfPoints` values from xmin to xmax, clipped and drawn over its defined stretch.
void drawCurve(Graphics &g, std::vector<float> &values, double xmin, double xmax, double ymin, double ymax) {
    long first = 0, last = 0;
    clipCurve(values, ymin, ymax, first, last);
    if (last < first)
        return;
    // The values are spread evenly with one on each limit, so at least two are needed. Five values
    // over 0..8 lie 2 apart; a stretch from index 1 to 3 then runs from x = 2 to 8 − (5 − 1 − 3) ·
    // 2 = 6.
    const double step = (xmax - xmin) / (static_cast<double>(values.size()) - 1.0);
    Graphics_function(g, std::span<const float>(values.data(), values.size()), first, last, xmin + first * step,
                      xmax - (static_cast<double>(values.size()) - 1.0 - last) * step);
}

/// The checks and defaults of the filter-function drawings; false after a warning when nothing can be drawn.
bool checkDrawingRanges(const FilterBank &me, FilterBank_Scale ownScale, FilterBank_Scale horizontalScale,
                        long &fromFilter, long &toFilter, double &zmin, double &zmax, bool dbScale, double &ymin,
                        double &ymax, const char *caller) {
    if (fromFilter == 0)
        fromFilter = 1;
    if (toFilter == 0)
        toFilter = me.ny;
    // A reversed range selects the whole bank. This comes after the zeros are filled in, so 25..0
    // in a bank of 20 filters first becomes 25..20 and then 1..20.
    if (toFilter < fromFilter)
        fromFilter = 1, toFilter = me.ny;
    fromFilter = std::max(fromFilter, 1L);
    toFilter = std::min(toFilter, me.ny);
    // After the limiting above, this catches a range wholly outside the bank: 25..30 with 20
    // filters has become 25..20.
    if (fromFilter > toFilter) {
        Melder_warning("{}: Filter numbers must be in range [1, {}]", caller, me.ny);
        return false;
    }
    if (zmin < 0.0 || zmax < 0.0) {
        Melder_warning("{}: Frequencies must be positive.", caller);
        return false;
    }
    // The bank's limits are in its own scale and have to be converted, as zmin and zmax are in the
    // horizontal one.
    if (zmax <= zmin) {
        zmin = FilterBank_convertFrequency(me.ymin, ownScale, horizontalScale);
        zmax = FilterBank_convertFrequency(me.ymax, ownScale, horizontalScale);
    }
    // MelFilter_drawFilterFunctions and FormantFilter_drawFilterFunctions work out their decibel
    // floor by this same rule before they get here, so a changed default has to be changed there
    // too.
    if (ymax <= ymin) {
        ymin = dbScale ? -60.0 : 0.0;
        ymax = dbScale ? 0.0 : 1.0;
    }
    return true;
}

/// Every filter's value at 1000 points of the horizontal scale, as `value(filter centre, u)` of the point converted
/// to `pointScale`.
void drawFilterFunctions(const FilterBank &me, Graphics &g, FilterBank_Scale ownScale, FilterBank_Scale pointScale,
                         FilterBank_Scale frequencyScale, long fromFilter, long toFilter, double zmin, double zmax,
                         bool dbScale, double ymin, double ymax, bool garnish, const char *caller,
                         const std::function<double(double centre, double u)> &value) {
    // The check fills in the defaults through references to this function's own copies of the
    // arguments, so the callers' values stay as they were.
    if (!checkDrawingRanges(me, ownScale, frequencyScale, fromFilter, toFilter, zmin, zmax, dbScale, ymin, ymax,
                            caller))
        return;
    constexpr long numberOfPoints = 1000;
    std::vector<float> curve(numberOfPoints);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, zmin, zmax, ymin, ymax);
    for (long k = fromFilter; k <= toFilter; ++k) {
        // The centre is in the bank's own scale, whatever the scale of the axis or of the points;
        // `value` has to expect that.
        const double centre = me.y1 + (k - 1) * me.dy;
        for (long i = 0; i < numberOfPoints; ++i) {
            // Dividing by one less than the number of points puts the first point on zmin and the
            // last on zmax.
            const double x = zmin + i * (zmax - zmin) / (numberOfPoints - 1);
            const double u = FilterBank_convertFrequency(x, frequencyScale, pointScale);
            // A point without a counterpart in pointScale is marked undefined, and drawCurve then
            // leaves it out.
            curve[static_cast<size_t>(i)] =
                std::isfinite(u) ? static_cast<float>(value(centre, u)) : static_cast<float>(NUMundefined);
        }
        // Clipping changes the buffer in place. That does no harm to the next filter, which
        // refills all the points.
        drawCurve(g, curve, zmin, zmax, ymin, ymax);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeftEvery(g, 1.0, dbScale ? 10.0 : 1.0, true, true, false);
        Graphics_textLeft(g, true, dbScale ? "Amplitude (dB)" : "Amplitude");
        Graphics_textBottom(g, true, FilterBank_getFrequencyScaleLabel(frequencyScale));
    }
}

}  // namespace

void BarkFilter_drawSekeyHansonFilterFunctions(const BarkFilter &me, Graphics &g, FilterBank_Scale frequencyScale,
                                               long fromFilter, long toFilter, double zmin, double zmax, bool dbScale,
                                               double ymin, double ymax, bool garnish) {
    drawFilterFunctions(me, g, FilterBank_Scale::bark, FilterBank_Scale::bark, frequencyScale, fromFilter, toFilter,
                        zmin, zmax, dbScale, ymin, ymax, garnish, "BarkFilter_drawSekeyHansonFilterFunctions",
                        [dbScale](double centre, double u) {
                            // The 0.215 shifts the curve so that its top lies practically on the
                            // filter centre. The formula peaks at d = −0.21, where it gives 7 +
                            // 1.575 − 17.5 · 0.49 = 0 dB, so the top is 0.005 bark above the
                            // centre. Far from it the curve falls by about 10 dB per bark towards
                            // lower frequencies and 25 dB per bark towards higher ones.
                            const double d = u - centre - 0.215;
                            const double level = 7.0 - 7.5 * d - 17.5 * std::sqrt(0.196 + d * d);
                            return dbScale ? level : std::pow(10.0, level / 10.0);
                        });
}

void MelFilter_drawFilterFunctions(const MelFilter &me, Graphics &g, FilterBank_Scale frequencyScale, long fromFilter,
                                   long toFilter, double zmin, double zmax, bool dbScale, double ymin, double ymax,
                                   bool garnish) {
    // The lambda needs the floor now, while the default of ymin is filled in later and only in
    // drawFilterFunctions' own copy. The rule of checkDrawingRanges is therefore repeated here.
    const double dy = me.dy, floor = ymax > ymin ? ymin : (dbScale ? -60.0 : 0.0);
    // The centres are in mel but the points are asked for in hertz, because the amplitude below is
    // computed from corner frequencies in hertz.
    drawFilterFunctions(me, g, FilterBank_Scale::mel, FilterBank_Scale::hertz, frequencyScale, fromFilter, toFilter,
                        zmin, zmax, dbScale, ymin, ymax, garnish, "MelFilter_drawFilterFunctions",
                        [=](double centre, double u) {
                            // The corners lie one filter distance below and above the centre,
                            // measured in mel before conversion: a filter at 300 mel with a
                            // distance of 100 runs from 200 to 400 mel. Neighbouring filters thus
                            // reach zero at each other's centres.
                            const double a = NUMtriangularFilterAmplitude(
                                NUMmelToHertz2(centre - dy), NUMmelToHertz2(centre), NUMmelToHertz2(centre + dy), u);
                            return dbScale ? FilterBank_toDecibels(a, 10.0, floor) : a;
                        });
}

void FormantFilter_drawFilterFunctions(const FormantFilter &me, Graphics &g, double bandwidth,
                                       FilterBank_Scale frequencyScale, long fromFilter, long toFilter, double zmin,
                                       double zmax, bool dbScale, double ymin, double ymax, bool garnish) {
    if (bandwidth <= 0.0) {
        Melder_warning("{}: Bandwidth must be greater than zero.", "FormantFilter_drawFilterFunctions");
        return;
    }
    const double floor = ymax > ymin ? ymin : (dbScale ? -60.0 : 0.0);
    drawFilterFunctions(me, g, FilterBank_Scale::hertz, FilterBank_Scale::hertz, frequencyScale, fromFilter, toFilter,
                        zmin, zmax, dbScale, ymin, ymax, garnish, "FormantFilter_drawFilterFunctions",
                        [=](double centre, double u) {
                            // At 0 Hz the amplitude is set to 0 without calling the formula, and
                            // in dB it then becomes the floor.
                            const double a = u > 0.0 ? NUMformantFilterAmplitude(centre, bandwidth, u) : 0.0;
                            return dbScale ? FilterBank_toDecibels(a, 10.0, floor) : a;
                        });
}

void FilterBank_drawFrequencyScales(const FilterBank &me, Graphics &g, FilterBank_Scale horizontalScale, double xmin,
                                    double xmax, FilterBank_Scale verticalScale, double ymin, double ymax,
                                    bool garnish) {
    if (xmin < 0.0 || xmax < 0.0 || ymin < 0.0 || ymax < 0.0) {
        Melder_warning("{}: Frequencies must be >= 0.", "FilterBank_drawFrequencyScales");
        return;
    }
    const FilterBank_Scale ownScale = me.frequencyScale();
    // An empty horizontal range follows the vertical one if that is given, so that the curve spans
    // the picture; otherwise it is the range of the bank. It has to be settled first, because an
    // empty vertical range is derived from it below.
    if (xmin >= xmax) {
        double fmin = me.ymin, fmax = me.ymax;
        if (ymin < ymax) {
            fmin = FilterBank_convertFrequency(ymin, verticalScale, ownScale);
            fmax = FilterBank_convertFrequency(ymax, verticalScale, ownScale);
        }
        xmin = FilterBank_convertFrequency(fmin, ownScale, horizontalScale);
        xmax = FilterBank_convertFrequency(fmax, ownScale, horizontalScale);
    }
    if (ymin >= ymax) {
        ymin = FilterBank_convertFrequency(xmin, horizontalScale, verticalScale);
        ymax = FilterBank_convertFrequency(xmax, horizontalScale, verticalScale);
    }
    // Written as negations so that a limit that is not a number also ends the call, since
    // comparisons with it are false.
    if (!(xmin < xmax) || !(ymin < ymax))
        return;
    constexpr long numberOfPoints = 2000;
    std::vector<float> curve(numberOfPoints);
    for (long i = 0; i < numberOfPoints; ++i)
        curve[static_cast<size_t>(i)] = static_cast<float>(FilterBank_convertFrequency(
            xmin + i * (xmax - xmin) / (numberOfPoints - 1), horizontalScale, verticalScale));
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    // With both ranges given, parts of the curve beyond ymin..ymax are flattened onto the edge.
    drawCurve(g, curve, xmin, xmax, ymin, ymax);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_textLeft(g, true, FilterBank_getFrequencyScaleLabel(verticalScale));
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_textBottom(g, true, FilterBank_getFrequencyScaleLabel(horizontalScale));
    }
}

void FilterBank_drawSpectrumSlice(const FilterBank &me, Graphics &g, double t, double fmin, double fmax, double minimum,
                                  double maximum, const char *xLabel, bool garnish) {
    if (fmin >= fmax)
        fmin = me.ymin, fmax = me.ymax;
    long ifmin = 0, ifmax = 0;
    // A time before the first or after the last frame takes that outermost frame.
    const long column = std::clamp(Matrix_getNearestColumnToX(me, t), 1L, me.nx);
    // Returning when no filter lies in the range also ensures that the slice has at least one
    // value, which the dereferencing of the minimum and maximum below relies on.
    if (Matrix_windowToRowRange(me, fmin, fmax, ifmin, ifmax) == 0)
        return;
    std::vector<float> slice;
    for (long j = ifmin; j <= ifmax; ++j)
        slice.push_back(me.z[j][column]);
    if (minimum >= maximum) {
        const auto [lowest, highest] = std::minmax_element(slice.begin(), slice.end());
        minimum = *lowest, maximum = *highest;
        // A flat slice would give a window of no height; with all levels at 50 the range becomes
        // 49..51.
        if (minimum == maximum)
            minimum -= 1.0, maximum += 1.0;
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, fmin, fmax, minimum, maximum);
    // The slice is a copy, so limiting its values leaves the bank's levels unchanged.
    for (float &value : slice)
        value = static_cast<float>(std::clamp(static_cast<double>(value), minimum, maximum));
    // Index 0 of the slice is filter ifmin. The curve runs between the centres of the first and
    // last filter, which may lie inside fmin..fmax and leave a margin at the sides.
    Graphics_function(g, std::span<const float>(slice.data(), slice.size()), 0, static_cast<long>(slice.size()) - 1,
                      Matrix_getYOfRow(me, ifmin), Matrix_getYOfRow(me, ifmax));
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
        if (xLabel)
            Graphics_textBottom(g, false, xLabel);
    }
}
