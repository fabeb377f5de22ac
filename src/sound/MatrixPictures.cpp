/*
 * Draws a matrix as row curves, a surface, contours, painted cells, squares or a movie. Apart from
 * the movie, the functions first replace empty ranges by the matrix's own domain, then find the
 * block of cells inside them. Where a value scale is needed, it is settled after the block,
 * because its default comes from the cells of that block. The helpers change the ranges in place
 * through references, so the world window set afterwards uses the completed values. Drawing
 * happens between setting the inner viewport and restoring the outer one.
 */
#include "sound/MatrixPictures.h"

#include "graphics/CellArray.h"
#include "graphics/Contour.h"
#include "graphics/Grey.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/Array.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

/// The part to draw: the default ranges, the cells in them, and the default value range.
struct Block {
    // Starts out empty: a last index below the first means that there are no cells.
    long ixmin = 1, ixmax = 0, iymin = 1, iymax = 0;
};

void defaultRanges(const Matrix &me, double &xmin, double &xmax, double &ymin, double &ymax) {
    // Equal bounds count as empty too, so 0 and 0 ask for the whole domain. The two directions are
    // decided separately.
    if (xmax <= xmin) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
    if (ymax <= ymin) {
        ymin = me.ymin;
        ymax = me.ymax;
    }
}

// A cell belongs to the block if its centre lies in the window: with x1 = 0.5 and dx = 1, the
// window 1..3 takes columns 2 and 3, at 1.5 and 2.5. The defaults have to be filled in first, as
// the searches use the final ranges.
Block findBlock(const Matrix &me, double &xmin, double &xmax, double &ymin, double &ymax) {
    defaultRanges(me, xmin, xmax, ymin, ymax);
    Block block;
    Matrix_windowToColumnRange(me, xmin, xmax, block.ixmin, block.ixmax);
    Matrix_windowToRowRange(me, ymin, ymax, block.iymin, block.iymax);
    return block;
}

void defaultValueRange(const Matrix &me, const Block &block, double &minimum, double &maximum) {
    if (maximum > minimum)
        return;
    Matrix_getExtremaInCells(me, block.ixmin, block.ixmax, block.iymin, block.iymax, minimum, maximum);
    // A constant block would give a scale without height. If all its cells are 5, the scale
    // becomes 4..6.
    if (maximum == minimum) {
        minimum -= 1.0;
        maximum += 1.0;
    }
}

using DrawLevels = void (*)(Graphics &, const Array2DView<const float> &, long, long, double, double, long, long,
                            double, double, ArrayView<const float>);

/// Contour lines or grey regions at the levels, in the inner viewport with the world window of the ranges, then the
/// outline.
void drawLevels(DrawLevels draw, const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                const Block &block, ArrayView<const float> heights) {
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    // The coordinates are the centres of the outermost cells, where the sampled values lie, and
    // not the cells' outer edges as in `paintCellsWith`.
    draw(g, me.z.view(), block.ixmin, block.ixmax, Matrix_getXOfColumn(me, block.ixmin),
         Matrix_getXOfColumn(me, block.ixmax), block.iymin, block.iymax, Matrix_getYOfRow(me, block.iymin),
         Matrix_getYOfRow(me, block.iymax), heights);
    Graphics_rectangle(g, xmin, xmax, ymin, ymax);
    Graphics_restoreOuterViewport(g);
}

/// The levels that divide the value range into numberOfLevels + 1 equal parts, drawn over the block.
template <long numberOfLevels>
void drawEvenLevels(DrawLevels draw, const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                    double minimum, double maximum) {
    const Block block = findBlock(me, xmin, xmax, ymin, ymax);
    defaultValueRange(me, block, minimum, maximum);
    // Still empty after the defaults means that the matrix's own domain has no extent, so no
    // window can be set.
    if (xmin >= xmax || ymin >= ymax)
        return;
    float levels[numberOfLevels];
    // The extremes themselves are not levels: 8 levels over 0..9 fall at 1, 2, up to 8.
    for (long i = 1; i <= numberOfLevels; i++)
        levels[i - 1] = static_cast<float>(minimum + (maximum - minimum) * i / (numberOfLevels + 1));
    drawLevels(draw, me, g, xmin, xmax, ymin, ymax, block, {levels, numberOfLevels});
}

using PaintCells = void (*)(Graphics &, const Array2DView<const float> &, long, long, double, double, long, long,
                            double, double, double, double);

void paintCellsWith(PaintCells paint, const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                    double minimum, double maximum) {
    defaultRanges(me, xmin, xmax, ymin, ymax);
    Block block;
    // Just under half a cell, so that a cell that merely touches the window stays out. With x1 =
    // 0.5 and dx = 1, the window 1..3 widens to 0.50001..3.49999 and takes columns 2 and 3; a full
    // half would also take columns 1 and 4, centred at exactly 0.5 and 3.5.
    constexpr double hair = 0.49999;  // of a cell: every cell that overlaps the window by more is taken
    Matrix_windowToColumnRange(me, xmin - hair * me.dx, xmax + hair * me.dx, block.ixmin, block.ixmax);
    Matrix_windowToRowRange(me, ymin - hair * me.dy, ymax + hair * me.dy, block.iymin, block.iymax);
    defaultValueRange(me, block, minimum, maximum);
    if (xmin >= xmax || ymin >= ymax)
        return;
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    // Half an index outwards gives the outer edges of the block: columns 2..3 of that grid span
    // 1..3. The cells may stick out of the window by part of a cell.
    paint(g, me.z.view(), block.ixmin, block.ixmax, Matrix_getXOfColumn(me, block.ixmin - 0.5),
          Matrix_getXOfColumn(me, block.ixmax + 0.5), block.iymin, block.iymax, Matrix_getYOfRow(me, block.iymin - 0.5),
          Matrix_getYOfRow(me, block.iymax + 0.5), minimum, maximum);
    Graphics_rectangle(g, xmin, xmax, ymin, ymax);
    Graphics_restoreOuterViewport(g);
}

}  // namespace

void Matrix_drawRows(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, double minimum,
                     double maximum) {
    const Block block = findBlock(me, xmin, xmax, ymin, ymax);
    defaultValueRange(me, block, minimum, maximum);
    if (xmin >= xmax)
        return;
    Graphics_setInnerViewport(g);
    const double height = maximum - minimum;
    for (long row = block.iymin; row <= block.iymax; row++) {
        // Stacks the rows by shifting the window instead of the data. With values 0..1 and rows
        // 1..3, the windows are 0..3, -1..2 and -2..1, so row 1 fills the bottom third and row 3
        // the top third.
        Graphics_setWindow(g, xmin, xmax, minimum - (row - block.iymin) * height,
                           maximum + (block.iymax - row) * height);
        // The span starts at column 1, hence the indices one lower than the column numbers.
        if (block.ixmax >= block.ixmin)
            Graphics_function(g, std::span<const float>(me.z[row].data(), static_cast<size_t>(me.nx)), block.ixmin - 1,
                              block.ixmax - 1, Matrix_getXOfColumn(me, block.ixmin),
                              Matrix_getXOfColumn(me, block.ixmax));
    }
    Graphics_restoreOuterViewport(g);
    // Leaves a window in y units, running from the lower edge of the first row to the upper edge
    // of the last. With y1 = 1 and dy = 1, rows 1..3 give 0.5..3.5. A single row keeps its window
    // of values.
    if (block.iymin < block.iymax)
        Graphics_setWindow(g, xmin, xmax, me.y1 + (block.iymin - 1.5) * me.dy, me.y1 + (block.iymax - 0.5) * me.dy);
}

void Matrix_paintSurface(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                         double minimum, double maximum) {
    const Block block = findBlock(me, xmin, xmax, ymin, ymax);
    defaultValueRange(me, block, minimum, maximum);
    Graphics_setInnerViewport(g);
    // The window is not in matrix coordinates: horizontally it is a fixed -1..1, vertically the
    // value scale. The x and y ranges only choose which cells take part.
    Graphics_setWindow(g, -1.0, 1.0, minimum, maximum);
    Graphics_surface(g, me.z.view(), block.ixmin, block.ixmax, Matrix_getXOfColumn(me, block.ixmin),
                     Matrix_getXOfColumn(me, block.ixmax), block.iymin, block.iymax, Matrix_getYOfRow(me, block.iymin),
                     Matrix_getYOfRow(me, block.iymax), minimum, maximum);
    Graphics_restoreOuterViewport(g);
}

void Matrix_drawOneContour(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                           double height) {
    const Block block = findBlock(me, xmin, xmax, ymin, ymax);
    if (xmin >= xmax || ymin >= ymax)
        return;
    // The level is narrowed to a float, the type of the cells it is compared with.
    const float heights[1] = {static_cast<float>(height)};
    drawLevels(Graphics_altitude, me, g, xmin, xmax, ymin, ymax, block, {heights, 1});
}

void Matrix_drawContours(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                         double minimum, double maximum) {
    drawEvenLevels<8>(Graphics_altitude, me, g, xmin, xmax, ymin, ymax, minimum, maximum);
}

void Matrix_paintContours(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                          double minimum, double maximum) {
    // Thirty levels cut the scale into 31 parts, against nine parts for the lines of
    // `Matrix_drawContours`.
    drawEvenLevels<30>(Graphics_grey, me, g, xmin, xmax, ymin, ymax, minimum, maximum);
}

void Matrix_paintCells(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                       double minimum, double maximum) {
    paintCellsWith(Graphics_cellArray, me, g, xmin, xmax, ymin, ymax, minimum, maximum);
}

void Matrix_paintImage(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                       double minimum, double maximum) {
    paintCellsWith(Graphics_image, me, g, xmin, xmax, ymin, ymax, minimum, maximum);
}

void Matrix_drawAsSquares(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                          bool garnish) {
    const Block block = findBlock(me, xmin, xmax, ymin, ymax);
    const long numberOfColumns = block.ixmax - block.ixmin + 1, numberOfRows = block.iymax - block.iymin + 1;
    if (numberOfColumns < 1 || numberOfRows < 1)
        return;
    // The larger count divides both directions, so a cell gets the same fraction of the width as
    // of the height. With 10 columns and 5 rows, both fractions are a tenth.
    const long n = std::max(numberOfColumns, numberOfRows);
    const double unitX = (xmax - xmin) / n, unitY = (ymax - ymin) / n;
    double largest = 0.0;
    for (long row = block.iymin; row <= block.iymax; row++)
        for (long column = block.ixmin; column <= block.ixmax; column++)
            largest = std::max(largest, std::abs(static_cast<double>(me.z[row][column])));
    const int colour = Graphics_getColour(g);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    for (long row = block.iymin; row <= block.iymax; row++) {
        const double y = Matrix_getYOfRow(me, row);
        for (long column = block.ixmin; column <= block.ixmax; column++) {
            const double x = Matrix_getXOfColumn(me, column), value = me.z[row][column];
            // an all-zero block has no scale: its cells are points like any zero cell
            const double size = largest > 0.0 ? 0.95 * std::sqrt(std::abs(value) / largest) : 0.0;
            const double halfWidth = 0.5 * size * unitX, halfHeight = 0.5 * size * unitY;
            // Positive cells are filled with white, the others with the colour found on entry.
            // That colour is set again before the outline, so white squares keep a visible border.
            if (value > 0.0)
                Graphics_setColour(g, Graphics_WHITE);
            Graphics_paintRectangle(g, x - halfWidth, x + halfWidth, y - halfHeight, y + halfHeight);
            Graphics_setColour(g, colour);
            Graphics_rectangle(g, x - halfWidth, x + halfWidth, y - halfHeight, y + halfHeight);
        }
    }
    Graphics_setGrey(g, 0.0);
    Graphics_restoreOuterViewport(g);
    if (garnish)
        Graphics_garnishWithZeroMarks(g, xmin, xmax, ymin, ymax);
}

void Matrix_playMovie(const Matrix &me, Graphics &g) {
    double minimum = 0.0, maximum = 1.0;
    // Four zeros select the whole matrix, so that all frames share one scale and their heights can
    // be compared.
    Matrix_getExtremaInCells(me, 0, 0, 0, 0, minimum, maximum);
    // A constant matrix would give a window of no height, which no device coordinate can express.
    if (maximum == minimum) {
        minimum -= 1.0;
        maximum += 1.0;
    }
    // The cells of a column are not adjacent in the row-by-row grid, so each is gathered here into
    // one contiguous, zero-based stretch.
    Array<float> column;
    // There is no result through which to report failure, so the message is dropped and nothing is
    // played.
    if (!column.allocate(0, me.ny - 1)) {
        Melder_clearError();
        return;
    }
    Graphics_setViewport(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setWindow(g, me.ymin, me.ymax, minimum, maximum);
    // Each column is one frame: clear, draw, then flush, so that the curve is sent out before the
    // next frame clears it.
    for (long j = 1; j <= me.nx; j++) {
        for (long i = 1; i <= me.ny; i++)
            column[i - 1] = me.z[i][j];
        Graphics_clearWs(g);
        Graphics_function(g, std::span<const float>(&column[0], static_cast<size_t>(me.ny)), 0, me.ny - 1, me.ymin,
                          me.ymax);
        Graphics_flushDrawing(g);
    }
}
