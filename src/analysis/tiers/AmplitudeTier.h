#pragma once

// `AmplitudeTier`, a tier of sound pressures in pascal: the amplitude of each glottal period, on which the shimmer
// measures work, or an amplitude contour that scales a sound.

#include "analysis/pulses/PointProcess.h"
#include "analysis/tiers/RealTier.h"
#include "sound/Sound.h"

extern const ClassRecord classAmplitudeTier;

/// A `RealTier` of sound pressures in Pa (2e-5 Pa is 0 dB); its files, copies and Info are those of `RealTier`.
struct AmplitudeTier : RealTier {
    THING_CLASS(AmplitudeTier)
};

/// Empty.
[[nodiscard]] Owned<AmplitudeTier> AmplitudeTier_create(double tmin, double tmax);

/// Multiplies every sample by the tier's value at its time (linear between points, constant beyond the ends); an
/// empty tier leaves the sound as it is.
void Sound_AmplitudeTier_multiply_inline(Sound &me, const AmplitudeTier &tier);
/// A multiplied copy, then scaled to a peak of 0.9.
[[nodiscard]] Owned<Sound> Sound_AmplitudeTier_multiply(const Sound &me, const AmplitudeTier &tier);

/// On the pulses' domain, a point at every pulse with the sound's value there (sinc interpolation of depth 700);
/// pulses where the sound has no value are skipped. Null without a message when fewer than 3 pulses lie in the
/// domain.
[[nodiscard]] Owned<AmplitudeTier> PointProcess_Sound_to_AmplitudeTier_point(const PointProcess &me,
                                                                             const Sound &sound);

/// One band-limited pulse (`Sound_addBandLimitedPulse`) per point, of the point's value, in a sound of
/// floor((xmax - xmin) samplingFrequency) + 1 samples centred in the tier's domain. Null with a message when the sound
/// cannot be made.
[[nodiscard]] Owned<Sound> AmplitudeTier_to_Sound(const AmplitudeTier &me, double samplingFrequency,
                                                  long interpolationDepth);
