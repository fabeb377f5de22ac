// The sound pane of the sound editors, and the analysis settings with their preferences and dialogs.

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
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

// Draws the waveform pane and keeps the analysis settings, from the preferences file through the
// dialogs to the editor. The Prefs functions register variables of this file under their keys;
// when an editor starts, the Init functions repair what was read and copy it into the editor. Each
// dialog works on the editor's copy and then writes that back to the shared preferences, so the
// next editor starts with the values used last. Changed settings discard the analyses that depend
// on them before the redraw. The sound pane draws from a sound in memory or from the buffered part
// of a long sound.
int theSoundAutoscaling = 1;
// Shared by the editors as their starting values; an editor that is already open keeps its own
// copy when another one stores here.
FunctionEditor_AnalysisPreferences thePreferences;
// Slot 0 stays unused, so that the number of a log is its index.
std::array<FunctionEditor_Log, 3> theLogs;  // [1], [2]
// Indexed by the number of the script, which leaves the lower slots unused.
std::array<std::string, 5> theLogScripts;   // [3], [4]

// Keeps the built-in values apart from thePreferences, which the preferences file may overwrite.
const FunctionEditor_AnalysisPreferences theDefaults;

bool finite(double x) {
    return std::isfinite(x);
}
// Flags are kept as int because they are stored as integers, so a file may supply something like
// 7.
bool isBoolean(int x) {
    return x == 0 || x == 1;
}

/// Resets every setting that lies outside its range to its default: a preferences file may hold anything.
void resetOutOfRange(FunctionEditor_AnalysisPreferences &p) {
    // Settings are judged one by one, so one bad value does not cost the user the others. Ranges
    // are the exception: their two ends are reset together.
    const FunctionEditor_AnalysisPreferences &d = theDefaults;
    if (!(finite(p.longestAnalysis) && p.longestAnalysis > 0.0))
        p.longestAnalysis = d.longestAnalysis;
    // The three values are the entries of the "Time step strategy" menu, counted from 1:
    // automatic, fixed, view-dependent.
    if (p.timeStepStrategy < 1 || p.timeStepStrategy > 3)
        p.timeStepStrategy = d.timeStepStrategy;
    if (!(finite(p.fixedTimeStep) && p.fixedTimeStep > 0.0))
        p.fixedTimeStep = d.fixedTimeStep;
    if (p.numberOfTimeStepsPerView < 1)
        p.numberOfTimeStepsPerView = d.numberOfTimeStepsPerView;

    auto &s = p.spectrogram;
    const auto &ds = d.spectrogram;
    if (!isBoolean(s.show))
        s.show = ds.show;
    // Both ends go back together, since a default beside a leftover value could again form a
    // reversed range. A stored 6000 to 5000 Hz returns to the default pair.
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
    // Fourier, number 1, is the one method that the dialog offers.
    if (s.method != 1)
        s.method = ds.method;
    // The same range as the loop in windowShapeNames; a new shape has to be admitted in both
    // places.
    if (s.windowShape < 0 || s.windowShape > 5)
        s.windowShape = ds.windowShape;
    if (!isBoolean(s.autoscaling))
        s.autoscaling = ds.autoscaling;
    if (!finite(s.maximum))
        s.maximum = ds.maximum;
    if (!finite(s.preemphasis))
        s.preemphasis = ds.preemphasis;
    if (!(finite(s.dynamicCompression) && s.dynamicCompression >= 0.0 && s.dynamicCompression <= 1.0))
        s.dynamicCompression = ds.dynamicCompression;

    auto &q = p.pitch;
    const auto &dq = d.pitch;
    if (!isBoolean(q.show))
        q.show = dq.show;
    // The ceiling must exceed the floor, as menu_pitchSettings also demands; the two are reset as
    // a pair.
    if (!(finite(q.floor) && finite(q.ceiling) && q.floor > 0.0 && q.ceiling > q.floor))
        q.floor = dq.floor, q.ceiling = dq.ceiling;
    // The same range as the loop in pitchUnitNames.
    if (q.unit < 0 || q.unit > 8)
        q.unit = dq.unit;
    // The order of the two is not tested: the advanced dialog gives 0.0 the meaning "auto", so
    // equal ends are legitimate here.
    if (!(finite(q.viewFrom) && finite(q.viewTo)))
        q.viewFrom = dq.viewFrom, q.viewTo = dq.viewTo;
    if (q.method < 1 || q.method > 2)
        q.method = dq.method;
    if (!isBoolean(q.veryAccurate))
        q.veryAccurate = dq.veryAccurate;
    if (q.maximumNumberOfCandidates < 2 || q.maximumNumberOfCandidates > 1000)
        q.maximumNumberOfCandidates = dq.maximumNumberOfCandidates;
    // Each pair holds a pointer to the setting and its default, so the assignment in the loop
    // reaches p itself. These costs and thresholds have no limits other than being finite.
    for (auto [value, standard] :
         {std::pair{&q.silenceThreshold, dq.silenceThreshold}, std::pair{&q.voicingThreshold, dq.voicingThreshold},
          std::pair{&q.octaveCost, dq.octaveCost}, std::pair{&q.octaveJumpCost, dq.octaveJumpCost},
          std::pair{&q.voicedUnvoicedCost, dq.voicedUnvoicedCost}})
        if (!finite(*value))
            *value = standard;

    auto &i = p.intensity;
    const auto &di = d.intensity;
    if (!isBoolean(i.show))
        i.show = di.show;
    // Levels in dB may be negative, so unlike the spectrogram's range this one has no lower limit.
    if (!(finite(i.viewFrom) && finite(i.viewTo) && i.viewFrom < i.viewTo))
        i.viewFrom = di.viewFrom, i.viewTo = di.viewTo;
    // Counts from 0, while the four radio buttons of the dialog count from 1.
    if (i.averagingMethod < 0 || i.averagingMethod > 3)
        i.averagingMethod = di.averagingMethod;
    if (!isBoolean(i.subtractMeanPressure))
        i.subtractMeanPressure = di.subtractMeanPressure;

    auto &f = p.formant;
    const auto &df = d.formant;
    if (!isBoolean(f.show))
        f.show = df.show;
    if (!(finite(f.maximumFormant) && f.maximumFormant > 0.0))
        f.maximumFormant = df.maximumFormant;
    // Two poles make one formant, so 100 poles are the 50 formants that menu_formantSettings
    // allows at most.
    if (f.numberOfPoles < 1 || f.numberOfPoles > 100)
        f.numberOfPoles = df.numberOfPoles;
    if (!(finite(f.windowLength) && f.windowLength > 0.0))
        f.windowLength = df.windowLength;
    if (!finite(f.dynamicRange))
        f.dynamicRange = df.dynamicRange;
    if (!(finite(f.dotSize) && f.dotSize > 0.0))
        f.dotSize = df.dotSize;
    if (f.method != 1)
        f.method = df.method;
    if (!(finite(f.preemphasisFrom) && f.preemphasisFrom >= 0.0))
        f.preemphasisFrom = df.preemphasisFrom;

    auto &u = p.pulses;
    const auto &du = d.pulses;
    if (!isBoolean(u.show))
        u.show = du.show;
    if (!(finite(u.maximumPeriodFactor) && u.maximumPeriodFactor > 0.0))
        u.maximumPeriodFactor = du.maximumPeriodFactor;
    if (!(finite(u.maximumAmplitudeFactor) && u.maximumAmplitudeFactor > 0.0))
        u.maximumAmplitudeFactor = du.maximumAmplitudeFactor;
}

// The casts assign the settings part of each pane alone, so analysis results held by the editor
// are not touched. A caller that changes settings this way must drop the outdated results itself,
// as FunctionEditor_analysisInit does.
void copyIntoEditor(FunctionEditor *me, const FunctionEditor_AnalysisPreferences &p) {
    me->longestAnalysis = p.longestAnalysis;
    me->timeStepStrategy = p.timeStepStrategy;
    me->fixedTimeStep = p.fixedTimeStep;
    me->numberOfTimeStepsPerView = p.numberOfTimeStepsPerView;
    static_cast<FunctionEditor_SpectrogramSettings &>(me->spectrogram) = p.spectrogram;
    static_cast<FunctionEditor_PitchSettings &>(me->pitch) = p.pitch;
    static_cast<FunctionEditor_IntensitySettings &>(me->intensity) = p.intensity;
    static_cast<FunctionEditor_FormantSettings &>(me->formant) = p.formant;
    static_cast<FunctionEditor_PulsesSettings &>(me->pulses) = p.pulses;
}

}  // namespace

// ---- preferences ----

FunctionEditor_AnalysisPreferences &FunctionEditor_analysisPreferences() {
    return thePreferences;
}

// Any number other than 2 gives log 1, so no argument can reach the unused slot or leave the
// array.
FunctionEditor_Log &FunctionEditor_logPreferences(int which) {
    return theLogs[which == 2 ? 2 : 1];
}

// Any number other than 4 gives script 3.
std::string &FunctionEditor_logScriptPreference(int which) {
    return theLogScripts[which == 4 ? 4 : 3];
}

// Kept apart from the analysis settings, because autoscaling belongs to the sound pane and has its
// own start in FunctionEditor_soundInit.
void FunctionEditor_soundPrefs() {
    Resources_addInt("FunctionEditor.sound.autoscaling", theSoundAutoscaling);
}

// Ties every setting to a key in the preferences file. A key must stay as it is spelled, including
// a final 2: under another name the value that a user saved would not be found. What is read is
// not checked here; FunctionEditor_analysisInit does that when an editor starts.
void FunctionEditor_analysisPrefs() {
    FunctionEditor_AnalysisPreferences &p = thePreferences;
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
    // Without a home directory the bare file name remains; otherwise a home of /h gives "/h/Pitch
    // Log.txt".
    const auto inHome = [&home](const char *name) { return home.empty() ? std::string(name) : home + "/" + name; };
    // The defaults have to be in place before the fields are registered below, since a later
    // assignment would overwrite whatever had been read into them. Both destinations start
    // switched on.
    theLogs[1] = {1, 1, inHome("Pitch Log.txt"), "Time 'time:6' seconds, pitch 'f0:2' Hertz"};
    theLogs[2] = {1, 1, inHome("Formant Log.txt"), "'t1:4''tab$''t2:4''tab$''f1:0''tab$''f2:0''tab$''f3:0'"};
    // These paths depend on the home directory, so they are filled in here and not where the array
    // is defined.
    theLogScripts[3] = inHome("Log script 3.lirbo");
    theLogScripts[4] = inHome("Log script 4.lirbo");
    for (int which : {1, 2}) {
        // Gives keys such as "FunctionEditor.log1.format".
        const std::string key = "FunctionEditor.log" + std::to_string(which) + ".";
        Resources_addInt(key + "toInfoWindow", theLogs[which].toInfoWindow);
        Resources_addInt(key + "toLogFile", theLogs[which].toLogFile);
        Resources_addString(key + "fileName", theLogs[which].fileName);
        Resources_addString(key + "format", theLogs[which].format);
    }
    keys.add("logScript3", theLogScripts[3]);
    keys.add("logScript4", theLogScripts[4]);
}

// The reverse of copyIntoEditor. Assigning a pane to its settings copies just the settings part,
// so no analysis result ends up in the preferences.
void FunctionEditor_storeAnalysisPreferences(FunctionEditor *me) {
    FunctionEditor_AnalysisPreferences &p = thePreferences;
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

// With ownSound the editor works on a copy that `owned` keeps alive, and me->sound merely points
// into it; `owned` must therefore last as long as the editor uses the sound. Without it the
// caller's sound is borrowed. A null sound is accepted and leaves the editor without one. When
// copying fails, the result is false and me->sound keeps its old value.
bool FunctionEditor_takeSound(FunctionEditor *me, Sound *sound, bool ownSound, Owned<Sound> &owned) {
    if (sound && ownSound) {
        owned = Data_copy(*sound);
        if (!owned)
            return false;
        sound = owned.get();
    }
    me->sound = sound;
    return true;
}

// Must run before FunctionEditor_soundViewMenuItems, which takes the initial state of the toggle
// from the field set here.
void FunctionEditor_soundInit(FunctionEditor *me) {
    if (!isBoolean(theSoundAutoscaling))
        theSoundAutoscaling = 1;
    me->soundAutoscaling = theSoundAutoscaling;
}

// Repairs the shared preferences in place, so that later editors and dialogs see the corrected
// values too, and then gives the editor its copy.
void FunctionEditor_analysisInit(FunctionEditor *me) {
    resetOutOfRange(thePreferences);
    for (int which : {1, 2}) {
        FunctionEditor_Log &log = theLogs[which];
        // Any nonzero number counts as on: a stored 7 becomes 1.
        log.toInfoWindow = log.toInfoWindow != 0;
        log.toLogFile = log.toLogFile != 0;
        // A log without a destination would go nowhere, so 0 and 0 become 1 and 1, whereas 1 and 0
        // are left alone.
        if (!log.toInfoWindow && !log.toLogFile)
            log.toInfoWindow = log.toLogFile = 1;
    }
    // Results computed under earlier settings must not survive beside the new ones.
    FunctionEditor_forgetAnalyses(me);
    copyIntoEditor(me, thePreferences);
}

// Drops the results of the five analyses; their settings and Show flags stay.
void FunctionEditor_forgetAnalyses(FunctionEditor *me) {
    me->spectrogram.data.reset();
    me->pitch.data.reset();
    me->intensity.data.reset();
    me->formant.data.reset();
    me->pulses.data.reset();
}

Owned<Sound> FunctionEditor_extractSound(FunctionEditor *me, double t1, double t2) {
    if (me->longSound) {
        const double start = std::max(t1, me->longSound->xmin), end = std::min(t2, me->longSound->xmax);
        if (!(start < end))
            return nullptr;  // the part lies beyond the file: reading "all" of it would be wrong
        return LongSound_extractPart(*me->longSound, start, end, true);
    }
    if (me->sound) {
        const double start = std::max(t1, me->sound->xmin), end = std::min(t2, me->sound->xmax);
        if (!(start < end))
            return nullptr;
        return Sound_extractPart(*me->sound, start, end, Sound_WINDOW::rectangular, 1.0, true);
    }
    return nullptr;
}

// ---- the sound pane ----

namespace {

// Replaces the window and the text alignment without restoring them; FunctionEditor_drawSound sets
// its own window again before it draws the frame.
void drawCentredText(Graphics &g, const char *text) {
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, 0.5, 0.5, text);
}

/// Whether the cursor's value lies within `mm` of y, vertically.
bool cursorNear(Graphics &g, bool cursorVisible, double cursorValue, double y, double mm) {
    // Measuring in millimetres makes the test independent of the amplitude scale and the height of
    // the pane. The conversion uses the current window, so the window must be set before this is
    // called.
    return cursorVisible && std::isfinite(cursorValue) && std::fabs(Graphics_verticalWcToMm(g, cursorValue - y)) < mm;
}

}  // namespace

// Draws the channels in bands from top to bottom, or a message when there is nothing to draw. The
// two global extremes serve a sound in memory while autoscaling is off; a long sound uses -1 to 1
// then. Both kinds of sound take the same path up to the curve itself.
void FunctionEditor_drawSound(FunctionEditor *me, double globalMinimum, double globalMaximum) {
    Graphics &g = *me->graphics;
    // Reading a long sound may fail; that failure is shown in the pane, and whatever the caller had pending stays.
    std::string pending = Melder_getError();
    // With the error cleared, the test below tells about this drawing alone and not about
    // something the caller left pending.
    Melder_clearError();
    Sound *sound = me->sound;
    LongSound *longSound = me->longSound;
    bool fits = true;
    // Fills the buffer with the samples of the window before anything below reads it.
    if (longSound)
        fits = LongSound_bufferWindow(*longSound, me->windowStart, me->windowEnd);
    // At least 1, because the height of the bands is divided by this number.
    const int numberOfChannels = sound       ? static_cast<int>(std::max(1L, sound->ny))
                                 : longSound ? longSound->numberOfChannels
                                             : 1;
    // A cursor is a selection without length; the edges of the window count as visible.
    const bool cursorVisible = me->selectionStart == me->selectionEnd && me->selectionStart >= me->windowStart &&
                               me->selectionStart <= me->windowEnd;
    Graphics_setColour(g, Graphics_BLACK);
    long first = 0, last = 0;
    const long n = sound       ? Sampled_windowToIndexRange(*sound, me->windowStart, me->windowEnd, first, last)
                   : longSound ? Sampled_windowToIndexRange(*longSound, me->windowStart, me->windowEnd, first, last)
                               : 0;
    // Tested before `fits`, so that a failed reading is reported as such and not as a window that
    // is too large.
    if (Melder_hasError()) {
        // Chooses the message by looking for the word "memory" in the error text, so it depends on
        // the wording of that error.
        const bool memory = Melder_getError().find("memory") != std::string::npos;
        Melder_clearError();
        drawCentredText(g, memory ? "(out of memory)" : "(cannot read sound file)");
    } else if (!fits) {
        // Reached for a long sound alone, since `fits` stays true for a sound in memory.
        drawCentredText(g, "(window too large; zoom in to see the data)");
    } else if (n < 2) {
        // A curve needs at least two samples. An editor without any sound comes here as well, with
        // n at 0.
        drawCentredText(g, "(zoom out to see the data)");
    } else {
        // The loop narrows the viewport for each channel; the original is needed to compute every
        // band and to put it back afterwards.
        const Graphics_Viewport pane = Graphics_getViewport(g);
        for (int channel = 1; channel <= numberOfChannels; channel++) {
            // Channel 1 gets the top band: with two channels in a pane from 0 to 1, channel 1
            // fills 0.5 to 1 and channel 2 fills 0 to 0.5.
            const double bandBottom = pane.y1 + (pane.y2 - pane.y1) * (numberOfChannels - channel) / numberOfChannels;
            const double bandTop = pane.y1 + (pane.y2 - pane.y1) * (numberOfChannels - channel + 1) / numberOfChannels;
            Graphics_setViewport(g, pane.x1, pane.x2, bandBottom, bandTop);
            double minimum = longSound ? -1.0 : globalMinimum, maximum = longSound ? 1.0 : globalMaximum;
            // Autoscaling takes the extremes of this channel within the visible part, so each band
            // has a scale of its own that changes with zooming and scrolling.
            if (me->soundAutoscaling) {
                if (longSound) {
                    LongSound_getWindowExtrema(*longSound, me->windowStart, me->windowEnd, channel, minimum, maximum);
                } else {
                    // The reversed start gives way to any real sample; if no extremes are found
                    // and it remains, the test below replaces it.
                    minimum = 1e300, maximum = -1e300;
                    (void)Matrix_getExtremaInCells(*sound, first, last, channel, channel, minimum, maximum);
                }
            }
            // Catches reversed, infinite and NaN extremes, from the caller as well as from
            // autoscaling, because the window below needs usable bounds.
            if (!(std::isfinite(minimum) && std::isfinite(maximum)) || minimum > maximum)
                minimum = -1.0, maximum = 1.0;
            // A mono sound is read with interpolation through Vector, several channels are read
            // one at a time. The 0.0 for a long sound or an invisible cursor is never shown,
            // because the uses below test for both.
            const double cursorValue =
                sound && cursorVisible && sound->ny <= 1 ? Vector_getValueAtX(*sound, me->cursor(), 3)
                : sound && cursorVisible                 ? Sampled_getValueAtX(*sound, me->cursor(), channel, 0, true)
                                                         : 0.0;
            // Has to come before the calls of cursorNear, which measure in this window.
            Graphics_setWindow(g, me->windowStart, me->windowEnd, minimum, maximum);
            Graphics_setColour(g, Graphics_BLACK);
            const bool constant = minimum == maximum;
            // A flat signal would give a window without height. One unit is added on either side,
            // so a constant 0.2 is drawn in the middle of -0.8 to 1.2, with a single label instead
            // of two equal ones.
            if (constant) {
                const double value = minimum;
                minimum = value - 1.0, maximum = value + 1.0;
                Graphics_setWindow(g, me->windowStart, me->windowEnd, minimum, maximum);
                Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
                Graphics_text(g, me->windowStart, value, FunctionEditor_format("%.4g", value));
            } else {
                // The label is left out when the cursor's value lies within 5 mm of it, where the
                // two numbers would crowd each other. Long sounds show no cursor value, so their
                // labels stay.
                if (!cursorNear(g, cursorVisible && sound, cursorValue, minimum, 5.0)) {
                    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT,
                                              Graphics_VerticalAlignment::BOTTOM);
                    Graphics_text(g, me->windowStart, minimum, FunctionEditor_format("%.4g", minimum));
                }
                if (!cursorNear(g, cursorVisible && sound, cursorValue, maximum, 5.0)) {
                    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::TOP);
                    Graphics_text(g, me->windowStart, maximum, FunctionEditor_format("%.4g", maximum));
                }
            }
            // Zero gets its line when it lies strictly inside the scale. A constant signal is
            // excluded, because its widened window may contain zero although its value has already
            // been labelled.
            if (!constant && minimum < 0.0 && maximum > 0.0) {
                if (!cursorNear(g, cursorVisible && sound, cursorValue, 0.0, 3.0)) {
                    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
                    Graphics_text(g, me->windowStart, 0.0, "0");
                }
                FunctionEditor_drawDottedLine(me, 0.0);
            }
            Graphics_setColour(g, Graphics_CYAN);
            Graphics_insetRectangle(g, me->windowStart, me->windowEnd, minimum, maximum);
            Graphics_setColour(g, Graphics_BLACK);
            // A line under every band but the lowest, whose bottom is drawn with the frame.
            if (channel < numberOfChannels)
                Graphics_line(g, me->windowStart, minimum, me->windowEnd, minimum);
            if (sound) {
                if (cursorVisible && std::isfinite(cursorValue))
                    FunctionEditor_drawCursorValue(me, "%.4g", cursorValue);
                Graphics_setColour(g, Graphics_BLACK);
                const auto samples = sound->z[channel];
                // The sample indices count from 1 and the span from 0, hence the two subtractions.
                // The x values still use the original indices.
                Graphics_function(g, std::span<const float>(samples.data(), static_cast<size_t>(sound->nx)), first - 1,
                                  last - 1, Sampled_getXFromIndex(*sound, first), Sampled_getXFromIndex(*sound, last));
            } else {
                // The buffer holds 16-bit integers, so the window is scaled instead of the
                // samples: -0.5 to 0.5 becomes -16384 to 16384.
                Graphics_setWindow(g, me->windowStart, me->windowEnd, minimum * 32768.0, maximum * 32768.0);
                // The buffer may not reach as far as the window asks, so the range is cut to what
                // it holds; with fewer than two samples left, nothing is drawn.
                const long from = std::max(first, longSound->imin), to = std::min(last, longSound->imax);
                if (to > from) {
                    // The channels are interleaved and the buffer starts at sample imin. In a
                    // stereo file with imin at 101, sample 103 of channel 2 is at (103 - 101) * 2
                    // + 1 = 5.
                    const size_t offset =
                        static_cast<size_t>((from - longSound->imin) * longSound->numberOfChannels + (channel - 1));
                    const std::span<const int16_t> all(longSound->buffer.data(), longSound->buffer.size());
                    Graphics_function16(g, all.subspan(offset), longSound->numberOfChannels == 2, from, to,
                                        Sampled_getXFromIndex(*longSound, from), Sampled_getXFromIndex(*longSound, to));
                }
            }
        }
        // Without this the frame would enclose just the band of the last channel.
        Graphics_setViewport(g, pane.x1, pane.x2, pane.y1, pane.y2);
    }
    // The branches above leave different windows behind, so a known one is set before the frame,
    // which also surrounds the messages.
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
    // Gives the caller back the error that was pending on entry.
    Melder_restoreError(std::move(pending));
}

// ---- the settings dialogs ----

namespace {

// Powers of two, so that a command can name several analyses in one number: PITCH | INTENSITY is
// 6.
enum Forget : unsigned { SPECTROGRAM = 1, PITCH = 2, INTENSITY = 4, FORMANT = 8, PULSES = 16 };

using ShowValues = void (*)(FunctionEditor *me, UiForm &form);
using StoreValues = bool (*)(FunctionEditor *me, UiForm &form);

/// The protocol of every settings command: the dialog shows the editor's values; OK stores them into the editor and
/// the preferences, forgets the analyses that depend on them, and redraws.
bool settingsCommand(EditorCommand &command, const UiSender &sender, std::string_view title, OptionalText help,
                     std::initializer_list<UiFieldSpec> fields, ShowValues show, StoreValues store, unsigned forget) {
    FunctionEditor *me = FunctionEditor_editorOf(command);
    UiForm &form = UiForm_ofCommand(command, title, help, fields);
    // Text from a script goes to the parser of the form, whose result is returned. The storing
    // below happens in a call whose sender is neither text nor none.
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    // Chosen from the menu: the fields are filled from the editor each time, so the dialog shows
    // the current values and not those last typed.
    if (sender.isNone()) {
        show(me, form);
        UiForm_show(form, false);
        return true;
    }
    // A refusal ends the command before the preferences, the analyses or the drawing are touched.
    // The store functions must therefore do their checks before their first assignment.
    if (!store(me, form))
        return false;
    FunctionEditor_storeAnalysisPreferences(me);
    // Must precede the redraw, which would otherwise still find the outdated results. Analyses
    // that are not named stay and need no recomputing.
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
    FunctionEditor_redraw(me);
    return true;
}

const char *const STANDARD_ADVANCED = "(all of your \"advanced settings\" have their standard values)";

// Shown in the dialogs of the spectrogram, pitch, intensity and formants, because the strategy is
// set in a dialog of its own and is easily forgotten.
std::string timeStepNote(const FunctionEditor *me) {
    return me->timeStepStrategy == 1 ? "(your \"time step strategy\" has its standard value: automatic)"
                                     : "Warning: you have a non-standard \"time step strategy\".";
}

// The position in the list is the shape's number, which lets the dialog convert between the two by
// adding or subtracting 1.
std::vector<std::string> windowShapeNames() {
    std::vector<std::string> names;
    for (int shape = 0; shape <= 5; shape++)
        names.emplace_back(Sound_windowShapeName(shape));
    return names;
}

// Listed in the order of the unit numbers, from 0, for the same conversion in menu_pitchSettings.
std::vector<std::string> pitchUnitNames() {
    std::vector<std::string> names;
    for (int unit = 0; unit <= 8; unit++)
        names.push_back(FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, unit, Pitch_UNIT_TEXT_MENU));
    return names;
}

// Brings a menu toggle in line with a setting changed elsewhere; an editor without that toggle has
// a null pointer here, which is skipped.
void setShowToggle(GuiWidget *toggle, int on) {
    if (toggle)
        GuiToggle_setState(toggle, on != 0, false);
}

// Nothing is forgotten, since showing or hiding leaves the results valid. Fields are looked up
// without the unit in parentheses: "Longest analysis (s)" is read as "Longest analysis", and the
// other dialogs follow the same rule.
bool menu_showAnalyses(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Show analyses", std::nullopt,
        {UiFieldSpec_boolean("Show spectrogram", true), UiFieldSpec_boolean("Show pitch", true),
         UiFieldSpec_boolean("Show intensity", false), UiFieldSpec_boolean("Show formants", true),
         UiFieldSpec_boolean("Show pulses", false), UiFieldSpec_positive("Longest analysis (s)", "5.0")},
        [](FunctionEditor *me, UiForm &form) {
            UiForm_setInteger(form, "Show spectrogram", me->spectrogram.show);
            UiForm_setInteger(form, "Show pitch", me->pitch.show);
            UiForm_setInteger(form, "Show intensity", me->intensity.show);
            UiForm_setInteger(form, "Show formants", me->formant.show);
            UiForm_setInteger(form, "Show pulses", me->pulses.show);
            UiForm_setReal(form, "Longest analysis", me->longestAnalysis);
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            // The inner assignment stores the flag as 0 or 1 and passes it on, so the setting and
            // the menu toggle change together.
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

// Pitch, formants, intensity and pulses are forgotten. The spectrogram stays, because it has a
// number of time steps of its own.
bool menu_timeStepSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Time step settings", "Time step settings...",
        {UiFieldSpec_optionMenu("Time step strategy", 1, {"Automatic", "Fixed", "View-dependent"}),
         UiFieldSpec_label("empty1", ""), UiFieldSpec_label("fixed", "If the time step strategy is \"fixed\":"),
         UiFieldSpec_positive("Fixed time step (s)", "0.01"), UiFieldSpec_label("empty2", ""),
         UiFieldSpec_label("viewDependent", "If the time step strategy is \"view-dependent\":"),
         UiFieldSpec_natural("Number of time steps per view", "100")},
        [](FunctionEditor *me, UiForm &form) {
            UiForm_setInteger(form, "Time step strategy", me->timeStepStrategy);
            UiForm_setReal(form, "Fixed time step", me->fixedTimeStep);
            UiForm_setInteger(form, "Number of time steps per view", me->numberOfTimeStepsPerView);
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            // Menu positions count from 1 and so do the strategies, so the number is stored
            // without a shift.
            me->timeStepStrategy = static_cast<int>(UiForm_getInteger(form, "Time step strategy"));
            me->fixedTimeStep = UiForm_getReal(form, "Fixed time step");
            me->numberOfTimeStepsPerView = UiForm_getInteger(form, "Number of time steps per view");
            return true;
        },
        PITCH | FORMANT | INTENSITY | PULSES);
}

bool menu_spectrogramSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Spectrogram settings", "Intro 3.2. Configuring the spectrogram",
        {UiFieldSpec_real("left View range (Hz)", "0.0"), UiFieldSpec_positive("right View range (Hz)", "5000.0"),
         UiFieldSpec_positive("Window length (s)", "0.005"), UiFieldSpec_positive("Dynamic range (dB)", "50.0"),
         UiFieldSpec_label("note1", ""), UiFieldSpec_label("note2", "")},
        [](FunctionEditor *me, UiForm &form) {
            const auto &s = me->spectrogram;
            UiForm_setReal(form, "left View range", s.viewFrom);
            UiForm_setReal(form, "right View range", s.viewTo);
            UiForm_setReal(form, "Window length", s.windowLength);
            UiForm_setReal(form, "Dynamic range", s.dynamicRange);
            // Compares with the standard values of the advanced dialog, which must be kept equal
            // to these by hand. Shape 5 here is entry 6 of the menu there. The outcome affects
            // just the note.
            const bool standard = s.timeSteps == 1000 && s.frequencySteps == 250 && s.method == 1 &&
                                  s.windowShape == 5 && s.maximum == 100.0 && s.autoscaling == 1 &&
                                  s.preemphasis == 6.0 && s.dynamicCompression == 0.0;
            UiForm_setString(form, "note1",
                             standard ? STANDARD_ADVANCED : "Warning: you have non-standard \"advanced settings\".");
            UiForm_setString(form, "note2", timeStepNote(me));
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            const double from = UiForm_getReal(form, "left View range"), to = UiForm_getReal(form, "right View range");
            // Checked on local copies, so a refused range leaves the old one in place. Equal ends
            // are refused too, as they would give a view without height.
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
         UiFieldSpec_natural("Number of time steps", "1000"), UiFieldSpec_natural("Number of frequency steps", "250"),
         UiFieldSpec_label("analysis", "Spectrogram analysis settings:"),
         UiFieldSpec_optionMenu("Method", 1, {"Fourier"}),
         UiFieldSpec_optionMenu("Window shape", 6, windowShapeNames()),
         UiFieldSpec_label("view", "Spectrogram view settings:"), UiFieldSpec_boolean("Autoscaling", true),
         UiFieldSpec_real("Maximum (dB/Hz)", "100.0"), UiFieldSpec_real("Pre-emphasis (dB/oct)", "6.0"),
         UiFieldSpec_real("Dynamic compression (0-1)", "0.0")},
        [](FunctionEditor *me, UiForm &form) {
            const auto &s = me->spectrogram;
            UiForm_setInteger(form, "Number of time steps", s.timeSteps);
            UiForm_setInteger(form, "Number of frequency steps", s.frequencySteps);
            UiForm_setInteger(form, "Method", s.method);
            // Menu entries count from 1 and shapes from 0, so shape 5 is shown as entry 6; storing
            // subtracts the 1 again.
            UiForm_setInteger(form, "Window shape", s.windowShape + 1);
            UiForm_setInteger(form, "Autoscaling", s.autoscaling);
            UiForm_setReal(form, "Maximum", s.maximum);
            UiForm_setReal(form, "Pre-emphasis", s.preemphasis);
            UiForm_setReal(form, "Dynamic compression", s.dynamicCompression);
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            const double compression = UiForm_getReal(form, "Dynamic compression");
            // Comes before the first assignment, so that one bad field does not leave half of the
            // settings changed.
            if (!(compression >= 0.0 && compression <= 1.0))
                return Melder_error("The dynamic compression must lie between 0 and 1.");
            auto &s = me->spectrogram;
            s.timeSteps = UiForm_getInteger(form, "Number of time steps");
            s.frequencySteps = UiForm_getInteger(form, "Number of frequency steps");
            s.method = static_cast<int>(UiForm_getInteger(form, "Method"));
            s.windowShape = static_cast<int>(UiForm_getInteger(form, "Window shape")) - 1;
            s.autoscaling = UiForm_getInteger(form, "Autoscaling") != 0;
            s.maximum = UiForm_getReal(form, "Maximum");
            s.preemphasis = UiForm_getReal(form, "Pre-emphasis");
            s.dynamicCompression = compression;
            return true;
        },
        SPECTROGRAM);
}

// A change here also drops the intensity, which takes its pitch floor from these settings, and the
// pulses.
bool menu_pitchSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Pitch settings", "Intro 4.2. Configuring the pitch contour",
        {UiFieldSpec_positive("left Pitch range (Hz)", "75.0"), UiFieldSpec_positive("right Pitch range (Hz)", "500.0"),
         UiFieldSpec_optionMenu("Unit", 1, pitchUnitNames()),
         UiFieldSpec_radio("Optimize for", 1, {"Intonation (AC method)", "Voice analysis (CC method)"}),
         UiFieldSpec_label("note1", ""), UiFieldSpec_label("note2", "")},
        [](FunctionEditor *me, UiForm &form) {
            const auto &p = me->pitch;
            UiForm_setReal(form, "left Pitch range", p.floor);
            UiForm_setReal(form, "right Pitch range", p.ceiling);
            // The unit counts from 0 and needs the shift to a menu position; the method in the
            // next line already counts from 1.
            UiForm_setInteger(form, "Unit", p.unit + 1);
            UiForm_setInteger(form, "Optimize for", p.method);
            // These literals repeat the standard values of the advanced pitch dialog, with both
            // view ends at 0 for "auto"; a change there has to be made here as well.
            const bool standard = p.viewFrom == 0.0 && p.viewTo == 0.0 && p.veryAccurate == 0 &&
                                  p.maximumNumberOfCandidates == 15 && p.silenceThreshold == 0.03 &&
                                  p.voicingThreshold == 0.45 && p.octaveCost == 0.01 && p.octaveJumpCost == 0.35 &&
                                  p.voicedUnvoicedCost == 0.14;
            UiForm_setString(form, "note1",
                             standard ? STANDARD_ADVANCED
                                      : "Warning: you have some non-standard \"advanced settings\".");
            UiForm_setString(form, "note2", timeStepNote(me));
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            const double floor = UiForm_getReal(form, "left Pitch range"),
                         ceiling = UiForm_getReal(form, "right Pitch range");
            // Whether each field is positive is left to its field type; this adds the relation
            // between the two.
            if (!(ceiling > floor))
                return Melder_error("The pitch ceiling must lie above the pitch floor.");
            me->pitch.floor = floor, me->pitch.ceiling = ceiling;
            me->pitch.unit = static_cast<int>(UiForm_getInteger(form, "Unit")) - 1;
            me->pitch.method = static_cast<int>(UiForm_getInteger(form, "Optimize for"));
            return true;
        },
        PITCH | INTENSITY | PULSES);
}

// The view range is separate from the analysis range: 0.0 at an end stands for "auto". For that
// reason its order is not checked, unlike the view ranges of the spectrogram and the intensity.
bool menu_advancedPitchSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Advanced pitch settings", "Advanced pitch settings...",
        {UiFieldSpec_label("view", "Make view range different from analysis range:"),
         UiFieldSpec_real("left View range (units)", "0.0 (= auto)"),
         UiFieldSpec_real("right View range (units)", "0.0 (= auto)"),
         UiFieldSpec_label("analysis", "Analysis settings:"), UiFieldSpec_boolean("Very accurate", false),
         UiFieldSpec_natural("Max. number of candidates", "15"), UiFieldSpec_real("Silence threshold", "0.03"),
         UiFieldSpec_real("Voicing threshold", "0.45"), UiFieldSpec_real("Octave cost", "0.01"),
         UiFieldSpec_real("Octave-jump cost", "0.35"), UiFieldSpec_real("Voiced / unvoiced cost", "0.14")},
        [](FunctionEditor *me, UiForm &form) {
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
        [](FunctionEditor *me, UiForm &form) -> bool {
            const long candidates = UiForm_getInteger(form, "Max. number of candidates");
            // The same minimum of 2 that resetOutOfRange applies to a value from the preferences
            // file.
            if (candidates < 2)
                return Melder_error("Maximum number of candidates must be greater than 1.");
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

// No field for the pitch floor appears here; the note points to the pitch settings, and
// menu_pitchSettings drops the intensity when they change.
bool menu_intensitySettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Intensity settings", "Intro 6.2. Configuring the intensity contour",
        {UiFieldSpec_real("left View range (dB)", "50.0"), UiFieldSpec_real("right View range (dB)", "100.0"),
         UiFieldSpec_radio("Averaging method", 2, {"median", "mean energy", "mean sones", "mean dB"}),
         UiFieldSpec_boolean("Subtract mean pressure", true),
         UiFieldSpec_label("note1", "Note: the pitch floor is taken from the pitch settings."),
         UiFieldSpec_label("note2", "")},
        [](FunctionEditor *me, UiForm &form) {
            UiForm_setReal(form, "left View range", me->intensity.viewFrom);
            UiForm_setReal(form, "right View range", me->intensity.viewTo);
            UiForm_setInteger(form, "Averaging method", me->intensity.averagingMethod + 1);
            UiForm_setInteger(form, "Subtract mean pressure", me->intensity.subtractMeanPressure);
            UiForm_setString(form, "note2", timeStepNote(me));
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            const double from = UiForm_getReal(form, "left View range"), to = UiForm_getReal(form, "right View range");
            if (!(from < to))
                return Melder_error("The view range must run upwards.");
            me->intensity.viewFrom = from, me->intensity.viewTo = to;
            // Radio buttons count from 1 and the stored method from 0: button 2, "mean energy", is
            // stored as 1.
            me->intensity.averagingMethod = static_cast<int>(UiForm_getInteger(form, "Averaging method")) - 1;
            me->intensity.subtractMeanPressure = UiForm_getInteger(form, "Subtract mean pressure") != 0;
            return true;
        },
        INTENSITY);
}

bool menu_formantSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Formant settings", "Intro 5.2. Configuring the formant contours",
        {UiFieldSpec_positive("Maximum formant (Hz)", "5500.0"), UiFieldSpec_positive("Number of formants", "5.0"),
         UiFieldSpec_positive("Window length (s)", "0.025"), UiFieldSpec_real("Dynamic range (dB)", "30.0"),
         UiFieldSpec_positive("Dot size (mm)", "1.0"), UiFieldSpec_label("note1", ""), UiFieldSpec_label("note2", "")},
        [](FunctionEditor *me, UiForm &form) {
            const auto &f = me->formant;
            UiForm_setReal(form, "Maximum formant", f.maximumFormant);
            // The editor stores poles and the dialog speaks of formants, two poles to each: 10
            // poles are shown as 5.
            UiForm_setReal(form, "Number of formants", 0.5 * static_cast<double>(f.numberOfPoles));
            UiForm_setReal(form, "Window length", f.windowLength);
            UiForm_setReal(form, "Dynamic range", f.dynamicRange);
            UiForm_setReal(form, "Dot size", f.dotSize);
            UiForm_setString(form, "note1",
                             f.method == 1 && f.preemphasisFrom == 50.0
                                 ? STANDARD_ADVANCED
                                 : "Warning: you have non-standard \"advanced settings\".");
            UiForm_setString(form, "note2", timeStepNote(me));
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            const double formants = UiForm_getReal(form, "Number of formants");
            // Half a formant is one pole, the least that can be stored, and 50 formants are the
            // 100 poles that resetOutOfRange still accepts.
            if (!(formants * 2.0 >= 1.0 && formants <= 50.0))
                return Melder_error("The number of formants must lie between 0.5 and 50.");
            auto &f = me->formant;
            f.maximumFormant = UiForm_getReal(form, "Maximum formant");
            // The conversion cuts off the fraction: 5.3 formants give 10.6 and thus 10 poles,
            // which the dialog shows as 5 the next time.
            f.numberOfPoles = static_cast<long>(formants * 2.0);
            f.windowLength = UiForm_getReal(form, "Window length");
            f.dynamicRange = UiForm_getReal(form, "Dynamic range");
            f.dotSize = UiForm_getReal(form, "Dot size");
            return true;
        },
        FORMANT);
}

// Both values go into the formant analysis alone, so the other results are kept. Burg is the one
// method, with number 1, as resetOutOfRange expects.
bool menu_advancedFormantSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Advanced formant settings", "Advanced formant settings...",
        {UiFieldSpec_radio("Method", 1, {"Burg"}), UiFieldSpec_positive("Pre-emphasis from (Hz)", "50.0")},
        [](FunctionEditor *me, UiForm &form) {
            UiForm_setInteger(form, "Method", me->formant.method);
            UiForm_setReal(form, "Pre-emphasis from", me->formant.preemphasisFrom);
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            me->formant.method = static_cast<int>(UiForm_getInteger(form, "Method"));
            me->formant.preemphasisFrom = UiForm_getReal(form, "Pre-emphasis from");
            return true;
        },
        FORMANT);
}

// The factors concern the pulses only, so the pitch need not be computed again. No check beyond
// that of the positive fields is made.
bool menu_advancedPulsesSettings(EditorCommand &command, const UiSender &sender) {
    return settingsCommand(
        command, sender, "Advanced pulses settings", "Advanced pulses settings...",
        {UiFieldSpec_positive("Maximum period factor", "1.3"), UiFieldSpec_positive("Maximum amplitude factor", "1.6")},
        [](FunctionEditor *me, UiForm &form) {
            UiForm_setReal(form, "Maximum period factor", me->pulses.maximumPeriodFactor);
            UiForm_setReal(form, "Maximum amplitude factor", me->pulses.maximumAmplitudeFactor);
        },
        [](FunctionEditor *me, UiForm &form) -> bool {
            me->pulses.maximumPeriodFactor = UiForm_getReal(form, "Maximum period factor");
            me->pulses.maximumAmplitudeFactor = UiForm_getReal(form, "Maximum amplitude factor");
            return true;
        },
        PULSES);
}

/// A Show toggle: flips the setting (a script line without arguments does too), stores it and redraws.
bool flipShow(EditorCommand &command, int &show, GuiWidget *toggle) {
    FunctionEditor *me = FunctionEditor_editorOf(command);
    // `show` refers to the field in the editor itself, so it must be flipped before the
    // preferences are stored, which copies that field. The analysis data stay, and showing the
    // pane again can use them.
    show = !show;
    setShowToggle(toggle, show);
    FunctionEditor_storeAnalysisPreferences(me);
    FunctionEditor_redraw(me);
    return true;
}

// Autoscaling is not among the analysis preferences, so its shared value is set here directly. The
// menu toggle follows, because a script can run the command without a click on the item.
bool menu_soundAutoscaling(EditorCommand &command, const UiSender &) {
    FunctionEditor *me = FunctionEditor_editorOf(command);
    me->soundAutoscaling = !me->soundAutoscaling;
    theSoundAutoscaling = me->soundAutoscaling;
    setShowToggle(me->soundAutoscalingToggle, me->soundAutoscaling);
    FunctionEditor_redraw(me);
    return true;
}

}  // namespace

// The initial mark comes from the editor's setting, so FunctionEditor_soundInit must have run. The
// widget is kept for menu_soundAutoscaling; when the command could not be added, the pointer is
// left as it was.
void FunctionEditor_soundViewMenuItems(FunctionEditor *me) {
    EditorCommand *command =
        Editor_addCommand(me, "View", "Sound autoscaling", me->soundAutoscaling ? GuiMenu_toggleOn : GuiMenu_toggleOff,
                          menu_soundAutoscaling);
    if (command)
        me->soundAutoscalingToggle = command->itemWidget;
    (void)Editor_addCommand(me, "View", "-- sound view --", 0, nullptr);
}

// The items appear in the order of these calls, under an insensitive first line that acts as their
// heading.
void FunctionEditor_analysisViewMenuItems(FunctionEditor *me) {
    (void)Editor_addCommand(me, "View", "Analysis window:", GuiMenu_insensitive, FunctionEditor_labelCommand);
    (void)Editor_addCommand(me, "View", "Show analyses...", 0, menu_showAnalyses);
    (void)Editor_addCommand(me, "View", "Time step settings...", 0, menu_timeStepSettings);
    (void)Editor_addCommand(me, "View", "-- sound analysis --", 0, nullptr);
}

// Finds a settings dialog by the title of its menu item, so the titles must match character for
// character, dots included. The result is that of the dialog's command.
bool FunctionEditor_settingsCommand(EditorCommand &command, const UiSender &sender, std::string_view name) {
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
    // The length is passed along because a string_view need not end in a null character.
    return Melder_error("Unknown settings command \"%.*s\".", static_cast<int>(name.size()), name.data());
}

// Numbers 1 to 4 stand for spectrogram, pitch, intensity and formants; any other number flips the
// pulses. The setting is handed over by reference together with its toggle, so that the helper
// changes both.
bool FunctionEditor_flipShow(EditorCommand &command, int which) {
    FunctionEditor *me = FunctionEditor_editorOf(command);
    switch (which) {
    case 1: return flipShow(command, me->spectrogram.show, me->spectrogramToggle);
    case 2: return flipShow(command, me->pitch.show, me->pitchToggle);
    case 3: return flipShow(command, me->intensity.show, me->intensityToggle);
    case 4: return flipShow(command, me->formant.show, me->formantToggle);
    default: return flipShow(command, me->pulses.show, me->pulsesToggle);
    }
}
