#pragma once

// The widget layer started once for all tests, offscreen unless QT_QPA_PLATFORM says otherwise.

#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiMenu.h"
#include "support/WidgetLayer.h"
#include "sys/melder/Error.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

class GuiTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureWidgetLayer(LIRBO_TEST_PLATFORM); }
    void SetUp() override {
        theError.clear();
        Melder_setErrorProcedure([](const std::string &stack) { theError = stack; });
    }
    void TearDown() override {
        Melder_setErrorProcedure(nullptr);
        for (GuiWidget *shell : shells)
            GuiWidget_destroy(shell);
        GuiApp_processWaitingEvents();
    }
    /// A top-level shell destroyed after the test.
    GuiWidget *shell(const char *name = "test") {
        GuiWidget *me = GuiWidget_createShell(nullptr, name);
        shells.push_back(me);
        return me;
    }
    std::vector<GuiWidget *> shells;
    static inline std::string theError;
};
