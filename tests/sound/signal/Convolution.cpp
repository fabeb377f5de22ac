/*
 * Checks convolution and cross-correlation against sums worked out directly. Short sounds with a
 * sampling period of 1 are built from lists, so that times can be read as sample numbers. Both the
 * values and the time axis of a result are compared, and unusable input must give no sound but a
 * message.
 */
#include "sound/signal/Convolution.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Owned<Sound> samples(std::initializer_list<float> values, double x1 = 0.5) {
    auto me = Sound_create(x1 - 0.5, x1 - 0.5 + std::ssize(values), std::ssize(values), 1.0, x1);
    std::copy(values.begin(), values.end(), me->z[1].begin());
    return me;
}

TEST(Convolution, EqualsTheDirectSums) {
    auto me = samples({1, -2, 3, 0.5, 4}), thee = samples({2, 1, -1}, 1.5);
    auto him = Sounds_convolve(*me, *thee);
    ASSERT_TRUE(him);
    // Lengths add up to 5 + 3 - 1 = 7, and the times add up as well: first samples 0.5 + 1.5 = 2,
    // starts 0 + 1 = 1 and ends 5 + 4 = 9.
    EXPECT_EQ(him->nx, 7);
    EXPECT_EQ(him->x1, 2.0);
    EXPECT_EQ(him->xmin, 1.0);
    EXPECT_EQ(him->xmax, 9.0);
    for (long k = 1; k <= 7; ++k) {
        double direct = 0.0;
        for (long i = 1; i <= 5; ++i)
            if (const long j = k - i + 1; j >= 1 && j <= 3)
                direct += me->z[1][i] * thee->z[1][j];
        EXPECT_NEAR(him->z[1][k], direct, 1e-5) << k;
    }
    auto single = Sounds_convolve(*samples({3}), *samples({0.5}));  // a transform of length 1
    EXPECT_NEAR(single->z[1][1], 1.5, 1e-6);
    auto identity = Sounds_convolve(*me, *samples({1}));
    for (long i = 1; i <= 5; ++i)
        EXPECT_NEAR(identity->z[1][i], me->z[1][i], 1e-6);
    Melder_clearError();
    auto other = Sound_create(0, 1, 2, 0.5, 0.25);
    EXPECT_FALSE(Sounds_convolve(*me, *other));
    EXPECT_EQ(Melder_getError(), "Sounds_convolve: sampling frequencies do not match.\n");
    Melder_clearError();
}

TEST(Convolution, CorrelatesAtTheLagsOfTheWindow) {
    auto me = samples({1, 2, 3}), thee = samples({0, 1, 2, 3, 0});
    auto him = Sounds_crossCorrelation(*me, *thee, -2.0, 2.0, false);
    ASSERT_TRUE(him);
    EXPECT_EQ(him->nx, 5);
    EXPECT_EQ(him->x1, -2.0);
    // Σ me[j] thee[j + shift] for shifts -2 .. 2.
    const float expected[] = {0, 3, 8, 14, 8};
    for (long i = 1; i <= 5; ++i)
        EXPECT_EQ(him->z[1][i], expected[i - 1]) << i;
    // First times 0.105 and -0.013 at dx 0.01: only the fraction 0.2 of the offset of -11.8 samples moves the grid.
    auto a = samples({1, -2, 3, 0.5, 2}), b = samples({0.5, 1.5, -1});
    a->dx = b->dx = 0.01;
    a->x1 = 0.105;
    b->x1 = -0.013;
    // The lags lie at -4.8, -3.8 .. 4.2 samples, the ten that fit between -5 and 5, so the first
    // is -0.048. The sums are multiplied by the sampling period of 0.01.
    auto shifted = Sounds_crossCorrelation(*a, *b, -0.05, 0.05, false);
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->nx, 10);
    EXPECT_NEAR(shifted->x1, -0.048, 1e-15);
    const double sums[] = {0, 1, 3.25, 0.25, 3, -5.5, 3.5, -1, 0, 0};  // lags -5 .. 4 samples
    for (long i = 1; i <= 10; ++i)
        EXPECT_NEAR(shifted->z[1][i], 0.01 * sums[i - 1], 1e-8) << i;
    auto normalized = Sounds_crossCorrelation(*me, *me, 0.0, 0.0, true);
    EXPECT_NEAR(normalized->z[1][1], 1.0, 1e-6);
    Melder_clearError();
    // With equal first times and a period of 1 the lags are whole numbers, and none lies between
    // 0.2 and 0.8.
    EXPECT_FALSE(Sounds_crossCorrelation(*me, *thee, 0.2, 0.8, false));
    EXPECT_EQ(Melder_getError(), "(Sounds_crossCorrelation:) Window too small.\n");
    Melder_clearError();
}

}  // namespace
