/*
 * Checks least squares with coefficients that may not be negative, once where the bound does not
 * matter and once where it does.
 */
#include "sys/num/NonNegativeLeastSquares.h"

#include <gtest/gtest.h>

namespace {

TEST(NonNegativeLeastSquares, FindsAnExactNonNegativeSolution) {
    const Array2D<double> x = Array2D<double>::of({{1, 2, 0}, {0, 1, 1}, {1, 0, 3}, {2, 1, 1}, {0, 0, 1}});
    const Array<double> truth = Array<double>::of({0.5, 2, 1});
    Array<double> y(5);
    for (long k = 1; k <= 5; k++)
        for (long l = 1; l <= 3; l++)
            y[k] += x[k][l] * truth[l];
    // The system is consistent and its solution is positive, so the constrained fit must recover
    // it.
    Array<double> b(3);
    NUMnonNegativeLeastSquares(x, y, 1e-14, 2000, b);
    for (long l = 1; l <= 3; l++)
        EXPECT_NEAR(b[l], truth[l], 1e-6) << l;
}

TEST(NonNegativeLeastSquares, ClipsAtZeroWhereTheFreeSolutionIsNegative) {
    // Free least squares gives (11/6, -7/6); with b2 = 0 the best b1 is the mean of 2 and 0.5.
    const Array2D<double> x = Array2D<double>::of({{1, 0}, {0, 1}, {1, 1}});
    const Array<double> y = Array<double>::of({2, -1, 0.5});
    Array<double> b(2);
    NUMnonNegativeLeastSquares(x, y, 1e-6, 20, b);
    // Merely cutting the free solution off at zero would leave b1 at 11/6; 1.25 shows that it is
    // fitted again.
    EXPECT_DOUBLE_EQ(b[1], 1.25);
    EXPECT_EQ(b[2], 0.0);
}

}  // namespace
