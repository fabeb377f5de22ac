#pragma once

// A `TableOfReal` in the Picture: its numbers typeset in a grid with the row labels on the left and the column labels
// on top, the lines around and between them (drawn separately, but in the same layout as the numbers of the same
// rows), and a grid of squares whose areas show the cells' magnitudes. A row range whose end lies before its start
// means all rows; otherwise it is clipped to the table.

#include "annotation/table/TableOfReal.h"

#include <string>
#include <string_view>

class Graphics;

/// The number formats of the drawings.
enum class CellFormat : int { decimal = 1, exponential = 2, free = 3, rational = 4 };

/// The text of one cell: "undefined" for the undefined value; a fraction "p/q" with the smallest denominator up to
/// 100000 within 1e-6 in the rational format, the value in "%.7g" when the denominator is 1 or no fraction is near;
/// otherwise printf's f, e or g with the width and precision.
/// A width or precision outside 0..`TableOfReal_maximumPrecision` counts as the nearer end.
std::string formatCellValue(double value, CellFormat format, int width, int precision);
/// The most digits that a drawn cell shows: beyond the 17 that a double holds, enough decimals for small values, and
/// still a text that a picture can hold.
inline constexpr long TableOfReal_maximumPrecision = 60;
/// Whether a drawing can show cells with this many digits: false after "The precision should lie between 0 and 60,
/// not %ld." otherwise. The drawing commands ask it before they draw.
[[nodiscard]] bool TableOfReal_checkPrecision(long precision);
/// The fraction nearest to the value with the smallest denominator q up to 100000 for which |p - q value| < 1e-6;
/// false when there is none.
bool findFraction(double value, long &numerator, long &denominator);

void TableOfReal_drawAsNumbers(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo, CellFormat format,
                               int precision);
/// As `TableOfReal_drawAsNumbers`, but each cell only where the condition (a formula over the table as a Matrix)
/// is not 0. Draws nothing and fails with the formula's message, then "Numbers not drawn.".
[[nodiscard]] bool TableOfReal_drawAsNumbers_if(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo,
                                                CellFormat format, int precision, std::string_view condition);
void TableOfReal_drawVerticalLines(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo);
void TableOfReal_drawLeftAndRightLines(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo);
void TableOfReal_drawHorizontalLines(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo);
void TableOfReal_drawTopAndBottomLines(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo);
/// A square for every cell of the block, its area relative to the largest magnitude in the whole table: white with a
/// border for positive cells, filled for negative ones, a point for 0 (and for all cells of a table of zeros). An
/// empty block draws nothing. With garnish, the labels of the rows and columns as marks.
void TableOfReal_drawAsSquares(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo, long columnFrom,
                               long columnTo, bool garnish);
