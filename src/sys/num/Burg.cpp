#include "sys/num/Burg.h"

#include "sys/num/SimdVector.h"

namespace {

void grow(Array<float> &vector, long size) {
    if (vector.size() < size)
        vector = Array<float>(size);
}

typedef float FloatQuad __attribute__((vector_size(16)));

[[gnu::always_inline]] inline SimdVector loadFloats(const float *p) {
    FloatQuad v;
    __builtin_memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, SimdVector);
}

[[gnu::always_inline]] inline void storeFloats(float *p, SimdVector v) {
    const FloatQuad rounded = __builtin_convertvector(v, FloatQuad);
    __builtin_memcpy(p, &rounded, sizeof rounded);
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

/// The forward and backward residuals of the next order, for j = 0..n - 1; w2[j] takes the old w1[j + 1] and
/// w2[j + 1], so each stretch is loaded whole before it is stored.
NUM_BOTH_VECTOR_WIDTHS void updateResiduals(float *w1, float *w2, long n, double a) {
    long j = 0;
    for (; j + SimdVector_lanes <= n; j += SimdVector_lanes) {
        const SimdVector w1here = loadFloats(w1 + j), w2here = loadFloats(w2 + j), w1next = loadFloats(w1 + j + 1),
                         w2next = loadFloats(w2 + j + 1);
        storeFloats(w1 + j, w1here - a * w2here);
        storeFloats(w2 + j, w2next - a * w1next);
    }
    for (; j < n; j++) {
        w1[j] = static_cast<float>(w1[j] - a * w2[j]);
        w2[j] = static_cast<float>(w2[j + 1] - a * w1[j + 1]);
    }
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
    for (long k = 1; k <= m; k++) {
        double num, den;
        sumProducts(&wk1[1], &wk2[1], n - k, num, den);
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
                updateResiduals(&wk1[1], &wk2[1], n - k - 1, wkm[k]);
        }
    }
    return true;
}

bool NUMburg(ArrayView<const float> x, ArrayView<float> a, float &xms) {
    NUMburg_workspace workspace;
    return NUMburg(x, a, xms, workspace);
}
