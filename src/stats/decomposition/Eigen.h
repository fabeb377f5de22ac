#pragma once

// `Eigen`, a set of eigenvalues with their eigenvectors, filled from a symmetric matrix, from a data matrix whose
// cross-product matrix is meant, or from a pair of data matrices for the generalised problem; the parent of the
// principal-component and discriminant analyses.

#include "graphics/Graphics.h"
#include "sys/Collection.h"
#include "sys/Data.h"

extern const ClassRecord classEigen;

/// Eigenvalues in descending order; row i of `eigenvectors` belongs to eigenvalue i.
struct Eigen : Data {
    THING_CLASS(Eigen)
    long numberOfEigenvalues = 0, dimension = 0;
    Array<double> eigenvalues;     ///< [1..numberOfEigenvalues]
    Array2D<double> eigenvectors;  ///< [1..numberOfEigenvalues][1..dimension]

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
};

/// Sets both counts and zeroes the arrays; fails with a message for counts below 1 or beyond memory.
[[nodiscard]] bool Eigen_init(Eigen &me, long numberOfEigenvalues, long dimension);
[[nodiscard]] Owned<Eigen> Eigen_create(long numberOfEigenvalues, long dimension);
/// The eigen-decomposition of the symmetric n x n matrix a (its lower triangle is read). Fails for non-finite cells
/// and when it does not converge.
[[nodiscard]] bool Eigen_initFromSymmetricMatrix(Eigen &me, Array2DView<const double> a);
/// The eigenvalues and eigenvectors of aᵀa, from the singular values and right singular vectors of a: one
/// eigenvalue for every singular value that the decomposition's tolerance does not set to zero. With a `centre` (one
/// value a column), the same of the matrix a minus the centre in every row, which is not made.
[[nodiscard]] bool Eigen_initFromSquareRoot(Eigen &me, Array2DView<const double> a,
                                            ArrayView<const double> centre = {});
/// The generalised problem aᵀa x = λ bᵀb x, from a (m x n) and b (p x n): λ = (alpha / beta)² of the generalised
/// singular value decomposition, and x the unit-length column of Q [0; R⁻¹]. Eigenvalues below machine epsilon
/// times the largest are dropped; fails with "Eigen_initFromSquareRootPair: No eigenvectors can be found. Matrix
/// too singular." when none is left.
[[nodiscard]] bool Eigen_initFromSquareRootPair(Eigen &me, Array2DView<const double> a, Array2DView<const double> b);

/// Element `element` of eigenvector `ivec`; undefined outside the object.
double Eigen_getEigenvectorElement(const Eigen &me, long ivec, long element);
inline long Eigen_getDimension(const Eigen &me) {
    return me.dimension;
}
/// The eigenvalue; undefined outside 1..numberOfEigenvalues.
double Eigen_getEigenvalue(const Eigen &me, long index);
/// from < 1 means 1, to <= 0 means numberOfEigenvalues; undefined when to > numberOfEigenvalues or to < from.
double Eigen_getSumOfEigenvalues(const Eigen &me, long from, long to);
/// to 0 means numberOfEigenvalues; the sum of eigenvalues from..to over the sum of all when 0 < from <= to <=
/// numberOfEigenvalues, else 0; 0 too when the sum of all is not positive.
double Eigen_getCumulativeContributionOfComponents(const Eigen &me, long from, long to);
/// The smallest i whose cumulative fraction 1..i is not below `fraction`, at most numberOfEigenvalues; 1 when the
/// sum of the eigenvalues is 0.
long Eigen_getDimensionOfFraction(const Eigen &me, double fraction);
/// Negates eigenvector ivec; nothing for an index outside 1..numberOfEigenvalues.
void Eigen_invertEigenvector(Eigen &me, long ivec);
/// Scales every eigenvector to unit length; zero vectors stay.
void Eigen_normalizeEigenvectors(Eigen &me);

/// Negates every eigenvector j of the later items whose inner product with eigenvector j of the first is negative.
/// Fails with "Eigens_alignEigenvectors: The dimension of the eigenvectors must be equal (Object i offending)."
[[nodiscard]] bool Eigens_alignEigenvectors(Borrowed<Eigen> eigens);
/// The principal angles in degrees between the subspaces of eigenvectors from..to of both; r = to - from + 1 of
/// them, in `angles` (ascending). Fails for unequal dimensions or a range beyond either.
[[nodiscard]] bool Eigens_getAnglesBetweenSubspaces(const Eigen &me, const Eigen &thee, long from, long to,
                                                    ArrayView<double> angles_degrees);
/// The larger of the two angles between the planes of eigenvectors 1 and 2; undefined when they cannot be had.
double Eigens_getAngleBetweenEigenplanes(const Eigen &me, const Eigen &thee);

/// The eigenvalues first..last (first >= last: all) at their indices, each divided by the sum of all with
/// `fractionOfTotal` or `cumulative`, and summed from 1 with `cumulative`; ymax <= ymin: the range of the values.
void Eigen_drawEigenvalues(const Eigen &me, Graphics &g, long first, long last, double ymin, double ymax,
                           bool fractionOfTotal, bool cumulative, double markSize_mm, std::string_view markString,
                           bool garnish);
/// The elements first..last of eigenvector ivec (first >= last: all), multiplied by the root of its eigenvalue with
/// `weigh`; a range beyond the vector is clipped to it, and nothing is drawn for ivec outside the object. The
/// labels, when given, name the first and last element.
void Eigen_drawEigenvector(const Eigen &me, Graphics &g, long ivec, long first, long last, double ymin, double ymax,
                           bool weigh, double markSize_mm, std::string_view markString, bool connect,
                           const Array<OptionalText> *elementLabels, bool garnish);
