#pragma once

// The Picture window as start-up makes it, with its menus registered and an Objects window for its dialogs, made once
// for a whole suite.

#include "shell/PictureWindow.h"

#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/UiCommand.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/MenuCommands.h"
#include "shell/Picture.h"
#include "support/WidgetLayer.h"

#include <gtest/gtest.h>

class PictureWindowFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureWidgetLayer();
        lirbo_removeAllMenuCommands();
        lirbo_removeAllActions();
        lirbo_setPhase(3);
        theObjectsWindow = GuiWidget_createShell(nullptr, "objects");
        Commands_setDialogParent(theObjectsWindow);
        lirbo_picture_init();
    }
    static void TearDownTestSuite() {
        GuiWidget *shell = lirbo_picture_get()->drawingArea->shell;
        lirbo_picture_exit();
        lirbo_setMenuFinder("Picture", nullptr);
        lirbo_removeAllMenuCommands();
        Commands_setDialogParent(nullptr);
        GuiWidget_destroy(shell);
        GuiWidget_destroy(theObjectsWindow);
        GuiApp_processWaitingEvents();
    }
    static inline GuiWidget *theObjectsWindow = nullptr;
};
