#pragma once

// The window in which a listener takes part in an `ExperimentMFC`: the start text, then for each trial the trial
// counter, the run text and the response (and goodness) buttons, the pauses, and the end text. The stimulus of each
// trial plays, without waiting, as the trial becomes current; every answer goes into the experiment's run-time fields,
// and other editors of the experiment are told of each change.

#include "graphics/GraphicsScreen.h"
#include "gui/Editor.h"
#include "speech/experiment/ExperimentMFC.h"

#include <memory>

extern const ClassRecord classRunnerMFC;

struct RunnerMFC : Editor {
    THING_CLASS(RunnerMFC)
    /// Pixels between the edges of the drawing area and the unit square; the widget layer reports no margins.
    static constexpr int margin = 10;

    GuiWidget *drawingArea = nullptr;
    Owned<GraphicsScreen> graphics;
    /// Alive while a stimulus of this runner plays; the playback ends when the runner goes.
    std::shared_ptr<bool> playing;

    ~RunnerMFC() override;
    bool hasEditMenu() const override { return false; }
    bool hasScriptMenu() const override { return false; }
    void buildContents() override;
    void dataChanged() override;

    ExperimentMFC &experiment() const { return static_cast<ExperimentMFC &>(*data); }
};

/// Opens the window on the experiment and starts it (`ExperimentMFC_start`). Null, with the start's message and
/// "Cannot start experiment.", when it cannot start; no window remains then.
[[nodiscard]] RunnerMFC *RunnerMFC_create(GuiWidget *parent, std::string_view title, ExperimentMFC &experiment);

/// What a click at world coordinates (x, y) of the unit square does, as the window's mouse does it.
void RunnerMFC_click(RunnerMFC &me, double x, double y);
/// What a typed character does: answers with the first response whose key begins with it.
void RunnerMFC_key(RunnerMFC &me, char32_t character);
