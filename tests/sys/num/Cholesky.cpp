/*
 * Checks the logarithm of the determinant and the inverse factor that come from a Cholesky
 * decomposition. The determinant function must leave its matrix as it was, while the inverse
 * overwrites the lower triangle. Both return an empty optional for a matrix that is not positive
 * definite.
 */
#include "sys/num/Cholesky.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Matrix = Array2D<double>;

TEST(Cholesky, LnDeterminantLeavesTheMatrixAsItWas) {
    Matrix a = Matrix::of({{4, 2}, {2, 3}});
    const Matrix original = a;
    const std::optional<double> lnd = NUMlnDeterminant_cholesky(a);
    ASSERT_TRUE(lnd);
    // The determinant is 4 × 3 - 2 × 2 = 8.
    EXPECT_DOUBLE_EQ(*lnd, std::log(8.0));
    EXPECT_EQ(a, original);

    Matrix indefinite = Matrix::of({{1, 2}, {2, 1}});
    EXPECT_FALSE(NUMlnDeterminant_cholesky(indefinite));
    // The determinant here is 1 - 4 = -3; the matrix must be whole again after a failure too.
    EXPECT_EQ(indefinite, Matrix::of({{1, 2}, {2, 1}}));
}

TEST(Cholesky, WorksOnABlockWithItsOwnIndices) {
    // [[4, 2, 0], [2, 5, 1], [0, 1, 3]] = L Lᵀ with det 4 (5 - 1) ... = 4 * 14 - 2 * 6 = 44, inside a larger matrix.
    Matrix big({0, 4}, {-1, 3});
    // The border of 99s would reveal a write outside the block.
    big.fill(99.0);
    const double cells[3][3] = {{4, 2, 0}, {2, 5, 1}, {0, 1, 3}};
    for (long i = 0; i < 3; i++)
        for (long j = 0; j < 3; j++)
            big[1 + i][0 + j] = cells[i][j];
    const Matrix original = big;
    const std::optional<double> lnd = NUMlnDeterminant_cholesky(big.part({1, 3}, {0, 2}));
    ASSERT_TRUE(lnd);
    EXPECT_NEAR(*lnd, std::log(44.0), 1e-14);
    EXPECT_EQ(big, original);
}

TEST(Cholesky, InverseReplacesTheLowerTriangleByTheInverseFactor) {
    // [[4, 2], [2, 3]] = L Lᵀ with L = [[2, 0], [1, √2]].
    Matrix a = Matrix::of({{4, 2}, {2, 3}});
    const std::optional<double> lnd = NUMcholeskyInverse(a);
    ASSERT_TRUE(lnd);
    EXPECT_DOUBLE_EQ(*lnd, std::log(8.0));
    EXPECT_DOUBLE_EQ(a[1][1], 0.5);
    EXPECT_DOUBLE_EQ(a[2][1], -0.5 / std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(a[2][2], 1.0 / std::sqrt(2.0));
    // The upper triangle keeps its old value.
    EXPECT_EQ(a[1][2], 2.0);

    Matrix indefinite = Matrix::of({{1, 2}, {2, 1}});
    EXPECT_FALSE(NUMcholeskyInverse(indefinite));
}

}  // namespace
