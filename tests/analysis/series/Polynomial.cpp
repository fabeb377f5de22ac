#include "analysis/series/Polynomial.h"

#include "analysis/series/Roots.h"
#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Several tests provoke errors and read the message, so no message may be carried over from one
// test to another.
struct PolynomialTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

std::vector<double> coefficientsOf(const FunctionTerms &me) {
    return {me.coefficients.begin(), me.coefficients.end()};
}

// Reports a text that cannot be read as a failure. The test of such a text therefore calls
// Polynomial_createFromString itself.
Owned<Polynomial> poly(const char *text, double xmin = -1.0, double xmax = 1.0) {
    auto me = Polynomial_createFromString(xmin, xmax, text);
    EXPECT_TRUE(me) << Melder_getError();
    return me;
}

TEST_F(PolynomialTest, ReadsCoefficientsFromTextWithoutTrailingZeros) {
    EXPECT_EQ(coefficientsOf(*poly("1 2 3 0 0")), (std::vector{1.0, 2.0, 3.0}));
    // One coefficient stays even when all are zero, so a polynomial read from text is never
    // without coefficients.
    EXPECT_EQ(coefficientsOf(*poly("0 0")), (std::vector{0.0}));
    EXPECT_EQ(coefficientsOf(*poly("1,2\t3")), (std::vector{1.0, 2.0, 3.0}));
    EXPECT_FALSE(Polynomial_createFromString(0.0, 1.0, "  "));
    auto me = poly("1 2 3");
    // Coefficient 3 is that of x^2, the highest. Setting it to 0 would leave a highest coefficient
    // of zero, so the call is refused; the 5.0 below is accepted.
    EXPECT_FALSE(FunctionTerms_setCoefficient(*me, 3, 0.0));
    EXPECT_NE(Melder_getError().find("you cannot remove the highest degree term"), std::string::npos);
    // The index must lie among the existing coefficients; this call does not raise the degree.
    EXPECT_FALSE(FunctionTerms_setCoefficient(*me, 4, 1.0));
    EXPECT_TRUE(FunctionTerms_setCoefficient(*me, 3, 5.0));
    EXPECT_EQ(FunctionTerms_evaluate(*me, 2.0), 1.0 + 4.0 + 20.0);
    // 1 + 2i + 5i^2 = -4 + 2i.
    EXPECT_EQ(me->evaluateComplex({0.0, 1.0}), std::complex<double>(1.0 - 5.0, 2.0));
    double re, im;
    // Radius 1 at a quarter turn is the same point i, but the cosine of the rounded angle is not
    // exactly 0, hence the tolerances.
    Polynomial_evaluateAtRadiusAndAngle(*me, 1.0, NUMpi / 2.0, re, im);
    EXPECT_NEAR(re, -4.0, 1e-14);
    EXPECT_NEAR(im, 2.0, 1e-14);
}

TEST_F(PolynomialTest, DifferentiatesIntegratesAndRescales) {
    auto me = poly("1 2 3", 0.0, 1.0);
    EXPECT_EQ(coefficientsOf(*Polynomial_getDerivative(*me)), (std::vector{2.0, 6.0}));
    // The derivative of a constant is one coefficient 0, not an empty list.
    EXPECT_EQ(coefficientsOf(*Polynomial_getDerivative(*poly("7"))), (std::vector{0.0}));
    // The constant of integration is 0: x + x^2 + x^3, which rises by 3 from 0 to 1.
    EXPECT_EQ(coefficientsOf(*Polynomial_getPrimitive(*me)), (std::vector{0.0, 1.0, 1.0, 1.0}));
    EXPECT_DOUBLE_EQ(Polynomial_getArea(*me, 0.0, 1.0), 3.0);
    EXPECT_DOUBLE_EQ(Polynomial_getArea(*me, 1.0, 0.0), 3.0);  // an empty interval means the domain
    EXPECT_DOUBLE_EQ(Polynomial_getArea(*me, 1.0, 1.0), 3.0);
    // The same curve stretched from a width of 1 to 2, so x becomes x / 2.
    EXPECT_EQ(coefficientsOf(*Polynomial_scaleX(*poly("0 1", 0.0, 1.0), 0.0, 2.0)), (std::vector{0.0, 0.5}));
    // p(x) = 1 + 2x + 3x^2 on [0, 1] seen on [-1, 1]: p((x + 1) / 2) = 2.75 + 2.5x + 0.75x^2.
    auto scaled = Polynomial_scaleX(*me, -1.0, 1.0);
    ASSERT_EQ(scaled->numberOfCoefficients, 3);
    EXPECT_DOUBLE_EQ(scaled->coefficients[1], 2.75);
    EXPECT_DOUBLE_EQ(scaled->coefficients[2], 2.5);
    EXPECT_DOUBLE_EQ(scaled->coefficients[3], 0.75);
    auto monic = poly("2 4 -2");
    // All coefficients are divided by the highest, -2, which turns 2 4 -2 into -1 -2 1.
    Polynomial_scaleCoefficients_monic(*monic);
    EXPECT_EQ(coefficientsOf(*monic), (std::vector{-1.0, -2.0, 1.0}));
}

TEST_F(PolynomialTest, FindsExtremaAtEndsAndAtStationaryPoints) {
    auto me = poly("0 0 1", -1.0, 2.0);
    double xmin, ymin, xmax, ymax;
    FunctionTerms_getExtrema(*me, 0.0, 0.0, xmin, ymin, xmax, ymax);
    EXPECT_NEAR(xmin, 0.0, 1e-12);
    // Near its minimum x^2 is the square of the error in x, so an error of 1e-12 there becomes
    // 1e-24 here.
    EXPECT_NEAR(ymin, 0.0, 1e-24);
    // The maximum lies at an end of the domain, which is taken as it is; hence the exact
    // comparison.
    EXPECT_EQ(xmax, 2.0);
    EXPECT_EQ(ymax, 4.0);
    // x^3 - 3x on [-3, 3]: the stationary points -1 (2) and 1 (-2) are not beyond the ends (-18, 18).
    auto cubic = poly("0 -3 0 1", -3.0, 3.0);
    EXPECT_EQ(FunctionTerms_getMinimum(*cubic, 0.0, 0.0), -18.0);
    EXPECT_EQ(FunctionTerms_getXOfMaximum(*cubic, 0.0, 0.0), 3.0);
    // In this range the stationary point wins: at -1 the cubic is 2, while the ends give 1.125 and
    // -1.375.
    EXPECT_NEAR(FunctionTerms_getMaximum(*cubic, -1.5, 0.5), 2.0, 1e-12);
    EXPECT_NEAR(FunctionTerms_getXOfMinimum(*cubic, -0.5, 1.5), 1.0, 1e-12);
}

TEST_F(PolynomialTest, MultipliesOnTheOverlapOfTheDomains) {
    // (1 + x)(x - 1) = x^2 - 1, on the part that [0, 2] and [1, 3] share.
    auto product = Polynomial2_multiply(*poly("1 1", 0.0, 2.0), *poly("-1 1", 1.0, 3.0));
    ASSERT_TRUE(product);
    EXPECT_EQ(coefficientsOf(*product), (std::vector{-1.0, 0.0, 1.0}));
    EXPECT_EQ(product->xmin, 1.0);
    EXPECT_EQ(product->xmax, 2.0);
    // Domains that share just the point 1 count as not overlapping, for the product would have a
    // domain of length zero.
    EXPECT_FALSE(Polynomial2_multiply(*poly("1", 0.0, 1.0), *poly("1", 1.0, 2.0)));
    EXPECT_NE(Melder_getError().find("Polynomial2_multiply: domains do not overlap."), std::string::npos);
}

TEST_F(PolynomialTest, DividesLongHandAndRefusesTheZeroDivisor) {
    struct Case {
        const char *dividend, *divisor;
        std::vector<double> quotient, remainder;
    };
    // In the first case x^3 / (x^2 + 1) is x, with -x left over. The quotients and remainders are
    // compared exactly, including the dropped zeros at the high end.
    const Case cases[] = {
        {"0 0 0 1", "1 0 1", {0.0, 1.0}, {0.0, -1.0}},
        {"1 2", "0 0 1", {0.0}, {1.0, 2.0}},     // a divisor of higher degree
        {"3 6 9", "3", {1.0, 2.0, 3.0}, {0.0}},  // a constant divisor leaves 0
        {"-2 1 1", "-1 1", {2.0, 1.0}, {0.0}},   // exact: (x - 1)(x + 2)
    };
    for (const Case &c : cases) {
        Owned<Polynomial> q, r;
        ASSERT_TRUE(Polynomials_divide(*poly(c.dividend), *poly(c.divisor), &q, &r)) << c.dividend;
        EXPECT_EQ(coefficientsOf(*q), c.quotient) << c.dividend << " / " << c.divisor;
        EXPECT_EQ(coefficientsOf(*r), c.remainder) << c.dividend << " / " << c.divisor;
    }
    Owned<Polynomial> q;
    auto divisor = poly("1 0 1");
    // The divisor is now 1 + 0x + 0x^2, which must act as the constant 1; dividing by the stored
    // highest coefficient would divide by 0.
    divisor->coefficients[3] = 0.0;  // a highest coefficient of 0 does not count
    ASSERT_TRUE(Polynomials_divide(*poly("2 4"), *divisor, &q, nullptr));
    EXPECT_EQ(coefficientsOf(*q), (std::vector{2.0, 4.0}));
    // With both results unwanted the call succeeds even for a zero divisor; the next one asks for
    // a quotient and is refused.
    EXPECT_TRUE(Polynomials_divide(*poly("1"), *poly("0"), nullptr, nullptr));  // nothing asked
    EXPECT_FALSE(Polynomials_divide(*poly("1 1"), *poly("0 0"), &q, nullptr));
    EXPECT_NE(Melder_getError().find("zero polynomial"), std::string::npos);
}

TEST_F(PolynomialTest, RoundTripsThroughFilesAndRefusesMissingCoefficients) {
    auto me = poly("1.5 -2 0.25", -1.0, 3.0);
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    // Two 8-byte numbers for the domain, a 4-byte count and three 8-byte coefficients: 44 bytes.
    EXPECT_EQ(binary.contents().size(), 2 * 8 + 4 + 3 * 8u);
    EXPECT_NE(text.contents().find("numberOfCoefficients = 3 \ncoefficients []: \n    coefficients [1] = 1.5 \n"),
              std::string::npos)
        << text.contents();
    Polynomial fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    // In turn: a count of zero, a negative count, two coefficients announced but one given, and a
    // domain that runs from 1 down to 0.
    for (const char *bad : {"0 1 0", "0 1 -1", "0 1 2 1", "1 0 1 1"}) {
        MemoryFile file(bad);
        Polynomial polynomial;
        EXPECT_FALSE(Data_readAscii(polynomial, file.stream, 0)) << bad;
        Melder_clearError();
    }
}

TEST_F(PolynomialTest, DrawsTheCurveClippedToTheBand) {
    auto me = poly("0 0 1", -1.0, 2.0);
    DrawingCatcher g;
    // The arguments after g are the horizontal range and then the vertical band, here 0 to 1.
    FunctionTerms_draw(*me, g, 0.0, 0.0, 0.0, 1.0, false, false);
    ASSERT_EQ(g.polylines.size(), 1u);  // x^2 leaves the band at x = 1
    EXPECT_NEAR(g.polylines[0].front().first, -1.0, 1e-3);
    EXPECT_NEAR(g.polylines[0].back().first, 1.0, 1e-3);
    EXPECT_NEAR(g.polylines[0].back().second, 1.0, 1e-3);
    g.polylines.clear();
    FunctionTerms_draw(*poly("0.5 0 -1", -2.0, 2.0), g, 0.0, 0.0, 0.0, 1.0, false, false);
    // 0.5 - x^2 is above 0 between -0.707 and 0.707 and reaches no higher than 0.5, so the band
    // cuts it at the bottom on both sides.
    ASSERT_EQ(g.polylines.size(), 1u);  // enters at y = 0 and leaves at y = 0
    EXPECT_NEAR(g.polylines[0].front().second, 0.0, 1e-3);
    EXPECT_NEAR(g.polylines[0].front().first, -std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(g.polylines[0].back().second, 0.0, 1e-3);
    g.polylines.clear();
    FunctionTerms_draw(*me, g, 3.0, 4.0, 0.0, 1.0, false, false);  // beyond the domain: nothing
    EXPECT_TRUE(g.polylines.empty());
    FunctionTerms_draw(*me, g, 0.0, 0.0, 0.0, 0.0, false, false);  // automatic vertical range: one curve
    EXPECT_EQ(g.polylines.size(), 1u);
    g.polylines.clear();
    FunctionTerms_drawBasisFunction(*me, g, 2, 0.0, 0.0, -1.0, 2.0, false, false);
    ASSERT_EQ(g.polylines.size(), 1u);  // the basis function x
    EXPECT_NEAR(g.polylines[0].front().second, -1.0, 1e-3);
    // There are three coefficients, so basis function 4 does not exist and nothing is added to the
    // one curve already caught.
    FunctionTerms_drawBasisFunction(*me, g, 4, 0.0, 0.0, -1.0, 2.0, false, false);
    EXPECT_EQ(g.polylines.size(), 1u);
    g.polylines.clear();
    // A constant has no extent of its own: the automatic range reaches one below and one above it.
    FunctionTerms_drawBasisFunction(*me, g, 1, 0.0, 0.0, 0.0, 0.0, false, false);
    ASSERT_EQ(g.polylines.size(), 1u);
    for (const auto &[x, y] : g.polylines[0])
        ASSERT_NEAR(y, 1.0, 1e-3) << x;
    // The constant is 1, so the automatic window runs from 0 to 2.
    const Graphics_Viewport window = Graphics_getWindow(g);
    EXPECT_EQ(window.y1, 0.0);
    EXPECT_EQ(window.y2, 2.0);
    // Where one more or less is the same number, or no longer the same float, the window still has a height, with the
    // curve inside it; beyond the floats of the curve, it still has a height.
    for (const char *constant : {"0", "-5", "123456789", "1e17", "-1e17", "3e38", "4.9e-324", "1e300", "-1e300",
                                 "1.7976931348623157e308", "-1.7976931348623157e308"}) {
        g.polylines.clear();
        // For 1e17 adding 1 changes nothing, as neighbouring doubles there are 16 apart; for
        // 123456789 the step is lost in a float. The window must be widened by more than 1 in such
        // cases.
        FunctionTerms_draw(*poly(constant, 0.0, 1.0), g, 0.0, 0.0, 0.0, 0.0, false, false);
        const double value = std::strtod(constant, nullptr);
        // The largest float is about 3.4e38. The curve of 3e38 can be drawn, that of 1e300 cannot,
        // but its window is still checked below.
        EXPECT_EQ(g.polylines.size(), std::fabs(value) < 1e39 ? 1u : 0u) << constant;
        const Graphics_Viewport around = Graphics_getWindow(g);
        EXPECT_TRUE(std::isfinite(around.y1) && std::isfinite(around.y2)) << constant;
        EXPECT_LT(around.y1, around.y2) << constant;
        EXPECT_LE(around.y1, value) << constant;
        EXPECT_GE(around.y2, value) << constant;
    }
}

}  // namespace
