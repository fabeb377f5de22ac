#pragma once

// A viewer of a spectrogram: the grey image over time, with a frequency grid every 1000 Hz and the selection lines.

#include "analysis/spectrum/Spectrogram.h"
#include "editors/FunctionEditor.h"

extern const ClassRecord classSpectrogramEditor;

struct SpectrogramEditor : FunctionEditor {
    THING_CLASS(SpectrogramEditor)

    double maximumFrequency = 10000.0;  ///< Hz: the top of the drawing, the spectrogram's highest frequency once drawn

    Spectrogram &spectrogram() const { return *static_cast<Spectrogram *>(data); }

    void draw() override;
};

/// Makes the viewer on the spectrogram itself; null with a message when the window cannot be made.
[[nodiscard]] SpectrogramEditor *SpectrogramEditor_create(GuiWidget *parent, std::string_view title,
                                                          Spectrogram &spectrogram);
