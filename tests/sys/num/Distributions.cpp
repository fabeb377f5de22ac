#include "sys/num/Distributions.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Distributions, TailsAgreeWithClosedForms) {
    for (double x : {0.0, 0.3, 1.0, 2.5, 7.0}) {
        // Student's t with one degree of freedom is Cauchy's distribution.
        EXPECT_NEAR(NUMstudentQ(x, 1), 0.5 - std::atan(x) / NUMpi, 1e-15) << x;
        EXPECT_NEAR(NUMstudentP(-x, 1), 0.5 - std::atan(x) / NUMpi, 1e-15) << x;
        // Chi-square with two degrees of freedom is exponential.
        EXPECT_NEAR(NUMchiSquareQ(x, 2), std::exp(-x / 2), 1e-15) << x;
        EXPECT_NEAR(NUMchiSquareP(x, 2), 1.0 - std::exp(-x / 2), 1e-15) << x;
        // F with 2 and 2 degrees of freedom has the upper tail 1 / (1 + f).
        EXPECT_NEAR(NUMfisherQ(x, 2, 2), 1.0 / (1.0 + x), 1e-15) << x;
        EXPECT_NEAR(NUMfisherP(x, 2, 2), x / (1.0 + x), 1e-15) << x;
    }
}

TEST(Distributions, TailsAgreeWithHighPrecisionValues) {
    EXPECT_NEAR(NUMgaussQ(1.5), 0.06680720126885807, 1e-16);
    EXPECT_NEAR(NUMgaussP(-1.5), 0.06680720126885807, 1e-15);
    EXPECT_DOUBLE_EQ(NUMgaussQ(0.0), 0.5);
    EXPECT_NEAR(NUMchiSquareQ(3.84, 1), 0.050043521248705103, 1e-15);
    EXPECT_NEAR(NUMchiSquareP(5.0, 4), 0.7127025048163542, 1e-15);
    EXPECT_NEAR(NUMstudentQ(2.0, 5), 0.05096973941492918, 1e-15);
    EXPECT_NEAR(NUMfisherQ(3.0, 2, 7), 0.11456221633906809, 1e-15);
    EXPECT_NEAR(NUMbinomialP(0.3, 2, 10), 0.3827827864, 1e-14);
    EXPECT_NEAR(NUMbinomialQ(0.3, 2, 10), 0.8506916541, 1e-14);
    for (long df : {1, 2, 7, 100}) {
        EXPECT_EQ(NUMstudentQ(0.0, df), 0.5) << df;
        EXPECT_EQ(NUMstudentP(0.0, df), 0.5) << df;
    }
}

TEST(Distributions, HugeDegreesOfFreedomTendToTheLimitingDistributions) {
    constexpr double huge = 1e17;  // beyond what a double tells apart from df + t²
    for (double x : {0.0, 0.5, 1.0, 2.0, 5.0}) {
        EXPECT_NEAR(NUMstudentQ(x, static_cast<long>(huge)), NUMgaussQ(x), 1e-14) << x;
        EXPECT_NEAR(NUMstudentP(-x, static_cast<long>(huge)), NUMgaussQ(x), 1e-14) << x;
        // F(df1, ∞) is chi-square(df1) / df1, and F(∞, df2) is df2 / chi-square(df2).
        EXPECT_NEAR(NUMfisherQ(x, 3, static_cast<long>(huge)), NUMchiSquareQ(3.0 * x, 3), 1e-14) << x;
        EXPECT_NEAR(NUMfisherP(x, static_cast<long>(huge), 4), x > 0.0 ? NUMchiSquareQ(4.0 / x, 4) : 0.0, 1e-14) << x;
        // Chi-square(ν) is normal with mean ν and variance 2ν, to within its skewness over 6 √ν.
        const double nu = 1e12;
        EXPECT_NEAR(NUMchiSquareQ(nu + x * std::sqrt(2.0 * nu), static_cast<long>(nu)), NUMgaussQ(x), 1e-6) << x;
    }
    EXPECT_NEAR(NUMstudentQ(1.0, NUMlargestIndex), 0.15865525393145705, 1e-14);
    // F(n, n) has the median 1 for every n, since 1 / F has the same distribution.
    for (double n : {1.0, 1e6, 1e12, 1e15, 1e17}) {
        EXPECT_NEAR(NUMfisherQ(1.0, static_cast<long>(n), static_cast<long>(n)), 0.5, 1e-14) << n;
        EXPECT_NEAR(NUMfisherP(1.0, static_cast<long>(n), static_cast<long>(n)), 0.5, 1e-14) << n;
    }
}

TEST(Distributions, InversesOfHugeDegreesOfFreedomFindTheirProbabilities) {
    // Near df = 1e17 neighbouring doubles of a chi-square or an F differ by some 1e-8 in their tails, some 3e-7
    // relative at 1e-10.
    const struct {
        long df;
        double tolerance;
    } cases[] = {{1000000L, 1e-10}, {1000000000L, 1e-10}, {100000000000000000L, 1e-6}};
    for (auto [df, tolerance] : cases)
        for (double q : {1e-10, 0.01, 0.3, 0.8}) {
            EXPECT_NEAR(NUMstudentQ(NUMinvStudentQ(q, df), df), q, 1e-12 * q) << df << " " << q;
            EXPECT_NEAR(NUMchiSquareQ(NUMinvChiSquareQ(q, df), df), q, tolerance * q) << df << " " << q;
            EXPECT_NEAR(NUMfisherQ(NUMinvFisherQ(q, df, df), df, df), q, tolerance * q) << df << " " << q;
        }
}

TEST(Distributions, StayProbabilitiesForExtremeArguments) {
    const long dfs[] = {1, 3, 100000, 1L << 40, NUMlargestIndex};
    for (double x : {0.0, 1e-300, 1e-10, 1.0, 1e10, 1e300})
        for (long df1 : dfs) {
            for (double p : {NUMchiSquareP(x, df1), NUMchiSquareQ(x, df1), NUMstudentP(x, df1), NUMstudentQ(-x, df1)})
                EXPECT_TRUE(p >= 0.0 && p <= 1.0) << x << " " << df1 << ": " << p;
            for (long df2 : dfs)
                for (double p : {NUMfisherP(x, df1, df2), NUMfisherQ(x, df1, df2)})
                    EXPECT_TRUE(p >= 0.0 && p <= 1.0) << x << " " << df1 << " " << df2 << ": " << p;
        }
}

TEST(Distributions, BinomialEdges) {
    EXPECT_DOUBLE_EQ(NUMbinomialP(0.5, 1, 2), 0.75);
    EXPECT_DOUBLE_EQ(NUMbinomialQ(0.5, 1, 2), 0.75);
    EXPECT_EQ(NUMbinomialP(0.3, 2, 2), 1.0);
    EXPECT_EQ(NUMbinomialQ(0.3, 0, 5), 1.0);
    EXPECT_EQ(NUMinvBinomialP(0.4, 5, 5), 1.0);
    EXPECT_EQ(NUMinvBinomialQ(0.4, 0, 5), 0.0);
    // At most one success in two trials has the probability 1 - p², at least one 1 - (1 - p)².
    EXPECT_NEAR(NUMinvBinomialP(0.5, 1, 2), std::sqrt(0.5), 1e-14);
    EXPECT_NEAR(NUMinvBinomialQ(0.19, 1, 2), 0.1, 1e-14);
}

TEST(Distributions, InversesAgreeWithHighPrecisionValues) {
    EXPECT_NEAR(NUMinvStudentQ(0.25, 1), 1.0, 1e-14);
    EXPECT_NEAR(NUMinvStudentQ(0.75, 1), -1.0, 1e-14);
    EXPECT_NEAR(NUMinvStudentQ(0.025, 10), 2.2281388519862747, 1e-13);
    EXPECT_NEAR(NUMinvStudentQ(0.5, 3), 0.0, 1e-15);
    EXPECT_NEAR(NUMinvChiSquareQ(0.05, 2), 5.991464547107982, 1e-13);
    EXPECT_NEAR(NUMinvChiSquareQ(0.05, 1), 3.841458820694126, 1e-13);
    EXPECT_NEAR(NUMinvChiSquareQ(0.01, 10), 23.20925115895436, 1e-12);
    EXPECT_NEAR(NUMinvFisherQ(0.05, 2, 2), 19.0, 1e-12);
    EXPECT_NEAR(NUMinvFisherQ(0.05, 3, 10), 3.7082648190468444, 1e-12);
    EXPECT_NEAR(NUMinvFisherQ(0.9, 3, 10), 0.19118955437204958, 1e-13);
    // Near this root the upper tail is rounding noise, and the last bracket lost its sign change (scipy.stats.f.isf).
    EXPECT_NEAR(NUMinvFisherQ(0.05, 2, 8), 4.458970107524511, 1e-12);
    EXPECT_EQ(NUMinvFisherQ(1.0, 3, 4), 0.0);
}

TEST(Distributions, InvGaussQIsTheRationalApproximation) {
    EXPECT_NEAR(NUMinvGaussQ(0.025), 1.9603949, 1e-7);  // the exact quantile is 1.959964
    EXPECT_NEAR(NUMinvGaussQ(0.975), -1.9603949, 1e-7);
    EXPECT_NEAR(NUMinvGaussQ(0.5), 0.0, 4.5e-4);
    for (double q : {1e-10, 0.001, 0.1, 0.3, 0.6, 0.99})
        EXPECT_NEAR(NUMgaussQ(NUMinvGaussQ(q)), q, 4.5e-4 * std::exp(-0.5 * std::pow(NUMinvGaussQ(q), 2))) << q;
}

TEST(Distributions, AreUndefinedOutsideTheirDomains) {
    for (double value :
         {NUMinvGaussQ(0.0),        NUMinvGaussQ(1.0),           NUMchiSquareQ(-1.0, 3),    NUMchiSquareQ(1.0, 0),
          NUMchiSquareP(1.0, -1),   NUMstudentQ(1.0, 0),         NUMstudentP(1.0, -2),      NUMfisherQ(-1.0, 1, 1),
          NUMfisherP(1.0, 0, 1),    NUMfisherQ(1.0, 1, 0),       NUMbinomialP(1.5, 1, 2),   NUMbinomialP(0.5, 3, 2),
          NUMbinomialQ(0.5, -1, 2), NUMbinomialQ(0.5, 0, 0),     NUMinvStudentQ(0.0, 3),    NUMinvStudentQ(1.0, 3),
          NUMinvChiSquareQ(1.0, 3), NUMinvChiSquareQ(0.5, 0),    NUMinvFisherQ(0.0, 1, 1),  NUMinvFisherQ(1.1, 1, 1),
          NUMinvFisherQ(0.5, 0, 1), NUMinvBinomialP(-0.1, 1, 2), NUMinvBinomialQ(0.5, 3, 2)})
        EXPECT_EQ(value, NUMundefined);
}

TEST(Distributions, NaNIsOutsideEveryDomain) {
    // A NaN passes every "q <= 0 || q >= 1" test; the bracketing of the inverses then doubled forever.
    const double nan = std::nan("");
    for (double value :
         {NUMgaussP(nan), NUMgaussQ(nan), NUMinvGaussQ(nan), NUMinvStudentQ(nan, 3), NUMinvChiSquareQ(nan, 3),
          NUMinvFisherQ(nan, 2, 2), NUMchiSquareQ(NUMundefined, 2), NUMbinomialP(nan, 1, 2), NUMinvBinomialP(nan, 1, 2),
          NUMinvBinomialQ(nan, 1, 2), NUMinvBinomialQ(0.5, nan, 2)})
        EXPECT_EQ(value, NUMundefined);
}

TEST(Distributions, WilksLambda) {
    const Array<double> lambda = Array<double>::of({1.0, 3.0, 0.25});
    EXPECT_DOUBLE_EQ(NUMwilksLambda(lambda), 1.0 / (2.0 * 4.0 * 1.25));
    EXPECT_DOUBLE_EQ(NUMwilksLambda(lambda.part(2, 3)), 1.0 / (4.0 * 1.25));
    EXPECT_EQ(NUMwilksLambda(lambda.part(3, 2)), 1.0);
}

}  // namespace
