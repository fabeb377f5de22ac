#include "sound/signal/Resample.h"

#include "sys/melder/Error.h"
#include "sys/num/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Owned<Sound> sine(double duration, double samplingFrequency, double frequency) {
    auto me = Sound_createFromDuration(duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(std::sin(2.0 * NUMpi * frequency * Sampled_getXFromIndex(*me, i)));
    return me;
}

/// The largest deviation from the exact sine over the samples between the times, away from the edges.
double deviationFromSine(const Sound &me, double frequency, double from, double to) {
    double deviation = 0.0;
    for (long i = 1; i <= me.nx; ++i) {
        const double t = Sampled_getXFromIndex(me, i);
        if (t >= from && t <= to)
            deviation = std::max(deviation, std::fabs(me.z[1][i] - std::sin(2.0 * NUMpi * frequency * t)));
    }
    return deviation;
}

TEST(Resample, FollowsTheExactSineAtEveryNewSamplingFrequency) {
    auto me = sine(1.0, 10000.0, 440.0);
    for (double frequency : {20000.0, 22050.0, 8000.0, 10000.0 / 3.0}) {
        auto thee = Sound_resample(*me, frequency, 50);
        ASSERT_TRUE(thee) << frequency;
        EXPECT_EQ(thee->nx, NUMround(frequency));
        EXPECT_NEAR(thee->dx, 1.0 / frequency, 1e-15);
        EXPECT_LT(deviationFromSine(*thee, 440.0, 0.1, 0.9), 2e-3) << frequency;
    }
    auto linear = Sound_resample(*me, 12000.0, 1);
    EXPECT_LT(deviationFromSine(*linear, 440.0, 0.1, 0.9), 0.02);
    EXPECT_TRUE(Data_equal(*Sound_resample(*me, 10000.0, 50), *me));
}

TEST(Resample, InterpolatesEverySampleAsTheSincAtItsOwnPosition) {
    // Upsampling filters nothing, so each new sample is the sinc interpolation of the old samples at its position:
    // ratios whose phases repeat (also with phases on the old samples, and a depth cut short at both ends) and one
    // whose phases never do.
    auto me = sine(0.5, 16000.0, 1234.5);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] += static_cast<float>(0.3 * std::cos(0.001 * i * i));
    for (const auto &[frequency, depth] :
         {std::pair{24000.0, 50L}, {48000.0, 50L}, {17000.0, 7L}, {16000.0 * std::sqrt(2.0), 50L}, {22050.0, 3L}}) {
        auto thee = Sound_resample(*me, frequency, depth);
        ASSERT_TRUE(thee) << frequency;
        double deviation = 0.0;
        for (long j = 1; j <= thee->nx; ++j) {
            const double index = (Sampled_getXFromIndex(*thee, j) - me->x1) / me->dx + 1.0;
            deviation = std::max(deviation, std::fabs(thee->z[1][j] - NUMinterpolate_sinc_f(me->z[1], index, depth)));
        }
        EXPECT_LT(deviation, 2e-7) << frequency << " Hz, depth " << depth;
    }
}

TEST(Resample, RemovesWhatLiesAboveTheNewNyquistFrequency) {
    auto me = sine(1.0, 44100.0, 6000.0);
    auto thee = Sound_resample(*me, 8000.0, 50);
    ASSERT_TRUE(thee);
    EXPECT_EQ(thee->nx, 8000);
    EXPECT_NEAR(thee->x1, 1.0 / 16000.0, 1e-12);
    double peak = 0.0;
    for (long i = 1000; i <= 7000; ++i)
        peak = std::max(peak, std::fabs(static_cast<double>(thee->z[1][i])));
    EXPECT_LT(peak, 0.01);
}

TEST(Resample, DoublesThroughTheSpectrumAndRefusesEmptyResults) {
    auto me = sine(0.5, 8000.0, 300.0);
    auto thee = Sound_upsample(*me);
    ASSERT_TRUE(thee);
    EXPECT_EQ(thee->nx, 8000);
    EXPECT_EQ(thee->x1, me->x1);
    // The first sample stays at my first time, so the new samples lie at x1 + (i - 1) dx / 2.
    EXPECT_LT(deviationFromSine(*thee, 300.0, 0.05, 0.45), 1e-3);
    Melder_clearError();
    EXPECT_FALSE(Sound_resample(*me, 0.5, 50));
    EXPECT_EQ(Melder_getError(), "Cannot resample to 0 samples.\n");
    Melder_clearError();
    // One sample in a long domain, resampled so low that the filter's cut-off lies below its first coefficient.
    auto single = Sound_create(0.0, 5000.0, 1, 1.0, 0.5);
    single->z[1][1] = 1.0f;
    auto low = Sound_resample(*single, 0.0001, 50);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->nx, 1);
    EXPECT_EQ(low->z[1][1], 0.0f);
}

}  // namespace
