/*
 * Registers the sound commands of the New, Read, Goodies and Preferences menus and the rows for
 * selected Sounds: writing, playing, drawing, queries, changes in place and new objects. A command
 * pairs a dialog with a function that takes the fields' values in order; the public functions near
 * the end put the commands in the menus. Failures are reported with Melder_error and a false or
 * null result. New objects go through lirbo_newObject, after which lirbo_updateSelection is
 * called. Two kinds of state outlast a single step: the audio asynchronicity, which
 * SoundsOneAfterAnother lowers for a while, and the handles cached for the writers and the
 * tutorial.
 */
#include "fon/SoundCommands.h"

#include "analysis/manipulation/BandModulation.h"
#include "analysis/manipulation/ChangeGender.h"
#include "analysis/spectrum/SpectralFiltering.h"
#include "editors/SoundEditor.h"
#include "editors/SpectrumEditor.h"
#include "fon/MatrixCommands.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "sound/MatrixFormula.h"
#include "sound/Sound.h"
#include "sound/SoundDraw.h"
#include "sound/SoundEditing.h"
#include "sound/audio/SoundAudio.h"
#include "sound/files/AudioFile.h"
#include "sound/files/LongSound.h"
#include "sound/files/SoundFiles.h"
#include "sound/signal/Convolution.h"
#include "sound/signal/Filters.h"
#include "sound/signal/Resample.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace commands;

// Takes over an object that an editor publishes, adds it to the list and, if it is a spectral
// slice, opens it in a SpectrumEditor straight away. The "Edit" command installs this function as
// a SoundEditor's publish callback. It returns nothing to its caller, so errors from adding the
// object or installing the editor are flushed here.
void lirbo_Sound_publishFromEditor(Editor &, Owned<Data> object) {
    if (!lirbo_newObject(std::move(object)))
        return Melder_flushError();
    lirbo_updateSelection();
    // The scan comes after lirbo_updateSelection because it goes by the `selected` flags.
    // Positions in the list count from 1, so the last one is included.
    for (long i = 1; i <= lirbo_numberOfObjects(); i++) {
        ObjectEntry &entry = lirbo_object(i);
        // An entry must be selected, be a Spectrum and be named exactly "slice". The class test
        // also has to come before the static_cast below, which does no checking of its own. A
        // Spectrum published under another name is listed but not opened.
        if (!entry.selected || !Thing_member(*entry.object, classSpectrum) || entry.object->name != "slice")
            continue;
        SpectrumEditor *editor =
            SpectrumEditor_create(Commands_dialogParent(), entry.fullName, static_cast<Spectrum &>(*entry.object));
        // Without an editor there is nothing to install; the published object stays in the list.
        if (!editor)
            return;
        // `i` ties the editor to the position of its object in the list, so it must be the
        // position at which the entry was found.
        if (!lirbo_installEditor(editor, i))
            return Melder_flushError();
    }
}

// Makes several Sounds play in turn. With fully asynchronous playing, a second Sound could be
// started while the first still sounds, so with more than one object selected the limit is lowered
// to interruptable for the lifetime of this object. With one object selected, or with a lower
// limit already set, nothing changes and `lowered_` is false.
SoundsOneAfterAnother::SoundsOneAfterAnother()
    : lowered_(lirbo_totalSelection() > 1 && MelderAudio_getMaximumAsynchronicity() >= MelderAudio_ASYNCHRONOUS) {
    if (lowered_)
        MelderAudio_setMaximumAsynchronicity(MelderAudio_INTERRUPTABLE);
}

// Puts back a constant and not a remembered value, which suffices because the constructor lowers
// the limit just when it stood at the asynchronous level. Without the test of `lowered_`, a limit
// that the user had set lower would be raised here.
SoundsOneAfterAnother::~SoundsOneAfterAnother() {
    if (lowered_)
        MelderAudio_setMaximumAsynchronicity(MelderAudio_ASYNCHRONOUS);
}

namespace {

// Creating

/// The second line of a refusal: what to change, which depends on whether the sound was to start at 0.
Failure refuseSound(const char *why, const char *fromZero, const char *otherwise, bool startsAtZero) {
    // Two calls leave two lines, first the reason and then the advice. The texts are passed as
    // arguments to "{}" so that they are not themselves read as format strings.
    Melder_error("{}", why);
    return Melder_error("{}", startsAtZero ? fromZero : otherwise);
}

/// Whether a Sound of this domain and sampling frequency can be made; false with the reason and what to change.
bool canMakeSound(double startingTime, double finishingTime, double samplingFrequency) {
    // An exact comparison, used just to choose the advice: a sound that starts at 0 is told to
    // change its finishing time, while another may also change its starting time.
    const bool fromZero = startingTime == 0.0;
    // Rounds to the nearest whole number: 1 s at 22050 Hz gives 22050, and 0.25 s at 10 Hz gives
    // 2.5, which becomes 3. The count stays a double so that a huge value can be compared with the
    // maximum before it is converted to an integer. createSound repeats this formula, and the two
    // must round alike.
    const double numberOfSamples = std::floor((finishingTime - startingTime) * samplingFrequency + 0.5);
    constexpr const char *lowerOrRaise = "Please lower the starting time or raise the finishing time.";
    // A duration of exactly zero is tested before the general case, so that it gets a message of
    // its own.
    if (finishingTime == startingTime)
        return refuseSound("A Sound cannot have a duration of zero.",
                           "Please set the finishing time to something greater than 0 seconds.", lowerOrRaise,
                           fromZero);
    // Written as a negation on purpose: any comparison with NaN is false, so an undefined time is
    // refused here, while `finishingTime < startingTime` would let it through. The tests of the
    // frequency and of the lower sample limit work the same way.
    if (!(finishingTime > startingTime))
        return refuseSound("A Sound cannot have a duration less than zero.",
                           "Please set the finishing time to something greater than 0 seconds.", lowerOrRaise,
                           fromZero);
    constexpr const char *positiveFrequency =
        "Please set the sampling frequency to something greater than zero, e.g. 44100 Hz.";
    if (!(samplingFrequency > 0.0))
        return refuseSound("A Sound cannot have a negative sampling frequency.", positiveFrequency, positiveFrequency,
                           fromZero);
    // A positive duration can still be too short for one sample: 0.00001 s at 22050 Hz gives
    // 0.2205, and adding 0.5 and rounding down leaves 0.
    if (!(numberOfSamples >= 1.0))
        return refuseSound("A Sound cannot have zero samples.", "Please raise the finishing time.", lowerOrRaise,
                           fromZero);
    // The upper limit comes last, when the count is known to be at least 1. It also stops an
    // infinite count, and it keeps the conversion to long in createSound within range.
    if (numberOfSamples > Sound_maximumNumberOfSamples) {
        Melder_error("A Sound cannot have {} samples; the maximum is {} samples (or less, depending on your "
                     "computer's memory).",
                     Melder_bigInteger(numberOfSamples), Melder_bigInteger(Sound_maximumNumberOfSamples));
        return Melder_error("{}", fromZero ? "Please lower the finishing time or the sampling frequency."
                                           : "Please raise the starting time, lower the finishing time, or lower the "
                                             "sampling frequency.");
    }
    return true;
}

// Makes the Sound in three steps: test the request, allocate, and let the formula fill the
// samples. The caller owns the result. Null means that a step failed; a Sound that was already
// allocated is then destroyed on return, so a half-filled one never gets out.
Owned<Sound> createSound(double startingTime, double finishingTime, double samplingFrequency,
                         const std::string &formula) {
    if (!canMakeSound(startingTime, finishingTime, samplingFrequency))
        return nullptr;
    const bool fromZero = startingTime == 0.0;
    const double numberOfSamples = std::floor((finishingTime - startingTime) * samplingFrequency + 0.5);
    // canMakeSound has already bounded this value, and it is whole after the rounding above, so
    // the conversion to long loses nothing.
    const long n = NUMtruncate(numberOfSamples);
    // For 0 to 0.25 s at 10 Hz, n is 3 and dx is 0.1, so the samples span 0.2 s; the first lies at
    // 0.5 * (0.25 - 0.2) = 0.025 s and the last at 0.225 s, equally far from both ends. When the
    // duration is a whole number of periods, the first sample lies half a period after the start.
    const double dx = 1.0 / samplingFrequency;
    // The samples lie centred in the time domain.
    Owned<Sound> me = Sound_create(startingTime, finishingTime, n, dx,
                                   startingTime + 0.5 * ((finishingTime - startingTime) - double(n - 1) * dx));
    if (!me) {
        // A lack of memory is recognised by the word "memory" in the error text, so rewording that
        // message would change which branch is taken. Any other failure keeps the message it came
        // with.
        if (Melder_getError().find("memory") == std::string::npos)
            return nullptr;
        // The general message is cleared first, so that the user reads just the two lines below:
        // how many samples were asked for and what to change.
        Melder_clearError();
        Melder_error("There is not enough memory to create a Sound that contains {} samples.",
                     Melder_bigInteger(numberOfSamples));
        return Melder_error("{}", fromZero ? "You could lower the finishing time or the sampling frequency and try "
                                             "again."
                                           : "You could raise the starting time or lower the finishing time or the "
                                             "sampling frequency, and try again.");
    }
    // The second test catches an error that is still pending although Matrix_formula returned
    // true. The advice is added after the message about the formula itself.
    if (!Matrix_formula(*me, formula, nullptr) || Melder_hasError())
        return Melder_error("Please correct the formula.");
    return me;
}

CommandHandle recordFixedTime() {
    return withDialog(
        dialog("Record Sound", noHelp(), radio("Input source", 1, {"Microphone", "Line", "Digital"}),
               real("Gain (0-1)", "0.1"), real("Balance (0-1)", "0.5"),
               radioText("Sampling frequency", 1, {"11025", "22050", "44100"}), positive("Duration (seconds)", "1.0")),
        [](long inputSource, double gain, double balance, const std::string &samplingFrequency, double duration) {
            // The input source is passed on as the button number, counting from 1. The sampling
            // frequency arrives as the text of its button, because the field is a radioText, and
            // atof turns "22050" into 22050.
            if (!lirbo_newObject(
                    Sound_record(int(inputSource), gain, balance, std::atof(samplingFrequency.c_str()), duration)))
                return false;
            // The comma operator runs lirbo_updateSelection and then yields true, the sign of
            // success. Other commands in this code end in the same way.
            return lirbo_updateSelection(), true;
        });
}

// Reading

bool readTwoSounds(const MelderFile &file) {
    Owned<Sound> left, right;
    // The left Sound is listed before the right one, which fixes their order in the list. The ||
    // stops at the first failure, so nothing is added after a failed read.
    if (!Sound_read2FromSoundFile(file, left, right) || !lirbo_newObject(std::move(left), "left"))
        return false;
    // `right` may still be null after a successful read; then the left Sound alone is listed, and
    // that counts as success. If adding the right Sound fails, the left one is not taken back.
    if (right && !lirbo_newObject(std::move(right), "right"))
        return false;
    return lirbo_updateSelection(), true;
}

// Writing

constexpr std::array<const char *, 6> writerTitles = {"",
                                                      "Write to AIFF file",
                                                      "Write to AIFC file",
                                                      "Write to WAV file",
                                                      "Write to NeXT/Sun file",
                                                      "Write to NIST file"};
// Indexed by audio file type, like writerTitles, with an empty entry 0. Both tables must follow
// the order of the file type constants, so a new type needs an entry in each at the same place.
constexpr std::array<const char *, 6> extensions = {"", "aiff", "aifc", "wav", "au", "nist"};

// Collects the selected Sounds and LongSounds in list order and hands them over to be written as
// one file. The pointers are borrowed, and the object list goes on owning what they point to. The
// two classes are treated alike through their common base Sampled, which is why a mixed selection
// works.
bool writeConcatenation(const MelderFile &file, int audioFileType) {
    std::vector<Sampled *> items;
    for (long i = 1; i <= lirbo_numberOfObjects(); i++) {
        ObjectEntry &entry = lirbo_object(i);
        if (entry.selected && (Thing_member(*entry.object, classSound) || Thing_member(*entry.object, classLongSound)))
            items.push_back(static_cast<Sampled *>(entry.object.get()));
    }
    return LongSound_concatenate(items, file, audioFileType);
}

CommandHandle stereoWriter(int audioFileType) {
    // The + 9 skips "Write to ", which is nine characters long, so "Write to WAV file" leaves "WAV
    // file" and the title becomes "Write to stereo WAV file". An entry in writerTitles that began
    // differently would give a garbled title here.
    const std::string title = std::string("Write to stereo ") + (writerTitles[size_t(audioFileType)] + 9);
    return fileWriter(title, extensions[size_t(audioFileType)], [audioFileType](const MelderFile &file) {
        // The selection is looked up when the command runs, not when the row is made. The first
        // selected Sound becomes the left channel and the second the right one, so their order in
        // the list decides which is which.
        const std::vector<long> two = selected<Sound>();
        // The rows that use this writer are registered for two Sounds; the assertion guards the
        // indexing of two[0] and two[1] should it ever be used elsewhere.
        Melder_assert(two.size() == 2);
        const Sound &right = objectAt<Sound>(two[1]);
        return Sounds_writeToAudioFile16(objectAt<Sound>(two[0]), &right, file, audioFileType);
    });
}

void addWriteActions() {
    // The number after the class tells for how many selected Sounds a row is meant: 0 for any
    // number, 1 for a single Sound, 2 for a pair. The writers for one Sound take a single object,
    // and the stereo writers need one Sound for each channel.
    const ActionRows sounds{{&classSound, 0}}, one{{&classSound, 1}}, two{{&classSound, 2}};
    sounds.add("Write to WAV file...", 0, lirbo_Sound_concatenatingWriter(Melder_WAV));
    sounds.add("Write to AIFF file...", 0, lirbo_Sound_concatenatingWriter(Melder_AIFF));
    sounds.add("Write to AIFC file...", 0, lirbo_Sound_concatenatingWriter(Melder_AIFC));
    sounds.add("Write to Next/Sun file...", 0, lirbo_Sound_concatenatingWriter(Melder_NEXT_SUN));
    // A second, hidden title for the row above it. Both get the same handle from
    // lirbo_Sound_concatenatingWriter, so they cannot come to behave differently.
    sounds.add("Write to Sun audio file...", hidden(), lirbo_Sound_concatenatingWriter(Melder_NEXT_SUN));
    sounds.add("Write to NIST file...", 0, lirbo_Sound_concatenatingWriter(Melder_NIST));
    one.add("Write to Kay sound file...", 0, writeFile<Sound>("Write to Kay sound file", "kay", Sound_writeToKayFile));
    one.add("Write to Sesam file...", hidden(), writeFile<Sound>("Write to Sesam file", "sdf", Sound_writeToSesamFile));
    one.add("Write to raw 8-bit signed file...", hidden(),
            writeFile<Sound>("Write to raw 8-bit signed sound file", "8sig", Sound_writeToRaw8bitSignedFile));
    one.add("Write to raw 8-bit unsigned file...", hidden(),
            writeFile<Sound>("Write to raw 8-bit unsigned sound file", "8uns", Sound_writeToRaw8bitUnsignedFile));
    two.add("Write to stereo WAV file...", 0, stereoWriter(Melder_WAV));
    two.add("Write to stereo AIFF file...", 0, stereoWriter(Melder_AIFF));
    two.add("Write to stereo AIFC file...", 0, stereoWriter(Melder_AIFC));
    two.add("Write to stereo Next/Sun file...", 0, stereoWriter(Melder_NEXT_SUN));
    two.add("Write to stereo NIST file...", 0, stereoWriter(Melder_NIST));
}

// Help, playing, drawing

constexpr std::array<const char *, 4> drawingMethods = {"curve", "bars", "poles", "speckles"};

CommandHandle draw() {
    CommandHandle current = drawEach<Sound>(
        dialog("Sound: Draw", noHelp(), real("left Time range (s)", "0.0"), real("right Time range", "0.0 (= all)"),
               real("left Vertical range", "0.0"), real("right Vertical range", "0.0 (= auto)"),
               boolean("Garnish", true), label("", ""),
               optionMenu("Drawing method", 1, {"curve", "bars", "poles", "speckles"})),
        [](const Sound &me, Graphics &g, double tmin, double tmax, double minimum, double maximum, bool garnish,
           long method) {
            // The option menu counts from 1 and the table from 0, so the default 1 picks "curve".
            // The options in the dialog and the entries of drawingMethods must be the same words
            // in the same order.
            Sound_draw(me, g, tmin, tmax, minimum, maximum, garnish, drawingMethods[size_t(method - 1)]);
        });
    // Scripts written before there was a drawing method give five values.
    CommandHandle older =
        drawEach<Sound>(dialog("Sound: Draw", noHelp(), real("left Time range (s)", "0.0"),
                               real("right Time range", "0.0 (= all)"), real("left Vertical range", "0.0"),
                               real("right Vertical range", "0.0 (= auto)"), boolean("Garnish", true)),
                        [](const Sound &me, Graphics &g, double tmin, double tmax, double minimum, double maximum,
                           bool garnish) { Sound_draw(me, g, tmin, tmax, minimum, maximum, garnish, "curve"); });
    // The current form with six values comes first, the older one with five second. The older form
    // fixes the method at "curve", which is also the default of the current one, so an old script
    // draws what a new user gets without touching the menu.
    return withFallback(std::move(current), std::move(older));
}

CommandHandle play() {
    return plain([] {
        // This has to be a named variable. It lives until the lambda returns, so the lowered limit
        // holds for all the Sounds in the loop; an unnamed temporary would be destroyed at the end
        // of this statement, before the first Sound is played.
        SoundsOneAfterAnother oneAfterAnother;
        for (long position : selected<Sound>())
            Sound_play(objectAt<Sound>(position));
        return lirbo_updateSelection(), true;
    });
}

void addPlayAndDrawActions() {
    const ActionRows sounds{{&classSound, 0}};
    sounds.add("Sound help", 0, helpPage("Sound"));
    const ActionRows oneSound{{&classSound, 1}};
    // Offered for one Sound, although the body is written as a loop over the selection. A failed
    // installation ends the command with false, before the callback is set.
    oneSound.add("Edit", 0, plain([] {
                     for (long position : selected<Sound>()) {
                         Editor *editor = SoundEditor_create(Commands_dialogParent(), lirbo_object(position).fullName,
                                                             &objectAt<Sound>(position));
                         if (!lirbo_installEditor(editor, position))
                             return false;
                         // after the shell's callbacks: a spectral slice opens in its own editor
                         Editor_setPublishCallback(editor, lirbo_Sound_publishFromEditor);
                     }
                     return lirbo_updateSelection(), true;
                 }));
    sounds.add("Play", 0, play());
    sounds.add("Draw...", 0, draw());
}

// Queries

std::vector<std::string> valueInterpolations() {
    // The order of the names matters, since the query passes on the button number minus 1:
    // "Nearest" is 0 and "Sinc70" is 3. The list for peaks below differs in its first two names,
    // because reading a value between samples and refining the place of a peak are different
    // tasks; "Sinc70" has the same place in both.
    return {"Nearest", "Linear", "Cubic", "Sinc70", "Sinc700"};
}
std::vector<std::string> peakInterpolations() {
    return {"None", "Parabolic", "Cubic", "Sinc70", "Sinc700"};
}

/// An extremum query: the time range and the peak interpolation, default Sinc70.
template <class W>
CommandHandle extremumQuery(const char *title, W worker, const char *unit) {
    // The title plus "..." gives the name of the help page, so "Sound: Get minimum" opens "Sound:
    // Get minimum...".
    return query<Sound>(
        dialog(title, help(std::string(title) + "..."), real("left Time range (s)", "0.0"),
               real("right Time range (s)", "0.0 (= all)"), radio("Interpolation", 4, peakInterpolations())),
        [worker](const Sound &me, double tmin, double tmax, long interpolation) {
            // The default button 4, Sinc70, reaches the worker as 3. The worker is captured by
            // value, because the handle outlives the call of this template.
            return worker(me, tmin, tmax, interpolation - 1);
        },
        unit);
}

/// A statistic over a time range.
template <class W>
CommandHandle rangeQuery(const char *title, W worker, const char *unit) {
    // The two fields match the worker's two parameters after the Sound, so it is passed on without
    // a lambda in between.
    return query<Sound>(dialog(title, help(std::string(title) + "..."), real("left Time range (s)", "0.0"),
                               real("right Time range (s)", "0.0 (= all)")),
                        worker, unit);
}

// These rows are meant for one selected Sound, since a query reports one value. Where a query is
// known under several titles, one handle is made and shared, so that the hidden titles give the
// same answer as the visible one.
void addQueryActions() {
    const ActionRows one{{&classSound, 1}};
    one.header("Query -          ");
    // Adds its own rows at this point, so the call must stay between the "Query" header and the
    // "Time sampling" header to keep them in this group.
    lirbo_addTimeDomainQueries(classSound);
    one.header("Time sampling", 1);
    one.add("Get number of samples", 2, query<Sound>([](const Sound &me) { return me.nx; }, " samples"));
    const CommandHandle period = query<Sound>([](const Sound &me) { return me.dx; }, "seconds");
    one.add("Get sampling period", 2, period);
    one.add("Get sample duration", hidden(2), period);
    one.add("Get sample period", hidden(2), period);
    // A Sound stores its sampling period `dx`, so the frequency is worked out as 1/dx: a period of
    // 0.0001 s is reported as 10000 Hertz.
    const CommandHandle frequency = query<Sound>([](const Sound &me) { return 1.0 / me.dx; }, "Hertz");
    one.add("Get sampling frequency", 2, frequency);
    one.add("Get sample rate", hidden(2), frequency);
    one.header("-- get time discretization --", 2);
    // The sample number is not compared with `nx` here, unlike in "Get value at sample number...",
    // because just a time is worked out and no sample is read.
    const CommandHandle timeFromSample = query<Sound>(
        dialog("Get time from sample number", help("Get time from sample number..."), integer("Sample number", "100")),
        [](const Sound &me, long sample) { return Sampled_getXFromIndex(me, double(sample)); }, "seconds");
    one.add("Get time from sample number...", 2, timeFromSample);
    one.add("Get time from index...", hidden(2), timeFromSample);
    const CommandHandle sampleFromTime = query<Sound>(
        dialog("Get sample number from time", help("Get sample number from time..."), real("Time (s)", "0.5")),
        Sampled_getIndexFromX);
    one.add("Get sample number from time...", 2, sampleFromTime);
    one.add("Get index from time...", hidden(2), sampleFromTime);

    one.header("-- get content --", 1);
    one.add("Get value at time...", 1,
            query<Sound>(
                dialog("Sound: Get value at time", help("Sound: Get value at time..."), real("Time (s)", "0.5"),
                       radio("Interpolation", 4, valueInterpolations())),
                [](const Sound &me, double time, long interpolation) {
                    // Button numbers start at 1 and interpolation codes at 0, so "Nearest" is
                    // passed as 0 and the default, "Sinc70", as 3.
                    return Vector_getValueAtX(me, time, interpolation - 1);
                },
                "Pascal"));
    const CommandHandle valueAtSample = query<Sound>(
        dialog("Sound: Get value at sample number", help("Sound: Get value at sample number..."),
               integer("Sample number", "100")),
        [](const Sound &me, long sample) {
            // Samples are numbered from 1 to nx, and the field accepts any integer, so the bounds
            // are tested before z is read. In a Sound of 100 samples, 100 gives a value, while 0
            // and 101 give NUMundefined, which is a result and not an error.
            return sample < 1 || sample > me.nx ? NUMundefined : double(me.z[1][sample]);
        },
        "Pascal");
    one.add("Get value at sample number...", 1, valueAtSample);
    one.add("Get value at index...", hidden(1), valueAtSample);

    one.header("-- get shape --", 1);
    one.add("Get minimum...", 1, extremumQuery("Sound: Get minimum", Vector_getMinimum, "Pascal"));
    one.add("Get time of minimum...", 1, extremumQuery("Sound: Get time of minimum", Vector_getXOfMinimum, "seconds"));
    one.add("Get maximum...", 1, extremumQuery("Sound: Get maximum", Vector_getMaximum, "Pascal"));
    one.add("Get time of maximum...", 1, extremumQuery("Sound: Get time of maximum", Vector_getXOfMaximum, "seconds"));
    one.add("Get absolute extremum...", 1,
            extremumQuery("Sound: Get absolute extremum", Vector_getAbsoluteExtremum, "Pascal"));
    one.add("Get nearest zero crossing...", 1,
            query<Sound>(dialog("Sound: Get nearest zero crossing", help("Sound: Get nearest zero crossing..."),
                                real("Time (s)", "0.5")),
                         Sound_getNearestZeroCrossing, "seconds"));

    one.header("-- get statistics --", 1);
    // Each statistic takes a start and an end time; leaving the end at its default of 0 asks for
    // the whole Sound, as the dialog says.
    one.add("Get mean...", 1, rangeQuery("Sound: Get mean", Vector_getMean, "Pascal"));
    one.add("Get root-mean-square...", 1,
            rangeQuery("Sound: Get root-mean-square", Vector_getRootMeanSquare, "Pascal"));
    one.add("Get standard deviation...", 1,
            rangeQuery("Sound: Get standard deviation", Vector_getStandardDeviation, "Pascal"));
    one.header("-- get energy --", 1);
    // Energy adds up the squared pressure over time, hence "Pa2 sec", while power is the same
    // quantity averaged over the duration, hence "Pa2". Repeating a sound doubles its energy and
    // leaves its power unchanged.
    one.add("Get energy...", 1, rangeQuery("Sound: Get energy", Vector_getEnergy, "Pa2 sec"));
    one.add("Get power...", 1, rangeQuery("Sound: Get power", Vector_getPower, "Pa2"));
    one.header("-- get energy in air --", 1);
    // The three queries in air have no dialog, so they take the Sound as a whole and not a time
    // range.
    one.add("Get energy in air", 1, query(Sound_getEnergyInAir, "Joule/m2"));
    one.add("Get power in air", 1, query(Sound_getPowerInAir, "Watt/m2"));
    one.add("Get intensity (dB)", 1, query(Sound_getIntensity_dB, "dB"));
}

// Changes in place

bool setValueAtSample(Sound &me, long sample, double value) {
    // Just the upper end is tested here. The lower end rests on the dialog, whose `natural` field
    // stands for numbers from 1, so another caller would have to make sure of that itself. With
    // 22050 samples, 22050 is accepted and 22051 is refused, with the limit in the message.
    if (sample > me.nx)
        return Melder_error("The sample number should not exceed the number of samples, which is {}.", me.nx);
    // The value is stored as a float, so a number typed with more digits is rounded to single
    // precision.
    me.z[1][sample] = float(value);
    return true;
}

// These commands change the selected Sounds themselves and list nothing new. modifyEach passes
// each Sound by non-const reference, followed by the values of the dialog. A worker such as
// setValueAtSample can refuse by returning false after leaving a message, while others return
// nothing.
void addModifyActions() {
    const ActionRows sounds{{&classSound, 0}};
    sounds.header("Modify -          ");
    // A range from 0.0 to 0.0 stands for the whole Sound, the same convention as "0.0 (= all)" in
    // the dialogs.
    sounds.add("Reverse", 1, modifyEach<Sound>([](Sound &me) { Sound_reverse(me, 0.0, 0.0); }));
    // The labels show the loop in which the formula is evaluated, with `self` as the current
    // sample. They hand over no value; the one argument that reaches the lambda is the text of the
    // formula.
    sounds.add(
        "Formula...", 1,
        formulaEach<Sound>(dialog("Sound: Formula", help("Sound: Formula..."),
                                  label("label1", "! `x' is the time in seconds, `col' is the sample number."),
                                  label("label2", "x = x1   ! time associated with first sample"),
                                  label("label3", "for col from 1 to ncol"), label("label4", "   self [col] = ..."),
                                  text("formula", "self"), label("label5", "   x = x + dx"), label("label6", "endfor")),
                           [](Sound &me, const std::string &formula) { return Matrix_formula(me, formula, nullptr); }));
    sounds.header("-- add & mul --", 1);
    sounds.add("Add...", 1,
               modifyEach<Sound>(dialog("Sound: Add", noHelp(),
                                        label("", "The following number will be added to the amplitudes of all "
                                                  "samples of the sound."),
                                        real("Number", "0.1")),
                                 Vector_addScalar));
    sounds.add("Subtract mean", 1, modifyEach<Sound>(Vector_subtractMean));
    sounds.add("Multiply...", 1,
               modifyEach<Sound>(dialog("Sound: Multiply", noHelp(), real("Multiplication factor", "1.5")),
                                 Vector_multiplyByScalar));
    sounds.add("Multiply by window...", 1,
               modifyEach<Sound>(dialog("Sound: Multiply by window", noHelp(),
                                        enumeration("Window shape", Sound_WINDOW_names, Sound_WINDOW::hanning)),
                                 Sound_multiplyByWindow));
    const CommandHandle scalePeak = modifyEach<Sound>(
        dialog("Sound: Scale peak", noHelp(), positive("New maximum amplitude", "0.99")), Vector_scalePeak);
    sounds.add("Scale peak...", 1, scalePeak);
    sounds.add("Scale...", hidden(1), scalePeak);
    sounds.add(
        "Scale intensity...", 1,
        modifyEach<Sound>(dialog("Sound: Scale intensity", noHelp(), positive("New average intensity (dB)", "70.0")),
                          Sound_scaleIntensity));
    sounds.header("-- set --", 1);
    // The field is `natural` and not `integer`, as in the query of the same sample, because
    // setValueAtSample relies on it for the lower bound.
    const CommandHandle setValue =
        modifyEach<Sound>(dialog("Sound: Set value at sample number", help("Sound: Set value at sample number..."),
                                 natural("Sample number", "100"), real("New value", "0")),
                          setValueAtSample);
    sounds.add("Set value at sample number...", 1, setValue);
    sounds.add("Set value at index...", hidden(1), setValue);
    sounds.add("Set part to zero...", 1,
               modifyEach<Sound>(dialog("Sound: Set part to zero", noHelp(), real("left Time range (s)", "0.0"),
                                        real("right Time range (s)", "0.0 (= all)"),
                                        radio("Cut", 2, {"at exactly these times", "at nearest zero crossing"})),
                                 [](Sound &me, double tmin, double tmax, long cut) {
                                     // Button 2, the default, asks for cuts at the nearest zero
                                     // crossings and becomes true; button 1 becomes false and
                                     // keeps the times exactly as typed.
                                     Sound_setPartToZero(me, tmin, tmax, cut == 2);
                                 }));
    sounds.header("-- modify hack --", 1);
    const CommandHandle overrideFrequency = modifyEach<Sound>(
        dialog("Sound: Override sampling frequency", noHelp(), positive("New sampling frequency (Hz)", "16000.0")),
        Sound_setSamplingFrequency);
    sounds.add("Override sampling frequency...", 1, overrideFrequency);
    sounds.add("Override sample rate...", hidden(1), overrideFrequency);
    sounds.header("-- in-line filters --", 1);
    sounds.header("In-line filters", 1);
    sounds.add("Filter with one formant (in-line)...", 2,
               modifyEach<Sound>(dialog("Sound: Filter with one formant (in-line)",
                                        help("Sound: Filter with one formant (in-line)..."),
                                        real("Frequency (Hz)", "1000"), positive("Bandwidth (Hz)", "100")),
                                 Sound_filterWithOneFormantInline));
    sounds.add("Pre-emphasize (in-line)...", 2,
               modifyEach<Sound>(dialog("Sound: Pre-emphasize (in-line)", help("Sound: Pre-emphasize (in-line)..."),
                                        real("From frequency (Hz)", "50.0")),
                                 [](Sound &me, double frequency) {
                                     // The filter changes the amplitudes, so the scaling has to
                                     // come after it. It brings the peak to 0.99, just below 1.
                                     // Each Sound is scaled by itself, so the loudness of the
                                     // selected Sounds relative to one another is not kept.
                                     Sound_preEmphasizeInline(me, frequency);
                                     Vector_scalePeak(me, 0.99);
                                 }));
    sounds.add("De-emphasize (in-line)...", 2,
               modifyEach<Sound>(dialog("Sound: De-emphasize (in-line)", help("Sound: De-emphasize (in-line)..."),
                                        real("From frequency (Hz)", "50.0")),
                                 [](Sound &me, double frequency) {
                                     // De-emphasis strengthens the low frequencies relative to the
                                     // high ones and can raise the peak well above 1, so here too
                                     // the scaling to 0.99 follows the filter.
                                     Sound_deEmphasizeInline(me, frequency);
                                     Vector_scalePeak(me, 0.99);
                                 }));
}

// New objects: annotation, conversion, filtering, combination

/// The selected sounds one after another from time 0; null after the two lines of the refusal when their sampling
/// periods differ.
Owned<Sound> concatenateSelected() {
    // The first loop tests and counts before anything is allocated, so a refusal leaves nothing to
    // undo. at(0) throws on an empty selection, where plain indexing would be undefined.
    const std::vector<long> positions = selected<Sound>();
    const double dx = objectAt<Sound>(positions.at(0)).dx;
    long numberOfSamples = 0;
    for (long position : positions) {
        const Sound &sound = objectAt<Sound>(position);
        // The periods are compared exactly, without a tolerance: the result has a single `dx` for
        // all its samples, and parts with another period would change in speed and pitch.
        if (sound.dx != dx) {
            Melder_error("To concatenate sounds, their sampling frequencies must be equal.\n");
            return Melder_error("You could resample one or more of the sounds before concatenating.");
        }
        numberOfSamples += sound.nx;
    }
    // The new Sound starts at 0, whatever the starting times of its parts, and its first sample
    // lies half a period later. Parts of 3 and 2 samples at a period of 0.1 s give 5 samples from
    // 0 to 0.5 s, the first at 0.05 s.
    Owned<Sound> chain = Sound_create(0.0, double(numberOfSamples) * dx, numberOfSamples, dx, 0.5 * dx);
    if (!chain)
        return nullptr;
    // `done` is the number of samples already copied. With parts of 3 and 2 samples, the first
    // fills places 1 to 3; `done` is then 3, and the second fills places 4 and 5.
    long done = 0;
    for (long position : positions) {
        const Sound &sound = objectAt<Sound>(position);
        for (long i = 1; i <= sound.nx; i++)
            chain->z[1][done + i] = sound.z[1][i];
        done += sound.nx;
    }
    return chain;
}

/// Each selected Sound lengthened by overlap-add, named after it and the factor; an empty pitch range is refused
/// before anything is made.
CommandHandle lengthen() {
    return withDialog(
        dialog("Sound: Lengthen (PSOLA)", help("Sound: Lengthen (PSOLA)..."), positive("Minimum pitch (Hz)", "75"),
               positive("Maximum pitch (Hz)", "600"), positive("Factor", "1.5")),
        [](double minimumPitch, double maximumPitch, double factor) -> bool {
            // The range is tested once for the whole command and not for each Sound. Written as a
            // negation, the test refuses equal limits as well, so 75 to 75 Hz makes nothing.
            if (!(maximumPitch > minimumPitch))
                return Melder_error("Maximum pitch should be greater than minimum pitch.");
            // The lambda returns the result of publish, so a Sound that cannot be lengthened or
            // listed makes the command return false.
            if (!forEachSelected<Sound>([&](long position, const Sound &me) {
                    // The name is taken from the list entry and the factor is written with two
                    // decimals, so a Sound named "a" lengthened by 1.5 becomes "a_1.50".
                    return publish(Sound_lengthen_overlapAdd(me, minimumPitch, maximumPitch, factor),
                                   std::string(lirbo_object(position).name()) + Melder_format("_{:.2f}", factor));
                }))
                return false;
            // The selection is updated after the loop and not inside it, while the selected Sounds
            // are still being gone through.
            return lirbo_updateSelection(), true;
        });
}

/// The band of the two Hann filters: its edges in hertz and the width of the flanks.
auto hannBandDialog(std::string_view title, std::string_view helpPage) {
    return dialog(title, help(helpPage), real("From frequency (Hz)", "500"), real("To frequency (Hz)", "1000"),
                  positive("Smoothing (Hz)", "100"));
}

// These commands leave the selected Sounds as they are and list new ones. In a name pattern, %s
// stands for the name of the source, so "a" gives "a_part" or "a_filt". Where the name should show
// a setting, convertEachNamed takes a function that receives the source's name and the values of
// the dialog.
void addNewObjectActions() {
    const ActionRows sounds{{&classSound, 0}}, two{{&classSound, 2}};
    sounds.header("Annotate -   ");
    sounds.add("Annotation tutorial", 1, lirbo_Sound_annotationTutorial());

    sounds.header("Convert -       ");
    sounds.add("Extract part...", 1,
               convertEach<Sound>(dialog("Sound: Extract part", noHelp(), real("left Time range (s)", "0"),
                                         real("right Time range (s)", "0.1"),
                                         enumeration("Window", Sound_WINDOW_names, Sound_WINDOW::hanning),
                                         positive("Relative width", "1.0"), boolean("Preserve times", false)),
                                  Sound_extractPart, "%s_part"));
    sounds.add("Resample...", 1,
               convertEachNamed<Sound>(dialog("Sound: Resample", help("Sound: Resample..."),
                                              positive("New sampling frequency (Hz)", "10000"),
                                              natural("Precision (samples)", "50")),
                                       Sound_resample, [](std::string_view name, double frequency, long) {
                                           // The frequency in the name is rounded to the nearest
                                           // hertz, so 11025.6 is shown as 11026. The precision is
                                           // not part of the name, but its parameter must stay,
                                           // because the naming function gets the same values as
                                           // the worker.
                                           return std::string(name) + " " + std::to_string(NUMfloor(frequency + 0.5));
                                       }));
    sounds.header("-- enhance --", 1);
    sounds.add("Lengthen (PSOLA)...", 1, lengthen());
    sounds.add(
        "Deepen band modulation...", 1,
        convertEachNamed<Sound>(dialog("Deepen band modulation", help("Sound: Deepen band modulation..."),
                                       positive("Enhancement (dB)", "20"), positive("From frequency (Hz)", "300"),
                                       positive("To frequency (Hz)", "8000"), positive("Slow modulation (Hz)", "3"),
                                       positive("Fast modulation (Hz)", "30"), positive("Band smoothing (Hz)", "100")),
                                Sound_deepenBandModulation,
                                [](std::string_view name, double enhancement, double, double, double, double, double) {
                                    // Just the enhancement goes into the name, without decimals:
                                    // 20 dB turns "a" into "a_20". The five unnamed parameters
                                    // stand for the remaining fields, so a field added to the
                                    // dialog needs one here as well.
                                    return std::string(name) + Melder_format("_{:.0f}", enhancement);
                                }));
    sounds.header("-- cast --", 1);
    sounds.add("Down to Matrix", 1, convertEach<Sound>(Sound_to_Matrix));

    sounds.header("Filter -       ");
    sounds.add("Filtering tutorial", 1, helpPage("Filtering"));
    sounds.header("-- frequency-domain filter --", 1);
    // The pass and stop rows share both their dialog fields and the name pattern "%s_band", so the
    // name of a result does not tell which of the two filters made it.
    sounds.add("Filter (pass Hann band)...", 1,
               convertEach<Sound>(hannBandDialog("Sound: Filter (pass Hann band)", "Sound: Filter (pass Hann band)..."),
                                  Sound_filter_passHannBand, "%s_band"));
    sounds.add("Filter (stop Hann band)...", 1,
               convertEach<Sound>(hannBandDialog("Sound: Filter (stop Hann band)", "Sound: Filter (stop Hann band)..."),
                                  Sound_filter_stopHannBand, "%s_band"));
    sounds.add("Filter (formula)...", 1,
               convertEach<Sound>(
                   dialog("Sound: Filter (formula)...", help("Formula..."),
                          label("", "Frequency-domain filtering with a formula (uses Sound-to-Spectrum and "
                                    "Spectrum-to-Sound): x is frequency in Hertz"),
                          text("formula", "if x<500 or x>1000 then 0 else self fi; rectangular band filter")),
                   [](const Sound &me, const std::string &formula) { return Sound_filter_formula(me, formula); },
                   "%s_filt"));
    sounds.header("-- time-domain filter --", 1);
    sounds.add("Filter (one formant)...", 1,
               convertEach<Sound>(dialog("Sound: Filter (one formant)", help("Sound: Filter (one formant)..."),
                                         real("Frequency (Hz)", "1000"), positive("Bandwidth (Hz)", "100")),
                                  Sound_filterWithOneFormant, "%s_filt"));
    sounds.add("Filter (pre-emphasis)...", 1,
               convertEach<Sound>(dialog("Sound: Filter (pre-emphasis)", help("Sound: Filter (pre-emphasis)..."),
                                         real("From frequency (Hz)", "50.0")),
                                  Sound_preEmphasize, "%s_preemp"));
    sounds.add("Filter (de-emphasis)...", 1,
               convertEach<Sound>(dialog("Sound: Filter (de-emphasis)", help("Sound: Filter (de-emphasis)..."),
                                         real("From frequency (Hz)", "50.0")),
                                  Sound_deEmphasize, "%s_deemp"));

    sounds.header("Combine sounds -");
    two.add("Convolve", 1, convertTwo<Sound>(Sounds_convolve));
    sounds.add("Concatenate", 1, plain([] {
                   Owned<Sound> chain = concatenateSelected();
                   // The null test comes first, so a refused concatenation returns false with its
                   // message and lirbo_newObject is not called. The result is named "chain",
                   // whatever the names of its parts.
                   if (!chain || !lirbo_newObject(std::move(chain), "chain"))
                       return false;
                   return lirbo_updateSelection(), true;
               }));
    two.add("To ParamCurve", 1, lirbo_Matrix_toParamCurve());
    two.add("Cross-correlate...", 1,
            convertTwo<Sound>(dialog("Cross-correlate", noHelp(), real("From lag (s)", "-0.1"),
                                     real("To lag (s)", "0.1"), boolean("Normalize", true)),
                              Sounds_crossCorrelation, "cc_"));
}

}  // namespace

void lirbo_Sound_addNewCommands() {
    const MenuRows newMenu("Objects", "New");
    newMenu.add("Record Sound (fixed time)...", hidden(), recordFixedTime());
    newMenu.header("Sound");
    // The name is the first value, but the lambda leaves it unnamed because createSound has no use
    // for it. The sampling frequency is a real field and not a positive one, so zero and negative
    // values reach canMakeSound, which answers with its own advice.
    newMenu.add("Create Sound...", 1,
                create(dialog("Create Sound", help("Create Sound..."), word("Name", "sineWithNoise"),
                              real("Starting time (s)", "0.0"), real("Finishing time (s)", "1.0"),
                              real("Sampling frequency (Hz)", "22050"), label("", "Formula:"),
                              text("formula", "1/2 * sin(2*pi*377*x) + randomGauss(0,0.1)")),
                       [](const std::string &, double startingTime, double finishingTime, double samplingFrequency,
                          const std::string &formula) {
                           return createSound(startingTime, finishingTime, samplingFrequency, formula);
                       }));
    newMenu.add(
        "Create Sound from tone complex...", 1,
        create(dialog("Create Sound from tone complex", help("Create Sound from tone complex..."),
                      word("Name", "toneComplex"), real("Starting time (s)", "0.0"), real("Finishing time (s)", "1.0"),
                      positive("Sampling frequency (Hz)", "22050"), radio("Phase", 2, {"Sine", "Cosine"}),
                      positive("Frequency step (Hz)", "100"), real("First frequency (Hz)", "0 (= frequency step)"),
                      real("Ceiling (Hz)", "0 (= Nyquist)"), integer("Number of components", "0 (= maximum)")),
               [](const std::string &, double startingTime, double finishingTime, double samplingFrequency, long phase,
                  double frequencyStep, double firstFrequency, double ceiling,
                  long numberOfComponents) -> Owned<Sound> {
                   // This command does not go through createSound, so it has to run the same tests
                   // of times and sample count itself before it makes anything.
                   if (!canMakeSound(startingTime, finishingTime, samplingFrequency))
                       return nullptr;
                   // The phase button becomes a code from 0: Sine is 0 and Cosine, the default, is
                   // 1. Zeros for the first frequency, the ceiling and the number of components
                   // are passed on as they are, with the meanings that the dialog gives in
                   // parentheses.
                   return Sound_createFromToneComplex(startingTime, finishingTime, samplingFrequency, int(phase - 1),
                                                      frequencyStep, firstFrequency, ceiling, numberOfComponents);
               }));
}

// The stereo reader lists its objects itself, since one file can give two of them, so it uses
// fileReader with a function that returns success or failure. The Alaw command passes its reading
// function to readFile.
void lirbo_Sound_addReadCommands() {
    const MenuRows read("Objects", "Read");
    read.add("Read two Sounds from stereo file...", 0, fileReader("Read two Sounds from stereo file", readTwoSounds));
    read.header("Read from special sound file");
    read.add("Read Sound from raw Alaw file...", 1,
             readFile("Read Sound from raw Alaw file", Sound_readFromRawAlawFile));
}

void lirbo_Sound_addGoodiesCommands() {
    // Bound to the Escape key, which the preferences dialog names as the way to stop a sound at
    // the interruptable level. That is also the level to which SoundsOneAfterAnother lowers the
    // limit while several Sounds play.
    MenuRows("Objects", "Goodies").add("Stop playing sound", key(GuiMenu_ESCAPE), plain([] {
                                           MelderAudio_stopPlayback(false);
                                           return lirbo_updateSelection(), true;
                                       }));
}

void lirbo_Sound_addPreferencesCommands() {
    MenuRows("Objects", "Preferences")
        .add("Sound output prefs...", 0,
             commands::settings(
                 dialog("Sound output preferences", noHelp(),
                        label("", "The following determines how sounds are played."),
                        label("", "Between parentheses, you find what you can do simultaneously."),
                        label("", "Decrease asynchronicity if sound plays with discontinuities."),
                        optionMenu("Maximum asynchronicity", 4,
                                   {"Synchronous (nothing)", "Calling back (view running cursor)",
                                    "Interruptable (Escape key stops playing)", "Asynchronous (anything)"}),
                        real("Silence before and after (s)", "0.0")),
                 [](UiForm &form) {
                     // Fills the form with the settings in force, so that the user does not start
                     // from the fixed defaults in the dialog. Levels count from 0 and options from
                     // 1: level 3 is shown as option 4, "Asynchronous". The fields are looked up
                     // by label without the unit, so a change of label must be made here too.
                     UiForm_setInteger(form, "Maximum asynchronicity", MelderAudio_getMaximumAsynchronicity() + 1);
                     UiForm_setReal(form, "Silence before and after", MelderAudio_getUsableZeroPadding());
                 },
                 [](long asynchronicity, double silence) -> bool {
                     // A negative silence would make the playing buffers smaller than the sounds in them.
                     if (!(silence >= 0.0 && NUMdefined(silence)))
                         return Melder_error("The silence before and after should be zero or more seconds.");
                     // Both settings are stored after the silence has passed its test, so a
                     // refused dialog leaves the two as they were. The - 1 undoes the + 1 used
                     // when the form is filled: option 4 is stored as level 3.
                     MelderAudio_setMaximumAsynchronicity(int(asynchronicity - 1));
                     MelderAudio_setZeroPadding(silence);
                     return lirbo_updateSelection(), true;
                 }));
}

// The order of these calls is the order of the groups in the menu: writing, playing and drawing,
// queries, changes in place, new objects.
void lirbo_Sound_addActions() {
    addWriteActions();
    addPlayAndDrawActions();
    addQueryActions();
    addModifyActions();
    addNewObjectActions();
}

// Offers the writing rows for LongSounds and Sounds selected together. They use the same handles
// as the rows for Sounds alone, which works because writeConcatenation picks up objects of both
// classes.
void lirbo_Sound_addLongSoundAndSoundActions() {
    const ActionRows both{{&classLongSound, 0}, {&classSound, 0}};
    both.add("Write to WAV file...", 0, lirbo_Sound_concatenatingWriter(Melder_WAV));
    both.add("Write to AIFF file...", 0, lirbo_Sound_concatenatingWriter(Melder_AIFF));
    both.add("Write to AIFC file...", 0, lirbo_Sound_concatenatingWriter(Melder_AIFC));
    both.add("Write to NeXT/Sun file...", 0, lirbo_Sound_concatenatingWriter(Melder_NEXT_SUN));
    both.add("Write to NIST file...", 0, lirbo_Sound_concatenatingWriter(Melder_NIST));
}

// Gives the command that writes the selected sounds one after another to a file of the given type.
// The handle is made at the first request and reused afterwards, so that the rows for Sounds and
// those for mixed selections share one command per type.
CommandHandle lirbo_Sound_concatenatingWriter(int audioFileType) {
    // The bounds protect the three tables of six entries that are indexed below; entry 0 of the
    // titles and extensions is empty and is not meant to be reached.
    Melder_assert(audioFileType >= Melder_AIFF && audioFileType <= Melder_NIST);
    static std::array<CommandHandle, 6> writers;
    CommandHandle &writer = writers[size_t(audioFileType)];
    // An empty entry means that this type has not been asked for yet. `writer` is a reference into
    // the static array, so the assignment fills the cache; with a plain copy, a new handle would
    // be made at each call.
    if (!writer)
        writer =
            fileWriter(writerTitles[size_t(audioFileType)], extensions[size_t(audioFileType)],
                       [audioFileType](const MelderFile &file) { return writeConcatenation(file, audioFileType); });
    return writer;
}

// The static handle is made at the first call, and later calls return the same one, so a caller
// elsewhere shares this command with the "Annotation tutorial" row of the Sound's menu.
CommandHandle lirbo_Sound_annotationTutorial() {
    static const CommandHandle tutorial = helpPage("Intro 7. Annotation");
    return tutorial;
}
