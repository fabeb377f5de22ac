#pragma once

// Sums of squares and cross products of the centred columns of a data table (`SSCP`), with the column means and
// the number of observations; `Covariance` and `Correlation` are the same record divided by the degrees of freedom
// or normalised to a unit diagonal; `SSCPs` holds one SSCP per group of a labelled table.

#include "annotation/table/TableOfReal.h"
#include "sys/Collection.h"

extern const ClassRecord classSSCP, classCovariance, classCorrelation, classSSCPs;

/// A symmetric p x p table whose row and column labels are the variable names.
struct SSCP : TableOfReal {
    THING_CLASS(SSCP)
    double numberOfObservations = 0.0;
    Array<double> centroid;  ///< [1..numberOfRows]

    void visitFields(FieldVisitor &v) override;
    /// Also that the table is square.
    bool isConsistent() const override;
    /// The centroid keeps one value a row (a new row's is 0), so that a table command leaves an object that can be
    /// saved, though no computation takes it until it is square again.
    void rowInserted(long row) override { centroid.insert(row, 0.0); }
    void rowRemoved(long row) override { centroid.remove(row); }
};

struct Covariance : SSCP {
    THING_CLASS(Covariance)
};

struct Correlation : SSCP {
    THING_CLASS(Correlation)
};

struct SSCPs : Ordered {
    THING_CLASS(SSCPs)
    SSCPs() : Ordered(&classSSCP) {}
    SSCP &at(long position) const { return Ordered::at<SSCP>(position); }
};

/// A p x p table of zeros and a zero centroid; null with a message for p < 1.
[[nodiscard]] Owned<SSCP> SSCP_create(long dimension);
[[nodiscard]] Owned<Covariance> Covariance_create(long dimension);

/// Whether the table is square with a centroid of its size, as every computation requires (a table command may have
/// inserted or removed a row). Fails with a message if not.
[[nodiscard]] bool SSCP_checkSquare(const SSCP &me, const char *caller);

/// The cross products XᵀX of the centred rows rowFrom..rowTo and columns colFrom..colTo (0, 0 for all). Warns when
/// there are fewer rows than columns. Fails for a range outside the table and for undefined cells.
[[nodiscard]] Owned<SSCP> TableOfReal_to_SSCP(const TableOfReal &me, long rowFrom, long rowTo, long colFrom,
                                              long colTo);
[[nodiscard]] Owned<Covariance> TableOfReal_to_Covariance(const TableOfReal &me);
[[nodiscard]] Owned<Correlation> TableOfReal_to_Correlation(const TableOfReal &me);
/// Spearman's: the correlation of the ranks within each column, ties averaged.
[[nodiscard]] Owned<Correlation> TableOfReal_to_Correlation_rank(const TableOfReal &me);
/// One SSCP per group of rows with equal labels (empty and absent labels alike), in ascending label order, each
/// named after its label ("?" when unlabelled). Groups of a single row are skipped with a warning; fails when every
/// group is.
[[nodiscard]] Owned<SSCPs> TableOfReal_to_SSCPs_byLabel(const TableOfReal &me);

/// A copy divided by N - numberOfConstraints. Fails when that is not positive.
[[nodiscard]] Owned<Covariance> SSCP_to_Covariance(const SSCP &me, long numberOfConstraints);
/// A copy whose cell (i, j) is divided by √(S[i][i] S[j][j]); undefined where a diagonal cell is 0.
[[nodiscard]] Owned<Correlation> SSCP_to_Correlation(const SSCP &me);
/// The pooled SSCP: the sum of the matrices and of the N, with the observation-weighted mean of the centroids.
/// Fails with "SSCPs_sum: unequal dimensions (i)." or for an empty collection.
[[nodiscard]] Owned<SSCP> SSCPs_sum(const SSCPs &me);

inline double SSCP_getNumberOfObservations(const SSCP &me) {
    return me.numberOfObservations;
}
inline double SSCP_getDegreesOfFreedom(const SSCP &me) {
    return me.numberOfObservations - 1.0;
}
/// The trace.
double SSCP_getTotalVariance(const SSCP &me);
/// The sum of the diagonal cells from..to over the trace; undefined unless 0 < from <= to <= p and the trace is
/// positive.
double SSCP_getFractionVariation(const SSCP &me, long from, long to);
/// ln det by Cholesky factorisation; undefined when the matrix is not positive definite.
double SSCP_getLnDeterminant(const SSCP &me);
/// A one-row table with the centroid and the SSCP's column labels.
[[nodiscard]] Owned<TableOfReal> SSCP_extractCentroid(const SSCP &me);
/// numberOfData rows drawn from the normal distribution with this covariance and centroid; numberOfData < 1 means
/// N. Fails when the matrix has a negative eigenvalue beyond rounding.
[[nodiscard]] Owned<TableOfReal> Covariance_to_TableOfReal_randomSampling(const Covariance &me, long numberOfData);
