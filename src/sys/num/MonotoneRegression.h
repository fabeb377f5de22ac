#pragma once

#include "sys/Array.h"

/// The least-squares non-decreasing fit to x, by pooling adjacent violators: each run of values that would decrease
/// is replaced by its mean. `fit` has the size of x. Linear in the number of values.
void NUMmonotoneRegression(ArrayView<const double> x, ArrayView<double> fit);
