/*
 * Tests the editor of labelled time tiers by sending menu commands, typing in its text field and
 * playing back mouse presses and drags, then reading the grid and the editor's selection. A test
 * builds a grid, which the fixture owns, opens an editor on it with edit, and puts the cursor or
 * selection in place before the command under test, since the commands work from the selected tier
 * and the selection. Pixel helpers turn times and heights into mouse positions. The last test goes
 * through the preferences, which outlive an editor, and therefore puts them back at the end.
 */
#include "Fixture.h"

#include "annotation/strings/SpellingChecker.h"
#include "annotation/strings/WordList.h"
#include "editors/FunctionEditorInternal.h"
#include "editors/TextGridEditor.h"
#include "graphics/Graphics.h"
#include "gui/Command.h"
#include "gui/GuiText.h"
#include "sound/Sound.h"
#include "sound/SoundEditing.h"
#include "sound/files/LongSound.h"
#include "sound/files/SoundFiles.h"
#include "support/TemporaryFolder.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Resources.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

class TextGridEditorTest : public EditorTest {
protected:
    /// A grid over 0..2 s: tier 1 "words" with intervals cut at the times and the texts, tier 2 "bell" a point tier.
    TextGrid *grid(std::vector<double> boundaries = {}, std::vector<OptionalText> texts = {},
                   std::vector<double> points = {}) {
        // The third argument names the tiers and the fourth says which of them are point tiers.
        // The vector owns the grid; the pointer returned stays valid when later calls add more
        // grids, because only the owners move.
        grids.push_back(TextGrid_create(0.0, 2.0, "words bell", "bell"));
        TextGrid *tg = grids.back().get();
        IntervalTier &words = *tg->intervalTier(1);
        // Each time splits the interval that is last so far, so the times must rise and lie inside
        // 0 to 2. With 0.5 and 1.0 the single interval 0..2 becomes 0..0.5 and 0.5..2, and then
        // 0..0.5, 0.5..1 and 1..2. The old end is saved first because the next line overwrites it.
        for (double t : boundaries) {
            TextInterval &last = words.interval(words.numberOfIntervals());
            const double end = last.xmax;
            last.xmax = t;
            IntervalTier_addInterval(words, t, end, std::nullopt);
        }
        // There may be fewer texts than intervals, which leaves the later ones without a text, but
        // not more. Intervals count from 1, the vector from 0.
        for (size_t i = 0; i < texts.size(); i++)
            TextInterval_setText(words.interval(long(i) + 1), texts[i]);
        for (double t : points)
            TextTier_addPoint(*tg->textTier(2), t, std::string("p"));
        return tg;
    }
    // Opens the editor without a spelling checker, so the spelling test creates its editor itself.
    // A null sound gives an editor on the grid alone.
    TextGridEditor *edit(TextGrid *tg, Data *sound = nullptr) {
        TextGridEditor *me = TextGridEditor_create(GuiApp_getApplicationShell(), "grid", *tg, sound, nullptr);
        if (me)
            editors.push_back(me);
        return me;
    }
    // Leaves an earlier error standing. Tests that provoke a refusal therefore clear the error
    // themselves before they go on.
    bool run(TextGridEditor *me, const char *command, const char *arguments = "") {
        return Editor_doMenuCommand(me, command, arguments);
    }
    /// The drawing-area pixel of a time and of a height (0 bottom, 1 top of the data area).
    static int xPixel(TextGridEditor *me, double t) {
        // Scales from the editor's own units to the widget's pixels; adding 0.5 makes the cast
        // round to the nearest pixel instead of cutting off.
        return static_cast<int>(me->xOfTime(t) * me->drawingArea->width / me->width + 0.5);
    }
    static int yPixel(TextGridEditor *me, double y) {
        // The data area runs from 71 units above the bottom to 26 below the top, and pixel rows
        // count from the top, hence the flip on the next line. With editor and widget both 600
        // high, y = 0.75 gives 71 + 0.75 * 503 = 448.25 units and so row 152.
        const double units = 71.0 + y * (me->height - 26.0 - 71.0);
        return static_cast<int>((me->height - units) * me->drawingArea->height / me->height + 0.5);
    }
    /// Seconds per millimetre on the screen.
    static double secondsPerMm(TextGridEditor *me) {
        // The viewport has to be set first, because the conversion from millimetres depends on the
        // viewport and window in force.
        FunctionEditor_setDataViewport(me);
        return Graphics_horizontalMmToWc(*me->graphics, 1.0);
    }
    // Joins the texts of tier 1 with bars. An interval without a text shows as "-", one with an
    // empty text as nothing, so the two can be told apart: "a||-" is a text, an empty text and no
    // text.
    static std::string labels(const TextGrid &tg) {
        std::string all;
        const IntervalTier &words = *tg.intervalTier(1);
        for (long j = 1; j <= words.numberOfIntervals(); j++)
            all += (j > 1 ? "|" : "") + words.interval(j).text.value_or("-");
        return all;
    }
    std::vector<Owned<TextGrid>> grids;
};

TEST_F(TextGridEditorTest, AGridWithoutTiersOrIntervalsIsSafe) {
    grids.push_back(TextGrid_create(0.0, 1.0, "", ""));
    TextGridEditor *me = edit(grids.back().get());
    ASSERT_TRUE(me) << theError();
    // Tiers count from 1, and 0 means that none is selected. The click below must leave it so.
    EXPECT_EQ(me->selectedTier, 0);
    // An empty path makes the next press a plain click without a drag. The path is set anew before
    // each press.
    FunctionEditor_setMousePathForTesting({});
    FunctionEditor_handlePress(me, xPixel(me, 0.3), yPixel(me, 0.5), false);
    EXPECT_EQ(me->selectedTier, 0);
    // Without a tier these commands do nothing and still succeed; only Remove reports an error.
    for (const char *command : {"Select next interval", "Extend-select left", "Select next tier",
                                "Add on selected tier", "Add interval on tier 1", "Add on all tiers"})
        EXPECT_TRUE(run(me, command)) << command;
    EXPECT_FALSE(run(me, "Remove"));
    EXPECT_NE(Melder_getError().find("To remove a point or boundary, first select a tier"), std::string::npos);
    Melder_clearError();

    // An interval tier without intervals (files may hold one) is bounded by the domain.
    TextGrid *tg = grid();
    // Takes away the one interval the new tier has, which leaves a tier with a domain of 0 to 2 s
    // and nothing in it.
    Collection_removeItem(tg->intervalTier(1)->intervals, 1);
    me = edit(tg);
    ASSERT_TRUE(me);
    double t1, t2;
    TextGridEditor_boundsAroundTime(me, 1, 0.5, t1, t2);
    EXPECT_EQ(t1, 0.0);
    EXPECT_EQ(t2, 2.0);
    EXPECT_TRUE(run(me, "Select next interval"));
    EXPECT_TRUE(run(me, "Add on selected tier"));
    FunctionEditor_redraw(me);
}

TEST_F(TextGridEditorTest, SplittingAtTheCaretAndRemovingJoinTheTexts) {
    TextGrid *tg = grid();
    TextGridEditor *me = edit(tg);
    ASSERT_TRUE(me);
    ASSERT_TRUE(run(me, "Move cursor to...", "1.0"));
    // The literal is split because d, e and f are hexadecimal digits: written in one piece, they
    // would be read as part of the escape before them. The two escaped bytes form one character in
    // UTF-8.
    GuiText_setString(me->text, "abc\xC9\x99"
                                "def");  // typing reaches the interval
    EXPECT_EQ(labels(*tg), "abc\xC9\x99"
                           "def");
    // The position counts bytes: three for abc and two for the character after it. Counted in
    // characters, 5 would fall behind the d and the split would come out wrong.
    GuiText_setInsertionPosition(me->text, 5);
    ASSERT_TRUE(run(me, "Add on selected tier"));
    EXPECT_EQ(labels(*tg), "abc\xC9\x99|def");
    EXPECT_EQ(GuiText_getString(me->text), "def");  // the cursor stands on the new boundary
    ASSERT_TRUE(run(me, "Remove"));
    EXPECT_EQ(labels(*tg), "abc\xC9\x99"
                           "def");

    // Removing a boundary joins the texts on either side. A missing text adds nothing, and neither
    // does an empty one, so the text on the other side is kept unchanged.
    struct Case {
        OptionalText left, right;
        const char *joined;
    } cases[] = {{"ab", "cd", "abcd"}, {"ab", std::nullopt, "ab"}, {std::nullopt, "cd", "cd"}, {"ab", "", "ab"}};
    for (const Case &c : cases) {
        TextGrid *two = grid({1.0}, {c.left, c.right});
        TextGridEditor *other = edit(two);
        ASSERT_TRUE(run(other, "Move cursor to...", "1.0"));
        ASSERT_TRUE(run(other, "Remove"));
        EXPECT_EQ(labels(*two), c.joined);
    }
}

TEST_F(TextGridEditorTest, InsertingWhilePlayingKeepsTheLabelsWhereTheyWere) {
    TextGrid *tg = grid({1.0}, {"first", "second"});
    TextGridEditor *me = edit(tg);
    ASSERT_TRUE(run(me, "Move cursor to...", "0.5"));
    EXPECT_EQ(GuiText_getString(me->text), "first");
    // A caret at 2 would split "first" into "fi" and "rst" if it were used. It must not be,
    // because the new boundary comes in another interval than the one the field shows.
    GuiText_setInsertionPosition(me->text, 2);
    // The play cursor lies in the second interval, the text field shows the first.
    me->playingSelection = true;
    me->playCursor = 1.5;
    ASSERT_TRUE(run(me, "Add on selected tier"));
    me->playingSelection = false;
    // The boundary lands at 1.5, inside "second", which keeps its whole text on the left. The new
    // interval has an empty text, hence the bar at the end.
    EXPECT_EQ(labels(*tg), "first|second|");
}

TEST_F(TextGridEditorTest, AnIntervalReachesBackToTheLatestMarkOfTheOtherTiers) {
    grids.push_back(TextGrid_create(0.0, 2.0, "words phones", ""));
    TextGrid *tg = grids.back().get();
    TextGridEditor *me = edit(tg);
    ASSERT_TRUE(run(me, "Move cursor to...", "0.6"));
    ASSERT_TRUE(run(me, "Add on tier 2"));
    ASSERT_TRUE(run(me, "Move cursor to...", "1.0"));
    // The new interval ends at the cursor at 1.0 and begins at 0.6, the boundary just put on tier
    // 2. Tier 1 had no boundary of its own, so it now holds 0..0.6, 0.6..1 and 1..2.
    ASSERT_TRUE(run(me, "Add interval on tier 1"));
    const IntervalTier &words = *tg->intervalTier(1);
    ASSERT_EQ(words.numberOfIntervals(), 3);
    EXPECT_EQ(words.interval(2).xmin, 0.6);
    EXPECT_EQ(words.interval(2).xmax, 1.0);
    EXPECT_EQ(me->selectedTier, 1);
    ASSERT_TRUE(run(me, "Add on tier 3"));  // no such tier: nothing, and no message
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(TextGridEditorTest, StepsThroughIntervalsAndPoints) {
    TextGrid *tg = grid({0.5, 1.0, 1.5}, {}, {0.4, 0.8, 1.2});
    TextGridEditor *me = edit(tg);
    // Tier 1 has the intervals 0..0.5, 0.5..1, 1..1.5 and 1.5..2. Each case sets its own selection
    // first, so the cases do not depend on one another.
    struct Case {
        double start, end;
        const char *command;
        double newStart, newEnd;
    } cases[] = {
        {1.0, 2.0, "Extend-select left", 1.0, 1.5},  // intervals 3 and 4 shrink to 3
        {1.0, 1.5, "Extend-select left", 0.5, 1.5},  // interval 3 grows to 2 and 3
        {0.5, 1.0, "Extend-select right", 0.5, 1.5},
        {1.7, 1.7, "Select next interval", 0.0, 0.5},  // from the last interval round to the first
        {0.2, 0.2, "Select previous interval", 1.5, 2.0},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(run(me, "Select...", (std::to_string(c.start) + " " + std::to_string(c.end)).c_str()));
        ASSERT_TRUE(run(me, c.command));
        EXPECT_DOUBLE_EQ(me->selectionStart, c.newStart) << c.command << " from " << c.start;
        EXPECT_DOUBLE_EQ(me->selectionEnd, c.newEnd) << c.command << " from " << c.start;
    }
    ASSERT_TRUE(run(me, "Select next tier"));
    EXPECT_EQ(me->selectedTier, 2);
    // The points lie at 0.4, 0.8 and 1.2. Steps wrap round at both ends: the next one after 1.2 is
    // 0.4, and the one before 0.1 is 1.2.
    struct PointCase {
        double cursor;
        const char *command;
        double point;
    } pointCases[] = {
        {0.6, "Select next interval", 0.8},  // from between points: the next point, not the one after it
        {0.8, "Select next interval", 1.2},     {1.2, "Select next interval", 0.4},
        {0.6, "Select previous interval", 0.4}, {0.1, "Select previous interval", 1.2},
    };
    for (const PointCase &c : pointCases) {
        ASSERT_TRUE(run(me, "Move cursor to...", std::to_string(c.cursor).c_str()));
        ASSERT_TRUE(run(me, c.command));
        EXPECT_DOUBLE_EQ(me->selectionStart, c.point) << c.command << " from " << c.cursor;
    }
    // Goes on from where the last point case left the cursor, at 1.2, so a case added after it
    // would change what is expected here. Tier 2 is the last one, and the step wraps round to tier
    // 1.
    ASSERT_TRUE(run(me, "Select next tier"));
    EXPECT_EQ(me->selectedTier, 1);
    EXPECT_DOUBLE_EQ(me->selectionStart, 1.0);  // the interval of tier 1 around the cursor at 1.2
    EXPECT_DOUBLE_EQ(me->selectionEnd, 1.5);

    // A tier narrower than the grid: steps from outside it stay inside it.
    Owned<IntervalTier> narrow = IntervalTier_create(0.0, 1.0);
    IntervalTier_addInterval(*narrow, 0.5, 1.0, std::nullopt);
    narrow->interval(1).xmax = 0.5;
    Ordered_addItemPos(tg->tiers, std::move(narrow), 3);
    // The tier was put into the grid directly and not by a command, so the editor has to be told
    // before it is used again.
    Editor_dataChanged(me, tg);
    ASSERT_TRUE(run(me, "Select next tier"));
    ASSERT_TRUE(run(me, "Select next tier"));
    ASSERT_EQ(me->selectedTier, 3);
    // The selection lies wholly behind the end of tier 3 at 1.0, though still inside the grid.
    ASSERT_TRUE(run(me, "Select...", "1.6 1.8"));
    for (const char *command : {"Select next interval", "Extend-select left", "Extend-select right"})
        EXPECT_TRUE(run(me, command)) << command;
}

TEST_F(TextGridEditorTest, TierCommandsAndTheirRefusals) {
    TextGrid *tg = grid();
    TextGridEditor *me = edit(tg);
    // A position beyond the last tier is accepted and means the bottom: 99 in a grid of two tiers
    // gives tier 3.
    ASSERT_TRUE(run(me, "Add interval tier...", "99 extra"));
    EXPECT_EQ(tg->numberOfTiers(), 3);
    EXPECT_EQ(me->selectedTier, 3);
    EXPECT_EQ(tg->tier(3).name.value_or(""), "extra");
    // The copy takes place 1 and pushes the others down, giving copy, words, bell, extra. Removing
    // the selected tier then takes the copy away again, not the original.
    ASSERT_TRUE(run(me, "Duplicate tier...", "1 copy"));
    EXPECT_EQ(tg->tier(1).name.value_or(""), "copy");
    EXPECT_EQ(me->selectedTier, 1);
    ASSERT_TRUE(run(me, "Remove entire tier"));
    EXPECT_EQ(tg->numberOfTiers(), 3);
    ASSERT_TRUE(run(me, "Move cursor to...", "0.3"));
    EXPECT_FALSE(run(me, "Remove"));  // no boundary at the cursor
    EXPECT_NE(Melder_getError().find("To remove a boundary, first click on it."), std::string::npos);
    Melder_clearError();
    // This moves on to tier 2, the point tier "bell", which has no intervals to give a label.
    ASSERT_TRUE(run(me, "Select next tier"));
    EXPECT_FALSE(run(me, "Get label of interval"));
    EXPECT_NE(Melder_getError().find("The selected tier is not an interval tier."), std::string::npos);
    Melder_clearError();
    // A failed removal ends the test through ASSERT_TRUE, so the loop cannot go on for ever.
    while (tg->numberOfTiers() > 1)
        ASSERT_TRUE(run(me, "Remove entire tier"));
    EXPECT_FALSE(run(me, "Remove entire tier"));
    EXPECT_NE(Melder_getError().find("Sorry, I refuse to remove the last tier."), std::string::npos);
    Melder_clearError();
}

TEST_F(TextGridEditorTest, TheTierDialogsOpenOnTheSelectedTierOrNotWithoutOne) {
    // What a dialog shows when it opens from the menu (not from a script line, which gives all the values).
    auto open = [](TextGridEditor *me, const char *title) -> UiForm * {
        EditorCommand *command = Editor_getMenuCommand(me, "Tier", title);
        auto *dialog = command ? dynamic_cast<commands::FormCommand *>(command->command.get()) : nullptr;
        if (!dialog || !command->command->run(UiSender{}))
            return nullptr;
        return &dialog->form();
    };
    auto shown = [](UiForm *form, size_t field) { return GuiText_getString(form->field[field]->text); };
    TextGrid *tg = grid();
    TextGridEditor *me = edit(tg);
    ASSERT_TRUE(run(me, "Select next tier"));
    UiForm *form = open(me, "Duplicate tier...");
    ASSERT_TRUE(form) << Melder_getError();
    // The copy of tier 2 is offered the place just below it, 3, together with the name of the
    // original.
    EXPECT_EQ(shown(form, 0), "3");
    EXPECT_EQ(shown(form, 1), "bell");
    // The single = is meant: it stores the newly opened form, and the assertion then checks that
    // it is not null.
    ASSERT_TRUE(form = open(me, "Add point tier..."));
    EXPECT_EQ(shown(form, 0), "3 (= at bottom)");
    EXPECT_EQ(shown(form, 1), "");
    ASSERT_TRUE(form = open(me, "Rename tier..."));
    EXPECT_EQ(shown(form, 0), "bell");

    grids.push_back(TextGrid_create(0.0, 1.0, "", ""));
    me = edit(grids.back().get());
    ASSERT_TRUE(me);
    EXPECT_FALSE(open(me, "Rename tier..."));
    EXPECT_NE(Melder_getError().find("To rename a tier, first select a tier"), std::string::npos);
    Melder_clearError();
    ASSERT_TRUE(form = open(me, "Duplicate tier..."));  // it keeps what it shows; OK then refuses
    EXPECT_EQ(shown(form, 0), "1 (= at top)");
    UiForm_okCallback(*form, true);
    EXPECT_EQ(grids.back()->numberOfTiers(), 0);
}

TEST_F(TextGridEditorTest, MovingAPointToAZeroCrossingKeepsTheTierSorted) {
    // One zero crossing, at 0.5005 s (between the samples at 0.5 and 0.501).
    Sound *s = sound(0.0, 1.0);
    for (long i = 1; i <= s->nx; i++)
        s->z[1][i] = i <= 500 ? -1.0 : 1.0;
    // The expected time is asked of the same sound beforehand, so the checks below can compare it
    // exactly.
    const double z = Sound_getNearestZeroCrossing(*s, 0.3);
    ASSERT_TRUE(std::isfinite(z));
    grids.push_back(TextGrid_create(0.0, 1.0, "bell", "bell"));
    TextGrid *tg = grids.back().get();
    TextTier &bell = *tg->textTier(1);
    TextTier_addPoint(bell, 0.3, std::string("a"));
    TextTier_addPoint(bell, 0.45, std::string("b"));
    TextTier_addPoint(bell, 0.7, std::string("c"));
    TextGridEditor *me = edit(tg, s);
    ASSERT_TRUE(me) << theError();
    ASSERT_TRUE(run(me, "Move cursor to...", "0.3"));
    ASSERT_TRUE(run(me, "Move to nearest zero crossing"));  // past the point at 0.45
    ASSERT_EQ(bell.points.size(), 3);
    for (long k = 1; k < 3; k++)
        EXPECT_LT(bell.point(k).time, bell.point(k + 1).time);
    // The point has jumped over its neighbour, so the order is now 0.45, z, 0.7 and the mark "a"
    // is found at place 2. Changing only the time in place would have left the tier out of order.
    EXPECT_EQ(bell.point(2).time, z);
    EXPECT_EQ(bell.point(2).mark.value_or(""), "a");
    EXPECT_EQ(me->selectionStart, z);
    ASSERT_TRUE(run(me, "Move cursor to...", "0.45"));
    EXPECT_FALSE(run(me, "Move to nearest zero crossing"));  // the zero crossing is taken
    EXPECT_EQ(bell.point(1).time, 0.45);
}

TEST_F(TextGridEditorTest, ClicksSelectAndDragsMoveBoundariesWithUndo) {
    TextGrid *tg = grid({0.5, 1.0}, {"a", "b", "c"}, {1.0});
    TextGridEditor *me = edit(tg);
    // Expresses the distances in seconds for the window now shown, so the clicks fall the same
    // number of millimetres from the boundary whatever the size of the screen.
    const double mm = secondsPerMm(me);
    const int tier1 = yPixel(me, 0.75);
    FunctionEditor_setMousePathForTesting({});
    // 2 mm from the boundary selects the interval; 1 mm puts the cursor on the boundary.
    FunctionEditor_handlePress(me, xPixel(me, 0.5 + 2.0 * mm), tier1, false);
    EXPECT_EQ(me->selectionStart, 0.5);
    EXPECT_EQ(me->selectionEnd, 1.0);
    EXPECT_EQ(GuiText_getString(me->text), "b");
    FunctionEditor_setMousePathForTesting({});
    FunctionEditor_handlePress(me, xPixel(me, 0.5 + 1.0 * mm), tier1, false);
    EXPECT_EQ(me->selectionStart, 0.5);
    EXPECT_EQ(me->selectionEnd, 0.5);
    // A drag of the boundary at 1.0 (on both tiers with shift) to 1.3.
    FunctionEditor_setMousePathForTesting({xPixel(me, 1.1), xPixel(me, 1.3)});
    FunctionEditor_handlePress(me, xPixel(me, 1.0), tier1, false);
    // Undo exchanges the grid's contents: the tier is looked up anew each time.
    const auto words = [tg]() -> const IntervalTier & { return *tg->intervalTier(1); };
    // The times come from whole pixels, hence the tolerance. The two sides of the boundary must
    // still be exactly equal, or the tier would have a gap or an overlap.
    EXPECT_NEAR(words().interval(2).xmax, 1.3, 0.01);
    EXPECT_EQ(words().interval(2).xmax, words().interval(3).xmin);
    EXPECT_EQ(tg->textTier(2)->point(1).time, 1.0);  // without shift, only the clicked tier
    EXPECT_EQ(labels(*tg), "a|b|c");
    Editor_undo(me);
    EXPECT_EQ(words().interval(2).xmax, 1.0);
    // Past the neighbouring boundary: nothing moves.
    FunctionEditor_setMousePathForTesting({xPixel(me, 0.8), xPixel(me, 0.4)});
    FunctionEditor_handlePress(me, xPixel(me, 1.0), tier1, false);
    EXPECT_EQ(words().interval(2).xmax, 1.0);
    // With shift the marks at 1.0 move on every tier.
    FunctionEditor_setMousePathForTesting({xPixel(me, 1.1), xPixel(me, 1.2)});
    FunctionEditor_handlePress(me, xPixel(me, 1.0), tier1, true);
    EXPECT_NEAR(words().interval(3).xmin, 1.2, 0.01);
    EXPECT_EQ(tg->textTier(2)->point(1).time, words().interval(3).xmin);
    EXPECT_EQ(labels(*tg), "a|b|c");
}

TEST_F(TextGridEditorTest, TypingAtAPointAndTheInitialWindow) {
    grids.push_back(TextGrid_create(0.0, 100.0, "bell", "bell"));
    TextGrid *tg = grids.back().get();
    TextTier_addPoint(*tg->textTier(1), 2.0, std::string("x"));
    TextGridEditor *me = edit(tg);
    EXPECT_EQ(me->windowEnd, 30.0);
    ASSERT_TRUE(run(me, "Move cursor to...", "2"));
    EXPECT_EQ(GuiText_getString(me->text), "x");
    // Setting the field's text reaches the point as typing would. The mark becomes absent, not an
    // empty text.
    GuiText_setString(me->text, "  \t");
    EXPECT_FALSE(tg->textTier(1)->point(1).mark.has_value());  // blanks leave a point without a mark
    ASSERT_TRUE(run(me, "Move cursor to...", "3"));
    GuiText_setString(me->text, "lost?");  // no point here: nothing changes
    EXPECT_EQ(tg->textTier(1)->points.size(), 1);
}

TEST_F(TextGridEditorTest, FindsInTheFieldThenInTheLaterIntervals) {
    TextGrid *tg = grid({0.5, 1.0}, {"a cat", "no", "the cat sat"});
    TextGridEditor *me = edit(tg);
    ASSERT_TRUE(run(me, "Move cursor to...", "0.2"));
    ASSERT_TRUE(run(me, "Find...", "cat"));
    EXPECT_EQ(me->selectionStart, 0.2);  // found in the field first
    long left = 0, right = 0;
    ASSERT_TRUE(GuiText_getSelectionPosition(me->text, &left, &right));
    // The match in "a cat" covers positions 2 up to 5, the end not included, which is also the end
    // of the text. "Find again" starts from there and passes "no" on its way to the third
    // interval.
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 5);
    ASSERT_TRUE(run(me, "Find again"));  // the field's match ends its text: on to the third interval
    EXPECT_EQ(me->selectionStart, 1.0);
    EXPECT_EQ(me->selectionEnd, 2.0);
    ASSERT_TRUE(GuiText_getSelectionPosition(me->text, &left, &right));
    EXPECT_EQ(left, 4);
    ASSERT_TRUE(run(me, "Find again"));  // none after it: a beep
    // The search does not wrap round: the first interval holds "cat" too, yet the selection stays
    // on the third.
    EXPECT_EQ(me->selectionStart, 1.0);
}

TEST_F(TextGridEditorTest, WithALongSoundWritesTheSelectionButNeverOverItsOwnFile) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/long.wav", part = folder.path() + "/part.wav";
    Owned<Sound> source = Sound_createSimple(0.0, 2.0, 1000.0);
    ASSERT_TRUE(Sounds_writeToAudioFile16(*source, nullptr, Melder_relativePathToFile(path), 3));
    Owned<LongSound> longSound = LongSound_open(Melder_relativePathToFile(path));
    ASSERT_TRUE(longSound);
    TextGridEditor *me = edit(grid(), longSound.get());
    ASSERT_TRUE(me);
    ASSERT_TRUE(run(me, "Select...", "0.5 1"));
    EXPECT_FALSE(run(me, "Write sound selection to WAV file...", path.c_str()));
    Melder_clearError();
    // 44 bytes of header and two bytes for each of the 2000 samples. An unchanged size shows that
    // the refusal came before the file was opened for writing. The half second written below has
    // 500 samples.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * 2000u);
    ASSERT_TRUE(run(me, "Write selection to WAV file...", part.c_str())) << Melder_getError();
    EXPECT_EQ(std::filesystem::file_size(part), 44u + 2u * 500u);
}

TEST_F(TextGridEditorTest, TheSpellingCheckFindsTheNextUnknownWordInTheTier) {
    Owned<WordList> words = Thing_new<WordList>();
    words->string = "cat\nsat\nthe\n";
    Owned<SpellingChecker> checker = SpellingChecker_create(*words);
    ASSERT_TRUE(checker) << Melder_getError();
    // The first two intervals hold only listed words, so the check has to pass over them and stop
    // at "dgo" in the interval that starts at 1.0.
    TextGrid *tg = grid({0.5, 1.0}, {"the cat", "the cat sat", "the dgo sat"});
    TextGridEditor *me = TextGridEditor_create(GuiApp_getApplicationShell(), "grid", *tg, nullptr, checker.get());
    ASSERT_TRUE(me);
    editors.push_back(me);
    ASSERT_TRUE(run(me, "Move cursor to...", "0.2"));
    ASSERT_TRUE(run(me, "Check spelling in tier"));
    EXPECT_EQ(me->selectionStart, 1.0);
    EXPECT_EQ(GuiText_getSelection(me->text).value_or(""), "dgo");
    ASSERT_TRUE(run(me, "Add selected word to user dictionary"));
    EXPECT_TRUE(SpellingChecker_isWordAllowed(*checker, "dgo"));
    ASSERT_TRUE(run(me, "Move cursor to...", "0.2"));
    ASSERT_TRUE(run(me, "Check spelling in tier"));  // nothing left: a beep, and the cursor stays
    EXPECT_EQ(me->selectionStart, 0.2);
}

TEST_F(TextGridEditorTest, TheDisplaySettingsKeepTheirCodesInThePreferencesFile) {
    TemporaryFolder folder;
    const MelderFile file{folder / "Preferences.ini"};
    const auto readBack = [&](const std::string &lines) {
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // in the file before Resources_read opens it.
        std::ofstream(file.path) << lines;
        Resources_read(file);
    };
    const auto written = [&] {
        Resources_write(file);
        std::stringstream text;
        text << std::ifstream(file.path).rdbuf();
        return text.str();
    };
    TextGridEditor_prefs();
    // Keeps the text of the whole preferences file, which the end of the test writes back.
    const std::string defaults = written();
    // Alignment counts from 0, the other two from 1; codes out of range open on the defaults.
    const struct {
        const char *lines;
        Graphics_HorizontalAlignment alignment;
        TextGridEditor_ShowNumberOf showNumberOf;
        StringCriterion greenMethod;
    } cases[] = {
        {"TextGridEditor.alignment: 2\nTextGridEditor.showNumberOf: 3\nTextGridEditor.greenMethod: 9\n",
         Graphics_HorizontalAlignment::RIGHT, TextGridEditor_ShowNumberOf::nonEmptyItems,
         StringCriterion::matchesRegex},
        {"TextGridEditor.alignment: 0\nTextGridEditor.showNumberOf: 2\nTextGridEditor.greenMethod: 5\n",
         Graphics_HorizontalAlignment::LEFT, TextGridEditor_ShowNumberOf::items, StringCriterion::startsWith},
        {"TextGridEditor.alignment: 3\nTextGridEditor.showNumberOf: 0\nTextGridEditor.greenMethod: 10\n",
         Graphics_HorizontalAlignment::CENTRE, TextGridEditor_ShowNumberOf::nothing, StringCriterion::isEqualTo},
        {"TextGridEditor.alignment: -1\nTextGridEditor.showNumberOf: 4\nTextGridEditor.greenMethod: 0\n",
         Graphics_HorizontalAlignment::CENTRE, TextGridEditor_ShowNumberOf::nothing, StringCriterion::isEqualTo},
    };
    for (const auto &c : cases) {
        readBack(c.lines);
        // A fresh editor is opened for each case, because the preferences are taken over when an
        // editor is created.
        TextGridEditor *me = edit(grid({0.5}, {"ab", "cd"}));
        ASSERT_TRUE(me) << theError();
        EXPECT_EQ(me->alignment, c.alignment) << c.lines;
        EXPECT_EQ(me->showNumberOf, c.showNumberOf) << c.lines;
        EXPECT_EQ(me->greenMethod, c.greenMethod) << c.lines;
    }
    // The dialog's choices go into the file as the same codes.
    TextGridEditor *me = editors.empty() ? nullptr : static_cast<TextGridEditor *>(editors.back());
    ASSERT_TRUE(me);
    ASSERT_TRUE(run(me, "Preferences...",
                    "yes 18 Right \"are shown as typed\" \"multiple boundaries\" \"intervals or points\" "
                    "\"does not end with\" ab"))
        << theError();
    EXPECT_EQ(me->alignment, Graphics_HorizontalAlignment::RIGHT);
    EXPECT_EQ(me->showNumberOf, TextGridEditor_ShowNumberOf::items);
    EXPECT_EQ(me->greenMethod, StringCriterion::doesNotEndWith);
    const std::string after = written();
    for (const char *line :
         {"TextGridEditor.alignment: 2\n", "TextGridEditor.showNumberOf: 2\n", "TextGridEditor.greenMethod: 8\n"})
        EXPECT_NE(after.find(line), std::string::npos) << line << after;
    // Back to the defaults for the tests after this one.
    std::ofstream(file.path) << defaults;
    Resources_read(file);
    EXPECT_EQ(written(), defaults);
}

}  // namespace
