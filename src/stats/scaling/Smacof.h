#pragma once

// Metric and non-metric multidimensional scaling by majorisation: the Guttman transform moves the points of a
// configuration so that their weighted distances come closer to the disparities of a Dissimilarity at one of the
// transformation levels; the stress measures the fit.

#include "stats/scaling/Transformator.h"
#include "sys/Settings.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

enum class MDSStress : int {
    normalized = 1,  ///< 1 − ρ² / (η̂ η)
    kruskal1 = 2,    ///< √(1 − ρ² / (η̂ η))
    kruskal2 = 3,    ///< √((η̂ η − ρ²) / (η̂ Σ w (d − d̄)²))
    raw = 4          ///< η̂ + η − 2ρ
};

enum class MDSLevel { absolute, ratio, interval, monotone, ispline };

/// What a level needs besides its name: the treatment of ties (monotone) and the I-splines (i-spline).
struct MDSLevelSettings {
    MDSLevel level = MDSLevel::monotone;
    MDSTies ties = MDSTies::primary;
    long numberOfInteriorKnots = 1;
    long order = 1;
    static constexpr long queryOrder = 3;  ///< the order of I-spline that the stress queries and drawings propose

private:
    static auto tiesDeclaration(std::string_view primary) {
        return std::tuple(
            settings::radio(&MDSLevelSettings::ties, "Handling of ties", {std::string(primary), "Secondary approach"}));
    }

public:
    // The declarations of the dialogs of one level each: each starts from its level, and only the monotone and the
    // i-spline levels have fields.

    /// The absolute, ratio and interval levels.
    template <MDSLevel L>
    struct Plain {
        static MDSLevelSettings standard() { return {.level = L}; }
        static std::tuple<> declaration() { return {}; }
    };
    /// The monotone level in its fits and in the stress queries without weights.
    struct Monotone {
        static MDSLevelSettings standard() { return {.level = MDSLevel::monotone}; }
        static auto declaration() { return tiesDeclaration("Primary approach"); }
    };
    /// The monotone level in the regression drawings and the stress queries with weights, whose first button reads
    /// "Primary approach)".
    struct MonotoneOfDrawings {
        static MDSLevelSettings standard() { return {.level = MDSLevel::monotone}; }
        static auto declaration() { return tiesDeclaration("Primary approach)"); }
    };
    /// The i-spline level in its fits.
    struct ISpline {
        static MDSLevelSettings standard() { return {.level = MDSLevel::ispline}; }
        static auto declaration() {
            using S = MDSLevelSettings;
            return std::tuple(settings::label("Spline smoothing"),
                              settings::integer(&S::numberOfInteriorKnots, "Number of interior knots"),
                              settings::integer(&S::order, "Order of I-spline"));
        }
    };
    /// The i-spline level in the stress queries and the regression drawings, of order `queryOrder`.
    struct ISplineOfQueries {
        static MDSLevelSettings standard() { return {.level = MDSLevel::ispline, .order = queryOrder}; }
        static auto declaration() {
            using S = MDSLevelSettings;
            return std::tuple(settings::integer(&S::numberOfInteriorKnots, "Number of interior knots"),
                              settings::integer(&S::order, "Order of I-spline"));
        }
    };
};

/// The transformator of the level for n points; null with a message for settings it cannot have.
[[nodiscard]] std::unique_ptr<Transformator> MDSLevel_createTransformator(const MDSLevelSettings &settings, long n);

/// The stress between disparities and distances, with sums over the pairs i < j weighted by w: η̂ = Σ w dhat²,
/// η = Σ w d², ρ = Σ w dhat d. Undefined where its formula is (a zero denominator, or 0 under the root of stress-1,
/// as for a perfect fit).
double Distance_Weight_stress(const Distance &disparities, const Distance &distances, const Weight &w,
                              MDSStress measure);
/// The stress of the configuration with the disparities of the transformator (unit weights when none are given);
/// undefined when the sizes differ or a step fails (the error stack is then cleared).
double Dissimilarity_Configuration_Weight_Transformator_getStress(const Dissimilarity &dissimilarity,
                                                                  const Configuration &configuration,
                                                                  Transformator &transformator, const Weight *weight,
                                                                  MDSStress measure);
/// The same with the transformator of a level.
double Dissimilarity_Configuration_Weight_getStress(const Dissimilarity &dissimilarity,
                                                    const Configuration &configuration, const Weight *weight,
                                                    const MDSLevelSettings &level, MDSStress measure);

struct SmacofSettings {
    double tolerance = 1e-5;       ///< a run stops when the normalised stress changes relatively by less
    long numberOfIterations = 50;  ///< at most, per run
    long numberOfRepetitions = 1;  ///< the first from the given start, the others from random ones
    bool showProgress = true;

    static auto declaration() {
        using S = SmacofSettings;
        return std::tuple(settings::label("Minimization parameters"),
                          settings::real(&S::tolerance, "Tolerance", {.exponent = true}),
                          settings::natural(&S::numberOfIterations, "Maximum number of iterations",
                                            {.explanation = " (= each repetition)"}),
                          settings::natural(&S::numberOfRepetitions, "Number of repetitions"));
    }
    [[nodiscard]] bool check() const;  // settings::checkRanges(*this), then "The tolerance cannot be negative."
};

/// One run of SMACOF from the configuration (which keeps its metric and weights): the configuration after the last
/// Guttman transform, and its normalised stress in `stress`. Fails with
/// "Dissimilarity_Configuration_Weight_Transformator_smacof: dimensions!!!" when the sizes differ. An interruption
/// is no failure: the configuration reached so far is the result.
[[nodiscard]] Owned<Configuration> Dissimilarity_Configuration_Weight_Transformator_smacof(
    const Dissimilarity &dissimilarity, const Configuration &configuration, const Weight *weight,
    Transformator &transformator, double tolerance, long numberOfIterations, bool showProgress, double &stress);
/// The same with the transformator of a level.
[[nodiscard]] Owned<Configuration> Dissimilarity_Configuration_Weight_mds(const Dissimilarity &dissimilarity,
                                                                          const Configuration &configuration,
                                                                          const Weight *weight,
                                                                          const MDSLevelSettings &level,
                                                                          const SmacofSettings &settings);
/// The same from the classical scaling, in the number of dimensions, of the dissimilarities as distances, with the
/// additive constant that the level allows (added only for the monotone and i-spline levels).
[[nodiscard]] Owned<Configuration> Dissimilarity_Weight_mds(const Dissimilarity &dissimilarity, const Weight *weight,
                                                            long numberOfDimensions, const MDSLevelSettings &level,
                                                            const SmacofSettings &settings);
