/*
 * Draws lines, polygons, sampled functions, boxes, circles and arcs. A drawing call typically
 * converts world coordinates to device ones, passes them to a `v_` device operation and records
 * the world values, so that a replay can convert them afresh. While a clip guard is alive,
 * polylines, lines, filled areas and plain rectangles are cut first, so the record holds what was
 * drawn; circles, ellipses and rectangles sized in millimetres are kept whole or dropped by their
 * centre. Polylines, filled areas and functions share one static point buffer, so the points of
 * one drawing must be used up before the next begins.
 */
#include "graphics/Primitives.h"

#include "graphics/Recording.h"
#include "sys/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace {

/// The world window as the rectangle that a `Graphics_ClipToWindow` cuts drawings to.
struct ClipBox {
    double x1, x2, y1, y2;  // x1 <= x2, y1 <= y2
    /// The same edges rounded outward to single precision. Points are recorded as floats, so a value held inside the
    /// window in double precision may lie outside it by a rounding; it counts as inside.
    double outerX1, outerX2, outerY1, outerY2;
    // Tests against the outer edges, whereas cutting goes by the exact ones. NaN counts as
    // outside, since comparisons with it fail.
    bool contains(double x, double y) const { return x >= outerX1 && x <= outerX2 && y >= outerY1 && y <= outerY2; }
};

/// The box to cut to, or none when no guard is alive or the window is not a finite rectangle.
std::optional<ClipBox> clipBox(const Graphics &me) {
    if (me.clipToWindow <= 0)
        return std::nullopt;
    // A window may run backwards, so the edges are sorted: a window from 10 to 2 gives x1 = 2 and
    // x2 = 10.
    const double x1 = std::min(me.windowX1, me.windowX2), x2 = std::max(me.windowX1, me.windowX2);
    const double y1 = std::min(me.windowY1, me.windowY2), y2 = std::max(me.windowY1, me.windowY2);
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return std::nullopt;
    constexpr float lowest = -std::numeric_limits<float>::infinity(), highest = -lowest;
    // The cast may round an edge inward, and one step outward makes up for it. The float nearest
    // to 0.1 lies just above 0.1, so as a lower edge it is moved to the float just below.
    auto down = [&](double edge) { return static_cast<double>(std::nextafter(static_cast<float>(edge), lowest)); };
    auto up = [&](double edge) { return static_cast<double>(std::nextafter(static_cast<float>(edge), highest)); };
    return ClipBox{x1, x2, y1, y2, down(x1), up(x2), down(y1), up(y2)};
}

// Only x sets the number of points, so y must be at least as long. An empty list counts as inside.
bool allInside(const ClipBox &box, std::span<const float> x, std::span<const float> y) {
    for (size_t i = 0; i < x.size(); i++)
        if (!box.contains(x[i], y[i]))
            return false;
    return true;
}

/// The part of the segment from (x1, y1) to (x2, y2) inside the box, as the fractions t0 <= t1 of the way along it
/// where it enters and leaves; false when no part lies inside, or only a point of a segment that has a length (one
/// that touches an edge from outside).
bool clipSegment(const ClipBox &box, double x1, double y1, double x2, double y2, double &t0, double &t1) {
    t0 = 0.0;
    t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    // Each edge as p t <= q: the segment runs outward where p > 0 and inward where p < 0.
    const double p[4] = {-dx, dx, -dy, dy};
    // For a box from 0 to 10 and a segment from x = -5 to x = 15, p[0] = -20 and q[0] = -5 put the
    // entry at 0.25, and p[1] = 20 and q[1] = 15 put the exit at 0.75.
    const double q[4] = {x1 - box.x1, box.x2 - x1, y1 - box.y1, box.y2 - y1};
    for (int k = 0; k < 4; k++) {
        // Coordinates that are infinite or NaN, or so far apart that the difference overflows,
        // have no usable crossing fraction, so the segment is given up.
        if (!(std::isfinite(p[k]) && std::isfinite(q[k])))
            return false;
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;  // parallel to the edge and outside it
        } else {
            const double t = q[k] / p[k];
            // Edges that are entered can only raise t0 and edges that are left can only lower t1,
            // so the order of the four does not matter. Once t0 passes t1, the segment misses the
            // box.
            if (p[k] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    return t0 < t1 || (t0 == t1 && dx == 0.0 && dy == 0.0);
}

/// The same, where an end that the box contains is kept as it is (t0 = 0 or t1 = 1), and a segment whose ends it
/// both contains is kept whole.
bool cutSegment(const ClipBox &box, double x1, double y1, double x2, double y2, double &t0, double &t1) {
    // A recorded point may lie a rounding outside the exact edge. Were it cut there, replaying
    // would shift points and break a polyline into pieces; settling the ends by `contains` first
    // keeps it whole.
    const bool startInside = box.contains(x1, y1), endInside = box.contains(x2, y2);
    if (startInside && endInside) {
        t0 = 0.0;
        t1 = 1.0;
        return true;
    }
    if (!clipSegment(box, x1, y1, x2, y2, t0, t1))
        return false;
    // The exact edges may have moved an end that counts as inside. With the fraction put back to 0
    // or 1, the callers take the original coordinates instead of interpolated ones.
    if (startInside)
        t0 = 0.0;
    if (endInside)
        t1 = 1.0;
    return true;
}

/// The runs of a polyline inside the box, each handed to `draw` as its points; points of the polyline that lie
/// inside are kept as they are, and the runs begin and end where the polyline crosses the box's edges.
template <class Draw>
void forEachRunInside(const ClipBox &box, std::span<const float> x, std::span<const float> y, const Draw &draw) {
    std::vector<float> runX, runY;
    // A run of fewer than two points makes no line and is dropped. The vectors are reused for the
    // next run, so `draw` must not keep the spans it gets.
    auto flush = [&] {
        if (runX.size() >= 2)
            draw(std::span<const float>(runX), std::span<const float>(runY));
        runX.clear();
        runY.clear();
    };
    // Take a box from 0 to 10 and a polyline through x = 5, 15, 5 at a height inside it. The first
    // segment leaves at t1 = 0.5 and ends the run 5, 10; the second enters at t0 = 0.5 and starts
    // the run 10, 5.
    for (size_t i = 0; i + 1 < x.size(); i++) {
        double t0 = 0.0, t1 = 1.0;
        if (!cutSegment(box, x[i], y[i], x[i + 1], y[i + 1], t0, t1)) {
            flush();
            continue;
        }
        if (t0 > 0.0)
            flush();
        // Only the first segment of a run adds its start, since a later one starts at the point
        // that the previous one added last.
        if (runX.empty()) {
            runX.push_back(t0 > 0.0 ? static_cast<float>(x[i] + t0 * (x[i + 1] - x[i])) : x[i]);
            runY.push_back(t0 > 0.0 ? static_cast<float>(y[i] + t0 * (y[i + 1] - y[i])) : y[i]);
        }
        // A vertex is copied and not interpolated at t1 = 1, because adding the rounded difference
        // back to x[i] may miss x[i + 1] by a rounding.
        runX.push_back(t1 < 1.0 ? static_cast<float>(x[i] + t1 * (x[i + 1] - x[i])) : x[i + 1]);
        runY.push_back(t1 < 1.0 ? static_cast<float>(y[i] + t1 * (y[i + 1] - y[i])) : y[i + 1]);
        if (t1 < 1.0)
            flush();
    }
    flush();
}

/// The polygon cut to the box, one edge of the box at a time; empty when nothing of it lies inside.
void clipPolygon(const ClipBox &box, std::span<const float> x, std::span<const float> y, std::vector<float> &outX,
                 std::vector<float> &outY) {
    // This is Sutherland-Hodgman clipping: a pass cuts the result of the previous pass along one
    // more edge. A concave polygon that falls apart into several pieces still comes out as one
    // outline, the pieces being joined along the edge of the box.
    outX.assign(x.begin(), x.end());
    outY.assign(y.begin(), y.end());
    std::vector<float> inX, inY;
    for (int edge = 0; edge < 4 && !outX.empty(); edge++) {
        // The signed distance inside the edge, non-negative for a point on its inner side.
        auto inside = [&](double px, double py) {
            switch (edge) {
            case 0: return px - box.x1;
            case 1: return box.x2 - px;
            case 2: return py - box.y1;
            default: return box.y2 - py;
            }
        };
        // The result of the last pass becomes the input of this one, and the old input vectors are
        // emptied to take the new result.
        inX.swap(outX);
        inY.swap(outY);
        outX.clear();
        outY.clear();
        const size_t n = inX.size();
        for (size_t i = 0; i < n; i++) {
            // The last point is paired with the first, so the polygon is closed without repeating
            // a point.
            const size_t j = (i + 1) % n;
            const double di = inside(inX[i], inY[i]), dj = inside(inX[j], inY[j]);
            // The vertex goes in before the crossing that follows it on the way to point j, which
            // keeps the outline in order.
            if (di >= 0.0) {
                outX.push_back(inX[i]);
                outY.push_back(inY[i]);
            }
            // A crossing is added only where the two ends lie on different sides; a point exactly
            // on the edge counts as inside. An end at infinity or NaN gives no crossing.
            if ((di >= 0.0) != (dj >= 0.0) && std::isfinite(di) && std::isfinite(dj)) {
                // The distances differ in sign here, so the divisor is not 0: di = 3 and dj = -1
                // give t = 0.75, three quarters of the way to point j.
                const double t = di / (di - dj);
                outX.push_back(static_cast<float>(inX[i] + t * (inX[j] - inX[i])));
                outY.push_back(static_cast<float>(inY[i] + t * (inY[j] - inY[i])));
            }
        }
    }
}

}  // namespace

// Without a box to cut to, every point counts as inside, NaN too.
bool Graphics_isInClipWindow(const Graphics &me, double x, double y) {
    const auto box = clipBox(me);
    return !box || box->contains(x, y);
}

void Graphics_setLineType(Graphics &me, int lineType) {
    me.lineType = lineType;
    Graphics_recordValues(me, Graphics_SET_LINE_TYPE, {static_cast<double>(lineType)});
}

void Graphics_setLineWidth(Graphics &me, double lineWidth) {
    // NaN is caught first because std::clamp would let it through, as comparisons with it fail.
    // The record gets the clamped width, not the argument.
    me.lineWidth =
        std::isnan(lineWidth) ? 1.0f : static_cast<float>(std::clamp(lineWidth, 0.0, Graphics_maximumLineWidth));
    Graphics_recordValues(me, Graphics_SET_LINE_WIDTH, {me.lineWidth});
}

int Graphics_getLineType(const Graphics &me) {
    return me.lineType;
}

double Graphics_getLineWidth(const Graphics &me) {
    return me.lineWidth;
}

// The returned reference is to storage shared by drawPoints and drawFunction. Another call resizes
// it and lets its points be overwritten, so a caller must have drawn them by then.
static std::vector<Graphics_DevicePoint> &pointBuffer(size_t n) {
    static std::vector<Graphics_DevicePoint> buffer;  // the drawing layer is single-threaded
    buffer.resize(n);
    return buffer;
}

static void drawPoints(Graphics &me, std::span<const float> x, std::span<const float> y, bool fill) {
    auto &points = pointBuffer(x.size());
    for (size_t i = 0; i < x.size(); i++)
        points[i] = Graphics_worldToDevice(me, x[i], y[i]);
    if (fill)
        me.v_fillArea(points);
    else
        me.v_polyline(points);
}

static void recordPoints(Graphics &me, int opcode, std::span<const float> x, std::span<const float> y) {
    if (me.recording) {
        // The count in the head covers the y values as well, though only n and the x values are
        // passed here. Nothing may be recorded between this call and the insertion below. Three
        // points make 7 arguments: 3, three x and three y.
        me.appendRecord(opcode, {static_cast<float>(x.size())}, x, 2 * x.size() + 1);
        me.record.insert(me.record.end(), y.begin(), y.end());
    }
}

static void polylineUncut(Graphics &me, std::span<const float> x, std::span<const float> y) {
    const size_t n = x.size();
    drawPoints(me, x, y, false);
    if (!me.recording)
        return;
    // A record holds the number of points and then two values for each point.
    constexpr size_t maximumPoints = (Graphics_MAXIMUM_RECORD_ARGUMENTS - 1) / 2;
    // The line is drawn in one go, but its record is split, and neighbouring pieces share a point
    // so that the replayed line has no gap. With 100 points to a record, 250 points would go in as
    // 0..99, 99..198 and 198..249.
    for (size_t first = 0;; first += maximumPoints - 1) {
        const size_t count = std::min(maximumPoints, n - first);
        recordPoints(me, Graphics_POLYLINE, x.subspan(first, count), y.subspan(first, count));
        if (first + count >= n)
            break;
    }
}

void Graphics_polyline(Graphics &me, std::span<const float> x, std::span<const float> y) {
    const size_t n = std::min(x.size(), y.size());
    if (n == 0)
        return;
    const auto box = clipBox(me);
    // The box is convex, so a polyline whose points all lie inside cannot leave it between them
    // and needs no cutting. Otherwise every run inside is drawn and recorded as a polyline of its
    // own.
    if (box && !allInside(*box, x.first(n), y.first(n)))
        return forEachRunInside(
            *box, x.first(n), y.first(n),
            [&](std::span<const float> runX, std::span<const float> runY) { polylineUncut(me, runX, runY); });
    polylineUncut(me, x.first(n), y.first(n));
}

void Graphics_line(Graphics &me, double x1, double y1, double x2, double y2) {
    if (const auto box = clipBox(me)) {
        double t0, t1;
        if (!cutSegment(*box, x1, y1, x2, y2, t0, t1))
            return;
        // The start is saved because x1 and y1 may be overwritten before the end is worked out
        // from them.
        const double startX = x1, startY = y1, dx = x2 - x1, dy = y2 - y1;
        if (t0 > 0.0)
            x1 = startX + t0 * dx, y1 = startY + t0 * dy;
        if (t1 < 1.0)
            x2 = startX + t1 * dx, y2 = startY + t1 * dy;
    }
    const Graphics_DevicePoint points[2] = {Graphics_worldToDevice(me, x1, y1), Graphics_worldToDevice(me, x2, y2)};
    me.v_polyline(points);
    Graphics_recordValues(me, Graphics_LINE, {x1, y1, x2, y2});
}

static void arrowDevice(Graphics &me, Graphics_DevicePoint a, Graphics_DevicePoint b) {
    // Device y runs downward on a screen, so the difference is turned round there, and the angle
    // runs counterclockwise in both cases.
    const double dx = b.x - a.x, dy = me.screen ? a.y - b.y : b.y - a.y;
    const double angle = std::atan2(dy, dx) * (180.0 / std::numbers::pi);
    // NOLINTNEXTLINE(bugprone-integer-division): printed heads are whole device units
    const double size = me.screen ? me.resolution * 10.0 / 72.0 : me.resolution / 10;
    // The shaft stops short of the tip so that its blunt end stays under the head. On a screen
    // with a resolution of 144 the size is 20, and the shaft ends 14 units before the tip.
    const double pullBack = (me.screen ? 0.7 : 0.6) * size;
    const double radians = (angle - 180.0) * (std::numbers::pi / 180.0);
    const Graphics_DevicePoint shaft[2] = {
        a,
        {Graphics_toDevice(b.x + pullBack * std::cos(radians)),
         Graphics_toDevice(b.y + (me.screen ? -1.0 : 1.0) * pullBack * std::sin(radians))}};
    me.v_polyline(shaft);
    me.v_arrowHead(b.x, b.y, angle);
}

void Graphics_arrow(Graphics &me, double x1, double y1, double x2, double y2) {
    arrowDevice(me, Graphics_worldToDevice(me, x1, y1), Graphics_worldToDevice(me, x2, y2));
    Graphics_recordValues(me, Graphics_ARROW, {x1, y1, x2, y2});
}

void Graphics_fillArea(Graphics &me, std::span<const float> x, std::span<const float> y) {
    size_t n = std::min(x.size(), y.size());
    if (n == 0)
        return;
    std::vector<float> cutX, cutY;
    if (const auto box = clipBox(me); box && !allInside(*box, x.first(n), y.first(n))) {
        clipPolygon(*box, x.first(n), y.first(n), cutX, cutY);
        if (cutX.empty())
            return;
        // The spans now view the local vectors, which last until the function returns, so drawing
        // and recording both use the cut polygon.
        x = cutX;
        y = cutY;
        n = cutX.size();
    }
    drawPoints(me, x.first(n), y.first(n), true);
    // A polygon cannot be cut into records that share points; one so large is drawn but not recorded.
    if (2 * n + 1 <= static_cast<size_t>(Graphics_MAXIMUM_RECORD_ARGUMENTS))
        recordPoints(me, Graphics_FILL_AREA, x.first(n), y.first(n));
}

/// The device columns of a function: at most two points per column, as the extremes of its samples. `y(i)` is
/// sample i, and `extremes(first, last)` the lowest and highest of samples first..last.
template <class Samples, class Extremes>
static void drawFunction(Graphics &me, const Samples &y, const Extremes &extremes, long i1, long i2, double x1,
                         double x2) {
    // Both callers have made sure that i2 is above i1, so n - 1 is at least 1 and can divide.
    const long n = i2 - i1 + 1;
    const double dx = (x2 - x1) / (n - 1);
    // Folds the spacing of the samples and the world transform into device x = offset + i * step.
    // With i1 = 0, dx = 1, x1 = 0, scaleX = 50 and deltaX = 100, the step is 50 and sample 2 lands
    // at 200.
    const double offset = (x1 - i1 * dx) * me.scaleX + me.deltaX, step = dx * me.scaleX;
    // Values beyond the window are flattened onto its lower or upper edge, whether or not a clip
    // guard is alive. The two ends are sorted below because device y may run either way.
    const int clipA = Graphics_toDevice(me.deltaY + me.scaleY * me.windowY1);
    const int clipB = Graphics_toDevice(me.deltaY + me.scaleY * me.windowY2);
    const int clipLow = std::min(clipA, clipB), clipHigh = std::max(clipA, clipB);
    auto deviceY = [&](double value) {
        return std::clamp(Graphics_toDevice(me.deltaY + me.scaleY * value), clipLow, clipHigh);
    };
    const int ix1 = Graphics_toDevice(offset + i1 * step), ix2 = Graphics_toDevice(offset + i2 * step);
    const long columns = std::labs(static_cast<long>(ix2) - ix1) + 1;
    // Up to two samples a column are drawn as they are, since taking extremes would save no
    // points. Over 400 columns, 800 samples go this way and 1000 are reduced.
    if (n <= 2 * columns) {
        auto &points = pointBuffer(static_cast<size_t>(n));
        for (long i = i1; i <= i2; i++)
            points[i - i1] = {Graphics_toDevice(offset + i * step), deviceY(y(i))};
        me.v_polyline(points);
        return;
    }
    // When the device x falls with rising sample number, as in a window that runs backwards, the
    // columns are walked from right to left.
    const int direction = ix2 >= ix1 ? 1 : -1;
    const double samplesPerColumn = step == 0.0 ? 0.0 : 1.0 / std::abs(step);
    // The sample that many samples after i1, or i2 for one beyond i2 or none at all (a step of no finite size).
    auto sampleAt = [&](double samplesAfterFirst) {
        const double sample = i1 + samplesAfterFirst;
        return sample < static_cast<double>(i2) ? static_cast<long>(sample) : i2;
    };
    auto &points = pointBuffer(static_cast<size_t>(2 * columns));
    size_t npoints = 0;
    double previousMinimum = 0.0;
    for (long k = 0; k < columns; k++) {
        const int x = ix1 + direction * static_cast<int>(k);
        // With a step of 0 there is a single column, which takes the whole range of samples.
        long first = step == 0.0 ? i1 : sampleAt(k * samplesPerColumn);
        // A column ends on the sample where the next one starts, which keeps the curve joined. At
        // 2.5 samples a column, column 0 reads i1..i1+2 and column 1 reads i1+2..i1+5.
        long last = step == 0.0 ? i2 : sampleAt((k + 1) * samplesPerColumn);
        const auto [minimum, maximum] = extremes(first, last);
        const int yMinimum = deviceY(minimum), yMaximum = deviceY(maximum);
        if (k == 0) {
            // No earlier point tells where to start in the first column, so its trend decides: a
            // rising one is drawn from low to high.
            if (y(first) < y(last)) {
                points[npoints++] = {x, yMinimum};
                points[npoints++] = {x, yMaximum};
            } else {
                points[npoints++] = {x, yMaximum};
                points[npoints++] = {x, yMinimum};
            }
        } else if (yMinimum == points[npoints - 1].y) {
            // The line already stands at this column's minimum, so one point for the other extreme
            // is enough. The branch below does the same for the maximum.
            points[npoints++] = {x, yMaximum};
        } else if (yMaximum == points[npoints - 1].y) {
            points[npoints++] = {x, yMinimum};
        } else if (minimum > previousMinimum) {
            // A minimum above that of the previous column is taken as a rising curve, drawn from
            // low to high, and otherwise the order is reversed. The column covers the same height
            // either way; only the link from the previous column differs.
            points[npoints++] = {x, yMinimum};
            points[npoints++] = {x, yMaximum};
        } else {
            points[npoints++] = {x, yMaximum};
            points[npoints++] = {x, yMinimum};
        }
        previousMinimum = minimum;
    }
    if (npoints >= 2)
        me.v_polyline(std::span<const Graphics_DevicePoint>(points.data(), npoints));
}

/// The most samples that one function record holds.
constexpr long maximumFunctionSamples = Graphics_MAXIMUM_RECORD_ARGUMENTS - 3;

/// Appends a function record of samples i1..i2 whose samples are still to be filled in; where sample i goes.
static float *reserveFunctionRecord(Graphics &me, long i1, long i2, double x1, double x2) {
    const long n = i2 - i1 + 1;
    const size_t start = me.record.size();
    // Five values precede the samples: opcode, argument count, number of samples and the two x
    // ends, in the order that a replay reads them. For 100 samples the count is 103 and the record
    // grows by 105.
    me.record.resize(start + 5 + static_cast<size_t>(n));
    float *head = me.record.data() + start;
    head[0] = static_cast<float>(Graphics_FUNCTION);
    head[1] = static_cast<float>(3 + n);
    head[2] = static_cast<float>(n);
    head[3] = static_cast<float>(x1);
    head[4] = static_cast<float>(x2);
    // Shifted by i1 so that it can be indexed with the sample number itself. It holds only until
    // the record grows again, so nothing may be appended before the samples are filled in.
    return head + 5 - i1;
}

/// Records samples i1..i2 as function records of at most `maximumFunctionSamples` each, neighbours sharing a sample.
static void recordFunctionInPieces(Graphics &me, std::span<const float> y, long i1, long i2, double x1, double x2) {
    const double dx = (x2 - x1) / (i2 - i1);
    for (long first = i1;; first += maximumFunctionSamples - 1) {
        const long last = std::min(first + maximumFunctionSamples - 1, i2);
        // The ends of a piece follow from its sample numbers, so the pieces line up with the
        // whole: of samples 0..10 over 0..1, a piece of samples 4..8 spans 0.4..0.8.
        me.appendRecord(Graphics_FUNCTION,
                        {static_cast<float>(last - first + 1), static_cast<float>(x1 + (first - i1) * dx),
                         static_cast<float>(x1 + (last - i1) * dx)},
                        y.subspan(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
        if (last >= i2)
            break;
    }
}

void Graphics_function(Graphics &me, std::span<const float> y, long i1, long i2, double x1, double x2) {
    // One sample alone has no width to be spread over and draws nothing. A range that reaches
    // outside y is refused as a whole, not cut to the part that exists.
    if (i2 <= i1 || me.scaleX == 0.0 || i1 < 0 || i2 >= static_cast<long>(y.size()))
        return;
    const long n = i2 - i1 + 1;
    /*
        A recording keeps the samples. When they fit in one record, they are copied while the extremes are sought,
        so that a waveform of millions of samples is read once; what the drawing did not scan is copied after it.
    */
    float *copy = me.recording && n <= maximumFunctionSamples ? reserveFunctionRecord(me, i1, i2, x1, x2)
                                                              : nullptr;  // copy[i] receives sample i
    // Samples i1 up to and including this one are in the record, without gaps. The lambda below
    // keeps this true, and the copy at the end relies on it.
    long copiedUpTo = i1 - 1;
    auto extremes = [&](long first, long last) {
        // Four independent chains: a waveform of millions of samples is drawn at the speed of reading it.
        float low[4], high[4];
        // The chains all start from a sample of the range, so a chain that gets no further samples
        // cannot falsify the combined extremes.
        std::fill_n(low, 4, y[first]);
        std::fill_n(high, 4, y[first]);
        // Copying needs a range that joins or overlaps what is already copied and reaches beyond
        // it; after a gap, `copiedUpTo` would claim samples that were never written.
        const bool copying = copy && first <= copiedUpTo + 1 && last > copiedUpTo;
        // The first column starts on a sample not yet copied. A later one normally starts on the
        // border sample that it shares with the previous column, which is in the record already.
        if (copying && first == copiedUpTo + 1)
            copy[first] = y[first];
        long i = first + 1;
        if (copying) {
            // Samples that were copied before still count for the extremes but are not written
            // again.
            for (; i <= copiedUpTo; i++) {
                low[0] = y[i] < low[0] ? y[i] : low[0];
                high[0] = y[i] > high[0] ? y[i] : high[0];
            }
            for (; i + 3 <= last; i += 4)
                for (int k = 0; k < 4; k++) {
                    const float value = y[i + k];
                    copy[i + k] = value;
                    low[k] = value < low[k] ? value : low[k];
                    high[k] = value > high[k] ? value : high[k];
                }
            for (; i <= last; i++) {
                copy[i] = y[i];
                low[0] = y[i] < low[0] ? y[i] : low[0];
                high[0] = y[i] > high[0] ? y[i] : high[0];
            }
            copiedUpTo = last;
        } else {
            for (; i + 3 <= last; i += 4)
                for (int k = 0; k < 4; k++) {
                    const float value = y[i + k];
                    low[k] = value < low[k] ? value : low[k];
                    high[k] = value > high[k] ? value : high[k];
                }
            for (; i <= last; i++) {
                low[0] = y[i] < low[0] ? y[i] : low[0];
                high[0] = y[i] > high[0] ? y[i] : high[0];
            }
        }
        return std::pair<double, double>(std::min({low[0], low[1], low[2], low[3]}),
                                         std::max({high[0], high[1], high[2], high[3]}));
    };
    drawFunction(
        me, [&](long i) { return static_cast<double>(y[i]); }, extremes, i1, i2, x1, x2);
    if (!me.recording)
        return;
    if (!copy) {
        // Recording without a reserved record means that the samples are too many for one, so they
        // are recorded in pieces after the drawing.
        recordFunctionInPieces(me, y, i1, i2, x1, x2);
        return;
    }
    // When drawFunction draws the samples singly it never asks for extremes, so the whole range is
    // copied here; otherwise only what lies beyond the last column, if anything.
    if (copiedUpTo < i2)
        std::copy(y.begin() + (copiedUpTo + 1), y.begin() + (i2 + 1), copy + (copiedUpTo + 1));
}

void Graphics_function16(Graphics &me, std::span<const std::int16_t> samples, bool stereo, long i1, long i2, double x1,
                         double x2) {
    const long stride = stereo ? 2 : 1;
    if (i2 <= i1 || me.scaleX == 0.0 || i1 < 0 || (i2 - i1) * stride >= static_cast<long>(samples.size()))
        return;
    // The span starts at sample i1, unlike that of Graphics_function, which is indexed by the
    // sample number itself. In stereo, every second element is read, so sample i1 + 3 is element
    // 6.
    auto y = [&](long i) { return static_cast<double>(samples[(i - i1) * stride]); };
    auto extremes = [&](long first, long last) {
        double minimum = y(first), maximum = minimum;
        for (long i = first + 1; i <= last; i++) {
            minimum = std::min(minimum, y(i));
            maximum = std::max(maximum, y(i));
        }
        return std::pair<double, double>(minimum, maximum);
    };
    // Only draws: nothing is added to the recording here.
    drawFunction(me, y, extremes, i1, i2, x1, x2);
}

void Graphics_surface(Graphics &me, const Array2DView<const float> &z, long ixmin, long ixmax, double xmin, double xmax,
                      long iymin, long iymax, double ymin, double ymax, double minimum, double maximum) {
    if (ixmin >= ixmax || iymin >= iymax)
        return;
    const double dx = (xmax - xmin) / (ixmax - ixmin), dy = (ymax - ymin) / (iymax - iymin);
    const double heightScale = 0.3 * (maximum - minimum);
    float x[5], y[5];
    auto corner = [&](int k, long i, long j) {
        // Both fractions run from 0 to 1 over the grid. The drawn x is u - v, from -1 to 1, and
        // points further back are raised, at u = v = 1 by 0.6 times the range of values.
        const double u = (j - ixmin) * dx / (xmax - xmin), v = (i - iymin) * dy / (ymax - ymin);
        x[k] = static_cast<float>(u - v);
        y[k] = static_cast<float>(z[i][j] + heightScale * (u + v));
    };
    // The sum s of row and column is the depth of a diagonal of tiles, so nearer tiles paint over
    // farther ones. The bounds on i keep j within ixmin + 1..ixmax. With both ranges 1..3, s = 6,
    // 5, 4 draws 1, 2 and 1 tiles.
    for (long s = iymax + ixmax; s >= iymin + ixmin + 2; s--) {  // back to front
        for (long i = std::max(iymin + 1, s - ixmax); i <= std::min(iymax, s - ixmin - 1); i++) {
            const long j = s - i;
            corner(0, i, j);
            corner(1, i - 1, j);
            corner(2, i - 1, j - 1);
            corner(3, i, j - 1);
            // The first corner is repeated to close the outline; the filled area needs only the
            // four.
            x[4] = x[0];
            y[4] = y[0];
            const double mean = 0.25 * (z[i][j] + z[i - 1][j] + z[i - 1][j - 1] + z[i][j - 1]);
            // The mean height of the four corners gives a grey of 0 at `minimum` and 1 at
            // `maximum`, so the two must differ. Grey 0, set for the outline below, stays in force
            // after the last tile.
            Graphics_setGrey(me, (mean - minimum) / (maximum - minimum));
            Graphics_fillArea(me, std::span<const float>(x, 4), std::span<const float>(y, 4));
            Graphics_setGrey(me, 0.0);
            Graphics_polyline(me, x, y);
        }
    }
}

// The corners as the transform gives them, not sorted: x1 may lie right of x2, and y1 above or
// below y2.
struct DeviceRectangle {
    int x1, x2, y1, y2;
};

static DeviceRectangle toDevice(const Graphics &me, double x1, double x2, double y1, double y2) {
    const auto a = Graphics_worldToDevice(me, x1, y1), b = Graphics_worldToDevice(me, x2, y2);
    return {a.x, b.x, a.y, b.y};
}

void Graphics_rectangle(Graphics &me, double x1, double x2, double y1, double y2) {
    if (const auto box = clipBox(me); box && !(box->contains(x1, y1) && box->contains(x2, y2))) {
        // Cut as a closed line, so that only the parts of the sides that lie inside are drawn and
        // no line appears along the edge of the box. The record then holds polylines and no
        // rectangle.
        const float x[5] = {static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x2),
                            static_cast<float>(x1), static_cast<float>(x1)};
        const float y[5] = {static_cast<float>(y1), static_cast<float>(y1), static_cast<float>(y2),
                            static_cast<float>(y2), static_cast<float>(y1)};
        return Graphics_polyline(me, x, y);
    }
    const auto r = toDevice(me, x1, x2, y1, y2);
    me.v_rectangle(r.x1, r.x2, r.y1, r.y2);
    Graphics_recordValues(me, Graphics_RECTANGLE, {x1, x2, y1, y2});
}

void Graphics_paintRectangle(Graphics &me, double x1, double x2, double y1, double y2) {
    if (const auto box = clipBox(me); box && !(box->contains(x1, y1) && box->contains(x2, y2))) {
        // The overlap of the two rectangles, keeping the order of the corners.
        auto cut = [](double &a, double &b, double low, double high) {
            const bool reversed = a > b;
            // For sides at 8 and -2 in a box from 0 to 10, the overlap is 0..8, and as the order
            // was reversed, a becomes 8 and b becomes 0. Touching at a single coordinate still
            // counts as overlap.
            double from = std::max(std::min(a, b), low), to = std::min(std::max(a, b), high);
            if (from > to)
                return false;
            a = reversed ? to : from;
            b = reversed ? from : to;
            return true;
        };
        if (!cut(x1, x2, box->x1, box->x2) || !cut(y1, y2, box->y1, box->y2))
            return;
    }
    const auto r = toDevice(me, x1, x2, y1, y2);
    me.v_paintRectangle(r.x1, r.x2, r.y1, r.y2);
    Graphics_recordValues(me, Graphics_PAINT_RECTANGLE, {x1, x2, y1, y2});
}

void Graphics_insetRectangle(Graphics &me, double x1, double x2, double y1, double y2) {
    const auto r = toDevice(me, x1, x2, y1, y2);
    // One device unit inward from y1, taken as the lower side, is up, which is -1 on a screen and
    // 1 elsewhere. Likewise x1 is taken as the left side.
    const int d = me.screen ? -1 : 1;
    me.v_rectangle(r.x1 + 1, r.x2 - 1, r.y1 + d, r.y2 - d);
    Graphics_recordValues(me, Graphics_INSET_RECTANGLE, {x1, x2, y1, y2});
}

void Graphics_button(Graphics &me, double x1, double x2, double y1, double y2) {
    const auto r = toDevice(me, x1, x2, y1, y2);
    me.v_button(r.x1, r.x2, r.y1, r.y2);
    Graphics_recordValues(me, Graphics_BUTTON, {x1, x2, y1, y2});
}

static int mmToDevice(const Graphics &me, double mm) {
    // Rounded up, so that a small positive size does not vanish: at a resolution of 100, 1 mm is
    // 3.94 units and becomes 4.
    return Graphics_toDevice(std::ceil(me.resolution * mm / 25.4));
}

void Graphics_roundedRectangle(Graphics &me, double x1, double x2, double y1, double y2, double radius_mm) {
    const auto r = toDevice(me, x1, x2, y1, y2);
    me.v_roundedRectangle(r.x1, r.x2, r.y1, r.y2, mmToDevice(me, radius_mm));
    Graphics_recordValues(me, Graphics_ROUNDED_RECTANGLE, {x1, x2, y1, y2, radius_mm});
}

void Graphics_paintRoundedRectangle(Graphics &me, double x1, double x2, double y1, double y2, double radius_mm) {
    auto r = toDevice(me, x1, x2, y1, y2);
    const int radius = mmToDevice(me, radius_mm);
    // Sorted so that the radius can be added at the low edges and taken off at the high ones.
    if (r.x1 > r.x2)
        std::swap(r.x1, r.x2);
    if (r.y1 > r.y2)
        std::swap(r.y1, r.y2);
    // Two crossing bars leave out the four corners, which the circles then fill. A box of 100 by
    // 60 with a radius of 10 gets bars of 100 by 40 and 80 by 60.
    me.v_paintRectangle(r.x1, r.x2, r.y1 + radius, r.y2 - radius);
    me.v_paintRectangle(r.x1 + radius, r.x2 - radius, r.y1, r.y2);
    me.v_paintCircle(r.x1 + radius, r.y1 + radius, radius);
    me.v_paintCircle(r.x2 - radius, r.y1 + radius, radius);
    me.v_paintCircle(r.x1 + radius, r.y2 - radius, radius);
    me.v_paintCircle(r.x2 - radius, r.y2 - radius, radius);
    Graphics_recordValues(me, Graphics_PAINT_ROUNDED_RECTANGLE, {x1, x2, y1, y2, radius_mm});
}

static DeviceRectangle mmRectangle(const Graphics &me, double x, double y, double width_mm, double height_mm) {
    const auto centre = Graphics_worldToDevice(me, x, y);
    // Half the size is rounded up and laid off to both sides, which keeps the box centred on its
    // point. At a resolution of 100, 5 mm gives 9.84, so 10 to a side and 20 across.
    const int halfWidth = Graphics_toDevice(std::ceil(me.resolution * width_mm * 0.5 / 25.4));
    const int halfHeight = Graphics_toDevice(std::ceil(me.resolution * height_mm * 0.5 / 25.4));
    return {centre.x - halfWidth, centre.x + halfWidth, centre.y - halfHeight, centre.y + halfHeight};
}

// Each shape is outlined or painted by one device operation of the same form.
using DeviceBoxOperation = void (Graphics::*)(int, int, int, int);
using DeviceCircleOperation = void (Graphics::*)(int, int, int);

static void rectangleMm(Graphics &me, double x, double y, double width_mm, double height_mm, DeviceBoxOperation draw,
                        int opcode) {
    // A centre outside the window leaves neither a drawing nor a record; one inside draws the
    // whole box, even where it sticks out.
    if (!Graphics_isInClipWindow(me, x, y))
        return;
    const auto r = mmRectangle(me, x, y, width_mm, height_mm);
    (me.*draw)(r.x1, r.x2, r.y1, r.y2);
    Graphics_recordValues(me, opcode, {x, y, width_mm, height_mm});
}

void Graphics_rectangleMm(Graphics &me, double x, double y, double width_mm, double height_mm) {
    rectangleMm(me, x, y, width_mm, height_mm, &Graphics::v_rectangle, Graphics_RECTANGLE_MM);
}

void Graphics_paintRectangleMm(Graphics &me, double x, double y, double width_mm, double height_mm) {
    rectangleMm(me, x, y, width_mm, height_mm, &Graphics::v_paintRectangle, Graphics_PAINT_RECTANGLE_MM);
}

/// A circle whose size is a world radius, or a diameter in millimetres if `sizeInMm`.
static void circle(Graphics &me, double x, double y, double size, bool sizeInMm, DeviceCircleOperation draw,
                   int opcode) {
    if (!Graphics_isInClipWindow(me, x, y))
        return;
    // A world radius is scaled by scaleX alone, so the circle stays round when the two axes have
    // different scales.
    const auto centre = Graphics_worldToDevice(me, x, y);
    (me.*draw)(centre.x, centre.y,
               sizeInMm ? mmToDevice(me, size * 0.5) : Graphics_toDevice(std::ceil(me.scaleX * size)));
    // The size is recorded in the unit it was given in, and the opcode tells a replay whether that
    // is a world radius or a diameter in millimetres.
    Graphics_recordValues(me, opcode, {x, y, size});
}

void Graphics_circle(Graphics &me, double x, double y, double radius) {
    circle(me, x, y, radius, false, &Graphics::v_circle, Graphics_CIRCLE);
}

void Graphics_paintCircle(Graphics &me, double x, double y, double radius) {
    circle(me, x, y, radius, false, &Graphics::v_paintCircle, Graphics_PAINT_CIRCLE);
}

void Graphics_circleMm(Graphics &me, double x, double y, double diameter_mm) {
    circle(me, x, y, diameter_mm, true, &Graphics::v_circle, Graphics_CIRCLE_MM);
}

void Graphics_paintCircleMm(Graphics &me, double x, double y, double diameter_mm) {
    circle(me, x, y, diameter_mm, true, &Graphics::v_paintCircle, Graphics_PAINT_CIRCLE_MM);
}

static void ellipse(Graphics &me, double x1, double x2, double y1, double y2, DeviceBoxOperation draw, int opcode) {
    // The midpoint of the corners decides, as the centre does for circles.
    if (!Graphics_isInClipWindow(me, 0.5 * (x1 + x2), 0.5 * (y1 + y2)))
        return;
    const auto r = toDevice(me, x1, x2, y1, y2);
    (me.*draw)(r.x1, r.x2, r.y1, r.y2);
    Graphics_recordValues(me, opcode, {x1, x2, y1, y2});
}

void Graphics_ellipse(Graphics &me, double x1, double x2, double y1, double y2) {
    ellipse(me, x1, x2, y1, y2, &Graphics::v_ellipse, Graphics_ELLIPSE);
}

void Graphics_paintEllipse(Graphics &me, double x1, double x2, double y1, double y2) {
    ellipse(me, x1, x2, y1, y2, &Graphics::v_paintEllipse, Graphics_PAINT_ELLIPSE);
}

static void arcDevice(Graphics &me, double x, double y, double radius, double fromAngle, double toAngle) {
    const auto centre = Graphics_worldToDevice(me, x, y);
    me.v_arc(centre.x, centre.y, Graphics_toDevice(me.scaleX * radius), fromAngle, toAngle);
}

void Graphics_arc(Graphics &me, double x, double y, double radius, double fromAngle, double toAngle) {
    arcDevice(me, x, y, radius, fromAngle, toAngle);
    Graphics_recordValues(me, Graphics_ARC, {x, y, radius, fromAngle, toAngle});
}

void Graphics_arc2(Graphics &me, double x, double y, double radius, double fromAngle, double toAngle) {
    // Draws exactly as Graphics_arc does; only the opcode in the record differs.
    arcDevice(me, x, y, radius, fromAngle, toAngle);
    Graphics_recordValues(me, Graphics_ARC2, {x, y, radius, fromAngle, toAngle});
}

void Graphics_arcArrow(Graphics &me, double x, double y, double radius, double fromAngle, double toAngle,
                       bool arrowAtStart, bool arrowAtEnd) {
    arcDevice(me, x, y, radius, fromAngle, toAngle);
    constexpr double radiansPerDegree = std::numbers::pi / 180.0;
    if (arrowAtStart) {
        const auto tip = Graphics_worldToDevice(me, x + radius * std::cos(fromAngle * radiansPerDegree),
                                                y + radius * std::sin(fromAngle * radiansPerDegree));
        // The head at the start points back along the arc, a quarter turn clockwise from the
        // radius. An arc that starts at 0 degrees, to the right of its centre, gets a head at -90,
        // pointing down.
        me.v_arrowHead(tip.x, tip.y, fromAngle - 90.0);
    }
    if (arrowAtEnd) {
        const auto tip = Graphics_worldToDevice(me, x + radius * std::cos(toAngle * radiansPerDegree),
                                                y + radius * std::sin(toAngle * radiansPerDegree));
        // The head at the end points onward, a quarter turn counterclockwise from the radius: an
        // arc that ends at 90 degrees, at its top, gets a head at 180, pointing left.
        me.v_arrowHead(tip.x, tip.y, toAngle + 90.0);
    }
    // The two flags are stored as 1 and 0, because a record holds nothing but floats.
    Graphics_recordValues(me, Graphics_ARC_ARROW,
                          {x, y, radius, fromAngle, toAngle, arrowAtStart ? 1.0 : 0.0, arrowAtEnd ? 1.0 : 0.0});
}
