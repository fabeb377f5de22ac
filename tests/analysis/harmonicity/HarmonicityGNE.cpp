#include "analysis/harmonicity/HarmonicityGNE.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// Pulses every 10 ms, or white noise, for half a second at 16 kHz.
Owned<Sound> source(bool pulses, double xmin = 0.0) {
    auto me = Sound_createSimple(xmin, xmin + 0.5, 16000.0);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(pulses ? (i % 160 == 0 ? 0.5 : 0.0) : NUMrandomGauss(0.0, 0.1));
    return me;
}

double largestCell(const Matrix &me) {
    double largest = 0.0;
    for (long row = 1; row <= me.ny; ++row)
        for (long column = 1; column <= me.nx; ++column)
            largest = std::max(largest, static_cast<double>(me.z[row][column]));
    return largest;
}

TEST(HarmonicityGNE, CorrelatesTheBandEnvelopesOfPulsesAndNotOfNoise) {
    NUMrandom_initWithSeed(7);
    auto pulses = Sound_to_Harmonicity_GNE(*source(true), 500.0, 4500.0, 1000.0, 80.0);
    ASSERT_TRUE(pulses) << Melder_getError();
    EXPECT_EQ(pulses->nx, 51);  // 500 .. 4500 Hz in steps of 80 Hz
    EXPECT_EQ(pulses->ny, 51);
    // Bands fewer than 6.25 steps apart count as 0, as does the upper triangle.
    EXPECT_EQ(pulses->z[7][1], 0.0f);
    EXPECT_GT(pulses->z[8][1], 0.5f);
    EXPECT_EQ(pulses->z[1][8], 0.0f);
    EXPECT_EQ(pulses->z[51][51], 0.0f);
    EXPECT_GT(largestCell(*pulses), 0.95);
    auto noise = Sound_to_Harmonicity_GNE(*source(false, 2.0), 500.0, 4500.0, 1000.0, 80.0);
    ASSERT_TRUE(noise) << Melder_getError();
    EXPECT_LT(largestCell(*noise), 0.7);
}

TEST(HarmonicityGNE, HoldsAsManyBandsAsTheSettingsGiveAndRefusesNone) {
    auto me = source(true);
    auto many = Sound_to_Harmonicity_GNE(*me, 500.0, 4500.0, 1000.0, 30.0);
    ASSERT_TRUE(many) << Melder_getError();
    EXPECT_EQ(many->nx, 134);
    EXPECT_FALSE(Sound_to_Harmonicity_GNE(*me, 4500.0, 500.0, 1000.0, 80.0));
    EXPECT_FALSE(Sound_to_Harmonicity_GNE(*me, 500.0, 4500.0, 1000.0, 0.0));
    EXPECT_FALSE(Sound_to_Harmonicity_GNE(*me, 500.0, 4500.0, 1000.0, 1e-12));  // more bands than memory holds
    EXPECT_NE(Melder_getError().find("Cannot hold the envelopes"), std::string::npos) << Melder_getError();
    auto single = Sound_createSimple(0.0, 1e-4, 16000.0);
    EXPECT_FALSE(Sound_to_Harmonicity_GNE(*single, 500.0, 4500.0, 1000.0, 80.0));
    Melder_clearError();
}

}  // namespace
