#pragma once

// Individual-differences scaling: one common configuration X and one salience row W_i per source such that the
// scalar products Z_i of every source are close to X diag(W_i) Xᵀ, fitted one dimension at a time through a dominant
// eigenvector, from an analytic start; the fit is measured by the variance accounted for.

#include "stats/scaling/Transformator.h"
#include "sys/Settings.h"

#include <string_view>
#include <tuple>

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
struct IndscalSettings {
    bool normalize = true;          ///< the scalar products of each source to a sum of squares of 1
    double tolerance = 1e-5;        ///< a run stops when the vaf changes relatively by less
    long numberOfIterations = 100;  ///< at most, per run
    long numberOfRepetitions = 1;   ///< without a start: the first from the qmx start, the others from random ones
    bool showProgress = true;       ///< and the results in the Info window

private:
    static auto declarationWith(std::string_view iterationsExplanation) {
        using S = IndscalSettings;
        return std::tuple(settings::boolean(&S::normalize, "Normalize scalar products"),
                          settings::label("Minimization parameters"),
                          settings::real(&S::tolerance, "Tolerance", {.exponent = true}),
                          settings::natural(&S::numberOfIterations, "Maximum number of iterations",
                                            {.explanation = iterationsExplanation}));
    }

public:
    /// As the fit without a start shows them.
    static auto declaration() {
        using S = IndscalSettings;
        return std::tuple_cat(declarationWith(" (= each repetition)"),
                              std::tuple(settings::natural(&S::numberOfRepetitions, "Number of repetitions")));
    }
    /// As the fit from a configuration shows them, which runs once.
    struct FromStart {
        static auto declaration() { return declarationWith(" (= each repetition)"); }
    };
    /// As the fit from a configuration and saliences shows them.
    struct FromStartAndSaliences {
        static auto declaration() { return declarationWith({}); }
    };
    [[nodiscard]] bool check() const { return settings::checkRanges(*this); }
};

/// One run from the configuration and the saliences; the settings' repetitions are not used.
[[nodiscard]] IndscalResult Distances_Configuration_Salience_indscal(Borrowed<const Distance> distances,
                                                                     const Configuration &configuration,
                                                                     const Salience &salience,
                                                                     const IndscalSettings &settings);
/// From default saliences.
[[nodiscard]] IndscalResult Distances_Configuration_indscal(Borrowed<const Distance> distances,
                                                            const Configuration &configuration,
                                                            const IndscalSettings &settings);
/// From the qmx start, then from random starts, keeping the fit of the highest vaf; fails after the message of
/// `settings.check()`.
[[nodiscard]] IndscalResult Distances_indscal(Borrowed<const Distance> distances, long numberOfDimensions,
                                              const IndscalSettings &settings);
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
