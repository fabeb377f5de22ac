#include "analysis/tiers/RealTierStatistics.h"
#include "analysis/tiers/DurationTier.h"
#include "analysis/tiers/RealTierConversions.h"
#include "analysis/tiers/Tiers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

namespace {

constexpr double _ = NUMundefined;

TEST(RealTierStatistics, IntegratesTheCurveWithItsConstantFlanks) {
    auto me = tier({{1.0, 10.0}, {2.0, 20.0}, {3.0, 40.0}});
    EXPECT_DOUBLE_EQ(RealTier_getArea(*me, 0.0, 4.0), 95.0);
    EXPECT_DOUBLE_EQ(RealTier_getArea(*me, 1.5, 2.5), 21.25);
    EXPECT_DOUBLE_EQ(RealTier_getArea(*me, 2.5, 1.5), -21.25);  // a range is taken as given
    EXPECT_DOUBLE_EQ(RealTier_getArea(*me, 3.5, 5.0), 60.0);    // wholly after the last point
    EXPECT_DOUBLE_EQ(RealTier_getArea(*me, -1.0, 0.5), 15.0);   // wholly before the first
    EXPECT_DOUBLE_EQ(RealTier_getArea(*tier({{1.0, 2.0}}), 0.0, 3.0), 6.0);
    EXPECT_EQ(RealTier_getArea(*tier({}), 0.0, 3.0), _);

    // Means and standard deviations over the whole domain (an empty range) and over a part, from a fine numerical
    // integration of the same curve.
    EXPECT_DOUBLE_EQ(RealTier_getMean_curve(*me, 0.0, 0.0), 23.75);
    EXPECT_NEAR(RealTier_getStandardDeviation_curve(*me, 0.0, 0.0), 12.353305900395657, 1e-9);
    EXPECT_NEAR(RealTier_getMean_curve(*me, 1.5, 3.5), 29.375, 1e-12);
    EXPECT_NEAR(RealTier_getStandardDeviation_curve(*me, 1.5, 3.5), 8.992184106263547, 1e-9);
    EXPECT_EQ(RealTier_getStandardDeviation_curve(*tier({{1.0, 5.0}, {2.0, 5.0}}), 0.0, 0.0), 0.0);
    EXPECT_EQ(RealTier_getStandardDeviation_curve(*me, 3.2, 3.9), 0.0);
    EXPECT_EQ(RealTier_getMean_curve(*tier({}), 0.0, 0.0), _);

    EXPECT_NEAR(RealTier_getMean_points(*me, 0.0, 0.0), 23.333333333333332, 1e-12);
    EXPECT_NEAR(RealTier_getStandardDeviation_points(*me, 0.0, 0.0), 15.275252316519467, 1e-12);
    EXPECT_EQ(RealTier_getMean_points(*me, 1.1, 1.9), _);
    EXPECT_EQ(RealTier_getStandardDeviation_points(*me, 1.5, 2.5), _);  // one point inside

    EXPECT_EQ(RealTier_getMaximumValue(*me), 40.0);
    EXPECT_EQ(RealTier_getMinimumValue(*me), 10.0);
    EXPECT_EQ(RealTier_getMaximumValue(*tier({})), -1e300);
    EXPECT_EQ(RealTier_getMinimumValue(*tier({})), 1e300);
}

TEST(RealTierStatistics, ADurationTierGivesTheTargetDuration) {
    auto me = DurationTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*me, 0.5, 1.5));
    EXPECT_DOUBLE_EQ(DurationTier_getTargetDuration(*me, 0.0, 1.0), 1.5);
    ASSERT_TRUE(RealTier_addPoint(*me, 0.75, 0.5));
    // 1.5 up to 0.5 s, a linear fall to 0.5 at 0.75 s, then 0.5: 0.75 + 0.25 + 0.125.
    EXPECT_DOUBLE_EQ(DurationTier_getTargetDuration(*me, 0.0, 1.0), 1.125);
}

TEST(RealTierConversions, InterpolatesQuadraticallyWithTwoHalfParabolasPerInterval) {
    auto me = tier({{0.0, 100.0}, {1.0, 200.0}});
    ASSERT_TRUE(RealTier_interpolateQuadratically(*me, 1, false));
    ASSERT_EQ(me->numberOfPoints(), 5);
    const double times[] = {0.0, 0.25, 0.5, 0.75, 1.0}, values[] = {100.0, 112.5, 150.0, 187.5, 200.0};
    for (long i = 1; i <= 5; ++i) {
        EXPECT_DOUBLE_EQ(me->point(i).time, times[i - 1]);
        EXPECT_DOUBLE_EQ(me->point(i).value, values[i - 1]);
    }
    auto octave = tier({{0.0, 100.0}, {1.0, 400.0}});
    ASSERT_TRUE(RealTier_interpolateQuadratically(*octave, 0, true));  // only the midpoint, geometrically
    ASSERT_EQ(octave->numberOfPoints(), 3);
    EXPECT_NEAR(octave->point(2).value, 200.0, 1e-12);
    auto one = tier({{0.5, 7.0}});
    ASSERT_TRUE(RealTier_interpolateQuadratically(*one, 4, false));
    EXPECT_EQ(one->numberOfPoints(), 1);

    // More points than a tier may have are refused before anything is made, also on a domain far from zero.
    for (double start : {0.0, 1e15, -2147483649.0})
        for (long points : {2147483648L, 9223372036854775807L}) {
            auto two = tier({{start, 100.0}, {start + 1.0, 200.0}});
            EXPECT_FALSE(RealTier_interpolateQuadratically(*two, points, false)) << start << " " << points;
            EXPECT_EQ(Melder_getError().rfind("Cannot add ", 0), 0u) << Melder_getError();
            Melder_clearError();
            EXPECT_EQ(two->numberOfPoints(), 2);
        }
    ASSERT_TRUE(RealTier_interpolateQuadratically(*one, 2147483648L, false));  // no interval to fill
    EXPECT_EQ(one->numberOfPoints(), 1);
    EXPECT_FALSE(RealTier_interpolateQuadratically(*one, -2147483649L, false));
    Melder_clearError();

    auto negative = tier({{0.0, 100.0}, {1.0, -1.0}});
    EXPECT_FALSE(RealTier_interpolateQuadratically(*negative, 4, true));
    EXPECT_EQ(negative->numberOfPoints(), 2);
    Melder_clearError();
}

TEST(RealTierConversions, FindsPeaksAndValleysOfAContour) {
    auto contour = Thing_new<Vector>();
    // Frames at 0.5, 1.5, ... s: a plateau of two equal frames, a fall, a dip, a rise.
    ASSERT_TRUE(Matrix_init(*contour, 0.0, 7.0, 7, 1.0, 0.5, 1.0, 1.0, 1, 1.0, 1.0));
    const float z[] = {0.0f, 1.0f, 3.0f, 3.0f, 1.0f, 2.0f, 2.0f};
    for (long i = 1; i <= 7; ++i)
        contour->z[1][i] = z[i - 1];
    auto all = Vector_to_RealTier(*contour, classRealTier);
    ASSERT_EQ(all->numberOfPoints(), 7);
    EXPECT_EQ(all->point(7).time, 6.5);
    EXPECT_EQ(all->point(7).value, 2.0);
    auto peaks = Vector_to_RealTier_peaks(*contour, classRealTier);
    ASSERT_EQ(peaks->numberOfPoints(), 1);  // the later frame of the plateau, refined by the parabola through 3, 3, 1
    EXPECT_NEAR(peaks->point(1).time, 3.0, 1e-12);
    EXPECT_NEAR(peaks->point(1).value, 3.25, 1e-6);
    auto valleys = Vector_to_RealTier_valleys(*contour, classRealTier);
    ASSERT_EQ(valleys->numberOfPoints(), 1);  // through 3, 1, 2
    EXPECT_NEAR(valleys->point(1).time, 4.5 + 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(valleys->point(1).value, 1.0 - 1.0 / 24.0, 1e-6);
}

TEST(RealTierConversions, AFormulaChangesThePointValues) {
    auto me = tier({{1.0, 10.0}, {2.0, 20.0}});
    ASSERT_TRUE(RealTier_formula(*me, "self * 2 + x", nullptr)) << Melder_getError();
    EXPECT_EQ(me->point(1).value, 21.0);
    EXPECT_EQ(me->point(2).value, 42.0);
    EXPECT_FALSE(RealTier_formula(*me, "self +", nullptr));
    Melder_clearError();
}

}  // namespace
