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

/// How `Confusion_to_Similarity` makes a confusion matrix symmetric.
enum class Symmetrization { none = 1, average = 2, houtgast = 3 };
/// The cells and labels of a square confusion matrix, with `normalize` each row divided by its sum (rows summing to 0
/// are left), then symmetrised: `average` sets c[i][j] and c[j][i] to their mean, `houtgast` sets s[i][j] = s[j][i]
/// = Σ_k min(c[i][k], c[j][k]) of the (normalised) cells. Fails with "Confusion_to_Similarity: Confusion must be a
/// square matrix.".
[[nodiscard]] Owned<Similarity> Confusion_to_Similarity(const Confusion &me, bool normalize,
                                                        Symmetrization symmetrization);
/// The cell-by-cell sum of the confusions, which must have equal sizes and labels; null for none.
[[nodiscard]] Owned<Confusion> Confusions_sum(Borrowed<const Confusion> confusions);
/// d = maximumDissimilarity − s, or 0 where that is negative, in every cell; a maximumDissimilarity <= 0 means the
/// largest similarity (at least 0). A maximum below the largest similarity is allowed with a warning.
[[nodiscard]] Owned<Dissimilarity> Similarity_to_Dissimilarity(const Similarity &me, double maximumDissimilarity);
/// Dissimilarities from the confusion probabilities of each pair under a normal model: zero cells become
/// minimumConfusionLevel (> 0), rows are normalised to proportions, and for i < j with a and b the smaller and larger
/// of p[i][j] and p[j][i] and z the inverse upper-tail normal probability, d = z(a) + z(b) exp((z(b)² − z(a)²) / 2).
/// The diagonal keeps the proportions. Fails with "Confusion_to_Dissimilarity_pdf: Must be a square matrix.".
[[nodiscard]] Owned<Dissimilarity> Confusion_to_Dissimilarity_pdf(const Confusion &me, double minimumConfusionLevel);

/// The congruence coefficients of every pair of distance tables, Σ w d_i d_j / √(Σ w d_i² Σ w d_j²) over the pairs of
/// points p < q, in an m x m table labelled with the tables' names and 1 on the diagonal. All tables, and the weight
/// when one is given, must have the same size ("Distances_to_Similarity_cc: All matrices must have the same
/// dimensions."); without a weight every pair counts 1. Null for no tables.
[[nodiscard]] Owned<Similarity> Distances_to_Similarity_cc(Borrowed<const Distance> distances, const Weight *weight);
/// The congruence coefficients of the configurations' distances.
[[nodiscard]] Owned<Similarity> Configurations_to_Similarity_cc(Borrowed<const Configuration> configurations,
                                                                const Weight *weight);

struct SSCP;
/// The p variables of a covariance or correlation matrix S as points: x[s][i] = Σ_j S[s][j] e_i[j], their products
/// with the first numberOfDimensions principal components. Rows and columns labelled "1", "2", .... Fails for more
/// dimensions than variables.
[[nodiscard]] Owned<Configuration> SSCP_to_Configuration(const SSCP &me, long numberOfDimensions);
