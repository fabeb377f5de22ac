/*
 * Stores a function of time as points with a value each and evaluates it by straight lines between
 * them, holding the first and last values outside. The column and x queries of the class hand over
 * to the two value functions, and drawing uses the same evaluation at the window's edges, so the
 * picture agrees with the queries. Points enter through RealTier_addPoint, which turns away
 * undefined times. A PointProcess can be converted by giving all its times one value.
 */
#include "analysis/tiers/RealTier.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/melder/Error.h"

#include <cmath>

constinit const ClassRecord classRealPoint = ClassRecord::of<RealPoint, AnyPoint>();
constinit const ClassRecord classRealTier = ClassRecord::of<RealTier, AnyTier>();

void RealPoint::visitFields(FieldVisitor &v) {
    AnyPoint::visitFields(v);
    v.r8("value", value);
}

void RealTier::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    AnyTier_visitPoints<RealPoint>(*this, v);
}

bool RealTier::isConsistent() const {
    return AnyTier::isConsistent() && AnyTier_pointsAreConsistent(*this, classRealPoint);
}

std::optional<double> RealTier::xOfColumn(long i) const {
    if (i < 1 || i > numberOfPoints())
        return {};
    return timeOfPoint(i);
}

std::optional<double> RealTier::valueAtColumn(long i) const {
    // Outside the points this gives an optional that holds NUMundefined, whereas xOfColumn gives
    // an empty one; a caller has to test the number as well.
    return RealTier_getValueAtIndex(*this, i);
}

std::optional<double> RealTier::valueAtX(double x) const {
    return RealTier_getValueAtTime(*this, x);
}

namespace {

[[nodiscard]] Owned<RealPoint> RealPoint_create(double time, double value) {
    auto me = Thing_new<RealPoint>();
    me->time = time;
    me->value = value;
    return me;
}

}  // namespace

void RealTier_init(RealTier &me, double tmin, double tmax) {
    Function_init(me, tmin, tmax);
    // Clearing the points lets this also serve an object that already holds some.
    Collection_removeAllItems(me.points);
}

Owned<RealTier> RealTier_create(double tmin, double tmax) {
    auto me = Thing_new<RealTier>();
    RealTier_init(*me, tmin, tmax);
    return me;
}

bool RealTier_addPoint(RealTier &me, double time, double value) {
    // Tested before a point is made, so a refusal leaves the tier unchanged.
    if (!std::isfinite(time))
        return Melder_error("Cannot add a point at an undefined time.");
    AnyTier_addPoint(me, RealPoint_create(time, value));
    return true;
}

double RealTier_getValueAtIndex(const RealTier &me, long index) {
    if (index < 1 || index > me.numberOfPoints())
        return NUMundefined;
    return me.point(index).value;
}

double RealTier_getValueAtTime(const RealTier &me, double time) {
    const long n = me.numberOfPoints();
    if (n == 0)
        return NUMundefined;
    const RealPoint &first = me.point(1), &last = me.point(n);
    // These two tests also settle a tier with a single point, so the interpolation below has a
    // point on either side.
    if (time <= first.time)
        return first.value;
    if (time >= last.time)
        return last.value;
    const long ileft = AnyTier_timeToLowIndex(me, time), iright = ileft + 1;
    Melder_assert(ileft >= 1 && iright <= n);
    const RealPoint &left = me.point(ileft), &right = me.point(iright);
    if (time == right.time)
        return right.value;
    // Keeps the division below from a zero denominator by taking the average of two coinciding
    // points. In the ordinary case, (1, 100) and (3, 200) at time 1.5 give 100 + 100 * 0.5 / 2 =
    // 125.
    if (left.time == right.time)
        return 0.5 * (left.value + right.value);
    return left.value + (right.value - left.value) * (time - left.time) / (right.time - left.time);
}

void RealTier_draw(const RealTier &me, Graphics &g, double tmin, double tmax, double ymin, double ymax, bool garnish,
                   const char *quantity) {
    Function_defaultRange(me, tmin, tmax);
    Graphics_setWindow(g, tmin, tmax, ymin, ymax);
    Graphics_setInnerViewport(g);
    const long n = me.numberOfPoints();
    if (n > 0) {
        // The clipping object lives until the end of this block, so it is gone before the outer
        // viewport is restored.
        const Graphics_ClipToWindow clip(g);
        const long imin = AnyTier_timeToHighIndex(me, tmin), imax = AnyTier_timeToLowIndex(me, tmax);
        if (imax < imin) {
            // Without points in the window, both edges lie on the same straight piece, or on the
            // level part outside the points, so one line is enough.
            Graphics_line(g, tmin, RealTier_getValueAtTime(me, tmin), tmax, RealTier_getValueAtTime(me, tmax));
        } else {
            // Each point draws the piece to its right, and the first one in the window also the
            // piece to the left edge. Since i < imax in the last branch, point i + 1 exists.
            for (long i = imin; i <= imax; ++i) {
                const RealPoint &point = me.point(i);
                Graphics_paintCircleMm(g, point.time, point.value, 1.0);
                if (i == 1)
                    Graphics_line(g, tmin, point.value, point.time, point.value);
                else if (i == imin)
                    Graphics_line(g, point.time, point.value, tmin, RealTier_getValueAtTime(me, tmin));
                if (i == n)
                    Graphics_line(g, point.time, point.value, tmax, point.value);
                else if (i == imax)
                    Graphics_line(g, point.time, point.value, tmax, RealTier_getValueAtTime(me, tmax));
                else
                    Graphics_line(g, point.time, point.value, me.point(i + 1).time, me.point(i + 1).value);
            }
        }
    }
    Graphics_restoreOuterViewport(g);
    if (garnish)
        Graphics_garnishTimeFunction(g, quantity);
}

Owned<RealTier> PointProcess_upto_RealTier(const PointProcess &me, double value, const ClassRecord &klas) {
    // The class record chooses the concrete tier, which must be a RealTier or derived from it and
    // have a create function; the points themselves are RealPoints in either case.
    Melder_assert(Thing_isSubclass(klas, classRealTier) && klas.create);
    auto thee = Thing_cast<RealTier>(klas.create());
    RealTier_init(*thee, me.xmin, me.xmax);
    for (long i = 1; i <= me.nt; ++i)
        if (!RealTier_addPoint(*thee, me.t[i], value))
            return nullptr;
    return thee;
}
