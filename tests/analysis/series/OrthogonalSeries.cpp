/*
 * Checks Legendre and Chebyshev series against the ordinary polynomials they stand for. A series
 * is built from coefficients in a string, evaluated term by term and as a sum, and converted to a
 * polynomial whose coefficients are known by hand. Domains other than -1 to 1 are used to check
 * that x is first mapped onto that interval. A domain of length zero, which has no such mapping,
 * must be refused by the conversion.
 */
#include "analysis/series/OrthogonalSeries.h"

#include "support/MemoryFile.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> coefficientsOf(const FunctionTerms &me) {
    return {me.coefficients.begin(), me.coefficients.end()};
}

// The assertion on the sizes leaves this function at once when they differ, so the loop never
// reads beyond expected. The calling test goes on.
void expectNear(const std::vector<double> &found, const std::vector<double> &expected) {
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(found[i], expected[i], 1e-12) << i;
}

TEST(OrthogonalSeries, LegendreSeriesAreSumsOfLegendrePolynomials) {
    auto p2 = LegendreSeries_createFromString(-1.0, 1.0, "0 0 1");
    // P2(x) = (3x^2 - 1) / 2, so at 0.5 it is (0.75 - 1) / 2 = -0.125.
    EXPECT_DOUBLE_EQ(p2->evaluate(0.5), -0.125);
    expectNear(coefficientsOf(*LegendreSeries_to_Polynomial(*p2)), {-0.5, 0.0, 1.5});
    // P3 = (5x^3 - 3x) / 2 and P4 = (35x^4 - 30x^2 + 3) / 8, together with 2 P0, on [0, 4]: t = x / 2 - 1.
    auto me = LegendreSeries_createFromString(0.0, 4.0, "2 0 0 1 1");
    auto polynomial = LegendreSeries_to_Polynomial(*me);
    for (double x : {0.0, 0.7, 2.0, 3.3, 4.0}) {
        const double t = x / 2.0 - 1.0;
        const double expected =
            2.0 + (5.0 * t * t * t - 3.0 * t) / 2.0 + (35.0 * t * t * t * t - 30.0 * t * t + 3.0) / 8.0;
        EXPECT_NEAR(me->evaluate(x), expected, 1e-12) << x;
        EXPECT_NEAR(polynomial->evaluate(x), expected, 1e-12) << x;
    }
    Array<double> terms(5);
    // The end of the domain, x = 4, maps to t = 1. The terms are the bare basis functions, without
    // the coefficients 2 0 0 1 1.
    me->evaluateTerms(4.0, terms);
    EXPECT_EQ(coefficientsOf(*me).size(), 5u);
    for (long i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(terms[i], 1.0);  // every Pk(1) is 1
    // Outside the domain the series is undefined rather than extrapolated, both as a sum and in
    // its single terms.
    EXPECT_EQ(me->evaluate(4.1), NUMundefined);
    me->evaluateTerms(-0.1, terms);
    EXPECT_EQ(terms[3], NUMundefined);
    // The extrema of P2 on [-1, 1]: -0.5 at 0, 1 at both ends.
    EXPECT_NEAR(FunctionTerms_getMinimum(*p2, 0.0, 0.0), -0.5, 1e-12);
    EXPECT_NEAR(FunctionTerms_getXOfMinimum(*p2, 0.0, 0.0), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(FunctionTerms_getMaximum(*p2, 0.0, 0.0), 1.0);
}

TEST(OrthogonalSeries, ChebyshevSeriesAreSumsOfChebyshevPolynomials) {
    auto t3 = ChebyshevSeries_createFromString(-1.0, 1.0, "0 0 0 1");
    expectNear(coefficientsOf(*ChebyshevSeries_to_Polynomial(*t3)), {0.0, -3.0, 0.0, 4.0});
    // T3(x) = 4x^3 - 3x, so at 0.5 it is 0.5 - 1.5 = -1.
    EXPECT_DOUBLE_EQ(t3->evaluate(0.5), -1.0);
    // On [0, 2] the same coefficients give 4(x - 1)^3 - 3(x - 1) = 4x^3 - 12x^2 + 9x - 1.
    auto shifted = ChebyshevSeries_createFromString(0.0, 2.0, "0 0 0 1");
    auto polynomial = ChebyshevSeries_to_Polynomial(*shifted);
    EXPECT_EQ(polynomial->xmin, 0.0);
    EXPECT_EQ(polynomial->xmax, 2.0);
    expectNear(coefficientsOf(*polynomial), {-1.0, 9.0, -12.0, 4.0});
    Array<double> terms(4);
    // x = 1.5 maps to t = 0.5, where T0 to T3 are 1, 0.5, 2 * 0.25 - 1 = -0.5 and -1.
    shifted->evaluateTerms(1.5, terms);
    expectNear({terms.begin(), terms.end()}, {1.0, 0.5, -0.5, -1.0});
    EXPECT_EQ(shifted->evaluate(-0.5), NUMundefined);
    // T3 on [-1, 1] has its extrema -1 and 1 at the ends and at cos(π/3) = 0.5 and -0.5.
    EXPECT_NEAR(FunctionTerms_getMaximum(*t3, -0.9, 0.9), 1.0, 1e-12);
    // The narrower range leaves out the end x = 1, where T3 is 1 as well; at 0.9 it is 0.216, so
    // -0.5 is the one place of the maximum.
    EXPECT_NEAR(FunctionTerms_getXOfMaximum(*t3, -0.9, 0.9), -0.5, 1e-12);
    auto constant = ChebyshevSeries_createFromString(0.0, 1.0, "3 0 0");
    // Trailing zeros are dropped on reading, which leaves the constant alone.
    EXPECT_EQ(constant->numberOfCoefficients, 1);
    EXPECT_EQ(constant->evaluate(0.25), 3.0);
    EXPECT_EQ(ChebyshevSeries_to_Polynomial(*constant)->numberOfCoefficients, 1);
    EXPECT_TRUE(readsBackEqualFromBinary(*shifted));
}

TEST(OrthogonalSeries, ASeriesReadWithoutADomainLengthHasNoPolynomial) {
    // A file may hold xmin = xmax, which maps no x onto [-1, 1].
    MemoryFile file("1 1 2 0 1");
    ChebyshevSeries me;
    // The numbers are xmin = 1, xmax = 1, two coefficients, then 0 and 1. Reading accepts them;
    // the conversion is what fails.
    ASSERT_TRUE(Data_readAscii(me, file.stream, 0)) << Melder_getError();
    EXPECT_FALSE(ChebyshevSeries_to_Polynomial(me));
    EXPECT_NE(Melder_getError().find("domain"), std::string::npos) << Melder_getError();
    Melder_clearError();
    LegendreSeries legendre;
    MemoryFile again("1 1 2 0 1");
    ASSERT_TRUE(Data_readAscii(legendre, again.stream, 0)) << Melder_getError();
    EXPECT_FALSE(LegendreSeries_to_Polynomial(legendre));
    Melder_clearError();
    (void)FunctionTerms_getMaximum(me, 0.0, 0.0);  // the search over the points, no polynomial
    EXPECT_FALSE(Melder_hasError());
}

}  // namespace
