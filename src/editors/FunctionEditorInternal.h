#pragma once

// What the parts of the time-axis editor base share among themselves.

#include "editors/FunctionEditor.h"
#include "gui/EditorRows.h"

#include <string>

/// The editor that a command of these menus belongs to.
inline FunctionEditor *FunctionEditor_editorOf(EditorCommand &command) {
    return static_cast<FunctionEditor *>(command.editor);
}
/// The time range that the play rectangle i plays.
void FunctionEditor_rectangleRange(const FunctionEditor *me, int i, double &t1, double &t2);
/// After `play` returned: when nothing plays, nothing will call back, so the playing flags go.
void FunctionEditor_playStarted(FunctionEditor *me);
/// The editors that play callbacks may still reach.
void FunctionEditor_registerEditor(FunctionEditor *me);
void FunctionEditor_forgetEditor(FunctionEditor *me);
/// Leaves the group: the toggle off, `updateText` and a redraw.
void FunctionEditor_leaveGroup(FunctionEditor *me);
/// Only frees the slot (while the editor is being destroyed).
void FunctionEditor_leaveGroupSilently(FunctionEditor *me);
/// The settings dialogs of the analysis panes.
enum class AnalysisSettingsDialog {
    spectrogram,
    advancedSpectrogram,
    pitch,
    advancedPitch,
    intensity,
    formant,
    advancedFormant,
    advancedPulses
};
/// Adds the row of a settings dialog to a menu of the analysis panes. OK stores the values into the panes and the
/// preferences, forgets the analyses that depend on them, and redraws.
void AnalysisPanes_addSettingsRow(const commands::EditorRows<FunctionEditor>::Menu &menu, AnalysisSettingsDialog which);
/// The analysis panes that a Show toggle shows or hides.
enum class AnalysisPane { spectrogram, pitch, intensity, formants, pulses };
/// Flips the pane's Show toggle, stores it and redraws.
void AnalysisPanes_flipShow(FunctionEditor &editor, AnalysisPane which);
/// "(window longer than %.7g seconds)" with the buffer length of a long sound.
std::string FunctionEditor_formatLongSoundLimit(double seconds);
/// The mouse in the data area's coordinates, as the base's own drags read it (see `FunctionEditor_mouseStillDown`).
void FunctionEditor_mouseLocation(FunctionEditor *me, double &x, double &y);
/// Registers a setting that is on or off, stored as 1 or 0; any other value in the file leaves the default.
void FunctionEditor_addFlagPreference(const std::string &key, bool &variable);
