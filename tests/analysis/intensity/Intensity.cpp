#include "analysis/intensity/SoundToIntensity.h"
#include "analysis/tiers/IntensityTier.h"
#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double _ = NUMundefined;

Owned<Sound> sine(double frequency, double amplitude, double xmin, double xmax, double samplingFrequency) {
    auto me = Sound_createSimple(xmin, xmax, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * (me->x1 + (i - 1) * me->dx)));
    return me;
}

TEST(SoundToIntensity, MeasuresTheMeanPowerUnderTheWindow) {
    auto me = sine(100.0, 1.0, 0.0, 1.0, 10000.0);
    auto intensity = Sound_to_Intensity(*me, {100.0, 0.0, true});
    ASSERT_TRUE(intensity);
    EXPECT_DOUBLE_EQ(intensity->dx, 0.008);  // four frames a window of 0.064 s
    EXPECT_EQ(intensity->nx, 117);           // (1 - 0.064) / 0.008 + 1 frames, but for the rounding of the quotient
    EXPECT_NEAR(intensity->x1, 0.036, 1e-12);
    // 10 log10 (0.5 / 4e-10), but for the mean of the 6.41 periods under each window, which is subtracted.
    for (long i = 1; i <= intensity->nx; ++i)
        ASSERT_NEAR(intensity->z[1][i], 90.969, 0.03) << i;
    EXPECT_NEAR(Intensity_getAverage(*intensity, 0.0, 0.0, Intensity_Averaging::energy), 90.97, 0.02);
    auto withoutSubtraction = Sound_to_Intensity(*me, {100.0, 0.0, false});
    for (long i = 1; i <= withoutSubtraction->nx; ++i)
        ASSERT_NEAR(withoutSubtraction->z[1][i], 90.9691, 1e-4) << i;

    // Away from 0 s the frames follow the domain; the same signal gives the same levels.
    auto later = sine(100.0, 1.0, 2.0, 3.0, 10000.0);
    auto shifted = Sound_to_Intensity(*later, {100.0, 0.0, true});
    ASSERT_TRUE(shifted);
    EXPECT_NEAR(shifted->x1, 2.036, 1e-12);
    EXPECT_NEAR(shifted->z[1][50], intensity->z[1][50], 1e-3);

    auto constant = Sound_createSimple(0.0, 0.5, 10000.0);
    for (float &sample : constant->z[1])
        sample = 1.0f;
    auto withoutMean = Sound_to_Intensity(*constant, {100.0, 0.0, true});
    auto withMean = Sound_to_Intensity(*constant, {100.0, 0.0, false});
    ASSERT_TRUE(withoutMean && withMean);
    EXPECT_EQ(withoutMean->z[1][3], -300.0f);
    EXPECT_NEAR(withMean->z[1][3], 10.0 * std::log10(1.0 / 4e-10), 1e-4);  // 93.98 dB
}

TEST(SoundToIntensity, WeighsEachSampleByTheKaiserWindowAroundTheFrameCentre) {
    // Two clicks in silence: a frame's level is 10 log10 (w / Σw / 4e-10) for the weight w of the click under its
    // window, I0 (20.2392 sqrt (1 - x²)) at x = offset / 320 samples; reference values from a separate evaluation of
    // the window's Bessel series, with and without the mean under the window subtracted.
    auto me = Sound_createSimple(0.0, 0.5, 10000.0);
    me->z[1][2000] = 1.0f;
    me->z[1][4990] = 0.5f;
    auto plain = Sound_to_Intensity(*me, {100.0, 0.0, false}), centred = Sound_to_Intensity(*me, {100.0, 0.0, true});
    ASSERT_TRUE(plain && centred);
    ASSERT_EQ(plain->nx, 55);
    EXPECT_NEAR(plain->x1, 0.034, 1e-12);
    const struct {
        long frame;
        double plain, centred;
    } cases[] = {{20, 63.00021218777335, 62.9999044107978},  // centre at sample 1861
                 {22, 71.3107617745678, 71.29914951138807},  // at 2021, near the click
                 {25, 35.6628940510326, 39.89304575534366},  // at 2261, in the window's tail
                 {26, -300.0, -300.0},                       // at 2341, beyond the window
                 {55, -300.0, -300.0}};                      // at 4660, short of the second click
    for (auto c : cases) {
        EXPECT_NEAR(plain->z[1][c.frame], c.plain, 1e-4) << c.frame;
        EXPECT_NEAR(centred->z[1][c.frame], c.centred, 1e-4) << c.frame;
    }
}

TEST(SoundToIntensity, GivesAResultOrAMessageForAnySound) {
    auto exact = Sound_createSimple(0.0, 0.064, 10000.0);  // exactly one window long
    auto one = Sound_to_Intensity(*exact, {100.0, 0.0, true});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->nx, 1);
    EXPECT_EQ(one->z[1][1], -300.0f);  // digital silence

    auto shorter = Sound_createSimple(0.0, 0.0639, 10000.0);
    EXPECT_FALSE(Sound_to_Intensity(*shorter, {100.0, 0.0, true}));
    EXPECT_EQ(Melder_getError(), "Sound shorter than window length.\nSound should be at least 6.4 / minimumPitch "
                                 "long.\nIntensity analysis not performed.\n");
    Melder_clearError();
    auto single = Sound_createSimple(0.0, 0.0001, 10000.0);
    EXPECT_FALSE(Sound_to_Intensity(*single, {100.0, 0.0, true}));
    EXPECT_FALSE(Sound_to_Intensity(*exact, {0.0, 0.0, true}));
    Melder_clearError();
    // A high minimum pitch gives a window of one sample.
    auto tiny = Sound_to_Intensity(*single, {1e5, 0.0, false});
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->nx, 5);  // all at the one sample
}

TEST(Intensity, AveragesInEnergySonesOrDecibels) {
    auto me = Intensity_create(0.0, 2.0, 2, 1.0, 0.5);
    ASSERT_TRUE(me);
    me->z[1][1] = 60.0f;
    me->z[1][2] = 80.0f;
    // The interpolated mean over the whole domain: the flanks hold the end values, so each frame weighs half.
    EXPECT_NEAR(Intensity_getAverage(*me, 0.0, 0.0, Intensity_Averaging::dB), 70.0, 1e-9);
    EXPECT_NEAR(Intensity_getAverage(*me, 0.0, 0.0, Intensity_Averaging::energy), 10.0 * std::log10(0.5 * (1e6 + 1e8)),
                1e-9);
    EXPECT_NEAR(Intensity_getAverage(*me, 0.0, 0.0, Intensity_Averaging::sones), 10.0 * std::log2(0.5 * (64.0 + 256.0)),
                1e-9);
    EXPECT_NEAR(Intensity_getQuantile(*me, 0.0, 0.0, 0.5), 70.0, 1e-9);
    EXPECT_EQ(Intensity_getQuantile(*me, 5.0, 6.0, 0.5), _);

    MemoryFile text;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    (void)text.contents();
    Intensity back;
    ASSERT_TRUE(Data_readAscii(back, text.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(back, *me));
    auto matrix = Intensity_to_Matrix(*me);
    EXPECT_EQ(matrix->classRecord().className, std::string("Matrix"));
    EXPECT_EQ(Matrix_to_Intensity(*matrix)->z[1][2], 80.0f);
}

TEST(IntensityTier, MultipliesASoundByItsGain) {
    auto me = Sound_createSimple(0.0, 1.0, 100.0);
    for (float &sample : me->z[1])
        sample = 0.01f;
    auto gain = IntensityTier_create(0.0, 1.0);
    auto unchanged = Sound_IntensityTier_multiply(*me, *gain, false);
    EXPECT_TRUE(Data_equal(*unchanged, *me));
    EXPECT_FLOAT_EQ(Sound_IntensityTier_multiply(*me, *gain, true)->z[1][10], 0.9f);
    ASSERT_TRUE(RealTier_addPoint(*gain, 0.5, 20.0));
    auto louder = Sound_IntensityTier_multiply(*me, *gain, false);
    for (long i = 1; i <= me->nx; ++i)
        ASSERT_FLOAT_EQ(louder->z[1][i], 0.1f);
    ASSERT_TRUE(RealTier_addPoint(*gain, 0.7, 0.0));
    auto ramp = Sound_IntensityTier_multiply(*me, *gain, false);
    EXPECT_FLOAT_EQ(ramp->z[1][61], 0.01f * std::pow(10.0f, 9.5f / 20.0f));  // 0.605 s: 9.5 dB on the way down
    EXPECT_FLOAT_EQ(ramp->z[1][100], 0.01f);

    auto pulses = PointProcess_create(0.0, 2.0, 3);
    for (double t : {0.1, 0.6, 1.5})
        ASSERT_TRUE(PointProcess_addPoint(*pulses, t));
    auto atPulses = IntensityTier_PointProcess_to_IntensityTier(*gain, *pulses);
    ASSERT_TRUE(atPulses);
    EXPECT_EQ(atPulses->xmax, 2.0);
    ASSERT_EQ(atPulses->numberOfPoints(), 3);
    EXPECT_DOUBLE_EQ(atPulses->point(1).value, 20.0);  // before the first point
    EXPECT_DOUBLE_EQ(atPulses->point(2).value, 10.0);
    EXPECT_DOUBLE_EQ(atPulses->point(3).value, 0.0);  // after the last
    EXPECT_FALSE(IntensityTier_PointProcess_to_IntensityTier(*IntensityTier_create(0.0, 1.0), *pulses));
    EXPECT_EQ(Melder_getError(), "No intensity points.\n");
    Melder_clearError();
    auto flat = PointProcess_upto_IntensityTier(*pulses, 65.0);
    EXPECT_EQ(flat->numberOfPoints(), 3);
    EXPECT_EQ(flat->point(3).value, 65.0);
}

TEST(IntensityTier, ComesFromTheFramesOfAnIntensity) {
    auto me = Intensity_create(0.0, 1.0, 5, 0.2, 0.1);
    const float z[] = {50.0f, 60.0f, 70.0f, 80.0f, 90.0f};
    for (long i = 1; i <= 5; ++i)
        me->z[1][i] = z[i - 1];
    auto tier = Intensity_downto_IntensityTier(*me);
    ASSERT_EQ(tier->numberOfPoints(), 5);
    EXPECT_DOUBLE_EQ(tier->point(5).time, 0.9);
    EXPECT_EQ(tier->point(5).value, 90.0);
    EXPECT_EQ(Intensity_to_IntensityTier_peaks(*me)->numberOfPoints(), 0);  // monotonic
    EXPECT_EQ(Intensity_to_IntensityTier_valleys(*me)->numberOfPoints(), 0);
    auto pulses = PointProcess_create(0.0, 1.0, 1);
    ASSERT_TRUE(PointProcess_addPoint(*pulses, 0.4));
    auto atPulses = Intensity_PointProcess_to_IntensityTier(*me, *pulses);
    ASSERT_TRUE(atPulses);
    EXPECT_DOUBLE_EQ(atPulses->point(1).value, 65.0);
}

}  // namespace

namespace {

TEST(SoundToIntensity, LeavesUndefinedSamplesToTheFramesThatHoldThem) {
    auto me = sine(100.0, 1.0, 0.0, 1.0, 10000.0);
    me->z[1][5000] = std::numeric_limits<float>::infinity();
    for (bool subtractMean : {false, true}) {
        auto intensity = Sound_to_Intensity(*me, {100.0, 0.0, subtractMean});
        ASSERT_TRUE(intensity);
        EXPECT_NEAR(intensity->z[1][1], 90.969, 0.03);
        EXPECT_FALSE(std::isfinite(intensity->z[1][intensity->nx / 2]));
    }
}

}  // namespace

namespace {

TEST(Intensity, DrawsItsContourInAnAutomaticRangeWidenedWhenFlat) {
    auto me = Intensity_create(0.0, 1.0, 10, 0.1, 0.05);
    for (long i = 1; i <= 10; ++i)
        me->z[1][i] = 70.0f;
    DrawingCatcher g;
    Intensity_draw(*me, g, 0.0, 0.0, 0.0, 0.0, false);
    Graphics_Viewport window = Graphics_getWindow(g);
    EXPECT_EQ(window.x1, 0.0);
    EXPECT_EQ(window.x2, 1.0);
    EXPECT_EQ(window.y1, 60.0);  // 10 dB either way of a flat contour
    EXPECT_EQ(window.y2, 80.0);
    ASSERT_FALSE(g.polylines.empty());
    EXPECT_NEAR(g.polylines.front().front().first, 0.05, 1e-3);  // from the first frame centre
    EXPECT_NEAR(g.polylines.back().back().first, 0.95, 1e-3);    // to the last
    me->z[1][5] = 90.0f;
    Intensity_draw(*me, g, 0.0, 0.0, 0.0, 0.0, false);
    window = Graphics_getWindow(g);
    EXPECT_EQ(window.y1, 70.0);
    EXPECT_EQ(window.y2, 90.0);
}

}  // namespace

namespace {

TEST(IntensitySettings, CheckRefusesAMinimumPitchThatIsNotAPositiveNumber) {
    const struct {
        double minimumPitch;
        const char *message;  ///< null if accepted
    } cases[] = {
        {100.0, nullptr},
        {1e-300, nullptr},
        {0.0, "Minimum pitch must be a positive number, not 0 Hz.\n"},
        {-75.0, "Minimum pitch must be a positive number, not -75 Hz.\n"},
        {INFINITY, "Minimum pitch must be a positive number, not --undefined-- Hz.\n"},
    };
    for (const auto &c : cases) {
        const IntensitySettings settings{.minimumPitch = c.minimumPitch};
        EXPECT_EQ(settings.check(), c.message == nullptr) << c.minimumPitch;
        EXPECT_EQ(Melder_getError(), c.message ? c.message : "") << c.minimumPitch;
        Melder_clearError();
    }
    // The analysis refuses with the same message, and says that it did not analyse.
    auto sound = Sound_createSimple(0.0, 1.0, 10000.0);
    EXPECT_FALSE(Sound_to_Intensity(*sound, IntensitySettings{.minimumPitch = 0.0}));
    EXPECT_EQ(Melder_getError(),
              "Minimum pitch must be a positive number, not 0 Hz.\nIntensity analysis not performed.\n");
    Melder_clearError();
}

}  // namespace
