#pragma once

// The editor of a pitch analysis, frame by frame with all its candidates: each candidate is drawn as a digit (its
// strength) at its frequency, the chosen one with a dot; a strip at the top shows the frame intensities and one at
// the bottom the unvoiced frames. A click on a candidate chooses it; the commands run the path finder again, change
// the ceiling, unvoice the selection or move its path by an octave or a fifth.

#include "analysis/pitch/Pitch.h"
#include "editors/FunctionEditor.h"

extern const ClassRecord classPitchEditor;

struct PitchEditor : FunctionEditor {
    THING_CLASS(PitchEditor)

    Pitch &pitch() const { return *static_cast<Pitch *>(data); }

    void buildMenus() override;
    void draw() override;
    /// Hums the chosen path.
    void play(double tmin, double tmax) override;
    bool click(double t, double y, bool shift) override;
};

/// Makes the editor on the pitch itself; null with a message when the window cannot be made.
[[nodiscard]] PitchEditor *PitchEditor_create(GuiWidget *parent, std::string_view title, Pitch &pitch);

/// The spacing in Hz of the frequency grid for a ceiling (Hz): 2000 above 10000 Hz down to 50 at or below 400 Hz.
double PitchEditor_gridStep(double ceiling);
