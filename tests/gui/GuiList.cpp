/*
 * Checks lists, scroll bars, toggles and a scale, both when the program sets them and when the
 * user acts on them. Helpers in the two fixtures make a widget and attach callbacks that count
 * into fixture members, which outlive the widgets. Most setters take a last argument that says
 * whether callbacks are told, and the counts check that a silent change stays silent. List
 * positions start at 1, and 0 as a place to add means the end.
 */
#include "Fixture.h"

#include "gui/GuiList.h"
#include "platform/Control.h"
#include "support/Messages.h"

#include <QApplication>
#include <QListWidget>

namespace {

class GuiListTest : public GuiTest {
protected:
    GuiWidget *list(int policy) {
        GuiWidget *form = GuiWidget_createForm(shell(), "form");
        GuiWidget *me = GuiWidget_create("list", xmListWidgetClass, form, {{XmNselectionPolicy, policy}});
        // The lambda captures nothing, so it reaches the counter through the closure pointer,
        // which must point to an `int`.
        XtAddCallback(
            me, XmNextendedSelectionCallback,
            [](GuiWidget *, void *closure, const GuiCallData *) { ++*(int *)closure; }, &selections);
        return me;
    }
    static std::vector<std::string> items(GuiWidget *me) {
        std::vector<std::string> result;
        // Counts from 1 up to and including the item count, as list positions do.
        for (int i = 1; i <= GuiList_getItemCount(me); ++i)
            result.push_back(GuiList_getItem(me, i));
        return result;
    }
    int selections = 0;
};
using Items = std::vector<std::string>;
using Positions = std::vector<int>;

TEST_F(GuiListTest, AddsBeforeAPositionOrAtTheEnd) {
    GuiWidget *me = list(XmEXTENDED_SELECT);
    GuiList_addItem(me, "a", 0);
    GuiList_addItem(me, "b", 1);
    EXPECT_EQ(items(me), (Items{"b", "a"}));
    GuiList_addItem(me, "c", 0);
    // Position 2 of b, a, c is a, so x and y go in before it, in their own order.
    GuiList_addItems(me, {"x", "y"}, 2);
    EXPECT_EQ(items(me), (Items{"b", "x", "y", "a", "c"}));
    GuiList_replaceItems(me, {"X", "Y"}, 2);
    // The lone byte F6 is ö in Latin-1 and not valid UTF-8; the list gives it back as the UTF-8
    // pair C3 B6.
    GuiList_addItem(me, "K\xF6ln", 0);
    EXPECT_EQ(items(me), (Items{"b", "X", "Y", "a", "c", "K\xC3\xB6ln"}));
    // Both X and Y disappear, so one 2 is a count and the other the first position; a range from 2
    // to 2 would remove only X.
    GuiList_deleteItemsPos(me, 2, 2);
    GuiList_deletePos(me, 99);  // outside: ignored
    EXPECT_EQ(items(me), (Items{"b", "a", "c", "K\xC3\xB6ln"}));
    long count = 0;
    XtVaGetValues(me, {{XmNitemCount, &count}});
    EXPECT_EQ(count, 4);
    GuiList_deleteAllItems(me);
    EXPECT_EQ(GuiList_getItemCount(me), 0);
}

TEST_F(GuiListTest, SelectsOneOrSeveralByPolicy) {
    for (int policy : {XmEXTENDED_SELECT, XmBROWSE_SELECT}) {
        GuiWidget *me = list(policy);
        GuiList_addItems(me, {"a", "b", "c", "d"}, 0);
        EXPECT_TRUE(GuiList_getSelectedPositions(me).empty());
        GuiList_selectPos(me, 4, false);
        GuiList_selectPos(me, 2, false);
        EXPECT_EQ(selections, 0);
        // Under the browse policy the later selection replaces the earlier one; the extended
        // policy keeps both and reports them in ascending order, not in the order of selecting.
        // The parentheses keep the comma in the braces from splitting the macro's arguments.
        EXPECT_EQ(GuiList_getSelectedPositions(me), policy == XmBROWSE_SELECT ? Positions{2} : (Positions{2, 4}));
        GuiList_selectPos(me, 3, true);
        EXPECT_EQ(selections, 1);
        EXPECT_EQ(GuiList_getSelectedPositions(me), policy == XmBROWSE_SELECT ? Positions{3} : (Positions{2, 3, 4}));
        // Replacing the text of an item must not lose its selection: under the browse policy, 3 is
        // still selected.
        GuiList_replaceItems(me, {"C"}, 3);
        EXPECT_EQ(GuiList_getSelectedPositions(me).back(), policy == XmBROWSE_SELECT ? 3 : 4);
        GuiList_deselectPos(me, 3);
        EXPECT_EQ(GuiList_getSelectedPositions(me), policy == XmBROWSE_SELECT ? Positions{} : (Positions{2, 4}));
        GuiList_deselectAllItems(me);
        EXPECT_TRUE(GuiList_getSelectedPositions(me).empty());
        // Both policies count into the same member, so the second round has to start from 0 again.
        selections = 0;
    }
}

TEST_F(GuiListTest, ReportsTheUsersSelection) {
    GuiWidget *me = list(XmEXTENDED_SELECT);
    GuiList_addItems(me, {"a", "b"}, 0);
    QListWidget *widget = nullptr;
    // The platform control is found by the pointer that it carries as a property, which must equal
    // the widget's window.
    for (QWidget *candidate : QApplication::allWidgets())
        if (candidate->property("platformControl").value<void *>() == me->window.get())
            widget = qobject_cast<QListWidget *>(candidate);
    ASSERT_NE(widget, nullptr);
    // Qt counts rows from 0, so row 1 is position 2. The change comes from the Qt side, so it must
    // reach the callback without any notify argument.
    widget->setCurrentRow(1);  // as a click does
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(GuiList_getSelectedPositions(me), Positions{2});
}

TEST_F(GuiListTest, GivesAListInAScrolledWindowTheWholeWindow) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    GuiWidget *scrolled = GuiWidget_createScrolledWindow(form, "list");
    GuiWidget *me = GuiWidget_createList(scrolled, "list");
    // The list needs no separate bar or clip window from its parent, and the equal heights below
    // show that it fills the parent.
    EXPECT_EQ(scrolled->horizontalBar, nullptr);
    EXPECT_EQ(scrolled->clipWindow, nullptr);
    XtVaSetValues(me, {{XmNvisibleItemCount, 20}});
    EXPECT_EQ(scrolled->height, 316);
    EXPECT_EQ(me->height, 316);
}

class GuiScrollBarTest : public GuiTest {
protected:
    GuiWidget *bar() {
        GuiWidget *me = GuiWidget_createScrollBar(GuiWidget_createForm(shell(), "form"), "verticalScrollBar");
        XtAddCallback(
            me, XmNvalueChangedCallback, [](GuiWidget *, void *closure, const GuiCallData *) { ++*(int *)closure; },
            &changes);
        XtAddCallback(
            me, XmNdragCallback, [](GuiWidget *, void *closure, const GuiCallData *) { ++*(int *)closure; }, &drags);
        return me;
    }
    int changes = 0, drags = 0;
};

TEST_F(GuiScrollBarTest, StepsWithinItsRange) {
    GuiWidget *me = bar();
    // The highest value is the maximum minus the slider, 1000 - 100 = 900, so 895 lies just inside
    // the range.
    XtVaSetValues(me, {{XmNminimum, 0}, {XmNmaximum, 1000}, {XmNsliderSize, 100}, {XmNvalue, 895}});
    GuiScrollBar_setValues(me, 895, 100, 10, 50, false);
    // Each step starts where the one before ended, so their order matters: 895 + 10 is held at
    // 900, a page of 50 gives 850 and a line of 10 gives 840. Only dragging and releasing use
    // `position`, and they are held within 0 to 900 too.
    struct Step {
        GuiScrollCode code;
        long position, expected;
    } steps[] = {{GuiScrollCode::lineDown, 0, 900}, {GuiScrollCode::pageUp, 0, 850},
                 {GuiScrollCode::lineUp, 0, 840},   {GuiScrollCode::drag, 123, 123},
                 {GuiScrollCode::drag, -5, 0},      {GuiScrollCode::released, 2000, 900},
                 {GuiScrollCode::toTop, 0, 0},      {GuiScrollCode::toBottom, 0, 900}};
    for (const Step &step : steps) {
        GuiScrollBar_onScroll(me, step.code, step.position);
        EXPECT_EQ(me->value, step.expected) << int(step.code);
    }
    // Of the eight steps, the two drags go to the drag callback and the other six to the value
    // callback.
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(changes, 6);
    long value, slider, increment, page;
    GuiScrollBar_getValues(me, &value, &slider, &increment, &page);
    EXPECT_EQ(value, 900);
    EXPECT_EQ(slider, 100);
    EXPECT_EQ(increment, 10);
    EXPECT_EQ(page, 50);
    // With an empty range the value cannot move, so the value callback stays silent.
    XtVaSetValues(me, {{XmNmaximum, 0}, {XmNsliderSize, 0}, {XmNvalue, 0}});
    GuiScrollBar_onScroll(me, GuiScrollCode::lineDown, 0);  // nothing to scroll
    EXPECT_EQ(changes, 6);
}

TEST_F(GuiScrollBarTest, WarnsOfInconsistentValues) {
    // The first four rows each break one rule. In the fourth, 90 exceeds 100 - 20 = 80; in the
    // last, the value equals 2000000000 - 100 exactly, which is allowed and gives an empty
    // warning.
    struct Case {
        long minimum, maximum, slider, value;
        const char *warning;
    } cases[] = {
        {10, 5, 0, 10, "XmScrollBar: maximum (5) less than minimum (10)."},
        {0, 100, 101, 0, "XmScrollBar: slider size (101) greater than maximum (100) minus minimum (0)."},
        {10, 100, 10, 5, "XmScrollBar: value (5) less than minimum (10)."},
        {0, 100, 20, 90, "XmScrollBar: value (90) greater than maximum (100) minus slider size (20)."},
        {0, 2000000000, 100, 1999999900, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GuiScrollBar_checkValues(c.minimum, c.maximum, c.slider, c.value), c.warning);
    std::string warned;
    GuiWidget *me = nullptr;
    {
        // The collector lives only in this block, so the text is copied out before it ends.
        messages::Collected<messages::Warning> warnings;
        me = bar();
        // The new bar runs to 100, so with a slider of 10 the limit is 90. The value 95 draws a
        // warning but is neither refused nor cut, and the callback still runs.
        GuiScrollBar_setValues(me, 95, 10, 1, 1, true);
        warned = warnings.last();
    }
    EXPECT_EQ(warned, "XmScrollBar: value (95) greater than maximum (100) minus slider size (10).");
    EXPECT_EQ(me->value, 95);  // kept as set
    EXPECT_EQ(changes, 1);
}

TEST_F(GuiTest, SetsTogglesAndScales) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    GuiWidget *toggle = GuiWidget_createToggleButton(form, "Tick");
    // Static so that a lambda without captures can count; the closure is left null.
    static int changes = 0;
    XtAddCallback(
        toggle, XmNvalueChangedCallback, [](GuiWidget *, void *, const GuiCallData *) { ++changes; }, 0);
    GuiToggle_setState(toggle, true, false);
    EXPECT_TRUE(GuiToggle_getState(toggle));
    EXPECT_EQ(changes, 0);
    GuiToggle_setState(toggle, false, true);
    EXPECT_FALSE(GuiToggle_getState(toggle));
    EXPECT_EQ(changes, 1);
    GuiWidget *menu = GuiMenu_addPulldown(GuiMenu_addMenuBar(form), "View", 0);
    GuiWidget *entry = GuiMenu_addItem(menu, "Show", GuiMenu_toggleOff, nullptr);
    // The same toggle functions must work on a menu entry as on a toggle button.
    GuiToggle_setState(entry, true, false);
    EXPECT_TRUE(GuiToggle_getState(entry));
    GuiWidget *scale = GuiWidget_createScale(form, "progress");
    GuiScale_setValue(scale, 450);
    EXPECT_EQ(scale->value, 450);
}

}  // namespace
