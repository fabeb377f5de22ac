/*
 * Shows a Sound or a LongSound above its optional analyses and carries out the commands that
 * extract, write, cut, copy, paste, zero or reverse the selection. The selection in seconds is
 * turned into sample numbers by one helper, on which Cut, the zeroing, the file writing and the
 * greying of menu items depend. Cut and Paste build the complete new signal first, then remember
 * the old state for undo, swap the samples in and refresh extremes, analyses and window. The
 * clipboard and the settings for windowed extraction are shared by all editors of this class. On
 * creation the data and settings must be in place before the window opens, because the menus are
 * chosen and filled from them.
 */
#include "editors/SoundEditor.h"

#include "editors/FunctionEditorInternal.h"
#include "editors/SoundPane.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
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

using namespace commands;

// Starting values for the windowed extraction of each new editor. SoundEditor_create copies them
// into the editor and extractWindowed writes them back, so an editor that is already open keeps
// its own values when another one changes these.
struct Preferences {
    Sound_WINDOW windowType = Sound_WINDOW::hanning;
    double relativeWidth = 1.0;
    int preserveTimes = 1;
};
Preferences thePreferences;
// One clipboard for all sound editors, so that a part cut in one can be pasted in another. It is
// empty until the first Cut or Copy succeeds.
Owned<Sound> theClipboard;

// Sets the vertical range that draw() hands to the sound pane. A LongSound is not scanned and gets
// the fixed range -1 to 1.
void computeExtremes(SoundEditor *me) {
    if (!me->wave.sound) {
        me->minimum = -1.0, me->maximum = 1.0;
        return;
    }
    double minimum = 1e300, maximum = -1e300;
    // The search can find no usable cell, or leave the two start values crossed (1e300 above
    // -1e300); the range then falls back to -1 to 1 instead of reaching the drawing code as
    // nonsense.
    if (Matrix_getExtremaInCells(*me->wave.sound, 1, me->wave.sound->nx, 1, 1, minimum, maximum) == 0 ||
        minimum > maximum)
        minimum = -1.0, maximum = 1.0;
    me->minimum = minimum, me->maximum = maximum;
}

// Gives the number of samples in the selection and their inclusive, 1-based range. The range
// starts as 1 to 0, so that a loop from first to last does nothing if there is no sound at all.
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
    // Both ends count: samples 101 to 300 make 200 samples, and with a dx of 0.0001 s the result
    // runs from 0 to 0.02 s. The first sample lies at half a dx, so each sample sits in the middle
    // of its own interval.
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
    // Only for an editor on a Sound. The sample matrix is moved, not copied, so `replacement` must
    // not be read for its samples afterwards.
    Sound &sound = *me->wave.sound;
    sound.z = std::move(replacement.z);
    sound.nx = replacement.nx;
    sound.xmin = 0.0;
    // The Sound's own dx is kept, so the replacement must have the same one: Cut creates its
    // result with it, and Paste refuses a clipboard with another.
    sound.xmax = replacement.nx * sound.dx;
    sound.x1 = 0.5 * sound.dx;
    // The editor holds its own copy of the time domain, which has to change together with the
    // Sound's; the window arithmetic in cut() reads me->tmax right after this.
    me->tmin = sound.xmin, me->tmax = sound.xmax;
}

/// After Cut and Paste: the new extremes, no analyses, a domain of its own.
void afterDomainChange(SoundEditor *me) {
    computeExtremes(me);
    me->analyses.forget();
    // The length has changed, so the editor can no longer share its window and selection with
    // editors on data of the old length.
    FunctionEditor_ungroup(me);
    FunctionEditor_marksChanged(me);
    Editor_broadcastChange(me);
}

// The null test matters because some items are not made for every kind of data: a LongSound editor
// has no row for windowed extraction, yet draw() goes through that item too.
void setSensitive(GuiWidget *item, bool sensitive) {
    if (item)
        GuiWidget_setSensitive(item, sensitive);
}

/// The selection as a new Sound, handed to the publish callback; false with a message.
[[nodiscard]] bool extractSelection(SoundEditor *me, bool preserveTimes) {
    Owned<Sound> extract = me->wave.longSound ? LongSound_extractPart(*me->wave.longSound, me->selectionStart,
                                                                      me->selectionEnd, preserveTimes)
                                              : Sound_extractPart(*me->wave.sound, me->selectionStart, me->selectionEnd,
                                                                  Sound_WINDOW::rectangular, 1.0, preserveTimes);
    if (!extract)
        return false;
    // Ownership passes to the publish callback here; the extract must not be used after this.
    Editor_publish(me, std::move(extract));
    return true;
}

/// The selected samples as a 16-bit file of the type (AIFF 1, AIFC 2, WAV 3, NeXT/Sun 4, NIST 5).
[[nodiscard]] bool writeSelectedSamples(SoundEditor *me, const MelderFile &file, int audioFileType) {
    if (me->selectionStart >= me->selectionEnd)
        return Melder_error("No samples selected.");
    if (me->wave.longSound)
        return LongSound_writePartToAudioFile16(*me->wave.longSound, audioFileType, me->selectionStart,
                                                me->selectionEnd, file);
    long first, last;
    if (selectedSamples(me, first, last) == 0)
        return false;
    // The samples are copied into a temporary mono Sound that starts at time 0 and lives only
    // until the file is written. A failed copy makes the whole expression false.
    Owned<Sound> part = soundFromSamples(*me->wave.sound, first, last, me->wave.sound->dx);
    return part && Sounds_writeToAudioFile16(*part, nullptr, file, audioFileType);
}

bool extractPreserveTimes(SoundEditor &me) {
    return extractSelection(&me, true);
}
bool extractTimeFromZero(SoundEditor &me) {
    return extractSelection(&me, false);
}

bool extractWindowed(SoundEditor &me, const std::string &name, Sound_WINDOW window, double relativeWidth,
                     bool preserveTimes) {
    // The settings go to the shared preferences, for editors opened later, and to this editor,
    // whose values prefill the dialog next time. They are stored before the extraction, so they
    // stay even when it fails.
    thePreferences.windowType = me.publishWindowType = window;
    thePreferences.relativeWidth = me.publishRelativeWidth = relativeWidth;
    thePreferences.preserveTimes = me.publishPreserveTimes = preserveTimes;
    Owned<Sound> extract = Sound_extractPart(*me.wave.sound, me.selectionStart, me.selectionEnd, me.publishWindowType,
                                             me.publishRelativeWidth, me.publishPreserveTimes != 0);
    if (!extract)
        return false;
    Thing_setName(*extract, name);
    Editor_publish(&me, std::move(extract));
    return true;
}

// The code is what the file writers expect; the position in the table is another number, one
// lower, and is what the menu rows and the writeItems array use. WAV, for example, has index 2 and
// code 3.
struct FileType {
    int code;
    const char *title, *extension;
};
constexpr FileType FILE_TYPES[] = {
    {1, "AIFF", "aiff"}, {2, "AIFC", "aifc"}, {3, "WAV", "wav"}, {4, "Next/Sun", "au"}, {5, "NIST", "nist"}};

/// The Write commands of the file type `index`: the selection as a 16-bit file.
auto writeSelection(int index) {
    // The code is captured by value, since the returned command is called long after this function
    // has ended.
    return [code = FILE_TYPES[index].code](SoundEditor &me, const MelderFile &file) {
        return writeSelectedSamples(&me, file, code);
    };
}
/// The command that writes the selection as a file of type `index`: its save dialog proposes the data's name with the
/// type's extension.
auto writeFile(int index) {
    const FileType &type = FILE_TYPES[index];
    // The dialog title spells type 4 differently from the table, whose title is used in the menu
    // rows.
    return saveFile(
        std::string("Write selection to ") + (type.code == 4 ? "NeXT/Sun" : type.title) + " file",
        [extension = std::string(type.extension)](SoundEditor &me) {
            // Evaluated when the command runs, so a renamed object gives the new name: data called
            // "hello" proposes "hello.wav" for the WAV row, and data without a name
            // "untitled.wav".
            return me.data->name.value_or("untitled") + "." + extension;
        },
        writeSelection(index));
}

bool cut(SoundEditor &editor) {
    SoundEditor *me = &editor;
    if (!me->wave.sound)
        return Melder_error("A long sound cannot be cut.");
    long first, last;
    const long n = selectedSamples(me, first, last), N = me->wave.sound->nx;
    // At least one sample must remain, because a Sound cannot have 0 samples. An empty selection
    // passes this test and gets the milder warning below, which does not count as a failure.
    if (N - n < 1)
        return Melder_error("(SoundEditor_cut:) You cannot cut all of the signal away,\nbecause you cannot create a "
                            "Sound with 0 samples.\nYou could consider using Copy instead.");
    if (n == 0) {
        Melder_warning("No samples selected.");
        return true;
    }
    const double dx = me->wave.sound->dx;
    // The old clipboard is given up before the new one is made, so the two are not in memory at
    // the same time. If an allocation below fails, the clipboard stays empty but the edited Sound
    // is untouched.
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
    // The samples behind the cut move down by n. With first 301, last 500 and N 1000, n is 200 and
    // old sample 501 becomes sample 301 of the 800 that remain.
    for (long i = last + 1; i <= N; i++)
        rest->z[1][i - n] = me->wave.sound->z[1][i];
    // Must come after the last step that can fail and before the samples are replaced: earlier, a
    // failed Cut would leave an undo step for nothing; later, the old samples would be gone.
    Editor_rememberForUndo(me, "Cut");
    replaceSamples(me, *rest);
    // The outer edges of the cut samples: 301 to 500 give 300 dx and 500 dx. D is the window's
    // width, which is kept where the shortened sound allows it.
    const double t1 = (first - 1) * dx, t2 = last * dx, D = me->windowEnd - me->windowStart;
    me->selectionStart = me->selectionEnd = t1;
    // A cut inside the window takes half its length from each side: window 2 to 6 s with 3 to 4 s
    // cut becomes 1.5 to 5.5 s. A cut that begins at or before the left edge shifts the window by
    // the whole cut, so that the same sound stays at the right edge. A cut that covers the window
    // centres it on the joint. A cut that only runs past the right edge leaves the start where it
    // is.
    if (t1 > me->windowStart && t2 < me->windowEnd)
        me->windowStart -= 0.5 * (t2 - t1);
    else if (t1 <= me->windowStart && t2 < me->windowEnd)
        me->windowStart -= t2 - t1;
    else if (t1 <= me->windowStart && t2 >= me->windowEnd)
        me->windowStart = me->selectionStart - 0.5 * D;
    me->windowEnd = me->windowStart + D;
    // A window that sticks out on one side is pushed back by the excess and then limited on the
    // other side. If it would run from -0.5 to 3.5 s, it becomes 0 to 4 s, or ends at tmax when
    // the sound is shorter than that.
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

bool copy(SoundEditor &editor) {
    SoundEditor *me = &editor;
    Owned<Sound> copy = me->wave.longSound
                            ? LongSound_extractPart(*me->wave.longSound, me->selectionStart, me->selectionEnd, false)
                            : Sound_extractPart(*me->wave.sound, me->selectionStart, me->selectionEnd,
                                                Sound_WINDOW::rectangular, 1.0, false);
    if (!copy || Melder_hasError())
        return false;
    // The previous clipboard is replaced only once the copy has succeeded, so a failed Copy leaves
    // it as it was.
    theClipboard = std::move(copy);
    return true;
}

bool paste(SoundEditor &editor) {
    SoundEditor *me = &editor;
    if (!me->wave.sound)
        return Melder_error("Nothing can be pasted into a long sound.");
    Sound &sound = *me->wave.sound;
    const long N = sound.nx;
    // The insertion point is the last sample at or before the end of the selection; the selected
    // samples themselves are not replaced.
    long k = Sampled_getIndexAtOrBeforeX(sound, me->selectionEnd);
    if (!theClipboard) {
        Melder_warning("(SoundEditor_paste:) Clipboard is empty; nothing pasted.");
        return true;
    }
    // The comparison is exact: the samples are taken over without resampling, so another sampling
    // period would change their speed and pitch.
    if (theClipboard->dx != sound.dx)
        return Melder_error("(SoundEditor_paste:) Cannot paste because\nsampling frequency of clipboard does not "
                            "match\nsampling frequency of edited sound.");
    // A selection end before the first sample gives 0, which inserts in front of everything; one
    // past the last sample gives N, which appends.
    k = std::clamp(k, 0L, N);
    const long m = theClipboard->nx;
    Owned<Sound> result = Sound_create(0.0, (N + m) * sound.dx, N + m, sound.dx, 0.5 * sound.dx);
    if (!result)
        return false;
    // Three runs fill the result without gaps. With N 1000, m 200 and k 300, samples 1 to 300
    // stay, 301 to 500 come from the clipboard, and old samples 301 to 1000 become 501 to 1200.
    for (long i = 1; i <= k; i++)
        result->z[1][i] = sound.z[1][i];
    for (long i = 1; i <= m; i++)
        result->z[1][k + i] = theClipboard->z[1][i];
    for (long i = k + 1; i <= N; i++)
        result->z[1][i + m] = sound.z[1][i];
    Editor_rememberForUndo(me, "Paste");
    replaceSamples(me, *result);
    // The pasted part becomes the selection, in the times of the new domain: 300 dx to 500 dx in
    // the example above.
    me->selectionStart = k * sound.dx;
    me->selectionEnd = (k + m) * sound.dx;
    // The Sound now starts at 0: a window that lay elsewhere comes inside the new domain.
    FunctionEditor_clampWindow(me);
    afterDomainChange(me);
    return true;
}

bool setSelectionToZero(SoundEditor &editor) {
    SoundEditor *me = &editor;
    long first, last;
    (void)selectedSamples(me, first, last);
    Editor_rememberForUndo(me, "Set to zero");
    for (long i = first; i <= last; i++)
        me->wave.sound->z[1][i] = 0.0f;
    // The analyses were computed from the samples before the change and would no longer match
    // them.
    me->analyses.forget();
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
    return true;
}

bool reverseSelection(SoundEditor &editor) {
    SoundEditor *me = &editor;
    Editor_rememberForUndo(me, "Reverse selection");
    Sound_reverse(*me->wave.sound, me->selectionStart, me->selectionEnd);
    me->analyses.forget();
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
    return true;
}

enum class Crossing { start, cursor, end };
// The choice is a template parameter, so that each variant is a plain function that can stand in a
// menu row. Only installed for a Sound, which is why wave.sound is used untested.
template <Crossing which>
void moveToZeroCrossing(SoundEditor &editor) {
    SoundEditor *me = &editor;
    const double position = which == Crossing::start ? me->selectionStart
                            : which == Crossing::end ? me->selectionEnd
                                                     : me->cursor();
    const double zero = Sound_getNearestZeroCrossing(*me->wave.sound, position);
    // No crossing was found, so the selection stays as it is.
    if (!std::isfinite(zero))
        return;
    if (which == Crossing::cursor)
        me->selectionStart = me->selectionEnd = zero;
    else if (which == Crossing::start)
        me->selectionStart = zero;
    else
        me->selectionEnd = zero;
    // The moved edge can jump over the other one. With a selection from 1.00 to 1.01 s and the
    // nearest crossing to its start at 1.02 s, the selection becomes 1.01 to 1.02 s.
    if (me->selectionStart > me->selectionEnd)
        std::swap(me->selectionStart, me->selectionEnd);
    FunctionEditor_marksChanged(me);
}

bool settingsReport(SoundEditor &editor) {
    SoundEditor *me = &editor;
    const auto real = [](double value) { return Melder_double(value); };
    const auto flag = [](bool value) { return Melder_boolean(value); };
    // The pitch view limits are held in the unit the user has chosen, so their lines need its
    // text; floor and ceiling are reported in Hertz whatever the unit.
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

using Me = SoundEditor;

// Turns a pointer to a widget field into a plain function that returns that field by reference.
// The rows are shared by all editors, so they can name a field but not one editor's widget;
// entryIn uses this to store each editor's own item.
template <GuiWidget *Me::*item>
GuiWidget *&entry(Me &me) {
    return me.*item;
}

/// The File and Edit menus; a LongSound can be extracted and written, but not changed or windowed.
EditorRows<Me> makeFileAndEditRows(bool isSound) {
    EditorRows<Me> rows;
    const EditorRows<Me>::Menu file = rows.menu("File");
    file.add("Copy to list of objects:", greyed(), [](Me &) {})
        .add("Extract sound selection (preserve times)", {}, extractPreserveTimes)
        .entryIn(entry<&Me::extractPreserveTimesItem>)
        .add("Extract selection (preserve times)", scriptOnly(), extractPreserveTimes)
        .add("Extract sound selection (time from 0)", {}, extractTimeFromZero)
        .entryIn(entry<&Me::extractTimeFromZeroItem>)
        .add("Extract selection (time from 0)", scriptOnly(), extractTimeFromZero)
        .add("Extract selection", scriptOnly(), extractTimeFromZero);
    // Commands that read wave.sound without testing it, such as extractWindowed here and the
    // zeroing and reversing below, are kept out of the LongSound menus by isSound. A new command
    // of that kind belongs inside such a condition.
    if (isSound) {
        const auto windowed = dialog("Extract windowed selection", noHelp(), word("Name", "slice"),
                                     enumeration("Window", Sound_WINDOW_names, Sound_WINDOW::hanning),
                                     positive("Relative width", "1.0"), boolean("Preserve times", true));
        const auto shown = prefill([](Me &me) {
            // One value for each dialog field, in the order of the fields. The name is not
            // remembered, so its place is taken by `keep`.
            return std::tuple(keep, me.publishWindowType, me.publishRelativeWidth, me.publishPreserveTimes != 0);
        });
        file.add("Extract windowed sound selection...", {}, windowed, shown, extractWindowed)
            .entryIn(entry<&Me::extractWindowedItem>)
            .add("Extract windowed selection...", scriptOnly(), windowed, shown, extractWindowed);
    }
    file.separator("-- write --").add("Copy to disk:", greyed(), [](Me &) {});
    // The order in the menu, with WAV first; the numbers are table indexes. The item is stored
    // under the table index, not under its place in the menu.
    for (const int index : {2, 0, 1, 3, 4}) {
        const std::string type = FILE_TYPES[index].title;
        file.add("Write sound selection to " + type + " file...", {}, writeFile(index))
            .entryIn([index](Me &me) -> GuiWidget *& { return me.writeItems[static_cast<size_t>(index)]; })
            .add("Write selection to " + type + " file...", scriptOnly(), writeFile(index));
    }
    file.separator("-- close --");

    const EditorRows<Me>::Menu edit = rows.menu("Edit");
    edit.separator("-- cut copy paste --");
    if (isSound)
        edit.add("Cut", key('X'), cut).entryIn(entry<&Me::cutItem>);
    edit.add("Copy selection to Sound clipboard", key('C'), copy).entryIn(entry<&Me::copyItem>);
    if (isSound)
        edit.add("Paste after selection", key('V'), paste)
            .entryIn(entry<&Me::pasteItem>)
            .separator("-- zero --")
            .add("Set selection to zero", {}, setSelectionToZero)
            .entryIn(entry<&Me::zeroItem>)
            .add("Reverse selection", key('R'), reverseSelection)
            .entryIn(entry<&Me::reverseItem>);
    return rows;
}

EditorRows<Me> makeSelectRows() {
    EditorRows<Me> rows;
    rows.menu("Select")
        .separator("-- move to zero --")
        .add("Move start of selection to nearest zero crossing", key(','), moveToZeroCrossing<Crossing::start>)
        .add("Move begin of selection to nearest zero crossing", scriptOnly(), moveToZeroCrossing<Crossing::start>)
        .add("Move cursor to nearest zero crossing", key('0'), moveToZeroCrossing<Crossing::cursor>)
        .add("Move end of selection to nearest zero crossing", key('.'), moveToZeroCrossing<Crossing::end>);
    return rows;
}

EditorRows<Me> makeQueryAndHelpRows() {
    EditorRows<Me> rows;
    rows.menu("Query").separator("-- reports --").add("Settings report", {}, settingsReport);
    rows.menu("Help")
        .add("SoundEditor help", key('?'), manualPage("SoundEditor"))
        .add("LongSoundEditor help", {}, manualPage("LongSoundEditor"));
    return rows;
}

}  // namespace

SoundEditor::~SoundEditor() {
    analyses.forget();
}

void SoundEditor::buildMenus() {
    FunctionEditor::buildMenus();
    // The row tables are built once, at the first editor, and shared by later ones; install()
    // applies them to this editor. They must therefore not capture anything that belongs to one
    // editor.
    static const EditorRows<Me> soundRows = makeFileAndEditRows(true), longSoundRows = makeFileAndEditRows(false);
    static const EditorRows<Me> selectRows = makeSelectRows(), queryAndHelpRows = makeQueryAndHelpRows();
    const bool isSound = wave.sound != nullptr;
    (isSound ? soundRows : longSoundRows).install(*this);
    analyses.logMenuItems();
    if (isSound)
        selectRows.install(*this);
    analyses.menus();
    queryAndHelpRows.install(*this);
}

void SoundEditor::viewMenuItems() {
    wave.viewMenuItems();
    analyses.viewMenuItems();
}

void SoundEditor::dataChanged() {
    // Only a Sound is rescanned here; a LongSound keeps its fixed range and its analyses.
    if (wave.sound) {
        computeExtremes(this);
        analyses.forget();
    }
    FunctionEditor::dataChanged();
}

void SoundEditor::prepareDraw() {
    // A failed read must not leave an error pending that a later command would seem to have
    // caused; the drawing goes on regardless.
    if (wave.longSound && !LongSound_bufferWindow(*wave.longSound, windowStart, windowEnd))
        Melder_clearError();
}

void SoundEditor::draw() {
    Graphics &g = *graphics;
    const bool analysesShown = analyses.anyShown();
    const Graphics_Viewport all = Graphics_getViewport(g);  // each pane draws in its part, in a scope that puts it back
    // The samples of a window longer than the buffer are not all in memory, so a text with the
    // limit takes the place of both the waveform and the analyses.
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
        const Graphics_ViewportScope part(g);
        // With analyses shown, the sound gets the half next to y2 and the analyses the half next
        // to y1: for a viewport from 0 to 600 that is 300 to 600 and 0 to 300. Without them the
        // sound fills the whole viewport.
        if (analysesShown)
            Graphics_setViewport(g, all.x1, all.x2, 0.5 * (all.y1 + all.y2), all.y2);
        Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_setColour(g, Graphics_WHITE);
        Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
        wave.draw(minimum, maximum);
    };
    soundPane();
    if (analysesShown) {
        const Graphics_ViewportScope part(g);
        Graphics_setViewport(g, all.x1, all.x2, all.y1, 0.5 * (all.y1 + all.y2));
        analyses.draw();
    }
    if (analyses.pulses.show) {
        const Graphics_ViewportScope part(g);
        // The scope inside soundPane has already restored the full viewport, so the sound's half
        // is set again.
        if (analysesShown)
            Graphics_setViewport(g, all.x1, all.x2, 0.5 * (all.y1 + all.y2), all.y2);
        analyses.drawPulses();
        // The waveform is drawn a second time so that it lies on top of the pulses.
        wave.draw(minimum, maximum);
    }
    long first, last;
    // The selection can change between any two drawings, so the items are brought up to date at
    // each one.
    const long n = selectedSamples(this, first, last);
    for (GuiWidget *item : {extractTimeFromZeroItem, extractPreserveTimesItem, extractWindowedItem})
        setSensitive(item, n > 0);
    for (GuiWidget *item : writeItems)
        setSensitive(item, n > 0);
    if (wave.sound) {
        // The same limit as in cut(): the item is greyed when all samples are selected.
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
    // y runs from 0 to 1 over the whole height and the analyses take the lower half, so 2y is the
    // position within it. With a view from 0 to 5000 Hz, a click at y 0.25 puts the cursor at 2500
    // Hz. The click then still goes on to the base class, which handles the time.
    if ((spectrogram.show || analyses.formant.show) && y < 0.5)
        spectrogram.cursor = spectrogram.viewFrom + 2.0 * y * (spectrogram.viewTo - spectrogram.viewFrom);
    return FunctionEditor::click(t, y, shift);
}

void SoundEditor::highlightSelection(double left, double right, double bottom, double top) {
    // With the spectrogram shown, only the upper half is highlighted. unhighlightSelection must
    // work out the same rectangle, or part of the highlight would stay on the screen.
    Graphics_highlight(*graphics, left, right, analyses.spectrogram.show ? 0.5 * (bottom + top) : bottom, top);
}

void SoundEditor::unhighlightSelection(double left, double right, double bottom, double top) {
    Graphics_unhighlight(*graphics, left, right, analyses.spectrogram.show ? 0.5 * (bottom + top) : bottom, top);
}

SoundEditor *SoundEditor_create(GuiWidget *parent, std::string_view title, Data *data) {
    Owned<SoundEditor> editor = Thing_new<SoundEditor>();
    // A borrowed pointer, valid while `editor` owns the object. Ownership moves into
    // FunctionEditor_openWindow below, so `me` is then replaced by its result, which is null on
    // failure.
    SoundEditor *me = editor.get();    // its own fields first; the window takes it below
    (void)me->wave.show(data, false);  // nothing to copy
    if (!me->wave.present())
        return Melder_errorNull("(SoundEditor_create:) Can only edit a Sound or a LongSound.");
    // The settings come first, so that the menus show them as they are.
    me->wave.takePreferences();
    me->analyses.takePreferences();
    // A code that the preferences file may hold out of range is clamped into the enumeration.
    me->publishWindowType = Sound_WINDOW(
        std::clamp(int(thePreferences.windowType), int(Sound_WINDOW::rectangular), int(Sound_WINDOW::kaiser2)));
    // A width that is zero, negative or not a number fails this comparison and becomes 1.0.
    me->publishRelativeWidth = thePreferences.relativeWidth > 0.0 ? thePreferences.relativeWidth : 1.0;
    me->publishPreserveTimes = thePreferences.preserveTimes != 0;
    computeExtremes(me);
    me = FunctionEditor_openWindow(std::move(editor), parent, title, static_cast<Function *>(data));
    if (!me)
        return nullptr;
    // A long recording opens on at most 30 s: one of 100 s that starts at 0 first shows 0 to 30 s.
    if (me->wave.longSound && me->windowEnd - me->windowStart > 30.0) {
        me->windowEnd = me->windowStart + 30.0;
        FunctionEditor_marksChanged(me);
    }
    return me;
}

void SoundEditor_prefs() {
    // The fields are registered under this prefix, the first as "SoundEditor.publish.windowType".
    // Values read from the file are not checked here; SoundEditor_create brings the window type
    // and the width into range when it uses them.
    const PreferenceGroup keys{"SoundEditor.publish."};
    keys.add("windowType", thePreferences.windowType);
    keys.add("relativeWidth", thePreferences.relativeWidth);
    keys.add("preserveTimes", thePreferences.preserveTimes);
}

// The clipboard remains the owner. The result is null while nothing has been cut or copied, and
// the next Cut or Copy can destroy the Sound, so callers must not hold on to the pointer.
Sound *SoundEditor_clipboard() {
    return theClipboard.get();
}
