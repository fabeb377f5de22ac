/*
 * Sets up tiers of relative durations and measures a stretch's new length as an area: a constant
 * 1.5 over 2 s gives 3 s.
 */
#include "analysis/tiers/DurationTier.h"

constinit const ClassRecord classDurationTier = ClassRecord::of<DurationTier, RealTier>();

Owned<DurationTier> DurationTier_create(double tmin, double tmax) {
    auto me = Thing_new<DurationTier>();
    RealTier_init(*me, tmin, tmax);
    return me;
}

double DurationTier_getTargetDuration(const DurationTier &me, double tmin, double tmax) {
    return RealTier_getArea(me, tmin, tmax);
}
