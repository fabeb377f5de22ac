#include "sys/num/Interpolation.h"

#include "sys/Numbers.h"
#include "sys/num/Minimization.h"
#include "sys/num/SimdVector.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

/// The cosine and sine of x, by their Taylor series where |x| <= 0.2 (to well within rounding there, and much faster
/// than a call), else by the library.
inline void cosineAndSine(double x, double &cosine, double &sine) {
    if (std::fabs(x) > 0.2) {
        cosine = std::cos(x);
        sine = std::sin(x);
        return;
    }
    // The coefficients are ±1/n!, in Horner's form.
    const double x2 = x * x;
    sine = x * (1.0 + x2 * (-1.6666666666666666e-1 +
                            x2 * (8.3333333333333332e-3 +
                                  x2 * (-1.9841269841269841e-4 +
                                        x2 * (2.7557319223985893e-6 +
                                              x2 * (-2.505210838544172e-8 + x2 * 1.6059043836821613e-10))))));
    cosine = 1.0 + x2 * (-0.5 + x2 * (4.1666666666666664e-2 +
                                      x2 * (-1.3888888888888889e-3 +
                                            x2 * (2.4801587301587302e-5 +
                                                  x2 * (-2.7557319223985888e-7 +
                                                        x2 * (2.08767569878681e-9 - x2 * 1.1470745597729725e-11))))));
}

/// sin(π φ) for 0 < φ < 1, by the Taylor series of sin on 0..π/2, to which the symmetry about φ = 1/2 brings it;
/// within rounding, and much faster than a call.
inline double sinOfPiTimes(double phi) {
    const double theta = NUMpi * (phi <= 0.5 ? phi : 1.0 - phi), x2 = theta * theta;
    double sum = -1.0 / 25852016738884976640000.0;  // -1/23!
    for (const double coefficient :
         {1.0 / 51090942171709440000.0, -1.0 / 121645100408832000.0, 1.0 / 355687428096000.0, -1.0 / 1307674368000.0,
          1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0, 1.0})
        sum = coefficient + x2 * sum;
    return theta * sum;
}

/// Four samples from y[index] on, or from y[index] back when step is -1, in lanes 0..3; lanes from `available` on are
/// 0 and read nothing.
template <class T>
[[gnu::always_inline]] inline SimdVector loadFour(const T *y, long index, long step, long available) {
    SimdVector v;
    if (available >= SimdVector_lanes) {
        const T *first = step > 0 ? y + index : y + index - 3;
        if constexpr (std::is_same_v<T, double>) {
            v = SimdVector_load(first);
        } else {
            for (long lane = 0; lane < SimdVector_lanes; ++lane)
                v[lane] = first[lane];
        }
        return step > 0 ? v : SimdVector_reverse(v);
    }
    for (long lane = 0; lane < SimdVector_lanes; ++lane)
        v[lane] = lane < available ? y[index + lane * step] : 0.0;
    return v;
}

/// Σ y[ix] · sinc(a) · ½(1 + cos aa) over ix = first, first + step, ... for `count` samples, where a grows by π and
/// aa by π / width from sample to sample, starting at a / width; halfsina is ½ sin a at the start. Eight samples are
/// summed at a time, in two blocks of four lanes, the last eight with zeros for the samples beyond the count: the
/// window's cosine turns by a rotation of eight steps, not by a call for each sample; sin a only changes its sign; and
/// one division gives the reciprocals of both blocks' a. The state between two steps of eight is kept here, so that
/// the two halves of an interpolation can be summed side by side, each as on its own: most of the time of one half
/// goes into waiting for its start-up and for each rotation.
template <class T>
struct SincHalf {
    static constexpr long block = SimdVector_lanes, step8 = 2 * SimdVector_lanes;
    const T *y;
    long first, step;
    double cos8, sin8;
    SimdVector cosines1, sines1, cosines2, sines2, as1, halfsines, sum1{}, sum2{};

    [[gnu::always_inline]] SincHalf(const T *y, long first, long step, double a, double halfsina, double width)
        : y(y), first(first), step(step) {
        double cosdaa, sindaa, cosaa, sinaa;
        cosineAndSine(NUMpi / width, cosdaa, sindaa);
        cosineAndSine(a / width, cosaa, sinaa);
        // The lanes start at aa, aa + daa, aa + 2 daa, aa + 3 daa, and four steps further for the second block.
        const double cos2 = cosdaa * cosdaa - sindaa * sindaa, sin2 = 2.0 * sindaa * cosdaa;
        const double cos3 = cos2 * cosdaa - sin2 * sindaa, sin3 = sin2 * cosdaa + cos2 * sindaa;
        const double cos4 = cos2 * cos2 - sin2 * sin2, sin4 = 2.0 * sin2 * cos2;
        cos8 = cos4 * cos4 - sin4 * sin4;
        sin8 = 2.0 * sin4 * cos4;
        const SimdVector laneCos = {1.0, cosdaa, cos2, cos3}, laneSin = {0.0, sindaa, sin2, sin3};
        cosines1 = cosaa * laneCos - sinaa * laneSin;
        sines1 = sinaa * laneCos + cosaa * laneSin;
        cosines2 = cosines1 * cos4 - sines1 * sin4;
        sines2 = sines1 * cos4 + cosines1 * sin4;
        as1 = a + SimdVector{0.0, 1.0, 2.0, 3.0} * NUMpi;
        halfsines = SimdVector{halfsina, -halfsina, halfsina, -halfsina};
    }

    /// Samples i..i + 7 of the count.
    [[gnu::always_inline]] void add(long i, long count) {
        const SimdVector as2 = as1 + block * NUMpi;
        const SimdVector reciprocalOfProduct = halfsines / (as1 * as2);
        sum1 += loadFour(y, first + i * step, step, count - i) * (as2 * reciprocalOfProduct) * (1.0 + cosines1);
        sum2 += loadFour(y, first + (i + block) * step, step, count - i - block) * (as1 * reciprocalOfProduct) *
                (1.0 + cosines2);
        as1 += step8 * NUMpi;
        const SimdVector nextcos1 = cosines1 * cos8 - sines1 * sin8, nextcos2 = cosines2 * cos8 - sines2 * sin8;
        sines1 = sines1 * cos8 + cosines1 * sin8;
        sines2 = sines2 * cos8 + cosines2 * sin8;
        cosines1 = nextcos1;
        cosines2 = nextcos2;
    }

    [[gnu::always_inline]] double total() const {
        const SimdVector sum = sum1 + sum2;
        return (sum[0] + sum[1]) + (sum[2] + sum[3]);
    }
};

/// The left half (from y[leftFirst] back) plus the right half (from y[rightFirst] on) of `count` samples each, with
/// the starting a and the width of each and the halfsina that they share.
template <class T>
NUM_BOTH_VECTOR_WIDTHS double sincHalves(const T *y, long leftFirst, long rightFirst, long count, double aLeft,
                                         double aRight, double halfsina, double leftWidth, double rightWidth) {
    SincHalf<T> left(y, leftFirst, -1, aLeft, halfsina, leftWidth),
        right(y, rightFirst, +1, aRight, halfsina, rightWidth);
    for (long i = 0; i < count; i += SincHalf<T>::step8) {
        left.add(i, count);
        right.add(i, count);
    }
    return left.total() + right.total();
}

/// `sincHalves` at three positions between the same two samples, each as on its own, side by side.
template <class T>
NUM_BOTH_VECTOR_WIDTHS void sincHalvesAtThree(const T *y, long leftFirst, long rightFirst, long count,
                                              const double (&aLeft)[3], const double (&aRight)[3],
                                              const double (&halfsina)[3], const double (&leftWidth)[3],
                                              const double (&rightWidth)[3], double (&result)[3]) {
    SincHalf<T> left0(y, leftFirst, -1, aLeft[0], halfsina[0], leftWidth[0]),
        right0(y, rightFirst, +1, aRight[0], halfsina[0], rightWidth[0]);
    SincHalf<T> left1(y, leftFirst, -1, aLeft[1], halfsina[1], leftWidth[1]),
        right1(y, rightFirst, +1, aRight[1], halfsina[1], rightWidth[1]);
    SincHalf<T> left2(y, leftFirst, -1, aLeft[2], halfsina[2], leftWidth[2]),
        right2(y, rightFirst, +1, aRight[2], halfsina[2], rightWidth[2]);
    for (long i = 0; i < count; i += SincHalf<T>::step8) {
        left0.add(i, count);
        right0.add(i, count);
        left1.add(i, count);
        right1.add(i, count);
        left2.add(i, count);
        right2.add(i, count);
    }
    result[0] = left0.total() + right0.total();
    result[1] = left1.total() + right1.total();
    result[2] = left2.total() + right2.total();
}

template <class T>
double interpolateSinc(ArrayView<const T> y, double x, long maxDepth) {
    const long nx = y.size();
    if (nx < 1 || std::isnan(x))
        return NUMundefined;
    Melder_assert(y.lo() == 1);
    const long midleft = NUMfloor(x), midright = midleft + 1;
    if (x > nx)
        return y[nx];
    if (x < 1)
        return y[1];
    if (x == midleft)
        return y[midleft];
    if (maxDepth > midright - 1)
        maxDepth = midright - 1;
    if (maxDepth > nx - midleft)
        maxDepth = nx - midleft;
    if (maxDepth <= NUM_VALUE_INTERPOLATE_NEAREST)
        return y[NUMfloor(x + 0.5)];
    if (maxDepth == NUM_VALUE_INTERPOLATE_LINEAR)
        return y[midleft] + (x - midleft) * (y[midright] - y[midleft]);
    if (maxDepth == NUM_VALUE_INTERPOLATE_CUBIC) {
        const double yl = y[midleft], yr = y[midright];
        const double dyl = 0.5 * (yr - y[midleft - 1]), dyr = 0.5 * (y[midright + 1] - yl);
        const double fil = x - midleft, fir = midright - x;
        return yl * fir + yr * fil - fil * fir * (0.5 * (dyr - dyl) + (fil - 0.5) * (dyl + dyr - 2 * (yr - yl)));
    }
    // The window of each half reaches one sample beyond the last sample used, so that sample still counts. The
    // sines of both halves start alike, since sin(π (midright − x)) = sin(π − π (x − midleft)).
    const long left = midright - maxDepth, right = midleft + maxDepth;
    const double aLeft = NUMpi * (x - midleft), halfsina = 0.5 * sinOfPiTimes(x - midleft);
    const T *samples = y.data();  // sample ix is samples[ix - 1]
    // Both halves hold maxDepth samples.
    return sincHalves(samples, midleft - 1, midright - 1, maxDepth, aLeft, NUMpi * (midright - x), halfsina,
                      x - left + 1, right - x + 1);
}

/// `interpolateSinc` at x[0..2], a depth of at least 3: each value as the interpolation on its own gives it, side by
/// side where the three lie strictly between the same two samples and the depth is not cut short by the ends.
template <class T>
void interpolateSincAtThree(ArrayView<const T> y, const double (&x)[3], long depth, double (&value)[3]) {
    const long midleft = NUMfloor(x[1]), midright = midleft + 1;
    // Rounding may put a position on or beyond a sample, and the positions may lie near or beyond an end.
    bool together = depth <= midleft && depth <= y.size() - midleft;
    for (int k = 0; k < 3; ++k)
        together = together && NUMfloor(x[k]) == midleft && x[k] != midleft;
    if (!together) {
        for (int k = 0; k < 3; ++k)
            value[k] = interpolateSinc(y, x[k], depth);
        return;
    }
    const long left = midright - depth, right = midleft + depth;
    double aLeft[3], aRight[3], halfsina[3], leftWidth[3], rightWidth[3];
    for (int k = 0; k < 3; ++k) {
        aLeft[k] = NUMpi * (x[k] - midleft);
        halfsina[k] = 0.5 * sinOfPiTimes(x[k] - midleft);
        aRight[k] = NUMpi * (midright - x[k]);
        leftWidth[k] = x[k] - left + 1;
        rightWidth[k] = right - x[k] + 1;
    }
    sincHalvesAtThree(y.data(), midleft - 1, midright - 1, depth, aLeft, aRight, halfsina, leftWidth, rightWidth,
                      value);
}

/// Brent's search for the extremum of the interpolation of `depth` within one sample of ixmid.
template <class T>
double searchExtremum(ArrayView<const T> y, long ixmid, long depth, double tolerance, bool isMaximum,
                      double *ixmid_real) {
    const double sign = isMaximum ? -1.0 : 1.0;
    double extremum;
    *ixmid_real = NUMminimize_brent([&](double x) { return sign * interpolateSinc(y, x, depth); }, ixmid - 1.0,
                                    ixmid + 1.0, tolerance, &extremum);
    return sign * extremum;
}

template <class T>
double improveExtremum(ArrayView<const T> y, long ixmid, long interpolation, double *ixmid_real, bool isMaximum,
                       long depth, double tolerance) {
    const long nx = y.size();
    if (nx < 1) {
        *ixmid_real = ixmid;
        return NUMundefined;
    }
    if (ixmid <= 1) {
        *ixmid_real = 1;
        return y[1];
    }
    if (ixmid >= nx) {
        *ixmid_real = nx;
        return y[nx];
    }
    if (interpolation <= NUM_PEAK_INTERPOLATE_NONE) {
        *ixmid_real = ixmid;
        return y[ixmid];
    }
    if (interpolation == NUM_PEAK_INTERPOLATE_PARABOLIC) {
        double offset, top;
        NUMparabolicVertex(y[ixmid - 1], y[ixmid], y[ixmid + 1], offset, top);
        *ixmid_real = ixmid + offset;
        return top;
    }
    return searchExtremum(y, ixmid, depth, tolerance, isMaximum, ixmid_real);
}

/// The precision of Brent's search on floats and on doubles, in samples (besides √eps of the index).
constexpr double floatTolerance = 1e-8, doubleTolerance = 1e-10;

/// The step of the central differences, in samples: small enough that their error (a sixth of the third derivative
/// times its square) stays far below the precision asked for, large enough that rounding does not swamp them.
constexpr double differenceStep = 1e-4;
/// A maximum this close to a whole index may lie on the other side of it, or at the bend there.
constexpr double bendMargin = 0.02;
/// The precision, in samples, at which the Newton steps end: the next step, predicted from the last two, is below it.
/// Rounding in the sums of the deepest sinc keeps the maximum itself from being known much better than 1e-7.
constexpr double newtonPrecision = 1e-8;
constexpr int maximumNumberOfNewtonSteps = 6;
/// How far from a whole index a maximum may lie while the bend there can still hold a second maximum on its other
/// side: the interpolation's slope changes by a little at the bend, which outweighs the fall of a flat top only
/// close to it.
constexpr double bendReach = 0.1;

/// Whether the interpolation rises away from the whole index n on the other side of n than a maximum at x, so that
/// a second maximum lies across the bend there, which Brent's search may find in place of the one at x. At n itself
/// the interpolation is the sample.
template <class T>
bool risesAcrossBend(ArrayView<const T> y, double x, long depth) {
    const long n = std::lround(x);
    const double across = n + (x > n ? -differenceStep : differenceStep);
    return !(interpolateSinc(y, across, depth) <= y[n]);
}

template <class T>
double improveSincMaximum(ArrayView<const T> y, long ixmid, long depth, double *ixmid_real) {
    const long nx = y.size();
    if (nx < 1) {
        *ixmid_real = ixmid;
        return NUMundefined;
    }
    if (ixmid <= 1 || ixmid >= nx) {
        const long end = ixmid <= 1 ? 1 : nx;
        *ixmid_real = end;
        return y[end];
    }
    const double dy = 0.5 * (y[ixmid + 1] - y[ixmid - 1]), d2y = 2.0 * y[ixmid] - y[ixmid - 1] - y[ixmid + 1];
    // Near the ends the depth shrinks from one sample to the next, and the interpolation may have its top in another
    // stretch than the one the steps are in. Subnormal samples hold too few digits for the differences.
    const bool fullDepth = depth <= ixmid - 1 && depth <= nx - ixmid;
    if (fullDepth && d2y > 0.0 && std::fabs(y[ixmid]) >= std::numeric_limits<double>::min()) {
        double x = ixmid + dy / d2y, previousStep = 0.0;
        for (int iteration = 1; iteration <= maximumNumberOfNewtonSteps; ++iteration) {
            // The three points lie between the same two samples, where the interpolation is smooth.
            const long cell = NUMfloor(x);
            const double h = differenceStep, c = std::min(std::max(x, cell + h), cell + 1.0 - h);
            double values[3];
            interpolateSincAtThree(y, {c - h, c, c + h}, depth, values);
            const double left = values[0], mid = values[1], right = values[2];
            const double slope = (right - left) / (2.0 * h), curvature = ((right - mid) + (left - mid)) / (h * h);
            if (!(curvature < 0.0 && std::isfinite(slope) && std::isfinite(curvature)))
                break;
            const double step = -slope / curvature;
            x = c + step;
            if (!(x > ixmid - 1.0 && x < ixmid + 1.0))
                break;
            if (x < cell || x > cell + 1.0) {
                previousStep = 0.0;  // on to the piece between the next two samples
                continue;
            }
            // Newton's error squares from step to step, so the next step is about step³ / previousStep².
            const bool settled =
                std::fabs(step) <= newtonPrecision ||
                (previousStep != 0.0 && std::fabs(step * step * step) <= newtonPrecision * previousStep * previousStep);
            previousStep = step;
            if (settled) {
                const double fromWhole = std::fabs(x - std::round(x));
                if (fromWhole < bendMargin)
                    break;
                // With a second maximum across the bend at ixmid, within Brent's interval, the search may end on
                // either.
                if (fromWhole < bendReach && std::lround(x) == ixmid && risesAcrossBend(y, x, depth))
                    break;
                *ixmid_real = x;
                return mid + 0.5 * slope * step;
            }
        }
    }
    return searchExtremum(y, ixmid, depth, doubleTolerance, true, ixmid_real);
}

long floatDepth(long interpolation) {
    return interpolation == NUM_PEAK_INTERPOLATE_CUBIC    ? NUM_VALUE_INTERPOLATE_CUBIC
           : interpolation == NUM_PEAK_INTERPOLATE_SINC70 ? NUM_VALUE_INTERPOLATE_SINC70
                                                          : NUM_VALUE_INTERPOLATE_SINC700;
}

long doubleDepth(long interpolation) {
    return interpolation == NUM_PEAK_INTERPOLATE_SINC70 ? NUM_VALUE_INTERPOLATE_SINC70 : NUM_VALUE_INTERPOLATE_SINC700;
}

}  // namespace

double NUMinterpolate_sinc_f(ArrayView<const float> y, double x, long maxDepth) {
    return interpolateSinc(y, x, maxDepth);
}

void NUMsincWeights(double f, long depth, double *w) {
    // sin a / a times the raised cosine 1/2 (1 + cos (a / width)) of each half, with a = π (f + k) to the left and
    // π (1 - f + k) to the right, as the interpolation computes them.
    const double halfsina = 0.5 * sinOfPiTimes(f), leftWidth = f + depth, rightWidth = depth + 1 - f;
    for (long k = 0; k < depth; ++k) {
        const double halfsin = k % 2 == 0 ? halfsina : -halfsina;
        const double aLeft = NUMpi * f + k * NUMpi, aRight = NUMpi * (1.0 - f) + k * NUMpi;
        w[depth - 1 - k] = halfsin / aLeft * (1.0 + std::cos(aLeft / leftWidth));
        w[depth + k] = halfsin / aRight * (1.0 + std::cos(aRight / rightWidth));
    }
}

double NUMinterpolate_sinc_d(ArrayView<const double> y, double x, long maxDepth) {
    return interpolateSinc(y, x, maxDepth);
}

double NUMimproveExtremum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real,
                            bool isMaximum) {
    return improveExtremum(y, ixmid, interpolation, ixmid_real, isMaximum, floatDepth(interpolation), floatTolerance);
}

double NUMimproveMaximum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real) {
    return NUMimproveExtremum_f(y, ixmid, interpolation, ixmid_real, true);
}

double NUMimproveMinimum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real) {
    return NUMimproveExtremum_f(y, ixmid, interpolation, ixmid_real, false);
}

double NUMimproveExtremum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real,
                            bool isMaximum) {
    return improveExtremum(y, ixmid, interpolation, ixmid_real, isMaximum, doubleDepth(interpolation), doubleTolerance);
}

double NUMimproveMaximum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real) {
    return NUMimproveExtremum_d(y, ixmid, interpolation, ixmid_real, true);
}

double NUMimproveSincMaximum_d(ArrayView<const double> y, long ixmid, long depth, double *ixmid_real) {
    Melder_assert(depth >= 3);
    return improveSincMaximum(y, ixmid, depth, ixmid_real);
}

double NUMimproveMinimum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real) {
    return NUMimproveExtremum_d(y, ixmid, interpolation, ixmid_real, false);
}
