#include "sys/num/Cholesky.h"

#include "sys/Array.h"
#include "sys/num/Lapack.h"

#include <cmath>

// The matrix lies row by row with a stride; to LAPACK it is its transpose, so LAPACK's upper triangle ('U') is our
// lower one, and the factor U of Uᵀ U is our Lᵀ stored as L.

namespace {

double lnDeterminantFromFactor(Array2DView<const double> factor) {
    double sum = 0.0;
    for (long k = 0; k < factor.numberOfRows(); k++)
        sum += std::log(factor[factor.rows().lo + k][factor.columns().lo + k]);
    return 2.0 * sum;
}

double &cell(Array2DView<double> a, long i, long j) {
    return a[a.rows().lo + i][a.columns().lo + j];
}

}  // namespace

std::optional<double> NUMlnDeterminant_cholesky(Array2DView<double> a) {
    const long n = a.numberOfRows();
    Melder_assert(a.numberOfColumns() == n);
    if (n < 1)
        return 0.0;
    Array<double> diagonal(n);
    for (long k = 0; k < n; k++)
        diagonal[k + 1] = cell(a, k, k);
    const int info = NUMlapack_dpotf2('U', n, a.data(), a.stride());
    std::optional<double> lnd;
    if (info == 0)
        lnd = lnDeterminantFromFactor(a);
    // Only the lower triangle and the diagonal were overwritten; the upper triangle still holds a.
    for (long i = 0; i < n; i++) {
        cell(a, i, i) = diagonal[i + 1];
        for (long j = 0; j < i; j++)
            cell(a, i, j) = cell(a, j, i);
    }
    return lnd;
}

std::optional<double> NUMcholeskyInverse(Array2DView<double> a) {
    const long n = a.numberOfRows();
    Melder_assert(a.numberOfColumns() == n);
    if (n < 1)
        return 0.0;
    if (NUMlapack_dpotf2('U', n, a.data(), a.stride()) != 0)
        return std::nullopt;
    const double lnd = lnDeterminantFromFactor(a);
    if (NUMlapack_dtrtri('U', 'N', n, a.data(), a.stride()) != 0)
        return std::nullopt;
    return lnd;
}
