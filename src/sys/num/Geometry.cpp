/*
 * Each function works directly on coordinates and keeps no state between calls. Both crossing
 * counts use half-open tests, so that a corner or vertex lying exactly on the line is not counted
 * for both of its edges.
 */
#include "sys/num/Geometry.h"

#include "sys/melder/Error.h"

#include <cmath>

long NUMgetIntersectionsWithRectangle(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                                      double ymax, ArrayView<double> xi, ArrayView<double> yi) {
    Melder_assert(xi.size() >= 2 && yi.size() >= 2);
    const double cornerX[5] = {xmin, xmax, xmax, xmin, xmin}, cornerY[5] = {ymin, ymin, ymax, ymax, ymin};
    long count = 0;
    for (int side = 0; side < 4; side++) {
        const double xa = cornerX[side], ya = cornerY[side], xb = cornerX[side + 1], yb = cornerY[side + 1];
        const double d = (y2 - y1) * (xb - xa) - (x2 - x1) * (yb - ya);
        // The cross product of the two directions is zero when the side is parallel to the line.
        if (d == 0.0)
            continue;
        const double t = ((ya - y1) * (x2 - x1) - (xa - x1) * (y2 - y1)) / d;
        // With the square 0..2 and the line through (0, 0) and (1, 1), the sides give t = 0, 1, 0,
        // 1, so just (0, 0) and (2, 2) are kept.
        if (t < 0.0 || t >= 1.0)
            continue;
        if (count == 2) {
            (void)Melder_error("Too many intersections.");
            return 2;
        }
        count++;
        xi[xi.lo() + count - 1] = xa + t * (xb - xa);
        yi[yi.lo() + count - 1] = ya + t * (yb - ya);
    }
    return count;
}

void NUMgetEllipseBoundingBox(double a, double b, double cospsi, double &width, double &height) {
    Melder_assert(cospsi >= -1 && cospsi <= 1);
    if (cospsi == 1.0) {
        width = a;
        height = b;
    } else if (cospsi == 0.0) {
        width = b;
        height = a;
    } else {
        const double psi = std::acos(cospsi), s = std::sin(psi);
        // The angle at which the derivative of x = a cos ψ cos φ - b sin ψ sin φ vanishes, so x is
        // extreme there; phi2 does the same for y.
        const double phi1 = std::atan2(-b * s, a * cospsi);
        width = std::fabs(a * cospsi * std::cos(phi1) - b * s * std::sin(phi1));
        const double phi2 = std::atan2(b * cospsi, a * s);
        height = std::fabs(a * s * std::cos(phi2) + b * cospsi * std::sin(phi2));
    }
}

long NUMpolygonWindingNumber(double x0, double y0, ArrayView<const float> x, ArrayView<const float> y) {
    Melder_assert(y.size() == x.size());
    const long n = x.size();
    if (n < 1)
        return 0;
    const auto X = [&](long i) -> double { return x[x.lo() + i - 1]; };
    const auto Y = [&](long i) -> double { return y[y.lo() + i - 1]; };
    // Starts from the last vertex, because the first edge handled is the closing one.
    bool up = Y(n) > y0;
    long count = 0;
    for (long i = 1; i <= n; i++) {
        const long p = i > 1 ? i - 1 : n;
        const bool above = Y(i) > y0;
        if (above != up) {
            // The two ends lie on different sides of y0, so Y(p) - Y(i) cannot be zero.
            const double xCrossing = X(i) + (X(p) - X(i)) * (y0 - Y(i)) / (Y(p) - Y(i));
            if (xCrossing > x0)
                count += above ? 1 : -1;
        }
        up = above;
    }
    return count;
}
