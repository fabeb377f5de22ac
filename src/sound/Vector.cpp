/*
 * Answers queries about one row of samples on an x grid and changes their values in place. A query
 * usually resolves an empty range to the whole domain, turns it into sample indices and reduces
 * those samples to one number, undefined when too few lie inside. The extremum functions share one
 * search that returns value and x together, with a bool for the direction. Vector_getMean is
 * different: it takes the interpolated mean of Sampled_getMean, not an average over samples.
 */
#include "sound/Vector.h"

#include "sys/num/Interpolation.h"

#include <cmath>

constinit const ClassRecord classVector = ClassRecord::of<Vector, Matrix>();

namespace {

// Frames with exactly this value are left out of the Harmonicity statistics; -200 is exact in
// float, so comparing with != is reliable.
constexpr float silentFrame = -200.0f;

// Codes 3 and 4 stand for sinc depths; every other code is passed on unchanged.
long sincDepth(long interpolation) {
    return interpolation == 3   ? NUM_VALUE_INTERPOLATE_SINC70
           : interpolation == 4 ? NUM_VALUE_INTERPOLATE_SINC700
                                : interpolation;
}

void wholeDomainIfEmpty(const Vector &me, double &xmin, double &xmax) {
    if (xmax <= xmin) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
}

SampledExtremum extremum(const Vector &me, double xmin, double xmax, long interpolation, bool isMaximum) {
    wholeDomainIfEmpty(me, xmin, xmax);
    const auto better = [isMaximum](double a, double b) { return isMaximum ? a > b : a < b; };
    long imin, imax;
    SampledExtremum result;
    // No sample lies in the range, as when it falls between two neighbouring samples. The better
    // of the values at its two ends is taken, with the midpoint as x when they are equal.
    if (Sampled_windowToIndexRange(me, xmin, xmax, imin, imax) == 0) {
        const long code = interpolation > 0 ? 1 : 0;
        const double a = Vector_getValueAtX(me, xmin, code), b = Vector_getValueAtX(me, xmax, code);
        result.value = better(a, b) ? a : b;
        result.x = a == b ? 0.5 * (xmin + xmax) : better(a, b) ? xmin : xmax;
        return result;
    }
    ArrayView<const float> y = me.z[1];
    // The first and last sample in the range compete unrefined, since they need not be local
    // extrema.
    double best = y[imin], position = imin;
    if (better(y[imax], best)) {
        best = y[imax];
        position = imax;
    }
    // The loop reads both neighbours of i, so samples 1 and nx are left out.
    imin = std::max(imin, 2L);
    imax = std::min(imax, me.nx - 1);
    for (long i = imin; i <= imax; ++i) {
        // Strict on the left and loose on the right, so a flat top counts once: in 1, 3, 3, 2 only
        // the first 3 passes.
        if (better(y[i], y[i - 1]) && !better(y[i + 1], y[i])) {
            double refined;
            const double value = NUMimproveExtremum_f(y, i, interpolation, &refined, isMaximum);
            if (better(value, best)) {
                best = value;
                position = refined;
            }
        }
    }
    result.value = best;
    // position is a fractional index counted from 1. The neighbours used for refining may lie
    // outside the range, so the refined x is pulled back into it.
    result.x = std::clamp((position - 1.0) * me.dx + me.x1, xmin, xmax);
    return result;
}

/// The samples whose x lies in the range, an empty range meaning the whole domain.
ArrayView<const float> samplesInRange(const Vector &me, double xmin, double xmax) {
    wholeDomainIfEmpty(me, xmin, xmax);
    long imin, imax;
    if (Sampled_windowToIndexRange(me, xmin, xmax, imin, imax) == 0)
        return {};
    return me.z[1].part(imin, imax);
}

double sumOfSquares(ArrayView<const float> y) {
    double sum = 0.0;
    for (const float value : y)
        sum += static_cast<double>(value) * value;
    return sum;
}

}  // namespace

std::optional<double> Vector::valueAtColumn(long column) const {
    return column >= 1 && column <= nx ? z[1][column] : 0.0;
}

bool Vector::valuesAtColumns(ArrayView<double> values) const {
    return Matrix::valuesAtCells(1, values);
}

std::optional<double> Vector::valueAtX(double x) const {
    // r is a fractional index: 3.25 gives 0.75 of sample 3 plus 0.25 of sample 4. Neighbours
    // outside 1..nx count as 0, so the value fades to 0 within one period beyond either end.
    const double r = (x - x1) / dx + 1.0;
    const long i = NUMfloor(r);
    const double f = r - i;
    const double left = i >= 1 && i <= nx ? z[1][i] : 0.0;
    const double right = i >= 0 && i < nx ? z[1][i + 1] : 0.0;
    return right * f + left * (1.0 - f);
}

double Vector::valueAtSample(long isample, long ilevel, int unit) const {
    if (isample < 1 || isample > nx)
        return NUMundefined;
    const double value = z[1][isample];
    return NUMdefined(value) ? units().convertToUnit(value, ilevel, unit) : value;
}

double Vector_getValueAtX(const Vector &me, double x, long interpolation) {
    // Valid x reaches half a period beyond the outer sample centres: x1 = 0.005, dx = 0.01 and nx
    // = 100 give 0 to 1.
    const double leftEdge = me.x1 - 0.5 * me.dx, rightEdge = leftEdge + me.nx * me.dx;
    // The negated test also catches an x that is NaN.
    if (!(x >= leftEdge && x <= rightEdge))
        return NUMundefined;
    return NUMinterpolate_sinc_f(me.z[1], Sampled_getIndexFromX(me, x), sincDepth(interpolation));
}

SampledExtremum Vector_getMinimumAndX(const Vector &me, double xmin, double xmax, long interpolation) {
    return extremum(me, xmin, xmax, interpolation, false);
}
SampledExtremum Vector_getMaximumAndX(const Vector &me, double xmin, double xmax, long interpolation) {
    return extremum(me, xmin, xmax, interpolation, true);
}
double Vector_getMinimum(const Vector &me, double xmin, double xmax, long interpolation) {
    return Vector_getMinimumAndX(me, xmin, xmax, interpolation).value;
}
double Vector_getXOfMinimum(const Vector &me, double xmin, double xmax, long interpolation) {
    return Vector_getMinimumAndX(me, xmin, xmax, interpolation).x;
}
double Vector_getMaximum(const Vector &me, double xmin, double xmax, long interpolation) {
    return Vector_getMaximumAndX(me, xmin, xmax, interpolation).value;
}
double Vector_getXOfMaximum(const Vector &me, double xmin, double xmax, long interpolation) {
    return Vector_getMaximumAndX(me, xmin, xmax, interpolation).x;
}
double Vector_getAbsoluteExtremum(const Vector &me, double xmin, double xmax, long interpolation) {
    const double minimum = std::fabs(Vector_getMinimum(me, xmin, xmax, interpolation));
    const double maximum = std::fabs(Vector_getMaximum(me, xmin, xmax, interpolation));
    return std::max(minimum, maximum);
}

double Vector_getMean(const Vector &me, double xmin, double xmax) {
    return Sampled_getMean(me, xmin, xmax, 0, 0, true);
}

double Vector_getStandardDeviation(const Vector &me, double xmin, double xmax) {
    // Settled here so that the samples and the mean below use the same range.
    wholeDomainIfEmpty(me, xmin, xmax);
    const ArrayView<const float> y = samplesInRange(me, xmin, xmax);
    if (y.size() < 2)
        return NUMundefined;
    const double mean = Vector_getMean(me, xmin, xmax);
    double sum = 0.0;
    for (const float value : y)
        sum += (value - mean) * (value - mean);
    return std::sqrt(sum / (y.size() - 1));
}

double Vector_getRootMeanSquare(const Vector &me, double xmin, double xmax) {
    const ArrayView<const float> y = samplesInRange(me, xmin, xmax);
    return y.empty() ? NUMundefined : std::sqrt(sumOfSquares(y) / y.size());
}

double Vector_getEnergy(const Vector &me, double xmin, double xmax) {
    const ArrayView<const float> y = samplesInRange(me, xmin, xmax);
    // Each sample counts with a full dx, even if the range cuts through its cell.
    return y.empty() ? NUMundefined : sumOfSquares(y) * me.dx;
}

double Vector_getPower(const Vector &me, double xmin, double xmax) {
    const ArrayView<const float> y = samplesInRange(me, xmin, xmax);
    return y.empty() ? NUMundefined : sumOfSquares(y) / y.size();
}

void Vector_addScalar(Vector &me, double number) {
    const float term = static_cast<float>(number);
    for (float &value : me.z[1])
        value += term;
}

void Vector_subtractMean(Vector &me) {
    // The empty range 0 to 0 stands for the whole domain.
    Vector_addScalar(me, -Vector_getMean(me, 0.0, 0.0));
}

void Vector_multiplyByScalar(Vector &me, double number) {
    const float factor = static_cast<float>(number);
    for (float &value : me.z[1])
        value *= factor;
}

void Vector_scalePeak(Vector &me, double scale) {
    double extremum = 0.0;
    for (const float value : me.z[1])
        extremum = std::max(extremum, std::fabs(static_cast<double>(value)));
    // Avoids dividing by 0 below. Otherwise a peak of -0.5 with scale 0.99 gives a factor of 1.98,
    // and the peak keeps its sign.
    if (extremum == 0.0)
        return;
    const double factor = scale / extremum;
    for (float &value : me.z[1])
        value = static_cast<float>(value * factor);
}

double Harmonicity_getMean(const Vector &me, double tmin, double tmax) {
    double sum = 0.0;
    long count = 0;
    for (const float value : samplesInRange(me, tmin, tmax))
        if (value != silentFrame) {
            sum += value;
            ++count;
        }
    return count > 0 ? sum / count : NUMundefined;
}

double Harmonicity_getStandardDeviation(const Vector &me, double tmin, double tmax) {
    // Undefined if no frame is left, but then nothing is summed and the count below 2 makes the
    // result undefined as well.
    const double mean = Harmonicity_getMean(me, tmin, tmax);
    double sum = 0.0;
    long count = 0;
    for (const float value : samplesInRange(me, tmin, tmax))
        if (value != silentFrame) {
            sum += (value - mean) * (value - mean);
            ++count;
        }
    return count < 2 ? NUMundefined : std::sqrt(sum / (count - 1));
}
