#include "sound/signal/Resample.h"

#include "sys/melder/Error.h"
#include "sys/num/FFT.h"
#include "sys/num/Interpolation.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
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

/// Downsampling as one transform of the whole sound defines it: in a buffer of the smallest power of two at or above
/// nx + 2000 points, the samples after 1000 zeros, every coefficient from index floor(nfft × upfactor) of the packing
/// "0 Hz, Nyquist, (re, im) pairs" on zeroed and the Nyquist value too; then the interpolation at each new position.
std::vector<float> downsampledAsOneTransform(const Sound &me, double samplingFrequency, long precision) {
    const double upfactor = samplingFrequency * me.dx;
    long nfft = 1;
    while (nfft < me.nx + 2000)
        nfft *= 2;
    NUMfft_Table table;
    EXPECT_TRUE(NUMfft_Table_init(table, nfft));
    Array<double> data(nfft);
    for (long i = 1; i <= me.nx; ++i)
        data[1000 + i] = me.z[1][i];
    NUMfft_forward(table, data);
    // The table's packing is "0 Hz, (re, im) pairs, Nyquist": index k >= 3 of the other lies at k - 1.
    for (long k = std::max(static_cast<long>(std::floor(nfft * upfactor)), 1L); k <= nfft; ++k)
        data[k == 1 ? 1 : k == 2 ? nfft : k - 1] = 0.0;
    data[nfft] = 0.0;
    NUMfft_backward(table, data);
    Array<float> filtered(me.nx);
    for (long i = 1; i <= me.nx; ++i)
        filtered[i] = static_cast<float>(data[1000 + i] * (1.0f / nfft));
    const long n = NUMround((me.xmax - me.xmin) * samplingFrequency);
    const double x1 = 0.5 * ((me.xmin + me.xmax) - (n - 1) / samplingFrequency);
    std::vector<float> result(static_cast<size_t>(n));
    for (long j = 1; j <= n; ++j) {
        const double index = ((j - 1) / samplingFrequency + x1 - me.x1) / me.dx + 1.0;
        const long left = static_cast<long>(std::floor(index));
        const double f = index - left;
        result[static_cast<size_t>(j - 1)] =
            precision > 1               ? static_cast<float>(NUMinterpolate_sinc_f(filtered, index, precision))
            : left < 1 || left >= me.nx ? 0.0f
                                        : static_cast<float>((1.0 - f) * filtered[left] + f * filtered[left + 1]);
    }
    return result;
}

TEST(Resample, FiltersLongSoundsInBlocksAsTheWholeSoundTransformDoes) {
    // Long enough for several blocks. Tones tapered by a Hann window have next to nothing near the cut-off, where
    // the blocks' shorter kernel differs from the whole transform's, so they come out as that gives them, at the
    // ends too; noise has as much there as anywhere, and differs by what lies within a few hertz of the cut-off.
    const double samplingFrequency = 44100.0;
    auto tones = Sound_createFromDuration(8.0, samplingFrequency),
         noise = Sound_createFromDuration(8.0, samplingFrequency);
    NUMrandomRestart(19);
    for (long i = 1; i <= tones->nx; ++i) {
        const double t = (i - 1) / samplingFrequency, hann = 0.5 - 0.5 * std::cos(2.0 * NUMpi * i / (tones->nx + 1));
        tones->z[1][i] = static_cast<float>(
            hann * (0.5 * std::sin(2.0 * NUMpi * 1000.0 * t) + 0.4 * std::sin(2.0 * NUMpi * 15000.0 * t + 1.0)));
        noise->z[1][i] = static_cast<float>(NUMrandomGauss(0.0, 0.1));
    }
    // Each frequency's cut-off index is once odd, once even (which keeps the real part of one more bin).
    for (const auto &[frequency, precision] :
         {std::pair{11025.0, 50L}, {16000.0, 50L}, {16000.09, 50L}, {8000.0, 1L}}) {
        for (const Sound *me : {tones.get(), noise.get()}) {
            auto thee = Sound_resample(*me, frequency, precision);
            ASSERT_TRUE(thee);
            const std::vector<float> expected = downsampledAsOneTransform(*me, frequency, precision);
            ASSERT_EQ(thee->nx, static_cast<long>(expected.size()));
            double largest = 0.0, squares = 0.0;
            for (long j = 1; j <= thee->nx; ++j) {
                const double difference = thee->z[1][j] - expected[static_cast<size_t>(j - 1)];
                largest = std::max(largest, std::fabs(difference));
                squares += difference * difference;
            }
            const double rms = std::sqrt(squares / thee->nx);
            if (me == tones.get())
                EXPECT_LT(largest, 1e-7) << frequency;
            else
                EXPECT_LT(rms, 1e-3) << frequency;  // a hundredth of the noise
        }
    }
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
