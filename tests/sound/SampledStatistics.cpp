/*
 * Runs the Sampled statistics (sums, means, deviations, quantiles and extrema) on small contours
 * whose answers can be worked out by hand. The contours feed their values in through
 * valueAtSample, and the functions take a range and mostly a flag that chooses between values held
 * over whole cells and values interpolated between samples. An undefined sample is a gap that adds
 * neither to the sum nor to the length.
 */
#include "sound/SampledStatistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double _ = NUMundefined;

// Here x1 is the centre of the first cell, so the domain reaches half a cell beyond the outer
// samples: three values with dx 1 and x1 0 cover -0.5..2.5.
struct Contour : Sampled {
    Array<double> values;
    Contour(double dx, double x1, std::initializer_list<double> v) {
        values = Array<double>::of(v);
        Sampled_init(*this, x1 - 0.5 * dx, x1 + (values.size() - 0.5) * dx, values.size(), dx, x1);
    }
    double valueAtSample(long i, long, int) const override { return values[i]; }
};

TEST(SampledStatistics, WeighsTheCellsAtTheRangeEndsByTheirPartInside) {
    Contour me(0.01, 0.005, {1});
    me.values = Array<double>(100);
    me.values.fill(1.0);
    // The constructor laid out a single cell. The grid has to be set again after the values are
    // replaced, or the range would be cut to that one cell.
    Sampled_init(me, 0.0, 1.0, 100, 0.01, 0.005);
    const SampledSum sum = Sampled_getSumAndDefinedLength(me, 0.123, 0.456, 0, 0, false);
    // Lengths are counted in samples, not in x units: (0.456 - 0.123) / 0.01 = 33.3.
    EXPECT_NEAR(sum.definedLength, 33.3, 1e-9);
    EXPECT_NEAR(sum.sum / sum.definedLength, 1.0, 1e-12);
    EXPECT_NEAR(Sampled_getIntegral(me, 0, 0, 0, 0, false), 1.0, 1e-12);
    EXPECT_NEAR(Sampled_getIntegral(me, 0, 0, 0, 0, true), 1.0, 1e-12);
    // Both ends lie in the cell 0.10..0.11, so that one cell is cut on both sides: 0.003 / 0.01 =
    // 0.3.
    const SampledSum inOneCell = Sampled_getSumAndDefinedLength(me, 0.101, 0.104, 0, 0, false);
    EXPECT_NEAR(inOneCell.definedLength, 0.3, 1e-9);
}

TEST(SampledStatistics, InterpolatesBetweenSamplesAndHoldsNextToGaps) {
    Contour me(1.0, 0.0, {0, 10});
    EXPECT_NEAR(Sampled_getMean(me, 0.25, 0.75, 0, 0, true), 5.0, 1e-12);
    // Without interpolation the cells meet at 0.5, so a quarter cell of 0 and a quarter cell of 10
    // average to 5 as well.
    EXPECT_NEAR(Sampled_getMean(me, 0.25, 0.75, 0, 0, false), 5.0, 1e-12);
    EXPECT_NEAR(Sampled_getMean(me, 0.0, 0.5, 0, 0, true), 2.5, 1e-12);
    // Trapezoids between 4 and 8, and 8 and 2, over 0..2 with the outer half cells holding the end values:
    Contour three(1.0, 0.0, {4, 8, 2});
    EXPECT_NEAR(Sampled_getIntegral(three, -0.5, 2.5, 0, 0, true), 0.5 * 4 + 6 + 5 + 0.5 * 2, 1e-12);
    Contour gap(1.0, 0.0, {4, _, 2});
    // The 4 holds over -0.5..0.5 and the 2 over 1.5..2.5, with no line drawn across the gap:
    // length 2, sum 4 + 2.
    const SampledSum sum = Sampled_getSumAndDefinedLength(gap, -0.5, 2.5, 0, 0, true);
    EXPECT_NEAR(sum.definedLength, 2.0, 1e-12);
    EXPECT_NEAR(sum.sum, 6.0, 1e-12);
    EXPECT_EQ(Sampled_getMean(gap, 0.9, 1.1, 0, 0, true), _);
}

TEST(SampledStatistics, GivesTheStandardDeviationOnlyForTwoSamplesWorth) {
    Contour me(1.0, 0.0, {1, 3, 5});
    EXPECT_EQ(Sampled_getStandardDeviation(me, 0.0, 1.5, 0, 0, false), _);  // 1.5 samples' worth
    // Whole cells 1, 3, 5: mean 3, deviations 4 + 0 + 4 over 3 - 1.
    EXPECT_NEAR(Sampled_getStandardDeviation(me, -0.5, 2.5, 0, 0, false), 2.0, 1e-12);
    EXPECT_NEAR(Sampled_getQuantile(me, 0, 0, 0.5, 0, 0), 3.0, 1e-12);
    Contour undefined(1.0, 0.0, {_, _});
    EXPECT_EQ(Sampled_getQuantile(undefined, 0, 0, 0.5, 0, 0), _);
}

TEST(SampledStatistics, FindsExtremaInsideOrAtTheRangeEnds) {
    Contour me(1.0, 0.0, {5, 2, 1, 2, 5});
    const SampledExtremum plain = Sampled_getMinimumAndX(me, 0, 0, 0, 0, false);
    EXPECT_EQ(plain.value, 1.0);
    EXPECT_EQ(plain.x, 2.0);
    // The line falls from 5 to 2 between the first two samples, so the lowest point in the range
    // is its right end, 5 - 0.6 · 3 = 3.2.
    const SampledExtremum between = Sampled_getMinimumAndX(me, 0.3, 0.6, 0, 0, true);  // no sample inside
    EXPECT_EQ(between.value, Sampled_getValueAtX(me, 0.6, 0, 0, true));
    EXPECT_EQ(between.x, 0.6);
    Contour skewed(1.0, 0.0, {4, 1, 2, 6});
    const SampledExtremum refined = Sampled_getMinimumAndX(skewed, 0, 0, 0, 0, true);
    // The parabola through 4, 1, 2 has its minimum 1 - (2 - 4)² / (8·4) = 0.875 at 1 + 1/4... of the first difference.
    EXPECT_NEAR(refined.value, 0.875, 1e-12);
    EXPECT_NEAR(refined.x, 1.25, 1e-12);
    // The largest value is the last sample, which has no right neighbour to put a parabola
    // through, so it comes back unrefined.
    const SampledExtremum maximum = Sampled_getMaximumAndX(skewed, 0, 0, 0, 0, true);
    EXPECT_EQ(maximum.value, 6.0);
    EXPECT_EQ(maximum.x, 3.0);
    EXPECT_EQ(Sampled_getMinimum(me, _, 1.0, 0, 0, false), _);
}

}  // namespace
