#pragma once

// The singular value decomposition of one matrix (`SVD`) and the generalised decomposition of a pair of matrices
// with the same number of columns (`GSVD`), and what is built on them: synthesis, solving, the pseudo-inverse.

#include "annotation/table/TableOfReal.h"

extern const ClassRecord classSVD, classGSVD;

/// M[i][j] = Σ_k d[k] u[i][k] v[j][k] for an m x n matrix M. With m < n the decomposition is still complete:
/// d[m+1..n] are 0, the columns m+1..n of u are 0 and v is an orthonormal n x n matrix.
struct SVD : Data {
    THING_CLASS(SVD)
    double tolerance = 0.0;  ///< singular values below tolerance x max(d) count as zero; epsilon x max(m, n)
    long numberOfRows = 0, numberOfColumns = 0;
    Array2D<double> u;  ///< [1..numberOfRows][1..numberOfColumns]: the left singular vectors as columns
    Array2D<double> v;  ///< [1..numberOfColumns][1..numberOfColumns]: the right singular vectors as columns
    Array<double> d;    ///< [1..numberOfColumns]: the singular values, non-increasing

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// Replaces the Info text by the numbers of rows and columns.
    void info() const override;
};

/// Q, R, alpha and beta of the generalised decomposition, of dimension k + l.
struct GSVD : Data {
    THING_CLASS(GSVD)
    double tolerance = 0.0;  ///< not set by any operation
    long numberOfColumns = 0;
    Array2D<double> q;     ///< [1..numberOfColumns][1..numberOfColumns], orthogonal
    Array2D<double> r;     ///< [1..numberOfColumns][1..numberOfColumns], upper triangular
    Array<double> d1, d2;  ///< [1..numberOfColumns]: alpha and beta

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// Replaces the Info text by the number of columns.
    void info() const override;
};

/// Zeroed u (m x n), v (n x n) and d (n); null with a message for a size below 1 or beyond memory.
[[nodiscard]] Owned<SVD> SVD_create(long numberOfRows, long numberOfColumns);
/// The decomposition of `matrix`, which must have only finite cells; null with a message when it does not converge.
[[nodiscard]] Owned<SVD> SVD_createFromMatrix(Array2DView<const double> matrix);
/// Whether `SVD_compute` without the left vectors first reduces a matrix of this shape to its triangle
/// (`NUMtriangleOfRows`), which has the same singular values and right vectors: many more rows than columns, and too
/// many cells for the cache.
bool SVD_reducesRows(long numberOfRows, long numberOfColumns);
/// Decomposes the matrix that stands in u, in place. With `wantLeft` off, u is left undefined (faster when only the
/// right singular vectors are needed). Fails for non-finite cells and when LAPACK does not converge.
[[nodiscard]] bool SVD_compute(SVD &me, bool wantLeft = true);
/// Sets to 0 every singular value below tolerance x max(d) (tolerance 0: the object's own) and returns how many are
/// 0 afterwards, values that were 0 already included.
long SVD_zeroSmallSingularValues(SVD &me, double tolerance);
/// Clears `result` (m x n) and fills it with Σ_{k=from..to} d[k] u_k v_kᵀ; to 0 means n. Fails with
/// "SVD_synthesize: indices must be in range [1, n]." unless 1 <= from <= to <= n.
[[nodiscard]] bool SVD_synthesize(const SVD &me, long from, long to, Array2DView<double> result);
/// A table of m x n without labels holding the synthesis of components from..to.
[[nodiscard]] Owned<TableOfReal> SVD_to_TableOfReal(const SVD &me, long from, long to);
/// The decomposition of the table's cells; labels are not kept.
[[nodiscard]] Owned<SVD> TableOfReal_to_SVD(const TableOfReal &me);

/// Fails with "TablesOfReal_to_GSVD: Both tables must have the same number of columns." for other column counts.
[[nodiscard]] Owned<GSVD> TablesOfReal_to_GSVD(const TableOfReal &me, const TableOfReal &thee);

/// The pseudo-inverse (nc x nr) of the nr x nc matrix a, singular values below tolerance x max(d) counting as 0.
[[nodiscard]] bool NUMpseudoInverse_d(Array2DView<const double> a, double tolerance, Array2DView<double> result);

/// The orthogonal T (k x k) for which x2 T matches x1 (both n x k) best in least squares. With `translation` (k) and
/// `scale` given, also the s and t of s x2 T + 1 tᵀ ≈ x1, from centred columns. Fails with "NUMProcrustes: degenerate
/// configuration(s)." when the cross products of the two have only zero singular values.
[[nodiscard]] bool NUMProcrustes(const Array2D<double> &x1, const Array2D<double> &x2, Array2D<double> &t,
                                 ArrayView<double> translation = {}, double *scale = nullptr);

/// The outcome of the generalised decomposition as the eigen analysis needs it: the pairs (alpha, beta) of the
/// k + l generalised singular values, and in column j of `x` (n x (k + l)) the vector Q [0; R⁻¹] e_j, for which
/// a x_j = alpha_j U e_j and b x_j = beta_j V e_j: the generalised eigenvector of aᵀa against bᵀb with eigenvalue
/// (alpha_j / beta_j)².
struct GeneralisedPairs {
    long k = 0, l = 0;
    Array<double> alpha, beta;  ///< [1..k+l]
    Array2D<double> x;          ///< [1..n][1..k+l]
};
/// Fails for non-finite cells, when LAPACK fails, and when R is singular.
[[nodiscard]] bool NUMgeneralisedPairs(Array2DView<const double> a, Array2DView<const double> b,
                                       GeneralisedPairs &result);
