/*
 * Tests M-splines and I-splines: their values, accepted input, scaling, file formats and drawing.
 * Expected values come from outside the code under test: referenceM recurses over the knot
 * sequence that fullSequence pads from a spline's own knots, simpson integrates numerically, and
 * small linear splines are worked by hand. A spline's knots are numbered from 1 and include both
 * domain ends. The error text is shared between tests, so the fixture clears it before and after,
 * and the loops that provoke errors clear it between cases.
 */
#include "analysis/series/Spline.h"

#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SplineTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

/// The textbook recursion on the full knot sequence (each end repeated `order` times), written independently.
double referenceM(const std::vector<double> &T, long i, long k, double x) {
    if (k == 1) {
        // Half-open intervals would leave the domain end in no interval, so the last one that has
        // a width includes its right edge. Requiring T[i] < T[i + 1] passes over the repeated end
        // knots: in 0, 0, 0.5, 1, 1 it picks 0.5..1.
        const bool last = T[i + 1] == T.back() && T[i] < T[i + 1];
        return (T[i] <= x && x < T[i + 1]) || (last && x == T[i + 1]) ? 1.0 / (T[i + 1] - T[i]) : 0.0;
    }
    // An empty support has no spline; returning here avoids 0 / 0 below.
    if (T[i + k] == T[i])
        return 0.0;
    return k * ((x - T[i]) * referenceM(T, i, k - 1, x) + (T[i + k] - x) * referenceM(T, i + 1, k - 1, x)) /
           ((k - 1) * (T[i + k] - T[i]));
}

std::vector<double> fullSequence(const Spline &me, long order) {
    std::vector<double> T{0.0};  // numbered from 1
    // Adds order - 1 copies, since the middle loop already supplies the end itself once. For order
    // 2 and knots 0, 0.5, 1 the result is 0, 0, 0.5, 1, 1.
    for (long j = 1; j < order; ++j)
        T.push_back(me.knots[1]);
    for (long j = 1; j <= me.numberOfKnots; ++j)
        T.push_back(me.knots[j]);
    for (long j = 1; j < order; ++j)
        T.push_back(me.knots[me.numberOfKnots]);
    return T;
}

double simpson(auto f, double a, double b) {
    // Must be even for Simpson's rule.
    const long n = 2000;
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (long i = 1; i < n; ++i)
        sum += (i % 2 ? 4.0 : 2.0) * f(a + i * h);
    return sum * h / 3.0;
}

TEST_F(SplineTest, MSplinesFollowTheRecursionAndIntegrateToOne) {
    struct Case {
        long degree;
        const char *coefficients, *knots;
    };
    // The coefficient count is inner knots + degree + 1: 3 + 2 + 1 = 6 in the last case, whose
    // knots are also given out of order.
    const Case cases[] = {
        {1, "1 1 1", "0.5"}, {2, "1 1 1 1", "0.5"},   {3, "1 1 1 1 1", "0.4"},  // order above K
        {3, "1 1 1 1", ""},  {0, "1 1 1", "0.3 0.7"}, {2, "1 1 1 1 1 1", "0.7 0.2 0.45"},
    };
    for (const Case &c : cases) {
        auto me = MSpline_createFromStrings(0.0, 1.0, c.degree, c.coefficients, c.knots);
        ASSERT_TRUE(me) << Melder_getError();
        const long order = c.degree + 1;
        const auto T = fullSequence(*me, order);
        for (long i = 1; i <= me->numberOfCoefficients; ++i) {
            auto value = [&](double x) { return Spline_mSplineValue(me->knots, me->numberOfKnots, order, i, x); };
            for (double x : {0.0, 0.1, 0.3, 0.4, 0.45, 0.5, 0.77, 1.0})
                EXPECT_NEAR(value(x), referenceM(T, i, order, x), 1e-12) << c.degree << " " << i << " " << x;
            // A spline of degree 0 jumps at its knots, where the integration error is of the order
            // of the step, 0.0005, hence the wider tolerance.
            EXPECT_NEAR(simpson(value, 0.0, 1.0), 1.0, c.degree == 0 ? 2e-3 : 1e-6) << c.degree << " " << i;
        }
        // There are numberOfKnots + order - 2 splines, so this index is one too high. The
        // comparison can hold because NUMundefined equals itself, unlike NaN.
        EXPECT_EQ(Spline_mSplineValue(me->knots, me->numberOfKnots, order, me->numberOfKnots + order - 1, 0.5),
                  NUMundefined);
    }
    // Linear M-splines on 0, 0.5, 1: a ramp down from 4, a hat of height 2, a ramp up to 4 at the end of the domain.
    auto linear = MSpline_createFromStrings(0.0, 1.0, 1, "1 2 3", "0.5");
    // Unit area makes the height of a linear M-spline 2 / width. With the coefficients the values
    // are 1 * 4, 2 * 2 and 3 * 4.
    EXPECT_DOUBLE_EQ(linear->evaluate(0.0), 4.0);
    EXPECT_DOUBLE_EQ(linear->evaluate(0.5), 4.0);
    EXPECT_DOUBLE_EQ(linear->evaluate(1.0), 12.0);
    EXPECT_EQ(linear->evaluate(1.5), 0.0);
}

TEST_F(SplineTest, ISplinesRiseFromZeroToOneUpToTheEndOfTheDomain) {
    auto me = ISpline_createFromStrings(0.0, 1.0, 3, "1.2 2 1.2 1.2 3 0", "0.3 0.5 0.6");
    ASSERT_TRUE(me) << Melder_getError();
    EXPECT_NEAR(me->evaluate(1.0), 8.6, 1e-12);  // the sum of the coefficients
    EXPECT_EQ(me->evaluate(0.0), 0.0);
    double previous = 0.0;
    // No coefficient is negative, so a sum of rising terms cannot fall; 1e-12 allows for rounding.
    // The steps themselves round too, so the exact end is tested separately above.
    for (double x = 0.0; x <= 1.0; x += 0.01) {
        const double y = me->evaluate(x);
        EXPECT_GE(y, previous - 1e-12) << x;
        previous = y;
    }
    Array<double> terms(6);
    me->evaluateTerms(1.0, terms);
    for (long i = 1; i <= 6; ++i)
        EXPECT_NEAR(terms[i], 1.0, 1e-12) << i;
    // Each I-spline is the integral of an M-spline of one order higher, scaled by its support.
    auto cubic = ISpline_createFromStrings(0.0, 1.0, 3, "1 1 1 1", "0.4");
    for (long i = 1; i <= 4; ++i) {
        const double mid = Spline_iSplineValue(cubic->knots, 3, 3, i, 0.55);
        EXPECT_GE(mid, 0.0);
        EXPECT_LE(mid, 1.0);
        EXPECT_EQ(Spline_iSplineValue(cubic->knots, 3, 3, i, 1.0), 1.0);
    }
}

TEST_F(SplineTest, RefusesDegreesKnotsAndCountsThatDoNotFit) {
    struct Case {
        bool iSpline;
        long degree;
        const char *coefficients, *knots, *message;
    };
    // An I-spline needs one coefficient fewer than an M-spline: 3 against 4 for degree 2 and one
    // inner knot. In the cases with a bad degree the count is wrong as well, yet the message must
    // name the degree.
    const Case cases[] = {
        {false, 2, "1 1 1", "0.5", "MSpline_createFromStrings: numberOfCoefficients must equal 4"},
        {false, 2, "1 1 1 1 1", "0.5", "MSpline_createFromStrings: numberOfCoefficients must equal 4"},
        {true, 2, "1 1 1 1", "0.5", "MSpline_createFromStrings: numberOfCoefficients must equal 3"},
        {false, 1, "1 1 1", "0", "knots must be inside domain"},
        {false, 21, "1", "", "MSpline_createFromStrings: degree must be <= 20."},
        {true, 0, "1", "", "ISpline_createFromStrings: degree must be >= 1."},
        {false, -1, "1", "", "MSpline_createFromStrings: degree must be >= 0."},
    };
    for (const Case &c : cases) {
        const bool made = c.iSpline ? !!ISpline_createFromStrings(0.0, 1.0, c.degree, c.coefficients, c.knots)
                                    : !!MSpline_createFromStrings(0.0, 1.0, c.degree, c.coefficients, c.knots);
        EXPECT_FALSE(made) << c.message;
        EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << Melder_getError();
        Melder_clearError();
    }
    EXPECT_TRUE(ISpline_createFromStrings(0.0, 1.0, 2, "1 1 1", "1"));  // a knot at xmax is accepted
    auto sorted = MSpline_createFromStrings(0.0, 1.0, 1, "1 1 1 1", "0.6 0.3");
    EXPECT_EQ(sorted->knots[2], 0.3);
    EXPECT_EQ(sorted->knots[3], 0.6);
}

TEST_F(SplineTest, ScalesRoundTripsAndRefusesBrokenFiles) {
    auto me = ISpline_createFromStrings(0.0, 1.0, 2, "0.5 1 2", "0.25");
    auto scaled = Spline_scaleX(*me, 2.0, 6.0);
    // x becomes 2 + 4x, so 0.25 lands on 3 and 0.45 on 3.8. I-spline values survive scaling, while
    // M-spline values are divided by the stretch to keep unit area.
    EXPECT_EQ(scaled->knots[2], 3.0);
    EXPECT_NEAR(scaled->evaluate(3.8), me->evaluate(0.45), 1e-12);
    // Mapped onto 0.2..0.9 the last knot would round to 0.8999999999999999: it is the end of the domain exactly, where
    // the linear M-splines 1, 2, 3 on 0, 0.5, 1 (value 12 at the end) have 12 / 0.7.
    auto linear = MSpline_createFromStrings(0.0, 1.0, 1, "1 2 3", "0.5");
    auto narrowed = Spline_scaleX(*linear, 0.2, 0.9);
    EXPECT_EQ(narrowed->knots[3], 0.9);
    EXPECT_NEAR(narrowed->evaluate(0.9), 12.0 / 0.7, 1e-12);
    EXPECT_NEAR(narrowed->evaluate(0.55), 4.0 / 0.7, 1e-12);  // at the middle knot the hat of height 2 alone
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    EXPECT_NE(text.contents().find("degree = 2 \nnumberOfKnots = 3 \nknots []: \n"), std::string::npos);
    // Domain ends, coefficient count, 3 coefficients, degree, knot count and 3 knots: 76 bytes,
    // with 8 for a real number and 4 for an integer.
    EXPECT_EQ(binary.contents().size(), 2 * 8 + 4 + 3 * 8 + 4 + 4 + 3 * 8u);
    ISpline fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    // The numbers are the domain, coefficient count, coefficients, degree, knot count and knots.
    // Broken in turn: one knot, two knots, degree 0, degree 25, and knots that fall from 0.7 to
    // 0.5.
    for (const char *bad : {"0 1 3 1 1 1 2 1 0 1", "0 1 3 1 1 1 2 2 0 0.5 1", "0 1 3 1 1 1 0 3 0 0.5 1",
                            "0 1 3 1 1 1 25 3 0 0.5 1", "0 1 3 1 1 1 2 3 0 0.7 0.5"}) {
        MemoryFile file(bad);
        ISpline spline;
        EXPECT_FALSE(Data_readAscii(spline, file.stream, 0)) << bad;
        Melder_clearError();
    }
    MemoryFile good("0 1 3 1 1 1 2 3 0 0.5 1");
    ISpline spline;
    EXPECT_TRUE(Data_readAscii(spline, good.stream, 0)) << Melder_getError();
}

TEST_F(SplineTest, DrawsItsCurveAndMarksTheKnotsInTheRange) {
    auto me = MSpline_createFromStrings(0.0, 1.0, 3, "1 1 1 1 1", "0.4");
    DrawingCatcher all, right;
    Spline_drawKnots(*me, all, 0.0, 1.0, 0.0, 0.0, true);
    // The range 0.5..1 holds the knot at 1 but not those at 0 and 0.4, so fewer lines are drawn.
    Spline_drawKnots(*me, right, 0.5, 1.0, 0.0, 0.0, true);
    EXPECT_GT(all.polylines.size(), right.polylines.size());
    EXPECT_FALSE(right.polylines.empty());
    DrawingCatcher curve;
    // The x range 0..0 stands for the whole domain, so the last point must show the value at 1.
    FunctionTerms_draw(*me, curve, 0.0, 0.0, 0.0, 100.0, false, false);
    ASSERT_EQ(curve.polylines.size(), 1u);
    EXPECT_NEAR(curve.polylines[0].back().second, me->evaluate(1.0), 1e-3 * me->evaluate(1.0));
    // On 0..0.1 the end of the domain is 0.100000001 in single precision, outside the domain: the curve still ends on
    // the value at the end, 12 / 0.1 for the linear M-splines 1, 2, 3 on 0, 0.05, 0.1.
    auto narrow = MSpline_createFromStrings(0.0, 0.1, 1, "1 2 3", "0.05");
    DrawingCatcher end;
    FunctionTerms_draw(*narrow, end, 0.0, 0.0, 0.0, 200.0, false, false);
    ASSERT_EQ(end.polylines.size(), 1u);
    EXPECT_NEAR(end.polylines[0].back().second, 120.0, 0.1);
}

}  // namespace
