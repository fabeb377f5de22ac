/*
 * Checks the widget tree of the GUI layer: creation, default sizes, layout, scrolling, resources
 * and destruction. Most tests build a small tree under a shell from the fixture, change it by
 * resources or by managing, and compare fields of the widgets. What a user would do is played by
 * calling the reports object of a widget, as the window itself would. Destruction has two stages:
 * GuiWidget_destroy marks the widgets and runs their callbacks, and the records are freed when
 * GuiApp_processWaitingEvents runs.
 */
#include "Fixture.h"

#include "gui/GuiReports.h"
#include "gui/GuiScrolledWindow.h"
#include "platform/Control.h"

namespace {

using GuiWidgetTest = GuiTest;

TEST_F(GuiWidgetTest, KeepsChildrenInCreationOrderAndRelinksOnRemoval) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    GuiWidget *a = GuiWidget_createPushButton(form, "a"), *b = GuiWidget_createPushButton(form, "b"),
              *c = GuiWidget_createPushButton(form, "c");
    EXPECT_EQ(form->children(), (std::vector<GuiWidget *>{a, b, c}));
    GuiWidget_destroy(b);
    EXPECT_EQ(form->children(), (std::vector<GuiWidget *>{a, c}));
    // The links between siblings must skip the removed widget, for otherwise c would still point
    // to b.
    EXPECT_EQ(c->previousSibling, a);
    EXPECT_EQ(a->shell, form->parent);
    // A shell is its own shell, so me->shell can be used on any of these widgets without a special
    // case.
    EXPECT_EQ(form->parent->shell, form->parent);
}

TEST_F(GuiWidgetTest, MakesEveryWidgetUnderAPulldownAMenuEntry) {
    GuiWidget *bar = GuiMenu_addMenuBar(GuiWidget_createForm(shell(), "form"));
    GuiWidget *menu = GuiMenu_addPulldown(bar, "File", 0);
    // Whatever kind is created under a pulldown becomes an entry of the menu, without a native
    // window of its own. Code that uses the window of such a widget must allow for null.
    for (GuiWidget *entry : {GuiWidget_createPushButton(menu, "x"), GuiWidget_createLabel(menu, "y"),
                             GuiWidget_createToggleButton(menu, "z")}) {
        EXPECT_TRUE(entry->inMenu);
        EXPECT_EQ(entry->window, nullptr);
    }
}

TEST_F(GuiWidgetTest, GivesDefaultGeometry) {
    GuiWidget *top = shell();
    XtVaSetValues(top, {{XmNwidth, 400}, {XmNheight, 300}});
    GuiWidget *form = GuiWidget_createForm(top, "form");
    // A form directly under a shell takes the shell's size and is attached to its edges. A form
    // within a form starts with a height of only 10 and has to grow.
    EXPECT_EQ(form->width, 400);
    EXPECT_EQ(form->height, 300);
    EXPECT_EQ(form->rightAttachment, XmATTACH_FORM);
    GuiWidget *inner = GuiWidget_createForm(form, "inner");
    EXPECT_EQ(inner->height, 10);
    GuiWidget *ok = GuiWidget_createPushButton(form, "OK");
    // A button is as wide as its text plus 10, but at least 41, the case that a short text such as
    // "OK" may meet.
    EXPECT_EQ(ok->width, std::max(41, GuiWidget_textWidth("OK") + 10));
    EXPECT_EQ(ok->height, 22);
    const std::string wide = "A rather long button text";
    EXPECT_EQ(GuiWidget_createPushButton(form, wide)->width, GuiWidget_textWidth(wide) + 10);
    EXPECT_EQ(GuiWidget_createLabel(form, "Label")->height, 17);
    // The 25 pixels beyond the text leave room for the indicator as well.
    EXPECT_EQ(GuiWidget_createToggleButton(form, "Tick")->width, GuiWidget_textWidth("Tick") + 25);
}

TEST_F(GuiWidgetTest, TurnsASecondMenuBarIntoARowOfButtons) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    GuiWidget *first = GuiWidget_createMenuBar(form, "menuBar");
    // A shell has room for one real menu bar. The second request still succeeds but yields a row
    // column marked as a bar of buttons.
    GuiWidget *second = GuiWidget_createMenuBar(form, "menuBar");
    EXPECT_EQ(first->widgetClass, xmMenuBarWidgetClass);
    EXPECT_EQ(second->widgetClass, xmRowColumnWidgetClass);
    EXPECT_EQ(second->rowColumnType, GuiRowColumn_menuBarOfButtons);
    GuiWidget *dialogForm = GuiWidget_createFormDialog(form, "dialog");
    // The dialog has a shell of its own that shell() did not make. It is therefore entered by hand
    // into the fixture's list, ahead of the shell it was made under.
    shells.insert(shells.begin(), dialogForm->parent);
    // In a dialog even the first menu bar becomes a row column.
    EXPECT_EQ(GuiWidget_createMenuBar(dialogForm, "menuBar")->widgetClass, xmRowColumnWidgetClass);
}

TEST_F(GuiWidgetTest, StacksARowColumn) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    for (int orientation : {XmVERTICAL, XmHORIZONTAL}) {
        GuiWidget *column = GuiWidget_create("rc", xmRowColumnWidgetClass, form, {{XmNorientation, orientation}});
        GuiWidget *buttons[3];
        int widest = 0;
        for (GuiWidget *&button : buttons) {
            button = GuiWidget_createPushButton(column, "A button");
            widest = std::max(widest, button->width);
            GuiWidget_manage(button);
        }
        if (orientation == XmVERTICAL) {
            // The margin is 2, a button is 22 high and 1 pixel lies between two: 2, then 2 + 22 +
            // 1 = 25, then 48. The column ends at 48 + 22 + 2 = 72, and its width is the widest
            // button with the margin on both sides.
            EXPECT_EQ(buttons[0]->y, 2);
            EXPECT_EQ(buttons[1]->y, 25);
            EXPECT_EQ(buttons[2]->y, 48);
            EXPECT_EQ(column->height, 72);
            EXPECT_EQ(column->width, widest + 4);
        } else {
            // Side by side the gap is 3 pixels, not 1 as in a vertical column.
            EXPECT_EQ(buttons[1]->x, buttons[0]->x + buttons[0]->width + 3);
            EXPECT_EQ(buttons[2]->y, 2);
        }
    }
}

TEST_F(GuiWidgetTest, GrowsAFormButNeverShrinksIt) {
    // The form lies in another form so that it starts small and its growth can be seen; directly
    // under the shell it would take the shell's size.
    GuiWidget *form = GuiWidget_createForm(GuiWidget_createForm(shell(), "outer"), "form");
    GuiWidget *button = GuiWidget_create("b", xmPushButtonWidgetClass, form, {{XmNx, 100}, {XmNy, 50}});
    GuiWidget_manage(button);
    // The lower edge of the button is 50 + 22 = 72. Unmanaging the button leaves the form at that
    // height.
    EXPECT_EQ(form->height, 72);
    GuiWidget_unmanage(button);
    EXPECT_EQ(form->height, 72);
}

TEST_F(GuiWidgetTest, AppliesAttachmentsAndFollowsAUserResize) {
    GuiWidget *top = shell();
    XtVaSetValues(top, {{XmNwidth, 400}, {XmNheight, 300}});
    GuiWidget *form = GuiWidget_createForm(top, "form");
    GuiWidget *wide = GuiWidget_createPushButton(form, "wide");
    XtVaSetValues(wide, {{XmNleftAttachment, XmATTACH_FORM},
                         {XmNleftOffset, 10},
                         {XmNrightAttachment, XmATTACH_FORM},
                         {XmNrightOffset, 20}});
    EXPECT_EQ(wide->x, 10);
    // Attached on both sides, the button gets what the offsets leave: 400 - 10 - 20 = 370.
    EXPECT_EQ(wide->width, 370);
    GuiWidget *right = GuiWidget_create("right", xmPushButtonWidgetClass, form,
                                        {{XmNwidth, 50}, {XmNrightAttachment, XmATTACH_FORM}, {XmNrightOffset, 5}});
    // Attached on the right only, the button keeps its width of 50 and is moved instead: 400 - 5 -
    // 50 = 345.
    EXPECT_EQ(right->x, 345);
    GuiWidget_manageChildren({wide, right});
    GuiWidget_manage(form);
    // The form follows the window by 50 pixels. The button attached on both sides grows to 420,
    // the one attached on the right moves to 395 and stays 50 wide.
    top->reports->control_resized(450, 300);  // what the window reports after the user widened it
    EXPECT_EQ(form->width, 450);
    EXPECT_EQ(wide->width, 420);
    EXPECT_EQ(right->x, 395);
    EXPECT_EQ(right->width, 50);
}

TEST_F(GuiWidgetTest, ScrollsTheWorkWidget) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    GuiWidget *scrolled =
        GuiWidget_create("scrolled", xmScrolledWindowWidgetClass, form, {{XmNwidth, 217}, {XmNheight, 217}});
    // An assertion and not an expectation, since the lines below read through this pointer.
    ASSERT_NE(scrolled->clipWindow, nullptr);
    XtVaSetValues(scrolled, {{XmNwidth, 217}});  // lets the clip window follow
    // The vertical bar takes 17 of the 217 pixels.
    EXPECT_EQ(scrolled->clipWindow->width, 200);
    GuiWidget *work = GuiWidget_create("work", xmDrawingAreaWidgetClass, scrolled, {{XmNwidth, 300}, {XmNheight, 100}});
    // A drawing area created in a scrolled window becomes its work widget without being set as
    // one.
    EXPECT_EQ(scrolled->workWidget, work);
    int dx, dy;
    EXPECT_EQ(GuiWidget_nativeParent(work, dx, dy), scrolled->clipWindow);  // so that it cannot cover the bars
    // Deliberately too far: with a work widget of 300 and a view of 200 the bar can go no further
    // than 300 - 200 = 100.
    XtVaSetValues(scrolled->horizontalBar, {{XmNvalue, 150}});
    const int before = work->x;
    GuiWidget_manage(work);
    // Managing lays out anew and brings the bar back from 150 to 100, so the work widget moves 50
    // pixels to the right. The slider size and the maximum become the view width and the work
    // width.
    EXPECT_EQ(work->x, before + 50);
    EXPECT_EQ(scrolled->horizontalBar->value, 100);
    EXPECT_EQ(scrolled->horizontalBar->sliderSize, 200);
    EXPECT_EQ(scrolled->horizontalBar->maximum, 300);
}

TEST_F(GuiWidgetTest, AScrollBarPutInByTheCallerKeepsItsRange) {
    GuiWidget *scrolled = GuiWidget_create("scrolled", xmScrolledWindowWidgetClass,
                                           GuiWidget_createForm(shell(), "form"), {{XmNwidth, 217}, {XmNheight, 217}});
    GuiWidget *bar =
        GuiWidget_create("verticalScrollBar", xmScrollBarWidgetClass, scrolled,
                         {{XmNminimum, 0L}, {XmNmaximum, 16L}, {XmNsliderSize, 12L}, {XmNpageIncrement, 11L}});
    // From here on the bar belongs to the scrolled window, which gives it a place and a width. Its
    // range stays the caller's: it is not computed from a work widget as in the test above.
    XtVaSetValues(scrolled, {{XmNverticalScrollBar, bar}});
    EXPECT_EQ(scrolled->verticalBar, bar);
    EXPECT_EQ(bar->width, 16);
    EXPECT_EQ(bar->maximum, 16);
    EXPECT_EQ(bar->sliderSize, 12);
    EXPECT_EQ(bar->pageIncrement, 11);
}

TEST_F(GuiWidgetTest, SizesAScrolledListByItsVisibleItems) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    GuiWidget *scrolled = GuiWidget_createScrolledWindow(form, "scrolled");
    GuiWidget *list = GuiWidget_create("list", xmListWidgetClass, scrolled, {{XmNvisibleItemCount, 20}});
    // An item is 15 pixels high: 20 * 15 = 300, and the scrolled window adds 16.
    EXPECT_EQ(scrolled->height, 316);
    GuiWidget *plain = GuiWidget_create("list", xmListWidgetClass, form, {{XmNvisibleItemCount, 4}});
    // Without a scrolled window nothing is added: 4 * 15 = 60.
    EXPECT_EQ(plain->height, 60);
    (void)list;
}

TEST_F(GuiWidgetTest, ReportsUnknownResourcesAndSkipsTheRest) {
    GuiWidget *label = GuiWidget_createLabel(GuiWidget_createForm(shell(), "form"), "label");
    // Resources are applied in order, and the first unknown one ends the call. So x is set, while
    // y, which comes after it, keeps its default of 2.
    XtVaSetValues(label, {{XmNx, 7}, {XmNbackground, 0}, {XmNy, 9}});
    EXPECT_EQ(theError(), "(XtVaSetValues:) Unknown resource \"XmNbackground\".\n");
    EXPECT_EQ(label->x, 7);
    EXPECT_EQ(label->y, 2);
    // A number outside the table of resources has no name to report, so the message gives the
    // number.
    XtVaSetValues(label, {{300, 0}});
    EXPECT_EQ(theError(), "(XtVaSetValues:) Resource out of range (300).\n");
    long result = -1;
    XtVaGetValues(label, {{XmNbackground, &result}});
    EXPECT_EQ(theError(), "(XtVaGetValues:) Unknown resource \"XmNbackground\".\n");
    // XmNwidth is a known resource but not a callback, which is enough for the refusal.
    XtAddCallback(label, XmNwidth, nullptr, nullptr);
    EXPECT_EQ(theError(), "(XtAddCallback:) Unknown callback \"XmNwidth\".\n");
}

TEST_F(GuiWidgetTest, WidensALabelForALongerTextOnly) {
    GuiWidget *label = GuiWidget_createLabel(GuiWidget_createForm(shell(), "form"), "middle");
    const int width = label->width;
    // Setting a longer text widens the label at once. A shorter one leaves the width alone, though
    // the text itself is replaced.
    XtVaSetValues(label, {{XmNlabelString, "a much longer text than before"}});
    EXPECT_GT(label->width, width);
    const int longer = label->width;
    XtVaSetValues(label, {{XmNlabelString, "x"}});
    EXPECT_EQ(label->width, longer);
    std::string text;
    XtVaGetValues(label, {{XmNlabelString, &text}});
    EXPECT_EQ(text, "x");
}

TEST_F(GuiWidgetTest, DestroysADialogShellWithItsForm) {
    GuiWidget *form = GuiWidget_createFormDialog(nullptr, "dialog");
    GuiWidget *dialogShell = form->parent;
    bool destroyed = false;
    XtAddCallback(
        dialogShell, XmNdestroyCallback,
        [](GuiWidget *, void *closure, const GuiCallData *) { *static_cast<bool *>(closure) = true; }, &destroyed);
    // Only the form is destroyed here, but its shell goes with it and runs its own destroy
    // callback. The shell's record can still be read afterwards, because no waiting events have
    // been processed yet.
    GuiWidget_destroy(form);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(dialogShell->destroyed);
}

TEST_F(GuiWidgetTest, ADialogOutlivesTheWindowItWasMadeUnder) {
    // Made without the fixture, because the test itself decides when the owner and the dialog go.
    GuiWidget *owner = GuiWidget_createShell(nullptr, "owner");
    GuiWidget *form = GuiWidget_createFormDialog(GuiWidget_createForm(owner, "form"), "dialog");
    GuiWidget *dialogShell = form->parent;
    GuiWidget *label = GuiWidget_createLabel(form, "still here");
    GuiWidget_manage(label);
    GuiWidget_manage(form);
    GuiWidget_destroy(owner);
    GuiApp_processWaitingEvents();  // frees the owner's records and windows
    // The dialog is cut loose from its owner instead of going with it, so its parent is null and
    // its windows stay on the screen.
    EXPECT_EQ(dialogShell->parent, nullptr);
    EXPECT_FALSE(dialogShell->destroyed);
    ASSERT_NE(dialogShell->window, nullptr);
    EXPECT_TRUE(dialogShell->window->isVisible());
    EXPECT_TRUE(label->window->isVisible());
    GuiWidget_destroy(dialogShell);  // reads no freed parent
    GuiApp_processWaitingEvents();
}

TEST_F(GuiWidgetTest, LetsACallbackDestroyItsOwnWindow) {
    GuiWidget *top = GuiWidget_createShell(nullptr, "doomed");
    GuiWidget *button = GuiWidget_createPushButton(GuiWidget_createForm(top, "form"), "Close");
    XtAddCallback(
        button, XmNactivateCallback,
        [](GuiWidget *me, void *, const GuiCallData *) {
            GuiWidget_destroy(me->shell);
            EXPECT_EQ(me->name, "Close");  // still readable until the callback has returned
        },
        nullptr);
    // Plays the click. The callback destroys the shell above the very button that is calling, so
    // the records must survive until control has come back here.
    button->reports->control_activated();
    GuiApp_processWaitingEvents();
}

TEST_F(GuiWidgetTest, AppliesTheDeleteResponse) {
    int closes = 0;
    auto countClose = [](GuiWidget *, void *closure, const GuiCallData *) { ++*static_cast<int *>(closure); };
    GuiWidget *keep = shell("keep");
    GuiWidget_manage(GuiWidget_createForm(keep, "form"));
    // With this response a close request runs the protocol callback and does nothing else, leaving
    // the decision to the program.
    XtVaSetValues(keep, {{XmNdeleteResponse, XmDO_NOTHING}});
    GuiShell_addProtocolCallback(keep, GuiApp_internAtom("WM_DELETE_WINDOW"), countClose, &closes);
    keep->reports->control_closeRequested();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(keep->managed);
    EXPECT_TRUE(GuiWidget_getWindow(keep)->isVisible());

    XtVaSetValues(keep, {{XmNdeleteResponse, XmUNMAP}});
    keep->reports->control_closeRequested();
    // Unmapping hides the native window but leaves the shell managed, so the managed flag does not
    // tell whether the window can be seen. GuiShell_show brings it back.
    EXPECT_TRUE(keep->managed);
    EXPECT_FALSE(GuiWidget_getWindow(keep)->isVisible());
    GuiShell_show(keep);
    EXPECT_TRUE(GuiWidget_getWindow(keep)->isVisible());

    // No response is set on this shell, and by default a close request destroys it.
    GuiWidget *gone = GuiWidget_createShell(nullptr, "gone");
    gone->reports->control_closeRequested();
    EXPECT_TRUE(gone->destroyed);
}

}  // namespace
