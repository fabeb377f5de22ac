#pragma once

// What the statistics library adds to `Matrix` and `Polygon`: scaling, transposition, solving the linear system
// that a matrix holds, and drawings of cells as squares, of two columns as a scatter plot, of the cell values as a
// histogram and of one column as a function; moving, turning and mirroring a polygon, and its points labelled.
// Drawings with garnish have the inner box and two numbered marks with ticks on the left and at the bottom, and a
// dotted mark at 0 where the range spans 0.

#include "annotation/curves/Polygon.h"
#include "graphics/Graphics.h"
#include "sound/Matrix.h"
#include "stats/classification/Categories.h"

#include <string_view>

enum class MatrixScaling { whole = 1, perRow = 2, perColumn = 3 };

/// Divides the cells by the largest absolute cell of the whole matrix, of each row or of each column; a part whose
/// largest absolute value is 0 stays as it is, with the warning "Matrix_scale: extremum == 0, (part of) matrix
/// unscaled." at the end. Fails for any other code of `how` and changes nothing.
[[nodiscard]] bool Matrix_scale(Matrix &me, MatrixScaling how);
/// The x and the y sampling exchanged, z'[j][i] = z[i][j].
[[nodiscard]] Owned<Matrix> Matrix_transpose(const Matrix &me);
/// The least-squares solution of the system whose equations are the rows: columns 1..nx - 1 the coefficients,
/// column nx the right-hand side. A tolerance of 0 means ny times 2.2e-16. A one-row Matrix of nx - 1 columns at
/// x = 1, 2, ..; fails for fewer than 2 columns; warns when there are fewer equations than unknowns.
[[nodiscard]] Owned<Matrix> Matrix_solveEquation(const Matrix &me, double tolerance);

/// Columns |xColumn| and |yColumn| against each other (nothing when either lies outside 1..nx); a negative column
/// runs that axis from the larger value to the smaller. Empty ranges come from the columns, widened by 0.5 each way
/// when still empty. A mark of `markSize_mm` with the text `mark` for every row whose two values lie in the ranges.
void Matrix_scatterPlot(const Matrix &me, Graphics &g, long xColumn, long yColumn, double xmin, double xmax,
                        double ymin, double ymax, double markSize_mm, std::string_view mark, bool garnish);
/// The most bins of a drawn distribution: more than the dots across any page, even at the finest printer's resolution.
inline constexpr long Matrix_maximumNumberOfBins = 100000;

/// A histogram of `nBins` bins (nothing for fewer than 1) of the cells in the x and y ranges (empty: the domain)
/// whose values lie in minimum..maximum; an empty value range comes from those cells, widened by 1 each way when
/// still empty, and then includes its largest value in the last bin. Bins are counts, or with `cumulative` the
/// running sum of the fractions. An empty frequency range is 0..1 when cumulative, else the smallest and largest
/// counts, widened by 1 each way (not below 0) when still empty. Garnish adds "number/bin" when not cumulative.
/// False, with nothing drawn, for more than `Matrix_maximumNumberOfBins` bins.
[[nodiscard]] bool Matrix_drawDistribution(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin,
                                           double ymax, double minimum, double maximum, long nBins, double freqMin,
                                           double freqMax, bool cumulative, bool garnish);
/// The column nearest to x, as a function of y over the rows in ymin..ymax (empty: the y domain), in the window
/// ymin..ymax by minimum..maximum (empty: the column's extremes, widened by 0.5 each way when equal). Nothing when x
/// lies outside the x domain or no row lies in the range.
void Matrix_drawSliceY(const Matrix &me, Graphics &g, double x, double ymin, double ymax, double minimum,
                       double maximum);

// Polygon, in place

void Polygon_translate(Polygon &me, double dx, double dy);
void Polygon_scale(Polygon &me, double xs, double ys);
/// Counter-clockwise by `alpha` radians about (xc, yc).
void Polygon_rotate(Polygon &me, double alpha, double xc, double yc);
/// x = -x.
void Polygon_reverseX(Polygon &me);
/// y = -y.
void Polygon_reverseY(Polygon &me);
/// Label i centred at point i; nothing when the numbers of points and labels differ. An empty range (min = max)
/// is that of the points, widened by 0.5 each way when they coincide; only a range given spans 0 for the garnish.
void Polygon_Categories_draw(const Polygon &me, const Categories &categories, Graphics &g, double xmin, double xmax,
                             double ymin, double ymax, bool garnish);
