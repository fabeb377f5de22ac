#include "sys/num/SolveEquation.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Matrix = Array2D<double>;

Array<double> solve(const Matrix &a, const Array<double> &b, double tolerance = 0.0) {
    Array<double> x(a.numberOfColumns());
    EXPECT_TRUE(NUMsolveEquation_d(a, b, tolerance, x));
    return x;
}

void expectNear(const Array<double> &actual, std::initializer_list<double> expected, double tolerance = 1e-13) {
    ASSERT_EQ(actual.size(), std::ssize(expected));
    long i = 1;
    for (const double value : expected)
        EXPECT_NEAR(actual[i++], value, tolerance) << i - 1;
}

TEST(SolveEquation, SquareAndOverdeterminedSystems) {
    expectNear(solve(Matrix::of({{2, 1}, {1, 3}}), Array<double>::of({3, 5})), {0.8, 1.4});
    // The regression line through (0, 1.1), (1, 2.9), (2, 5.2), (3, 6.8): slope 9.7 / 5, intercept 4 - 1.5 slope.
    expectNear(solve(Matrix::of({{0, 1}, {1, 1}, {2, 1}, {3, 1}}), Array<double>::of({1.1, 2.9, 5.2, 6.8})),
               {1.94, 1.09});
}

TEST(SolveEquation, GivesTheMinimumNormSolutionOfDeficientSystems) {
    expectNear(solve(Matrix::of({{1, 1}, {1, 1}}), Array<double>::of({2, 2})), {1, 1});
    expectNear(solve(Matrix::of({{1, 1, 1}}), Array<double>::of({3})), {1, 1, 1});
    // Fewer equations than unknowns: x = aᵀ (a aᵀ)⁻¹ b, with a aᵀ = [[2, 1], [1, 2]].
    expectNear(solve(Matrix::of({{1, 1, 0}, {0, 1, 1}}), Array<double>::of({1, 2})), {0, 1, 1});
    // An almost deficient system, solved exactly by (2, 0); a tolerance discards its small singular value.
    const Matrix almost = Matrix::of({{1, 1}, {1, 1 + 1e-9}});
    expectNear(solve(almost, Array<double>::of({2, 2})), {2, 0}, 1e-6);
    expectNear(solve(almost, Array<double>::of({2, 2}), 1e-6), {1, 1}, 1e-9);
}

TEST(SolveEquation, RefusesACellThatIsNotFiniteAndSolvesWithHugeOnes) {
    // Five equations in three unknowns, on which the decomposition would not end with an infinity or a NaN.
    for (const double bad : {NUMundefined, -NUMundefined, std::nan("")}) {
        Melder_clearError();
        Matrix a = Matrix::of({{1, 1, 1}, {2, 4, 1}, {3, 9, 1}, {4, 16, 1}, {5, 25, 1}});
        a[3][1] = bad;
        Array<double> x(3);
        EXPECT_FALSE(NUMsolveEquation_d(a, Array<double>::of({1, 2, 3, 4, 5}), 0.0, x)) << bad;
        EXPECT_EQ(Melder_getError(), "DGESVD: the matrix has a value that is not a finite number.\n"
                                     "NUMsolveEquation_d: the singular value decomposition failed.\n");
    }
    Melder_clearError();
    // Cells of 1e308, whose sums of squares would overflow, still decompose.
    expectNear(solve(Matrix::of({{1e308, 1e308}, {1e308, -1e308}}), Array<double>::of({1e308, 5e307})), {0.75, 0.25});
}

TEST(SolveEquation, FailsForAnEmptyMatrix) {
    Melder_clearError();
    Array<double> x;
    EXPECT_FALSE(NUMsolveEquation_d(Matrix(), Array<double>(), 0.0, x));
    EXPECT_EQ(Melder_getError(), "NUMsolveEquation_d: the matrix is empty.\n");
    Melder_clearError();
}

TEST(SolveEquation, RefusesARightHandSideOrASolutionThatIsNotFinite) {
    // A dependent value that is not finite would give a solution of infinities or NaNs, reported as a success.
    Melder_clearError();
    for (const double bad : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
        Array<double> x(2);
        EXPECT_FALSE(NUMsolveEquation_d(Matrix::of({{2, 1}, {1, 3}}), Array<double>::of({3, bad}), 0.0, x));
        EXPECT_EQ(Melder_getError(),
                  "NUMsolveEquation_d: the right-hand side has a value that is not a finite number.\n");
        Melder_clearError();
    }
    // A subnormal cell is a number like any other, but a solution beyond the largest double is refused.
    expectNear(solve(Matrix::of({{4.9e-324, 0}, {0, 1e308}}), Array<double>::of({0, 1e308})), {0, 1});
    Array<double> x(2);
    EXPECT_FALSE(NUMsolveEquation_d(Matrix::of({{1e-10, 0}, {0, 1}}), Array<double>::of({1e300, 1}), 0.0, x));
    EXPECT_EQ(Melder_getError(), "NUMsolveEquation_d: the solution is too large to be represented.\n");
    Melder_clearError();
}

}  // namespace
