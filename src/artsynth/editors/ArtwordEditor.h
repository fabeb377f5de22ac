#pragma once

// A window for the targets of an Artword, one muscle at a time: the list of the muscle's targets, a drawing of its
// activity over time (a click in it fills in the time and value fields), buttons that add the target typed in and
// remove the selected ones, and a column of radio buttons that chooses the muscle. Its edits are told to the other
// editors of the same Artword; a change from elsewhere makes it show the data afresh.

#include "artsynth/Artword.h"
#include "graphics/GraphicsScreen.h"
#include "gui/Editor.h"

#include <array>
#include <string_view>

extern const ClassRecord classArtwordEditor;

struct ArtwordEditor : Editor {
    THING_CLASS(ArtwordEditor)
    Art_MUSCLE muscle = Art_MUSCLE::Lungs;  ///< the muscle whose targets are shown
    Owned<GraphicsScreen> graphics;         ///< on the drawing area
    GuiWidget *list = nullptr, *drawingArea = nullptr, *timeField = nullptr, *valueField = nullptr, *radioBox = nullptr;
    GuiWidget *addTargetButton = nullptr, *removeTargetButton = nullptr;
    std::array<GuiWidget *, Art_MUSCLE_count> toggles{};  ///< [1..29]: one for each muscle

    Artword &artword() const { return static_cast<Artword &>(*data); }

    bool hasEditMenu() const override { return false; }
    bool hasScriptMenu() const override { return false; }
    /// The widgets, placed from the top of the window: its menu bar is not shown.
    void buildContents() override;
    /// The data changed elsewhere: the list afresh, and the drawing.
    void dataChanged() override;

    /// One line per target of the current muscle, time and value; then a new drawing.
    void updateList();
    /// The drawing of the current muscle's activity, with its axes and name, as the drawing area's next picture.
    void draw();
    /// A click at these pixels in the drawing area: its time and activity go into the fields, nothing else changes.
    void click(int x, int y);
    /// Adds the target typed into the fields, or changes the value of the target at that time.
    void addTarget();
    /// Removes the selected targets; the first and the last of a muscle are set to 0 instead.
    void removeTargets();
    /// Makes this muscle the current one and shows its targets.
    void chooseMuscle(Art_MUSCLE newMuscle);
};

/// An editor at x 20, y 40 of 600 by 600 pixels; null with a message when the window or its drawing cannot be made.
[[nodiscard]] ArtwordEditor *ArtwordEditor_create(GuiWidget *parent, std::string_view title, Artword &artword);
