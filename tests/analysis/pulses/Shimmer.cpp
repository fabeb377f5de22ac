/*
 * Checks the shimmer measures against figures worked out by hand, first on amplitude tiers with
 * chosen values, then on sounds whose level around the pulses is chosen, and last through the text
 * of the voice report. The helpers build the input: a tier from a list of amplitudes, a pulse
 * train with a matching stepwise sound, or a report captured as a string. The same list of
 * amplitudes goes through the tier and through the sound, so both routes must reach the same local
 * shimmer. The report tests look for labels and numbers in the captured text, so they depend on
 * its exact wording and spacing.
 */
#include "analysis/pulses/Shimmer.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/pulses/PulseTrain.h"
#include "analysis/pulses/VoiceReport.h"
#include "analysis/tiers/PitchConversions.h"
#include "sound/files/SoundFiles.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The tests compare results with this by EXPECT_EQ, which needs the undefined value to equal
// itself, as NaN would not.
constexpr double _ = NUMundefined;

// Errors are kept outside the tests, so they are cleared on both sides of a test: a message left
// by one would otherwise show up in the Melder_hasError of the next.
struct ShimmerTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

// Value k is placed at 0.1 + k * period. The times must stay inside the domain of 0 to 1 s:
// thirteen values at 25 ms end at 0.4 s.
Owned<AmplitudeTier> amplitudes(const std::vector<double> &values, double period = 0.01) {
    auto me = AmplitudeTier_create(0.0, 1.0);
    for (size_t k = 0; k < values.size(); ++k)
        EXPECT_TRUE(RealTier_addPoint(*me, 0.1 + period * double(k), values[k]));
    return me;
}

// The largest ratio between neighbours is 1.2 / 0.9 = 1.33, so an amplitude factor of 1.6 keeps
// all pairs, whereas 1.2 drops two. Changing a value changes the expected figures in several
// tests.
const std::vector<double> wavering{1.0, 1.1, 0.9, 1.2, 1.0, 0.95, 1.05, 1.1, 1.0, 0.9, 1.0, 1.15, 1.0};

TEST_F(ShimmerTest, MeasuresTheTierAgainstAnIndependentCalculation) {
    auto me = amplitudes(wavering);
    // The twelve differences between neighbours add up to 1.6. The amplitudes without one end
    // value of 1.0 add up to 12.35. Both are averaged over twelve, which leaves 1.6 / 12.35 =
    // 0.12955.
    EXPECT_NEAR(AmplitudeTier_getShimmer_local(*me, 0.0001, 0.02, 1.6), 0.12955465587044532, 1e-14);
    // The mean of |20 log10(ratio)| over the twelve pairs; it is not divided by a mean amplitude,
    // since a ratio has no scale.
    EXPECT_NEAR(AmplitudeTier_getShimmer_local_dB(*me, 0.0001, 0.02, 1.6), 1.1215194418339636, 1e-13);
    // Eleven points have a neighbour on both sides. Their distances to the mean of three add up to
    // 2.35 / 3, and the average over eleven, 0.07121, is divided by the mean amplitude 12.35 / 12.
    EXPECT_NEAR(AmplitudeTier_getShimmer_apq3(*me, 0.0001, 0.02, 1.6), 0.069193963930806, 1e-14);
    EXPECT_NEAR(AmplitudeTier_getShimmer_apq5(*me, 0.0001, 0.02, 1.6), 0.07773279352226724, 1e-14);
    // Thirteen points hold three windows of eleven, centred on points 6, 7 and 8, so this value
    // rests on three terms.
    EXPECT_NEAR(AmplitudeTier_getShimmer_apq11(*me, 0.0001, 0.02, 1.6), 0.052999631947000345, 1e-14);
    // The same second differences as in apq3, |2b - a - c|, but without the division by three.
    EXPECT_NEAR(AmplitudeTier_getShimmer_dda(*me, 0.0001, 0.02, 1.6), 3 * 0.069193963930806, 1e-14);
    // A factor of 1.2 drops the terms with 0.9 after 1.1 or before 1.2; the mean amplitude stays that of all.
    EXPECT_NEAR(AmplitudeTier_getShimmer_local(*me, 0.0001, 0.02, 1.2), 0.10688259109311742, 1e-14);
    // The triples centred on points 2, 3 and 4 contain a rejected pair. The eight that are left
    // add up to 1.05 / 3, which gives 0.04375 before the division by the mean amplitude.
    EXPECT_NEAR(AmplitudeTier_getShimmer_apq3(*me, 0.0001, 0.02, 1.2), 0.042510121457489856, 1e-14);
}

TEST_F(ShimmerTest, RejectsTermsByPeriodAndAmplitude) {
    // Every neighbouring pair has ratio 2: nothing fits within 1.6, even without a period test.
    auto alternating = amplitudes({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2});
    // A shortest period of 0.0 equals the longest period passed below, so there the amplitude
    // factor is what rejects the pairs.
    for (double shortest : {0.0001, 0.0})
        for (auto measure : {AmplitudeTier_getShimmer_local, AmplitudeTier_getShimmer_local_dB,
                             AmplitudeTier_getShimmer_apq3, AmplitudeTier_getShimmer_apq11})
            EXPECT_EQ(measure(*alternating, shortest, 0.0, 1.6), _);
    // Periods of 25 ms are too long, unless the shortest and longest period are equal (no test).
    auto slow = amplitudes(wavering, 0.025);
    EXPECT_EQ(AmplitudeTier_getShimmer_local(*slow, 0.0001, 0.02, 1.6), _);
    // Spacing decides which pairs take part but does not enter the result, so the value is that of
    // the same amplitudes 10 ms apart.
    EXPECT_NEAR(AmplitudeTier_getShimmer_local(*slow, 0.0, 0.0, 1.6), 0.12955465587044532, 1e-14);
    // Too few points for the wider windows.
    auto four = amplitudes({1.0, 1.1, 1.0, 1.1});
    // Four points give two windows of three but none of five.
    EXPECT_NE(AmplitudeTier_getShimmer_apq3(*four, 0.0001, 0.02, 1.6), _);
    EXPECT_EQ(AmplitudeTier_getShimmer_apq5(*four, 0.0001, 0.02, 1.6), _);
    EXPECT_EQ(AmplitudeTier_getShimmer_local(*amplitudes({1.0}), 0.0001, 0.02, 1.6), _);
    // The mean amplitude is 0 here, so dividing by it would give 0 / 0; the measure has to answer
    // undefined.
    EXPECT_EQ(AmplitudeTier_getShimmer_local(*amplitudes({0.0, 0.0, 0.0}), 0.0, 0.0, 1.6), _);
}

/// Pulses 10 ms apart from 0.1 s on, in a sound that holds level[k] around pulse k up to halfway to its neighbours.
struct LevelledPulses {
    Owned<PointProcess> pulses;
    Owned<Sound> sound;

    // Pulse k + 1 belongs to level[k]. The list must not be empty, because each sample looks up
    // the level of its nearest pulse.
    explicit LevelledPulses(const std::vector<double> &level) {
        pulses = PointProcess_create(0.0, 1.0, 1);
        for (size_t k = 0; k < level.size(); ++k)
            EXPECT_TRUE(PointProcess_addPoint(*pulses, 0.1 + 0.01 * double(k)));
        // With samples 0.1 ms apart, a period of 10 ms covers about a hundred samples.
        sound = Sound_create(0.0, 1.0, 10000, 0.0001, 0.00005);
        for (long i = 1; i <= sound->nx; ++i) {
            // Pulse indices start at 1 and the vector at 0, hence the k - 1 below. Samples before
            // the first pulse or after the last take the level of that end pulse.
            const long k = PointProcess_getNearestIndex(*pulses, Sampled_getXFromIndex(*sound, i));
            // The samples are floats, so 1.1 is already off by some 2e-8; the comparisons below
            // therefore allow 1e-6 where the tier tests allow 1e-14.
            sound->z[1][i] = float(level[size_t(k - 1)]);
        }
    }
};

TEST_F(ShimmerTest, TakesThePeriodAmplitudesFromTheSound) {
    // The first and the last pulse have no period on both sides, so the tier holds the levels in between.
    std::vector<double> levels{0.5};
    // Fifteen levels result. The 0.5 at either end would spoil the shimmer if an end pulse got a
    // point in the tier.
    levels.insert(levels.end(), wavering.begin(), wavering.end());
    levels.push_back(0.5);
    LevelledPulses me(levels);
    auto tier = PointProcess_Sound_to_AmplitudeTier_period(*me.pulses, *me.sound, 0.0, 0.0, 0.0001, 0.02, 1.3);
    ASSERT_TRUE(tier);
    ASSERT_EQ(tier->numberOfPoints(), long(wavering.size()));
    for (long k = 1; k <= tier->numberOfPoints(); ++k) {
        // Point k comes from pulse k + 1, because the first pulse is left out: point 1 lies at
        // 0.11 s and holds wavering[0].
        EXPECT_NEAR(tier->point(k).time, 0.1 + 0.01 * k, 1e-12);
        EXPECT_NEAR(tier->point(k).value, wavering[size_t(k - 1)], 1e-6);
    }
    // None of these has a starting value; the call below has to fill all six through its reference
    // parameters.
    double local, local_dB, apq3, apq5, apq11, dda;
    PointProcess_Sound_getShimmer_multi(*me.pulses, *me.sound, 0.0, 0.0, 0.0001, 0.02, 1.3, 1.6, local, local_dB, apq3,
                                        apq5, apq11, dda);
    EXPECT_NEAR(local, 0.12955465587044532, 1e-6);
    // Equality without a tolerance: the single measures must give the very number that the
    // combined call gives.
    EXPECT_EQ(local, PointProcess_Sound_getShimmer_local(*me.pulses, *me.sound, 0, 0, 0.0001, 0.02, 1.3, 1.6));
    EXPECT_EQ(dda, PointProcess_Sound_getShimmer_dda(*me.pulses, *me.sound, 0, 0, 0.0001, 0.02, 1.3, 1.6));
    EXPECT_EQ(apq11, PointProcess_Sound_getShimmer_apq11(*me.pulses, *me.sound, 0, 0, 0.0001, 0.02, 1.3, 1.6));
    // A range with two pulses has no tier, and no shimmer.
    EXPECT_FALSE(PointProcess_Sound_to_AmplitudeTier_period(*me.pulses, *me.sound, 0.095, 0.115, 0.0001, 0.02, 1.3));
    // Too few pulses is an ordinary outcome: the result is null and no error message is left
    // behind.
    EXPECT_FALSE(Melder_hasError());
    EXPECT_EQ(PointProcess_Sound_getShimmer_apq3(*me.pulses, *me.sound, 0.095, 0.115, 0.0001, 0.02, 1.3, 1.6), _);
}

// The expected value is the root of sum((x w)^2) / sum(w^2), so the weights are squared along with
// the samples and a constant sound would give its own level.
TEST_F(ShimmerTest, WeighsThePeriodByAHannWindow) {
    // A ramp 0, 1, 2, ... around its middle sample: weights 0.5 + 0.5 cos (pi k / 3) for k = -3..3.
    auto ramp = Sound_create(0.0, 1.0, 11, 0.1, 0.05);
    for (long i = 1; i <= 11; ++i)
        ramp->z[1][i] = float(i - 1);
    double sumOfSquares = 0.0, sumOfWeights = 0.0;
    for (int k = -3; k <= 3; ++k) {
        // At k = -3 and 3 the weight is 0.5 - 0.5 = 0, so the samples on the edge of the window
        // add practically nothing.
        const double w = 0.5 + 0.5 * std::cos(NUMpi * k / 3.0);
        sumOfSquares += (5 + k) * (5 + k) * w * w;
        sumOfWeights += w * w;
    }
    EXPECT_NEAR(Sound_getHannWindowedRms(*ramp, 0.55, 0.3, 0.3), std::sqrt(sumOfSquares / sumOfWeights), 1e-12);
    // Half a sample distance to either side leaves just the sample at 0.55 s, too few for a level.
    EXPECT_EQ(Sound_getHannWindowedRms(*ramp, 0.55, 0.05, 0.05), _);  // one sample
}

/// The report on a silent sound with these pulses and a Pitch of one unvoiced frame.
std::string reportOnPulses(std::vector<double> times, double tmin = 0.0, double tmax = 0.0) {
    auto sound = Sound_create(0.0, 1.0, 1000, 0.001, 0.0005);
    auto pitch = Pitch_create(0.0, 1.0, 1, 1.0, 0.5, 600.0, 1);
    auto pulses = PointProcess_create(0.0, 1.0, 1);
    for (double t : times)
        EXPECT_TRUE(PointProcess_addPoint(*pulses, t));
    std::string report;
    {
        // The diversion lasts as long as this object. The inner block ends it before the report is
        // returned, so later output is no longer collected here.
        Melder_divertInfo divert(report);
        MelderInfo_open();
        Sound_Pitch_PointProcess_voiceReport(*sound, *pitch, *pulses, tmin, tmax, {75.0, 600.0, 1.3, 1.6, 0.03, 0.45});
        MelderInfo_close();
    }
    return report;
}

// The newline after the text makes the match run to the end of a line: "breaks: 1" is not found in
// "breaks: 10".
bool has(const std::string &report, const std::string &line) {
    return report.find(line + "\n") != std::string::npos;
}

TEST_F(ShimmerTest, VoiceReportCountsBreaksButNotInTheLastInterval) {
    // The interval from 0.02 to 0.1 s is 80 ms long, but it is the last one and so does not count.
    std::string report = reportOnPulses({0.0, 0.01, 0.02, 0.1});
    EXPECT_TRUE(has(report, "   Number of voice breaks: 0")) << report;
    // Now the 80 ms lie between 0.01 and 0.09 s and a further pulse follows, so the same gap is a
    // break: 0.08 s of the full second is 8%.
    report = reportOnPulses({0.0, 0.01, 0.09, 0.1});
    EXPECT_TRUE(has(report, "   Number of voice breaks: 1")) << report;
    EXPECT_TRUE(has(report, "   Degree of voice breaks: 8.000%   (0.080000 seconds / 1.000000 seconds)")) << report;
    // Two breaks in a row are one.
    report = reportOnPulses({0.0, 0.01, 0.05, 0.09, 0.1});
    EXPECT_TRUE(has(report, "   Number of voice breaks: 1")) << report;
    // No pulse in the range.
    report = reportOnPulses({0.0, 0.01, 0.02, 0.03}, 0.6, 0.8);
    // Without pulses the measures must print as undefined and keep their units, and the fraction
    // must survive 0 / 0 frames.
    for (const char *line :
         {"   From 0.600000 to 0.800000 seconds (duration: 0.200000 seconds)", "   Number of pulses: 0",
          "   Number of periods: 0", "   Number of voice breaks: 0", "   Jitter (local): --undefined--",
          "   Jitter (local, absolute): --undefined-- seconds", "   Shimmer (local, dB): --undefined-- dB",
          "   Shimmer (apq11): --undefined--", "   Median pitch: --undefined-- Hz",
          "   Fraction of locally unvoiced frames: --undefined--   (0 / 0)"})
        EXPECT_TRUE(has(report, line)) << line << "\n" << report;
}

TEST_F(ShimmerTest, VoiceReportOfASteadyVoice) {
    auto tier = PitchTier_create(0.0, 1.0);
    // A single point sets the pitch for the whole tier, so the voice is steady at 100 Hz.
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.5, 100.0));
    auto sound = PitchTier_to_Sound_pulseTrain(*tier, 22050.0, 1.0, 0.05, 2000, true);
    ASSERT_TRUE(sound);
    auto pitch = Sound_to_Pitch(*sound, 0.0, 75.0, 600.0);
    auto pulses = Sound_Pitch_to_PointProcess_cc(*sound, *pitch);
    ASSERT_TRUE(pulses);
    std::string report;
    {
        Melder_divertInfo divert(report);
        MelderInfo_open();
        Sound_Pitch_PointProcess_voiceReport(*sound, *pitch, *pulses, 0.0, 0.0, {75.0, 600.0, 1.3, 1.6, 0.03, 0.45});
        MelderInfo_close();
    }
    // The pieces stand in the order of the report; some span a heading and its first line, which
    // ties the line to its section.
    const char *order[] = {"   From 0 to 1.000000 seconds (duration: 1.000000 seconds)\nPitch:\n",
                           "   Median pitch: 100.0",
                           "Pulses:\n   Number of pulses: ",
                           "   Standard deviation of period: ",
                           "Voicing:\n   Fraction of locally unvoiced frames: ",
                           "   Number of voice breaks: 0\n",
                           "Jitter:\n   Jitter (local): 0.0",
                           "Shimmer:\n   Shimmer (local): 0.",
                           "Harmonicity of the voiced parts only:\n   Mean autocorrelation: 0.99",
                           "   Mean harmonics-to-noise ratio: "};
    // Each search starts where the previous piece was found, so a piece that occurs only earlier
    // in the report fails the test.
    size_t position = 0;
    for (const char *piece : order) {
        const size_t found = report.find(piece, position);
        ASSERT_NE(found, std::string::npos) << piece << "\n" << report;
        position = found;
    }
    // The period is 10 ms, and rounding may print it from just above or just below.
    EXPECT_TRUE(report.find("   Mean period: 10.000") != std::string::npos ||
                report.find("   Mean period: 9.99") != std::string::npos)
        << report;
}

/// The number that follows the label in the report.
double numberAfter(const std::string &report, const std::string &label) {
    // The first occurrence counts, so a label must be long enough to be unique up to there: "Mean
    // pitch: " needs its leading words.
    const size_t found = report.find(label);
    // strtod stops at the first character that is not part of a number, so a per cent sign or a
    // unit is ignored. For "--undefined--" it returns 0.
    return found == std::string::npos ? NUMundefined : std::strtod(report.c_str() + found + label.size(), nullptr);
}

TEST_F(ShimmerTest, VoiceReportOfRealSpeechLiesWhereVoicesLie) {
    const char *path = "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0930.wav";
    // The recording is optional on the machine, so its absence skips the test and does not fail
    // it.
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "the speech recordings of pocketsphinx-testdata are not installed";
    auto speech = Sound_readFromSoundFile({path});
    ASSERT_TRUE(speech) << Melder_getError();
    auto pitch = Sound_to_Pitch(*speech, 0.0, 75.0, 600.0);
    auto pulses = Sound_Pitch_to_PointProcess_cc(*speech, *pitch);
    ASSERT_TRUE(pulses);
    std::string report;
    {
        Melder_divertInfo divert(report);
        Sound_Pitch_PointProcess_voiceReport(*speech, *pitch, *pulses, 0.0, 0.0, {75.0, 600.0, 1.3, 1.6, 0.03, 0.45});
    }
    const double median = numberAfter(report, "   Median pitch: "), pulsesCount = numberAfter(report, "pulses: ");
    const double meanPeriod = numberAfter(report, "   Mean period: ");  // "10.5E-3" reads as 0.0105
    EXPECT_GT(median, 75.0) << report;
    EXPECT_LT(median, 400.0) << report;
    // Two independent routes to the average frequency, pulses and pitch frames, may differ by a
    // fifth of the median.
    EXPECT_NEAR(1.0 / meanPeriod, numberAfter(report, "   Mean pitch: "), 0.2 * median) << report;
    EXPECT_GT(pulsesCount, 50.0) << report;
    EXPECT_GE(numberAfter(report, "   Number of voice breaks: "), 1.0) << report;  // a sentence has pauses
    EXPECT_LT(numberAfter(report, "   Jitter (local): "), 5.0) << report;          // per cent
    EXPECT_LT(numberAfter(report, "   Shimmer (local): "), 25.0) << report;
    EXPECT_GT(numberAfter(report, "   Mean harmonics-to-noise ratio: "), 3.0) << report;
}

}  // namespace
