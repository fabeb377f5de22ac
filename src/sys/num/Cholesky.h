#pragma once

// Cholesky factorisations a = L Lᵀ of symmetric positive-definite matrices. A matrix that is not positive definite
// gives an empty result without a message.

#include "sys/Array2D.h"

#include <optional>

/// ln det a, computed from the factorisation; a is left as it was. Reads the lower triangle.
std::optional<double> NUMlnDeterminant_cholesky(Array2DView<double> a);

/// Replaces the lower triangle of a (diagonal included) by L⁻¹, where a = L Lᵀ, and returns ln det a; the strictly
/// upper triangle keeps the values of a.
std::optional<double> NUMcholeskyInverse(Array2DView<double> a);
