#include "sys/num/Burg.h"

#include "sys/num/SimdVector.h"

namespace {

template <class T>
void grow(Array<T> &vector, long size) {
    if (vector.size() < size)
        vector = Array<T>(size);
}

typedef float FloatQuad __attribute__((vector_size(16)));

/// The four values rounded to single precision, as doubles again: the residuals are floats at every order, and keeping
/// them as doubles saves the conversions of every load.
[[gnu::always_inline]] inline SimdVector roundedToFloat(SimdVector v) {
    const FloatQuad rounded = __builtin_convertvector(v, FloatQuad);
    return SimdVector{rounded[0], rounded[1], rounded[2], rounded[3]};
}

/// Σ w1[j] w2[j] and Σ (w1[j]² + w2[j]²) for j = 0..n - 1, each in four interleaved parts, which the processor can
/// compute at the same time.
NUM_BOTH_VECTOR_WIDTHS void sumProducts(const double *w1, const double *w2, long n, double &num, double &den) {
    SimdVector numPart{}, denPart{};
    long j = 0;
    for (; j + SimdVector_lanes <= n; j += SimdVector_lanes) {
        const SimdVector a = SimdVector_load(w1 + j), b = SimdVector_load(w2 + j);
        numPart += a * b;
        denPart += a * a + b * b;
    }
    for (; j < n; ++j) {
        const double a = w1[j], b = w2[j];
        numPart[0] += a * b;
        denPart[0] += a * a + b * b;
    }
    num = (numPart[0] + numPart[1]) + (numPart[2] + numPart[3]);
    den = (denPart[0] + denPart[1]) + (denPart[2] + denPart[3]);
}

/// The forward and backward residuals of the next order, for j = 0..n - 1, and `sumProducts` of them, in the same
/// parts and order as `sumProducts` would take them from memory, so that one pass does both. w2[j] takes the old
/// w1[j + 1] and w2[j + 1], so each stretch is loaded whole before it is stored.
NUM_BOTH_VECTOR_WIDTHS void updateResidualsAndSumProducts(double *w1, double *w2, long n, double a, double &num,
                                                          double &den) {
    SimdVector numPart{}, denPart{};
    long j = 0;
    for (; j + SimdVector_lanes <= n; j += SimdVector_lanes) {
        const SimdVector w1here = SimdVector_load(w1 + j), w2here = SimdVector_load(w2 + j),
                         w1next = SimdVector_load(w1 + j + 1), w2next = SimdVector_load(w2 + j + 1);
        const SimdVector b1 = roundedToFloat(w1here - a * w2here), b2 = roundedToFloat(w2next - a * w1next);
        SimdVector_store(w1 + j, b1);
        SimdVector_store(w2 + j, b2);
        numPart += b1 * b2;
        denPart += b1 * b1 + b2 * b2;
    }
    for (; j < n; j++) {
        w1[j] = static_cast<float>(w1[j] - a * w2[j]);
        w2[j] = static_cast<float>(w2[j + 1] - a * w1[j + 1]);
        const double b1 = w1[j], b2 = w2[j];
        numPart[0] += b1 * b2;
        denPart[0] += b1 * b1 + b2 * b2;
    }
    num = (numPart[0] + numPart[1]) + (numPart[2] + numPart[3]);
    den = (denPart[0] + denPart[1]) + (denPart[2] + denPart[3]);
}

}  // namespace

bool NUMburg(ArrayView<const float> signal, ArrayView<float> coefficients, float &xms, NUMburg_workspace &workspace) {
    const long n = signal.size(), m = coefficients.size();
    const ArrayView<const float> x = signal.part(signal.lo(), signal.hi());  // numbered from 1
    const ArrayView<float> a = coefficients.part(coefficients.lo(), coefficients.hi());
    std::fill(a.begin(), a.end(), 0.0f);

    float sumOfSquares = 0.0f;  // in single precision, as the residuals are
    for (long i = 1; i <= n; i++)
        sumOfSquares += x[i] * x[i];
    xms = n > 0 ? sumOfSquares / n : 0.0f;
    if (xms <= 0.0f || n < 2)
        return false;

    grow(workspace.wk1, n);
    grow(workspace.wk2, n);
    grow(workspace.wkm, m);
    const ArrayView<double> wk1 = workspace.wk1.part(1, n), wk2 = workspace.wk2.part(1, n);
    const ArrayView<float> wkm = workspace.wkm.part(1, m);
    wk1[1] = x[1];
    wk2[n - 1] = x[n];
    for (long j = 2; j <= n - 1; j++) {
        wk1[j] = x[j];
        wk2[j - 1] = x[j];
    }
    double num, den;  // of the residuals of the current order
    sumProducts(&wk1[1], &wk2[1], n - 1, num, den);
    for (long k = 1; k <= m; k++) {
        if (den <= 0.0)
            return false;  // a[k..m] are still zero
        a[k] = 2.0 * num / den;
        const double ak = a[k];
        xms = static_cast<float>(xms * (1.0 - ak * ak));  // the residual is a float at every order
        for (long i = 1; i <= k - 1; i++)
            a[i] = wkm[i] - ak * wkm[k - i];
        if (k < m) {
            for (long i = 1; i <= k; i++)
                wkm[i] = a[i];
            if (n - k - 1 >= 1)
                updateResidualsAndSumProducts(&wk1[1], &wk2[1], n - k - 1, wkm[k], num, den);
            else
                num = den = 0.0;
        }
    }
    return true;
}

bool NUMburg(ArrayView<const float> x, ArrayView<float> a, float &xms) {
    NUMburg_workspace workspace;
    return NUMburg(x, a, xms, workspace);
}
