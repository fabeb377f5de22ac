#pragma once

// The widget layer started once for all tests, offscreen unless QT_QPA_PLATFORM says otherwise, and the editors that a
// test opens on its data, closed at its end.

#include "gui/Editor.h"
#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiMenu.h"
#include "support/Messages.h"
#include "support/WidgetLayer.h"
#include "sys/melder/Error.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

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

/// A test that opens editors of one kind with `create(parent, title, data)`; each test starts with an empty error
/// stack, and the editors that it leaves open are closed at its end.
template <class EditorType, class DataType, EditorType *(*create)(GuiWidget *, std::string_view, DataType &)>
class EditorsOnDataTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Melder_clearError();
    }
    void TearDown() override {
        for (EditorType *editor : editors)
            Editor_forget(editor);
        editors.clear();
        GuiTest::TearDown();
    }
    /// Null, with the reason on the error stack, if the editor cannot be made.
    EditorType *open(DataType &data, std::string_view title = "test") {
        EditorType *editor = create(GuiApp_getApplicationShell(), title, data);
        if (editor)
            editors.push_back(editor);
        return editor;
    }
    std::vector<EditorType *> editors;
};
