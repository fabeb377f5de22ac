#include "sound/MatrixPictures.h"

#include "support/DrawingCatcher.h"

#include <gtest/gtest.h>

#include <cmath>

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
