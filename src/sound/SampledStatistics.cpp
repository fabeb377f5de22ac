/*
 * Computes sums, means, integrals, standard deviations, quantiles and extremes of a sampled object
 * over a range of x, leaving undefined samples out. The summing functions go through walk, which
 * settles and clips the range and then sums with or without interpolation, counting lengths in
 * samples rather than in x. The standard deviation walks twice, first for the mean and then over
 * squared deviations, which ValueOf supplies in place of the values. Extremes share one search for
 * both directions, and the quantile sorts a copy of the values.
 */
#include "sound/SampledStatistics.h"

#include "sys/num/Interpolation.h"
#include "sys/num/Quantiles.h"
#include "sys/num/Sorting.h"

#include <cmath>

namespace {

/// The value of sample i as the sums see it: the value itself, or its squared deviation from a mean.
struct ValueOf {
    const Sampled &me;
    long ilevel;
    int unit;
    const double *mean;  ///< null for the values themselves

    // Goes through the bounds-checked getter, so the sums may ask for sample 0 or nx + 1 and get
    // undefined.
    double operator()(long i) const {
        const double value = Sampled_getValueAtIndex(me, i, ilevel, unit);
        if (!mean || !NUMdefined(value))
            return value;
        const double deviation = value - *mean;
        return deviation * deviation;
    }
};

void add(SampledSum &result, double weight, double value) {
    result.definedLength += weight;
    result.sum += weight * value;
}

// Sample i stands for the indices i - 0.5 to i + 0.5, and an edge sample counts for the part
// inside the range. From 2.3 to 5.1, samples 3 and 4 weigh 1, sample 2 weighs 0.2 and sample 5
// weighs 0.6, together 2.8.
SampledSum sumWithoutInterpolation(const Sampled &me, double xmin, double xmax, const ValueOf &valueAt) {
    SampledSum result;
    const double rmin = Sampled_getIndexFromX(me, xmin), rmax = Sampled_getIndexFromX(me, xmax);
    if (rmax < 0.5 || rmin >= me.nx + 0.5)
        return result;
    // 0 and nx + 1 stand for an end beyond the samples; the loop then takes the outermost sample
    // whole and the edge steps below skip that side.
    const long imin = rmin < 0.5 ? 0 : NUMfloor(rmin + 0.5);
    const long imax = rmax < me.nx + 0.5 ? NUMfloor(rmax + 0.5) : me.nx + 1;
    for (long i = imin + 1; i < imax; ++i)
        if (const double value = valueAt(i); NUMdefined(value))
            add(result, 1.0, value);
    // Both ends lie in one sample: 3.1 to 3.4 weighs 0.3. Falling through to the two edge steps
    // would give 0.4 + 0.9.
    if (imin == imax) {
        if (const double value = valueAt(imin); NUMdefined(value))
            add(result, rmax - rmin, value);
        return result;
    }
    if (imin > 0)
        if (const double value = valueAt(imin); NUMdefined(value))
            add(result, imin - rmin + 0.5, value);
    if (imax <= me.nx)
        if (const double value = valueAt(imax); NUMdefined(value))
            add(result, rmax - imax + 0.5, value);
    return result;
}

/// The part of the range between an edge sample (value v) and its outer neighbour (value p), `phase` samples long.
void addEdge(SampledSum &result, double phase, double v, double p) {
    // With no value at the edge sample, the neighbour is held over the half sample nearest to it:
    // a phase of 0.8 adds 0.3 of p.
    if (!NUMdefined(v)) {
        if (NUMdefined(p) && phase > 0.5)
            add(result, phase - 0.5, p);
        return;
    }
    result.definedLength -= 0.5;  // half of the edge sample's weight lies outside its own x
    result.sum -= 0.5 * v;
    if (!NUMdefined(p)) {
        // Without a neighbour the edge value is held, but for no more than half a sample.
        add(result, std::min(phase, 0.5), v);
    } else {
        result.definedLength += phase;
        // The mean height of the line from v towards p, times its length: v 2, p 6 and phase 0.5
        // give 3 * 0.5 = 1.5.
        result.sum += (phase * 0.5 * (p - v) + v) * phase;
    }
}

SampledSum sumWithInterpolation(const Sampled &me, double xmin, double xmax, const ValueOf &valueAt) {
    SampledSum result;
    long imin, imax;
    if (Sampled_windowToIndexRange(me, xmin, xmax, imin, imax) > 0) {
        for (long i = imin; i <= imax; ++i)
            if (const double value = valueAt(i); NUMdefined(value))
                add(result, 1.0, value);
        // If the range starts at or before the left border of sample 1, the full weight from the
        // loop is already right.
        if (xmin > me.x1 - 0.5 * me.dx) {
            const double phase = ((imin - 1) * me.dx + me.x1 - xmin) / me.dx;
            addEdge(result, phase, valueAt(imin), valueAt(imin - 1));
        }
        if (xmax < me.nx * me.dx + (me.x1 - 0.5 * me.dx)) {
            const double phase = (xmax - ((imax - 1) * me.dx + me.x1)) / me.dx;
            addEdge(result, phase, valueAt(imax), valueAt(imax + 1));
        }
        return result;
    }
    // The indices are adjacent when the range falls between two neighbouring centres, or within
    // one step outside the outermost one; farther out there is nothing to hold.
    if (imin != imax + 1)
        return result;
    const double left = valueAt(imax), right = valueAt(imin);
    const double xleft = (imax - 1) * me.dx + me.x1;
    // Both phases count in samples from the left centre.
    double phase1 = (xmin - xleft) / me.dx, phase2 = (xmax - xleft) / me.dx;
    if (!NUMdefined(left)) {
        if (NUMdefined(right) && phase2 > 0.5) {
            // The right value is held only from halfway, so phases 0.3 and 0.9 give it a weight of
            // 0.4.
            phase1 = std::max(phase1, 0.5);
            add(result, phase2 - phase1, right);
        }
    } else if (!NUMdefined(right)) {
        if (phase1 < 0.5) {
            phase2 = std::min(phase2, 0.5);
            add(result, phase2 - phase1, left);
        }
    } else {
        const double d = phase2 - phase1;
        result.definedLength += d;
        // The mean of a straight line is its height in the middle: phases 0.2 and 0.6 between 10
        // and 20 give 0.4 * 14 = 5.6.
        result.sum += d * ((phase1 + phase2) * 0.5 * (right - left) + left);
    }
    return result;
}

SampledSum walk(const Sampled &me, double xmin, double xmax, const ValueOf &valueAt, bool interpolate) {
    Function_defaultRange(me, xmin, xmax);
    if (!Function_clipRange(me, xmin, xmax))
        return {};
    return interpolate ? sumWithInterpolation(me, xmin, xmax, valueAt)
                       : sumWithoutInterpolation(me, xmin, xmax, valueAt);
}

SampledExtremum extremum(const Sampled &me, double xmin, double xmax, long ilevel, int unit, bool interpolate,
                         bool isMaximum) {
    if (!NUMdefined(xmin) || !NUMdefined(xmax))
        return {};
    Function_defaultRange(me, xmin, xmax);
    if (!Function_clipRange(me, xmin, xmax))
        return {};
    const double none = isMaximum ? -1e301 : 1e301;
    // Strict, so on a tie the candidate found first stays.
    const auto better = [isMaximum](double a, double b) { return isMaximum ? a > b : a < b; };
    double best = none, x = 0.0;
    long imin, imax;
    const long n = Sampled_windowToIndexRange(me, xmin, xmax, imin, imax);
    // An interpolated curve that is still rising or falling at an end of the range has its extreme
    // there, not at a sample.
    const auto competeAtEnds = [&] {
        const double startValue = Sampled_getValueAtX(me, xmin, ilevel, unit, interpolate);
        const double endValue = Sampled_getValueAtX(me, xmax, ilevel, unit, interpolate);
        if (NUMdefined(startValue) && better(startValue, best)) {
            best = startValue;
            x = xmin;
        }
        if (NUMdefined(endValue) && better(endValue, best)) {
            best = endValue;
            x = xmax;
        }
    };
    if (n == 0) {
        competeAtEnds();
    } else {
        double position = 0.0;
        for (long i = imin; i <= imax; ++i) {
            const double v = me.valueAtSample(i, ilevel, unit);
            if (!NUMdefined(v))
                continue;
            // The neighbours may lie outside the range, so that a peak at its edge is still
            // refined.
            const double p = i < 2 ? NUMundefined : me.valueAtSample(i - 1, ilevel, unit);
            const double q = i >= me.nx ? NUMundefined : me.valueAtSample(i + 1, ilevel, unit);
            if (!interpolate || !NUMdefined(p) || !NUMdefined(q)) {
                if (better(v, best)) {
                    best = v;
                    position = i;
                }
            } else if (better(v, p) && !better(q, v)) {
                // Strictly better than the left neighbour but only as good as the right one
                // suffices, so a flat top such as 1, 3, 3, 1 is refined once, at its first sample.
                const double three[] = {p, v, q};
                double refined;
                const double value = NUMimproveExtremum_d(ArrayView<const double>(three, 3), 2,
                                                          NUM_PEAK_INTERPOLATE_PARABOLIC, &refined, isMaximum);
                if (better(value, best)) {
                    best = value;
                    // Place 2 of the three is sample i: a refined place of 2.25 at sample 7 means
                    // 7.25.
                    position = i + (refined - 2.0);
                }
            }
        }
        // Computed before the ends compete, as they overwrite x when they win.
        x = (position - 1.0) * me.dx + me.x1;
        if (interpolate)
            competeAtEnds();
        // A refined peak can fall just outside the range; its x is moved to the border and its
        // value kept.
        x = std::clamp(x, xmin, xmax);
    }
    if (best == none)
        return {};
    return {best, x};
}

}  // namespace

SampledSum Sampled_getSumAndDefinedLength(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                          bool interpolate) {
    return walk(me, xmin, xmax, ValueOf{me, ilevel, unit, nullptr}, interpolate);
}

namespace {

/// The same walk over the squared deviations from `mean` (with interpolation these are interpolated, not the values).
SampledSum Sampled_getSumOfSquaresAndDefinedLength(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                                   double mean, bool interpolate) {
    return walk(me, xmin, xmax, ValueOf{me, ilevel, unit, &mean}, interpolate);
}

}  // namespace

double Sampled_getMean(const Sampled &me, double xmin, double xmax, long ilevel, int unit, bool interpolate) {
    const SampledSum sum = Sampled_getSumAndDefinedLength(me, xmin, xmax, ilevel, unit, interpolate);
    // Divides by the length that has values, not by that of the range, so gaps do not pull the
    // mean towards 0.
    return sum.definedLength > 0.0 ? sum.sum / sum.definedLength : NUMundefined;
}

double Sampled_getMeanInStandardUnit(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                     bool interpolate) {
    // The average is taken in the unit and then converted: in a base-10 logarithm, 10 and 1000
    // average to 100, not 505.
    return FunctionClass_unitToStandard(me.classRecord(), Sampled_getMean(me, xmin, xmax, ilevel, unit, interpolate),
                                        ilevel, unit);
}

double Sampled_getIntegral(const Sampled &me, double xmin, double xmax, long ilevel, int unit, bool interpolate) {
    // The sum counts in samples, hence the factor dx. Gaps add nothing, and a range without values
    // gives 0 rather than undefined.
    return Sampled_getSumAndDefinedLength(me, xmin, xmax, ilevel, unit, interpolate).sum * me.dx;
}

double Sampled_getStandardDeviation(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                    bool interpolate) {
    const SampledSum sum = Sampled_getSumAndDefinedLength(me, xmin, xmax, ilevel, unit, interpolate);
    // Also keeps the divisor below at 1 or more.
    if (sum.definedLength < 2.0)
        return NUMundefined;
    const double mean = sum.sum / sum.definedLength;
    // The same range and samples give the same length again; the values 1, 2 and 3 yield squares
    // of 2 over 3 - 1, a deviation of 1.
    const SampledSum squares = Sampled_getSumOfSquaresAndDefinedLength(me, xmin, xmax, ilevel, unit, mean, interpolate);
    return std::sqrt(squares.sum / (squares.definedLength - 1.0));
}

double Sampled_getStandardDeviationInStandardUnit(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                                  bool interpolate) {
    return FunctionClass_unitToStandard(
        me.classRecord(), Sampled_getStandardDeviation(me, xmin, xmax, ilevel, unit, interpolate), ilevel, unit);
}

double Sampled_getQuantile(const Sampled &me, double xmin, double xmax, double quantile, long ilevel, int unit) {
    Function_defaultRange(me, xmin, xmax);
    if (!Function_clipRange(me, xmin, xmax))
        return NUMundefined;
    long imin, imax;
    // Only centres inside the range count, unweighted: with centres at 0.1 and 0.2, the range 0.12
    // to 0.18 is undefined although the sums would find a value there.
    if (Sampled_windowToIndexRange(me, xmin, xmax, imin, imax) == 0)
        return NUMundefined;
    Array<double> values;
    values.reserve(imax - imin + 1);
    for (long i = imin; i <= imax; ++i)
        if (const double value = me.valueAtSample(i, ilevel, unit); NUMdefined(value))
            values.append(value);
    if (values.empty())
        return NUMundefined;
    NUMsort_d(values);
    return NUMquantile_d(values, quantile);
}

SampledExtremum Sampled_getMinimumAndX(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                       bool interpolate) {
    return extremum(me, xmin, xmax, ilevel, unit, interpolate, false);
}

SampledExtremum Sampled_getMaximumAndX(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                       bool interpolate) {
    return extremum(me, xmin, xmax, ilevel, unit, interpolate, true);
}

double Sampled_getMinimum(const Sampled &me, double xmin, double xmax, long ilevel, int unit, bool interpolate) {
    return Sampled_getMinimumAndX(me, xmin, xmax, ilevel, unit, interpolate).value;
}
