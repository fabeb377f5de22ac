/*
 * Checks the harmonics-to-noise analyses by cross-correlation (cc) and autocorrelation (ac),
 * together with the object they return. Accuracy is judged on a synthetic tone whose noise level
 * fixes the answer in advance; silence, very short sounds and undefined samples must give either a
 * result or a message. Frames without sound carry a marker value that the statistics have to leave
 * out.
 */
#include "analysis/harmonicity/SoundToHarmonicity.h"
#include "support/MemoryFile.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

/// Harmonics 1..5 of 200 Hz with amplitudes 1/k, and Gaussian noise of a hundredth of the tone's power.
Owned<Sound> noisyTone(double xmin, double noiseFraction) {
    auto me = Sound_createSimple(xmin, xmin + 1.0, 16000.0);
    double tonePower = 0.0;
    for (int k = 1; k <= 5; ++k)
        tonePower += 0.5 / (k * k);
    // A sine of amplitude a has power a² / 2, so the five harmonics sum to about 0.7318. A
    // fraction of 0.01 then gives noise with a standard deviation of about 0.0855.
    const double noiseAmplitude = std::sqrt(noiseFraction * tonePower);
    for (long i = 1; i <= me->nx; ++i) {
        const double t = me->x1 + (i - 1) * me->dx;
        double value = 0.0;
        for (int k = 1; k <= 5; ++k)
            value += std::sin(2.0 * std::numbers::pi * 200.0 * k * t) / k;
        me->z[1][i] = static_cast<float>(0.1 * (value + noiseAmplitude * NUMrandomGauss(0.0, 1.0)));
    }
    return me;
}

TEST(Harmonicity, ConvertsStrengthsToDecibels) {
    // The value is 10 log10(r / (1 - r)), held within ±150 dB: 0.9 gives 10 log10(9) = 9.54, 1e-16
    // would give -160 and is raised to -150, and 1.0 would be infinite.
    const struct {
        double strength, dB;
    } cases[] = {{0.5, 0.0},    {0.9, 9.5424250943932485}, {0.99, 19.956351945975499},
                 {0.0, -150.0}, {1e-16, -150.0},           {1.0, 150.0}};
    for (auto c : cases)
        EXPECT_NEAR(Harmonicity_fromStrength(c.strength), c.dB, 1e-9) << c.strength;
}

TEST(Harmonicity, OfAToneInNoiseAtAHundredthOfItsPowerIsNearTwentyDecibels) {
    NUMrandom_initWithSeed(5);
    // The second start time shows that the result does not depend on the sound beginning at 0.
    for (double xmin : {0.0, 3.0}) {
        auto sound = noisyTone(xmin, 0.01);
        auto cc = Sound_to_Harmonicity_cc(*sound, 0.01, 75.0, 0.1, 1.0);
        auto ac = Sound_to_Harmonicity_ac(*sound, 0.01, 75.0, 0.1, 4.5);
        ASSERT_TRUE(cc && ac) << Melder_getError();
        EXPECT_EQ(cc->xmin, xmin);
        // The range 0 to 0 stands for the whole sound, even when it starts at 3 s. Noise at a
        // hundredth of the tone's power means 10 log10(100) = 20 dB.
        EXPECT_NEAR(Harmonicity_getMean(*cc, 0.0, 0.0), 20.0, 0.6);
        EXPECT_NEAR(Harmonicity_getMean(*ac, 0.0, 0.0), 20.0, 0.6);
    }
}

TEST(Harmonicity, GivesAResultOrAMessageForAnySound) {
    auto silence = Sound_createSimple(0.0, 0.5, 10000.0);
    auto silent = Sound_to_Harmonicity_cc(*silence, 0.01, 75.0, 0.1, 1.0);
    ASSERT_TRUE(silent);
    for (long i = 1; i <= silent->nx; ++i)
        ASSERT_EQ(silent->z[1][i], Harmonicity_SILENT);
    // With no sounding frame there is nothing to average, so the mean is undefined rather than the
    // marker value.
    EXPECT_EQ(Harmonicity_getMean(*silent, 0.0, 0.0), NUMundefined);
    std::string info;
    {
        // The inner block ends the diversion before the collected text is examined.
        Melder_divertInfo divert(info);
        silent->info();
    }
    EXPECT_EQ(info.find("Periodicity"), std::string::npos);
    EXPECT_NE(info.find("Number of frames: 48 (0 sounding)"), std::string::npos) << info;

    // Fewer than one period per window: the local mean is taken over what lies inside the sound.
    auto tone = noisyTone(0.0, 0.01);
    for (double periods : {0.5, 0.3})
        EXPECT_TRUE(Sound_to_Harmonicity_cc(*tone, 0.01, 75.0, 0.1, periods)) << periods;
    EXPECT_FALSE(Sound_to_Harmonicity_cc(*tone, 0.01, 75.0, 0.1, 0.01));  // a window of a few samples
    // This sound holds a single sample.
    auto single = Sound_createSimple(0.0, 1e-4, 10000.0);
    EXPECT_FALSE(Sound_to_Harmonicity_ac(*single, 0.01, 75.0, 0.1, 4.5));
    Melder_clearError();
}

TEST(Harmonicity, TellsItsSoundingFramesAndRoundTrips) {
    auto me = Harmonicity_create(0.0, 0.4, 4, 0.1, 0.05);
    const float z[] = {-200.0f, 10.0f, 20.0f, 30.0f};
    for (long i = 1; i <= 4; ++i)
        me->z[1][i] = z[i - 1];
    std::string info;
    {
        Melder_divertInfo divert(info);
        me->info();
    }
    // The silent frame is left out, and quantiles are interpolated at place q · n + 0.5 among 10,
    // 20 and 30. For 10 % that is 0.8, extrapolated below the first value to 8.0; for 90 % it is
    // 3.2, giving 32.0. The standard deviation divides by n - 1.
    EXPECT_EQ(info, "Harmonicity info:\nStarting time: 0 seconds\nEnd time: 0.4 seconds\nNumber of frames: 4 (3 "
                    "sounding)\nTime step: 0.1 seconds\nFirst frame at: 0.05 seconds\n\nPeriodicity-to-noise ratios "
                    "of sounding frames:\nMedian 20.0 dB\n10 % = 8.0 dB   90 % = 32.0 dB\n16 % = 9.8 dB   84 % = "
                    "30.2 dB\nMinimum 10.0 dB, maximum 30.0 dB\nAverage 20.0 dB, standard deviation 10.0 dB");
    EXPECT_TRUE(readsBackEqualFromBinary(*me));
    EXPECT_EQ(Matrix_to_Harmonicity(*Harmonicity_to_Matrix(*me))->z[1][3], 20.0f);
}

}  // namespace

namespace {

TEST(Harmonicity, SurvivesUndefinedSamples) {
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        auto me = Sound_createSimple(0.0, 0.5, 10000.0);
        for (long i = 1; i <= me->nx; ++i)
            me->z[1][i] = static_cast<float>(0.1 * std::sin(0.1 * i));
        // The bad sample sits at about 0.2 s, inside the sound, so windows on both sides of it
        // reach it.
        me->z[1][2000] = bad;
        auto cc = Sound_to_Harmonicity_cc(*me, 0.01, 75.0, 0.1, 1.0);
        auto ac = Sound_to_Harmonicity_ac(*me, 0.01, 75.0, 0.1, 4.5);
        EXPECT_TRUE(cc || Melder_hasError());
        EXPECT_TRUE(ac || Melder_hasError());
        Melder_clearError();
    }
}

}  // namespace
