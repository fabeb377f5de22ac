/*
 * Checks M-splines, their integrals the I-splines, and cubic spline interpolation against
 * properties that hold exactly. The wrappers mspline and ispline turn the routines, which report
 * success and write through a reference, into plain functions that integral can sum. Thus each
 * I-spline is compared with the numerical integral of an M-spline, not with a table. The cubic
 * tests first let NUMspline_d fill the second derivatives y2, which NUMsplint_d then needs for
 * evaluation.
 */
#include "sys/num/Splines.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double mspline(const Array<double> &knot, long order, long i, double x) {
    // A spline value is not negative, so -1 shows up if the call leaves y unwritten.
    double y = -1.0;
    EXPECT_TRUE(NUMmspline(knot, order, i, x, y));
    return y;
}

double ispline(const Array<double> &knot, long order, long i, double x) {
    double y = -1.0;
    // A failure is recorded and the function still returns, since the ASSERT macros cannot be used
    // in a function with a return value.
    EXPECT_TRUE(NUMispline(knot, order, i, x, y));
    return y;
}

/// ∫ f from knot[1] to x, exactly for the piecewise polynomials of degree up to 5 between the knots.
template <class Function>
double integral(const Array<double> &knot, double x, Function f) {
    // Three-point Gauss-Legendre nodes and weights on [-1, 1]; the weights add up to 2, which the
    // factor half scales to the width of each interval.
    const double node = std::sqrt(0.6), weights[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9}, nodes[3] = {-node, 0.0, node};
    double sum = 0.0;
    for (long j = 1; j < knot.size() && knot[j] < x; j++) {
        // The last interval is cut off at x: with knots 0 and 0.7 and x = 0.3, the sum covers 0 to
        // 0.3. Repeated knots give half = 0 and add nothing.
        const double a = knot[j], b = std::min(knot[j + 1], x), half = 0.5 * (b - a), middle = 0.5 * (a + b);
        for (int k = 0; k < 3; k++)
            sum += weights[k] * half * f(middle + half * nodes[k]);
    }
    return sum;
}

TEST(Splines, EachMSplineIntegratesToOne) {
    for (long order = 1; order <= 4; order++) {
        Array<double> knot;
        // Each end knot is repeated order times. With three interior knots, order 3 has 9 knots
        // and 9 - 3 = 6 splines.
        for (long k = 1; k <= order; k++)
            knot.append(0.0);
        for (double interior : {1.0, 2.5, 3.0})
            knot.append(interior);
        for (long k = 1; k <= order; k++)
            knot.append(4.0);
        const long nSplines = knot.size() - order;
        for (long i = 1; i <= nSplines; i++) {
            EXPECT_NEAR(integral(knot, 4.0, [&](double x) { return mspline(knot, order, i, x); }), 1.0, 1e-14)
                << "order " << order << ", spline " << i;
            EXPECT_EQ(mspline(knot, order, i, -0.5), 0.0);
        }
        // An index past the last spline is refused, and y is still set to 0. A point outside the
        // knots, as above, is a success with value 0.
        double y = -1.0;
        EXPECT_FALSE(NUMmspline(knot, order, nSplines + 1, 1.0, y));
        EXPECT_EQ(y, 0.0);
        EXPECT_FALSE(NUMmspline(knot, 0, 1, 1.0, y));
    }
}

TEST(Splines, MSplineOfOrderTwoIsATriangle) {
    // The second spline rises from 0 to 1 and falls to 3. Its base is 3 and its area 1, so its top
    // is 2/3, and halfway along either side it is 1/3.
    const Array<double> knot = Array<double>::of({0, 0, 1, 3, 3});
    EXPECT_DOUBLE_EQ(mspline(knot, 2, 2, 0.5), 0.5 * 2 / 3);
    EXPECT_DOUBLE_EQ(mspline(knot, 2, 2, 1.0), 2.0 / 3);
    EXPECT_DOUBLE_EQ(mspline(knot, 2, 2, 2.0), 1.0 / 3);
    EXPECT_EQ(mspline(knot, 2, 2, 3.5), 0.0);
}

TEST(Splines, ISplineRisesFromZeroToOneAsTheIntegralOfTheNextMSpline) {
    for (long order = 1; order <= 3; order++) {
        Array<double> knot;
        // One more knot at each end than the order leaves the first and the last M-spline without
        // width. Of the order + 4 M-splines, order + 2 remain, which is why I-spline i belongs to
        // M-spline i + 1.
        for (long k = 0; k <= order; k++)
            knot.append(0.0);
        for (double interior : {0.7, 1.5})
            knot.append(interior);
        for (long k = 0; k <= order; k++)
            knot.append(2.0);
        const long numberOfBases = order + 2;
        for (long i = 1; i <= numberOfBases; i++) {
            EXPECT_EQ(ispline(knot, order, i, 0.0), 0.0);
            EXPECT_EQ(ispline(knot, order, i, 2.0), 1.0);
            for (double x : {0.3, 0.7, 1.0, 1.6, 1.9})
                EXPECT_NEAR(ispline(knot, order, i, x),
                            integral(knot, x, [&](double u) { return mspline(knot, order, i + 1, u); }), 1e-14)
                    << "order " << order << ", spline " << i << ", x " << x;
        }
        // Left of the support of the last, which starts at 0.7, and right of that of the first, which ends there.
        EXPECT_EQ(ispline(knot, order, numberOfBases, 0.5), 0.0);
        EXPECT_EQ(ispline(knot, order, 1, 1.0), 1.0);
    }
}

TEST(Splines, NaturalCubicSplineThroughALineIsTheLine) {
    const Array<double> x = Array<double>::of({0, 1, 3}), y = Array<double>::of({1, 3, 7});
    Array<double> y2(3);
    // An end slope of 1e30 asks for a natural end, where the second derivative is 0; taken as a
    // real slope it could not give back the line.
    NUMspline_d(x, y, 1e30, 1e30, y2);
    EXPECT_EQ(y2, Array<double>(3));
    for (double at : {0.0, 0.5, 2.0, 3.0})
        EXPECT_DOUBLE_EQ(*NUMsplint_d(x, y, y2, at), 1 + 2 * at);
}

TEST(Splines, ClampedCubicSplineReproducesACubic) {
    const auto f = [](double t) { return t * t * t - 2 * t + 1; };
    const auto slope = [](double t) { return 3 * t * t - 2; };
    const Array<double> x = Array<double>::of({-1, 0, 0.5, 2, 4});
    Array<double> y(5), y2(5);
    for (long i = 1; i <= 5; i++)
        y[i] = f(x[i]);
    // With the cubic's own slopes at both ends (1 and 46), the interpolating spline is unique and
    // is the cubic itself, even with uneven spacing.
    NUMspline_d(x, y, slope(-1), slope(4), y2);
    for (double at : {-1.0, -0.3, 0.25, 1.0, 3.5, 4.0})
        EXPECT_NEAR(*NUMsplint_d(x, y, y2, at), f(at), 1e-13) << at;
    // The second derivative of the cubic is 6t, so y2 should be -6, 0, 3, 12 and 24.
    for (long i = 1; i <= 5; i++)
        EXPECT_NEAR(y2[i], 6 * x[i], 1e-13);
}

TEST(Splines, EvaluationFailsOnEqualAbscissae) {
    // The error text outlives a call, so it is cleared before the comparison and again afterwards.
    Melder_clearError();
    const Array<double> x = Array<double>::of({0, 1, 1}), y = Array<double>::of({0, 1, 1}), y2(3);
    EXPECT_FALSE(NUMsplint_d(x, y, y2, 1.0));
    EXPECT_EQ(Melder_getError(), "NUMsplint_d: bad input value\n");
    Melder_clearError();
    // The point 0.5 lies between the distinct abscissae 0 and 1, so the equal pair further on does
    // no harm.
    EXPECT_DOUBLE_EQ(*NUMsplint_d(x, y, y2, 0.5), 0.5);
}

}  // namespace
