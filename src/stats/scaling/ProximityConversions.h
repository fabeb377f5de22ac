#pragma once

// The routes from dissimilarities to the distances and start configurations that scaling needs: the additive
// constant that makes dissimilarities Euclidean distances, and classical scaling of distances.

#include "stats/scaling/Proximity.h"

/// Cailliez's smallest constant c for which δ_ij + c (δ symmetrised by averaging) are Euclidean distances: the
/// largest real eigenvalue of the 2n x 2n matrix [[0, 2 D2], [−I, −4 D1]], with D1 and D2 the double-centred −δ/2
/// and −δ²/2. `found` is false, and the constant the mean of the positive δ (0 without any), when that eigenvalue is
/// not positive. Fails with "Dissimilarity_getAdditiveConstant: Matrix part is empty." for an empty table.
struct AdditiveConstant {
    double constant = 0.0;
    bool found = false;
};
[[nodiscard]] std::optional<AdditiveConstant> Dissimilarity_getAdditiveConstant(const Dissimilarity &me);

/// What a scaling level allows to be added to the dissimilarities before they count as distances.
enum class MeasurementScale { absolute = 0, ratioOrInterval = 1, ordinal = 4 };
/// The symmetrised dissimilarities, with the additive constant added for the ordinal scale (when it cannot be
/// estimated a warning says so and the mean dissimilarity is added); the diagonal 0.
[[nodiscard]] Owned<Distance> Dissimilarity_to_Distance(const Dissimilarity &me, MeasurementScale scale);

/// Classical scaling: the projections of the doubly centred scalar products S on their first `numberOfDimensions`
/// eigenvectors, x[i][j] = Σ_k S[i][k] e_j[k] = λ_j e_j[i]. Fails with "Distance_to_Configuration_torsca: number of
/// dimensions too high." for more dimensions than points.
[[nodiscard]] Owned<Configuration> Distance_to_Configuration_torsca(const Distance &me, long numberOfDimensions);
