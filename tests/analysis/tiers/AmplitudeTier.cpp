/*
 * Checks how an amplitude contour scales a sound, how it is sampled from a sound at pulse times,
 * and how it becomes a train of single-sample pulses. Expected values come from closed formulas,
 * so each result is compared sample by sample with simple arithmetic. The error message is shared
 * state, which the fixture clears before and after each test.
 */
#include "analysis/tiers/AmplitudeTier.h"

#include "analysis/pulses/PulseTrain.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AmplitudeTierTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

Owned<Sound> constant(double value, long n = 101) {
    // With n = 101 the samples lie 0.01 s apart, the first at 0 s and the last at 1 s, so time t
    // is at index 100 t + 1.
    auto me = Sound_create(0.0, 1.0, n, 1.0 / (n - 1), 0.0);
    for (float &x : me->z[1])
        x = float(value);
    return me;
}

TEST_F(AmplitudeTierTest, ScalesASoundByItsContour) {
    auto tier = AmplitudeTier_create(0.0, 1.0);
    auto sound = constant(0.2);
    // Empty: the copy is only scaled to a peak of 0.9.
    auto copy = Sound_AmplitudeTier_multiply(*sound, *tier);
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->z[1][50], 0.9f);
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.25, 1.0));
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.75, 3.0));
    Sound_AmplitudeTier_multiply_inline(*sound, *tier);
    for (double t : {0.0, 0.25, 0.5, 0.6, 0.75, 1.0}) {
        // Flat outside the two points; between them the gain climbs 2 in 0.5 s, so at 0.6 s it is
        // 1 + 4 * 0.35 = 2.4.
        const double gain = t <= 0.25 ? 1.0 : t >= 0.75 ? 3.0 : 1.0 + 4.0 * (t - 0.25);
        EXPECT_NEAR(sound->z[1][NUMround(t * 100) + 1], 0.2 * gain, 1e-6) << t;
    }
    // Unlike the inline call, this rescales: the peak 0.2 * 3 = 0.6 becomes 0.9, a factor of 1.5,
    // which takes the first sample from 0.2 to 0.3.
    auto scaled = Sound_AmplitudeTier_multiply(*constant(0.2), *tier);
    EXPECT_NEAR(scaled->z[1][101], 0.9, 1e-6);
    EXPECT_NEAR(scaled->z[1][1], 0.3, 1e-6);
}

TEST_F(AmplitudeTierTest, SamplesASoundAtItsPulses) {
    auto sine = Sound_create(0.0, 1.0, 1000, 0.001, 0.0005);
    for (long i = 1; i <= 1000; ++i)
        sine->z[1][i] = float(std::sin(2.0 * NUMpi * 10.0 * Sampled_getXFromIndex(*sine, i)));
    // The domain outlasts the 1 s sound, which leaves room for the pulse at 1.2 s.
    auto pulses = PointProcess_create(0.0, 1.5, 1);
    for (double t : {0.2, 0.3377, 0.5, 0.6125})
        ASSERT_TRUE(PointProcess_addPoint(*pulses, t));
    auto tier = PointProcess_Sound_to_AmplitudeTier_point(*pulses, *sine);
    ASSERT_TRUE(tier);
    ASSERT_EQ(tier->numberOfPoints(), 4);
    for (long k = 1; k <= 4; ++k)
        EXPECT_NEAR(tier->point(k).value, std::sin(2.0 * NUMpi * 10.0 * tier->point(k).time), 1e-4) << k;
    // Pulses beyond the samples have no value; with fewer than three pulses there is no tier.
    ASSERT_TRUE(PointProcess_addPoint(*pulses, 1.2));
    EXPECT_EQ(PointProcess_Sound_to_AmplitudeTier_point(*pulses, *sine)->numberOfPoints(), 4);
    // Pulses 1 to 3 go, leaving those at 0.6125 and 1.2 s.
    PointProcess_removePoints(*pulses, 1, 3);
    EXPECT_FALSE(PointProcess_Sound_to_AmplitudeTier_point(*pulses, *sine));
    // Too few pulses give an empty result without setting an error.
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(AmplitudeTierTest, MakesOnePulseOfEachAmplitude) {
    auto tier = AmplitudeTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.25, 0.5));
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.5, -0.2));
    auto sound = AmplitudeTier_to_Sound(*tier, 1000.0, 100);
    ASSERT_TRUE(sound);
    // Both ends of the domain get a sample, so time t is at index 1000 t + 1: 0.25 s is sample
    // 251.
    ASSERT_EQ(sound->nx, 1001);
    EXPECT_NEAR(sound->z[1][251], 0.5, 1e-6);
    EXPECT_NEAR(sound->z[1][501], -0.2, 1e-6);
    EXPECT_NEAR(sound->z[1][300], 0.0, 1e-6);
}

}  // namespace
