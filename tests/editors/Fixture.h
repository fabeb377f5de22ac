#pragma once

// The widget layer started once for all editor tests (as for the widget tests), and a small editor on a sound that
// plays nothing.

#include "editors/FunctionEditor.h"
#include "gui/Fixture.h"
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

class EditorTest : public GuiTest {
protected:
    void TearDown() override {
        for (Editor *editor : editors)
            Editor_forget(editor);
        editors.clear();
        Melder_clearError();
        GuiTest::TearDown();
    }
    /// A sound of the domain xmin..xmax at 1000 Hz, kept until the end of the test.
    Sound *sound(double xmin, double xmax, double samplingFrequency = 1000.0) {
        sounds.push_back(Sound_createSimple(xmin, xmax, samplingFrequency));
        return sounds.back().get();
    }
    template <typename T = PlainEditor>
    T *open(Function *data, const char *title = "test") {
        T *me = FunctionEditor_openWindow(Thing_new<T>(), GuiApp_getApplicationShell(), title, data);
        if (!me)
            return nullptr;
        editors.push_back(me);
        return me;
    }
    void close(Editor *me) {
        std::erase(editors, me);
        Editor_forget(me);
    }
    std::vector<Owned<Sound>> sounds;
    std::vector<Editor *> editors;
};
