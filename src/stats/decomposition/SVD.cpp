/*
 * Decomposes matrices through LAPACK and builds synthesis, pseudo-inverses, Procrustes fits and
 * generalised pairs on the results. SVD_createFromMatrix copies its input into u, and SVD_compute
 * then replaces u, v and d; the pseudo-inverse and the Procrustes fit start from that same call.
 * Pairs of matrices go through decomposePair, whose output either fills a GSVD or feeds the back
 * substitution of NUMgeneralisedPairs. Views may start at any index, so the loops count from 1 and
 * add the view's lower bound. Failures come back as the false or null that Melder_error yields.
 */
#include "stats/decomposition/SVD.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Lapack.h"
#include "sys/num/MachineParameters.h"
#include "sys/num/Matrices.h"
#include "sys/num/TriangleOfRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

constinit const ClassRecord classSVD = ClassRecord::of<SVD, Data>();
constinit const ClassRecord classGSVD = ClassRecord::of<GSVD, Data>();

namespace {

// Stops at the first NaN or infinity; a view without rows passes. Both routes to LAPACK call this
// first, because a single such value would spread through the whole result or keep the iteration
// from converging.
bool allFinite(Array2DView<const double> m) {
    for (long i = m.rows().lo; i <= m.rows().hi; i++)
        for (const double x : m[i])
            if (!std::isfinite(x))
                return false;
    return true;
}

/// The cells of m in LAPACK's order (column after column).
Array<double> columnMajor(Array2DView<const double> m) {
    const long nr = m.numberOfRows(), nc = m.numberOfColumns();
    Array<double> cells(std::max(nr * nc, 1L));
    // Counted from 1, cell (i, j) lands at (j - 1) * nr + i: in a 2 x 3 matrix, row 1 of column 2
    // goes to cell 3, just after the two cells of column 1.
    for (long i = 1; i <= nr; i++)
        for (long j = 1; j <= nc; j++)
            cells[(j - 1) * nr + i] = m[m.rows().lo + i - 1][m.columns().lo + j - 1];
    return cells;
}

}  // namespace

void SVD::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.r8("tolerance", tolerance);
    // The counts are visited before the matrices because the bounds passed for u, v and d are read
    // from them; a visitor that fills in fields needs them set by then.
    v.i4("numberOfRows", numberOfRows);
    v.i4("numberOfColumns", numberOfColumns);
    v.matrix("u", u, 1, numberOfRows, 1, numberOfColumns);
    // The parameter v hides the field of the same name, hence this->v.
    v.matrix("v", this->v, 1, numberOfColumns, 1, numberOfColumns);
    v.vector("d", d, 1, numberOfColumns);
}

bool SVD::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // Without columns there is nothing decomposed, and no rows: a damaged file could claim billions of empty ones.
    if (numberOfRows < 0 || numberOfColumns < 0 || (numberOfColumns == 0 && numberOfRows != 0))
        return Melder_error("An SVD cannot have {} rows and {} columns.", numberOfRows, numberOfColumns);
    return true;
}

void SVD::info() const {
    Melder_information("Number of rows = {}\nNumber of columns = {}\n", numberOfRows, numberOfColumns);
}

void GSVD::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.r8("tolerance", tolerance);
    v.i4("numberOfColumns", numberOfColumns);
    v.matrix("q", q, 1, numberOfColumns, 1, numberOfColumns);
    v.matrix("r", r, 1, numberOfColumns, 1, numberOfColumns);
    v.vector("d1", d1, 1, numberOfColumns);
    v.vector("d2", d2, 1, numberOfColumns);
}

bool GSVD::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // Zero columns are accepted, since that is the state of a default-constructed object.
    if (numberOfColumns < 0)
        return Melder_error("A GSVD cannot have {} columns.", numberOfColumns);
    return true;
}

void GSVD::info() const {
    Melder_information("Number of columns = {}\n", numberOfColumns);
}

Owned<SVD> SVD_create(long numberOfRows, long numberOfColumns) {
    auto me = Thing_new<SVD>();
    if (!me->u.allocate(numberOfRows, numberOfColumns) || !me->v.allocate(numberOfColumns, numberOfColumns) ||
        !me->d.allocate(1, numberOfColumns))
        return Melder_error("SVD not created.");
    // The sizes are recorded only after all three allocations have succeeded; on failure the
    // partly built object goes away with its owner.
    me->numberOfRows = numberOfRows;
    me->numberOfColumns = numberOfColumns;
    // The tolerance is relative to the largest singular value: for a 100 x 10 matrix it is 100
    // eps, so rounding errors that grow with the size still count as zero.
    me->tolerance = NUMmachineParameters().eps * static_cast<double>(std::max(numberOfRows, numberOfColumns));
    return me;
}

Owned<SVD> SVD_createFromMatrix(Array2DView<const double> matrix) {
    auto me = SVD_create(matrix.numberOfRows(), matrix.numberOfColumns());
    if (!me)
        return nullptr;
    // The decomposition works in place, so the cells are copied to u and the caller's matrix stays
    // as it was. The offsets map whatever bounds the view has to 1-based indices.
    for (long i = 1; i <= me->numberOfRows; i++)
        for (long j = 1; j <= me->numberOfColumns; j++)
            me->u[i][j] = matrix[matrix.rows().lo + i - 1][matrix.columns().lo + j - 1];
    if (!SVD_compute(*me))
        return nullptr;
    return me;
}

bool SVD_reducesRows(long numberOfRows, long numberOfColumns) {
    // Both conditions must hold. 10000 x 10 is reduced (10000 > 40 and 100000 cells); 1000 x 10 is
    // not, having only 10000 cells.
    return numberOfRows > 4 * numberOfColumns && numberOfRows * numberOfColumns > 65536;
}

bool SVD_compute(SVD &me, bool wantLeft) {
    const long numberOfRows = me.numberOfRows, n = me.numberOfColumns;
    if (!allFinite(me.u))
        return Melder_error("SVD_compute: the matrix contains undefined or infinite values.");
    // Without the left vectors, many more rows than columns are first reduced to a triangle with the same
    // singular values and right vectors.
    std::vector<double> triangle;
    const bool reduce = !wantLeft && SVD_reducesRows(numberOfRows, n);
    if (reduce) {
        // The rows are handed over one at a time and u is only read here, so what LAPACK gets to
        // work on is n x n, however many rows there are.
        NUMtriangleOfRows reduction(n);
        for (long i = 1; i <= numberOfRows; i++)
            std::copy(me.u[i].begin(), me.u[i].end(), reduction.nextRow());
        triangle = reduction.triangle();
    }
    // LAPACK overwrites these cells, so without a reduction the matrix in u is lost even when the
    // decomposition fails.
    double *cells = reduce ? triangle.data() : me.u.data();
    const long m = reduce ? n : numberOfRows, k = std::min(m, n);
    // Stored row by row, the cells are to LAPACK the n x m matrix Mᵀ = V D Uᵀ: its left vectors are our right ones,
    // its right vectors our left ones. With m < n all n left vectors of Mᵀ are asked for, so that v is complete.
    const char jobu = m < n ? 'A' : 'S', jobvt = wantLeft ? 'S' : 'N';
    // With m >= n, k equals n, so ucols is n in both cases and v receives a full set of columns.
    const long ucols = m < n ? n : k;
    // Without left vectors LAPACK does not touch that array, and one cell is enough to have a
    // valid pointer.
    Array<double> right(n * ucols), left(wantLeft ? k * m : 1), s(k);
    double optimalSize = 0.0;
    // A work size of -1 makes this a query: LAPACK computes nothing but the best work size, which
    // it returns in optimalSize. The other arguments must match those of the real call below.
    if (NUMlapack_dgesvd(jobu, jobvt, n, m, cells, n, s.data(), right.data(), n, left.data(), std::max(k, 1L),
                         &optimalSize, -1) != 0)
        return Melder_error("SVD_compute: the decomposition could not be prepared.");
    Array<double> work(std::max(NUMtruncate(optimalSize), 1L));
    if (NUMlapack_dgesvd(jobu, jobvt, n, m, cells, n, s.data(), right.data(), n, left.data(), std::max(k, 1L),
                         work.data(), work.size()) != 0)
        return Melder_error("SVD_compute: the decomposition does not converge.");
    // LAPACK returns only k values. Clearing d first leaves zeros behind them when m < n: a 2 x 3
    // matrix gets d[3] = 0.
    me.d.fill(0.0);
    std::copy(s.begin(), s.end(), me.d.begin());
    // The vectors stand one after another in `right`, vector c in cells (c - 1) * n + 1 to c * n,
    // and become the columns of v.
    for (long j = 1; j <= n; j++)
        for (long c = 1; c <= n; c++)
            me.v[j][c] = c <= ucols ? right[(c - 1) * n + j] : 0.0;
    // At this point u may still hold LAPACK's leftovers. Clearing it also gives the zero columns k
    // + 1 to n when m < n, and an all-zero u when the left vectors are not wanted.
    me.u.fill(0.0);
    if (wantLeft)
        for (long i = 1; i <= m; i++)
            for (long c = 1; c <= k; c++)
                me.u[i][c] = left[(i - 1) * k + c];
    return true;
}

long SVD_zeroSmallSingularValues(SVD &me, double tolerance) {
    if (tolerance == 0.0)
        tolerance = me.tolerance;
    double dmax = 0.0;
    for (const double x : me.d)
        dmax = std::max(dmax, x);
    // With d = (10, 1, 0.001) and tolerance 0.01 the threshold is 0.1, so only the last value is
    // zeroed and 1 is returned. If all values are 0 the threshold is 0 too, and the separate test
    // for 0 still counts them.
    const double threshold = tolerance * dmax;
    long numberOfZeroed = 0;
    for (double &x : me.d)
        if (x < threshold || x == 0.0) {
            x = 0.0;
            numberOfZeroed++;
        }
    return numberOfZeroed;
}

bool SVD_synthesize(const SVD &me, long from, long to, Array2DView<double> result) {
    const long n = me.numberOfColumns;
    if (to == 0)
        to = n;
    // This check comes after 0 has been replaced by n, so that the default passes it. With n = 0
    // no range is valid and the call fails.
    if (from < 1 || from > to || to > n)
        return Melder_error("SVD_synthesize: indices must be in range [1, {}].", n);
    Melder_assert(result.numberOfRows() == me.numberOfRows && result.numberOfColumns() == n);
    for (long i = 1; i <= me.numberOfRows; i++) {
        auto row = result[result.rows().lo + i - 1];
        for (long j = 1; j <= n; j++) {
            double sum = 0.0;
            // Taking only part of the components gives a matrix of lower rank: from = to = 1
            // yields the rank-one part with the largest singular value.
            for (long k = from; k <= to; k++)
                sum += me.d[k] * me.u[i][k] * me.v[j][k];
            row[row.lo() + j - 1] = sum;
        }
    }
    return true;
}

Owned<TableOfReal> SVD_to_TableOfReal(const SVD &me, long from, long to) {
    auto thee = TableOfReal_create(me.numberOfRows, me.numberOfColumns);
    // The order of the tests matters: the table must exist before its cells are passed on as the
    // destination.
    if (!thee || !SVD_synthesize(me, from, to, thee->data))
        return nullptr;
    return thee;
}

Owned<SVD> TableOfReal_to_SVD(const TableOfReal &me) {
    if (me.numberOfRows < 1 || me.numberOfColumns < 1)
        return Melder_error("TableOfReal_to_SVD: the table is empty.");
    return SVD_createFromMatrix(me.data);
}

namespace {

/// Zeroed q, r (n x n), d1 and d2 (n).
[[nodiscard]] Owned<GSVD> GSVD_create(long numberOfColumns) {
    auto me = Thing_new<GSVD>();
    if (!me->q.allocate(numberOfColumns, numberOfColumns) || !me->r.allocate(numberOfColumns, numberOfColumns) ||
        !me->d1.allocate(1, numberOfColumns) || !me->d2.allocate(1, numberOfColumns))
        return Melder_error("GSVD not created.");
    me->numberOfColumns = numberOfColumns;
    return me;
}

/// Runs LAPACK; q (n x n) and the (k + l)-square R come back row by row.
bool decomposePair(Array2DView<const double> a, Array2DView<const double> b, const char *caller, long &k, long &l,
                   Array<double> &alpha, Array<double> &beta, Array2D<double> &q, Array2D<double> &r) {
    const long m = a.numberOfRows(), n = a.numberOfColumns(), p = b.numberOfRows();
    if (m < 1 || n < 1 || p < 1 || b.numberOfColumns() != n)
        return Melder_error("{}: the matrices must have rows and the same number of columns.", caller);
    if (!allFinite(a) || !allFinite(b))
        return Melder_error("{}: the matrices contain undefined or infinite values.", caller);
    // LAPACK overwrites both matrices, and R is later read from what it leaves there, so copies
    // are needed that outlive the call.
    Array<double> acells = columnMajor(a), bcells = columnMajor(b), qcells(n * n);
    alpha = Array<double>(n);
    beta = Array<double>(n);
    Array<int> iwork(n);
    double optimalSize = 0.0, unused = 0.0;
    // Only Q is requested; `unused` fills the places of the U and V that are not computed. This
    // first call has work size -1 and only reports the size to allocate.
    int info = NUMlapack_dggsvd3('N', 'N', 'Q', m, n, p, k, l, acells.data(), m, bcells.data(), p, alpha.data(),
                                 beta.data(), &unused, m, &unused, p, qcells.data(), n, &optimalSize, -1, iwork.data());
    if (info == 0) {
        Array<double> work(std::max(NUMtruncate(optimalSize), 1L));
        info = NUMlapack_dggsvd3('N', 'N', 'Q', m, n, p, k, l, acells.data(), m, bcells.data(), p, alpha.data(),
                                 beta.data(), &unused, m, &unused, p, qcells.data(), n, work.data(), work.size(),
                                 iwork.data());
    }
    // One test covers both calls, since a failed query skips the real one and leaves its code in
    // info.
    if (info != 0)
        return Melder_error("{}: Error info = {}", caller, info);
    q = Array2D<double>(n, n);
    // Q arrives column after column and is turned into the row order of Array2D.
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++)
            q[i][j] = qcells[(j - 1) * n + i];
    const long kl = k + l;
    // k + l is the rank of the two matrices stacked on each other, so 0 means that there is no R
    // to extract.
    if (kl < 1)
        return Melder_error("{}: the matrices are zero.", caller);
    r = Array2D<double>(kl, kl);
    // R stands in the first k + l rows of a's last k + l columns; when m < k + l its last rows are in b.
    for (long i = 1; i <= std::min(m, kl); i++)
        for (long j = i; j <= kl; j++)
            r[i][j] = acells[(n - kl + j - 1) * m + i];
    // Row i of R is row i - k of b here. With m = 1, k = 0, l = 2 and n = p = 2, r[2][2] is b's
    // cell (2, 2). The loop does nothing when m >= k + l.
    for (long i = m + 1; i <= kl; i++)
        for (long j = i; j <= kl; j++)
            r[i][j] = bcells[(n - kl + j - 1) * p + (i - k)];
    return true;
}

/// The generalised decomposition of a (m x n) and b (p x n), of dimension k + l; R is assembled from both outputs of
/// LAPACK when m < k + l. Fails for non-finite cells and when LAPACK fails ("GSVD_create_d: Error info = ...").
[[nodiscard]] Owned<GSVD> GSVD_create_d(Array2DView<const double> a, Array2DView<const double> b) {
    long k = 0, l = 0;
    Array<double> alpha, beta;
    Array2D<double> q, r;
    if (!decomposePair(a, b, "GSVD_create_d", k, l, alpha, beta, q, r))
        return nullptr;
    // When k + l falls short of n the object keeps all of Q, and R in the last columns of its first k + l rows: the
    // matrix [0 R] of the decomposition, padded with zero rows.
    const long n = a.numberOfColumns(), kl = k + l;
    auto me = GSVD_create(n);
    if (!me)
        return nullptr;
    me->q = std::move(q);
    // With n = 3 and k + l = 2, r[1][1] goes to column 2 and r[2][2] to column 3. Columns only
    // move to the right, so the result stays upper triangular.
    for (long i = 1; i <= kl; i++)
        for (long j = i; j <= kl; j++)
            me->r[i][n - kl + j] = r[i][j];
    for (long i = 1; i <= n; i++) {
        me->d1[i] = alpha[i];
        me->d2[i] = beta[i];
    }
    return me;
}

}  // namespace

Owned<GSVD> TablesOfReal_to_GSVD(const TableOfReal &me, const TableOfReal &thee) {
    if (me.numberOfColumns != thee.numberOfColumns)
        return Melder_error("TablesOfReal_to_GSVD: Both tables must have the same number of columns.");
    return GSVD_create_d(me.data, thee.data);
}

bool NUMgeneralisedPairs(Array2DView<const double> a, Array2DView<const double> b, GeneralisedPairs &result) {
    Array2D<double> q, r;
    if (!decomposePair(a, b, "NUMgeneralisedPairs", result.k, result.l, result.alpha, result.beta, q, r))
        return false;
    const long n = a.numberOfColumns(), kl = result.k + result.l;
    // decomposePair delivers n values; only the first k + l belong to a pair.
    result.alpha.resize(kl);
    result.beta.resize(kl);
    // The back substitution divides by each diagonal cell. By now k, l, alpha and beta in the
    // result have already been replaced, so a caller must not use them after a failure.
    for (long i = 1; i <= kl; i++)
        if (r[i][i] == 0.0)
            return Melder_error("NUMgeneralisedPairs: the matrices are singular.");
    result.x = Array2D<double>(n, kl);
    Array<double> y(kl);
    for (long j = 1; j <= kl; j++) {
        // y = R⁻¹ e_j by back substitution, then x_j = Q [0; y].
        for (long i = kl; i >= 1; i--) {
            // With R = [2 1; 0 4] and j = 2, y[2] = 1 / 4 and then y[1] = (0 - 1 * 0.25) / 2 =
            // -0.125. Going upwards ensures that each y[c] used is already known.
            double sum = i == j ? 1.0 : 0.0;
            for (long c = i + 1; c <= kl; c++)
                sum -= r[i][c] * y[c];
            y[i] = sum / r[i][i];
        }
        for (long row = 1; row <= n; row++) {
            double sum = 0.0;
            // The first n - kl columns of Q would meet only the zeros above y, so the sum starts
            // after them.
            for (long c = 1; c <= kl; c++)
                sum += q[row][n - kl + c] * y[c];
            result.x[row][j] = sum;
        }
    }
    return true;
}

bool NUMpseudoInverse_d(Array2DView<const double> a, double tolerance, Array2DView<double> result) {
    auto svd = SVD_createFromMatrix(a);
    if (!svd)
        return false;
    (void)SVD_zeroSmallSingularValues(*svd, tolerance);
    const long nr = a.numberOfRows(), nc = a.numberOfColumns();
    Melder_assert(result.numberOfRows() == nc && result.numberOfColumns() == nr);
    for (long i = 1; i <= nc; i++) {
        auto row = result[result.rows().lo + i - 1];
        for (long j = 1; j <= nr; j++) {
            double sum = 0.0;
            // This sums v_k u_kᵀ / d[k]. Zeroed components must be skipped: they would divide by
            // zero, and leaving them out is what makes this a pseudo-inverse for matrices without
            // full rank.
            for (long k = 1; k <= nc; k++)
                if (svd->d[k] != 0.0)
                    sum += svd->v[i][k] * svd->u[j][k] / svd->d[k];
            row[row.lo() + j - 1] = sum;
        }
    }
    return true;
}

bool NUMProcrustes(const Array2D<double> &x1, const Array2D<double> &x2, Array2D<double> &t,
                   ArrayView<double> translation, double *scale) {
    const long nPoints = x1.numberOfRows(), nDims = x1.numberOfColumns();
    Melder_assert(x2.numberOfRows() == nPoints && x2.numberOfColumns() == nDims && t.numberOfRows() == nDims &&
                  t.numberOfColumns() == nDims);
    // Translation and scale go together: if only one of them is given, neither is computed and the
    // columns are not centred.
    const bool withTranslationAndScale = !translation.empty() && scale;
    Array2D<double> y = x2;
    // Centring y alone is enough for the cross products: its columns then sum to 0, so subtracting
    // the means of x1 would not change x1ᵀ y.
    if (withTranslationAndScale)
        NUMcentreColumns_d(y);
    Array2D<double> c(nDims, nDims);
    for (long i = 1; i <= nDims; i++)
        for (long j = 1; j <= nDims; j++) {
            double sum = 0.0;
            for (long k = 1; k <= nPoints; k++)
                sum += x1[k][i] * y[k][j];
            c[i][j] = sum;
        }
    auto svd = SVD_createFromMatrix(c);
    if (!svd)
        return false;
    double sumOfSingularValues = 0.0;
    for (long i = 1; i <= nDims; i++)
        sumOfSingularValues += svd->d[i];
    if (sumOfSingularValues == 0.0)
        return Melder_error("NUMProcrustes: degenerate configuration(s).");
    // With x1ᵀ y = U D Vᵀ, the best orthogonal T is V Uᵀ. The singular values drop out, so T
    // carries no scaling; it may contain a reflection.
    for (long i = 1; i <= nDims; i++)
        for (long j = 1; j <= nDims; j++) {
            double sum = 0.0;
            for (long l = 1; l <= nDims; l++)
                sum += svd->v[i][l] * svd->u[j][l];
            t[i][j] = sum;
        }
    if (!withTranslationAndScale)
        return true;
    // s = trace(x1cᵀ x2 T) / trace(x2ᵀ y): the centring of x1 and y makes the uncentred x2 give the same traces.
    Array2D<double> xc = x1, e(nPoints, nDims);
    NUMcentreColumns_d(xc);
    for (long i = 1; i <= nPoints; i++)
        for (long j = 1; j <= nDims; j++) {
            double sum = 0.0;
            for (long k = 1; k <= nDims; k++)
                sum += x2[i][k] * t[k][j];
            e[i][j] = sum;
        }
    double numerator = 0.0, denominator = 0.0;
    for (long i = 1; i <= nPoints; i++)
        for (long j = 1; j <= nDims; j++) {
            numerator += xc[i][j] * e[i][j];
            denominator += x2[i][j] * y[i][j];
        }
    if (denominator == 0.0)
        return Melder_error("NUMProcrustes: degenerate configuration(s).");
    *scale = numerator / denominator;
    // Each component of the translation is the mean, over the points, of what remains of x1 after
    // the scaled and rotated x2 is subtracted. It therefore needs the final scale.
    for (long j = 1; j <= nDims; j++) {
        double sum = 0.0;
        for (long i = 1; i <= nPoints; i++)
            sum += x1[i][j] - *scale * e[i][j];
        translation[translation.lo() + j - 1] = sum / nPoints;
    }
    return true;
}
