#pragma once

// Eigenvalues and eigenvectors of symmetric matrices.

#include "sys/Array2D.h"

/// The eigendecomposition of the symmetric n x n matrix a, which stays as it is; only its lower triangle (the
/// cells [i][j] with i >= j) is read. Row k of `eigenvectors` (n x n) receives the k-th unit eigenvector and
/// eigenvalues[k] its eigenvalue, in descending order of eigenvalue; either output may be an empty view when it is
/// not wanted. Fails when the decomposition does not converge; the outputs may then be partly filled.
[[nodiscard]] bool NUMeigensystem_d(Array2DView<const double> a, Array2DView<double> eigenvectors,
                                    ArrayView<double> eigenvalues);

/// The closed-form eigensystem of the symmetric matrix [a b; b c], as LAPACK's DLAEV2 computes it: rt1 is the
/// eigenvalue of the larger absolute value, rt2 the other, and (cs1, sn1) the unit eigenvector of rt1.
struct NUMeigensystem2x2_result {
    double rt1, rt2, cs1, sn1;
};
NUMeigensystem2x2_result NUMeigensystem2x2(double a, double b, double c);

/// The dominant eigenvector of the symmetric matrix m by the power method, starting from q and left in q (normalised);
/// returns the last Rayleigh quotient qᵀ m q. Stops when the quotient changes by at most `tolerance`, or after 30
/// iterations. A start whose quotient is 0 returns 0 at once, leaving q as it was.
double NUMdominantEigenvector_d(Array2DView<const double> m, ArrayView<double> q, double tolerance);

/// pc[i][j] = Σ_k a[k][i] e_j[k], the columns of the symmetric n x n matrix a projected on its first
/// `numberOfComponents` eigenvectors e_j (in descending order of eigenvalue); pc is n x numberOfComponents.
/// Fails when the eigendecomposition does.
[[nodiscard]] bool NUMprincipalComponents(Array2DView<const double> a, long numberOfComponents, Array2DView<double> pc);
