#pragma once

// What the tests that run in a real X server share (tests/support/in-x-server starts one and sets LIRBO_IN_X_SERVER):
// finding the Qt widget of a widget of ours, handling events while the server catches up, and driving the mouse and
// the keys with xdotool.

#include "gui/GuiApp.h"
#include "gui/GuiWidget.h"
#include "platform/Control.h"

#include <QApplication>
#include <QPoint>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace inXServer {

/// Whether the tests run in a real X server; else they skip.
inline bool isRunning() {
    return std::getenv("LIRBO_IN_X_SERVER") != nullptr;
}
inline constexpr const char *skipReason = "needs a real X server: see tests/support/in-x-server";

/// A test of real windows in the real X server: the set-up of `Fixture`, or a skip when there is no server.
template <class Fixture>
class InXServerTest : public Fixture {
protected:
    void SetUp() override {
        if (!isRunning())
            GTEST_SKIP() << skipReason;
        Fixture::SetUp();
    }
};

/// The Qt widget that shows `me`; null if it has none.
inline QWidget *qtWidget(GuiWidget *me) {
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->property("platformControl").value<void *>() == me->window.get())
            return widget;
    return nullptr;
}

/// Handles events until `done` holds, for at most `seconds`; whether it holds.
inline bool waitFor(const std::function<bool()> &done, double seconds = 5.0) {
    for (long i = 0; i < static_cast<long>(seconds * 500.0) && !done(); i++) {
        GuiApp_processWaitingEvents();
        usleep(2000);
    }
    return done();
}

/// Handles events for about `seconds`, in rounds of 2 ms: so that the window manager and the toolkit catch up, or that
/// the next press makes no double click with the one before.
inline void handleEventsFor(double seconds) {
    for (long i = 0; i < std::lround(seconds * 500.0); i++) {
        GuiApp_processWaitingEvents();
        usleep(2000);
    }
}

/// Where a point of the widget is on the screen, as xdotool takes it: "x y" in the screen's pixels.
inline std::string screenPosition(QWidget *widget, QPoint local) {
    const QPoint p = widget->mapToGlobal(local);
    const double ratio = widget->devicePixelRatioF();
    return std::to_string(std::lround(p.x() * ratio)) + " " + std::to_string(std::lround(p.y() * ratio));
}

/// Runs xdotool beside the event loop, so that what it does (a drag, a dialog that it answers) can be followed while
/// it goes on.
inline void xdotoolInBackground(const std::string &arguments) {
    ASSERT_EQ(std::system(("(xdotool " + arguments + ") &").c_str()), 0);
}

}  // namespace inXServer
