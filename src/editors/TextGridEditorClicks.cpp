// Clicks and drags in the tiers of the TextGrid editor.

#include "editors/FunctionEditorInternal.h"
#include "editors/TextGridEditor.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/melder/Messages.h"

#include <cmath>
#include <vector>

namespace {

constexpr double nearness = 1.5;  // mm

double horizontalMm(const TextGridEditor *me, double t1, double t2) {
    return std::fabs(Graphics_horizontalWcToMm(*me->graphics, t2 - t1));
}

/// Follows the button until it is released.
void waitForRelease(TextGridEditor *me) {
    double x, y;
    while (FunctionEditor_mouseStillDown(me))
        FunctionEditor_mouseLocation(me, x, y);
}

void drawDragMarks(TextGridEditor *me, const std::vector<bool> &marked, double xw) {
    Graphics &g = *me->graphics;
    const long n = me->grid().numberOfTiers();
    const double soundY = me->soundY();
    Graphics_setLineWidth(g, 7.0);
    for (long i = 1; i <= n; i++)
        if (marked[i])
            Graphics_line(g, xw, soundY * (1.0 - double(i) / n), xw, soundY * (1.0 - double(i - 1) / n));
    Graphics_setLineWidth(g, 1.0);
    Graphics_line(g, xw, 0.0, xw, 1.01);
    Graphics_textFormatted(g, xw, 1.01, "{:f}", xw);
}

/// The tiers whose boundary or point at x0 moves (the clicked tier; with Shift, or without it as the setting says, all
/// tiers that have one there), and the range left..right that the intervals on both sides of the boundaries leave.
std::vector<bool> draggedTiers(TextGridEditor *me, double x0, long clickedTier, bool shift, double &left,
                               double &right) {
    TextGrid &tg = me->grid();
    const long n = tg.numberOfTiers();
    std::vector<bool> marked(n + 1, false);
    left = me->tmin, right = me->tmax;
    for (long i = 1; i <= n; i++) {
        if (!(i == clickedTier || shift == (me->shiftDragMultiple != 0)))
            continue;
        if (IntervalTier *tier = tg.intervalTier(i)) {
            if (long b = IntervalTier_findBoundary(*tier, x0)) {
                marked[i] = true;
                left = std::max(left, tier->interval(b - 1).xmin);
                right = std::min(right, tier->interval(b).xmax);
            }
        } else if (TextTier *tier = tg.textTier(i)) {
            marked[i] = AnyTier_hasPoint(*tier, x0) != 0;
        }
    }
    return marked;
}

/// Draws the marks where the mouse is until its button goes up; xw, yw is where it went up.
void followMouse(TextGridEditor *me, const std::vector<bool> &marked, double &xw, double &yw) {
    Graphics &g = *me->graphics;
    Graphics_xorOn(g, Graphics_MAGENTA);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
    drawDragMarks(me, marked, xw);
    Graphics_flushDrawing(g);
    while (FunctionEditor_mouseStillDown(me)) {
        drawDragMarks(me, marked, xw);
        FunctionEditor_mouseLocation(me, xw, yw);
        drawDragMarks(me, marked, xw);
        Graphics_flushDrawing(g);
    }
    drawDragMarks(me, marked, xw);
    Graphics_xorOff(g);
    Graphics_flushDrawing(g);
}

/// Where a drop at xw, yw lands: on a mark near it of the unmarked tier under it, or on an end of the selection near it
/// that the dragged mark (at x0) was not.
double snappedDrop(TextGridEditor *me, const std::vector<bool> &marked, double x0, double xw, double yw) {
    const TextGrid &tg = me->grid();
    const long dropTier = TextGridEditor_tierFromY(me, yw);
    if (yw > 0.0 && yw < me->soundY() && dropTier >= 1 && !marked[dropTier]) {
        if (const IntervalTier *tier = tg.intervalTier(dropTier)) {
            for (long j = 1; j < tier->numberOfIntervals(); j++)
                if (horizontalMm(me, xw, tier->interval(j).xmax) < nearness)
                    xw = tier->interval(j).xmax;
        } else if (const TextTier *tier = tg.textTier(dropTier)) {
            for (long k = 1; k <= tier->points.size(); k++)
                if (horizontalMm(me, xw, tier->point(k).time) < nearness)
                    xw = tier->point(k).time;
        }
    } else if (x0 != me->selectionStart && horizontalMm(me, xw, me->selectionStart) < nearness) {
        xw = me->selectionStart;
    } else if (x0 != me->selectionEnd && horizontalMm(me, xw, me->selectionEnd) < nearness) {
        xw = me->selectionEnd;
    }
    return xw;
}

/// Moves the boundaries and points at x0 of the marked tiers to xw; a point stays where another point is.
void moveMarks(TextGridEditor *me, const std::vector<bool> &marked, double x0, double xw) {
    TextGrid &tg = me->grid();
    for (long i = 1; i <= tg.numberOfTiers(); i++) {
        if (!marked[i])
            continue;
        if (IntervalTier *tier = tg.intervalTier(i)) {
            if (long b = IntervalTier_findBoundary(*tier, x0)) {
                tier->interval(b - 1).xmax = xw;
                tier->interval(b).xmin = xw;
            }
        } else if (TextTier *tier = tg.textTier(i)) {
            const long k = AnyTier_hasPoint(*tier, x0);
            if (k == 0)
                continue;
            if (AnyTier_hasPoint(*tier, xw)) {
                Melder_warning("Cannot drop point on an existing point.");
                continue;
            }
            // Removed and added again, so that the points stay in time order.
            const OptionalText mark = tier->point(k).mark;
            AnyTier_removePoint(*tier, k);
            TextTier_addPoint(*tier, xw, mark);
        }
    }
}

/// The boundary or point of the tier nearest to time x (NaN when it has none), and whether a boundary is inner (not the
/// start of the first interval nor the end of the last). False when x lies in none of an interval tier's intervals.
bool nearestMark(const TextGrid &tg, long tier, double x, double &tnear, bool &inner) {
    if (const IntervalTier *intervals = tg.intervalTier(tier)) {
        const long j = IntervalTier_getIntervalAtTime(*intervals, x);
        if (j == 0)
            return false;
        const TextInterval &interval = intervals->interval(j);
        const bool right = x > 0.5 * (interval.xmin + interval.xmax);
        const long b = right ? j + 1 : j;
        tnear = right ? interval.xmax : interval.xmin;
        inner = b >= 2 && b <= intervals->numberOfIntervals();
    } else if (const TextTier *points = tg.textTier(tier)) {
        if (long k = AnyTier_timeToNearestIndex(*points, x))
            tnear = points->point(k).time;
    }
    return true;
}

/// Whether a press at x, y becomes a drag: the mouse moves more than 1.5 mm away before the button goes up. Returns
/// as soon as it does.
bool becomesDrag(TextGridEditor *me, double x, double y) {
    while (FunctionEditor_mouseStillDown(me)) {
        double xm = x, ym = y;
        FunctionEditor_mouseLocation(me, xm, ym);
        xm = std::clamp(xm, me->windowStart, me->windowEnd);
        if (horizontalMm(me, xm, x) > nearness)
            return true;
    }
    return false;
}

}  // namespace

void TextGridEditor_drag(TextGridEditor *me, double x0, long clickedTier, bool shift) {
    double left, right;
    const std::vector<bool> marked = draggedTiers(me, x0, clickedTier, shift, left, right);
    double xw = x0, yw = 0.0;
    followMouse(me, marked, xw, yw);
    if (!(xw > me->windowStart && xw < me->windowEnd))
        return;
    xw = snappedDrop(me, marked, x0, xw, yw);
    if (xw <= left || xw >= right) {
        Melder_beep();
        return;
    }
    Editor_rememberForUndo(me, "Drag");
    moveMarks(me, marked, x0, xw);
    if (x0 == me->selectionStart)
        me->selectionStart = xw;
    if (x0 == me->selectionEnd)
        me->selectionEnd = xw;
    if (me->selectionStart > me->selectionEnd)
        std::swap(me->selectionStart, me->selectionEnd);
    FunctionEditor_marksChanged(me);
    Editor_broadcastChange(me);
}

bool TextGridEditor::click(double x, double y, bool shift) {
    const double soundTop = soundY();
    TextGrid &tg = grid();
    const long n = tg.numberOfTiers();
    if (y > soundTop) {
        SpectrogramPane &spectrogram = analyses.spectrogram;
        if ((spectrogram.show || analyses.formant.show) && y < 0.5 * (soundTop + 1.0))
            spectrogram.cursor = spectrogram.viewFrom +
                                 2.0 * (y - soundTop) / (1.0 - soundTop) * (spectrogram.viewTo - spectrogram.viewFrom);
        FunctionEditor::click(x, y, shift);
        return true;
    }
    if (n == 0 || x <= windowStart || x >= windowEnd)
        return false;
    const long clicked = TextGridEditor_tierFromY(this, y);
    double cmin, cmax;
    TextGridEditor_boundsAroundTime(this, clicked, x, cmin, cmax);
    double tnear = NAN;
    bool inner = true;
    const IntervalTier *intervals = tg.intervalTier(clicked);
    if (!nearestMark(tg, clicked, x, tnear, inner)) {
        selectedTier = clicked;
        return true;
    }
    const bool near = std::isfinite(tnear) && horizontalMm(this, x, tnear) < nearness;
    Graphics &g = *graphics;
    const double h = Graphics_verticalMmToWc(g, 1.5);
    const double circleY = soundTop * double(n + 1 - clicked) / n - h;
    const bool inCircle =
        selectionStart == selectionEnd && Graphics_distanceWcToMm(g, x, y, selectionStart, circleY) < nearness;
    const bool dragged = becomesDrag(this, x, y);
    if (!near) {
        if (inCircle) {
            if (TextGridEditor_insertBoundaryOrPoint(this, clicked, selectionStart, false)) {
                selectedTier = clicked;
                FunctionEditor_marksChanged(this);
                Editor_broadcastChange(this);
            }
            if (dragged)
                waitForRelease(this);
            return false;
        }
        if (intervals)
            selectionStart = cmin, selectionEnd = cmax;
    } else if (!intervals || inner) {
        if (dragged) {
            selectedTier = clicked;
            TextGridEditor_drag(this, tnear, clicked, shift);
            return false;
        }
        if (shift) {
            if (0.5 * (selectionStart + selectionEnd) < tnear)
                selectionEnd = tnear;
            else
                selectionStart = tnear;
        } else {
            selectionStart = selectionEnd = tnear;
        }
    }
    selectedTier = clicked;
    if (dragged)
        waitForRelease(this);
    return true;
}
