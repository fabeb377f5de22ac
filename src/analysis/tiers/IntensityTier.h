#pragma once

// `IntensityTier`, intensities in dB at points in time: made from an intensity contour or from pulses, and used as a
// gain that shapes the amplitude of a sound.

#include "analysis/intensity/Intensity.h"
#include "analysis/tiers/RealTierConversions.h"
#include "analysis/tiers/RealTierStatistics.h"
#include "sound/Sound.h"

extern const ClassRecord classIntensityTier;

/// A `RealTier` of intensities in dB re 2e-5 Pa; its files, copies and Info are those of `RealTier`.
struct IntensityTier : RealTier {
    THING_CLASS(IntensityTier)
};

/// Empty.
[[nodiscard]] Owned<IntensityTier> IntensityTier_create(double tmin, double tmax);
/// A point of the value (dB) at every pulse, on the pulses' domain.
[[nodiscard]] Owned<IntensityTier> PointProcess_upto_IntensityTier(const PointProcess &me, double value);
/// One point per frame: the frame time and its level.
[[nodiscard]] Owned<IntensityTier> Intensity_downto_IntensityTier(const Intensity &me);
/// A point at every interior local maximum of the contour, refined by a parabola (`Vector_to_RealTier_peaks`).
[[nodiscard]] Owned<IntensityTier> Intensity_to_IntensityTier_peaks(const Intensity &me);
/// The same at the local minima.
[[nodiscard]] Owned<IntensityTier> Intensity_to_IntensityTier_valleys(const Intensity &me);
/// On the pulses' domain, a point at every pulse with the tier's value there (constant beyond its ends). Fails with
/// "No intensity points." for an empty tier.
[[nodiscard]] Owned<IntensityTier> IntensityTier_PointProcess_to_IntensityTier(const IntensityTier &me,
                                                                               const PointProcess &pulses);
/// The contour read at every pulse, through a tier of one point per frame.
[[nodiscard]] Owned<IntensityTier> Intensity_PointProcess_to_IntensityTier(const Intensity &me,
                                                                           const PointProcess &pulses);

/// A multiplied copy; with `scale` its largest absolute sample is then made 0.9.
[[nodiscard]] Owned<Sound> Sound_IntensityTier_multiply(const Sound &me, const IntensityTier &tier, bool scale);
