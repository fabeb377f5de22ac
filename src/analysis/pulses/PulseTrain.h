#pragma once

// Sounds made from pulses: a band-limited pulse train with one windowed sinc per point, the glottal-flow model of
// phonation, and the hum, the pulse train filtered through six fixed formants; from a `PointProcess`, from the pulses
// of a `PitchTier`, or from those of a `Pitch`; and a pulse of each point's height from an `AmplitudeTier`. Every sound
// spans the domain of its source with floor((xmax - xmin) samplingFrequency) + 1 samples, centred in it.

#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/PointProcess.h"
#include "sound/Sound.h"

/// The settings with which pulses are played and hummed.
struct PulsePlayback {
    static constexpr double samplingFrequency = 22050.0;  ///< Hz
    static constexpr double adaptationFactor = 0.7;
    static constexpr double adaptationTime = 0.05;  ///< s
    static constexpr long interpolationDepth = 30;  ///< samples
};

/// Adds to the samples within interpolationDepth samples of the sample nearest to t a sinc pulse of peak height
/// `amplitude` at t, windowed on each side by a raised cosine that reaches 0 one sample beyond the window's edge.
/// Samples outside 1..nx are not touched.
void Sound_addBandLimitedPulse(Sound &me, double t, double amplitude, long interpolationDepth);

/// One pulse of 0.9 per point; the first pulse and a pulse after a pause longer than the adaptation time are
/// multiplied by adaptationFactor squared, the second pulse and the second after such a pause by adaptationFactor.
/// Null with a message when the sound cannot be made.
[[nodiscard]] Owned<Sound> PointProcess_to_Sound_pulseTrain(const PointProcess &me, double samplingFrequency,
                                                            double adaptationFactor, double adaptationTime,
                                                            long interpolationDepth);
/// Glottal pulses: in each period the derivative of the flow x^power1 - x^power2 over the open phase (a fraction of
/// the period), closing with an exponential collision tail whose duration is the collision phase (a fraction of the
/// period); a period is the interval to the previous pulse, else to the next, if it lies within 0..maximumPeriod,
/// else maximumPeriod / 2. Scaled to a peak of 0.9. Fails with "Power 1 and power 2 should differ." for equal powers.
[[nodiscard]] Owned<Sound> PointProcess_to_Sound_phonation(const PointProcess &me, double samplingFrequency,
                                                           double adaptationFactor, double maximumPeriod,
                                                           double openPhase, double collisionPhase, double power1,
                                                           double power2);

/// The pulse train with the playback settings, played over tmin..tmax.
[[nodiscard]] bool PointProcess_playPart(const PointProcess &me, double tmin, double tmax);
/// Over the whole domain.
[[nodiscard]] bool PointProcess_play(const PointProcess &me);
/// The pulse train with the playback settings, filtered through the hum formants over tmin..tmax and played there.
[[nodiscard]] bool PointProcess_hum(const PointProcess &me, double tmin, double tmax);
/// The pulse train with the playback settings, filtered through the hum formants over the whole domain.
[[nodiscard]] Owned<Sound> PointProcess_to_Sound_hum(const PointProcess &me);

/// `PitchTier_to_PointProcess`, then the pulse train, filtered through the hum formants when `hum`.
[[nodiscard]] Owned<Sound> PitchTier_to_Sound_pulseTrain(const PitchTier &me, double samplingFrequency,
                                                         double adaptationFactor, double adaptationTime,
                                                         long interpolationDepth, bool hum);
/// `PitchTier_to_PointProcess`, then the phonation, filtered through the hum formants when `hum`.
[[nodiscard]] Owned<Sound> PitchTier_to_Sound_phonation(const PitchTier &me, double samplingFrequency,
                                                        double adaptationFactor, double maximumPeriod, double openPhase,
                                                        double collisionPhase, double power1, double power2, bool hum);
/// The pulse train of the tier with the playback settings, hummed or not, played over tmin..tmax (tmax <= tmin: the
/// whole domain).
[[nodiscard]] bool PitchTier_playPart(const PitchTier &me, double tmin, double tmax, bool hum);
/// Over the whole domain, not hummed.
[[nodiscard]] bool PitchTier_playPulses(const PitchTier &me);
/// Over the whole domain, hummed.
[[nodiscard]] bool PitchTier_hum(const PitchTier &me);

/// The pulse train with the playback settings of `Pitch_to_PointProcess`, filtered through the hum formants over
/// tmin..tmax when `hum`. Fails with "Pitch_to_Sound: not performed.".
[[nodiscard]] Owned<Sound> Pitch_to_Sound(const Pitch &me, double tmin, double tmax, bool hum);
/// That sound, not hummed, played over tmin..tmax (tmax <= tmin: the whole domain). Fails with "Pitch_play: not
/// played.".
[[nodiscard]] bool Pitch_play(const Pitch &me, double tmin, double tmax);
/// The same hummed. Fails with "Pitch_hum: not played.".
[[nodiscard]] bool Pitch_hum(const Pitch &me, double tmin, double tmax);

/// One band-limited pulse (`Sound_addBandLimitedPulse`) per point, of the point's value, in a sound of
/// floor((xmax - xmin) samplingFrequency) + 1 samples centred in the tier's domain. Null with a message when the sound
/// cannot be made.
[[nodiscard]] Owned<Sound> AmplitudeTier_to_Sound(const AmplitudeTier &me, double samplingFrequency,
                                                  long interpolationDepth);
