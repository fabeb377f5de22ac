/*
 * Checks a curve given as time and value points with straight lines between them: searching,
 * interpolating, editing, storing and drawing. The points come from the helper tier, which uses
 * the domain 0..4 unless told otherwise. Before the first point and after the last the curve stays
 * at the value of that point, a rule on which both the value checks and the drawing checks rest.
 * These tests have no fixture that clears the error text, so a test that provokes a failure clears
 * it itself.
 */
#include "analysis/tiers/RealTier.h"

#include "analysis/tiers/Tiers.h"
#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

namespace {

constexpr double _ = NUMundefined;

TEST(RealTier, SearchesItsPointsAndGivesTheValueBetweenThem) {
    auto empty = tier({});
    EXPECT_EQ(AnyTier_timeToLowIndex(*empty, 1.0), 0);
    // The high index of an empty tier is 0, whereas after the last of three points, further down,
    // it is 3 + 1 = 4.
    EXPECT_EQ(AnyTier_timeToHighIndex(*empty, 1.0), 0);
    EXPECT_EQ(AnyTier_timeToNearestIndex(*empty, 1.0), 0);
    EXPECT_EQ(RealTier_getValueAtTime(*empty, 1.0), _);

    auto me = tier({{1.0, 10.0}, {2.0, 20.0}, {3.0, 40.0}});
    EXPECT_EQ(AnyTier_timeToLowIndex(*me, 2.0), 2);
    EXPECT_EQ(AnyTier_timeToHighIndex(*me, 2.0), 2);
    EXPECT_EQ(AnyTier_timeToLowIndex(*me, 0.5), 0);
    EXPECT_EQ(AnyTier_timeToHighIndex(*me, 3.5), 4);
    // The opposite of a PointProcess, where a time halfway between two points goes to the later
    // one.
    EXPECT_EQ(AnyTier_timeToNearestIndex(*me, 1.5), 1);  // a tie goes to the earlier point
    EXPECT_EQ(AnyTier_timeToNearestIndex(*me, 1.5000001), 2);
    EXPECT_EQ(AnyTier_timeToNearestIndex(*me, 9.0), 3);
    EXPECT_EQ(AnyTier_hasPoint(*me, 2.0), 2);
    EXPECT_EQ(AnyTier_hasPoint(*me, 2.5), 0);
    // Starts from -1, which is no index here, so the checks below show that the call has set both.
    long ileft = -1, iright = -1;
    EXPECT_EQ(AnyTier_getWindowPoints(*me, 1.5, 3.0, ileft, iright), 2);
    EXPECT_EQ(ileft, 2);
    EXPECT_EQ(iright, 3);
    EXPECT_EQ(RealTier_getValueAtTime(*me, 0.0), 10.0);
    EXPECT_EQ(RealTier_getValueAtTime(*me, 2.0), 20.0);
    // A quarter of the way from 20 to 40: 20 + 0.25 * 20 = 25.
    EXPECT_EQ(RealTier_getValueAtTime(*me, 2.25), 25.0);
    EXPECT_EQ(RealTier_getValueAtTime(*me, 5.0), 40.0);
    // An index past the end gives the undefined value, unlike a time past the end, which gives the
    // last value.
    EXPECT_EQ(RealTier_getValueAtIndex(*me, 4), _);
    EXPECT_EQ(*me->valueAtX(1.5), 15.0);
    EXPECT_EQ(*me->xOfColumn(3), 3.0);

    // The call reports success although the point is not added, so the return value does not tell
    // whether the value was taken.
    ASSERT_TRUE(RealTier_addPoint(*me, 2.0, 99.0));  // a time that is there already keeps its value
    EXPECT_EQ(me->numberOfPoints(), 3);
    EXPECT_EQ(RealTier_getValueAtIndex(*me, 2), 20.0);
    auto pulses = AnyTier_downto_PointProcess(*me);
    EXPECT_EQ(pulses->nt, 3);
    EXPECT_EQ(pulses->t[3], 3.0);
    // The domain is handed over too: the end is 4.0, not the last time 3.0.
    EXPECT_EQ(pulses->xmax, 4.0);
    // Both ends belong to the range, so the points at 2.0 and 3.0 go.
    AnyTier_removePointsBetween(*me, 1.5, 3.0);
    EXPECT_EQ(me->numberOfPoints(), 1);
    // Distance is no limit: 9.0 lies outside the domain, yet the remaining point at 1.0 is
    // removed.
    AnyTier_removePointNear(*me, 9.0);
    EXPECT_EQ(me->numberOfPoints(), 0);
}

TEST(RealTier, RoundTripsThroughFiles) {
    auto me = tier({{0.5, 100.0}, {1.5, 150.0}});
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    // Two domain ends of 8 bytes, a count of 4, and 16 bytes for a point's time and value: 52
    // bytes.
    EXPECT_EQ(binary.contents().size(), 2 * 8 + 4 + 2 * 16u);
    const std::string written = text.contents();
    EXPECT_NE(
        written.find("xmax = 4 \npoints: size = 2 \npoints [1]:\n    time = 0.5 \n    value = 100 \npoints [2]:\n"),
        std::string::npos)
        << written;
    RealTier fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    auto copy = Data_copy(*me);
    // A change in the copy must not reach the original, which still has 150 below.
    copy->point(2).value = 151.0;
    EXPECT_FALSE(Data_equal(*copy, *me));
    EXPECT_EQ(me->point(2).value, 150.0);

    // The numbers are the start, the end and the count, followed by pairs of time and value.
    MemoryFile twice("0 4 2  1 10  1 20"), none("0 4 0"), impossible("0 4 -1");
    RealTier a, b, c;
    ASSERT_TRUE(Data_readAscii(a, twice.stream, 0)) << Melder_getError();
    EXPECT_EQ(a.numberOfPoints(), 1);  // the second point at the same time is lost
    EXPECT_EQ(a.point(1).value, 10.0);
    ASSERT_TRUE(Data_readAscii(b, none.stream, 0));
    EXPECT_EQ(b.numberOfPoints(), 0);
    EXPECT_FALSE(Data_readAscii(c, impossible.stream, 0));
    Melder_clearError();
}

}  // namespace

namespace {

TEST(RealTier, DrawsItsPointsWithLinesToTheWindowEdges) {
    auto me = tier({{1.0, 10.0}, {2.0, 20.0}, {3.0, 40.0}});
    DrawingCatcher g;
    // The right edge at 2.5 lies halfway between 20 and 40, so the last line ends at 30. The point
    // at 3.0 is outside the window and gets no circle.
    RealTier_draw(*me, g, 0.0, 2.5, 0.0, 50.0, false, nullptr);
    EXPECT_EQ(g.circles.size(), 2u);
    ASSERT_EQ(g.polylines.size(), 3u);  // flat from the left edge, between the points, on to the right edge
    EXPECT_NEAR(g.polylines[0][0].second, 10.0, 0.01);
    EXPECT_NEAR(g.polylines[2][1].first, 2.5, 0.01);
    EXPECT_NEAR(g.polylines[2][1].second, 30.0, 0.01);
    // The catcher collects lines over several drawings, so it is emptied before the next count.
    g.polylines.clear();
    RealTier_draw(*me, g, 1.2, 1.8, 0.0, 50.0, false, nullptr);  // no point inside: one line
    ASSERT_EQ(g.polylines.size(), 1u);
    // At the left edge the curve has risen by a fifth of the way from 10 to 20.
    EXPECT_NEAR(g.polylines[0][0].second, 12.0, 0.01);
}

}  // namespace
