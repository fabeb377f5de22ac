#pragma once

// Statistics over a range of x of any sampled object whose values may be undefined (unvoiced frames and the like).
// Ranges follow `Function_defaultRange` (an empty range is the whole domain), then `Function_clipRange`. Undefined
// values are skipped; a sample that lies partly inside the range counts with the part inside. Without interpolation
// each value holds over its cell; with interpolation values follow straight lines between the samples (the
// trapezoidal rule), a value next to an undefined one holding for half a sample towards it.

#include "sound/Sampled.h"

/// The values weighted by the length of their defined part inside the range, counted in samples, and the total of
/// those weights; both 0 for an empty range. The mean is sum / definedLength, the integral sum × dx.
struct SampledSum {
    double sum = 0.0, definedLength = 0.0;
};

SampledSum Sampled_getSumAndDefinedLength(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                          bool interpolate);

/// In the unit asked for; undefined if no defined value lies in the range.
double Sampled_getMean(const Sampled &me, double xmin, double xmax, long ilevel, int unit, bool interpolate);
double Sampled_getMeanInStandardUnit(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                     bool interpolate);
/// sum × dx: 0 for an empty range; undefined samples contribute nothing.
double Sampled_getIntegral(const Sampled &me, double xmin, double xmax, long ilevel, int unit, bool interpolate);
/// Undefined for less than two samples' worth of defined values.
double Sampled_getStandardDeviation(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                    bool interpolate);
double Sampled_getStandardDeviationInStandardUnit(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                                  bool interpolate);
/// The quantile (`NUMquantile_d`) of the defined values of the samples whose x lies in the range, without weights;
/// undefined if there are none.
double Sampled_getQuantile(const Sampled &me, double xmin, double xmax, double quantile, long ilevel, int unit);

/// An extreme value and its x, clamped into the range; both undefined if the range is empty or holds no defined
/// value. With interpolation a local extremum is refined by a parabola and the values at the range ends compete.
struct SampledExtremum {
    double value = NUMundefined, x = NUMundefined;
};
SampledExtremum Sampled_getMinimumAndX(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                       bool interpolate);
SampledExtremum Sampled_getMaximumAndX(const Sampled &me, double xmin, double xmax, long ilevel, int unit,
                                       bool interpolate);
double Sampled_getMinimum(const Sampled &me, double xmin, double xmax, long ilevel, int unit, bool interpolate);
