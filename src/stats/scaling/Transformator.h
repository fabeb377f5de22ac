#pragma once

// The levels at which a scaling may transform dissimilarities into disparities, the values that the distances of a
// configuration are fitted to: absolute (the dissimilarities themselves), ratio, interval, monotone and I-spline;
// the normalisation of disparities and the monotone regression of distances on dissimilarities.

#include "stats/scaling/Proximity.h"

#include <span>
#include <typeinfo>

/// How tied dissimilarities are treated by the monotone regression.
enum class MDSTies : int {
    primary = 1,   ///< tied dissimilarities may get different disparities: their distances are put in order
    secondary = 2  ///< tied dissimilarities get equal disparities: their distances are averaged first
};
constexpr MDSTies firstChoice(MDSTies) {
    return MDSTies::primary;
}

/// The absolute level: the disparities are the dissimilarities, not normalised. Pairs missing from the list stay 0.
class Transformator {
public:
    explicit Transformator(long numberOfPoints, bool normalization = false)
        : numberOfPoints(numberOfPoints), normalization(normalization) {}
    Transformator(const Transformator &) = delete;
    Transformator &operator=(const Transformator &) = delete;
    virtual ~Transformator() = default;

    long numberOfPoints;  ///< n, the size of the tables it works on
    bool normalization;   ///< whether the disparities are normalised after the transformation

    /// The disparities of the sorted dissimilarities for these distances and weights, with the labels of the
    /// distances. Fails with "Transformator_transform: Dimensions do not agree." unless all four sizes are mine, and
    /// with the level's own message when it cannot transform.
    [[nodiscard]] Owned<Distance> transform(const MDSVec &vec, const Distance &d, const Weight &w);
    /// The same into `disparities`, a table of my size whose every cell is set (its labels are left alone), so that
    /// an iteration needs no new table. Only the cells of d above the diagonal are read.
    [[nodiscard]] bool transform(const MDSVec &vec, const Distance &d, const Weight &w, Distance &disparities);
    /// Whether the disparities change with the distances: not at the absolute level itself (not a kind of it), whose
    /// disparities a scaling therefore makes once.
    bool dependsOnDistances() const { return typeid(*this) != typeid(Transformator); }

protected:
    [[nodiscard]] virtual bool transformChecked(const MDSVec &vec, const Distance &d, const Weight &w,
                                                Distance &disparities);
};

/// The ratio level: the disparities are the dissimilarities times the factor Σ w δ² d² / Σ w δ², normalised.
class RatioTransformator : public Transformator {
public:
    explicit RatioTransformator(long numberOfPoints) : Transformator(numberOfPoints, true) {}
    double ratio = 0.0;

protected:
    bool transformChecked(const MDSVec &vec, const Distance &d, const Weight &w, Distance &disparities) override;
};

/// The monotone level: the least-squares non-decreasing fit of the distances in the order of the dissimilarities.
class MonotoneTransformator : public Transformator {
public:
    explicit MonotoneTransformator(long numberOfPoints, MDSTies ties = MDSTies::primary)
        : Transformator(numberOfPoints, true), tiesProcessing(ties) {}
    MDSTies tiesProcessing;

protected:
    bool transformChecked(const MDSVec &vec, const Distance &d, const Weight &w, Distance &disparities) override;
};

/// The I-spline level: a non-negative combination of a constant and the I-spline basis of the given order on knots
/// at the quantiles of the dissimilarities, fitted to the distances; disparities therefore never decrease with the
/// dissimilarity. Order 1 without interior knots is the interval level.
class ISplineTransformator : public Transformator {
public:
    /// Fails with a message for a negative number of interior knots or order. Order 0 gives steps at the interior
    /// knots.
    [[nodiscard]] static std::unique_ptr<ISplineTransformator> create(long numberOfPoints, long numberOfInteriorKnots,
                                                                      long order);
    long numberOfInteriorKnots, order, numberOfParameters;
    Array<double> coefficients;  ///< [1..numberOfParameters], uniform in [0, 1) at creation
    Array<double> knots;         ///< [1..numberOfInteriorKnots + 2 order + 2]

protected:
    ISplineTransformator(long numberOfPoints, long numberOfInteriorKnots, long order);
    bool transformChecked(const MDSVec &vec, const Distance &d, const Weight &w, Distance &disparities) override;
};

/// The least-squares non-decreasing fit of the distances of the entries in the order of their dissimilarities, with
/// the ties treated as asked (the primary treatment reorders tied entries of the vec by distance); pairs missing
/// from the vec, and pairs fitted to exactly 0, get the largest disparity. Fails when the sizes differ.
[[nodiscard]] Owned<Distance> MDSVec_Distance_monotoneRegression(MDSVec &vec, const Distance &d, MDSTies ties);
[[nodiscard]] Owned<Distance> Dissimilarity_Distance_monotoneRegression(const Dissimilarity &dissimilarity,
                                                                        const Distance &distance, MDSTies ties);
[[nodiscard]] Owned<Distance> Dissimilarity_Configuration_monotoneRegression(const Dissimilarity &dissimilarity,
                                                                             const Configuration &configuration,
                                                                             MDSTies ties);
[[nodiscard]] Owned<Distances>
Dissimilarities_Configuration_monotoneRegression(Borrowed<const Dissimilarity> dissimilarities,
                                                 const Configuration &configuration, MDSTies ties);
/// The disparities of the configuration's distances under the transformator, with unit weights when none are given.
[[nodiscard]] Owned<Distance>
Dissimilarity_Configuration_Transformator_Weight_transform(const Dissimilarity &dissimilarity,
                                                           const Configuration &configuration,
                                                           Transformator &transformator, const Weight *weight);
