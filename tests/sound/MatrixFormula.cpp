/*
 * Checks that a formula is evaluated cell by cell, either in place or into a separate target, and
 * that a faulty one is refused.
 */
#include "sound/MatrixFormula.h"

#include <gtest/gtest.h>

TEST(MatrixFormula, StoresEachCellAtOnceInRowOrder) {
    auto me = Matrix_createSimple(2, 4);
    // Column 0 reads as 0, so column 1 becomes 1, and each later cell adds 1 to the one just
    // stored.
    ASSERT_TRUE(Matrix_formula(*me, "self [row, col - 1] + 1", nullptr));
    for (long row = 1; row <= 2; row++)
        for (long column = 1; column <= 4; column++)
            EXPECT_EQ(me->z[row][column], column) << row;  // each cell saw its updated left neighbour

    auto target = Matrix_createSimple(2, 4);
    ASSERT_TRUE(Matrix_formula(*me, "self * 10 + x / 10 + row", target.get()));
    EXPECT_FLOAT_EQ(target->z[2][3], 30.0f + 0.3f + 2.0f);
    EXPECT_EQ(me->z[2][3], 3.0f);  // the source is left alone

    EXPECT_FALSE(Matrix_formula(*me, "self +", nullptr));
    Melder_clearError();
    EXPECT_FALSE(Matrix_formula(*me, "\"text\"", nullptr));  // not a number
    Melder_clearError();
}
