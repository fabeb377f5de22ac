/*
 * Drawing primitives are followed to two ends: the points that reach a device and the numbers that
 * reach the recording. Small devices catch what would be painted, so the tests can count points,
 * compare coordinates and look at record layouts. Long curves are thinned for the device but
 * recorded in full, and a clip guard, while it lives, cuts both the drawing and the recording to
 * the window.
 */
#include "graphics/Primitives.h"

#include "graphics/Marks.h"
#include "graphics/Play.h"
#include "graphics/Recording.h"
#include "support/DrawingCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

/// A device that keeps the points of its last polyline, in device units of 100 per world unit along x.
struct PointCatcher : Graphics {
    // Each new polyline replaces the previous one, so a test has to look before it draws again.
    std::vector<Graphics_DevicePoint> last;
    long fills = 0;
    void v_polyline(std::span<const Graphics_DevicePoint> points) override {
        last.assign(points.begin(), points.end());
    }
    void v_fillArea(std::span<const Graphics_DevicePoint>) override { fills++; }
};

void setUp(PointCatcher &me) {
    me.deviceX2 = me.deviceY2 = 1000;
    Graphics_setWsViewport(me, 0, 1000, 0, 1000);
    Graphics_setWindow(me, 0.0, 10.0, -1.0, 1.0);  // 100 units per world unit along x
}

// n samples cover the given number of periods; the sample after the last would start the next
// period.
std::vector<float> sine(long n, double periods) {
    std::vector<float> y(static_cast<size_t>(n));
    for (long i = 0; i < n; i++)
        y[i] = static_cast<float>(std::sin(2 * M_PI * periods * i / n) * 1.5);  // beyond the window's y range
    return y;
}

}  // namespace

TEST(Primitives, ARecordedFunctionKeepsEverySampleOfItsRange) {
    const auto y = sine(5000, 7.0);
    // The cases are the whole range, a reversed axis, a few samples over a wide stretch, and an
    // axis without width.
    struct Case {
        long i1, i2;
        double x1, x2;
    } cases[] = {{0, 4999, 0.0, 0.99}, {17, 3001, 0.99, 0.0}, {100, 180, 0.0, 9.0}, {0, 4999, 0.5, 0.5}};
    for (const Case &c : cases) {
        PointCatcher me;
        setUp(me);
        Graphics_startRecording(me);
        Graphics_function(me, y, c.i1, c.i2, c.x1, c.x2);
        const long n = c.i2 - c.i1 + 1;
        // A function record is the opcode, the argument count, n, x1, x2 and then the samples. For
        // samples 17 to 3001, n is 2985, the argument count 2988 and the whole record 2990 long.
        ASSERT_EQ(me.record.size(), static_cast<size_t>(n + 5)) << c.i1;
        EXPECT_EQ(me.record[0], static_cast<float>(Graphics_FUNCTION));
        EXPECT_EQ(me.record[1], static_cast<float>(n + 3));
        EXPECT_EQ(me.record[2], static_cast<float>(n));
        EXPECT_EQ(me.record[3], static_cast<float>(c.x1));
        EXPECT_EQ(me.record[4], static_cast<float>(c.x2));
        EXPECT_TRUE(std::equal(y.begin() + c.i1, y.begin() + c.i2 + 1, me.record.begin() + 5)) << c.i1;
    }
}

TEST(Primitives, FunctionsDrawAtMostTwoPointsPerColumnAndStayInTheWindow) {
    PointCatcher me;
    setUp(me);
    const auto y = sine(1000, 3.0);
    Graphics_function(me, y, 0, 999, 0.0, 0.99);  // 100 columns
    // Ten samples share each column, and two points per column are enough to show their range.
    // More than 100 points means that columns were not reduced to one point.
    EXPECT_LE(me.last.size(), 200u);
    EXPECT_GT(me.last.size(), 100u);
    for (const auto &p : me.last) {
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 1000);
    }
    // 150 samples on 100 columns are fewer than two per column, so none is dropped.
    Graphics_function(me, y, 0, 149, 0.0, 0.99);
    EXPECT_EQ(me.last.size(), 150u);

    Graphics_function(me, y, 0, 999, 0.99, 0.0);  // a reversed axis: the same columns, right to left
    EXPECT_LE(me.last.size(), 200u);
    EXPECT_GT(me.last.size(), 100u);
    EXPECT_GT(me.last.front().x, me.last.back().x);
    Graphics_function(me, y, 0, 999, 0.5, 0.5);  // no width: one column
    EXPECT_EQ(me.last.size(), 2u);
    EXPECT_EQ(me.last[0].x, me.last[1].x);
    // Cleared first, so that points from the call before cannot be taken for a result: one sample
    // makes no line.
    me.last.clear();
    Graphics_function(me, y, 5, 5, 0.0, 1.0);
    EXPECT_TRUE(me.last.empty());

    // The six values are three pairs of interleaved channels. Samples 7 to 9 are also three, so
    // the data start at sample 7 and not at sample 0.
    const std::vector<std::int16_t> stereo = {0, 99, 10, 99, 20, 99};
    Graphics_function16(me, stereo, true, 7, 9, 0.0, 1.0);
    ASSERT_EQ(me.last.size(), 3u);
    EXPECT_EQ(me.last[2].x, 100);
    EXPECT_EQ(me.last[2].y, 1000) << "20 lies above the window";
}

TEST(Primitives, ASurfaceOfTwoByTwoPaintsOneCell) {
    PointCatcher me;
    setUp(me);
    Graphics_startRecording(me);
    Array2D<float> z(2, 2);
    // The corners average 1, the middle of the range 0 to 2, which gives the grey 0.5.
    z[1][1] = 0.0f, z[1][2] = 1.0f, z[2][1] = 1.0f, z[2][2] = 2.0f;
    Graphics_surface(me, z.view(), 1, 2, 0.0, 1.0, 1, 2, 0.0, 1.0, 0.0, 2.0);
    EXPECT_EQ(me.fills, 1);
    ASSERT_GE(me.record.size(), 3u);
    EXPECT_EQ(me.record[0], static_cast<float>(Graphics_SET_GREY));
    EXPECT_EQ(me.record[2], 0.5f);
}

TEST(Primitives, PolylinesBeyondOneRecordShareTheirJoints) {
    PointCatcher me;
    setUp(me);
    Graphics_startRecording(me);
    // A polyline takes one argument for its count and two per point, so this is ten points more
    // than one record can hold.
    const size_t n = (Graphics_MAXIMUM_RECORD_ARGUMENTS - 1) / 2 + 10;
    std::vector<float> x(n), y(n, 0.0f);
    for (size_t i = 0; i < n; i++)
        x[i] = static_cast<float>(i % 1000);
    Graphics_polyline(me, x, y);
    // The first record takes 2 * first + 3 entries: opcode, argument count, point count and the
    // coordinates. The next opcode follows directly, and its point count two entries later.
    const long first = static_cast<long>(me.record[2]);
    ASSERT_EQ(me.record[static_cast<size_t>(2 * first + 3)], static_cast<float>(Graphics_POLYLINE));
    const long second = static_cast<long>(me.record[static_cast<size_t>(2 * first + 5)]);
    // The last point of the first record is repeated as the first of the second, otherwise the
    // line would have a gap; hence one more than n.
    EXPECT_EQ(first + second, static_cast<long>(n) + 1);
}

TEST(Primitives, UnderAClipGuardDrawingsAreCutToTheWindowAndRecordedAsCut) {
    using Points = DrawingCatcher::Points;
    auto expectPoints = [](const Points &actual, const Points &expected, const char *what) {
        // A failed assertion leaves only this lambda, not the test, but that is enough to keep the
        // loop within both lists.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t k = 0; k < expected.size(); k++) {
            EXPECT_NEAR(actual[k].first, expected[k].first, 2e-3) << what << " " << k;
            EXPECT_NEAR(actual[k].second, expected[k].second, 2e-3) << what << " " << k;
        }
    };
    const float peakX[] = {1, 5, 9}, peakY[] = {1, 15, 1};      // runs out through the top and back
    const float lowX[] = {2, 4, 6, 8}, lowY[] = {5, 5, -5, 5};  // dips out through the bottom
    const float triangleX[] = {2, 8, 5}, triangleY[] = {5, 5, 15};
    auto drawAll = [&](Graphics &g) {
        Graphics_setWindow(g, 0.0, 10.0, 0.0, 10.0);
        Graphics_polyline(g, peakX, peakY);
        Graphics_polyline(g, lowX, lowY);
        Graphics_line(g, 5.0, -5.0, 5.0, 5.0);
        Graphics_line(g, 11.0, 0.0, 12.0, 5.0);  // wholly outside
        Graphics_line(g, 3.0, 12.0, 3.0, 10.0);  // touching the top from outside
        Graphics_fillArea(g, triangleX, triangleY);
        Graphics_paintCircleMm(g, 5.0, 5.0, 1.0);
        Graphics_paintCircleMm(g, 5.0, 10.5, 1.0);  // its centre outside
        Graphics_paintRectangle(g, 9.0, 12.0, -1.0, 1.0);
    };
    DrawingCatcher cut;
    Graphics_startRecording(cut);
    {
        // The guard works until the end of this block, so everything checked afterwards was drawn
        // while it was in force.
        const Graphics_ClipToWindow clip(cut);
        drawAll(cut);
    }
    // Each run of a polyline ends where it crosses an edge; the points inside are kept.
    ASSERT_EQ(cut.polylines.size(), 5u);
    // The side rises 14 over a width of 4, a slope of 3.5, so it climbs the 9 units from y = 1 to
    // the top within 9 / 3.5 = 2.57 and leaves at x = 3.57.
    expectPoints(cut.polylines[0], {{1, 1}, {1 + 9 / 3.5, 10}}, "rising");
    expectPoints(cut.polylines[1], {{9 - 9 / 3.5, 10}, {9, 1}}, "falling");
    // From (4, 5) to (6, -5) the line meets y = 0 halfway, at x = 5; on the way back it does so at
    // x = 7.
    expectPoints(cut.polylines[2], {{2, 5}, {4, 5}, {5, 0}}, "before the dip");
    expectPoints(cut.polylines[3], {{7, 0}, {8, 5}}, "after the dip");
    // The line wholly outside and the one that only touches the top add no polyline.
    expectPoints(cut.polylines[4], {{5, 0}, {5, 5}}, "line");
    ASSERT_EQ(cut.areas.size(), 1u);
    // Both slanting sides run from y = 5 to y = 15 and reach the top halfway, at 6.5 and 3.5, so
    // the triangle becomes a quadrilateral.
    expectPoints(cut.areas[0], {{2, 5}, {8, 5}, {6.5, 10}, {3.5, 10}}, "triangle");
    // A circle is not cut: it is kept or dropped by its centre, and (5, 10.5) is above the window.
    expectPoints(cut.circles, {{5, 5}}, "circles");
    const auto rectangle = std::find(cut.record.begin(), cut.record.end(), float(Graphics_PAINT_RECTANGLE));
    // The opcode, the argument count and four coordinates must all be there before they are copied
    // out.
    ASSERT_LT(rectangle + 5, cut.record.end());
    EXPECT_EQ(std::vector<float>(rectangle + 2, rectangle + 6), (std::vector<float>{9, 10, 0, 1})) << "rectangle";

    // The recording holds what was drawn, so a replay without a guard draws the same.
    DrawingCatcher replayed;
    Graphics_play(cut, replayed);
    ASSERT_EQ(replayed.polylines.size(), cut.polylines.size());
    for (size_t k = 0; k < cut.polylines.size(); k++)
        expectPoints(replayed.polylines[k], cut.polylines[k], "replayed");
    ASSERT_EQ(replayed.areas.size(), cut.areas.size());
    expectPoints(replayed.areas[0], cut.areas[0], "replayed triangle");
    expectPoints(replayed.circles, cut.circles, "replayed circles");

    // Without a guard nothing is cut.
    DrawingCatcher whole;
    drawAll(whole);
    // Two polylines and three lines also make five, the same number as with the guard, so the
    // points are compared as well.
    EXPECT_EQ(whole.polylines.size(), 5u);
    expectPoints(whole.polylines[0], {{1, 1}, {5, 15}, {9, 1}}, "uncut");
    EXPECT_EQ(whole.circles.size(), 2u);
}

TEST(Primitives, AGuardKeepsAPlotMarkWholeOrLeavesItOut) {
    DrawingCatcher g;
    Graphics_setWindow(g, 0.0, 10.0, 0.0, 10.0);
    const Graphics_ClipToWindow clip(g);
    Graphics_drawMark(g, 5.0, 9.99, 50.0, "+");  // its arms reach far beyond the window
    Graphics_drawMark(g, 5.0, 10.5, 1.0, "+");
    // Both are arms of the first mark, whose centre at 9.99 is just inside; the second mark,
    // centred at 10.5, adds nothing.
    ASSERT_EQ(g.polylines.size(), 2u);
    EXPECT_GT(g.polylines[1][1].second, 10.0);
    EXPECT_EQ(g.clipToWindow, 1);
}
