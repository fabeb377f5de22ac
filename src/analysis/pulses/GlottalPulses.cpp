/*
 * Places points in time on a waveform: one per glottal period in the voiced stretches of a Pitch,
 * or one at each local extreme or zero crossing. Both pulse methods hand a callback to a shared
 * walk over the voiced stretches, from left to right. The callback starts at an extreme near the
 * middle, steps backwards while collecting times, merges these, then steps forwards from the same
 * start. The time of the last forward point is carried from stretch to stretch, so that a backward
 * walk does not fill the previous stretch again. The scans for extremes and zero crossings need no
 * Pitch.
 */
#include "analysis/pulses/GlottalPulses.h"

#include "analysis/pitch/SoundToPitch.h"
#include "sound/Vector.h"
#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"
#include "sys/num/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// What a pulse must have to be accepted inside a voiced stretch, and beyond its ends.
constexpr double insideCorrelation = 0.3, insidePeakFraction = 0.01;
// The stricter pair decides on a single point at each end, because both walks stop at the first
// time beyond the stretch.
constexpr double outsideCorrelation = 0.7, outsidePeakFraction = 0.023333;
/// The closest that a pulse found going backwards may come after the last one found going forwards, in periods.
constexpr double closestPeriods = 0.8;
// With `closestPeriods` this bounds the search for the next pulse: at 100 Hz it runs from 8 to
// 12.5 ms away from the current one.
constexpr double farthestPeriods = 1.25;

/// Undefined also where the period is no number of seconds: a frequency so low, as a file may give, that it has no
/// time to search in.
double f0At(const Pitch &pitch, double time) {
    // A frequency of 0 gives an infinite period and so comes out undefined; callers can divide by
    // whatever passes `NUMdefined`.
    const double f0 = Pitch_getValueAtTime(pitch, time, Pitch_Unit::hertz, true);
    return std::isfinite(1.0 / f0) ? f0 : NUMundefined;
}

/// The steps shared by both methods: the walk over the voiced stretches, with progress. `onStretch` returns false
/// when a point could not be added.
template <class OnStretch>
Owned<PointProcess> walkVoicedStretches(const Sound &sound, const Pitch &pitch, OnStretch onStretch) {
    // Far from time 0 the pulses of a period would heap up on one time, and the walk would stand still.
    if (!Function_checkStep(sound, sound.dx, "sampling period") || !Function_checkStep(pitch, pitch.dx, "time step"))
        return nullptr;
    auto thee = PointProcess_create(sound.xmin, sound.xmax, 10);
    ProgressScope progress;
    // `addedRight` starts so low that the first stretch passes the distance test whatever its
    // times are.
    double addedRight = -1e300, t = pitch.xmin, tleft, tright;
    while (Pitch_getVoicedIntervalAfter(pitch, t, tleft, tright)) {
        const double tmiddle = 0.5 * (tleft + tright);
        // Stopping here drops the points found so far, as the caller receives null.
        if (!Melder_progress((tmiddle - sound.xmin) / (sound.xmax - sound.xmin), "Sound & Pitch to PointProcess"))
            return nullptr;
        // A stretch whose middle has no usable frequency is passed over without ending the walk.
        const double f0middle = f0At(pitch, tmiddle);
        if (NUMdefined(f0middle) && !onStretch(*thee, tleft, tright, tmiddle, f0middle, addedRight))
            return nullptr;
        t = tright;
    }
    return thee;
}

/// The points found going back in time from the middle of a stretch, merged in at once rather than inserted one by
/// one before the points of the stretch.
bool addEarlierPoints(PointProcess &me, std::vector<double> &earlier) {
    // The backward walk collects times from late to early, so they are turned into ascending order
    // first.
    std::reverse(earlier.begin(), earlier.end());
    return PointProcess_addPoints(me, ArrayView<const double>(earlier.data(), std::ssize(earlier)));
}

}  // namespace

double Sound_findExtremum(const Sound &me, double tmin, double tmax, bool includeMaximum, bool includeMinimum) {
    Melder_assert(NUMdefined(tmin));
    Melder_assert(NUMdefined(tmax));
    // The range is widened to the samples around it and then clipped to the sound. If it lies
    // wholly outside, n is 0 or less and the middle of the range is returned, so a walk that
    // leaves the sound still moves: 0.8 to 1.25 periods ahead gives a step of 1.025 periods.
    const long imin = std::max(Sampled_getIndexAtOrBeforeX(me, tmin), 1L);
    const long imax = std::min(Sampled_getIndexAtOrAfterX(me, tmax), me.nx);
    const long n = imax - imin + 1;
    if (n <= 0)
        return 0.5 * (tmin + tmax);
    const auto y = me.z[1].part(imin, imax);  // y[1..n]
    const bool bothOrNeither = includeMaximum == includeMinimum;
    double index;
    if (n == 1) {
        index = 1.0;
    } else if (n == 2) {
        auto valueOf = [&](double value) { return bothOrNeither ? std::fabs(value) : includeMaximum ? value : -value; };
        const double first = valueOf(y[1]), second = valueOf(y[2]);
        // Equal values give 1.5, halfway between the two samples.
        index = first > second ? 1.0 : first < second ? 2.0 : 1.5;
    } else {
        long imaximum = 1, iminimum = 1;
        // Strict comparisons keep the first of several equal extremes, which the parabola below
        // relies on.
        for (long i = 2; i <= n; ++i) {
            if (y[i] > y[imaximum])
                imaximum = i;
            if (y[i] < y[iminimum])
                iminimum = i;
        }
        // The two indices coincide only if no sample differs from the first; five equal samples
        // give index 3, their middle.
        if (imaximum == iminimum) {
            index = 0.5 * (n + 1);  // all equal
        } else {
            // When the largest and the smallest sample have the same absolute value, the maximum
            // wins.
            const long i = bothOrNeither    ? (std::fabs(y[iminimum]) > std::fabs(y[imaximum]) ? iminimum : imaximum)
                           : includeMaximum ? imaximum
                                            : iminimum;
            // The top of the parabola through three samples: 1, 3, 2 gives 0.5 * (2 - 1) / (6 - 1
            // - 2), about 0.17 sample to the right. The neighbour before the first extreme always
            // differs from it, so the divisor is not 0, and the shift is at most half a sample.
            index = i == 1 || i == n ? i : i + 0.5 * (y[i + 1] - y[i - 1]) / (2.0 * y[i] - y[i - 1] - y[i + 1]);
        }
    }
    // Two offsets of 1 are taken off, since `index` counts from 1 within the part and `imin`
    // counts from 1 within the sound.
    return me.x1 + (imin - 1 + index - 1) * me.dx;
}

// Slides the second stretch one sample at a time and computes a normalised correlation at each
// position. The last three values are kept, so that a peak is recognised one step after it has
// been passed.
double Sound_findMaximumCorrelation(const Sound &me, double t1, double windowLength, double tmin2, double tmax2,
                                    double &tout, double &peak) {
    const auto x = me.z[1];
    const double half = 0.5 * windowLength;
    const long ileft1 = Sampled_getNearestIndexToX(me, t1 - half), iright1 = Sampled_getNearestIndexToX(me, t1 + half);
    const long ileft2min = Sampled_getIndexAtOrBeforeX(me, tmin2 - half);
    const long ileft2max = Sampled_getIndexAtOrAfterX(me, tmax2 - half);
    // Set before the search, so that `peak` has a value even when -1 is returned.
    peak = 0.0;
    double maximum = -1.0, r1 = 0.0, r2 = 0.0, r3 = 0.0, r1best = 0.0, r3best = 0.0;
    long ibest = 0;
    for (long ileft2 = ileft2min; ileft2 <= ileft2max; ++ileft2) {
        // The pairs whose samples both lie in the sound, in order.
        const long shift = ileft2 - ileft1;
        // For 1000 samples, a shift of -20 makes the first usable index at least 21, and a shift
        // of 20 makes the last at most 980. An empty range leaves all sums at 0.
        const long first = std::max({ileft1, 1L, 1 - shift}), last = std::min({iright1, me.nx, me.nx - shift});
        double norm1 = 0.0, norm2 = 0.0, product = 0.0, localPeak = 0.0;
        for (long i1 = first; i1 <= last; ++i1) {
            const double amplitude1 = x[i1], amplitude2 = x[i1 + shift];
            norm1 += amplitude1 * amplitude1;
            norm2 += amplitude2 * amplitude2;
            product += amplitude1 * amplitude2;
            localPeak = std::max(localPeak, std::fabs(amplitude2));
        }
        r1 = r2;
        r2 = r3;
        // A silent or empty stretch has a product of 0 and counts as correlation 0, which avoids
        // dividing 0 by 0.
        r3 = product != 0.0 ? product / std::sqrt(norm1 * norm2) : 0.0;
        // `r2` belongs to the previous position, hence `ileft2 - 1` below. The last position
        // therefore serves only as a right-hand neighbour. Of equally high peaks the earliest is
        // kept.
        if (r2 > maximum && r2 >= r1 && r2 >= r3) {
            r1best = r1;
            maximum = r2;
            r3best = r3;
            ibest = ileft2 - 1;
            peak = localPeak;
        }
    }
    if (maximum <= -1.0)
        return -1.0;
    double start = ibest;
    // Parabola through the best value and its neighbours: 0.80, 0.90, 0.86 gives d2r = 0.14 and dr
    // = 0.03, so the peak rises by about 0.003 and moves about 0.21 sample to the right. Three
    // equal values give d2r = 0 and stay as they are. The refined value can come out slightly
    // above 1.
    const double d2r = 2.0 * maximum - r1best - r3best;
    if (d2r != 0.0) {
        const double dr = 0.5 * (r3best - r1best);
        maximum += 0.5 * dr * dr / d2r;
        start += dr / d2r;
    }
    // Both `start` and `ileft1` are left edges, so their difference is the shift in samples; t1
    // itself is not rounded to a sample.
    tout = t1 + (start - ileft1) * me.dx;
    return maximum;
}

// Each point is found from the one before it, with the frequency looked up afresh at that point,
// so the steps follow a changing pitch.
Owned<PointProcess> Sound_Pitch_to_PointProcess_cc(const Sound &sound, const Pitch &pitch) {
    const double globalPeak = Vector_getAbsoluteExtremum(sound, 0.0, 0.0, NUM_PEAK_INTERPOLATE_NONE);
    return walkVoicedStretches(
        sound, pitch,
        [&](PointProcess &me, double tleft, double tright, double tmiddle, double f0middle, double &addedRight) {
            // The search spans one period around the middle, 5 ms to either side at 100 Hz. This
            // starting point is added without any test of correlation or peak.
            double tmax = Sound_findExtremum(sound, tmiddle - 0.5 / f0middle, tmiddle + 0.5 / f0middle, true, true);
            if (!PointProcess_addPoint(me, tmax))
                return false;
            const double tsave = tmax;
            std::vector<double> earlier;  // going back in time
            for (;;) {
                const double f0 = f0At(pitch, tmax), previous = tmax;
                if (!NUMdefined(f0))
                    break;
                double peak;
                // `tmax` goes in by value as the centre and by reference as the result, so after a
                // return of -1 it still holds the old time.
                const double correlation = Sound_findMaximumCorrelation(
                    sound, tmax, 1.0 / f0, tmax - farthestPeriods / f0, tmax - closestPeriods / f0, tmax, peak);
                if (correlation == -1.0)
                    tmax -= 1.0 / f0;  // that period drops out
                // Written as a negation so that a time that is not a number ends the loop too.
                if (!(tmax < previous))
                    break;  // a period shorter than the sampling leads nowhere
                // With the last forward point of an earlier stretch at 1.000 s and 100 Hz here, a
                // backward point must lie after 1.008 s.
                const bool farEnough = tmax - addedRight > closestPeriods / f0;
                if (tmax < tleft) {
                    if (correlation > outsideCorrelation && peak > outsidePeakFraction * globalPeak && farEnough)
                        earlier.push_back(tmax);
                    break;
                }
                // Inside the stretch a peak of exactly 0 is let through, whereas the test beyond
                // the ends refuses it.
                if (correlation > insideCorrelation && (peak == 0.0 || peak > insidePeakFraction * globalPeak) &&
                    farEnough)
                    earlier.push_back(tmax);
            }
            if (!addEarlierPoints(me, earlier))
                return false;
            // The forward walk starts again from the first extreme, which has already been added
            // and is not added twice.
            tmax = tsave;
            for (;;) {
                const double f0 = f0At(pitch, tmax), previous = tmax;
                if (!NUMdefined(f0))
                    break;
                double peak;
                const double correlation = Sound_findMaximumCorrelation(
                    sound, tmax, 1.0 / f0, tmax + closestPeriods / f0, tmax + farthestPeriods / f0, tmax, peak);
                if (correlation == -1.0)
                    tmax += 1.0 / f0;
                if (!(tmax > previous))
                    break;
                if (tmax > tright) {
                    if (correlation > outsideCorrelation && peak > outsidePeakFraction * globalPeak) {
                        if (!PointProcess_addPoint(me, tmax))
                            return false;
                        // Changes the variable of the enclosing walk, so the next stretch sees it;
                        // only accepted forward points are recorded.
                        addedRight = tmax;
                    }
                    break;
                }
                if (correlation > insideCorrelation && (peak == 0.0 || peak > insidePeakFraction * globalPeak)) {
                    if (!PointProcess_addPoint(me, tmax))
                        return false;
                    addedRight = tmax;
                }
            }
            return true;
        });
}

// Unlike the correlation method, this one has no test of similarity or loudness: going forwards,
// each extreme found that advances in time becomes a point.
Owned<PointProcess> Sound_Pitch_to_PointProcess_peaks(const Sound &sound, const Pitch &pitch, bool includeMaxima,
                                                      bool includeMinima) {
    return walkVoicedStretches(
        sound, pitch,
        [&](PointProcess &me, double tleft, double tright, double tmiddle, double f0middle, double &addedRight) {
            const double first = Sound_findExtremum(sound, tmiddle - 0.5 / f0middle, tmiddle + 0.5 / f0middle,
                                                    includeMaxima, includeMinima);
            if (!PointProcess_addPoint(me, first))
                return false;
            double tmax = first;
            std::vector<double> earlier;  // going back in time
            for (;;) {
                const double f0 = f0At(pitch, tmax), previous = tmax;
                if (!NUMdefined(f0))
                    break;
                tmax = Sound_findExtremum(sound, tmax - farthestPeriods / f0, tmax - closestPeriods / f0, includeMaxima,
                                          includeMinima);
                if (!(tmax < previous))
                    break;  // a period shorter than the sampling leads nowhere
                const bool farEnough = tmax - addedRight > closestPeriods / f0;
                // Added before the check against `tleft`, so one point may lie before the stretch.
                // The forward loop likewise may add one after `tright`.
                if (farEnough)
                    earlier.push_back(tmax);
                if (tmax < tleft)
                    break;
            }
            if (!addEarlierPoints(me, earlier))
                return false;
            tmax = first;
            for (;;) {
                const double f0 = f0At(pitch, tmax), previous = tmax;
                if (!NUMdefined(f0))
                    break;
                tmax = Sound_findExtremum(sound, tmax + closestPeriods / f0, tmax + farthestPeriods / f0, includeMaxima,
                                          includeMinima);
                if (!(tmax > previous))
                    break;
                if (!PointProcess_addPoint(me, tmax))
                    return false;
                addedRight = tmax;
                if (tmax > tright)
                    break;
            }
            return true;
        });
}

bool PulseSettings::check() const {
    // Equal limits are refused too, since they leave no range.
    if (maximumPitch <= minimumPitch)
        return Melder_error("Maximum pitch must be greater than minimum pitch.");
    return true;
}

Owned<PointProcess> Sound_to_PointProcess_periodic_cc(const Sound &me, double minimumPitch, double maximumPitch) {
    // A time step of 0 means a quarter of the analysis window: with a floor of 75 Hz the window is
    // 3 / 75 = 0.04 s and the step 0.01 s.
    auto pitch = Sound_to_Pitch(me, 0.0, minimumPitch, maximumPitch);
    auto thee = pitch ? Sound_Pitch_to_PointProcess_cc(me, *pitch) : nullptr;
    if (!thee)
        return Melder_error("(Sound_to_PointProcess:) Not performed.");
    return thee;
}

Owned<PointProcess> Sound_to_PointProcess_periodic_peaks(const Sound &me, double minimumPitch, double maximumPitch,
                                                         bool includeMaxima, bool includeMinima) {
    auto pitch = Sound_to_Pitch(me, 0.0, minimumPitch, maximumPitch);
    auto thee = pitch ? Sound_Pitch_to_PointProcess_peaks(me, *pitch, includeMaxima, includeMinima) : nullptr;
    if (!thee)
        return Melder_error("(Sound_to_PointProcess:) Not performed.");
    return thee;
}

Owned<PointProcess> Sound_to_PointProcess_extrema(const Sound &me, long interpolation, bool includeMaxima,
                                                  bool includeMinima) {
    const auto y = me.z[1];
    // Strict on one side only, so that a flat top counts once, at its first sample, and a flat
    // bottom once, at its last: in 1, 3, 3, 2 only the first 3 is a maximum. A shelf on a slope
    // counts as well: 1, 3, 3, 4 has a maximum and then a minimum. No sample can be both.
    auto isMaximum = [&](long i) { return y[i] > y[i - 1] && y[i] >= y[i + 1]; };
    auto isMinimum = [&](long i) { return y[i] <= y[i - 1] && y[i] < y[i + 1]; };
    long count = 0;
    // The end samples lack a neighbour and are left out, so fewer than three samples give no
    // points. This pass only counts, to size the result; its conditions must stay the same as
    // those of the second pass.
    for (long i = 2; i < me.nx; ++i)
        count += (includeMaxima && isMaximum(i)) + (includeMinima && isMinimum(i));
    auto thee = PointProcess_create(me.xmin, me.xmax, count);
    for (long i = 2; i < me.nx; ++i) {
        double position;
        if (includeMaxima && isMaximum(i)) {
            (void)NUMimproveMaximum_f(y, i, interpolation, &position);
            if (!PointProcess_addPoint(*thee, Sampled_getXFromIndex(me, position)))
                return nullptr;
        }
        if (includeMinima && isMinimum(i)) {
            (void)NUMimproveMinimum_f(y, i, interpolation, &position);
            if (!PointProcess_addPoint(*thee, Sampled_getXFromIndex(me, position)))
                return nullptr;
        }
    }
    return thee;
}

Owned<PointProcess> Sound_to_PointProcess_zeroes(const Sound &me, bool includeRaisers, bool includeFallers) {
    const auto y = me.z[1];
    auto thee = PointProcess_create(me.xmin, me.xmax, 10);
    for (long i = 2; i <= me.nx; ++i) {
        // Zero is grouped with the positive values, so -1, 0, 1 gives one raiser instead of two
        // crossings.
        const bool raiser = y[i - 1] < 0.0f && y[i] >= 0.0f, faller = y[i - 1] >= 0.0f && y[i] < 0.0f;
        if ((includeRaisers && raiser) || (includeFallers && faller)) {
            // Samples of -0.2 and 0.6 cross at -0.2 / -0.8 = 0.25 of the way. One value is below 0
            // and the other is not, so the divisor cannot be 0.
            const double crossing =
                Sampled_getXFromIndex(me, i - 1) + me.dx * y[i - 1] / (static_cast<double>(y[i - 1]) - y[i]);
            if (!PointProcess_addPoint(*thee, crossing))
                return nullptr;
        }
    }
    return thee;
}
