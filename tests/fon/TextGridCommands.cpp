/*
 * Runs the TextGrid, IntervalTier and TextTier commands, including those that combine a grid with
 * a Pitch or a Sound, through the object list. Tests create a grid by menu command, make it the
 * selection, act on it and then read the Info text, the error or the new object. Results are
 * appended to the list, so the fixed positions in the tests depend on the order of the commands
 * before them.
 */
#include "fon/TextGridCommands.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/tiers/PointProcess.h"
#include "annotation/textgrid/TextGrid.h"
#include "fon/IntervalTierCommands.h"
#include "fon/TextTierCommands.h"
#include "shell/ObjectList.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TextGridCommands : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        // The tier commands are registered too, because extracting a tier from a grid yields an
        // IntervalTier or a TextTier that later steps act on.
        static const bool registered =
            (lirbo_TextGrid_addNewCommands(), lirbo_TextGrid_addActions(), lirbo_TextGrid_addMultipleClassActions(),
             lirbo_IntervalTier_addActions(), lirbo_IntervalTier_addMultipleClassActions(), lirbo_TextTier_addActions(),
             lirbo_TextGrid_addPitchActions(), true);
        (void)registered;
        silenceMessages();
    }
    // An unchecked cast: the object at this position must be a TextGrid.
    TextGrid &gridAt(long position) { return static_cast<TextGrid &>(*lirbo_object(position).object); }
    /// The Info text of the action, without its newline.
    std::string answer(std::string_view title, std::string_view arguments = {}) {
        // Cleared first, so that a command that writes nothing yields an empty answer instead of
        // the previous one.
        Melder_clearInfo();
        EXPECT_TRUE(action(title, arguments)) << title << " " << arguments << ": " << Melder_getError();
        std::string info = Melder_getInfo();
        if (!info.empty() && info.back() == '\n')
            info.pop_back();
        return info;
    }
    /// Mary and John (interval tiers) and bell (a point tier) over 0..1 s, selected.
    void createMaryJohnBell() {
        // The first list names every tier, the second those that are point tiers. A failing ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_TRUE(menu("Create TextGrid...", "0 1 \"Mary John bell\" bell"));
        lirbo_updateSelection();
    }
};

TEST_F(TextGridCommands, CreationNamesTheGridAfterItsTiersAndRefusesAnEmptyDomain) {
    EXPECT_FALSE(menu("Create TextGrid...", "1 1 \"Mary John bell\" bell"));
    EXPECT_EQ(error(), "Finishing time should be greater than starting time\n");
    createMaryJohnBell();
    ASSERT_EQ(lirbo_numberOfObjects(), 1);
    // The spaces between the tier names become underscores in the object's name.
    EXPECT_EQ(lirbo_object(1).fullName, "TextGrid Mary_John_bell");
    EXPECT_EQ(answer("Get number of tiers"), "3");
    EXPECT_EQ(answer("Is interval tier...", "2"), "1 (yes, tier 2 is an interval tier)");
    EXPECT_EQ(answer("Is interval tier...", "3"), "0 (no, tier 3 is a point tier)");
    EXPECT_EQ(answer("Get tier name...", "3"), "bell");
    EXPECT_EQ(answer("Get finishing time"), "1 seconds");
}

TEST_F(TextGridCommands, QueriesCheckTheTierFirstAndCountLabelsOnAnyTier) {
    createMaryJohnBell();
    struct Case {
        const char *title, *arguments, *message;
    };
    // Interval 9 on tier 3 draws the message about the kind of tier, so that is checked before the
    // number. Tier 1 still has a single interval and tier 3 no points, which makes the numbers 2
    // and 1 too large.
    for (const Case &c :
         {Case{"Get tier name...", "4", "Tier number (4) should not be larger than number of tiers (3)."},
          Case{"Get starting point...", "3 9", "Tier should be interval tier."},
          Case{"Get number of points...", "1", "Tier should be point tier (TextTier)."},
          Case{"Get end point...", "1 2", "Interval number too large."},
          Case{"Get label of point...", "3 1", "Point number too large."}}) {
        EXPECT_FALSE(action(c.title, c.arguments)) << c.title;
        EXPECT_EQ(error(), std::string(c.message) + "\n") << c.title;
    }
    // Counting on a tier that doesn't exist answers 0, where the other queries refuse.
    for (const char *tier : {"4", "0", "-1"})
        EXPECT_EQ(answer("Count labels...", std::string(tier) + " a"), "0") << tier;

    ASSERT_TRUE(action("Insert boundary...", "1 0.25"));
    // The text is the last argument and takes the rest of the line, inner quotes included.
    ASSERT_TRUE(action("Set interval text...", "1 2 two \"words\""));
    ASSERT_TRUE(action("Insert point...", "3 0.5 ding"));
    EXPECT_EQ(answer("Get number of intervals...", "1"), "2");
    EXPECT_EQ(answer("Get label of interval...", "1 1"), "");
    EXPECT_EQ(answer("Get label of interval...", "1 2"), "two \"words\"");
    EXPECT_EQ(answer("Get starting point...", "1 2"), "0.25 seconds");
    // The end of the domain belongs to the last interval, here 0.25..1, while a time beyond it
    // gives 0.
    EXPECT_EQ(answer("Get interval at time...", "1 1"), "2");
    EXPECT_EQ(answer("Get interval at time...", "1 1.5"), "0");
    EXPECT_EQ(answer("Get time of point...", "3 1"), "0.5 seconds");
    EXPECT_EQ(answer("Count labels...", "3 ding"), "1");
    // A refusal of the editing functions is the command's.
    EXPECT_FALSE(action("Remove boundary at time...", "1 1"));
    EXPECT_EQ(error(), "Cannot remove a boundary at 1.000000 seconds, because there is no boundary there.\n");
}

TEST_F(TextGridCommands, TiersAreInsertedDuplicatedAndRemovedWithClampedNumbers) {
    createMaryJohnBell();
    // With 3 tiers, source 9 becomes tier 3 and position 9 becomes 4, so the copy of the point
    // tier "bell" lands at the end.
    ASSERT_TRUE(action("Duplicate tier...", "9 9 copy"));
    EXPECT_EQ(answer("Get number of tiers"), "4");
    EXPECT_EQ(answer("Get tier name...", "4"), "copy");
    EXPECT_EQ(answer("Is interval tier...", "4"), "0 (no, tier 4 is a point tier)");
    ASSERT_TRUE(action("Insert interval tier...", "1 top"));
    ASSERT_TRUE(action("Insert point tier...", "99 bottom"));
    EXPECT_EQ(answer("Get tier name...", "1"), "top");
    EXPECT_EQ(answer("Get number of intervals...", "1"), "1");
    EXPECT_EQ(answer("Get tier name...", "6"), "bottom");
    // There are 6 tiers now, so 99 removes tier 6, "bottom", and "copy" is the last one left.
    ASSERT_TRUE(action("Remove tier...", "99"));
    EXPECT_EQ(answer("Get tier name...", "5"), "copy");

    // A grid without tiers has none to duplicate.
    ASSERT_TRUE(menu("Create TextGrid...", "0 1 \"\" \"\""));
    lirbo_updateSelection();
    EXPECT_FALSE(action("Duplicate tier...", "1 1 x"));
    EXPECT_EQ(error(), "Tier number (1) should not be larger than number of tiers (0).\n");

    // The first selected grid loses a tier before the second, with one tier, refuses.
    ASSERT_TRUE(menu("Create TextGrid...", "0 1 \"a b\" \"\""));
    ASSERT_TRUE(menu("Create TextGrid...", "0 1 single \"\""));
    select({3, 4});
    // The grids are handled in turn: "a b" goes from 2 tiers to 1, then "single" refuses, and the
    // first removal stays.
    EXPECT_FALSE(action("Remove tier...", "1"));
    EXPECT_EQ(error(), "Sorry, I refuse to remove the last tier.\n");
    EXPECT_EQ(gridAt(3).numberOfTiers(), 1);
    EXPECT_EQ(gridAt(4).numberOfTiers(), 1);
}

TEST_F(TextGridCommands, PartsMergesAndScalingMakeNewDomains) {
    ASSERT_TRUE(menu("Create TextGrid...", "0 1 \"a b\" \"\""));
    ASSERT_TRUE(menu("Create TextGrid...", "0.5 2 c \"\""));
    select({1});
    // An end before the start selects the whole domain, so the part equals its source.
    ASSERT_TRUE(action("Extract part...", "0.3 0.2 no"));
    EXPECT_EQ(lirbo_object(3).fullName, "TextGrid a_b_part");
    EXPECT_TRUE(Data_equal(gridAt(3), gridAt(1)));

    select({1, 2});
    // Start and end are equal, so the scaling is refused and the domain of the first grid stays as
    // it was.
    EXPECT_FALSE(action("Scale times...", "1 1"));
    EXPECT_EQ(error(), "Duration of time domain must be positive.\n");
    EXPECT_EQ(gridAt(1).xmax, 1.0);
    // The result has 2 + 1 = 3 tiers and spans both domains: 0..1 and 0.5..2 give 0..2. The
    // sources keep their own tiers.
    ASSERT_TRUE(action("Merge"));
    ASSERT_EQ(lirbo_numberOfObjects(), 4);
    EXPECT_EQ(lirbo_object(4).fullName, "TextGrid merged");
    EXPECT_EQ(gridAt(4).numberOfTiers(), 3);
    EXPECT_EQ(gridAt(4).xmin, 0.0);
    EXPECT_EQ(gridAt(4).xmax, 2.0);
    EXPECT_EQ(gridAt(1).numberOfTiers(), 2);

    select({2});
    ASSERT_TRUE(action("Extract tier...", "1"));
    ASSERT_TRUE(menu("Create TextGrid...", "0 1 p p"));
    lirbo_updateSelection();
    ASSERT_TRUE(action("Extract tier...", "1"));
    select({5, 7});  // an IntervalTier over 0.5..2 and a TextTier over 0..1
    ASSERT_TRUE(action("Into TextGrid"));
    const TextGrid &collected = gridAt(lirbo_numberOfObjects());
    EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).fullName, "TextGrid grid");
    EXPECT_EQ(collected.numberOfTiers(), 2);
    EXPECT_EQ(collected.xmin, 0.0);
    EXPECT_EQ(collected.xmax, 2.0);
}

TEST_F(TextGridCommands, IntervalTimesAreNamedAfterTheTextAndPulsesAfterThePhase) {
    ASSERT_TRUE(menu("Create TextGrid...", "0 4 w \"\""));
    lirbo_updateSelection();
    for (const char *boundary : {"1", "2", "3"})
        ASSERT_TRUE(action("Insert boundary...", std::string("1 ") + boundary));
    ASSERT_TRUE(action("Set interval text...", "1 1 a"));
    ASSERT_TRUE(action("Set interval text...", "1 2 A"));
    ASSERT_TRUE(action("Set interval text...", "1 3 a "));
    ASSERT_TRUE(action("Set interval text...", "1 4 a"));
    ASSERT_TRUE(action("Extract tier...", "1"));
    const long tier = lirbo_numberOfObjects();
    // Labels must match exactly: "A" and "a " don't count, which leaves the intervals starting at
    // 0 and 3.
    ASSERT_TRUE(action("Get starting points...", "a"));
    EXPECT_EQ(lirbo_object(tier + 1).fullName, "PointProcess a");
    const auto &starts = static_cast<const PointProcess &>(*lirbo_object(tier + 1).object);
    ASSERT_EQ(starts.nt, 2);
    EXPECT_EQ(starts.t[2], 3.0);
    select({tier});
    ASSERT_TRUE(action("Get end points...", ""));
    EXPECT_EQ(lirbo_object(tier + 2).fullName, "PointProcess untitled");
    select({tier});
    // The percent sign isn't kept in an object name and turns into an underscore.
    ASSERT_TRUE(action("Get centre points...", "100%"));
    EXPECT_EQ(lirbo_object(tier + 3).fullName, "PointProcess 100_");

    select({tier, tier + 1});
    // Each point moves by this fraction of its interval, so the one at 0 in 0..1 lands on 0.999.
    // The name combines tier, process and phase in per cent, cut off and not rounded: 99.9 gives
    // 99.
    ASSERT_TRUE(action("Start to centre...", "0.999"));
    EXPECT_EQ(lirbo_object(tier + 4).fullName, "PointProcess w_a_99");
    const auto &moved = static_cast<const PointProcess &>(*lirbo_object(tier + 4).object);
    ASSERT_EQ(moved.nt, 2);
    EXPECT_DOUBLE_EQ(moved.t[1], 0.999);
}

TEST_F(TextGridCommands, APitchContourWithTextsRefusesAnEmptyFrequencyRange) {
    Owned<Sound> tone = Sound_createSimple(0.0, 1.0, 10000.0);
    for (long i = 1; i <= tone->nx; ++i)
        tone->z[1][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 200 * Sampled_getXFromIndex(*tone, i)));
    ASSERT_TRUE(lirbo_newObject(Sound_to_Pitch(*tone, 0.0, 75.0, 600.0), "tone"));
    createMaryJohnBell();
    select({1, 2});
    // The "separately" command takes no tier number, so its argument string starts differently. In
    // both strings 300 300 is the empty frequency range.
    for (const char *title : {"Draw...", "Speckle separately (mel)..."}) {
        EXPECT_FALSE(action(title, std::string(title).find("separately") != std::string::npos
                                       ? "0 0 300 300 yes yes yes"
                                       : "1 0 0 300 300 18 yes yes"));
        EXPECT_EQ(error(), "Maximum frequency must be greater than minimum frequency.\n") << title;
    }
    EXPECT_TRUE(action("Draw erb...", "3 0 0 0 10 18 yes yes"));
}

TEST_F(TextGridCommands, ASoundTakesTheDomainOfItsTextGridAndIsCutOnlyAtIntervalTiers) {
    Owned<Sound> sound = Sound_createSimple(0.0, 1.0, 100.0);
    // Read now, because moving the sound into the list leaves this pointer empty.
    const double firstSample = sound->x1;
    ASSERT_TRUE(lirbo_newObject(std::move(sound), "s"));
    ASSERT_TRUE(menu("Create TextGrid...", "2 3 one \"\""));
    select({1, 2});
    EXPECT_FALSE(action("Extract all intervals...", "2 no"));
    EXPECT_EQ(error(), "Tier number 2 out of range 1..1.\n");
    // Shifts the sound itself from 0..1 to 2..3 s. The first sample moves by the same 2 s, so the
    // spacing of the samples is unchanged.
    ASSERT_TRUE(action("Clone time domain"));
    const auto &cloned = static_cast<const Sound &>(*lirbo_object(1).object);
    EXPECT_EQ(cloned.xmin, 2.0);
    EXPECT_EQ(cloned.xmax, 3.0);
    EXPECT_EQ(cloned.x1, firstSample + 2.0);
    // The only interval has no text, hence "untitled". It covers the whole second, which at 100 Hz
    // is 100 samples.
    ASSERT_TRUE(action("Extract all intervals...", "1 yes"));
    EXPECT_EQ(lirbo_object(3).fullName, "Sound untitled");
    EXPECT_EQ(static_cast<const Sound &>(*lirbo_object(3).object).nx, 100);
}

}  // namespace
