/*
 * Draws a pitch contour over a time window, with the line style of each stretch set by whether the
 * `Pitch` frame there is voiced. The contour is cut at its points and at the window's edges into
 * straight segments, and each segment is cut again at the frame borders, so that one line may
 * change style many times. With the normal line type the `Pitch` plays no part and the plain tier
 * drawing takes over.
 */
#include "analysis/tiers/PitchTierPitchDraw.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"

#include <algorithm>

void PitchTier_Pitch_drawSegment(const Pitch &pitch, Graphics &g, double t1, double f1, double t2, double f2,
                                 PitchTier_NonPeriodicLineType lineType) {
    // Drops segments without length, such as the one from tmin to a point at tmin, which would
    // make `valueAt` divide by zero.
    if (!(t2 > t1))
        return;
    const long first = std::max(Sampled_getNearestIndexToX(pitch, t1), 1L);
    const long last = std::min(Sampled_getNearestIndexToX(pitch, t2), pitch.nx);
    const int oldLineType = Graphics_getLineType(g);
    const double oldLineWidth = Graphics_getLineWidth(g);
    const bool blank = lineType == PitchTier_NonPeriodicLineType::blank;
    auto valueAt = [&](double t) { return f1 + (f2 - f1) * (t - t1) / (t2 - t1); };
    for (long i = first; i <= last; ++i) {
        const double t = Sampled_getXFromIndex(pitch, i);
        // The frame's share of the segment: with t1 = 0.102, dx = 0.01 and a frame at 0.10 s, it
        // is 0.102..0.105 s.
        const double tleft = std::max(t1, t - 0.5 * pitch.dx), tright = std::min(t2, t + 0.5 * pitch.dx);
        if (!(tright > tleft))
            continue;
        if (!Pitch_isVoiced_i(pitch, i)) {
            if (blank)
                continue;
            Graphics_setLineType(g, Graphics_DOTTED);
            Graphics_setLineWidth(g, 0.67 * oldLineWidth);
        } else if (!blank) {
            // Voiced parts are thickened only where dotted lines need the contrast; with blank
            // gaps they keep the current width.
            Graphics_setLineWidth(g, 2.0 * oldLineWidth);
        }
        Graphics_line(g, tleft, valueAt(tleft), tright, valueAt(tright));
        // Restored after each piece, so the widths above always scale the caller's width and the
        // caller gets its settings back.
        Graphics_setLineType(g, oldLineType);
        Graphics_setLineWidth(g, oldLineWidth);
    }
}

void PitchTier_Pitch_draw(const PitchTier &me, const Pitch &pitch, Graphics &g, double tmin, double tmax, double fmin,
                          double fmax, PitchTier_NonPeriodicLineType nonPeriodicLineType, bool garnish) {
    if (nonPeriodicLineType == PitchTier_NonPeriodicLineType::normal)
        return PitchTier_draw(me, g, tmin, tmax, fmin, fmax, garnish);
    Function_defaultRange(me, tmin, tmax);
    Graphics_setWindow(g, tmin, tmax, fmin, fmax);
    Graphics_setInnerViewport(g);
    const long n = me.numberOfPoints();
    auto segment = [&](double t1, double f1, double t2, double f2) {
        PitchTier_Pitch_drawSegment(pitch, g, t1, f1, t2, f2, nonPeriodicLineType);
    };
    if (n > 0) {
        // Clipping ends with this block, before the outer viewport returns and the axes are drawn.
        const Graphics_ClipToWindow clip(g);
        const long imin = AnyTier_timeToHighIndex(me, tmin), imax = AnyTier_timeToLowIndex(me, tmax);
        // No point lies in the window, so the contour there is a single straight line, sloping
        // between two points or level beyond the ends.
        if (imax < imin) {
            segment(tmin, RealTier_getValueAtTime(me, tmin), tmax, RealTier_getValueAtTime(me, tmax));
        } else {
            // Each point draws the segment to its right, and the first one in the window also the
            // piece to its left. With points at 1, 2, 3 s and a window of 1.5..2.5 s, the point at
            // 2 s draws both 1.5..2 and 2..2.5.
            for (long i = imin; i <= imax; ++i) {
                const RealPoint &point = me.point(i);
                Graphics_paintCircleMm(g, point.time, point.value, 1.0);
                if (i == 1)
                    segment(tmin, point.value, point.time, point.value);
                else if (i == imin)
                    segment(tmin, RealTier_getValueAtTime(me, tmin), point.time, point.value);
                if (i == n)
                    segment(point.time, point.value, tmax, point.value);
                else if (i == imax)
                    segment(point.time, point.value, tmax, RealTier_getValueAtTime(me, tmax));
                else
                    segment(point.time, point.value, me.point(i + 1).time, me.point(i + 1).value);
            }
        }
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Time (s)");
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_textLeft(g, true, "Frequency (Hz)");
    }
}
