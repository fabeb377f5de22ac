/*
 * Draws a sampled signal into the inner viewport as a curve, bars, poles or speckles. Vector_draw
 * settles the x range, then the columns inside it, then the vertical range, because each step uses
 * the one before; only then does it set the world window and draw. The settled ranges travel back
 * through the reference parameters, and Sound_draw relies on that for its mark at 0.
 */
#include "sound/SoundDraw.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"

#include <algorithm>
#include <span>

namespace {

/// The samples ixmin..ixmax by `method`, cut to the world window.
void drawSamples(const Vector &me, Graphics &g, double xmin, double xmax, double minimum, double maximum, long ixmin,
                 long ixmax, std::string_view method) {
    const Graphics_ClipToWindow clip(g);
    const auto samples = me.z[1];
    const double halfSample = 0.5 * me.dx;
    if (method.find("bars") != std::string_view::npos) {
        // A reversed axis has xmin above xmax, and std::clamp requires its lower bound not to
        // exceed the upper one.
        const double left = std::min(xmin, xmax), right = std::max(xmin, xmax);
        for (long i = ixmin; i <= ixmax; i++) {
            const double x = Matrix_getXOfColumn(me, i);
            const double y = std::min(static_cast<double>(samples[i]), maximum);
            // Bars at the ends of the range are cut: with dx = 0.1 and a range from 0.03, the bar
            // of a sample at 0.05 starts at 0.03 instead of 0.
            const double barLeft = std::clamp(x - halfSample, left, right);
            const double barRight = std::clamp(x + halfSample, left, right);
            Graphics_line(g, barLeft, y, barRight, y);
            Graphics_line(g, barLeft, y, barLeft, minimum);
            Graphics_line(g, barRight, y, barRight, minimum);
        }
    } else if (method.find("poles") != std::string_view::npos) {
        for (long i = ixmin; i <= ixmax; i++)
            Graphics_line(g, Matrix_getXOfColumn(me, i), 0.0, Matrix_getXOfColumn(me, i), samples[i]);
    } else if (method.find("speckles") != std::string_view::npos) {
        for (long i = ixmin; i <= ixmax; i++)
            Graphics_paintCircleMm(g, Matrix_getXOfColumn(me, i), samples[i], 1.0);
    } else if (ixmax >= ixmin) {
        // The span counts from 0 while samples count from 1, hence the - 1 on both indices.
        Graphics_function(g, std::span<const float>(samples.data(), static_cast<size_t>(me.nx)), ixmin - 1, ixmax - 1,
                          Matrix_getXOfColumn(me, ixmin), Matrix_getXOfColumn(me, ixmax));
    }
}

}  // namespace

void Vector_draw(const Vector &me, Graphics &g, double &xmin, double &xmax, double &minimum, double &maximum,
                 double defaultDy, std::string_view method) {
    if (xmin == xmax) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
    long ixmin, ixmax;
    Matrix_windowToColumnRange(me, xmin, xmax, ixmin, ixmax);
    if (minimum == maximum) {
        Matrix_getExtremaInCells(me, ixmin, ixmax, 1, 1, minimum, maximum);
        if (minimum == maximum) {
            // A constant stretch at 0.2 with defaultDy = 0.5 is drawn between -0.3 and 0.7;
            // otherwise the window would have no height.
            minimum -= defaultDy;
            maximum += defaultDy;
        }
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, minimum, maximum);
    drawSamples(me, g, xmin, xmax, minimum, maximum, ixmin, ixmax, method);
    Graphics_restoreOuterViewport(g);
}

void Sound_draw(const Sound &me, Graphics &g, double tmin, double tmax, double minimum, double maximum, bool garnish,
                std::string_view method) {
    Vector_draw(me, g, tmin, tmax, minimum, maximum, 0.5, method);
    if (!garnish)
        return;
    Graphics_drawInnerBox(g);
    Graphics_textBottom(g, true, "Time (s)");
    Graphics_marksBottom(g, 2, true, true, false);
    Graphics_marksLeft(g, 2, true, true, false);
    // A range with an end at exactly 0 gets no such line.
    if (minimum != 0.0 && maximum != 0.0 && (minimum > 0.0) != (maximum > 0.0))
        Graphics_markLeft(g, 0.0, true, true, true, "");
}
