/*
 * Applies, inverts and estimates maps x -> s x r + t in which points are rows, so that r
 * multiplies from the right. Estimation starts from the identity and lets the numerical routine
 * overwrite r, and in the full fit also t and s. The congruence variant takes just the rotation of
 * such a fit and refines it in a plain AffineTransform.
 */
#include "stats/scaling/Procrustes.h"

#include "stats/decomposition/SVD.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classProcrustes = ClassRecord::of<Procrustes, AffineTransform>();

void Procrustes::visitFields(FieldVisitor &v) {
    AffineTransform::visitFields(v);
    v.r8("s", s);
}

bool Procrustes::isConsistent() const {
    if (!AffineTransform::isConsistent())
        return false;
    // Infinity is refused as well as NaN; 0 passes, and invert has a case for it.
    if (!std::isfinite(s))
        return Melder_error("A Procrustes transform cannot have an undefined scale.");
    return true;
}

// The two arrays must be different, since out[i][j] is written while in[i] is still needed for the
// next j. With s = 2, r the identity and t = (1, 0), the point (3, 4) becomes (7, 8).
void Procrustes::transformPoints(const Array2D<double> &in, Array2D<double> &out) const {
    for (long i = 1; i <= in.numberOfRows(); i++)
        for (long j = 1; j <= n; j++) {
            double sum = 0.0;
            for (long k = 1; k <= n; k++)
                sum += in[i][k] * r[k][j];
            out[i][j] = s * sum + t[j];
        }
}

Owned<AffineTransform> Procrustes::invert() const {
    auto thee = Data_copy(*this);
    if (!thee)
        return nullptr;
    thee->s = s == 0.0 ? 1.0 : 1.0 / s;
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++)
            thee->r[i][j] = r[j][i];
    for (long i = 1; i <= n; i++) {
        double sum = 0.0;
        for (long j = 1; j <= n; j++)
            sum += t[j] * thee->r[j][i];
        thee->t[i] = -thee->s * sum;
    }
    return thee;
}

namespace {

void Procrustes_setDefaults(Procrustes &me) {
    me.s = 1.0;
    me.t.fill(0.0);
    me.r.fill(0.0);
    for (long i = 1; i <= me.n; i++)
        me.r[i][i] = 1.0;
}

}  // namespace

Owned<Procrustes> Procrustes_create(long n) {
    auto me = Thing_new<Procrustes>();
    if (!AffineTransform_init(*me, n))
        return nullptr;
    Procrustes_setDefaults(*me);
    return me;
}

Owned<Procrustes> Configurations_to_Procrustes(const Configuration &x, const Configuration &y, bool orthogonalOnly) {
    if (x.numberOfRows != y.numberOfRows || x.numberOfColumns != y.numberOfColumns)
        return Melder_error("Configurations_to_Procrustes: Configurations must have the same number of points and "
                            "the same dimension.");
    auto me = Procrustes_create(x.numberOfColumns);
    if (!me)
        return nullptr;
    const bool done =
        orthogonalOnly ? NUMProcrustes(x.data, y.data, me->r) : NUMProcrustes(x.data, y.data, me->r, me->t, &me->s);
    if (!done)
        return nullptr;
    return me;
}

Owned<Procrustes> Eigens_to_Procrustes(const Eigen &me, const Eigen &thee, long from, long to) {
    if (me.dimension != thee.dimension)
        return Melder_error("The eigenvectors must have the same dimension.");
    if (from < 1 || from > to || to > std::min(me.numberOfEigenvalues, thee.numberOfEigenvalues))
        return Melder_error("Eigenvector range too large.");
    const long count = to - from + 1;
    auto him = Procrustes_create(count);
    if (!him)
        return nullptr;
    Array2D<double> x(me.dimension, count), y(me.dimension, count);
    for (long i = 1; i <= me.dimension; i++)
        for (long j = 1; j <= count; j++) {
            // Eigenvectors are stored as rows and become columns here, so that their components
            // act as the points: from = 2 puts eigenvector 2 in column 1.
            x[i][j] = me.eigenvectors[from + j - 1][i];
            y[i][j] = thee.eigenvectors[from + j - 1][i];
        }
    if (!NUMProcrustes(x, y, him->r))
        return nullptr;
    return him;
}

Owned<AffineTransform> Configurations_to_AffineTransform_congruence(const Configuration &x, const Configuration &y,
                                                                    long maximumNumberOfIterations, double tolerance) {
    auto procrustes = Configurations_to_Procrustes(x, y, false);
    if (!procrustes)
        return nullptr;
    auto thee = AffineTransform_create(x.numberOfColumns);
    if (!thee)
        return nullptr;
    thee->r = procrustes->r;
    // The matrix is both the starting value and the result, so it must hold the Procrustes
    // rotation before the call.
    if (!NUMmaximizeCongruence(x.data, y.data, thee->r, maximumNumberOfIterations, tolerance))
        return nullptr;
    return thee;
}
