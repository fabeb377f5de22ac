#pragma once
// Lines, areas, rectangles, circles, ellipses, arcs and arrows in world coordinates. Each converts its coordinates to
// device units, draws on the device and appends its record. Radii in world units are measured along x.
#include "graphics/Graphics.h"
#include "sys/Array2D.h"

#include <cstdint>

/// While a guard lives, what is drawn in world coordinates is cut to the world window in force when it is drawn, before
/// it reaches the device and the recording: polylines, lines, filled areas and rectangles lose the parts outside,
/// circles, ellipses and the rectangles of a size in millimetres whose centre lies outside are left out, and what
/// lies wholly inside is drawn as without the guard. Functions are held inside the window's vertical range with or
/// without it; texts, arrows and arcs are not cut. So a data curve stays in its box on every device and in every
/// recording and picture file made of it. Guards nest; open one after the window is set and close it before the
/// box, its marks and texts are drawn, which lie outside the window.
class Graphics_ClipToWindow {
public:
    explicit Graphics_ClipToWindow(Graphics &graphics) : graphics(graphics) { graphics.clipToWindow++; }
    ~Graphics_ClipToWindow() { graphics.clipToWindow--; }
    Graphics_ClipToWindow(const Graphics_ClipToWindow &) = delete;
    Graphics_ClipToWindow &operator=(const Graphics_ClipToWindow &) = delete;

private:
    Graphics &graphics;
};

/// Whether a guard would keep a mark centred on (x, y): true when no guard is alive or the point lies in the window.
bool Graphics_isInClipWindow(const Graphics &me, double x, double y);

void Graphics_setLineType(Graphics &me, int lineType);
/// The widest line, as a factor of the normal width: some five inches.
inline constexpr double Graphics_maximumLineWidth = 1000.0;
/// A factor: 1 is the normal width (1/192 inch on fine devices, one unit on coarse ones). A width beyond
/// 0..`Graphics_maximumLineWidth` is set to the nearer of the two, and an undefined one (NaN) to 1; that is the width
/// recorded and read back.
void Graphics_setLineWidth(Graphics &me, double lineWidth);
int Graphics_getLineType(const Graphics &me);
double Graphics_getLineWidth(const Graphics &me);

/// Lines through the points; nothing for none. More points than one record holds are recorded as several
/// polylines that share their end points.
void Graphics_polyline(Graphics &me, std::span<const float> x, std::span<const float> y);
void Graphics_line(Graphics &me, double x1, double y1, double x2, double y2);
/// A line with an arrow head at (x2, y2).
void Graphics_arrow(Graphics &me, double x1, double y1, double x2, double y2);
/// The polygon painted in the current colour; nothing for none.
void Graphics_fillArea(Graphics &me, std::span<const float> x, std::span<const float> y);
/// The samples y[i1..i2] at x evenly spaced from x1 to x2 (x2 may lie left of x1), clipped to the window's y range,
/// drawn as at most two points per device column. Nothing when i2 <= i1. More samples than one record holds are
/// recorded as several functions that share their end samples.
void Graphics_function(Graphics &me, std::span<const float> y, long i1, long i2, double x1, double x2);
/// The same for 16-bit samples, of which `samples[0]` is sample i1; in stereo every other value (one channel of
/// interleaved pairs). Not recorded: sound editors draw their buffers with it.
void Graphics_function16(Graphics &me, std::span<const std::int16_t> samples, bool stereo, long i1, long i2, double x1,
                         double x2);
/// The matrix block z[iymin..iymax][ixmin..ixmax] as a mesh seen obliquely, each cell filled with the grey of its mean
/// between minimum (black) and maximum (white) and outlined in black, back to front. The caller's window must hold
/// x from -1 to 1 and y from the lowest z to the highest plus 0.6 (maximum - minimum).
void Graphics_surface(Graphics &me, const Array2DView<const float> &z, long ixmin, long ixmax, double xmin, double xmax,
                      long iymin, long iymax, double ymin, double ymax, double minimum, double maximum);
void Graphics_rectangle(Graphics &me, double x1, double x2, double y1, double y2);
void Graphics_paintRectangle(Graphics &me, double x1, double x2, double y1, double y2);
/// The outline one device unit inside the rectangle.
void Graphics_insetRectangle(Graphics &me, double x1, double x2, double y1, double y2);
/// A raised button face on screen, an outline elsewhere.
void Graphics_button(Graphics &me, double x1, double x2, double y1, double y2);
void Graphics_roundedRectangle(Graphics &me, double x1, double x2, double y1, double y2, double radius_mm);
void Graphics_paintRoundedRectangle(Graphics &me, double x1, double x2, double y1, double y2, double radius_mm);
/// Centred on (x, y), with sizes in millimetres.
void Graphics_rectangleMm(Graphics &me, double x, double y, double width_mm, double height_mm);
void Graphics_paintRectangleMm(Graphics &me, double x, double y, double width_mm, double height_mm);
void Graphics_circle(Graphics &me, double x, double y, double radius);
void Graphics_paintCircle(Graphics &me, double x, double y, double radius);
void Graphics_circleMm(Graphics &me, double x, double y, double diameter_mm);
void Graphics_paintCircleMm(Graphics &me, double x, double y, double diameter_mm);
/// The ellipse inscribed in the rectangle.
void Graphics_ellipse(Graphics &me, double x1, double x2, double y1, double y2);
void Graphics_paintEllipse(Graphics &me, double x1, double x2, double y1, double y2);
/// Counter-clockwise from `fromAngle` to `toAngle`, in degrees.
void Graphics_arc(Graphics &me, double x, double y, double radius, double fromAngle, double toAngle);
/// The same arc, under another opcode, as found in some recordings.
void Graphics_arc2(Graphics &me, double x, double y, double radius, double fromAngle, double toAngle);
void Graphics_arcArrow(Graphics &me, double x, double y, double radius, double fromAngle, double toAngle,
                       bool arrowAtStart, bool arrowAtEnd);
