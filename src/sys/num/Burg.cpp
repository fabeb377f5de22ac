#include "sys/num/Burg.h"

#include "sys/num/SimdVector.h"

namespace {

void grow(Array<float> &vector, long size) {
    if (vector.size() < size)
        vector = Array<float>(size);
}

typedef float FloatQuad __attribute__((vector_size(16)));

// Element by element, which the compiler turns into one conversion of four floats; `__builtin_convertvector` from a
// float vector becomes two halves and a shuffle.
[[gnu::always_inline]] inline SimdVector loadFloats(const float *p) {
    return SimdVector{p[0], p[1], p[2], p[3]};
}

[[gnu::always_inline]] inline SimdVector widen(FloatQuad v) {
    return SimdVector{v[0], v[1], v[2], v[3]};
}

/// Σ w1[j] w2[j] and Σ (w1[j]² + w2[j]²) for j = 0..n - 1, each in four interleaved parts, which the processor can
/// compute at the same time.
NUM_BOTH_VECTOR_WIDTHS void sumProducts(const float *w1, const float *w2, long n, double &num, double &den) {
    SimdVector numPart{}, denPart{};
    long j = 0;
    for (; j + SimdVector_lanes <= n; j += SimdVector_lanes) {
        const SimdVector a = loadFloats(w1 + j), b = loadFloats(w2 + j);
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
NUM_BOTH_VECTOR_WIDTHS void updateResidualsAndSumProducts(float *w1, float *w2, long n, double a, double &num,
                                                          double &den) {
    SimdVector numPart{}, denPart{};
    long j = 0;
    for (; j + SimdVector_lanes <= n; j += SimdVector_lanes) {
        const SimdVector w1here = loadFloats(w1 + j), w2here = loadFloats(w2 + j), w1next = loadFloats(w1 + j + 1),
                         w2next = loadFloats(w2 + j + 1);
        const FloatQuad new1 = __builtin_convertvector(w1here - a * w2here, FloatQuad),
                        new2 = __builtin_convertvector(w2next - a * w1next, FloatQuad);
        __builtin_memcpy(w1 + j, &new1, sizeof new1);
        __builtin_memcpy(w2 + j, &new2, sizeof new2);
        const SimdVector b1 = widen(new1), b2 = widen(new2);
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
    const ArrayView<float> wk1 = workspace.wk1.part(1, n), wk2 = workspace.wk2.part(1, n),
                           wkm = workspace.wkm.part(1, m);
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
