#pragma once

// `Polygon`, a list of points in the plane: drawn as a path, painted as an area, shown as circles, connected to a
// second polygon, shuffled, measured, and reordered into a short closed tour through all its points.

#include "sound/Matrix.h"
#include "sys/Data.h"

class Graphics;

extern const ClassRecord classPolygon;

struct Polygon : Data {
    THING_CLASS(Polygon)
    long numberOfPoints = 0;
    Array<float> x, y;  ///< [1..numberOfPoints]

    /// Text files interleave x [i] and y [i]; binary files hold all x, then all y. Both refuse fewer than one point.
    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// Replaces the Info text by the number of points and the perimeter.
    void info() const override;
};

/// A polygon of n points at (0, 0); null with "Polygon not created." for n below 1.
[[nodiscard]] Owned<Polygon> Polygon_create(long numberOfPoints);
/// Shuffles the points: for i = 1 to n, exchanges point i with one at a random position i..n.
void Polygon_randomize(Polygon &me);
/// The length of the closed polygon: from each point to the next, and from the last back to the first.
double Polygon_perimeter(const Polygon &me);
/// Reorders the points into the shortest closed tour that `numberOfIterations` searches find (two-exchange and
/// segment moves on whole-number distances); the first search starts from the given order, the others from random
/// orders. With more than one search, says how many reached the best length. The searches show their progress; false
/// after an interruption, with the points in their order.
[[nodiscard]] bool Polygon_salesperson(Polygon &me, long numberOfIterations);
/// The drawings, in a world window of the given ranges; a range whose two ends are equal becomes that of the
/// points (widened by 1 on both sides when they all lie on one line).
void Polygon_draw(const Polygon &me, Graphics &g, double xmin, double xmax, double ymin, double ymax);
/// Fills the area: with the colour number when the whole part of `colour` is not 0, else with `colour` as a grey.
void Polygon_paint(const Polygon &me, Graphics &g, double colour, double xmin, double xmax, double ymin, double ymax);
void Polygon_drawCircles(const Polygon &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                         double diameter_mm);
void Polygon_paintCircles(const Polygon &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                          double diameter_mm);
/// A line (or arrow) from each point of the first to the same-numbered point of the second, shortened to
/// `relativeLength` with equal gaps at both ends; the window is that of the first polygon.
void Polygons_drawConnection(const Polygon &me, const Polygon &thee, Graphics &g, double xmin, double xmax, double ymin,
                             double ymax, bool arrow, double relativeLength);
/// A Matrix of two rows (x, then y) with one column per point.
[[nodiscard]] Owned<Matrix> Polygon_to_Matrix(const Polygon &me);
/// The points of a Matrix of two rows (x in row 1, y in row 2, one point a column) or else of two columns (one point a
/// row). Fails with "Matrix_to_Polygon: matrix must have exactly 2 rows or columns." for other shapes.
[[nodiscard]] Owned<Polygon> Matrix_to_Polygon(const Matrix &me);
