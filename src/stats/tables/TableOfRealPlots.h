#pragma once

// Statistical pictures of a `TableOfReal`: a scatter plot of two columns with the row labels as symbols, a matrix of
// scatter plots of every pair of columns, one box-and-whisker plot per column, and a biplot of rows and columns from
// a singular value decomposition; and a `Confusion` drawn as circles and arrows on a plane of category positions.
// Invalid column numbers or ranges draw nothing.

#include "annotation/table/TableOfReal.h"
#include "sound/Matrix.h"
#include "stats/classification/Confusion.h"
#include "sys/Array.h"

#include <string_view>

class Graphics;

/// Column |icx| against column |icy| of the rows rowFrom..rowTo (clipped; an empty range means all rows), each row
/// written as its label (or as `label` without useRowLabels) where it lies inside the limits. An empty range of
/// limits becomes the column's extremes (widened by 0.5 when equal); a negative column number turns its axis round.
/// Labels without a visible character are counted and reported in a warning.
void TableOfReal_drawScatterPlot(const TableOfReal &me, Graphics &g, long icx, long icy, long rowFrom, long rowTo,
                                 double xmin, double xmax, double ymin, double ymax, double labelSize,
                                 bool useRowLabels, std::string_view label, bool garnish);
/// An m x m grid of the columns colFrom..colTo ((0, 0) means all): their labels on the diagonal, and in cell (i, j)
/// every row's label ("+" when it has none) at its values in columns j and i, each column scaled to its extremes
/// widened by fractionWhite of their distance. Nothing for an invalid range or a single column.
void TableOfReal_drawScatterPlotMatrix(const TableOfReal &me, Graphics &g, long colFrom, long colTo,
                                       double fractionWhite);
/// A box plot of the defined values of rows rowFrom..rowTo of every column colFrom..colTo (empty ranges mean all;
/// a range that starts beyond the table draws nothing). An empty vertical range becomes that of the defined cells.
void TableOfReal_drawBoxPlots(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo, long colFrom, long colTo,
                              double ymin, double ymax, bool garnish);
/// One box-and-whisker plot at x of the values (at least three): the quartiles as a box of half-width w with the mean
/// dotted in it, whiskers to the most extreme values within 1.5 times the interquartile distance with end bars of
/// half-width r, "*" for values beyond that and "o" for values beyond 3 times it. An empty range ymin..ymax becomes
/// that of the values.
void Graphics_boxAndWhiskerPlot(Graphics &g, ArrayView<const double> data, double x, double r, double w, double ymin,
                                double ymax);
/// Rows and columns of the column-centred table in the plane of its first two singular vectors, the singular values
/// given to the rows to the power splitFactor and to the columns to the power 1 - splitFactor. Warns and draws nothing
/// when fewer than two independent columns remain; fails with the decomposition's message for undefined cells.
[[nodiscard]] bool TableOfReal_drawBiplot(const TableOfReal &me, Graphics &g, double xmin, double xmax, double ymin,
                                          double ymax, double splitFactor, double labelSize, bool garnish);
/// The labels at the positions (row k of `positions` holds x and y of category k) with, for every stimulus (or only
/// for stimulus `index` when it is a row number), a circle whose radius shows the fraction correct and an arrow to
/// every response of at least lowerPercentage percent whose width shows that percentage. Needs a square confusion
/// and a position of two coordinates for every category.
[[nodiscard]] bool Confusion_Matrix_draw(const Confusion &me, const Matrix &positions, Graphics &g, long index,
                                         double lowerPercentage, double xmin, double xmax, double ymin, double ymax,
                                         bool garnish);
