/*
 * Draws a table as numbers, as ruling lines around those numbers, or as squares whose area shows
 * the size of each cell. The number and line functions each call beginLayout anew, so separate
 * calls with the same table, row range, font size and viewport line up with each other. That call
 * leaves the inner viewport set, and each caller restores the outer one when it is done. The
 * squares use a window of their own, with one unit per row and column. Cell texts come from
 * formatCellValue, which leans on findFraction for the rational format.
 */
#include "annotation/table/TableOfRealDraw.h"

#include "annotation/table/TableOfRealOperations.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sound/MatrixFormula.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A reversed range such as 0..-1 or 5..2 selects everything, and any other range is clipped to
// 1..count. Clipping can leave it empty: 12..15 with a count of 10 becomes 12..10, over which the
// loops do nothing.
void fixRange(long count, long &from, long &to) {
    if (to < from) {
        from = 1;
        to = count;
    } else {
        from = std::max(from, 1L);
        to = std::min(to, count);
    }
}

bool hasText(const OptionalText &label) {
    return label && !label->empty();
}

/// The quantities that the numbers and the lines share, in the world window of the numbers.
struct Layout {
    // Rows from..to are the clipped range. Widths are in horizontal and heights in vertical world
    // units; a maxRowLabelWidth or columnLabelHeight of 0 means that there are no such labels to
    // make room for.
    long from, to;
    double leftMargin, lineSpacing, maxRowLabelWidth, columnLabelHeight;

    double xLeft() const { return maxRowLabelWidth == 0.0 ? 0.5 : 0.5 - (maxRowLabelWidth + 2.0 * lineSpacing); }
    double yTop() const { return 1.0 + columnLabelHeight; }
    // The rows hang down from y = 1, one lineSpacing each: rows 3..5 with a spacing of 0.1 end at
    // 1 - 3 * 0.1 = 0.7.
    double yBottom() const { return 1.0 - (to - from + 1) * lineSpacing; }
};

/// Sets the inner viewport and the world window of the numbers, and measures the layout.
Layout beginLayout(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo) {
    Layout layout{rowFrom, rowTo, 0.0, 0.0, 0.0, 0.0};
    fixRange(me.numberOfRows, layout.from, layout.to);
    Graphics_setInnerViewport(g);
    // Column c is centred on x = c, with its borders at c - 0.5 and c + 0.5. The window has to be
    // set before the conversions below, which turn millimetres into units of this window.
    Graphics_setWindow(g, 0.5, me.numberOfColumns + 0.5, 0.0, 1.0);
    layout.leftMargin = Graphics_horizontalMmToWc(g, 1.0);
    // The font size is in points, 72 to the inch of 25.4 mm, and a row takes 1.5 times that
    // height: 12 points give 6.35 mm.
    layout.lineSpacing = Graphics_verticalMmToWc(g, 1.5 * Graphics_getFontSize(g) * 25.4 / 72.0);
    for (long row = layout.from; row <= layout.to; row++)
        if (hasText(me.rowLabels[row]))
            layout.maxRowLabelWidth =
                std::max(layout.maxRowLabelWidth, Graphics_postScriptTextWidth(g, *me.rowLabels[row], true));
    // One label with text is enough to reserve a line above y = 1 for the column labels.
    for (long column = 1; column <= me.numberOfColumns; column++)
        if (hasText(me.columnLabels[column]))
            layout.columnLabelHeight = layout.lineSpacing;
    return layout;
}

/// The labels, the cells for which `show` says so, and the line under the column labels.
template <class Show>
void drawNumbers(const TableOfReal &me, Graphics &g, const Layout &layout, CellFormat format, int precision,
                 Show show) {
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
    for (long column = 1; column <= me.numberOfColumns; column++)
        if (hasText(me.columnLabels[column]))
            Graphics_text(g, column, 1.0, *me.columnLabels[column]);
    for (long row = layout.from; row <= layout.to; row++) {
        // The text is centred vertically on y, slightly below the middle of its line. With a
        // spacing of 0.1 the first row drawn is at 0.94 and the second at 0.84, whatever its
        // number in the table.
        const double y = 1.0 - (row - layout.from + 0.6) * layout.lineSpacing;
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        if (hasText(me.rowLabels[row]))
            Graphics_text(g, 0.5 - layout.leftMargin, y, *me.rowLabels[row]);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        for (long column = 1; column <= me.numberOfColumns; column++)
            if (show(row, column))
                Graphics_text(g, column, y, formatCellValue(me.data[row][column], format, 0, precision));
    }
    if (layout.columnLabelHeight != 0.0) {
        const double left =
            layout.maxRowLabelWidth == 0.0 ? 0.5 : 0.5 - (layout.maxRowLabelWidth + 2.0 * layout.leftMargin);
        Graphics_line(g, left, 1.0, me.numberOfColumns + 0.5, 1.0);
    }
}

}  // namespace

// Tries denominators upwards, so the first hit has the smallest one that fits. For 0.75,
// denominators 1 to 3 miss by at least 0.25 and 4 gives exactly 3, hence 3/4. The tolerance
// applies to q * value, not to the value itself. When nothing fits, the outputs are set to 1 and 0
// along with the false result.
bool findFraction(double value, long &numerator, long &denominator) {
    for (long q = 1; q <= 100000; q++) {
        const double p = std::floor(q * value + 0.5);
        if (std::fabs(p - q * value) < 1e-6) {
            numerator = NUMtruncate(p);  // a huge value is a whole number, shown as such with a denominator of 1
            denominator = q;
            return true;
        }
    }
    numerator = 1;
    denominator = 0;
    return false;
}

bool TableOfReal_checkPrecision(long precision) {
    if (precision < 0 || precision > TableOfReal_maximumPrecision)
        return Melder_error("The precision should lie between 0 and {}, not {}.", TableOfReal_maximumPrecision,
                            precision);
    return true;
}

// Undefined is tested first, so it reads the same in all formats. Width and precision are forced
// into 0..TableOfReal_maximumPrecision here, also for callers that skipped
// TableOfReal_checkPrecision; the rational format ignores both.
std::string formatCellValue(double value, CellFormat format, int width, int precision) {
    if (value == NUMundefined)
        return "undefined";
    constexpr int largest = static_cast<int>(TableOfReal_maximumPrecision);
    width = std::clamp(width, 0, largest);
    precision = std::clamp(precision, 0, largest);
    if (format == CellFormat::rational) {
        long numerator, denominator;
        // A denominator of 1 is not written as a fraction: 0.75 gives "3/4", but 2 falls through
        // to the general format and gives "2". Values without a fitting fraction take the same
        // path.
        if (findFraction(value, numerator, denominator) && denominator >= 2)
            return Melder_format("{}/{}", numerator, denominator);
        return Melder_format("{:.7g}", value);
    }
    switch (format) {
    case CellFormat::decimal: return Melder_format("{:>{}.{}f}", value, width, precision);
    case CellFormat::exponential: return Melder_format("{:>{}.{}e}", value, width, precision);
    default: return Melder_format("{:>{}.{}g}", value, width, precision);
    }
}

void TableOfReal_drawAsNumbers(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo, CellFormat format,
                               int precision) {
    const Layout layout = beginLayout(me, g, rowFrom, rowTo);
    drawNumbers(me, g, layout, format, precision, [](long, long) { return true; });
    Graphics_restoreOuterViewport(g);
}

bool TableOfReal_drawAsNumbers_if(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo, CellFormat format,
                                  int precision, std::string_view condition) {
    auto matrix = TableOfReal_to_Matrix(me);
    if (!matrix)
        return Melder_error("Numbers not drawn.");
    // The formula's results go into this copy, which supplies the right dimensions, and a cell is
    // drawn where its result is not zero. All this happens before beginLayout, so a failing
    // condition leaves the viewport and window alone.
    Matrix shown = *matrix;
    if (!Matrix_formula(*matrix, condition, &shown))
        return Melder_error("Numbers not drawn.");
    const Layout layout = beginLayout(me, g, rowFrom, rowTo);
    drawNumbers(me, g, layout, format, precision, [&](long row, long column) { return shown.z[row][column] != 0.0f; });
    Graphics_restoreOuterViewport(g);
    return true;
}

void TableOfReal_drawVerticalLines(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo) {
    const Layout layout = beginLayout(me, g, rowFrom, rowTo);
    // The line at 0.5 separates the row labels from the first column, so without row labels
    // drawing starts at the border between columns 1 and 2. The outer right border belongs to
    // TableOfReal_drawLeftAndRightLines.
    for (long column = layout.maxRowLabelWidth > 0.0 ? 1 : 2; column <= me.numberOfColumns; column++)
        Graphics_line(g, column - 0.5, layout.yTop(), column - 0.5, layout.yBottom());
    Graphics_restoreOuterViewport(g);
}

void TableOfReal_drawLeftAndRightLines(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo) {
    const Layout layout = beginLayout(me, g, rowFrom, rowTo);
    Graphics_line(g, layout.xLeft(), layout.yTop(), layout.xLeft(), layout.yBottom());
    Graphics_line(g, me.numberOfColumns + 0.5, layout.yTop(), me.numberOfColumns + 0.5, layout.yBottom());
    Graphics_restoreOuterViewport(g);
}

void TableOfReal_drawHorizontalLines(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo) {
    const Layout layout = beginLayout(me, g, rowFrom, rowTo);
    // Each line lies below its row. Starting at from - 1 adds the one at y = 1, between the column
    // labels and the first row; stopping at to - 1 leaves out the bottom line, which
    // TableOfReal_drawTopAndBottomLines draws.
    for (long row = layout.columnLabelHeight != 0.0 ? layout.from - 1 : layout.from; row <= layout.to - 1; row++) {
        const double y = 1.0 - (row - layout.from + 1) * layout.lineSpacing;
        Graphics_line(g, layout.xLeft(), y, me.numberOfColumns + 0.5, y);
    }
    Graphics_restoreOuterViewport(g);
}

void TableOfReal_drawTopAndBottomLines(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo) {
    const Layout layout = beginLayout(me, g, rowFrom, rowTo);
    Graphics_line(g, layout.xLeft(), layout.yTop(), me.numberOfColumns + 0.5, layout.yTop());
    Graphics_line(g, layout.xLeft(), layout.yBottom(), me.numberOfColumns + 0.5, layout.yBottom());
    Graphics_restoreOuterViewport(g);
}

void TableOfReal_drawAsSquares(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo, long columnFrom,
                               long columnTo, bool garnish) {
    // Kept because positive cells switch to white for their filling, after which the outline and
    // the following cells need this colour again.
    const int colour = Graphics_getColour(g);
    fixRange(me.numberOfRows, rowFrom, rowTo);
    fixRange(me.numberOfColumns, columnFrom, columnTo);
    // Comes before the viewport is changed, so an empty range needs nothing restored. It also
    // guards the cell access that starts the search for the reference.
    if (rowFrom > rowTo || columnFrom > columnTo)
        return;
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, columnFrom - 0.5, columnTo + 0.5, rowFrom - 0.5, rowTo + 0.5);
    double reference = std::fabs(me.data[rowFrom][columnFrom]);
    // The largest absolute value is taken over the whole table, not just the selected part, so a
    // cell keeps its relative size whichever rows and columns are drawn.
    for (long row = 1; row <= me.numberOfRows; row++)
        for (long column = 1; column <= me.numberOfColumns; column++)
            reference = std::max(reference, std::fabs(me.data[row][column]));
    for (long row = rowFrom; row <= rowTo; row++) {
        // Mirrors the rows within the range, since y grows upwards and the first row belongs on
        // top: for rows 2..4, row 2 is drawn at y = 4 and row 4 at y = 2.
        const double y = rowTo + rowFrom - row;
        for (long column = columnFrom; column <= columnTo; column++) {
            const double cell = me.data[row][column];
            // The square root makes the area, not the side, proportional to the absolute value.
            // The largest cell gets a side of 0.95, which leaves a gap between neighbours; a cell
            // a quarter as large gets 0.475. In a table of zeros the division is avoided and the
            // squares shrink to points.
            const double half = reference > 0.0 ? std::sqrt(std::fabs(cell) / reference) * 0.95 / 2.0 : 0.0;
            // The sign shows in the filling: positive cells are white, negative ones take the
            // current colour, and both get an outline in that colour.
            if (cell > 0.0)
                Graphics_setColour(g, Graphics_WHITE);
            Graphics_paintRectangle(g, column - half, column + half, y - half, y + half);
            Graphics_setColour(g, colour);
            Graphics_rectangle(g, column - half, column + half, y - half, y + half);
        }
    }
    Graphics_setGrey(g, 0.0);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        // The row marks use the same mirrored y as the squares, so the two formulas have to change
        // together. Only absent labels are skipped here; an empty one still reaches the mark
        // function.
        for (long row = rowFrom; row <= rowTo; row++)
            if (me.rowLabels[row])
                Graphics_markLeft(g, rowTo + rowFrom - row, false, false, false, *me.rowLabels[row]);
        for (long column = columnFrom; column <= columnTo; column++)
            if (me.columnLabels[column])
                Graphics_markTop(g, column, false, false, false, *me.columnLabels[column]);
    }
}
