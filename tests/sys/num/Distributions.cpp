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
