#pragma once
// Matrices painted as grey, from white at `minimum` to black at `maximum`: as cell arrays, each cell a flat
// rectangle, or as images, interpolated bilinearly between the cell centres (the outer half cells flat). Columns
// ix1..ix2 spread evenly over x1..x2 (the left edge of column ix1 to the right edge of column ix2), rows iy1..iy2
// over y1..y2. A screen gets rectangles or a bitmap; PostScript gets the cells once, as hexadecimal greys, with a
// program that interpolates them on the printer. Each call is recorded with all its cells. Nothing at all is
// drawn or recorded unless ix1 <= ix2, iy1 <= iy2 and minimum differs from maximum.
#include "graphics/Graphics.h"

void Graphics_cellArray(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1, double x2,
                        long iy1, long iy2, double y1, double y2, double minimum, double maximum);
void Graphics_image(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1, double x2, long iy1,
                    long iy2, double y1, double y2, double minimum, double maximum);
void Graphics_cellArrayFromBytes(Graphics &me, const Array2DView<const std::uint8_t> &z, long ix1, long ix2, double x1,
                                 double x2, long iy1, long iy2, double y1, double y2, std::uint8_t minimum,
                                 std::uint8_t maximum);
void Graphics_imageFromBytes(Graphics &me, const Array2DView<const std::uint8_t> &z, long ix1, long ix2, double x1,
                             double x2, long iy1, long iy2, double y1, double y2, std::uint8_t minimum,
                             std::uint8_t maximum);

/// Replays a recorded cell array or image (one of the four opcodes): its arguments x1, x2, y1, y2, minimum,
/// maximum, nrow, ncol and the cells row by row. The record must be valid.
void Graphics_playCellArrayOrImage(Graphics &me, int opcode, std::span<const float> arguments);
