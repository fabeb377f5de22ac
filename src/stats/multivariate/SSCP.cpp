/*
 * Condenses the rows of a table into the sums of products of deviations from the column means, and
 * derives covariances, correlations, pooled matrices and random samples from the result.
 * TableOfReal_to_SSCP does the numerical work: the covariance, correlation and by-label routes
 * pass through it, and the rank route differs only in replacing the cells by ranks beforehand. The
 * derived matrices start as full copies, so centroid, labels and number of observations travel
 * along unchanged. A failing step leaves its message through Melder_error and returns null, which
 * callers hand on. Tables count from 1, whereas the buffers for the BLAS count from 0.
 */
#include "stats/multivariate/SSCP.h"

#include "stats/decomposition/Eigen.h"
#include "stats/decomposition/SVD.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/Cholesky.h"
#include "sys/num/Lapack.h"
#include "sys/num/Random.h"
#include "sys/num/Ranks.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

constinit const ClassRecord classSSCP = ClassRecord::of<SSCP, TableOfReal>();
constinit const ClassRecord classCovariance = ClassRecord::of<Covariance, SSCP>();
constinit const ClassRecord classCorrelation = ClassRecord::of<Correlation, SSCP>();
constinit const ClassRecord classSSCPs = ClassRecord::of<SSCPs, Ordered>();

void SSCP::visitFields(FieldVisitor &v) {
    TableOfReal::visitFields(v);
    v.r8("numberOfObservations", numberOfObservations);
    // The upper bound comes from numberOfRows, a field of the table, so the table must be visited
    // before the centroid.
    v.vector("centroid", centroid, 1, numberOfRows);
}

bool SSCP::isConsistent() const {
    if (!TableOfReal::isConsistent())
        return false;
    if (numberOfRows != numberOfColumns)
        return Melder_error("An SSCP must be square, not {} by {}.", numberOfRows, numberOfColumns);
    return true;
}

namespace {

template <class T>
Owned<T> create(long dimension) {
    // numberOfObservations keeps its default of 0, so a caller has to set it before dividing by
    // degrees of freedom.
    auto me = Thing_new<T>();
    if (!TableOfReal_init(*me, dimension, dimension) || !me->centroid.allocate(1, dimension))
        return nullptr;
    return me;
}

/// A copy of an SSCP (or of any of its kinds) as class T.
template <class T>
Owned<T> copyAs(const SSCP &me) {
    auto thee = Thing_new<T>();
    // Assigning through the base type copies the cells, labels, centroid and number of
    // observations while thee remains a T. Covariance and Correlation add no fields of their own,
    // so nothing is left unset; a kind with extra fields would need them filled in here.
    static_cast<SSCP &>(*thee) = me;
    return thee;
}

}  // namespace

Owned<SSCP> SSCP_create(long dimension) {
    return create<SSCP>(dimension);
}
Owned<Covariance> Covariance_create(long dimension) {
    return create<Covariance>(dimension);
}

bool SSCP_checkSquare(const SSCP &me, const char *caller) {
    // A removed or inserted row changes the centroid along with the rows but not the columns, so
    // it is the comparison of rows with columns that catches it.
    if (me.numberOfRows < 1 || me.numberOfRows != me.numberOfColumns || me.centroid.size() != me.numberOfRows)
        return Melder_error("{}: the matrix must be square, with a centroid of its size.", caller);
    return true;
}

Owned<SSCP> TableOfReal_to_SSCP(const TableOfReal &me, long rowFrom, long rowTo, long colFrom, long colTo) {
    // Both ends must be 0 to select everything. A pair such as 0, 5 is left as it is and fails the
    // range test below, as does an empty table, whose full range becomes 1..0.
    if (rowFrom == 0 && rowTo == 0) {
        rowFrom = 1;
        rowTo = me.numberOfRows;
    }
    if (colFrom == 0 && colTo == 0) {
        colFrom = 1;
        colTo = me.numberOfColumns;
    }
    if (rowFrom < 1 || rowTo < rowFrom || rowTo > me.numberOfRows || colFrom < 1 || colTo < colFrom ||
        colTo > me.numberOfColumns)
        return Melder_error("TableOfReal_to_SSCP: the selection of rows or columns lies outside the table.");
    const long n = rowTo - rowFrom + 1, p = colTo - colFrom + 1;
    // This only warns and the computation goes on. Centring costs one dimension, so n rows give a
    // matrix of rank n - 1 at most: 3 rows of 5 variables give rank 2, and the determinant is then
    // 0 in exact arithmetic.
    if (n < p)
        Melder_warning("TableOfReal_to_SSCP: The SSCP will not have \nfull dimensionality. This may be a problem in "
                       "following analysis steps. \n(The number of data points ({}) was less than the number of "
                       "variables ({}).)",
                       n, p);
    auto thee = SSCP_create(p);
    if (!thee)
        return nullptr;
    // The centred rows one after another: to the BLAS a p x n matrix A, whose A Aᵀ is the SSCP.
    std::vector<double> centred(static_cast<size_t>(n) * static_cast<size_t>(p));
    // The means need a full pass over the rows before any deviation can be taken, hence the two
    // loops over the same cells.
    std::vector<double> sums(static_cast<size_t>(p), 0.0);
    for (long i = 1; i <= n; i++) {  // row by row, as the cells are stored
        const double *row = &me.data[rowFrom + i - 1][colFrom];
        for (long j = 1; j <= p; j++) {
            // A single NaN or infinity would spread through the mean of its column to every
            // product with that column, so it is refused with its position in the whole table, not
            // in the selection.
            if (!std::isfinite(row[j - 1]))
                return Melder_error("TableOfReal_to_SSCP: cell [{}][{}] is undefined.", rowFrom + i - 1,
                                    colFrom + j - 1);
            sums[static_cast<size_t>(j - 1)] += row[j - 1];
        }
    }
    for (long j = 1; j <= p; j++)
        thee->centroid[j] = sums[static_cast<size_t>(j - 1)] / n;
    for (long i = 1; i <= n; i++) {
        const double *row = &me.data[rowFrom + i - 1][colFrom];
        double *out = &centred[static_cast<size_t>(i - 1) * static_cast<size_t>(p)];
        for (long j = 1; j <= p; j++)
            out[j - 1] = row[j - 1] - thee->centroid[j];
    }
    thee->numberOfObservations = static_cast<double>(n);
    std::vector<double> products(static_cast<size_t>(p) * static_cast<size_t>(p), 0.0);
    // The BLAS stores by columns, so each centred row of p values counts as one column of A. With
    // 'U' only the cells with i <= j are computed, and the rest of products stays 0.
    NUMblas_dsyrk('U', 'N', p, n, 1.0, centred.data(), p, 0.0, products.data(), p);
    // Cell (i, j) of the upper triangle lies at (i - 1) + (j - 1) p, so for p = 3 cell (1, 3) is
    // products[6]. Writing it to both halves makes the result exactly symmetric.
    for (long i = 1; i <= p; i++)
        for (long j = i; j <= p; j++)
            thee->data[i][j] = thee->data[j][i] =
                products[static_cast<size_t>(i - 1) + static_cast<size_t>(j - 1) * static_cast<size_t>(p)];
    // Rows and columns of the result both stand for variables, so both take the column labels of
    // the table; its row labels are not used.
    for (long j = 1; j <= p; j++) {
        thee->columnLabels[j] = me.columnLabels[colFrom + j - 1];
        thee->rowLabels[j] = me.columnLabels[colFrom + j - 1];
    }
    return thee;
}

Owned<Covariance> TableOfReal_to_Covariance(const TableOfReal &me) {
    auto sscp = TableOfReal_to_SSCP(me, 0, 0, 0, 0);
    if (!sscp)
        return nullptr;
    // One constraint, for the estimated mean, gives the divisor n - 1. The values 1, 2, 3 have a
    // sum of squares of 2 and so a variance of 2 / 2 = 1; a table of one row leaves a divisor of 0
    // and fails.
    return SSCP_to_Covariance(*sscp, 1);
}

Owned<Correlation> TableOfReal_to_Correlation(const TableOfReal &me) {
    auto sscp = TableOfReal_to_SSCP(me, 0, 0, 0, 0);
    if (!sscp)
        return nullptr;
    // No division by degrees of freedom is needed first, since that factor would cancel in the
    // normalisation.
    return SSCP_to_Correlation(*sscp);
}

Owned<Correlation> TableOfReal_to_Correlation_rank(const TableOfReal &me) {
    // The ranks overwrite the cells, so they are made in a copy and the caller's table keeps its
    // values.
    auto ranks = Data_copy(me);
    if (!ranks)
        return nullptr;
    if (ranks->numberOfRows < 1 || ranks->numberOfColumns < 1)
        return Melder_error("TableOfReal_to_Correlation_rank: the table is empty.");
    if (!NUMrankColumns(ranks->data, 1, ranks->numberOfRows, 1, ranks->numberOfColumns))
        return nullptr;
    return TableOfReal_to_Correlation(*ranks);
}

Owned<SSCPs> TableOfReal_to_SSCPs_byLabel(const TableOfReal &me) {
    // Sorting brings equal labels together, so that each group is one run of adjacent rows and can
    // be passed on as a row range.
    auto sorted = TableOfReal_sortByRowLabel(me);
    if (!sorted)
        return nullptr;
    auto thee = Thing_new<SSCPs>();
    auto label = [&](long row) { return sorted->rowLabels[row].value_or(std::string()); };
    long numberOfSkipped = 0;
    for (long lo = 1; lo <= sorted->numberOfRows;) {
        long hi = lo;
        // Extends hi to the last row with the label of row lo. Labels a, a, b, c, c give the runs
        // 1..2, 3..3 and 4..5, of which the middle one is skipped.
        while (hi < sorted->numberOfRows && label(hi + 1) == label(lo))
            hi++;
        // A single row equals its own mean, so its matrix would hold nothing but zeros.
        if (hi == lo) {
            numberOfSkipped++;
        } else {
            // A failure in one group, for instance through an undefined cell, gives up the whole
            // collection.
            auto group = TableOfReal_to_SSCP(*sorted, lo, hi, 0, 0);
            if (!group)
                return nullptr;
            const std::string name = label(lo);
            Thing_setName(*group, name.empty() ? std::string("?") : name);
            Collection_addItem(*thee, std::move(group));
        }
        lo = hi + 1;
    }
    if (numberOfSkipped > 0) {
        if (thee->size() == 0)
            return Melder_error("TableOfReal_to_SSCPs_byLabel: {} row labels out of {} are unique. We can't "
                                "determine SSCP-objects for these rows.",
                                numberOfSkipped, me.numberOfRows);
        Melder_warning("TableOfReal_to_SSCPs_byLabel: {} row labels out of {} are unique. We can't determine "
                       "SSCP-objects for these rows.",
                       numberOfSkipped, me.numberOfRows);
    }
    // Reached with an empty collection only if nothing was skipped either, which means that there
    // was no row to group.
    if (thee->size() == 0)
        return Melder_error("TableOfReal_to_SSCPs_byLabel: the table has no rows.");
    return thee;
}

Owned<Covariance> SSCP_to_Covariance(const SSCP &me, long numberOfConstraints) {
    if (!SSCP_checkSquare(me, "SSCP_to_Covariance"))
        return nullptr;
    // A covariance keeps the full number of observations; the constraints only enter the divisor.
    const double degreesOfFreedom = me.numberOfObservations - static_cast<double>(numberOfConstraints);
    if (numberOfConstraints < 0 || degreesOfFreedom <= 0.0)
        return Melder_error("SSCP_to_Covariance: the number of observations ({}) is too small.",
                            me.numberOfObservations);
    auto thee = copyAs<Covariance>(me);
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            thee->data[i][j] /= degreesOfFreedom;
    return thee;
}

Owned<Correlation> SSCP_to_Correlation(const SSCP &me) {
    if (!SSCP_checkSquare(me, "SSCP_to_Correlation"))
        return nullptr;
    auto thee = copyAs<Correlation>(me);
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++) {
            // The diagonal is read from me, not from thee, whose diagonal cells turn into 1 during
            // the loop and would spoil later cells. With diagonal cells 4 and 9 and a cross
            // product of 3, the correlation is 3 / √36 = 0.5.
            const double product = me.data[i][i] * me.data[j][j];
            thee->data[i][j] = product > 0.0 ? me.data[i][j] / std::sqrt(product) : NUMundefined;
        }
    return thee;
}

// Adds the scatter within the groups and ignores the distances between their centroids. The groups
// {1, 3} and {5, 7} each have a sum of squares of 2 and pool to 4, whereas their four values taken
// together would give 20.
Owned<SSCP> SSCPs_sum(const SSCPs &me) {
    if (me.size() < 1)
        return Melder_error("SSCPs_sum: there are no SSCPs.");
    const SSCP &first = me.at(1);
    if (!SSCP_checkSquare(first, "SSCPs_sum"))
        return nullptr;
    auto thee = copyAs<SSCP>(first);
    const long p = first.numberOfRows;
    double total = static_cast<double>(NUMtruncate(first.numberOfObservations));
    // From here until the final division the centroid holds weighted sums. Means of 2 from 10
    // observations and 6 from 30 become 20 + 180 = 200, and 200 / 40 = 5.
    for (long j = 1; j <= p; j++)
        thee->centroid[j] = total * first.centroid[j];
    for (long item = 2; item <= me.size(); item++) {
        const SSCP &other = me.at(item);
        if (other.numberOfRows != p || !SSCP_checkSquare(other, "SSCPs_sum"))
            return Melder_error("SSCPs_sum: unequal dimensions ({}).", item);
        const double n = static_cast<double>(NUMtruncate(other.numberOfObservations));
        total += n;
        for (long i = 1; i <= p; i++) {
            thee->centroid[i] += n * other.centroid[i];
            for (long j = i; j <= p; j++) {
                thee->data[i][j] += other.data[i][j];
                thee->data[j][i] = thee->data[i][j];
            }
        }
    }
    // Without observations there is no weighted mean, so the centroid becomes 0 instead of 0 / 0.
    for (long j = 1; j <= p; j++)
        thee->centroid[j] = total > 0.0 ? thee->centroid[j] / total : 0.0;
    thee->numberOfObservations = total;
    return thee;
}

double SSCP_getTotalVariance(const SSCP &me) {
    double trace = 0.0;
    // The shorter side bounds the loop, so a table that is no longer square can still be queried.
    for (long i = 1; i <= std::min(me.numberOfRows, me.numberOfColumns); i++)
        trace += me.data[i][i];
    return trace;
}

// Diagonal cells 6, 3 and 1 with the range 1..2 give 9 / 10 = 0.9.
double SSCP_getFractionVariation(const SSCP &me, long from, long to) {
    const long p = std::min(me.numberOfRows, me.numberOfColumns);
    if (from < 1 || from > to || to > p)
        return NUMundefined;
    double sum = 0.0, trace = 0.0;
    for (long i = 1; i <= p; i++) {
        trace += me.data[i][i];
        if (i >= from && i <= to)
            sum += me.data[i][i];
    }
    return trace > 0.0 ? sum / trace : NUMundefined;
}

double SSCP_getLnDeterminant(const SSCP &me) {
    if (me.numberOfRows < 1 || me.numberOfRows != me.numberOfColumns)
        return NUMundefined;
    // The factorisation works in this copy, which leaves the matrix of me intact.
    Array2D<double> copy = me.data;
    return NUMlnDeterminant_cholesky(copy).value_or(NUMundefined);
}

Owned<TableOfReal> SSCP_extractCentroid(const SSCP &me) {
    if (!SSCP_checkSquare(me, "SSCP_extractCentroid"))
        return nullptr;
    auto thee = TableOfReal_create(1, me.numberOfColumns);
    if (!thee)
        return nullptr;
    for (long j = 1; j <= me.numberOfColumns; j++) {
        thee->data[1][j] = me.centroid[j];
        thee->columnLabels[j] = me.columnLabels[j];
    }
    return thee;
}

// Draws independent normal values along the eigenvectors, each with its eigenvalue as variance,
// and adds their combination to the centroid. The sum of λ e eᵀ over the eigenvectors is the
// matrix itself, so the rows have the requested covariance.
Owned<TableOfReal> Covariance_to_TableOfReal_randomSampling(const Covariance &me, long numberOfData) {
    if (!SSCP_checkSquare(me, "Covariance_to_TableOfReal_randomSampling"))
        return nullptr;
    if (numberOfData < 1)
        numberOfData = NUMtruncate(me.numberOfObservations);
    // The second test is needed because the number of observations may itself be below 1, as in a
    // matrix straight from Covariance_create.
    if (numberOfData < 1)
        return Melder_error("Covariance_to_TableOfReal_randomSampling: the number of data must be positive.");
    const long p = me.numberOfRows;
    Eigen eigen;
    if (!Eigen_initFromSymmetricMatrix(eigen, me.data))
        return nullptr;
    auto thee = TableOfReal_create(numberOfData, p);
    if (!thee)
        return nullptr;
    Array<double> sigma(p), z(p);
    for (long j = 1; j <= p; j++) {
        // Rounding may leave a zero eigenvalue slightly below 0.
        sigma[j] = std::sqrt(std::max(eigen.eigenvalues[j], 0.0));
        thee->columnLabels[j] = me.columnLabels[j];
    }
    for (long i = 1; i <= numberOfData; i++) {
        // All p values are drawn before any cell is computed, since each column mixes the same p
        // draws; fresh draws per column would lose the covariances.
        for (long j = 1; j <= p; j++)
            z[j] = NUMrandomGauss(0.0, sigma[j]);
        // Eigenvector j is row j of eigenvectors, and k runs over its components.
        for (long k = 1; k <= p; k++) {
            double sum = me.centroid[k];
            for (long j = 1; j <= p; j++)
                sum += z[j] * eigen.eigenvectors[j][k];
            thee->data[i][k] = sum;
        }
    }
    return thee;
}
