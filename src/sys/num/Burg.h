#pragma once

#include "sys/Array.h"

/// Room for Burg's method, so that a frame loop allocates nothing: it grows to the largest frame and order seen. The
/// residuals are single-precision values, kept as doubles.
struct NUMburg_workspace {
    Array<double> wk1, wk2;
    Array<float> wkm;
};

/// Linear-prediction coefficients a[1..m] of the signal x[1..n] by Burg's method, with the convention
/// x[i] ≈ Σ_k a[k] x[i - k]; `xms` receives the mean square of the residual. True when all m coefficients were
/// computed. False, with zero coefficients, for a silent signal or one of fewer than two samples; false also when the
/// residual vanishes before order m, the coefficients computed until then staying and the rest being zero.
bool NUMburg(ArrayView<const float> x, ArrayView<float> a, float &xms, NUMburg_workspace &workspace);
bool NUMburg(ArrayView<const float> x, ArrayView<float> a, float &xms);
