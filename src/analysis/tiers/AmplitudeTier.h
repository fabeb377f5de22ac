#pragma once

// `AmplitudeTier`, a tier of sound pressures in pascal: the amplitude of each glottal period, on which the shimmer
// measures work, or an amplitude contour that scales a sound.

#include "analysis/tiers/IntensityTier.h"
#include "analysis/tiers/PointProcess.h"
#include "analysis/tiers/RealTier.h"
#include "sound/Sound.h"

extern const ClassRecord classAmplitudeTier;

/// A `RealTier` of sound pressures in Pa (2e-5 Pa is 0 dB); its files, copies and Info are those of `RealTier`.
struct AmplitudeTier : RealTier {
    THING_CLASS(AmplitudeTier)
};

/// Empty.
[[nodiscard]] Owned<AmplitudeTier> AmplitudeTier_create(double tmin, double tmax);

/// A copy of the points with every value v (dB) made the sound pressure 10^(v / 20) 2e-5 Pa.
[[nodiscard]] Owned<AmplitudeTier> IntensityTier_to_AmplitudeTier(const IntensityTier &me);
/// A copy of the points with every value v made 20 log10 (|v| / 2e-5) dB when |v| lies above the sound pressure of
/// threshold_dB, else threshold_dB.
[[nodiscard]] Owned<IntensityTier> AmplitudeTier_to_IntensityTier(const AmplitudeTier &me, double threshold_dB);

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
