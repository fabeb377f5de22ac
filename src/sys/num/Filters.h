#pragma once

// In-place filters of signals. The arithmetic is in double precision; the results are stored back as floats.
// Frequencies and bandwidths are in hertz, the sampling period dt in seconds.

#include "sys/Array.h"

/// The all-pole section y[i] = x[i] + a1 y[i - 1] - a2 y[i - 2], starting from rest. A signal of fewer than two
/// samples stays as it is.
void NUMfilterSecondOrderSection_a(ArrayView<float> x, double a1, double a2);
/// The same as a resonator: a1 = 2 e^(-π bandwidth dt) cos(2π frequency dt), a2 = e^(-2π bandwidth dt).
void NUMfilterSecondOrderSection_fb(ArrayView<float> x, double dt, double frequency, double bandwidth);

/// Pre-emphasis y[i] = x[i] - a x[i - 1]; the first sample stays.
void NUMpreemphasize_a(ArrayView<float> x, double a);
/// De-emphasis, the inverse: y[i] = x[i] + a y[i - 1]; the first sample stays.
void NUMdeemphasize_a(ArrayView<float> x, double a);
/// The same with a = e^(-2π frequency dt), which emphasises (or de-emphasises) above that frequency.
void NUMpreemphasize_f(ArrayView<float> x, double dt, double frequency);
void NUMdeemphasize_f(ArrayView<float> x, double dt, double frequency);

/// Scales the signal so that its largest absolute value becomes `maximum`; a silent signal stays silent.
void NUMscaleToAbsoluteMaximum_f(ArrayView<float> x, double maximum);
