#pragma once

#include "sys/Array2D.h"

/// The least-squares solution x of a x = b, for a of nr rows and nc columns, b of nr and x of nc elements, through
/// the singular value decomposition of a. Singular values below `tolerance` times the largest count as zero and
/// contribute nothing, so a rank-deficient system gets the solution of minimum norm; a tolerance of 0 or less means
/// nr times the machine epsilon. Fails for an empty matrix, when the decomposition fails (it does not converge, or a
/// has a value that is not finite), when b has a value that is not finite and when the solution overflows.
[[nodiscard]] bool NUMsolveEquation_d(Array2DView<const double> a, ArrayView<const double> b, double tolerance,
                                      ArrayView<double> x);
