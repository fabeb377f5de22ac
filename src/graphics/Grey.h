#pragma once
// Grey areas between contour lines: the plane of a matrix is divided by the contour lines of a list of borders, and
// each region is painted as one polygon in a grey that darkens with the number of borders below its values. Columns
// ix1..ix2 lie evenly from x1WC to x2WC and rows iy1..iy2 from y1WC to y2WC. The matrix is painted in blocks of at
// most 11 by 11 cells, so a region that crosses a block's border is painted as several polygons that meet there. A
// value equal to a border counts as above it.
#include "graphics/Graphics.h"
#include "sys/Array2D.h"

/// Paints nothing unless ix1 < ix2 and iy1 < iy2. The borders are expected ascending; a region above k - 1 of them
/// and below the others is painted in the grey 1 - (k - 1) / (number of borders): white below the first border,
/// black above the last. In each block the regions that reach the block's border are painted first, then the closed
/// ones from the outside in. Leaves the colour black; sets neither the viewport nor the window.
void Graphics_grey(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1WC, double x2WC,
                   long iy1, long iy2, double y1WC, double y2WC, ArrayView<const float> border);
