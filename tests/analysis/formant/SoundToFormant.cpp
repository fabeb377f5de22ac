/*
 * Checks three formant analyses (Burg, one that keeps every root, and split Levinson) on sounds
 * that are mostly synthesised, so that their resonances are known beforehand. Apart from the check
 * of the settings, the tests build or load a sound, hand it to an analysis with a positional list
 * of settings, and inspect the frames that come back. Expected values come from the synthesis,
 * from separately computed reference fits, or from bounds that hold whatever the samples are. A
 * refused analysis returns null and leaves a text in Melder's shared error state, so that state
 * has to be cleared between checks.
 */
#include "analysis/formant/SoundToFormant.h"

#include "sound/files/SoundFiles.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

// The error text outlives a single test, so it is cleared on both sides: a message left by an
// expected refusal can neither enter this test nor leak into the next.
struct SoundToFormantTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

struct Resonance {
    double frequency, bandwidth;
};

/// A 100 Hz pulse train through second-order resonators y[n] = x[n] + 2r cos θ y[n-1] - r² y[n-2].
Owned<Sound> vowel(double duration, double samplingFrequency, std::initializer_list<Resonance> resonances,
                   double xmin = 0.0) {
    auto me = Sound_createSimple(xmin, xmin + duration, samplingFrequency);
    // The pulses, the filters and the scaling all work through x, which has to refer to the
    // sound's own samples, because nothing is copied back before me is returned.
    auto x = me->z[1];
    // At 16000 Hz the period is 160 samples, so the pulses fall on samples 1, 161, 321 and so on.
    const long period = NUMround(samplingFrequency / 100.0);
    for (long i = 1; i <= me->nx; i += period)
        x[i] = 1.0f;
    for (const Resonance &r : resonances) {
        // The pole radius sets the bandwidth and the pole angle the frequency. For 500 Hz with a
        // bandwidth of 60 Hz at 16000 Hz, radius is about 0.9883, b1 about 1.9386 and b2 about
        // -0.9767.
        const double radius = std::exp(-std::numbers::pi * r.bandwidth / samplingFrequency);
        const double b1 = 2.0 * radius * std::cos(2.0 * std::numbers::pi * r.frequency / samplingFrequency),
                     b2 = -radius * radius;
        // Each resonator starts from rest and keeps its past outputs in double precision, so the
        // rounding to float below does not feed back into its own recursion.
        double y1 = 0.0, y2 = 0.0;
        for (long i = 1; i <= me->nx; ++i) {
            const double y = x[i] + b1 * y1 + b2 * y2;
            y2 = y1;
            y1 = y;
            // Writing in place puts the resonators in cascade: the next one filters this output,
            // not the bare pulses.
            x[i] = static_cast<float>(y);
        }
    }
    // The first sample is 1 and passes through every filter unchanged, since they start from rest.
    // The peak is therefore at least 1, and the division below never meets a zero.
    double peak = 0.0;
    for (float v : x)
        peak = std::max(peak, std::fabs(static_cast<double>(v)));
    for (float &v : x)
        v = static_cast<float>(v / peak * 0.5);
    return me;
}

TEST_F(SoundToFormantTest, FindsTheResonancesOfASyntheticVowelByEveryMethod) {
    auto sound = vowel(0.5, 16000.0, {{500, 60}, {1500, 90}, {2500, 120}, {3500, 150}, {4500, 200}});
    struct Case {
        const char *name;
        Owned<Formant> (*analyse)(const Sound &, const FormantSettings &);
        double tolerance;  ///< relative, above F1, which the harmonics pull up by some 8 %
    };
    for (const Case &c : {Case{"burg", Sound_to_Formant_burg, 0.02}, Case{"keep all", Sound_to_Formant_keepAll, 0.02},
                          Case{"sl", Sound_to_Formant_splitLevinson, 0.05}}) {
        // The list gives the time step, the number of formants, the maximum formant and half the
        // window length, followed by a fifth value. A time step of 0 asks for an automatic one, a
        // quarter of 0.025 s, which is 0.00625 s.
        auto formant = c.analyse(*sound, {0.0, 5.0, 5500.0, 0.025, 50.0});
        ASSERT_TRUE(formant) << c.name << Melder_getError();
        EXPECT_EQ(formant->maxnFormants, 5);
        EXPECT_NEAR(formant->dx, 0.025 / 4, 1e-15);
        for (long k = 1; k <= 3; ++k) {
            const double expected = 1000.0 * k - 500.0;
            // The median over 0.1 to 0.4 s stays clear of both ends of the sound and lets a few
            // stray frames pass without failing the test.
            const double median = Formant_getQuantile(*formant, k, 0.5, 0.1, 0.4, Formant_Unit::hertz);
            // F1 may be off by 50 Hz. At a tolerance of 0.02, F2 may be off by 30 Hz and F3 by 50
            // Hz; at 0.05 these become 75 and 125 Hz.
            EXPECT_NEAR(median, expected, (k == 1 ? 0.1 : c.tolerance) * expected) << c.name << " F" << k;
        }
        if (c.analyse != Sound_to_Formant_splitLevinson) {
            const double b1 = Formant_getBandwidthAtTime(*formant, 1, 0.25, Formant_Unit::hertz);
            EXPECT_GT(b1, 20.0) << c.name;
            EXPECT_LT(b1, 150.0) << c.name;
        } else {
            // Split Levinson is expected to report exactly 50 Hz although the resonance was made
            // 60 Hz wide, so its bandwidth cannot be read as a measurement.
            EXPECT_EQ(formant->frame[40].formant[1].bandwidth, 50.0f);
        }
        // Formants must come in ascending order of frequency; frames with fewer than two have
        // nothing to compare.
        for (const Formant_Frame &frame : formant->frame)
            for (long k = 2; k <= frame.nFormants; ++k)
                EXPECT_LE(frame.formant[k - 1].frequency, frame.formant[k].frequency);
    }
}

TEST_F(SoundToFormantTest, AgreesWithAnIndependentBurgAnalysisOfOneFrame) {
    // The reference is a double-precision Burg fit of the same pre-emphasised, windowed frame and the roots of its
    // polynomial; at 16 kHz with a maximum formant of 8000 Hz there is no resampling, and at 5500 Hz the reference
    // resamples by a polyphase filter of its own.
    auto sound = vowel(0.5, 16000.0, {{500, 60}, {1500, 90}, {2500, 120}, {3500, 150}, {4500, 200}});
    struct Case {
        // Frames are centred on the sound, so one falls on its middle, 0.25 s, only when their
        // number is odd. With an even number the nearest lie half a step away, as at 0.25 +
        // 0.00625 / 2 = 0.253125 s.
        double maximumFormant, time;
        Resonance expected[5];
        double tolerance;
    };
    // These numbers are what the reference fit yields, not the resonances put in: with a maximum
    // of 8000 Hz it places F1 at 378 Hz, not 500 Hz.
    for (const Case &c :
         {Case{
              8000.0,
              0.25,
              {{378.330, 1271.851}, {1496.890, 300.757}, {2536.081, 236.882}, {3545.980, 211.441}, {4551.850, 237.130}},
              0.05},
          Case{5500.0,
               0.253125,
               {{539.790, 112.730}, {1513.971, 46.127}, {2486.764, 63.108}, {3438.998, 159.189}, {4274.344, 501.305}},
               3.0}}) {
        auto formant = Sound_to_Formant_burg(*sound, {0.0, 5.0, c.maximumFormant, 0.025, 50.0});
        ASSERT_TRUE(formant);
        const long i = Sampled_getNearestIndexToX(*formant, c.time);
        // The nearest frame could still be centred elsewhere, and its values would then be
        // compared with a reference for another moment.
        ASSERT_NEAR(Sampled_getXFromIndex(*formant, i), c.time, 1e-9);
        const Formant_Frame &frame = formant->frame[i];
        ASSERT_EQ(frame.nFormants, 5);
        for (long k = 1; k <= 5; ++k) {
            EXPECT_NEAR(frame.formant[k].frequency, c.expected[k - 1].frequency, c.tolerance) << k;
            // Bandwidths get ten times the tolerance of the frequencies: 0.5 Hz in the first case
            // and 30 Hz in the second.
            EXPECT_NEAR(frame.formant[k].bandwidth, c.expected[k - 1].bandwidth, 10 * c.tolerance) << k;
        }
    }
}

TEST_F(SoundToFormantTest, SplitLevinsonAgreesWithTheRecursionWrittenOut) {
    // The reference runs the whole analysis at 11 kHz (no resampling) in double precision from the same float
    // samples: pre-emphasis, the Gaussian window, the autocorrelation, the recursion on the symmetric polynomials and
    // the bisection of their zeros in the cosine, for the frame at 0.15 s (frame 20 of 41).
    auto sound = vowel(0.3, 11000.0, {{500, 60}, {1500, 90}, {2500, 120}, {3500, 150}});
    struct Case {
        double numberOfFormants;
        std::vector<double> expected;
    };
    // The order is twice the number of formants, so 5.0 gives order 10 and five formants, while
    // 6.5 gives the odd order 13 and six.
    for (const Case &c : {Case{5.0, {535.4690, 1508.4852, 2467.9414, 3325.0714, 3900.6064}},
                          Case{6.5, {513.6359, 1449.5354, 1841.4538, 2520.7101, 3388.6348, 3812.5752}}}) {
        auto formant = Sound_to_Formant_splitLevinson(*sound, {0.0, c.numberOfFormants, 5500.0, 0.025, 50.0});
        ASSERT_TRUE(formant) << Melder_getError();
        // The window lasts 0.05 s and the step is 0.00625 s: (0.3 - 0.05) / 0.00625 = 40, plus
        // one.
        ASSERT_EQ(formant->nx, 41);
        const Formant_Frame &frame = formant->frame[20];
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // values by the frame's own count.
        ASSERT_EQ(frame.nFormants, std::ssize(c.expected)) << c.numberOfFormants;
        for (long k = 1; k <= frame.nFormants; ++k)
            EXPECT_NEAR(frame.formant[k].frequency, c.expected[static_cast<size_t>(k - 1)], 0.002)
                << c.numberOfFormants << " F" << k;
    }
}

TEST_F(SoundToFormantTest, CentresItsFramesAndAnalysesAShortSoundInOneFrame) {
    // 0.105 s at 11 kHz from 1 s on (no resampling for a maximum formant of 5500 Hz): floor(0.055 / 0.01) + 1.
    auto sound = vowel(0.105, 11000.0, {{600, 80}, {1200, 100}}, 1.0);
    auto formant = Sound_to_Formant_burg(*sound, {0.01, 5.0, 5500.0, 0.025, 50.0});
    ASSERT_TRUE(formant) << Melder_getError();
    EXPECT_EQ(formant->nx, 6);
    EXPECT_EQ(formant->xmin, 1.0);
    // The six frames span five steps, and what remains between the first and last sample is split
    // evenly. Here 1154 / 11000 = 0.10491 s less 0.05 s leaves 0.05491 s, so the first frame lies
    // 0.02745 s after the first sample.
    const double t1 = sound->x1 + 0.5 * ((sound->nx - 1) * sound->dx - 5 * 0.01);
    EXPECT_NEAR(formant->x1, t1, 1e-12);
    // 0.04 s is shorter than the window of 0.05 s: one frame, half the duration after the first sample, over the
    // whole sound.
    auto shortSound = vowel(0.04, 11000.0, {{600, 80}, {1200, 100}}, 1.0);
    formant = Sound_to_Formant_burg(*shortSound, {0.0, 5.0, 5500.0, 0.025, 50.0});
    ASSERT_TRUE(formant);
    EXPECT_EQ(formant->nx, 1);
    EXPECT_NEAR(formant->x1, shortSound->x1 + 0.02, 1e-12);
    EXPECT_NEAR(formant->frame[1].formant[1].frequency, 600.0, 60.0);
}

TEST_F(SoundToFormantTest, KeepsTheMarginsOrEveryRootAsAsked) {
    auto noise = Sound_createSimple(0.0, 0.3, 10000.0);
    // No seed is set here, so the checks below have to hold for whatever noise is drawn.
    for (float &v : noise->z[1])
        v = static_cast<float>(NUMrandomGauss(0.0, 0.1));
    // 4.5 formants: order 9, so each frame has a real root, at 0 Hz or at the Nyquist frequency.
    auto all = Sound_to_Formant_keepAll(*noise, {0.0, 4.5, 5000.0, 0.025, 50.0});
    ASSERT_TRUE(all);
    // Order 9 allows at most four complex pairs and one real root, hence room for five.
    EXPECT_EQ(all->maxnFormants, 5);
    for (const Formant_Frame &frame : all->frame) {
        // Complex roots of a real polynomial come in pairs, so an odd order leaves at least one
        // real root. A positive one has angle 0 and gives 0 Hz, a negative one gives 5000 Hz, both
        // exact in float.
        long onAxis = 0;
        for (long k = 1; k <= frame.nFormants; ++k)
            onAxis += frame.formant[k].frequency == 0.0f || frame.formant[k].frequency == 5000.0f;
        EXPECT_GE(onAxis, 1);
    }
    auto burg = Sound_to_Formant_burg(*noise, {0.0, 4.5, 5000.0, 0.025, 50.0});
    ASSERT_TRUE(burg);
    for (const Formant_Frame &frame : burg->frame)
        for (long k = 1; k <= frame.nFormants; ++k) {
            // The Burg variant drops what lies within 50 Hz of either end of the band, which
            // removes those real roots too.
            EXPECT_GE(frame.formant[k].frequency, 50.0f);
            EXPECT_LE(frame.formant[k].frequency, 4950.0f);
        }
    // Orders 1 and 2 give the split-Levinson analysis no formants.
    auto sl = Sound_to_Formant_splitLevinson(*noise, {0.0, 1.0, 5000.0, 0.025, 50.0});
    ASSERT_TRUE(sl);
    // Too low an order is no failure: the result exists but holds no formants.
    EXPECT_EQ(Formant_getMaxNumFormants(*sl), 0);
}

TEST_F(SoundToFormantTest, GivesAResultOrAMessageForEveryKindOfBadInput) {
    auto silence = Sound_createSimple(0.0, 0.2, 10000.0);
    for (auto analyse : {Sound_to_Formant_burg, Sound_to_Formant_keepAll, Sound_to_Formant_splitLevinson}) {
        auto formant = analyse(*silence, {0.0, 5.0, 5500.0, 0.025, 50.0});
        ASSERT_TRUE(formant) << Melder_getError();
        EXPECT_EQ(Formant_getMaxNumFormants(*formant), 0);
        EXPECT_EQ(formant->frame[1].intensity, 0.0);
    }
    // The split-Levinson table serves orders up to 13.
    EXPECT_FALSE(Sound_to_Formant_splitLevinson(*silence, {0.0, 7.0, 5500.0, 0.025, 50.0}));
    Melder_clearError();
    EXPECT_TRUE(Sound_to_Formant_splitLevinson(*silence, {0.0, 6.5, 5500.0, 0.025, 50.0}));
    // A window of 10 samples cannot hold order 10.
    EXPECT_FALSE(Sound_to_Formant_burg(*silence, {0.0, 5.0, 5000.0, 0.0005, 50.0}));
    // Checking the text makes sure that the refusal came from the window length and not from
    // another setting.
    EXPECT_NE(Melder_getError().find("Window too short."), std::string::npos);
    Melder_clearError();

    auto sound = vowel(0.2, 10000.0, {{500, 60}, {1500, 90}});
    sound->z[1][1000] = INFINITY;
    EXPECT_FALSE(Sound_to_Formant_burg(*sound, {0.0, 5.0, 5000.0, 0.025, 50.0}));
    EXPECT_NE(Melder_getError().find("Sound contains infinities."), std::string::npos);
    Melder_clearError();
    // Unlike an infinity, a NaN sample is not refused: a result must come back, and whatever
    // formants it holds must be finite.
    sound->z[1][1000] = NAN;
    for (auto analyse : {Sound_to_Formant_burg, Sound_to_Formant_splitLevinson}) {
        auto formant = analyse(*sound, {0.0, 5.0, 5000.0, 0.025, 50.0});
        ASSERT_TRUE(formant) << Melder_getError();
        for (const Formant_Frame &frame : formant->frame)
            for (long k = 1; k <= frame.nFormants; ++k)
                EXPECT_TRUE(std::isfinite(frame.formant[k].frequency));
    }

    auto one = Sound_create(0.0, 0.0001, 1, 0.0001, 0.00005);
    one->z[1][1] = 0.5f;
    for (auto analyse : {Sound_to_Formant_burg, Sound_to_Formant_keepAll, Sound_to_Formant_splitLevinson}) {
        // Without this, a message from an earlier analysis would satisfy the check below even if
        // this one failed silently.
        Melder_clearError();
        auto formant = analyse(*one, {0.0, 5.0, 5500.0, 0.025, 50.0});
        EXPECT_TRUE(formant || Melder_hasError());
    }
}

}  // namespace

namespace {

TEST_F(SoundToFormantTest, GivesPlausibleTracksOnRealSpeech) {
    const char *path = "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "the speech recordings of pocketsphinx-testdata are not installed";
    auto speech = Sound_readFromSoundFile({path});
    ASSERT_TRUE(speech) << Melder_getError();
    auto formant = Sound_to_Formant_burg(*speech, {0.0, 5.0, 5500.0, 0.025, 50.0});
    ASSERT_TRUE(formant);
    // The five frequencies are 1100 Hz apart, which is 5500 Hz divided by 5, and start half a step
    // up.
    auto tracks = Formant_tracker(*formant, 3, 550, 1650, 2750, 3850, 4950, 1.0, 1.0, 1.0);
    ASSERT_TRUE(tracks) << Melder_getError();
    // The medians of the loud frames (within 20 dB of the loudest) lie where an adult's formants lie.
    double loudest = 0.0;
    for (const Formant_Frame &frame : tracks->frame)
        loudest = std::max(loudest, frame.intensity);
    // Element 0 stays empty so that the index equals the formant number.
    std::vector<double> values[4];
    for (const Formant_Frame &frame : tracks->frame)
        if (frame.intensity > 0.01 * loudest)
            for (long k = 1; k <= 3; ++k)
                values[k].push_back(frame.formant[k].frequency);
    const double lowest[4] = {0, 300, 1100, 2200}, highest[4] = {0, 800, 1900, 3300};
    for (long k = 1; k <= 3; ++k) {
        // Besides asking for enough loud frames, this keeps the median below from indexing an
        // empty vector.
        ASSERT_GT(values[k].size(), 50u);
        std::sort(values[k].begin(), values[k].end());
        const double median = values[k][values[k].size() / 2];
        EXPECT_GT(median, lowest[k]) << k;
        EXPECT_LT(median, highest[k]) << k;
    }
}

}  // namespace

namespace {

TEST(FormantSettings, CheckAcceptsHalfAFormantUpToFifty) {
    const std::string range = "The number of formants must lie between 0.5 and 50.\n";
    const struct {
        double numberOfFormants;
        bool accepted;
    } cases[] = {{5.0, true},  {0.5, true},   {5.5, true},   {50.0, true}, {0.49, false},
                 {0.0, false}, {50.5, false}, {-5.0, false}, {NAN, false}};
    for (const auto &c : cases) {
        // Only the number of formants is changed, so the defaults of the other settings must
        // themselves pass the check.
        FormantSettings settings;
        settings.numberOfFormants = c.numberOfFormants;
        EXPECT_EQ(settings.check(), c.accepted) << c.numberOfFormants;
        EXPECT_EQ(Melder_getError(), c.accepted ? "" : range) << c.numberOfFormants;
        // The whole error text is compared, and this test has no fixture to clear it, so a refusal
        // must not carry over to the next case.
        Melder_clearError();
    }
}

}  // namespace
