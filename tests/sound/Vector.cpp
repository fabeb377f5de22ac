/*
 * Checks the values, extrema, statistics and in-place changes of one-row sampled data on a few
 * samples, so that each expected number can be worked out by hand. A range of 0 and 0 means the
 * whole domain. Measures that lack the samples they need give NUMundefined, not 0.
 */
#include "sound/Sound.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Samples at x = 1, 2, ... (dx 1), over 0.5..n + 0.5.
Owned<Sound> samples(std::initializer_list<float> values) {
    auto me = Sound_create(0.5, std::ssize(values) + 0.5, std::ssize(values), 1.0, 1.0);
    std::copy(values.begin(), values.end(), me->z[1].begin());
    return me;
}

TEST(Vector, GivesValuesOnlyInsideTheCellsOfItsSamples) {
    auto me = samples({4, 6, 8});
    // Left of the first sample there is nothing to interpolate with, so each code holds the value
    // 4 out to the edge of the cell.
    for (long code : {0, 1, 2, 3, 4})
        EXPECT_EQ(Vector_getValueAtX(*me, 0.5, code), 4.0) << code;
    EXPECT_EQ(Vector_getValueAtX(*me, 0.4999, 1), NUMundefined);
    EXPECT_EQ(Vector_getValueAtX(*me, 1.5, 1), 5.0);
    // Halfway between the first sample, 4, and an imagined 0 one step before it. Unlike
    // Vector_getValueAtX, this does not hold the end value.
    EXPECT_EQ(*me->valueAtX(0.5), 2.0);  // the formula's value fades to 0 beyond the ends
    EXPECT_EQ(*me->valueAtColumn(4), 0.0);
    EXPECT_FALSE(me->valueAtCell(1, 1));
    EXPECT_FALSE(me->valueAtXY(1, 1));
}

TEST(Vector, FindsExtremaAtTheEndsOrRefinedBetweenSamples) {
    auto me = samples({0, 3, 3, 5, 1, 2});
    // No sample lies in the range and its two ends are equally low, so the middle is given as the
    // place.
    auto between = Vector_getMinimumAndX(*me, 2.2, 2.8, 0);  // between the two samples of 3
    EXPECT_EQ(between.value, 3.0);
    EXPECT_EQ(between.x, 2.5);
    // The lowest sample is the first one. It has no left neighbour, so even with code 1 no
    // parabola is fitted.
    auto first = Vector_getMinimumAndX(*me, 0, 0, 1);
    EXPECT_EQ(first.value, 0.0);
    EXPECT_EQ(first.x, 1.0);
    // The parabola through 3, 5, 1 peaks at 4 - 0.5 (1 - 3) / (1 - 2·5 + 3) = 4 - 1/6, with 5 + (1 - 3)² / (8·6).
    auto peak = Vector_getMaximumAndX(*me, 0, 0, 1);
    EXPECT_NEAR(peak.x, 4.0 - 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(peak.value, 5.0 + 4.0 / 48.0, 1e-12);
    EXPECT_EQ(Vector_getMaximumAndX(*me, 0, 0, 0).value, 5.0);
    EXPECT_EQ(Vector_getAbsoluteExtremum(*me, 0, 0, 0), 5.0);
}

TEST(Vector, MeasuresOverTheSamplesInTheRange) {
    auto me = samples({0, 2});
    EXPECT_EQ(Vector_getMean(*me, 1.0, 2.0), 1.0);
    // Mean 1, squared deviations 1 + 1 over 2 - 1. The range on the next line holds one sample,
    // which would divide by zero.
    EXPECT_DOUBLE_EQ(Vector_getStandardDeviation(*me, 1.0, 2.0), std::sqrt(2.0));
    EXPECT_EQ(Vector_getStandardDeviation(*me, 1.5, 2.0), NUMundefined);
    EXPECT_EQ(Vector_getRootMeanSquare(*me, 0, 0), std::sqrt(2.0));
    // Energy is the sum of squares times dx, (0 + 4) · 1. Power divides this by the duration 2.
    EXPECT_EQ(Vector_getEnergy(*me, 0, 0), 4.0);
    EXPECT_EQ(Vector_getPower(*me, 0, 0), 2.0);
    EXPECT_EQ(Vector_getPower(*me, 1.2, 1.8), NUMundefined);
}

TEST(Vector, ChangesAllSamplesInPlace) {
    auto me = samples({1, -4, 2});
    // The peak is the largest absolute value, here 4, so all samples are halved and keep their
    // signs.
    Vector_scalePeak(*me, 2.0);
    EXPECT_EQ(me->z[1][2], -2.0f);
    Vector_multiplyByScalar(*me, 3.0);
    Vector_addScalar(*me, 1.0);
    EXPECT_EQ(me->z[1][3], 4.0f);
    auto silent = samples({0, 0});
    // A silent sound has peak 0 and is left alone, as it cannot be scaled to 1.
    Vector_scalePeak(*silent, 1.0);
    EXPECT_EQ(silent->z[1][1], 0.0f);
    auto ramp = samples({1, 2, 3});
    Vector_subtractMean(*ramp);
    EXPECT_EQ(ramp->z[1][2], 0.0f);
}

TEST(Vector, SkipsSilentFramesOfHarmonicityContours) {
    // Frames at -200 count as silent and are left out. What remains is 10 and 20: mean 15,
    // deviations 25 + 25 over 2 - 1.
    auto me = samples({-200, 10, 20, -200});
    EXPECT_EQ(Harmonicity_getMean(*me, 0, 0), 15.0);
    EXPECT_DOUBLE_EQ(Harmonicity_getStandardDeviation(*me, 0, 0), std::sqrt(50.0));
    auto silent = samples({-200, -200});
    EXPECT_EQ(Harmonicity_getMean(*silent, 0, 0), NUMundefined);
}

}  // namespace
