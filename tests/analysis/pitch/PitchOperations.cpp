#include "analysis/pitch/PitchOperations.h"

#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct PitchOperationsTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

/// Frames 10 ms apart from 5 ms on, with these first frequencies (0: unvoiced) at strength 0.6, and ceiling 600 Hz.
Owned<Pitch> contour(const std::vector<double> &frequencies) {
    const long n = long(frequencies.size());
    auto me = Pitch_create(0.0, 0.01 * n, n, 0.01, 0.005, 600.0, 1);
    for (long i = 1; i <= n; ++i)
        me->frame[i].candidate[1] = {frequencies[size_t(i - 1)], 0.6};
    return me;
}

std::vector<double> frequenciesOf(const Pitch &me) {
    std::vector<double> result;
    for (const Pitch_Frame &frame : me.frame)
        result.push_back(frame.candidate[1].frequency);
    return result;
}

TEST_F(PitchOperationsTest, KillsOctaveJumps) {
    struct Case {
        std::vector<double> input, output;
    };
    const Case cases[] = {
        {{100, 210, 105}, {100, 105, 105}},            // net -1 octave of three frames: no global shift
        {{100, 200, 200, 200}, {200, 200, 200, 200}},  // net -3 of four: the contour goes back up
        {{0, 100, 700, 45, 0}, {0, 100, 0, 90, 0}},    // 700 Hz lies above the ceiling: unvoiced
    };
    for (const Case &c : cases) {
        auto result = Pitch_killOctaveJumps(*contour(c.input));
        ASSERT_TRUE(result);
        EXPECT_EQ(frequenciesOf(*result), c.output);
        EXPECT_EQ(result->ceiling, 1200.0);
        EXPECT_EQ(result->frame[1].candidate[1].strength, 0.6);
    }
}

TEST_F(PitchOperationsTest, InterpolatesBetweenVoicedFramesOnly) {
    std::vector<double> input(20, 0.0);
    input[9] = 100.0;
    input[13] = 200.0;
    input[15] = 650.0;  // above the ceiling: interpolated like an unvoiced frame
    input[16] = 100.0;
    auto result = Pitch_interpolate(*contour(input));
    ASSERT_TRUE(result);
    std::vector<double> expected(20, 0.0);
    const double filled[] = {100, 125, 150, 175, 200, 200 - 100 / 3.0, 100 + 100 / 3.0, 100};
    std::copy(std::begin(filled), std::end(filled), expected.begin() + 9);
    for (long i = 1; i <= 20; ++i)
        EXPECT_NEAR(result->frame[i].candidate[1].frequency, expected[size_t(i - 1)], 1e-12) << i;
    for (const Pitch_Frame &frame : result->frame)
        EXPECT_EQ(frame.candidate[1].strength, 0.9);
}

TEST_F(PitchOperationsTest, SubtractsTheLinearFitOfTheFirstVoicedRun) {
    // 100 + 1000 t Hz with an unvoiced frame in the run: the slope goes, the mean (at the middle time) stays.
    std::vector<double> input{0, 0};
    for (long i = 3; i <= 30; ++i)
        input.push_back(i == 12 ? 0.0 : 100.0 + 1000.0 * (0.005 + 0.01 * (i - 1)));
    input.push_back(0);
    auto result = Pitch_subtractLinearFit(*contour(input), Pitch_Unit::hertz);
    ASSERT_TRUE(result);
    const double middle = 100.0 + 1000.0 * (0.005 + 0.01 * 15.5);
    for (long i = 1; i <= 31; ++i) {
        const bool voiced = i >= 3 && i <= 30 && i != 12;
        EXPECT_NEAR(result->frame[i].candidate[1].frequency, voiced ? middle : 0.0, 1e-9) << i;
    }
    // A rise of 12 semitones a second is a line in semitones and in the logarithm, not in hertz.
    input.clear();
    for (long i = 1; i <= 20; ++i)
        input.push_back(100.0 * std::pow(2.0, 0.005 + 0.01 * (i - 1)));
    auto semitones = Pitch_subtractLinearFit(*contour(input), Pitch_Unit::semitones100);
    auto logarithmic = Pitch_subtractLinearFit(*contour(input), Pitch_Unit::hertzLogarithmic);
    auto hertz = Pitch_subtractLinearFit(*contour(input), Pitch_Unit::hertz);
    const double mid = 100.0 * std::pow(2.0, 0.1);
    for (long i = 1; i <= 20; ++i) {
        EXPECT_NEAR(semitones->frame[i].candidate[1].frequency, mid, 1e-9);
        EXPECT_NEAR(logarithmic->frame[i].candidate[1].frequency, mid, 1e-9);
    }
    EXPECT_GT(std::fabs(hertz->frame[1].candidate[1].frequency - mid), 0.01);
    // Fewer than three frames in the first voiced run: the interpolation.
    auto shortRun = Pitch_subtractLinearFit(*contour({0, 120, 130, 0}), Pitch_Unit::hertz);
    EXPECT_EQ(frequenciesOf(*shortRun), (std::vector<double>{0, 120, 130, 0}));
}

TEST_F(PitchOperationsTest, SmoothsWithAGaussianInTheFrequencyDomain) {
    // 150 + 20 sin (2 pi 2 t) Hz: in the middle, a 2-Hz modulation keeps exp (-(2 / 10)^2) of its depth.
    std::vector<double> input;
    for (long i = 1; i <= 100; ++i)
        input.push_back(150.0 + 20.0 * std::sin(2.0 * NUMpi * 2.0 * (0.005 + 0.01 * (i - 1))));
    input[70] = 0.0;
    auto result = Pitch_smooth(*contour(input), 10.0);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ceiling, 600.0);
    for (long i : {31, 51, 63}) {
        const double expected = 150.0 + 20.0 * std::exp(-0.04) * std::sin(2.0 * NUMpi * 2.0 * (0.005 + 0.01 * (i - 1)));
        EXPECT_NEAR(result->frame[i].candidate[1].frequency, expected, 1e-3) << i;
    }
    EXPECT_EQ(result->frame[71].candidate[1].frequency, 0.0);  // unvoiced stays unvoiced
    // A constant contour stays constant to the ends; no voiced frame gives none; a bandwidth of 0 has no filter.
    auto flat = Pitch_smooth(*contour(std::vector<double>(37, 200.0)), 3.0);
    for (double f : frequenciesOf(*flat))
        EXPECT_NEAR(f, 200.0, 1e-3);
    auto unvoiced = Pitch_smooth(*contour(std::vector<double>(37, 0.0)), 3.0);
    ASSERT_TRUE(unvoiced);
    EXPECT_EQ(Pitch_countVoicedFrames(*unvoiced), 0);
    EXPECT_FALSE(Pitch_smooth(*contour(input), 0.0));
    EXPECT_NE(Melder_getError().find("bandwidth should not be zero"), std::string::npos);
}

TEST_F(PitchOperationsTest, StepsToTheCandidateNearestTheTarget) {
    struct Case {
        double ceiling;
        std::vector<double> others;
        double chosen;
    };
    const Case cases[] = {
        {600, {215, 205}, 205},
        {600, {180, 221}, 100},  // the lower bound is exclusive
        {600, {190, 210}, 190},  // the first of equals
        {212, {215, 211}, 211},  // high is the smaller of 1.1 target and the ceiling
    };
    for (const Case &c : cases) {
        auto pitch = contour({100});
        pitch->ceiling = c.ceiling;
        Pitch_Frame &frame = pitch->frame[1];
        Pitch_Frame_init(frame, long(c.others.size()) + 1);
        frame.candidate[1] = {100.0, 0.6};
        for (size_t k = 0; k < c.others.size(); ++k)
            frame.candidate[long(k) + 2] = {c.others[k], 0.5};
        Pitch_stepToCandidate(*pitch, 2.0, 0.1, 0.0, 0.01);
        EXPECT_EQ(frame.candidate[1].frequency, c.chosen) << c.ceiling;
    }
    auto pitch = contour({100});
    Pitch_Frame_init(pitch->frame[1], 2);
    pitch->frame[1].candidate[1] = {100.0, 0.6};
    pitch->frame[1].candidate[2] = {200.0, 0.4};
    Pitch_stepToCandidate(*pitch, 2.0, 0.1, 0.5, 0.8);  // no frame in the range
    EXPECT_EQ(pitch->frame[1].candidate[1].frequency, 100.0);
}

TEST_F(PitchOperationsTest, ListsTheDifferencesFrameByFrame) {
    messages::Collected<messages::Casual> casual;
    auto first = contour({0, 100, 100, 200, 600, 150});
    auto second = contour({100, 0, 90, 250, 600, 150});
    std::string info;
    {
        Melder_divertInfo divert(info);
        Pitch_difference(*first, *second);
    }
    ASSERT_EQ(casual.texts.size(), 4u);
    EXPECT_NE(casual.texts[0].find("Frame 1 time 0.005000: unvoiced to voiced."), std::string::npos);
    EXPECT_NE(casual.texts[1].find("Frame 2 time 0.015000: voiced to unvoiced."), std::string::npos);
    EXPECT_NE(casual.texts[2].find("Frame 3 time 0.025000: downward frequency jump from 100 Hz to 90 Hz."),
              std::string::npos);
    EXPECT_NE(casual.texts[3].find("Frame 4 time 0.035000: upward frequency jump from 200 Hz to 250 Hz."),
              std::string::npos);
    EXPECT_EQ(info, "Difference between two Pitches:\n\nUnvoiced to voiced: 1 frames.\nVoiced to unvoiced: 1 "
                    "frames.\nDownward frequency jump: 1 frames.\nUpward frequency jump: 1 frames.");
}

}  // namespace
