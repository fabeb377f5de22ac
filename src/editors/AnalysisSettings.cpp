// The analysis settings of the sound editors, with their preferences and dialogs.

#include "editors/AnalysisPanes.h"

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
#include "editors/SoundPane.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "gui/PreferenceGroup.h"
#include "gui/UiForm.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"
#include "sound/SoundEditing.h"
#include "sound/Vector.h"
#include "sound/files/LongSound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <cmath>

namespace {

AnalysisPanePreferences thePreferences;
std::array<AnalysisLog, 3> theLogs;        // [1], [2]
std::array<std::string, 5> theLogScripts;  // [3], [4]

const AnalysisPanePreferences theDefaults;

bool finite(double x) {
    return std::isfinite(x);
}
/// Whether a code that a preferences file gave is one of lowest..highest.
template <class Enum>
bool isCodeIn(Enum code, Enum lowest, Enum highest) {
    return static_cast<int>(code) >= static_cast<int>(lowest) && static_cast<int>(code) <= static_cast<int>(highest);
}

/// Resets every setting that lies outside its range to its default: a preferences file may hold anything.
void resetOutOfRange(AnalysisPanePreferences &p) {
    const AnalysisPanePreferences &d = theDefaults;
    if (!(finite(p.longestAnalysis) && p.longestAnalysis > 0.0))
        p.longestAnalysis = d.longestAnalysis;
    if (!isCodeIn(p.timeStepStrategy, AnalysisTimeStepStrategy::automatic, AnalysisTimeStepStrategy::viewDependent))
        p.timeStepStrategy = d.timeStepStrategy;
    if (!(finite(p.fixedTimeStep) && p.fixedTimeStep > 0.0))
        p.fixedTimeStep = d.fixedTimeStep;
    if (p.numberOfTimeStepsPerView < 1)
        p.numberOfTimeStepsPerView = d.numberOfTimeStepsPerView;

    auto &s = p.spectrogram;
    const auto &ds = d.spectrogram;
    if (!(finite(s.viewFrom) && finite(s.viewTo) && s.viewFrom >= 0.0 && s.viewFrom < s.viewTo))
        s.viewFrom = ds.viewFrom, s.viewTo = ds.viewTo;
    if (!(finite(s.windowLength) && s.windowLength > 0.0))
        s.windowLength = ds.windowLength;
    if (!(finite(s.dynamicRange) && s.dynamicRange > 0.0))
        s.dynamicRange = ds.dynamicRange;
    if (s.timeSteps < 1 || s.timeSteps > 100000)
        s.timeSteps = ds.timeSteps;
    if (s.frequencySteps < 1 || s.frequencySteps > 100000)
        s.frequencySteps = ds.frequencySteps;
    if (s.method != SpectrogramPane_Method::fourier)
        s.method = ds.method;
    if (!isCodeIn(s.windowShape, Spectrogram_Window::square, Spectrogram_Window::gaussian))
        s.windowShape = ds.windowShape;
    if (!finite(s.maximum))
        s.maximum = ds.maximum;
    if (!finite(s.preemphasis))
        s.preemphasis = ds.preemphasis;
    if (!(finite(s.dynamicCompression) && s.dynamicCompression >= 0.0 && s.dynamicCompression <= 1.0))
        s.dynamicCompression = ds.dynamicCompression;

    auto &q = p.pitch;
    const auto &dq = d.pitch;
    if (!(finite(q.floor) && finite(q.ceiling) && q.floor > 0.0 && q.ceiling > q.floor))
        q.floor = dq.floor, q.ceiling = dq.ceiling;
    if (!isCodeIn(q.unit, Pitch_Unit::hertz, Pitch_Unit::erb))
        q.unit = dq.unit;
    if (!(finite(q.viewFrom) && finite(q.viewTo)))
        q.viewFrom = dq.viewFrom, q.viewTo = dq.viewTo;
    if (!isCodeIn(q.method, PitchPane_Method::autocorrelation, PitchPane_Method::crossCorrelation))
        q.method = dq.method;
    if (q.maximumNumberOfCandidates < 2 || q.maximumNumberOfCandidates > 1000)
        q.maximumNumberOfCandidates = dq.maximumNumberOfCandidates;
    for (auto [value, standard] :
         {std::pair{&q.silenceThreshold, dq.silenceThreshold}, std::pair{&q.voicingThreshold, dq.voicingThreshold},
          std::pair{&q.octaveCost, dq.octaveCost}, std::pair{&q.octaveJumpCost, dq.octaveJumpCost},
          std::pair{&q.voicedUnvoicedCost, dq.voicedUnvoicedCost}})
        if (!finite(*value))
            *value = standard;

    auto &i = p.intensity;
    const auto &di = d.intensity;
    if (!(finite(i.viewFrom) && finite(i.viewTo) && i.viewFrom < i.viewTo))
        i.viewFrom = di.viewFrom, i.viewTo = di.viewTo;
    if (!isCodeIn(i.averagingMethod, Intensity_Averaging::median, Intensity_Averaging::dB))
        i.averagingMethod = di.averagingMethod;

    auto &f = p.formant;
    const auto &df = d.formant;
    if (!(finite(f.maximumFormant) && f.maximumFormant > 0.0))
        f.maximumFormant = df.maximumFormant;
    if (f.numberOfPoles < 1 || f.numberOfPoles > 100)
        f.numberOfPoles = df.numberOfPoles;
    if (!(finite(f.windowLength) && f.windowLength > 0.0))
        f.windowLength = df.windowLength;
    if (!finite(f.dynamicRange))
        f.dynamicRange = df.dynamicRange;
    if (!(finite(f.dotSize) && f.dotSize > 0.0))
        f.dotSize = df.dotSize;
    if (f.method != Formant_Method::burg)
        f.method = df.method;
    if (!(finite(f.preemphasisFrom) && f.preemphasisFrom >= 0.0))
        f.preemphasisFrom = df.preemphasisFrom;

    auto &u = p.pulses;
    const auto &du = d.pulses;
    if (!(finite(u.maximumPeriodFactor) && u.maximumPeriodFactor > 0.0))
        u.maximumPeriodFactor = du.maximumPeriodFactor;
    if (!(finite(u.maximumAmplitudeFactor) && u.maximumAmplitudeFactor > 0.0))
        u.maximumAmplitudeFactor = du.maximumAmplitudeFactor;
}

void copyIntoPanes(AnalysisPanes *me, const AnalysisPanePreferences &p) {
    me->longestAnalysis = p.longestAnalysis;
    me->timeStepStrategy = p.timeStepStrategy;
    me->fixedTimeStep = p.fixedTimeStep;
    me->numberOfTimeStepsPerView = p.numberOfTimeStepsPerView;
    static_cast<SpectrogramPaneSettings &>(me->spectrogram) = p.spectrogram;
    static_cast<PitchPaneSettings &>(me->pitch) = p.pitch;
    static_cast<IntensityPaneSettings &>(me->intensity) = p.intensity;
    static_cast<FormantPaneSettings &>(me->formant) = p.formant;
    static_cast<PulsesPaneSettings &>(me->pulses) = p.pulses;
}

}  // namespace

// ---- what the settings ask of the analyses ----

SpectrogramSettings SpectrogramPaneSettings::analysis(double duration) const {
    SpectrogramSettings settings;
    settings.windowLength = windowLength;
    settings.maximumFrequency = viewTo;
    settings.timeStep = duration / static_cast<double>(timeSteps);
    settings.frequencyStep = viewTo / static_cast<double>(frequencySteps);
    settings.windowShape = windowShape;
    return settings;
}

PitchSettings PitchPaneSettings::analysis(double timeStep) const {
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
    return method == PitchPane_Method::autocorrelation ? PitchSettings::acPeriodsPerWindow
                                                       : PitchSettings::ccPeriodsPerWindow;
}

IntensitySettings IntensityPaneSettings::analysis(double pitchFloor) const {
    return {.minimumPitch = pitchFloor, .timeStep = 0.0, .subtractMean = subtractMeanPressure};
}

FormantSettings FormantPaneSettings::analysis(double timeStep) const {
    return {.timeStep = timeStep,
            .numberOfFormants = 0.5 * static_cast<double>(numberOfPoles),
            .maximumFormant = maximumFormant,
            .windowLength = windowLength,
            .preEmphasisFrom = preemphasisFrom};
}

// ---- preferences ----

AnalysisPanes::AnalysisPanes(FunctionEditor &owner, SoundPane &samples) : editor(owner), wave(samples) {}

AnalysisPanePreferences &AnalysisPanes::preferences() {
    return thePreferences;
}

AnalysisLog &AnalysisPanes::logPreferences(int which) {
    return theLogs[which == 2 ? 2 : 1];
}

std::string &AnalysisPanes::logScriptPreference(int which) {
    return theLogScripts[which == 4 ? 4 : 3];
}

void AnalysisPanes::registerPreferences() {
    AnalysisPanePreferences &p = thePreferences;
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
    const auto inHome = [&home](const char *name) { return home.empty() ? std::string(name) : home + "/" + name; };
    theLogs[1] = {1, 1, inHome("Pitch Log.txt"), "Time 'time:6' seconds, pitch 'f0:2' Hertz"};
    theLogs[2] = {1, 1, inHome("Formant Log.txt"), "'t1:4''tab$''t2:4''tab$''f1:0''tab$''f2:0''tab$''f3:0'"};
    theLogScripts[3] = inHome("Log script 3.lirbo");
    theLogScripts[4] = inHome("Log script 4.lirbo");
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

void AnalysisPanes::storePreferences() const {
    const AnalysisPanes *me = this;
    AnalysisPanePreferences &p = thePreferences;
    p.longestAnalysis = me->longestAnalysis;
    p.timeStepStrategy = me->timeStepStrategy;
    p.fixedTimeStep = me->fixedTimeStep;
    p.numberOfTimeStepsPerView = me->numberOfTimeStepsPerView;
    p.spectrogram = me->spectrogram;
    p.pitch = me->pitch;
    p.intensity = me->intensity;
    p.formant = me->formant;
    p.pulses = me->pulses;
}

void AnalysisPanes::takePreferences() {
    AnalysisPanes *me = this;
    resetOutOfRange(thePreferences);
    for (int which : {1, 2}) {
        AnalysisLog &log = theLogs[which];
        log.toInfoWindow = log.toInfoWindow != 0;
        log.toLogFile = log.toLogFile != 0;
        if (!log.toInfoWindow && !log.toLogFile)
            log.toInfoWindow = log.toLogFile = 1;
    }
    me->forget();
    copyIntoPanes(me, thePreferences);
}

void AnalysisPanes::forget() {
    AnalysisPanes *me = this;
    me->spectrogram.data.reset();
    me->pitch.data.reset();
    me->intensity.data.reset();
    me->formant.data.reset();
    me->pulses.data.reset();
}

// ---- the settings dialogs ----

namespace {

enum Forget : unsigned { SPECTROGRAM = 1, PITCH = 2, INTENSITY = 4, FORMANT = 8, PULSES = 16 };

using ShowValues = void (*)(AnalysisPanes *me, UiForm &form);
using StoreValues = bool (*)(AnalysisPanes *me, UiForm &form);

/// The protocol of every settings command: the dialog shows the editor's values; OK stores them into the editor and
/// the preferences, forgets the analyses that depend on them, and redraws.
bool settingsCommand(EditorCommand &command, const UiSender &sender, std::string_view title, OptionalText help,
                     std::initializer_list<UiFieldSpec> fields, ShowValues show, StoreValues store, unsigned forget) {
    AnalysisPanes *me = AnalysisPanes_ofCommand(command);
    UiForm &form = UiForm_ofCommand(command, title, help, fields);
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        show(me, form);
        UiForm_show(form, false);
        return true;
    }
    if (!store(me, form))
        return false;
    me->storePreferences();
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
    FunctionEditor_redraw(&me->editor);
    return true;
}

/// A default as a dialog shows it: 0.45 with 2 decimals is "0.45".
std::string shown(double value, int decimals) {
    return Melder_format("{:.{}f}", value, decimals);
}
std::string shown(long value) {
    return Melder_format("{}", value);
}

const char *const STANDARD_ADVANCED = "(all of your \"advanced settings\" have their standard values)";

std::string timeStepNote(const AnalysisPanes *me) {
    return me->timeStepStrategy == AnalysisTimeStepStrategy::automatic
               ? "(your \"time step strategy\" has its standard value: automatic)"
               : "Warning: you have a non-standard \"time step strategy\".";
}

std::vector<std::string> windowShapeNames() {
    std::vector<std::string> names;
    for (int shape = 0; shape <= 5; shape++)
        names.emplace_back(Sound_windowShapeName(shape));
    return names;
}

std::vector<std::string> pitchUnitNames() {
    std::vector<std::string> names;
    for (int unit = 0; unit <= 8; unit++)
        names.push_back(FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, unit, Pitch_UNIT_TEXT_MENU));
    return names;
}

void setShowToggle(GuiWidget *toggle, bool on) {
    if (toggle)
        GuiToggle_setState(toggle, on, false);
}

bool menu_showAnalyses(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Show analyses", std::nullopt,
        {UiFieldSpec_boolean("Show spectrogram", true), UiFieldSpec_boolean("Show pitch", true),
         UiFieldSpec_boolean("Show intensity", false), UiFieldSpec_boolean("Show formants", true),
         UiFieldSpec_boolean("Show pulses", false), UiFieldSpec_positive("Longest analysis (s)", "5.0")},
        [](AnalysisPanes *me, UiForm &form) {
            UiForm_setInteger(form, "Show spectrogram", me->spectrogram.show);
            UiForm_setInteger(form, "Show pitch", me->pitch.show);
            UiForm_setInteger(form, "Show intensity", me->intensity.show);
            UiForm_setInteger(form, "Show formants", me->formant.show);
            UiForm_setInteger(form, "Show pulses", me->pulses.show);
            UiForm_setReal(form, "Longest analysis", me->longestAnalysis);
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            setShowToggle(me->spectrogramToggle,
                          me->spectrogram.show = UiForm_getInteger(form, "Show spectrogram") != 0);
            setShowToggle(me->pitchToggle, me->pitch.show = UiForm_getInteger(form, "Show pitch") != 0);
            setShowToggle(me->intensityToggle, me->intensity.show = UiForm_getInteger(form, "Show intensity") != 0);
            setShowToggle(me->formantToggle, me->formant.show = UiForm_getInteger(form, "Show formants") != 0);
            setShowToggle(me->pulsesToggle, me->pulses.show = UiForm_getInteger(form, "Show pulses") != 0);
            me->longestAnalysis = UiForm_getReal(form, "Longest analysis");
            return true;
        },
        0);
}

bool menu_timeStepSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Time step settings", "Time step settings...",
        {UiFieldSpec_optionMenu("Time step strategy", 1, {"Automatic", "Fixed", "View-dependent"}),
         UiFieldSpec_label("empty1", ""), UiFieldSpec_label("fixed", "If the time step strategy is \"fixed\":"),
         UiFieldSpec_positive("Fixed time step (s)", "0.01"), UiFieldSpec_label("empty2", ""),
         UiFieldSpec_label("viewDependent", "If the time step strategy is \"view-dependent\":"),
         UiFieldSpec_natural("Number of time steps per view", "100")},
        [](AnalysisPanes *me, UiForm &form) {
            UiForm_setInteger(form, "Time step strategy", static_cast<int>(me->timeStepStrategy));
            UiForm_setReal(form, "Fixed time step", me->fixedTimeStep);
            UiForm_setInteger(form, "Number of time steps per view", me->numberOfTimeStepsPerView);
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            me->timeStepStrategy = static_cast<AnalysisTimeStepStrategy>(UiForm_getInteger(form, "Time step strategy"));
            me->fixedTimeStep = UiForm_getReal(form, "Fixed time step");
            me->numberOfTimeStepsPerView = UiForm_getInteger(form, "Number of time steps per view");
            return true;
        },
        PITCH | FORMANT | INTENSITY | PULSES);
}

bool menu_spectrogramSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Spectrogram settings", "Intro 3.2. Configuring the spectrogram",
        {UiFieldSpec_real("left View range (Hz)", "0.0"),
         UiFieldSpec_positive("right View range (Hz)", shown(SpectrogramPaneSettings::standard.maximumFrequency, 1)),
         UiFieldSpec_positive("Window length (s)", shown(SpectrogramPaneSettings::standard.windowLength, 3)),
         UiFieldSpec_positive("Dynamic range (dB)", "50.0"), UiFieldSpec_label("note1", ""),
         UiFieldSpec_label("note2", "")},
        [](AnalysisPanes *me, UiForm &form) {
            const auto &s = me->spectrogram;
            UiForm_setReal(form, "left View range", s.viewFrom);
            UiForm_setReal(form, "right View range", s.viewTo);
            UiForm_setReal(form, "Window length", s.windowLength);
            UiForm_setReal(form, "Dynamic range", s.dynamicRange);
            const SpectrogramPaneSettings d;
            const bool standard = s.timeSteps == d.timeSteps && s.frequencySteps == d.frequencySteps &&
                                  s.method == d.method && s.windowShape == d.windowShape && s.maximum == d.maximum &&
                                  s.autoscaling == d.autoscaling && s.preemphasis == d.preemphasis &&
                                  s.dynamicCompression == d.dynamicCompression;
            UiForm_setString(form, "note1",
                             standard ? STANDARD_ADVANCED : "Warning: you have non-standard \"advanced settings\".");
            UiForm_setString(form, "note2", timeStepNote(me));
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            const double from = UiForm_getReal(form, "left View range"), to = UiForm_getReal(form, "right View range");
            if (!(from >= 0.0 && from < to))
                return Melder_error("The view range must run upwards from 0 Hz or higher.");
            me->spectrogram.viewFrom = from, me->spectrogram.viewTo = to;
            me->spectrogram.windowLength = UiForm_getReal(form, "Window length");
            me->spectrogram.dynamicRange = UiForm_getReal(form, "Dynamic range");
            return true;
        },
        SPECTROGRAM);
}

bool menu_advancedSpectrogramSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Advanced spectrogram settings", "Advanced spectrogram settings...",
        {UiFieldSpec_label("resolutions", "Time and frequency resolutions:"),
         UiFieldSpec_natural("Number of time steps", shown(SpectrogramSettings::editorNumberOfTimeSteps)),
         UiFieldSpec_natural("Number of frequency steps", shown(SpectrogramSettings::editorNumberOfFrequencySteps)),
         UiFieldSpec_label("analysis", "Spectrogram analysis settings:"),
         UiFieldSpec_optionMenu("Method", 1, {"Fourier"}),
         UiFieldSpec_optionMenu("Window shape", 6, windowShapeNames()),
         UiFieldSpec_label("view", "Spectrogram view settings:"), UiFieldSpec_boolean("Autoscaling", true),
         UiFieldSpec_real("Maximum (dB/Hz)", "100.0"), UiFieldSpec_real("Pre-emphasis (dB/oct)", "6.0"),
         UiFieldSpec_real("Dynamic compression (0-1)", "0.0")},
        [](AnalysisPanes *me, UiForm &form) {
            const auto &s = me->spectrogram;
            UiForm_setInteger(form, "Number of time steps", s.timeSteps);
            UiForm_setInteger(form, "Number of frequency steps", s.frequencySteps);
            UiForm_setInteger(form, "Method", static_cast<int>(s.method));
            UiForm_setInteger(form, "Window shape", static_cast<int>(s.windowShape) + 1);
            UiForm_setInteger(form, "Autoscaling", s.autoscaling);
            UiForm_setReal(form, "Maximum", s.maximum);
            UiForm_setReal(form, "Pre-emphasis", s.preemphasis);
            UiForm_setReal(form, "Dynamic compression", s.dynamicCompression);
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            const double compression = UiForm_getReal(form, "Dynamic compression");
            if (!(compression >= 0.0 && compression <= 1.0))
                return Melder_error("The dynamic compression must lie between 0 and 1.");
            auto &s = me->spectrogram;
            s.timeSteps = UiForm_getInteger(form, "Number of time steps");
            s.frequencySteps = UiForm_getInteger(form, "Number of frequency steps");
            s.method = static_cast<SpectrogramPane_Method>(UiForm_getInteger(form, "Method"));
            s.windowShape = static_cast<Spectrogram_Window>(UiForm_getInteger(form, "Window shape") - 1);
            s.autoscaling = UiForm_getInteger(form, "Autoscaling") != 0;
            s.maximum = UiForm_getReal(form, "Maximum");
            s.preemphasis = UiForm_getReal(form, "Pre-emphasis");
            s.dynamicCompression = compression;
            return true;
        },
        SPECTROGRAM);
}

bool menu_pitchSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Pitch settings", "Intro 4.2. Configuring the pitch contour",
        {UiFieldSpec_positive("left Pitch range (Hz)", shown(PitchPaneSettings::standard.floor, 1)),
         UiFieldSpec_positive("right Pitch range (Hz)", shown(PitchSettings::editorCeiling, 1)),
         UiFieldSpec_optionMenu("Unit", 1, pitchUnitNames()),
         UiFieldSpec_radio("Optimize for", 1, {"Intonation (AC method)", "Voice analysis (CC method)"}),
         UiFieldSpec_label("note1", ""), UiFieldSpec_label("note2", "")},
        [](AnalysisPanes *me, UiForm &form) {
            const auto &p = me->pitch;
            UiForm_setReal(form, "left Pitch range", p.floor);
            UiForm_setReal(form, "right Pitch range", p.ceiling);
            UiForm_setInteger(form, "Unit", static_cast<int>(p.unit) + 1);
            UiForm_setInteger(form, "Optimize for", static_cast<int>(p.method));
            const PitchPaneSettings d;
            const bool standard = p.viewFrom == d.viewFrom && p.viewTo == d.viewTo &&
                                  p.veryAccurate == d.veryAccurate &&
                                  p.maximumNumberOfCandidates == d.maximumNumberOfCandidates &&
                                  p.silenceThreshold == d.silenceThreshold &&
                                  p.voicingThreshold == d.voicingThreshold && p.octaveCost == d.octaveCost &&
                                  p.octaveJumpCost == d.octaveJumpCost && p.voicedUnvoicedCost == d.voicedUnvoicedCost;
            UiForm_setString(form, "note1",
                             standard ? STANDARD_ADVANCED
                                      : "Warning: you have some non-standard \"advanced settings\".");
            UiForm_setString(form, "note2", timeStepNote(me));
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            PitchSettings asked = me->pitch.analysis(0.0);
            asked.floor = UiForm_getReal(form, "left Pitch range");
            asked.ceiling = UiForm_getReal(form, "right Pitch range");
            if (!asked.check())
                return false;
            me->pitch.floor = asked.floor, me->pitch.ceiling = asked.ceiling;
            me->pitch.unit = static_cast<Pitch_Unit>(UiForm_getInteger(form, "Unit") - 1);
            me->pitch.method = static_cast<PitchPane_Method>(UiForm_getInteger(form, "Optimize for"));
            return true;
        },
        PITCH | INTENSITY | PULSES);
}

bool menu_advancedPitchSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Advanced pitch settings", "Advanced pitch settings...",
        {UiFieldSpec_label("view", "Make view range different from analysis range:"),
         UiFieldSpec_real("left View range (units)", "0.0 (= auto)"),
         UiFieldSpec_real("right View range (units)", "0.0 (= auto)"),
         UiFieldSpec_label("analysis", "Analysis settings:"), UiFieldSpec_boolean("Very accurate", false),
         UiFieldSpec_natural("Max. number of candidates", shown(PitchPaneSettings::standard.maximumNumberOfCandidates)),
         UiFieldSpec_real("Silence threshold", shown(PitchPaneSettings::standard.silenceThreshold, 2)),
         UiFieldSpec_real("Voicing threshold", shown(PitchPaneSettings::standard.voicingThreshold, 2)),
         UiFieldSpec_real("Octave cost", shown(PitchPaneSettings::standard.octaveCost, 2)),
         UiFieldSpec_real("Octave-jump cost", shown(PitchPaneSettings::standard.octaveJumpCost, 2)),
         UiFieldSpec_real("Voiced / unvoiced cost", shown(PitchPaneSettings::standard.voicedUnvoicedCost, 2))},
        [](AnalysisPanes *me, UiForm &form) {
            const auto &p = me->pitch;
            UiForm_setReal(form, "left View range", p.viewFrom);
            UiForm_setReal(form, "right View range", p.viewTo);
            UiForm_setInteger(form, "Very accurate", p.veryAccurate);
            UiForm_setInteger(form, "Max. number of candidates", p.maximumNumberOfCandidates);
            UiForm_setReal(form, "Silence threshold", p.silenceThreshold);
            UiForm_setReal(form, "Voicing threshold", p.voicingThreshold);
            UiForm_setReal(form, "Octave cost", p.octaveCost);
            UiForm_setReal(form, "Octave-jump cost", p.octaveJumpCost);
            UiForm_setReal(form, "Voiced / unvoiced cost", p.voicedUnvoicedCost);
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            PitchSettings asked = me->pitch.analysis(0.0);
            asked.maximumNumberOfCandidates = UiForm_getInteger(form, "Max. number of candidates");
            if (!asked.check())
                return false;
            const long candidates = asked.maximumNumberOfCandidates;
            auto &p = me->pitch;
            p.viewFrom = UiForm_getReal(form, "left View range");
            p.viewTo = UiForm_getReal(form, "right View range");
            p.veryAccurate = UiForm_getInteger(form, "Very accurate") != 0;
            p.maximumNumberOfCandidates = candidates;
            p.silenceThreshold = UiForm_getReal(form, "Silence threshold");
            p.voicingThreshold = UiForm_getReal(form, "Voicing threshold");
            p.octaveCost = UiForm_getReal(form, "Octave cost");
            p.octaveJumpCost = UiForm_getReal(form, "Octave-jump cost");
            p.voicedUnvoicedCost = UiForm_getReal(form, "Voiced / unvoiced cost");
            return true;
        },
        PITCH | INTENSITY | PULSES);
}

bool menu_intensitySettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Intensity settings", "Intro 6.2. Configuring the intensity contour",
        {UiFieldSpec_real("left View range (dB)", "50.0"), UiFieldSpec_real("right View range (dB)", "100.0"),
         UiFieldSpec_radio("Averaging method", 2, {"median", "mean energy", "mean sones", "mean dB"}),
         UiFieldSpec_boolean("Subtract mean pressure", true),
         UiFieldSpec_label("note1", "Note: the pitch floor is taken from the pitch settings."),
         UiFieldSpec_label("note2", "")},
        [](AnalysisPanes *me, UiForm &form) {
            UiForm_setReal(form, "left View range", me->intensity.viewFrom);
            UiForm_setReal(form, "right View range", me->intensity.viewTo);
            UiForm_setInteger(form, "Averaging method", static_cast<int>(me->intensity.averagingMethod) + 1);
            UiForm_setInteger(form, "Subtract mean pressure", me->intensity.subtractMeanPressure);
            UiForm_setString(form, "note2", timeStepNote(me));
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            const double from = UiForm_getReal(form, "left View range"), to = UiForm_getReal(form, "right View range");
            if (!(from < to))
                return Melder_error("The view range must run upwards.");
            me->intensity.viewFrom = from, me->intensity.viewTo = to;
            me->intensity.averagingMethod =
                static_cast<Intensity_Averaging>(UiForm_getInteger(form, "Averaging method") - 1);
            me->intensity.subtractMeanPressure = UiForm_getInteger(form, "Subtract mean pressure") != 0;
            return true;
        },
        INTENSITY);
}

bool menu_formantSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Formant settings", "Intro 5.2. Configuring the formant contours",
        {UiFieldSpec_positive("Maximum formant (Hz)", shown(FormantPaneSettings::standard.maximumFormant, 1)),
         UiFieldSpec_positive("Number of formants", shown(FormantPaneSettings::standard.numberOfFormants, 1)),
         UiFieldSpec_positive("Window length (s)", shown(FormantPaneSettings::standard.windowLength, 3)),
         UiFieldSpec_real("Dynamic range (dB)", "30.0"), UiFieldSpec_positive("Dot size (mm)", "1.0"),
         UiFieldSpec_label("note1", ""), UiFieldSpec_label("note2", "")},
        [](AnalysisPanes *me, UiForm &form) {
            const auto &f = me->formant;
            UiForm_setReal(form, "Maximum formant", f.maximumFormant);
            UiForm_setReal(form, "Number of formants", 0.5 * static_cast<double>(f.numberOfPoles));
            UiForm_setReal(form, "Window length", f.windowLength);
            UiForm_setReal(form, "Dynamic range", f.dynamicRange);
            UiForm_setReal(form, "Dot size", f.dotSize);
            UiForm_setString(form, "note1",
                             f.method == FormantPaneSettings{}.method &&
                                     f.preemphasisFrom == FormantPaneSettings{}.preemphasisFrom
                                 ? STANDARD_ADVANCED
                                 : "Warning: you have non-standard \"advanced settings\".");
            UiForm_setString(form, "note2", timeStepNote(me));
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            FormantSettings asked = me->formant.analysis(0.0);
            asked.numberOfFormants = UiForm_getReal(form, "Number of formants");
            if (!asked.check())
                return false;
            const double formants = asked.numberOfFormants;
            auto &f = me->formant;
            f.maximumFormant = UiForm_getReal(form, "Maximum formant");
            f.numberOfPoles = static_cast<long>(formants * 2.0);
            f.windowLength = UiForm_getReal(form, "Window length");
            f.dynamicRange = UiForm_getReal(form, "Dynamic range");
            f.dotSize = UiForm_getReal(form, "Dot size");
            return true;
        },
        FORMANT);
}

bool menu_advancedFormantSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Advanced formant settings", "Advanced formant settings...",
        {UiFieldSpec_radio("Method", 1, {"Burg"}),
         UiFieldSpec_positive("Pre-emphasis from (Hz)", shown(FormantPaneSettings::standard.preEmphasisFrom, 1))},
        [](AnalysisPanes *me, UiForm &form) {
            UiForm_setInteger(form, "Method", static_cast<int>(me->formant.method));
            UiForm_setReal(form, "Pre-emphasis from", me->formant.preemphasisFrom);
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            me->formant.method = static_cast<Formant_Method>(UiForm_getInteger(form, "Method"));
            me->formant.preemphasisFrom = UiForm_getReal(form, "Pre-emphasis from");
            return true;
        },
        FORMANT);
}

bool menu_advancedPulsesSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Advanced pulses settings", "Advanced pulses settings...",
        {UiFieldSpec_positive("Maximum period factor", shown(PulsesPaneSettings::standard.maximumPeriodFactor, 1)),
         UiFieldSpec_positive("Maximum amplitude factor",
                              shown(PulsesPaneSettings::standard.maximumAmplitudeFactor, 1))},
        [](AnalysisPanes *me, UiForm &form) {
            UiForm_setReal(form, "Maximum period factor", me->pulses.maximumPeriodFactor);
            UiForm_setReal(form, "Maximum amplitude factor", me->pulses.maximumAmplitudeFactor);
        },
        [](AnalysisPanes *me, UiForm &form) -> bool {
            me->pulses.maximumPeriodFactor = UiForm_getReal(form, "Maximum period factor");
            me->pulses.maximumAmplitudeFactor = UiForm_getReal(form, "Maximum amplitude factor");
            return true;
        },
        PULSES);
}

/// A Show toggle: flips the setting (a script line without arguments does too), stores it and redraws.
bool flipShow(EditorCommand &command, bool &show, GuiWidget *toggle) {
    AnalysisPanes *me = AnalysisPanes_ofCommand(command);
    show = !show;
    setShowToggle(toggle, show);
    me->storePreferences();
    FunctionEditor_redraw(&me->editor);
    return true;
}

}  // namespace

void AnalysisPanes::viewMenuItems() {
    AnalysisPanes *me = this;
    (void)Editor_addCommand(&me->editor, "View", "Analysis window:", GuiMenu_insensitive, FunctionEditor_labelCommand);
    (void)Editor_addCommand(&me->editor, "View", "Show analyses...", 0, menu_showAnalyses);
    (void)Editor_addCommand(&me->editor, "View", "Time step settings...", 0, menu_timeStepSettings);
    (void)Editor_addCommand(&me->editor, "View", "-- sound analysis --", 0, nullptr);
}

bool AnalysisPanes_settingsCommand(EditorCommand &command, const UiSender &sender, std::string_view name) {
    static const std::pair<std::string_view, EditorCommandCallback> table[] = {
        {"Spectrogram settings...", menu_spectrogramSettings},
        {"Advanced spectrogram settings...", menu_advancedSpectrogramSettings},
        {"Pitch settings...", menu_pitchSettings},
        {"Advanced pitch settings...", menu_advancedPitchSettings},
        {"Intensity settings...", menu_intensitySettings},
        {"Formant settings...", menu_formantSettings},
        {"Advanced formant settings...", menu_advancedFormantSettings},
        {"Advanced pulses settings...", menu_advancedPulsesSettings},
    };
    for (const auto &[title, callback] : table)
        if (title == name)
            return callback(command, sender);
    return Melder_error("Unknown settings command \"{:.{}}\".", name.data(), static_cast<int>(name.size()));
}

bool AnalysisPanes_flipShow(EditorCommand &command, int which) {
    AnalysisPanes *me = AnalysisPanes_ofCommand(command);
    switch (which) {
    case 1: return flipShow(command, me->spectrogram.show, me->spectrogramToggle);
    case 2: return flipShow(command, me->pitch.show, me->pitchToggle);
    case 3: return flipShow(command, me->intensity.show, me->intensityToggle);
    case 4: return flipShow(command, me->formant.show, me->formantToggle);
    default: return flipShow(command, me->pulses.show, me->pulsesToggle);
    }
}
