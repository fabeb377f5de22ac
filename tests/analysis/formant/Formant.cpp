/*
 * Tests formant tracks from storage to drawing: reading and writing, queries in hertz and bark,
 * statistics, sorting and formulas, tracking, and pictures. Small objects come from one builder
 * with known frame times, so the expected numbers can be worked out by hand. Frames may differ in
 * their number of formants, and many checks concern what happens when a formant is absent.
 */
#include "analysis/formant/Formant.h"

#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "sys/melder/Error.h"
#include "sys/num/AuditoryScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Comparing with EXPECT_EQ requires an undefined value that equals itself, which a NaN would not.
constexpr double _ = NUMundefined;

// Several tests provoke errors on purpose; clearing before and after keeps those messages out of
// other tests.
struct FormantTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

using Pairs = std::vector<std::pair<double, double>>;

/// Frames 10 ms apart from 5 ms on, each with the given (frequency, bandwidth) pairs and intensity 1.
Owned<Formant> formants(std::initializer_list<Pairs> frames, long maxnFormants = 5) {
    const long n = std::ssize(frames);
    // Three frames, for example, span 0 to 0.03 s with centres at 0.005, 0.015 and 0.025 s.
    auto me = Formant_create(0.0, 0.01 * n, n, 0.01, 0.005, maxnFormants);
    long i = 0;
    for (const Pairs &pairs : frames) {
        // The index goes up before use because frames count from 1.
        Formant_Frame &frame = me->frame[++i];
        // Has to come before the pairs are stored, since it sets the frame up for that many
        // formants; an empty list gives a frame with none.
        Formant_Frame_init(frame, std::ssize(pairs));
        frame.intensity = 1.0;
        long k = 0;
        for (auto [f, b] : pairs)
            frame.formant[++k] = {static_cast<float>(f), static_cast<float>(b)};
    }
    return me;
}

TEST_F(FormantTest, RoundTripsFramesWithAndWithoutFormantsAndReadsFilesWithoutIntensity) {
    auto me = formants({{{500, 50}, {1500, 100}}, {}, {{700, 80}}});
    // Differs from the builder's 1, so a lost intensity would show; 0.25 is exact in binary and
    // short in text.
    me->frame[1].intensity = 0.25;
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    // Sampled (4 × 8 + 4) and maxnFormants (2); per frame intensity (8), count (2) and 8 bytes per formant.
    EXPECT_EQ(binary.contents().size(), 4 * 8 + 4 + 2 + 3 * (8 + 2) + 3 * 8u);
    const std::string written = text.contents();
    EXPECT_NE(written.find("maxnFormants = 5 \nframe []: \n    frame [1]:\n        intensity = 0.25 \n        "
                           "nFormants = 2 \n        formant []: \n            formant [1]:\n                "
                           "frequency = 500 \n                bandwidth = 50 \n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("nFormants = 0 \n        formant []: (empty)"), std::string::npos) << written;
    Formant fromText, fromBinary;
    // The last argument is the format version: 1 has intensities, 0 below is the older layout
    // without them.
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 1)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 1)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    EXPECT_TRUE(Data_equal(*Data_copy(*me), *me));

    // The layout before intensities: "xmin xmax nx dx x1 maxnFormants" then per frame the count and the pairs.
    MemoryFile old("0 0.02 2 0.01 0.005 3  1 500 50  0");
    Formant fromOld;
    ASSERT_TRUE(Data_readAscii(fromOld, old.stream, 0)) << Melder_getError();
    // The old layout has no intensity to read, so the field is 0.
    EXPECT_EQ(fromOld.frame[1].intensity, 0.0);
    EXPECT_EQ(fromOld.frame[1].formant[1].frequency, 500.0f);
    EXPECT_EQ(fromOld.frame[2].nFormants, 0);
    // The second frame claims -1 formants, and reading must fail on that count.
    MemoryFile negative("0 0.02 2 0.01 0.005 3  1 500 50  -1");
    Formant bad;
    EXPECT_FALSE(Data_readAscii(bad, negative.stream, 0));
}

TEST_F(FormantTest, AnswersFrequenciesAndBandwidthsInHertzAndBark) {
    auto me = formants({{{100, 300}, {1000, 100}}, {{200, 300}}});
    EXPECT_EQ(Formant_getMinNumFormants(*me), 1);
    EXPECT_EQ(Formant_getMaxNumFormants(*me), 2);
    // A newly created object has frames without formants, so the minimum is 0.
    EXPECT_EQ(Formant_getMinNumFormants(*Formant_create(0, 1, 1, 1, 0.5, 5)), 0);
    // The third argument codes formant and quantity: 2k is the frequency of formant k, 2k + 1 its
    // bandwidth. Levels 0 and 1 would belong to formant 0, so they are undefined.
    EXPECT_EQ(Sampled_getValueAtIndex(*me, 1, 0, 0), _);
    EXPECT_EQ(Sampled_getValueAtIndex(*me, 1, 1, 0), _);
    // Level 4 is the second formant, which frame 2 lacks.
    EXPECT_EQ(Sampled_getValueAtIndex(*me, 2, 4, 0), _);
    EXPECT_EQ(Sampled_getValueAtIndex(*me, 1, 4, 0), 1000.0);
    // The last argument picks the unit, 0 for hertz and 1 for bark.
    EXPECT_NEAR(Sampled_getValueAtIndex(*me, 1, 4, 1), NUMhertzToBark(1000.0), 1e-12);
    // A lower edge F - B/2 at or below 0 Hz counts as 0 bark.
    EXPECT_NEAR(Sampled_getValueAtIndex(*me, 1, 3, 1), NUMhertzToBark(250.0), 1e-12);
    // A bandwidth in bark is the distance between the converted edges, 1000 - 50 and 1000 + 50 Hz,
    // not the conversion of 100 Hz.
    EXPECT_NEAR(Sampled_getValueAtIndex(*me, 1, 5, 1), NUMhertzToBark(1050.0) - NUMhertzToBark(950.0), 1e-12);
    // Linear between the frames at 5 and 15 ms.
    EXPECT_NEAR(Formant_getValueAtTime(*me, 1, 0.0125, Formant_Unit::hertz), 175.0, 1e-9);
    EXPECT_NEAR(Formant_getBandwidthAtTime(*me, 1, 0.01, Formant_Unit::hertz), 300.0, 1e-9);
    EXPECT_EQ(Formant_getValueAtTime(*me, 0, 0.01, Formant_Unit::hertz), _);
    EXPECT_EQ(Formant_getValueAtTime(*me, -3, 0.01, Formant_Unit::hertz), _);
    EXPECT_EQ(FunctionClass_getUnitText(classFormant, 2, 1, 0), "Bark");
    EXPECT_EQ(FunctionClass_getUnitText(classFormant, 2, 0, 0), "Hertz");
}

TEST_F(FormantTest, ComputesStatisticsAndLeavesAbsentFormantsUndefined) {
    auto me = formants({{{400, 50}}, {{500, 50}}, {{600, 50}}, {{500, 50}, {1500, 80}}});
    // The trapezoids over 0..40 ms, the end values holding for half a frame: (2 + 15.5 + 2.5) / 0.04.
    EXPECT_NEAR(Formant_getMean(*me, 1, 0, 0, Formant_Unit::hertz), 500.0, 1e-9);
    EXPECT_NEAR(Formant_getQuantile(*me, 1, 0.5, 0, 0, Formant_Unit::hertz), 500.0, 1e-9);
    // Deviations from that mean: -100, 0, 100, 0.
    EXPECT_NEAR(Formant_getStandardDeviation(*me, 1, 0, 0, Formant_Unit::hertz), std::sqrt(20000.0 / 3.0), 1e-9);
    // The second formant occurs in one frame, and a deviation needs at least two values.
    EXPECT_EQ(Formant_getStandardDeviation(*me, 2, 0, 0, Formant_Unit::hertz), _);
    // This window holds only the frame centred at 0.005 s.
    EXPECT_EQ(Formant_getStandardDeviation(*me, 1, 0.0, 0.01, Formant_Unit::hertz), _);
    EXPECT_EQ(Formant_getStandardDeviation(*me, 0, 0, 0, Formant_Unit::hertz), _);
    EXPECT_EQ(Formant_getMaximum(*me, 1, 0, 0, Formant_Unit::hertz, false), 600.0);
    // Without interpolation the minimum lies on a frame centre, here that of the 400 Hz frame.
    EXPECT_EQ(Formant_getTimeOfMinimum(*me, 1, 0, 0, Formant_Unit::hertz, false), 0.005);
    EXPECT_EQ(Formant_getMaximum(*me, 3, 0, 0, Formant_Unit::hertz, true), _);
    double fmin, fmax;
    // The window leaves out the frame at 0.005 s, so its 400 Hz does not count and the minimum is
    // 500.
    Formant_getExtrema(*me, 1, 0.01, 0.04, fmin, fmax);
    EXPECT_EQ(fmin, 500.0);
    EXPECT_EQ(fmax, 600.0);
    // Formant number 0 sets both results to 0, unlike the queries above, which answer undefined.
    Formant_getExtrema(*me, 0, 0, 0, fmin, fmax);
    EXPECT_EQ(fmin, 0.0);
    EXPECT_EQ(fmax, 0.0);
}

TEST_F(FormantTest, SortsConvertsAndRunsFormulasOnTheFormantsThatExist) {
    // The two formants at 1500 Hz differ in bandwidth, so their order after sorting can be told.
    auto me = formants({{{1500, 100}, {500, 50}, {1500, 70}}, {{700, 80}}});
    Formant_sort(*me);
    EXPECT_EQ(me->frame[1].formant[1], (Formant_Formant{500, 50}));
    EXPECT_EQ(me->frame[1].formant[2], (Formant_Formant{1500, 100}));  // equal frequencies keep their order
    EXPECT_EQ(me->frame[1].formant[3], (Formant_Formant{1500, 70}));

    auto matrix = Formant_to_Matrix(*me, 2);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->nx, 2);
    EXPECT_EQ(matrix->z[1][1], 1500.0f);
    // Frame 2 has no second formant, and its cell in the matrix is 0.
    EXPECT_EQ(matrix->z[1][2], 0.0f);
    EXPECT_FALSE(Formant_to_Matrix(*me, 0));
    Melder_clearError();

    // The row is the formant number: 1500 becomes 1700 in frame 1, while frame 2 has no row 2 to
    // change and must not gain a formant.
    ASSERT_TRUE(Formant_formula_frequencies(*me, "if row = 2 then self + 200 else self fi"));
    EXPECT_EQ(me->frame[1].formant[2].frequency, 1700.0f);
    EXPECT_EQ(me->frame[2].nFormants, 1);
    ASSERT_TRUE(Formant_formula_bandwidths(*me, "self / 2"));
    EXPECT_EQ(me->frame[2].formant[1].bandwidth, 40.0f);
    // The copy shows that a formula that fails to parse leaves the object as it was.
    auto before = Data_copy(*me);
    EXPECT_FALSE(Formant_formula_frequencies(*me, "self +"));
    EXPECT_TRUE(Data_equal(*before, *me));
    Melder_clearError();
    EXPECT_FALSE(Formant_formula_frequencies(*formants({{}, {}}), "self"));
    EXPECT_NE(Melder_getError().find("No formants available."), std::string::npos);
}

TEST_F(FormantTest, TracksTheCandidatesNearestTheReferences) {
    // The middle frame has a spurious candidate at 900 Hz between F1 and F2; one frame has a formant at 0 Hz.
    auto me = formants({{{0, 10}, {500, 50}, {1500, 100}, {2500, 100}},
                        {{500, 50}, {900, 400}, {1500, 100}, {2500, 100}},
                        {{520, 50}, {1480, 100}, {2400, 100}, {3500, 100}}},
                       5);
    // Asks for two tracks, with five reference frequencies followed by three cost weights.
    auto tracks = Formant_tracker(*me, 2, 500, 1500, 2500, 3500, 4500, 1.0, 1.0, 1.0);
    ASSERT_TRUE(tracks) << Melder_getError();
    EXPECT_EQ(tracks->maxnFormants, 2);
    const double expected[3][2] = {{500, 1500}, {500, 1500}, {520, 1480}};
    for (long i = 1; i <= 3; ++i) {
        ASSERT_EQ(tracks->frame[i].nFormants, 2);
        EXPECT_EQ(tracks->frame[i].intensity, 1.0);
        for (long k = 1; k <= 2; ++k)
            EXPECT_EQ(tracks->frame[i].formant[k].frequency, expected[i - 1][k - 1]) << i << " " << k;
    }
    // Each track needs a candidate in every frame, so the frame with the fewest, four, sets the
    // limit.
    EXPECT_FALSE(Formant_tracker(*me, 5, 500, 1500, 2500, 3500, 4500, 1, 1, 1));
    EXPECT_NE(Melder_getError().find("Number of tracks (5) should not exceed minimum number of formants (4)"),
              std::string::npos);
    Melder_clearError();
    EXPECT_FALSE(Formant_tracker(*me, 6, 500, 1500, 2500, 3500, 4500, 1, 1, 1));
    Melder_clearError();
    // The empty second frame brings the minimum to 0, so even one track is refused.
    EXPECT_FALSE(Formant_tracker(*formants({{{500, 50}}, {}}), 1, 500, 1500, 2500, 3500, 4500, 1, 1, 1));
}

// Two of four candidates can be chosen in 6 ways per frame, and 6 * 6 * 6 = 216.
TEST_F(FormantTest, TracksByTheLeastCostOfBandwidthsDeviationsAndTransitions) {
    // The candidates nearest the references (480 or 500, 1300 or 1500 Hz) are broad or far apart; the path of least
    // cost, found by trying all 216 pairs of tracks through the three frames, is 600 1450, 520 1700, 650 1600.
    auto me = formants({{{480, 400}, {600, 40}, {1450, 60}, {1900, 300}},
                        {{520, 60}, {700, 500}, {1300, 80}, {1700, 90}},
                        {{500, 300}, {650, 50}, {1500, 200}, {1600, 50}}},
                       4);
    auto tracks = Formant_tracker(*me, 2, 500, 1500, 2500, 3500, 4500, 1.0, 1.0, 1.0);
    ASSERT_TRUE(tracks) << Melder_getError();
    // In the middle frame 1300 and 1700 Hz both lie 200 Hz from the reference of 1500, so that
    // distance alone does not choose between them. Bandwidths are compared too, as they must stay
    // with their frequencies.
    const Formant_Formant expected[3][2] = {{{600, 40}, {1450, 60}}, {{520, 60}, {1700, 90}}, {{650, 50}, {1600, 50}}};
    for (long i = 1; i <= 3; ++i)
        for (long k = 1; k <= 2; ++k)
            EXPECT_EQ(tracks->frame[i].formant[k], expected[i - 1][k - 1]) << i << " " << k;
}

TEST_F(FormantTest, DrawsTracksBetweenFramesAndSpecklesOfLoudFramesOnly) {
    auto me = formants({{{500, 50}, {1500, 100}}, {{600, 50}, {1600, 100}, {2600, 10}}, {{700, 50}, {1700, 100}}});
    me->frame[3].intensity = 0.01;  // 20 dB below the others
    DrawingCatcher tracks;
    Formant_drawTracks(*me, tracks, 0, 0, 5000, false);
    // The third formant exists in the middle frame alone and gives no track.
    ASSERT_EQ(tracks.polylines.size(), 4u);  // two tracks of two segments
    // Segments are caught track by track, so index 2 is the first segment of the second track.
    EXPECT_NEAR(tracks.polylines[2][0].second, 1500.0, 1.0);
    EXPECT_NEAR(tracks.polylines[2][1].first, 0.015, 1e-5);
    DrawingCatcher speckles;
    // The 10 dB range drops frame 3, at 10 log10(0.01) = -20 dB, and the 2000 Hz ceiling drops
    // 2600 Hz, which leaves 2 + 2 circles.
    Formant_drawSpeckles(*me, speckles, 0, 0, 2000, 10.0, false);
    EXPECT_EQ(speckles.circles.size(), 4u);  // the 2600 Hz formant lies above the range, the last frame is too soft
    DrawingCatcher all;
    // A range of 0 dB leaves no frame out: 2 + 3 + 2 = 7.
    Formant_drawSpeckles(*me, all, 0, 0, 5000, 0.0, false);
    EXPECT_EQ(all.circles.size(), 7u);
    DrawingCatcher scatter;
    // Plots formant 2 against formant 1, one circle per frame.
    Formant_scatterPlot(*me, scatter, 0, 0, 2, 0, 0, 1, 0, 0, 1.0, ".", false);
    EXPECT_EQ(scatter.circles.size(), 3u);
    // Formant number 0 draws nothing, so the count in the same catcher stays at 3.
    Formant_scatterPlot(*me, scatter, 0, 0, 0, 0, 0, 1, 0, 0, 1.0, ".", false);
    EXPECT_EQ(scatter.circles.size(), 3u);
}

}  // namespace
