#pragma once

// Conversions among `Pitch`, `PitchTier`, `PointProcess` and `Matrix`: contours from frames and pulses, pulses from
// contours by integrating their phase, and the formula on the candidates of a Pitch.

#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchTier.h"
#include "analysis/pulses/PointProcess.h"
#include "sound/Matrix.h"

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

/// One row on the x sampling of the Pitch, holding the first candidate's frequency of every frame (0 if unvoiced).
[[nodiscard]] Owned<Matrix> Pitch_to_Matrix(const Pitch &me);
/// A Pitch on the x sampling of the first row, with ceiling 5000 Hz and room for 2 candidates: a cell other than 0
/// gives the candidates (value, 0.9) and (0, 0.4) and intensity 1, a cell of 0 only (0, 0.4) and intensity 0.
[[nodiscard]] Owned<Pitch> Matrix_to_Pitch(const Matrix &me);
/// Applies the formula to the frequencies of all candidates, as the cells of a matrix with one row per candidate
/// (row 1 the path) and one column per frame; strengths do not change. Fails with the formula's message and
/// "(Pitch_formula:) Not performed.".
[[nodiscard]] bool Pitch_formula(Pitch &me, std::string_view formula);
