// The menus of the Manipulation editor: extracting and publishing, pulses, pitch points and their settings, duration
// points, and the choice of resynthesis.

#include "analysis/tiers/DurationTier.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/RealTierConversions.h"
#include "analysis/tiers/RealTierStatistics.h"
#include "editors/ManipulationEditor.h"
#include "gui/EditorRows.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/AuditoryScales.h"

#include <algorithm>

// Supplies the handlers behind the menus of the Manipulation editor and the table of rows that
// ties them to titles, shortcuts and dialogs. A handler gets the editor as its first argument and
// the dialog's fields, if there are any, after it. The editing handlers look up the tier or pulses
// they need, give up quietly when that part is absent, change it in place, then redraw and tell
// the listeners. Settings of the view and of the resynthesis live in the editor and are copied to
// a preference when chosen. The table is built once and installed in each editor, so it holds no
// state of one window.
void ManipulationEditor_setSynthesisToggles(ManipulationEditor *me);
Manipulation_Method &ManipulationEditor_rememberedMethod();
double &ManipulationEditor_pitchMaximumPreference();
ManipulationEditor_PitchUnits &ManipulationEditor_pitchUnitsPreference();
ManipulationEditor_Dragging &ManipulationEditor_draggingStrategyPreference();
double &ManipulationEditor_stylizeResolutionPreference();
int &ManipulationEditor_stylizeUseSemitonesPreference();
long &ManipulationEditor_pointsPerParabolaPreference();
double &ManipulationEditor_durationMinimumPreference();
double &ManipulationEditor_durationMaximumPreference();

namespace {

using namespace commands;
using Me = ManipulationEditor;

double middle(const Me &me) {
    return 0.5 * (me.selectionStart + me.selectionEnd);
}

// For changes in the data. Handlers that alter just the view, such as setPitchRange, call
// FunctionEditor_redraw alone, because the listeners have nothing new to show.
void redrawAndBroadcast(Me &me) {
    FunctionEditor_redraw(&me);
    Editor_broadcastChange(&me);
}

/// A command that fails without a message of its own: a part that it needs is absent.
bool absent() {
    return false;
}

// ---- File ----

template <class T>
auto extract(Owned<T> Manipulation::*part) {
    // The member pointer picks the part, so one template serves the sound, the pulses and both
    // tiers. The lambda captures that pointer and gets its editor when it runs.
    return [part](Me &me) {
        const Owned<T> &object = me.manipulation().*part;
        if (!object)
            return absent();
        // Without a receiver there is nothing to do, and that counts as success. Testing it before
        // the copy saves duplicating a long sound for nobody.
        if (!me.publishCallback)
            return true;
        // The receiver gets a copy of its own, so the part stays in the Manipulation and later
        // edits here do not reach what was published.
        Owned<T> copy = Data_copy(*object);
        if (!copy)
            return false;
        Editor_publish(&me, std::move(copy));
        return true;
    };
}

bool publishResynthesis(Me &me) {
    if (!me.publishCallback)
        return true;
    // The conversion makes a new Sound with the method that the Synth menu last set in this
    // editor; it can be handed over without a further copy.
    Owned<Sound> sound = Manipulation_to_Sound(me.manipulation(), me.synthesisMethod);
    if (!sound)
        return false;
    Editor_publish(&me, std::move(sound));
    return true;
}

// ---- Pulse ----

bool addPulse(Me &me, double t) {
    PointProcess *pulses = me.manipulation().pulses.get();
    if (!pulses)
        return absent();
    // The state is remembered before the pulse goes in, so that Undo returns to the pulses without
    // it. Remembering it after the change would store the new state instead.
    Editor_rememberForUndo(&me, "Add pulse");
    if (!PointProcess_addPoint(*pulses, t))
        return false;
    redrawAndBroadcast(me);
    return true;
}

bool addPulseAtCursor(Me &me) {
    return addPulse(me, middle(me));
}

bool removePulses(Me &me) {
    PointProcess *pulses = me.manipulation().pulses.get();
    if (!pulses)
        return absent();
    Editor_rememberForUndo(&me, "Remove pulse(s)");
    // A selection that has length loses the pulses inside it. A bare cursor has start equal to
    // end, and then the pulse nearest to it goes, however far away that is.
    if (me.selectionEnd > me.selectionStart)
        PointProcess_removePointsBetween(*pulses, me.selectionStart, me.selectionEnd);
    else
        PointProcess_removePointNear(*pulses, me.selectionStart);
    redrawAndBroadcast(me);
    return true;
}

// ---- Pitch and Dur ----

bool addPoint(Me &me, RealTier *tier, const char *undoName, double t, double value) {
    // Callers pass the tier's raw pointer untested, so this is where an absent pitch or duration
    // tier is caught, before the undo state is replaced.
    if (!tier)
        return absent();
    Editor_rememberForUndo(&me, undoName);
    if (!RealTier_addPoint(*tier, t, value))
        return false;
    redrawAndBroadcast(me);
    return true;
}

/// Removes the points of the selection, or the one nearest the cursor.
bool removePoints(Me &me, AnyTier *tier, const char *undoName) {
    // Takes the general tier type because removal needs times and no values; the pitch and
    // duration commands share it and differ in the undo name.
    if (!tier)
        return absent();
    Editor_rememberForUndo(&me, undoName);
    if (me.selectionEnd > me.selectionStart)
        AnyTier_removePointsBetween(*tier, me.selectionStart, me.selectionEnd);
    else
        AnyTier_removePointNear(*tier, me.selectionStart);
    redrawAndBroadcast(me);
    return true;
}

// ---- Pitch ----

bool addPitchPoint(Me &me, double t, double hertz) {
    // The value must be in Hertz here, whatever unit the pane shows. Callers that start from a
    // value in the editor's unit convert it first.
    return addPoint(me, me.manipulation().pitch.get(), "Add pitch point", t, hertz);
}

bool addPitchPointAtCursor(Me &me) {
    // The pitch cursor is kept in the editor's unit: in semitones a cursor at 12 st is added as
    // 200 Hz, in Hertz a cursor at 160 is added as 160.
    return addPitchPoint(me, middle(me), ManipulationEditor_pitchInHertz(&me, me.pitchCursor));
}

bool addPitchPointAtSlice(Me &me) {
    const Manipulation &ana = me.manipulation();
    if (!ana.pulses)
        return Melder_error("There are no pulses.");
    // Tested before measuring, although addPoint would catch it as well, so that no pitch is
    // computed for a tier that cannot take it.
    if (!ana.pitch)
        return absent();
    // The cursor's pitch, converted to Hertz, is the fallback. Where the pulses around the middle
    // of the selection give no pitch, this command therefore adds the same point as the one at the
    // cursor.
    const double hertz = ManipulationEditor_pitchAtTimeSlice(*ana.pulses, middle(me),
                                                             ManipulationEditor_pitchInHertz(&me, me.pitchCursor));
    return addPitchPoint(me, middle(me), hertz);
}

bool addPitchPointAt(Me &me, double t, double frequency) {
    // The dialog's frequency is in the editor's unit, as is the pitch cursor that fills it in, so
    // it goes through the same conversion as the command at the cursor.
    return addPitchPoint(me, t, ManipulationEditor_pitchInHertz(&me, frequency));
}

bool removePitchPoints(Me &me) {
    return removePoints(me, me.manipulation().pitch.get(), "Remove pitch point(s)");
}

bool setPitchRange(Me &me, double maximum) {
    // Written as a negated comparison so that a maximum that is not a number is refused too. The
    // floor is 50 in Hertz and -12 in semitones, so a maximum of 0 is refused in the first unit
    // and accepted in the second.
    if (!(maximum > me.pitchFloor))
        return Melder_error("Maximum pitch must be greater than {:.4g} {}.", me.pitchFloor,
                            me.pitchUnits == ManipulationEditor_PitchUnits::hertz ? "Hz" : "st");
    me.pitchScaleMaximum = ManipulationEditor_pitchMaximumPreference() = maximum;
    FunctionEditor_redraw(&me);
    return true;
}

bool setPitchUnits(Me &me, long choice) {
    // The radio button's number is used directly as the enum's code, so the order of the dialog's
    // choices must stay that of the enum: 1 for Hertz, 2 for semitones.
    const auto units = static_cast<ManipulationEditor_PitchUnits>(choice);
    // Needed for more than speed: the conversions below assume that the unit really changes.
    // Choosing semitones twice would convert a maximum of 19.02 st as if it were Hertz and give
    // about -28.7.
    if (units == me.pitchUnits)
        return true;
    me.pitchUnits = ManipulationEditor_pitchUnitsPreference() = units;
    if (units == ManipulationEditor_PitchUnits::hertz) {
        // The same two levels as in the other branch: 25 Hz lies two octaves below 100 Hz, which
        // is -24 st, and 50 Hz one octave below, which is -12 st.
        me.pitchScaleMinimum = 25.0, me.pitchFloor = 50.0;
        me.pitchScaleMaximum = NUMsemitonesToHertz(me.pitchScaleMaximum);
        me.pitchCursor = NUMsemitonesToHertz(me.pitchCursor);
    } else {
        me.pitchScaleMinimum = -24.0, me.pitchFloor = -12.0;
        // The maximum and the cursor are converted, not reset, so the pane keeps showing the same
        // range: 300 Hz becomes about 19.02 st and 160 Hz about 8.14 st.
        me.pitchScaleMaximum = NUMhertzToSemitones(me.pitchScaleMaximum);
        me.pitchCursor = NUMhertzToSemitones(me.pitchCursor);
    }
    // The remembered maximum has no unit of its own. It has to be rewritten together with the
    // remembered unit, or a next editor would read 300 as semitones.
    ManipulationEditor_pitchMaximumPreference() = me.pitchScaleMaximum;
    FunctionEditor_redraw(&me);
    return true;
}

void setDraggingStrategy(Me &me, long strategy) {
    // The dialog's four choices are in the order of the enum's codes 1 to 4, which makes the cast
    // valid. Nothing on the screen depends on the strategy, so there is no redraw.
    me.draggingStrategy = ManipulationEditor_draggingStrategyPreference() =
        static_cast<ManipulationEditor_Dragging>(strategy);
}

bool shiftPitchFrequencies(Me &me, double shift, long unit) {
    PitchTier *pitch = me.manipulation().pitch.get();
    if (!pitch)
        return absent();
    // In the order of the dialog's radio buttons: choice 3, "Semitones", takes the element at
    // index 2. A unit added to the one must be added to the other and to the bounds of the clamp.
    static constexpr Pitch_Unit units[4] = {Pitch_Unit::hertz, Pitch_Unit::mel, Pitch_Unit::semitones100,
                                            Pitch_Unit::erb};
    // Keeps the index inside the table for a number outside the dialog's range: 0 counts as 1 and
    // 7 as 4.
    const long choice = std::clamp(unit, 1L, 4L);
    Editor_rememberForUndo(&me, "Shift pitch frequencies");
    const bool ok = PitchTier_shiftFrequency(*pitch, me.selectionStart, me.selectionEnd, shift, units[choice - 1]);
    // the points before a refused one keep their new values, so the redraw, the others and Undo need to know
    redrawAndBroadcast(me);
    return ok;
}

bool multiplyPitchFrequencies(Me &me, double factor) {
    PitchTier *pitch = me.manipulation().pitch.get();
    if (!pitch)
        return absent();
    Editor_rememberForUndo(&me, "Multiply pitch frequencies");
    // The factor applies to the points in the selection. The dialog admits positive factors, and
    // it is a ratio in Hertz whatever unit the pane shows, so 1.2 turns 100 Hz into 120 Hz.
    if (!PitchTier_multiplyFrequencies(*pitch, me.selectionStart, me.selectionEnd, factor))
        return false;
    redrawAndBroadcast(me);
    return true;
}

// Shared by the dialog and the 2-semitone shortcut. It leaves the preferences alone, so that using
// the shortcut does not change what the dialog offers next time.
bool stylize(Me &me, double resolution, bool semitones) {
    PitchTier *pitch = me.manipulation().pitch.get();
    if (!pitch)
        return absent();
    Editor_rememberForUndo(&me, "Stylize pitch");
    PitchTier_stylize(*pitch, resolution, semitones);
    redrawAndBroadcast(me);
    return true;
}

bool stylizePitch(Me &me, double resolution, long units) {
    const bool semitones = units == 2;
    // Comes before the preferences are written, so that a command that cannot run leaves the
    // dialog's remembered values as they were.
    if (!me.manipulation().pitch)
        return absent();
    ManipulationEditor_stylizeResolutionPreference() = resolution;
    // Stored as 0 or 1, while the radio button counts from 1. Choosing "Semitones" gives units 2
    // and stores 1, and the prefill adds 1 to get back to button 2.
    ManipulationEditor_stylizeUseSemitonesPreference() = semitones;
    return stylize(me, resolution, semitones);
}

bool stylizePitch2st(Me &me) {
    return stylize(me, 2.0, true);
}

bool interpolate(Me &me, long numberOfPoints) {
    PitchTier *pitch = me.manipulation().pitch.get();
    if (!pitch)
        return absent();
    Editor_rememberForUndo(&me, "Interpolate quadratically");
    // The curve is computed in the unit that the pane shows, so the same points give different
    // intermediate values in Hertz and in semitones.
    if (!RealTier_interpolateQuadratically(*pitch, numberOfPoints,
                                           me.pitchUnits == ManipulationEditor_PitchUnits::semitones))
        return false;
    redrawAndBroadcast(me);
    return true;
}

bool interpolateQuadratically(Me &me, long numberOfPoints) {
    if (!me.manipulation().pitch)
        return absent();
    // The dialog's number is remembered here and not in interpolate, because the 4-point shortcut
    // goes through there as well and should not overwrite it.
    ManipulationEditor_pointsPerParabolaPreference() = numberOfPoints;
    return interpolate(me, numberOfPoints);
}

bool interpolateQuadratically4(Me &me) {
    return interpolate(me, 4);
}

// ---- Dur ----

bool addDurationPoint(Me &me, double t, double value) {
    // Durations are relative factors without a unit, so unlike pitch the value goes into the tier
    // unconverted.
    return addPoint(me, me.manipulation().duration.get(), "Add duration point", t, value);
}

bool addDurationPointAtCursor(Me &me) {
    return addDurationPoint(me, middle(me), me.durationCursor);
}

bool removeDurationPoints(Me &me) {
    return removePoints(me, me.manipulation().duration.get(), "Remove duration point(s)");
}

bool setDurationRange(Me &me, double minimum, double maximum) {
    const DurationTier *duration = me.manipulation().duration.get();
    // A tier that exists but is empty has no extreme values to ask for, so it is treated like an
    // absent one.
    const bool hasPoints = duration && duration->numberOfPoints() > 0;
    // With no points the extremes are set so far out that the two comparisons with them below
    // cannot refuse an ordinary range.
    const double minimumPresent = hasPoints ? RealTier_getMinimumValue(*duration) : 1e300;
    const double maximumPresent = hasPoints ? RealTier_getMaximumValue(*duration) : -1e300;
    // The range has to contain 1, the unchanged duration. All checks come before the first
    // assignment, so a refused range leaves the editor and the preferences as they were.
    if (minimum > 1.0)
        return Melder_error("Minimum relative duration must not be greater than 1.");
    if (maximum < 1.0)
        return Melder_error("Maximum relative duration must not be less than 1.");
    // After the two checks above, this one catches the case where both are exactly 1, which would
    // give the pane no height.
    if (minimum >= maximum)
        return Melder_error("Maximum relative duration must be greater than minimum.");
    if (minimum > minimumPresent)
        return Melder_error("Minimum relative duration must not be greater than the minimum value present, which is "
                            "{:.4g}.",
                            minimumPresent);
    // Points must stay visible in the pane: with a point at 3.5, a maximum of 3 is refused and the
    // message gives 3.5.
    if (maximum < maximumPresent)
        return Melder_error(
            "Maximum relative duration must not be less than the maximum value present, which is {:.4g}.",
            maximumPresent);
    me.durationScaleMinimum = ManipulationEditor_durationMinimumPreference() = minimum;
    me.durationScaleMaximum = ManipulationEditor_durationMaximumPreference() = maximum;
    FunctionEditor_redraw(&me);
    return true;
}

bool newDuration(Me &me) {
    Manipulation &ana = me.manipulation();
    Editor_rememberForUndo(&me, "New duration");
    // The new tier is empty and spans the Manipulation's own time domain. It is made before the
    // old one is touched, so when it cannot be made the existing tier stays.
    Owned<DurationTier> duration = DurationTier_create(ana.xmin, ana.xmax);
    if (!duration)
        return false;
    ana.duration = std::move(duration);
    redrawAndBroadcast(me);
    return true;
}

void forgetDuration(Me &me) {
    // Leaves the pointer null, which the duration handlers and setDurationRange test for; "New
    // duration" makes a tier again. Without a tier the reset does nothing.
    me.manipulation().duration.reset();
    redrawAndBroadcast(me);
}

// ---- Synth ----

/// Chooses the resynthesis `method`, whose toggle is the `index`th of the Synth menu.
template <int index, Manipulation_Method method>
void addSynthesis(const EditorRows<Me>::Menu &synth, std::string_view title, bool on = false) {
    // Index and method are template arguments, so the lambdas capture nothing. The index must
    // match the row's place among the toggles, separators not counted, and stay below the size of
    // synthesisItems.
    synth
        .add(title, toggle(on),
             [](Me &me) {
                 // Sets this editor's method and the remembered one together. Other open editors
                 // keep theirs, which is why the toggles are then updated for this editor alone.
                 me.synthesisMethod = ManipulationEditor_rememberedMethod() = method;
                 ManipulationEditor_setSynthesisToggles(&me);
             })
        .entryIn([](Me &me) -> GuiWidget *& { return me.synthesisItems[index]; });
}

// The fields of a dialog reach its handler in the order in which they are listed, with a radio
// button as a number from 1. A changed dialog therefore needs the same change in its handler's
// parameters and in its prefill tuple.
EditorRows<Me> makeRows() {
    EditorRows<Me> rows;
    rows.menu("File")
        .add("Extract original sound", {}, extract(&Manipulation::sound))
        .add("Extract pulses", {}, extract(&Manipulation::pulses))
        .add("Extract pitch tier", {}, extract(&Manipulation::pitch))
        .add("Extract duration tier", {}, extract(&Manipulation::duration))
        .add("Publish resynthesis", {}, publishResynthesis)
        .separator("-- close --");

    rows.menu("Pulse")
        .add("Add pulse at cursor", key('P'), addPulseAtCursor)
        .add("Add pulse at...", {}, dialog("Add pulse", noHelp(), real("Position (s)", "0.0")),
             prefill([](Me &me) { return std::tuple(middle(me)); }), addPulse)
        .separator("-- remove pulses --")
        .add("Remove pulse(s)", key('P').withAlt(), removePulses);

    // The prefills run when a dialog is opened for a particular editor, so the time offered is the
    // current middle of the selection and the frequency is the pitch cursor in the unit now in
    // use.
    rows.menu("Pitch")
        .add("Add pitch point at cursor", key('T'), addPitchPointAtCursor)
        .add("Add pitch point at time slice", {}, addPitchPointAtSlice)
        .add("Add pitch point at...", {},
             dialog("Add pitch point", noHelp(), real("Time (s)", "0.0"), real("Frequency (Hz or st)", "100.0")),
             prefill([](Me &me) { return std::tuple(middle(me), me.pitchCursor); }), addPitchPointAt)
        .separator("-- remove pitch --")
        .add("Remove pitch point(s)", key('T').withAlt(), removePitchPoints)
        .separator("-- pitch prefs --")
        .add("Set pitch range...", {}, dialog("Set pitch range", noHelp(), real("Maximum (Hz or st)", "300.0")),
             prefill([](Me &me) { return std::tuple(me.pitchScaleMaximum); }), setPitchRange)
        .add("Set pitch units...", {},
             dialog("Set pitch units", noHelp(), radio("Pitch units", 1, {"Hertz", "Semitones re 100 Hz"})),
             prefill([](Me &me) { return std::tuple(static_cast<long>(me.pitchUnits)); }), setPitchUnits)
        .add("Set pitch dragging strategy...", {},
             dialog("Set dragging strategy", help("ManipulationEditor"),
                    radio("Dragging strategy", 1,
                          {"All", "Only horizontal", "Only vertical", "Single all, multiple only vertical"})),
             prefill([](Me &me) { return std::tuple(static_cast<long>(me.draggingStrategy)); }), setDraggingStrategy)
        .separator("-- modify pitch --")
        .add("Shift pitch frequencies...", {},
             dialog("Shift pitch frequencies", noHelp(), real("Frequency shift", "-20.0"),
                    radio("Units", 1, {"Hertz", "Mel", "Semitones", "Erb"})),
             shiftPitchFrequencies)
        .add("Multiply pitch frequencies...", {},
             dialog("Multiply pitch frequencies", noHelp(), positive("Factor", "1.2"),
                    label("", "The multiplication is always done in Hertz.")),
             multiplyPitchFrequencies)
        .add("All:", greyed(), [](Me &) {})
        .add("Stylize pitch...", {},
             dialog("Stylize pitch", help("PitchTier: Stylize..."), real("Frequency resolution", "2.0"),
                    radio("Units", 2, {"Hz", "Semitones"})),
             prefill([](Me &) {
                 return std::tuple(ManipulationEditor_stylizeResolutionPreference(),
                                   long(ManipulationEditor_stylizeUseSemitonesPreference() + 1));
             }),
             stylizePitch)
        .add("Stylize pitch (2 st)", key('2'), stylizePitch2st)
        .add("Interpolate quadratically...", {},
             dialog("Interpolate quadratically", noHelp(), natural("Number of points per parabola", "4")),
             prefill([](Me &) { return std::tuple(ManipulationEditor_pointsPerParabolaPreference()); }),
             interpolateQuadratically)
        .add("Interpolate quadratically (4 pts)", key('4'), interpolateQuadratically4);

    rows.menu("Dur")
        .add("Add duration point at cursor", key('D'), addDurationPointAtCursor)
        .add("Add duration point at...", {},
             dialog("Add duration point", noHelp(), real("Time (s)", "0.0"), real("Relative duration", "1.0")),
             prefill([](Me &me) { return std::tuple(middle(me), keep); }), addDurationPoint)
        .separator("-- remove duration --")
        .add("Remove duration point(s)", key('D').withAlt(), removeDurationPoints)
        .separator("-- duration prefs --")
        .add("Set duration range...", {},
             dialog("Set duration range", noHelp(), real("Minimum", "0.25"), real("Maximum", "3.0")),
             prefill([](Me &me) { return std::tuple(me.durationScaleMinimum, me.durationScaleMaximum); }),
             setDurationRange)
        .separator("-- refresh duration --")
        .add("New duration", {}, newDuration)
        .add("Forget duration", {}, forgetDuration);

    // Kept in a variable because the rows are added by separate calls of addSynthesis, one for
    // each method, with separators in between.
    const EditorRows<Me>::Menu synth = rows.menu("Synth");
    addSynthesis<0, Manipulation_Method::pulses>(synth, "Pulses --");
    addSynthesis<1, Manipulation_Method::pulsesHum>(synth, "Pulses (hum) --");
    addSynthesis<2, Manipulation_Method::lpcResynthesis>(synth, "Pulses & LPC -- (\"LPC resynthesis\")");
    synth.separator("-- pitch resynth --");
    addSynthesis<3, Manipulation_Method::pitch>(synth, " -- Pitch");
    addSynthesis<4, Manipulation_Method::pitchHum>(synth, " -- Pitch (hum)");
    addSynthesis<5, Manipulation_Method::pulsesPitch>(synth, "Pulses -- Pitch");
    addSynthesis<6, Manipulation_Method::pulsesPitchHum>(synth, "Pulses -- Pitch (hum)");
    synth.separator("-- full resynth --");
    // The toggle that starts switched on must be that of the editor's initial synthesisMethod,
    // which is overlapAdd.
    addSynthesis<7, Manipulation_Method::overlapAdd>(
        synth, "Sound & Pulses -- Pitch & Duration  (\"PSOLA manipulation\")", true);
    addSynthesis<8, Manipulation_Method::lpcPitch>(synth, "LPC -- Pitch  (\"LPC pitch manipulation\")");

    rows.menu("Help")
        .add("ManipulationEditor help", key('?'), manualPage("ManipulationEditor"))
        .add("Manipulation help", {}, manualPage("Manipulation"));
    return rows;
}

}  // namespace

void ManipulationEditor::buildMenus() {
    FunctionEditor::buildMenus();
    // Built at the first call and shared by later editors. That works because the handlers, the
    // prefills and the toggle slots get the editor as an argument.
    static const EditorRows<Me> rows = makeRows();
    rows.install(*this);
}
