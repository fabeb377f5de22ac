#pragma once

// The widget layer started once for all tests, offscreen unless QT_QPA_PLATFORM says otherwise.

#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiMenu.h"
#include "support/Messages.h"
#include "support/WidgetLayer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

class GuiTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureWidgetLayer(LIRBO_TEST_PLATFORM); }
    void TearDown() override {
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
    /// The latest error stack shown to the user; empty if none.
    std::string theError() const { return errors.last(); }
    std::vector<GuiWidget *> shells;
    messages::Collected<messages::Error> errors;
};
