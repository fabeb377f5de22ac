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
        {"gammaP(2, 3)", NUMincompleteGammaP(2.0, 3.0), 0.8008517265285442},
        {"gammaQ(2, 3)", NUMincompleteGammaQ(2.0, 3.0), 1.0 - 0.8008517265285442},
        {"beta_0.4(2, 3)", NUMincompleteBeta(2.0, 3.0, 0.4), 0.5248},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-14 * std::fabs(c.expected)) << c.name;
}

TEST(SpecialFunctions, AreUndefinedOutsideTheirDomainsWithoutAbortingTheProgram) {
    for (double value : {NUMlnGamma(0.0), NUMlnGamma(-2.0), NUMbeta(0.0, 1.0), NUMbeta(1.0, -1.0), NUMbesselK(1, 0.0),
                         NUMbesselK(1, -1.0), NUMbesselI(1L << 40, 1.0), NUMincompleteGammaP(-1.0, 1.0),
                         NUMincompleteGammaQ(1.0, -1.0), NUMincompleteBeta(std::nan(""), 1.0, 0.5)})
        EXPECT_EQ(value, NUMundefined);
}

TEST(SpecialFunctions, PassNoNaNOn) {
    // GSL answers an infinite or NaN argument with a NaN and success; ln Γ(1e308) overflows.
    const double nan = std::nan("");
    for (double value : {NUMerfc(nan), NUMerfc(NUMundefined), NUMincompleteGammaQ(1.0, NUMundefined),
                         NUMincompleteGammaP(nan, 1.0), NUMbeta(1e308, 1.0), NUMbeta(nan, 1.0)})
        EXPECT_EQ(value, NUMundefined);
}

TEST(SpecialFunctions, IncompleteBetaOutsideItsDomainIsAProgrammingError) {
    EXPECT_DEATH((void)NUMincompleteBeta(-1.0, 1.0, 0.5), "NUMincompleteBeta status 1");
}

TEST(SpecialFunctions, BesselI0IsTheApproximationOfAbramowitzAndStegun) {
    EXPECT_EQ(NUMbesselI0(0.0), 1.0);
    const double exact[][2] = {{0.5, 1.0634833707413235}, {2.0, 2.2795853023360673}, {3.7, 8.738617524169397},
                               {3.75, 9.118945860844567}, {5.0, 27.239871823604447}, {20.0, 43558282.55955353}};
    for (auto [x, i0] : exact) {
        EXPECT_NEAR(NUMbesselI0(x), i0, 2e-7 * i0) << x;
        EXPECT_NE(NUMbesselI0(x), i0) << x;  // approximate, as documented
        EXPECT_EQ(NUMbesselI0(-x), NUMbesselI0(x));
    }
}

TEST(SpecialFunctions, SigmoidDoesNotOverflow) {
    EXPECT_EQ(NUMsigmoid(1000.0), 1.0);
    EXPECT_EQ(NUMsigmoid(-1000.0), 0.0);
    EXPECT_EQ(NUMsigmoid(0.0), 0.5);
    EXPECT_NEAR(NUMsigmoid(2.0), 1.0 / (1.0 + std::exp(-2.0)), 1e-16);
    EXPECT_NEAR(NUMsigmoid(-2.0), 1.0 / (1.0 + std::exp(2.0)), 1e-15);
}

}  // namespace
