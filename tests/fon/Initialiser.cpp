// What the phonetics library registers at start-up: no registration message, no title twice, the rows of its lists
// under their classes, its fixed commands in their order, and the classes that files can name.

#include "fon/Initialiser.h"

#include "analysis/manipulation/Manipulation.h"
#include "analysis/tiers/PitchTier.h"
#include "annotation/textgrid/TextTier.h"
#include "shell/Actions.h"
#include "shell/MenuCommands.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"

#include "support/ListedSets.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Filled by the set-up of the suite and read by the first test. It stands outside the set-up
// because the collectors that catch the messages live only as long as the registration. Each
// message becomes a prefixed entry, errors before warnings, so the order between the two kinds is
// not kept.
std::string theMessages;

// Registers the library once for the whole suite and offers two spellings of an action's classes:
// one that keeps every count, for finding duplicates, and one that drops a count of zero, for
// comparing with the lists below. The tests only read the global tables of actions and menu
// commands, so they can run in any order or one at a time. A new test that adds or removes
// commands would break that.
class Initialiser : public testing::Test {
protected:
    /// The library registers into empty tables, and every error or warning it shows is kept.
    static void SetUpTestSuite() {
        // A static local is initialised only the first time control passes here, so the lambda
        // runs once per process, even when GoogleTest repeats the suite and calls the set-up
        // again. Without it a repeated set-up would register everything anew and append to the
        // messages a second time.
        static const bool registered = [] {
            // Both tables are shared by the whole process, and another suite may have put commands
            // in them. Emptying them first makes the counts, the order and the duplicates seen
            // below belong to this one registration.
            lirbo_removeAllActions();
            lirbo_removeAllMenuCommands();
            // The collectors are constructed before the registration, so that they are in place
            // when the first message comes, and they are read before the lambda ends, because
            // their texts go with them.
            const messages::Collected<messages::Error> errors;
            const messages::Collected<messages::Warning> warnings;
            lirbo_fon_init();
            for (const std::string &stack : errors.texts)
                theMessages += "Error: " + stack + "\n";
            for (const std::string &text : warnings.texts)
                theMessages += "Warning: " + text + "\n";
            // The value means nothing in itself: a static needs something to be initialised with,
            // and the lambda is run for its effects. The cast to void below keeps the compiler
            // from warning about an unused variable.
            return true;
        }();
        (void)registered;
    }

    /// "Sound 1 & TextGrid 1": the classes and counts of an action as registered, sorted by class name.
    static std::string classesOf(const Action &action) {
        // Entries without a class are skipped. The separator depends on whether anything has been
        // written yet, so it comes before the second class and later ones but never at the front:
        // the text grows from "Sound 1" to "Sound 1 & TextGrid 1". The order is the one in which
        // the action holds its classes. A count of zero is written out, as in "Sound 0", which
        // keeps it apart from "Sound 1".
        std::string text;
        for (const ClassCount &c : action.classes)
            if (c.klas)
                text += (text.empty() ? "" : " & ") + std::string(c.klas->className) + " " + std::to_string(c.count);
        return text;
    }
    /// "Sound 1 & TextGrid 1", "IntervalTier & TextTier": the classes as the table keeps them, each with the number of
    /// its objects that the action needs unless any number will do.
    static std::string selectionOf(const Action &action) {
        // Works like the function above, except that a count of zero leaves no number behind: a
        // Cochleagram entry with count 0 gives "Cochleagram", and with count 2 it gives
        // "Cochleagram 2". The result is compared as text with the selections in the lists, so a
        // change to the spacing or the separator here has to be made in all of them as well.
        std::string text;
        for (const ClassCount &c : action.classes)
            if (c.klas)
                text += (text.empty() ? "" : " & ") + std::string(c.klas->className) +
                        (c.count ? " " + std::to_string(c.count) : "");
        return text;
    }
};

// Depends on the set-up having stored whatever the registration showed. Comparing with an empty
// text, instead of asking whether the text is empty, makes a failure print all the messages at
// once.
TEST_F(Initialiser, ShowsNoRegistrationMessage) {
    EXPECT_EQ(theMessages, "");
}

// Two commands with the same classes, counts and title could not be told apart by a script that
// calls them by title. The test therefore puts each command's key in a set and expects every
// insertion to be new. Rows without a command are passed over, so a heading or separator may recur
// within a selection.
TEST_F(Initialiser, RegistersNoCommandTwiceUnderOneTitle) {
    std::set<std::pair<std::string, std::string>> actions;
    // The table counts from 1 up to and including its number of actions, unlike a C++ container;
    // starting at 0 or stopping one short would read outside it or skip the last action.
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &action = *lirbo_getAction(i);
        if (action.command) {
            // Inserting gives false in its second part when the key is already there. The count
            // belongs to the key: TextGrid has an "Edit" for any number of objects and another for
            // exactly one, and these become "TextGrid 0" and "TextGrid 1", which do not clash. An
            // expectation rather than an assertion lets the loop go on, so one run names all the
            // duplicates.
            EXPECT_TRUE(actions.emplace(classesOf(action), action.title).second)
                << classesOf(action) << ": \"" << action.title << "\" twice";
        }
    }
    // A fixed command is identified by its window, its menu and its title together, so the same
    // title may stand in two menus, or in the same menu of two windows, without counting as a
    // duplicate.
    std::set<std::tuple<std::string, std::string, std::string>> menuCommands;
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
        const MenuCommand &entry = *lirbo_getMenuCommand(i);
        // As with the actions, only entries that carry a command take part. Headings and
        // separators are left to the test of the fixed commands, which compares every entry.
        if (entry.command) {
            EXPECT_TRUE(menuCommands.emplace(entry.window, entry.menu, entry.title).second)
                << entry.window << " " << entry.menu << ": \"" << entry.title << "\" twice";
        }
    }
}

/// The titles of the rows of one selection, shown and hidden: its classes as the table keeps them (the first three in
/// alphabetical order), each with the number of its objects that the rows need unless any number will do.
struct Listed {
    // Has to be spelled exactly as selectionOf writes it: single spaces, " & " between classes,
    // and no number where any number will do. The same selection may come in several entries,
    // whose rows are then added together. "AmplitudeTier 1", for instance, has an entry of its own
    // in the list and gets two more from the standard sets. It is a std::string because the
    // standard sets build it from a class name.
    std::string selection;
    // Titles are compared character by character, so the trailing spaces of the menu titles and
    // the dots of the commands count. The order within an entry does not. The vectors hold bare
    // pointers, so the texts must outlive them, as string literals do. The empty default lets an
    // entry without hidden rows stop after its first list of titles.
    std::vector<const char *> titles, hiddenTitles = {};
};

// The standard sets that some classes call, for one class.
/// Its time domain.
std::vector<Listed> timeDomainQueries(const std::string &klas) {
    // The class name gets " 1" behind it, so that "Sound" yields the selection "Sound 1": these
    // rows need exactly one object. The heading is a row of the table like the commands, and has
    // to be listed with them.
    return {
        {klas + " 1",
         {"Time domain", "Get starting time", "Get finishing time", "Get total duration"},
         {"Get duration"}},
    };
}
/// Its frames, after its time domain.
std::vector<Listed> frameSamplingQueries(const std::string &klas) {
    // Holds only the rows about frames. A class with frames also has a time domain, so it has to
    // name both sets in the table of sets, as Formant, Harmonicity, Intensity, Pitch and
    // Spectrogram do there.
    return {
        {klas + " 1",
         {"Time sampling", "Get number of frames", "Get time step", "Get time from frame number...",
          "Get frame number from time..."},
         {"Get frame length", "Get frame duration", "Get time from frame...", "Get frame from time..."}},
    };
}
/// Its points, after its time domain.
std::vector<Listed> tierQueries(const std::string &klas) {
    // Meant for tiers whose titles say "from time" or "from index". PointProcess also has points,
    // but its rows are titled differently, "Get low index..." instead of "Get low index from
    // time...", so it does not use this set and lists its own rows above the combined selections.
    return {
        {klas + " 1",
         {"Get number of points", "Get low index from time...", "Get high index from time...",
          "Get nearest index from time...", "Get time from index..."}},
    };
}
/// The removal of its points.
std::vector<Listed> pointRemoval(const std::string &klas) {
    // The class name stands here without a number, unlike in the queries: a removal works on any
    // number of selected tiers, whereas a query needs one. For "PitchTier" these rows therefore
    // join the entry "PitchTier" and not "PitchTier 1".
    return {
        {klas, {"Remove point...", "Remove point near...", "Remove points between..."}},
    };
}
/// The commands of a table of reals.
std::vector<Listed> tableOfRealSet(const std::string &klas) {
    // Gives two selections from one class name: the queries for exactly one object and the
    // commands for any number. The titles come from a shared header, so a change there alters what
    // is expected of Distributions and TableOfReal alike.
    return {{klas + " 1", listed::tableOfRealQueries}, {klas, listed::tableOfRealCommands}};
}
/// The statistics of the columns, which only TableOfReal itself gets.
std::vector<Listed> columnStatistics(const std::string &klas) {
    // Kept apart from the set above because Distributions uses that one too. If these rows were
    // merged into it, they would also be expected under "Distributions 1", and the comparison
    // would report them there as listed but not registered.
    return {
        {klas + " 1",
         {"-- get statistics --", "Get column mean (index)...", "Get column mean (label)...",
          "Get column stdev (index)...", "Get column stdev (label)..."}},
    };
}

/// The queries of the frequency domain and the bins of one spectrum, which an Ltas has as well.
const listed::Titles theFrequencyQueries{"Frequency domain",
                                         "Get lowest frequency",
                                         "Get highest frequency",
                                         "Frequency sampling",
                                         "Get number of bins",
                                         "Get bin width",
                                         "Get frequency from bin number...",
                                         "Get bin number from frequency..."};

/// The drawings of a pitch contour in its five units, which a Pitch has alone and with a TextGrid.
const listed::Titles thePitchDrawings{
    "Draw -           ",    "Draw...",        "Draw logarithmic...", "Draw semitones...",
    "Draw mel...",          "Draw erb...",    "Speckle...",          "Speckle logarithmic...",
    "Speckle semitones...", "Speckle mel...", "Speckle erb..."};

/// The library's own rows, with those of the sound commands that it registers first.
const std::vector<Listed> theLists{
    {"AmplitudeTier",
     {"AmplitudeTier help", "Edit with Sound?", "Query -          ", "Modify -          ", "Add point...", "Formula...",
      "Synthesize", "To Sound (pulse train)...", "Convert", "To IntensityTier...", "Down to PointProcess",
      "Down to TableOfReal"}},
    {"AmplitudeTier 1",
     {"Edit", "Get shimmer (local)...", "Get shimmer (local_dB)...", "Get shimmer (apq3)...", "Get shimmer (apq5)...",
      "Get shimmer (apq11)...", "Get shimmer (dda)..."}},
    {"Cochleagram",
     {"Cochleagram help", "Info", "Draw", "Paint...", "Modify", "Formula...", "Analyse", "To Excitation (slice)...",
      "Hack", "To Matrix"}},
    {"Cochleagram 1", {"Movie"}},
    {"Cochleagram 2", {"Difference..."}},
    {"Distributions",
     {"Distributions help", "-- get from two --", "-- add --", "Add", "Generate", "To Strings...",
      "To Strings (exact)...", "Learn"}},
    {"Distributions 1", {"Get probability (label)...", "To Transition..."}},
    {"Distributions 2", {"Get mean absolute difference...", "To Transition (noise)..."}},
    {"DurationTier",
     {"DurationTier help", "Edit with Sound?", "& Manipulation: Replace?", "Query -          ", "Modify -          ",
      "Add point...", "Formula...", "Convert", "Down to PointProcess"}},
    {"DurationTier 1", {"Edit", "-- get content --", "Get target duration..."}},
    {"Excitation",
     {"Excitation help", "Draw", "Draw...", "Analyse", "To Formant...", "Modify", "Formula...", "Hack", "To Matrix"}},
    {"Excitation 1", {"Query -          ", "Get loudness"}},
    {"Formant",
     {"Formant help", "Draw -          ", "Speckle...", "Draw tracks...", "Scatter plot...", "Query -          ",
      "Modify -          ", "Sort", "Formula (frequencies)...", "Formula (bandwidths)...", "Convert", "Track...",
      "Down to FormantTier", "Hack", "To Matrix..."}},
    {"Formant 1",
     {"Get number of formants...", "Get minimum number of formants", "Get maximum number of formants",
      "-- get value --", "Get value at time...", "Get bandwidth at time...", "-- get extreme --", "Get minimum...",
      "Get time of minimum...", "Get maximum...", "Get time of maximum...", "-- get distribution --", "Get quantile...",
      "Get mean...", "Get standard deviation..."}},
    {"FormantTier",
     {"FormantTier help", "Draw -          ", "Speckle...", "Query -          ", "Modify -          ", "Add point...",
      "Down", "Down to TableOfReal..."}},
    {"FormantTier 1", {"-- get value --", "Get value at time...", "Get bandwidth at time..."}},
    {"Harmonicity", {"Harmonicity help", "Draw", "Draw...", "Modify", "Formula...", "Hack", "To Matrix"}},
    {"Harmonicity 1",
     {"Query -          ", "-- get content --", "Get value at time...", "Get value in frame...", "-- get extreme --",
      "Get minimum...", "Get time of minimum...", "Get maximum...", "Get time of maximum...", "-- get statistics --",
      "Get mean...", "Get standard deviation..."}},
    {"Intensity",
     {"Intensity help", "Draw...", "Modify", "Formula...", "Analyse", "To IntensityTier (peaks)",
      "To IntensityTier (valleys)", "Convert", "Down to IntensityTier", "Down to Matrix"}},
    {"Intensity 1",
     {"Query -          ", "-- get content --", "Get value at time...", "Get value in frame...", "-- get extreme --",
      "Get minimum...", "Get time of minimum...", "Get maximum...", "Get time of maximum...", "-- get statistics --",
      "Get quantile...", "Get mean...", "Get standard deviation..."}},
    {"IntensityTier",
     {"IntensityTier help", "Edit with Sound?", "Query -          ", "Modify -          ", "Add point...", "Formula...",
      "Convert", "To AmplitudeTier", "Down to PointProcess", "Down to TableOfReal"}},
    {"IntensityTier 1", {"Edit"}},
    {"IntervalTier",
     {"IntervalTier help", "Collect", "Into TextGrid", "Analyse", "Get starting points...", "Get centre points...",
      "Get end points...", "Convert", "Down to TableOfReal (any)", "Down to TableOfReal..."}},
    {"Label", {"& Sound: To TextGrid?"}},
    {"LongSound",
     {"LongSound help",
      "Play part...",
      "Annotate -",
      "Annotation tutorial",
      "-- to text grid --",
      "To TextGrid...",
      "Convert to Sound",
      "Extract part...",
      "Write to WAV file...",
      "Write to AIFF file...",
      "Write to AIFC file...",
      "Write to Next/Sun file...",
      "Write to NIST file...",
      "Write left channel to WAV file...",
      "Write left channel to AIFF file...",
      "Write left channel to AIFC file...",
      "Write left channel to Next/Sun file...",
      "Write left channel to NIST file...",
      "Write right channel to WAV file...",
      "Write right channel to AIFF file...",
      "Write right channel to AIFC file...",
      "Write right channel to Next/Sun file...",
      "Write right channel to NIST file...",
      "Write part to audio file..."}},
    {"LongSound 1",
     {"View", "Query -          ", "Sampling", "Get number of samples", "Get sampling period", "Get sampling frequency",
      "-- get time discretization --", "Get time from sample number...", "Get sample number from time..."},
     {"Get sample duration", "Get sample period", "Get sample rate", "Get time from index...",
      "Get index from time..."}},
    {"Ltas",
     {"Ltas help", "Draw...", "Modify", "Formula...", "Convert", "Compute trend line...", "Subtract trend line...",
      "Combine", "Merge", "Hack", "To Matrix"}},
    {"Ltas 1",
     listed::concatenated({{"Query -          "},
                           theFrequencyQueries,
                           {"-- get content --", "Get value at frequency...", "Get value in bin...",
                            "-- get extreme --", "Get minimum...", "Get frequency of minimum...", "Get maximum...",
                            "Get frequency of maximum...", "-- get statistics --", "Get mean...", "Get slope...",
                            "Get local peak height...", "Get standard deviation..."}}),
     {"Get number of bands", "Get band width", "Get frequency from band...", "Get band from frequency...",
      "Get value in band..."}},
    {"Manipulation",
     {"Manipulation help", "Play (PSOLA)", "Play (LPC)", "Get resynthesis (PSOLA)", "Get resynthesis (LPC)",
      "Extract original sound", "Extract pulses", "Extract pitch tier", "Extract duration tier", "Replace pitch tier?",
      "Replace duration tier?"}},
    {"Manipulation 1", {"Edit", "Write to text file without Sound...", "Write to binary file without Sound..."}},
    {"Matrix",
     {"Matrix help",
      "Draw -          ",
      "Draw rows...",
      "Draw one contour...",
      "Draw contours...",
      "Paint image...",
      "Paint contours...",
      "Paint cells...",
      "Paint surface...",
      "Modify -          ",
      "Formula...",
      "Set value...",
      "Analyse",
      "Eigen",
      "Synthesize",
      "Power...",
      "Combine two Matrices -",
      "Cast -",
      "To Cochleagram",
      "To Excitation",
      "To Harmonicity",
      "To Intensity",
      "To Ltas",
      "To Pitch",
      "To PointProcess",
      "To Polygon",
      "To Sound (slice)...",
      "To Spectrogram",
      "To TableOfReal",
      "To Spectrum",
      "To Transition",
      "To VocalTract"}},
    {"Matrix 1",
     {"Write to matrix text file...", "Write to headerless spreadsheet file...", "Play movie", "Query -          ",
      "Get lowest x", "Get highest x", "Get lowest y", "Get highest y", "-- get structure --", "Get number of rows",
      "Get number of columns", "Get row distance", "Get column distance", "Get y of row...", "Get x of column...",
      "-- get value --", "Get value in cell...", "Get value at xy...", "Get sum"}},
    {"Matrix 2", {"Merge (append rows)", "To ParamCurve"}},
    {"PairDistribution", {"PairDistribution help", "Query -          "}},
    {"PairDistribution 1",
     {"To Stringses...", "Get fraction correct (maximum likelihood)", "Get fraction correct (probability matching)"}},
    {"ParamCurve", {"ParamCurve help", "Draw", "Draw..."}},
    {"Pitch", listed::concatenated({{"Pitch help", "Play -           ", "Play pulses", "Hum"},
                                    thePitchDrawings,
                                    {"Query -          ",
                                     "Modify -          ",
                                     "Formula...",
                                     "Annotate -   ",
                                     "To TextGrid...",
                                     "-- to single tier --",
                                     "To TextTier",
                                     "To IntervalTier",
                                     "Analyse",
                                     "To PointProcess",
                                     "Synthesize",
                                     "To Sound (pulses)",
                                     "To Sound (hum)",
                                     "To Sound (sine)...",
                                     "Convert",
                                     "Kill octave jumps",
                                     "Interpolate",
                                     "Smooth...",
                                     "Subtract linear fit...",
                                     "Down to PitchTier",
                                     "To Matrix"}})},
    {"Pitch 1",
     {"Edit", "-- get content --", "Count voiced frames", "Get value at time...", "Get value in frame...",
      "-- get extreme --", "Get minimum...", "Get time of minimum...", "Get maximum...", "Get time of maximum...",
      "-- get statistics --", "Get quantile...", "Get mean...", "Get standard deviation...", "-- get slope --",
      "Get mean absolute slope...", "Get slope without octave jumps"}},
    {"Pitch 2", {"-- query two --", "Count differences"}},
    {"PitchTier 1",
     {"Write to PitchTier spreadsheet file...", "Write to headerless spreadsheet file...", "Edit", "-- get content --",
      "Get value at time...", "Get value at index...", "-- get statistics --", "Get mean (curve)...",
      "Get mean (points)...", "Get standard deviation (curve)...", "Get standard deviation (points)..."}},
    {"PitchTier",
     {"PitchTier help",
      "Edit with Sound?",
      "Play pulses",
      "Hum",
      "Play sine",
      "Draw...",
      "& Manipulation: Replace?",
      "Query -          ",
      "Modify -          ",
      "Add point...",
      "Formula...",
      "-- stylize --",
      "Stylize...",
      "Interpolate quadratically...",
      "-- modify frequencies --",
      "Shift frequencies...",
      "Multiply frequencies...",
      "Synthesize -",
      "To PointProcess",
      "To Sound (pulse train)...",
      "To Sound (phonation)...",
      "To Sound (sine)...",
      "Convert -",
      "Down to PointProcess",
      "Down to TableOfReal..."}},
    {"PointProcess",
     {"PointProcess help",
      "Edit -          ",
      "Edit with Sound?",
      "Play -          ",
      "Play as pulse train",
      "Hum",
      "Draw...",
      "Query -          ",
      "Modify -          ",
      "Add point...",
      "Remove point...",
      "Remove point near...",
      "Remove points...",
      "Remove points between...",
      "-- voice --",
      "Fill...",
      "Voice...",
      "Annotate -   ",
      "To TextGrid...",
      "-- to single tier --",
      "To TextTier",
      "To IntervalTier",
      "Set calculus",
      "Analyse",
      "To PitchTier...",
      "To TextGrid (vuv)...",
      "Synthesize",
      "To Sound (pulse train)...",
      "To Sound (phonation)...",
      "To Sound (hum)...",
      "Convert",
      "To Matrix",
      "Up to TextTier...",
      "Up to PitchTier...",
      "Up to IntensityTier..."}},
    {"PointProcess 1",
     {"Edit alone", "-- script get --", "Get number of points", "Get low index...", "Get high index...",
      "Get nearest index...", "Get time from index...", "Get interval...", "-- periods --", "Get number of periods...",
      "Get mean period...", "Get stdev period...", "Get jitter (local)...", "Get jitter (local, absolute)...",
      "Get jitter (rap)...", "Get jitter (ppq5)...", "Get jitter (ddp)..."}},
    {"PointProcess 2", {"Union", "Intersection", "Difference"}},
    {"Polygon",
     {"Polygon help", "Draw", "Draw...", "Paint...", "Draw circles...", "Paint circles...", "Modify", "Randomize",
      "Salesperson...", "Hack", "To Matrix"}},
    {"Polygon 2", {"Draw connection..."}},
    {"Sound",
     {"Write to WAV file...",
      "Write to AIFF file...",
      "Write to AIFC file...",
      "Write to Next/Sun file...",
      "Write to NIST file...",
      "Modify -          ",
      "Reverse",
      "Formula...",
      "-- add & mul --",
      "Add...",
      "Subtract mean",
      "Multiply...",
      "Multiply by window...",
      "Scale peak...",
      "Scale intensity...",
      "-- set --",
      "Set value at sample number...",
      "Set part to zero...",
      "-- modify hack --",
      "Override sampling frequency...",
      "-- in-line filters --",
      "In-line filters",
      "Filter with one formant (in-line)...",
      "Pre-emphasize (in-line)...",
      "De-emphasize (in-line)...",
      "Analyse",
      "Periodicity -        ",
      "To Pitch...",
      "To Pitch (ac)...",
      "To Pitch (cc)...",
      "To PointProcess (periodic, cc)...",
      "To PointProcess (periodic, peaks)...",
      "-- hnr --",
      "To Harmonicity (cc)...",
      "To Harmonicity (ac)...",
      "To Harmonicity (gne)...",
      "Spectrum -",
      "To Spectrum...",
      "To Ltas...",
      "-- spectrotemporal --",
      "To Spectrogram...",
      "To Cochleagram...",
      "Formants & LPC -",
      "To Formant (burg)...",
      "To Formant (hack)",
      "To Formant (keep all)...",
      "To Formant (sl)...",
      "Points -          ",
      "To PointProcess (extrema)...",
      "To PointProcess (zeroes)...",
      "To Intensity...",
      "Manipulate",
      "To Manipulation...",
      "Synthesize",
      "Sound help",
      "Play",
      "Draw...",
      "Annotate -   ",
      "Annotation tutorial",
      "-- to text grid --",
      "To TextGrid...",
      "-- to single tier --",
      "To TextTier",
      "To IntervalTier",
      "Convert -       ",
      "Extract part...",
      "Resample...",
      "-- enhance --",
      "Lengthen (PSOLA)...",
      "Deepen band modulation...",
      "-- cast --",
      "Down to Matrix",
      "Filter -       ",
      "Filtering tutorial",
      "-- frequency-domain filter --",
      "Filter (pass Hann band)...",
      "Filter (stop Hann band)...",
      "Filter (formula)...",
      "-- time-domain filter --",
      "Filter (one formant)...",
      "Filter (pre-emphasis)...",
      "Filter (de-emphasis)...",
      "Combine sounds -",
      "Concatenate",
      "Concatenate recoverably"},
     {"Write to Sun audio file...", "Scale...", "Set value at index...", "Override sample rate...", "To Spectrum (fft)",
      "To Spectrum", "To Spectrum (dft)", "To Cochleagram (kwt)..."}},
    {"Sound 1",
     {"Write to Kay sound file...",
      "Query -          ",
      "Time sampling",
      "Get number of samples",
      "Get sampling period",
      "Get sampling frequency",
      "-- get time discretization --",
      "Get time from sample number...",
      "Get sample number from time...",
      "-- get content --",
      "Get value at time...",
      "Get value at sample number...",
      "-- get shape --",
      "Get minimum...",
      "Get time of minimum...",
      "Get maximum...",
      "Get time of maximum...",
      "Get absolute extremum...",
      "Get nearest zero crossing...",
      "-- get statistics --",
      "Get mean...",
      "Get root-mean-square...",
      "Get standard deviation...",
      "-- get energy --",
      "Get energy...",
      "Get power...",
      "-- get energy in air --",
      "Get energy in air",
      "Get power in air",
      "Get intensity (dB)",
      "Edit"},
     {"Write to Sesam file...", "Write to raw 8-bit signed file...", "Write to raw 8-bit unsigned file...",
      "Get sample duration", "Get sample period", "Get sample rate", "Get time from index...", "Get index from time...",
      "Get value at index..."}},
    {"Sound 2",
     {"Write to stereo WAV file...", "Write to stereo AIFF file...", "Write to stereo AIFC file...",
      "Write to stereo Next/Sun file...", "Write to stereo NIST file...", "Convolve", "To ParamCurve",
      "Cross-correlate..."}},
    {"Spectrogram",
     {"Spectrogram help", "Query -          ", "Draw", "Paint...", "Analyse", "To Spectrum (slice)...", "Synthesize",
      "To Sound...", "Modify", "Formula...", "Hack", "To Matrix"}},
    {"Spectrogram 1", {"View", "Movie", "Get power at..."}},
    {"Spectrum",
     {"Spectrum help",
      "Draw -          ",
      "Draw...",
      "Draw (log freq)...",
      "Modify -          ",
      "Formula...",
      "Filter (pass Hann band)...",
      "Filter (stop Hann band)...",
      "Analyse",
      "To Excitation...",
      "To Formant (peaks)...",
      "To Ltas...",
      "To Ltas (1-to-1)",
      "To Spectrogram",
      "Convert",
      "Cepstral smoothing...",
      "LPC smoothing...",
      "Synthesize",
      "To Sound",
      "Hack",
      "To Matrix"},
     {"To Sound (fft)"}},
    {"Spectrum 1",
     listed::concatenated(
         {{"Edit", "Query -          "},
          theFrequencyQueries,
          {"-- get content --", "Get real value in bin...", "Get imaginary value in bin...", "-- get energy --",
           "Get band energy...", "Get band density...", "Get band energy difference...",
           "Get band density difference...", "-- get moments --", "Get centre of gravity...",
           "Get standard deviation...", "Get skewness...", "Get kurtosis...", "Get central moment..."}}),
     {"Get frequency from bin...", "Get bin from frequency..."}},
    {"SpellingChecker 1", {"Edit...", "Is word allowed...", "Next not allowed word..."}},
    {"SpellingChecker",
     {"Query", "Modify", "Add new word...", "Analyze", "Extract WordList", "Extract user dictionary"}},
    {"Strings",
     {"Strings help", "Query", "Modify", "Randomize", "Sort", "Genericize", "Analyze", "To Distributions", "Synthesize",
      "To WordList"}},
    {"Strings 1", {"Write to raw text file...", "Get number of strings", "Get string..."}},
    {"Strings 2", {"Equal?"}},
    {"Table",
     {"Table help",
      "Draw -                ",
      "Scatter plot (mark)...",
      "Query -                ",
      "Statistics -    ",
      "Modify -        ",
      "Set string value...",
      "Set numeric value...",
      "Formula...",
      "Sort rows...",
      "-- structure --",
      "Append row",
      "Append column...",
      "Append sum column...",
      "Append difference column...",
      "Append product column...",
      "Append quotient column...",
      "Remove row...",
      "Remove column...",
      "Insert row...",
      "Insert column...",
      "-- set --",
      "Set column label (index)...",
      "Set column label (label)...",
      "Extract -     ",
      "Extract rows where column...",
      "Down to Matrix",
      "Down to TableOfReal"},
     {"Select rows where column..."}},
    {"Table 1",
     {"Write to table file...", "Get number of rows", "Get number of columns", "Get column label...",
      "Get column index...", "Search column...", "-- get value --", "Get value...", "Statistics tutorial",
      "Report correlation (Pearson r)...", "Report correlation (Kendall tau)...", "Report difference (Student t)...",
      "To linear regression", "To logistic regression"}},
    {"TableOfReal", {"TableOfReal help"}},
    {"TextGrid",
     {"TextGrid help",
      "Edit",
      "Draw",
      "Draw...",
      "Query -          ",
      "Modify -        ",
      "Genericize",
      "Nativize",
      "Shift times...",
      "Shift to zero",
      "Scale times...",
      "-- modify intervals --",
      "Insert boundary...",
      "Remove boundary at time...",
      "Set interval text...",
      "-- modify points --",
      "Insert point...",
      "Set point text...",
      "-- modify tiers --",
      "Insert interval tier...",
      "Insert point tier...",
      "Duplicate tier...",
      "Remove tier...",
      "Analyse",
      "Synthesize",
      "Merge"}},
    {"TextGrid 1",
     {"Write to chronological text file...",
      "Edit",
      "& Sound: Edit?",
      "& Sound: Draw?",
      "& Pitch: Draw?",
      "-- query tiers --",
      "Get number of tiers",
      "Get tier name...",
      "Is interval tier...",
      "-- query intervals --",
      "Get number of intervals...",
      "Get starting point...",
      "Get end point...",
      "Get label of interval...",
      "Get interval at time...",
      "-- query points --",
      "Get number of points...",
      "Get time of point...",
      "Get label of point...",
      "-- query labels --",
      "Count labels...",
      "Extract tier...",
      "Extract part..."}},
    {"TextTier",
     {"TextTier help", "Query -          ", "Modify -          ", "Add point...", "Analyse", "Get points...", "Collect",
      "Into TextGrid", "Convert", "Down to PointProcess", "Down to TableOfReal (any)", "Down to TableOfReal..."}},
    {"Transition",
     {"Transition help", "Draw", "Draw as numbers...", "Analyse", "Eigen", "Conflate", "Synthesize", "Power...", "Cast",
      "To Matrix"}},
    {"WordList", {"Query", "Analyze", "To Strings", "Synthesize", "Up to SpellingChecker"}},
    {"WordList 1", {"Has word..."}},

    {"AmplitudeTier 1 & Sound 1", {"Edit", "Multiply"}},
    {"Distributions 1 & PairDistribution 1", {"Get fraction correct..."}},
    {"Distributions 1 & Transition 1", {"Map", "To Transition..."}},
    {"Distributions 2 & Transition 1", {"To Transition (noise)..."}},
    {"DurationTier 1 & Manipulation 1", {"Replace duration tier"}},
    {"DurationTier 1 & PitchTier 1 & PointProcess 1 & Sound 1", {"To Sound..."}},
    {"DurationTier 1 & Sound 1", {"Edit"}},
    {"Formant 1 & PointProcess 1", {"To FormantTier"}},
    {"Formant 1 & Sound 1", {"Filter", "Filter (no scale)"}},
    {"FormantTier 1 & Sound 1", {"Filter", "Filter (no scale)"}},
    {"Intensity 1 & Pitch 1", {"Draw", "Draw (phonetogram)..."}, {"Speckle (phonetogram)..."}},
    {"Intensity 1 & PointProcess 1", {"To IntensityTier"}},
    {"IntensityTier 1 & PointProcess 1", {"To IntensityTier"}},
    {"IntensityTier 1 & Sound 1", {"Edit", "Multiply..."}, {"Multiply"}},
    {"IntervalTier & TextTier", {"Collect", "Into TextGrid"}},
    {"IntervalTier 1 & PointProcess 1", {"Start to centre...", "End to centre..."}},
    {"IntervalTier 1 & TextGrid 1", {"Append"}},
    {"Label 1 & Sound 1", {"To TextGrid"}},
    {"LongSound & Sound",
     {"Write to WAV file...", "Write to AIFF file...", "Write to AIFC file...", "Write to NeXT/Sun file...",
      "Write to NIST file..."}},
    {"LongSound 1 & SpellingChecker 1 & TextGrid 1", {"Edit"}},
    {"LongSound 1 & TextGrid 1", {"Edit", "Scale times"}},
    {"Manipulation 1 & PitchTier 1", {"Replace pitch tier"}},
    {"Manipulation 1 & PointProcess 1", {"Replace pulses"}},
    {"Manipulation 1 & Sound 1", {"Replace original sound"}},
    {"Manipulation 1 & TextTier 1", {"To Manipulation"}},
    {"Matrix 1 & Sound 1", {"To ParamCurve"}},
    {"Pitch 1 & PitchTier 1", {"Draw...", "To Pitch"}},
    {"Pitch 1 & PointProcess 1", {"To PitchTier"}},
    {"Pitch 1 & PointProcess 1 & Sound 1", {"Voice report..."}},
    {"Pitch 1 & Sound 1", {"To PointProcess (cc)", "To PointProcess (peaks)...", "To Manipulation"}},
    {"Pitch 1 & TextGrid 1",
     listed::concatenated(
         {thePitchDrawings,
          {"-- draw separately --", "Draw separately...", "Draw separately (logarithmic)...",
           "Draw separately (semitones)...", "Draw separately (mel)...", "Draw separately (erb)...",
           "Speckle separately...", "Speckle separately (logarithmic)...", "Speckle separately (semitones)...",
           "Speckle separately (mel)...", "Speckle separately (erb)..."}})},
    {"Pitch 1 & TextTier 1", {"To PitchTier..."}},
    {"PitchTier 1 & PointProcess 1", {"To PitchTier"}},
    {"PitchTier 1 & Sound 1", {"Edit"}},
    {"PointProcess 1 & Sound 1",
     {"Edit", "Query", "Get shimmer (local)...", "Get shimmer (local_dB)...", "Get shimmer (apq3)...",
      "Get shimmer (apq5)...", "Get shimmer (apq11)...", "Get shimmer (dda)...", "Modify", "Transplant time domain",
      "Analyse", "To AmplitudeTier (point)", "To AmplitudeTier (period)...", "To Ltas...",
      "To Ltas (only harmonics)..."}},
    {"SortedSetOfString 1 & SpellingChecker 1", {"Replace user dictionary"}},
    {"Sound 1 & SpellingChecker 1 & TextGrid 1", {"Edit"}},
    {"Sound 1 & TextGrid 1",
     {"Edit", "Draw...", "Extract -       ", "Extract all intervals...", "Extract non-empty intervals...",
      "Extract intervals where...", "Modify TextGrid", "Scale times", "Modify Sound", "Clone time domain"},
     {"Extract intervals..."}},
    {"SpellingChecker 1 & Strings 1", {"Replace word list?"}},
    {"SpellingChecker 1 & TextGrid 1", {"Edit"}},
    {"SpellingChecker 1 & WordList 1", {"Replace WordList"}},
    {"TextGrid 1 & TextTier 1", {"Append"}},
};

/// The standard sets that the library calls for some of its classes.
const std::vector<std::pair<const char *, std::vector<std::vector<Listed> (*)(const std::string &)>>> theSetsCalled{
    {"AmplitudeTier", {timeDomainQueries, tierQueries, pointRemoval}},
    {"Distributions", {tableOfRealSet}},
    {"DurationTier", {timeDomainQueries, tierQueries, pointRemoval}},
    {"Formant", {timeDomainQueries, frameSamplingQueries}},
    {"FormantTier", {timeDomainQueries, tierQueries, pointRemoval}},
    {"Harmonicity", {timeDomainQueries, frameSamplingQueries}},
    {"Intensity", {timeDomainQueries, frameSamplingQueries}},
    {"IntensityTier", {timeDomainQueries, tierQueries, pointRemoval}},
    {"LongSound", {timeDomainQueries}},
    {"Pitch", {timeDomainQueries, frameSamplingQueries}},
    {"PitchTier", {timeDomainQueries, tierQueries, pointRemoval}},
    {"PointProcess", {timeDomainQueries}},
    {"Sound", {timeDomainQueries}},
    {"Spectrogram", {timeDomainQueries, frameSamplingQueries}},
    {"TableOfReal", {tableOfRealSet, columnStatistics}},
    {"TextGrid", {timeDomainQueries}},
    {"TextTier", {timeDomainQueries, tierQueries, pointRemoval}},
};

/// The fixed commands of the Objects window, in their order: the sound commands' first.
constexpr bool hidden = true;
// The order of these entries is itself tested, unlike that of the action lists. It is the order of
// registration over all menus together, so entries of one menu need not stand side by side: "New"
// comes at the start and again after "Preferences" and "Lirbo". A new command belongs at the place
// where it is registered, not at the end of its menu. The third value says whether the command is
// hidden.
const std::vector<std::tuple<const char *, const char *, bool>> theFixedCommands{
    {"New", "Record mono Sound...", false},
    {"New", "Record stereo Sound...", false},
    {"New", "Record Sound (fixed time)...", hidden},
    {"New", "Sound", false},
    {"New", "Create Sound...", false},
    {"New", "Create Sound from tone complex...", false},
    {"Read", "-- read sound --", false},
    {"Read", "Open long sound file...", false},
    {"Read", "Read two Sounds from stereo file...", false},
    {"Read", "Read from special sound file", false},
    {"Read", "Read Sound from raw Alaw file...", false},
    {"Goodies", "Stop playing sound", false},
    {"Preferences", "-- sound prefs --", false},
    {"Preferences", "Sound input prefs...", false},
    {"Preferences", "Sound output prefs...", false},
    {"Preferences", "LongSound prefs...", false},
    {"Lirbo", "Lirbo test...", hidden},
    {"New", "-- new numerics --", false},
    {"New", "Matrix", false},
    {"New", "Create Matrix...", false},
    {"New", "Create simple Matrix...", false},
    {"New", "Tables", false},
    {"New", "Create Table...", false},
    {"New", "Create TableOfReal...", false},
    {"New", "Tiers", false},
    {"New", "Create empty PointProcess...", false},
    {"New", "Create Poisson process...", false},
    {"New", "-- new tiers ---", false},
    {"New", "Create PitchTier...", false},
    {"New", "Create FormantTier...", false},
    {"New", "Create IntensityTier...", false},
    {"New", "Create DurationTier...", false},
    {"New", "Create AmplitudeTier...", false},
    {"New", "-- new textgrid --", false},
    {"New", "Create TextGrid...", false},
    {"New", "Create Strings as file list...", false},
    {"Read", "-- read raw --", false},
    {"Read", "Read Matrix from raw text file...", false},
    {"Read", "Read Matrix from LVS AP file...", hidden},
    {"Read", "Read Strings from raw text file...", false},
    {"Read", "Read TableOfReal from headerless spreadsheet file...", false},
    {"Read", "Read Table from table file...", false},
    {"Read", "Read Table from comma-separated file...", false},
    {"Read", "Read Table from tab-separated file...", false},
    {"Read", "-- read tier --", false},
    {"Read", "Read from special tier file...", false},
    {"Read", "Read TextTier from Xwaves...", false},
    {"Read", "Read IntervalTier from Xwaves...", false},
    {"ApplicationHelp", "Lirbo Intro", false},
    {"Help", "Object window", false},
    {"ApplicationHelp", "Frequently asked questions", false},
    {"ApplicationHelp", "What's new?", false},
    {"ApplicationHelp", "Types of objects", false},
    {"ApplicationHelp", "Editors", false},
    {"ApplicationHelp", "Acknowledgments", false},
    {"ApplicationHelp", "-- shell help --", false},
    {"ApplicationHelp", "Formulas tutorial", false},
    {"ApplicationHelp", "Scripting tutorial", false},
    {"ApplicationHelp", "Programming", false},
};

/// "Sound 1 & TextGrid 1: \"Edit\"", with " (hidden)" after a hidden row.
std::string line(const std::string &selection, const std::string &title, bool isHidden) {
    // Puts everything that is compared about a row into one line of text, so that a difference in
    // selection, title or visibility makes two lines unequal. The quotes make trailing spaces in a
    // title visible in a failure message, and the closing line break lets the lines be strung
    // together without further separators. A hidden "Scale..." for Sound becomes Sound: "Scale..."
    // (hidden).
    return selection + ": \"" + title + "\"" + (isHidden ? " (hidden)" : "") + "\n";
}

/// The lines that `these` has more of than `others`.
std::string beyond(const std::multiset<std::string> &these, const std::multiset<std::string> &others) {
    // The difference respects how often a line occurs: if a line is in the first collection twice
    // and in the second once, it is left over once. Lines that only the second collection has are
    // not reported, so a full comparison takes two calls with the arguments exchanged.
    std::multiset<std::string> more;
    // The algorithm needs both ranges sorted in the same order, which a multiset guarantees. It
    // writes through an inserter because the elements of a multiset cannot be assigned to. The
    // lines arrive already sorted, so the end is the right hint for each insertion.
    std::set_difference(these.begin(), these.end(), others.begin(), others.end(), std::inserter(more, more.end()));
    // Stays empty when nothing is left over, which is what the test below expects. Otherwise the
    // lines follow each other in alphabetical order, so the rows of one selection stand together
    // in the failure message.
    std::string text;
    for (const std::string &each : more)
        text += each;
    return text;
}

// Compares the whole table of actions with the lists, without regard to order. The expected lines
// come from the library's own lists and the standard sets, the actual lines from the table, and
// the two collections are subtracted both ways. Adding, removing, renaming, hiding or showing an
// action therefore requires the same change in the lists.
TEST_F(Initialiser, RegistersTheRowsOfItsListsUnderTheirClasses) {
    // A copy, because the rows of the standard sets are appended to it and the list itself is
    // constant.
    std::vector<Listed> lists = theLists;
    // Each set is a function that is called here with the class name to make its entries. For
    // Harmonicity the first set adds four shown rows and a hidden one, the second five shown and
    // four hidden, all under "Harmonicity 1". The entries are copied into the list, so the vector
    // that a call returns may vanish after its loop.
    for (const auto &[klas, sets] : theSetsCalled)
        for (const auto set : sets)
            for (const Listed &rows : set(klas))
                lists.push_back(rows);
    // Multisets and not sets, so that a row registered twice but listed once is left over in the
    // comparison; a set would swallow the second one. From here to the end of the test the local
    // name hides the namespace that holds the shared lists of titles, so those have to be reached
    // before this line or by another route.
    std::multiset<std::string> listed, registered;
    for (const Listed &list : lists) {
        // Both lists of an entry go into the same collection. The flag alone tells them apart, so
        // a title that is listed as shown but registered as hidden does not match.
        for (const char *title : list.titles)
            listed.insert(line(list.selection, title, false));
        for (const char *title : list.hiddenTitles)
            listed.insert(line(list.selection, title, true));
    }
    // Goes through the whole table, including the rows without a command that the search for
    // duplicates leaves out. Headings and separators must therefore be listed as exactly as
    // commands.
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &action = *lirbo_getAction(i);
        // The selection is written without zero counts, as the lists write it. With the other
        // spelling, rows for any number of objects would read "Sound 0" and match nothing.
        registered.insert(line(selectionOf(action), action.title, action.hidden));
    }
    // A new row that is not in the lists shows up here only. A row with a changed title, selection
    // or visibility shows up in both messages, here in its registered form and below in its listed
    // form. Both checks are expectations, so the second still runs when the first fails, and the
    // two halves of such a change can be read side by side.
    EXPECT_EQ(beyond(registered, listed), "") << "registered but not listed";
    EXPECT_EQ(beyond(listed, registered), "") << "listed but not registered";
}

// Checks content and order in one go by writing both sides as a single text, one line per command.
// A command that has merely moved makes the texts differ, which the subtraction used for the
// actions would not notice. Here the menu takes the place of the selection in a line.
TEST_F(Initialiser, AddsTheFixedCommandsOfItsListsInTheirOrder) {
    std::string listed, registered;
    for (const auto &[menu, title, isHidden] : theFixedCommands)
        listed += line(menu, title, isHidden);
    // Takes every entry in the order of the table, with headings, separators and hidden commands,
    // again counting from 1.
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
        const MenuCommand &command = *lirbo_getMenuCommand(i);
        // For the Objects window the menu is enough, and the expected entries give just that, each
        // as a single word. For another window its name and a space come first. No expected entry
        // has a space in its menu, so a command that the library adds to another window makes the
        // test fail instead of passing for one of the Objects window.
        registered += line(command.window == "Objects" ? command.menu : command.window + " " + command.menu,
                           command.title, command.hidden);
    }
    // GoogleTest shows the differing lines when two texts of several lines are unequal, so a
    // command that was moved or added can be found without comparing the full lists by hand.
    EXPECT_EQ(registered, listed);
}

// A file names the class of its object, and reading it starts by looking that name up. The test
// covers two kinds of names: current ones, which must lead to a class of the same name, and older
// ones, which must lead to the class that now takes their place.
TEST_F(Initialiser, MakesTheClassesOfItsFilesReadable) {
    // All that the library reads by name but VocalTract, of the articulatory synthesis.
    for (const char *name :
         {"Sound",        "Matrix",      "Polygon",        "PointProcess",  "ParamCurve",   "Spectrum",
          "Ltas",         "Spectrogram", "Formant",        "Excitation",    "Cochleagram",  "FormantPoint",
          "FormantTier",  "Label",       "Tier",           "Autosegment",   "Intensity",    "Pitch",
          "Harmonicity",  "Strings",     "TableOfReal",    "Distributions", "Transition",   "PairDistribution",
          "RealPoint",    "RealTier",    "PitchTier",      "IntensityTier", "DurationTier", "AmplitudeTier",
          "Manipulation", "TextPoint",   "TextInterval",   "TextTier",      "IntervalTier", "TextGrid",
          "LongSound",    "WordList",    "SpellingChecker"}) {
        // The result is tested before it is used, since an unknown name has no class record to
        // look at. The assertion ends the whole test, so after a failure the remaining names have
        // not been tried.
        const auto found = Thing_classFromClassName(name);
        ASSERT_TRUE(found) << name;
        // Compares the characters, because a class name is a C string and a plain equality would
        // compare addresses. The check goes beyond finding something: a current name must not lead
        // to a class that calls itself otherwise.
        EXPECT_STREQ(found->klas->className, name);
    }
    // Here the name found differs from the name asked for, so the address of the class record is
    // compared instead of the name. Two older names may share a class, as the first two do. The
    // list is a temporary, but the loop keeps it alive until its end.
    for (const auto &[oldName, klas] :
         std::vector<std::pair<const char *, const ClassRecord *>>{{"Psola", &classManipulation},
                                                                   {"Analysis", &classManipulation},
                                                                   {"StylPitch", &classPitchTier},
                                                                   {"MarkTier", &classTextTier}}) {
        // Goes through the same lookup as the current names, so older names need no separate call
        // from code that reads files.
        const auto found = Thing_classFromClassName(oldName);
        ASSERT_TRUE(found) << oldName;
        EXPECT_EQ(found->klas, klas) << oldName;
    }
    // The error stack is global and this fixture has no step after each test that empties it, so
    // the test leaves it empty for whatever runs next.
    Melder_clearError();
}

// Goes further than the lookup of names above: it reads complete text files under two older names
// and checks both the class of the object and its contents. This shows that the fields in such a
// file are read as those of the class that the name now stands for.
TEST_F(Initialiser, ReadsFilesThatNameAClassByItsOlderName) {
    // Declared before anything that uses it, so it is destroyed last, after the objects that were
    // read from its files.
    TemporaryFolder folder;
    // The first two lines tell that this is a text file and which class it holds; the fields
    // follow after an empty line. The number after "size" has to agree with the points that come
    // behind it. One point suffices here, because only the change of class and one value are in
    // question.
    writeFile(folder / "pitch.txt", "File type = \"ooTextFile\"\nObject class = \"StylPitch\"\n\n"
                                    "xmin = 0\nxmax = 2\npoints: size = 1\npoints [1]:\n    time = 0.5\n"
                                    "    value = 120\n");
    // Two points with different texts, so that the check of the second one proves that reading
    // went on past the first mark and kept the points in order.
    writeFile(folder / "marks.txt", "File type = \"ooTextFile\"\nObject class = \"MarkTier\"\n\n"
                                    "xmin = 0\nxmax = 1\npoints: size = 2\npoints [1]:\n    time = 0.25\n"
                                    "    mark = \"hi\"\npoints [2]:\n    time = 0.75\n    mark = \"ho\"\n");
    const Owned<Data> pitch = Data_readFromFile(MelderFile{folder / "pitch.txt"});
    // Ends the test when nothing was read, because the next line looks into the object. The text
    // of the error stack goes into the failure message, where it can tell what was wrong with the
    // file.
    ASSERT_TRUE(pitch) << Melder_getError();
    // Guards the cast below, which is a static one and checks nothing at run time. With an
    // expectation instead of an assertion, the test would go on to treat an object of another
    // class as a PitchTier, which is undefined behaviour.
    ASSERT_EQ(&pitch->classRecord(), &classPitchTier);
    const auto &pitchTier = static_cast<const PitchTier &>(*pitch);
    // Also an assertion, since the next line asks for point 1. Points are counted from 1, so with
    // one point that is both the first and the last.
    ASSERT_EQ(pitchTier.numberOfPoints(), 1);
    // Exact equality is justified, because 120 has an exact representation as a double.
    EXPECT_EQ(pitchTier.point(1).value, 120.0);

    const Owned<Data> marks = Data_readFromFile(MelderFile{folder / "marks.txt"});
    ASSERT_TRUE(marks) << Melder_getError();
    // Protects the cast to TextTier in the same way as the check on the first file does for
    // PitchTier.
    ASSERT_EQ(&marks->classRecord(), &classTextTier);
    const auto &textTier = static_cast<const TextTier &>(*marks);
    ASSERT_EQ(textTier.numberOfPoints(), 2);
    // The mark is optional. An absent one is turned into an empty text, so that it fails the
    // comparison in the ordinary way instead of being read without a value. Point 2 is the one at
    // 0.75; if the counting were off by one, "hi" would turn up here.
    EXPECT_EQ(textTier.point(2).mark.value_or(""), "ho");
}

}  // namespace
