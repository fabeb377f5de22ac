#pragma once

// Pictures of a `Matrix`. Every drawing takes a part of the matrix in its own world units: an empty or reversed x
// range (xmax <= xmin) means the whole x domain, likewise for y, and the cells drawn are those whose x and y lie in
// the ranges. Where there is a value range, an empty one (maximum <= minimum) means the extremes of those cells, and
// for a constant block one below and one above its value. The drawing happens in the inner viewport, in the world
// window of the ranges unless said otherwise.

#include "graphics/Graphics.h"
#include "sound/Matrix.h"

/// Each row as a curve in its own horizontal band of the inner viewport (the value range filling the band), the first
/// row at the bottom. Afterwards, with more than one row, the world window is xmin..xmax by the y of the rows, half a
/// row beyond the outer ones, so that marks drawn next refer to the rows; with one row it stays as set for the curve.
void Matrix_drawRows(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, double minimum,
                     double maximum);
/// The cells as a mesh seen obliquely, shaded by height, in the world window -1..1 by minimum..maximum.
void Matrix_paintSurface(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                         double minimum, double maximum);
/// The contour line of one height through the cells, then the outline of the window. Nothing for an empty range.
void Matrix_drawOneContour(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                           double height);
/// The contour lines at the eight heights that divide the value range into nine equal parts, then the outline.
void Matrix_drawContours(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                         double minimum, double maximum);
/// The plane divided by the thirty borders that cut the value range into 31 equal parts, each region painted in a
/// grey from white (below the first border) to black (above the last); then the outline.
void Matrix_paintContours(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                          double minimum, double maximum);
/// Every cell that overlaps the window by more than a hair (half a cell minus 0.00001 of one beyond the ranges) as a
/// flat grey, white at the minimum and black at the maximum, over the cells' own extent clipped by the window; then
/// the outline.
void Matrix_paintCells(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                       double minimum, double maximum);
/// The same cells as a smooth grey image, interpolated between the cell centres.
void Matrix_paintImage(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                       double minimum, double maximum);
/// Each cell as a rectangle centred on its sample point, with an area that follows its absolute value: the largest
/// absolute value of the cells drawn fills 0.95 of a unit each way, where the unit is the width and the height of the
/// window divided by the larger of the numbers of columns and rows drawn. A positive cell is white with an outline in
/// the current colour, a zero or negative cell is filled in the current colour (a zero cell, and every cell of an
/// all-zero block, is a point). Nothing when no cell lies in the ranges. Leaves the grey at black. With `garnish`
/// the inner box, two numbered marks with ticks on the left and at the bottom, and a dotted mark at 0 on an axis
/// whose range has 0 inside.
void Matrix_drawAsSquares(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                          bool garnish);
/// The columns one after another as curves, each on a cleared workstation and shown at once: the viewport 0..1 by
/// 0..1, the world window ymin..ymax by the extremes of all cells (one below and one above the value of a constant
/// matrix), and column j's cells drawn over ymin..ymax.
void Matrix_playMovie(const Matrix &me, Graphics &g);
