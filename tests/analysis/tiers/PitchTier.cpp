/*
 * Checks pitch contours and their conversions to and from pulses, Pitch frames, matrices and
 * spreadsheet files, along with stylization, frequency shifts and drawing. Two helpers build the
 * input: one makes a contour from time and frequency pairs, the other a Pitch from one frequency
 * per frame. Pulse positions are checked against the integral of the frequency, which passes one
 * half at the first pulse and gains 1 with each next one. Failing calls leave a message in shared
 * state, which has to be cleared before a later check relies on it.
 */
#include "analysis/tiers/PitchConversions.h"

#include "analysis/pitch/PitchMatrix.h"
#include "support/EpsDrawing.h"
#include "support/TemporaryFolder.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/num/AuditoryScales.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double _ = NUMundefined;

struct PitchTierTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

// Points may lie outside the domain given here; some tests depend on that. A refused point is
// reported by EXPECT_TRUE, since ASSERT_TRUE cannot be used in a function that returns a value.
Owned<PitchTier> contour(std::initializer_list<std::pair<double, double>> points, double xmin = 0.0,
                         double xmax = 1.0) {
    auto me = PitchTier_create(xmin, xmax);
    for (auto [time, value] : points)
        EXPECT_TRUE(RealTier_addPoint(*me, time, value));
    return me;
}

/// Frames 10 ms apart from 5 ms on with these first frequencies (0: unvoiced), over 0 .. 10 ms per frame.
Owned<Pitch> frames(std::initializer_list<double> frequencies) {
    const long n = std::ssize(frequencies);
    auto me = Pitch_create(0.0, 0.01 * n, n, 0.01, 0.005, 600.0, 2);
    long i = 0;
    for (double f : frequencies) {
        // Frames count from 1, so the index is raised before use.
        Pitch_Frame &frame = me->frame[++i];
        Pitch_Frame_init(frame, 2);
        frame.candidate[1] = {f, 0.8};
        // The runner-up is the opposite of the first candidate: an unvoiced frame gets a weak 150
        // Hz, a voiced one a weak unvoiced candidate. This shows whether a conversion looks past
        // the winner.
        frame.candidate[2] = {f == 0.0 ? 150.0 : 0.0, 0.3};
    }
    return me;
}

TEST_F(PitchTierTest, IntegratesTheContourIntoPulses) {
    // One point makes the contour 100 Hz throughout. The integral 100 t passes 1/2 at 0.005 s and
    // then gains 1 every 0.01 s, which gives 100 pulses in 1 s.
    auto constant = PitchTier_to_PointProcess(*contour({{0.5, 100.0}}));
    ASSERT_TRUE(constant);
    ASSERT_EQ(constant->nt, 100);
    for (long i = 1; i <= 100; ++i)
        EXPECT_NEAR(constant->t[i], 0.005 + 0.01 * (i - 1), 1e-12);
    auto rising = PitchTier_to_PointProcess(*contour({{0.0, 100.0}, {1.0, 200.0}}));
    // The mean frequency of 150 Hz over 1 s gives 150 pulses. Intervals shrink from about 1/100 s
    // at the start to 1/200 s at the end.
    ASSERT_EQ(rising->nt, 150);
    EXPECT_NEAR(rising->t[2] - rising->t[1], 0.01, 1e-4);
    EXPECT_NEAR(rising->t[150] - rising->t[149], 0.005, 1e-4);
    // Each pulse falls where the integral 100 t + 50 t² passes k - 1/2.
    EXPECT_NEAR(100.0 * rising->t[75] + 50.0 * rising->t[75] * rising->t[75], 74.5, 1e-9);
    // An empty contour is no error: it gives a process without pulses.
    EXPECT_EQ(PitchTier_to_PointProcess(*contour({}))->nt, 0);
    // An undefined frequency has no end of pulses; it fails.
    EXPECT_FALSE(PitchTier_to_PointProcess(*contour({{0.2, 100.0}, {0.4, _}})));
    EXPECT_NE(Melder_getError().find("(PitchTier_to_PointProcess:) Not performed."), std::string::npos);
}

TEST_F(PitchTierTest, StylizesByTheLeastDeviationFirst) {
    auto me = contour({{0.0, 100.0}, {0.1, 110.0}, {0.2, 120.0}, {0.3, 150.0}, {0.4, 140.0}, {0.5, 131.0}});
    PitchTier_stylize(*me, 0.0, false);  // only 110 lies exactly on the line through its neighbours
    ASSERT_EQ(me->numberOfPoints(), 5);
    EXPECT_EQ(me->point(2).time, 0.2);
    // Deviations 13.3 (at 0.2), 20 (0.3) and 0.5 Hz (0.4): 140 Hz goes, after which 120 Hz deviates 13.3 Hz.
    PitchTier_stylize(*me, 12.0, false);
    std::vector<double> times;
    for (long i = 1; i <= me->numberOfPoints(); ++i)
        times.push_back(me->point(i).time);
    // With 140 Hz gone, 150 Hz is compared with the line from 120 to 131 Hz and deviates about 26
    // Hz. The smallest deviation left is the 13.3 Hz at 0.2 s, above the limit of 12, so removal
    // stops.
    EXPECT_EQ(times, (std::vector{0.0, 0.2, 0.3, 0.5}));
    // 141 Hz lies 1.07 semitones below the line at 150 Hz, but 9 Hz.
    auto semitones = contour({{0.0, 100.0}, {1.0, 141.0}, {2.0, 200.0}});
    // In semitones the deviation of 1.07 is under the limit of 2 and the middle point goes; in
    // hertz the same limit is under the deviation of 9, and it stays.
    PitchTier_stylize(*semitones, 2.0, true);
    EXPECT_EQ(semitones->numberOfPoints(), 2);
    auto hertz = contour({{0.0, 100.0}, {1.0, 141.0}, {2.0, 200.0}});
    PitchTier_stylize(*hertz, 2.0, false);
    EXPECT_EQ(hertz->numberOfPoints(), 3);
    auto two = contour({{0.0, 100.0}, {1.0, 500.0}});
    // The first and last points are kept whatever the limit, as they have no line between
    // neighbours to deviate from.
    PitchTier_stylize(*two, 1e9, false);
    EXPECT_EQ(two->numberOfPoints(), 2);
}

TEST_F(PitchTierTest, ShiftsAndMultipliesFrequenciesInARange) {
    auto me = contour({{0.1, 200.0}, {0.2, 100.0}});
    // Points are shifted in order and a failure does not undo earlier ones: 200 becomes 50 Hz,
    // then 100 - 150 falls below zero and the call stops, leaving the second point at 100 Hz.
    EXPECT_FALSE(PitchTier_shiftFrequency(*me, 0.0, 1.0, -150.0, Pitch_Unit::hertz));
    EXPECT_NE(Melder_getError().find("Resulting frequency has to be greater than 0 Hz."), std::string::npos);
    Melder_clearError();
    EXPECT_EQ(me->point(1).value, 50.0);
    EXPECT_EQ(me->point(2).value, 100.0);
    // The range starts after the first point, so only the second moves: 12 semitones double its
    // 100 Hz.
    ASSERT_TRUE(PitchTier_shiftFrequency(*me, 0.15, 1.0, 12.0, Pitch_Unit::semitones1));
    EXPECT_NEAR(me->point(2).value, 200.0, 1e-9);
    ASSERT_TRUE(PitchTier_shiftFrequency(*me, 0.0, 1.0, 1.0, Pitch_Unit::erb));
    EXPECT_NEAR(NUMhertzToErb(me->point(1).value) - NUMhertzToErb(50.0), 1.0, 1e-9);
    EXPECT_FALSE(PitchTier_shiftFrequency(*me, 0.0, 1.0, -1e6, Pitch_Unit::mel));
    Melder_clearError();
    // Again only the second point is in range. It stood at 200 Hz plus 1 ERB, and that is what
    // gets halved.
    ASSERT_TRUE(PitchTier_multiplyFrequencies(*me, 0.15, 0.25, 0.5));
    EXPECT_NEAR(me->point(2).value, 0.5 * NUMerbToHertz(NUMhertzToErb(200.0) + 1.0), 1e-9);
    // A factor of 0 is refused, since frequencies have to stay above zero.
    EXPECT_FALSE(PitchTier_multiplyFrequencies(*me, 0.0, 1.0, 0.0));
}

TEST_F(PitchTierTest, PulsesFollowTheVoicedFramesAndNotTheDomain) {
    auto nearby = frames({0.0, 200.0, 200.0, 0.0, 100.0, 0.0});
    auto expected = Pitch_to_PointProcess(*nearby);
    ASSERT_TRUE(expected);
    ASSERT_GE(expected->nt, 4);
    // The last two lengths exceed the range of a 64-bit integer, so periods cannot be counted over
    // the whole domain. Moving the end must leave the pulses where they were, because the integral
    // starts at the unchanged beginning.
    for (const double xmax : {1e6, 2147483649.0, 9.3e18, 1e300}) {
        auto far = Data_copy(*nearby);
        far->xmax = xmax;
        auto pulses = Pitch_to_PointProcess(*far);
        ASSERT_TRUE(pulses) << xmax;
        ASSERT_EQ(pulses->nt, expected->nt) << xmax;
        for (long i = 1; i <= pulses->nt; ++i)
            EXPECT_NEAR(pulses->t[i], expected->t[i], 1e-9) << xmax;
    }
    for (const double xmin : {-2147483649.0, -9.3e18, -1e300}) {
        auto far = Data_copy(*nearby);
        far->xmin = xmin;
        auto pulses = Pitch_to_PointProcess(*far);
        ASSERT_TRUE(pulses) << xmin;
        // Moving the start does change the phase, as the integral now begins far earlier. Pulses
        // shift within the voiced stretches and their number may differ slightly, so only voicing
        // is checked for each one.
        EXPECT_NEAR(pulses->nt, expected->nt, 2) << xmin;
        for (long i = 1; i <= pulses->nt; ++i)
            EXPECT_TRUE(Pitch_isVoiced_t(*far, pulses->t[i])) << pulses->t[i];
    }
    // A domain whose length is no number has no integral.
    auto endless = Data_copy(*nearby);
    // The length, 2e308, is above the largest double and becomes infinite, although both ends are
    // finite.
    endless->xmin = -1e308, endless->xmax = 1e308;
    EXPECT_FALSE(Pitch_to_PointProcess(*endless));
    EXPECT_NE(Melder_getError().find("too large"), std::string::npos);
    Melder_clearError();
}

TEST_F(PitchTierTest, RefusesAtOnceMorePulsesThanMemoryCanHold) {
    for (const double xmax : {9.3e18, 1e300}) {
        // At 100 Hz even the shorter domain asks for 9.3e20 pulses. The call has to refuse from
        // the computed number, before it starts adding any.
        EXPECT_FALSE(PitchTier_to_PointProcess(*contour({{0.5, 100.0}}, 0.0, xmax))) << xmax;
        EXPECT_NE(Melder_getError().find("than memory can hold"), std::string::npos);
        Melder_clearError();
    }
    // A large offset alone is no reason to refuse: the domain is 9 s long, which gives 900 pulses.
    // First and last are 899 periods apart, 8.99 s. Doubles of this size lie up to about 5e-7 s
    // apart, hence the wide tolerance.
    auto early = PitchTier_to_PointProcess(*contour({{-2147483645.0, 100.0}}, -2147483649.0, -2147483640.0));
    ASSERT_TRUE(early);
    ASSERT_EQ(early->nt, 900);
    EXPECT_NEAR(early->t[900] - early->t[1], 8.99, 1e-6);
}

TEST_F(PitchTierTest, WritesSpreadsheets) {
    TemporaryFolder folder;
    const MelderFile file{folder.path() + "/contour.PitchTier"};
    ASSERT_TRUE(PitchTier_writeToPitchTierSpreadsheetFile(*contour({{0.25, 100.0}, {0.5, 120.5}}), file));
    // The third line holds the domain and the number of points.
    EXPECT_EQ(*MelderFile_readText(file), "\"ooTextFile\"\n\"PitchTier\"\n0 1 2\n0.25\t100\n0.5\t120.5\n");
    // The same file is overwritten, now with rows only. Numbers are written with up to 17
    // significant digits, so 0.1 shows its binary rounding, where 0.25 above came out short.
    ASSERT_TRUE(PitchTier_writeToHeaderlessSpreadsheetFile(*contour({{0.1, 100.0}}), file));
    EXPECT_EQ(*MelderFile_readText(file), "0.10000000000000001\t100\n");
}

TEST_F(PitchTierTest, ConvertsBetweenFramesPulsesAndContours) {
    auto pitch = frames({100.0, 0.0, 0.0, 0.0, 200.0, 600.0});
    auto tier = Pitch_to_PitchTier(*pitch);
    ASSERT_EQ(tier->numberOfPoints(), 2);  // 600 Hz is at the ceiling: unvoiced
    // The fifth frame is centred at 0.005 + 4 * 0.01 s.
    EXPECT_EQ(tier->point(2).time, 0.045);
    // The contour is interpolated across the unvoiced frames, but pulses come only where the Pitch is voiced.
    auto pulses = Pitch_to_PointProcess(*pitch);
    ASSERT_TRUE(pulses);
    for (long i = 1; i <= pulses->nt; ++i)
        EXPECT_TRUE(Pitch_isVoiced_t(*pitch, pulses->t[i])) << pulses->t[i];
    EXPECT_GE(pulses->nt, 2);

    auto periodic = PointProcess_create(0.0, 1.0, 1);
    // The intervals are 0.01, 0.015 and 0.175 s. With a maximum of 0.02 s the last is no period,
    // so two points remain, each halfway between its pulses and with the inverse of the interval
    // as frequency.
    for (double t : {0.1, 0.11, 0.125, 0.3})
        ASSERT_TRUE(PointProcess_addPoint(*periodic, t));
    auto fromPulses = PointProcess_to_PitchTier(*periodic, 0.02);
    ASSERT_EQ(fromPulses->numberOfPoints(), 2);
    EXPECT_NEAR(fromPulses->point(1).time, 0.105, 1e-15);
    EXPECT_NEAR(fromPulses->point(1).value, 100.0, 1e-9);
    auto atPulses = PitchTier_PointProcess_to_PitchTier(*fromPulses, *periodic);
    ASSERT_EQ(atPulses->numberOfPoints(), 4);
    // The pulse at 0.3 s is past the last contour point and takes its value, 1 / 0.015 or about
    // 66.7 Hz.
    EXPECT_NEAR(atPulses->point(4).value, 1.0 / 0.015, 1e-9);
    EXPECT_FALSE(PitchTier_PointProcess_to_PitchTier(*PitchTier_create(0, 1), *periodic));
    EXPECT_NE(Melder_getError().find("No pitch points."), std::string::npos);
    Melder_clearError();

    auto constant = PointProcess_upto_PitchTier(*periodic, 123.0);
    // The result has to be a PitchTier by its class record too, not just a tier with the same
    // points.
    EXPECT_EQ(constant->classRecord().className, std::string("PitchTier"));
    EXPECT_EQ(constant->point(3).value, 123.0);

    // The contour is 300 + 1000 t Hz, so the first frame, at 0.005 s, gets 305 Hz and the sixth,
    // at 0.055 s, gets 355 Hz.
    auto replaced = Pitch_PitchTier_to_Pitch(*pitch, *contour({{0.0, 300.0}, {0.06, 360.0}}));
    ASSERT_TRUE(replaced);
    EXPECT_NEAR(replaced->frame[1].candidate[1].frequency, 305.0, 1e-9);
    // An unvoiced frame stays unvoiced, even where the contour has a value.
    EXPECT_EQ(replaced->frame[2].candidate[1].frequency, 0.0);
    EXPECT_NEAR(replaced->frame[6].candidate[1].frequency, 355.0, 1e-9);  // a frequency at the ceiling is replaced
    // A replaced frame keeps a single candidate, with strength 0.9 instead of the 0.8 it had.
    EXPECT_EQ(replaced->frame[5].nCandidates, 1);
    EXPECT_EQ(replaced->frame[5].candidate[1].strength, 0.9);
}

TEST_F(PitchTierTest, ReadsThePitchAtTheTimesOfAnotherTier) {
    auto pitch = frames({100.0, 0.0, 200.0});
    // Only the times of this tier matter, not its values. They fall in a voiced frame, in an
    // unvoiced one and past the end of the Pitch; the result covers both domains, -1 to 0.03 s.
    auto times = contour({{0.005, 1.0}, {0.015, 1.0}, {0.04, 1.0}}, -1.0, 0.02);
    auto stored = Pitch_AnyTier_to_PitchTier(*pitch, *times, Pitch_CheckMethod::storeUndefined);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->xmin, -1.0);
    EXPECT_EQ(stored->xmax, 0.03);
    EXPECT_EQ(stored->point(1).value, 100.0);
    EXPECT_EQ(stored->point(2).value, _);
    EXPECT_FALSE(Pitch_AnyTier_to_PitchTier(*pitch, *times, Pitch_CheckMethod::fail));
    EXPECT_NE(Melder_getError().find("No periodicity at time 0.015."), std::string::npos);
    Melder_clearError();
    auto interpolated = Pitch_AnyTier_to_PitchTier(*pitch, *times, Pitch_CheckMethod::interpolateContour);
    ASSERT_TRUE(interpolated);
    // The unvoiced frame lies midway between 100 and 200 Hz. The time past the last frame gets the
    // last voiced value.
    EXPECT_NEAR(interpolated->point(2).value, 150.0, 1e-9);
    EXPECT_EQ(interpolated->point(3).value, 200.0);
}

TEST_F(PitchTierTest, TellsVoicedTimesByThePulses) {
    auto pulses = PointProcess_create(0.0, 1.0, 1);
    for (double t : {0.1, 0.11, 0.12, 0.5})
        ASSERT_TRUE(PointProcess_addPoint(*pulses, t));
    struct Case {
        double t;
        bool voiced;
    };
    // A voiced stretch reaches half a period past its outer pulses: with intervals of 0.01 s, from
    // 0.095 to 0.125 s. The pulse at 0.5 s is 0.38 s from its neighbour, over the maximum of 0.02,
    // so it is unvoiced even at its own time.
    for (const Case &c : {Case{0.105, true},
                          {0.12, true},
                          {0.124, true},
                          {0.126, false},
                          {0.096, true},
                          {0.094, false},
                          {0.5, false},
                          {0.3, false}})
        EXPECT_EQ(PointProcess_isVoiced_t(*pulses, c.t, 0.02), c.voiced) << c.t;
    EXPECT_FALSE(PointProcess_isVoiced_t(*PointProcess_create(0.0, 1.0, 1), 0.5, 0.02));
    // Pulses at 0.102, 0.112, 0.122 are voiced from 0.097 to 0.127, where the contour has 0.105, 0.115, 0.125.
    auto stretch = PointProcess_create(0.0, 1.0, 1);
    for (double t : {0.102, 0.112, 0.122})
        ASSERT_TRUE(PointProcess_addPoint(*stretch, t));
    auto tierPulses = PitchTier_Point_to_PointProcess(*contour({{0.5, 100.0}}), *stretch, 0.02);
    ASSERT_TRUE(tierPulses);
    // The contour alone would give 100 pulses; only those within the voiced stretch are kept, at
    // the times of the contour and not of the given pulses.
    ASSERT_EQ(tierPulses->nt, 3);
    EXPECT_NEAR(tierPulses->t[1], 0.105, 1e-12);
}

TEST_F(PitchTierTest, GoesThroughAMatrixAndAFormula) {
    auto pitch = frames({100.0, 0.0, 250.0});
    auto matrix = Pitch_to_Matrix(*pitch);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->z[1][1], 100.0f);
    EXPECT_EQ(matrix->z[1][2], 0.0f);
    auto back = Matrix_to_Pitch(*matrix);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ceiling, 5000.0);
    // A voiced frame comes back with two candidates, an unvoiced one with one. The original
    // strengths are not in the matrix, so the new ones are fixed values.
    EXPECT_EQ(back->frame[1].nCandidates, 2);
    EXPECT_EQ(back->frame[1].intensity, 1.0f);
    EXPECT_EQ(back->frame[2].nCandidates, 1);
    EXPECT_EQ(back->frame[2].candidate[1].strength, 0.4);
    EXPECT_EQ(Pitch_getValueAtTime(*back, 0.025, Pitch_Unit::hertz, false), 250.0);
    // The formula works on all candidates, so the 150 Hz runner-up of the unvoiced frame doubles
    // as well. Strengths do not change.
    ASSERT_TRUE(Pitch_formula(*pitch, "self*2"));
    EXPECT_EQ(pitch->frame[1].candidate[1].frequency, 200.0);
    EXPECT_EQ(pitch->frame[2].candidate[2].frequency, 300.0);
    EXPECT_EQ(pitch->frame[1].candidate[1].strength, 0.8);
    EXPECT_FALSE(Pitch_formula(*pitch, "self +"));
    EXPECT_NE(Melder_getError().find("(Pitch_formula:) Not performed."), std::string::npos);
}

TEST_F(PitchTierTest, StaysInItsBoxWhenItRisesAboveTheRange) {
    auto me = contour({{0.2, 100.0}, {0.5, 400.0}, {0.8, 100.0}});
    // The time range 0 to 0 stands for the whole domain, which is why 0.3 s is expected at three
    // tenths of the width. The curve leaves the 50 to 200 Hz range between the outer points.
    const EpsDrawing drawing =
        EpsDrawing_make([&](Graphics &g) { PitchTier_draw(*me, g, 0.0, 0.0, 50.0, 200.0, false); });
    EXPECT_EQ(drawing.pointsOutside(), 0);
    EXPECT_EQ(drawing.dots.size(), 2u);  // the point at 400 Hz is left out
    // Flat to the first point, up to the top edge, down from it, flat from the last point.
    ASSERT_EQ(drawing.paths.size(), 4u);
    EXPECT_NEAR(drawing.paths[1].back().y, drawing.top, 1);
    EXPECT_NEAR(drawing.paths[2].front().y, drawing.top, 1);
    // A third of the way from 100 Hz (at 0.2 s) up to 400 Hz (at 0.5 s) is 200 Hz: at 0.3 s, a third of the width.
    EXPECT_NEAR(drawing.paths[1].back().x, drawing.left + 0.3 * (drawing.right - drawing.left), 2);
    // Replaying the recorded drawing has to give the same output as drawing it directly.
    EXPECT_EQ(drawing.replayedEps, drawing.eps);
}

}  // namespace
