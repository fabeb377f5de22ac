#pragma once

// Jitter: the perturbation of the periods between the points of a `PointProcess`, over tmin..tmax (tmax <= tmin: the
// whole domain). A period is admissible when shortestPeriod <= period <= longestPeriod, and two neighbouring periods
// fit when neither is more than maximumPeriodFactor times the other; with shortestPeriod == longestPeriod every period
// is admissible and every pair fits. A term counts only when all its periods are admissible and all its neighbouring
// pairs fit. Each measure is undefined with too few periods or counted terms.

#include "analysis/tiers/PointProcess.h"

/// The mean absolute difference between neighbouring periods, divided by the mean period (`PointProcess_getMeanPeriod`
/// with the same limits); needs two periods.
double PointProcess_getJitter_local(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                    double longestPeriod, double maximumPeriodFactor);
/// The same mean absolute difference, in seconds.
double PointProcess_getJitter_local_absolute(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                             double longestPeriod, double maximumPeriodFactor);
/// The relative average perturbation: the mean absolute difference between a period and the mean of it and its two
/// neighbours, divided by the mean period; needs three periods.
double PointProcess_getJitter_rap(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                  double longestPeriod, double maximumPeriodFactor);
/// The five-point period perturbation quotient: as rap, with two neighbours on each side; needs five periods.
double PointProcess_getJitter_ppq5(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                   double longestPeriod, double maximumPeriodFactor);
/// Three times rap.
double PointProcess_getJitter_ddp(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                  double longestPeriod, double maximumPeriodFactor);
