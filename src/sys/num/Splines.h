#pragma once

// Spline bases on a knot vector, and the classical cubic interpolating spline.
// A knot vector knot[1..nKnots] is non-decreasing; there are nKnots - order basis functions of a given order.

#include "sys/Array.h"

#include <optional>

/// The value at x of the i-th M-spline basis function of the given order, which integrates to 1 over the knots.
/// False, with y = 0, when i is not 1..nKnots - order or the order is below 1. Needs more knots than the order.
bool NUMmspline(ArrayView<const double> knot, long order, long i, double x, double &y);

/// The value at x of the i-th I-spline basis function of the given order: the integral from the first knot of
/// M-spline i + 1 of that order, computed as a sum of M-splines of order + 1; 0 left of its support, 1 right of it.
/// The knot vector starts and ends with order + 1 equal knots. False, with y = 0, only when an M-spline fails, which
/// happens beyond the last knot.
bool NUMispline(ArrayView<const double> knot, long order, long i, double x, double &y);

/// A slope at least this large asks for a natural end of the cubic spline: a second derivative of zero.
inline constexpr double NUMspline_naturalEnd = 0.99e30;

/// The second derivatives y2 at the points (x, y) of the cubic spline through them, with the given slopes at the
/// first and last point (or natural ends); the x increase. A single point gives 0.
void NUMspline_d(ArrayView<const double> x, ArrayView<const double> y, double yp1, double ypn, ArrayView<double> y2);

/// The value at x of the cubic spline with the second derivatives y2a at the points (xa, ya). Fails when two
/// abscissae around x are equal.
[[nodiscard]] std::optional<double> NUMsplint_d(ArrayView<const double> xa, ArrayView<const double> ya,
                                                ArrayView<const double> y2a, double x);
