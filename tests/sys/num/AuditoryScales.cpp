/*
 * Checks the conversions between hertz and the semitone, bark, mel and ERB scales, between phon
 * and difference limens, and from sound pressure to phon, together with the filter shapes built on
 * them. Known points are compared with the formula written out, and pairs of inverse functions are
 * run there and back. Outside its domain a function must return NUMundefined, which compares equal
 * to itself, so a NaN would fail these tests.
 */
#include "sys/num/AuditoryScales.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AuditoryScales, ConvertTheWorkedExamples) {
    // Semitones count from 100 Hz, twelve to the octave: 200 Hz is one octave up, 12 log2(200 /
    // 100) = 12.
    EXPECT_DOUBLE_EQ(NUMhertzToSemitones(200.0), 12.0);
    EXPECT_EQ(NUMhertzToSemitones(100.0), 0.0);
    // Down to the smallest subnormal frequency, whose ratio to 100 Hz is no longer a double.
    for (const double hertz : {1e-300, 2.3e-306, 1e-310, 1e-322, 4.9e-324})
        EXPECT_NEAR(NUMhertzToSemitones(hertz), 12.0 * std::log2(hertz / 1e-300) - 12.0 * 302.0 * std::log2(10.0), 1e-9)
            << hertz;
    EXPECT_DOUBLE_EQ(NUMsemitonesToHertz(12.0), 200.0);
    EXPECT_EQ(NUMhertzToBark(0.0), 0.0);
    EXPECT_NEAR(NUMbarkToHertz(NUMhertzToBark(1000.0)), 1000.0, 1e-10);
    EXPECT_NEAR(NUMbarkToHertz2(NUMhertzToBark2(3000.0)), 3000.0, 1e-10);
    // At 550 Hz the logarithm is that of 1 + 550 / 550 = 2; the second mel formula has its own
    // such point at 700 Hz.
    EXPECT_DOUBLE_EQ(NUMhertzToMel(550.0), 550.0 * std::log(2.0));
    EXPECT_DOUBLE_EQ(NUMhertzToMel2(700.0), 2595.0 * std::log10(2.0));
    EXPECT_NEAR(NUMmelToHertz(NUMhertzToMel(440.0)), 440.0, 1e-10);
    EXPECT_NEAR(NUMmelToHertz2(NUMhertzToMel2(440.0)), 440.0, 1e-10);
    // About 11.17 × (-3.851) + 43 = -0.018.
    const double erbOfZero = 11.17 * std::log(312.0 / 14680.0) + 43.0;
    EXPECT_DOUBLE_EQ(NUMhertzToErb(0.0), erbOfZero);
    // That rate is slightly negative (below about 0.5 Hz the rate is), and a negative rate has no frequency.
    EXPECT_LT(erbOfZero, 0.0);
    EXPECT_EQ(NUMerbToHertz(erbOfZero), NUMundefined);
    EXPECT_NEAR(NUMerbToHertz(NUMhertzToErb(1.0)), 1.0, 1e-9);
    EXPECT_NEAR(NUMerbToHertz(NUMhertzToErb(1000.0)), 1000.0, 1e-9);
    // The polynomial works in kilohertz, so at 1000 Hz its three coefficients simply add up. At
    // -10 Hz the argument is -0.01, giving a square term of 6.23e-4 and a linear term of -0.9339.
    EXPECT_DOUBLE_EQ(NUMerb(1000.0), 6.23 + 93.39 + 28.52);
    EXPECT_DOUBLE_EQ(NUMerb(-10.0), 6.23e-4 - 0.9339 + 28.52);
    EXPECT_NEAR(NUMphonToDifferenceLimens(1.0), 0.5, 1e-14);
    EXPECT_NEAR(NUMdifferenceLimensToPhon(NUMphonToDifferenceLimens(40.0)), 40.0, 1e-12);
}

TEST(AuditoryScales, AreUndefinedBelowZeroAndForAnUndefinedArgument) {
    // NUMsemitonesToHertz and NUMerb are absent here because they accept negative arguments: -12
    // semitones is 50 Hz. Both are in the second list, since an undefined argument stays undefined
    // for them too.
    for (double (*scale)(double) : {NUMhertzToBark, NUMbarkToHertz, NUMhertzToBark2, NUMbarkToHertz2, NUMhertzToMel,
                                    NUMmelToHertz, NUMhertzToMel2, NUMmelToHertz2, NUMhertzToSemitones, NUMhertzToErb,
                                    NUMerbToHertz, NUMphonToDifferenceLimens, NUMdifferenceLimensToPhon})
        EXPECT_EQ(scale(-1.0), NUMundefined);
    EXPECT_EQ(NUMhertzToSemitones(0.0), NUMundefined);
    for (double (*scale)(double) :
         {NUMhertzToBark, NUMbarkToHertz, NUMhertzToBark2, NUMbarkToHertz2, NUMhertzToMel, NUMmelToHertz,
          NUMhertzToMel2, NUMmelToHertz2, NUMhertzToSemitones, NUMsemitonesToHertz, NUMerb, NUMhertzToErb,
          NUMerbToHertz, NUMphonToDifferenceLimens, NUMdifferenceLimensToPhon})
        EXPECT_EQ(scale(NUMundefined), NUMundefined);
    EXPECT_EQ(NUMsoundPressureToPhon(NUMundefined, 10.0), NUMundefined);
    EXPECT_EQ(NUMsoundPressureToPhon(0.02, NUMundefined), NUMundefined);
    EXPECT_DOUBLE_EQ(NUMsemitonesToHertz(-12.0), 50.0);
}

TEST(AuditoryScales, GiveTheLoudnessLevelWithItsCorrections) {
    // 2e-5 is the reference pressure, so the level is 0 dB and only the bell-shaped term remains:
    // 10 / 3.6 - 5 = -2.22, and 5 exp(-4.94) is about 0.036.
    EXPECT_DOUBLE_EQ(NUMsoundPressureToPhon(2e-5, 10.0), 5.0 * std::exp(-std::pow(10.0 / 3.6 - 5.0, 2.0)));
    EXPECT_NEAR(NUMsoundPressureToPhon(2e-5, 10.0), 0.036, 0.001);
    // The pressure is 1000 times the reference, which is 60 dB. The bell adds 0.11 and the
    // correction at this high bark value takes off 12.5, leaving about 47.6.
    EXPECT_DOUBLE_EQ(NUMsoundPressureToPhon(0.02, 25.0),
                     60.0 + 5.0 * std::exp(-std::pow(25.0 / 3.6 - 5.0, 2.0)) - 12.5);
    EXPECT_NEAR(NUMsoundPressureToPhon(0.02, 25.0), 47.6, 0.05);
    // Below 8 bark and 90 dB the level is lowered; a negative level becomes 0.
    const double low = 20.0 * std::log10(0.002 / 2e-5), lowering = std::pow((8.0 - 2.0) * (90.0 - low), 2.0) / 2500.0;
    // The level is 40 dB and the lowering is (6 × 50)² / 2500 = 36, so about 4 phon remain.
    EXPECT_DOUBLE_EQ(NUMsoundPressureToPhon(0.002, 2.0),
                     std::max(0.0, low - lowering + 5.0 * std::exp(-std::pow(2.0 / 3.6 - 5.0, 2.0))));
    // A tenth of the reference pressure is -20 dB, which is cut off at 0.
    EXPECT_EQ(NUMsoundPressureToPhon(2e-6, 1.0), 0.0);
    EXPECT_EQ(NUMsoundPressureToPhon(0.0, 10.0), NUMundefined);
    EXPECT_EQ(NUMsoundPressureToPhon(1.0, -0.1), NUMundefined);
}

TEST(AuditoryScales, ShapeTheFiltersOfTheFilterBanks) {
    // The arguments are the lower edge, the top, the upper edge and the frequency. Each side is a
    // straight line of its own: (400 - 300) / 200 and (150 - 100) / 100 are both 0.5.
    EXPECT_EQ(NUMtriangularFilterAmplitude(100.0, 200.0, 400.0, 300.0), 0.5);
    EXPECT_EQ(NUMtriangularFilterAmplitude(100.0, 200.0, 400.0, 150.0), 0.5);
    EXPECT_EQ(NUMtriangularFilterAmplitude(100.0, 200.0, 400.0, 100.0), 0.0);
    EXPECT_EQ(NUMtriangularFilterAmplitude(100.0, 200.0, 400.0, 400.0), 0.0);
    EXPECT_EQ(NUMtriangularFilterAmplitude(100.0, 200.0, 400.0, 200.0), 1.0);
    EXPECT_EQ(NUMformantFilterAmplitude(500.0, 100.0, 500.0), 1.0);
    // 500² - 400² = 90000 is set against 400 × 100 = 40000, giving 1 / (1 + 2.25²), about 0.165.
    EXPECT_DOUBLE_EQ(NUMformantFilterAmplitude(500.0, 100.0, 400.0), 1.0 / (1.0 + std::pow(90000.0 / 40000.0, 2.0)));
    // With 0.215 between the arguments only the constant terms are left: the exponent is 0.7 -
    // 1.75 × 0.443 = -0.075, an amplitude of about 0.84.
    EXPECT_DOUBLE_EQ(NUMsekeyHansonFilterAmplitude(10.215, 10.0), std::pow(10.0, 0.7 - 1.75 * std::sqrt(0.196)));
}
