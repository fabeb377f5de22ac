/*
 * Runs sines and a single impulse through the gammatone, emphasis and formant filters, and checks
 * the results against closed formulas or fixed peak values. Sines have amplitude 1, so a measured
 * peak is directly the gain. The Melder error is state shared by all calls: it is cleared before a
 * check that depends on it, and after an expected refusal.
 */
#include "sound/signal/Filters.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Owned<Sound> sine(double duration, double samplingFrequency, double frequency) {
    auto me = Sound_createFromDuration(duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(std::sin(2.0 * NUMpi * frequency * Sampled_getXFromIndex(*me, i)));
    return me;
}

// Counts firstSample itself in; a late start leaves out the filter's onset.
double peakAfter(const Sound &me, long firstSample) {
    double peak = 0.0;
    for (long i = firstSample; i <= me.nx; ++i)
        peak = std::max(peak, std::fabs(static_cast<double>(me.z[1][i])));
    return peak;
}

TEST(Filters, GammatonePassesItsCentreFrequencyWithGainOneEvenLow) {
    for (auto [frequency, bandwidth] : {std::pair{100.0, 35.0}, {1000.0, 130.0}, {4000.0, 450.0}}) {
        auto me = sine(1.0, 44100.0, frequency);
        auto thee = Sound_filterByGammaToneFilter4(*me, frequency, bandwidth);
        ASSERT_TRUE(thee);
        // Sample 22050 lies half a second in. By then the slowest transient, that of the 35 Hz
        // bandwidth, has decayed by about exp(-2π · 35 · 0.5), so only the steady gain is
        // measured.
        EXPECT_NEAR(peakAfter(*thee, 22050), 1.0, 2e-3) << frequency;
    }
    // Cleared first, so that the last check shows that a negative bandwidth gives a null result
    // without setting an error.
    Melder_clearError();
    auto me = sine(0.1, 8000.0, 100.0);
    EXPECT_FALSE(Sound_filterByGammaToneFilter4(*me, 100.0, -1.0));
    EXPECT_FALSE(Melder_hasError());
}

TEST(Filters, GammatoneImpulseResponseIsTheGammatone) {
    // The impulse response of the four cascaded poles p is C(k + 3, 3) p^k: a gammatone of order 4.
    const double fs = 10000.0, F = 500.0, B = 100.0;
    Array<double> x(200), y(200);
    x[1] = 1.0;
    NUMgammatoneFilter4(x, y, F, B, fs);
    const double r = std::exp(-2.0 * NUMpi * B / fs), theta = 2.0 * NUMpi * F / fs;
    // The impulse sits at index 1, so y[k + 1] is the response at lag k. Dividing lag 50 by lag 10
    // cancels the filter's gain and the constant 1/6 of C(k + 3, 3); at both lags the cosine is
    // -1, far from a zero.
    const double ratio = y[51] / y[11];
    const auto shape = [&](long k) { return (k + 1.0) * (k + 2.0) * (k + 3.0) * std::pow(r, k) * std::cos(k * theta); };
    EXPECT_NEAR(ratio, shape(50) / shape(10), 1e-9);
}

TEST(Filters, EmphasisIsUndoneByDeEmphasis) {
    auto me = sine(0.05, 8000.0, 440.0);
    auto copy = Data_copy(*me);
    Sound_preEmphasizeInline(*copy, 50.0);
    // Without this, two functions that do nothing would pass as inverses.
    EXPECT_NE(copy->z[1][10], me->z[1][10]);
    Sound_deEmphasizeInline(*copy, 50.0);
    for (long i = 1; i <= me->nx; ++i)
        EXPECT_NEAR(copy->z[1][i], me->z[1][i], 1e-5);
    auto emphasised = Sound_preEmphasize(*me, 50.0);
    EXPECT_NEAR(peakAfter(*emphasised, 1), 0.99, 1e-6);
}

TEST(Filters, ResonatesAndScalesOnlyTheRange) {
    auto me = sine(0.1, 10000.0, 500.0);
    const float formant[] = {500.0f, 1500.0f}, bandwidth[] = {50.0f, 100.0f};
    ASSERT_TRUE(Sound_filterThroughFormants(*me, 0.05, 0.1, {formant, 2}, {bandwidth, 2}));
    EXPECT_NEAR(peakAfter(*me, 501), 0.9, 1e-6);
    EXPECT_FLOAT_EQ(me->z[1][100], static_cast<float>(std::sin(2.0 * NUMpi * 500.0 * 0.00995)));
    auto before = Data_copy(*me);
    Melder_clearError();
    // Only the centres of samples 102 and 103 (0.01015 and 0.01025 s) fall in this range.
    EXPECT_FALSE(Sound_filterThroughFormants(*me, 0.0101, 0.0103, {formant, 2}, {bandwidth, 2}));
    EXPECT_EQ(Melder_getError(), "Sound too short.\n");
    Melder_clearError();
    EXPECT_TRUE(Data_equal(*me, *before));
    auto one = Sound_createFromDuration(0.001, 1000.0);  // one sample
    Sound_filterWithOneFormantInline(*one, 100.0, 50.0);
    auto filtered = Sound_filterWithOneFormant(*me, 500.0, 50.0);
    EXPECT_NEAR(peakAfter(*filtered, 1), 0.9, 1e-6);
}

TEST(Filters, MakesAnalysisWindows) {
    auto hamming = Sound_createHammingWindow(0.005, 1000.0);  // 5 samples
    EXPECT_FLOAT_EQ(hamming->z[1][1], 0.08f);
    EXPECT_FLOAT_EQ(hamming->z[1][3], 1.0f);
    auto gauss = Sound_createGaussianWindow(0.005, 1000.0);
    EXPECT_FLOAT_EQ(gauss->z[1][3], 1.0f);
    // The Gaussian's value three samples from the middle, exp(-48 · 9 / 36). Subtracting it makes
    // the window reach zero one sample beyond its ends.
    const double e = std::exp(-12.0);
    EXPECT_NEAR(gauss->z[1][1], (std::exp(-48.0 * 4.0 / 36.0) - e) / (1.0 - e), 1e-6);
}

}  // namespace
