#include "sound/MatrixPictures.h"

#include "graphics/CellArray.h"
#include "graphics/Contour.h"
#include "graphics/Primitives.h"

#include <span>

namespace {

/// The part to draw: the default ranges, the cells in them, and the default value range.
struct Block {
    long ixmin = 1, ixmax = 0, iymin = 1, iymax = 0;
};

void defaultRanges(const Matrix &me, double &xmin, double &xmax, double &ymin, double &ymax) {
    if (xmax <= xmin) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
    if (ymax <= ymin) {
        ymin = me.ymin;
        ymax = me.ymax;
    }
}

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
    if (maximum == minimum) {
        minimum -= 1.0;
        maximum += 1.0;
    }
}

/// Contour lines at the heights, in the inner viewport with the world window of the ranges, then the outline.
void drawAltitudes(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                   const Block &block, ArrayView<const float> heights) {
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    Graphics_altitude(g, me.z.view(), block.ixmin, block.ixmax, Matrix_getXOfColumn(me, block.ixmin),
                      Matrix_getXOfColumn(me, block.ixmax), block.iymin, block.iymax, Matrix_getYOfRow(me, block.iymin),
                      Matrix_getYOfRow(me, block.iymax), heights);
    Graphics_rectangle(g, xmin, xmax, ymin, ymax);
    Graphics_restoreOuterViewport(g);
}

using PaintCells = void (*)(Graphics &, const Array2DView<const float> &, long, long, double, double, long, long,
                            double, double, double, double);

void paintCellsWith(PaintCells paint, const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                    double minimum, double maximum) {
    defaultRanges(me, xmin, xmax, ymin, ymax);
    Block block;
    constexpr double hair = 0.49999;  // of a cell: every cell that overlaps the window by more is taken
    Matrix_windowToColumnRange(me, xmin - hair * me.dx, xmax + hair * me.dx, block.ixmin, block.ixmax);
    Matrix_windowToRowRange(me, ymin - hair * me.dy, ymax + hair * me.dy, block.iymin, block.iymax);
    defaultValueRange(me, block, minimum, maximum);
    if (xmin >= xmax || ymin >= ymax)
        return;
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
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
        Graphics_setWindow(g, xmin, xmax, minimum - (row - block.iymin) * height,
                           maximum + (block.iymax - row) * height);
        if (block.ixmax >= block.ixmin)
            Graphics_function(g, std::span<const float>(me.z[row].data(), static_cast<size_t>(me.nx)), block.ixmin - 1,
                              block.ixmax - 1, Matrix_getXOfColumn(me, block.ixmin),
                              Matrix_getXOfColumn(me, block.ixmax));
    }
    Graphics_restoreOuterViewport(g);
    if (block.iymin < block.iymax)
        Graphics_setWindow(g, xmin, xmax, me.y1 + (block.iymin - 1.5) * me.dy, me.y1 + (block.iymax - 0.5) * me.dy);
}

void Matrix_paintSurface(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                         double minimum, double maximum) {
    const Block block = findBlock(me, xmin, xmax, ymin, ymax);
    defaultValueRange(me, block, minimum, maximum);
    Graphics_setInnerViewport(g);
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
    const float heights[1] = {static_cast<float>(height)};
    drawAltitudes(me, g, xmin, xmax, ymin, ymax, block, {heights, 1});
}

void Matrix_drawContours(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                         double minimum, double maximum) {
    const Block block = findBlock(me, xmin, xmax, ymin, ymax);
    defaultValueRange(me, block, minimum, maximum);
    if (xmin >= xmax || ymin >= ymax)
        return;
    constexpr long numberOfHeights = 8;
    float heights[numberOfHeights];
    for (long i = 1; i <= numberOfHeights; i++)
        heights[i - 1] = static_cast<float>(minimum + (maximum - minimum) * i / (numberOfHeights + 1));
    drawAltitudes(me, g, xmin, xmax, ymin, ymax, block, {heights, numberOfHeights});
}

void Matrix_paintCells(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                       double minimum, double maximum) {
    paintCellsWith(Graphics_cellArray, me, g, xmin, xmax, ymin, ymax, minimum, maximum);
}

void Matrix_paintImage(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                       double minimum, double maximum) {
    paintCellsWith(Graphics_image, me, g, xmin, xmax, ymin, ymax, minimum, maximum);
}
