#pragma once

// Individual-differences scaling: one common configuration X and one salience row W_i per source such that the
// scalar products Z_i of every source are close to X diag(W_i) Xᵀ, fitted one dimension at a time through a dominant
// eigenvector, from an analytic start; the fit is measured by the variance accounted for.

#include "stats/scaling/Transformator.h"

struct IndscalResult {
    Owned<Configuration> configuration;  ///< null after a failure
    Owned<Salience> salience;
    double vaf = 0.0;
};

/// One sweep over the dimensions, in place. False when the sizes do not conform.
[[nodiscard]] bool ScalarProducts_Configuration_Salience_iterate(Borrowed<const ScalarProduct> scalarProducts,
                                                                 Configuration &configuration, Salience &salience);
/// The variance accounted for, 1 − Σ (Z − Ẑ)² / Σ Z² (0 when all Z are 0), where Ẑ_i are the scalar products of the
/// configuration's distances with the square roots of the saliences as dimension weights.
[[nodiscard]] std::optional<double>
ScalarProducts_Configuration_Salience_vaf(Borrowed<const ScalarProduct> scalarProducts,
                                          const Configuration &configuration, const Salience &salience);
[[nodiscard]] IndscalResult Distances_Configuration_Salience_indscal(Borrowed<const Distance> distances,
                                                                     const Configuration &configuration,
                                                                     const Salience &salience, bool normalize,
                                                                     double tolerance, long numberOfIterations,
                                                                     bool showProgress);
/// From default saliences.
[[nodiscard]] IndscalResult Distances_Configuration_indscal(Borrowed<const Distance> distances,
                                                            const Configuration &configuration, bool normalize,
                                                            double tolerance, long numberOfIterations,
                                                            bool showProgress);
/// From the qmx start, then from random starts, keeping the fit of the highest vaf.
[[nodiscard]] IndscalResult Distances_indscal(Borrowed<const Distance> distances, long numberOfDimensions,
                                              bool normalize, double tolerance, long numberOfIterations,
                                              long numberOfRepetitions, bool showProgress);
[[nodiscard]] IndscalResult Distances_to_Configuration_qmx(Borrowed<const Distance> distances, long numberOfDimensions,
                                                           bool normalize);
[[nodiscard]] std::optional<double> Distances_Configuration_Salience_vaf(Borrowed<const Distance> distances,
                                                                         const Configuration &configuration,
                                                                         const Salience &salience, bool normalize);
[[nodiscard]] std::optional<double> Distances_Configuration_vaf(Borrowed<const Distance> distances,
                                                                const Configuration &configuration, bool normalize);
/// The vaf with the monotone regressions of the configuration's distances on the dissimilarities as the distances.
[[nodiscard]] std::optional<double>
Dissimilarities_Configuration_Salience_vaf(Borrowed<const Dissimilarity> dissimilarities,
                                           const Configuration &configuration, const Salience &salience, MDSTies ties,
                                           bool normalize);
