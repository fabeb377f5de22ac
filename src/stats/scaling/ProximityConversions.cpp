/*
 * Converts between the tables that scaling works with. One route leads from dissimilarities,
 * through an estimated additive constant, to distances, and from their scalar products to a start
 * configuration; another turns confusion counts into similarities or dissimilarities. Further
 * functions compare whole sets of distance tables and place the variables of an SSCP as points.
 * The inputs are const and each function fills a new table that the caller owns, so no state is
 * kept between calls. A failing step ends the function with an empty result, and the partly filled
 * table is released with its owner.
 */
#include "stats/scaling/ProximityConversions.h"

#include "stats/multivariate/PCA.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/Distributions.h"
#include "sys/num/Eigensystem.h"
#include "sys/num/Lapack.h"
#include "sys/num/Matrices.h"

#include <algorithm>
#include <cmath>

namespace {

/// The largest real part among the eigenvalues of m with no imaginary part; undefined when there is none or LAPACK
/// fails.
double largestRealEigenvalue(Array2D<double> &m) {
    const long n = m.numberOfRows();
    Array<double> wr(n), wi(n);
    // `none` stands in for the left and right eigenvectors, which 'N', 'N' tells LAPACK not to
    // compute; their leading dimension must still be at least 1.
    double optimalSize = 0.0, none = 0.0;
    // A work size of -1 is a query: LAPACK only writes the best work size to `optimalSize` and
    // leaves m as it is. The second call does the computation and overwrites m, so the caller
    // can't use the matrix afterwards.
    if (NUMlapack_dgeev('N', 'N', n, m.data(), n, wr.data(), wi.data(), &none, 1, &none, 1, &optimalSize, -1) != 0)
        return NUMundefined;
    Array<double> work(std::max(NUMtruncate(optimalSize), 4 * n));
    if (NUMlapack_dgeev('N', 'N', n, m.data(), n, wr.data(), wi.data(), &none, 1, &none, 1, work.data(), work.size()) !=
        0)
        return NUMundefined;
    double largest = NUMundefined;
    // LAPACK sets the imaginary part of a real eigenvalue to exactly 0, so the comparison needs no
    // tolerance. The first real eigenvalue replaces the undefined start value, whatever its sign;
    // later ones must be larger.
    for (long i = 1; i <= n; i++)
        if (wi[i] == 0.0 && (!NUMdefined(largest) || wr[i] > largest))
            largest = wr[i];
    return largest;
}

}  // namespace

// Adding c to each δ turns the centred matrix into D2 + 2c D1 + c²/2 times the centring matrix.
// The values of c where this loses rank are eigenvalues of the double-sized matrix, which makes
// the search an ordinary eigenvalue problem. For three items with δ of 1, 1 and 3 the answer is 1:
// the sums 2, 2 and 4 just satisfy the triangle inequality.
std::optional<AdditiveConstant> Dissimilarity_getAdditiveConstant(const Dissimilarity &me) {
    const long n = me.numberOfRows;
    if (n < 1)
        return Melder_error("Dissimilarity_getAdditiveConstant: Matrix part is empty.");
    AdditiveConstant result;
    Array2D<double> d1(n, n), d2(n, n);
    double sum = 0.0;
    long count = 0;
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++) {
            const double delta = (me.data[i][j] + me.data[j][i]) / 2.0;
            // Only positive pairs count towards the mean, whereas every pair enters the two
            // matrices.
            if (delta > 0.0) {
                sum += delta;
                count++;
            }
            d1[i][j] = d1[j][i] = -delta / 2.0;
            d2[i][j] = d2[j][i] = -delta * delta / 2.0;
        }
    // Without a positive pair there is no mean to divide out, so the constant stays 0 and `found`
    // false.
    if (count == 0)
        return result;
    // The mean is stored first as the fallback; it is replaced only when a positive eigenvalue
    // turns up. For δ of 1, 1 and 3 it would be 5/3.
    result.constant = sum / static_cast<double>(count);
    NUMdoubleCentre_d(d1);
    NUMdoubleCentre_d(d2);
    // Row by row, m is to LAPACK its transpose, which has the same eigenvalues.
    Array2D<double> m(2 * n, 2 * n);
    // Only three of the four blocks are written. The upper left block, and the lower left one off
    // its diagonal, rely on the new array holding zeros.
    for (long i = 1; i <= n; i++) {
        for (long j = 1; j <= n; j++) {
            m[i][n + j] = 2.0 * d2[i][j];
            m[n + i][n + j] = -4.0 * d1[i][j];
        }
        m[n + i][i] = -1.0;
    }
    const double largest = largestRealEigenvalue(m);
    if (NUMdefined(largest) && largest > 0.0) {
        result.constant = largest;
        result.found = true;
    }
    return result;
}

// The absolute and ratioOrInterval scales take the same path here: the constant stays 0 and the
// result is just the symmetrised table.
Owned<Distance> Dissimilarity_to_Distance(const Dissimilarity &me, MeasurementScale scale) {
    double constant = 0.0;
    if (scale == MeasurementScale::ordinal) {
        auto estimate = Dissimilarity_getAdditiveConstant(me);
        if (!estimate)
            return nullptr;
        if (!estimate->found)
            Melder_warning("Dissimilarity_to_Distance: could not determine \"additive constant\", the average "
                           "dissimilarity was used as its value.");
        constant = estimate->constant;
    }
    auto thee = Distance_create(me.numberOfRows);
    if (!thee || !TableOfReal_copyLabels(me, *thee, 1, 1))
        return nullptr;
    // The loop covers the pairs above the diagonal and mirrors them, so the constant never reaches
    // the diagonal, which keeps the zeros from Distance_create. With δ of 1, 1 and 3 and a
    // constant of 1, the distances become 2, 2 and 4.
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = i + 1; j <= me.numberOfColumns; j++)
            thee->data[i][j] = thee->data[j][i] = (me.data[i][j] + me.data[j][i]) * 0.5 + constant;
    return thee;
}

// The limit of n dimensions also keeps the projection within the n rows of `eigenvectors`.
Owned<Configuration> Distance_to_Configuration_torsca(const Distance &me, long numberOfDimensions) {
    const long n = me.numberOfRows;
    if (numberOfDimensions > n)
        return Melder_error("Distance_to_Configuration_torsca: number of dimensions too high.");
    if (numberOfDimensions < 1)
        return Melder_error("Distance_to_Configuration_torsca: the number of dimensions must be at least 1.");
    auto scalarProducts = Distance_to_ScalarProduct(me, false);
    if (!scalarProducts)
        return nullptr;
    auto thee = Configuration_create(n, numberOfDimensions);
    if (!thee || !TableOfReal_copyLabels(me, *thee, 1, 0))
        return nullptr;
    // Each eigenvector is a row: `eigenvectors[j][k]` is component k of vector j. The projection
    // below depends on that layout.
    Array2D<double> eigenvectors(n, n);
    if (!NUMeigensystem_d(scalarProducts->data, eigenvectors, {}))
        return Melder_error("Distance_to_Configuration_torsca: the eigen analysis did not converge.");
    const Array2D<double> &s = scalarProducts->data;
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= numberOfDimensions; j++) {
            double sum = 0.0;
            for (long k = 1; k <= n; k++)
                sum += s[i][k] * eigenvectors[j][k];
            thee->data[i][j] = sum;
        }
    return thee;
}

// Normalising comes before symmetrising, so that items presented more often don't weigh more. With
// `none` neither branch below runs and the table may stay asymmetric.
Owned<Similarity> Confusion_to_Similarity(const Confusion &me, bool normalize, Symmetrization symmetrization) {
    const long n = me.numberOfRows;
    if (n != me.numberOfColumns)
        return Melder_error("Confusion_to_Similarity: Confusion must be a square matrix.");
    auto thee = Similarity_create(n);
    if (!thee || !TableOfReal_copyLabels(me, *thee, 1, 1))
        return nullptr;
    Array2D<double> &s = thee->data;
    s = me.data;
    if (normalize)
        for (long i = 1; i <= n; i++) {
            double rowSum = 0.0;
            for (long j = 1; j <= n; j++)
                rowSum += s[i][j];
            if (rowSum != 0.0)
                for (long j = 1; j <= n; j++)
                    s[i][j] /= rowSum;
        }
    if (symmetrization == Symmetrization::average) {
        for (long i = 1; i <= n; i++)
            for (long j = i + 1; j <= n; j++)
                s[i][j] = s[j][i] = (s[i][j] + s[j][i]) / 2.0;
    } else if (symmetrization == Symmetrization::houtgast) {
        // The sums need complete, unchanged rows, while s is overwritten on both sides of the
        // diagonal as the loop runs; hence the copy.
        const Array2D<double> c = s;
        // Starting at j = i includes the diagonal, where the sum of minima is the row's own sum.
        // With rows (0.8, 0.2) and (0.3, 0.7), the off-diagonal cell is 0.3 + 0.2 = 0.5 and both
        // diagonal cells are 1.
        for (long i = 1; i <= n; i++)
            for (long j = i; j <= n; j++) {
                double sum = 0.0;
                for (long k = 1; k <= n; k++)
                    sum += std::min(c[i][k], c[j][k]);
                s[i][j] = s[j][i] = sum;
            }
    }
    return thee;
}

Owned<Confusion> Confusions_sum(Borrowed<const Confusion> confusions) {
    if (confusions.empty())
        return nullptr;
    const Confusion &first = *confusions[0];
    // The first table supplies the labels and the starting values, so the loop adds from the
    // second item on. The list counts from 0, but the message counts items from 1.
    auto thee = TableOfReal_to_Confusion(first);
    if (!thee)
        return nullptr;
    for (size_t item = 1; item < confusions.size(); item++) {
        const Confusion &other = *confusions[item];
        if (other.numberOfRows != first.numberOfRows || other.numberOfColumns != first.numberOfColumns ||
            !TableOfReal_equalLabels(first, other, true, true))
            return Melder_error("TablesOfReal_sum: dimensions or labels of items 1 and {} differ", item + 1);
        for (long i = 1; i <= first.numberOfRows; i++)
            for (long j = 1; j <= first.numberOfColumns; j++)
                thee->data[i][j] += other.data[i][j];
    }
    return thee;
}

Owned<Dissimilarity> Similarity_to_Dissimilarity(const Similarity &me, double maximumDissimilarity) {
    const long n = me.numberOfRows;
    // Starting at 0 keeps the default maximum from being negative, even if every similarity is.
    double largest = 0.0;
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++)
            largest = std::max(largest, me.data[i][j]);
    if (maximumDissimilarity <= 0.0)
        maximumDissimilarity = largest;
    if (maximumDissimilarity < largest)
        Melder_warning("Similarity_to_Dissimilarity: Your maximumDissimilarity is smaller than the maximum "
                       "similarity. Some data may be lost.");
    auto thee = Dissimilarity_create(n);
    if (!thee || !TableOfReal_copyLabels(me, *thee, 1, 1))
        return nullptr;
    // The diagonal is converted like any other cell, so it becomes 0 only where the
    // self-similarity reaches the maximum. With a maximum of 5, a similarity of 3 gives 2; with a
    // maximum of 2 it is cut off at 0.
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++)
            thee->data[i][j] = std::max(0.0, maximumDissimilarity - me.data[i][j]);
    return thee;
}

Owned<Dissimilarity> Confusion_to_Dissimilarity_pdf(const Confusion &me, double minimumConfusionLevel) {
    const long n = me.numberOfRows;
    if (n != me.numberOfColumns)
        return Melder_error("Confusion_to_Dissimilarity_pdf: Must be a square matrix.");
    // Written as a negated comparison so that an undefined level is refused too.
    if (!(minimumConfusionLevel > 0.0))
        return Melder_error("Confusion_to_Dissimilarity_pdf: the minimum confusion level must be positive.");
    auto thee = Dissimilarity_create(n);
    if (!thee || !TableOfReal_copyLabels(me, *thee, 1, 1))
        return nullptr;
    Array2D<double> &p = thee->data;
    for (long i = 1; i <= n; i++) {
        double rowSum = 0.0;
        for (long j = 1; j <= n; j++) {
            // Only cells of exactly 0 are replaced; a small nonzero value below the level is kept.
            // With a level of 1, the row (9, 0) becomes (9, 1) and then the proportions 0.9 and
            // 0.1. For nonnegative counts this also keeps the row sum above 0.
            p[i][j] = me.data[i][j] == 0.0 ? minimumConfusionLevel : me.data[i][j];
            rowSum += p[i][j];
        }
        for (long j = 1; j <= n; j++)
            p[i][j] /= rowSum;
    }
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++) {
            // The smaller proportion gives the larger z, so za >= zb. When both are equal the
            // exponential is 1 and the result is 2z: two proportions of 0.5 give 0, two of about
            // 0.159 give about 2. Both cells are read before either is overwritten, and each pair
            // is visited once, so the table can be converted in place.
            const double za = NUMinvGaussQ(std::min(p[i][j], p[j][i]));
            const double zb = NUMinvGaussQ(std::max(p[i][j], p[j][i]));
            p[i][j] = p[j][i] = za + zb * std::exp((zb * zb - za * za) / 2.0);
        }
    return thee;
}

namespace {

/// The distances of every configuration, each named as its configuration; null when one fails.
[[nodiscard]] Owned<Distances> Configurations_to_Distances(Borrowed<const Configuration> configurations) {
    auto thee = Distances_create();
    for (const Configuration *configuration : configurations) {
        auto distance = Configuration_to_Distance(*configuration);
        if (!distance)
            return nullptr;
        // The name is what later labels this configuration's row and column in the similarity
        // table.
        Thing_setName(*distance, configuration->name);
        Collection_addItem(*thee, std::move(distance));
    }
    return thee;
}

}  // namespace

Owned<Similarity> Distances_to_Similarity_cc(Borrowed<const Distance> distances, const Weight *weight) {
    if (distances.empty())
        return nullptr;
    const long m = std::ssize(distances), n = distances[0]->numberOfRows;
    for (const Distance *distance : distances)
        if (distance->numberOfRows != n || distance->numberOfColumns != n)
            return Melder_error("Distances_to_Similarity_cc: All matrices must have the same dimensions.");
    // The weight is read at every pair of points, so it must be as large as the tables.
    if (weight && (weight->numberOfRows != n || weight->numberOfColumns != n))
        return Melder_error("Distances_to_Similarity_cc: All matrices must have the same dimensions.");
    auto thee = Similarity_create(m);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= m; i++) {
        TableOfReal_setRowLabel(*thee, i, distances[i - 1]->name);
        TableOfReal_setColumnLabel(*thee, i, distances[i - 1]->name);
        // The diagonal is set rather than computed, so a single table gives a 1 x 1 result without
        // its distances being examined.
        thee->data[i][i] = 1.0;
    }
    for (long i = 1; i <= m; i++)
        for (long j = i + 1; j <= m; j++) {
            const Array2D<double> &di = distances[i - 1]->data, &dj = distances[j - 1]->data;
            double product = 0.0, squaresI = 0.0, squaresJ = 0.0;
            // Only cells above the diagonal are read, from the distances and the weight alike; the
            // tables are taken to be symmetric.
            for (long p = 1; p <= n; p++)
                for (long q = p + 1; q <= n; q++) {
                    const double w = weight ? weight->data[p][q] : 1.0;
                    product += w * di[p][q] * dj[p][q];
                    squaresI += w * di[p][q] * di[p][q];
                    squaresJ += w * dj[p][q] * dj[p][q];
                }
            // Dividing by both norms makes the coefficient independent of each table's scale.
            // Unweighted distances (1, 2) and (2, 4) give a product of 10 and squares of 5 and 20,
            // so 10 / √100 = 1.
            const double denominator = std::sqrt(squaresI * squaresJ);
            if (denominator == 0.0)
                return Melder_error("Distances_to_Similarity_cc: table {} or {} has no positive weighted distance.", i,
                                    j);
            thee->data[i][j] = thee->data[j][i] = product / denominator;
        }
    return thee;
}

Owned<Similarity> Configurations_to_Similarity_cc(Borrowed<const Configuration> configurations, const Weight *weight) {
    auto distances = Configurations_to_Distances(configurations);
    if (!distances)
        return nullptr;
    // The borrowed items belong to the local collection, which stays alive until the call returns.
    // An empty list passes through as an empty collection and yields null.
    return Distances_to_Similarity_cc(Collection_borrowItems<const Distance>(*distances), weight);
}

Owned<Configuration> SSCP_to_Configuration(const SSCP &me, long numberOfDimensions) {
    const long p = me.numberOfRows;
    if (numberOfDimensions < 1 || numberOfDimensions > p)
        return Melder_error("SSCP_to_Configuration: the number of dimensions must be from 1 to the number of "
                            "variables ({}).",
                            p);
    auto pca = SSCP_to_PCA(me);
    if (!pca)
        return nullptr;
    // The analysis may keep fewer components than there are variables, so this second check
    // prevents reading eigenvector rows that don't exist.
    if (numberOfDimensions > pca->numberOfEigenvalues)
        return Melder_error("SSCP_to_Configuration: only {} principal components.", pca->numberOfEigenvalues);
    auto thee = Configuration_create(p, numberOfDimensions);
    if (!thee || !TableOfReal_setSequentialRowLabels(*thee, 0, 0, "", 1, 1) ||
        !TableOfReal_setSequentialColumnLabels(*thee, 0, 0, "", 1, 1))
        return nullptr;
    // Each variable's row of the matrix is projected on the components, which are stored as rows,
    // one per dimension.
    for (long s = 1; s <= p; s++)
        for (long i = 1; i <= numberOfDimensions; i++) {
            double sum = 0.0;
            for (long j = 1; j <= p; j++)
                sum += me.data[s][j] * pca->eigenvectors[i][j];
            thee->data[s][i] = sum;
        }
    return thee;
}
