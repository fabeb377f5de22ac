#include "sys/num/Burg.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Burg, FirstOrderOfARamp) {
    const Array<float> x = Array<float>::of({1, 2, 3});
    Array<float> a(1);
    float xms;
    EXPECT_TRUE(NUMburg(x, a, xms));
    EXPECT_FLOAT_EQ(a[1], 8.0f / 9.0f);
    EXPECT_FLOAT_EQ(xms, 14.0f / 3.0f * (1.0f - 64.0f / 81.0f));
}

TEST(Burg, KeepsTheResidualAsAFloatAtEveryOrder) {
    // The values come from the recursion done by hand in the same precisions: samples and coefficients in float,
    // sums in double, and the mean square rounded to float after each order. Rounding only at the end gives
    // 0.05618836.
    Array<float> x(12);
    for (long i = 1; i <= 12; i++)
        x[i] = static_cast<float>(((i - 1) * 7919 % 97) / 97.0 - 0.5);
    Array<float> a(6);
    float xms;
    EXPECT_TRUE(NUMburg(x, a, xms));
    EXPECT_EQ(xms, 0.05618835613131523f);
    const float expected[] = {-0.5197160840034485f, -0.4790061116218567f,  0.005664402153342962f,
                              -0.3515738248825073f, -0.22649730741977692f, -0.19554488360881805f};
    for (long k = 1; k <= 6; k++)
        EXPECT_FLOAT_EQ(a[k], expected[k - 1]) << k;
}

/// x[i] = 1.6 x[i - 1] - 0.9 x[i - 2] + e[i], with a fixed pseudo-random excitation.
Array<float> autoregressive(long n) {
    Array<float> x(n);
    unsigned state = 12345;
    double x1 = 0, x2 = 0;
    for (long i = 1; i <= n; i++) {
        state = state * 1103515245u + 12345u;
        const double e = (state >> 16) / 65536.0 - 0.5;
        const double value = 1.6 * x1 - 0.9 * x2 + e;
        x[i] = static_cast<float>(value);
        x2 = x1;
        x1 = value;
    }
    return x;
}

TEST(Burg, RecoversAnAutoregressiveProcess) {
    const Array<float> x = autoregressive(4000);
    Array<float> a(2);
    float xms;
    EXPECT_TRUE(NUMburg(x, a, xms));
    EXPECT_NEAR(a[1], 1.6, 0.01);
    EXPECT_NEAR(a[2], -0.9, 0.01);
    EXPECT_NEAR(xms, 1.0 / 12.0, 0.005);  // the variance of the excitation

    NUMburg_workspace workspace;
    Array<float> again(2), higher(4);
    float xmsAgain, xmsHigher;
    EXPECT_TRUE(NUMburg(x.part(1, 10), higher, xmsHigher, workspace));
    EXPECT_TRUE(NUMburg(x, again, xmsAgain, workspace));  // a workspace used before gives the same
    EXPECT_EQ(again, a);
    EXPECT_EQ(xmsAgain, xms);
}

TEST(Burg, SumsInAnyGroupingAgreeWithTheRecursionTermByTerm) {
    // The references come from the recursion written out term by term, in order, with float residuals and double
    // sums; the sums four at a time may differ from them only at the level of the float rounding. The lengths leave
    // every remainder of four, and order 12 of 37 samples takes the residuals down to a few samples.
    struct Case {
        long n, m;
        float xms;
        std::vector<float> a;
    };
    const Case cases[] = {
        {1000,
         10,
         0.08380920439958572f,
         {1.56813872f, -0.867034197f, -0.0373224057f, 0.096609205f, -0.155300856f, 0.117248595f, -0.0831472576f,
          0.0562545769f, -0.0210091416f, -0.0143341729f}},
        {37,
         12,
         0.04240961745381355f,
         {1.15974617f, -0.259230375f, -0.381775618f, 0.198454887f, -0.171599999f, -0.10476917f, 0.177135929f,
          -0.232052386f, 0.33423391f, -0.14180246f, -0.33424148f, 0.122958004f}},
        {4, 3, 0.054591402411460876f, {1.27675867f, -1.05341804f, 0.73994714f}},
    };
    for (const Case &c : cases) {
        const Array<float> x = autoregressive(c.n);
        Array<float> a(c.m);
        float xms;
        EXPECT_TRUE(NUMburg(x, a, xms));
        EXPECT_FLOAT_EQ(xms, c.xms) << c.n;
        for (long k = 1; k <= c.m; k++)
            EXPECT_FLOAT_EQ(a[k], c.a[static_cast<size_t>(k - 1)]) << c.n << " " << k;
    }
}

TEST(Burg, GivesZeroCoefficientsWhenThereIsNothingToPredict) {
    float xms = -1.0f;
    for (const Array<float> &x : {Array<float>(100), Array<float>::of({0.5f}), Array<float>()}) {
        Array<float> a = Array<float>::of({7, 7, 7});
        EXPECT_FALSE(NUMburg(x, a, xms));
        EXPECT_EQ(a, Array<float>(3));
    }
    EXPECT_EQ(xms, 0.0f);
}

TEST(Burg, StopsWhereTheResidualVanishes) {
    // Two samples give one coefficient; the second order has nothing left to sum.
    const Array<float> x = Array<float>::of({1, 2});
    Array<float> a = Array<float>::of({7, 7});
    float xms;
    EXPECT_FALSE(NUMburg(x, a, xms));
    EXPECT_FLOAT_EQ(a[1], 0.8f);
    EXPECT_EQ(a[2], 0.0f);
}

}  // namespace
