#pragma once

// The widget layer, started once for a test program (unless something else started it), on the offscreen platform
// unless the environment names another.

#include "gui/GuiApp.h"

#include <cstdlib>

inline void ensureWidgetLayer(const char *platform = "offscreen") {
    static bool started = [platform] {
        setenv("QT_QPA_PLATFORM", platform, 0);
        static char name[] = "Lirbo";
        static char *argv[] = {name, nullptr};
        if (!GuiApp_getApplicationShell())
            GuiApp_initialize("Lirbo", 1, argv);
        return true;
    }();
    (void)started;
}
