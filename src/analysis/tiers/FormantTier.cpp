/*
 * Visits, checks, interpolates and draws points that each carry their own number of formants.
 * Frequency and bandwidth reads share one interpolation routine, told apart by a flag; the public
 * functions first deal with an empty tier and a formant number below 1, which that routine does
 * not handle. Drawing shows the stored points themselves, without interpolation.
 */
#include "analysis/tiers/FormantTier.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/melder/Error.h"

#include <algorithm>

constinit const ClassRecord classFormantPoint = ClassRecord::of<FormantPoint, AnyPoint>();
constinit const ClassRecord classFormantTier = ClassRecord::of<FormantTier, AnyTier>();

void FormantPoint::visitFields(FieldVisitor &v) {
    AnyPoint::visitFields(v);
    // The count goes before the arrays because it sets how many of their elements are visited.
    v.i2("numberOfFormants", numberOfFormants);
    v.firstElements("formant", formant, numberOfFormants, FieldType::double_);
    v.firstElements("bandwidth", bandwidth, numberOfFormants, FieldType::double_);
}

void FormantTier::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    AnyTier_visitPoints<FormantPoint>(*this, v);
}

bool FormantTier::isConsistent() const {
    return AnyTier::isConsistent() && AnyTier_pointsAreConsistent(*this, classFormantPoint);
}

Owned<FormantPoint> FormantPoint_create(double time) {
    auto me = Thing_new<FormantPoint>();
    me->time = time;
    return me;
}

Owned<FormantTier> FormantTier_create(double tmin, double tmax) {
    auto me = Thing_new<FormantTier>();
    Function_init(*me, tmin, tmax);
    return me;
}

namespace {

/// Formant k (or its bandwidth) of the point, undefined if the point has fewer.
double valueOf(const FormantPoint &point, long formantNumber, bool bandwidth) {
    // The arrays have room for ten values whatever the count, so a slot beyond the count is
    // treated as absent rather than read. Formant numbers start at 1, array indices at 0.
    if (formantNumber > point.numberOfFormants)
        return NUMundefined;
    return (bandwidth ? point.bandwidth : point.formant)[formantNumber - 1];
}

double interpolate(const FormantTier &me, long formantNumber, double time, bool bandwidth) {
    const long n = me.numberOfPoints();
    const FormantPoint &first = me.point(1), &last = me.point(n);
    // These two exits return the end point's own value, even if that is undefined; no neighbour is
    // tried. They also cover a tier of one point, and leave only times strictly between two points
    // for the search below.
    if (time <= first.time)
        return valueOf(first, formantNumber, bandwidth);
    if (time >= last.time)
        return valueOf(last, formantNumber, bandwidth);
    const long ileft = AnyTier_timeToLowIndex(me, time), iright = ileft + 1;
    Melder_assert(ileft >= 1 && iright <= n);
    const FormantPoint &left = me.point(ileft), &right = me.point(iright);
    const double fleft = valueOf(left, formantNumber, bandwidth), fright = valueOf(right, formantNumber, bandwidth);
    // A formant missing on one side is held constant over the whole interval at the other side's
    // value. If both sides lack it, this returns fright, which is undefined as well.
    if (!NUMdefined(fleft))
        return fright;
    if (!NUMdefined(fright))
        return fleft;
    if (time == right.time)
        return fright;
    if (left.time == right.time)
        return 0.5 * (fleft + fright);
    // From 500 Hz at 1 s to 700 Hz at 2 s, time 1.25 gives 500 + 200 * 0.25 = 550 Hz.
    return fleft + (fright - fleft) * (time - left.time) / (right.time - left.time);
}

}  // namespace

double FormantTier_getValueAtTime(const FormantTier &me, long formantNumber, double time) {
    if (me.numberOfPoints() == 0 || formantNumber < 1)
        return NUMundefined;
    return interpolate(me, formantNumber, time, false);
}

double FormantTier_getBandwidthAtTime(const FormantTier &me, long formantNumber, double time) {
    // This test precedes the one on the formant number, so an empty tier gives 0 even for formant
    // 0, whereas the frequency function gives undefined.
    if (me.numberOfPoints() == 0)
        return 0.0;
    if (formantNumber < 1)
        return NUMundefined;
    return interpolate(me, formantNumber, time, true);
}

long FormantTier_getMaxNumFormants(const FormantTier &me) {
    long result = 0;
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        result = std::max(result, me.point(i).numberOfFormants);
    return result;
}

void FormantTier_speckle(const FormantTier &me, Graphics &g, double tmin, double tmax, double fmax, bool garnish) {
    // The range must be completed first, as both the window and the point search use it.
    Function_defaultRange(me, tmin, tmax);
    Graphics_setWindow(g, tmin, tmax, 0.0, fmax);
    Graphics_setInnerViewport(g);
    // For an empty tier both searches would return 0, and the loop would ask for point 0.
    if (me.numberOfPoints() > 0) {
        // The clip object lives to the end of this block, so it is gone before the outer viewport
        // is restored and the garnish is drawn.
        const Graphics_ClipToWindow clip(g);
        // If no point lies in the range, imin is larger than imax and nothing is painted.
        const long imin = AnyTier_timeToHighIndex(me, tmin), imax = AnyTier_timeToLowIndex(me, tmax);
        for (long i = imin; i <= imax; ++i) {
            const FormantPoint &point = me.point(i);
            for (long k = 0; k < point.numberOfFormants; ++k)
                if (point.formant[k] <= fmax)
                    Graphics_paintCircleMm(g, point.time, point.formant[k], 1.0);
        }
    }
    Graphics_restoreOuterViewport(g);
    if (garnish)
        Graphics_garnishTimeFunction(g, "Frequency (Hz)");
}
