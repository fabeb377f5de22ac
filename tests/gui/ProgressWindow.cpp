/*
 * Drives the progress and monitor windows through Melder_progress and Melder_monitor and reads the
 * outcome back from the widgets of their forms. A call with fraction 0.0 starts a computation and
 * shows the window, calls in between update it, and 1.0 hides it. User input is posted to the Qt
 * queue, or made by a real mouse in the X server fixture, and shows up as a false result of a
 * later call. The error text and the two windows are shared between tests, so set-up clears the
 * error.
 */
#include "Fixture.h"
#include "support/InXServer.h"

#include "gui/MelderGui.h"
#include "gui/ProgressWindow.h"
#include "platform/Control.h"
#include "sys/melder/Progress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class ProgressWindowTest : public GuiTest {
protected:
    // The shell to which the windows belong is asked for after the base fixture has set up. The
    // error is cleared because the tests compare the whole error text.
    void SetUp() override {
        GuiTest::SetUp();
        MelderGui_installProgressWindows(GuiApp_getApplicationShell());
        Melder_clearError();
    }
    // The scope object is a local, so it ends at the closing brace, after the base TearDown has
    // returned.
    void TearDown() override {
        ProgressScope end;
        GuiTest::TearDown();
    }
};

/// The child of that class; labels show their text as their name.
GuiWidget *child(GuiWidget *form, uint32_t widgetClass) {
    // Looks at direct children and takes the first match in sibling order. The form must have a
    // label and a scale for labelText and barValue to work, as these use the result without a
    // test.
    for (GuiWidget *widget = form->firstChild; widget; widget = widget->nextSibling)
        if (widget->widgetClass == widgetClass)
            return widget;
    return nullptr;
}

// Finds the Qt widget behind a widget of the toolkit layer: the platform control is stored as a
// pointer in the property "platformControl" of its Qt widget.
QWidget *widgetOf(GuiWidget *me) {
    PlatformControl *control = GuiWidget_getWindow(me);
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->property("platformControl").value<void *>() == control)
            return widget;
    return nullptr;
}

std::string labelText(GuiWidget *form) {
    std::string text;
    XtVaGetValues(child(form, xmLabelWidgetClass), {{XmNlabelString, &text}});
    return text;
}

long barValue(GuiWidget *form) {
    // The start value differs from 0, so a bar at its minimum can be told from a value that was
    // not filled in.
    long value = -1;
    XtVaGetValues(child(form, xmScaleWidgetClass), {{XmNvalue, &value}});
    return value;
}

// Posts the press and the release without handling them. They wait in the queue, which owns the
// event objects, until a later call reads events; that lets a test queue input between two
// progress calls.
void click(GuiWidget *button) {
    QWidget *widget = widgetOf(button);
    const QPointF centre(widget->width() / 2, widget->height() / 2);
    QApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

TEST_F(ProgressWindowTest, ShowsTheTextAndBarAndRefreshesAtMostEveryQuarterSecond) {
    ASSERT_TRUE(Melder_progress(0.0, "Analysing {}", "sound"));
    GuiWidget *form = MelderGui_progressForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->managed);
    EXPECT_EQ(labelText(form), "Analysing sound");
    EXPECT_EQ(barValue(form), 0);
    EXPECT_TRUE(GuiWidget_getWindow(form->parent)->isVisible());
    // With this response the toolkit leaves the window alone when the window manager asks to close
    // it.
    EXPECT_EQ(form->parent->deleteResponse, XmDO_NOTHING);

    ASSERT_TRUE(Melder_progress(0.5, "half"));  // within 250 ms of the start: nothing changes
    EXPECT_EQ(labelText(form), "Analysing sound");
    // 260 ms is just beyond the refresh interval of 250 ms, so the next call may change the
    // window.
    std::this_thread::sleep_for(std::chrono::milliseconds(260));
    ASSERT_TRUE(Melder_progress(0.4567, "later"));
    EXPECT_EQ(labelText(form), "later");
    // The bar counts thousandths and cuts off the rest: 0.4567 gives 456, where rounding would
    // give 457.
    EXPECT_EQ(barValue(form), 456);

    ASSERT_TRUE(Melder_progress(-0.5, "negative"));  // a start always refreshes; the bar does not go below 0
    EXPECT_EQ(barValue(form), 0);
    // Fraction 1.0 ends the computation: the window is hidden, and the call still succeeds without
    // an error.
    ASSERT_TRUE(Melder_progress(1.0, ""));
    EXPECT_FALSE(form->managed);
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(ProgressWindowTest, StopsAtEscapeOrInterruptAndDropsOtherInput) {
    GuiWidget *other = shell("other");
    GuiWidget *otherForm = GuiWidget_createForm(other, "form");
    GuiWidget *button = GuiWidget_createManaged("Other", xmPushButtonWidgetClass, otherForm);
    // Static, so that the lambda without captures can count in it. It is reset because a static
    // keeps its value if the test runs again in the same process.
    static int otherClicks = 0;
    otherClicks = 0;
    XtAddCallback(
        button, XmNactivateCallback, [](GuiWidget *, void *, const GuiCallData *) { ++otherClicks; }, nullptr);
    GuiWidget_manage(otherForm);

    ASSERT_TRUE(Melder_progress(0.0, "working"));
    GuiWidget *form = MelderGui_progressForm();
    // The click on the other window is queued before Escape, so it is reached first and must be
    // dropped rather than delivered. The next call uses 0.0 again because a start refreshes at
    // once, without a wait of 250 ms.
    click(button);
    QApplication::postEvent(widgetOf(form->parent), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(Melder_progress(0.0, "working"));
    EXPECT_EQ(Melder_getError(), "Interrupted!\n");
    EXPECT_EQ(otherClicks, 0);
    EXPECT_FALSE(form->managed);
    Melder_clearError();

    ASSERT_TRUE(Melder_progress(0.0, "again"));  // the next computation shows the window again
    EXPECT_TRUE(form->managed);
    click(child(form, xmPushButtonWidgetClass));
    EXPECT_FALSE(Melder_progress(0.0, "again"));
    EXPECT_EQ(Melder_getError(), "Interrupted!\n");
    Melder_clearError();
    // Two calls show that the earlier interruption is used up: neither the start nor the call
    // after it may report a stop.
    ASSERT_TRUE(Melder_progress(0.0, "clean"));
    EXPECT_TRUE(Melder_progress(0.0, "clean"));
}

TEST_F(ProgressWindowTest, ShowsNothingInsideNoProgress) {
    Melder_progressOff off;
    EXPECT_TRUE(Melder_progress(0.0, "hidden"));
    EXPECT_TRUE(Melder_monitor(0.0, "hidden"));
    EXPECT_EQ(Melder_monitorGraphics(), nullptr);
    // A form may be absent or hidden here; both mean that nothing is shown.
    for (GuiWidget *form : {MelderGui_progressForm(), MelderGui_monitorForm()})
        EXPECT_TRUE(!form || !form->managed);
}

TEST_F(ProgressWindowTest, GivesTheMonitorWindowADrawingAreaBelowTheBar) {
    ASSERT_TRUE(Melder_monitor(0.0, "Learning"));
    GuiWidget *form = MelderGui_monitorForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parent->name, "melderMonitor");
    GuiWidget *area = child(form, xmDrawingAreaWidgetClass);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->y, 200);
    EXPECT_EQ(area->width, 400);
    EXPECT_EQ(area->height, 200);
    EXPECT_EQ(labelText(form), "Learning");
    EXPECT_NE(form, MelderGui_progressForm());
    EXPECT_NE(Melder_monitorGraphics(), nullptr);
    ASSERT_TRUE(Melder_monitor(1.0, ""));
    EXPECT_FALSE(form->managed);
}

/// A real click on Interrupt, which the window system gives to the progress window before its button.
class ProgressWindowInXTest : public ProgressWindowTest {
protected:
    // GTEST_SKIP returns from this function, so without the X server neither the base set-up nor
    // the test body runs.
    void SetUp() override {
        if (!inXServer::isRunning())
            GTEST_SKIP() << inXServer::skipReason;
        ProgressWindowTest::SetUp();
    }
};

TEST_F(ProgressWindowInXTest, StopsAtARealClickOnInterrupt) {
    for (bool monitor : {false, true}) {
        ASSERT_TRUE(monitor ? Melder_monitor(0.0, "working") : Melder_progress(0.0, "working"));
        GuiWidget *form = monitor ? MelderGui_monitorForm() : MelderGui_progressForm();
        QWidget *button = inXServer::qtWidget(child(form, xmPushButtonWidgetClass));
        ASSERT_NE(button, nullptr);
        QWindow *window = button->window()->windowHandle();
        // A click can hit the button after its window is on the screen, so the test waits for
        // exposure first.
        ASSERT_TRUE(inXServer::waitFor([window] { return window && window->isExposed(); }));
        ASSERT_EQ(std::system("xdotool sleep 0.2"), 0);  // the window manager has placed the window
        // Handles the events that placed the window before mapToGlobal computes the position of
        // the button.
        GuiApp_processWaitingEvents();
        const QPoint centre = button->mapToGlobal(button->rect().center());
        // Qt gives logical coordinates and the mouse tool wants device pixels: at a ratio of 2, a
        // centre at x = 150 becomes 300.
        const double ratio = button->devicePixelRatioF();
        const std::string click = "xdotool mousemove --sync " + std::to_string(std::lround(centre.x() * ratio)) + " " +
                                  std::to_string(std::lround(centre.y() * ratio)) + " click 1";
        ASSERT_EQ(std::system(click.c_str()), 0);
        bool stopped = false;
        // The click arrives through the X server at some later moment, so the test keeps calling,
        // up to 100 times with 30 ms between, which is at least 3 seconds.
        for (int i = 0; i < 100 && !stopped; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            stopped = !(monitor ? Melder_monitor(0.5, "working") : Melder_progress(0.5, "working"));
        }
        EXPECT_TRUE(stopped) << (monitor ? "monitor" : "progress");
        EXPECT_EQ(Melder_getError(), stopped ? "Interrupted!\n" : "");
        Melder_clearError();
        // A computation that was not stopped is ended here, so that its window does not stay up
        // for the next round.
        if (!stopped)
            (void)(monitor ? Melder_monitor(1.0, "") : Melder_progress(1.0, ""));
    }
}

}  // namespace
