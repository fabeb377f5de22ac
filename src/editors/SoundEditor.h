#pragma once

// The editor of one Sound (samples in memory, editable) or one LongSound (a sound file read in buffers, view only):
// the samples in a sound pane, with the analysis panes below it; extraction and writing of the selection; a Sound
// clipboard shared by all sound editors, with cut, copy and paste; zeroing and reversing the selection; moving its
// ends to zero crossings; and a report of all settings.

#include "editors/AnalysisPanes.h"
#include "editors/FunctionEditor.h"
#include "editors/SoundPane.h"
#include "sound/Sound.h"

extern const ClassRecord classSoundEditor;

struct SoundEditor : FunctionEditor {
    THING_CLASS(SoundEditor)

    SoundPane wave{*this};                ///< the samples, above the analyses
    AnalysisPanes analyses{*this, wave};  ///< the analyses of the visible part, below the samples

    GuiWidget *extractTimeFromZeroItem = nullptr, *extractPreserveTimesItem = nullptr, *extractWindowedItem = nullptr;
    std::array<GuiWidget *, 5> writeItems{};  ///< AIFF, AIFC, WAV, NeXT/Sun, NIST
    GuiWidget *cutItem = nullptr, *copyItem = nullptr, *pasteItem = nullptr, *zeroItem = nullptr,
              *reverseItem = nullptr;
    double minimum = -1.0, maximum = 1.0;  ///< the vertical range of the pane: a Sound's extremes over all samples
    Sound_WINDOW publishWindowType = Sound_WINDOW::hanning;  ///< as last chosen for a windowed extraction
    double publishRelativeWidth = 1.0;
    int publishPreserveTimes = 1;

    ~SoundEditor() override;
    void buildMenus() override;
    /// For a Sound: the new extremes, the analyses forgotten, then the window and selection clamped.
    void dataChanged() override;
    void draw() override;
    void prepareDraw() override;
    void play(double tmin, double tmax) override;
    /// In the lower half with the spectrogram or formants shown, the frequency cursor follows too.
    bool click(double t, double y, bool shift) override;
    void viewMenuItems() override;
    void highlightSelection(double left, double right, double bottom, double top) override;
    void unhighlightSelection(double left, double right, double bottom, double top) override;
    SoundPane *soundPane() override { return &wave; }
    AnalysisPanes *analysisPanes() override { return &analyses; }
};

/// An editor on a Sound or a LongSound, showing everything (a LongSound its first 30 seconds); null after a message.
SoundEditor *SoundEditor_create(GuiWidget *parent, std::string_view title, Data *data);
/// Registers the preferences of the windowed extraction.
void SoundEditor_prefs();
/// The Sound clipboard shared by every sound editor; null when empty.
Sound *SoundEditor_clipboard();
