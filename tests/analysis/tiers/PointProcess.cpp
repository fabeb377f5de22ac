/*
 * Checks a list of time points, kept in ascending order over a domain, from building and searching
 * it to measuring, storing and drawing it. The helpers points and timesOf stand at the two ends of
 * a typical test: one builds the process by single insertions, the other copies its times out for
 * exact comparison. Indices into a process count from 1, and the pair 0, 0 given as a time range
 * stands for the whole domain. Error text is state shared by the whole program, so the fixture
 * clears it around the tests, and a test that provokes a failure reads or clears the text before
 * the next check depends on it.
 */
#include "analysis/tiers/PointProcess.h"

#include "analysis/tiers/Jitter.h"
#include "graphics/Primitives.h"
#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Random.h"
#include "sys/oo/TextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Results are compared with this by ==, so it has to be a value that equals itself, which a NaN
// does not.
constexpr double _ = NUMundefined;

// A message left behind by one test would satisfy or spoil the search for a message in the next,
// so the text is cleared on both sides of a test.
struct PointProcessTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

// Adds the times singly, so they may be listed in any order and equal times are kept. The 1 handed
// to the constructor is neither a point count nor a limit: four times give nt = 4. A failed
// insertion is reported but does not stop the test, and the process comes back without that point.
Owned<PointProcess> points(double xmin, double xmax, std::initializer_list<double> times) {
    auto me = PointProcess_create(xmin, xmax, 1);
    for (double t : times)
        EXPECT_TRUE(PointProcess_addPoint(*me, t));
    return me;
}

// Copies the times into a vector that compares element by element with ==. The copy counts from 0
// while the process counts from 1, so element 2 of the copy is t[3].
std::vector<double> timesOf(const PointProcess &me) {
    return {me.t.begin(), me.t.end()};
}

TEST_F(PointProcessTest, SearchesByBisection) {
    auto me = points(0.0, 10.0, {1.0, 2.0, 4.0, 8.0});
    // Expected 1-based indices for one search time. A low of 0 says that no point lies at or
    // before t, a high of 5 (nt + 1) that none lies at or after it, and a found of 0 that no point
    // has exactly that time. For t = 5 the neighbours are 4.0 (index 3) and 8.0 (index 4); the
    // distances 1 and 3 make 3 the nearest.
    struct Case {
        double t;
        long low, high, nearest, found;
    };
    const Case cases[] = {
        {0.5, 0, 1, 1, 0}, {1.0, 1, 1, 1, 1}, {3.0, 2, 3, 3, 0},  // halfway goes to the later point
        {4.0, 3, 3, 3, 3}, {5.0, 3, 4, 3, 0}, {8.0, 4, 4, 4, 4}, {9.0, 4, 5, 4, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PointProcess_getLowIndex(*me, c.t), c.low) << c.t;
        EXPECT_EQ(PointProcess_getHighIndex(*me, c.t), c.high) << c.t;
        EXPECT_EQ(PointProcess_getNearestIndex(*me, c.t), c.nearest) << c.t;
        EXPECT_EQ(PointProcess_findPoint(*me, c.t), c.found) << c.t;
    }
    long imin, imax;
    // The window is closed at both ends: 1.5..8.0 takes in 2, 4 and the point at 8.0 itself, so
    // the count is 4 - 2 + 1 = 3.
    EXPECT_EQ(PointProcess_getWindowPoints(*me, 1.5, 8.0, imin, imax), 3);
    EXPECT_EQ(imin, 2);
    EXPECT_EQ(imax, 4);
    // The interval is the distance between the points on either side: 3.0 lies between 2.0 and
    // 4.0. After the last point there is no right-hand side, so 8.5 gives the undefined value.
    EXPECT_EQ(PointProcess_getInterval(*me, 3.0), 2.0);
    EXPECT_EQ(PointProcess_getInterval(*me, 8.5), _);
    // Without points the high index is 0 as well, not nt + 1 = 1, so a caller cannot tell "after
    // the last point" from it here.
    auto empty = PointProcess_create(0.0, 1.0, 0);
    EXPECT_EQ(PointProcess_getLowIndex(*empty, 0.5), 0);
    EXPECT_EQ(PointProcess_getHighIndex(*empty, 0.5), 0);
    EXPECT_EQ(PointProcess_getNearestIndex(*empty, 0.5), 0);
    EXPECT_EQ(PointProcess_getWindowPoints(*empty, 0.0, 1.0, imin, imax), 0);
}

TEST_F(PointProcessTest, InsertsInOrderAndRemovesByIndexOrTime) {
    auto me = points(0.0, 1.0, {0.5, 0.2, 0.9, 0.2});
    // The second 0.2 is kept beside the first: insertion sorts but does not remove duplicates.
    EXPECT_EQ(timesOf(*me), (std::vector{0.2, 0.2, 0.5, 0.9}));
    EXPECT_FALSE(PointProcess_addPoint(*me, NUMundefined));
    EXPECT_NE(Melder_getError().find("Cannot add a point at an undefined time."), std::string::npos);
    PointProcess_removePointsBetween(*me, 0.6, 0.1);  // reversed: nothing
    EXPECT_EQ(me->nt, 4);
    // 0.6 lies 0.1 from the point at 0.5 and 0.3 from the one at 0.9, so 0.5 goes. The time need
    // not match a point.
    PointProcess_removePointNear(*me, 0.6);
    EXPECT_EQ(timesOf(*me), (std::vector{0.2, 0.2, 0.9}));
    // The index range is cut to the points that exist: -5..2 becomes 1..2 and takes both points at
    // 0.2.
    PointProcess_removePoints(*me, -5, 2);
    EXPECT_EQ(timesOf(*me), (std::vector{0.9}));
    // Index 2 lies past the single point left, so there is nothing to remove. The range 0.9..0.9
    // has zero length but includes its ends, and so takes the last point.
    PointProcess_removePoint(*me, 2);
    PointProcess_removePointsBetween(*me, 0.9, 0.9);
    EXPECT_EQ(me->nt, 0);
}

// The bulk insertion has to give the same list as inserting the times singly. The input overlaps
// the existing points on purpose: 0.3 is there once and is added twice, so it ends up three times
// among 4 + 5 = 9 points.
TEST_F(PointProcessTest, MergesSortedTimesAsSingleInsertionsWould) {
    const std::vector<double> added{0.1, 0.3, 0.3, 0.6, 1.2};
    auto merged = points(0.0, 2.0, {0.2, 0.3, 0.5, 1.0});
    // The copy is taken before the merge, so that both ways start from the same four points.
    auto oneByOne = Data_copy(*merged);
    ASSERT_TRUE(PointProcess_addPoints(*merged, ArrayView<const double>(added.data(), std::ssize(added))));
    for (double t : added)
        ASSERT_TRUE(PointProcess_addPoint(*oneByOne, t));
    EXPECT_EQ(timesOf(*merged), timesOf(*oneByOne));
    EXPECT_EQ(merged->nt, 9);
    const std::vector<double> undefined{0.4, _};
    // The undefined time comes second, after a valid 0.4, yet the count stays 9: a refused list
    // adds none of its times.
    EXPECT_FALSE(PointProcess_addPoints(*merged, ArrayView<const double>(undefined.data(), 2)));
    EXPECT_EQ(merged->nt, 9);
}

TEST_F(PointProcessTest, CombinesProcessesByExactTimes) {
    // The second process has points at 0.1000000001 and 0.3 before its own start of 0.5; insertion
    // does not confine times to the domain.
    auto me = points(0.0, 1.0, {0.1, 0.3, 0.5}), thee = points(0.5, 2.0, {0.1000000001, 0.3, 1.5});
    // A union keeps the points of both sides, so the shared 0.3 appears twice, and its domain runs
    // from the earlier start to the later end.
    auto both = PointProcesses_union(*me, *thee);
    EXPECT_EQ(timesOf(*both), (std::vector{0.1, 0.1000000001, 0.3, 0.3, 0.5, 1.5}));
    EXPECT_EQ(both->xmin, 0.0);
    EXPECT_EQ(both->xmax, 2.0);
    // Times match by equality without tolerance: 0.1 and 0.1000000001 are different points. The
    // domain is the overlap 0.5..1.0, but the common point 0.3 is kept although it lies outside
    // it.
    auto common = PointProcesses_intersection(*me, *thee);
    EXPECT_EQ(timesOf(*common), (std::vector{0.3}));
    EXPECT_EQ(common->xmin, 0.5);
    EXPECT_EQ(common->xmax, 1.0);
    // Removes from the first process the times that the second has too, here 0.3. The near miss at
    // 0.1000000001 leaves 0.1 in place.
    auto mine = PointProcesses_difference(*me, *thee);
    EXPECT_EQ(timesOf(*mine), (std::vector{0.1, 0.5}));
    // Disjoint domains give a domain of zero length, which a file can hold.
    auto later = points(3.0, 4.0, {3.5});
    // The later start is 3 and the earlier end is 1, which would run backwards; the end is raised
    // to the start, giving 3..3.
    auto none = PointProcesses_intersection(*me, *later);
    EXPECT_EQ(none->nt, 0);
    EXPECT_EQ(none->xmin, 3.0);
    EXPECT_EQ(none->xmax, 3.0);
    EXPECT_TRUE(none->isConsistent());
}

TEST_F(PointProcessTest, FillsRangesAndUnvoicedStretches) {
    auto me = PointProcess_create(0.0, 0.035, 1);
    // 0.035 / 0.01 = 3.5, so three whole periods fit. They take 0.03 s, and half of the remaining
    // 0.005 s goes before them and half after, with the points themselves in the first 0.0025 s
    // and then 0.01 s apart.
    ASSERT_TRUE(PointProcess_fill(*me, 0.0, 0.0, 0.01));  // the whole domain
    ASSERT_EQ(me->nt, 3);
    EXPECT_NEAR(me->t[1], 0.0025, 1e-15);
    EXPECT_NEAR(me->t[3], 0.0225, 1e-15);
    EXPECT_FALSE(PointProcess_fill(*me, 0.0, 1.0, 0.0));
    Melder_clearError();

    // A pulse at the very start leaves no stretch before it, which must not fill the whole domain.
    auto voiced = points(0.0, 0.1, {0.0, 0.01, 0.02});
    // The pulses lie 0.01 s apart, less than the largest voiced distance, so the space between
    // them stays as it is. Equal ends mean the whole domain to a fill, as above, so the empty
    // stretch 0..0 before the first pulse has to be skipped.
    ASSERT_TRUE(PointProcess_voice(*voiced, 0.01, 0.02000000001));
    const std::vector<double> times = timesOf(*voiced);
    ASSERT_EQ(times.size(), 10u);  // 0, 0.01, 0.02, then 7 points over 0.025..0.1
    EXPECT_EQ(times[2], 0.02);
    // The stretch starts 5 ms after the last pulse, at 0.025. Seven periods take 0.07 of its 0.075
    // s, and half the rest puts the first new point at 0.0275.
    EXPECT_NEAR(times[3], 0.025 + 0.5 * (0.075 - 0.07), 1e-12);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    auto gap = points(0.0, 0.1, {0.02, 0.03, 0.08, 0.09});
    // The long gap starts at 0.03 + 0.005 and ends at the next pulse: 0.045 s hold four whole
    // periods. After 0.09 the stretch 0.095..0.1 is half a period long and gets no point.
    ASSERT_TRUE(PointProcess_voice(*gap, 0.01, 0.02000000001));
    EXPECT_EQ(gap->nt, 4 + 2 + 4);  // two before 0.02, four in 0.035..0.08, none within 5 ms of the end
    auto nearTheEnd = points(0.0, 0.1, {0.0, 0.01, 0.097});  // 5 ms after the last pulse lies beyond the end
    ASSERT_TRUE(PointProcess_voice(*nearTheEnd, 0.01, 0.02000000001));
    // 0.097 - 0.015 = 0.082 s, which is eight whole periods. After the last pulse the stretch
    // would begin at 0.102, past the end at 0.1.
    EXPECT_EQ(nearTheEnd->nt, 3 + 8);  // only 0.015..0.097 is filled
}

TEST_F(PointProcessTest, FillsOnlyWhereThePeriodTellsTimesApart) {
    // Near 1e15 s doubles lie 0.125 s apart, near 9.3e18 s 1024 s: points 10 ms apart would heap up on one time.
    for (const double start : {1e15, -1e15, 9.3e18}) {
        // A domain of 4096 s keeps its start, middle and end distinct even at the largest of these
        // times, so the refusal comes from the period and not from a collapsed domain.
        auto me = points(start, start + 4096.0, {start + 2048.0});
        EXPECT_FALSE(PointProcess_fill(*me, 0.0, 0.0, 0.01)) << start;
        // Taking the message also removes it, so the second look below cannot be satisfied by the
        // text of the first refusal.
        EXPECT_NE(takeError().find("is finer than times near"), std::string::npos);
        EXPECT_FALSE(PointProcess_voice(*me, 0.01, 0.02)) << start;
        EXPECT_NE(takeError().find("is finer than times near"), std::string::npos);
        // Both refusals come before the first insertion: the single point is still alone.
        EXPECT_EQ(me->nt, 1);
    }
    // Before 2^31 s they lie 0.5 µs apart, and the stretches are filled as near 0.
    auto early = points(-2147483649.0, -2147483648.0, {-2147483648.5});
    ASSERT_TRUE(PointProcess_voice(*early, 0.01, 0.02));
    // The 0.5 s before the pulse hold 50 periods. After it the stretch starts 5 ms later, and
    // 0.495 s hold 49.
    EXPECT_EQ(early->nt, 1 + 50 + 49);
    // The times are rounded to steps of about 0.5 µs, so a distance can be off by that much and
    // the tolerance must be wider than near zero.
    EXPECT_NEAR(early->t[3] - early->t[2], 0.01, 1e-6);
    // A period longer than the voiced distance fills each unvoiced stretch once.
    auto sparse = points(0.0, 1.0, {0.5});
    // The stretch 0..0.5 is 2.5 periods long and 0.505..1 a little under 2.5, so both get two
    // points.
    ASSERT_TRUE(PointProcess_voice(*sparse, 0.2, 0.02));
    EXPECT_EQ(timesOf(*sparse).size(), 1u + 2 + 2);
}

// Interval i runs from t[i] to t[i + 1]. The numbers after the index are the shortest period, the
// longest period and the largest ratio allowed between neighbouring intervals.
TEST_F(PointProcessTest, CountsPeriodsWithinTheirLimits) {
    auto me = points(0.0, 1.0, {0.0, 0.005, 0.015, 0.020, 0.029, 0.054});
    // 5, 10, 5, 9, 25 ms: 10 ms between 5 and 5 differs by factor 2 from both; between 5 and 9 it fits one.
    EXPECT_TRUE(PointProcess_isPeriod(*me, 1, 0.0001, 0.02, 1.3));
    // The ratio is 10 / 5 = 2 on both sides, above 1.3.
    EXPECT_FALSE(PointProcess_isPeriod(*me, 2, 0.0001, 0.02, 1.3));
    EXPECT_FALSE(PointProcess_isPeriod(*me, 5, 0.0001, 0.02, 1.3));  // 25 ms is too long
    auto fitting = points(0.0, 1.0, {0.0, 0.005, 0.015, 0.024});
    // One fitting neighbour is enough: 10 / 5 is too large, but 10 / 9 is about 1.11.
    EXPECT_TRUE(PointProcess_isPeriod(*fitting, 2, 0.0001, 0.02, 1.3));
    auto equal = points(0.0, 1.0, {0.3, 0.3, 0.8});
    EXPECT_TRUE(PointProcess_isPeriod(*equal, 1, 0.0, 0.0, 1.3));  // no limits, not even to zero length
    EXPECT_FALSE(PointProcess_isPeriod(*equal, 1, 0.0001, 0.02, 1.3));
    // Interval 3 would need a fourth point, so it is no period even without limits.
    EXPECT_FALSE(PointProcess_isPeriod(*equal, 3, 0.0, 0.0, 1.3));

    // Of 5, 10, 5, 9 and 25 ms only the first 5 ms fits a neighbour.
    EXPECT_EQ(PointProcess_getNumberOfPeriods(*me, 0, 0, 0.0001, 0.02, 1.3), 1);
    EXPECT_EQ(PointProcess_getMeanPeriod(*me, 0, 0, 0.0001, 0.02, 1.3), 0.005);
    // The standard deviation needs two periods, while a mean is defined from one.
    EXPECT_EQ(PointProcess_getStdevPeriod(*me, 0, 0, 0.0001, 0.02, 1.3), _);
    auto regular = points(0.0, 1.0, {0.0, 0.010, 0.021, 0.030});
    // Intervals of 10, 11 and 9 ms: the mean is 10 ms, and the squared deviations 0, 1 and 1
    // divided by 3 - 1 give a standard deviation of 1 ms.
    EXPECT_EQ(PointProcess_getNumberOfPeriods(*regular, 0, 0, 0.0001, 0.02, 1.3), 3);
    EXPECT_NEAR(PointProcess_getMeanPeriod(*regular, 0, 0, 0.0001, 0.02, 1.3), 0.010, 1e-15);
    EXPECT_NEAR(PointProcess_getStdevPeriod(*regular, 0, 0, 0.0001, 0.02, 1.3), 0.001, 1e-15);
    // The range 0..0.004 holds a single point and so no complete interval. The range 0..0.006
    // below holds two points, hence one period and still no standard deviation.
    EXPECT_EQ(PointProcess_getNumberOfPeriods(*me, 0.0, 0.004, 0.0, 0.0, 1.3), 0);
    EXPECT_EQ(PointProcess_getMeanPeriod(*me, 0.0, 0.004, 0.0, 0.0, 1.3), _);
    EXPECT_EQ(PointProcess_getStdevPeriod(*me, 0.0, 0.006, 0.0, 0.0, 1.3), _);
}

TEST_F(PointProcessTest, MeasuresJitter) {
    // Periods of 10, 12 and 10 ms: the mean absolute difference 2 ms over a mean period of 10.667 ms.
    auto me = points(0.0, 1.0, {0.0, 0.010, 0.022, 0.032});
    EXPECT_NEAR(PointProcess_getJitter_local(*me, 0, 0, 0.0001, 0.02, 1.3), 0.1875, 1e-12);
    EXPECT_NEAR(PointProcess_getJitter_local_absolute(*me, 0, 0, 0.0001, 0.02, 1.3), 0.002, 1e-15);
    // Compares the middle period of three with their mean: 12 - 10.667 = 1.333 ms, divided by the
    // mean period, is 0.125.
    EXPECT_NEAR(PointProcess_getJitter_rap(*me, 0, 0, 0.0001, 0.02, 1.3), (0.002 - 0.002 / 3) / (0.032 / 3), 1e-12);
    EXPECT_NEAR(PointProcess_getJitter_ddp(*me, 0, 0, 0.0001, 0.02, 1.3),
                3.0 * PointProcess_getJitter_rap(*me, 0, 0, 0.0001, 0.02, 1.3), 1e-15);
    // This measure needs five periods in a row, and there are three.
    EXPECT_EQ(PointProcess_getJitter_ppq5(*me, 0, 0, 0.0001, 0.02, 1.3), _);
    auto regular = points(0.0, 1.0, {0.0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06});
    EXPECT_NEAR(PointProcess_getJitter_local(*regular, 0, 0, 0.0001, 0.02, 1.3), 0.0, 1e-12);
    EXPECT_NEAR(PointProcess_getJitter_ppq5(*regular, 0, 0, 0.0001, 0.02, 1.3), 0.0, 1e-12);
    // A period of 25 ms spoils every window that holds it, unless there are no limits.
    auto longPeriod = points(0.0, 1.0, {0.0, 0.010, 0.035, 0.045});
    // With periods of 10, 25 and 10 ms, both pairs hold the long one, so nothing is left to
    // average. Without limits the differences are 15 and 15 ms.
    EXPECT_EQ(PointProcess_getJitter_local(*longPeriod, 0, 0, 0.0001, 0.02, 1.3), _);
    EXPECT_NEAR(PointProcess_getJitter_local_absolute(*longPeriod, 0, 0, 0.0, 0.0, 1.3), 0.015, 1e-15);
    // Periods of 10, 11, 10, 25, 10, 12, 10, 11, 10, 11, 10, 12, 10 ms: the 25 ms period spoils 2 of the 12 pairs,
    // 3 of the 11 triples and 4 of the 9 quintuples; the divisors count only the windows that are left.
    // local: 14 ms / 10; rap: (4 x 2/3 + 2 x 4/3 + 2 x 1) ms / 8; ppq5: (0.6 + 0.2 + 0.4 + 0.2 + 0.6) ms / 5.
    auto spoiled = points(
        0.0, 1.0, {0.0, 0.010, 0.021, 0.031, 0.056, 0.066, 0.078, 0.088, 0.099, 0.109, 0.120, 0.130, 0.142, 0.152});
    // The relative measures are multiplied by this mean to get back to seconds. It leaves out the
    // 25 ms period: 127 ms over 12 periods, about 10.583 ms.
    const double meanPeriod = PointProcess_getMeanPeriod(*spoiled, 0, 0, 0.0001, 0.02, 1.3);
    EXPECT_NEAR(PointProcess_getJitter_local_absolute(*spoiled, 0, 0, 0.0001, 0.02, 1.3), 0.0014, 1e-15);
    EXPECT_NEAR(PointProcess_getJitter_rap(*spoiled, 0, 0, 0.0001, 0.02, 1.3) * meanPeriod, 0.011 / 12, 1e-15);
    EXPECT_NEAR(PointProcess_getJitter_ppq5(*spoiled, 0, 0, 0.0001, 0.02, 1.3) * meanPeriod, 0.0004, 1e-15);
}

TEST_F(PointProcessTest, DrawsAPoissonProcess) {
    NUMrandom_initWithSeed(5);
    auto me = PointProcess_createPoissonProcess(1.0, 11.0, 100.0);
    ASSERT_TRUE(me);
    // 10 s at 100 points per second give 1000 points on average with a standard deviation of about
    // 32, so 150 leaves wide room.
    EXPECT_NEAR(me->nt, 1000, 150);
    EXPECT_TRUE(std::is_sorted(me->t.begin(), me->t.end()));
    EXPECT_GE(me->t[1], 1.0);
    EXPECT_LT(me->t[me->nt], 11.0);
    EXPECT_FALSE(PointProcess_createPoissonProcess(2.0, 1.0, 100.0));
    EXPECT_NE(Melder_getError().find("Finishing time (1) should not be less than starting time (2)."),
              std::string::npos);
}

TEST_F(PointProcessTest, RoundTripsThroughFilesAndRefusesDisorder) {
    auto me = points(0.0, 1.0, {0.25, 0.5});
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    // Two domain ends of 8 bytes, a count of 4 bytes and two times of 8 bytes: 36 bytes.
    EXPECT_EQ(binary.contents().size(), 2 * 8 + 4 + 2 * 8u);
    EXPECT_NE(text.contents().find("nt = 2 \nt []: \n    t [1] = 0.25 \n"), std::string::npos) << text.contents();
    PointProcess fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    // The numbers are the start, the end, the count and then the times. The first text has its
    // times in falling order, which would break the searches by bisection; the second has an
    // undefined time.
    for (const char *bad : {"0 1 2 0.5 0.25", "0 1 1 --undefined--"}) {
        MemoryFile file(bad);
        PointProcess pp;
        EXPECT_FALSE(Data_readAscii(pp, file.stream, 0)) << bad;
        Melder_clearError();
    }
    MemoryFile empty("0 1 0");
    PointProcess pp;
    EXPECT_TRUE(Data_readAscii(pp, empty.stream, 0));
    // A process read with no points must still be able to grow.
    EXPECT_TRUE(PointProcess_addPoint(pp, 0.5));
}

TEST_F(PointProcessTest, EveryFormRefusesACountThatTheTimesAfterItBelie) {
    auto me = points(0.0, 1.0, {0.25, 0.5});
    for (const char *form : {"text", "short text", "binary"}) {
        const bool binary = std::string_view(form) == "binary";
        MemoryFile file;
        if (binary) {
            ASSERT_TRUE(Data_writeBinary(*me, file.stream));
        } else {
            // Writes the two text forms through the same field visitor: the flag is true for the
            // labelled form and false for the short one.
            TextWriter writer(file.stream, std::string_view(form) == "text", 0);
            me->visitFields(writer);
        }
        std::string bytes = file.contents();
        // Reads from a fresh file and into a fresh process, so one attempt leaves nothing for the
        // next. A read that succeeds must also give back the original.
        auto read = [&](const std::string &contents) {
            MemoryFile in;
            in.replace(contents);
            PointProcess pp;
            const bool ok = binary ? Data_readBinary(pp, in.stream, 0) : Data_readAscii(pp, in.stream, 0);
            EXPECT_TRUE(!ok || Data_equal(pp, *me)) << form;
            return ok;
        };
        // The untouched bytes must be readable first; otherwise the refusal below would prove
        // nothing about the count.
        EXPECT_TRUE(read(bytes)) << form << Melder_getError();
        // The domain fills bytes 0..15 and the count 16..19, so byte 19 is the lowest of the count
        // and turns 2 into 3. In the text forms the first character 2 is the count, since the
        // domain is 0 and 1 and the times follow.
        if (binary)
            bytes[19] = 3;  // the count, big-endian after the domain
        else
            bytes.replace(bytes.find('2'), 1, "3");
        EXPECT_FALSE(read(bytes)) << form;
        EXPECT_NE(Melder_getError().find("Early end of file"), std::string::npos) << form << Melder_getError();
        Melder_clearError();
    }
    // A count that is not the times' own is not written, nor taken for equal.
    me->nt = 3;
    MemoryFile file;
    EXPECT_FALSE(Data_writeAscii(*me, file.stream));
    EXPECT_NE(Melder_getError().find("\"t\" holds the elements 1..2, not the 1..3"), std::string::npos);
    Melder_clearError();
    // Comparing the process with itself rules out a difference in values: the mismatch between nt
    // and the two stored times alone makes the answer false.
    EXPECT_FALSE(Data_equal(*me, *me));
}

TEST_F(PointProcessTest, WritesTheInfoOfItsTimesAndPeriods) {
    auto me = points(0.0, 1.0, {0.0, 0.010, 0.022, 0.032});
    const messages::Silenced<messages::Information> quietInfo;
    Thing_info(*me);
    const std::string info = Melder_getInfo();
    // The pitch limits are the inverted period limits: 1 / 0.02 s = 50 Hz and 1 / 0.0001 s = 10000
    // Hz.
    EXPECT_NE(info.find("Time domain: from 0 to 1 seconds.\nNumber of times: 4\nFirst time: 0 seconds.\nLast time: "
                        "0.032 seconds.\nPeriods between 0.1 ms and 20 ms (pitch between 50 and 10000 Hz),\nwith a "
                        "maximum \"period factor\" of 1.3:\n     Number of periods: 3\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("     Jitter (local): 18.750%\n"), std::string::npos) << info;
    EXPECT_NE(info.find("All periods:\n     Number of periods: 3\n"), std::string::npos);
    EXPECT_NE(info.find("     Jitter (local, absolute): 2000.000000E-6 seconds\n"), std::string::npos) << info;
}

}  // namespace

namespace {

TEST_F(PointProcessTest, DrawsAVerticalLineAtEveryPointInTheRange) {
    auto me = points(0.0, 1.0, {0.1, 0.5, 0.9});
    DrawingCatcher g;
    // The window 0.2..1.0 leaves out the point at 0.1, so two lines remain, running from -1 to 1
    // at their times.
    PointProcess_draw(*me, g, 0.2, 1.0, false);
    ASSERT_EQ(g.polylines.size(), 2u);
    EXPECT_NEAR(g.polylines[0][0].first, 0.5, 1e-3);
    EXPECT_NEAR(g.polylines[0][0].second, -1.0, 1e-3);
    EXPECT_NEAR(g.polylines[0][1].second, 1.0, 1e-3);
    EXPECT_EQ(Graphics_getLineType(g), Graphics_DRAWN);
}

}  // namespace
