/*
 * Checks the plane geometry routines on shapes whose answers follow by hand: a line against the
 * unit square, the box around a rotated ellipse, and the winding number of a point. Polygons are
 * given as two arrays of equal length, and the edge from the last vertex back to the first is
 * implied.
 */
#include "sys/num/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Crossings {
    long count;
    double x[2], y[2];
};

Crossings crossings(double x1, double y1, double x2, double y2) {
    // The arrays start uninitialised, so the tests read no entries beyond `count`.
    Crossings c;
    c.count = NUMgetIntersectionsWithRectangle(x1, y1, x2, y2, 0, 0, 1, 1, {c.x, 2}, {c.y, 2});
    return c;
}

TEST(Geometry, LineCrossesARectangleAtTwoPointsACornerOnce) {
    const Crossings diagonal = crossings(0, 0, 1, 1);
    ASSERT_EQ(diagonal.count, 2);
    EXPECT_EQ(diagonal.x[0], 0.0);
    EXPECT_EQ(diagonal.y[0], 0.0);
    EXPECT_EQ(diagonal.x[1], 1.0);
    EXPECT_EQ(diagonal.y[1], 1.0);

    const Crossings horizontal = crossings(-5, 0.5, 7, 0.5);  // the two points only give the direction
    ASSERT_EQ(horizontal.count, 2);
    // The crossing with the right side is reported before the one with the left.
    EXPECT_EQ(horizontal.x[0], 1.0);
    EXPECT_EQ(horizontal.y[0], 0.5);
    EXPECT_EQ(horizontal.x[1], 0.0);
    EXPECT_EQ(horizontal.y[1], 0.5);

    EXPECT_EQ(crossings(0, 2, 1, 3).count, 0);
    const Crossings alongTheBottom = crossings(0, 0, 1, 0);
    // A line that runs along a side yields one point, the corner (1, 0), not both ends.
    ASSERT_EQ(alongTheBottom.count, 1);
    EXPECT_EQ(alongTheBottom.x[0], 1.0);
}

TEST(Geometry, EllipseBoundingBox) {
    struct Case {
        // At 45° both sides are √(2² · 0.5 + 1² · 0.5) = √2.5.
        double cospsi, width, height;
    } cases[] = {{1, 2, 1}, {0, 1, 2}, {-1, 2, 1}, {std::sqrt(0.5), std::sqrt(2.5), std::sqrt(2.5)}};
    for (const Case &c : cases) {
        double width, height;
        NUMgetEllipseBoundingBox(2, 1, c.cospsi, width, height);
        EXPECT_NEAR(width, c.width, 1e-15) << c.cospsi;
        EXPECT_NEAR(height, c.height, 1e-15) << c.cospsi;
    }
    double width, height;
    // A cosine above 1 must end the program with a message that names `cospsi`.
    EXPECT_DEATH(NUMgetEllipseBoundingBox(2, 1, 1.5, width, height), "cospsi");
}

TEST(Geometry, WindingNumberOfAPolygon) {
    const Array<float> x = Array<float>::of({0, 1, 1, 0}), y = Array<float>::of({0, 0, 1, 1});
    // Counterclockwise turns count as positive, clockwise ones as negative.
    EXPECT_EQ(NUMpolygonWindingNumber(0.5, 0.5, x, y), 1);
    EXPECT_EQ(NUMpolygonWindingNumber(2, 0.5, x, y), 0);
    EXPECT_EQ(NUMpolygonWindingNumber(0.5, 1.5, x, y), 0);
    const Array<float> clockwiseX = Array<float>::of({0, 0, 1, 1}), clockwiseY = Array<float>::of({0, 1, 1, 0});
    EXPECT_EQ(NUMpolygonWindingNumber(0.5, 0.5, clockwiseX, clockwiseY), -1);
    // Twice around the point.
    const Array<float> twiceX = Array<float>::of({0, 1, 1, 0, 0, 1, 1, 0}),
                       twiceY = Array<float>::of({0, 0, 1, 1, 0, 0, 1, 1});
    EXPECT_EQ(NUMpolygonWindingNumber(0.5, 0.5, twiceX, twiceY), 2);
    // A polygon without vertices winds around nothing.
    EXPECT_EQ(NUMpolygonWindingNumber(0.5, 0.5, Array<float>(), Array<float>()), 0);
}

}  // namespace
