/*
 * Checks how sounds are laid out in time, converted to and from matrices, measured as air pressure
 * in Pascal and described in the info text. Each test builds its own sound, but the error text is
 * shared by the whole program, so a test that provokes an error clears it afterwards.
 */
#include "sound/Sound.h"

#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Sound, IsCreatedWithItsFirstSampleHalfAPeriodIn) {
    auto me = Sound_createFromDuration(1.0, 44100.0);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->nx, 44100);
    EXPECT_EQ(me->x1, 1.0 / 88200.0);
    EXPECT_EQ(me->xmax, 1.0);
    EXPECT_EQ(me->ny, 1);
    auto simple = Sound_createSimple(0.5, 1.5, 100.0);
    // One second at 100 Hz gives 100 samples, the first half a period after the start: 0.5 +
    // 0.005.
    EXPECT_EQ(simple->nx, 100);
    EXPECT_EQ(simple->x1, 0.505);
    // The samples and the start time stay, so the duration changes: 100 samples at 50 Hz last 2 s,
    // from 0.5 to 2.5, with the first at 0.5 + 0.01.
    Sound_setSamplingFrequency(*simple, 50.0);
    EXPECT_EQ(simple->xmax, 2.5);
    EXPECT_EQ(simple->x1, 0.51);
    long frames;
    double first;
    EXPECT_FALSE(Sampled_layOutFrames(*me, 1.0001, 0.01, frames, first));
    EXPECT_EQ(Melder_getError(), "Sound shorter than window length.\n");
    Melder_clearError();
}

TEST(Sound, ConvertsFromAndToMatrices) {
    auto matrix = Matrix_create(0, 2, 2, 1, 0.5, 0.5, 3.5, 3, 1, 1);
    for (long i = 1; i <= 3; ++i)
        matrix->z[i][2] = static_cast<float>(i);
    // A negative row counts from the end, so -1 is row 3. What is still out of range goes to the
    // nearest row: 7 to row 3, and -9, which would be row -5, to row 1.
    for (auto [row, expected] : {std::pair{1L, 1.0f}, {-1, 3.0f}, {7, 3.0f}, {-9, 1.0f}})
        EXPECT_EQ(Matrix_to_Sound(*matrix, row)->z[1][2], expected) << row;
    auto sound = Matrix_to_Sound(*matrix, 2);
    auto back = Sound_to_Matrix(*sound);
    EXPECT_EQ(&back->classRecord(), &classMatrix);
    EXPECT_EQ(back->z[1][2], 2.0f);
    EXPECT_EQ(back->xmax, 2.0);
}

TEST(Sound, MeasuresEnergyAndIntensityInAir) {
    auto me = Sound_createSimple(0.0, 1.0, 100.0);
    // Silence has no energy, and the logarithm of zero has no value in dB.
    EXPECT_EQ(Sound_getIntensity_dB(*me), NUMundefined);
    me->z.fill(0.02f);  // 0.02 Pa is 1000 times the reference 2e-5 Pa: 60 dB
    EXPECT_NEAR(Sound_getIntensity_dB(*me), 60.0, 1e-4);
    // The squared pressure 0.02² = 0.0004 lasts 1 s and is divided by 400 for air. Power is energy
    // per second, so over exactly 1 s the two are equal.
    EXPECT_NEAR(Sound_getEnergyInAir(*me), 0.0004 / 400.0, 1e-12);
    EXPECT_NEAR(Sound_getPowerInAir(*me), 0.0004 / 400.0, 1e-12);
    const messages::Silenced<messages::Information> quietInfo;
    Thing_info(*me);
    const std::string info = Melder_getInfo();
    EXPECT_NE(info.find("Time sampling:\n   Number of samples: 100\n   Sampling period: 0.01 seconds\n   Sampling "
                        "frequency: 100 Hz\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("   Mean: 0.02 Pascal\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Watt/m^2 = 60 dB"), std::string::npos) << info;
    EXPECT_EQ(info.find("Number of columns"), std::string::npos);
}

TEST(Sound, NamesItsWindowShapes) {
    EXPECT_EQ(Sound_WINDOW_names.largest(), 11);
    EXPECT_STREQ(Sound_WINDOW_names.names[static_cast<int>(Sound_WINDOW::kaiser2)], "Kaiser2");
    EXPECT_STREQ(Sound_windowShapeName(5), "Gaussian");
    EXPECT_STREQ(Sound_windowShapeName(6), "(unknown)");
}

}  // namespace
