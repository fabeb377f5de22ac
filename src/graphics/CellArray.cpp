/*
 * Paints matrices of floats or bytes as greys on a screen canvas or in PostScript, and records and
 * replays such drawings. The four public functions wrap their matrix in a common cell block and
 * pass it to one function, which rejects empty input, converts world to device coordinates, calls
 * the device's virtual method and then records the call. Replay rebuilds a matrix from the record
 * and goes through the same public functions. Both devices turn values into greys with the same
 * mapping, but with different constants.
 */
#include "graphics/CellArray.h"

#include "graphics/GraphicsPostscript.h"
#include "graphics/GraphicsScreen.h"
#include "graphics/Recording.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <algorithm>

#include <cmath>

// Stores world coordinates rather than device ones, so that a replay converts them with the
// scaling then in force. Of the column and row ranges only the sizes are kept, which is enough
// because cells are spread evenly over the rectangle.
static void record(Graphics &me, int opcode, const Graphics_CellBlock &cells, double x1, double x2, double y1,
                   double y2) {
    const long nrow = cells.iy2 - cells.iy1 + 1, ncol = cells.ix2 - cells.ix1 + 1;
    // A matrix beyond what a record counts exactly is drawn but not recorded, as it could not be replayed.
    if (!me.recording || nrow * ncol > Graphics_MAXIMUM_RECORD_ARGUMENTS - 8)
        return;
    // Eight leading numbers and then the cells: a matrix of 3 by 4 takes 20 floats, its first cell
    // at index 8. Graphics_playCellArrayOrImage depends on this order.
    float *p = me.growRecorder(opcode, nrow * ncol + 8);
    for (double value :
         {x1, x2, y1, y2, cells.minimum, cells.maximum, static_cast<double>(nrow), static_cast<double>(ncol)})
        *p++ = static_cast<float>(value);
    for (long row = cells.iy1; row <= cells.iy2; row++)
        for (long col = cells.ix1; col <= cells.ix2; col++)
            *p++ = static_cast<float>(cells.value(row, col));
}

static void cellArrayOrImage(Graphics &me, int opcode, const Graphics_CellBlock &cells, double x1, double x2, double y1,
                             double y2, bool interpolate) {
    // Equal extremes would make the grey scale of both devices divide by zero. A minimum above the
    // maximum is let through and still gives white at the minimum.
    if (cells.ix1 > cells.ix2 || cells.iy1 > cells.iy2 || cells.minimum == cells.maximum)
        return;
    auto deviceX = [&](double x) { return Graphics_toDevice(me.deltaX + me.scaleX * x); };
    auto deviceY = [&](double y) { return Graphics_toDevice(me.deltaY + me.scaleY * y); };
    // The window's edges go along as the clipping rectangle, in the same device coordinates as the
    // image, so that cells outside the window can be cut off.
    me.v_cellArrayOrImage(cells, deviceX(x1), deviceX(x2), deviceY(y1), deviceY(y2), deviceX(me.windowX1),
                          deviceX(me.windowX2), deviceY(me.windowY1), deviceY(me.windowY2), interpolate);
    record(me, opcode, cells, x1, x2, y1, y2);
}

static Graphics_CellBlock floatBlock(const Array2DView<const float> &z, long ix1, long ix2, long iy1, long iy2,
                                     double minimum, double maximum) {
    Graphics_CellBlock cells;
    cells.z = z;
    cells.ix1 = ix1, cells.ix2 = ix2, cells.iy1 = iy1, cells.iy2 = iy2;
    cells.minimum = minimum, cells.maximum = maximum;
    return cells;
}

// The flag has to be set together with the byte view, as the block also has a view for floats. The
// byte extremes widen to double, so that the grey mapping is the same for both kinds.
static Graphics_CellBlock byteBlock(const Array2DView<const std::uint8_t> &z, long ix1, long ix2, long iy1, long iy2,
                                    std::uint8_t minimum, std::uint8_t maximum) {
    Graphics_CellBlock cells;
    cells.bytes = z;
    cells.fromBytes = true;
    cells.ix1 = ix1, cells.ix2 = ix2, cells.iy1 = iy1, cells.iy2 = iy2;
    cells.minimum = minimum, cells.maximum = maximum;
    return cells;
}

// The opcode given here is what leads a replay back to this function, and the last argument asks
// for flat cells instead of interpolation; the three functions below differ in just these and in
// the type of their cells.
void Graphics_cellArray(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1, double x2,
                        long iy1, long iy2, double y1, double y2, double minimum, double maximum) {
    cellArrayOrImage(me, Graphics_CELL_ARRAY, floatBlock(z, ix1, ix2, iy1, iy2, minimum, maximum), x1, x2, y1, y2,
                     false);
}

void Graphics_image(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1, double x2, long iy1,
                    long iy2, double y1, double y2, double minimum, double maximum) {
    cellArrayOrImage(me, Graphics_IMAGE, floatBlock(z, ix1, ix2, iy1, iy2, minimum, maximum), x1, x2, y1, y2, true);
}

void Graphics_cellArrayFromBytes(Graphics &me, const Array2DView<const std::uint8_t> &z, long ix1, long ix2, double x1,
                                 double x2, long iy1, long iy2, double y1, double y2, std::uint8_t minimum,
                                 std::uint8_t maximum) {
    cellArrayOrImage(me, Graphics_CELL_ARRAY_FROM_BYTES, byteBlock(z, ix1, ix2, iy1, iy2, minimum, maximum), x1, x2, y1,
                     y2, false);
}

void Graphics_imageFromBytes(Graphics &me, const Array2DView<const std::uint8_t> &z, long ix1, long ix2, double x1,
                             double x2, long iy1, long iy2, double y1, double y2, std::uint8_t minimum,
                             std::uint8_t maximum) {
    cellArrayOrImage(me, Graphics_IMAGE_FROM_BYTES, byteBlock(z, ix1, ix2, iy1, iy2, minimum, maximum), x1, x2, y1, y2,
                     true);
}

/// A recorded byte: a value of a picture file outside 0..255 is clipped.
static std::uint8_t recordedByte(float value) {
    // The comparisons come before the cast because converting a float that does not fit the byte
    // is undefined. A fraction is cut off, 12.7 giving 12, and a NaN fails both tests and gives 0.
    return value >= 255.0f ? 255 : value > 0.0f ? static_cast<std::uint8_t>(value) : 0;
}

void Graphics_playCellArrayOrImage(Graphics &me, int opcode, std::span<const float> a) {
    // The sizes were stored as floats like the rest of the record, so they are turned back into
    // whole numbers before they serve as ranges.
    const long nrow = NUMtruncate(a[6]), ncol = NUMtruncate(a[7]);
    if (nrow < 1 || ncol < 1)
        return;
    const float *cells = a.data() + 8;
    if (opcode == Graphics_CELL_ARRAY || opcode == Graphics_IMAGE) {
        // The recorded floats are viewed in place, with rows and columns counted from 1 and ncol
        // values from one row to the next.
        const Array2DView<const float> z(cells, {1, nrow}, {1, ncol}, ncol);
        (opcode == Graphics_IMAGE ? Graphics_image : Graphics_cellArray)(me, z, 1, ncol, a[0], a[1], 1, nrow, a[2],
                                                                         a[3], a[4], a[5]);
        return;
    }
    // Bytes were recorded as floats too, so they need a matrix of their own. With 4 columns, row 2
    // and column 3 come from cell index 6.
    Array2D<std::uint8_t> bytes(nrow, ncol);
    for (long row = 1; row <= nrow; row++)
        for (long col = 1; col <= ncol; col++)
            bytes[row][col] = recordedByte(cells[(row - 1) * ncol + (col - 1)]);
    (opcode == Graphics_IMAGE_FROM_BYTES ? Graphics_imageFromBytes : Graphics_cellArrayFromBytes)(
        me, bytes, 1, ncol, a[0], a[1], 1, nrow, a[2], a[3], recordedByte(a[4]), recordedByte(a[5]));
}

// ---- the screen ----

namespace {

/// The grey of a value: `offset - value * scale`, truncated into lower..255 (255 white).
struct GreyMapping {
    // On the screen with extremes 0 and 1, scale and offset are both 255: value 0 gives 255, value
    // 0.5 gives 127 and value 1 gives 0.
    double scale, offset;
    int lower;
    int operator()(double value) const {
        const double grey = offset - value * scale;
        // The negated comparison also sends a NaN to `lower`, so that the cast is reached only by
        // numbers that fit an int.
        return !(grey > lower) ? lower : grey >= 255.0 ? 255 : static_cast<int>(grey);
    }
};

/// Where the cells go on the device: the image x1DC..x2DC by y1DC (bottom) .. y2DC (top), and the part of it that is
/// drawn, whose right and bottom edges are excluded.
struct CellPlacement {
    // Device y grows downwards, so y1DC is greater than y2DC and bottom is greater than top.
    int x1DC, x2DC, y1DC, y2DC;
    int left, right, bottom, top;
};

/// One filled rectangle a cell, on whole device coordinates: for few large cells.
void paintCellRectangles(Canvas &canvas, const Graphics_CellBlock &cells, const GreyMapping &grey,
                         const CellPlacement &place) {
    const long ix1 = cells.ix1, ix2 = cells.ix2, iy1 = cells.iy1, iy2 = cells.iy2;
    const long nx = ix2 - ix1 + 1, ny = iy2 - iy1 + 1;
    // dyDC is negative, since rows go upwards while device y goes down.
    const double dxDC = static_cast<double>(place.x2DC - place.x1DC) / nx,
                 dyDC = static_cast<double>(place.y2DC - place.y1DC) / ny;
    // Neighbouring columns share an edge, so rounding leaves neither gap nor overlap between them.
    // Four cells over 10 pixels are 2.5 wide and have their edges at offsets 0, 2, 5, 7 and 10.
    std::vector<int> edges(static_cast<size_t>(nx + 1));
    for (long ix = ix1; ix <= ix2 + 1; ix++)
        edges[static_cast<size_t>(ix - ix1)] = Graphics_toDevice(place.x1DC + std::trunc((ix - ix1) * dxDC));
    for (long iy = iy1; iy <= iy2; iy++) {
        int cellBottom = Graphics_toDevice(place.y1DC + std::trunc((iy - iy1) * dyDC));
        int cellTop = Graphics_toDevice(cellBottom + std::trunc(dyDC) - 1);
        if (cellTop > place.bottom || cellBottom < place.top)
            continue;
        // Cutting to the drawn part can leave nothing of a cell that just touches its border,
        // which the test before painting catches.
        cellTop = std::max(cellTop, place.top), cellBottom = std::min(cellBottom, place.bottom);
        for (long ix = ix1; ix <= ix2; ix++) {
            int cellLeft = edges[static_cast<size_t>(ix - ix1)], cellRight = edges[static_cast<size_t>(ix - ix1 + 1)];
            if (cellRight < place.left || cellLeft > place.right)
                continue;
            cellLeft = std::max(cellLeft, place.left), cellRight = std::min(cellRight, place.right);
            if (cellLeft >= cellRight || cellTop >= cellBottom)
                continue;  // right and bottom are excluded
            // The multiplication copies the grey into all three colour bytes: 0x7f becomes
            // 0x7f7f7f.
            canvas.setBrush(static_cast<std::uint32_t>(grey(cells.value(iy, ix))) * 0x010101u);
            // Subtracting 1 turns the excluded right and bottom edges into the last pixels that
            // belong to the cell.
            canvas.fillRectangle(cellLeft, cellTop, cellRight - 1, cellBottom - 1);
        }
    }
}

/// The grey of the drawn part pixel by pixel, row after row: each pixel that of the cell it lies in.
void fillNearestCellPixels(std::vector<std::uint32_t> &pixels, const Graphics_CellBlock &cells, const GreyMapping &grey,
                           const CellPlacement &place) {
    const long ix1 = cells.ix1, ix2 = cells.ix2, iy1 = cells.iy1, iy2 = cells.iy2;
    const long nx = ix2 - ix1 + 1, ny = iy2 - iy1 + 1;
    const int width = place.right - place.left;
    const long long spanX = place.x2DC - place.x1DC, spanY = place.y1DC - place.y2DC;
    std::vector<long> column(static_cast<size_t>(width));
    // The column of each pixel is the same in every row, so it is looked up once. With 4 cells
    // over 10 pixels, offset 4 gives 16 / 10 = 1, the second column. As x stays below x2DC, the
    // quotient stays below nx.
    for (int x = place.left; x < place.right; x++)
        column[static_cast<size_t>(x - place.left)] = ix1 + static_cast<long>((x - place.x1DC) * nx / spanX);
    for (int y = place.top; y < place.bottom; y++) {
        // Pixel rows run from the top down and matrix rows from the bottom up, so the quotient is
        // subtracted from the last row: offset 0 gives iy2 and the lowest pixel gives iy1.
        const long iy = iy2 - static_cast<long>((y - place.y2DC) * ny / spanY);
        Melder_assert(iy >= iy1 && iy <= iy2);
        std::uint32_t *p = &pixels[static_cast<size_t>(y - place.top) * static_cast<size_t>(width)];
        for (int x = 0; x < width; x++)
            p[x] = static_cast<std::uint32_t>(grey(cells.value(iy, column[static_cast<size_t>(x)]))) * 0x010101u;
    }
}

/// The same, each pixel interpolated bilinearly between the four cells whose centres surround it.
void fillInterpolatedCellPixels(std::vector<std::uint32_t> &pixels, const Graphics_CellBlock &cells,
                                const GreyMapping &grey, const CellPlacement &place) {
    const long ix1 = cells.ix1, ix2 = cells.ix2, iy1 = cells.iy1, iy2 = cells.iy2;
    const long nx = ix2 - ix1 + 1, ny = iy2 - iy1 + 1;
    const int width = place.right - place.left;
    const long long spanX = place.x2DC - place.x1DC, spanY = place.y1DC - place.y2DC;
    // per device column: the two cells whose centres surround it and their weights
    struct Weights {
        long low, high;
        float wLow, wHigh;
    };
    std::vector<Weights> columns(static_cast<size_t>(width));
    for (int x = place.left; x < place.right; x++) {
        // In this measure a cell's centre lies at its whole column number and the image's left
        // edge at ix1 - 0.5. With columns 1..4 over 40 pixels, offset 10 gives 1.5, halfway
        // between the centres of columns 1 and 2.
        const float c = static_cast<float>(static_cast<double>(x - place.x1DC) * nx / spanX + ix1 - 0.5);
        const long l = NUMfloor(c);
        const float fr = c - static_cast<float>(l);
        // In the outer half cells one neighbour would lie outside the matrix. Clamping makes both
        // neighbours the same cell, so the weights, which add up to 1, give its flat value: c =
        // 0.5 yields column 1 twice.
        columns[static_cast<size_t>(x - place.left)] = {std::max(l, ix1), std::min(l + 1, ix2), 1.0f - fr, fr};
    }
    for (int y = place.top; y < place.bottom; y++) {
        // The same measure for rows, starting at iy2 + 0.5 on the top edge and decreasing
        // downwards.
        const float r = static_cast<float>(iy2 + 0.5 - static_cast<double>(y - place.y2DC) * ny / spanY);
        const long t = NUMceiling(r);
        // wb belongs to row t - 1 and wt to row t: r = 2.25 gives t = 3, with weight 0.75 for row
        // 2 and 0.25 for row 3. A whole r puts all weight on row t.
        const float wb = static_cast<float>(t) - r, wt = 1.0f - wb;
        const long rowTop = std::min(t, iy2), rowBottom = std::max(t - 1, iy1);
        std::uint32_t *p = &pixels[static_cast<size_t>(y - place.top) * static_cast<size_t>(width)];
        for (int x = 0; x < width; x++) {
            const Weights &w = columns[static_cast<size_t>(x)];
            // Values are mixed first and turned into grey afterwards, so a cell beyond the
            // extremes pulls at its neighbours with its full value; clipping happens only to the
            // result.
            const double value = (cells.value(rowBottom, w.low) * wb + cells.value(rowTop, w.low) * wt) * w.wLow +
                                 (cells.value(rowBottom, w.high) * wb + cells.value(rowTop, w.high) * wt) * w.wHigh;
            p[x] = static_cast<std::uint32_t>(grey(value)) * 0x010101u;
        }
    }
}

}  // namespace

void GraphicsScreen::v_cellArrayOrImage(const Graphics_CellBlock &cells, int x1DC, int x2DC, int y1DC, int y2DC,
                                        int clipX1, int clipX2, int clipY1, int clipY2, bool interpolate) {
    const long nx = cells.ix2 - cells.ix1 + 1, ny = cells.iy2 - cells.iy1 + 1;
    // An image that is mirrored or has no extent is not drawn. The pixel functions divide by both
    // spans and rely on their being positive.
    if (!(x1DC < x2DC && y2DC < y1DC))
        return;
    const double dxDC = static_cast<double>(x2DC - x1DC) / nx, dyDC = static_cast<double>(y2DC - y1DC) / ny;
    // The minimum maps to 255 and the maximum to 0, also if the minimum is the greater of the two,
    // as the scale is then negative.
    const double scale = 255.0 / (cells.maximum - cells.minimum);
    const GreyMapping grey{scale, 255.0 + cells.minimum * scale, 0};
    // The clipping rectangle, its bottom (device y1) lying below its top, within the image.
    const int left = std::max(std::min(clipX1, clipX2), x1DC), right = std::min(std::max(clipX1, clipX2), x2DC);
    const int bottom = std::min(std::max(clipY1, clipY2), y1DC), top = std::max(std::min(clipY1, clipY2), y2DC);
    if (left >= right || top >= bottom)
        return;
    const CellPlacement place{x1DC, x2DC, y1DC, y2DC, left, right, bottom, top};
    // A matrix of 50 by 40 cells is painted as 2000 rectangles if its cells exceed one pixel in
    // either direction; 100 by 100 cells go into a bitmap, whose cost depends on the pixels drawn.
    // Interpolation needs the bitmap at any size.
    if (!interpolate && nx * ny < 3000 && (dxDC > 1.0 || dyDC < -1.0)) {
        paintCellRectangles(*canvas, cells, grey, place);
    } else {
        const int width = right - left, height = bottom - top;
        // The bitmap covers just the visible part, so an image far larger than the window costs no
        // more memory than the window.
        std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        if (interpolate)
            fillInterpolatedCellPixels(pixels, cells, grey, place);
        else
            fillNearestCellPixels(pixels, cells, grey, place);
        // Source and destination have the same size, so the pixels are copied without scaling; the
        // last argument is the length of a pixel row.
        canvas->image(left, top, width, height, pixels, width, height, width);
    }
    // The returns above come before any change of brush, so this is the one place that has to
    // restore it.
    canvas->setBrush(deviceColour);  // the cells' greys are not the current colour
}

// ---- PostScript ----

namespace {

/// The PostScript image operator with its data procedure for nx by ny cells, each drawn as xfactor by yfactor output
/// pixels: with factors above 1, the procedure interpolates linearly between neighbouring cells along that axis.
void printImageProgram(GraphicsPostscript &me, long nx, long ny, long xfactor, long yfactor) {
    const long halfX = xfactor / 2, halfY = yfactor / 2, totalX = nx * xfactor, totalY = ny * yfactor;
    // Opens the data procedure, which runs once for each output row and keeps the two matrix rows
    // around it in lorow and hirow. With 3 rows and yfactor 4, it reads a row at irow 0, 2 and 6;
    // at 10 it only copies hirow to lorow, which makes the last half cell flat. So exactly ny rows
    // are read, and the interpreter continues behind the data.
    auto rowFetcher = [&] {
        me.print("/irow 0 def\n");
        me.print("{{\nirow 0 eq {{ currentfile lorow readhexstring pop pop lorow hirow copy pop }} if\n"
                 "irow {} mod {} eq {{ hirow lorow copy pop\nirow {} ne {{ currentfile hirow readhexstring pop pop }} "
                 "if }} if\n",
                 yfactor, halfY, totalY - yfactor + halfY);
        // The phase is the weight of hirow: with yfactor 4 it is 0 at irow 2, the centre of the
        // first cell, and 0.75 at irow 5.
        me.print("/rowphase irow {} add {} mod {} div def\n", yfactor - halfY, yfactor, yfactor);
    };
    // Finds the two cells around an output column and the weight of the right one. With 3 cells
    // and xfactor 4, icol 5 gives cells 0 and 1 with phase 0.75. At icol 0, idiv truncates -2 / 4
    // to 0, so both are cell 0; from icol 10 on, both are cell 2.
    auto columnPhases = [&] {
        me.print("   /icol exch def\n");
        me.print("   /locol icol {} sub {} idiv def\n", halfX, xfactor);
        me.print("   /hicol icol {} ge {{ {} }} {{ icol {} add {} idiv }} ifelse def\n", totalX - halfX, nx - 1, halfX,
                 xfactor);
        me.print("   /colphase icol {} add {} mod {} div def\n", xfactor - halfX, xfactor, xfactor);
    };
    // Without interpolation the procedure just hands over one matrix row at a time. The positive
    // ny in the matrix puts the first row at the bottom, in keeping with the order in which the
    // cells are printed.
    if (xfactor <= 1 && yfactor <= 1) {
        me.print("/picstr {} string def {} {} 8 [{} 0 0 {} 0 0]\n{{ currentfile picstr readhexstring pop }} image\n",
                 nx, nx, ny, nx, ny);
    } else if (xfactor > 1 && yfactor > 1) {
        me.print("/lorow {} string def /hirow {} string def\n", nx, nx);
        me.print("/scanline {} string def\n", totalX);
        me.print("{} {} 8 [{} 0 0 {} 0 0]\n", totalX, totalY, totalX, totalY);
        rowFetcher();
        me.print("0 1 {} {{\n", totalX - 1);
        columnPhases();
        // p stands for the lower row and q for the higher: each is interpolated along the columns,
        // and the two results are then mixed by rowphase. The value is clipped to 0..255 before it
        // is stored, since a string element holds one byte.
        me.print("   /plow lorow locol get def\n   /phigh lorow hicol get def\n   /qlow hirow locol get def\n"
                 "   /qhigh hirow hicol get def\n   /value\n"
                 "      plow phigh plow sub colphase mul add 1 rowphase sub mul\n"
                 "      qlow qhigh qlow sub colphase mul add rowphase mul\n      add def\n"
                 "   scanline icol value 0 le {{ 0 }} {{ value 255 ge {{ 255 }} {{ value }} ifelse }} ifelse cvi put\n"
                 "}} for\n/irow irow 1 add def scanline }} image\n");
    } else if (xfactor > 1) {
        me.print("/row {} string def\n", nx);
        me.print("/scanline {} string def\n", totalX);
        me.print("{} {} 8 [{} 0 0 {} 0 0]\n", totalX, ny, totalX, ny);
        // With one output row for each matrix row, a single row buffer is enough and no row
        // counter is needed.
        me.print("{{\ncurrentfile row readhexstring pop pop\n");
        me.print("0 1 {} {{\n", totalX - 1);
        columnPhases();
        me.print("   /plow row locol get def\n   /phigh row hicol get def\n"
                 "   /value plow phigh plow sub colphase mul add def\n"
                 "   scanline icol value 0 le {{ 0 }} {{ value 255 ge {{ 255 }} {{ value }} ifelse }} ifelse cvi put\n"
                 "}} for\nscanline }} image\n");
    } else {
        me.print("/lorow {} string def /hirow {} string def\n", nx, nx);
        me.print("/scanline {} string def\n", nx);
        me.print("{} {} 8 [{} 0 0 {} 0 0]\n", nx, totalY, nx, totalY);
        // Output columns coincide with cells here, so just the row phase is needed.
        rowFetcher();
        me.print("0 1 {} {{\n", nx - 1);
        me.print("   /icol exch def\n");
        me.print("   /p lorow icol get def\n   /q hirow icol get def\n   /value\n      p 1 rowphase sub mul\n"
                 "      q rowphase mul\n      add def\n"
                 "   scanline icol value 0 le {{ 0 }} {{ value 255 ge {{ 255 }} {{ value }} ifelse }} ifelse cvi put\n"
                 "}} for\n/irow irow 1 add def scanline }} image\n");
    }
}

/// The greys of the cells as hexadecimal bytes, row by row, 39 to a line.
void printHexCells(GraphicsPostscript &me, const Graphics_CellBlock &cells, const GreyMapping &grey) {
    int onLine = 0;
    for (long row = cells.iy1; row <= cells.iy2; row++) {
        for (long col = cells.ix1; col <= cells.ix2; col++) {
            // Two digits are printed even for small greys, 10 as 0a, because the reader pairs the
            // digits regardless of where a cell begins.
            me.print("{:02x}", static_cast<unsigned>(grey(cells.value(row, col))));
            // The count runs on across matrix rows; line ends carry no meaning, as readhexstring
            // skips characters that are not hexadecimal digits.
            if (++onLine == 39) {
                me.print("\n");
                onLine = 0;
            }
        }
    }
    if (onLine > 0)
        me.print("\n");
}

}  // namespace

void GraphicsPostscript::v_cellArrayOrImage(const Graphics_CellBlock &cells, int x1DC, int x2DC, int y1DC, int y2DC,
                                            int clipX1, int clipX2, int clipY1, int clipY2, bool interpolate) {
    const long nx = cells.ix2 - cells.ix1 + 1, ny = cells.iy2 - cells.iy1 + 1;
    const double scale = (photocopyable ? 200.1 : 255.1) / (cells.maximum - cells.minimum);
    // The extra 0.1 in the offset keeps the minimum at 255 when rounding errors precede the
    // truncation. For photocopies the range spans 200.1 instead of 255.1, so the darkest grey is
    // 55.
    const GreyMapping grey{scale, 255.1 + cells.minimum * scale, photocopyable ? 55 : 0};
    // After the first corner the sides are given as differences: along the bottom, up, and back
    // along the top. The clipping and the scaling below last until grestore.
    print("gsave N {} {} M {} {} L {} {} L {} {} L closepath clip\n", clipX1, clipY1, clipX2 - clipX1, 0, 0,
          clipY2 - clipY1, clipX1 - clipX2, 0);
    // The image operator paints the unit square, which is moved and stretched here to the image's
    // place on the page.
    print("{} {} translate {} {} scale\n", x1DC, y1DC, x2DC - x1DC, y2DC - y1DC);
    // A factor of 1 means one output pixel a cell. At a resolution of 600, a cell 60 units wide
    // measures 2.54 mm, which takes 10.6 pixels and is rounded up to 11.
    long xfactor = 1, yfactor = 1;
    if (interpolate) {
        // output pixels of about 0.24 mm
        xfactor = NUMceiling((x2DC - x1DC) / static_cast<double>(nx) * 25.4 / resolution / 0.24);
        yfactor = NUMceiling((y2DC - y1DC) / static_cast<double>(ny) * 25.4 / resolution / 0.24);
    }
    printImageProgram(*this, nx, ny, xfactor, yfactor);
    printHexCells(*this, cells, grey);
    print("grestore\n");
}
