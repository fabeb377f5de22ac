// The wheel over a manual page in a real X server (tests/support/in-x-server runs these) scrolls the page, as over
// its scroll bar, and the bar follows.

#include "gui/GuiApp.h"
#include "gui/GuiWidget.h"
#include "manual/Manual.h"
#include "manual/ManualStartup.h"
#include "support/InXServer.h"
#include "support/TemporaryFolder.h"
#include "support/WidgetLayer.h"
#include "sys/melder/Error.h"

#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

// Sends real pointer events with xdotool and compares two things after each: the window's top and
// the value of the scroll bar. In X, button 5 is the wheel turned down and button 4 the wheel
// turned up.
TEST(ManualWindowInX, TheWheelOverThePageScrollsItAndTheBarFollows) {
    if (!inXServer::isRunning())
        GTEST_SKIP() << inXServer::skipReason;
    ensureWidgetLayer();
    Thing_recognizeClassesByName({&classManPages});
    TemporaryFolder folder;
    std::string page = "ManPagesTextFile \"Long\" \"\" 0 0";
    for (int i = 1; i <= 80; i++)
        page += " <normal> \"Paragraph " + std::to_string(i) + " of a page that is longer than any window.\"";
    writeFile(folder / "long.man", page);
    Owned<Data> read = Data_readFromFile(MelderFile{folder / "long.man"});
    ASSERT_TRUE(read) << Melder_getError();
    Manual *me = nullptr;
    ASSERT_TRUE(Manual_openPagesReadFromFile(Thing_cast<ManPages>(std::move(read)), &me)) << Melder_getError();
    ASSERT_TRUE(me);
    QWidget *area = qtWidget(me->drawingArea);
    // The cast gives null if the widget is not a QScrollBar, which the assertion below catches.
    auto *bar = qobject_cast<QScrollBar *>(qtWidget(me->verticalScrollBar));
    ASSERT_TRUE(area && bar);
    QWidget *window = area->window();
    // Pointer events reach the window only once the X server shows it, hence the wait before any
    // mouse movement.
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    inXServer::handleEventsFor(0.6);
    ASSERT_EQ(me->top, 0);

    const std::string overThePage = inXServer::screenPosition(area, area->rect().center());
    inXServer::xdotoolInBackground("mousemove --sync " + overThePage + " click --repeat 2 --delay 50 5");
    ASSERT_TRUE(waitFor([me] { return me->top > 0; })) << "the wheel over the page did nothing";
    // The wait above may end after the first of the two clicks. Without this pause twoNotches
    // could hold the distance of a single notch.
    inXServer::handleEventsFor(0.3);
    // The bar's range need not start at 0, whereas top counts from 0; subtracting the minimum
    // makes them comparable.
    EXPECT_EQ(bar->value() - bar->minimum(), me->top);
    const long twoNotches = me->top;

    inXServer::xdotoolInBackground("mousemove --sync " + inXServer::screenPosition(bar, bar->rect().center()) +
                                   " click 4");
    ASSERT_TRUE(waitFor([&] { return me->top < twoNotches; })) << "the wheel over the bar did not scroll the page";
    inXServer::handleEventsFor(0.3);
    // One notch up undoes one of two equal notches down, so a wheel step over the bar is as large
    // as one over the page.
    EXPECT_EQ(me->top, twoNotches / 2);
    EXPECT_EQ(bar->value() - bar->minimum(), me->top);
    Editor_forget(me);
    GuiApp_processWaitingEvents();
}

}  // namespace
