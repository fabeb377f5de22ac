#pragma once

// Two columns of a `Table` compared row by row: Pearson's correlation, Kendall's rank correlation and the mean
// difference of paired values with Student's t, on the columns' numbers (a text column by the ranks of its texts).
// The significance level is one-tailed (0.025 gives a 95 percent interval). Every output that is asked for (a non-null
// address) is undefined first; a column outside the table gives the undefined value.

#include "annotation/table/Table.h"

class Graphics;

/// r, with its one-tailed significance from zero (n > 2) and Fisher's confidence interval (n > 3); undefined for
/// fewer than two rows or a constant column.
double Table_getCorrelation_pearsonR(Table &me, long column1, long column2, double significanceLevel,
                                     double *significance, double *lowerLimit, double *upperLimit);
/// Kendall's tau-b over all pairs of rows: a pair tied in x (tied in both included) counts in the x ties only. The
/// significance and interval come from the normal approximation with sqrt ((4n + 10) / (9n (n - 1))).
double Table_getCorrelation_kendallTau(Table &me, long column1, long column2, double significanceLevel,
                                       double *significance, double *lowerLimit, double *upperLimit);
/// The mean of column1 minus the mean of column2, with the paired t, its signed one-tailed significance (0 when the
/// standard error is 0, which leaves t undefined) and the interval; undefined for fewer than two rows.
double Table_getDifference_studentT(Table &me, long column1, long column2, double significanceLevel, double *t,
                                    double *significance, double *lowerLimit, double *upperLimit);

/// Draws a mark of the text at every row's (x, y), within the ranges; a range whose ends are equal is that of the
/// column's numbers, widened by 0.5 on either side when they are all equal. Nothing for a column outside the table,
/// or for a table without rows that has to find a range. With garnish: box, two numbered marks on each axis and the
/// column labels.
void Table_scatterPlot_mark(Table &me, Graphics &g, long columnX, long columnY, double xmin, double xmax, double ymin,
                            double ymax, double markSize_mm, std::string_view mark, bool garnish);
