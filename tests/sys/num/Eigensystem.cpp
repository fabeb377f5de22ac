/*
 * Checks the symmetric eigenvalue routines by the equations their results must satisfy rather than
 * by stored vectors. The full solver writes eigenvectors into the rows of one matrix and
 * eigenvalues into an array, both sized by the caller. Its results then serve as the reference for
 * the principal components, while the closed 2×2 form and the power method are tested on small
 * matrices of their own.
 */
#include "sys/num/Eigensystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

using Matrix = Array2D<double>;

TEST(Eigensystem, TwoByTwo) {
    Matrix vectors(2, 2);
    Array<double> values(2);
    ASSERT_TRUE(NUMeigensystem_d(Matrix::of({{2, 1}, {1, 2}}), vectors, values));
    EXPECT_DOUBLE_EQ(values[1], 3.0);
    EXPECT_DOUBLE_EQ(values[2], 1.0);
    // An eigenvector's sign is arbitrary, so the test fixes the magnitude of one component and
    // compares the others relative to it.
    EXPECT_NEAR(std::fabs(vectors[1][1]), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(vectors[1][2], vectors[1][1], 1e-15);
    EXPECT_NEAR(vectors[2][2], -vectors[2][1], 1e-15);
}

TEST(Eigensystem, RowsAreUnitEigenvectorsInDescendingOrder) {
    // Only the lower triangle counts; the upper one holds rubbish.
    const Matrix a = Matrix::of({{4, 99, 99, 99}, {1, 3, 99, 99}, {-2, 0.5, 6, 99}, {0, 1.5, 1, -1}});
    // Mirrors the lower triangle, so the products below use the matrix the solver is meant to see,
    // without the 99s.
    const auto symmetric = [&](long i, long j) { return i >= j ? a[i][j] : a[j][i]; };
    Matrix vectors(4, 4);
    Array<double> values(4);
    ASSERT_TRUE(NUMeigensystem_d(a, vectors, values));
    for (long k = 1; k <= 4; k++) {
        if (k > 1) {
            EXPECT_GE(values[k - 1], values[k]);
        }
        for (long i = 1; i <= 4; i++) {
            double av = 0.0;
            for (long j = 1; j <= 4; j++)
                av += symmetric(i, j) * vectors[k][j];
            // Row k must satisfy A v = λ v in each component i.
            EXPECT_NEAR(av, values[k] * vectors[k][i], 1e-13) << k << " " << i;
        }
        // The rows must be orthonormal: dot product 1 with themselves and 0 with one another.
        for (long l = 1; l <= 4; l++) {
            double dot = 0.0;
            for (long j = 1; j <= 4; j++)
                dot += vectors[k][j] * vectors[l][j];
            EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 1e-14);
        }
    }
    Array<double> valuesOnly(4);
    // With an empty matrix for the vectors the solver still gives the eigenvalues, and they must
    // be identical to those of the full run.
    ASSERT_TRUE(NUMeigensystem_d(a, {}, valuesOnly));
    EXPECT_EQ(valuesOnly, values);
}

TEST(Eigensystem, ClosedFormTwoByTwoPutsTheLargerAbsoluteValueFirst) {
    const NUMeigensystem2x2_result r = NUMeigensystem2x2(2, 1, 2);
    EXPECT_DOUBLE_EQ(r.rt1, 3.0);
    EXPECT_DOUBLE_EQ(r.rt2, 1.0);
    EXPECT_NEAR(std::fabs(r.cs1), std::sqrt(0.5), 1e-15);
    EXPECT_DOUBLE_EQ(r.sn1, r.cs1);

    const NUMeigensystem2x2_result negative = NUMeigensystem2x2(-3, 0, 1);
    // The order goes by absolute value: |−3| > |1|, so the smaller number comes first.
    EXPECT_EQ(negative.rt1, -3.0);
    EXPECT_EQ(negative.rt2, 1.0);

    for (auto [a, b, c] : {std::tuple{1.0, 2.0, -4.0},
                           {0.0, 1.0, 0.0},
                           {5.0, -0.5, 5.0},
                           {0.0, 0.0, 0.0},
                           {1e-3, 7.0, 2e3},
                           {-1.0, 0.0, -1.0}}) {
        const NUMeigensystem2x2_result e = NUMeigensystem2x2(a, b, c);
        EXPECT_GE(std::fabs(e.rt1), std::fabs(e.rt2));
        // The eigenvalues must add up to the trace; the next checks require (cs1, sn1) to be a
        // unit eigenvector for rt1.
        EXPECT_NEAR(e.rt1 + e.rt2, a + c, 1e-12);
        EXPECT_NEAR(e.cs1 * e.cs1 + e.sn1 * e.sn1, 1.0, 1e-15);
        // The tolerance grows with the eigenvalue, but stays at 1e-12 when rt1 is below 1, as for
        // the zero matrix.
        EXPECT_NEAR(a * e.cs1 + b * e.sn1, e.rt1 * e.cs1, 1e-12 * std::max(1.0, std::fabs(e.rt1)));
        EXPECT_NEAR(b * e.cs1 + c * e.sn1, e.rt1 * e.sn1, 1e-12 * std::max(1.0, std::fabs(e.rt1)));
    }
}

TEST(Eigensystem, PowerMethodConvergesToTheDominantEigenvector) {
    const Matrix m = Matrix::of({{2, 0}, {0, 1}});
    Array<double> q = Array<double>::of({std::sqrt(0.5), std::sqrt(0.5)});
    const double lambda = NUMdominantEigenvector_d(m, q, 1e-12);
    EXPECT_NEAR(lambda, 2.0, 1e-12);
    EXPECT_NEAR(q[1], 1.0, 1e-12);
    EXPECT_NEAR(q[2], 0.0, 1e-6);  // halves each iteration, while lambda converges twice as fast

    Array<double> orthogonal = Array<double>::of({1, -1});
    // The matrix maps (1, −1) to the zero vector, which can't be normalised, so the result is 0
    // and the start vector stays as it was.
    EXPECT_EQ(NUMdominantEigenvector_d(Matrix::of({{1, 1}, {1, 1}}), orthogonal, 1e-12), 0.0);
    EXPECT_EQ(orthogonal, Array<double>::of({1, -1}));
}

TEST(Eigensystem, PrincipalComponentsProjectTheColumnsOnTheEigenvectors) {
    const Matrix a = Matrix::of({{5, 2, 0}, {2, 4, 1}, {0, 1, 3}});
    Matrix vectors(3, 3);
    Array<double> values(3);
    ASSERT_TRUE(NUMeigensystem_d(a, vectors, values));
    Matrix pc(3, 2);
    // Keeps two of three components, one per column. The comparison below includes the sign, so
    // both routines must choose the same sign for an eigenvector.
    ASSERT_TRUE(NUMprincipalComponents(a, 2, pc));
    for (long i = 1; i <= 3; i++)
        for (long j = 1; j <= 2; j++)
            EXPECT_NEAR(pc[i][j], values[j] * vectors[j][i], 1e-13);  // a e_j = λ_j e_j
}

}  // namespace
