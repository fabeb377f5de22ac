/*
 * Measures how much amplitude varies from one pulse period to the next. A windowed RMS of the
 * sound around each accepted pulse becomes a point of an amplitude tier; the measures then slide a
 * run of 2, 3, 5 or 11 successive points over that tier and average a term over the runs that pass
 * the period and amplitude tests. Except in the decibel variant, that average is divided by the
 * mean amplitude. Functions that take pulses and a sound build the tier first and then apply the
 * same tier measures. A null tier or an empty average ends up as an undefined result.
 */
#include "analysis/pulses/Shimmer.h"

#include <algorithm>
#include <cmath>

// The weights multiply the samples before squaring, so the divisor is the sum of the squared
// weights: a constant signal of height c gives |c| whatever the two widths are. Only channel 1 is
// read.
double Sound_getHannWindowedRms(const Sound &me, double tmid, double widthLeft, double widthRight) {
    long imin, imax;
    // Samples on the very edges of the window have weight 0. With at least three samples one lies
    // strictly inside, which keeps the divisor below above 0.
    if (Sampled_windowToIndexRange(me, tmid - widthLeft, tmid + widthRight, imin, imax) < 3)
        return NUMundefined;
    double sumOfSquares = 0.0, sumOfSquaredWeights = 0.0;
    for (long i = imin; i <= imax; ++i) {
        const double t = Sampled_getXFromIndex(me, i), width = t < tmid ? widthLeft : widthRight;
        // The weight is 1 at tmid and falls to 0 at the edge of its own side. With widthLeft =
        // 0.002, a sample 0.001 before tmid gets 0.5 + 0.5 cos(-pi / 2) = 0.5.
        const double weight = 0.5 + 0.5 * std::cos(NUMpi * (t - tmid) / width);
        const double weighted = me.z[1][i] * weight;
        sumOfSquares += weighted * weighted;
        sumOfSquaredWeights += weight * weight;
    }
    return std::sqrt(sumOfSquares / sumOfSquaredWeights);
}

namespace {

/// A NaN ratio never fits.
bool fits(double a, double b, double maximumFactor) {
    // Taking the larger of the two ratios makes the test symmetric: 4 and 5 give max(0.8, 1.25) =
    // 1.25 in either order, which fits a factor of 1.3.
    return std::max(a / b, b / a) <= maximumFactor;
}

}  // namespace

Owned<AmplitudeTier> PointProcess_Sound_to_AmplitudeTier_period(const PointProcess &me, const Sound &sound, double tmin,
                                                                double tmax, double shortestPeriod,
                                                                double longestPeriod, double maximumPeriodFactor) {
    // The range is resolved in the local copies of tmin and tmax, which afterwards also serve as
    // the domain of the new tier.
    Function_defaultRange(me, tmin, tmax);
    long imin, imax;
    // A point needs a pulse on both sides within the range, so three pulses are the least that can
    // yield one.
    if (PointProcess_getWindowPoints(me, tmin, tmax, imin, imax) < 3)
        return nullptr;
    auto thee = AmplitudeTier_create(tmin, tmax);
    // Equal limits switch off the ratio test between neighbouring periods as well as the length
    // test.
    const bool testPeriods = shortestPeriod != longestPeriod;
    auto admissible = [&](double period) { return period >= shortestPeriod && period <= longestPeriod; };
    // The first and last pulses of the range serve only as neighbours, so the periods used never
    // reach outside it.
    for (long i = imin + 1; i < imax; ++i) {
        const double p = me.t[i] - me.t[i - 1], q = me.t[i + 1] - me.t[i];
        // A skipped pulse leaves a gap in the tier. Its neighbours there are then two periods
        // apart, and meanTerm tests that longer distance again: with periods of 0.010 and a
        // longest period of 0.0167, the gap of 0.020 excludes the run.
        if (testPeriods && !(admissible(p) && admissible(q) && fits(p, q, maximumPeriodFactor)))
            continue;
        // The window is asymmetric when the periods differ: p = 0.010 and q = 0.008 give 0.0020
        // before the pulse and 0.0016 after it.
        const double amplitude = Sound_getHannWindowedRms(sound, me.t[i], 0.2 * p, 0.2 * q);
        // Undefined and zero amplitudes add no point and are no error, while a failed insertion
        // abandons the whole tier. Every stored value is thus above 0, which the ratios and the
        // logarithm of the measures rely on.
        if (NUMdefined(amplitude) && amplitude > 0.0 && !RealTier_addPoint(*thee, me.t[i], amplitude))
            return nullptr;
    }
    return thee;
}

namespace {

/// Sums `term(first)` over the runs of `width` successive points first .. first + width - 1 whose periods are all
/// admissible and whose neighbouring amplitudes all fit; the mean of the counted terms, undefined if none counts.
template <class Term>
double meanTerm(const AmplitudeTier &me, double shortestPeriod, double longestPeriod, double maximumAmplitudeFactor,
                long width, Term term) {
    const long m = me.numberOfPoints();
    const bool testPeriods = shortestPeriod != longestPeriod;
    double sum = 0.0;
    long count = 0;
    // The runs overlap, moving one point at a time: 5 points and a width of 3 give runs starting
    // at 1, 2 and 3. With fewer points than the width there is no run.
    for (long first = 1; first + width - 1 <= m; ++first) {
        bool counts = true;
        // A run of `width` points has width - 1 links, and one bad link rejects the whole run.
        for (long k = first + 1; k < first + width && counts; ++k) {
            const double period = me.point(k).time - me.point(k - 1).time;
            // The amplitude test applies even when equal period limits have switched off the
            // period test.
            if ((testPeriods && !(period >= shortestPeriod && period <= longestPeriod)) ||
                !fits(me.point(k - 1).value, me.point(k).value, maximumAmplitudeFactor))
                counts = false;
        }
        if (counts) {
            sum += term(first);
            ++count;
        }
    }
    // An empty average must stay distinguishable from a shimmer of 0, which means perfectly equal
    // amplitudes.
    return count > 0 ? sum / count : NUMundefined;
}

/// The mean of all amplitudes but the last.
double meanAmplitude(const AmplitudeTier &me) {
    const long m = me.numberOfPoints();
    double sum = 0.0;
    for (long k = 1; k < m; ++k)
        sum += me.point(k).value;
    // The division needs at least two points. relativeToMeanAmplitude ensures this by calling only
    // after a mean was defined, which takes at least one run of two points.
    return sum / (m - 1);
}

// The divisor also includes amplitudes whose runs were rejected, so numerator and denominator may
// rest on different points.
double relativeToMeanAmplitude(const AmplitudeTier &me, double mean) {
    if (!NUMdefined(mean))
        return NUMundefined;
    const double amplitude = meanAmplitude(me);
    return amplitude == 0.0 ? NUMundefined : mean / amplitude;
}

/// The absolute difference between the middle amplitude of the run of `width` and the mean of the run.
double perturbationQuotient(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                            double maximumAmplitudeFactor, long width) {
    // The widths passed here are odd, so first + width / 2 is the exact middle: offset 1, 2 or 5
    // for 3, 5 or 11. The run mean includes the middle itself: 1.0, 1.3, 1.0 has mean 1.1 and
    // gives 0.2.
    const double mean = meanTerm(me, shortestPeriod, longestPeriod, maximumAmplitudeFactor, width, [&](long first) {
        double sum = 0.0;
        for (long k = first; k < first + width; ++k)
            sum += me.point(k).value;
        return std::fabs(me.point(first + width / 2).value - sum / width);
    });
    return relativeToMeanAmplitude(me, mean);
}

}  // namespace

double AmplitudeTier_getShimmer_local(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                      double maximumAmplitudeFactor) {
    // Amplitudes 1.0, 1.2, 1.1 give differences 0.2 and 0.1, mean 0.15; divided by (1.0 + 1.2) / 2
    // = 1.1 this is about 0.136.
    const double mean = meanTerm(me, shortestPeriod, longestPeriod, maximumAmplitudeFactor, 2, [&](long first) {
        return std::fabs(me.point(first).value - me.point(first + 1).value);
    });
    return relativeToMeanAmplitude(me, mean);
}

double AmplitudeTier_getShimmer_local_dB(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                         double maximumAmplitudeFactor) {
    // A ratio is already relative, so no division by the mean amplitude follows. The absolute
    // value makes a rise and an equal fall count alike: 1.0 against 1.1 gives 0.0414, or about
    // 0.83 dB after the factor 20.
    const double mean = meanTerm(me, shortestPeriod, longestPeriod, maximumAmplitudeFactor, 2, [&](long first) {
        return std::fabs(std::log10(me.point(first).value / me.point(first + 1).value));
    });
    return NUMdefined(mean) ? 20.0 * mean : NUMundefined;
}

double AmplitudeTier_getShimmer_apq3(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                     double maximumAmplitudeFactor) {
    return perturbationQuotient(me, shortestPeriod, longestPeriod, maximumAmplitudeFactor, 3);
}

double AmplitudeTier_getShimmer_apq5(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                     double maximumAmplitudeFactor) {
    return perturbationQuotient(me, shortestPeriod, longestPeriod, maximumAmplitudeFactor, 5);
}

// One term takes eleven points in a row with ten acceptable links, so this measure can be
// undefined where the shorter ones still have a value.
double AmplitudeTier_getShimmer_apq11(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                      double maximumAmplitudeFactor) {
    return perturbationQuotient(me, shortestPeriod, longestPeriod, maximumAmplitudeFactor, 11);
}

double AmplitudeTier_getShimmer_dda(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                    double maximumAmplitudeFactor) {
    // For amplitudes a, b, c the apq3 term is |(b - a) - (c - b)| / 3, so tripling it gives the
    // difference between consecutive differences. For 1.0, 1.3, 1.0 that is |0.3 + 0.3| = 0.6 = 3
    // x 0.2.
    const double apq3 = AmplitudeTier_getShimmer_apq3(me, shortestPeriod, longestPeriod, maximumAmplitudeFactor);
    return NUMdefined(apq3) ? 3.0 * apq3 : NUMundefined;
}

namespace {

using TierMeasure = double (*)(const AmplitudeTier &, double, double, double);

// The period limits act twice: on the pulses while the tier is built, and on the distances between
// tier points in the measure. The tier is rebuilt on each call.
double shimmerOfPeriods(TierMeasure measure, const PointProcess &me, const Sound &sound, double tmin, double tmax,
                        double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                        double maximumAmplitudeFactor) {
    auto tier = PointProcess_Sound_to_AmplitudeTier_period(me, sound, tmin, tmax, shortestPeriod, longestPeriod,
                                                           maximumPeriodFactor);
    return tier ? measure(*tier, shortestPeriod, longestPeriod, maximumAmplitudeFactor) : NUMundefined;
}

}  // namespace

double PointProcess_Sound_getShimmer_local(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                           double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                           double maximumAmplitudeFactor) {
    return shimmerOfPeriods(AmplitudeTier_getShimmer_local, me, sound, tmin, tmax, shortestPeriod, longestPeriod,
                            maximumPeriodFactor, maximumAmplitudeFactor);
}

double PointProcess_Sound_getShimmer_local_dB(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                              double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                              double maximumAmplitudeFactor) {
    return shimmerOfPeriods(AmplitudeTier_getShimmer_local_dB, me, sound, tmin, tmax, shortestPeriod, longestPeriod,
                            maximumPeriodFactor, maximumAmplitudeFactor);
}

double PointProcess_Sound_getShimmer_apq3(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                          double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                          double maximumAmplitudeFactor) {
    return shimmerOfPeriods(AmplitudeTier_getShimmer_apq3, me, sound, tmin, tmax, shortestPeriod, longestPeriod,
                            maximumPeriodFactor, maximumAmplitudeFactor);
}

double PointProcess_Sound_getShimmer_apq5(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                          double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                          double maximumAmplitudeFactor) {
    return shimmerOfPeriods(AmplitudeTier_getShimmer_apq5, me, sound, tmin, tmax, shortestPeriod, longestPeriod,
                            maximumPeriodFactor, maximumAmplitudeFactor);
}

double PointProcess_Sound_getShimmer_apq11(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                           double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                           double maximumAmplitudeFactor) {
    return shimmerOfPeriods(AmplitudeTier_getShimmer_apq11, me, sound, tmin, tmax, shortestPeriod, longestPeriod,
                            maximumPeriodFactor, maximumAmplitudeFactor);
}

double PointProcess_Sound_getShimmer_dda(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                         double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                         double maximumAmplitudeFactor) {
    return shimmerOfPeriods(AmplitudeTier_getShimmer_dda, me, sound, tmin, tmax, shortestPeriod, longestPeriod,
                            maximumPeriodFactor, maximumAmplitudeFactor);
}

void PointProcess_Sound_getShimmer_multi(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                         double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                         double maximumAmplitudeFactor, double &local, double &local_dB, double &apq3,
                                         double &apq5, double &apq11, double &dda) {
    // Setting all outputs first means that the early return below leaves none of them unassigned.
    local = local_dB = apq3 = apq5 = apq11 = dda = NUMundefined;
    auto tier = PointProcess_Sound_to_AmplitudeTier_period(me, sound, tmin, tmax, shortestPeriod, longestPeriod,
                                                           maximumPeriodFactor);
    if (!tier)
        return;
    local = AmplitudeTier_getShimmer_local(*tier, shortestPeriod, longestPeriod, maximumAmplitudeFactor);
    local_dB = AmplitudeTier_getShimmer_local_dB(*tier, shortestPeriod, longestPeriod, maximumAmplitudeFactor);
    apq3 = AmplitudeTier_getShimmer_apq3(*tier, shortestPeriod, longestPeriod, maximumAmplitudeFactor);
    apq5 = AmplitudeTier_getShimmer_apq5(*tier, shortestPeriod, longestPeriod, maximumAmplitudeFactor);
    apq11 = AmplitudeTier_getShimmer_apq11(*tier, shortestPeriod, longestPeriod, maximumAmplitudeFactor);
    // Reuses the apq3 just computed, with the same rule as AmplitudeTier_getShimmer_dda, instead
    // of passing over the tier again.
    dda = NUMdefined(apq3) ? 3.0 * apq3 : NUMundefined;
}
