#pragma once

// The widget layer started once for all editor tests, offscreen unless QT_QPA_PLATFORM says otherwise, and a small
// editor on a sound that plays nothing.

#include "editors/FunctionEditor.h"
#include "gui/GuiApp.h"
#include "gui/GuiList.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

/// Records what it is asked to play and draws nothing of its own.
struct PlainEditor : FunctionEditor {
    std::vector<std::pair<double, double>> played;
    int draws = 0;
    void draw() override { ++draws; }
    void play(double t1, double t2) override { played.emplace_back(t1, t2); }
};

class EditorTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool started = [] {
            setenv("QT_QPA_PLATFORM", LIRBO_TEST_PLATFORM, 0);
            static char name[] = "Lirbo";
            static char *argv[] = {name, nullptr};
            GuiApp_initialize("Lirbo", 1, argv);
            return true;
        }();
        (void)started;
    }
    void SetUp() override {
        theError.clear();
        Melder_setErrorProcedure([](const std::string &stack) { theError = stack; });
    }
    void TearDown() override {
        for (Editor *editor : editors)
            Editor_forget(editor);
        editors.clear();
        Melder_setErrorProcedure(nullptr);
        Melder_clearError();
        GuiApp_processWaitingEvents();
    }
    /// A sound of the domain xmin..xmax at 1000 Hz, kept until the end of the test.
    Sound *sound(double xmin, double xmax, double samplingFrequency = 1000.0) {
        sounds.push_back(Sound_createSimple(xmin, xmax, samplingFrequency));
        return sounds.back().get();
    }
    template <typename T = PlainEditor>
    T *open(Function *data, const char *title = "test") {
        auto *me = new T;
        if (!FunctionEditor_init(me, GuiApp_getApplicationShell(), title, data)) {
            Editor_forget(me);
            return nullptr;
        }
        editors.push_back(me);
        return me;
    }
    void close(Editor *me) {
        std::erase(editors, me);
        Editor_forget(me);
    }
    std::vector<Owned<Sound>> sounds;
    std::vector<Editor *> editors;
    static inline std::string theError;
};
