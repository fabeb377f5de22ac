/*
 * Checks the Bark and mel filter banks against values that can be worked out by hand. The input is
 * either a synthetic sound, which an analysis turns into a bank, or a small bank that melFilterOf
 * fills directly, so that the cosine transform, the file forms and the copying into tables are
 * tried without an analysis before them. A bank holds levels in dB, with its filters in rows and
 * its frames in columns, both counted from 1. Where a call refuses its input, the test sees a null
 * or false result and then compares the message that takeError returns.
 */
#include "speech/filterbank/FilterBank.h"

#include "SpeechTest.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/num/AuditoryScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Sample i lies at (i - 0.5) * dx, the middle of its sampling period, because the first sample of
// a sound made from a duration is half a period after time 0.
Owned<Sound> sineOf(double duration, double frequency, double amplitude, double samplingFrequency = 16000.0) {
    auto me = Sound_createFromDuration(duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(amplitude * std::sin(2.0 * NUMpi * frequency * (i - 0.5) * me->dx));
    return me;
}

/// One frame of nf filters at the levels f(j).
template <class F>
Owned<MelFilter> melFilterOf(long nf, F f) {
    // The filters are centred at 100, 200, ... 100 * nf mel and the axis ends one step above the
    // last of them. With nf = 8 the centres run from 100 to 800 and the axis from 0 to 900.
    auto me = MelFilter_create(0.0, 1.0, 1, 1.0, 0.5, 0.0, 100.0 * (nf + 1), nf, 100.0, 100.0);
    for (long j = 1; j <= nf; ++j)
        me->z[j][1] = static_cast<float>(f(j));
    return me;
}

// Adds nothing to SpeechTest; it only gives these tests a group name of their own.
struct FilterBankTest : SpeechTest {};

TEST_F(FilterBankTest, MelFiltersOfASineSumToItsPower) {
    auto sine = sineOf(0.5, 1000.0, 1.0);
    // The first filter and the distance are in mel. A maximum frequency of 0 stands for the whole
    // range up to half the sampling frequency, here 8000 Hz.
    auto mel = Sound_to_MelFilters(*sine, {.analysisWidth = 0.015,
                                           .timeStep = 0.005,
                                           .firstFilter = 100.0,
                                           .filterDistance = 100.0,
                                           .maximumFrequency = 0.0});
    ASSERT_TRUE(mel) << takeError();
    // 8000 Hz is about 2840 mel, so the count is floor(27.4 + 0.5) = 27 filters.
    EXPECT_EQ(mel->ny, static_cast<long>(std::floor((NUMhertzToMel2(8000.0) - 100.0) / 100.0 + 0.5)));
    auto intensity = FilterBank_to_Intensity(*mel);
    ASSERT_TRUE(intensity);
    // A sine of amplitude 1 has a mean square of 0.5, and 4e-10 is the square of the reference
    // pressure of 2e-5 Pa.
    const double expected = 10.0 * std::log10(0.5 / 4e-10);  // 90.97 dB
    for (long i = 1; i <= intensity->nx; ++i)
        EXPECT_NEAR(intensity->z[1][i], expected, 0.05) << "frame " << i;
    // The filter at 1000 Hz (1000 mel) holds most of it.
    const long peak = Matrix_getNearestRowToY(*mel, NUMhertzToMel2(1000.0));
    // The peak is row 10, at 100 + 9 * 100 = 1000 mel. Every other row, the direct neighbours
    // included, must be more than 6 dB below it; frame 10 stands for the rest, since the sine is
    // steady.
    for (long j = 1; j <= mel->ny; ++j)
        if (j != peak) {
            EXPECT_LT(mel->z[j][10], mel->z[peak][10] - 6.0) << "filter " << j;
        }

    // This changes the levels of the bank in place, so it has to come after the checks on the
    // analysed levels. The tolerance of 1e-3 leaves room for levels stored as floats.
    FilterBank_equalizeIntensities(*mel, 80.0);
    auto equalized = FilterBank_to_Intensity(*mel);
    for (long i = 1; i <= equalized->nx; ++i)
        EXPECT_NEAR(equalized->z[1][i], 80.0, 1e-3);
}

TEST_F(FilterBankTest, BarkAndMelBanksTakeTheirDefaultsAndRefuseWhatCannotBeComputed) {
    // Half the sampling frequency is 5000 Hz here. A silent sound has no power to take a logarithm
    // of, so the bank must show its floor of exactly -20 dB everywhere.
    auto silence = Sound_createFromDuration(0.2, 10000.0);
    auto bark = Sound_to_BarkFilter(*silence, {.analysisWidth = 0.015,
                                               .timeStep = 0.005,
                                               .firstFilter = 0.0,
                                               .filterDistance = 0.0,
                                               .maximumFrequency = 0.0});
    ASSERT_TRUE(bark) << takeError();
    EXPECT_EQ(bark->y1, 1.0);
    EXPECT_EQ(bark->ymax, NUMhertzToBark2(5000.0));
    for (long j = 1; j <= bark->ny; ++j)
        for (long i = 1; i <= bark->nx; ++i)
            ASSERT_EQ(bark->z[j][i], -20.0f);
    // A maximum of 400 below a first filter of 500 makes both fall back to their defaults instead
    // of being refused. The default first filter is 100 Hz, which is about 150 mel, not 100 mel.
    auto mel = Sound_to_MelFilters(*silence, {.analysisWidth = 0.015,
                                              .timeStep = 0.005,
                                              .firstFilter = 500.0,
                                              .filterDistance = 100.0,
                                              .maximumFrequency = 400.0});  // maximum below the first filter
    ASSERT_TRUE(mel);
    EXPECT_EQ(mel->y1, NUMhertzToMel2(100.0));

    // One undefined sample is enough for a refusal. The short sound lasts 0.02 s, which is longer
    // than the analysis width of 0.015 s but shorter than the window, which is twice that width,
    // 0.03 s.
    auto undefined = Sound_createFromDuration(0.2, 10000.0);
    undefined->z[1][100] = NAN;
    auto shortSound = Sound_createFromDuration(0.02, 10000.0);
    // The analyses are stored as functions so that each one runs inside the loop below, directly
    // before its own message is taken.
    const struct {
        std::function<Owned<FilterBank>()> analyse;
        const char *message;
    } cases[] = {
        {[&] {
             // A first filter at 30 Bark lies above the top of the axis, since 5000 Hz is only
             // about 19.2 Bark, so no filter would fit.
             return Sound_to_BarkFilter(*silence, {.analysisWidth = 0.015,
                                                   .timeStep = 0.005,
                                                   .firstFilter = 30.0,
                                                   .filterDistance = 1.0,
                                                   .maximumFrequency = 0.0});
         },
         "Sound_to_BarkFilter: The combination of filter parameters is not valid.\n"},
        {[&] {
             // The window is 2 * 0.00004 = 8e-05 s, while one sample at 10000 Hz already takes
             // 1e-4 s.
             return Sound_to_MelFilters(*silence, {.analysisWidth = 0.00004,
                                                   .timeStep = 0.005,
                                                   .firstFilter = 100.0,
                                                   .filterDistance = 100.0,
                                                   .maximumFrequency = 0.0});
         },
         "Sound_to_MelFilters: the analysis window should hold at least two samples; it is only 8e-05 s long.\n"},
        {[&] {
             return Sound_to_MelFilters(*silence, {.analysisWidth = 0.015,
                                                   .timeStep = -0.005,
                                                   .firstFilter = 100.0,
                                                   .filterDistance = 100.0,
                                                   .maximumFrequency = 0.0});
         },
         "Sound_to_MelFilters: the analysis width and the time step should be positive.\n"},
        {[&] {
             return Sound_to_MelFilters(*undefined, {.analysisWidth = 0.015,
                                                     .timeStep = 0.005,
                                                     .firstFilter = 100.0,
                                                     .filterDistance = 100.0,
                                                     .maximumFrequency = 0.0});
         },
         "Sound_to_MelFilters: the sound contains undefined samples.\n"},
        {[&] {
             return Sound_to_BarkFilter(*shortSound, {.analysisWidth = 0.015,
                                                      .timeStep = 0.005,
                                                      .firstFilter = 1.0,
                                                      .filterDistance = 1.0,
                                                      .maximumFrequency = 0.0});
         },
         "Sound shorter than window length.\n"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(c.analyse());
        // The whole text is compared, so a message left over from the case before, or a line added
        // by a caller, would fail here.
        EXPECT_EQ(takeError(), c.message);
    }
}

TEST_F(FilterBankTest, TurnsMelFiltersIntoCepstralCoefficientsAndBack) {
    const long n = 8;
    // A cosine of index 2 across the filters gives c[2] = n / 2 and nothing else; a constant level gives c0.
    auto mel = melFilterOf(n, [=](long j) { return 50.0 + std::cos(NUMpi * 2 * (j - 0.5) / n); });
    // Coefficient k is the plain sum of level * cos(pi * k * (j - 0.5) / n). For k = 2 the squared
    // cosines add up to 8 / 2 = 4, whereas the constant 50 cancels out. By contrast c0 is the mean
    // level, 50, and not the sum of 400.
    auto mfcc = MelFilter_to_MFCC(*mel, 5);
    ASSERT_TRUE(mfcc);
    EXPECT_NEAR(mfcc->frame[1].c0, 50.0, 1e-5);
    for (long k = 1; k <= 5; ++k)
        EXPECT_NEAR(mfcc->frame[1].c[k], k == 2 ? n / 2.0 : 0.0, 1e-4) << k;
    EXPECT_EQ(mfcc->fmin, 100.0);
    EXPECT_EQ(mfcc->fmax, 800.0);
    // A first and last coefficient of 0 select all of them.
    auto back = MFCC_to_MelFilter(*mfcc, 0, 0, 100.0, 100.0);
    ASSERT_TRUE(back);
    // No inverse: the filters reach up to the last centre only, and the sums are divided by their number.
    ASSERT_EQ(back->ny, 7);
    // The coefficient of 4 returns as an amplitude of 4 / 7 = 0.571 instead of the original 1,
    // around an unchanged mean of 50. The first filter thus gets 50 + 0.571 * cos(pi / 7) = 50.51.
    for (long j = 1; j <= 7; ++j)
        EXPECT_NEAR(back->z[j][1], 50.0 + 4.0 / 7.0 * std::cos(NUMpi * 2 * (j - 0.5) / 7), 1e-4) << j;

    EXPECT_FALSE(MelFilter_to_MFCC(*melFilterOf(1, [](long) { return 1.0; }), 1));
    EXPECT_EQ(takeError(), "MelFilter_to_MFCC: a cosine transform needs at least two filters, not 1.\n");
    EXPECT_FALSE(MelFilter_to_MFCC(*mel, 0));
    EXPECT_EQ(takeError(), "MelFilter_to_MFCC: the number of coefficients should be at least 1, not 0.\n");
    // The highest coefficient asked for, 9, exceeds the 5 that are there.
    EXPECT_FALSE(MFCC_to_MelFilter(*mfcc, 3, 9, 100.0, 100.0));
    EXPECT_EQ(takeError(), "MFCC_to_MelFilter: coefficients must be in interval [1,5].\n");
    // The first filter, at 900 mel, lies above the highest frequency of the coefficients, 800 mel.
    EXPECT_FALSE(MFCC_to_MelFilter(*mfcc, 0, 0, 900.0, 100.0));
    EXPECT_NE(takeError().find("do not result in a positive number of filters"), std::string::npos);
}

TEST_F(FilterBankTest, ConvertsBetweenFrequencyScales) {
    // 10 Bark is about 1278 Hz. From mel to Bark the expected value goes by way of hertz: 1000 mel
    // is about 1000 Hz, hence about 8.5 Bark.
    EXPECT_NEAR(FilterBank_convertFrequency(10.0, FilterBank_Scale::bark, FilterBank_Scale::hertz),
                650.0 * std::sinh(10.0 / 7.0), 1e-9);
    EXPECT_NEAR(FilterBank_convertFrequency(1000.0, FilterBank_Scale::mel, FilterBank_Scale::bark),
                NUMhertzToBark2(700.0 * (std::pow(10.0, 1000.0 / 2595.0) - 1.0)), 1e-9);
    EXPECT_EQ(FilterBank_convertFrequency(10.0, static_cast<FilterBank_Scale>(4), FilterBank_Scale::hertz),
              NUMundefined);
    EXPECT_EQ(FilterBank_convertFrequency(-1.0, FilterBank_Scale::hertz, FilterBank_Scale::bark), NUMundefined);
    // Equal scales must return the value exactly, without the rounding that a trip through hertz
    // could bring.
    EXPECT_EQ(FilterBank_convertFrequency(3.0, FilterBank_Scale::bark, FilterBank_Scale::bark), 3.0);
}

TEST_F(FilterBankTest, KeepsBanksInAllThreeFileFormsAndCopiesFramesIntoTables) {
    auto mel = melFilterOf(3, [](long j) { return j * 1.5; });
    TemporaryFolder folder;
    // All three forms are written to this one path, each over the one before, and the name has no
    // extension. The reader therefore has to recognise the form by the contents.
    const MelderFile file{std::filesystem::path(folder.path()) / "object"};
    using Writer = bool (*)(Data &, const MelderFile &);
    for (Writer write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
        ASSERT_TRUE(write(*mel, file));
        auto back = Thing_cast<MelFilter>(Data_readFromFile(file));
        ASSERT_TRUE(back) << takeError();
        EXPECT_TRUE(Data_equal(*back, *mel));
    }
    auto table = TableOfReal_create(2, 4);
    // The zeros take all filters, and the two last numbers are the first row and column to fill.
    // The single frame goes into row 2, its levels 1.5, 3.0 and 4.5 into columns 2 to 4.
    ASSERT_TRUE(TableOfReal_matrixColumnsIntoRows(*table, *mel, 0, 0, 2, 2));
    EXPECT_EQ(table->data[2][4], 4.5);
    // Three filters from column 3 on would need a column 5, and the table has 4. Column 0 is
    // refused too, since columns count from 1.
    EXPECT_FALSE(TableOfReal_matrixColumnsIntoRows(*table, *mel, 0, 0, 1, 3));
    EXPECT_EQ(takeError(), "TableOfReal_matrixColumnsIntoRows: not enough columns available.\n");
    EXPECT_FALSE(TableOfReal_matrixColumnsIntoRows(*table, *mel, 0, 0, 1, 0));
    EXPECT_EQ(takeError(), "TableOfReal_matrixColumnsIntoRows: not enough columns available.\n");
}

}  // namespace
