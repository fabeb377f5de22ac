#include "sound/MatrixPictures.h"

#include "support/DrawingCatcher.h"

#include <gtest/gtest.h>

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
