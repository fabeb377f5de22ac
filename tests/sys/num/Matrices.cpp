/*
 * Checks the matrix and vector helpers on small inputs whose results can be worked out by hand.
 * Many helpers change their argument in place, and a part of a matrix is a view, so a call on a
 * part has to change the enclosing matrix there and nowhere else. Several tests therefore surround
 * the block with values that must survive. Results that are exact in binary are compared with
 * EXPECT_EQ, the others within a tolerance.
 */
#include "sys/num/Matrices.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using Matrix = Array2D<double>;

// The ranges are compared first because the loops index both matrices with the bounds of the
// actual one. A failed ASSERT leaves only this helper; the calling test goes on.
void expectNear(const Matrix &actual, const Matrix &expected, double tolerance) {
    ASSERT_EQ(actual.rows(), expected.rows());
    ASSERT_EQ(actual.columns(), expected.columns());
    for (long i = actual.rows().lo; i <= actual.rows().hi; i++)
        for (long j = actual.columns().lo; j <= actual.columns().hi; j++)
            EXPECT_NEAR(actual[i][j], expected[i][j], tolerance) << "[" << i << "][" << j << "]";
}

TEST(Matrices, StandardizeGivesZScoresAndZeroForConstantLines) {
    // Column 1 has mean 2 and standard deviation 1 (divisor n - 1). The column of 0.1 is there
    // because its computed mean may be off by a rounding error; dividing such residues by an
    // equally tiny deviation would give scores far from 0.
    Matrix m = Matrix::of({{1, 0.1, 7}, {2, 0.1, 7}, {3, 0.1, 7}});
    NUMstandardizeColumns(m);
    expectNear(m, Matrix::of({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}), 1e-15);

    Matrix rows = Matrix::of({{2, 4, 6, 8}, {0.7, 0.7, 0.7, 0.7}});
    NUMstandardizeRows(rows);
    // The mean is 5 and the squared deviations 9, 1, 1, 9 add up to 20, divided by n - 1 = 3.
    const double z = 3.0 / std::sqrt(20.0 / 3.0);
    expectNear(rows, Matrix::of({{-z, -z / 3, z / 3, z}, {0, 0, 0, 0}}), 1e-15);

    Matrix single = Matrix::of({{1, 2, 3}});
    // One value per column has no standard deviation, so the values must stay as they are. The
    // one-cell part below is the same case for rows.
    NUMstandardizeColumns(single);
    EXPECT_EQ(single, Matrix::of({{1, 2, 3}}));
    NUMstandardizeRows(single.part({1, 1}, {2, 2}));
    EXPECT_EQ(single, Matrix::of({{1, 2, 3}}));
}

TEST(Matrices, CentringWorksOnTheGivenBlockOnly) {
    Matrix m = Matrix::of({{1, 2, 9}, {3, 6, 9}, {9, 9, 9}});
    Array<double> centres(2);
    NUMcentreColumns_d(m.part({1, 2}, {1, 2}), centres);
    EXPECT_EQ(m, Matrix::of({{-1, -2, 9}, {1, 2, 9}, {9, 9, 9}}));
    EXPECT_EQ(centres, Array<double>::of({2, 4}));
    Matrix inner = Matrix::of({{9, 1, 3}, {9, 3, 7}});
    // The part starts at column 2, yet the centres are still stored from index 1: (1 + 3) / 2 = 2
    // and (3 + 7) / 2 = 5.
    NUMcentreColumns_d(inner.part({1, 2}, {2, 3}), centres);
    EXPECT_EQ(inner, Matrix::of({{9, -1, -2}, {9, 1, 2}}));
    EXPECT_EQ(centres, Array<double>::of({2, 5}));

    Matrix rows = Matrix::of({{1, 2, 6}, {4, 4, 4}});
    NUMcentreRows_d(rows);
    EXPECT_EQ(rows, Matrix::of({{-2, -1, 3}, {0, 0, 0}}));

    Matrix both = Matrix::of({{1, 2, 3}, {4, 8, 3}, {0, 5, 1}});
    NUMdoubleCentre_d(both);
    // After double centring each row and each column sums to zero. The matrix is square, so one
    // pair of loops can add up row i and column i together.
    for (long i = 1; i <= 3; i++) {
        double rowSum = 0, columnSum = 0;
        for (long j = 1; j <= 3; j++)
            rowSum += both[i][j], columnSum += both[j][i];
        EXPECT_NEAR(rowSum, 0, 1e-14);
        EXPECT_NEAR(columnSum, 0, 1e-14);
    }
}

TEST(Matrices, NormalizeGivesTheSumOfSquaresAndLeavesZeroLines) {
    Matrix rows = Matrix::of({{3, 4}, {0, 0}, {1, 1}});
    NUMnormalizeRows_d(rows, 1.0);
    expectNear(rows, Matrix::of({{0.6, 0.8}, {0, 0}, {std::sqrt(0.5), std::sqrt(0.5)}}), 1e-15);

    Matrix columns = Matrix::of({{3, 0}, {4, 0}});
    // The second argument is the wanted sum of squares, not the length: for 4 the column (3, 4) of
    // length 5 is scaled by 2 / 5 to (1.2, 1.6). The zero column cannot be scaled and stays zero.
    NUMnormalizeColumns_d(columns, 4.0);
    expectNear(columns, Matrix::of({{1.2, 0}, {1.6, 0}}), 1e-15);

    Matrix whole = Matrix::of({{1, 1}, {1, 1}});
    NUMnormalize_d(whole, 1.0);
    expectNear(whole, Matrix::of({{0.5, 0.5}, {0.5, 0.5}}), 1e-15);
    // The statement runs in a child process, which must die with a message that matches the
    // pattern.
    EXPECT_DEATH(NUMnormalize_d(whole, 0.0), "norm > 0");
}

TEST(Matrices, AverageColumns) {
    Matrix m = Matrix::of({{1, 10}, {3, 20}, {8, 0}});
    // Each column of the block gets its mean in every row: (1 + 3) / 2 = 2 and (10 + 20) / 2 = 15.
    // Row 3 is outside and does not count.
    NUMaverageColumns(m.part({1, 2}, {1, 2}));
    EXPECT_EQ(m, Matrix::of({{2, 15}, {2, 15}, {8, 0}}));
}

TEST(Matrices, VectorNormalizeAndClip) {
    Array<double> v = Array<double>::of({1, -3, 0});
    // Returned is the sum of absolute values from before the scaling, 1 + 3 + 0 = 4. For a zero
    // vector that sum is 0, and the vector is left alone instead of divided by it.
    EXPECT_EQ(NUMdvector_normalize1(v), 4.0);
    EXPECT_EQ(v, Array<double>::of({0.25, -0.75, 0}));
    Array<double> zero(2);
    EXPECT_EQ(NUMdvector_normalize1(zero), 0.0);
    EXPECT_EQ(zero, Array<double>(2));

    Array<float> f = Array<float>::of({-5, 0.5, 5, 2});
    // The last value is above the upper limit but outside the part, so it stays 2.
    NUMfvector_clip(f.part(1, 3), -1.0, 0.1);
    EXPECT_EQ(f, Array<float>::of({-1, 0.1f, 0.1f, 2}));
}

TEST(Matrices, TransposeAndTraces) {
    const Matrix m = Matrix::of({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(NUMdmatrix_transpose(m), Matrix::of({{1, 4}, {2, 5}, {3, 6}}));

    const Matrix a = Matrix::of({{1, 2}, {3, 4}}), b = Matrix::of({{5, 6}, {7, 8}});
    EXPECT_EQ(NUMtrace(a), 5.0);
    EXPECT_EQ(NUMtrace2(a, b), 1 * 5 + 2 * 7 + 3 * 6 + 4 * 8);  // trace of [[19, 22], [43, 50]]
    // Indices from 0 check that the diagonal is found from the matrix's own bounds; the 100 beside
    // it must not be counted.
    Matrix offset({0, 1}, {0, 1});
    offset[0][0] = 2, offset[1][1] = 3, offset[0][1] = 100;
    EXPECT_EQ(NUMtrace(offset), 5.0);
}

TEST(Matrices, FrobeniusNormDoesNotOverflow) {
    EXPECT_EQ(NUMfrobeniusNorm(Matrix::of({{3, 4}})), 5.0);
    EXPECT_EQ(NUMfrobeniusNorm(Matrix()), 0.0);
    EXPECT_EQ(NUMfrobeniusNorm(Matrix(2, 2)), 0.0);
    // Squaring 3e200 directly would overflow to infinity, and squaring 3e-200 would underflow to
    // 0, so the norm needs scaling.
    EXPECT_DOUBLE_EQ(NUMfrobeniusNorm(Matrix::of({{3e200, 0}, {0, -4e200}})), 5e200);
    EXPECT_DOUBLE_EQ(NUMfrobeniusNorm(Matrix::of({{3e-200, 4e-200}})), 5e-200);
}

TEST(Matrices, Extrema) {
    const Matrix m = Matrix::of({{4, -2, 9}, {0, 12, -7}});
    const NUMextrema block = NUMdmatrix_extrema(m.part({1, 2}, {1, 2}));
    EXPECT_EQ(block.min, -2.0);
    EXPECT_EQ(block.max, 12.0);
    const NUMextrema all = NUMdmatrix_extrema(m);
    EXPECT_EQ(all.min, -7.0);
    EXPECT_EQ(all.max, 12.0);
    const NUMextrema longs = NUMlvector_extrema(Array<long>::of({3, -8, 5}));
    EXPECT_EQ(longs.min, -8.0);
    EXPECT_EQ(longs.max, 5.0);
    const NUMextrema floats = NUMfvector_extrema(Array<float>::of({0.5f}));
    EXPECT_EQ(floats.min, 0.5);
    EXPECT_EQ(floats.max, 0.5);
    // An empty vector has no extrema, which is reported as undefined.
    EXPECT_EQ(NUMdvector_extrema(Array<double>()).min, NUMundefined);
}

TEST(Matrices, HasInfinitiesFindsEveryInfiniteValue) {
    EXPECT_FALSE(NUMdmatrix_hasInfinities(Matrix::of({{DBL_MAX / 2, -DBL_MAX / 2}})));
    EXPECT_TRUE(NUMdmatrix_hasInfinities(Matrix::of({{1, NUMundefined}})));
    EXPECT_TRUE(NUMdmatrix_hasInfinities(Matrix::of({{-INFINITY, 1}})));
    // DBL_MAX itself already counts as infinite, while half of it does not.
    EXPECT_TRUE(NUMdmatrix_hasInfinities(Matrix::of({{DBL_MAX}})));
    EXPECT_FALSE(NUMdmatrix_hasInfinities(Matrix()));
}

}  // namespace
