#pragma once

// Conversions among `Pitch`, `PitchTier` and `PointProcess`: contours from frames and pulses, and pulses from contours
// by integrating their phase.

#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/PointProcess.h"

/// A point (frame time, frequency) for every frame whose first frequency is not 0 and lies below the ceiling.
[[nodiscard]] Owned<PitchTier> Pitch_to_PitchTier(const Pitch &me);
/// A point (middle, 1 / interval) for every interval between neighbouring pulses that is at most maximumInterval.
[[nodiscard]] Owned<PitchTier> PointProcess_to_PitchTier(const PointProcess &me, double maximumInterval);
/// The tier's value at every pulse, on the pulses' domain. Fails with "No pitch points." for an empty tier.
[[nodiscard]] Owned<PitchTier> PitchTier_PointProcess_to_PitchTier(const PitchTier &me, const PointProcess &pulses);
/// `Pitch_to_PitchTier`, then `PitchTier_PointProcess_to_PitchTier`.
[[nodiscard]] Owned<PitchTier> Pitch_PointProcess_to_PitchTier(const Pitch &me, const PointProcess &pulses);
/// The pitch tier's value at every point of the other tier, on both domains together. Fails with "No pitch points."
/// for an empty pitch tier.
[[nodiscard]] Owned<PitchTier> PitchTier_AnyTier_to_PitchTier(const PitchTier &me, const AnyTier &tier);
/// How `Pitch_AnyTier_to_PitchTier` treats the times at which the Pitch is unvoiced.
enum class Pitch_CheckMethod : int {
    storeUndefined = 0,      ///< the point gets the undefined value
    fail = 1,                ///< "No periodicity at time %.8g."
    interpolateContour = 2,  ///< through `Pitch_to_PitchTier`, which interpolates over the unvoiced stretches
};
/// The Pitch's value (linearly interpolated) at every point of the tier, on both domains together.
[[nodiscard]] Owned<PitchTier> Pitch_AnyTier_to_PitchTier(const Pitch &me, const AnyTier &tier,
                                                          Pitch_CheckMethod checkMethod);
/// A copy of the Pitch in which every frame with 0 < f <= ceiling gets the tier's value at its time; every frame keeps
/// only its first candidate, with strength 0.9. Fails with "No pitch points." for an empty tier.
[[nodiscard]] Owned<Pitch> Pitch_PitchTier_to_Pitch(const Pitch &me, const PitchTier &tier);

/// Pulses where the integral of the contour passes a whole number, the first half a period after the start. Fails
/// for a contour whose integral is no finite number.
[[nodiscard]] Owned<PointProcess> PitchTier_to_PointProcess(const PitchTier &me);
/// The tier's pulses at the times where the Pitch is voiced.
[[nodiscard]] Owned<PointProcess> PitchTier_Pitch_to_PointProcess(const PitchTier &me, const Pitch &pitch);
/// `Pitch_to_PitchTier`, then its pulses where the Pitch is voiced.
[[nodiscard]] Owned<PointProcess> Pitch_to_PointProcess(const Pitch &me);
/// The tier's pulses at the times where the other pulses are voiced (`PointProcess_isVoiced_t`).
[[nodiscard]] Owned<PointProcess> PitchTier_Point_to_PointProcess(const PitchTier &me, const PointProcess &pulses,
                                                                  double maxT);
/// Whether t lies in a voiced stretch of the pulses: between or at pulses at most maxT apart, or within half such a
/// period beyond the ends of a stretch.
bool PointProcess_isVoiced_t(const PointProcess &me, double t, double maxT);
