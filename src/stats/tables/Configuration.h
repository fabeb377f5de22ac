#pragma once

// `Configuration`, points in a space of some dimensions: the rows are the points, the columns the dimensions.

#include "annotation/table/TableOfReal.h"
#include "sys/Collection.h"

extern const ClassRecord classConfiguration, classConfigurations;

struct Configuration : TableOfReal {
    THING_CLASS(Configuration)
    long metric = 2;  ///< the exponent of the Minkowski distance between points: 2 is Euclidean
    Array<double> w;  ///< [1..numberOfColumns]: the weight of each dimension

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// Replaces the Info text by the numbers of points and dimensions and the metric.
    void info() const override;
};

/// Random points (as `Configuration_randomize` makes them) labelled "1" to "n", their dimensions "dimension 1",
/// "dimension 2", ...; Euclidean, with unit weights. Null with a message for a count below 1.
[[nodiscard]] Owned<Configuration> Configuration_create(long numberOfPoints, long numberOfDimensions);

/// An owning collection of Configurations.
struct Configurations : Ordered {
    THING_CLASS(Configurations)
    Configurations() : Ordered(&classConfiguration) {}
};

/// The cells and labels of the table as the coordinates of its rows, Euclidean, with unit weights.
[[nodiscard]] Owned<Configuration> TableOfReal_to_Configuration(const TableOfReal &me);

/// The metric must be 1 or more (the caller checks); the weights all become 1.
void Configuration_setMetric(Configuration &me, long metric);
/// Every coordinate a uniform random number in [-1, 1), row by row.
void Configuration_randomize(Configuration &me);
/// Centres every dimension; then scales each dimension separately so that its sum of squares is √sumOfSquares (1 for
/// a sumOfSquares of 0 or below), or the whole table so that its total sum of squares is √sumOfSquares (√n for 0 or
/// below). A dimension or table of zeros stays as it is.
void Configuration_normalize(Configuration &me, double sumOfSquares, bool eachDimensionSeparately);
/// Rotates the plane of the two dimensions by the angle (the lower dimension towards the higher one, whatever their
/// order); nothing for equal dimensions or one outside the configuration.
void Configuration_rotate(Configuration &me, long dimension1, long dimension2, double angleInDegrees);
/// Negates one dimension; nothing for a dimension outside the configuration.
void Configuration_invertDimension(Configuration &me, long dimension);
/// Replaces the coordinates by their projections on the right singular vectors of the coordinate matrix; on failure
/// they stay.
[[nodiscard]] bool Configuration_rotateToPrincipalDirections(Configuration &me);
/// A copy rotated by varimax (or quartimax) sweeps of plane rotations, optionally on rows scaled to unit length; the
/// sweeps go on while the criterion changes by more than `tolerance` relative to itself, up to the maximum (one sweep
/// for two dimensions).
[[nodiscard]] Owned<Configuration> Configuration_varimax(const Configuration &me, bool normalizeRows, bool quartimax,
                                                         long maximumNumberOfIterations, double tolerance);
/// The varimax rotation of the matrix x into y (of the same size); x stays as it is. A matrix without rows or with
/// fewer than two columns is copied as it is.
void NUMvarimax(Array2DView<const double> x, Array2DView<double> y, bool normalizeRows, bool quartimax,
                long maximumNumberOfIterations, double tolerance);

/// The 32 points of the letter R (any choice but 2, named "R") or of its fit ("R_fit", choice 2), in two dimensions.
[[nodiscard]] Owned<Configuration> Configuration_createLetterRExample(int choice);
/// A 3 x 3 grid of points A to I from (-1, 1) to (1, -1), row by row.
[[nodiscard]] Owned<Configuration> Configuration_createBrenstamUlfeExample();
