#include "sound/MatrixPictures.h"

#include "graphics/Primitives.h"

#include <span>

namespace {

/// The part to draw: the default ranges, the cells in them, and the default value range.
struct Block {
    long ixmin = 1, ixmax = 0, iymin = 1, iymax = 0;
};

Block findBlock(const Matrix &me, double &xmin, double &xmax, double &ymin, double &ymax) {
    if (xmax <= xmin) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
    if (ymax <= ymin) {
        ymin = me.ymin;
        ymax = me.ymax;
    }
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
