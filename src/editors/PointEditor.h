#pragma once

// The editor of a point process (glottal pulses), optionally over a copy of the sound it belongs to: the wave with a
// vertical line at every point, adding and removing points, playing the sound or a pulse train made from the points,
// and the jitter and (with the sound) shimmer measures of the selection.

#include "analysis/tiers/PointProcess.h"
#include "editors/FunctionEditor.h"
#include "sound/Sound.h"

extern const ClassRecord classPointEditor;

struct PointEditor : FunctionEditor {
    THING_CLASS(PointEditor)

    Sound *sound = nullptr;   ///< the sound that the points belong to, or null; the copy in `ownedSound` when made
    Owned<Sound> ownedSound;  ///< the editor's own copy of the sound, when it made one

    PointProcess &pulses() const { return *static_cast<PointProcess *>(data); }

    void buildMenus() override;
    void draw() override;
    /// The sound with a moving play cursor, or without a sound the points as a pulse train.
    void play(double tmin, double tmax) override;
};

/// Makes the editor on the points, with a sound or none; with `ownSound` the editor keeps its own copy of the sound.
/// Null with a message when the copy or the window cannot be made.
[[nodiscard]] PointEditor *PointEditor_create(GuiWidget *parent, std::string_view title, PointProcess &pulses,
                                              Sound *sound, bool ownSound);
