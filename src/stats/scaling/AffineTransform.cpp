/*
 * Maps points by a matrix and a translation, inverts such maps, and searches for the rotation that
 * makes the columns of one matrix most congruent with those of another. Points are rows, so the
 * map is x r + t with the matrix on the right, and inversion, extraction and application all rely
 * on that order. The rotation search is independent of the class: it works on plain matrices,
 * improving the caller's t in place round by round. Both its loop and NUMcongruenceCriterion score
 * t with the same function, which may also flip the signs of columns in t.
 */
#include "stats/scaling/AffineTransform.h"

#include "stats/decomposition/SVD.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/melder/Error.h"
#include "sys/num/Eigensystem.h"

#include <cmath>

constinit const ClassRecord classAffineTransform = ClassRecord::of<AffineTransform, Data>();

void AffineTransform::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    // The dimension is visited first because it sets the bounds of the vector and the matrix.
    v.i4("n", n);
    v.vector("t", t, 1, n);
    v.matrix("r", r, 1, n, 1, n);
}

bool AffineTransform::isConsistent() const {
    // Dimension 0 is accepted here, whereas AffineTransform_init asks for at least 1.
    if (n < 0)
        return Melder_error("An AffineTransform cannot have dimension {}.", n);
    return true;
}

// For r with rows (0, 1) and (-1, 0) and t = (10, 20), the point (1, 2) goes to (10 - 2, 20 + 1) =
// (8, 21). The arrays must be different objects: out[i][1] is written before in[i][1] is read for
// the second coordinate.
void AffineTransform::transformPoints(const Array2D<double> &in, Array2D<double> &out) const {
    for (long i = 1; i <= in.numberOfRows(); i++)
        for (long j = 1; j <= n; j++) {
            double sum = t[j];
            for (long k = 1; k <= n; k++)
                sum += in[i][k] * r[k][j];
            out[i][j] = sum;
        }
}

Owned<AffineTransform> AffineTransform::invert() const {
    auto thee = Data_copy(*this);
    if (!thee)
        return nullptr;
    // For a singular r this gives a pseudo-inverse, and applying both maps then need not bring a
    // point back to its place.
    if (!NUMpseudoInverse_d(r, 1e-6, thee->r))
        return nullptr;
    // From y = x r + t follows x = y r⁻¹ - t r⁻¹, so the new translation is -t r⁻¹ and needs the
    // inverted matrix from the step above. In the example of transformPoints it is (-20, 10),
    // which takes (8, 21) back to (1, 2).
    for (long j = 1; j <= n; j++) {
        double sum = 0.0;
        for (long i = 1; i <= n; i++)
            sum += t[i] * thee->r[i][j];
        thee->t[j] = -sum;
    }
    return thee;
}

bool AffineTransform_init(AffineTransform &me, long n) {
    if (n < 1)
        return Melder_error("An AffineTransform needs a dimension of at least 1, not {}.", n);
    if (!me.t.allocate(1, n) || !me.r.allocate(n, n))
        return false;
    // The dimension is set only after both allocations succeed, so it does not announce cells that
    // do not exist.
    me.n = n;
    return true;
}

Owned<AffineTransform> AffineTransform_create(long n) {
    auto me = Thing_new<AffineTransform>();
    if (!AffineTransform_init(*me, n))
        return nullptr;
    return me;
}

Owned<TableOfReal> AffineTransform_extractMatrix(const AffineTransform &me) {
    auto thee = TableOfReal_create(me.n, me.n);
    if (!thee)
        return nullptr;
    thee->data = me.r;
    if (!TableOfReal_setSequentialRowLabels(*thee, 0, 0, "", 1, 1) ||
        !TableOfReal_setSequentialColumnLabels(*thee, 0, 0, "", 1, 1))
        return nullptr;
    return thee;
}

Owned<TableOfReal> AffineTransform_extractTranslationVector(const AffineTransform &me) {
    auto thee = TableOfReal_create(1, me.n);
    if (!thee)
        return nullptr;
    for (long j = 1; j <= me.n; j++)
        thee->data[1][j] = me.t[j];
    return thee;
}

Owned<Configuration> Configuration_and_AffineTransform_to_Configuration(const Configuration &me,
                                                                        const AffineTransform &thee) {
    if (me.numberOfColumns != thee.n)
        return Melder_error("Configuration_and_AffineTransform_to_Configuration: dimensions do not agree.");
    // The copy carries over everything but the coordinates and provides the separate output array
    // that transformPoints needs.
    auto him = Data_copy(me);
    if (!him)
        return nullptr;
    thee.transformPoints(me.data, him->data);
    return him;
}

namespace {

/// mᵀ n for two matrices with the same rows.
Array2D<double> crossProduct(const Array2D<double> &m, const Array2D<double> &n) {
    Array2D<double> result(m.numberOfColumns(), n.numberOfColumns());
    for (long i = 1; i <= m.numberOfColumns(); i++)
        for (long j = 1; j <= n.numberOfColumns(); j++) {
            double sum = 0.0;
            for (long k = 1; k <= m.numberOfRows(); k++)
                sum += m[k][i] * n[k][j];
            result[i][j] = sum;
        }
    return result;
}

double sumOfCells(const Array2D<double> &m) {
    double sum = 0.0;
    for (const double x : m.cells())
        sum += x;
    return sum;
}

/// t_jᵀ a t_j for column j of t.
double quadraticForm(const Array2D<double> &a, const Array2D<double> &t, long j) {
    // With a = yᵀy this is the squared length of column j of y t, so apart from rounding it cannot
    // be negative.
    double sum = 0.0;
    for (long k = 1; k <= a.numberOfRows(); k++)
        for (long l = 1; l <= a.numberOfColumns(); l++)
            sum += t[k][j] * a[k][l] * t[l][j];
    return sum;
}

// With b from scaledCrossProduct this is the inner product of column j of y t with column j of x
// scaled to unit length. Divided by the length of the former it is their congruence, a cosine
// between -1 and 1.
double columnProduct(const Array2D<double> &b, const Array2D<double> &t, long j) {
    double sum = 0.0;
    for (long c = 1; c <= b.numberOfRows(); c++)
        sum += b[c][j] * t[c][j];
    return sum;
}

/// yᵀx with column j divided by the length of column j of x (a zero column stays zero).
Array2D<double> scaledCrossProduct(const Array2D<double> &x, const Array2D<double> &y) {
    Array2D<double> b = crossProduct(y, x);
    for (long j = 1; j <= x.numberOfColumns(); j++) {
        double sumOfSquares = 0.0;
        for (long i = 1; i <= x.numberOfRows(); i++)
            sumOfSquares += x[i][j] * x[i][j];
        const double length = std::sqrt(sumOfSquares);
        for (long i = 1; i <= b.numberOfRows(); i++)
            b[i][j] = length > 0.0 ? b[i][j] / length : 0.0;
    }
    return b;
}

// Sums the congruences of the nc column pairs, so the result is at most nc. A column with a
// negative product is first reversed in t itself: a congruence of -0.9 becomes 0.9, and the length
// of the column does not change. Columns of length 0 add nothing.
double criterion(const Array2D<double> &a, const Array2D<double> &b, Array2D<double> &t) {
    const long nc = t.numberOfColumns();
    for (long j = 1; j <= nc; j++)
        if (columnProduct(b, t, j) < 0.0)
            for (long i = 1; i <= nc; i++)
                t[i][j] = -t[i][j];
    double f = 0.0;
    for (long j = 1; j <= nc; j++)
        if (const double h = quadraticForm(a, t, j); h > 0.0)
            f += columnProduct(b, t, j) / std::sqrt(h);
    return f;
}

}  // namespace

double NUMcongruenceCriterion(const Array2D<double> &x, const Array2D<double> &y, Array2D<double> &t) {
    return criterion(crossProduct(y, y), scaledCrossProduct(x, y), t);
}

// Takes t as the starting rotation and replaces it by an improved one. Each round builds a matrix
// u from the present t and then moves to the orthogonal matrix that fits u best, so t needs no
// separate orthogonalisation.
bool NUMmaximizeCongruence(const Array2D<double> &x, const Array2D<double> &y, Array2D<double> &t,
                           long maximumNumberOfIterations, double tolerance) {
    const long nc = x.numberOfColumns();
    Melder_assert(nc > 0 && x.numberOfRows() > 0 && t.numberOfRows() == nc && t.numberOfColumns() == nc);
    if (nc == 1) {
        t[1][1] = 1.0;
        return true;
    }
    // The products are computed once, before the loop, since x and y do not change; only t does.
    const Array2D<double> a = crossProduct(y, y);
    if (sumOfCells(a) == 0.0 || sumOfCells(crossProduct(y, x)) == 0.0)
        return Melder_error("NUMmaximizeCongruence: we cannot rotate a zero matrix.");
    const Array2D<double> b = scaledCrossProduct(x, y);
    Array<double> start(nc);
    start[1] = 1.0;
    const double lambda = NUMdominantEigenvector_d(a, start, 1e-6);
    // Besides giving the starting value, this call makes every column product non-negative, as the
    // calls at the end of each round do for the next.
    double f = criterion(a, b, t), fold = f;
    Array2D<double> u(nc, nc);
    long iteration = 0;
    // At least one round is made, whatever the maximum. A rise from 1.90 to 1.91 is a relative
    // change of 0.0053, so a tolerance of 0.001 asks for another round. A previous value of 0 also
    // stops the loop, as it cannot be divided by.
    do {
        for (long j = 1; j <= nc; j++) {
            const double h = quadraticForm(a, t, j), c = columnProduct(b, t, j);
            // Both c and h are divisors below, so a column without length or without congruence
            // gets zeros and has no pull on the next rotation.
            if (c == 0.0 || h <= 0.0) {
                for (long i = 1; i <= nc; i++)
                    u[i][j] = 0.0;
                continue;
            }
            double q = 0.0;
            for (long d = 1; d <= nc; d++)
                q += b[d][j] * b[d][j];
            q *= 2.0;
            for (long i = 1; i <= nc; i++) {
                double at = 0.0;
                for (long k = 1; k <= nc; k++)
                    at += a[i][k] * t[k][j];
                // Every column of u is computed from the t of the previous round; t may be
                // overwritten only after the decomposition of the complete u.
                u[i][j] = ((at - lambda * t[i][j]) * c / h - q * t[i][j] / c - b[i][j]) / std::sqrt(h);
            }
        }
        auto svd = SVD_createFromMatrix(u);
        if (!svd)
            return false;
        // For u = P D Qᵀ the orthogonal t with the smallest trace of uᵀt is -P Qᵀ. If u is
        // diagonal with -2 and -3, this gives the identity and a trace of -5.
        for (long i = 1; i <= nc; i++)
            for (long j = 1; j <= nc; j++) {
                double sum = 0.0;
                for (long k = 1; k <= nc; k++)
                    sum += svd->u[i][k] * svd->v[j][k];
                t[i][j] = -sum;
            }
        fold = f;
        f = criterion(a, b, t);
        iteration++;
    } while (fold != 0.0 && std::fabs(fold - f) / std::fabs(fold) > tolerance && iteration < maximumNumberOfIterations);
    // Reaching the maximum number of rounds counts as success too, so the result does not tell
    // whether the tolerance was met.
    return true;
}
