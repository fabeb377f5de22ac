/*
 * Checks generated tones against their formulas, and the sample-wise operations on small constant
 * or ramp sounds whose results can be worked out by hand. Levels that depend on scaling are
 * avoided by comparing ratios of samples. The interruption test puts its own progress display in
 * place, and the refusals are read from the shared Melder error, which is cleared afterwards.
 */
#include "sound/signal/Generators.h"
#include "sound/signal/FrameOperations.h"

#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Generators, MakesADampedCosineForGammaOne) {
    auto me = Sound_createFromGammaTone(0.0, 0.1, 10000.0, 1, 300.0, 50.0, 0.0, 0.0, false);
    ASSERT_TRUE(me);
    for (long i : {1L, 7L, 400L}) {
        const double t = (i - 0.5) * 1e-4;
        EXPECT_NEAR(me->z[1][i], std::exp(-2.0 * NUMpi * 50.0 * t) * std::cos(2.0 * NUMpi * 300.0 * t), 1e-6);
    }
    auto scaled = Sound_createFromGammaTone(0.0, 0.1, 10000.0, 4, 300.0, 50.0, 0.0, 0.0, true);
    double peak = 0.0;
    for (const float value : scaled->z[1])
        peak = std::max(peak, std::fabs(static_cast<double>(value)));
    EXPECT_NEAR(peak, 0.99996948, 1e-7);
}

TEST(Generators, HoldsShepardComponentsWithoutChange) {
    // Without change, component i has frequency f0 2^(i - 1 + s); one component: a plain sine.
    auto me = Sound_createShepardToneComplex(0.0, 0.1, 8000.0, 100.0, 1, 0.0, 30.0, 0.5);
    ASSERT_TRUE(me);
    const double f = 100.0 * std::sqrt(2.0), dphi = 2.0 * NUMpi * f / 8000.0;
    // The sine starts at phase 0, so sample 1 is zero and sample 2 serves as the divisor; the
    // ratio cancels the component's level.
    for (long i : {2L, 100L, 777L})
        EXPECT_NEAR(me->z[1][i] / me->z[1][2], std::sin((i - 1) * dphi) / std::sin(dphi), 1e-3);
    Melder_clearError();
    // The sixth component would lie at 100 · 2^5.5, about 4525 Hz, above half the sampling
    // frequency.
    EXPECT_FALSE(Sound_createShepardToneComplex(0.0, 0.1, 8000.0, 100.0, 6, 0.0, 30.0, 0.5));
    EXPECT_FALSE(Sound_createShepardToneComplex(0.0, 0.1, 8000.0, 100.0, 2, 0.0, 30.0, 1.0));
    // Nothing clears the error between the two refusals, so the phrase is searched for instead of
    // the whole text being compared.
    EXPECT_NE(Melder_getError().find("Octave offset fraction"), std::string::npos);
    Melder_clearError();
}

TEST(Generators, AShepardToneOfManySamplesCanBeInterrupted) {
    struct Interrupting : ProgressDisplay {
        // Returning false asks the generator to stop, which happens at the first report of a
        // fraction above zero.
        bool refresh(double fraction, const std::string &) override { return fraction <= 0.0; }
        void hide() override {}
    } display;
    messages::ProgressShown interrupting(&display, &display);
    // About 21.5 million samples, enough work for progress to be reported along the way.
    EXPECT_FALSE(Sound_createShepardToneComplex(0.0, 0.01, 2147483648.0, 4.863, 10, 4.0, 30.0, 0.0));
    EXPECT_EQ(Melder_getError(), "Interrupted!\n");
    Melder_clearError();
}

TEST(FrameOperations, WorkOnTheSamplesThatExist) {
    auto me = Sound_createFromDuration(1.0, 100.0), thee = Sound_createFromDuration(0.8, 100.0);
    me->z.fill(2.0f);
    thee->z.fill(3.0f);
    // Returns the number of samples treated, that of the shorter sound; sample 81 of the longer
    // one keeps its value.
    EXPECT_EQ(Sounds_multiplyInPlace(*me, *thee), 80);
    EXPECT_EQ(me->z[1][80], 6.0f);
    EXPECT_EQ(me->z[1][81], 2.0f);
    // A ramp whose values equal their indices, so the results below show which samples were used.
    for (long i = 1; i <= 100; ++i)
        me->z[1][i] = static_cast<float>(i);
    auto part = Sound_createFromDuration(0.05, 100.0);
    Sound_copySamplesInto(*me, *part, 0.975);  // nearest sample 98
    // Samples 98 to 100 are copied; the part's last two lie past the end of the source and become
    // zero.
    EXPECT_EQ(part->z[1][1], 98.0f);
    EXPECT_EQ(part->z[1][3], 100.0f);
    EXPECT_EQ(part->z[1][4], 0.0f);
    EXPECT_DOUBLE_EQ(Sound_localMean(*me, 0.005, 0.025), 2.0);
    EXPECT_EQ(Sound_localMean(*me, 0.5, 0.4), 0.0);
    // The largest absolute distance from the reference 2.5 among the values 1, 2 and 3 is that of
    // 1.
    EXPECT_EQ(Sound_localPeak(*me, 0.005, 0.025, 2.5), 0.5 + 1.0);
    EXPECT_EQ(Sound_localPeak(*me, 0.5, 0.4, 0.0), -1e38);
    EXPECT_NEAR(Sound_power(*thee), std::sqrt(80 * 9.0) * 0.01 / 0.8, 1e-12);
    // The two stretches differ by a constant, so a correlation of 1 needs their means removed.
    EXPECT_NEAR(Sound_correlateParts(*me, 0.5, 0.1, 0.2), 1.0, 1e-9);  // two ramps
    EXPECT_NEAR(Sound_correlateParts(*me, 0.9, 0.1, 0.5), 1.0, 1e-9);  // shortened at the end
}

}  // namespace
