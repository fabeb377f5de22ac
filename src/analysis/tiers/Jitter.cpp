/*
 * Measures how much neighbouring periods between pulses differ. One windowed mean does the work:
 * the local, three-period and five-period measures each hand it a width, an offset and a deviation
 * function. The relative measures then divide its result by the mean period under the same range
 * and limits, while the absolute one returns it in seconds. An undefined mean carries through to
 * the result.
 */
#include "analysis/tiers/Jitter.h"

#include <algorithm>
#include <cmath>

namespace {

struct Limits {
    double shortestPeriod, longestPeriod, maximumPeriodFactor;

    // Equal limits, for example both 0, switch off the range test and the ratio test together.
    bool noTest() const { return shortestPeriod == longestPeriod; }
    bool admissible(double period) const { return period >= shortestPeriod && period <= longestPeriod; }
    /// A NaN ratio never fits.
    bool fit(double p, double q) const { return std::max(p / q, q / p) <= maximumPeriodFactor; }
};

/// Sums the deviation of each window of `width` periods, the last of which ends at point i, over the points of the
/// range; windows whose periods are not all admissible or do not all fit are not counted. Returns sum / (counted
/// windows), undefined with fewer than `width` periods or no counted window; `deviation` receives the periods of a
/// window, p[0..width - 1].
template <class Deviation>
double meanDeviation(const PointProcess &me, double tmin, double tmax, const Limits &limits, long width,
                     long lastOffset, Deviation deviation) {
    Function_defaultRange(me, tmin, tmax);
    long imin, imax;
    const long numberOfPoints = PointProcess_getWindowPoints(me, tmin, tmax, imin, imax);
    // N points bound N - 1 periods. The count starts as the number of periods and later drops by
    // one for each rejected window. Too few periods return here, before imin and imax are used.
    long n = numberOfPoints - 1;
    if (n < width)
        return NUMundefined;
    // Five places suffice for the widest window used here; a wider one needs a larger array.
    double sum = 0.0, p[5];
    // The window with periods between points i - width + lastOffset .. i + lastOffset.
    for (long i = imin + width - lastOffset; i <= imax - lastOffset; ++i) {
        bool counts = true;
        for (long k = 0; k < width; ++k) {
            // With width 3 and offset 1 the periods end at points i - 1, i and i + 1; with width 5
            // and offset 0 they end at i - 4 up to i. Either way the first window begins at imin
            // and the last ends at imax, so no point outside the range is read.
            const long end = i + lastOffset - (width - 1 - k);
            p[k] = me.t[end] - me.t[end - 1];
            if (!limits.noTest() && !limits.admissible(p[k]))
                counts = false;
        }
        // Only adjacent periods are compared. With a maximum factor of 1.3, periods of 10 and 12
        // ms fit (ratio 1.2), but 10 and 14 ms do not (1.4). As windows overlap, one odd period
        // can reject several of them.
        for (long k = 1; k < width && counts; ++k)
            if (!limits.noTest() && !limits.fit(p[k - 1], p[k]))
                counts = false;
        if (counts)
            sum += deviation(p);
        else
            --n;
    }
    // Six points give n = 5 and, for width 2, four windows. If one is rejected, n is 4 and the sum
    // is divided by 4 - 2 + 1 = 3. If all four are rejected, n is 1 and this test prevents a
    // division by zero.
    if (n < width)
        return NUMundefined;
    return sum / (n - width + 1);
}

double localSum(const PointProcess &me, double tmin, double tmax, const Limits &limits) {
    return meanDeviation(me, tmin, tmax, limits, 2, 1, [](const double *p) { return std::fabs(p[0] - p[1]); });
}

double dividedByMeanPeriod(const PointProcess &me, double value, double tmin, double tmax, const Limits &limits) {
    const double meanPeriod = PointProcess_getMeanPeriod(me, tmin, tmax, limits.shortestPeriod, limits.longestPeriod,
                                                         limits.maximumPeriodFactor);
    // Both numbers are in seconds, so the result is a plain ratio: 0.1 ms over a mean period of 10
    // ms gives 0.01.
    return NUMdefined(value) && NUMdefined(meanPeriod) ? value / meanPeriod : NUMundefined;
}

}  // namespace

double PointProcess_getJitter_local(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                    double longestPeriod, double maximumPeriodFactor) {
    const Limits limits{shortestPeriod, longestPeriod, maximumPeriodFactor};
    return dividedByMeanPeriod(me, localSum(me, tmin, tmax, limits), tmin, tmax, limits);
}

double PointProcess_getJitter_local_absolute(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                             double longestPeriod, double maximumPeriodFactor) {
    return localSum(me, tmin, tmax, {shortestPeriod, longestPeriod, maximumPeriodFactor});
}

double PointProcess_getJitter_rap(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                  double longestPeriod, double maximumPeriodFactor) {
    const Limits limits{shortestPeriod, longestPeriod, maximumPeriodFactor};
    // Compares the middle period with the mean of the three: for 10, 11 and 10.2 ms the mean is
    // 10.4 and the deviation 0.6 ms.
    const double mean = meanDeviation(me, tmin, tmax, limits, 3, 1,
                                      [](const double *p) { return std::fabs(p[1] - (p[0] + p[1] + p[2]) / 3.0); });
    return dividedByMeanPeriod(me, mean, tmin, tmax, limits);
}

double PointProcess_getJitter_ppq5(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                   double longestPeriod, double maximumPeriodFactor) {
    const Limits limits{shortestPeriod, longestPeriod, maximumPeriodFactor};
    // The middle of five periods against their mean, so at least six pulses must lie in the range.
    const double mean = meanDeviation(me, tmin, tmax, limits, 5, 0, [](const double *p) {
        return std::fabs(p[2] - (p[0] + p[1] + p[2] + p[3] + p[4]) / 5.0);
    });
    return dividedByMeanPeriod(me, mean, tmin, tmax, limits);
}

double PointProcess_getJitter_ddp(const PointProcess &me, double tmin, double tmax, double shortestPeriod,
                                  double longestPeriod, double maximumPeriodFactor) {
    const double rap = PointProcess_getJitter_rap(me, tmin, tmax, shortestPeriod, longestPeriod, maximumPeriodFactor);
    // The difference between successive period differences, |(p2 - p1) - (p1 - p0)|, equals three
    // times the middle period's distance from the mean of the three. For 10, 11 and 10.2 ms it is
    // 1.8 ms, which is 3 * 0.6, so no separate pass over the points is needed.
    return NUMdefined(rap) ? 3.0 * rap : NUMundefined;
}
