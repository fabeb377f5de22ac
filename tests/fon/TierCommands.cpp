/*
 * Runs PitchTier commands by title and argument text, as a user would, and compares the error
 * text, the Info output, the tier and the count of editor notices with what is expected. The
 * fixture carries the object list, so each test first creates its tier and then acts on it as
 * object 1.
 */
#include "analysis/tiers/PitchTier.h"
#include "fon/PitchTierCommands.h"
#include "gui/Editor.h"
#include "shell/ObjectList.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// The PitchTier commands, registered once.
class TierCommands : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        // A function-local static is initialised a single time, so the commands aren't added again
        // if the suite is set up twice in one process.
        static const bool registered = (lirbo_PitchTier_addNewCommand(), lirbo_PitchTier_addActions(), true);
        (void)registered;
        silenceMessages();
    }
    PitchTier &tierAt(long position) { return static_cast<PitchTier &>(*lirbo_object(position).object); }
};

struct CountingEditor : Editor {
    long changes = 0;
    void dataChanged() override { changes++; }
};

TEST_F(TierCommands, AShiftThatFailsHalfWayTellsTheEditorsOfWhatItChanged) {
    ASSERT_TRUE(menu("Create PitchTier...", "rise 0 1"));
    ASSERT_TRUE(action("Add point...", "0.2 300"));
    ASSERT_TRUE(action("Add point...", "0.8 200"));
    auto *editor = new CountingEditor;
    ASSERT_TRUE(lirbo_installEditor(editor, 1));
    // Points are shifted in order of time: 300 - 250 gives 50 Hz, then 200 - 250 gives -50 and
    // stops the command. The first change stays, so the editor must still hear of it.
    EXPECT_FALSE(action("Shift frequencies...", "0 1000 -250 Hertz"));
    EXPECT_EQ(error(), "Resulting frequency has to be greater than 0 Hz.\n(PitchTier_shiftFrequency:) Not "
                       "completed.\n");
    EXPECT_EQ(tierAt(1).point(1).value, 50.0);  // shifted before the second point failed
    EXPECT_EQ(editor->changes, 1);

    // A failing interpolation fails the command and leaves the tier as it was.
    ASSERT_TRUE(action("Add point...", "0.5 -10"));
    // Semitones need positive frequencies and the new point is -10; in Hz the same tier
    // interpolates.
    EXPECT_FALSE(action("Interpolate quadratically...", "4 Semitones"));
    EXPECT_NE(error().find("not positive"), std::string::npos);
    EXPECT_EQ(tierAt(1).numberOfPoints(), 3);
    EXPECT_TRUE(action("Interpolate quadratically...", "4 Hz"));
    // Three points leave two gaps, and each gap gets nine new points: 21 in all.
    EXPECT_EQ(tierAt(1).numberOfPoints(), 3 + 2 * 9);
}

TEST_F(TierCommands, QueriesOfAnEmptyTierAreUndefinedAndAnEmptyDomainIsRefused) {
    EXPECT_FALSE(menu("Create PitchTier...", "none 1 1"));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(error().rfind("Finishing time must be greater than starting time.\n", 0), 0u);
    ASSERT_TRUE(menu("Create PitchTier...", "empty 0 1"));
    for (const char *title : {"Get low index from time...", "Get high index from time...",
                              "Get nearest index from time...", "Get value at time..."}) {
        ASSERT_TRUE(action(title, "0.5")) << title;
        EXPECT_EQ(Melder_getInfo(), "--undefined--\n") << title;
    }
    ASSERT_TRUE(action("Get number of points"));
    EXPECT_EQ(Melder_getInfo(), "0 points\n");
    EXPECT_FALSE(action("Draw...", "0 0 300 200 yes"));
    EXPECT_EQ(error(), "Maximum frequency must be greater than minimum frequency.\n");
}

}  // namespace
