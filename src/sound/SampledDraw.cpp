/*
 * Draws the values of a grid along x either as curves that break at undefined samples or as
 * separate circles. Both kinds of drawing rely on setUpWindow, which settles the range, finds the
 * samples in it and sets the world window, or tells them to stop. The curve walks the samples
 * once, gathers its points in two float arrays under the samples' own indices, and hands each
 * finished run to drawStretch.
 */
#include "sound/SampledDraw.h"

#include "graphics/Primitives.h"

namespace {

/// Steps shared by both drawings: the default range, the samples in it and the vertical range in the unit. False when
/// nothing is to be drawn; otherwise the world window is set.
bool setUpWindow(const Sampled &me, Graphics &g, double &xmin, double &xmax, double &ymin, double &ymax, long ilevel,
                 int unit, long &ixmin, long &ixmax) {
    Function_defaultRange(me, xmin, xmax);
    Sampled_windowToIndexRange(me, xmin, xmax, ixmin, ixmax);
    const ClassRecord &klas = me.classRecord();
    if (FunctionClass_isUnitLogarithmic(klas, ilevel, unit)) {
        ymin = FunctionClass_standardToUnit(klas, ymin, ilevel, unit);
        ymax = FunctionClass_standardToUnit(klas, ymax, ilevel, unit);
    }
    // Written as a negation so that a NaN limit stops the drawing too.
    if (!(ymax > ymin))
        return false;
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    return true;
}

/// Moves the first point of a stretch onto the window's left edge, towards the next point (single precision, as the
/// points are floats).
void clipStart(Array<float> &xs, Array<float> &ys, long start, double xmin, double dx) {
    // The part of a period cut off weights the next point: with xmin 1, dx 1 and a first point at
    // 0.75, phase is 0.25, so y becomes 0.25 of the next y plus 0.75 of its own. If the first
    // point is a held one, both y values are equal and the weights do not matter.
    if (xs[start] < xmin) {
        const float phase = static_cast<float>((xmin - xs[start]) / dx);
        xs[start] = static_cast<float>(xmin);
        ys[start] = phase * ys[start + 1] + (1.0f - phase) * ys[start];
    }
}

void drawStretch(Graphics &g, const Array<float> &xs, const Array<float> &ys, long start, long end) {
    const long n = end - start + 1;
    Graphics_polyline(g, {&xs[start], static_cast<size_t>(n)}, {&ys[start], static_cast<size_t>(n)});
}

}  // namespace

void Sampled_drawDefinedStretches(const Sampled &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                                  double speckleSize_mm, long ilevel, int unit) {
    // Handed over before setUpWindow, so that ymin and ymax arrive there still in the standard
    // unit and are converted once.
    if (speckleSize_mm != 0.0)
        return Sampled_drawSpeckles(me, g, xmin, xmax, ymin, ymax, speckleSize_mm, ilevel, unit);
    long ixmin, ixmax;
    if (!setUpWindow(me, g, xmin, xmax, ymin, ymax, ilevel, unit, ixmin, ixmax))
        return;
    const Graphics_ClipToWindow clip(g);
    if (ixmax < ixmin - 1)  // no sample and no neighbours to run towards
        return;
    // One extra slot on each side, for the neighbours just outside the range.
    Array<float> xs(ixmin - 1, ixmax + 1), ys(ixmin - 1, ixmax + 1);
    const double halfSample = 0.5 * me.dx;
    double previous = Sampled_getValueAtIndex(me, ixmin - 1, ilevel, unit);
    // -1 means that no run is open; 0 is a real start, the slot before sample 1.
    long start = -1;
    if (NUMdefined(previous)) {
        start = ixmin - 1;
        xs[start] = static_cast<float>(Sampled_getXFromIndex(me, ixmin - 1));
        ys[start] = static_cast<float>(previous);
    }
    for (long i = ixmin; i <= ixmax; i++) {
        const double x = Sampled_getXFromIndex(me, i);
        const double value = Sampled_getValueAtIndex(me, i, ilevel, unit);
        if (!NUMdefined(value)) {
            if (NUMdefined(previous)) {
                if (i > ixmin) {
                    xs[i] = static_cast<float>(x - halfSample);
                    ys[i] = static_cast<float>(previous);
                }
                clipStart(xs, ys, start, xmin, me.dx);
                drawStretch(g, xs, ys, start, i);
                start = -1;
            }
        } else if (!NUMdefined(previous)) {
            // The slot of the undefined sample i - 1 is free, so it takes the held point: for x
            // 0.5 and dx 0.1 that is 0.45, with the value of sample i.
            start = i - 1;
            xs[i - 1] = static_cast<float>(x - halfSample);
            ys[i - 1] = static_cast<float>(value);
            xs[i] = static_cast<float>(x);
            ys[i] = static_cast<float>(value);
        } else {
            xs[i] = static_cast<float>(x);
            ys[i] = static_cast<float>(value);
        }
        previous = value;
    }
    if (start >= 0) {
        const long end = ixmax + 1;
        const double x = Sampled_getXFromIndex(me, end);
        const double value = Sampled_getValueAtIndex(me, end, ilevel, unit);
        if (!NUMdefined(value)) {
            xs[end] = static_cast<float>(x - halfSample);
            ys[end] = static_cast<float>(previous);
        } else {
            xs[end] = static_cast<float>(x);
            ys[end] = static_cast<float>(value);
        }
        // Comes after the end point is filled in, because clipStart reads the point after the
        // start, which can be that end point.
        clipStart(xs, ys, start, xmin, me.dx);
        if (xs[end] > xmax) {
            const float phase = static_cast<float>((xs[end] - xmax) / me.dx);
            xs[end] = static_cast<float>(xmax);
            ys[end] = phase * ys[end - 1] + (1.0f - phase) * ys[end];
        }
        drawStretch(g, xs, ys, start, end);
    }
}

void Sampled_drawSpeckles(const Sampled &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                          double speckleSize_mm, long ilevel, int unit) {
    long ixmin, ixmax;
    if (!setUpWindow(me, g, xmin, xmax, ymin, ymax, ilevel, unit, ixmin, ixmax))
        return;
    for (long i = ixmin; i <= ixmax; i++) {
        const double value = Sampled_getValueAtIndex(me, i, ilevel, unit);
        // The limits have been converted by setUpWindow, so they compare directly with the value.
        if (NUMdefined(value) && value >= ymin && value <= ymax)
            Graphics_paintCircleMm(g, Sampled_getXFromIndex(me, i), value, speckleSize_mm);
    }
}
