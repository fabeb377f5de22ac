#include "analysis/pitch/PitchPathFinder.h"

#include <gtest/gtest.h>

namespace {

/// Frames at time step dt, each with the candidates {frequency, strength} given, the unvoiced one (0 Hz) included.
Owned<Pitch> candidates(double dt, std::initializer_list<std::initializer_list<Pitch_Candidate>> frames,
                        float intensity = 0.5f) {
    const long n = std::ssize(frames);
    auto me = Pitch_create(0.0, n * dt, n, dt, 0.5 * dt, 600.0, 5);
    long i = 0;
    for (auto frame : frames) {
        Pitch_Frame &f = me->frame[++i];
        Pitch_Frame_init(f, std::ssize(frame));
        f.intensity = intensity;
        long k = 0;
        for (const Pitch_Candidate &candidate : frame)
            f.candidate[++k] = candidate;
    }
    return me;
}

double firstFrequency(const Pitch &me, long i) {
    return me.frame[i].candidate[1].frequency;
}

TEST(PitchPathFinder, ChoosesTheBestLocalScoreOfASingleFrameAndTheFirstOfEquals) {
    // 300 Hz lies nearer the ceiling, so it wins at equal strength as long as octaves cost something.
    auto me = candidates(0.01, {{{0.0, 0.0}, {200.0, 0.8}, {300.0, 0.8}}});
    ASSERT_TRUE(Pitch_pathFinder(*me, 0.03, 0.45, 0.01, 0.35, 0.14, 600.0, false));
    EXPECT_EQ(firstFrequency(*me, 1), 300.0);
    EXPECT_EQ(me->frame[1].candidate[3].frequency, 0.0);  // swapped, not lost
    ASSERT_TRUE(Pitch_pathFinder(*me, 0.03, 0.45, 0.0, 0.35, 0.14, 600.0, false));
    EXPECT_EQ(firstFrequency(*me, 1), 300.0);  // now at index 1, the first of two equal scores
    EXPECT_EQ(me->ceiling, 600.0);
}

TEST(PitchPathFinder, ScoresTheUnvoicedChoiceByTheThresholds) {
    // Without a silence threshold the unvoiced candidate scores exactly the voicing threshold.
    for (auto [strength, expected] : {std::pair{0.4499, 0.0}, {0.4501, 200.0}}) {
        auto me = candidates(0.01, {{{0.0, 0.0}, {200.0, strength}}}, 0.0f);
        ASSERT_TRUE(Pitch_pathFinder(*me, 0.0, 0.45, 0.0, 0.35, 0.14, 600.0, false));
        EXPECT_EQ(firstFrequency(*me, 1), expected) << strength;
    }
    // A silent frame scores the unvoiced choice up to 2 higher.
    auto silent = candidates(0.01, {{{0.0, 0.0}, {200.0, 0.9}}}, 0.0f);
    ASSERT_TRUE(Pitch_pathFinder(*silent, 0.03, 0.45, 0.0, 0.35, 0.14, 600.0, false));
    EXPECT_EQ(firstFrequency(*silent, 1), 0.0);
}

TEST(PitchPathFinder, StatesTransitionCostsPerTenMilliseconds) {
    // A voiced frame, then one where unvoiced (0.45) beats voiced (0.44) unless the switch costs more than 0.01.
    for (auto [dt, expected] : {std::pair{0.01, 0.0}, {0.005, 200.0}}) {
        auto me = candidates(dt, {{{0.0, 0.0}, {200.0, 0.9}}, {{0.0, 0.0}, {200.0, 0.44}}}, 0.0f);
        ASSERT_TRUE(Pitch_pathFinder(*me, 0.0, 0.45, 0.0, 0.35, 0.008, 600.0, false));
        EXPECT_EQ(firstFrequency(*me, 1), 200.0);
        EXPECT_EQ(firstFrequency(*me, 2), expected) << dt;
    }
    // An octave jump costs octaveJumpCost per octave: 200 -> 400 -> 200 is avoided for a slightly weaker 200.
    auto jumpy = candidates(
        0.01, {{{0.0, 0.0}, {200.0, 0.9}}, {{0.0, 0.0}, {400.0, 0.9}, {200.0, 0.8}}, {{0.0, 0.0}, {200.0, 0.9}}});
    ASSERT_TRUE(Pitch_pathFinder(*jumpy, 0.0, 0.45, 0.0, 0.35, 0.14, 600.0, false));
    EXPECT_EQ(firstFrequency(*jumpy, 2), 200.0);
}

TEST(PitchPathFinder, PullsFormantsOutOfThePathAboveTheCeiling) {
    auto me = candidates(0.01, {{{0.0, 0.0}, {500.0, 0.9}}, {{700.0, 0.95}, {0.0, 0.0}}});
    ASSERT_TRUE(Pitch_pathFinder(*me, 0.03, 0.45, 0.01, 0.35, 0.14, 300.0, true));
    EXPECT_EQ(me->ceiling, 300.0);
    EXPECT_EQ(firstFrequency(*me, 1), 0.0);  // 500 Hz was on the path, and then made unvoiced
    EXPECT_EQ(me->frame[1].candidate[2].frequency, 500.0);
    EXPECT_EQ(firstFrequency(*me, 2), 700.0);  // voiceless throughout, and the first of equals
    EXPECT_FALSE(Pitch_isVoiced_i(*me, 2));
}

TEST(PitchPathFinder, EndsTheBacktrackingWhereNoPathLeads) {
    // With a very negative voicing threshold and octave cost no path scores above the starting value of the forward
    // pass, so that no candidate has a predecessor: the frames keep their order.
    auto me = candidates(0.01, {{{0.0, 0.0}, {200.0, 0.9}}, {{200.0, 0.9}, {0.0, 0.0}}, {{0.0, 0.0}, {210.0, 0.9}}});
    ASSERT_TRUE(Pitch_pathFinder(*me, 0.0, -30.0, 30.0, 0.35, 0.14, 600.0, false));
    EXPECT_EQ(firstFrequency(*me, 1), 0.0);
    EXPECT_EQ(firstFrequency(*me, 2), 200.0);
    EXPECT_EQ(firstFrequency(*me, 3), 0.0);
}

}  // namespace
