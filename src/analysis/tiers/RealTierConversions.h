#pragma once

// `RealTier`s made from sampled contours, changed by formula and filled in with parabolas.

#include "analysis/tiers/RealTier.h"
#include "sound/Vector.h"

#include <string_view>

/// One point per sample of row 1 (time x1 + (i - 1) dx, the sample's value), on the vector's domain; of `klas`, a
/// `RealTier` or a subclass without fields of its own.
[[nodiscard]] Owned<RealTier> Vector_to_RealTier(const Vector &me, const ClassRecord &klas);
/// One point per interior local maximum, sample i of 2..nx-1 with z[i-1] <= z[i] > z[i+1] (so of a plateau only its
/// last sample counts), at the position and value of the maximum refined by a parabola through the three samples
/// around it.
[[nodiscard]] Owned<RealTier> Vector_to_RealTier_peaks(const Vector &me, const ClassRecord &klas);
/// The same for the interior local minima, z[i-1] >= z[i] < z[i+1].
[[nodiscard]] Owned<RealTier> Vector_to_RealTier_valleys(const Vector &me, const ClassRecord &klas);

/// The most points of a tier that a command makes from the sizes in its dialog, as for the samples of a sound.
inline constexpr double RealTier_maximumNumberOfPoints = 2147483647.0;

/// Between every two neighbouring points, two half-parabolas flat at those points that meet at the midpoint of
/// their times and values: pointsPerParabola (at least 0) new points on either half and the midpoint itself. With
/// `logarithmic` the parabolas are those of the logarithms of the values, which then must be positive. Refused before
/// anything is made when the tier would get more than `RealTier_maximumNumberOfPoints`. On failure the tier is as it
/// was.
[[nodiscard]] bool RealTier_interpolateQuadratically(RealTier &me, long pointsPerParabola, bool logarithmic);

/// Runs the numeric formula for every point (x its time, self its value, col its number) and stores the results as
/// the values of the points of `target` (the tier itself if null), which must have at least as many points. Stops
/// at the first failure, the values stored so far staying.
[[nodiscard]] bool RealTier_formula(RealTier &me, std::string_view expression, RealTier *target);
