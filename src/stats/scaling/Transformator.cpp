/*
 * Turns the dissimilarities of an MDSVec, a list of point pairs with their values, and the current
 * distances into a symmetric table of disparities. The Transformator classes share one path: the
 * public transform checks the sizes, calls the transformChecked of the class for the fit, and then
 * normalises if that is switched on. Each fit ends in putDisparities, which spreads the values
 * over the table. The free functions at the end reach monotoneRegression without a transformator,
 * so their disparities are not normalised. Tie detection and the spline knots rely on the entries
 * being in ascending order of dissimilarity.
 */
#include "stats/scaling/Transformator.h"

#include "sys/num/MonotoneRegression.h"
#include "sys/num/NonNegativeLeastSquares.h"
#include "sys/num/Quantiles.h"
#include "sys/num/Random.h"
#include "sys/num/Splines.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/// Value k of `fit` in the cells of entry k of the table, mirrored; the cells of pairs missing from the vec, and the
/// diagonal, are 0.
void putDisparities(const MDSVec &vec, ArrayView<const double> fit, Distance &thee) {
    const long n = thee.numberOfRows;
    // With fewer entries than the n (n − 1) / 2 pairs, some cells above the diagonal would not be
    // written below. They are cleared first, because the caller may pass in a table that still
    // holds older disparities.
    if (vec.numberOfProximities() < n * (n - 1) / 2)
        for (long i = 1; i < n; i++)
            std::fill(&thee.data[i][i + 1], &thee.data[i][n] + 1, 0.0);
    for (long k = 1; k <= vec.numberOfProximities(); k++)
        thee.data[vec.rowIndex[k]][vec.columnIndex[k]] = fit[k];  // i < j
    // Entries have row < column, so the values land above the diagonal only, and the mirroring has
    // to come after they are in place.
    NUMcopyUpperToLowerTriangle(thee.data);
    for (long i = 1; i <= n; i++)
        thee.data[i][i] = 0.0;
}

/// A table of the size and with the labels of d, for the disparities.
Owned<Distance> disparitiesFor(const Distance &d) {
    auto thee = Distance_create(d.numberOfRows);
    if (!thee)
        return nullptr;
    thee->rowLabels = d.rowLabels;
    thee->columnLabels = d.columnLabels;
    return thee;
}

/// The monotone regression into a table of the size of d.
bool monotoneRegression(MDSVec &vec, const Distance &d, MDSTies ties, Distance &thee);

/// Scales the disparities (i < j, mirrored) so that Σ_{i<j} w dhat² = n (n − 1) / 2. Fails with a message when that
/// sum is 0, which leaves nothing to scale.
[[nodiscard]] bool Distance_Weight_normalizeDisparities(Distance &disparities, const Weight &w) {
    const long n = disparities.numberOfRows;
    double s = 0.0;
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++)
            s += w.data[i][j] * disparities.data[i][j] * disparities.data[i][j];
    // The negated comparison also refuses a NaN sum, which `s <= 0.0` would let through.
    if (!(s > 0.0))
        return Melder_error("The disparities cannot be normalised: their weighted sum of squares is 0.");
    // For n = 3 and s = 12 the factor is √(3 · 2 / 24) = 0.5; the weighted sum of squares then
    // becomes 12 · 0.25 = 3, which is n (n − 1) / 2.
    const double factor = std::sqrt(static_cast<double>(n) * static_cast<double>(n - 1) / (2.0 * s));
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++)
            disparities.data[j][i] = disparities.data[i][j] *= factor;
    return true;
}

bool hasProximities(const MDSVec &vec) {
    if (vec.numberOfProximities() == 0)
        return Melder_error("There are no positive dissimilarities to transform.");
    return true;
}

}  // namespace

// Allocates the table and leaves the work to the overload below; on failure the table is released
// and the result is null.
Owned<Distance> Transformator::transform(const MDSVec &vec, const Distance &d, const Weight &w) {
    auto disparities = disparitiesFor(d);
    if (!disparities || !transform(vec, d, w, *disparities))
        return nullptr;
    return disparities;
}

// Writes into a table that the caller owns. The size check comes first because the fits index all
// the tables without checks of their own. Normalisation runs only after a successful fit, and if
// it fails, the table already holds the unnormalised disparities.
bool Transformator::transform(const MDSVec &vec, const Distance &d, const Weight &w, Distance &disparities) {
    if (vec.numberOfPoints != numberOfPoints || d.numberOfRows != numberOfPoints || w.numberOfRows != numberOfPoints ||
        disparities.numberOfRows != numberOfPoints)
        return Melder_error("Transformator_transform: Dimensions do not agree.");
    return transformChecked(vec, d, w, disparities) &&
           (!normalization || Distance_Weight_normalizeDisparities(disparities, w));
}

// The base class takes the dissimilarities themselves as disparities; distances and weights play
// no part in this step, though the weights still count in the normalisation.
bool Transformator::transformChecked(const MDSVec &vec, const Distance &, const Weight &, Distance &disparities) {
    putDisparities(vec, vec.proximity, disparities);
    return true;
}

bool RatioTransformator::transformChecked(const MDSVec &vec, const Distance &d, const Weight &w,
                                          Distance &disparities) {
    // Without this check an empty vec would leave eta at 0, and the message below would blame the
    // weights instead.
    if (!hasProximities(vec))
        return false;
    double eta = 0.0, rho = 0.0;
    for (long k = 1; k <= vec.numberOfProximities(); k++) {
        const long i = vec.rowIndex[k], j = vec.columnIndex[k];
        const double delta = vec.proximity[k], distance = d.data[i][j];
        eta += w.data[i][j] * delta * delta;
        rho += w.data[i][j] * delta * delta * distance * distance;
    }
    if (eta == 0.0)
        return Melder_error("The ratio transformation needs a pair with a positive weight.");
    ratio = rho / eta;
    Array<double> fit(vec.numberOfProximities());
    for (long k = 1; k <= vec.numberOfProximities(); k++)
        fit[k] = ratio * vec.proximity[k];
    putDisparities(vec, fit, disparities);
    return true;
}

// The weights are not used in the regression itself; they only enter the normalisation afterwards.
bool MonotoneTransformator::transformChecked(const MDSVec &vec, const Distance &d, const Weight &,
                                             Distance &disparities) {
    if (!hasProximities(vec))
        return false;
    MDSVec reordered = vec;  // the primary treatment of ties reorders the entries
    return monotoneRegression(reordered, d, tiesProcessing, disparities);
}

std::unique_ptr<ISplineTransformator> ISplineTransformator::create(long numberOfPoints, long numberOfInteriorKnots,
                                                                   long order) {
    // The limits are checked before construction, because the constructor sizes its arrays from
    // these numbers.
    if (numberOfInteriorKnots < 0)
        return Melder_error("The number of interior knots cannot be negative.");
    if (order < 0)
        return Melder_error("The order of the I-splines cannot be negative.");
    if (numberOfInteriorKnots > 100 || order > 100)
        return Melder_error("The number of interior knots and the order cannot exceed 100.");
    return std::unique_ptr<ISplineTransformator>(
        new ISplineTransformator(numberOfPoints, numberOfInteriorKnots, order));
}

// With 1 interior knot and order 3 there are 5 parameters (a constant and 4 splines) and 9 knots.
// The array of coefficients takes its size from the member numberOfParameters, which therefore has
// to be declared before it in the class. The coefficients start at random and stay in the object,
// so each call of transformChecked hands the solver those of the previous one.
ISplineTransformator::ISplineTransformator(long numberOfPoints, long numberOfInteriorKnots, long order)
    : Transformator(numberOfPoints, true), numberOfInteriorKnots(numberOfInteriorKnots), order(order),
      numberOfParameters(order + numberOfInteriorKnots + 1), coefficients(numberOfParameters),
      knots(numberOfInteriorKnots + 2 * order + 2) {
    for (double &coefficient : coefficients)
        coefficient = NUMrandomUniform(0.0, 1.0);
}

bool ISplineTransformator::transformChecked(const MDSVec &vec, const Distance &d, const Weight &,
                                            Distance &disparities) {
    if (!hasProximities(vec))
        return false;
    const long n = vec.numberOfProximities(), nKnots = knots.size();
    // Both boundary knots are repeated order + 1 times. For order 3 and 1 interior knot, knots 1
    // to 4 lie at the smallest dissimilarity, knots 6 to 9 just above the largest, and knot 5 is
    // left for the interior. The factor puts the last dissimilarity strictly below the upper
    // boundary.
    for (long i = 1; i <= order + 1; i++) {
        knots[i] = vec.proximity[1];
        knots[nKnots - i + 1] = vec.proximity[n] * 1.000001;
    }
    // Interior knots sit at equally spaced quantiles, so that they follow the density of the data:
    // 3 knots go to the quantiles 0.25, 0.5 and 0.75.
    for (long j = 1; j <= numberOfInteriorKnots; j++)
        knots[order + 1 + j] =
            NUMquantile_d(vec.proximity, static_cast<double>(j) / static_cast<double>(numberOfInteriorKnots + 1));

    Array2D<double> design(n, numberOfParameters);
    Array<double> distances(n);
    for (long k = 1; k <= n; k++) {
        distances[k] = d.data[vec.rowIndex[k]][vec.columnIndex[k]];
        // Column 1 is the constant term and column c holds spline c − 1, hence the shifted index
        // in the call and in the message.
        design[k][1] = 1.0;
        for (long c = 2; c <= numberOfParameters; c++)
            if (!NUMispline(knots, order, c - 1, vec.proximity[k], design[k][c]))
                return Melder_error("classISplineTransformator_transform: I-spline[{}], data[{}] = {}", c - 1, k,
                                    vec.proximity[k]);
    }
    // I-splines do not decrease, so with coefficients that are not negative the fitted curve
    // cannot decrease either. This keeps the disparities in the order of the dissimilarities.
    NUMnonNegativeLeastSquares(design, distances, 1e-6, 20, coefficients);
    Array<double> fit(n);
    for (long k = 1; k <= n; k++)
        fit[k] = std::inner_product(coefficients.begin(), coefficients.end(), design[k].begin(), 0.0);
    putDisparities(vec, fit, disparities);
    return true;
}

namespace {

// Regresses the distances, taken in the order of the entries, on that order. Ties are prepared
// first: for dissimilarities 1, 2, 2 with distances 3, 5, 4, the primary approach sorts the tied
// distances to 3, 4, 5, which need no adjustment, while the secondary approach replaces them by
// their mean, giving 3, 4.5, 4.5.
bool monotoneRegression(MDSVec &vec, const Distance &d, MDSTies ties, Distance &thee) {
    const long n = vec.numberOfProximities();
    Array<double> dist(n), fit(n);
    for (long k = 1; k <= n; k++)
        dist[k] = d.data[vec.rowIndex[k]][vec.columnIndex[k]];
    for (long first = 1; first <= n;) {
        long last = first;
        // Finds the block of equal dissimilarities from first to last. Only neighbours are
        // compared, so equal values have to be adjacent.
        while (last < n && vec.proximity[last + 1] == vec.proximity[first])
            last++;
        if (last > first) {
            if (ties == MDSTies::primary) {
                std::vector<long> order(last - first + 1);
                std::iota(order.begin(), order.end(), first);
                std::stable_sort(order.begin(), order.end(), [&](long a, long b) { return dist[a] < dist[b]; });
                std::vector<double> sortedDist;
                std::vector<long> rows, columns;
                // The block is copied out in its new order before anything is written back, since
                // writing in place would overwrite entries still to be read. The pair indices move
                // along with their distances, so that each fitted value reaches its own cell; the
                // dissimilarities can stay, being equal.
                for (const long k : order) {
                    sortedDist.push_back(dist[k]);
                    rows.push_back(vec.rowIndex[k]);
                    columns.push_back(vec.columnIndex[k]);
                }
                for (long k = first; k <= last; k++) {
                    dist[k] = sortedDist[k - first];
                    vec.rowIndex[k] = rows[k - first];
                    vec.columnIndex[k] = columns[k - first];
                }
            } else {
                // Entry k of the 1-based array is at begin() + (k − 1), so this range covers first
                // to last inclusive.
                const double mean = std::accumulate(dist.begin() + (first - 1), dist.begin() + last, 0.0) /
                                    static_cast<double>(last - first + 1);
                std::fill(dist.begin() + (first - 1), dist.begin() + last, mean);
            }
        }
        first = last + 1;
    }
    NUMmonotoneRegression(dist, fit);
    putDisparities(vec, fit, thee);
    // With no entries there is no fit[n] to read below, and the table stays 0 throughout.
    if (n == 0)
        return true;
    // Cells that are still 0, such as those of pairs without an entry, get the fitted value of the
    // largest dissimilarity.
    for (long i = 1; i <= d.numberOfRows; i++)
        for (long j = i + 1; j <= d.numberOfRows; j++)
            if (thee.data[i][j] == 0.0)
                thee.data[i][j] = thee.data[j][i] = fit[n];
    return true;
}

}  // namespace

// With primary ties the pairs in the caller's vec are left reordered within their tied blocks;
// each pair still stands beside its own dissimilarity.
Owned<Distance> MDSVec_Distance_monotoneRegression(MDSVec &vec, const Distance &d, MDSTies ties) {
    if (d.numberOfRows != vec.numberOfPoints)
        return Melder_error("The distances and the dissimilarities have different sizes.");
    auto thee = disparitiesFor(d);
    if (!thee || !monotoneRegression(vec, d, ties, *thee))
        return nullptr;
    return thee;
}

Owned<Distance> Dissimilarity_Distance_monotoneRegression(const Dissimilarity &dissimilarity, const Distance &distance,
                                                          MDSTies ties) {
    if (dissimilarity.numberOfRows != distance.numberOfRows)
        return Melder_error("The dissimilarity and the distance must have the same size.");
    // The vec is local, so any reordering for ties is dropped with it and the dissimilarity stays
    // as it was.
    MDSVec vec = Dissimilarity_to_MDSVec(dissimilarity);
    return MDSVec_Distance_monotoneRegression(vec, distance, ties);
}

Owned<Distance> Dissimilarity_Configuration_monotoneRegression(const Dissimilarity &dissimilarity,
                                                               const Configuration &configuration, MDSTies ties) {
    if (dissimilarity.numberOfRows != configuration.numberOfRows)
        return Melder_error("The dissimilarity and the configuration must have the same number of points.");
    auto distance = Configuration_to_Distance(configuration);
    if (!distance)
        return nullptr;
    return Dissimilarity_Distance_monotoneRegression(dissimilarity, *distance, ties);
}

// Fits each dissimilarity separately to the same configuration and keeps the results in input
// order. One failure discards the results gathered so far, and an empty input gives an empty
// collection.
Owned<Distances> Dissimilarities_Configuration_monotoneRegression(Borrowed<const Dissimilarity> dissimilarities,
                                                                  const Configuration &configuration, MDSTies ties) {
    auto thee = Distances_create();
    for (const Dissimilarity *dissimilarity : dissimilarities) {
        auto disparities = Dissimilarity_Configuration_monotoneRegression(*dissimilarity, configuration, ties);
        if (!disparities)
            return nullptr;
        Collection_addItem(*thee, std::move(disparities));
    }
    return thee;
}

Owned<Distance> Dissimilarity_Configuration_Transformator_Weight_transform(const Dissimilarity &dissimilarity,
                                                                           const Configuration &configuration,
                                                                           Transformator &transformator,
                                                                           const Weight *weight) {
    if (dissimilarity.numberOfRows != configuration.numberOfRows)
        return Melder_error("The dissimilarity and the configuration must have the same number of points.");
    // Declared outside the block below because `weight` may point into it until the transform has
    // finished.
    Owned<Weight> ones;
    if (!weight) {
        if (!(ones = Weight_create(dissimilarity.numberOfRows)))
            return nullptr;
        weight = ones.get();
    }
    auto distance = Configuration_to_Distance(configuration);
    if (!distance)
        return nullptr;
    const MDSVec vec = Dissimilarity_to_MDSVec(dissimilarity);
    return transformator.transform(vec, *distance, *weight);
}
