#include "analysis/tiers/RealTierStatistics.h"

#include "sys/melder/Error.h"

#include <cmath>

namespace {

/// The curve between tmin and tmax as trapezoids: the segments between the points inside the range, and at either
/// end the part of the segment (or of the constant flank) that the range cuts off. `visit` gets each trapezoid's
/// left and right times and values. Needs at least two points and a range that reaches beyond neither end point
/// on its own side (imin < n, imax > 1).
template <class Visit>
void forEachTrapezoid(const RealTier &me, double tmin, double tmax, long imin, long imax, Visit visit) {
    const long n = me.numberOfPoints();
    Melder_assert(imin < n);
    Melder_assert(imax > 1);
    for (long i = imin; i < imax; ++i) {
        double tleft, vleft, tright, vright;
        if (i == imin) {
            tleft = tmin;
            vleft = RealTier_getValueAtTime(me, tmin);
        } else {
            tleft = me.point(i).time;
            vleft = me.point(i).value;
        }
        if (i + 1 == imax) {
            tright = tmax;
            vright = RealTier_getValueAtTime(me, tmax);
        } else {
            tright = me.point(i + 1).time;
            vright = me.point(i + 1).value;
        }
        visit(tleft, vleft, tright, vright);
    }
}

}  // namespace

double RealTier_getMaximumValue(const RealTier &me) {
    double result = -1e300;
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        if (me.point(i).value > result)
            result = me.point(i).value;
    return result;
}

double RealTier_getMinimumValue(const RealTier &me) {
    double result = 1e300;
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        if (me.point(i).value < result)
            result = me.point(i).value;
    return result;
}

double RealTier_getArea(const RealTier &me, double tmin, double tmax) {
    const long n = me.numberOfPoints();
    if (n == 0)
        return NUMundefined;
    if (tmax < tmin)  // a reversed range: the segments would run the wrong way round
        return -RealTier_getArea(me, tmax, tmin);
    if (n == 1)
        return (tmax - tmin) * me.point(1).value;
    const long imin = AnyTier_timeToLowIndex(me, tmin);
    if (imin == n)
        return (tmax - tmin) * me.point(n).value;
    const long imax = AnyTier_timeToHighIndex(me, tmax);
    if (imax == 1)
        return (tmax - tmin) * me.point(1).value;
    double area = 0.0;
    forEachTrapezoid(me, tmin, tmax, imin, imax, [&](double tleft, double vleft, double tright, double vright) {
        area += 0.5 * (tright - tleft) * (vleft + vright);
    });
    return area;
}

double RealTier_getMean_curve(const RealTier &me, double tmin, double tmax) {
    Function_defaultRange(me, tmin, tmax);
    if (!(tmax > tmin))
        return NUMundefined;
    const double area = RealTier_getArea(me, tmin, tmax);
    return NUMdefined(area) ? area / (tmax - tmin) : NUMundefined;
}

double RealTier_getStandardDeviation_curve(const RealTier &me, double tmin, double tmax) {
    Function_defaultRange(me, tmin, tmax);
    const long n = me.numberOfPoints();
    if (n == 0 || !(tmax > tmin))
        return NUMundefined;
    if (n == 1)
        return 0.0;
    const long imin = AnyTier_timeToLowIndex(me, tmin);
    if (imin == n)
        return 0.0;
    const long imax = AnyTier_timeToHighIndex(me, tmax);
    if (imax == 1)
        return 0.0;
    const double mean = RealTier_getMean_curve(me, tmin, tmax);
    double sum = 0.0;
    forEachTrapezoid(me, tmin, tmax, imin, imax, [&](double tleft, double vleft, double tright, double vright) {
        // The exact integral of the squared deviation of a straight segment, times 4.
        const double dl = vleft - mean, dr = vright - mean;
        sum += (tright - tleft) * ((dl + dr) * (dl + dr) + (dl - dr) * (dl - dr) / 3.0);
    });
    return std::sqrt(sum / 4.0 / (tmax - tmin));
}

double RealTier_getMean_points(const RealTier &me, double tmin, double tmax) {
    Function_defaultRange(me, tmin, tmax);
    long imin = 0, imax = 0;
    const long n = AnyTier_getWindowPoints(me, tmin, tmax, imin, imax);
    if (n == 0)
        return NUMundefined;
    double sum = 0.0;
    for (long i = imin; i <= imax; ++i)
        sum += me.point(i).value;
    return sum / n;
}

double RealTier_getStandardDeviation_points(const RealTier &me, double tmin, double tmax) {
    Function_defaultRange(me, tmin, tmax);
    long imin = 0, imax = 0;
    const long n = AnyTier_getWindowPoints(me, tmin, tmax, imin, imax);
    if (n < 2)
        return NUMundefined;
    const double mean = RealTier_getMean_points(me, tmin, tmax);
    double sum = 0.0;
    for (long i = imin; i <= imax; ++i) {
        const double d = me.point(i).value - mean;
        sum += d * d;
    }
    return std::sqrt(sum / (n - 1));
}
