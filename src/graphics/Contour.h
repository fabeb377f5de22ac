#pragma once
// Contour lines of a matrix: where the surface that interpolates z bilinearly crosses an altitude, traced from cell
// to cell and drawn as polylines in the current line type, width and colour. Columns ix1..ix2 lie evenly from
// x1WC to x2WC and rows iy1..iy2 from y1WC to y2WC. The matrix is traced in blocks of at most 49 by 49 cells, so a
// line that crosses a block's border is drawn as two polylines that meet there. A value equal to the altitude
// counts as above it. Neither operation sets the viewport or the window.
#include "graphics/Graphics.h"
#include "sys/Array2D.h"

/// The lines of one altitude; nothing unless ix1 < ix2 and iy1 < iy2. A closed line repeats its first point twice
/// at its end; an open one runs from the block's border to the border.
void Graphics_contour(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1WC, double x2WC,
                      long iy1, long iy2, double y1WC, double y2WC, double altitude);
/// The lines of each altitude, block by block.
void Graphics_altitude(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1WC, double x2WC,
                       long iy1, long iy2, double y1WC, double y2WC, ArrayView<const float> altitudes);
