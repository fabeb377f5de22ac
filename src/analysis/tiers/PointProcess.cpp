/*
 * Keeps a sorted list of times and answers questions about it: where a moment falls, which points
 * lie in a window, and which intervals between neighbours count as periods. The searches bisect,
 * so whatever changes the times must leave them in non-decreasing order and set nt to the size of
 * t. The window, removal and drawing functions build on the low and high index searches. The
 * count, mean and standard deviation of the periods share one walk that asks PointProcess_isPeriod
 * about each interval, and info prints them together with the jitter measures.
 */
#include "analysis/tiers/PointProcess.h"

#include "analysis/tiers/Jitter.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sound/Matrix.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Random.h"
#include "sys/num/Sorting.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

constinit const ClassRecord classPointProcess = ClassRecord::of<PointProcess, Function>();

void PointProcess::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    // nt is visited before t because it supplies the upper bound of the vector; in the other
    // order, a visitor that fills in the fields would work with an old count.
    v.i4("nt", nt);
    v.vector("t", t, 1, nt);
}

bool PointProcess::isConsistent() const {
    if (!Function::isConsistent())
        return false;
    for (long i = 1; i <= nt; ++i) {
        // An undefined time has to be caught by its own test: comparisons with NaN are false, so
        // the order test below would let it through. Equal neighbours pass that test.
        if (!std::isfinite(t[i]))
            return Melder_error("Time {} of the PointProcess is undefined.", i);
        if (i > 1 && t[i] < t[i - 1])
            return Melder_error("The times of the PointProcess are not in order at time {}.", i);
    }
    return true;
}

namespace {

/// Replaces the times by the given ones, which are sorted.
void setTimes(PointProcess &me, Array<double> times) {
    // The times are not checked or sorted here, so a caller has to hand them over in order. The
    // size is read after the move, which keeps nt equal to the length of the new array.
    me.t = std::move(times);
    me.nt = me.t.size();
}

/// The number of periods, their mean and standard deviation, and the five jitter measures, under the given limits.
void writePeriodBlock(const PointProcess &me, double minimumPeriod, double maximumPeriod, double maximumPeriodFactor,
                      long digits) {
    const double tmin = me.xmin, tmax = me.xmax;
    Melder_info("     Number of periods: {}", Melder_integer(PointProcess_getNumberOfPeriods(
                                                  me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor)));
    Melder_info(
        "     Mean period: {} seconds",
        Melder_double(PointProcess_getMeanPeriod(me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor)));
    Melder_info(
        "     Stdev period: {} seconds",
        Melder_double(PointProcess_getStdevPeriod(me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor)));
    Melder_info(
        "     Jitter (local): {}",
        Melder_percent(PointProcess_getJitter_local(me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor),
                       digits));
    Melder_info("     Jitter (local, absolute): {} seconds",
                Melder_fixedExponent(PointProcess_getJitter_local_absolute(me, tmin, tmax, minimumPeriod, maximumPeriod,
                                                                           maximumPeriodFactor),
                                     -6, digits));
    Melder_info("     Jitter (rap): {}", Melder_percent(PointProcess_getJitter_rap(me, tmin, tmax, minimumPeriod,
                                                                                   maximumPeriod, maximumPeriodFactor),
                                                        digits));
    Melder_info(
        "     Jitter (ppq5): {}",
        Melder_percent(PointProcess_getJitter_ppq5(me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor),
                       digits));
    Melder_info("     Jitter (ddp): {}", Melder_percent(PointProcess_getJitter_ddp(me, tmin, tmax, minimumPeriod,
                                                                                   maximumPeriod, maximumPeriodFactor),
                                                        digits));
}

}  // namespace

void PointProcess::info() const {
    Data::info();
    Melder_info("Time domain: from {:.15g} to {:.15g} seconds.", xmin, xmax);
    Melder_info("Number of times: {}", nt);
    if (nt > 0) {
        Melder_info("First time: {:.15g} seconds.", t[1]);
        Melder_info("Last time: {:.15g} seconds.", t[nt]);
    }
    Melder_info("Periods between 0.1 ms and 20 ms (pitch between 50 and 10000 Hz),");
    Melder_info("with a maximum \"period factor\" of 1.3:");
    writePeriodBlock(*this, 0.0001, 0.02, 1.3, 3);
    Melder_info("All periods:");
    // Equal limits make PointProcess_isPeriod accept an interval before it looks at the factor, so
    // 1e300 plays no part in the count, the mean and the standard deviation of this block.
    writePeriodBlock(*this, 0.0, 0.0, 1e300, 6);
}

Owned<PointProcess> PointProcess_create(double tmin, double tmax, long initialMaxnt) {
    auto me = Thing_new<PointProcess>();
    Function_init(*me, tmin, tmax);
    me->t.reserve(std::max(1L, initialMaxnt));
    return me;
}

Owned<PointProcess> PointProcess_createPoissonProcess(double startingTime, double finishingTime, double density) {
    if (finishingTime < startingTime)
        return Melder_error("Finishing time ({:.8g}) should not be less than starting time ({:.8g}).", finishingTime,
                            startingTime);
    // The number of points is drawn first and their places afterwards: 10 seconds at a density of
    // 5 give a draw with mean 50, then that many independent uniform times. These come in random
    // order, hence the sort before setTimes.
    const long n = NUMtruncate(NUMrandomPoisson((finishingTime - startingTime) * density));
    auto me = PointProcess_create(startingTime, finishingTime, 1);
    Array<double> times;
    if (n > 0 && !times.allocate(n))
        return Melder_error("(PointProcess_createPoissonProcess:) Not performed.");
    for (double &time : times)
        time = NUMrandomUniform(startingTime, finishingTime);
    NUMsort_d(times);
    setTimes(*me, std::move(times));
    return me;
}

Owned<PointProcess> Matrix_to_PointProcess(const Matrix &me) {
    Array<double> times;
    if (!times.allocate(me.nx))
        return nullptr;
    for (long j = 1; j <= me.nx; j++) {
        times[j] = me.z[1][j];
        // Tested before the sort, since a NaN has no place in an ordering and could leave the
        // other times out of order too.
        if (!std::isfinite(times[j]))
            return Melder_error("Cannot add a point at an undefined time.");
    }
    NUMsort_d(times);
    // The domain is that of the sorted times, so that a row out of order still gives xmin <= xmax.
    auto thee = PointProcess_create(times[1], times[me.nx], me.nx);
    setTimes(*thee, std::move(times));
    return thee;
}

Owned<Matrix> PointProcess_to_Matrix(const PointProcess &me) {
    if (me.nt == 0)
        return Melder_error("PointProcess_to_Matrix: no times in PointProcess.");
    auto thee = Matrix_create(1.0, me.nt, me.nt, 1.0, 1.0, 1.0, 1.0, 1, 1.0, 1.0);
    if (!thee)
        return nullptr;
    // The cells are floats, so a time keeps about seven significant digits, and going back through
    // Matrix_to_PointProcess need not give exactly the same times.
    for (long i = 1; i <= me.nt; ++i)
        thee->z[1][i] = static_cast<float>(me.t[i]);
    return thee;
}

namespace {

/// Neighbouring points left < right around t, found by bisection of the sorted times, for t strictly inside
/// t[1]..t[nt]: t[left] <= t < t[right] when `atOrAfterLeft`, else t[left] < t <= t[right].
std::pair<long, long> bracket(const PointProcess &me, double t, bool atOrAfterLeft) {
    // The two ends close in until they are neighbours. In {1, 2, 2, 3} with t = 2, the "at or
    // after" test moves left to 2 and then to 3, giving {3, 4}; the strict test moves right to 2
    // at once, giving {1, 2}. So the flag decides on which side of a run of equal times the search
    // ends.
    long left = 1, right = me.nt;
    while (left < right - 1) {
        const long mid = (left + right) / 2;
        if (atOrAfterLeft ? t >= me.t[mid] : t > me.t[mid])
            left = mid;
        else
            right = mid;
    }
    return {left, right};
}

}  // namespace

long PointProcess_getLowIndex(const PointProcess &me, double t) {
    // This test and the next answer for an empty process, for one with a single point and for
    // times outside the points, so bracket starts with at least two points. Among equal times the
    // last one is found.
    if (me.nt == 0 || t < me.t[1])
        return 0;
    if (t >= me.t[me.nt])
        return me.nt;
    return bracket(me, t, true).first;
}

long PointProcess_getHighIndex(const PointProcess &me, double t) {
    if (me.nt == 0)
        return 0;
    if (t <= me.t[1])
        return 1;
    // A time equal to the last point goes on to bracket instead of giving nt, because several
    // points may share that time and the first of them is wanted: in {1, 3, 3}, t = 3 gives 2.
    if (t > me.t[me.nt])
        return me.nt + 1;
    return bracket(me, t, false).second;
}

long PointProcess_getNearestIndex(const PointProcess &me, double t) {
    if (me.nt == 0)
        return 0;
    if (t <= me.t[1])
        return 1;
    if (t >= me.t[me.nt])
        return me.nt;
    const auto [left, right] = bracket(me, t, true);
    // The strict comparison sends a tie to the right: with points at 1 and 3 and t = 2, both
    // distances are 1 and the later point is chosen.
    return t - me.t[left] < me.t[right] - t ? left : right;
}

long PointProcess_findPoint(const PointProcess &me, double t) {
    if (me.nt == 0 || t < me.t[1] || t > me.t[me.nt])
        return 0;
    // The search stops at the first hit, so among equal times the index may be that of a later
    // one. The set operations below only ask whether it is 0.
    long left = 1, right = me.nt;
    while (left < right - 1) {
        const long mid = (left + right) / 2;
        if (t == me.t[mid])
            return mid;
        if (t > me.t[mid])
            left = mid;
        else
            right = mid;
    }
    // The loop looks strictly between left and right and so does not test the first and last
    // points themselves; they are compared here. With a single point, left and right are both 1
    // and the loop is skipped.
    return t == me.t[left] ? left : t == me.t[right] ? right : 0;
}

long PointProcess_getWindowPoints(const PointProcess &me, double tmin, double tmax, long &imin, long &imax) {
    imin = PointProcess_getHighIndex(me, tmin);
    imax = PointProcess_getLowIndex(me, tmax);
    // Both searches give 0 for an empty process, and 0 - 0 + 1 would count one point that does not
    // exist.
    if (me.nt == 0)
        return 0;
    return std::max(imax - imin + 1, 0L);
}

double PointProcess_getInterval(const PointProcess &me, double t) {
    const long i = PointProcess_getLowIndex(me, t);
    // The low index is the last of any equal times, so the interval that is returned has a
    // positive length even where points coincide.
    if (i < 1 || i >= me.nt)
        return NUMundefined;
    return me.t[i + 1] - me.t[i];
}

bool PointProcess_addPoint(PointProcess &me, double t) {
    if (!std::isfinite(t))
        return Melder_error("Cannot add a point at an undefined time.");
    // A time at or after the last point is appended without a search, which suits points that
    // arrive in ascending order. Otherwise the place is one past the low index, behind any equal
    // times: 2 goes into {1, 2, 3} at index 3.
    if (me.nt == 0 || t >= me.t[me.nt])
        me.t.append(t);
    else
        me.t.insert(PointProcess_getLowIndex(me, t) + 1, t);
    me.nt = me.t.size();
    return true;
}

bool PointProcess_addPoints(PointProcess &me, ArrayView<const double> times) {
    for (const double time : times)
        if (!std::isfinite(time))
            return Melder_error("Cannot add a point at an undefined time.");
    if (times.empty())
        return true;
    // Only the points after the first new time take part in the merge; of equal times the old come first.
    const long first = PointProcess_getLowIndex(me, times[times.lo()]), oldCount = me.nt;
    for (const double time : times)
        me.t.append(time);
    me.nt = me.t.size();
    // Iterators count from 0, so begin() + first is the point just after the low index. With {1,
    // 3, 5} and new times {2, 4}, first is 1 and oldCount is 3, so {3, 5} and {2, 4} are merged
    // behind the 1. Both halves have to be ascending for this to work.
    std::inplace_merge(me.t.begin() + first, me.t.begin() + oldCount, me.t.end());
    return true;
}

void PointProcess_removePoint(PointProcess &me, long i) {
    if (i < 1 || i > me.nt)
        return;
    me.t.remove(i);
    me.nt = me.t.size();
}

void PointProcess_removePointNear(PointProcess &me, double t) {
    // In an empty process the nearest index is 0, which PointProcess_removePoint ignores.
    PointProcess_removePoint(me, PointProcess_getNearestIndex(me, t));
}

void PointProcess_removePoints(PointProcess &me, long first, long last) {
    // Clipping also copes with the "none" results of the index searches: for a window beyond the
    // last point, first is nt + 1 and last is nt, so nothing is removed.
    first = std::max(first, 1L);
    last = std::min(last, me.nt);
    if (last < first)
        return;
    me.t.remove(first, last);
    me.nt = me.t.size();
}

void PointProcess_removePointsBetween(PointProcess &me, double tmin, double tmax) {
    PointProcess_removePoints(me, PointProcess_getHighIndex(me, tmin), PointProcess_getLowIndex(me, tmax));
}

Owned<PointProcess> PointProcesses_union(const PointProcess &me, const PointProcess &thee) {
    // Checked before anything is copied: a NaN would break the ordering that the merge needs.
    for (const double time : thee.t)
        if (!std::isfinite(time))
            return Melder_error("Cannot add a point at an undefined time.");
    auto him = Data_copy(me);
    if (!him)
        return nullptr;
    him->xmin = std::min(me.xmin, thee.xmin);
    him->xmax = std::max(me.xmax, thee.xmax);
    // A merge in one pass; of equal times my points come first, as they would if each of thine were added.
    Array<double> times(me.nt + thee.nt);
    // Equal times are kept, not joined: {1, 2} and {2, 3} give {1, 2, 2, 3}.
    std::merge(me.t.begin(), me.t.end(), thee.t.begin(), thee.t.end(), times.begin());
    setTimes(*him, std::move(times));
    return him;
}

Owned<PointProcess> PointProcesses_intersection(const PointProcess &me, const PointProcess &thee) {
    auto him = Data_copy(me);
    if (!him)
        return nullptr;
    him->xmin = std::max(me.xmin, thee.xmin);
    him->xmax = std::max(std::min(me.xmax, thee.xmax), him->xmin);  // disjoint domains leave a zero-length one
    // Each of my points is looked up on its own, so duplicates are not paired off: {1, 2, 2} with
    // {2} keeps both points at 2. Filtering in place preserves the order.
    him->t.removeIf([&](double time) { return PointProcess_findPoint(thee, time) == 0; });
    him->nt = him->t.size();
    return him;
}

Owned<PointProcess> PointProcesses_difference(const PointProcess &me, const PointProcess &thee) {
    auto him = Data_copy(me);
    if (!him)
        return nullptr;
    // One matching point in thee removes all of mine at that time.
    him->t.removeIf([&](double time) { return PointProcess_findPoint(thee, time) != 0; });
    him->nt = him->t.size();
    return him;
}

bool PointProcess_fill(PointProcess &me, double tmin, double tmax, double period) {
    Function_defaultRange(me, tmin, tmax);
    if (!(period > 0.0))
        return Melder_error("(PointProcess_fill:) The period should be greater than 0 seconds.");
    if (!Function_checkStep(me, period, "period"))
        return Melder_error("(PointProcess_fill:) Not performed.");
    const long n = NUMfloor((tmax - tmin) / period);
    if (n < 1)
        return true;
    Array<double> times;
    // The points are assembled in a separate array and me changes only in setTimes, so a failed
    // allocation leaves the process as it was.
    if (!times.allocate(me.nt + n))
        return Melder_error("(PointProcess_fill:) Cannot add {} points.", n);
    // The new points go after the old ones and are merged in, the old first among equals.
    std::copy(me.t.begin(), me.t.end(), times.begin());
    // The n whole periods are centred in the range and each point marks the beginning of its
    // period. From 0 to 1 with a period of 0.3, n is 3 and start is 0.5 * (1 - 0.9) = 0.05, which
    // gives points at 0.05, 0.35 and 0.65.
    const double start = 0.5 * (tmin + tmax - n * period);
    for (long k = 0; k < n; ++k)
        times[me.nt + 1 + k] = start + k * period;
    std::inplace_merge(times.begin(), times.begin() + me.nt, times.end());
    setTimes(me, std::move(times));
    return true;
}

bool PointProcess_voice(PointProcess &me, double period, double maxT) {
    // The stretches come from the points as they were: the filled points do not start stretches of their own.
    std::vector<std::pair<double, double>> unvoiced;
    double beginning = me.xmin;
    // Each round handles one voiced run: it records the gap before the run, then the inner loop
    // moves i past the points at most maxT apart. With domain 0..1, maxT = 0.02 and points 0.1,
    // 0.11, 0.12 and 0.5, the stretches are 0..0.1, 0.125..0.5 and 0.505..1. Without points, the
    // whole domain is one stretch.
    for (long i = 1; i <= me.nt;) {
        // A stretch that has no length (a point at the start, or one within 5 ms of the previous) is skipped, since
        // an empty range would mean the whole domain to the fill.
        if (me.t[i] > beginning)
            unvoiced.emplace_back(beginning, me.t[i]);
        for (++i; i <= me.nt && me.t[i] - me.t[i - 1] <= maxT; ++i) {
        }
        beginning = me.t[i - 1] + 0.005;
    }
    if (me.xmax > beginning)
        unvoiced.emplace_back(beginning, me.xmax);
    for (const auto &[from, to] : unvoiced)
        if (!PointProcess_fill(me, from, to, period))
            return false;
    return true;
}

void PointProcess_draw(const PointProcess &me, Graphics &g, double tmin, double tmax, bool garnish) {
    Function_defaultRange(me, tmin, tmax);
    Graphics_setWindow(g, tmin, tmax, -1.0, 1.0);
    Graphics_setInnerViewport(g);
    const int lineType = Graphics_getLineType(g);
    Graphics_setLineType(g, Graphics_DOTTED);
    long imin, imax;
    // The test on the count matters for an empty process, where imin and imax are both 0 and the
    // loop would read t[0].
    if (PointProcess_getWindowPoints(me, tmin, tmax, imin, imax) > 0)
        for (long i = imin; i <= imax; ++i)
            Graphics_line(g, me.t[i], -1.0, me.t[i], 1.0);
    Graphics_setLineType(g, lineType);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Time (s)");
        Graphics_marksBottom(g, 2, true, true, false);
    }
}

bool PointProcess_isPeriod(const PointProcess &me, long i, double minimumPeriod, double maximumPeriod,
                           double maximumPeriodFactor) {
    if (i < 1 || i >= me.nt)
        return false;
    // Equal limits switch off all the tests that follow, so even an interval of length zero counts
    // then.
    if (minimumPeriod == maximumPeriod)
        return true;
    const double interval = me.t[i + 1] - me.t[i];
    if (interval <= 0.0 || interval < minimumPeriod || interval > maximumPeriod)
        return false;
    if (!NUMdefined(maximumPeriodFactor) || maximumPeriodFactor < 1.0)
        return true;
    // The neighbours are taken from the whole process, not from the window of the statistics, so
    // an interval at the edge of a window is still compared with the one outside it. A neighbour
    // of length zero, between equal times, counts as missing.
    const double previous = i > 1 ? me.t[i] - me.t[i - 1] : NUMundefined;
    const double next = i + 1 < me.nt ? me.t[i + 2] - me.t[i + 1] : NUMundefined;
    const bool havePrevious = NUMdefined(previous) && previous > 0.0, haveNext = NUMdefined(next) && next > 0.0;
    if (!havePrevious || !haveNext)
        return true;  // one fitting neighbour suffices, so one missing neighbour cannot reject
    auto factor = [&](double neighbour) {
        const double ratio = interval / neighbour;
        return ratio < 1.0 ? 1.0 / ratio : ratio;
    };
    // Rejection takes both neighbours. With a factor of 1.3, an interval of 10 ms between 14 ms
    // and 11 ms has ratios 1.4 and 1.1 and is accepted; between two of 14 ms it is rejected.
    return !(factor(previous) > maximumPeriodFactor && factor(next) > maximumPeriodFactor);
}

namespace {

/// The admissible intervals between the points of the range, their number, and the number of all intervals there.
struct Periods {
    long numberOfIntervals = 0, count = 0;
    double sum = 0.0;
};

template <class Visit>
Periods walkPeriods(const PointProcess &me, double tmin, double tmax, double minimumPeriod, double maximumPeriod,
                    double maximumPeriodFactor, Visit visit) {
    Function_defaultRange(me, tmin, tmax);
    long imin, imax;
    Periods periods;
    const long n = PointProcess_getWindowPoints(me, tmin, tmax, imin, imax);
    if (n < 2)
        return periods;
    periods.numberOfIntervals = n - 1;
    // An interval belongs to the range only when both its points do, so n points give n - 1
    // candidates. Accepted ones are passed to visit in order of time.
    for (long i = imin; i < imax; ++i)
        if (PointProcess_isPeriod(me, i, minimumPeriod, maximumPeriod, maximumPeriodFactor)) {
            const double interval = me.t[i + 1] - me.t[i];
            ++periods.count;
            periods.sum += interval;
            visit(interval);
        }
    return periods;
}

}  // namespace

long PointProcess_getNumberOfPeriods(const PointProcess &me, double tmin, double tmax, double minimumPeriod,
                                     double maximumPeriod, double maximumPeriodFactor) {
    return walkPeriods(me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor, [](double) {}).count;
}

double PointProcess_getMeanPeriod(const PointProcess &me, double tmin, double tmax, double minimumPeriod,
                                  double maximumPeriod, double maximumPeriodFactor) {
    const Periods periods =
        walkPeriods(me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor, [](double) {});
    return periods.count > 0 ? periods.sum / periods.count : NUMundefined;
}

double PointProcess_getStdevPeriod(const PointProcess &me, double tmin, double tmax, double minimumPeriod,
                                   double maximumPeriod, double maximumPeriodFactor) {
    // The mean needs a walk of its own before the squares can be summed. Both walks get the same
    // limits and so accept the same intervals; without periods the mean is undefined, but then no
    // interval is visited either.
    const double mean = PointProcess_getMeanPeriod(me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor);
    double sumOfSquares = 0.0;
    const Periods periods =
        walkPeriods(me, tmin, tmax, minimumPeriod, maximumPeriod, maximumPeriodFactor,
                    [&](double interval) { sumOfSquares += (interval - mean) * (interval - mean); });
    if (periods.numberOfIntervals < 2 || periods.count < 2)
        return NUMundefined;
    // Divides by one less than the count, as for a sample: periods of 9, 10 and 11 ms have squared
    // deviations adding up to 2, and the root of 2 / 2 gives 1 ms.
    return std::sqrt(sumOfSquares / (periods.count - 1));
}
