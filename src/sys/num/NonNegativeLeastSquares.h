#pragma once

#include "sys/Array2D.h"

/// The b >= 0 that minimises Σ_k (y[k] - Σ_l b[l] x[k][l])², by cyclic coordinate descent from the given b: each
/// coefficient in turn becomes its one-dimensional optimum, or 0 if that is negative. Stops when the residual sum of
/// squares changes by less than `tolerance` relative to itself, or after `maximumNumberOfSweeps` sweeps. x has a row
/// per element of y and a column per element of b; a column of x that is all zero gives a coefficient of 0.
void NUMnonNegativeLeastSquares(Array2DView<const double> x, ArrayView<const double> y, double tolerance,
                                long maximumNumberOfSweeps, ArrayView<double> b);
