/*
 * Checks the helpers that place widgets, set scroll ranges and attach callbacks, by reading the
 * widgets' own fields or a log of what was heard. Events are sent through each widget's `reports`,
 * so no real mouse is needed, and the shells that hold the widgets are destroyed by the fixture
 * after the test body.
 */
#include "Fixture.h"

#include "gui/GuiControls.h"
#include "gui/GuiList.h"
#include "gui/GuiReports.h"

#include <vector>

namespace {

using GuiControlsTest = GuiTest;

TEST_F(GuiControlsTest, APlaceAttachesTheEdgesItGivesAndKeepsWhatItLeavesOut) {
    GuiWidget *top = shell();
    GuiWidget_place(top, {.width = 400, .height = 300});
    GuiWidget *form = GuiWidget_createForm(top, "form");
    GuiWidget *bar = GuiWidget_createPushButton(form, "bar");
    GuiWidget_place(bar, {.height = 20, .left = 10, .right = 20, .bottom = 5});
    // In the form of 400 by 300, the width follows from both side distances, 400 - 10 - 20 = 370,
    // and y from the bottom one, 300 - 5 - 20 = 275.
    EXPECT_EQ((std::vector<int>{bar->x, bar->y, bar->width, bar->height}), (std::vector<int>{10, 275, 370, 20}));
    GuiWidget *free = GuiWidget_createLabel(form, "free");
    GuiWidget_place(free, {.x = 3, .y = 4, .width = 50});
    // The label chose this height itself, as none was given; the second placement names only y and
    // must leave it alone.
    const int height = free->height;
    GuiWidget_place(free, {.y = 8});
    EXPECT_EQ((std::vector<int>{free->x, free->y, free->width, free->height}), (std::vector<int>{3, 8, 50, height}));
    EXPECT_EQ(free->leftAttachment, XmATTACH_NONE);
}

TEST_F(GuiControlsTest, AScrollRangeIsSetAtOnceSoThatNoStepOnTheWayIsRefused) {
    GuiWidget *bar = GuiWidget_createScrollBar(GuiWidget_createForm(shell(), "form"), "scrollBar");
    // From 0..100 with a slider of 100, neither the value nor the slider alone could go first.
    GuiScrollBar_setRange(bar, {.minimum = 1, .maximum = 1000, .value = 500, .sliderSize = 10, .pageIncrement = 8});
    EXPECT_EQ(theError(), "");
    long value = 0, slider = 0, increment = 0, page = 0;
    GuiScrollBar_getValues(bar, &value, &slider, &increment, &page);
    // The increment was left out of the range and reads back as 0.
    EXPECT_EQ((std::vector<long>{bar->minimum, bar->maximum, value, slider, increment, page}),
              (std::vector<long>{1, 1000, 500, 10, 0, 8}));
    GuiScrollBar_setMaximum(bar, 2000);
    EXPECT_EQ(bar->maximum, 2000);
    EXPECT_EQ(bar->value, 500);
}

TEST_F(GuiControlsTest, TypedCallbacksHearTheirWidgetsAndAnEmptyOneIsSilent) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    // The callbacks hold this log by reference, so they may run only while the test body does.
    std::vector<std::string> heard;
    GuiWidget *toggle = GuiWidget_createToggleButton(form, "toggle");
    GuiWidget_addValueChangedCallback(toggle, [&] { heard.push_back("first"); });
    // Adding keeps the earlier callback and the order, unlike the input callback below, where
    // setting null silences the one before.
    GuiWidget_addValueChangedCallback(toggle, [&] { heard.push_back("second"); });
    GuiToggle_setState(toggle, true, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    GuiWidget *area = GuiWidget_createDrawingArea(form, "area");
    GuiWidget_manage(area);
    GuiWidget_manage(form);
    GuiDrawingArea_setInputCallback(area, [&](const GuiInputEvent &event) {
        heard.push_back(event.type == GuiInputEvent_button ? "click at " + std::to_string(event.x) : "other");
    });
    area->reports->control_mouseDown(7, 9, 0);
    EXPECT_EQ(heard.back(), "click at 7");
    GuiDrawingArea_setInputCallback(area, nullptr);
    heard.clear();
    area->reports->control_mouseDown(7, 9, 0);
    EXPECT_TRUE(heard.empty());

    GuiWidget *button = GuiWidget_createPushButton(form, "button");
    GuiWidget_setActivateCallback(button, [&] { heard.push_back("pressed"); });
    button->reports->control_activated();
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed"}));
}

}  // namespace
