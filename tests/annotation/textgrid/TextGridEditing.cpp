/*
 * Applies edits to small in-memory grids and compares the result with a compact textual
 * description, or a refused edit with its exact error line. Refusals go through a shared error
 * buffer, which has to be emptied before an edit whose message is checked. The remaining tests
 * cover splitting and joining texts, a long random run, extraction of a part, changes of the time
 * axis, merging, and counting and converting labels.
 */
#include "annotation/textgrid/TextGridEditing.h"

#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include "annotation/textgrid/Grids.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

/// Tier 1: intervals a b c over 0..3; tier 2: points at 1 and 2.
Owned<TextGrid> abc() {
    return grid(intervalTier({{0, 1, "a"}, {1, 2, "b"}, {2, 3, "c"}}), pointTier(0, 3, {{1, "p"}, {2, "q"}}));
}

TEST(TextGridEditing, RefusedEditsLeaveTheGridAsItWasWithOneLine) {
    // Holds the edit as a function, so that the loop can run it on a grid of its own; the message
    // is stored without its final newline.
    struct Case {
        std::function<bool(TextGrid &)> edit;
        const char *message;
    };
    // The two edges of an interval tier behave differently for the two boundary edits. Insertion
    // finds a boundary already present at both 0.0 and 3.0, whereas removal reports 0.0 as the
    // left edge and 3.0 as a time without a boundary.
    const std::vector<Case> cases{
        {[](TextGrid &me) { return TextGrid_insertBoundary(me, 3, 0.5); },
         "Cannot add a boundary on tier 3, because that tier does not exist."},
        {[](TextGrid &me) { return TextGrid_insertBoundary(me, 2, 0.5); },
         "Cannot add a boundary on tier 2, because that tier is not an interval tier."},
        {[](TextGrid &me) { return TextGrid_insertBoundary(me, 1, 0.0); },
         "Cannot add a boundary at 0.000000 seconds, because there is already a boundary there."},
        {[](TextGrid &me) { return TextGrid_insertBoundary(me, 1, 3.0); },
         "Cannot add a boundary at 3.000000 seconds, because there is already a boundary there."},
        {[](TextGrid &me) { return TextGrid_insertBoundary(me, 1, 3.5); },
         "Cannot add a boundary at 3.500000 seconds, because this is outside the time domain of the intervals."},
        {[](TextGrid &me) { return TextGrid_removeBoundaryAtTime(me, 0, 1.0); },
         "Cannot remove a boundary from tier 0, because that tier does not exist."},
        {[](TextGrid &me) { return TextGrid_removeBoundaryAtTime(me, 2, 1.0); },
         "Cannot remove a boundary from tier 2, because that tier is not an interval tier."},
        {[](TextGrid &me) { return TextGrid_removeBoundaryAtTime(me, 1, 1.5); },
         "Cannot remove a boundary at 1.500000 seconds, because there is no boundary there."},
        // The end of the tier is no boundary between two intervals.
        {[](TextGrid &me) { return TextGrid_removeBoundaryAtTime(me, 1, 3.0); },
         "Cannot remove a boundary at 3.000000 seconds, because there is no boundary there."},
        {[](TextGrid &me) { return TextGrid_removeBoundaryAtTime(me, 1, 0.0); },
         "Cannot remove a boundary at 0.000000 seconds, because this is at the left edge of the tier."},
        {[](TextGrid &me) { return TextGrid_setIntervalText(me, 9, 1, "x"); },
         "Cannot modify tier 9, because that tier does not exist."},
        {[](TextGrid &me) { return TextGrid_setIntervalText(me, 2, 1, "x"); },
         "Cannot modify tier 2, because that tier is not an interval tier."},
        {[](TextGrid &me) { return TextGrid_setIntervalText(me, 1, 4, "x"); },
         "Cannot modify interval 4 on tier 1, because that interval does not exist."},
        {[](TextGrid &me) { return TextGrid_insertPoint(me, 3, 1.5, "x"); },
         "Cannot add a point on tier 3, because that tier does not exist."},
        {[](TextGrid &me) { return TextGrid_insertPoint(me, 1, 1.5, "x"); },
         "Cannot add a point on tier 1, because that tier is not a point tier."},
        {[](TextGrid &me) { return TextGrid_insertPoint(me, 2, 2.0, "x"); },
         "Cannot add a point at 2.000000 seconds, because there is already a point there."},
        {[](TextGrid &me) { return TextGrid_insertPoint(me, 2, NUMundefined, "x"); },
         "Cannot add a point at an undefined time."},
        {[](TextGrid &me) { return TextGrid_setPointText(me, 1, 1, "x"); },
         "Cannot modify tier 1, because that tier is not a point tier."},
        {[](TextGrid &me) { return TextGrid_setPointText(me, 2, 0, "x"); },
         "Cannot modify point 0 on tier 2, because that point does not exist."},
        {[](TextGrid &me) { return TextGrid_renameTier(me, 3, "x"); },
         "TextGrid_renameTier: Tier number (3) should not be larger than the number of tiers (2)."},
    };
    for (const Case &c : cases) {
        auto me = abc();
        // Emptied here so that the text taken below can only come from this edit.
        Melder_clearError();
        EXPECT_FALSE(c.edit(*me)) << c.message;
        // The comparison is exact, so a second line on the error stack would fail it too.
        EXPECT_EQ(takeError(), std::string(c.message) + "\n");
        // Compared with a newly built grid, because the edit had the only other one in its hands.
        EXPECT_TRUE(Data_equal(*me, *abc())) << c.message;
    }
}

TEST(TextGridEditing, BoundariesSplitAndJoinTexts) {
    // An absent text differs from an empty one: describe writes the absent text as "~" and the
    // empty one as nothing after the colon.
    auto me = grid(intervalTier({{0, 1, "ab"}, {1, 2, "cd"}, {2, 3, std::nullopt}, {3, 4, "ef"}, {4, 5, "gh"}}));
    // The left part, 0 to 0.25, keeps "ab"; the new right part, 0.25 to 1, starts with an empty
    // text.
    ASSERT_TRUE(TextGrid_insertBoundary(*me, 1, 0.25));
    EXPECT_EQ(describe(*me->intervalTier(1)), "0-0.25:ab 0.25-1: 1-2:cd 2-3:~ 3-4:ef 4-5:gh");
    // Undoes the split: "ab" joined with the empty text is "ab" again, which the next removal
    // needs to give "abcd".
    ASSERT_TRUE(TextGrid_removeBoundaryAtTime(*me, 1, 0.25));
    ASSERT_TRUE(TextGrid_removeBoundaryAtTime(*me, 1, 1.0));  // ab + cd
    ASSERT_TRUE(TextGrid_removeBoundaryAtTime(*me, 1, 3.0));  // absent + ef
    EXPECT_EQ(describe(*me->intervalTier(1)), "0-2:abcd 2-4:ef 4-5:gh");
    // The joins have renumbered the tier, so interval 3 is now the one from 4 to 5 s. Its "gh"
    // becomes absent, to try the join with the absent text on the right; the join at 3.0 had it on
    // the left.
    ASSERT_TRUE(TextGrid_setIntervalText(*me, 1, 3, std::nullopt));
    ASSERT_TRUE(TextGrid_removeBoundaryAtTime(*me, 1, 4.0));  // ef + absent
    EXPECT_EQ(describe(*me->intervalTier(1)), "0-2:abcd 2-5:ef");
}

TEST(TextGridEditing, NoBoundaryGoesWhereNoIntervalReaches) {
    // A part taken beyond the end of the grid: the tier runs to 2 s, its intervals to 1 s.
    auto me = TextGrid_extractPart(*grid(intervalTier({{0, 0.5, "a"}, {0.5, 1, "b"}})), 0.0, 2.0, true);
    // 2.0 is the end of the tier but not of an interval, and 1.5 lies in the stretch without
    // intervals. Both must be refused, since there is no interval there to split.
    for (double t : {2.0, 1.5}) {
        Melder_clearError();
        EXPECT_FALSE(TextGrid_insertBoundary(*me, 1, t)) << t;
        EXPECT_NE(takeError().find("outside the time domain of the intervals"), std::string::npos) << t;
    }
    EXPECT_EQ(describe(*me->intervalTier(1)), "0-0.5:a 0.5-1:b");
    // A tier whose intervals stop before its own end still counts as consistent.
    EXPECT_TRUE(me->isConsistent());
}

TEST(TextGridEditing, RandomEditsKeepTiersSortedAndGapless) {
    auto me = grid(intervalTier({{0, 10, "start"}}), pointTier(0, 10, {}));
    // A fixed seed makes the sequence of edits repeatable, so that a failing round can be reached
    // again.
    NUMrandomRestart(5);
    for (int i = 0; i < 3000; ++i) {
        // Times on a grid of 0.01 s, so that many edits meet existing boundaries and points.
        const double t = NUMrandomInteger(-50, 1050) * 0.01;
        // The times run from -0.5 to 10.5 s around a domain of 0 to 10 s, and the interval numbers
        // go up to 100 whatever the tier holds. Refusals are therefore part of the run, and the
        // results are discarded on purpose.
        switch (NUMrandomInteger(1, 4)) {
        case 1: (void)TextGrid_insertBoundary(*me, 1, t); break;
        case 2: (void)TextGrid_removeBoundaryAtTime(*me, 1, t); break;
        case 3: (void)TextGrid_insertPoint(*me, 2, t, std::to_string(i)); break;
        default: (void)TextGrid_setIntervalText(*me, 1, NUMrandomInteger(1, 100), std::to_string(i)); break;
        }
        // Drops the message of a refused edit, so that messages do not pile up over the 3000
        // rounds.
        Melder_clearError();
        // Checked after each edit instead of once at the end, so the printed number is that of the
        // first edit that breaks the tier.
        ASSERT_TRUE(isGapless(*me->intervalTier(1))) << i;
    }
    // Guards against a run in which nearly all edits were refused, which would leave the tier
    // gapless without testing much.
    EXPECT_GT(me->intervalTier(1)->numberOfIntervals(), 50);
    EXPECT_TRUE(me->isConsistent());
}

TEST(TextGridEditing, ExtractingAPartClipsTheIntervalsAndKeepsThePointsInside) {
    auto me = grid(intervalTier({{0, 1, "x"}, {1, 1.5, "a"}, {1.5, 3, "b"}}),
                   pointTier(0, 3, {{0.5, "out"}, {1.0, "edge"}, {1.7, "in"}, {2.0, "end"}, {2.5, "out"}}));
    // The last argument keeps the original times when true; when false, the part is moved to start
    // at 0.
    auto kept = TextGrid_extractPart(*me, 1.0, 2.0, true);
    EXPECT_EQ(describe(*kept->intervalTier(1)), "1-1.5:a 1.5-2:b");  // x ends at 1.0 and goes
    EXPECT_EQ(kept->xmin, 1.0);
    EXPECT_EQ(kept->tier(2).xmax, 2.0);
    // Both ends of the range are included for points: 1.0, 1.7 and 2.0 stay, 0.5 and 2.5 go.
    ASSERT_EQ(kept->textTier(2)->numberOfPoints(), 3);
    EXPECT_EQ(kept->textTier(2)->point(1).mark, "edge");
    auto shifted = TextGrid_extractPart(*me, 1.0, 2.0, false);
    EXPECT_EQ(describe(*shifted->intervalTier(1)), "0-0.5:a 0.5-1:b");
    // The point at 2.0 s moves by the start of the range: 2.0 - 1.0 = 1.0.
    EXPECT_EQ(shifted->textTier(2)->point(3).time, 1.0);
    EXPECT_EQ(shifted->xmax, 1.0);
    // An empty range is the whole grid, with its own times.
    EXPECT_TRUE(Data_equal(*TextGrid_extractPart(*me, 2.0, 2.0, false), *me));
}

TEST(TextGridEditing, TimesAreShiftedScaledAndExtended) {
    auto me = grid(intervalTier({{0, 0.5, "a"}, {0.5, 2, "b"}}), pointTier(0, 2, {{1.5, "p"}}));
    // Maps the domain 0 to 2 onto 0 to 1, so times are halved: the boundary at 0.5 goes to 0.25
    // and the point at 1.5 to 0.75. The domains of the tiers have to follow as well.
    TextGrid_scaleTimes(*me, 0.0, 1.0);
    EXPECT_EQ(describe(*me->intervalTier(1)), "0-0.25:a 0.25-1:b");
    EXPECT_EQ(me->textTier(2)->point(1).time, 0.75);
    EXPECT_EQ(me->tier(2).xmax, 1.0);
    TextGrid_scaleTimes(*me, 1.0, 1.0);  // not increasing: refused without a change
    EXPECT_EQ(me->xmax, 1.0);
    // No factor maps a length of 0 onto a length of 1. The point lies outside the domain at a
    // nonzero time, so that a scaling would show.
    auto instant = grid(pointTier(0, 0, {{0.5, "beyond"}}));
    TextGrid_scaleTimes(*instant, 0.0, 1.0);  // nor can a domain of no length be stretched
    EXPECT_EQ(instant->textTier(1)->point(1).time, 0.5);

    // The last argument chooses the side. With 1 the start moves back by 0.5 s to -0.5; with 0,
    // further down, the end moves from 1 to 2. On an interval tier the added stretch becomes an
    // interval with an empty text, which keeps the tier gapless.
    TextGrid_extendTime(*me, -0.5, 1);
    EXPECT_EQ(describe(*me->intervalTier(1)), "-0.5-0: 0-0.25:a 0.25-1:b");
    EXPECT_EQ(me->tier(2).xmin, -0.5);
    TextGrid_extendTime(*me, 1.0, 0);
    EXPECT_EQ(describe(*me->intervalTier(1)), "-0.5-0: 0-0.25:a 0.25-1:b 1-2:");
    EXPECT_TRUE(isGapless(*me->intervalTier(1)));

    // The start is at -0.5 by now, so 0.5 is added to the times: the point goes from 0.75 to 1.25
    // and the end from 2 to 2.5.
    TextGrid_shiftToZero(*me);
    EXPECT_EQ(describe(*me->intervalTier(1)), "0-0.5: 0.5-0.75:a 0.75-1.5:b 1.5-2.5:");
    EXPECT_EQ(me->textTier(2)->point(1).time, 1.25);
    EXPECT_EQ(me->xmin, 0.0);
    EXPECT_EQ(me->xmax, 2.5);
}

TEST(TextGridEditing, TiersAreAddedAndMergedOverTheUnionOfTheDomains) {
    auto first = grid(intervalTier({{0, 1, "a"}}), pointTier(0, 1, {}));
    auto second = grid(intervalTier({{0.5, 2, "b"}}));
    // Plain pointers that own nothing; the two grids must live until the merge has returned.
    const TextGrid *both[] = {first.get(), second.get()};
    auto merged = TextGrids_merge(both);
    // Two tiers from the first grid and then one from the second, which is why "b" is found on
    // tier 3 below.
    ASSERT_EQ(merged->numberOfTiers(), 3);
    EXPECT_EQ(merged->xmin, 0.0);
    EXPECT_EQ(merged->xmax, 2.0);
    EXPECT_EQ(merged->tier(1).xmax, 1.0);  // the tiers keep their domains
    EXPECT_EQ(describe(*merged->intervalTier(3)), "0.5-2:b");
    // Merging leaves its sources as they were.
    EXPECT_EQ(first->numberOfTiers(), 2);
    // An empty list has no domain to take, so the result is null and an error is left.
    EXPECT_FALSE(TextGrids_merge({}));
    EXPECT_EQ(takeError(), "Cannot merge zero TextGrid objects.\n");
}

TEST(TextGridEditing, LabelsAreCountedAndTextsConverted) {
    // The hexadecimal escape in the second mark ends at "l", which is no hexadecimal digit, so it
    // stands for the single byte F6.
    auto me = grid(intervalTier({{0, 1, ""}, {1, 2, std::nullopt}, {2, 3, "a"}, {3, 4, ""}, {4, 5, "a "}}),
                   pointTier(0, 5, {{1, "a"}, {2, "K\xF6ln"}}));
    // Counts the two empty texts but not the absent one.
    EXPECT_EQ(TextGrid_countLabels(*me, 1, ""), 2);
    // The whole text has to match: "a " with its trailing space is not counted.
    EXPECT_EQ(TextGrid_countLabels(*me, 1, "a"), 1);
    EXPECT_EQ(TextGrid_countLabels(*me, 2, "a"), 1);
    // A tier number outside the grid gives a count of 0.
    EXPECT_EQ(TextGrid_countLabels(*me, 3, "a"), 0);
    EXPECT_EQ(TextGrid_countLabels(*me, -1, "a"), 0);

    // Replaces the byte F6 by a backslash sequence of plain characters, and nativizing turns it
    // back. A text without such bytes, or an absent one, passes through unchanged.
    TextGrid_genericize(*me);
    EXPECT_EQ(me->textTier(2)->point(2).mark, "K\\o\"ln");
    EXPECT_EQ(me->intervalTier(1)->interval(5).text, "a ");
    EXPECT_EQ(me->intervalTier(1)->interval(2).text, std::nullopt);
    TextGrid_nativize(*me);
    EXPECT_EQ(me->textTier(2)->point(2).mark, "K\xF6ln");
}

}  // namespace
