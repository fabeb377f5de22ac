#pragma once

// `PointProcess`, a sorted list of times in a time domain: glottal pulses found in a sound, pulses made from a pitch
// contour, or any series of events; with index searches, insertion and removal, set operations, filling of unvoiced
// stretches, drawing, and the period statistics on which the jitter measures build.

#include "graphics/Graphics.h"
#include "sound/Function.h"
#include "sys/Array.h"
#include "sys/Numbers.h"

extern const ClassRecord classPointProcess;
struct Matrix;

/// The times t[1..nt] are non-decreasing; equal times may occur.
struct PointProcess : Function {
    THING_CLASS(PointProcess)
    long nt = 0;
    Array<double> t;  ///< [1..nt]

    void visitFields(FieldVisitor &v) override;
    /// Refuses times that are undefined or out of order.
    bool isConsistent() const override;
    /// The time domain, the number and extremes of the times, and the periods and jitter, first of the periods
    /// between 0.1 and 20 ms with a period factor of 1.3, then of all periods.
    void info() const override;
};

/// Empty, with room for initialMaxnt times (at least 1).
[[nodiscard]] Owned<PointProcess> PointProcess_create(double tmin, double tmax, long initialMaxnt);
/// A Poisson-distributed number of times, on average (finishingTime - startingTime) density, uniformly distributed
/// over the domain and sorted. Fails with "Finishing time (%.8g) should not be less than starting time (%.8g).".
[[nodiscard]] Owned<PointProcess> PointProcess_createPoissonProcess(double startingTime, double finishingTime,
                                                                    double density);

/// The cells of the first row as times, sorted, over the domain from the smallest to the largest of them (a single
/// value gives a domain of length 0). Fails with "Cannot add a point at an undefined time." when a cell is not finite.
[[nodiscard]] Owned<PointProcess> Matrix_to_PointProcess(const Matrix &me);
/// One row of the times, one column per point, on x from 1 to nt. Fails with "PointProcess_to_Matrix: no times in
/// PointProcess." for an empty process.
[[nodiscard]] Owned<Matrix> PointProcess_to_Matrix(const PointProcess &me);

// Index searches by bisection; 0 or nt + 1 stands for "none".

/// The last point at or before t: 0 if there is none.
long PointProcess_getLowIndex(const PointProcess &me, double t);
/// The first point at or after t: nt + 1 if there is none, 0 for an empty process.
long PointProcess_getHighIndex(const PointProcess &me, double t);
/// The nearest point; a time exactly halfway goes to the later point. 0 for an empty process.
long PointProcess_getNearestIndex(const PointProcess &me, double t);
/// A point exactly at t, or 0.
long PointProcess_findPoint(const PointProcess &me, double t);
/// The points with tmin <= t <= tmax, imin..imax: their number (0 if imax < imin).
long PointProcess_getWindowPoints(const PointProcess &me, double tmin, double tmax, long &imin, long &imax);
/// The interval from the last point at or before t to the next; undefined if either is missing.
double PointProcess_getInterval(const PointProcess &me, double t);

/// Inserts t after the points at or before it. Fails with "Cannot add a point at an undefined time.".
[[nodiscard]] bool PointProcess_addPoint(PointProcess &me, double t);
/// Adds times that are in ascending order as `PointProcess_addPoint` would add them one by one, in one merge with the
/// points after the first of them. Fails, adding none, if one is undefined.
[[nodiscard]] bool PointProcess_addPoints(PointProcess &me, ArrayView<const double> times);
/// Nothing if i lies outside 1..nt.
void PointProcess_removePoint(PointProcess &me, long i);
void PointProcess_removePointNear(PointProcess &me, double t);
/// The points first..last, clipped to 1..nt.
void PointProcess_removePoints(PointProcess &me, long first, long last);
/// The points with tmin <= t <= tmax.
void PointProcess_removePointsBetween(PointProcess &me, double tmin, double tmax);

/// All points of both, on both domains together; a time in both appears twice, the first process's first. Fails if
/// the second holds an undefined time.
[[nodiscard]] Owned<PointProcess> PointProcesses_union(const PointProcess &me, const PointProcess &thee);
/// My points whose times occur exactly in thee, on the overlap of the domains (zero-length at the later start if they
/// do not overlap).
[[nodiscard]] Owned<PointProcess> PointProcesses_intersection(const PointProcess &me, const PointProcess &thee);
/// My points whose times do not occur exactly in thee, on my domain.
[[nodiscard]] Owned<PointProcess> PointProcesses_difference(const PointProcess &me, const PointProcess &thee);

/// Adds floor((tmax - tmin) / period) points a period apart, centred in tmin..tmax (tmax <= tmin: the whole domain).
/// Fails if the period is not positive, or the points cannot be held.
[[nodiscard]] bool PointProcess_fill(PointProcess &me, double tmin, double tmax, double period);
/// Fills the unvoiced stretches, those before the first point, after the last one and between points more than maxT
/// apart, with points a period apart, from 5 ms after a voiced stretch on.
[[nodiscard]] bool PointProcess_voice(PointProcess &me, double period, double maxT);

/// A vertical dotted line from -1 to 1 at every point in tmin..tmax (tmax <= tmin: the whole domain), in the inner
/// viewport; with the box, "Time (s)" and marks if `garnish`.
void PointProcess_draw(const PointProcess &me, Graphics &g, double tmin, double tmax, bool garnish);

// Period statistics over tmin..tmax (tmax <= tmin: the whole domain). With minimumPeriod == maximumPeriod every
// interval counts as a period; otherwise an interval counts when it lies within minimumPeriod..maximumPeriod and does
// not differ from both neighbours by more than maximumPeriodFactor (undefined or below 1: no such test).

/// Whether the interval from point i to point i + 1 counts as a period.
bool PointProcess_isPeriod(const PointProcess &me, long i, double minimumPeriod, double maximumPeriod,
                           double maximumPeriodFactor);
long PointProcess_getNumberOfPeriods(const PointProcess &me, double tmin, double tmax, double minimumPeriod,
                                     double maximumPeriod, double maximumPeriodFactor);
/// In seconds; undefined without periods.
double PointProcess_getMeanPeriod(const PointProcess &me, double tmin, double tmax, double minimumPeriod,
                                  double maximumPeriod, double maximumPeriodFactor);
/// In seconds; undefined with fewer than two periods.
double PointProcess_getStdevPeriod(const PointProcess &me, double tmin, double tmax, double minimumPeriod,
                                   double maximumPeriod, double maximumPeriodFactor);
