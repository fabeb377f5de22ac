/*
 * Checks the operations that change a sound in place (windowing, zeroing, reversing, scaling) and
 * those that return a new one (extracting, appending, tone complexes). Expected samples come from
 * closed formulas or short hand-made signals. Operations that fail return null and add a line to
 * the shared error text, so tests clear it before provoking a failure and again after reading it.
 */
#include "sound/SoundEditing.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// With each sample 1, multiplying by a window leaves the values of the window itself to be read
// off.
Owned<Sound> ones(long n, double dx = 1.0) {
    auto me = Sound_create(0.0, n * dx, n, dx, 0.5 * dx);
    me->z.fill(1.0f);
    return me;
}

TEST(SoundEditing, MultipliesByAsymmetricAndSymmetricWindows) {
    auto me = ones(4);
    Sound_multiplyByWindow(*me, Sound_WINDOW::triangular);
    // The asymmetric windows take sample i at phase i / n, here 0.25, 0.5, 0.75 and 1. The peak is
    // therefore at sample 2 of 4, and the last sample is exactly 0.
    EXPECT_EQ(std::vector<float>(me->z[1].begin(), me->z[1].end()), (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
    auto hamming = ones(4);
    Sound_multiplyByWindow(*hamming, Sound_WINDOW::hamming);
    // The last sample is at phase 1, where Hamming gives 0.54 - 0.46 = 0.08 and not 0.
    EXPECT_FLOAT_EQ(hamming->z[1][4], 0.08f);
    auto gauss = ones(5);
    Sound_multiplyByWindow(*gauss, Sound_WINDOW::gaussian2);
    EXPECT_FLOAT_EQ(gauss->z[1][3], 1.0f);
    EXPECT_FLOAT_EQ(gauss->z[1][1], gauss->z[1][5]);
    // Half a sample beyond the ends, (i - 3)/5 = ±0.5, the Gaussian reaches 0: exp(-48·0.25) = exp(-12) = e.
    const double e = std::exp(-12.0);
    // Sample 1 is at (1 - 3)/5 = -0.4, whose square is 0.16. Subtracting e and dividing by 1 - e
    // keeps the top at 1.
    EXPECT_NEAR(gauss->z[1][1], (std::exp(-48.0 * 0.16) - e) / (1.0 - e), 1e-6);
    auto kaiser = ones(3);
    Sound_multiplyByWindow(*kaiser, Sound_WINDOW::kaiser1);
    EXPECT_FLOAT_EQ(kaiser->z[1][2], 1.0f);
    // Seven samples, from the power series of I0: the Kaisers are symmetric about sample 4, Hanning is not.
    const struct {
        Sound_WINDOW shape;
        double first, second, third, last;
    } sevens[] = {
        {Sound_WINDOW::kaiser1, 0.06798504388546123, 0.3596753125443204, 0.7869738277167737, 0.06798504388546123},
        {Sound_WINDOW::kaiser2, 7.663875081773015e-05, 0.02931645235321397, 0.4395069980418399, 7.663875081773015e-05},
        {Sound_WINDOW::hanning, 0.1882550990706332, 0.6112604669781572, 0.9504844339512095, 0.0},
    };
    for (const auto &w : sevens) {
        auto seven = ones(7);
        Sound_multiplyByWindow(*seven, w.shape);
        // The samples are floats, whose rounding near 1 is about 3e-8, so 1e-7 is close to the
        // tightest tolerance that can hold.
        EXPECT_NEAR(seven->z[1][1], w.first, 1e-7);
        EXPECT_NEAR(seven->z[1][2], w.second, 1e-7);
        EXPECT_NEAR(seven->z[1][3], w.third, 1e-7);
        EXPECT_NEAR(seven->z[1][7], w.last, 1e-7);
    }
}

TEST(SoundEditing, ExtractsAWidenedPartFromTimeZero) {
    auto me = Sound_createSimple(0.0, 1.0, 100.0);
    // The factor 2 widens the part about its middle, 0.15: from 0.05 on either side to 0.1, giving
    // 0.05..0.25. The last argument keeps these times; with false the part starts at 0.
    auto part = Sound_extractPart(*me, 0.1, 0.2, Sound_WINDOW::hanning, 2.0, true);
    ASSERT_TRUE(part);
    EXPECT_DOUBLE_EQ(part->xmin, 0.05);
    EXPECT_DOUBLE_EQ(part->xmax, 0.25);
    auto shifted = Sound_extractPart(*me, 0.1, 0.2, Sound_WINDOW::rectangular, 2.0, false);
    EXPECT_EQ(shifted->xmin, 0.0);
    EXPECT_DOUBLE_EQ(shifted->xmax, 0.2);
    auto ramp = ones(10, 0.1);
    for (long i = 1; i <= 10; ++i)
        ramp->z[1][i] = static_cast<float>(i);
    // The ramp has its samples at 0.05, 0.15, ..., 0.95. The part begins with the one at 0.75,
    // which is 8, so 9 and 10 follow and the rest is filled with zeros.
    auto beyond = Sound_extractPart(*ramp, 0.75, 1.25, Sound_WINDOW::rectangular, 1.0, true);
    EXPECT_EQ(beyond->nx, 5);
    EXPECT_EQ(beyond->z[1][3], 10.0f);
    EXPECT_EQ(beyond->z[1][4], 0.0f);  // past my last sample
    Melder_clearError();
    // This range falls between the samples at 0.45 and 0.55, so there is nothing to extract.
    EXPECT_FALSE(Sound_extractPart(*ramp, 0.51, 0.54, Sound_WINDOW::rectangular, 1.0, true));
    EXPECT_EQ(Melder_getError(), "Extracted Sound would contain no samples.\n(Sound_extractPart:) Not performed.\n");
    Melder_clearError();
}

TEST(SoundEditing, AppendsWithSilenceRoundedToSamples) {
    // The silence of 0.023 s is 2.3 periods and is rounded to 2 samples: 100 + 2 + 50 = 152.
    // Samples 101 and 102 are silent, and the second sound starts at 103.
    auto me = Sounds_append(*ones(100, 0.01), 0.023, *ones(50, 0.01));
    ASSERT_TRUE(me);
    EXPECT_EQ(me->nx, 152);
    EXPECT_EQ(me->xmin, 0.0);
    EXPECT_DOUBLE_EQ(me->xmax, 1.52);
    EXPECT_EQ(me->z[1][101], 0.0f);
    EXPECT_EQ(me->z[1][103], 1.0f);
    auto overlapping = Sounds_append(*ones(3, 0.01), -0.1, *ones(2, 0.01));  // no negative silence
    ASSERT_TRUE(overlapping);
    EXPECT_EQ(overlapping->nx, 5);
    EXPECT_DOUBLE_EQ(overlapping->xmax, 0.05);
    Melder_clearError();
    // The sampling periods differ, 0.01 against 0.02, and appending does not resample.
    EXPECT_FALSE(Sounds_append(*ones(2, 0.01), 0.0, *ones(2, 0.02)));
    EXPECT_EQ(Melder_getError(), "Sounds_append: sampling frequencies do not match.\n");
    Melder_clearError();
}

TEST(SoundEditing, FindsZeroCrossingsAndZeroesBetweenThem) {
    auto me = Sound_create(0.0, 6.0, 6, 1.0, 0.5);  // samples at 0.5 .. 5.5
    const float values[] = {1, 1, -1, -1, 1, 1};
    std::copy(std::begin(values), std::end(values), me->z[1].begin());
    // The sign changes halfway between the samples at 1.5 and 2.5, and again between those at 3.5
    // and 4.5, so the crossings are at 2 and 4.
    EXPECT_DOUBLE_EQ(Sound_getNearestZeroCrossing(*me, 2.0), 2.0);
    EXPECT_DOUBLE_EQ(Sound_getNearestZeroCrossing(*me, 2.9), 2.0);
    EXPECT_DOUBLE_EQ(Sound_getNearestZeroCrossing(*me, 3.0), 4.0);  // a tie goes right
    Sound_setPartToZero(*me, 2.2, 3.9, true);                       // widened to 2..4
    EXPECT_EQ(me->z[1][2], 1.0f);
    // Only the samples at 2.5 and 3.5 lie between the crossings, which are samples 3 and 4.
    EXPECT_EQ(me->z[1][3], 0.0f);
    EXPECT_EQ(me->z[1][4], 0.0f);
    EXPECT_EQ(me->z[1][5], 1.0f);
    auto flat = ones(4);
    EXPECT_EQ(Sound_getNearestZeroCrossing(*flat, 2.0), NUMundefined);
    Sound_setPartToZero(*flat, 7.0, 9.0, true);  // outside: nothing changes
    EXPECT_EQ(flat->z[1][1], 1.0f);
    Sound_setPartToZero(*flat, 1.2, 1.8, true);  // no crossing: the whole domain
    EXPECT_EQ(flat->z[1][4], 0.0f);
}

TEST(SoundEditing, ReversesAndScales) {
    auto me = ones(5);
    for (long i = 1; i <= 5; ++i)
        me->z[1][i] = static_cast<float>(i);
    Sound_reverse(*me, 1.0, 4.0);  // samples 2..4
    EXPECT_EQ(me->z[1][2], 4.0f);
    EXPECT_EQ(me->z[1][3], 3.0f);
    EXPECT_EQ(me->z[1][4], 2.0f);
    // 20 dB more is ten times the amplitude, so sample 1, which the reversal left at 1, becomes
    // 10.
    Sound_scaleIntensity(*me, Sound_getIntensity_dB(*me) + 20.0);
    EXPECT_FLOAT_EQ(me->z[1][1], 10.0f);
    auto silent = Sound_create(0, 1, 2, 0.5, 0.25);
    // Silence has no intensity to scale from, so the samples stay 0.
    Sound_scaleIntensity(*silent, 70.0);
    EXPECT_EQ(silent->z[1][1], 0.0f);
}

TEST(SoundEditing, BuildsToneComplexesBelowTheCeiling) {
    // The zeros ask for defaults: the components start at the step, 100 Hz, and go on up to half
    // the sampling frequency, 500 Hz. That makes five, the one at 500 Hz included, and each gets
    // the amplitude 0.99 / 5 = 0.198.
    auto me = Sound_createFromToneComplex(0.0, 1.0, 1000.0, 0, 100.0, 0.0, 0.0, 0);
    ASSERT_TRUE(me);
    for (long i : {1L, 37L, 500L}) {
        const double t = Sampled_getXFromIndex(*me, i);
        double expected = 0.0;
        for (int k = 1; k <= 5; ++k)
            expected += 0.198 * std::sin(2.0 * NUMpi * 100.0 * k * t);
        EXPECT_NEAR(me->z[1][i], expected, 1e-6);
    }
    Melder_clearError();
    EXPECT_FALSE(Sound_createFromToneComplex(0.0, 1.0, 1000.0, 0, 0.0, 0.0, 0.0, 0));
    // A first component at 600 Hz is already above the limit of 500 Hz, so no sine wave is left.
    EXPECT_FALSE(Sound_createFromToneComplex(0.0, 1.0, 1000.0, 0, 100.0, 600.0, 0.0, 0));
    // The second failure is added to the text of the first, because nothing cleared it in between.
    EXPECT_EQ(Melder_getError(), "(Sound_createFromToneComplex:) Frequency step must not be zero.\n"
                                 "(Sound_createFromToneComplex:) Zero sine waves.\n");
    Melder_clearError();
}

}  // namespace
