#include "sys/num/TriangleOfRows.h"

#include "sys/melder/Error.h"
#include "sys/num/MachineParameters.h"
#include "sys/num/SimdVector.h"

#include <algorithm>
#include <cmath>

namespace {

/// Cells of a block: the rows waiting under the triangle stay in the first level of the cache together with it.
constexpr long blockCells = 4096;
/// Below this many rows a block is mostly the triangle's own work.
constexpr long minimumBlockRows = 32;

/// The length of the first `size` cells of x, without losing small squares to underflow or large ones to overflow.
double lengthOf(const double *x, long size) {
    double sumOfSquares = 0.0;
    for (long i = 0; i < size; i++)
        sumOfSquares += x[i] * x[i];
    // A sum this large cannot have lost a square that matters, nor have overflowed: the common case.
    if (std::isfinite(sumOfSquares) && sumOfSquares >= 0x1p-900)
        return std::sqrt(sumOfSquares);
    double largest = 0.0;
    for (long i = 0; i < size; i++)
        largest = std::max(largest, std::fabs(x[i]));
    if (largest == 0.0)
        return 0.0;
    double sumOfScaledSquares = 0.0;
    for (long i = 0; i < size; i++) {
        const double scaled = x[i] / largest;
        sumOfScaledSquares += scaled * scaled;
    }
    return largest * std::sqrt(sumOfScaledSquares);
}

/// The reflection H = I − τ [1; v] [1; v]ᵀ that takes (alpha, x) to (beta, 0), as LAPACK makes it: beta has the
/// opposite sign of alpha, and a beta too small to be divided by accurately is computed on a scaled copy. v replaces
/// the `size` cells of x, beta replaces alpha; returns τ, which is 0 (and H the identity) when x is zero already.
double makeReflection(double &alpha, double *x, long size) {
    double xLength = lengthOf(x, size);
    if (xLength == 0.0)
        return 0.0;
    const NUMmachineParameters_record &machine = NUMmachineParameters();
    const double safeMinimum = machine.sfmin / machine.eps;
    double a = alpha, beta = -std::copysign(std::hypot(a, xLength), a);
    int numberOfScalings = 0;
    while (std::fabs(beta) < safeMinimum && numberOfScalings < 20) {
        numberOfScalings++;
        for (long i = 0; i < size; i++)
            x[i] /= safeMinimum;
        beta /= safeMinimum;
        a /= safeMinimum;
    }
    if (numberOfScalings > 0) {
        xLength = lengthOf(x, size);
        beta = -std::copysign(std::hypot(a, xLength), a);
    }
    const double tau = (beta - a) / beta, factor = 1.0 / (a - beta);
    for (long i = 0; i < size; i++)
        x[i] *= factor;
    for (int k = 0; k < numberOfScalings; k++)
        beta *= safeMinimum;
    alpha = beta;
    return tau;
}

/// w[j] += Σ_i v[i] block[i][j] for j = first..n − 1, over the rows of n cells; two rows at a time.
NUM_BOTH_VECTOR_WIDTHS void addProducts(const double *block, long rows, long n, long first, const double *v,
                                        double *w) {
    long i = 0;
    for (; i + 2 <= rows; i += 2) {
        const double *row0 = block + i * n, *row1 = row0 + n;
        const double v0 = v[i], v1 = v[i + 1];
        long j = first;
        for (; j + SimdVector_lanes <= n; j += SimdVector_lanes)
            SimdVector_store(w + j, SimdVector_load(w + j) +
                                        (v0 * SimdVector_load(row0 + j) + v1 * SimdVector_load(row1 + j)));
        for (; j < n; j++)
            w[j] += v0 * row0[j] + v1 * row1[j];
    }
    for (; i < rows; i++) {
        const double *row = block + i * n;
        for (long j = first; j < n; j++)
            w[j] += v[i] * row[j];
    }
}

/// block[i][j] −= v[i] w[j] for j = first..n − 1.
NUM_BOTH_VECTOR_WIDTHS void subtractOuterProduct(double *block, long rows, long n, long first, const double *v,
                                                 const double *w) {
    for (long i = 0; i < rows; i++) {
        double *row = block + i * n;
        const double vi = v[i];
        long j = first;
        for (; j + SimdVector_lanes <= n; j += SimdVector_lanes)
            SimdVector_store(row + j, SimdVector_load(row + j) - vi * SimdVector_load(w + j));
        for (; j < n; j++)
            row[j] -= vi * w[j];
    }
}

}  // namespace

NUMtriangleOfRows::NUMtriangleOfRows(long numberOfColumns)
    : n_(numberOfColumns), blockSize_(std::max(minimumBlockRows, blockCells / std::max(numberOfColumns, 1L))) {
    Melder_assert(numberOfColumns > 0);
    triangle_.assign(static_cast<size_t>(n_ * n_), 0.0);
    block_.resize(static_cast<size_t>(blockSize_ * n_));
    reflector_.resize(static_cast<size_t>(blockSize_));
    products_.resize(static_cast<size_t>(n_));
}

double *NUMtriangleOfRows::nextRow() {
    if (waiting_ == blockSize_)
        reduceWaitingRows();
    return block_.data() + waiting_++ * n_;
}

const std::vector<double> &NUMtriangleOfRows::triangle() {
    reduceWaitingRows();
    return triangle_;
}

void NUMtriangleOfRows::reduceWaitingRows() {
    // Column k of the triangle stacked on the block is zero below the diagonal of the triangle, so each reflection
    // involves row k of the triangle and the block's rows only.
    const long n = n_, rows = waiting_;
    double *block = block_.data(), *v = reflector_.data(), *w = products_.data();
    for (long k = 0; k < n && rows > 0; k++) {
        double *triangleRow = triangle_.data() + k * n;
        for (long i = 0; i < rows; i++)
            v[i] = block[i * n + k];
        const double tau = makeReflection(triangleRow[k], v, rows);
        if (tau == 0.0)
            continue;
        std::copy(triangleRow + k + 1, triangleRow + n, w + k + 1);
        addProducts(block, rows, n, k + 1, v, w);
        for (long j = k + 1; j < n; j++) {
            w[j] *= tau;
            triangleRow[j] -= w[j];
        }
        subtractOuterProduct(block, rows, n, k + 1, v, w);
    }
    waiting_ = 0;
}
