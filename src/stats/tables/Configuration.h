#pragma once

// `Configuration`, points in a space of some dimensions: the rows are the points, the columns the dimensions.

#include "annotation/table/TableOfReal.h"

extern const ClassRecord classConfiguration;

struct Configuration : TableOfReal {
    THING_CLASS(Configuration)
    long metric = 2;  ///< the exponent of the Minkowski distance between points: 2 is Euclidean
    Array<double> w;  ///< [1..numberOfColumns]: the weight of each dimension

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// Replaces the Info text by the numbers of points and dimensions and the metric.
    void info() const override;
};

/// Points at the origin, Euclidean, with unit weights; null with a message for a count below 1.
[[nodiscard]] Owned<Configuration> Configuration_create(long numberOfPoints, long numberOfDimensions);
