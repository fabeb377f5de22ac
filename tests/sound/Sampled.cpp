/*
 * Checks how positions, sample numbers and analysis frames relate on an evenly spaced axis, and
 * how values are read near edges and gaps. Contour supplies the samples, which the library
 * functions reach through valueAtSample().
 */
#include "sound/Sampled.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Values given per sample; NaN-free, with `NUMundefined` for gaps.
struct Contour : Sampled {
    Array<double> values;
    Contour(double xmin, double xmax, double dx, double x1, std::initializer_list<double> v) {
        // The values must be stored first, because their number sets the sample count in the next
        // statement.
        values = Array<double>::of(v);
        Sampled_init(*this, xmin, xmax, values.size(), dx, x1);
    }
    double valueAtSample(long i, long, int) const override { return values[i]; }
};

TEST(Sampled, LaysOutFramesCentredInTheSamples) {
    Contour me(0.0, 1.0, 0.0001, 0.00005, {});
    // Only the count is raised and no values exist, so this object is fit for layout calculations
    // only.
    me.nx = 10000;
    long numberOfFrames;
    double firstTime;
    ASSERT_TRUE(Sampled_layOutFrames(me, 0.04, 0.01, numberOfFrames, firstTime));
    // (1 - 0.04) / 0.01 + 1 = 97 windows fit, the first centred at half a window.
    EXPECT_EQ(numberOfFrames, 97);
    EXPECT_NEAR(firstTime, 0.02, 1e-12);
    ASSERT_TRUE(Sampled_layOutFrames(me, 1.0, 0.01, numberOfFrames, firstTime));
    EXPECT_EQ(numberOfFrames, 1);
    EXPECT_NEAR(firstTime, 0.5, 1e-12);
    Melder_clearError();
    EXPECT_FALSE(Sampled_layOutFrames(me, 1.0001, 0.01, numberOfFrames, firstTime));
    EXPECT_EQ(Melder_getError(), "Sampled shorter than window length.\n");
    Melder_clearError();
}

TEST(Sampled, ConvertsBetweenXAndIndexWithItsRoundingRules) {
    Contour me(0.0, 10.0, 1.0, 0.5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // 1.0 is midway between samples 1 and 2, and the tie goes up.
    EXPECT_EQ(Sampled_getNearestIndexToX(me, 1.0), 2);
    EXPECT_EQ(Sampled_getIndexAtOrBeforeX(me, 0.5), 1);
    EXPECT_EQ(Sampled_getIndexAtOrBeforeX(me, 0.4999), 0);
    EXPECT_EQ(Sampled_getIndexAtOrAfterX(me, 0.5001), 2);
    EXPECT_GT(Sampled_getIndexAtOrAfterX(me, 1e300), 1L << 50);  // saturates instead of overflowing
    // The difference of two infinities is NaN, which must still give a definite, negative index.
    EXPECT_LT(Sampled_getNearestIndexToX(me, NUMundefined - NUMundefined), 0);
    const struct {
        double xmin, xmax;
        long count, imin, imax;
    } windows[] = {{2.5, 2.5, 1, 3, 3}, {2.6, 3.4, 0, 4, 3}, {-5.0, 50.0, 10, 1, 10}};
    // A window on a centre, 2.5, holds sample 3. One between centres is empty, with imin one above
    // imax. One that is too wide is clipped to 1..10.
    for (const auto &w : windows) {
        long imin, imax;
        EXPECT_EQ(Sampled_windowToIndexRange(me, w.xmin, w.xmax, imin, imax), w.count);
        EXPECT_EQ(imin, w.imin);
        EXPECT_EQ(imax, w.imax);
    }
}

TEST(Sampled, HoldsValuesAtEdgesAndNextToGaps) {
    const double _ = NUMundefined;
    Contour me(0.0, 10.0, 1.0, 0.5, {1, 2, _, 4, 5, 6, 7, 8, 9, 10});
    // A quarter of sample 1 plus three quarters of sample 2. Next to a gap the nearest sample is
    // held instead, and if that one is the gap, the result is undefined.
    EXPECT_EQ(Sampled_getValueAtX(me, 1.25, 0, 0, true), 1.75);
    EXPECT_EQ(Sampled_getValueAtX(me, 1.75, 0, 0, true), 2.0);  // the neighbour is undefined
    EXPECT_EQ(Sampled_getValueAtX(me, 2.25, 0, 0, true), _);
    EXPECT_EQ(Sampled_getValueAtX(me, 0.2, 0, 0, true), 1.0);
    for (bool interpolate : {false, true}) {
        // The upper end of the domain already counts as outside, with or without interpolation.
        EXPECT_EQ(Sampled_getValueAtX(me, 10.0, 0, 0, interpolate), _);
        EXPECT_EQ(Sampled_getValueAtX(me, 9.999, 0, 0, interpolate), 10.0);
        EXPECT_EQ(Sampled_getValueAtX(me, -0.001, 0, 0, interpolate), _);
    }
    EXPECT_EQ(Sampled_countDefinedSamples(me, 0, 0), 9);
    Contour unsorted(0.0, 3.0, 1.0, 0.5, {3, _, 1});
    EXPECT_EQ(Sampled_getSortedValues(unsorted, 0, 0), Array<double>::of({1, 3}));
}

}  // namespace
