/*
 * Implements the tier operations that need nothing of a point but its time, so they serve tiers of
 * different point classes. One bisection underlies the low, high and nearest index searches, and
 * these in turn drive the window counts, exact lookup and removal by time. The searches rely on
 * strictly increasing times, which the consistency check verifies.
 */
#include "analysis/tiers/AnyTier.h"

#include <cmath>

constinit const ClassRecord classAnyPoint = ClassRecord::of<AnyPoint, Data>();
constinit const ClassRecord classPointSet = ClassRecord::of<PointSet, SortedSetOfDouble>();
constinit const ClassRecord classAnyTier = ClassRecord::of<AnyTier, Function>();

void AnyPoint::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.r8("time", time);
}

bool AnyTier_pointsAreConsistent(const AnyTier &me, const ClassRecord &pointClass) {
    for (long i = 1; i <= me.numberOfPoints(); ++i) {
        // The class is tested first because the steps below read the item as an `AnyPoint`.
        if (!Thing_member(*me.points.item[i], pointClass))
            return Melder_error("Point {} of the tier is not a {}.", i, pointClass.className);
        if (!me.points.at<AnyPoint>(i).isConsistent())
            return false;
        if (!std::isfinite(me.timeOfPoint(i)))
            return Melder_error("The time of point {} of the tier is undefined.", i);
        // Equal times are refused too: 0.5 followed by 0.5 fails at the second point.
        if (i > 1 && !(me.timeOfPoint(i) > me.timeOfPoint(i - 1)))
            return Melder_error("The points of the tier are not in order at point {}.", i);
    }
    return true;
}

namespace {

/// The number of points before the time (or at it too, if `orAt`), by bisection over the sorted points.
long numberOfPointsBefore(const AnyTier &me, double time, bool orAt) {
    // Both bounds start on places just outside the points, 0 and n + 1, which are never read
    // because mid lies strictly between them. Points up to left qualify and points from right on
    // do not. With times 0.1, 0.2, 0.3 and time 0.2 the result is 2 with `orAt` and 1 without.
    long left = 0, right = me.numberOfPoints() + 1;
    while (right - left > 1) {
        const long mid = (left + right) / 2;
        const double midTime = me.timeOfPoint(mid);
        if (orAt ? midTime <= time : midTime < time)
            left = mid;
        else
            right = mid;
    }
    return left;
}

}  // namespace

long AnyTier_timeToLowIndex(const AnyTier &me, double time) {
    return numberOfPointsBefore(me, time, true);
}

long AnyTier_timeToHighIndex(const AnyTier &me, double time) {
    // The sum below would give 1 for an empty tier, an index without a point.
    if (me.numberOfPoints() == 0)
        return 0;
    return numberOfPointsBefore(me, time, false) + 1;
}

long AnyTier_timeToNearestIndex(const AnyTier &me, double time) {
    const long n = me.numberOfPoints();
    if (n == 0)
        return 0;
    const long i = AnyTier_timeToHighIndex(me, time);
    if (i > n)
        return n;
    if (i == 1)
        return 1;
    // Both neighbours exist here, as i lies in 2..n. For points at 1 and 2 and time 1.5, 0.5 < 0.5
    // is false, so point 1 wins.
    return me.timeOfPoint(i) - time < time - me.timeOfPoint(i - 1) ? i : i - 1;
}

long AnyTier_getWindowPoints(const AnyTier &me, double tmin, double tmax, long &ileft, long &iright) {
    if (me.numberOfPoints() == 0)
        return 0;
    ileft = AnyTier_timeToHighIndex(me, tmin);
    iright = AnyTier_timeToLowIndex(me, tmax);
    // A window that falls between two points gives crossed indices: with points at 1 and 2, the
    // window 1.2..1.8 yields ileft 2, iright 1 and a count of 0. The maximum keeps a reversed
    // window from giving a negative count.
    return std::max(iright - ileft + 1, 0L);
}

long AnyTier_hasPoint(const AnyTier &me, double time) {
    const long i = AnyTier_timeToLowIndex(me, time);
    // The index test must come first, since 0 names no point. The times are compared exactly,
    // without a tolerance.
    return i >= 1 && me.timeOfPoint(i) == time ? i : 0;
}

void AnyTier_addPoint(AnyTier &me, Owned<AnyPoint> point) {
    (void)Collection_addItem(me.points, std::move(point));
}

void AnyTier_removePoint(AnyTier &me, long index) {
    if (index >= 1 && index <= me.numberOfPoints())
        Collection_removeItem(me.points, index);
}

void AnyTier_removePointNear(AnyTier &me, double time) {
    // For an empty tier the nearest index is 0, which the removal ignores.
    AnyTier_removePoint(me, AnyTier_timeToNearestIndex(me, time));
}

void AnyTier_removePointsBetween(AnyTier &me, double tmin, double tmax) {
    if (me.numberOfPoints() == 0)
        return;
    const long first = AnyTier_timeToHighIndex(me, tmin), last = AnyTier_timeToLowIndex(me, tmax);
    if (last >= first)
        me.points.item.remove(first, last);
}

Owned<PointProcess> AnyTier_downto_PointProcess(const AnyTier &me) {
    const long n = me.numberOfPoints();
    auto thee = PointProcess_create(me.xmin, me.xmax, n);
    for (long i = 1; i <= n; ++i)
        if (!PointProcess_addPoint(*thee, me.timeOfPoint(i)))
            return nullptr;
    return thee;
}
