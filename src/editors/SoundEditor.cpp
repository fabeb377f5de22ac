#include "editors/SoundEditor.h"

#include "editors/FunctionEditorInternal.h"
#include "editors/SoundPane.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/GuiGeometry.h"

#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "gui/PreferenceGroup.h"
#include "gui/UiFile.h"
#include "gui/UiForm.h"
#include "sound/Matrix.h"
#include "sound/SoundEditing.h"
#include "sound/audio/LongSoundAudio.h"
#include "sound/audio/SoundAudio.h"
#include "sound/files/LongSound.h"
#include "sound/files/SoundFiles.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classSoundEditor = ClassRecord::of<SoundEditor, FunctionEditor>();

namespace {

struct Preferences {
    int windowType = 3;
    double relativeWidth = 1.0;
    int preserveTimes = 1;
};
Preferences thePreferences;
Owned<Sound> theClipboard;

SoundEditor *editorOf(EditorCommand &command) {
    return static_cast<SoundEditor *>(command.editor);
}

void computeExtremes(SoundEditor *me) {
    if (!me->wave.sound) {
        me->minimum = -1.0, me->maximum = 1.0;
        return;
    }
    double minimum = 1e300, maximum = -1e300;
    if (Matrix_getExtremaInCells(*me->wave.sound, 1, me->wave.sound->nx, 1, 1, minimum, maximum) == 0 ||
        minimum > maximum)
        minimum = -1.0, maximum = 1.0;
    me->minimum = minimum, me->maximum = maximum;
}

long selectedSamples(const SoundEditor *me, long &first, long &last) {
    first = 1, last = 0;
    if (me->wave.sound)
        return Sampled_windowToIndexRange(*me->wave.sound, me->selectionStart, me->selectionEnd, first, last);
    if (me->wave.longSound)
        return Sampled_windowToIndexRange(*me->wave.longSound, me->selectionStart, me->selectionEnd, first, last);
    return 0;
}

/// A new mono sound from time 0 holding the samples of another.
Owned<Sound> soundFromSamples(const Sound &source, long first, long last, double dx) {
    const long n = last - first + 1;
    Owned<Sound> result = Sound_create(0.0, n * dx, n, dx, 0.5 * dx);
    if (!result)
        return nullptr;
    for (long i = 1; i <= n; i++)
        result->z[1][i] = source.z[1][first - 1 + i];
    return result;
}

/// Gives the edited Sound the samples of `replacement`, from time 0.
void replaceSamples(SoundEditor *me, Sound &replacement) {
    Sound &sound = *me->wave.sound;
    sound.z = std::move(replacement.z);
    sound.nx = replacement.nx;
    sound.xmin = 0.0;
    sound.xmax = replacement.nx * sound.dx;
    sound.x1 = 0.5 * sound.dx;
    me->tmin = sound.xmin, me->tmax = sound.xmax;
}

/// After Cut and Paste: the new extremes, no analyses, a domain of its own.
void afterDomainChange(SoundEditor *me) {
    computeExtremes(me);
    me->analyses.forget();
    FunctionEditor_ungroup(me);
    FunctionEditor_marksChanged(me);
    Editor_broadcastChange(me);
}

void setSensitive(GuiWidget *item, bool sensitive) {
    if (item)
        GuiWidget_setSensitive(item, sensitive);
}

bool menu_extract(EditorCommand &command, bool preserveTimes) {
    return SoundEditor_extractSelection(editorOf(command), preserveTimes);
}
bool menu_extractPreserveTimes(EditorCommand &command, const UiSender &) {
    return menu_extract(command, true);
}
bool menu_extractTimeFromZero(EditorCommand &command, const UiSender &) {
    return menu_extract(command, false);
}

bool menu_extractWindowed(EditorCommand &command, const UiSender &sender) {
    SoundEditor *me = editorOf(command);
    UiForm &form =
        UiForm_ofCommand(command, "Extract windowed selection", std::nullopt,
                         {UiFieldSpec_word("Name", "slice"), UiFieldSpec_enum("Window", Sound_WINDOW_names, 3),
                          UiFieldSpec_positive("Relative width", "1.0"), UiFieldSpec_boolean("Preserve times", true)});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setInteger(form, "Window", me->publishWindowType);
        UiForm_setReal(form, "Relative width", me->publishRelativeWidth);
        UiForm_setInteger(form, "Preserve times", me->publishPreserveTimes);
        UiForm_show(form, false);
        return true;
    }
    thePreferences.windowType = me->publishWindowType = static_cast<int>(UiForm_getInteger(form, "Window"));
    thePreferences.relativeWidth = me->publishRelativeWidth = UiForm_getReal(form, "Relative width");
    thePreferences.preserveTimes = me->publishPreserveTimes = UiForm_getInteger(form, "Preserve times") != 0;
    Owned<Sound> extract = Sound_extractPart(*me->wave.sound, me->selectionStart, me->selectionEnd,
                                             static_cast<Sound_WINDOW>(me->publishWindowType), me->publishRelativeWidth,
                                             me->publishPreserveTimes != 0);
    if (!extract)
        return false;
    Thing_setName(*extract, UiForm_getString(form, "Name"));
    Editor_publish(me, std::move(extract));
    return true;
}

struct FileType {
    int code;
    const char *title, *extension;
};
constexpr FileType FILE_TYPES[] = {
    {1, "AIFF", "aiff"}, {2, "AIFC", "aifc"}, {3, "WAV", "wav"}, {4, "Next/Sun", "au"}, {5, "NIST", "nist"}};

template <int index>
bool menu_write(EditorCommand &command, const UiSender &sender) {
    SoundEditor *me = editorOf(command);
    const FileType &type = FILE_TYPES[index];
    if (sender.isText())
        return SoundEditor_writeSelection(me, Melder_relativePathToFile(sender.text), type.code);
    if (!command.dialog)
        command.dialog = UiOutfile_createForCommand(
            command, std::string("Write selection to ") + (type.code == 4 ? "NeXT/Sun" : type.title) + " file",
            std::nullopt);
    auto &dialog = static_cast<UiOutfile &>(*command.dialog);
    if (sender.isNone()) {
        const Data *data = me->data;
        (void)UiOutfile_show(dialog, data->name.value_or("untitled") + "." + type.extension);
        return true;
    }
    return SoundEditor_writeSelection(me, UiFile_getFile(dialog), type.code);
}

bool menu_cut(EditorCommand &command, const UiSender &) {
    SoundEditor *me = editorOf(command);
    if (!me->wave.sound)
        return Melder_error("A long sound cannot be cut.");
    long first, last;
    const long n = selectedSamples(me, first, last), N = me->wave.sound->nx;
    if (N - n < 1)
        return Melder_error("(SoundEditor_cut:) You cannot cut all of the signal away,\nbecause you cannot create a "
                            "Sound with 0 samples.\nYou could consider using Copy instead.");
    if (n == 0) {
        Melder_warning("No samples selected.");
        return true;
    }
    const double dx = me->wave.sound->dx;
    theClipboard.reset();
    Owned<Sound> clipboard = soundFromSamples(*me->wave.sound, first, last, dx);
    if (!clipboard)
        return false;
    Owned<Sound> rest = Sound_create(0.0, (N - n) * dx, N - n, dx, 0.5 * dx);
    if (!rest)
        return false;
    theClipboard = std::move(clipboard);
    for (long i = 1; i < first; i++)
        rest->z[1][i] = me->wave.sound->z[1][i];
    for (long i = last + 1; i <= N; i++)
        rest->z[1][i - n] = me->wave.sound->z[1][i];
    Editor_rememberForUndo(me, "Cut");
    replaceSamples(me, *rest);
    const double t1 = (first - 1) * dx, t2 = last * dx, D = me->windowEnd - me->windowStart;
    me->selectionStart = me->selectionEnd = t1;
    if (t1 > me->windowStart && t2 < me->windowEnd)
        me->windowStart -= 0.5 * (t2 - t1);
    else if (t1 <= me->windowStart && t2 < me->windowEnd)
        me->windowStart -= t2 - t1;
    else if (t1 <= me->windowStart && t2 >= me->windowEnd)
        me->windowStart = me->selectionStart - 0.5 * D;
    me->windowEnd = me->windowStart + D;
    if (me->windowEnd > me->tmax) {
        me->windowStart -= me->windowEnd - me->tmax;
        me->windowStart = std::max(me->windowStart, me->tmin);
        me->windowEnd = me->tmax;
    } else if (me->windowStart < me->tmin) {
        me->windowEnd -= me->windowStart - me->tmin;
        me->windowEnd = std::min(me->windowEnd, me->tmax);
        me->windowStart = me->tmin;
    }
    afterDomainChange(me);
    return true;
}

bool menu_copy(EditorCommand &command, const UiSender &) {
    SoundEditor *me = editorOf(command);
    Owned<Sound> copy = me->wave.longSound
                            ? LongSound_extractPart(*me->wave.longSound, me->selectionStart, me->selectionEnd, false)
                            : Sound_extractPart(*me->wave.sound, me->selectionStart, me->selectionEnd,
                                                Sound_WINDOW::rectangular, 1.0, false);
    if (!copy || Melder_hasError())
        return false;
    theClipboard = std::move(copy);
    return true;
}

bool menu_paste(EditorCommand &command, const UiSender &) {
    SoundEditor *me = editorOf(command);
    if (!me->wave.sound)
        return Melder_error("Nothing can be pasted into a long sound.");
    Sound &sound = *me->wave.sound;
    const long N = sound.nx;
    long k = Sampled_getIndexAtOrBeforeX(sound, me->selectionEnd);
    if (!theClipboard) {
        Melder_warning("(SoundEditor_paste:) Clipboard is empty; nothing pasted.");
        return true;
    }
    if (theClipboard->dx != sound.dx)
        return Melder_error("(SoundEditor_paste:) Cannot paste because\nsampling frequency of clipboard does not "
                            "match\nsampling frequency of edited sound.");
    k = std::clamp(k, 0L, N);
    const long m = theClipboard->nx;
    Owned<Sound> result = Sound_create(0.0, (N + m) * sound.dx, N + m, sound.dx, 0.5 * sound.dx);
    if (!result)
        return false;
    for (long i = 1; i <= k; i++)
        result->z[1][i] = sound.z[1][i];
    for (long i = 1; i <= m; i++)
        result->z[1][k + i] = theClipboard->z[1][i];
    for (long i = k + 1; i <= N; i++)
        result->z[1][i + m] = sound.z[1][i];
    Editor_rememberForUndo(me, "Paste");
    replaceSamples(me, *result);
    me->selectionStart = k * sound.dx;
    me->selectionEnd = (k + m) * sound.dx;
    // The Sound now starts at 0: a window that lay elsewhere comes inside the new domain.
    FunctionEditor_clampWindow(me);
    afterDomainChange(me);
    return true;
}

bool menu_setSelectionToZero(EditorCommand &command, const UiSender &) {
    SoundEditor *me = editorOf(command);
    long first, last;
    (void)selectedSamples(me, first, last);
    Editor_rememberForUndo(me, "Set to zero");
    for (long i = first; i <= last; i++)
        me->wave.sound->z[1][i] = 0.0f;
    me->analyses.forget();
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
    return true;
}

bool menu_reverseSelection(EditorCommand &command, const UiSender &) {
    SoundEditor *me = editorOf(command);
    Editor_rememberForUndo(me, "Reverse selection");
    Sound_reverse(*me->wave.sound, me->selectionStart, me->selectionEnd);
    me->analyses.forget();
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
    return true;
}

enum class Crossing { start, cursor, end };
template <Crossing which>
bool menu_zeroCrossing(EditorCommand &command, const UiSender &) {
    SoundEditor *me = editorOf(command);
    const double position = which == Crossing::start ? me->selectionStart
                            : which == Crossing::end ? me->selectionEnd
                                                     : me->cursor();
    const double zero = Sound_getNearestZeroCrossing(*me->wave.sound, position);
    if (!std::isfinite(zero))
        return true;
    if (which == Crossing::cursor)
        me->selectionStart = me->selectionEnd = zero;
    else if (which == Crossing::start)
        me->selectionStart = zero;
    else
        me->selectionEnd = zero;
    if (me->selectionStart > me->selectionEnd)
        std::swap(me->selectionStart, me->selectionEnd);
    FunctionEditor_marksChanged(me);
    return true;
}

bool menu_settingsReport(EditorCommand &command, const UiSender &) {
    SoundEditor *me = editorOf(command);
    const auto real = [](double value) { return Melder_double(value); };
    const auto flag = [](bool value) { return Melder_boolean(value); };
    const std::string unit = FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY,
                                                       static_cast<int>(me->analyses.pitch.unit), Pitch_UNIT_TEXT_MENU);
    MelderInfo_open();
    MelderInfo_writeLine("Data class: {}", me->data->classRecord().className);
    MelderInfo_writeLine("Data name: {}", me->data->name.value_or(""));
    MelderInfo_writeLine("Editor start: {} seconds", real(me->tmin));
    MelderInfo_writeLine("Editor end: {} seconds", real(me->tmax));
    MelderInfo_writeLine("Window start: {} seconds", real(me->windowStart));
    MelderInfo_writeLine("Window end: {} seconds", real(me->windowEnd));
    MelderInfo_writeLine("Selection start: {} seconds", real(me->selectionStart));
    MelderInfo_writeLine("Selection end: {} seconds", real(me->selectionEnd));
    MelderInfo_writeLine("Sound autoscaling: {}", flag(me->wave.autoscaling));
    const auto &s = me->analyses.spectrogram;
    MelderInfo_writeLine("Spectrogram show: {}", flag(s.show));
    MelderInfo_writeLine("Spectrogram view from: {} Hertz", real(s.viewFrom));
    MelderInfo_writeLine("Spectrogram view to: {} Hertz", real(s.viewTo));
    MelderInfo_writeLine("Spectrogram window length: {} seconds", real(s.windowLength));
    MelderInfo_writeLine("Spectrogram dynamic range: {} dB", real(s.dynamicRange));
    MelderInfo_writeLine("Spectrogram number of time steps: {}", Melder_integer(s.timeSteps));
    MelderInfo_writeLine("Spectrogram number of frequency steps: {}", Melder_integer(s.frequencySteps));
    MelderInfo_writeLine("Spectrogram method: Fourier");
    MelderInfo_writeLine("Spectrogram window shape: {}", Sound_windowShapeName(static_cast<int>(s.windowShape)));
    MelderInfo_writeLine("Spectrogram autoscaling: {}", flag(s.autoscaling));
    MelderInfo_writeLine("Spectrogram maximum: {} dB/Hz", real(s.maximum));
    // The shortest exact form: a compression of 0.5 reads 0.5, not 0; whole values read as before.
    MelderInfo_writeLine("Spectrogram pre-emphasis: {} dB/octave", real(s.preemphasis));
    MelderInfo_writeLine("Spectrogram dynamicCompression: {}", real(s.dynamicCompression));
    MelderInfo_writeLine("Spectrogram cursor frequency: {} Hertz", real(s.cursor));
    const auto &p = me->analyses.pitch;
    MelderInfo_writeLine("Pitch show: {}", flag(p.show));
    MelderInfo_writeLine("Pitch floor: {} Hertz", real(p.floor));
    MelderInfo_writeLine("Pitch ceiling: {} Hertz", real(p.ceiling));
    MelderInfo_writeLine("Pitch unit: {}", unit);
    MelderInfo_writeLine("Pitch view from: {} {}", real(p.viewFrom), unit);
    MelderInfo_writeLine("Pitch view to: {} {}", real(p.viewTo), unit);
    MelderInfo_writeLine("Pitch method: {}", p.method == PitchPane_Method::autocorrelation
                                                 ? "Autocorrelation"
                                                 : "Forward cross-correlation");
    MelderInfo_writeLine("Pitch very accurate: {}", flag(p.veryAccurate));
    MelderInfo_writeLine("Pitch max. number of candidates: {}", Melder_integer(p.maximumNumberOfCandidates));
    MelderInfo_writeLine("Pitch silence threshold: {} of global peak", real(p.silenceThreshold));
    MelderInfo_writeLine("Pitch voicing threshold: {} (periodic power / total power)", real(p.voicingThreshold));
    MelderInfo_writeLine("Pitch octave cost: {} per octave", real(p.octaveCost));
    MelderInfo_writeLine("Pitch octave jump cost: {} per octave", real(p.octaveJumpCost));
    MelderInfo_writeLine("Pitch voiced/unvoiced cost: {} Hertz", real(p.voicedUnvoicedCost));
    const auto &i = me->analyses.intensity;
    MelderInfo_writeLine("Intensity show: {}", flag(i.show));
    MelderInfo_writeLine("Intensity view from: {} dB", real(i.viewFrom));
    MelderInfo_writeLine("Intensity view to: {} dB", real(i.viewTo));
    const auto &f = me->analyses.formant;
    MelderInfo_writeLine("Formant show: {}", flag(f.show));
    MelderInfo_writeLine("Formant maximum formant: {} Hertz", real(f.maximumFormant));
    MelderInfo_writeLine("Formant number of poles: {}", Melder_integer(f.numberOfPoles));
    MelderInfo_writeLine("Formant window length: {} seconds", real(f.windowLength));
    MelderInfo_writeLine("Formant dynamic range: {} dB", real(f.dynamicRange));
    MelderInfo_writeLine("Formant dot size: {} mm", real(f.dotSize));
    MelderInfo_writeLine("Formant method: Burg");
    MelderInfo_writeLine("Formant pre-emphasis from: {} Hertz", real(f.preemphasisFrom));
    MelderInfo_writeLine("Pulses show: {}", flag(me->analyses.pulses.show));
    MelderInfo_close();
    return true;
}

constexpr char soundEditorPage[] = "SoundEditor", longSoundEditorPage[] = "LongSoundEditor";

GuiWidget *itemOf(EditorCommand *command) {
    return command ? command->itemWidget : nullptr;
}

}  // namespace

SoundEditor::~SoundEditor() {
    analyses.forget();
}

void SoundEditor::buildMenus() {
    FunctionEditor::buildMenus();
    constexpr uint32_t hidden = Editor_hidden, label = GuiMenu_insensitive;
    const bool isSound = wave.sound != nullptr;
    (void)Editor_addCommand(this, "File", "Copy to list of objects:", label, FunctionEditor_labelCommand);
    extractPreserveTimesItem = itemOf(
        Editor_addCommand(this, "File", "Extract sound selection (preserve times)", 0, menu_extractPreserveTimes));
    (void)Editor_addCommand(this, "File", "Extract selection (preserve times)", hidden, menu_extractPreserveTimes);
    extractTimeFromZeroItem =
        itemOf(Editor_addCommand(this, "File", "Extract sound selection (time from 0)", 0, menu_extractTimeFromZero));
    (void)Editor_addCommand(this, "File", "Extract selection (time from 0)", hidden, menu_extractTimeFromZero);
    (void)Editor_addCommand(this, "File", "Extract selection", hidden, menu_extractTimeFromZero);
    if (isSound) {
        extractWindowedItem =
            itemOf(Editor_addCommand(this, "File", "Extract windowed sound selection...", 0, menu_extractWindowed));
        (void)Editor_addCommand(this, "File", "Extract windowed selection...", hidden, menu_extractWindowed);
    }
    (void)Editor_addCommand(this, "File", "-- write --", 0, nullptr);
    (void)Editor_addCommand(this, "File", "Copy to disk:", label, FunctionEditor_labelCommand);
    const std::pair<int, EditorCommandCallback> writes[] = {
        {2, menu_write<2>}, {0, menu_write<0>}, {1, menu_write<1>}, {3, menu_write<3>}, {4, menu_write<4>}};
    for (const auto &[index, callback] : writes) {
        const std::string type = FILE_TYPES[index].title;
        writeItems[static_cast<size_t>(index)] =
            itemOf(Editor_addCommand(this, "File", "Write sound selection to " + type + " file...", 0, callback));
        (void)Editor_addCommand(this, "File", "Write selection to " + type + " file...", hidden, callback);
    }
    (void)Editor_addCommand(this, "File", "-- close --", 0, nullptr);

    (void)Editor_addCommand(this, "Edit", "-- cut copy paste --", 0, nullptr);
    if (isSound)
        cutItem = itemOf(Editor_addCommand(this, "Edit", "Cut", 'X', menu_cut));
    copyItem = itemOf(Editor_addCommand(this, "Edit", "Copy selection to Sound clipboard", 'C', menu_copy));
    if (isSound) {
        pasteItem = itemOf(Editor_addCommand(this, "Edit", "Paste after selection", 'V', menu_paste));
        (void)Editor_addCommand(this, "Edit", "-- zero --", 0, nullptr);
        zeroItem = itemOf(Editor_addCommand(this, "Edit", "Set selection to zero", 0, menu_setSelectionToZero));
        reverseItem = itemOf(Editor_addCommand(this, "Edit", "Reverse selection", 'R', menu_reverseSelection));
    }
    analyses.logMenuItems();
    if (isSound) {
        (void)Editor_addCommand(this, "Select", "-- move to zero --", 0, nullptr);
        (void)Editor_addCommand(this, "Select", "Move start of selection to nearest zero crossing", ',',
                                menu_zeroCrossing<Crossing::start>);
        (void)Editor_addCommand(this, "Select", "Move begin of selection to nearest zero crossing", hidden,
                                menu_zeroCrossing<Crossing::start>);
        (void)Editor_addCommand(this, "Select", "Move cursor to nearest zero crossing", '0',
                                menu_zeroCrossing<Crossing::cursor>);
        (void)Editor_addCommand(this, "Select", "Move end of selection to nearest zero crossing", '.',
                                menu_zeroCrossing<Crossing::end>);
    }
    analyses.menus();
    (void)Editor_addCommand(this, "Query", "-- reports --", 0, nullptr);
    (void)Editor_addCommand(this, "Query", "Settings report", 0, menu_settingsReport);
    (void)Editor_addCommand(this, "Help", "SoundEditor help", '?', Editor_helpCommand<soundEditorPage>);
    (void)Editor_addCommand(this, "Help", "LongSoundEditor help", 0, Editor_helpCommand<longSoundEditorPage>);
}

void SoundEditor::viewMenuItems() {
    wave.viewMenuItems();
    analyses.viewMenuItems();
}

void SoundEditor::dataChanged() {
    if (wave.sound) {
        computeExtremes(this);
        analyses.forget();
    }
    FunctionEditor::dataChanged();
}

void SoundEditor::prepareDraw() {
    if (wave.longSound && !LongSound_bufferWindow(*wave.longSound, windowStart, windowEnd))
        Melder_clearError();
}

void SoundEditor::draw() {
    Graphics &g = *graphics;
    const bool analysesShown = analyses.anyShown();
    const Graphics_Viewport all = Graphics_getViewport(g);
    if (wave.longSound && windowEnd - windowStart > wave.longSound->bufferLength) {
        Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_setColour(g, Graphics_WHITE);
        Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_setColour(g, Graphics_BLACK);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, 0.5, 0.5, FunctionEditor_formatLongSoundLimit(wave.longSound->bufferLength));
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP);
        Graphics_text(g, 0.5, 0.5, "(zoom in to see the samples)");
        return;
    }
    const auto soundPane = [&] {
        if (analysesShown)
            Graphics_setViewport(g, all.x1, all.x2, 0.5 * (all.y1 + all.y2), all.y2);
        Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_setColour(g, Graphics_WHITE);
        Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
        wave.draw(minimum, maximum);
    };
    soundPane();
    Graphics_setViewport(g, all.x1, all.x2, all.y1, all.y2);
    if (analysesShown) {
        Graphics_setViewport(g, all.x1, all.x2, all.y1, 0.5 * (all.y1 + all.y2));
        analyses.draw();
        Graphics_setViewport(g, all.x1, all.x2, all.y1, all.y2);
    }
    if (analyses.pulses.show) {
        if (analysesShown)
            Graphics_setViewport(g, all.x1, all.x2, 0.5 * (all.y1 + all.y2), all.y2);
        analyses.drawPulses();
        wave.draw(minimum, maximum);
        Graphics_setViewport(g, all.x1, all.x2, all.y1, all.y2);
    }
    long first, last;
    const long n = selectedSamples(this, first, last);
    for (GuiWidget *item : {extractTimeFromZeroItem, extractPreserveTimesItem, extractWindowedItem})
        setSensitive(item, n > 0);
    for (GuiWidget *item : writeItems)
        setSensitive(item, n > 0);
    if (wave.sound) {
        setSensitive(cutItem, n > 0 && n < wave.sound->nx);
        setSensitive(copyItem, n > 0);
        setSensitive(zeroItem, n > 0);
        setSensitive(reverseItem, n > 0);
    }
}

void SoundEditor::play(double from, double to) {
    if (wave.longSound)
        LongSound_playPart(*wave.longSound, from, to, FunctionEditor_playCallback(this));
    else if (wave.sound)
        Sound_playPart(*wave.sound, from, to, FunctionEditor_playCallback(this));
}

bool SoundEditor::click(double t, double y, bool shift) {
    SpectrogramPane &spectrogram = analyses.spectrogram;
    if ((spectrogram.show || analyses.formant.show) && y < 0.5)
        spectrogram.cursor = spectrogram.viewFrom + 2.0 * y * (spectrogram.viewTo - spectrogram.viewFrom);
    return FunctionEditor::click(t, y, shift);
}

void SoundEditor::highlightSelection(double left, double right, double bottom, double top) {
    Graphics_highlight(*graphics, left, right, analyses.spectrogram.show ? 0.5 * (bottom + top) : bottom, top);
}

void SoundEditor::unhighlightSelection(double left, double right, double bottom, double top) {
    Graphics_unhighlight(*graphics, left, right, analyses.spectrogram.show ? 0.5 * (bottom + top) : bottom, top);
}

SoundEditor *SoundEditor_create(GuiWidget *parent, std::string_view title, Data *data) {
    auto *me = new SoundEditor;
    (void)me->wave.show(data, false);  // nothing to copy
    if (!me->wave.present()) {
        Editor_forget(me);
        return Melder_error("(SoundEditor_create:) Can only edit a Sound or a LongSound."), nullptr;
    }
    // The settings come first, so that the menus show them as they are.
    me->wave.takePreferences();
    me->analyses.takePreferences();
    me->publishWindowType = std::clamp(thePreferences.windowType, 0, 11);
    me->publishRelativeWidth = thePreferences.relativeWidth > 0.0 ? thePreferences.relativeWidth : 1.0;
    me->publishPreserveTimes = thePreferences.preserveTimes != 0;
    computeExtremes(me);
    if (!FunctionEditor_init(me, parent, title, static_cast<Function *>(data))) {
        Editor_forget(me);
        return nullptr;
    }
    if (me->wave.longSound && me->windowEnd - me->windowStart > 30.0) {
        me->windowEnd = me->windowStart + 30.0;
        FunctionEditor_marksChanged(me);
    }
    return me;
}

void SoundEditor_prefs() {
    const PreferenceGroup keys{"SoundEditor.publish."};
    keys.add("windowType", thePreferences.windowType);
    keys.add("relativeWidth", thePreferences.relativeWidth);
    keys.add("preserveTimes", thePreferences.preserveTimes);
}

bool SoundEditor_extractSelection(SoundEditor *me, bool preserveTimes) {
    Owned<Sound> extract = me->wave.longSound ? LongSound_extractPart(*me->wave.longSound, me->selectionStart,
                                                                      me->selectionEnd, preserveTimes)
                                              : Sound_extractPart(*me->wave.sound, me->selectionStart, me->selectionEnd,
                                                                  Sound_WINDOW::rectangular, 1.0, preserveTimes);
    if (!extract)
        return false;
    Editor_publish(me, std::move(extract));
    return true;
}

bool SoundEditor_writeSelection(SoundEditor *me, const MelderFile &file, int audioFileType) {
    if (me->selectionStart >= me->selectionEnd)
        return Melder_error("No samples selected.");
    if (me->wave.longSound)
        return LongSound_writePartToAudioFile16(*me->wave.longSound, audioFileType, me->selectionStart,
                                                me->selectionEnd, file);
    long first, last;
    if (selectedSamples(me, first, last) == 0)
        return false;
    Owned<Sound> part = soundFromSamples(*me->wave.sound, first, last, me->wave.sound->dx);
    return part && Sounds_writeToAudioFile16(*part, nullptr, file, audioFileType);
}

Sound *SoundEditor_clipboard() {
    return theClipboard.get();
}
