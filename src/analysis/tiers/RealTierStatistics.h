#pragma once

// A `RealTier` read as a curve (linear between the points, constant beyond the first and the last) or as a set of
// values: extremes, area, means and standard deviations, in the unit of the tier's values.
//
// In the means and standard deviations a range whose end does not exceed its start is the whole domain; the area
// takes its range as given.

#include "analysis/tiers/RealTier.h"

/// The largest point value; -1e300 for an empty tier.
double RealTier_getMaximumValue(const RealTier &me);
/// The smallest point value; 1e300 for an empty tier.
double RealTier_getMinimumValue(const RealTier &me);

/// The integral of the curve from tmin to tmax (value × seconds), constant flanks included; negative for a reversed
/// range. For a `DurationTier` this is the target duration of the range. Undefined for an empty tier.
double RealTier_getArea(const RealTier &me, double tmin, double tmax);
/// The area divided by the length of the range; undefined for an empty tier or a range of zero length.
double RealTier_getMean_curve(const RealTier &me, double tmin, double tmax);
/// The root-mean-square deviation of the curve from its mean over the range; 0 for a range that lies wholly before
/// the first or after the last point, or a tier of one point; undefined for an empty tier or a range of zero length.
double RealTier_getStandardDeviation_curve(const RealTier &me, double tmin, double tmax);
/// The mean of the values of the points with tmin <= time <= tmax; undefined if there are none.
double RealTier_getMean_points(const RealTier &me, double tmin, double tmax);
/// Their standard deviation, with n - 1 in the denominator; undefined for fewer than two points.
double RealTier_getStandardDeviation_points(const RealTier &me, double tmin, double tmax);
