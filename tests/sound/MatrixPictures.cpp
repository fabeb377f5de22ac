#include "sound/MatrixPictures.h"

#include "support/DrawingCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(MatrixPictures, DrawRowsStacksTheRowsInBandsAndLeavesTheRowWindow) {
    auto me = Matrix_createSimple(2, 3);
    for (long column = 1; column <= 3; column++) {
        me->z[1][column] = static_cast<float>(column);      // 1..3
        me->z[2][column] = static_cast<float>(4 - column);  // 3..1
    }
    DrawingCatcher g;
    Matrix_drawRows(*me, g, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    ASSERT_EQ(g.polylines.size(), 2u);
    // Row 1 in the lower half: its values 1..3 fill the window 1..5 from below (value range 2 per row).
    EXPECT_NEAR(g.polylines[0].front().second, 1.0, 5e-3);
    EXPECT_NEAR(g.polylines[0].back().second, 3.0, 5e-3);
    const auto window = Graphics_getWindow(g);
    EXPECT_DOUBLE_EQ(window.y1, 0.5);
    EXPECT_DOUBLE_EQ(window.y2, 2.5);

    auto one = Matrix_createSimple(1, 3);
    one->z[1][2] = 4.0f;
    Matrix_drawRows(*one, g, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    const auto curveWindow = Graphics_getWindow(g);  // one row: the window of its curve, the cells' extremes
    EXPECT_DOUBLE_EQ(curveWindow.y1, 0.0);
    EXPECT_DOUBLE_EQ(curveWindow.y2, 4.0);
}

TEST(MatrixPictures, PaintSurfaceShadesEveryCellOfTheBlock) {
    auto me = Matrix_createSimple(3, 4);
    me->z[2][2] = 1.0f;
    DrawingCatcher g;
    Matrix_paintSurface(*me, g, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(g.fills, 2 * 3);  // (rows - 1) × (columns - 1) faces
    const auto window = Graphics_getWindow(g);
    EXPECT_DOUBLE_EQ(window.x1, -1.0);
    EXPECT_DOUBLE_EQ(window.y1, 0.0);
    EXPECT_DOUBLE_EQ(window.y2, 1.0);
}

TEST(MatrixPictures, ContoursAndCellsTakeTheBlockAndItsValueRange) {
    auto me = Matrix_createSimple(3, 3);
    me->z[2][2] = 9.0f;  // a peak: every height between 0 and 9 rings it once
    DrawingCatcher g;
    Matrix_drawContours(*me, g, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(g.polylines.size(), 8u);  // eight rings (the outline is a rectangle)
    g.polylines.clear();
    Matrix_drawOneContour(*me, g, 0.0, 0.0, 0.0, 0.0, 4.5);
    ASSERT_EQ(g.polylines.size(), 1u);
    for (const auto &[x, y] : g.polylines[0])  // halfway up the slopes towards the neighbours
        EXPECT_NEAR(std::max(std::abs(x - 2.0), std::abs(y - 2.0)), 0.5, 5e-3);

    struct CellCatcher : DrawingCatcher {
        Graphics_CellBlock last;
        double left = 0.0, right = 0.0;
        void v_cellArrayOrImage(const Graphics_CellBlock &cells, int x1, int x2, int, int, int, int, int, int,
                                bool) override {
            last = cells;
            double y;
            Graphics_deviceToWorld(*this, x1, 0, left, y);
            Graphics_deviceToWorld(*this, x2, 0, right, y);
        }
    } cells;
    auto flat = Matrix_createSimple(2, 3);
    for (long row = 1; row <= 2; row++)
        for (long column = 1; column <= 3; column++)
            flat->z[row][column] = 5.0f;
    Matrix_paintCells(*flat, cells, 1.6, 3.5, 0.0, 0.0, 0.0, 0.0);  // the range becomes 4..6
    EXPECT_EQ(cells.last.minimum, 4.0);
    EXPECT_EQ(cells.last.maximum, 6.0);
    EXPECT_EQ(cells.last.ix1, 2);  // column 1 ends left of the window
    EXPECT_EQ(cells.last.ix2, 3);
    EXPECT_NEAR(cells.left, 1.5, 5e-3);  // the cells' own extent
    EXPECT_NEAR(cells.right, 3.5, 5e-3);
    Matrix_paintCells(*flat, cells, 1.4, 3.5, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(cells.last.ix1, 1);  // column 1 overlaps the window by a tenth of a cell
}

TEST(MatrixPictures, PaintContoursShadesThirtyOneEqualBandsFromWhiteToBlack) {
    struct GreyCatcher : DrawingCatcher {
        double grey = -1.0;
        std::vector<std::pair<double, Points>> areas;  ///< grey and outline
        void v_setGrey(double value) override { grey = value; }
        void v_fillArea(std::span<const Graphics_DevicePoint> points) override {
            areas.emplace_back(grey, toWorld(points));
        }
    } g;
    auto me =
        Matrix_createSimple(2, 2);  // a ramp from 0 at x = 1 to 31 at x = 2: band k is x 1 + (k - 1) / 31 .. k / 31
    me->z[1][2] = me->z[2][2] = 31.0f;
    Matrix_paintContours(*me, g, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    ASSERT_EQ(g.areas.size(), 31u);
    std::vector<bool> seen(32, false);
    for (const auto &[grey, outline] : g.areas) {
        const long k = std::lround((1.0 - grey) * 30.0) + 1;  // grey 1 - (k - 1) / 30
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 31);
        EXPECT_NEAR(grey, 1.0 - (k - 1) / 30.0, 1e-9);
        seen[k] = true;
        double left = 3.0, right = 0.0;
        for (const auto &point : outline) {
            left = std::min(left, point.first);
            right = std::max(right, point.first);
        }
        EXPECT_NEAR(left, 1.0 + (k - 1) / 31.0, 2e-3) << k;
        EXPECT_NEAR(right, 1.0 + k / 31.0, 2e-3) << k;
    }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), 31);
}

TEST(MatrixPictures, DrawAsSquaresGivesAreasThatFollowTheMagnitudes) {
    struct SquareCatcher : DrawingCatcher {
        struct Square {
            bool painted;
            int colour;
            double x1, x2, y1, y2;
        };
        std::vector<Square> squares;
        double grey = -1.0;
        Points dotted;  ///< the ends of dotted lines
        void keep(bool painted, int x1, int x2, int y1, int y2) {
            const Graphics_DevicePoint corners[2] = {{x1, y1}, {x2, y2}};
            const auto world = toWorld(corners);
            squares.push_back({painted, colour, world[0].first, world[1].first, world[0].second, world[1].second});
        }
        void v_rectangle(int x1, int x2, int y1, int y2) override { keep(false, x1, x2, y1, y2); }
        void v_paintRectangle(int x1, int x2, int y1, int y2) override { keep(true, x1, x2, y1, y2); }
        void v_setGrey(double value) override { grey = value; }
        void v_polyline(std::span<const Graphics_DevicePoint> points) override {
            if (lineType == Graphics_DOTTED)
                for (const auto &point : toWorld(points))
                    dotted.push_back(point);
        }
    };
    auto me = Matrix_createSimple(2, 2);  // x and y 1..2 in 0.5..2.5: the unit is 1
    me->z[1][1] = 4.0f;
    me->z[1][2] = -1.0f;
    me->z[2][2] = 1.0f;
    SquareCatcher g;
    Graphics_setColour(g, Graphics_RED);
    Matrix_drawAsSquares(*me, g, 0.0, 0.0, 0.0, 0.0, false);
    ASSERT_EQ(g.squares.size(), 8u);  // each cell painted, then outlined
    struct Expected {
        double x, y, size;
        int paint;
    };
    const Expected cells[] = {{1, 1, 0.95, Graphics_WHITE},
                              {2, 1, 0.475, Graphics_RED},
                              {1, 2, 0.0, Graphics_RED},
                              {2, 2, 0.475, Graphics_WHITE}};
    for (size_t i = 0; i < 4; i++) {
        const auto &fill = g.squares[2 * i], &outline = g.squares[2 * i + 1];
        EXPECT_TRUE(fill.painted);
        EXPECT_EQ(fill.colour, cells[i].paint) << i;
        EXPECT_FALSE(outline.painted);
        EXPECT_EQ(outline.colour, Graphics_RED) << i;
        EXPECT_NEAR(outline.x1, cells[i].x - cells[i].size / 2, 1e-3) << i;
        EXPECT_NEAR(outline.x2, cells[i].x + cells[i].size / 2, 1e-3) << i;
        EXPECT_NEAR(outline.y1, cells[i].y - cells[i].size / 2, 1e-3) << i;
        EXPECT_NEAR(outline.y2, cells[i].y + cells[i].size / 2, 1e-3) << i;
    }
    EXPECT_EQ(g.grey, 0.0);
    EXPECT_TRUE(g.dotted.empty());

    // The largest magnitude of the cells drawn sets the scale; the unit follows the window over the larger count;
    // the x range has 0 inside and gets a dotted mark there.
    g.squares.clear();
    Matrix_drawAsSquares(*me, g, -1.0, 3.0, 1.5, 2.5, true);  // row 2 only; the unit is 4 / 2 wide, 1 / 2 high
    ASSERT_GE(g.squares.size(), 4u);
    EXPECT_NEAR(g.squares[2].x1, 2.0 - 0.95, 1e-3);  // the cell of 1 at x = 2 is the largest: 0.95 of the unit
    EXPECT_NEAR(g.squares[3].x2 - g.squares[3].x1, 0.95 * 2.0, 1e-3);
    EXPECT_NEAR(g.squares[3].y2 - g.squares[3].y1, 0.95 * 0.5, 1e-3);
    ASSERT_EQ(g.dotted.size(), 2u);
    EXPECT_NEAR(g.dotted[0].first, 0.0, 1e-3);
    EXPECT_NEAR(g.dotted[1].first, 0.0, 1e-3);

    auto zero = Matrix_createSimple(1, 2);  // no scale: every cell is a point
    g.squares.clear();
    Matrix_drawAsSquares(*zero, g, 0.0, 0.0, 0.0, 0.0, false);
    ASSERT_EQ(g.squares.size(), 4u);
    for (const auto &square : g.squares)
        EXPECT_NEAR(square.x2 - square.x1, 0.0, 1e-3);
}

TEST(MatrixPictures, PlayMovieShowsEachColumnAloneAsACurveOverTheYDomain) {
    auto me = Matrix_createSimple(3, 2);  // y from 0.5 to 3.5
    for (long row = 1; row <= 3; row++) {
        me->z[row][1] = static_cast<float>(row);
        me->z[row][2] = static_cast<float>(-row);
    }
    struct MovieCatcher : DrawingCatcher {
        std::vector<size_t> curvesAtClearing, curvesAtFlushing;
        void v_clearWs() override { curvesAtClearing.push_back(polylines.size()); }
        void v_flushDrawing() override { curvesAtFlushing.push_back(polylines.size()); }
    } g;
    Matrix_playMovie(*me, g);
    ASSERT_EQ(g.polylines.size(), 2u);
    EXPECT_EQ(g.curvesAtClearing, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(g.curvesAtFlushing, (std::vector<size_t>{1, 2}));
    // Column 1 rises from 1 at y = 0.5 to 3 at y = 3.5, in the window of all cells, -3..3.
    EXPECT_NEAR(g.polylines[0].front().first, 0.5, 1e-3);
    EXPECT_NEAR(g.polylines[0].front().second, 1.0, 1e-3);
    EXPECT_NEAR(g.polylines[0].back().first, 3.5, 1e-3);
    EXPECT_NEAR(g.polylines[0].back().second, 3.0, 1e-3);
    EXPECT_NEAR(g.polylines[1].back().second, -3.0, 1e-3);

    auto flat = Matrix_createSimple(2, 2);
    Matrix_playMovie(*flat, g);
    EXPECT_DOUBLE_EQ(Graphics_getWindow(g).y1, -1.0);
    EXPECT_DOUBLE_EQ(Graphics_getWindow(g).y2, 1.0);
    EXPECT_NEAR(g.polylines.back().front().second, 0.0, 1e-3);
}
