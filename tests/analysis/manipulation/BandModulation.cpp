#include "analysis/manipulation/BandModulation.h"

#include "sound/SampledStatistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A 2000 Hz tone whose amplitude swings between 0.5 and 1.5 times 0.1 Pa four times a second.
Owned<Sound> modulatedTone(double xmin) {
    auto me = Sound_createSimple(xmin, xmin + 1.0, 16000.0);
    for (long i = 1; i <= me->nx; ++i) {
        const double t = Sampled_getXFromIndex(*me, i) - xmin;
        me->z[1][i] = static_cast<float>(0.1 * (1.0 + 0.5 * std::sin(2.0 * NUMpi * 4.0 * t)) *
                                         std::sin(2.0 * NUMpi * 2000.0 * t));
    }
    return me;
}

/// The ratio of the loudest to the softest 20 ms around the crest and trough of the modulation.
double depth(const Sound &me) {
    const double crest = me.xmin + 0.5 + 0.0625, trough = me.xmin + 0.5 + 0.1875;
    return Vector_getRootMeanSquare(me, crest - 0.01, crest + 0.01) /
           Vector_getRootMeanSquare(me, trough - 0.01, trough + 0.01);
}

TEST(BandModulation, DeepensTheModulationOfABand) {
    for (double xmin : {0.0, 0.7}) {
        auto me = modulatedTone(xmin);
        auto thee = Sound_deepenBandModulation(*me, 20.0, 300.0, 8000.0, 3.0, 30.0, 100.0);
        ASSERT_TRUE(thee);
        EXPECT_EQ(thee->xmin, me->xmin);
        EXPECT_EQ(thee->nx, me->nx);
        EXPECT_EQ(thee->x1, me->x1);
        EXPECT_NEAR(Vector_getAbsoluteExtremum(*thee, 0.0, 0.0, 0), 0.99, 1e-6);
        EXPECT_NEAR(depth(*me), 3.0, 0.1);
        EXPECT_GT(depth(*thee), 4.0);
    }
    // Silence stays silent.
    auto silence = Sound_createSimple(0.0, 0.2, 8000.0);
    auto thee = Sound_deepenBandModulation(*silence, 20.0, 300.0, 3000.0, 3.0, 30.0, 100.0);
    ASSERT_TRUE(thee);
    EXPECT_LT(Vector_getAbsoluteExtremum(*thee, 0.0, 0.0, 0), 1e-6);
}

}  // namespace
