/*
 * Draws contour lines into a recording instead of onto a device, then reads the polylines back and
 * checks their number, position and ends. The matrices are simple enough for the right line to be
 * known beforehand: a circle, a horizontal line and two vertical ones.
 */
#include "graphics/Contour.h"
#include "support/Recorded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

/// Keeps the polylines drawn, in world coordinates as recorded.
std::vector<std::vector<std::pair<float, float>>> polylines(const Graphics &me) {
    std::vector<std::vector<std::pair<float, float>>> result;
    forEachRecorded(me, [&](int opcode, std::span<const float> a) {
        if (opcode == Graphics_POLYLINE) {
            // A recorded polyline holds its count, then all x values, then all y values: two
            // points are stored as 2, x1, x2, y1, y2.
            const size_t count = static_cast<size_t>(a[0]);
            auto &line = result.emplace_back();
            for (size_t i = 0; i < count; i++)
                line.emplace_back(a[1 + i], a[1 + count + i]);
        }
    });
    return result;
}

Owned<Graphics> recorder() {
    auto me = Graphics_create(600);
    me->recording = true;
    return me;
}

}  // namespace

TEST(Contour, ContoursOfASquareSumLieOnTheCircle) {
    // x^2 + y^2 on a unit grid from -15 to 15, in 31 by 31 points: one block
    Array2D<float> z({-15, 15}, {-15, 15});
    for (long row = -15; row <= 15; row++)
        for (long col = -15; col <= 15; col++)
            z[row][col] = static_cast<float>(row * row + col * col);
    auto me = recorder();
    // The altitude 100 belongs to radius 10. Along a grid edge, linear interpolation overrates a
    // square by at most 0.25, which shifts the radius by about 0.0125, within the 0.02 allowed
    // below.
    Graphics_contour(*me, z, -15, 15, -15.0, 15.0, -15, 15, -15.0, 15.0, 100.0);
    const auto lines = polylines(*me);
    ASSERT_EQ(lines.size(), 1u);
    const auto &circle = lines[0];
    EXPECT_GT(circle.size(), 40u);
    // The closed line ends with its starting point twice, so both of the last two points are
    // compared with the first.
    EXPECT_EQ(circle[circle.size() - 1], circle[0]);
    EXPECT_EQ(circle[circle.size() - 2], circle[0]);
    for (auto [x, y] : circle)
        EXPECT_NEAR(std::hypot(x, y), 10.0, 0.02) << x << " " << y;
}

TEST(Contour, OneCellEqualValuesAndEmptyBlocks) {
    Array2D<float> z(2, 2);
    z[1][1] = z[1][2] = 0.0f;
    z[2][1] = z[2][2] = 1.0f;
    auto me = recorder();
    // The altitude 0.5 is halfway between the rows at y = 10 and y = 20, so both ends lie at 15.
    // Which end comes first is left open.
    Graphics_contour(*me, z, 1, 2, 0.0, 1.0, 1, 2, 10.0, 20.0, 0.5);
    auto lines = polylines(*me);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].second, 15.0f);
    EXPECT_EQ(lines[0][1].second, 15.0f);
    EXPECT_NE(lines[0][0].first, lines[0][1].first);

    auto flat = recorder();
    Graphics_contour(*flat, z, 1, 2, 0.0, 1.0, 1, 2, 0.0, 1.0, 1.0);  // the top row equals it: counts as above
    EXPECT_EQ(polylines(*flat).size(), 1u);
    Array2D<float> level(3, 3);
    for (long row = 1; row <= 3; row++)
        for (long col = 1; col <= 3; col++)
            level[row][col] = 2.0f;
    // Every value equals the altitude and so counts as above it, which leaves nothing to cross.
    // The next two calls span a single column and a single row, so they contain no cell; the count
    // therefore stays at 1.
    Graphics_contour(*flat, level, 1, 3, 0.0, 1.0, 1, 3, 0.0, 1.0, 2.0);
    Graphics_contour(*flat, level, 1, 1, 0.0, 1.0, 1, 3, 0.0, 1.0, 1.0);
    Graphics_contour(*flat, level, 1, 3, 0.0, 1.0, 2, 2, 0.0, 1.0, 1.0);
    EXPECT_EQ(polylines(*flat).size(), 1u);
}

TEST(Contour, BlocksSplitLinesAtTheirSharedPoints) {
    // a plane rising along x: the line x = 60.5 crosses the three blocks of rows (49, 49 and 1 cells)
    Array2D<float> z(100, 100);
    for (long row = 1; row <= 100; row++)
        for (long col = 1; col <= 100; col++)
            z[row][col] = static_cast<float>(col);
    auto me = recorder();
    const float altitudes[] = {60.5f, 20.25f};
    Graphics_altitude(*me, z, 1, 100, 1.0, 100.0, 1, 100, 1.0, 100.0, ArrayView<const float>(altitudes, 2));
    const auto lines = polylines(*me);
    // Two altitudes in three blocks of rows give six lines. They alternate, with 20.25 first
    // although it is listed second.
    ASSERT_EQ(lines.size(), 6u);
    // Follows the joins between blocks, going from 1 to 50, 99 and 100: each 20.25 line must start
    // where the previous block's 60.5 line ended.
    float yEnd = 1.0f;
    for (size_t k = 0; k < lines.size(); k++) {
        const auto &line = lines[k];
        for (auto [x, y] : line)
            EXPECT_FLOAT_EQ(x, k % 2 == 1 ? 60.5f : 20.25f);
        // A line may run up or down, so its ends are sorted before they are compared.
        const float lowest = std::min(line.front().second, line.back().second);
        const float highest = std::max(line.front().second, line.back().second);
        if (k % 2 == 0)
            EXPECT_EQ(lowest, yEnd);
        else
            yEnd = highest;
    }
    EXPECT_EQ(yEnd, 100.0f);
}
