#pragma once

// Glottal pulses, one point per period, placed in a `Sound` under the guidance of its `Pitch`; and points at the
// extrema and zero crossings of a waveform.

#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/PointProcess.h"
#include "sound/Sound.h"

/// What the pulse analyses and the measures of their periods ask for; the member initialisers are the defaults of
/// the commands. The sound editors find their pulses in the range of their pitch settings.
struct PulseSettings {
    double minimumPitch = 75.0, maximumPitch = 600.0;  ///< Hz: the range of the pitch analysis that guides the pulses
    double shortestPeriod = 0.0001, longestPeriod = 0.02;  ///< s: the intervals between pulses that count as periods
    double maximumPeriodFactor = 1.3;                      ///< the largest ratio of two consecutive periods that counts
    double maximumAmplitudeFactor = 1.6;  ///< the largest ratio of two consecutive amplitudes that counts

    /// True if the pitch range is not empty; otherwise false after "Maximum pitch must be greater than minimum
    /// pitch.".
    [[nodiscard]] bool check() const;
};

/// The pulses by cross-correlation: in every voiced stretch of the Pitch, from the sound's extreme near the middle
/// of the stretch, backwards and forwards from period to period to the best-correlating stretch of one period,
/// accepted when the correlation exceeds 0.3 and the stretch's peak 0.01 of the sound's (0.7 and 0.023333 beyond the
/// voiced stretch). On the sound's domain; null after a message ("Interrupted!").
[[nodiscard]] Owned<PointProcess> Sound_Pitch_to_PointProcess_cc(const Sound &sound, const Pitch &pitch);
/// The pulses by peak picking: the same walk, to the extreme (of the kinds included) 0.8 to 1.25 periods further.
[[nodiscard]] Owned<PointProcess> Sound_Pitch_to_PointProcess_peaks(const Sound &sound, const Pitch &pitch,
                                                                    bool includeMaxima, bool includeMinima);
/// `Sound_to_Pitch` with an automatic time step, then `Sound_Pitch_to_PointProcess_cc`. Null after a message, with
/// "(Sound_to_PointProcess:) Not performed." last.
[[nodiscard]] Owned<PointProcess> Sound_to_PointProcess_periodic_cc(const Sound &me, double minimumPitch,
                                                                    double maximumPitch);
/// The same with `Sound_Pitch_to_PointProcess_peaks`.
[[nodiscard]] Owned<PointProcess> Sound_to_PointProcess_periodic_peaks(const Sound &me, double minimumPitch,
                                                                       double maximumPitch, bool includeMaxima,
                                                                       bool includeMinima);
/// A point at every local maximum and minimum of the first channel, refined between the samples by a
/// peak-interpolation code 0..4 (none, parabolic, cubic, sinc70, sinc700).
[[nodiscard]] Owned<PointProcess> Sound_to_PointProcess_extrema(const Sound &me, long interpolation, bool includeMaxima,
                                                                bool includeMinima);
/// A point at every zero crossing of the first channel, by linear interpolation: raisers go from below 0 to 0 or
/// above, fallers from 0 or above to below 0.
[[nodiscard]] Owned<PointProcess> Sound_to_PointProcess_zeroes(const Sound &me, bool includeRaisers,
                                                               bool includeFallers);

/// The time of the largest sample in tmin..tmax (of the absolute values if both kinds or neither are included, of
/// the values if only maxima, of the negated values if only minima), refined by a parabola unless it lies at either
/// end; the middle of equal values. (tmin + tmax) / 2 if no sample lies near the range.
double Sound_findExtremum(const Sound &me, double tmin, double tmax, bool includeMaximum, bool includeMinimum);
/// The largest correlation, refined by a parabola, between the stretch of windowLength centred at t1 and the
/// stretches of that length that start within windowLength / 2 before tmin2..tmax2; tout receives the time that
/// corresponds to t1 in the best stretch, and peak the largest absolute sample of the stretch that starts one sample
/// after the best. -1 if no local maximum was found; tout is then not set.
double Sound_findMaximumCorrelation(const Sound &me, double t1, double windowLength, double tmin2, double tmax2,
                                    double &tout, double &peak);
