#pragma once

// `DurationTier`, relative durations over time: the factors by which resynthesis lengthens the stretches of a
// sound. The area under its curve over a range (`RealTier_getArea`) is the duration that the range gets.

#include "analysis/tiers/RealTierStatistics.h"

extern const ClassRecord classDurationTier;

/// A `RealTier` of relative durations (1 leaves the time as it is); its files, copies and Info are those of
/// `RealTier`.
struct DurationTier : RealTier {
    THING_CLASS(DurationTier)
};

/// Empty.
[[nodiscard]] Owned<DurationTier> DurationTier_create(double tmin, double tmax);
/// The duration in seconds that the stretch tmin..tmax (as given) gets: `RealTier_getArea`; undefined for an empty
/// tier.
double DurationTier_getTargetDuration(const DurationTier &me, double tmin, double tmax);
