#pragma once

// Small grids for the tests, written as lists of labelled intervals and points, and the fixture of the file tests.

#include "annotation/Startup.h"
#include "annotation/textgrid/TextGrid.h"
#include "support/TemporaryFolder.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct IntervalItem {
    double xmin, xmax;
    OptionalText text;
};
struct PointItem {
    double time;
    OptionalText mark;
};

inline Owned<IntervalTier> intervalTier(std::initializer_list<IntervalItem> intervals, std::string name = "words") {
    const double xmin = intervals.begin()->xmin, xmax = (intervals.end() - 1)->xmax;
    auto me = IntervalTier_create(xmin, xmax);
    Collection_removeAllItems(me->intervals);
    for (const IntervalItem &interval : intervals)
        IntervalTier_addInterval(*me, interval.xmin, interval.xmax, interval.text);
    Thing_setName(*me, name);
    return me;
}

inline Owned<TextTier> pointTier(double xmin, double xmax, std::initializer_list<PointItem> points,
                                 std::string name = "tones") {
    auto me = TextTier_create(xmin, xmax);
    for (const PointItem &point : points)
        TextTier_addPoint(*me, point.time, point.mark);
    Thing_setName(*me, name);
    return me;
}

/// A grid over the union of the tiers' domains.
inline Owned<TextGrid> grid(std::vector<Owned<Function>> tiers) {
    auto me = TextGrid_create(1e30, -1e30, "", "");
    for (Owned<Function> &tier : tiers) {
        me->xmin = std::min(me->xmin, tier->xmin);
        me->xmax = std::max(me->xmax, tier->xmax);
        Collection_insert(me->tiers, std::move(tier), me->numberOfTiers() + 1);
    }
    return me;
}

template <class... T>
Owned<TextGrid> grid(Owned<T>... tiers) {
    std::vector<Owned<Function>> list;
    (list.push_back(std::move(tiers)), ...);
    return grid(std::move(list));
}

/// The intervals of a tier as "xmin-xmax:text" with "~" for an absent text, and whether they cover the tier.
inline std::string describe(const IntervalTier &tier) {
    std::string text;
    for (long i = 1; i <= tier.numberOfIntervals(); ++i) {
        const TextInterval &interval = tier.interval(i);
        char times[80];
        std::snprintf(times, sizeof times, "%g-%g:", interval.xmin, interval.xmax);
        text += (i > 1 ? " " : "") + std::string(times) + interval.text.value_or("~");
    }
    return text;
}

/// Every interval starts where the previous ends, from the tier's start to its end.
inline bool isGapless(const IntervalTier &tier) {
    const long n = tier.numberOfIntervals();
    if (n == 0 || tier.interval(1).xmin != tier.xmin || tier.interval(n).xmax != tier.xmax)
        return false;
    for (long i = 2; i <= n; ++i)
        if (tier.interval(i).xmin != tier.interval(i - 1).xmax || !(tier.interval(i).xmin < tier.interval(i).xmax))
            return false;
    return true;
}

/// The annotation library started once, an empty error stack, and a folder for the test's files.
class TextGridFileTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool initialised = (Annotation_initLibrary(), true);
        (void)initialised;
    }
    void SetUp() override { Melder_clearError(); }
    MelderFile file(const std::string &name) const { return MelderFile{folder / name}; }
    /// The file "labels" with that text.
    MelderFile fileWith(const std::string &text) const {
        const MelderFile path = file("labels");
        EXPECT_TRUE(MelderFile_writeText(path, text));
        return path;
    }
    TemporaryFolder folder;
};
