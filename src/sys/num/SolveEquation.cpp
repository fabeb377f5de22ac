#include "sys/num/SolveEquation.h"

#include "sys/Numbers.h"
#include "sys/num/Lapack.h"
#include "sys/num/MachineParameters.h"

#include <cmath>

namespace {

/// a = Σ_k d[k] u_k v_kᵀ, with u_k (nr elements) in column k of `leftInColumns` and v_k (nc elements) in row k of
/// `rightInRows`. LAPACK gets the transpose aᵀ = V D Uᵀ, whose left vectors are our right ones and vice versa: with
/// JOBU 'S' it puts V into `rightInRows`, and with JOBVT 'O' it writes Uᵀ over the copy of a.
struct Decomposition {
    Array2D<double> leftInColumns, rightInRows;
    Array<double> d;
};

bool decompose(Array2DView<const double> a, Decomposition &svd) {
    const long nr = a.numberOfRows(), nc = a.numberOfColumns(), k = std::min(nr, nc);
    svd.leftInColumns = Array2D<double>(nr, nc);
    for (long i = 1; i <= nr; i++)
        for (long j = 1; j <= nc; j++)
            svd.leftInColumns[i][j] = a[a.rows().lo + i - 1][a.columns().lo + j - 1];
    svd.rightInRows = Array2D<double>(k, nc);
    svd.d = Array<double>(k);
    double optimalSize, unused = 0.0;
    if (NUMlapack_dgesvd('S', 'O', nc, nr, svd.leftInColumns.data(), nc, svd.d.data(), svd.rightInRows.data(), nc,
                         &unused, nc, &optimalSize, -1) != 0)
        return false;
    Array<double> work(std::max(NUMtruncate(optimalSize), 1L));
    return NUMlapack_dgesvd('S', 'O', nc, nr, svd.leftInColumns.data(), nc, svd.d.data(), svd.rightInRows.data(), nc,
                            &unused, nc, work.data(), work.size()) == 0;
}

}  // namespace

bool NUMsolveEquation_d(Array2DView<const double> a, ArrayView<const double> b, double tolerance, ArrayView<double> x) {
    const long nr = a.numberOfRows(), nc = a.numberOfColumns();
    if (nr < 1 || nc < 1)
        return Melder_error("NUMsolveEquation_d: the matrix is empty.");
    Melder_assert(b.size() == nr && x.size() == nc);
    for (const double value : b)
        if (!std::isfinite(value))
            return Melder_error("NUMsolveEquation_d: the right-hand side has a value that is not a finite number.");
    if (tolerance <= 0.0)
        tolerance = nr * NUMmachineParameters().eps;

    Decomposition svd;
    if (!decompose(a, svd))
        return Melder_error("NUMsolveEquation_d: the singular value decomposition failed.");
    const long k = svd.d.size();
    double dmax = 0.0;
    for (const double d : svd.d)
        dmax = std::max(dmax, d);
    const double threshold = tolerance * dmax;

    Array<double> t(k);
    for (long m = 1; m <= k; m++) {
        if (svd.d[m] < threshold || svd.d[m] == 0.0)
            continue;  // a component without weight contributes nothing
        double projection = 0.0;
        for (long i = 1; i <= nr; i++)
            projection += svd.leftInColumns[i][m] * b[b.lo() + i - 1];
        t[m] = projection / svd.d[m];
    }
    for (long j = 1; j <= nc; j++) {
        double sum = 0.0;
        for (long m = 1; m <= k; m++)
            sum += svd.rightInRows[m][j] * t[m];
        if (!std::isfinite(sum))
            return Melder_error("NUMsolveEquation_d: the solution is too large to be represented.");
        x[x.lo() + j - 1] = sum;
    }
    return true;
}
