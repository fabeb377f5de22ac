/*
 * Tests spectra stored as band levels in dB, in z[1] from index 1. Some tests set the levels by
 * hand through ltasOf and check averaging, merging, trend lines, drawing and conversion. Others
 * start from sine and pulsesOf, whose energy can be worked out on paper, and check the analysis of
 * spectra, sounds and single periods. Levels are stored in single precision, which limits how
 * tight the tolerances can be. Refused input gives an empty result and an error text, which must
 * not linger into the next case.
 */
#include "analysis/spectrum/Ltas.h"

#include "sound/SampledStatistics.h"
#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double _ = NUMundefined;

struct LtasTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

/// Bands of 100 Hz from 0 Hz with these levels.
Owned<Ltas> ltasOf(std::initializer_list<double> levels) {
    auto me = Ltas_create(std::ssize(levels), 100.0);
    long i = 0;
    for (double level : levels)
        me->z[1][++i] = static_cast<float>(level);
    return me;
}

Owned<Sound> sine(double frequency, double duration) {
    auto me = Sound_createSimple(0.0, duration, 10000.0);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(std::sin(2.0 * NUMpi * frequency * (me->x1 + (i - 1) * me->dx)));
    return me;
}

/// Pulses every 10 ms from 5 ms on, up to the end of the sound.
Owned<PointProcess> pulsesOf(const Sound &sound, long count) {
    // The capacity stays at least 1, so that a count of 0 still asks for a process that can be
    // created.
    auto me = PointProcess_create(sound.xmin, sound.xmax, std::max(count, 1L));
    for (long i = 1; i <= count; ++i)
        EXPECT_TRUE(PointProcess_addPoint(*me, 0.005 + 0.01 * (i - 1)));
    return me;
}

TEST(LtasAnalysis, RefusesASoundWhoseSpectrumNumbersCannotHold) {
    // The duration 128 * 1e308 overflows to infinity, and so does the sampling frequency 1 /
    // 1e-320.
    for (const double period : {1e308, 1e-320}) {
        auto sound = Sound_create(0.0, 128.0 * period, 128, period, 0.5 * period);
        EXPECT_FALSE(Sound_to_Ltas(*sound, 100.0)) << period;
        EXPECT_NE(takeError().find("is too long or too short for a spectrum."), std::string::npos);
    }
}

TEST_F(LtasTest, CreatesBandsFromZeroAndTellsItsTotalLevel) {
    auto me = Ltas_create(100, 50.0);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->xmin, 0.0);
    EXPECT_EQ(me->xmax, 5000.0);
    EXPECT_EQ(me->x1, 25.0);
    EXPECT_EQ(me->dx, 50.0);
    me->z.fill(20.0f);  // 20 dB/Hz over 5000 Hz
    const messages::Silenced<messages::Information> quietInfo;
    Thing_info(*me);
    const std::string info = Melder_getInfo();
    EXPECT_NE(info.find("Frequency sampling:\n   Number of frequency bands: 100\n   Width of each band: 50 Hz\n   "
                        "First band centred at: 25 Hz\n"),
              std::string::npos)
        << info;
    // The total adds energy over the width, which in dB is 10 log10(5000) = 36.99 on top of 20.
    EXPECT_NE(info.find("Total SPL: " + Melder_single(20.0 + 10.0 * std::log10(5000.0)) + " dB"), std::string::npos)
        << info;
    EXPECT_FALSE(Ltas_create(0, 50.0));
}

TEST_F(LtasTest, MeasuresSlopesAndPeaksInEveryAveragingUnit) {
    auto me = ltasOf({60, 60, 60, 60, 40, 40, 40, 40});
    // The slope is the high range minus the low one. Levels are equal within a range, so the way
    // of averaging cannot matter.
    for (int unit : {Ltas_UNIT_ENERGY, Ltas_UNIT_SONES, Ltas_UNIT_DB_AVERAGE})
        EXPECT_NEAR(Ltas_getSlope(*me, 0, 400, 400, 800, unit), -20.0, 1e-5) << unit;
    // A peak of 30 dB between flanks of 10 and 20 dB.
    auto peak = ltasOf({10, 10, 30, 30, 20, 20});
    // The flanks are averaged in the chosen unit, and the ratio is turned back into dB. Their mean
    // is 15 in dB; as energies 10 and 100 it is 55, giving 10 log10(1000 / 55) = 12.6 dB; in
    // sones, which double per 10 dB, 2 and 4 give 3, hence 10 log2(8 / 3) = 14.15 dB.
    EXPECT_NEAR(Ltas_getLocalPeakHeight(*peak, 0, 600, 200, 400, Ltas_UNIT_DB_AVERAGE), 30.0 - 15.0, 1e-5);
    EXPECT_NEAR(Ltas_getLocalPeakHeight(*peak, 0, 600, 200, 400, Ltas_UNIT_ENERGY),
                10.0 * std::log10(1000.0 / (0.5 * (10.0 + 100.0))), 1e-4);
    EXPECT_NEAR(Ltas_getLocalPeakHeight(*peak, 0, 600, 200, 400, Ltas_UNIT_SONES),
                10.0 * std::log2(8.0 / (0.5 * (2.0 + 4.0))), 1e-4);
    EXPECT_EQ(Ltas_getSlope(*me, 0, 400, 900, 1000, Ltas_UNIT_ENERGY), _);  // no band up there
    // The means of the averaging units come back in dB.
    EXPECT_NEAR(Sampled_getMeanInStandardUnit(*me, 0, 0, 0, Ltas_UNIT_ENERGY, false), 10.0 * std::log10(0.5e6 + 0.5e4),
                1e-4);
}

TEST_F(LtasTest, MergesByAddingEnergies) {
    auto a = ltasOf({10, 20, 30}), b = ltasOf({10, 20, 30}), c = ltasOf({0, 0, 0});
    std::vector<const Ltas *> two{a.get(), b.get()};
    auto merged = Ltases_merge(two);
    ASSERT_TRUE(merged);
    for (long i = 1; i <= 3; ++i)
        EXPECT_NEAR(merged->z[1][i], a->z[1][i] + 3.0103, 1e-4);
    std::vector<const Ltas *> three{a.get(), b.get(), c.get()};
    // Energies 10 + 10 + 1 = 21: the merge sums them and does not divide by the number of spectra.
    EXPECT_NEAR(Ltases_merge(three)->z[1][1], 10.0 * std::log10(21.0), 1e-4);
    auto single = Ltases_merge(std::vector<const Ltas *>{a.get()});
    EXPECT_TRUE(Data_equal(*single, *a));

    auto wide = ltasOf({10, 20, 30, 40}), shifted = ltasOf({10, 20, 30});
    shifted->x1 = 60.0;
    auto coarse = Ltas_create(1, 300.0);
    struct Case {
        const Ltas *other;
        const char *message;
    };
    // The cases go one check deeper in turn: 0..400 Hz has another domain, one band of 300 Hz
    // shares the domain but not the width, and a first centre at 60 instead of 50 Hz shares both.
    for (auto [other, message] :
         {Case{wide.get(), "Frequency domains do not match.\n"}, Case{coarse.get(), "Bandwidths do not match.\n"},
          Case{shifted.get(), "Frequency bands do not match.\n"}}) {
        EXPECT_FALSE(Ltases_merge(std::vector<const Ltas *>{a.get(), other}));
        EXPECT_EQ(Melder_getError(), message);
        Melder_clearError();
    }
    EXPECT_FALSE(Ltases_merge({}));
    EXPECT_EQ(Melder_getError(), "Cannot merge zero Ltas objects.\n");
}

TEST_F(LtasTest, FitsAndSubtractsTrendLines) {
    // 50 + 0.01 f with a bump of 3 dB at 350 Hz; the line through the bands centred in 100..600 Hz.
    auto me = ltasOf({50.5, 51.5, 52.5, 56.5, 54.5, 55.5, 56.5, 57.5});
    auto line = Ltas_computeTrendLine(*me, 100.0, 600.0);
    ASSERT_TRUE(line);
    // Least squares over centres 150..550 Hz of 51.5, 52.5, 56.5, 54.5, 55.5: mean 54.1, slope 1000 / 100000 = 0.01
    // dB/Hz.
    EXPECT_NEAR(line->z[1][1], 54.1 + 0.01 * (50.0 - 350.0), 1e-4);
    // Band 8 was not part of the fit, so the line extends beyond the fitted range. The bump sits
    // on the middle centre, so it lifts the line by 3 / 5 = 0.6 dB without tilting it.
    EXPECT_NEAR(line->z[1][8], 54.1 + 0.01 * (750.0 - 350.0), 1e-4);
    auto residue = Ltas_subtractTrendLine(*me, 100.0, 600.0);
    ASSERT_TRUE(residue);
    // Bands centred outside 100..600 Hz, here at 50 and 650 Hz, become 0 rather than keep their
    // level.
    EXPECT_EQ(residue->z[1][1], 0.0f);
    EXPECT_EQ(residue->z[1][7], 0.0f);
    EXPECT_NEAR(residue->z[1][4], 56.5 - 54.1, 1e-4);
    // Bands count by their centre: 120..180 Hz holds just the one at 150 Hz, too few for a line.
    EXPECT_FALSE(Ltas_computeTrendLine(*me, 120.0, 180.0));
    EXPECT_EQ(Melder_getError(), "(Ltas_computeTrendLine:) Number of bins too low (1). Should be at least 2.\n");
    Melder_clearError();
    EXPECT_FALSE(Ltas_subtractTrendLine(*me, 900.0, 1000.0));
    EXPECT_EQ(Melder_getError(), "(Ltas_subtractTrendLine:) Number of bins too low (0). Should be at least 2.\n");
}

TEST_F(LtasTest, AveragesTheLevelsOfSpectraAndSounds) {
    // A unit sine at 100 Hz holds 0.5 Pa² s; spread over a band of 1000 Hz that is 0.0005 Pa²/Hz.
    const double bandLevel = 10.0 * std::log10(0.5 / 1000.0 / 4e-10);
    auto sound = sine(100.0, 1.0);
    auto fromSound = Sound_to_Ltas(*sound, 1000.0);
    ASSERT_TRUE(fromSound);
    EXPECT_EQ(fromSound->nx, 5);
    EXPECT_EQ(fromSound->x1, 500.0);
    EXPECT_NEAR(fromSound->z[1][1], bandLevel, 0.01);
    auto spectrum = Sound_to_Spectrum(*sound, false);
    auto fromSpectrum = Spectrum_to_Ltas(*spectrum, 1000.0);
    EXPECT_NEAR(fromSpectrum->z[1][1], bandLevel, 1e-3);
    auto oneToOne = Spectrum_to_Ltas_1to1(*spectrum);
    EXPECT_EQ(oneToOne->nx, 5001);
    // One second of sound gives bins 1 Hz apart, starting at 0 Hz, so bin 101 lies at 100 Hz. It
    // holds the sine's whole energy in 1 Hz, 30 dB above the band of 1000 Hz.
    EXPECT_NEAR(oneToOne->z[1][101], 10.0 * std::log10(0.5 / 4e-10), 1e-3);
    // A bandwidth equal to the bin width of 1 Hz is already refused.
    EXPECT_FALSE(Spectrum_to_Ltas(*spectrum, 1.0));
    EXPECT_EQ(Melder_getError(), "Bandwidth must be greater than 1.000000.\n");
}

TEST_F(LtasTest, AveragesOverThePeriodsBetweenPulses) {
    auto sound = sine(100.0, 1.0);
    auto pulses = pulsesOf(*sound, 100);
    // Each period of 100 samples holds the first harmonic with |X|² = (T n / 2)² = 2.5e-5; times the 10000 samples
    // of the sound, and again after averaging: 2500, or 33.98 dB.
    auto me = PointProcess_Sound_to_Ltas(*pulses, *sound, 8000.0, 100.0, 0.0001, 0.02, 1.3);
    ASSERT_TRUE(me) << Melder_getError();
    EXPECT_EQ(me->nx, 80);
    EXPECT_EQ(me->xmax, 8000.0);
    EXPECT_NEAR(me->z[1][1], 10.0 * std::log10(2500.0), 0.01);
    for (long band = 51; band <= 80; ++band)  // above the Nyquist frequency: the highest filled band
        EXPECT_EQ(me->z[1][band], me->z[1][50]) << band;

    auto harmonics = PointProcess_Sound_to_Ltas_harmonics(*pulses, *sound, 20, 0.0001, 0.02, 1.3);
    ASSERT_TRUE(harmonics);
    EXPECT_EQ(harmonics->nx, 20);
    // Index 2 holds the sine itself. The 98 fits one period for each pulse that has a neighbour on
    // both sides, out of 100 pulses; their energies are summed here, not averaged.
    EXPECT_NEAR(harmonics->z[1][2], 10.0 * std::log10(98 * 0.25), 0.01);  // 98 periods of 0.25 each
    EXPECT_LT(harmonics->z[1][3], harmonics->z[1][2] - 60.0);

    // By the same count, 2 pulses leave no period at all.
    for (long count : {2L, 0L}) {
        EXPECT_FALSE(PointProcess_Sound_to_Ltas(*pulsesOf(*sound, count), *sound, 5000.0, 100.0, 0.0001, 0.02, 1.3));
        EXPECT_EQ(Melder_getError(), "Cannot compute an Ltas if there are no periods in the point process.\n");
        Melder_clearError();
    }
    // Periods that all fall outside the range count as none.
    EXPECT_FALSE(PointProcess_Sound_to_Ltas_harmonics(*pulses, *sound, 20, 0.0001, 0.005, 1.3));
    EXPECT_EQ(Melder_getError(), "Cannot compute an Ltas if there are no periods in the point process.\n");
}

TEST_F(LtasTest, FillsBandsFarAboveTheSoundInOneWalk) {
    auto sound = sine(100.0, 0.1);
    auto pulses = pulsesOf(*sound, 10);
    // Millions of bands above the Nyquist frequency, each with the level of the highest band that has one.
    for (double maximumFrequency : {2147483648.0, 1e9}) {
        auto me = PointProcess_Sound_to_Ltas(*pulses, *sound, maximumFrequency, 100.0, 0.0001, 0.02, 1.3);
        ASSERT_TRUE(me) << Melder_getError();
        EXPECT_EQ(me->nx, long(maximumFrequency / 100.0));
        // Needed because two undefined values compare equal, which would let the next check pass
        // without a level.
        EXPECT_TRUE(NUMdefined(me->z[1][50]));
        EXPECT_EQ(me->z[1][me->nx], me->z[1][50]);
    }
    // In turn a band count beyond any integer type, an undefined limit and a negative one. The
    // wording of the error is left open.
    for (double maximumFrequency : {1e300, NUMundefined, -2147483649.0}) {
        EXPECT_FALSE(PointProcess_Sound_to_Ltas(*pulses, *sound, maximumFrequency, 100.0, 0.0001, 0.02, 1.3))
            << maximumFrequency;
        EXPECT_FALSE(Melder_getError().empty());
        Melder_clearError();
    }
}

TEST_F(LtasTest, DrawsWithItsMethodAndRoundTripsThroughFiles) {
    auto me = ltasOf({10, 20, 30});
    DrawingCatcher g;
    Ltas_draw(*me, g, 0.0, 0.0, 0.0, 0.0, true, "bars");
    const auto window = Graphics_getWindow(g);
    // A vertical range of 0..0 is replaced by the lowest and highest level.
    EXPECT_EQ(window.y1, 10.0);
    EXPECT_EQ(window.y2, 30.0);
    EXPECT_GE(g.polylines.size(), 9u);  // three lines a bar, then the box and marks
    MemoryFile text;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    text.contents();
    Ltas fromText;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    auto matrix = Ltas_to_Matrix(*me);
    auto back = Matrix_to_Ltas(*matrix);
    EXPECT_TRUE(Data_equal(*back, *me));
}

}  // namespace
