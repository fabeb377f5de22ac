// The menus of the Manipulation editor: extracting and publishing, pulses, pitch points and their settings, duration
// points, and the choice of resynthesis.

#include "analysis/tiers/DurationTier.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/RealTierConversions.h"
#include "analysis/tiers/RealTierStatistics.h"
#include "editors/ManipulationEditor.h"
#include "gui/GuiMenu.h"
#include "gui/UiForm.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/AuditoryScales.h"

#include <algorithm>

void ManipulationEditor_setSynthesisToggles(ManipulationEditor *me);
int &ManipulationEditor_rememberedMethod();
double &ManipulationEditor_pitchMaximumPreference();
int &ManipulationEditor_pitchUnitsPreference();
int &ManipulationEditor_draggingStrategyPreference();
double &ManipulationEditor_stylizeResolutionPreference();
int &ManipulationEditor_stylizeUseSemitonesPreference();
long &ManipulationEditor_pointsPerParabolaPreference();
double &ManipulationEditor_durationMinimumPreference();
double &ManipulationEditor_durationMaximumPreference();

namespace {

ManipulationEditor *editorOf(EditorCommand &command) {
    return static_cast<ManipulationEditor *>(command.editor);
}

double middle(const ManipulationEditor *me) {
    return 0.5 * (me->selectionStart + me->selectionEnd);
}

void redrawAndBroadcast(ManipulationEditor *me) {
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
}

/// A command that fails without a message of its own: a part that it needs is absent.
bool absent() {
    return false;
}

// ---- File ----

template <class T>
bool extract(ManipulationEditor *me, Owned<T> Manipulation::*part) {
    const Owned<T> &object = me->manipulation().*part;
    if (!object)
        return absent();
    if (!me->publishCallback)
        return true;
    Owned<T> copy = Data_copy(*object);
    if (!copy)
        return false;
    Editor_publish(me, std::move(copy));
    return true;
}

bool menu_extractOriginalSound(EditorCommand &command, const UiSender &) {
    return extract(editorOf(command), &Manipulation::sound);
}
bool menu_extractPulses(EditorCommand &command, const UiSender &) {
    return extract(editorOf(command), &Manipulation::pulses);
}
bool menu_extractPitchTier(EditorCommand &command, const UiSender &) {
    return extract(editorOf(command), &Manipulation::pitch);
}
bool menu_extractDurationTier(EditorCommand &command, const UiSender &) {
    return extract(editorOf(command), &Manipulation::duration);
}
bool menu_publishResynthesis(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    if (!me->publishCallback)
        return true;
    Owned<Sound> sound =
        Manipulation_to_Sound(me->manipulation(), static_cast<Manipulation_Method>(me->synthesisMethod));
    if (!sound)
        return false;
    Editor_publish(me, std::move(sound));
    return true;
}

// ---- Pulse ----

bool addPulse(ManipulationEditor *me, double t) {
    PointProcess *pulses = me->manipulation().pulses.get();
    if (!pulses)
        return absent();
    Editor_rememberForUndo(me, "Add pulse");
    if (!PointProcess_addPoint(*pulses, t))
        return false;
    redrawAndBroadcast(me);
    return true;
}

bool menu_addPulseAtCursor(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    return addPulse(me, middle(me));
}

bool menu_addPulseAt(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(command, "Add pulse", std::nullopt, {UiFieldSpec_real("Position (s)", "0.0")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setReal(form, "Position", middle(me));
        UiForm_show(form, false);
        return true;
    }
    return addPulse(me, UiForm_getReal(form, "Position"));
}

bool menu_removePulses(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    PointProcess *pulses = me->manipulation().pulses.get();
    if (!pulses)
        return absent();
    Editor_rememberForUndo(me, "Remove pulse(s)");
    if (me->selectionEnd > me->selectionStart)
        PointProcess_removePointsBetween(*pulses, me->selectionStart, me->selectionEnd);
    else
        PointProcess_removePointNear(*pulses, me->selectionStart);
    redrawAndBroadcast(me);
    return true;
}

// ---- Pitch and Dur ----

bool addPoint(ManipulationEditor *me, RealTier *tier, const char *undoName, double t, double value) {
    if (!tier)
        return absent();
    Editor_rememberForUndo(me, undoName);
    if (!RealTier_addPoint(*tier, t, value))
        return false;
    redrawAndBroadcast(me);
    return true;
}

bool removePoints(ManipulationEditor *me, AnyTier *tier, const char *undoName) {
    if (!tier)
        return absent();
    Editor_rememberForUndo(me, undoName);
    if (me->selectionEnd > me->selectionStart)
        AnyTier_removePointsBetween(*tier, me->selectionStart, me->selectionEnd);
    else
        AnyTier_removePointNear(*tier, me->selectionStart);
    redrawAndBroadcast(me);
    return true;
}

// ---- Pitch ----

bool addPitchPoint(ManipulationEditor *me, double t, double hertz) {
    return addPoint(me, me->manipulation().pitch.get(), "Add pitch point", t, hertz);
}

bool menu_addPitchPointAtCursor(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    return addPitchPoint(me, middle(me), ManipulationEditor_pitchInHertz(me, me->pitchCursor));
}

bool menu_addPitchPointAtSlice(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    const Manipulation &ana = me->manipulation();
    if (!ana.pulses)
        return Melder_error("There are no pulses.");
    if (!ana.pitch)
        return absent();
    const double hertz = ManipulationEditor_pitchAtTimeSlice(*ana.pulses, middle(me),
                                                             ManipulationEditor_pitchInHertz(me, me->pitchCursor));
    return addPitchPoint(me, middle(me), hertz);
}

bool menu_addPitchPointAt(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form =
        UiForm_ofCommand(command, "Add pitch point", std::nullopt,
                         {UiFieldSpec_real("Time (s)", "0.0"), UiFieldSpec_real("Frequency (Hz or st)", "100.0")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setReal(form, "Time", middle(me));
        UiForm_setReal(form, "Frequency", me->pitchCursor);
        UiForm_show(form, false);
        return true;
    }
    return addPitchPoint(me, UiForm_getReal(form, "Time"),
                         ManipulationEditor_pitchInHertz(me, UiForm_getReal(form, "Frequency")));
}

/// Removes the points of the selection, or the one nearest the cursor.
bool menu_removePitchPoints(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    return removePoints(me, me->manipulation().pitch.get(), "Remove pitch point(s)");
}

bool menu_setPitchRange(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form =
        UiForm_ofCommand(command, "Set pitch range", std::nullopt, {UiFieldSpec_real("Maximum (Hz or st)", "300.0")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setReal(form, "Maximum", me->pitchScaleMaximum);
        UiForm_show(form, false);
        return true;
    }
    const double maximum = UiForm_getReal(form, "Maximum");
    if (!(maximum > me->pitchFloor))
        return Melder_error("Maximum pitch must be greater than {:.4g} {}.", me->pitchFloor,
                            me->pitchUnits == 1 ? "Hz" : "st");
    me->pitchScaleMaximum = ManipulationEditor_pitchMaximumPreference() = maximum;
    FunctionEditor_redraw(me);
    return true;
}

bool menu_setPitchUnits(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(command, "Set pitch units", std::nullopt,
                                    {UiFieldSpec_radio("Pitch units", 1, {"Hertz", "Semitones re 100 Hz"})});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setInteger(form, "Pitch units", me->pitchUnits);
        UiForm_show(form, false);
        return true;
    }
    const int units = static_cast<int>(UiForm_getInteger(form, "Pitch units"));
    if (units == me->pitchUnits)
        return true;
    me->pitchUnits = ManipulationEditor_pitchUnitsPreference() = units;
    if (units == 1) {
        me->pitchScaleMinimum = 25.0, me->pitchFloor = 50.0;
        me->pitchScaleMaximum = NUMsemitonesToHertz(me->pitchScaleMaximum);
        me->pitchCursor = NUMsemitonesToHertz(me->pitchCursor);
    } else {
        me->pitchScaleMinimum = -24.0, me->pitchFloor = -12.0;
        me->pitchScaleMaximum = NUMhertzToSemitones(me->pitchScaleMaximum);
        me->pitchCursor = NUMhertzToSemitones(me->pitchCursor);
    }
    ManipulationEditor_pitchMaximumPreference() = me->pitchScaleMaximum;
    FunctionEditor_redraw(me);
    return true;
}

bool menu_setDraggingStrategy(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(
        command, "Set dragging strategy", std::string("ManipulationEditor"),
        {UiFieldSpec_radio("Dragging strategy", 1,
                           {"All", "Only horizontal", "Only vertical", "Single all, multiple only vertical"})});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setInteger(form, "Dragging strategy", me->draggingStrategy);
        UiForm_show(form, false);
        return true;
    }
    me->draggingStrategy = ManipulationEditor_draggingStrategyPreference() =
        static_cast<int>(UiForm_getInteger(form, "Dragging strategy"));
    return true;
}

bool menu_shiftPitchFrequencies(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(command, "Shift pitch frequencies", std::nullopt,
                                    {UiFieldSpec_real("Frequency shift", "-20.0"),
                                     UiFieldSpec_radio("Units", 1, {"Hertz", "Mel", "Semitones", "Erb"})});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_show(form, false);
        return true;
    }
    PitchTier *pitch = me->manipulation().pitch.get();
    if (!pitch)
        return absent();
    static constexpr Pitch_Unit units[4] = {Pitch_Unit::hertz, Pitch_Unit::mel, Pitch_Unit::semitones100,
                                            Pitch_Unit::erb};
    const long choice = std::clamp(UiForm_getInteger(form, "Units"), 1L, 4L);
    Editor_rememberForUndo(me, "Shift pitch frequencies");
    const bool ok = PitchTier_shiftFrequency(*pitch, me->selectionStart, me->selectionEnd,
                                             UiForm_getReal(form, "Frequency shift"), units[choice - 1]);
    // the points before a refused one keep their new values, so the redraw, the others and Undo need to know
    redrawAndBroadcast(me);
    return ok;
}

bool menu_multiplyPitchFrequencies(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(
        command, "Multiply pitch frequencies", std::nullopt,
        {UiFieldSpec_positive("Factor", "1.2"), UiFieldSpec_label("", "The multiplication is always done in Hertz.")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_show(form, false);
        return true;
    }
    PitchTier *pitch = me->manipulation().pitch.get();
    if (!pitch)
        return absent();
    Editor_rememberForUndo(me, "Multiply pitch frequencies");
    if (!PitchTier_multiplyFrequencies(*pitch, me->selectionStart, me->selectionEnd, UiForm_getReal(form, "Factor")))
        return false;
    redrawAndBroadcast(me);
    return true;
}

bool stylize(ManipulationEditor *me, double resolution, bool semitones) {
    PitchTier *pitch = me->manipulation().pitch.get();
    if (!pitch)
        return absent();
    Editor_rememberForUndo(me, "Stylize pitch");
    PitchTier_stylize(*pitch, resolution, semitones);
    redrawAndBroadcast(me);
    return true;
}

bool menu_stylizePitch(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(
        command, "Stylize pitch", std::string("PitchTier: Stylize..."),
        {UiFieldSpec_real("Frequency resolution", "2.0"), UiFieldSpec_radio("Units", 2, {"Hz", "Semitones"})});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setReal(form, "Frequency resolution", ManipulationEditor_stylizeResolutionPreference());
        UiForm_setInteger(form, "Units", ManipulationEditor_stylizeUseSemitonesPreference() + 1);
        UiForm_show(form, false);
        return true;
    }
    const double resolution = UiForm_getReal(form, "Frequency resolution");
    const bool semitones = UiForm_getInteger(form, "Units") == 2;
    if (!me->manipulation().pitch)
        return absent();
    ManipulationEditor_stylizeResolutionPreference() = resolution;
    ManipulationEditor_stylizeUseSemitonesPreference() = semitones;
    return stylize(me, resolution, semitones);
}

bool menu_stylizePitch2st(EditorCommand &command, const UiSender &) {
    return stylize(editorOf(command), 2.0, true);
}

bool interpolate(ManipulationEditor *me, long numberOfPoints) {
    PitchTier *pitch = me->manipulation().pitch.get();
    if (!pitch)
        return absent();
    Editor_rememberForUndo(me, "Interpolate quadratically");
    if (!RealTier_interpolateQuadratically(*pitch, numberOfPoints, me->pitchUnits == 2))
        return false;
    redrawAndBroadcast(me);
    return true;
}

bool menu_interpolateQuadratically(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(command, "Interpolate quadratically", std::nullopt,
                                    {UiFieldSpec_natural("Number of points per parabola", "4")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setInteger(form, "Number of points per parabola", ManipulationEditor_pointsPerParabolaPreference());
        UiForm_show(form, false);
        return true;
    }
    const long numberOfPoints = UiForm_getInteger(form, "Number of points per parabola");
    if (!me->manipulation().pitch)
        return absent();
    ManipulationEditor_pointsPerParabolaPreference() = numberOfPoints;
    return interpolate(me, numberOfPoints);
}

bool menu_interpolateQuadratically4(EditorCommand &command, const UiSender &) {
    return interpolate(editorOf(command), 4);
}

// ---- Dur ----

bool addDurationPoint(ManipulationEditor *me, double t, double value) {
    return addPoint(me, me->manipulation().duration.get(), "Add duration point", t, value);
}

bool menu_addDurationPointAtCursor(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    return addDurationPoint(me, middle(me), me->durationCursor);
}

bool menu_addDurationPointAt(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form =
        UiForm_ofCommand(command, "Add duration point", std::nullopt,
                         {UiFieldSpec_real("Time (s)", "0.0"), UiFieldSpec_real("Relative duration", "1.0")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setReal(form, "Time", middle(me));
        UiForm_show(form, false);
        return true;
    }
    return addDurationPoint(me, UiForm_getReal(form, "Time"), UiForm_getReal(form, "Relative duration"));
}

bool menu_removeDurationPoints(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    return removePoints(me, me->manipulation().duration.get(), "Remove duration point(s)");
}

bool menu_setDurationRange(EditorCommand &command, const UiSender &sender) {
    ManipulationEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(command, "Set duration range", std::nullopt,
                                    {UiFieldSpec_real("Minimum", "0.25"), UiFieldSpec_real("Maximum", "3.0")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setReal(form, "Minimum", me->durationScaleMinimum);
        UiForm_setReal(form, "Maximum", me->durationScaleMaximum);
        UiForm_show(form, false);
        return true;
    }
    const double minimum = UiForm_getReal(form, "Minimum"), maximum = UiForm_getReal(form, "Maximum");
    const DurationTier *duration = me->manipulation().duration.get();
    const bool hasPoints = duration && duration->numberOfPoints() > 0;
    const double minimumPresent = hasPoints ? RealTier_getMinimumValue(*duration) : 1e300;
    const double maximumPresent = hasPoints ? RealTier_getMaximumValue(*duration) : -1e300;
    if (minimum > 1.0)
        return Melder_error("Minimum relative duration must not be greater than 1.");
    if (maximum < 1.0)
        return Melder_error("Maximum relative duration must not be less than 1.");
    if (minimum >= maximum)
        return Melder_error("Maximum relative duration must be greater than minimum.");
    if (minimum > minimumPresent)
        return Melder_error("Minimum relative duration must not be greater than the minimum value present, which is "
                            "{:.4g}.",
                            minimumPresent);
    if (maximum < maximumPresent)
        return Melder_error(
            "Maximum relative duration must not be less than the maximum value present, which is {:.4g}.",
            maximumPresent);
    me->durationScaleMinimum = ManipulationEditor_durationMinimumPreference() = minimum;
    me->durationScaleMaximum = ManipulationEditor_durationMaximumPreference() = maximum;
    FunctionEditor_redraw(me);
    return true;
}

bool menu_newDuration(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    Manipulation &ana = me->manipulation();
    Editor_rememberForUndo(me, "New duration");
    Owned<DurationTier> duration = DurationTier_create(ana.xmin, ana.xmax);
    if (!duration)
        return false;
    ana.duration = std::move(duration);
    redrawAndBroadcast(me);
    return true;
}

bool menu_forgetDuration(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    me->manipulation().duration.reset();
    redrawAndBroadcast(me);
    return true;
}

// ---- Synth ----

template <int method>
bool menu_synthesis(EditorCommand &command, const UiSender &) {
    ManipulationEditor *me = editorOf(command);
    me->synthesisMethod = ManipulationEditor_rememberedMethod() = method;
    ManipulationEditor_setSynthesisToggles(me);
    return true;
}

bool menu_label(EditorCommand &, const UiSender &) {
    return true;
}

constexpr char manipulationEditorPage[] = "ManipulationEditor", manipulationPage[] = "Manipulation";

constexpr uint32_t alt = GuiMenu_option;

}  // namespace

void ManipulationEditor::buildMenus() {
    FunctionEditor::buildMenus();
    (void)Editor_addCommand(this, "File", "Extract original sound", 0, menu_extractOriginalSound);
    (void)Editor_addCommand(this, "File", "Extract pulses", 0, menu_extractPulses);
    (void)Editor_addCommand(this, "File", "Extract pitch tier", 0, menu_extractPitchTier);
    (void)Editor_addCommand(this, "File", "Extract duration tier", 0, menu_extractDurationTier);
    (void)Editor_addCommand(this, "File", "Publish resynthesis", 0, menu_publishResynthesis);
    (void)Editor_addCommand(this, "File", "-- close --", 0, nullptr);

    EditorMenu *pulse = Editor_addMenu(this, "Pulse", 0);
    EditorMenu_addCommand(pulse, "Add pulse at cursor", 'P', menu_addPulseAtCursor);
    EditorMenu_addCommand(pulse, "Add pulse at...", 0, menu_addPulseAt);
    EditorMenu_addCommand(pulse, "-- remove pulses --", 0, nullptr);
    EditorMenu_addCommand(pulse, "Remove pulse(s)", alt | 'P', menu_removePulses);

    EditorMenu *pitch = Editor_addMenu(this, "Pitch", 0);
    EditorMenu_addCommand(pitch, "Add pitch point at cursor", 'T', menu_addPitchPointAtCursor);
    EditorMenu_addCommand(pitch, "Add pitch point at time slice", 0, menu_addPitchPointAtSlice);
    EditorMenu_addCommand(pitch, "Add pitch point at...", 0, menu_addPitchPointAt);
    EditorMenu_addCommand(pitch, "-- remove pitch --", 0, nullptr);
    EditorMenu_addCommand(pitch, "Remove pitch point(s)", alt | 'T', menu_removePitchPoints);
    EditorMenu_addCommand(pitch, "-- pitch prefs --", 0, nullptr);
    EditorMenu_addCommand(pitch, "Set pitch range...", 0, menu_setPitchRange);
    EditorMenu_addCommand(pitch, "Set pitch units...", 0, menu_setPitchUnits);
    EditorMenu_addCommand(pitch, "Set pitch dragging strategy...", 0, menu_setDraggingStrategy);
    EditorMenu_addCommand(pitch, "-- modify pitch --", 0, nullptr);
    EditorMenu_addCommand(pitch, "Shift pitch frequencies...", 0, menu_shiftPitchFrequencies);
    EditorMenu_addCommand(pitch, "Multiply pitch frequencies...", 0, menu_multiplyPitchFrequencies);
    EditorMenu_addCommand(pitch, "All:", GuiMenu_insensitive, menu_label);
    EditorMenu_addCommand(pitch, "Stylize pitch...", 0, menu_stylizePitch);
    EditorMenu_addCommand(pitch, "Stylize pitch (2 st)", '2', menu_stylizePitch2st);
    EditorMenu_addCommand(pitch, "Interpolate quadratically...", 0, menu_interpolateQuadratically);
    EditorMenu_addCommand(pitch, "Interpolate quadratically (4 pts)", '4', menu_interpolateQuadratically4);

    EditorMenu *dur = Editor_addMenu(this, "Dur", 0);
    EditorMenu_addCommand(dur, "Add duration point at cursor", 'D', menu_addDurationPointAtCursor);
    EditorMenu_addCommand(dur, "Add duration point at...", 0, menu_addDurationPointAt);
    EditorMenu_addCommand(dur, "-- remove duration --", 0, nullptr);
    EditorMenu_addCommand(dur, "Remove duration point(s)", alt | 'D', menu_removeDurationPoints);
    EditorMenu_addCommand(dur, "-- duration prefs --", 0, nullptr);
    EditorMenu_addCommand(dur, "Set duration range...", 0, menu_setDurationRange);
    EditorMenu_addCommand(dur, "-- refresh duration --", 0, nullptr);
    EditorMenu_addCommand(dur, "New duration", 0, menu_newDuration);
    EditorMenu_addCommand(dur, "Forget duration", 0, menu_forgetDuration);

    EditorMenu *synth = Editor_addMenu(this, "Synth", 0);
    const auto toggle = [&](int index, const char *title, EditorCommandCallback callback) {
        synthesisItems[index] = EditorMenu_addCommand(synth, title, GuiMenu_toggleOff, callback)->itemWidget;
    };
    toggle(0, "Pulses --", menu_synthesis<2>);
    toggle(1, "Pulses (hum) --", menu_synthesis<3>);
    toggle(2, "Pulses & LPC -- (\"LPC resynthesis\")", menu_synthesis<11>);
    EditorMenu_addCommand(synth, "-- pitch resynth --", 0, nullptr);
    toggle(3, " -- Pitch", menu_synthesis<4>);
    toggle(4, " -- Pitch (hum)", menu_synthesis<5>);
    toggle(5, "Pulses -- Pitch", menu_synthesis<6>);
    toggle(6, "Pulses -- Pitch (hum)", menu_synthesis<7>);
    EditorMenu_addCommand(synth, "-- full resynth --", 0, nullptr);
    synthesisItems[7] = EditorMenu_addCommand(synth, "Sound & Pulses -- Pitch & Duration  (\"PSOLA manipulation\")",
                                              GuiMenu_toggleOn, menu_synthesis<1>)
                            ->itemWidget;
    toggle(8, "LPC -- Pitch  (\"LPC pitch manipulation\")", menu_synthesis<13>);

    (void)Editor_addCommand(this, "Help", "ManipulationEditor help", '?', Editor_helpCommand<manipulationEditorPage>);
    (void)Editor_addCommand(this, "Help", "Manipulation help", 0, Editor_helpCommand<manipulationPage>);
}
