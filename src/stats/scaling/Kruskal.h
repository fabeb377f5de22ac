#pragma once

// Kruskal's non-metric scaling: conjugate gradients move the points of a configuration so that the stress between
// their distances and the monotone regression of those distances on the dissimilarities becomes as small as it can.

#include "stats/minimizers/Minimizer.h"
#include "stats/scaling/Transformator.h"
#include "sys/Settings.h"

#include <tuple>

/// How the stress is normalised.
enum class KruskalStress : int {
    formula1 = 1,  ///< √(Σ (d − dhat)² / Σ d²)
    formula2 = 2   ///< √(Σ (d − dhat)² / Σ (d − d̄)²)
};
constexpr KruskalStress firstChoice(KruskalStress) {
    return KruskalStress::formula1;
}

struct KruskalSettings {
    MDSTies ties = MDSTies::primary;
    KruskalStress formula = KruskalStress::formula1;
    double tolerance = 1e-5;       ///< a run stops when the stress changes relatively by less
    long numberOfIterations = 50;  ///< at most, per repetition
    long numberOfRepetitions = 1;  ///< the first from the given start, the others from random ones

    static auto declaration() {
        using S = KruskalSettings;
        return std::tuple(settings::radio(&S::ties, "Handling of ties", {"Primary approach", "Secondary approach"}),
                          settings::radio(&S::formula, "Stress calculation",
                                          {"Formula1 (sqrt (SUM((dist[k]-fit[k])^2) / SUM((dist[k])^2))",
                                           "Formula2 (sqrt (SUM((dist[k]-fit[k])^2) / SUM((dist[k]-dbar)^2))"}),
                          settings::label("Minimization parameters"),
                          settings::real(&S::tolerance, "Tolerance", {.exponent = true}),
                          settings::natural(&S::numberOfIterations, "Maximum number of iterations",
                                            {.explanation = " (= each repetition)"}),
                          settings::natural(&S::numberOfRepetitions, "Number of repetitions"));
    }
    /// settings::checkRanges(*this), then "Dissimilarity_Configuration_kruskal: the tolerance cannot be negative."
    [[nodiscard]] bool check() const;
};

struct KruskalStressParts {
    double stress = 0.0;        ///< √(numerator / denominator), 0 when the denominator is not positive
    double numerator = 0.0;     ///< Σ (d − dhat)²
    double denominator = 0.0;   ///< Σ (d − d̄)², with d̄ = 0 for the first formula
    double meanDistance = 0.0;  ///< d̄
};

/// Kruskal's stress of the configuration as it is, with the monotone regression of its distances; undefined when the
/// sizes differ or the regression fails (the error stack is then cleared).
double Dissimilarity_Configuration_getStress(const Dissimilarity &dissimilarity, const Configuration &configuration,
                                             MDSTies ties, KruskalStress formula);

/// The cost that the minimizer sees: the stress of the parameters taken as the coordinates of the points (row by
/// row), after centring them and scaling them to a total sum of squares of √n; its gradient with respect to those
/// coordinates. Exists during one scaling.
class Kruskal : public MinimizerFunction {
public:
    /// The dissimilarity must have as many rows as the configuration.
    Kruskal(const Dissimilarity &dissimilarity, const Configuration &start, MDSTies ties, KruskalStress formula);
    Kruskal(const Kruskal &) = delete;
    Kruskal &operator=(const Kruskal &) = delete;

    MDSTies tiesProcessing;
    KruskalStress stressFormula;
    Owned<Configuration> configuration;  ///< the working configuration: centred and normalised at the last cost
    MDSVec vec;
    Array2D<double> gradientMatrix;  ///< of the last cost
    std::unique_ptr<VDSmagtMinimizer> minimizer;
    bool failed = false;  ///< a cost could not be computed; the error stack says why

    double cost(ArrayView<const double> x) override;
    void gradient(ArrayView<const double> x, ArrayView<double> g) override;
};

/// Scales from the configuration (which gives the metric), then from random starts, keeping the lowest stress: the
/// configuration of that fit, centred and normalised, labelled as the dissimilarity. Refused when the sizes differ,
/// when there are fewer dissimilarities than free parameters ("Dissimilarity_Configuration_kruskal: the number of
/// data must be larger than number of parameters in the model."), and when no dissimilarity is positive. An
/// interruption keeps the best so far.
[[nodiscard]] Owned<Configuration> Dissimilarity_Configuration_kruskal(const Dissimilarity &dissimilarity,
                                                                       const Configuration &configuration,
                                                                       const KruskalSettings &settings);
/// The same from the classical scaling of the dissimilarities in the number of dimensions, normalised, with the
/// metric.
[[nodiscard]] Owned<Configuration> Dissimilarity_kruskal(const Dissimilarity &dissimilarity, long numberOfDimensions,
                                                         long metric, const KruskalSettings &settings);
