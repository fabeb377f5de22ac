#include "sys/num/Burg.h"

namespace {

void grow(Array<float> &vector, long size) {
    if (vector.size() < size)
        vector = Array<float>(size);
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
        double num = 0.0, den = 0.0;
        for (long j = 1; j <= n - k; j++) {
            const double w1 = wk1[j], w2 = wk2[j];
            num += w1 * w2;
            den += w1 * w1 + w2 * w2;
        }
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
            const double wkmk = wkm[k];
            for (long j = 1; j <= n - k - 1; j++) {
                wk1[j] -= wkmk * wk2[j];
                wk2[j] = wk2[j + 1] - wkmk * wk1[j + 1];
            }
        }
    }
    return true;
}

bool NUMburg(ArrayView<const float> x, ArrayView<float> a, float &xms) {
    NUMburg_workspace workspace;
    return NUMburg(x, a, xms, workspace);
}
