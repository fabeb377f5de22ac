#pragma once

#include <functional>

/// A root of f between x1 and x2 by Ridders' method, to the relative machine precision. A value of f that is 0 is
/// a root at once; one that is `NUMundefined` makes the result undefined. Undefined, after a warning, when f(x1) and
/// f(x2) have the same sign or the iteration meets a negative discriminant; after 100 iterations, a warning and the
/// last estimate.
double NUMridders(const std::function<double(double)> &f, double x1, double x2);
