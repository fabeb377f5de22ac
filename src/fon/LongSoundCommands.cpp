/*
 * Registers the commands of LongSound: opening, the buffer preference, and the actions for
 * viewing, playing, querying, annotating, extracting and writing. Small builders make the handles,
 * and lirbo_LongSound_addActions calls them in the order in which the buttons should appear. Most
 * rows accept any number of long sounds; the view and the queries ask for exactly one. The writers
 * of a channel or a part stand between these: their rows accept any number, and
 * theLongSoundToWrite checks the count when they run. Audio file types travel as codes that also
 * index the two tables of titles and extensions.
 */
#include "fon/LongSoundCommands.h"

#include "annotation/textgrid/TextGrid.h"
#include "editors/SoundEditor.h"

#include "fon/SoundCommands.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "sound/audio/LongSoundAudio.h"
#include "sound/files/AudioFile.h"
#include "sound/files/LongSound.h"
#include "sys/melder/Error.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

/// The one selected long sound that a writer of one file takes. The rows allow any number, so that the command is
/// offered beside the writers of several long sounds; with more than one selected it refuses.
LongSound *theLongSoundToWrite() {
    const std::vector<long> positions = selected<LongSound>();
    // Refusing gives a null pointer along with the message, and the callers must test for it.
    if (positions.size() != 1)
        return Melder_errorNull("Select only one LongSound: this command writes one LongSound to one file.");
    return &objectAt<LongSound>(positions[0]);
}

// Both tables are indexed by the audio file type code, so code 3 gives "WAV" and "wav". The codes
// start at 1, hence the empty first entry. A new type needs an entry at the same place in both
// tables, or the lookup would read past the end.
constexpr const char *typeTitles[] = {"", "AIFF", "AIFC", "WAV", "NeXT/Sun", "NIST"};
constexpr const char *typeExtensions[] = {"", "aiff", "aifc", "wav", "au", "nist"};

// Channel 0 is the left one; another number is titled as right. Channel 0 with code 3 gives "Write
// left channel to WAV file" and the extension "wav".
CommandHandle channelWriter(int channel, int audioFileType) {
    const std::string title = std::string("Write ") + (channel == 0 ? "left" : "right") + " channel to " +
                              typeTitles[audioFileType] + " file";
    return fileWriter(title, typeExtensions[audioFileType], [channel, audioFileType](const MelderFile &file) {
        LongSound *me = theLongSoundToWrite();
        // With a null pointer the right side is not evaluated, so nothing is written and the
        // command reports failure.
        return me && LongSound_writeChannelToAudioFile16(*me, audioFileType, channel, file);
    });
}

std::vector<std::string> audioFileTypeNames() {
    std::vector<std::string> names;
    // Starts at code 1, so that the number of the chosen radio button is the type code itself.
    // That is why Melder_WAV can serve as the default button and the choice is passed on without
    // conversion.
    for (int type = 1; type <= Melder_NUMBER_OF_AUDIO_FILE_TYPES; type++)
        names.emplace_back(Melder_audioFileTypeString(type));
    return names;
}

CommandHandle writePart() {
    return withDialog(dialog("LongSound: Write part to audio file", noHelp(), label("", "Audio file:"),
                             text("Audio file", ""), radio("Type", Melder_WAV, audioFileTypeNames()),
                             real("left Time range (s)", "0.0"), real("right Time range (s)", "10.0")),
                      [](const std::string &path, long audioFileType, double tmin, double tmax) {
                          LongSound *me = theLongSoundToWrite();
                          // The path is typed as text, so it is turned into a file here; the other
                          // writers get their file from fileWriter.
                          return me && LongSound_writePartToAudioFile16(*me, int(audioFileType), tmin, tmax,
                                                                        Melder_relativePathToFile(path));
                      });
}

CommandHandle playPart() {
    return withDialog(dialog("LongSound: Play part", noHelp(), real("left Time range (s)", "0.0"),
                             real("right Time range (s)", "10.0")),
                      [](double tmin, double tmax) {
                          // Must be declared before the loop: it lives until the lambda returns,
                          // and so spans the playing of all selected long sounds.
                          SoundsOneAfterAnother oneAfterAnother;
                          // The same time range is used for each long sound.
                          for (long position : selected<LongSound>())
                              LongSound_playPart(objectAt<LongSound>(position), tmin, tmax);
                          return lirbo_updateSelection(), true;
                      });
}

void addQueryActions() {
    const ActionRows one{{&classLongSound, 1}};
    one.header("Query -          ");
    lirbo_addTimeDomainQueries(classLongSound);
    one.header("Sampling", 1);
    one.add("Get number of samples", 2, query<LongSound>([](const LongSound &me) { return me.nx; }, " samples"));
    // One handle stands under three names, two of them hidden, so the answer is the same whichever
    // name is used.
    const CommandHandle period = query<LongSound>([](const LongSound &me) { return me.dx; }, "seconds");
    one.add("Get sampling period", 2, period);
    one.add("Get sample duration", hidden(2), period);
    one.add("Get sample period", hidden(2), period);
    // The inverse of the period: a dx of 0.0001 seconds gives 10000 Hertz.
    const CommandHandle frequency = query<LongSound>([](const LongSound &me) { return 1.0 / me.dx; }, "Hertz");
    one.add("Get sampling frequency", 2, frequency);
    one.add("Get sample rate", hidden(2), frequency);
    one.header("-- get time discretization --", 2);
    // The field is an integer and not a natural number, so the form also lets 0 and negative
    // indices through to the worker.
    const CommandHandle timeFromIndex = query<LongSound>(
        dialog("LongSound: Get time from sample index", help("Sound: Get time from index..."),
               integer("Sample index", "100")),
        [](const LongSound &me, long index) { return Sampled_getXFromIndex(me, double(index)); }, "seconds");
    one.add("Get time from sample number...", 2, timeFromIndex);
    one.add("Get time from index...", hidden(2), timeFromIndex);
    const CommandHandle indexFromTime = query<LongSound>(
        dialog("LongSound: Get sample index from time", help("Sound: Get index from time..."), real("Time (s)", "0.5")),
        Sampled_getIndexFromX);
    one.add("Get sample number from time...", 2, indexFromTime);
    one.add("Get index from time...", hidden(2), indexFromTime);
}

void addWriteActions() {
    const ActionRows longSounds{{&classLongSound, 0}};
    // These five writers are shared with the Sound commands and accept several long sounds, unlike
    // the channel and part writers below.
    longSounds.add("Write to WAV file...", 0, lirbo_Sound_concatenatingWriter(Melder_WAV));
    longSounds.add("Write to AIFF file...", 0, lirbo_Sound_concatenatingWriter(Melder_AIFF));
    longSounds.add("Write to AIFC file...", 0, lirbo_Sound_concatenatingWriter(Melder_AIFC));
    longSounds.add("Write to Next/Sun file...", 0, lirbo_Sound_concatenatingWriter(Melder_NEXT_SUN));
    longSounds.add("Write to NIST file...", 0, lirbo_Sound_concatenatingWriter(Melder_NIST));
    // Two channels times five types give ten rows, the five for the left channel first. The button
    // says "Next/Sun", while the title of the file window takes "NeXT/Sun" from the table.
    for (int channel : {0, 1})
        for (int type : {Melder_WAV, Melder_AIFF, Melder_AIFC, Melder_NEXT_SUN, Melder_NIST})
            longSounds.add(std::string("Write ") + (channel == 0 ? "left" : "right") + " channel to " +
                               (type == Melder_NEXT_SUN ? "Next/Sun" : typeTitles[type]) + " file...",
                           0, channelWriter(channel, type));
    longSounds.add("Write part to audio file...", 0, writePart());
}

}  // namespace

void lirbo_LongSound_addReadCommands() {
    MenuRows("Objects", "Read")
        .add("Open long sound file...", key('L'), readFile("Open long sound file", LongSound_open));
}

void lirbo_LongSound_addPreferencesCommands() {
    // The first function puts the present setting into the field when the form is filled, in place
    // of the default 60. It names the field without the "(seconds)" of its label, so the label and
    // that name have to change together.
    MenuRows("Objects", "Preferences")
        .add(
            "LongSound prefs...", 0,
            commands::settings(
                dialog("LongSound preferences", help("LongSound"),
                       label("", "This setting determines the maximum number of seconds"),
                       label("", "for viewing the waveform and playing a sound in the LongSound window."),
                       label("", "The LongSound window can become very slow if you set it too high."),
                       natural("Maximum viewable part (seconds)", "60"),
                       label("", "Note: this setting works for the next long sound file that you open,"),
                       label("", "not for currently existing LongSound objects.")),
                [](UiForm &form) { UiForm_setInteger(form, "Maximum viewable part", LongSound_getBufferLengthPref()); },
                [](long seconds) {
                    // Only the preference is stored; as the form says, long sounds that exist
                    // already keep their own limit.
                    LongSound_setBufferLengthPref(seconds);
                    return lirbo_updateSelection(), true;
                }));
}

void lirbo_LongSound_addActions() {
    const ActionRows longSounds{{&classLongSound, 0}};
    longSounds.add("LongSound help", 0, helpPage("LongSound"));
    const ActionRows oneLongSound{{&classLongSound, 1}};
    // The lambda leaves its last argument unused, since this row has no second class. The cast
    // makes its return type Editor *.
    oneLongSound.add("View", 0, edit<LongSound>([](GuiWidget *parent, const std::string &title, LongSound &me, Data *) {
                         return static_cast<Editor *>(SoundEditor_create(parent, title, &me));
                     }));
    longSounds.add("Play part...", 0, playPart());
    addQueryActions();
    longSounds.header("Annotate -");
    longSounds.add("Annotation tutorial", 1, lirbo_Sound_annotationTutorial());
    longSounds.header("-- to text grid --", 1);
    // Only the time domain of the long sound goes into the TextGrid, not its samples. The defaults
    // ask for the tiers Mary, John and bell, with bell as a point tier.
    longSounds.add("To TextGrid...", 1,
                   convertEach<LongSound>(
                       dialog("LongSound: To TextGrid...", help("LongSound: To TextGrid..."),
                              sentence("Tier names", "Mary John bell"), sentence("Point tiers", "bell")),
                       [](const LongSound &me, const std::string &tierNames, const std::string &pointTierNames) {
                           return TextGrid_create(me.xmin, me.xmax, tierNames, pointTierNames);
                       }));
    longSounds.header("Convert to Sound");
    // Each selected long sound gives its own Sound, cut with the same time range.
    longSounds.add(
        "Extract part...", 0,
        convertEach<LongSound>(dialog("LongSound: Extract part", noHelp(), real("left Time range (s)", "0.0"),
                                      real("right Time range (s)", "1.0"), boolean("Preserve times", true)),
                               LongSound_extractPart));
    addWriteActions();
}
