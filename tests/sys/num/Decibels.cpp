/*
 * Checks that the conversion to decibels changes its argument in place, within the given part, and
 * fails as a whole on a negative cell.
 */
#include "sys/num/Decibels.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(Decibels, ConvertsTheBlockWithAFloor) {
    Array2D<float> m = Array2D<float>::of({{100, 0, 1e-20f}, {5, 5, 5}});
    ASSERT_TRUE(NUMdmatrix_to_dBs(m.part({1, 1}, {1, 3}), 1.0, 1.0, -100.0));
    // 10·log10(100) = 20, while 0 and 1e-20 (−200 dB) are raised to −100.
    EXPECT_EQ(m, Array2D<float>::of({{20, -100, -100}, {5, 5, 5}}));

    Array2D<float> amplitudes = Array2D<float>::of({{2e-5f, 2e-4f}});
    // Ten times the reference gives 10 · 2 · log10(10) = 20.
    ASSERT_TRUE(NUMdmatrix_to_dBs(amplitudes, 2e-5, 2.0, 0.0));
    EXPECT_NEAR(amplitudes[1][1], 0.0, 1e-5);
    EXPECT_NEAR(amplitudes[1][2], 20.0, 1e-5);
}

TEST(Decibels, RefusesANegativeCellBeforeChangingAnything) {
    Melder_clearError();
    Array2D<float> m = Array2D<float>::of({{100, 10}, {1, -1}});
    const Array2D<float> original = m;
    EXPECT_FALSE(NUMdmatrix_to_dBs(m, 1.0, 1.0, -100.0));
    EXPECT_EQ(Melder_getError(), "NUMdmatrix_to_dBs: all matrix elements must be positive.\n");
    EXPECT_EQ(m, original);
    Melder_clearError();
}

}  // namespace
