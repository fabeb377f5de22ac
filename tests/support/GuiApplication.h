#pragma once

// The toolkit that fonts and windows need, started once, on the offscreen platform unless the environment names
// another (tests that need a real X server set QT_QPA_PLATFORM=xcb).

#include "platform/Application.h"

#include <cstdlib>

inline void ensureGuiApplication(const char *platform = "offscreen") {
    static char name[] = "lirbo-test";
    static char *argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", platform, 0);
    Platform_start(1, argv);
}
