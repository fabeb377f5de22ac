#include "sys/num/Interpolation.h"

#include "sys/Numbers.h"
#include "sys/num/Minimization.h"

#include <cmath>

namespace {

/// Σ y[ix] · sinc(a) · ½(1 + cos aa) over ix = first, first + step, ... for `count` samples, where a grows by π and
/// aa by π / width from sample to sample, starting at a / width. The window's cosine turns by a recurrence, not by a
/// call for each sample.
template <class T>
double sincHalf(ArrayView<const T> y, long first, long step, long count, double a, double width) {
    double halfsina = 0.5 * std::sin(a), aa = a / width;
    const double daa = NUMpi / width;
    double cosaa = std::cos(aa), sinaa = std::sin(aa);
    const double cosdaa = std::cos(daa), sindaa = std::sin(daa);
    double result = 0.0;
    for (long i = 0, ix = first; i < count; ++i, ix += step) {
        result += y[ix] * halfsina / a * (1.0 + cosaa);
        a += NUMpi;
        halfsina = -halfsina;
        const double nextcos = cosaa * cosdaa - sinaa * sindaa;
        sinaa = sinaa * cosdaa + cosaa * sindaa;
        cosaa = nextcos;
    }
    return result;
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
    // The window of each half reaches one sample beyond the last sample used, so that sample still counts.
    const long left = midright - maxDepth, right = midleft + maxDepth;
    const double leftHalf = sincHalf(y, midleft, -1, midleft - left + 1, NUMpi * (x - midleft), x - left + 1);
    const double rightHalf = sincHalf(y, midright, +1, right - midright + 1, NUMpi * (midright - x), right - x + 1);
    return leftHalf + rightHalf;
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
        const double dy = 0.5 * (y[ixmid + 1] - y[ixmid - 1]);
        const double d2y = 2.0 * y[ixmid] - y[ixmid - 1] - y[ixmid + 1];
        if (d2y == 0.0) {
            *ixmid_real = ixmid;
            return y[ixmid];
        }
        *ixmid_real = ixmid + dy / d2y;
        return y[ixmid] + 0.5 * dy * dy / d2y;
    }
    const double sign = isMaximum ? -1.0 : 1.0;
    double extremum;
    *ixmid_real = NUMminimize_brent([&](double x) { return sign * interpolateSinc(y, x, depth); }, ixmid - 1.0,
                                    ixmid + 1.0, tolerance, &extremum);
    return sign * extremum;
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

double NUMinterpolate_sinc_d(ArrayView<const double> y, double x, long maxDepth) {
    return interpolateSinc(y, x, maxDepth);
}

double NUMimproveExtremum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real,
                            bool isMaximum) {
    return improveExtremum(y, ixmid, interpolation, ixmid_real, isMaximum, floatDepth(interpolation), 1e-8);
}

double NUMimproveMaximum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real) {
    return NUMimproveExtremum_f(y, ixmid, interpolation, ixmid_real, true);
}

double NUMimproveMinimum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real) {
    return NUMimproveExtremum_f(y, ixmid, interpolation, ixmid_real, false);
}

double NUMimproveExtremum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real,
                            bool isMaximum) {
    return improveExtremum(y, ixmid, interpolation, ixmid_real, isMaximum, doubleDepth(interpolation), 1e-10);
}

double NUMimproveMaximum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real) {
    return NUMimproveExtremum_d(y, ixmid, interpolation, ixmid_real, true);
}

double NUMimproveMinimum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real) {
    return NUMimproveExtremum_d(y, ixmid, interpolation, ixmid_real, false);
}
