/*
 * Adds signal-processing commands to the menus for Sound, Spectrum, VocalTract and LongSound
 * objects, along with a recognizer for one audio file type. Dialog values reach the workers by
 * position; the helper functions here test ranges or combinations of values first and return an
 * empty result or false with an error message when a test fails. Commands on several LongSounds
 * look up the selection when they run, not when they are registered. Many entries are placed by
 * the title of a neighbour, so the neighbour has to be registered earlier and its title must match
 * exactly.
 */
#include "speech/commands/SignalCommands.h"

#include "analysis/manipulation/ChangeGender.h"
#include "analysis/vocaltract/VocalTract.h"
#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "shell/ObjectList.h"
#include "sound/files/AudioFile.h"
#include "sound/files/LongSound.h"
#include "sound/files/RawFiles.h"
#include "sound/signal/Filters.h"
#include "sound/signal/Generators.h"
#include "speech/phase/SpectrumCepstrum.h"
#include "speech/phase/SpectrumPhase.h"
#include "speech/pitch/SPINET.h"
#include "speech/pitch/SoundToPitchShs.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"

#include <cmath>
#include <string>
#include <vector>

using namespace commands;

namespace {

/// The checks of the generators' time and frequency fields, each with its advice.
bool checkCreateFields(double startingTime, double finishingTime, double samplingFrequency) {
    // The sample count is rounded to the nearest whole number: 0.1 s at 22050 Hz gives
    // floor(2205.5) = 2205, and 0.00002 s gives floor(0.941) = 0. It stays a double so that an
    // enormous product can be compared with the maximum below without overflowing an integer.
    const double n = std::floor((finishingTime - startingTime) * samplingFrequency + 0.5);
    // Only selects the advice: with a start at 0 the user is told to move the finishing time,
    // otherwise moving the starting time is suggested as well.
    const bool fromZero = startingTime == 0.0;
    // Duration and frequency are tested before the count, because a reversed interval or a zero
    // frequency would also make n too small and the user would then read about missing samples
    // instead of the real cause.
    if (finishingTime <= startingTime)
        return Melder_error("{}{}",
                            finishingTime == startingTime ? "A Sound cannot have a duration of zero.\n"
                                                          : "A Sound cannot have a duration less than zero.\n",
                            fromZero ? "Please set the finishing time to something greater than 0 seconds."
                                     : "Please lower the starting time or raise the finishing time.");
    if (samplingFrequency <= 0.0)
        return Melder_error("A Sound cannot have a negative sampling frequency.\n"
                            "Please set the sampling frequency to something greater than zero, e.g. 44100 Hz.");
    // Written as a negation so that a count that is not a number is refused as well; n < 1.0 would
    // be false for it and let it through.
    if (!(n >= 1.0))
        return Melder_error("A Sound cannot have zero samples.\n{}",
                            fromZero ? "Please raise the finishing time."
                                     : "Please lower the starting time or raise the finishing time.");
    if (n > Sound_maximumNumberOfSamples)
        return Melder_error("A Sound cannot have {} samples; the maximum is {} samples.\n{}", Melder_bigInteger(n),
                            Melder_bigInteger(Sound_maximumNumberOfSamples),
                            fromZero ? "Please lower the finishing time or the sampling frequency."
                                     : "Please raise the starting time, lower the finishing time, or lower the "
                                       "sampling frequency.");
    return true;
}

// The three values arrive in the order that checkCreateFields and both create functions expect,
// directly after the name.
auto createFields() {
    return fields(real("Starting time (s)", "0.0"), real("Finishing time (s)", "0.1"),
                  positive("Sampling frequency (Hz)", "22050.0"));
}

// The first argument is the text of the Name field, which takes no part in the synthesis and is
// therefore left unnamed. The tests run from the general to the specific, and an empty result with
// an error message means that nothing is created.
Owned<Sound> createGammaTone(const std::string &, double startingTime, double finishingTime, double samplingFrequency,
                             long gamma, double frequency, double bandwidth, double initialPhase, double additionFactor,
                             bool scaleAmplitudes) {
    if (!checkCreateFields(startingTime, finishingTime, samplingFrequency))
        return nullptr;
    // The limit itself is excluded: at 22050 Hz a frequency of 11025 Hz is refused and 11024 Hz is
    // accepted. It can be tested only after checkCreateFields has made sure that the sampling
    // frequency is above zero.
    if (frequency >= samplingFrequency / 2.0)
        return Melder_error("Frequency cannot be larger than half the sampling frequency.\n"
                            "Please use a frequency smaller than {}.",
                            Melder_double(samplingFrequency / 2.0));
    // Zero is allowed for gamma and for the bandwidth; the dialog uses integer and real fields,
    // which admit negative numbers, so the lower bounds are enforced here.
    if (gamma < 0)
        return Melder_error("Gamma can not be negative.\nPlease use a positive or zero gamma.");
    if (bandwidth < 0.0)
        return Melder_error("Bandwidth can not be negative.\nPlease use a positive or zero bandwidth.");
    return Sound_createFromGammaTone(startingTime, finishingTime, samplingFrequency, gamma, frequency, bandwidth,
                                     initialPhase, additionFactor, scaleAmplitudes);
}

Owned<Sound> createShepardTone(const std::string &, double startingTime, double finishingTime, double samplingFrequency,
                               double lowestFrequency, long numberOfComponents, double frequencyChange,
                               double amplitudeRange, double octaveShiftFraction) {
    if (!checkCreateFields(startingTime, finishingTime, samplingFrequency))
        return nullptr;
    // A range of 0 dB passes. The dialog's real field would let a negative one in, so it is
    // stopped here, after the time and frequency tests have had their say.
    if (amplitudeRange < 0.0)
        return Melder_error("Amplitude range can not be negative.\nPlease use a positive or zero amplitude range.");
    return Sound_createShepardToneComplex(startingTime, finishingTime, samplingFrequency, lowestFrequency,
                                          numberOfComponents, frequencyChange, amplitudeRange, octaveShiftFraction);
}

// Returns an empty result without setting an error when the header does not match, which says "not
// this type" and not "failed to read".
Owned<Data> recognizeCmuAudioFile(std::string_view header, const MelderFile &file) {
    // The length is tested first, so that a short or empty header is turned down before its bytes
    // are indexed. The bytes are compared with the numbers 6 and 0, not with the digit characters.
    if (header.size() < 12 || header[0] != 6 || header[1] != 0)
        return nullptr;
    return Sound_readFromCmuAudioFile(file);
}

}  // namespace

void lirbo_Sound_addSignalActions() {
    // From here on, opening a file can lead to recognizeCmuAudioFile, which judges by the first
    // bytes of the content and not by the file name.
    Data_recognizeFileType(recognizeCmuAudioFile);

    const MenuRows newMenu("Objects", "New");
    // The Name field comes first and createFields second, followed by the fields specific to the
    // gamma-tone; createGammaTone lists its parameters in just this order, with several adjacent
    // doubles that the compiler cannot tell apart if two are swapped.
    newMenu.add("Create Sound from gamma-tone...", 1,
                create(dialog("Create a gamma-tone", help("Create Sound from gamma-tone..."), word("Name", "gammatone"),
                              createFields(), integer("Gamma", "4"), positive("Frequency (Hz)", "1000.0"),
                              real("Bandwidth (Hz)", "150.0"), real("Initial phase (radians)", "0.0"),
                              real("Addition factor", "0.0"), boolean("Scale amplitudes", true)),
                       createGammaTone));
    newMenu.add("Create Sound from Shepard tone...", 1,
                create(dialog("Create a Shepard tone", help("Create Sound from Shepard tone..."),
                              word("Name", "shepardTone"), createFields(), positive("Lowest frequency (Hz)", "4.863"),
                              natural("Number of components", "10"), real("Frequency change (semitones/s)", "4.0"),
                              real("Amplitude range (dB)", "30.0"), real("Octave shift fraction ([0,1))", "0.0")),
                       createShepardTone));

    const MenuRows readMenu("Objects", "Read");
    // The two raw readers differ only in the flag after 16: true for Little Endian, false for Big
    // Endian. No dialog asks for the remaining values, so they are fixed in the calls.
    readMenu.add("Read Sound from raw 16-bit Little Endian file...", 0,
                 readFile("Read Sound from raw Little Endian file", [](const MelderFile &file) {
                     return Sound_readFromRawFile(file, nullptr, 16, true, false, 0, 16000.0);
                 }));
    readMenu.add("Read Sound from raw 16-bit Big Endian file...", 0,
                 readFile("Read Sound from raw 16-bit Big Endian file...", [](const MelderFile &file) {
                     return Sound_readFromRawFile(file, nullptr, 16, false, false, 0, 16000.0);
                 }));

    const ActionRows sounds{{&classSound, 0}}, one{{&classSound, 1}};
    // Placed after "To Pitch (cc)...", an entry that is not registered in this function and must
    // exist by the time it runs. The SPINET entry in turn follows this one.
    sounds.add("To Pitch (shs)...", 1,
               convertEach<Sound>(dialog("Sound: To Pitch (shs)", help("Sound: To Pitch (shs)..."),
                                         settingsFields<ShsPitchSettings>()),
                                  withSettings<ShsPitchSettings>(Sound_to_Pitch_shs)),
               "To Pitch (cc)...");
    sounds.add("To Pitch (SPINET)...", 1,
               convertEach<Sound>(
                   dialog("Sound: To SPINET", help("Sound: To SPINET..."), settingsFields<SpinetPitchSettings>()),
                   withSettings<SpinetPitchSettings>(Sound_to_Pitch_SPINET)),
               "To Pitch (shs)...");
    sounds.add(
        "Filter (gammatone)...", 1,
        convertEach<Sound>(dialog("Sound: Filter (gammatone)", help("Sound: Filter (gammatone)..."),
                                  positive("Centre frequency (Hz)", "1000.0"), positive("Bandwidth (Hz)", "150.0")),
                           [](const Sound &me, double frequency, double bandwidth) -> Owned<Sound> {
                               auto thee = Sound_filterByGammaToneFilter4(me, frequency, bandwidth);
                               // A failed filter may or may not have left a message. The general
                               // one is added only when none is pending, so that a more specific
                               // explanation is not buried under it.
                               if (!thee && Melder_getError().empty())
                                   return Melder_error("Sound: Filter (gammatone): not performed.");
                               return thee;
                           }));
    sounds.add("Change gender...", 1,
               convertEach<Sound>(
                   dialog("Sound: Change gender", help("Sound: Change gender..."),
                          label("", "Pitch measurement parameters"), positive("Pitch floor (Hz)", "75.0"),
                          positive("Pitch ceiling (Hz)", "600.0"), label("", "Modification parameters"),
                          positive("Formant shift ratio", "1.2"), real("New pitch median (Hz)", "0.0 (=no change)"),
                          real("Pitch range factor", "1.0 (=no change)"), positive("Duration factor", "1.0")),
                   [](const Sound &me, double floor, double ceiling, double ratio, double median, double range,
                      double duration) -> Owned<Sound> {
                       // The negated comparison refuses equal values too: a floor and ceiling of
                       // 75 Hz leave no range in which to search for pitch. The dialog can check
                       // that each is positive, but not how they relate.
                       if (!(floor < ceiling))
                           return Melder_error("Maximum pitch should be greater than minimum pitch.");
                       return Sound_changeGender(me, floor, ceiling, ratio, median, range, duration);
                   }));
    // Shares its title with the Sound entry but appears for one Sound together with one Pitch. As
    // the pitch contour is already supplied, the dialog has no ceiling field and no comparison of
    // floor and ceiling is needed.
    ActionRows{{&classSound, 1}, {&classPitch, 1}}.add(
        "Change gender...", 0,
        convertPair<Sound, Pitch>(dialog("Sound & Pitch: Change gender", help("Sound & Pitch: Change gender..."),
                                         positive("Minimum pitch (Hz)", "75.0"), positive("Formant shift ratio", "1.2"),
                                         real("New pitch median (Hz)", "0.0 (=no change)"),
                                         real("Pitch range factor", "1.0 (=no change)"),
                                         positive("Duration factor", "1.0")),
                                  Sound_and_Pitch_changeGender));
    // The raw writer takes the byte-order flag before the 16, whereas the raw reader above takes
    // it after. Since bool and integer convert to each other, copying the argument order from one
    // call to the other need not raise a compiler error. One file holds one Sound, hence the rows
    // with count 1.
    one.add("Write to raw 16-bit Big Endian file...", 0,
            writeFile<Sound>("Sound: Write to raw 16-bit Big Endian file", "raw",
                             [](const Sound &me, const MelderFile &file) {
                                 return Sound_writeToRawFile(me, file, nullptr, false, 16, false);
                             }));
    one.add("Write to raw 16-bit Little Endian file...", 0,
            writeFile<Sound>("Sound: Write to raw 16-bit Little Endian file", "raw",
                             [](const Sound &me, const MelderFile &file) {
                                 return Sound_writeToRawFile(me, file, nullptr, true, 16, false);
                             }));
}

void lirbo_Spectrum_addPhaseActions() {
    // Multiplication combines two spectra into one result and so has rows of its own with count 2;
    // the other entries work on each selected Spectrum.
    const ActionRows spectra{{&classSpectrum, 0}}, two{{&classSpectrum, 2}};
    // The neighbours named as positions here, such as "Draw (log freq)..." and "Formula...", are
    // not registered in this function, so the commands that own them have to be added before it is
    // called.
    spectra.add("Draw phases...", 1,
                drawEach<Spectrum>(dialog("Spectrum: Draw phases", help("Spectrum: Draw phases..."),
                                          real("From frequency (Hz)", "0.0"), real("To frequency (Hz)", "0.0"),
                                          real("Minimum phase (dB/Hz)", "0.0 (= auto)"),
                                          real("Maximum phase (dB/Hz)", "0.0 (= auto)"), boolean("Unwrap", true),
                                          boolean("Garnish", true)),
                                   Spectrum_drawPhases),
                "Draw (log freq)...");
    spectra.add("Conjugate", hidden(1), modifyEach<Spectrum>(Spectrum_conjugate), "Formula...");
    two.add("Multiply", hidden(), convertTwo<Spectrum>(Spectra_multiply), "To Sound (fft)");
    spectra.add("To Matrix (unwrap)", 0, convertEach<Spectrum>(Spectrum_unwrapPhases), "To Matrix");
    spectra.add("To Cepstrum", 0, convertEach<Spectrum>(Spectrum_to_Cepstrum), "To Spectrogram");
}

void lirbo_VocalTract_addActions() {
    // The length is the extent of the object's x domain, which is in metres: a tract running from
    // 0 to 0.17 is reported as 0.17 m.
    ActionRows{{&classVocalTract, 1}}.add(
        "Get length", 0, query<VocalTract>([](const VocalTract &me) { return me.xmax - me.xmin; }, "m"), "Draw");
}

namespace {

// Collects the selected Sounds and LongSounds in the order of the object list, which is thus the
// order in which they are handed over for appending, whatever the order in which they were
// clicked. The pointers are borrowed: the list keeps ownership, and the vector is not kept after
// the call.
bool appendSelection(const MelderFile &file) {
    std::vector<Sampled *> items;
    // Objects are numbered from 1, so the last number is included.
    for (long i = 1; i <= lirbo_numberOfObjects(); i++) {
        ObjectEntry &entry = lirbo_object(i);
        // The class test must come before the cast below, because static_cast does not check
        // anything: an object of an unrelated class would be treated as a Sampled without warning.
        if (entry.selected && (Thing_member(*entry.object, classSound) || Thing_member(*entry.object, classLongSound)))
            items.push_back(static_cast<Sampled *>(entry.object.get()));
    }
    return LongSounds_appendToFile(items, file);
}

// Makes one handle per file format from the same steps. The type is captured by value, because the
// lambda runs long after this function has returned, and the selection is read at that moment.
CommandHandle stereoWriter(const char *title, const char *extension, int audioFileType) {
    return fileWriter(title, extension, [audioFileType](const MelderFile &file) -> bool {
        const std::vector<long> two = selected<LongSound>();
        // The count is verified before two[0] and two[1] are used, so this does not depend on the
        // rows having been registered with count 2. The first selected object is passed first and
        // the second one second.
        if (two.size() != 2)
            return Melder_error("Select two LongSound objects.");
        return LongSounds_writeToStereoAudioFile16(objectAt<LongSound>(two[0]), objectAt<LongSound>(two[1]),
                                                   audioFileType, file);
    });
}

}  // namespace

void lirbo_LongSound_addFileActions() {
    // One handle serves the three rows below, which cover selections of LongSounds alone, of
    // Sounds alone and of both together. appendSelection accepts either class, so it needs no
    // variant for each.
    static const CommandHandle append = fileReader("LongSound: Append to existing sound file", appendSelection);
    ActionRows{{&classLongSound, 0}}.add("Append to existing sound file...", 0, append);
    ActionRows{{&classSound, 0}}.add("Append to existing sound file...", 0, append);
    ActionRows{{&classLongSound, 0}, {&classSound, 0}}.add("Append to existing sound file...", 0, append);
    const ActionRows two{{&classLongSound, 2}};
    // The stereo entries form a chain that starts at "Write to NIST file...": AIFF, AIFC, WAV,
    // NeXt/Sun, NIST. Keep this order, and note that the position text repeats the entry title
    // ("NeXt/Sun"), not the window title, which is spelled "NeXT/Sun".
    two.add("Write to stereo AIFF file...", 1, stereoWriter("LongSound: Write to AIFF file", "aiff", Melder_AIFF),
            "Write to NIST file...");
    two.add("Write to stereo AIFC file...", 1, stereoWriter("LongSound: Write to AIFC file", "aifc", Melder_AIFC),
            "Write to stereo AIFF file...");
    two.add("Write to stereo WAV file...", 1, stereoWriter("LongSound: Write to WAV file", "wav", Melder_WAV),
            "Write to stereo AIFC file...");
    two.add("Write to stereo NeXt/Sun file...", 1,
            stereoWriter("LongSound: Write to NeXT/Sun file", "au", Melder_NEXT_SUN), "Write to stereo WAV file...");
    two.add("Write to stereo NIST file...", 1, stereoWriter("LongSound: Write to NIST file", "nist", Melder_NIST),
            "Write to stereo NeXt/Sun file...");
}
