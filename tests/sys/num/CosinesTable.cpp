/*
 * Checks the cosine table against cos(π i (2j − 1) / (2n)), with n the number of columns,
 * including a row range that starts above 1.
 */
#include "sys/num/CosinesTable.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(CosinesTable, HoldsTheCosinesOfTheCepstralTransform) {
    const Array2D<double> single = NUMcosinesTable(1, 1, 2);
    // For n = 2 the angles are π/4 and 3π/4.
    EXPECT_DOUBLE_EQ(single[1][1], std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(single[1][2], -std::sqrt(0.5));

    const Array2D<double> table = NUMcosinesTable(2, 4, 5);
    EXPECT_EQ(table.rows(), (IndexRange{2, 4}));
    EXPECT_EQ(table.columns(), (IndexRange{1, 5}));
    for (long i = 2; i <= 4; i++)
        for (long j = 1; j <= 5; j++)
            EXPECT_NEAR(table[i][j], std::cos(NUMpi * i * (2 * j - 1) / 10), 1e-15);
}

}  // namespace
