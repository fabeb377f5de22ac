#pragma once

// `Procrustes`, the similarity transform x -> s x r + t with r orthogonal, and its computation from two
// configurations or from two sets of eigenvectors.

#include "stats/decomposition/Eigen.h"
#include "stats/scaling/AffineTransform.h"

extern const ClassRecord classProcrustes;

struct Procrustes : AffineTransform {
    THING_CLASS(Procrustes)
    double s = 1.0;  ///< the scale

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// out[i][j] = s Σ_k in[i][k] r[k][j] + t[j].
    void transformPoints(const Array2D<double> &in, Array2D<double> &out) const override;
    /// Scale 1/s (1 when s is 0), the transposed rotation and the translation that goes with them.
    [[nodiscard]] Owned<AffineTransform> invert() const override;
};

/// The identity of dimension n: s = 1, t = 0, r = I; null with a message for n below 1.
[[nodiscard]] Owned<Procrustes> Procrustes_create(long n);

/// The transform p that maps y onto x: p.s y p.r + p.t ≈ x in least squares. With `orthogonalOnly` only the rotation
/// is computed (s stays 1 and t 0). Fails with "Configurations_to_Procrustes: Configurations must have the same
/// number of points and the same dimension." and for degenerate configurations.
[[nodiscard]] Owned<Procrustes> Configurations_to_Procrustes(const Configuration &x, const Configuration &y,
                                                             bool orthogonalOnly);
/// The rotation (of dimension to - from + 1) that takes eigenvectors from..to of the second onto those of the first.
/// Fails with "The eigenvectors must have the same dimension." or, unless 1 <= from <= to <= the number of
/// eigenvalues of both, "Eigenvector range too large.".
[[nodiscard]] Owned<Procrustes> Eigens_to_Procrustes(const Eigen &me, const Eigen &thee, long from, long to);
/// An AffineTransform without translation whose r rotates y towards the greatest congruence with x; it starts from
/// the Procrustes rotation of y onto x. The configurations need equal sizes, as for `Configurations_to_Procrustes`.
[[nodiscard]] Owned<AffineTransform> Configurations_to_AffineTransform_congruence(const Configuration &x,
                                                                                  const Configuration &y,
                                                                                  long maximumNumberOfIterations,
                                                                                  double tolerance);
