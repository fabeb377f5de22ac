#pragma once

// `AffineTransform`, the map x -> x r + t of points written as row vectors, and what is done with it: applying it to
// a Configuration, inverting it, taking it apart into tables, and the rotation that makes the dimensions of one
// configuration as congruent as possible with those of another.

#include "annotation/table/TableOfReal.h"
#include "stats/tables/Configuration.h"

extern const ClassRecord classAffineTransform;

struct AffineTransform : Data {
    THING_CLASS(AffineTransform)
    long n = 0;         ///< the dimension
    Array<double> t;    ///< [1..n]: the translation
    Array2D<double> r;  ///< [1..n][1..n]: the transformation matrix

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// out[i][j] = Σ_k in[i][k] r[k][j] + t[j]; both are m x n (1-based).
    virtual void transformPoints(const Array2D<double> &in, Array2D<double> &out) const;
    /// The transform that undoes this one: r by its pseudo-inverse (singular values below 1e-6 of the largest count
    /// as 0) and the translation that goes with it. Null when the decomposition fails.
    [[nodiscard]] virtual Owned<AffineTransform> invert() const;
};

/// A zero matrix and translation of dimension n; null with a message for n below 1.
[[nodiscard]] bool AffineTransform_init(AffineTransform &me, long n);
[[nodiscard]] Owned<AffineTransform> AffineTransform_create(long n);
[[nodiscard]] inline Owned<AffineTransform> AffineTransform_invert(const AffineTransform &me) {
    return me.invert();
}
/// The matrix r as an n x n table, rows and columns labelled "1" .. "n".
[[nodiscard]] Owned<TableOfReal> AffineTransform_extractMatrix(const AffineTransform &me);
/// The translation as a 1 x n table without labels.
[[nodiscard]] Owned<TableOfReal> AffineTransform_extractTranslationVector(const AffineTransform &me);

/// A copy of the configuration (labels, metric and weights kept) whose points are mapped by the transform. Fails
/// with "Configuration_and_AffineTransform_to_Configuration: dimensions do not agree." unless the configuration has
/// n columns.
[[nodiscard]] Owned<Configuration> Configuration_and_AffineTransform_to_Configuration(const Configuration &me,
                                                                                      const AffineTransform &thee);

/// Improves the orthogonal t (nc x nc) so that the columns of y t are as congruent as possible with those of x (both
/// nr x nc): Tucker's coefficients of every pair of dimensions, summed, are maximised by majorisation, until the sum
/// changes relatively by less than `tolerance` or after `maximumNumberOfIterations` steps. Fails with
/// "NUMmaximizeCongruence: we cannot rotate a zero matrix." when yᵀy or yᵀx sums to 0.
[[nodiscard]] bool NUMmaximizeCongruence(const Array2D<double> &x, const Array2D<double> &y, Array2D<double> &t,
                                         long maximumNumberOfIterations, double tolerance);
/// The congruence of the dimensions (Tucker's coefficient) of y t with those of x, summed over the dimensions;
/// columns of t whose coefficient would be negative are negated first.
double NUMcongruenceCriterion(const Array2D<double> &x, const Array2D<double> &y, Array2D<double> &t);
