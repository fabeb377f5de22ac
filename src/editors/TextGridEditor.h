#pragma once

// The window in which a TextGrid is annotated. Its tiers lie one under the other in the lower part of the drawing
// area, an interval tier as boundaries with the texts between them, a point tier as points with their marks; an
// optional Sound (the editor's own copy) or LongSound (borrowed) is drawn above them, with the analysis panes in
// between. The text field above the drawing area shows and edits the text of the selected interval or point.
//
// The editor keeps no selected interval, boundary or point of its own: the selected interval is the interval of the
// selected tier that holds `selectionStart`, the selected boundary or point the one exactly at `selectionStart`.

#include "annotation/textgrid/TextGrid.h"
#include "editors/AnalysisPanes.h"
#include "editors/FunctionEditor.h"
#include "editors/SoundPane.h"
#include "graphics/Graphics.h"
#include "sys/text/Criteria.h"

#include <optional>

extern const ClassRecord classTextGridEditor;

/// What a tier shows under its name at the right of the tiers; the codes are those of the preferences file.
enum class TextGridEditor_ShowNumberOf : int {
    nothing = 1,
    items = 2,          ///< the number of intervals or points
    nonEmptyItems = 3,  ///< the number of intervals or points whose text is not empty
};

struct TextGridEditor : FunctionEditor {
    THING_CLASS(TextGridEditor)

    SoundPane wave{*this};                ///< the editor's copy of a Sound, or a LongSound, above the tiers; often none
    AnalysisPanes analyses{*this, wave};  ///< between the sound and the tiers, when there is a sound

    Data *spellingChecker = nullptr;  ///< not owned; null without one
    long selectedTier = 1;            ///< 1-based; 0 when the grid has no tiers
    int useTextStyles = 0;            ///< 1: %, #, _ and ^ switch italic, bold, subscript and superscript
    int fontSize = 12;                ///< points
    Graphics_HorizontalAlignment alignment = Graphics_HorizontalAlignment::CENTRE;  ///< of the texts in intervals
    int shiftDragMultiple = 1;  ///< 1: a shift-drag moves the marks at that time on every tier
    int suppressRedraw = 0;     ///< 1 while the editor itself fills the text field
    TextGridEditor_ShowNumberOf showNumberOf = TextGridEditor_ShowNumberOf::nothing;
    StringCriterion greenMethod = StringCriterion::isEqualTo;  ///< which interval texts are painted green
    std::string greenString;                                   ///< at most 259 bytes
    OptionalText findString;                                   ///< what "Find..." asked for last
    GuiWidget *extractTimeFromZeroItem = nullptr, *extractPreserveTimesItem = nullptr;
    std::array<GuiWidget *, 5> writeItems{};  ///< WAV, AIFF, AIFC, NeXT/Sun, NIST

    TextGridEditor() = default;
    ~TextGridEditor() override;

    bool hasText() const override { return true; }
    TextGrid &grid() const { return static_cast<TextGrid &>(*data); }

    void buildMenus() override;
    void buildContents() override;
    void dataChanged() override;
    void draw() override;
    void prepareDraw() override;
    void play(double tmin, double tmax) override;
    bool click(double t, double y, bool shift) override;
    void updateText() override;
    void installPreferences() override;
    void viewMenuItems() override;
    void highlightSelection(double left, double right, double bottom, double top) override;
    void unhighlightSelection(double left, double right, double bottom, double top) override;
    double bottomOfData() override { return soundY(); }
    SoundPane *soundPane() override { return &wave; }
    AnalysisPanes *analysisPanes() override { return &analyses; }

    /// The top of the tiers' band in the data area's world (0..1): 1 without a sound, else n / (x n + 2) with x 1.8
    /// when an analysis is shown and 1.3 otherwise.
    double soundY() const;
};

/// The editor on `grid`, with a copy of `sound` (a Sound) or the `sound` itself (a LongSound), or neither; null with
/// the reasons on the error stack. A grid of more than 30 seconds opens on its first 30 seconds.
[[nodiscard]] TextGridEditor *TextGridEditor_create(GuiWidget *parent, std::string_view title, TextGrid &grid,
                                                    Data *sound, Data *spellingChecker);
/// Registers the editor's preferences; start-up calls it once.
void TextGridEditor_prefs();

/// The tier (1..n) under the height y of the data area; heights above the tiers give tier 1.
long TextGridEditor_tierFromY(const TextGridEditor *me, double y);
/// The interval of tier `tier` around t, or the stretch between the points around t, clipped to the domain.
void TextGridEditor_boundsAroundTime(const TextGridEditor *me, long tier, double t, double &tmin, double &tmax);
/// Adds a boundary (interval tier) or point at t on tier `tier`; with `companion`, also a boundary at the latest mark
/// of the other tiers before t. False when nothing was added (a taken time is reported at once).
bool TextGridEditor_insertBoundaryOrPoint(TextGridEditor *me, long tier, double t, bool companion);
/// Adds on tier `tier` at the play cursor while playing, else at the start of the selection.
void TextGridEditor_insertOnTier(TextGridEditor *me, long tier, bool companion);
/// False with "To ..., first select a tier by clicking anywhere inside it." when no tier is selected.
[[nodiscard]] bool TextGridEditor_checkTierSelection(const TextGridEditor *me, const char *action);
/// Called by the text field at every change: the selected interval's text or point's mark becomes the field's text.
void TextGridEditor_textChanged(TextGridEditor *me);
/// The drag of the boundaries or points at x0, started on tier `tier`.
void TextGridEditor_drag(TextGridEditor *me, double x0, long tier, bool shift);
