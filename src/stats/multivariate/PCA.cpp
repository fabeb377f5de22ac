/*
 * Builds principal component analyses from a table or from a cross-product matrix, and uses them
 * to score data, rebuild data from scores and test eigenvalues. A table is analysed through its
 * centred data, after which the eigenvalues are scaled to variances; a matrix is analysed as it
 * stands, so its eigenvalues keep the scale of its cells. Scoring is delegated to the Eigen
 * projections, and reconstruction applies the same eigenvectors in the opposite direction. The
 * stored centroid is neither subtracted in scoring nor added in reconstruction.
 */
#include "stats/multivariate/PCA.h"

#include "stats/multivariate/EigenProjections.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/num/Distributions.h"
#include "sys/num/Matrices.h"
#include "sys/text/NUMstrings.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classPCA = ClassRecord::of<PCA, Eigen>();

// Reading and writing share this function, so the order of the calls is the order of the fields in
// the file. The Eigen part must come first, because it supplies the dimension that sizes the
// labels and the centroid.
void PCA::visitFields(FieldVisitor &v) {
    Eigen::visitFields(v);
    v.i4("numberOfObservations", numberOfObservations);
    if (v.failed())
        return;
    if (v.isReading()) {
        // One by one: without eigenvectors, nothing in the file has backed the dimension yet.
        labels = Array<OptionalText>();
        for (long i = 1; i <= dimension && !v.failed(); i++) {
            OptionalText label;
            v.text({"labels", i}, label, 2);
            labels.append(std::move(label));
        }
    } else {
        // The loop below indexes labels up to dimension, so their range is checked before any
        // label is visited.
        if (!v.holds("labels", labels.range(), {1, dimension}))
            return;
        for (long i = 1; i <= dimension && !v.failed(); i++)
            v.text({"labels", i}, labels[i], 2);
    }
    v.vector("centroid", centroid, 1, dimension);
}

void PCA::info() const {
    Melder_information("Number of components = {}\nNumber of dimensions = {}\nNumber of observations = {}",
                       numberOfEigenvalues, dimension, numberOfObservations);
}

Owned<PCA> TableOfReal_to_PCA(const TableOfReal &me) {
    constexpr const char *caller = "TableOfReal_to_PCA";
    const long n = me.numberOfRows, p = me.numberOfColumns;
    if (n < 2 || p < 1)
        return Melder_error("{}: There is not enough data to perform a PCA.\nYour table has less than 2 rows.", caller);
    if (NUMdmatrix_hasInfinities(me.data))
        return Melder_error("{}: your table contains undefined cells.", caller);
    if (n < p)
        Melder_warning("{}: The number of rows in your table is less than the\nnumber of columns. ", caller);
    // The norm of the cells is zero exactly when every cell is.
    if (std::all_of(me.data.data(), me.data.data() + n * p, [](double cell) { return cell == 0.0; }))
        return Melder_error("{}: All values in your table are zero. ", caller);
    auto thee = Thing_new<PCA>();
    if (!thee->centroid.allocate(1, p))
        return nullptr;
    NUMcolumnMeans_d(me.data, thee->centroid);
    if (!Eigen_initFromSquareRoot(*thee, me.data, thee->centroid))
        return Melder_error("{}: the principal components could not be computed.", caller);
    thee->labels = NUMstrings_copy(me.columnLabels, 1, p);
    thee->numberOfObservations = n;
    // The decomposition yields sums of squares, and dividing by n - 1 makes them variances. A
    // single column 1, 2, 3 has the sum of squares 2 around its mean, hence the eigenvalue 2 / 2 =
    // 1. The test for n < 2 above keeps the divisor positive.
    for (double &value : thee->eigenvalues)
        value /= static_cast<double>(n - 1);
    return thee;
}

Owned<PCA> SSCP_to_PCA(const SSCP &me) {
    if (!SSCP_checkSquare(me, "SSCP_to_PCA"))
        return nullptr;
    const long p = me.numberOfRows;
    auto thee = Thing_new<PCA>();
    // No division by the number of observations follows: an SSCP gives sums of squares as
    // eigenvalues, a Covariance gives variances.
    if (!Eigen_initFromSymmetricMatrix(*thee, me.data))
        return nullptr;
    thee->labels = NUMstrings_copy(me.rowLabels, 1, p);
    thee->centroid = me.centroid;
    thee->numberOfObservations = NUMtruncate(me.numberOfObservations);
    return thee;
}

Owned<Configuration> PCA_and_TableOfReal_to_Configuration(const PCA &me, const TableOfReal &table,
                                                          long numberOfDimensions) {
    if (numberOfDimensions <= 0 || numberOfDimensions > me.numberOfEigenvalues)
        numberOfDimensions = me.numberOfEigenvalues;
    return Eigen_and_TableOfReal_to_Configuration(me, table, numberOfDimensions, "pc");
}

Owned<Configuration> TableOfReal_to_Configuration_pca(const TableOfReal &me, long numberOfDimensions) {
    // This limits the request to the number of columns only. The analysis may hold fewer
    // eigenvalues than that, and PCA_and_TableOfReal_to_Configuration then lowers the count again.
    if (numberOfDimensions <= 0 || numberOfDimensions > me.numberOfColumns)
        numberOfDimensions = me.numberOfColumns;
    auto pca = TableOfReal_to_PCA(me);
    if (!pca)
        return nullptr;
    return PCA_and_TableOfReal_to_Configuration(*pca, me, numberOfDimensions);
}

Owned<TableOfReal> PCA_and_Configuration_to_TableOfReal(const PCA &me, const Configuration &configuration) {
    if (configuration.numberOfColumns > me.dimension)
        return Melder_error("PCA_and_Configuration_to_TableOfReal: The dimension of the Configuration must be less "
                            "equal the dimension of the PCA.");
    // Configuration columns beyond the available eigenvectors are ignored, and components without
    // a column count as zero.
    const long numberOfComponents = std::min(configuration.numberOfColumns, me.numberOfEigenvalues);
    auto thee = TableOfReal_create(configuration.numberOfRows, me.dimension);
    if (!thee)
        return nullptr;
    NUMstrings_copyElements(me.labels, thee->columnLabels, 1, me.dimension);
    NUMstrings_copyElements(configuration.rowLabels, thee->rowLabels, 1, configuration.numberOfRows);
    // The eigenvectors are weighted by the scores and added: scores (2, 1) with e_1 = (0.6, 0.8)
    // and e_2 = (-0.8, 0.6) give the row (0.4, 2.2). Projecting that row returns the scores (2,
    // 1).
    for (long i = 1; i <= configuration.numberOfRows; i++)
        for (long j = 1; j <= me.dimension; j++) {
            double sum = 0.0;
            for (long k = 1; k <= numberOfComponents; k++)
                sum += configuration.data[i][k] * me.eigenvectors[k][j];
            thee->data[i][j] = sum;
        }
    return thee;
}

Owned<TableOfReal> PCA_to_TableOfReal_reconstruct1(const PCA &me, std::string_view coefficients) {
    const Array<double> numbers = NUMstring_to_numbers(coefficients);
    if (numbers.empty())
        return Melder_error("PCA_to_TableOfReal_reconstruct1: there are no coefficients.");
    // The coefficients become a one-row configuration, so the limit on their number is the one
    // checked in PCA_and_Configuration_to_TableOfReal.
    auto configuration = Configuration_create(1, numbers.size());
    if (!configuration)
        return nullptr;
    for (long j = 1; j <= numbers.size(); j++)
        configuration->data[1][j] = numbers[j];
    return PCA_and_Configuration_to_TableOfReal(me, *configuration);
}

double PCA_and_TableOfReal_getFractionVariance(const PCA &me, const TableOfReal &table, long from, long to) {
    if (from < 1 || from > to || to > table.numberOfColumns)
        return NUMundefined;
    // After projection the diagonal cells hold the table's variation along each component, from
    // which the fraction is taken.
    auto sscp = TableOfReal_to_SSCP(table, 0, 0, 0, 0);
    auto projected = sscp ? SSCP_and_Eigen_project(me, *sscp) : nullptr;
    if (!projected) {
        // Failure is reported through the undefined value alone, so the pending error message is
        // removed lest it surface in a later, unrelated call.
        Melder_clearError();
        return NUMundefined;
    }
    return SSCP_getFractionVariation(*projected, from, to);
}

PCA_EqualityTest PCA_getEqualityOfEigenvalues(const PCA &me, long from, long to, bool conservative) {
    PCA_EqualityTest result;
    // from is raised before the comparisons, so from = 0 with to = 0 becomes 1 and 0 and selects
    // the whole range instead of returning the default result.
    if (from < 1)
        from = 1;
    if (from == to || to > me.numberOfEigenvalues)
        return result;
    if (to <= from) {
        from = 1;
        to = me.numberOfEigenvalues;
    }
    double sum = 0.0, sumLn = 0.0;
    long r = 0;
    // The logarithm needs positive values, so the sum stops at the first eigenvalue that is not.
    // From here on r, the number actually summed, takes the place of to - from + 1.
    for (long i = from; i <= to && me.eigenvalues[i] > 0.0; i++, r++) {
        sum += me.eigenvalues[i];
        sumLn += std::log(me.eigenvalues[i]);
    }
    if (sum == 0.0 || r < 2)  // one eigenvalue is equal to itself, with no degrees of freedom
        return result;
    double n = me.numberOfObservations - 1.0;
    // Lowers the multiplier and with it chi-square. With 100 observations, from = 2 and r = 3, n
    // goes from 99 to 99 - (2 + 23 / 18), about 95.72.
    if (conservative)
        n -= from + (2.0 * r * r + r + 2.0) / (6.0 * r);
    // For r = 3 there are 3 · 4 / 2 = 6 pairs, hence 5 degrees of freedom.
    const long numberOfPairs = r * (r + 1) / 2;  // exact: r (r + 1) is even
    result.numberOfDegreesOfFreedom = static_cast<double>(numberOfPairs - 1);
    // Compares the logarithm of the mean eigenvalue with the mean of the logarithms: zero when all
    // are equal, and larger the more they differ. Eigenvalues 4 and 1 give 2 ln 2.5 - ln 4, about
    // 0.446, times n.
    result.chiSquare = n * (r * std::log(sum / r) - sumLn);
    result.probability = NUMchiSquareQ(result.chiSquare, NUMtruncate(result.numberOfDegreesOfFreedom));
    return result;
}
