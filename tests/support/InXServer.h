#pragma once

// What the tests that run in a real X server share (tests/support/in-x-server starts one and sets LIRBO_IN_X_SERVER):
// finding the Qt widget of a widget of ours, and handling events while the server catches up.

#include "gui/GuiApp.h"
#include "gui/GuiWidget.h"
#include "platform/Control.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace inXServer {

/// Whether the tests run in a real X server; else they skip.
inline bool isRunning() {
    return std::getenv("LIRBO_IN_X_SERVER") != nullptr;
}
inline constexpr const char *skipReason = "needs a real X server: see tests/support/in-x-server";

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

}  // namespace inXServer
