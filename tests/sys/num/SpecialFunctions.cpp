/*
 * Compares gamma, beta, Bessel, error and sigmoid functions with reference values and probes the
 * edges of their domains. Three outcomes are kept apart: a number close to the reference,
 * NUMundefined for arguments without an answer, and an end of the program for a negative parameter
 * of the incomplete beta function. Tolerances are mostly relative to the expected value, so tiny
 * results are held to as many digits as large ones.
 */
#include "sys/num/SpecialFunctions.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

namespace {

// Reference values from an arbitrary-precision library.
TEST(SpecialFunctions, AgreeWithHighPrecisionValues) {
    struct Case {
        const char *name;
        double value, expected;
    } cases[] = {
        {"lnGamma(0.5)", NUMlnGamma(0.5), 0.5723649429247001},
        {"lnGamma(-2.5)", NUMlnGamma(-2.5), -0.05624371649767405},
        {"beta(2, 3)", NUMbeta(2.0, 3.0), 1.0 / 12.0},
        {"besselI(1, 1.5)", NUMbesselI(1, 1.5), 0.9816664285779076},
        {"besselI(3, -2)", NUMbesselI(3, -2.0), -0.21273995923985266},
        {"besselK(2, 0.5)", NUMbesselK(2, 0.5), 7.550183551240869},
        {"erfc(1)", NUMerfc(1.0), 0.15729920705028513},
        {"erfc(26)", NUMerfc(26.0), 5.663192408856145e-296},
        {"erfc(28)", NUMerfc(28.0), 0.0},
        {"erfc(-7)", NUMerfc(-7.0), 2.0},
        {"erfc(-1e300)", NUMerfc(-1e300), 2.0},
        {"gammaP(2, 3)", NUMincompleteGammaP(2.0, 3.0), 0.8008517265285442},
        {"gammaQ(2, 3)", NUMincompleteGammaQ(2.0, 3.0), 1.0 - 0.8008517265285442},
        {"beta_0.4(2, 3)", NUMincompleteBeta(2.0, 3.0, 0.4), 0.5248},
    };
    // Where the expected value is 0 the tolerance is 0 too, so erfc(28) must be exactly 0; its
    // true value, near 1e-342, is below the smallest double.
    for (const Case &c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-14 * std::fabs(c.expected)) << c.name;
}

TEST(SpecialFunctions, AreUndefinedOutsideTheirDomainsWithoutAbortingTheProgram) {
    // The arguments are poles of the gamma function (0 and -2), values outside a domain, an order
    // too large for a 32-bit int, and a NaN. A NaN result would fail the comparison below, since a
    // NaN equals nothing.
    for (double value : {NUMlnGamma(0.0), NUMlnGamma(-2.0), NUMbeta(0.0, 1.0), NUMbeta(1.0, -1.0), NUMbesselK(1, 0.0),
                         NUMbesselK(1, -1.0), NUMbesselI(1L << 40, 1.0), NUMincompleteGammaP(-1.0, 1.0),
                         NUMincompleteGammaQ(1.0, -1.0), NUMincompleteBeta(std::nan(""), 1.0, 0.5)})
        EXPECT_EQ(value, NUMundefined);
}

TEST(SpecialFunctions, PassNoNaNOn) {
    // GSL answers an infinite or NaN argument with a NaN and success; ln Γ(1e308) overflows.
    const double nan = std::nan("");
    // NUMundefined is also passed in as an argument, so that an undefined result stays undefined
    // through a chain of calls.
    for (double value : {NUMerfc(nan), NUMerfc(NUMundefined), NUMincompleteGammaQ(1.0, NUMundefined),
                         NUMincompleteGammaP(nan, 1.0), NUMbeta(1e308, 1.0), NUMbeta(nan, 1.0)})
        EXPECT_EQ(value, NUMundefined);
}

// GSL's continued fraction and incomplete gamma function lose digits above parameters of 1e5 and give values outside
// [0, 1] near 1e16; the references are quadratures of the densities at 40 digits.
TEST(SpecialFunctions, IncompleteFunctionsOfLargeParametersAgreeWithHighPrecisionValues) {
    // The references can be checked against the normal distribution. For a = b = 5e11 the standard
    // deviation is 5e-7, so x = 0.500001 lies two of them above the mean, where the normal gives
    // 0.97725. The case with four arguments mirrors the first one by I_x(a, b) = 1 - I_(1-x)(b,
    // a), and passes 1 - x separately because 1.0 - 1e-6 is already rounded.
    struct Case {
        const char *name;
        double value, expected;
    } cases[] = {
        {"beta_1e-6(0.5, 2e6)", NUMincompleteBeta(0.5, 2e6, 1e-6), 0.9544997765968787},
        {"beta_1e-5(3, 4e5)", NUMincompleteBeta(3.0, 4e5, 1e-5), 0.7619010901912416},
        {"beta_0.3995(2e6, 3e6)", NUMincompleteBeta(2e6, 3e6, 0.3995), 0.011231865272562987},
        {"beta_0.500001(5e11, 5e11)", NUMincompleteBeta(5e11, 5e11, 0.500001), 0.97724986805500687},
        {"1 - beta_(1 - 1e-6)(2e6, 0.5)", 1.0 - NUMincompleteBeta(2e6, 0.5, 1.0 - 1e-6, 1e-6), 0.9544997765968787},
        {"gammaQ(5e8, 5e8 + 3e4)", NUMincompleteGammaQ(5e8, 5e8 + 3e4), 0.089858181636699531},
        {"gammaQ(5e8, 5e8 - 5e4)", NUMincompleteGammaQ(5e8, 5e8 - 5e4), 0.98732829333373949},
        {"gammaP(5e8, 5e8 - 5e4)", NUMincompleteGammaP(5e8, 5e8 - 5e4), 1.0 - 0.98732829333373949},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-11 * std::fabs(c.expected)) << c.name;
    // These 125 combinations have no reference values; they only have to stay within the range of
    // a probability.
    for (double a : {0.5, 3.0, 1e4, 1e8, 1e17})
        for (double b : {0.5, 3.0, 1e4, 1e8, 1e17})
            for (double x : {1e-300, 1e-17, 1e-9, 0.5, 1.0 - 1e-9}) {
                // Written as a condition that must hold, the check also fails for a NaN, for which
                // both comparisons are false.
                const double value = NUMincompleteBeta(a, b, x);
                EXPECT_TRUE(value >= 0.0 && value <= 1.0) << a << " " << b << " " << x << ": " << value;
            }
}

TEST(SpecialFunctions, IncompleteBetaOutsideItsDomainIsAProgrammingError) {
    // The statement runs in a child process, so its end does not stop the other tests, and the
    // text must appear in what it wrote to stderr.
    EXPECT_DEATH((void)NUMincompleteBeta(-1.0, 1.0, 0.5), "NUMincompleteBeta status 1");
}

TEST(SpecialFunctions, BesselI0IsTheApproximationOfAbramowitzAndStegun) {
    EXPECT_EQ(NUMbesselI0(0.0), 1.0);
    // The points 3.7 and 3.75 lie at the place where the published approximation changes from one
    // polynomial to the other.
    const double exact[][2] = {{0.5, 1.0634833707413235}, {2.0, 2.2795853023360673}, {3.7, 8.738617524169397},
                               {3.75, 9.118945860844567}, {5.0, 27.239871823604447}, {20.0, 43558282.55955353}};
    for (auto [x, i0] : exact) {
        // At x = 20 the relative bound of 2e-7 allows an error of about 8.7.
        EXPECT_NEAR(NUMbesselI0(x), i0, 2e-7 * i0) << x;
        EXPECT_NE(NUMbesselI0(x), i0) << x;  // approximate, as documented
        EXPECT_EQ(NUMbesselI0(-x), NUMbesselI0(x));
    }
}

TEST(SpecialFunctions, SigmoidDoesNotOverflow) {
    // exp(1000) is infinite in a double, and a quotient of two infinities would be a NaN instead
    // of 1.
    EXPECT_EQ(NUMsigmoid(1000.0), 1.0);
    EXPECT_EQ(NUMsigmoid(-1000.0), 0.0);
    EXPECT_EQ(NUMsigmoid(0.0), 0.5);
    EXPECT_NEAR(NUMsigmoid(2.0), 1.0 / (1.0 + std::exp(-2.0)), 1e-16);
    EXPECT_NEAR(NUMsigmoid(-2.0), 1.0 / (1.0 + std::exp(2.0)), 1e-15);
}

}  // namespace
