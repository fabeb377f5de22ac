#pragma once

// Plane geometry for drawings: lines and rectangles, ellipses, polygons.

#include "sys/Array.h"

/// The points where the unbounded line through (x1, y1) and (x2, y2) crosses the border of the rectangle, walked
/// from (xmin, ymin) through (xmax, ymin), (xmax, ymax) and (xmin, ymax) back to the start; a corner belongs only to
/// the side that starts there, and a side along the line gives no crossing. Returns the number of points, which go
/// to xi[1..2] and yi[1..2]; a third would be an error, after which the result is 2.
long NUMgetIntersectionsWithRectangle(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                                      double ymax, ArrayView<double> xi, ArrayView<double> yi);

/// The half-width and half-height of the box around the ellipse with semi-axes a and b, whose first axis makes with
/// the x axis an angle of cosine `cospsi`, in -1..1.
void NUMgetEllipseBoundingBox(double a, double b, double cospsi, double &width, double &height);

/// The signed number of times the closed polygon (x[i], y[i]), its last point joined to its first, winds around
/// (x0, y0): positive counter-clockwise, negative clockwise, 0 outside.
long NUMpolygonWindingNumber(double x0, double y0, ArrayView<const float> x, ArrayView<const float> y);
