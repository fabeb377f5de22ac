// The wheel in the Picture window in a real X server (tests/support/in-x-server runs these): over the page and over
// its scroll bar it scrolls the page, and the bar and the page always show the same place.

#include "PictureWindowFixture.h"

#include "gui/GuiGeometry.h"
#include "support/InXServer.h"

#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

using PictureWindowInXTest = inXServer::InXServerTest<PictureWindowFixture>;

TEST_F(PictureWindowInXTest, TheWheelScrollsThePageAndTheBarAgreesWithWhatItShows) {
    GuiWidget *area = lirbo_picture_get()->drawingArea;
    GuiWidget *scrolled = area->parent;
    while (scrolled && !scrolled->isA(xmScrolledWindowWidgetClass))
        scrolled = scrolled->parent;
    ASSERT_TRUE(scrolled && scrolled->verticalBar);
    GuiWidget *bar = scrolled->verticalBar;
    QWidget *page = qtWidget(area);
    auto *nativeBar = qobject_cast<QScrollBar *>(qtWidget(bar));
    ASSERT_TRUE(page && nativeBar);
    QWidget *window = page->window();
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    inXServer::handleEventsFor(0.6);
    ASSERT_EQ(bar->value, 0);
    const long bottom = bar->maximum - bar->sliderSize;
    ASSERT_GT(bottom, 3 * bar->increment) << "the window shows the whole page";
    // The bar, its native part and the part of the page that shows all say the same.
    QWidget *clip = page->parentWidget();
    const auto agree = [&] {
        return nativeBar->value() - nativeBar->minimum() == bar->value - bar->minimum &&
               page->visibleRegion().boundingRect().top() == bar->value &&
               page->mapTo(clip, QPoint(0, int(bar->value))).y() == 0;
    };
    const QPoint middle = page->visibleRegion().boundingRect().center();

    inXServer::xdotoolInBackground("mousemove --sync " + inXServer::screenPosition(page, middle) + " click 5");
    ASSERT_TRUE(waitFor([&] { return bar->value > 0; })) << "the wheel over the page did nothing";
    inXServer::handleEventsFor(0.3);
    const long oneNotch = bar->value;
    EXPECT_TRUE(agree()) << bar->value << " " << nativeBar->value() << " " << page->y();

    // Over the bar itself, back up by one notch.
    inXServer::xdotoolInBackground("mousemove --sync " +
                                   inXServer::screenPosition(nativeBar, nativeBar->rect().center()) + " click 4");
    ASSERT_TRUE(waitFor([&] { return bar->value == 0; })) << bar->value;
    inXServer::handleEventsFor(0.3);
    EXPECT_TRUE(agree()) << bar->value << " " << nativeBar->value() << " " << page->y();

    // Far past the end, the page stops at its bottom, the bar with it.
    inXServer::xdotoolInBackground("mousemove --sync " + inXServer::screenPosition(page, middle) + " click --repeat " +
                                   std::to_string(bottom / oneNotch + 3) + " --delay 20 5");
    ASSERT_TRUE(waitFor([&] { return bar->value == bottom; })) << bar->value << " of " << bottom;
    inXServer::handleEventsFor(0.3);
    EXPECT_TRUE(agree()) << bar->value << " " << nativeBar->value() << " " << page->y();
}

}  // namespace
