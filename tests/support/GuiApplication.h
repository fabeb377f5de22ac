#pragma once

// The application object that fonts and windows need, made once, on Qt's offscreen platform unless the environment
// names another (tests that need a real X server set QT_QPA_PLATFORM=xcb).

#include <QApplication>

#include <cstdlib>

inline void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "lirbo-test";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto *made = new QApplication(argc, argv);  // lives until the program ends
        std::setlocale(LC_NUMERIC, "C");            // QApplication takes the user's locale
        return made;
    }();
    (void)application;
}
