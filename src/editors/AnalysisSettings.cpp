// The analysis settings of the sound editors, with their preferences and dialogs.

#include "editors/AnalysisPanes.h"

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
#include "editors/SoundPane.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "gui/PreferenceGroup.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"
#include "sound/SoundEditing.h"
#include "sound/Vector.h"
#include "sound/files/LongSound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The one set of analysis settings shared by the editors. An editor's panes work on their own
// copy: takePreferences copies from here into the panes, and storePreferences copies the panes
// back. A change made here therefore reaches an open editor only when that editor takes the
// preferences again.
AnalysisPanePreferences thePreferences;
// Slot 0 stays empty so that the log number is also the index.
std::array<AnalysisLog, 3> theLogs;        // [1], [2]
// Indexed by script number, 3 or 4; the lower slots stay empty.
std::array<std::string, 5> theLogScripts;  // [3], [4]

// Built from the member initialisers in the header and never written, so it still holds the
// defaults after a preferences file has changed thePreferences. The resets below copy from it.
const AnalysisPanePreferences theDefaults;

// False for NaN as well as for both infinities. Testing this first matters for the single-sided
// ranges below: an infinite window length would pass a bare "greater than zero".
bool finite(double x) {
    return std::isfinite(x);
}
/// Whether a code that a preferences file gave is one of lowest..highest.
template <class Enum>
bool isCodeIn(Enum code, Enum lowest, Enum highest) {
    // The comparison is on the integer codes, because an enum variable filled from a file can hold
    // a number that names no enumerator. It accepts the whole stretch between the two ends, so an
    // enum checked this way needs consecutive codes.
    return static_cast<int>(code) >= static_cast<int>(lowest) && static_cast<int>(code) <= static_cast<int>(highest);
}

/// Each pane's settings: those outside their range go back to the default.
void resetOutOfRange(SpectrogramPaneSettings &s, const SpectrogramPaneSettings &ds) {
    // The two ends are judged and reset as a pair, since replacing one of them could still leave a
    // range that runs downwards. The test also guarantees a top above 0 Hz, which the analysis
    // needs because the top is its maximum frequency and is divided into frequency steps.
    if (!(finite(s.viewFrom) && finite(s.viewTo) && s.viewFrom >= 0.0 && s.viewFrom < s.viewTo))
        s.viewFrom = ds.viewFrom, s.viewTo = ds.viewTo;
    if (!(finite(s.windowLength) && s.windowLength > 0.0))
        s.windowLength = ds.windowLength;
    if (!(finite(s.dynamicRange) && s.dynamicRange > 0.0))
        s.dynamicRange = ds.dynamicRange;
    // The lower bound keeps the division of the window's duration by this number meaningful; the
    // upper bound limits how many frames a preferences file can ask for.
    if (s.timeSteps < 1 || s.timeSteps > 100000)
        s.timeSteps = ds.timeSteps;
    if (s.frequencySteps < 1 || s.frequencySteps > 100000)
        s.frequencySteps = ds.frequencySteps;
    // With a single enumerator, a comparison does the work of a range test. A second method would
    // need isCodeIn here, or its code would be reset at each takePreferences.
    if (s.method != SpectrogramPane_Method::fourier)
        s.method = ds.method;
    if (!isCodeIn(s.windowShape, Spectrogram_Window::square, Spectrogram_Window::gaussian))
        s.windowShape = ds.windowShape;
    // A level in dB may be zero or negative, so being finite is the whole condition; the same goes
    // for the pre-emphasis below.
    if (!finite(s.maximum))
        s.maximum = ds.maximum;
    if (!finite(s.preemphasis))
        s.preemphasis = ds.preemphasis;
    if (!(finite(s.dynamicCompression) && s.dynamicCompression >= 0.0 && s.dynamicCompression <= 1.0))
        s.dynamicCompression = ds.dynamicCompression;
}

void resetOutOfRange(PitchPaneSettings &q, const PitchPaneSettings &dq) {
    // Floor and ceiling go back together. A stored floor of 600 with a ceiling of 500 loses both
    // values, because the file does not tell which of the two was meant.
    if (!(finite(q.floor) && finite(q.ceiling) && q.floor > 0.0 && q.ceiling > q.floor))
        q.floor = dq.floor, q.ceiling = dq.ceiling;
    if (!isCodeIn(q.unit, Pitch_Unit::hertz, Pitch_Unit::erb))
        q.unit = dq.unit;
    // The order of the ends is not tested here, unlike in the other view ranges: an empty range
    // such as 0 to 0 is a valid choice that means floor to ceiling.
    if (!(finite(q.viewFrom) && finite(q.viewTo)))
        q.viewFrom = dq.viewFrom, q.viewTo = dq.viewTo;
    if (!isCodeIn(q.method, PitchPane_Method::autocorrelation, PitchPane_Method::crossCorrelation))
        q.method = dq.method;
    if (q.maximumNumberOfCandidates < 2 || q.maximumNumberOfCandidates > 1000)
        q.maximumNumberOfCandidates = dq.maximumNumberOfCandidates;
    // Each pair holds a pointer to the setting and the default's value. The loop variable is a
    // copy of the pair, but the write through the pointer still lands in the pane's settings.
    // These five may have any finite value, including negative ones.
    for (auto [value, standard] :
         {std::pair{&q.silenceThreshold, dq.silenceThreshold}, std::pair{&q.voicingThreshold, dq.voicingThreshold},
          std::pair{&q.octaveCost, dq.octaveCost}, std::pair{&q.octaveJumpCost, dq.octaveJumpCost},
          std::pair{&q.voicedUnvoicedCost, dq.voicedUnvoicedCost}})
        if (!finite(*value))
            *value = standard;
}

void resetOutOfRange(IntensityPaneSettings &i, const IntensityPaneSettings &di) {
    // Both ends may be negative, as levels in dB can be; they must only run strictly upwards, so
    // 60 to 60 is reset as well.
    if (!(finite(i.viewFrom) && finite(i.viewTo) && i.viewFrom < i.viewTo))
        i.viewFrom = di.viewFrom, i.viewTo = di.viewTo;
    if (!isCodeIn(i.averagingMethod, Intensity_Averaging::median, Intensity_Averaging::dB))
        i.averagingMethod = di.averagingMethod;
}

void resetOutOfRange(FormantPaneSettings &f, const FormantPaneSettings &df) {
    if (!(finite(f.maximumFormant) && f.maximumFormant > 0.0))
        f.maximumFormant = df.maximumFormant;
    // The analysis gets half this number as its number of formants, so the accepted range
    // corresponds to 0.5 to 50 formants.
    if (f.numberOfPoles < 1 || f.numberOfPoles > 100)
        f.numberOfPoles = df.numberOfPoles;
    if (!(finite(f.windowLength) && f.windowLength > 0.0))
        f.windowLength = df.windowLength;
    // Zero and negative ranges are let through here, whereas the spectrogram's dynamic range must
    // be positive.
    if (!finite(f.dynamicRange))
        f.dynamicRange = df.dynamicRange;
    if (!(finite(f.dotSize) && f.dotSize > 0.0))
        f.dotSize = df.dotSize;
    if (f.method != Formant_Method::burg)
        f.method = df.method;
    // Zero is accepted from a preferences file, although the dialog's field asks for a positive
    // number.
    if (!(finite(f.preemphasisFrom) && f.preemphasisFrom >= 0.0))
        f.preemphasisFrom = df.preemphasisFrom;
}

void resetOutOfRange(PulsesPaneSettings &u, const PulsesPaneSettings &du) {
    if (!(finite(u.maximumPeriodFactor) && u.maximumPeriodFactor > 0.0))
        u.maximumPeriodFactor = du.maximumPeriodFactor;
    if (!(finite(u.maximumAmplitudeFactor) && u.maximumAmplitudeFactor > 0.0))
        u.maximumAmplitudeFactor = du.maximumAmplitudeFactor;
}

/// Resets every setting that lies outside its range to its default: a preferences file may hold anything.
void resetOutOfRange(AnalysisPanePreferences &p) {
    // The loose settings come first, then one call for each pane. A setting added to a pane needs
    // its test in that pane's overload, or a bad value from a file will reach the analysis.
    const AnalysisPanePreferences &d = theDefaults;
    if (!(finite(p.longestAnalysis) && p.longestAnalysis > 0.0))
        p.longestAnalysis = d.longestAnalysis;
    if (!isCodeIn(p.timeStepStrategy, AnalysisTimeStepStrategy::automatic, AnalysisTimeStepStrategy::viewDependent))
        p.timeStepStrategy = d.timeStepStrategy;
    if (!(finite(p.fixedTimeStep) && p.fixedTimeStep > 0.0))
        p.fixedTimeStep = d.fixedTimeStep;
    // There is a lower bound but no upper one: the number of steps divides the window, so it may
    // not be zero or negative.
    if (p.numberOfTimeStepsPerView < 1)
        p.numberOfTimeStepsPerView = d.numberOfTimeStepsPerView;

    // The type of the argument picks the overload for the pane. These calls do not recurse,
    // because none of the panes' settings is an AnalysisPanePreferences.
    resetOutOfRange(p.spectrogram, d.spectrogram);
    resetOutOfRange(p.pitch, d.pitch);
    resetOutOfRange(p.intensity, d.intensity);
    resetOutOfRange(p.formant, d.formant);
    resetOutOfRange(p.pulses, d.pulses);
}

// Copies settings only. The computed objects in the panes stay as they were, so a caller whose
// settings may have changed has to drop them too, as takePreferences does. The toggle widgets are
// not touched either.
void copyIntoPanes(AnalysisPanes *me, const AnalysisPanePreferences &p) {
    me->longestAnalysis = p.longestAnalysis;
    me->timeStepStrategy = p.timeStepStrategy;
    me->fixedTimeStep = p.fixedTimeStep;
    me->numberOfTimeStepsPerView = p.numberOfTimeStepsPerView;
    // The cast selects the settings part of the pane, so the assignment replaces that base and
    // leaves the pane's data pointer alone. The preferences have no computed object to give.
    static_cast<SpectrogramPaneSettings &>(me->spectrogram) = p.spectrogram;
    static_cast<PitchPaneSettings &>(me->pitch) = p.pitch;
    static_cast<IntensityPaneSettings &>(me->intensity) = p.intensity;
    static_cast<FormantPaneSettings &>(me->formant) = p.formant;
    static_cast<PulsesPaneSettings &>(me->pulses) = p.pulses;
}

}  // namespace

// ---- what the settings ask of the analyses ----

SpectrogramSettings SpectrogramPaneSettings::analysis(double duration) const {
    // Starts from the defaults of the settings type, so a field not assigned below keeps its
    // standard value. The settings that do not appear here, such as autoscaling, maximum,
    // pre-emphasis and dynamic range, do not enter this analysis request.
    SpectrogramSettings settings;
    settings.windowLength = windowLength;
    settings.maximumFrequency = viewTo;
    // The step follows the window, so zooming in refines it: with 1000 time steps, a window of 2 s
    // gives 0.002 s and a window of 0.5 s gives 0.0005 s. The spectrogram thus ignores the time
    // step strategy of the other analyses.
    settings.timeStep = duration / static_cast<double>(timeSteps);
    // The bands divide the range from 0 Hz to the top of the view, not from the bottom of the
    // view. With a view of 1000 to 5000 Hz and 250 steps, a band is 20 Hz wide, not 16.
    settings.frequencyStep = viewTo / static_cast<double>(frequencySteps);
    settings.windowShape = windowShape;
    return settings;
}

PitchSettings PitchPaneSettings::analysis(double timeStep) const {
    // The method and the accuracy choose the starting values; the assignments that follow then
    // replace the fields that the user can set. The order matters: a preset applied later would
    // overwrite the user's thresholds and costs.
    PitchSettings settings =
        method == PitchPane_Method::autocorrelation ? PitchSettings::ac(veryAccurate) : PitchSettings::cc(veryAccurate);
    settings.timeStep = timeStep;
    settings.floor = floor;
    settings.ceiling = ceiling;
    settings.maximumNumberOfCandidates = maximumNumberOfCandidates;
    settings.silenceThreshold = silenceThreshold;
    settings.voicingThreshold = voicingThreshold;
    settings.octaveCost = octaveCost;
    settings.octaveJumpCost = octaveJumpCost;
    settings.voicedUnvoicedCost = voicedUnvoicedCost;
    return settings;
}

double PitchPaneSettings::periodsPerWindow() const {
    // Uses the constants of the pitch analysis itself, so that callers reckon with the same window
    // length as the analysis.
    return method == PitchPane_Method::autocorrelation ? PitchSettings::acPeriodsPerWindow
                                                       : PitchSettings::ccPeriodsPerWindow;
}

IntensitySettings IntensityPaneSettings::analysis(double pitchFloor) const {
    // The time step of 0 asks for the automatic one, whatever the time step strategy says. The
    // averaging method is not part of the request, as it does not change the contour that is
    // computed from these fields.
    return {.minimumPitch = pitchFloor, .timeStep = 0.0, .subtractMean = subtractMeanPressure};
}

FormantSettings FormantPaneSettings::analysis(double timeStep) const {
    // Poles come in pairs, one pair for a formant: 10 poles give 5 formants, and 11 poles give
    // 5.5. The formant settings dialog makes the opposite conversion when it stores its number.
    return {.timeStep = timeStep,
            .numberOfFormants = 0.5 * static_cast<double>(numberOfPoles),
            .maximumFormant = maximumFormant,
            .windowLength = windowLength,
            .preEmphasisFrom = preemphasisFrom};
}

// ---- preferences ----

AnalysisPanes::AnalysisPanes(FunctionEditor &owner, SoundPane &samples) : editor(owner), wave(samples) {}

// Gives the shared object itself, not a copy. What a caller writes into it is not checked at that
// moment; the range tests run when an editor next takes the preferences.
AnalysisPanePreferences &AnalysisPanes::preferences() {
    return thePreferences;
}

AnalysisLog &AnalysisPanes::logPreferences(int which) {
    // Any number other than 2 selects log 1, so the index cannot leave the array or reach the
    // empty slot 0.
    return theLogs[which == 2 ? 2 : 1];
}

std::string &AnalysisPanes::logScriptPreference(int which) {
    // In the same way, any number other than 4 selects script 3.
    return theLogScripts[which == 4 ? 4 : 3];
}

// The strings here are the names under which users' choices are kept. Renaming one makes an
// existing choice go unnoticed, even if the field itself is unchanged. The names need not equal
// the field names: several spectrogram keys end in 2.
void AnalysisPanes::registerPreferences() {
    AnalysisPanePreferences &p = thePreferences;
    // The group supplies the common prefix, so the rows below give only the last part of each key.
    const PreferenceGroup keys{"FunctionEditor."};
    keys.add("longestAnalysis", p.longestAnalysis);
    keys.add("timeStepStrategy", p.timeStepStrategy);
    keys.add("fixedTimeStep", p.fixedTimeStep);
    keys.add("numberOfTimeStepsPerView", p.numberOfTimeStepsPerView);
    auto &s = p.spectrogram;
    const PreferenceGroup spectrogramKeys{"FunctionEditor.spectrogram."};
    spectrogramKeys.add("show", s.show);
    spectrogramKeys.add("timeSteps2", s.timeSteps);
    spectrogramKeys.add("frequencySteps2", s.frequencySteps);
    spectrogramKeys.add("viewFrom2", s.viewFrom);
    spectrogramKeys.add("viewTo2", s.viewTo);
    spectrogramKeys.add("method2", s.method);
    spectrogramKeys.add("windowLength2", s.windowLength);
    spectrogramKeys.add("windowShape2", s.windowShape);
    spectrogramKeys.add("maximum2", s.maximum);
    spectrogramKeys.add("autoscaling2", s.autoscaling);
    spectrogramKeys.add("dynamicRange2", s.dynamicRange);
    spectrogramKeys.add("preemphasis2", s.preemphasis);
    spectrogramKeys.add("dynamicCompression2", s.dynamicCompression);
    auto &q = p.pitch;
    const PreferenceGroup pitchKeys{"FunctionEditor.pitch."};
    pitchKeys.add("show", q.show);
    pitchKeys.add("floor", q.floor);
    pitchKeys.add("ceiling", q.ceiling);
    pitchKeys.add("unit", q.unit);
    pitchKeys.add("viewFrom", q.viewFrom);
    pitchKeys.add("viewTo", q.viewTo);
    pitchKeys.add("method", q.method);
    pitchKeys.add("veryAccurate", q.veryAccurate);
    pitchKeys.add("maximumNumberOfCandidates", q.maximumNumberOfCandidates);
    pitchKeys.add("silenceThreshold", q.silenceThreshold);
    pitchKeys.add("voicingThreshold", q.voicingThreshold);
    pitchKeys.add("octaveCost", q.octaveCost);
    pitchKeys.add("octaveJumpCost", q.octaveJumpCost);
    pitchKeys.add("voicedUnvoicedCost", q.voicedUnvoicedCost);
    auto &i = p.intensity;
    const PreferenceGroup intensityKeys{"FunctionEditor.intensity."};
    intensityKeys.add("show", i.show);
    intensityKeys.add("viewFrom", i.viewFrom);
    intensityKeys.add("viewTo", i.viewTo);
    intensityKeys.add("averagingMethod", i.averagingMethod);
    intensityKeys.add("subtractMeanPressure", i.subtractMeanPressure);
    auto &f = p.formant;
    const PreferenceGroup formantKeys{"FunctionEditor.formant."};
    formantKeys.add("show", f.show);
    formantKeys.add("maximumFormant", f.maximumFormant);
    formantKeys.add("numberOfPoles", f.numberOfPoles);
    formantKeys.add("windowLength", f.windowLength);
    formantKeys.add("dynamicRange", f.dynamicRange);
    formantKeys.add("dotSize", f.dotSize);
    formantKeys.add("method", f.method);
    formantKeys.add("preemphasisFrom", f.preemphasisFrom);
    auto &u = p.pulses;
    const PreferenceGroup pulsesKeys{"FunctionEditor.pulses."};
    pulsesKeys.add("show", u.show);
    pulsesKeys.add("maximumPeriodFactor", u.maximumPeriodFactor);
    pulsesKeys.add("maximumAmplitudeFactor", u.maximumAmplitudeFactor);

    const std::string home = Melder_getHomeDir().path;
    // Without a known home directory the bare file name is used, which then refers to the current
    // directory. Otherwise the name is appended after a slash.
    const auto inHome = [&home](const char *name) { return home.empty() ? std::string(name) : home + "/" + name; };
    // These defaults depend on the home directory, so they cannot be initialisers of the static
    // arrays. They are assigned before the keys are added below; the other way round, they would
    // overwrite what registration had seen or set.
    theLogs[1] = {true, true, inHome("Pitch Log.txt"), "Time 'time:6' seconds, pitch 'f0:2' Hertz"};
    theLogs[2] = {true, true, inHome("Formant Log.txt"), "'t1:4''tab$''t2:4''tab$''f1:0''tab$''f2:0''tab$''f3:0'"};
    theLogScripts[3] = inHome("Log script 3.lirbo");
    theLogScripts[4] = inHome("Log script 4.lirbo");
    // Builds keys such as "FunctionEditor.log1.format". The loop names its numbers explicitly,
    // which skips the empty slot 0.
    for (int which : {1, 2}) {
        const std::string key = "FunctionEditor.log" + std::to_string(which) + ".";
        Resources_addInt(key + "toInfoWindow", theLogs[which].toInfoWindow);
        Resources_addInt(key + "toLogFile", theLogs[which].toLogFile);
        Resources_addString(key + "fileName", theLogs[which].fileName);
        Resources_addString(key + "format", theLogs[which].format);
    }
    keys.add("logScript3", theLogScripts[3]);
    keys.add("logScript4", theLogScripts[4]);
}

// Copies the settings of this editor as a whole, not just the one that a command changed. With two
// editors open, the last one to store determines what a new editor starts with. The logs are not
// copied, since the panes hold no version of their own.
void AnalysisPanes::storePreferences() const {
    const AnalysisPanes *me = this;
    AnalysisPanePreferences &p = thePreferences;
    p.longestAnalysis = me->longestAnalysis;
    p.timeStepStrategy = me->timeStepStrategy;
    p.fixedTimeStep = me->fixedTimeStep;
    p.numberOfTimeStepsPerView = me->numberOfTimeStepsPerView;
    // The pane derives from its settings, so this assignment takes the settings part and leaves
    // the computed object, which the pane owns, where it is.
    p.spectrogram = me->spectrogram;
    p.pitch = me->pitch;
    p.intensity = me->intensity;
    p.formant = me->formant;
    p.pulses = me->pulses;
}

void AnalysisPanes::takePreferences() {
    AnalysisPanes *me = this;
    // The repair is made in the shared preferences before anything is copied, so the panes never
    // receive a bad value and the preferences do not keep it either.
    resetOutOfRange(thePreferences);
    for (int which : {1, 2}) {
        AnalysisLog &log = theLogs[which];
        // A log with both destinations off would have nowhere to write, so this combination turns
        // both on. One destination switched off is a valid choice and stays.
        if (!log.toInfoWindow && !log.toLogFile)
            log.toInfoWindow = log.toLogFile = true;
    }
    // The objects were computed with the former settings, and a null pointer is the sign that an
    // analysis has yet to be computed. Keeping them would show old results under new settings.
    me->forget();
    copyIntoPanes(me, thePreferences);
}

void AnalysisPanes::forget() {
    AnalysisPanes *me = this;
    // Resetting the owner deletes the object and leaves null. Any plain pointer or reference to
    // one of these objects is invalid after this call. Nothing is redrawn here; that is up to the
    // caller.
    me->spectrogram.data.reset();
    me->pitch.data.reset();
    me->intensity.data.reset();
    me->formant.data.reset();
    me->pulses.data.reset();
}

// ---- the settings dialogs ----

namespace {

using namespace commands;

// One bit for each analysis, so that a dialog can name several with "|": PITCH | INTENSITY |
// PULSES is 2 + 4 + 16 = 22. A new entry needs the next power of two and its own test in the
// worker below.
enum Forget : unsigned { SPECTROGRAM = 1, PITCH = 2, INTENSITY = 4, FORMANT = 8, PULSES = 16 };

/// The worker of a settings dialog: `store` puts the values into the panes (false with a message when it refuses
/// them); then the preferences take them, the analyses in `forget` go, and the editor redraws.
template <unsigned forget, class Store>
auto settings(Store store) {
    // The values arrive in the order of the dialog's fields, and the store function must declare
    // its parameters in that same order. Because they are passed on as a pack, one worker serves
    // dialogs with any number of fields.
    return [store](FunctionEditor &editor, const auto &...values) {
        AnalysisPanes *me = editor.analysisPanes();
        // A refusal ends the command before the preferences, the analyses or the screen change.
        // For this to leave the panes unchanged as well, a store function has to make its tests
        // before its first assignment, as those below do.
        if (!commands::detail::succeeded([&] { return store(*me, values...); }))
            return false;
        me->storePreferences();
        // The mask is a template argument, fixed for each dialog. Analyses that are not named keep
        // their objects and need no new computation.
        if (forget & SPECTROGRAM)
            me->spectrogram.data.reset();
        if (forget & PITCH)
            me->pitch.data.reset();
        if (forget & INTENSITY)
            me->intensity.data.reset();
        if (forget & FORMANT)
            me->formant.data.reset();
        if (forget & PULSES)
            me->pulses.data.reset();
        // Comes last, because the redraw has to find the new settings and the dropped analyses; an
        // earlier one would paint the old contours.
        FunctionEditor_redraw(&me->editor);
        return true;
    };
}

/// What a settings dialog shows: the values in force, as a function of the panes.
template <class F>
auto shownSettings(F values) {
    // The tuple that the function returns fills the dialog's fields by position. A label takes no
    // element, but a note does, which is why the dialogs with notes add strings at the end of
    // their tuples.
    return prefill([values](FunctionEditor &editor) { return values(*editor.analysisPanes()); });
}

/// A default as a dialog shows it: 0.45 with 2 decimals is "0.45".
std::string shown(double value, int decimals) {
    // The inner braces take the number of decimals from the last argument, so 5000 with 1 decimal
    // becomes "5000.0".
    return Melder_format("{:.{}f}", value, decimals);
}
std::string shown(long value) {
    return Melder_format("{}", value);
}

const char *const STANDARD_ADVANCED = "(all of your \"advanced settings\" have their standard values)";

// Looks at the strategy alone: a changed fixed step or number of steps gives no warning as long as
// the strategy is automatic, since neither is then in use.
std::string timeStepNote(const AnalysisPanes &me) {
    return me.timeStepStrategy == AnalysisTimeStepStrategy::automatic
               ? "(your \"time step strategy\" has its standard value: automatic)"
               : "Warning: you have a non-standard \"time step strategy\".";
}

std::vector<std::string> windowShapeNames() {
    std::vector<std::string> names;
    // The names are in the order of the shape codes, which start at 0, while menu options count
    // from 1. The dialog therefore adds 1 to show a shape and subtracts 1 to store it.
    for (int shape = 0; shape <= 5; shape++)
        names.emplace_back(Sound_windowShapeName(shape));
    return names;
}

std::vector<std::string> pitchUnitNames() {
    std::vector<std::string> names;
    // The same order rule holds here: the position in the menu is the unit's code plus 1, so unit
    // 0 is option 1 and unit 8 is option 9.
    for (int unit = 0; unit <= 8; unit++)
        names.push_back(FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, unit, Pitch_UNIT_TEXT_MENU));
    return names;
}

void setShowToggle(GuiWidget *toggle, bool on) {
    // The toggle pointers start as null, and then the setting changes without a widget to update.
    if (toggle)
        GuiToggle_setState(toggle, on, false);
}

void addShowAnalyses(const EditorRows<FunctionEditor>::Menu &view) {
    view.add("Show analyses...", {},
             dialog("Show analyses", noHelp(), boolean("Show spectrogram", true), boolean("Show pitch", true),
                    boolean("Show intensity", false), boolean("Show formants", true), boolean("Show pulses", false),
                    positive("Longest analysis (s)", "5.0")),
             shownSettings([](const AnalysisPanes &me) {
                 return std::tuple(me.spectrogram.show != 0, me.pitch.show != 0, me.intensity.show != 0,
                                   me.formant.show != 0, me.pulses.show != 0, me.longestAnalysis);
             }),
             settings<0>([](AnalysisPanes &me, bool spectrogram, bool pitch, bool intensity, bool formants, bool pulses,
                            double longestAnalysis) {
                 // The assignment inside the call stores the new value and hands the same value to
                 // the toggle, so the setting and the menu cannot differ. The mask of this dialog
                 // is 0: showing or hiding a pane does not change what its analysis would compute.
                 setShowToggle(me.spectrogramToggle, me.spectrogram.show = spectrogram);
                 setShowToggle(me.pitchToggle, me.pitch.show = pitch);
                 setShowToggle(me.intensityToggle, me.intensity.show = intensity);
                 setShowToggle(me.formantToggle, me.formant.show = formants);
                 setShowToggle(me.pulsesToggle, me.pulses.show = pulses);
                 me.longestAnalysis = longestAnalysis;
             }));
}

void addTimeStepSettings(const EditorRows<FunctionEditor>::Menu &view) {
    // The mask leaves out the spectrogram, whose time step comes from its own number of steps over
    // the window and not from this strategy.
    view.add("Time step settings...", {},
             dialog("Time step settings", help("Time step settings..."),
                    optionMenu("Time step strategy", 1, {"Automatic", "Fixed", "View-dependent"}), label("empty1", ""),
                    label("fixed", "If the time step strategy is \"fixed\":"), positive("Fixed time step (s)", "0.01"),
                    label("empty2", ""), label("viewDependent", "If the time step strategy is \"view-dependent\":"),
                    natural("Number of time steps per view", "100")),
             shownSettings([](const AnalysisPanes &me) {
                 // The strategy codes run from 1 to 3 in the order of the menu, so they serve as
                 // option numbers without an offset.
                 return std::tuple(static_cast<long>(me.timeStepStrategy), me.fixedTimeStep,
                                   me.numberOfTimeStepsPerView);
             }),
             settings<PITCH | FORMANT | INTENSITY | PULSES>(
                 [](AnalysisPanes &me, long strategy, double fixedTimeStep, long stepsPerView) {
                     me.timeStepStrategy = static_cast<AnalysisTimeStepStrategy>(strategy);
                     me.fixedTimeStep = fixedTimeStep;
                     me.numberOfTimeStepsPerView = stepsPerView;
                 }));
}

void addSpectrogramSettings(const EditorRows<FunctionEditor>::Menu &menu) {
    menu.add("Spectrogram settings...", {},
             dialog("Spectrogram settings", help("Intro 3.2. Configuring the spectrogram"),
                    real("left View range (Hz)", "0.0"),
                    positive("right View range (Hz)", shown(SpectrogramPaneSettings::standard.maximumFrequency, 1)),
                    positive("Window length (s)", shown(SpectrogramPaneSettings::standard.windowLength, 3)),
                    positive("Dynamic range (dB)", "50.0"), note("note1", ""), note("note2", "")),
             shownSettings([](const AnalysisPanes &me) {
                 const auto &s = me.spectrogram;
                 const SpectrogramPaneSettings d;
                 // Compares the settings that belong to the advanced dialog; those of this dialog
                 // are visible in its own fields and give no warning. Exact comparison of the
                 // doubles works because an untouched setting is a copy of the same default.
                 const bool standard = s.timeSteps == d.timeSteps && s.frequencySteps == d.frequencySteps &&
                                       s.method == d.method && s.windowShape == d.windowShape &&
                                       s.maximum == d.maximum && s.autoscaling == d.autoscaling &&
                                       s.preemphasis == d.preemphasis && s.dynamicCompression == d.dynamicCompression;
                 return std::tuple(s.viewFrom, s.viewTo, s.windowLength, s.dynamicRange,
                                   std::string(standard ? STANDARD_ADVANCED
                                                        : "Warning: you have non-standard \"advanced settings\"."),
                                   timeStepNote(me));
             }),
             settings<SPECTROGRAM>([](AnalysisPanes &me, double from, double to, double windowLength,
                                      double dynamicRange, const std::string &, const std::string &) -> bool {
                 // The same rule as in resetOutOfRange, so a range accepted here is not reset when
                 // an editor next takes the preferences. A range of 0 to 0 is refused, since the
                 // top must lie above the bottom.
                 if (!(from >= 0.0 && from < to))
                     return Melder_error("The view range must run upwards from 0 Hz or higher.");
                 me.spectrogram.viewFrom = from, me.spectrogram.viewTo = to;
                 me.spectrogram.windowLength = windowLength;
                 me.spectrogram.dynamicRange = dynamicRange;
                 return true;
             }));
}

void addAdvancedSpectrogramSettings(const EditorRows<FunctionEditor>::Menu &menu) {
    menu.add(
        "Advanced spectrogram settings...", {},
        dialog("Advanced spectrogram settings", help("Advanced spectrogram settings..."),
               label("resolutions", "Time and frequency resolutions:"),
               natural("Number of time steps", shown(SpectrogramSettings::editorNumberOfTimeSteps)),
               natural("Number of frequency steps", shown(SpectrogramSettings::editorNumberOfFrequencySteps)),
               label("analysis", "Spectrogram analysis settings:"), optionMenu("Method", 1, {"Fourier"}),
               optionMenu("Window shape", 6, windowShapeNames()), label("view", "Spectrogram view settings:"),
               boolean("Autoscaling", true), real("Maximum (dB/Hz)", "100.0"), real("Pre-emphasis (dB/oct)", "6.0"),
               real("Dynamic compression (0-1)", "0.0")),
        shownSettings([](const AnalysisPanes &me) {
            const auto &s = me.spectrogram;
            // The method's code starts at 1 and is already an option number; the window shape's
            // code starts at 0 and needs the extra 1.
            return std::tuple(s.timeSteps, s.frequencySteps, static_cast<long>(s.method),
                              static_cast<long>(s.windowShape) + 1, s.autoscaling, s.maximum, s.preemphasis,
                              s.dynamicCompression);
        }),
        settings<SPECTROGRAM>([](AnalysisPanes &me, long timeSteps, long frequencySteps, long method, long windowShape,
                                 bool autoscaling, double maximum, double preemphasis, double compression) -> bool {
            // Both ends are allowed. Written as a negated test, the condition also refuses NaN,
            // for which each comparison is false.
            if (!(compression >= 0.0 && compression <= 1.0))
                return Melder_error("The dynamic compression must lie between 0 and 1.");
            auto &s = me.spectrogram;
            s.timeSteps = timeSteps;
            s.frequencySteps = frequencySteps;
            s.method = static_cast<SpectrogramPane_Method>(method);
            // Undoes the offset of the prefilled value: option 6 is stored as shape code 5.
            s.windowShape = static_cast<Spectrogram_Window>(windowShape - 1);
            s.autoscaling = autoscaling;
            s.maximum = maximum;
            s.preemphasis = preemphasis;
            s.dynamicCompression = compression;
            return true;
        }));
}

void addPitchSettings(const EditorRows<FunctionEditor>::Menu &menu) {
    menu.add("Pitch settings...", {},
             dialog("Pitch settings", help("Intro 4.2. Configuring the pitch contour"),
                    positive("left Pitch range (Hz)", shown(PitchPaneSettings::standard.floor, 1)),
                    positive("right Pitch range (Hz)", shown(PitchSettings::editorCeiling, 1)),
                    optionMenu("Unit", 1, pitchUnitNames()),
                    radio("Optimize for", 1, {"Intonation (AC method)", "Voice analysis (CC method)"}),
                    note("note1", ""), note("note2", "")),
             shownSettings([](const AnalysisPanes &me) {
                 const auto &p = me.pitch;
                 const PitchPaneSettings d;
                 // The view range counts as advanced here, because it is set in the advanced pitch
                 // dialog.
                 const bool standard =
                     p.viewFrom == d.viewFrom && p.viewTo == d.viewTo && p.veryAccurate == d.veryAccurate &&
                     p.maximumNumberOfCandidates == d.maximumNumberOfCandidates &&
                     p.silenceThreshold == d.silenceThreshold && p.voicingThreshold == d.voicingThreshold &&
                     p.octaveCost == d.octaveCost && p.octaveJumpCost == d.octaveJumpCost &&
                     p.voicedUnvoicedCost == d.voicedUnvoicedCost;
                 // The unit's code starts at 0 and is shifted by 1 for the menu, but the method's
                 // code already starts at 1.
                 return std::tuple(p.floor, p.ceiling, static_cast<long>(p.unit) + 1, static_cast<long>(p.method),
                                   std::string(standard ? STANDARD_ADVANCED
                                                        : "Warning: you have some non-standard \"advanced settings\"."),
                                   timeStepNote(me));
             }),
             settings<PITCH | INTENSITY | PULSES>([](AnalysisPanes &me, double floor, double ceiling, long unit,
                                                     long method, const std::string &, const std::string &) -> bool {
                 // A trial copy of the analysis in force receives the new floor and ceiling and is
                 // checked as a whole, so the pitch analysis applies its own rules. The panes
                 // change only after the check has passed. The intensity is dropped together with
                 // the pitch, because its minimum pitch is the pitch floor.
                 PitchSettings asked = me.pitch.analysis(0.0);
                 asked.floor = floor;
                 asked.ceiling = ceiling;
                 if (!asked.check())
                     return false;
                 me.pitch.floor = floor, me.pitch.ceiling = ceiling;
                 me.pitch.unit = static_cast<Pitch_Unit>(unit - 1);
                 me.pitch.method = static_cast<PitchPane_Method>(method);
                 return true;
             }));
}

void addAdvancedPitchSettings(const EditorRows<FunctionEditor>::Menu &menu) {
    menu.add("Advanced pitch settings...", {},
             dialog("Advanced pitch settings", help("Advanced pitch settings..."),
                    label("view", "Make view range different from analysis range:"),
                    real("left View range (units)", "0.0 (= auto)"), real("right View range (units)", "0.0 (= auto)"),
                    label("analysis", "Analysis settings:"), boolean("Very accurate", false),
                    natural("Max. number of candidates", shown(PitchPaneSettings::standard.maximumNumberOfCandidates)),
                    real("Silence threshold", shown(PitchPaneSettings::standard.silenceThreshold, 2)),
                    real("Voicing threshold", shown(PitchPaneSettings::standard.voicingThreshold, 2)),
                    real("Octave cost", shown(PitchPaneSettings::standard.octaveCost, 2)),
                    real("Octave-jump cost", shown(PitchPaneSettings::standard.octaveJumpCost, 2)),
                    real("Voiced / unvoiced cost", shown(PitchPaneSettings::standard.voicedUnvoicedCost, 2))),
             shownSettings([](const AnalysisPanes &me) {
                 const auto &p = me.pitch;
                 return std::tuple(p.viewFrom, p.viewTo, p.veryAccurate, p.maximumNumberOfCandidates,
                                   p.silenceThreshold, p.voicingThreshold, p.octaveCost, p.octaveJumpCost,
                                   p.voicedUnvoicedCost);
             }),
             settings<PITCH | INTENSITY | PULSES>([](AnalysisPanes &me, double viewFrom, double viewTo,
                                                     bool veryAccurate, long candidates, double silenceThreshold,
                                                     double voicingThreshold, double octaveCost, double octaveJumpCost,
                                                     double voicedUnvoicedCost) -> bool {
                 // The number of candidates is tried on a copy of the current analysis first; when
                 // the check refuses it, none of the ten settings below is stored.
                 PitchSettings asked = me.pitch.analysis(0.0);
                 asked.maximumNumberOfCandidates = candidates;
                 if (!asked.check())
                     return false;
                 auto &p = me.pitch;
                 // The view range is stored without a test of its order, because an empty one is
                 // the way to ask for floor to ceiling.
                 p.viewFrom = viewFrom;
                 p.viewTo = viewTo;
                 p.veryAccurate = veryAccurate;
                 p.maximumNumberOfCandidates = candidates;
                 p.silenceThreshold = silenceThreshold;
                 p.voicingThreshold = voicingThreshold;
                 p.octaveCost = octaveCost;
                 p.octaveJumpCost = octaveJumpCost;
                 p.voicedUnvoicedCost = voicedUnvoicedCost;
                 return true;
             }));
}

void addIntensitySettings(const EditorRows<FunctionEditor>::Menu &menu) {
    menu.add("Intensity settings...", {},
             dialog("Intensity settings", help("Intro 6.2. Configuring the intensity contour"),
                    real("left View range (dB)", "50.0"), real("right View range (dB)", "100.0"),
                    radio("Averaging method", 2, {"median", "mean energy", "mean sones", "mean dB"}),
                    boolean("Subtract mean pressure", true),
                    label("note1", "Note: the pitch floor is taken from the pitch settings."), note("note2", "")),
             shownSettings([](const AnalysisPanes &me) {
                 return std::tuple(me.intensity.viewFrom, me.intensity.viewTo,
                                   static_cast<long>(me.intensity.averagingMethod) + 1,
                                   me.intensity.subtractMeanPressure, timeStepNote(me));
             }),
             settings<INTENSITY>([](AnalysisPanes &me, double from, double to, long averagingMethod,
                                    bool subtractMeanPressure, const std::string &) -> bool {
                 // The lower end may be negative, as the values are in dB, but equal ends are
                 // refused because such a range has no height to draw in.
                 if (!(from < to))
                     return Melder_error("The view range must run upwards.");
                 me.intensity.viewFrom = from, me.intensity.viewTo = to;
                 // The averaging codes start at 0 and the buttons at 1: button 2, "mean energy",
                 // is stored as code 1.
                 me.intensity.averagingMethod = static_cast<Intensity_Averaging>(averagingMethod - 1);
                 me.intensity.subtractMeanPressure = subtractMeanPressure;
                 return true;
             }));
}

void addFormantSettings(const EditorRows<FunctionEditor>::Menu &menu) {
    menu.add(
        "Formant settings...", {},
        dialog("Formant settings", help("Intro 5.2. Configuring the formant contours"),
               positive("Maximum formant (Hz)", shown(FormantPaneSettings::standard.maximumFormant, 1)),
               positive("Number of formants", shown(FormantPaneSettings::standard.numberOfFormants, 1)),
               positive("Window length (s)", shown(FormantPaneSettings::standard.windowLength, 3)),
               real("Dynamic range (dB)", "30.0"), positive("Dot size (mm)", "1.0"), note("note1", ""),
               note("note2", "")),
        shownSettings([](const AnalysisPanes &me) {
            const auto &f = me.formant;
            // The dialog speaks of formants while the pane keeps poles, so 11 poles appear as 5.5.
            return std::tuple(f.maximumFormant, 0.5 * static_cast<double>(f.numberOfPoles), f.windowLength,
                              f.dynamicRange, f.dotSize,
                              std::string(f.method == FormantPaneSettings{}.method &&
                                                  f.preemphasisFrom == FormantPaneSettings{}.preemphasisFrom
                                              ? STANDARD_ADVANCED
                                              : "Warning: you have non-standard \"advanced settings\"."),
                              timeStepNote(me));
        }),
        settings<FORMANT>([](AnalysisPanes &me, double maximumFormant, double formants, double windowLength,
                             double dynamicRange, double dotSize, const std::string &, const std::string &) -> bool {
            // The number of formants is put into a trial copy, and the pane keeps its old settings
            // if the check fails.
            FormantSettings asked = me.formant.analysis(0.0);
            asked.numberOfFormants = formants;
            if (!asked.check())
                return false;
            auto &f = me.formant;
            f.maximumFormant = maximumFormant;
            // The conversion drops a fraction: 5.5 formants become 11 poles, while 5.3 gives 10.6
            // and is stored as 10 poles, which the dialog next shows as 5.0.
            f.numberOfPoles = static_cast<long>(formants * 2.0);
            f.windowLength = windowLength;
            f.dynamicRange = dynamicRange;
            f.dotSize = dotSize;
            return true;
        }));
}

void addAdvancedFormantSettings(const EditorRows<FunctionEditor>::Menu &menu) {
    menu.add("Advanced formant settings...", {},
             dialog("Advanced formant settings", help("Advanced formant settings..."), radio("Method", 1, {"Burg"}),
                    positive("Pre-emphasis from (Hz)", shown(FormantPaneSettings::standard.preEmphasisFrom, 1))),
             shownSettings([](const AnalysisPanes &me) {
                 return std::tuple(static_cast<long>(me.formant.method), me.formant.preemphasisFrom);
             }),
             settings<FORMANT>([](AnalysisPanes &me, long method, double preemphasisFrom) {
                 // The single method has code 1, equal to its button number. This store function
                 // has nothing to refuse and returns no value, unlike those that check their
                 // input.
                 me.formant.method = static_cast<Formant_Method>(method);
                 me.formant.preemphasisFrom = preemphasisFrom;
             }));
}

void addAdvancedPulsesSettings(const EditorRows<FunctionEditor>::Menu &menu) {
    menu.add(
        "Advanced pulses settings...", {},
        dialog("Advanced pulses settings", help("Advanced pulses settings..."),
               positive("Maximum period factor", shown(PulsesPaneSettings::standard.maximumPeriodFactor, 1)),
               positive("Maximum amplitude factor", shown(PulsesPaneSettings::standard.maximumAmplitudeFactor, 1))),
        shownSettings([](const AnalysisPanes &me) {
            return std::tuple(me.pulses.maximumPeriodFactor, me.pulses.maximumAmplitudeFactor);
        }),
        settings<PULSES>([](AnalysisPanes &me, double periodFactor, double amplitudeFactor) {
            // The two factors concern the pulses alone, so the pitch and the other analyses are
            // kept.
            me.pulses.maximumPeriodFactor = periodFactor;
            me.pulses.maximumAmplitudeFactor = amplitudeFactor;
        }));
}

/// A Show toggle: flips the setting (a script line without arguments does too), stores it and redraws.
void flipShow(AnalysisPanes &me, bool &show, GuiWidget *toggle) {
    // The reference points into the panes, so this changes the setting itself, and the toggle is
    // then made to follow it. The widget's own state is not consulted, which is why a call from a
    // script has the same effect as a click. The computed object is kept for when the pane is
    // shown again.
    show = !show;
    setShowToggle(toggle, show);
    me.storePreferences();
    FunctionEditor_redraw(&me.editor);
}

EditorRows<FunctionEditor> makeViewRows() {
    EditorRows<FunctionEditor> rows;
    const EditorRows<FunctionEditor>::Menu view = rows.menu("View");
    // A greyed row with an empty command: it serves as a heading in the menu.
    view.add("Analysis window:", greyed(), [](FunctionEditor &) {});
    addShowAnalyses(view);
    addTimeStepSettings(view);
    view.separator("-- sound analysis --");
    return rows;
}

}  // namespace

void AnalysisPanes::viewMenuItems() {
    // The rows are built at the first call and then installed in each editor that asks for them.
    // This sharing works because the rows hold no editor: their commands receive the editor as an
    // argument when they run, so nothing that belongs to one editor may be captured in them.
    static const EditorRows<FunctionEditor> rows = makeViewRows();
    rows.install(editor);
}

// Lets menus built elsewhere place a settings row where they want it, while the dialogs themselves
// stay private to this file. The switch has no default case, so a compiler that warns about
// unhandled enumerators will point here when a dialog is added.
void AnalysisPanes_addSettingsRow(const EditorRows<FunctionEditor>::Menu &menu, AnalysisSettingsDialog which) {
    switch (which) {
    case AnalysisSettingsDialog::spectrogram: return addSpectrogramSettings(menu);
    case AnalysisSettingsDialog::advancedSpectrogram: return addAdvancedSpectrogramSettings(menu);
    case AnalysisSettingsDialog::pitch: return addPitchSettings(menu);
    case AnalysisSettingsDialog::advancedPitch: return addAdvancedPitchSettings(menu);
    case AnalysisSettingsDialog::intensity: return addIntensitySettings(menu);
    case AnalysisSettingsDialog::formant: return addFormantSettings(menu);
    case AnalysisSettingsDialog::advancedFormant: return addAdvancedFormantSettings(menu);
    case AnalysisSettingsDialog::advancedPulses: return addAdvancedPulsesSettings(menu);
    }
}

// The editor must have analysis panes, as the pointer is used directly. Each case pairs a setting
// with its own toggle; a mismatch would make one menu item show the state of another pane.
void AnalysisPanes_flipShow(FunctionEditor &editor, AnalysisPane which) {
    AnalysisPanes &me = *editor.analysisPanes();
    switch (which) {
    case AnalysisPane::spectrogram: return flipShow(me, me.spectrogram.show, me.spectrogramToggle);
    case AnalysisPane::pitch: return flipShow(me, me.pitch.show, me.pitchToggle);
    case AnalysisPane::intensity: return flipShow(me, me.intensity.show, me.intensityToggle);
    case AnalysisPane::formants: return flipShow(me, me.formant.show, me.formantToggle);
    case AnalysisPane::pulses: return flipShow(me, me.pulses.show, me.pulsesToggle);
    }
}
