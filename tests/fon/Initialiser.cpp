// What the phonetics library registers at start-up: no registration message, no title twice, every row of every class,
// and the classes that files can name.

#include "fon/Initialiser.h"

#include "analysis/manipulation/Manipulation.h"
#include "analysis/tiers/PitchTier.h"
#include "annotation/textgrid/TextTier.h"
#include "shell/Actions.h"
#include "shell/MenuCommands.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"

#include "support/Messages.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::string theMessages;

class Initialiser : public testing::Test {
protected:
    /// The library registers into empty tables, and every error or warning it shows is kept.
    static void SetUpTestSuite() {
        static const bool registered = [] {
            lirbo_removeAllActions();
            lirbo_removeAllMenuCommands();
            const messages::Collected<messages::Error> errors;
            const messages::Collected<messages::Warning> warnings;
            lirbo_fon_init();
            for (const std::string &stack : errors.texts)
                theMessages += "Error: " + stack + "\n";
            for (const std::string &text : warnings.texts)
                theMessages += "Warning: " + text + "\n";
            return true;
        }();
        (void)registered;
    }

    /// "Sound 1 & TextGrid 1": the classes and counts of an action as registered, sorted by class name.
    static std::string classesOf(const Action &action) {
        std::string text;
        for (const ClassCount &c : action.classes)
            if (c.klas)
                text += (text.empty() ? "" : " & ") + std::string(c.klas->className) + " " + std::to_string(c.count);
        return text;
    }
    static int numberOfClasses(const Action &action) {
        int n = 0;
        for (const ClassCount &c : action.classes)
            n += c.klas != nullptr;
        return n;
    }
};

TEST_F(Initialiser, ShowsNoRegistrationMessage) {
    EXPECT_EQ(theMessages, "");
}

TEST_F(Initialiser, RegistersNoCommandTwiceUnderOneTitle) {
    std::set<std::pair<std::string, std::string>> actions;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &action = *lirbo_getAction(i);
        if (action.command) {
            EXPECT_TRUE(actions.emplace(classesOf(action), action.title).second)
                << classesOf(action) << ": \"" << action.title << "\" twice";
        }
    }
    std::set<std::tuple<std::string, std::string, std::string>> menuCommands;
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
        const MenuCommand &entry = *lirbo_getMenuCommand(i);
        if (entry.command) {
            EXPECT_TRUE(menuCommands.emplace(entry.window, entry.menu, entry.title).second)
                << entry.window << " " << entry.menu << ": \"" << entry.title << "\" twice";
        }
    }
}

// The numbers of rows are those of the library's own registrations (43 fixed commands, 606 rows of one class and 263
// of the standard sets called for them, 96 rows of two classes, 3 of three and 1 of four) and of the sound library's
// (16 fixed commands, 179 rows of Sound or LongSound, 2 times the 5 time-domain queries, 5 rows of both), less Matrix's
// "To VocalTract", whose VocalTract belongs to the articulatory synthesis. The Table rows (43) are registered here
// too, among the rows of one class, but belong to the Table library; the other libraries add theirs elsewhere. Of the
// fixed commands 10 + 4 are separators or submenus and 2 + 1 hidden; of the rows of more classes 10 have no command
// and 3 are hidden.
TEST_F(Initialiser, RegistersEveryRowOfEveryClass) {
    const std::map<std::string, long> expectedOneClassRows{
        {"AmplitudeTier", 32},   {"Cochleagram", 12},    {"Distributions", 62}, {"DurationTier", 25},
        {"Excitation", 11},      {"Formant", 44},        {"FormantTier", 24},   {"Harmonicity", 33},
        {"Intensity", 37},       {"IntensityTier", 24},  {"IntervalTier", 10},  {"Label", 1},
        {"LongSound", 43},       {"Ltas", 38},           {"Manipulation", 14},  {"Matrix", 53},
        {"PairDistribution", 5}, {"ParamCurve", 3},      {"Pitch", 69},         {"PitchTier", 49},
        {"PointProcess", 60},    {"Polygon", 12},        {"Sound", 146},        {"Spectrogram", 29},
        {"Spectrum", 48},        {"SpellingChecker", 9}, {"Strings", 14},       {"Table", 43},
        {"TableOfReal", 56},     {"TextGrid", 54},       {"TextTier", 25},      {"Transition", 10},
        {"WordList", 6},
    };
    std::map<std::string, long> oneClassRows;
    std::map<int, long> rowsByNumberOfClasses;
    long multipleClassHeaders = 0, multipleClassHidden = 0;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &action = *lirbo_getAction(i);
        rowsByNumberOfClasses[numberOfClasses(action)]++;
        if (numberOfClasses(action) == 1) {
            oneClassRows[action.classes[0].klas->className]++;
        } else {
            multipleClassHeaders += !action.command;
            multipleClassHidden += action.hidden;
        }
    }
    EXPECT_EQ(oneClassRows, expectedOneClassRows);
    EXPECT_EQ(multipleClassHeaders, 10);
    EXPECT_EQ(multipleClassHidden, 3);
    EXPECT_EQ(rowsByNumberOfClasses,
              (std::map<int, long>{{1, 606 + 263 - 1 + 179 + 10 + 43 + 1}, {2, 96 + 5}, {3, 3}, {4, 1}}));
    EXPECT_EQ(lirbo_getNumberOfMenuCommands(), 43 + 16);
    long menuHeaders = 0, menuHidden = 0;
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
        menuHeaders += !lirbo_getMenuCommand(i)->command;
        menuHidden += lirbo_getMenuCommand(i)->hidden;
    }
    EXPECT_EQ(menuHeaders, 10 + 4);
    EXPECT_EQ(menuHidden, 2 + 1);
}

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
        const auto found = Thing_classFromClassName(name);
        ASSERT_TRUE(found) << name;
        EXPECT_STREQ(found->klas->className, name);
    }
    for (const auto &[oldName, klas] :
         std::vector<std::pair<const char *, const ClassRecord *>>{{"Psola", &classManipulation},
                                                                   {"Analysis", &classManipulation},
                                                                   {"StylPitch", &classPitchTier},
                                                                   {"MarkTier", &classTextTier}}) {
        const auto found = Thing_classFromClassName(oldName);
        ASSERT_TRUE(found) << oldName;
        EXPECT_EQ(found->klas, klas) << oldName;
    }
    Melder_clearError();
}

TEST_F(Initialiser, ReadsFilesThatNameAClassByItsOlderName) {
    TemporaryFolder folder;
    writeFile(folder / "pitch.txt", "File type = \"ooTextFile\"\nObject class = \"StylPitch\"\n\n"
                                    "xmin = 0\nxmax = 2\npoints: size = 1\npoints [1]:\n    time = 0.5\n"
                                    "    value = 120\n");
    writeFile(folder / "marks.txt", "File type = \"ooTextFile\"\nObject class = \"MarkTier\"\n\n"
                                    "xmin = 0\nxmax = 1\npoints: size = 2\npoints [1]:\n    time = 0.25\n"
                                    "    mark = \"hi\"\npoints [2]:\n    time = 0.75\n    mark = \"ho\"\n");
    const Owned<Data> pitch = Data_readFromFile(MelderFile{folder / "pitch.txt"});
    ASSERT_TRUE(pitch) << Melder_getError();
    ASSERT_EQ(&pitch->classRecord(), &classPitchTier);
    const auto &pitchTier = static_cast<const PitchTier &>(*pitch);
    ASSERT_EQ(pitchTier.numberOfPoints(), 1);
    EXPECT_EQ(pitchTier.point(1).value, 120.0);

    const Owned<Data> marks = Data_readFromFile(MelderFile{folder / "marks.txt"});
    ASSERT_TRUE(marks) << Melder_getError();
    ASSERT_EQ(&marks->classRecord(), &classTextTier);
    const auto &textTier = static_cast<const TextTier &>(*marks);
    ASSERT_EQ(textTier.numberOfPoints(), 2);
    EXPECT_EQ(textTier.point(2).mark.value_or(""), "ho");
}

}  // namespace
