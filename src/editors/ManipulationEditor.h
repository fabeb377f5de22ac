#pragma once

// The editor of a Manipulation: up to three panes stacked over one time axis, the sound with its pulses at the top,
// the pitch tier (with the pitch that the pulses give, in grey behind it) in the middle, and the duration tier at the
// bottom. Pitch and duration points are added, removed and dragged; the Synth menu chooses how the played parts and the
// published resynthesis are made. The sound itself is never changed here.

#include "analysis/manipulation/Manipulation.h"
#include "editors/FunctionEditor.h"

#include <array>

extern const ClassRecord classManipulationEditor;

/// The unit of the pitch pane, with the codes of the preferences.
enum class ManipulationEditor_PitchUnits : int {
    hertz = 1,
    semitones = 2,  ///< re 100 Hz
};
/// Which way pitch points move when dragged, with the codes of the preferences.
enum class ManipulationEditor_Dragging : int {
    all = 1,
    onlyHorizontal = 2,
    onlyVertical = 3,
    singleAllMultipleOnlyVertical = 4,  ///< one point in both directions, several only vertically
};

struct ManipulationEditor : FunctionEditor {
    THING_CLASS(ManipulationEditor)

    /// The pulses, pitch tier and duration tier as they were before the last undoable command (in `previousData`, a
    /// Manipulation that holds only these three).
    double soundMinimum = -1.0, soundMaximum = 1.0;  ///< extreme samples of the whole sound
    Manipulation_Method synthesisMethod = Manipulation_Method::overlapAdd;
    std::array<GuiWidget *, 9> synthesisItems{};  ///< the Synth menu's toggles, in menu order
    ManipulationEditor_PitchUnits pitchUnits = ManipulationEditor_PitchUnits::hertz;
    ManipulationEditor_Dragging draggingStrategy = ManipulationEditor_Dragging::all;
    double pitchScaleMinimum = 25.0, pitchFloor = 50.0, pitchScaleMaximum = 300.0, pitchCursor = 160.0;  ///< the unit
    double durationScaleMinimum = 0.25, durationScaleMaximum = 3.0, durationCursor = 1.0;

    Manipulation &manipulation() const { return *static_cast<Manipulation *>(data); }

    void buildMenus() override;
    void saveForUndo() override;
    void restoreForUndo() override;
    void draw() override;
    void play(double tmin, double tmax) override;
    bool click(double t, double y, bool shift) override;
};

/// A new editor on the Manipulation, or null with a message when the window cannot be made or the domain has no length.
ManipulationEditor *ManipulationEditor_create(GuiWidget *parent, std::string_view title, Manipulation *manipulation);
/// Registers the editor's preferences; start-up calls it once.
void ManipulationEditor_prefs();

// The panes, in the drawing area's world 0 (bottom) .. 1 (top); a pane that is absent has bottom == top.
struct ManipulationEditor_Pane {
    double bottom = 0.0, top = 0.0;
    bool present() const { return bottom < top; }
};
ManipulationEditor_Pane ManipulationEditor_soundPane(const ManipulationEditor *me);
ManipulationEditor_Pane ManipulationEditor_pitchPane(const ManipulationEditor *me);
ManipulationEditor_Pane ManipulationEditor_durationPane(const ManipulationEditor *me);

/// A pitch in Hertz as the pitch pane shows it: floored at 25 Hz, in the editor's unit.
double ManipulationEditor_displayedPitch(const ManipulationEditor *me, double hertz);
/// A pitch in the editor's unit (Hertz, or semitones re 100 Hz) in Hertz, unfloored.
double ManipulationEditor_pitchInHertz(const ManipulationEditor *me, double value);
/// "Add pitch point at time slice": the frequency (Hz) that the pulses around t give, or `fallback` where they are
/// voiceless (periods above 20 ms) or too few. At least 25 Hz when measured.
double ManipulationEditor_pitchAtTimeSlice(const PointProcess &pulses, double t, double fallback);
