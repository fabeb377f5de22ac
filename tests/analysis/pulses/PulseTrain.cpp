#include "analysis/pulses/PulseTrain.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/tiers/PitchConversions.h"
#include "analysis/tiers/PitchSine.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct PulseTrainTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

Owned<PointProcess> pulsesAt(std::vector<double> times, double xmin = 0.0, double xmax = 1.0) {
    auto me = PointProcess_create(xmin, xmax, 1);
    for (double t : times)
        EXPECT_TRUE(PointProcess_addPoint(*me, t));
    return me;
}

double sampleAt(const Sound &me, double t) {
    return me.z[1][Sampled_getNearestIndexToX(me, t)];
}

TEST_F(PulseTrainTest, RefusesMoreSamplesThanASoundMayHaveBeforeMakingThem) {
    // One second at 2^31 Hz is one sample more than a sound may have; the refusal comes before any allocation.
    auto pulses = pulsesAt({0.25, 0.5});
    auto tier = PitchTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.5, 100.0));
    for (const double samplingFrequency : {2147483648.0, 1e300, NUMundefined}) {
        const std::vector<Owned<Sound>> results = [&] {
            std::vector<Owned<Sound>> made;
            made.push_back(PointProcess_to_Sound_pulseTrain(*pulses, samplingFrequency, 1.0, 0.05, 2000));
            made.push_back(PointProcess_to_Sound_phonation(*pulses, samplingFrequency, 1.0, 0.05, 0.7, 0.03, 3, 4));
            made.push_back(PitchTier_to_Sound_pulseTrain(*tier, samplingFrequency, 1.0, 0.05, 2000, true));
            made.push_back(PitchTier_to_Sound_sine(*tier, 0.0, 0.0, samplingFrequency));
            return made;
        }();
        for (const Owned<Sound> &result : results)
            EXPECT_FALSE(result) << samplingFrequency;
        const std::string error = Melder_getError();
        Melder_clearError();
        EXPECT_NE(error.find("samples; the maximum is 2,147,483,647 samples."), std::string::npos) << error;
    }
    // A millisecond at that frequency is a sound like any other.
    auto short_ = PitchTier_to_Sound_sine(*tier, 0.5, 0.501, 2147483648.0);
    ASSERT_TRUE(short_);
    EXPECT_EQ(short_->nx, 2147484);
}

TEST_F(PulseTrainTest, RefusesASineWhoseSampleTimesCannotBeToldApart) {
    // Near 1e15 s doubles lie 0.125 s apart, near 2147483649 s 0.48 µs: finer sampling periods are refused before
    // the sound is made; 44100 Hz far before time 0 is a sound like any other.
    const struct {
        double xmin, samplingFrequency;
        bool made;
    } cases[] = {{1e15, 2147483648.0, false},          {1e15, 1e9, false},          {1e15, 44100.0, false},
                 {-2147483649.0, 2147483648.0, false}, {-2147483649.0, 1e9, false}, {-2147483649.0, 44100.0, true}};
    for (const auto &c : cases) {
        auto tier = PitchTier_create(c.xmin, c.xmin + 0.4);
        ASSERT_TRUE(RealTier_addPoint(*tier, c.xmin + 0.2, 100.0));
        auto sine = PitchTier_to_Sound_sine(*tier, 0.0, 0.0, c.samplingFrequency);
        EXPECT_EQ(bool(sine), c.made) << c.xmin << " " << c.samplingFrequency;
        if (sine)
            EXPECT_NEAR(sine->nx, 0.4 * 44100.0, 1.0);
        else
            EXPECT_NE(Melder_getError().find("is finer than times near"), std::string::npos) << Melder_getError();
        Melder_clearError();
    }
}

TEST_F(PulseTrainTest, PutsOneSincOfPeak0Point9AtEveryPulse) {
    // 1000 Hz over 0..1 s: 1001 samples at 0, 1 ms, ..., 1 s; the pulse lies on sample 501.
    auto sound = PointProcess_to_Sound_pulseTrain(*pulsesAt({0.5}), 1000.0, 1.0, 0.05, 20);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->nx, 1001);
    EXPECT_NEAR(sound->x1, 0.0, 1e-15);
    for (long i = 1; i <= sound->nx; ++i)
        EXPECT_NEAR(sound->z[1][i], i == 501 ? 0.9 : 0.0, 1e-7) << i;

    // Between samples, the band-limited pulse still has the area of one sample of 0.9.
    sound = PointProcess_to_Sound_pulseTrain(*pulsesAt({0.5003}), 1000.0, 1.0, 0.05, 2000);
    double sum = 0.0;
    for (float x : sound->z[1])
        sum += x;
    EXPECT_NEAR(sum, 0.9, 2e-3);
    EXPECT_NEAR(sound->z[1][501], 0.9 * std::sin(0.3 * NUMpi) / (0.3 * NUMpi), 1e-3);

    // A pulse outside the domain, or with a window beyond the samples, writes only inside them.
    sound = PointProcess_to_Sound_pulseTrain(*pulsesAt({-0.0004, 1.2}), 1000.0, 1.0, 0.05, 2000);
    ASSERT_TRUE(sound);
    EXPECT_GT(std::fabs(sound->z[1][1]), 0.1);
}

TEST_F(PulseTrainTest, AdaptsTheFirstPulsesAndThoseAfterAPause) {
    std::vector<double> times;
    for (int k = 0; k < 5; ++k)
        times.push_back(0.1 + 0.01 * k);
    for (int k = 0; k < 3; ++k)
        times.push_back(0.3 + 0.01 * k);
    auto sound = PointProcess_to_Sound_pulseTrain(*pulsesAt(times), 10000.0, 0.7, 0.05, 30);
    const double expected[] = {0.441, 0.63, 0.9, 0.9, 0.9, 0.441, 0.63, 0.9};
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(sampleAt(*sound, times[i]), expected[i], 1e-6) << i;
}

TEST_F(PulseTrainTest, PulsesOfAPitchTierAnalyseAsItsPitch) {
    auto tier = PitchTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.0, 150.0));
    auto sound = PitchTier_to_Sound_pulseTrain(*tier, 44100.0, 1.0, 0.05, 2000, false);
    ASSERT_TRUE(sound);
    auto pitch = Sound_to_Pitch(*sound, 0.0, 75.0, 600.0);
    ASSERT_TRUE(pitch);
    EXPECT_NEAR(Pitch_getMean(*pitch, 0.0, 0.0, Pitch_Unit::hertz), 150.0, 0.1);
    // A glide of an octave in a second: the hum (whose formants widen the pulses' correlation peaks) follows it.
    auto glide = PitchTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*glide, 0.0, 100.0));
    ASSERT_TRUE(RealTier_addPoint(*glide, 1.0, 200.0));
    sound = PitchTier_to_Sound_pulseTrain(*glide, 44100.0, 1.0, 0.05, 2000, true);
    ASSERT_TRUE(sound);
    EXPECT_NEAR(Vector_getAbsoluteExtremum(*sound, 0.0, 0.0, 0), 0.9, 1e-6);
    pitch = Sound_to_Pitch(*sound, 0.0, 75.0, 600.0);
    EXPECT_NEAR(Pitch_getMean(*pitch, 0.0, 0.0, Pitch_Unit::hertz), 150.0, 1.0);
    EXPECT_NEAR(Pitch_getValueAtTime(*pitch, 0.5, Pitch_Unit::hertz, true), 150.0, 1.0);
    auto hummed = PointProcess_to_Sound_hum(*PitchTier_to_PointProcess(*glide));
    ASSERT_TRUE(hummed);
    EXPECT_EQ(hummed->dx, 1.0 / 22050.0);
    EXPECT_NEAR(Vector_getAbsoluteExtremum(*hummed, 0.0, 0.0, 0), 0.9, 1e-6);
}

TEST_F(PulseTrainTest, PhonationAdaptsAfterTheGapAndClosesWithoutTailAtCollisionPhase0) {
    std::vector<double> times;
    for (int k = 0; k < 5; ++k)
        times.push_back(0.1 + 0.01 * k);
    for (int k = 0; k < 3; ++k)
        times.push_back(0.3 + 0.01 * k);
    auto sound = PointProcess_to_Sound_phonation(*pulsesAt(times), 10000.0, 0.5, 0.05, 0.7, 0.0, 3.0, 4.0);
    ASSERT_TRUE(sound);
    // At each pulse the flow derivative of the closing point, 3 - 4 = -1, times the pulse's amplitude.
    const double relative[] = {0.25, 0.5, 1.0, 1.0, 1.0, 1.0, 0.5, 1.0};
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(sampleAt(*sound, times[i]), -0.9 * relative[i], 1e-5) << i;
    // The glottis opens 7 ms before each pulse and is closed from the pulse to the next opening.
    EXPECT_EQ(sampleAt(*sound, 0.1 + 0.001), 0.0f);
    EXPECT_EQ(sampleAt(*sound, 0.1 + 0.0029), 0.0f);
    EXPECT_NE(sampleAt(*sound, 0.1 + 0.0035), 0.0f);

    // With a collision phase the flow decays after the pulse.
    sound = PointProcess_to_Sound_phonation(*pulsesAt(times), 10000.0, 1.0, 0.05, 0.7, 0.03, 3.0, 4.0);
    EXPECT_LT(sampleAt(*sound, 0.1 + 0.0001), 0.0f);
}

TEST_F(PulseTrainTest, PhonationFollowsTheFlowModelWithItsCollisionTail) {
    // Periods of 10, 11 and 9 ms at 10 kHz, every pulse on a sample. The flow is cut off at the point x of the open
    // phase where x (1 - x) / (4 x - 3) = 0.03 / 0.7, x = 0.9621945; after each pulse its remainder decays
    // exponentially. Reference samples from an independent evaluation of the model.
    auto sound = PointProcess_to_Sound_phonation(*pulsesAt({0.1, 0.11, 0.121, 0.13}, 0.0, 0.2), 10000.0, 1.0, 0.05, 0.7,
                                                 0.03, 3.0, 4.0);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->nx, 2001);
    const std::pair<double, double> expected[] = {
        {0.1155, 0.11566417997032685},  {0.118, 0.21802355216642733},   {0.12, -0.21376974763019052},
        {0.121, -0.7363636363636472},   {0.1211, -0.543861035531114},   {0.1213, -0.2966737822169052},
        {0.1216, -0.11952699550663214}, {0.122, -0.035567099441636864}, {0.13, -0.9},
        {0.1302, -0.4290845658020706}};
    for (auto [time, value] : expected)
        EXPECT_NEAR(sampleAt(*sound, time), value, 1e-6) << time;
}

TEST_F(PulseTrainTest, PhonationStaysFiniteOnOddPulses) {
    // Two pulses at one time, pulses outside the domain: finite samples within the sound.
    auto sound = PointProcess_to_Sound_phonation(*pulsesAt({-0.3, 0.0, 0.2, 0.2, 0.21, 1.0, 1.5}), 8000.0, 1.0, 0.05,
                                                 0.7, 0.03, 3.0, 4.0);
    ASSERT_TRUE(sound);
    for (float x : sound->z[1])
        ASSERT_TRUE(std::isfinite(x));
    EXPECT_NEAR(Vector_getAbsoluteExtremum(*sound, 0.0, 0.0, 0), 0.9, 1e-6);
    EXPECT_FALSE(PointProcess_to_Sound_phonation(*pulsesAt({0.5}), 8000.0, 1.0, 0.05, 0.7, 0.03, 3.0, 3.0));
    EXPECT_NE(Melder_getError().find("Power 1 and power 2 should differ."), std::string::npos);
    // No pulses: silence.
    sound = PointProcess_to_Sound_phonation(*pulsesAt({}), 8000.0, 1.0, 0.05, 0.7, 0.03, 3.0, 4.0);
    ASSERT_TRUE(sound);
    EXPECT_EQ(Vector_getAbsoluteExtremum(*sound, 0.0, 0.0, 0), 0.0);
}

TEST_F(PulseTrainTest, SineOfAPitchTierKeepsItsPhase) {
    auto tier = PitchTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.3, 100.0));
    auto sine = PitchTier_to_Sound_sine(*tier, 0.0, 0.0, 44100.0);
    ASSERT_TRUE(sine);
    ASSERT_EQ(sine->nx, 44101);
    long upwardCrossings = 0;
    for (long i = 1; i <= sine->nx; ++i) {
        ASSERT_NEAR(sine->z[1][i], 0.5 * std::sin(2.0 * NUMpi * 100.0 * (i - 1) / 44100.0), 1e-5) << i;
        if (i > 1 && sine->z[1][i - 1] < 0.0f && sine->z[1][i] >= 0.0f)
            ++upwardCrossings;
    }
    EXPECT_EQ(upwardCrossings, 99);  // the hundredth cycle ends on the last sample
    EXPECT_NEAR(Vector_getMaximum(*sine, 0.0, 0.0, 0), 0.5, 1e-5);
    // A part of the domain, and an empty tier (silence).
    sine = PitchTier_to_Sound_sine(*tier, 0.25, 0.5, 1000.0);
    EXPECT_EQ(sine->nx, 251);
    EXPECT_EQ(sine->xmin, 0.25);
    sine = PitchTier_to_Sound_sine(*PitchTier_create(0.0, 1.0), 0.0, 0.0, 1000.0);
    EXPECT_EQ(Vector_getAbsoluteExtremum(*sine, 0.0, 0.0, 0), 0.0);
}

TEST_F(PulseTrainTest, SineOfAPitchIsSilentWhereItIsUnvoiced) {
    // 100 frames of 10 ms over 0..1 s, voiced at 100 Hz but for frames 40 to 59 (0.39 .. 0.59 s).
    auto pitch = Pitch_create(0.0, 1.0, 100, 0.01, 0.005, 600.0, 1);
    for (long i = 1; i <= 100; ++i)
        pitch->frame[i].candidate[1].frequency = i >= 40 && i < 60 ? 0.0 : 100.0;
    auto sine = Pitch_to_Sound_sine(*pitch, 0.0, 0.0, 10000.0, false);
    ASSERT_TRUE(sine);
    // The last voiced frame ends at xmax: nothing is left over to silence, and the end still sounds.
    EXPECT_NEAR(Vector_getAbsoluteExtremum(*sine, 0.6, 1.0, 0), 0.5, 1e-3);
    EXPECT_NEAR(Vector_getAbsoluteExtremum(*sine, 0.0, 0.389, 0), 0.5, 1e-3);
    EXPECT_EQ(Vector_getAbsoluteExtremum(*sine, 0.39, 0.59, 0), 0.0);
    EXPECT_GT(std::fabs(sampleAt(*sine, 0.5925)), 0.3);
    // With zero crossings the silenced stretch ends where the sine crosses 0 nearby.
    auto rounded = Pitch_to_Sound_sine(*pitch, 0.0, 0.0, 10000.0, true);
    EXPECT_EQ(Vector_getAbsoluteExtremum(*rounded, 0.395, 0.585, 0), 0.0);
    EXPECT_NEAR(Vector_getAbsoluteExtremum(*rounded, 0.6, 1.0, 0), 0.5, 1e-3);
    // No voiced frame: silence.
    auto unvoiced = Pitch_create(0.0, 1.0, 100, 0.01, 0.005, 600.0, 1);
    auto silence = Pitch_to_Sound_sine(*unvoiced, 0.0, 0.0, 10000.0, true);
    ASSERT_TRUE(silence);
    EXPECT_EQ(Vector_getAbsoluteExtremum(*silence, 0.0, 0.0, 0), 0.0);
}

TEST_F(PulseTrainTest, PitchToSoundMakesThePlaybackPulseTrain) {
    auto pitch = Pitch_create(0.0, 0.5, 50, 0.01, 0.005, 600.0, 1);
    for (long i = 1; i <= 50; ++i)
        pitch->frame[i].candidate[1].frequency = 200.0;
    auto sound = Pitch_to_Sound(*pitch, 0.0, 0.0, false);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->nx, NUMfloor(0.5 * 22050.0) + 1);
    auto analysed = Sound_to_Pitch(*sound, 0.0, 75.0, 600.0);
    EXPECT_NEAR(Pitch_getMean(*analysed, 0.1, 0.4, Pitch_Unit::hertz), 200.0, 1.0);
    auto hum = Pitch_to_Sound(*pitch, 0.0, 0.0, true);
    ASSERT_TRUE(hum);
    // A sound of one sample cannot be filtered.
    auto tiny = Pitch_create(0.0, 0.00001, 1, 0.00001, 0.000005, 600.0, 1);
    EXPECT_FALSE(Pitch_to_Sound(*tiny, 0.0, 0.0, true));
    EXPECT_NE(Melder_getError().find("Pitch_to_Sound: not performed."), std::string::npos);
}

}  // namespace
