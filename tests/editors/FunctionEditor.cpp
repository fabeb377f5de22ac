/*
 * Checks how a time-axis editor keeps its window, selection, scroll bar, playback and group
 * consistent, using an editor that only records what it should play. The tests open it on a sound
 * of known domain, act on it by direct calls, by menu commands with their arguments as text, or by
 * presses with a prepared mouse path, and then read its fields. Grouped editors pass their window
 * and selection on to each other, so an action on one is often checked on another. The fixture
 * forgets whatever editors are still open when a test ends.
 */
#include "Fixture.h"

#include "gui/Editor.h"

namespace {

using FunctionEditorTest = EditorTest;

TEST_F(FunctionEditorTest, OpensOnTheWholeDomainWithTheCursorInTheMiddle) {
    PlainEditor *me = open(sound(0.0, 10.0));
    ASSERT_TRUE(me);
    EXPECT_EQ(me->windowStart, 0.0);
    EXPECT_EQ(me->windowEnd, 10.0);
    EXPECT_EQ(me->selectionStart, 5.0);
    EXPECT_EQ(me->selectionEnd, 5.0);
    EXPECT_GT(me->draws, 0);
    FunctionEditor_computeRectangles(me);
    // The cursor inside the window cuts the visible part in two, so the visible-part rectangle is one row high.
    EXPECT_EQ(me->numberOfMarkers, 2);
    // The window shows the whole domain, so the visible part keeps a margin of 83 units at either
    // side. After zooming in, rect[2] appears and rect[0] starts at 0 instead.
    EXPECT_EQ(me->rect[0].left, 83.0);
    EXPECT_EQ(me->rect[0].right, me->width - 83.0);
    EXPECT_EQ(me->rect[1].bottom, 25.0);
    EXPECT_EQ(me->rect[1].top, 48.0);
    EXPECT_FALSE(me->rect[2].present());
    EXPECT_FALSE(me->rect[7].present());
    // The cursor is the first of the two markers, so the piece left of it ends at the x of 5.0.
    EXPECT_NEAR(me->rect[4].right, me->xOfTime(5.0), 1e-9);
}

TEST_F(FunctionEditorTest, RefusesADomainWithoutLength) {
    Owned<Sound> empty = Sound_create(1.0, 1.0, 1, 1.0, 1.0);
    ASSERT_TRUE(empty);
    // A refused editor never enters the fixture's list, so there is nothing to forget afterwards.
    EXPECT_EQ(open(empty.get()), nullptr);
    EXPECT_NE(Melder_getError().find("no length"), std::string::npos) << Melder_getError();
    Melder_clearError();
}

TEST_F(FunctionEditorTest, ZoomsAndSetsTheScrollBar) {
    PlainEditor *me = open(sound(0.0, 1.0));
    // Each step halves the window around its middle: 0..1 becomes 0.25..0.75, then 0.375..0.625.
    FunctionEditor_zoomIn(me);
    FunctionEditor_zoomIn(me);
    EXPECT_DOUBLE_EQ(me->windowStart, 0.375);
    EXPECT_DOUBLE_EQ(me->windowEnd, 0.625);
    long value, slider, increment, page;
    GuiScrollBar_getValues(me->scrollBar, &value, &slider, &increment, &page);
    // The domain is spread over 2000000000 steps and values count from 1: 0.375 gives 750000000 +
    // 1, and the width 0.25 gives 500000000 - 1 for the slider.
    EXPECT_EQ(value, 750000001);
    EXPECT_EQ(slider, 499999999);
    FunctionEditor_computeRectangles(me);
    EXPECT_TRUE(me->rect[2].present());
    EXPECT_EQ(me->rect[0].left, 0.0);
    // Out twice comes back to everything, and out once more changes nothing.
    FunctionEditor_zoomOut(me);
    FunctionEditor_zoomOut(me);
    FunctionEditor_zoomOut(me);
    EXPECT_EQ(me->windowStart, 0.0);
    EXPECT_EQ(me->windowEnd, 1.0);
    // Zooming in further than the numbers can tell apart stops at a window that still has a width.
    for (int i = 0; i < 100; i++)
        FunctionEditor_zoomIn(me);
    // A hundred halvings would leave a width of 2^-100, far below the spacing of doubles near 0.5,
    // so start and end would round to the same number without a stop.
    EXPECT_LT(me->windowStart, me->windowEnd);
    FunctionEditor_redraw(me);
    FunctionEditor_showAll(me);
    EXPECT_EQ(me->windowEnd, 1.0);
    // The scroll bar moves the window, keeping its width.
    FunctionEditor_zoom(me, 0.0, 0.25);
    // The reverse of the sum above: (500000001 - 1) / 2000000000 gives a start of 0.25, and the
    // width of 0.25 puts the end at 0.5.
    FunctionEditor_scrollTo(me, 500000001);
    EXPECT_DOUBLE_EQ(me->windowStart, 0.25);
    EXPECT_DOUBLE_EQ(me->windowEnd, 0.5);
}

TEST_F(FunctionEditorTest, TheScrollBarOfADomainWiderThanTheLargestRealStaysInItsRange) {
    Owned<Sound> widest = Sound_create(-1e308, 1e308, 1, 1.0, 0.0);  // as a file may hold it
    ASSERT_TRUE(widest);
    PlainEditor *me = open(widest.get());
    ASSERT_TRUE(me);
    // The width xmax - xmin is 2e308, which overflows to infinity in a double. The values are
    // checked for the whole domain and after one and two zooms.
    for (int zooms = 0; zooms < 3; zooms++) {
        long value, slider, increment, page;
        GuiScrollBar_getValues(me->scrollBar, &value, &slider, &increment, &page);
        EXPECT_TRUE(value >= 1 && slider >= 1 && value + slider <= FunctionEditor_scrollMaximum)
            << value << " " << slider;
        FunctionEditor_zoomIn(me);
    }
}

TEST_F(FunctionEditorTest, ScriptCommandsClampAndSortTheSelection) {
    PlainEditor *me = open(sound(0.0, 1.0));
    struct Case {
        const char *arguments;
        double start, end;
    };
    // Reversed times are exchanged and times outside the domain move to its nearest edge, so "5 6"
    // collapses to a cursor at 1.0 and the command still succeeds.
    for (const Case &c : {Case{"0.2 0.4", 0.2, 0.4}, Case{"0.8 0.3", 0.3, 0.8}, Case{"5 6", 1.0, 1.0},
                          Case{"-2 0.5", 0.0, 0.5}, Case{"-3 -1", 0.0, 0.0}}) {
        ASSERT_TRUE(Editor_doMenuCommand(me, "Select...", c.arguments)) << theError();
        EXPECT_EQ(me->selectionStart, c.start) << c.arguments;
        EXPECT_EQ(me->selectionEnd, c.end) << c.arguments;
    }
    ASSERT_TRUE(Editor_doMenuCommand(me, "Zoom...", "0.9 0.1"));  // reversed: nothing happens
    EXPECT_EQ(me->windowEnd - me->windowStart, 1.0);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Zoom...", "0.25 3"));
    EXPECT_EQ(me->windowStart, 0.25);
    EXPECT_EQ(me->windowEnd, 1.0);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move cursor to...", "0.5"));
    // The end moves 0.05 to the left of the cursor at 0.5 and so passes the start; the two are
    // exchanged, giving 0.45..0.5.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move end of selection left", ""));
    EXPECT_DOUBLE_EQ(me->selectionStart, 0.45);
    EXPECT_DOUBLE_EQ(me->selectionEnd, 0.5);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move cursor to...", "0.98"));
    // The step from 0.98 runs past the domain, so both ends stop at 1.0.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Select later", ""));
    EXPECT_EQ(me->selectionStart, 1.0);
    EXPECT_EQ(me->selectionEnd, 1.0);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move start of selection by...", "-0.3"));
    EXPECT_DOUBLE_EQ(me->selectionStart, 0.7);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Get selection length", ""));
    // The start would come to 0.7 + 0.5 = 1.2, which is cut to 1.0, where the end already is.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move begin of selection by...", "0.5"));  // passes the end: exchanged
    EXPECT_DOUBLE_EQ(me->selectionStart, 1.0);
    EXPECT_DOUBLE_EQ(me->selectionEnd, 1.0);
}

TEST_F(FunctionEditorTest, PlaysTheRightPartsAndClearsThePlayingFlagsWhenNothingPlays) {
    PlainEditor *me = open(sound(0.0, 1.0));
    // A window narrower than the domain lets the recorded times tell "the whole window" from "the
    // whole sound".
    FunctionEditor_zoom(me, 0.2, 0.8);
    FunctionEditor_select(me, 0.2, 0.2);  // the cursor at the window's start: the whole window
    FunctionEditor_playOrStop(me);
    FunctionEditor_select(me, 0.5, 0.5);  // inside: from the cursor
    FunctionEditor_playOrStop(me);
    FunctionEditor_select(me, 0.3, 0.4);
    FunctionEditor_playOrStop(me);
    FunctionEditor_playWindow(me);
    // The range starts before the window's 0.2 and is played as given, not cut to the window.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Play...", "0.1 0.15"));
    const std::vector<std::pair<double, double>> expected{{0.2, 0.8}, {0.5, 0.8}, {0.3, 0.4}, {0.2, 0.8}, {0.1, 0.15}};
    EXPECT_EQ(me->played, expected);
    // The recording play() starts no sound, so no end of playback will come to clear these flags.
    EXPECT_FALSE(me->playingCursor);
    EXPECT_FALSE(me->playingSelection);
}

TEST_F(FunctionEditorTest, ClicksMoveTheCursorAndDragsSelect) {
    PlainEditor *me = open(sound(0.0, 1.0));
    const auto pixelOf = [me](double t) {
        // The world's x of a pixel in the drawing area: the data area runs from 83 to width - 83 units.
        const double units = me->xOfTime(t);
        // Scales from the editor's units to the widget's pixels and rounds to the nearest one,
        // which is why clicked times are compared with a tolerance.
        return static_cast<int>(units * me->drawingArea->width / me->width + 0.5);
    };
    const int y = me->drawingArea->height / 2;
    // The path holds the mouse positions that follow the press, so it is set before the press; an
    // empty one makes a plain click.
    FunctionEditor_setMousePathForTesting({});
    FunctionEditor_handlePress(me, pixelOf(0.25), y, false);
    EXPECT_NEAR(me->selectionStart, 0.25, 0.01);
    EXPECT_EQ(me->selectionStart, me->selectionEnd);
    // A drag from 0.25 to 0.75 selects that range; the mouse beyond the window is clamped to it.
    FunctionEditor_setMousePathForTesting({pixelOf(0.5), pixelOf(0.75)});
    FunctionEditor_handlePress(me, pixelOf(0.25), y, false);
    EXPECT_NEAR(me->selectionStart, 0.25, 0.01);
    EXPECT_NEAR(me->selectionEnd, 0.75, 0.01);
    // Pixel -50 lies left of the drawing area and becomes the window's start, exactly 0.0. The
    // drag runs leftwards, so the pressed time 0.6 ends up as the selection's end.
    FunctionEditor_setMousePathForTesting({pixelOf(0.5), -50});
    FunctionEditor_handlePress(me, pixelOf(0.6), y, false);
    EXPECT_EQ(me->selectionStart, 0.0);
    EXPECT_NEAR(me->selectionEnd, 0.6, 0.01);
    // A shift-click inside moves the nearer end.
    FunctionEditor_setMousePathForTesting({});
    // In the selection 0..0.6 the click at 0.5 is 0.1 from the end and 0.5 from the start, so the
    // end moves.
    FunctionEditor_handlePress(me, pixelOf(0.5), y, true);
    EXPECT_EQ(me->selectionStart, 0.0);
    EXPECT_NEAR(me->selectionEnd, 0.5, 0.01);
    // A click in the bottom row plays the whole domain.
    FunctionEditor_handlePress(me, me->drawingArea->width / 2, me->drawingArea->height - 5, false);
    ASSERT_FALSE(me->played.empty());
    EXPECT_EQ(me->played.back(), std::make_pair(0.0, 1.0));
}

TEST_F(FunctionEditorTest, GroupsEditorsOfEqualDomainsAndWidensForLongerOnes) {
    PlainEditor *first = open(sound(0.0, 1.0));
    PlainEditor *second = open(sound(0.0, 1.0));
    PlainEditor *longer = open(sound(0.0, 2.0));
    // Editors of the same domain are grouped on opening; one with another domain stays out until
    // its toggle is switched on.
    EXPECT_TRUE(first->group);
    EXPECT_TRUE(second->group);
    EXPECT_FALSE(longer->group);
    EXPECT_FALSE(GuiToggle_getState(longer->groupButton));
    FunctionEditor_zoomIn(first);
    FunctionEditor_zoomIn(first);
    EXPECT_DOUBLE_EQ(second->windowStart, 0.375);
    EXPECT_DOUBLE_EQ(second->windowEnd, 0.625);
    FunctionEditor_select(second, 0.4, 0.5);
    EXPECT_EQ(first->selectionStart, 0.4);
    // Without synchronised zoom only the selection follows; switching it on again brings the window along.
    ASSERT_TRUE(Editor_doMenuCommand(second, "Preferences...", "no"));
    FunctionEditor_showAll(second);
    EXPECT_DOUBLE_EQ(first->windowStart, 0.375);
    ASSERT_TRUE(Editor_doMenuCommand(second, "Preferences...", "yes"));
    // The editor that received the command passes its window 0..1 on; the other's zoomed window is
    // given up.
    EXPECT_EQ(first->windowStart, 0.0);
    // The longer editor joins and widens the others.
    GuiToggle_setState(longer->groupButton, true, true);
    EXPECT_TRUE(longer->group);
    EXPECT_EQ(first->tmax, 2.0);
    EXPECT_EQ(second->tmax, 2.0);
    // The newcomer takes over the group's selection instead of imposing its own cursor at 1.0.
    EXPECT_EQ(longer->selectionStart, 0.4);
    FunctionEditor_ungroup(second);
    EXPECT_FALSE(second->group);
    EXPECT_FALSE(GuiToggle_getState(second->groupButton));
    EXPECT_EQ(FunctionEditor_groupMembers().size(), 2u);
    // Closing also takes the editor off the fixture's list, so that it is not forgotten a second
    // time at the end of the test.
    close(first);
    EXPECT_EQ(FunctionEditor_groupMembers(), std::vector<FunctionEditor *>{longer});
}

TEST_F(FunctionEditorTest, FollowsADataChangeIntoTheNewDomain) {
    Sound *s = sound(0.0, 10.0);
    PlainEditor *me = open(s);
    FunctionEditor_zoom(me, 8.0, 9.0);
    FunctionEditor_select(me, 8.5, 9.5);
    // The sound is changed in place, and the editor adapts in dataChanged(). The old window 8..9
    // lies wholly outside 0..5, so the whole new domain is shown; both ends of the selection
    // 8.5..9.5 are cut to 5.0.
    s->xmin = 0.0, s->xmax = 5.0;
    me->dataChanged();
    EXPECT_EQ(me->windowStart, 0.0);
    EXPECT_EQ(me->windowEnd, 5.0);
    EXPECT_EQ(me->selectionStart, 5.0);
    EXPECT_EQ(me->selectionEnd, 5.0);
}

}  // namespace
