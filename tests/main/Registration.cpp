// What the program registers at start-up: no library complains while it registers, each registers the rows of its
// lists under their classes, every Help names a page, every field of a dialog whose page describes its fields is on
// that page, and every class whose objects can be written can be read back by its name.

#include "main/WholeProgram.h"

#include "main/Program.h"

#include "fon/ManualChecks.h"
#include "manual/ManPages.h"
#include "support/ListedSets.h"

#include "sys/Data.h"
#include "sys/Thing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "DeclaredClasses.inc"

namespace {

// A complaint fails the test for its library but does not stop the loop, so one run shows the
// complaints of the other libraries as well, each with the name of the library it belongs to.
TEST(Registration, NoLibraryComplainsWhileItRegisters) {
    for (const LibraryRegistration &library : libraryRegistrations())
        EXPECT_EQ(library.complaints, "") << library.name;
}

// Looks a library up by its exact name. The reference that comes back points into the list that
// libraryRegistrations() gives, or to an empty stand-by registration when the name is unknown, so
// callers get something they can read either way.
const LibraryRegistration &registrationOf(std::string_view name) {
    for (const LibraryRegistration &library : libraryRegistrations())
        if (library.name == name)
            return library;
    // Static, because the function returns a reference: a local object would be gone by the time
    // the caller reads it.
    static const LibraryRegistration none;
    // This records a failure without leaving the function or the test. The caller goes on with the
    // empty registration, and its own comparisons then report the listed rows as not registered.
    ADD_FAILURE() << "no library " << name;
    return none;
}

/// The titles per selection, in order.
std::map<std::string, std::vector<std::string>> bySelection(const std::vector<ActionRow> &rows) {
    // The map brings together the rows of one selection that stand apart in the input. The rows
    // ("Art 1", "Edit"), ("Artword", "Info"), ("Art 1", "Draw") become "Art 1" with Edit, Draw and
    // "Artword" with Info. A title that occurs twice stays twice. How rows of different selections
    // were interleaved is lost, so nothing built on this can check that.
    std::map<std::string, std::vector<std::string>> titles;
    for (const ActionRow &row : rows)
        titles[row.selection].push_back(row.title);
    return titles;
}

// The quotes make the ends of a title visible in a failure message, which matters for titles that
// end in spaces, such as "Query -          ". An empty list gives an empty text.
std::string joined(const std::vector<std::string> &titles) {
    std::string text;
    for (const std::string &title : titles)
        text += "\"" + title + "\" ";
    return text;
}

/// The selections whose titles are not those of the list or not in its order, each with both.
std::string differences(const std::vector<ActionRow> &registered, const std::vector<ActionRow> &listed, bool inOrder) {
    // Both sides are copies grouped in the same way, so the sorting below leaves the caller's rows
    // as they were.
    auto got = bySelection(registered), due = bySelection(listed);
    // Without a due order, both sides are sorted, which leaves only the question whether the same
    // titles are there equally often. Registered "To LPC", "Analyse" against listed "Analyse", "To
    // LPC" is a difference when the order counts, and none when it does not.
    if (!inOrder)
        for (auto *titles : {&got, &due})
            for (auto &[selection, inSelection] : *titles)
                std::sort(inSelection.begin(), inSelection.end());
    // The selections of both sides together: going through one side alone would miss a selection
    // that was registered but not listed, or listed but not registered. Being a set, it also gives
    // the report a fixed, sorted order.
    std::set<std::string> selections;
    for (const auto *titles : {&got, &due})
        for (const auto &[selection, _] : *titles)
            selections.insert(selection);
    std::string text;
    for (const std::string &selection : selections) {
        // A selection that this side does not have counts as one without titles, and shows in the
        // report as a line with nothing after "registered". The lookup asks contains() first
        // because at() throws for a key that is not there.
        const auto registeredTitles = got.contains(selection) ? got.at(selection) : std::vector<std::string>{};
        const auto listedTitles = due.contains(selection) ? due.at(selection) : std::vector<std::string>{};
        // The vectors are compared whole, so a missing title, an extra one, a doubled one and,
        // where order counts, a misplaced one are all reported. A selection that agrees adds
        // nothing, and the text stays empty when they all do.
        if (registeredTitles != listedTitles)
            text += selection + "\n  registered " + joined(registeredTitles) + "\n  listed     " +
                    joined(listedTitles) + "\n";
    }
    return text;
}

/// The TableOfReal set as a class derived from TableOfReal gets it: its rows for one table and the others, each in
/// their order.
std::vector<ActionRow> tableOfRealSet(const std::string &className) {
    // For "OTHistory" the queries go under "OTHistory 1", the selection of exactly one object, and
    // the commands under plain "OTHistory". Since these are two selections, putting the queries
    // first here has no influence on a comparison by differences().
    std::vector<ActionRow> rows;
    for (const char *title : listed::tableOfRealQueries)
        rows.push_back({className + " 1", title});
    for (const char *title : listed::tableOfRealCommands)
        rows.push_back({className, title});
    return rows;
}

/// What a library lists: its fixed commands and its actions, each in the order of registration; the titles of a
/// selection stand in that order when none of them is put after another.
struct Listed {
    // Must be spelled exactly as the library registers itself, for registrationOf() finds it by
    // comparing the whole name.
    const char *library;
    // Compared as one sequence, whatever inOrder says: the menu commands of the lists have to come
    // in the order of registration.
    std::vector<MenuRow> menuCommands;
    // Their order counts only among the rows of one selection; rows of different selections may be
    // listed in any order relative to each other.
    std::vector<ActionRow> actions;
    // Set to false where rows are put after those of other libraries, so that the order in which
    // they are registered need not be the order listed. Then the titles of a selection are
    // compared sorted.
    bool inOrder = true;
};

/// Rows of a selection, by selection.
std::vector<ActionRow> rowsOf(std::initializer_list<std::pair<const char *, std::vector<const char *>>> selections) {
    // Spreads each selection over its titles: "Cepstrumc" with "Analyse" and "To LPC" gives the
    // two rows ("Cepstrumc", "Analyse") and ("Cepstrumc", "To LPC"). The order within a selection
    // is kept, and a selection without titles gives no row.
    std::vector<ActionRow> rows;
    for (const auto &[selection, titles] : selections)
        for (const char *title : titles)
            rows.push_back({selection, title});
    return rows;
}

/// The titles in the New menu.
std::vector<MenuRow> newMenu(std::initializer_list<const char *> titles) {
    // Serves the lists whose commands are all in the New menu. The speech tools also have commands
    // in the Read menu and therefore write out their rows with the menu's name.
    std::vector<MenuRow> rows;
    for (const char *title : titles)
        rows.push_back({"New", title});
    return rows;
}

// What four of the libraries are expected to register, written out by hand. A row added to,
// renamed in or taken from one of these libraries has to be changed here too, or the test of the
// lists fails. The same title may stand twice under a selection, as "Draw" does for "VocalTract";
// it then has to be registered twice.
const std::vector<Listed> &theLists() {
    // The lists are built once, at the first call, and the reference returned stays valid for the
    // rest of the run. They are built in a function because the rows of the grammars are put
    // together from two sources before they go in.
    static const std::vector<Listed> lists = [] {
        std::vector<ActionRow> grammars{
            {"OTGrammar", "OTGrammar help"},
            {"OTGrammar", "Edit"},
            {"OTGrammar", "Draw tableau..."},
            {"OTGrammar 1", "Write to headerless spreadsheet file..."},
            {"OTGrammar", "Query -          "},
            {"OTGrammar 1", "Get number of constraints"},
            {"OTGrammar 1", "Get constraint..."},
            {"OTGrammar 1", "Get ranking value..."},
            {"OTGrammar 1", "Get disharmony..."},
            {"OTGrammar 1", "Get number of tableaus"},
            {"OTGrammar 1", "Get input..."},
            {"OTGrammar 1", "Get number of candidates..."},
            {"OTGrammar 1", "Get candidate..."},
            {"OTGrammar 1", "Get number of violations..."},
            {"OTGrammar 1", "-- parse --"},
            {"OTGrammar 1", "Get winner..."},
            {"OTGrammar 1", "Get number of optimal candidates..."},
            {"OTGrammar 1", "Is candidate grammatical..."},
            {"OTGrammar 1", "Is candidate singly grammatical..."},
            {"OTGrammar 1", "Get interpretive parse..."},
            {"OTGrammar 1", "Is partial output grammatical..."},
            {"OTGrammar 1", "Is partial output singly grammatical..."},
            {"OTGrammar", "Generate inputs..."},
            {"OTGrammar", "Get inputs"},
            {"OTGrammar", "Measure typology"},
            {"OTGrammar", "Evaluate"},
            {"OTGrammar 1", "Evaluate..."},
            {"OTGrammar 1", "Input to output..."},
            {"OTGrammar 1", "Input to outputs..."},
            {"OTGrammar", "To output Distributions..."},
            {"OTGrammar", "To PairDistribution..."},
            {"OTGrammar", "Modify ranking"},
            {"OTGrammar", "Set ranking..."},
            {"OTGrammar", "Reset all rankings..."},
            {"OTGrammar", "Learn one..."},
            {"OTGrammar", "Learn one from partial output..."},
            {"OTGrammar", "Modify structure -"},
            {"OTGrammar", "Remove constraint..."},
            {"OTGrammar", "Remove harmonically bounded candidates..."},
            {"OTMulti", "Edit"},
            {"OTMulti", "Draw tableau..."},
            {"OTMulti", "Query -          "},
            {"OTMulti 1", "Get number of constraints"},
            {"OTMulti 1", "Get constraint..."},
            {"OTMulti 1", "Get ranking value..."},
            {"OTMulti 1", "Get disharmony..."},
            {"OTMulti 1", "Get number of candidates"},
            {"OTMulti 1", "Get candidate..."},
            {"OTMulti 1", "Get number of violations..."},
            {"OTMulti 1", "-- parse --"},
            {"OTMulti 1", "Get winner..."},
            {"OTMulti", "Evaluate"},
            {"OTMulti 1", "Get output..."},
            {"OTMulti 1", "Get outputs..."},
            {"OTMulti", "To output Distribution..."},
            {"OTMulti", "Modify ranking"},
            {"OTMulti", "Set ranking..."},
            {"OTMulti", "Reset all rankings..."},
            {"OTMulti", "Learn one..."},
            {"OTMulti", "Modify structure -"},
            {"OTMulti", "Remove constraint..."},
            {"Distributions 1 & OTGrammar 1", "Learn from partial outputs..."},
            {"Distributions 1 & OTGrammar 1", "Get fraction correct..."},
            {"OTGrammar 1 & PairDistribution 1", "Learn..."},
            {"OTGrammar 1 & PairDistribution 1", "Get fraction correct..."},
            {"OTGrammar 1 & Strings 1", "Inputs to outputs..."},
            {"OTGrammar 1 & Strings 1", "Learn from partial outputs..."},
            {"OTGrammar 1 & Strings 2", "Learn..."},
            {"OTMulti 1 & PairDistribution 1", "Learn..."},
            {"OTMulti 1 & Strings 1", "Get outputs..."},
        };
        const std::vector<ActionRow> history = tableOfRealSet("OTHistory");  // the learner's history
        // Appended at the end for convenience of building: the history's rows have selections of
        // their own, and the comparison goes selection by selection, so their place after the
        // grammars' rows is not checked.
        grammars.insert(grammars.end(), history.begin(), history.end());
        // The entries are told apart by their names and may stand in any order. An entry that
        // leaves out the last value is compared in order; of these, only the one for speech
        // switches that off.
        return std::vector<Listed>{
            {"optimality theory",
             newMenu({
                 "-- new optimality --",
                 "Optimality Theory",
                 "OT learning tutorial",
                 "-- tableau grammars --",
                 "Create NoCoda grammar",
                 "Create place assimilation grammar",
                 "Create place assimilation distribution",
                 "Create tongue-root grammar...",
                 "Create metrics grammar...",
             }),
             grammars},
            {"articulatory synthesis",
             newMenu({
                 "Articulatory synthesis",
                 "Articulatory synthesis tutorial",
                 "-- new articulatory synthesis -- ",
                 "Create Articulation...",
                 "Create Speaker...",
                 "Create Artword...",
                 "-- new vocal tract --",
                 "Create Vocal Tract from phone...",
             }),
             {
                 {"Art 1", "Edit"},
                 {"Artword", "Artword help"},
                 {"Artword 1", "Edit"},
                 {"Artword", "Info"},
                 {"Artword 1", "Get target..."},
                 {"Artword", "Draw"},
                 {"Artword", "Draw..."},
                 {"Artword", "Modify"},
                 {"Artword 1", "Set target..."},
                 {"Artword", "Analyse"},
                 {"Artword", "To Art (slice)..."},
                 {"Art 1 & Speaker 1", "Draw"},
                 {"Art 1 & Speaker 1", "Draw"},
                 {"Art 1 & Speaker 1", "Fill inner contour"},
                 {"Art 1 & Speaker 1", "Draw mesh"},
                 {"Art 1 & Speaker 1", "Synthesize"},
                 {"Art 1 & Speaker 1", "To VocalTract"},
                 {"Artword 1 & Speaker 1", "Movie"},
                 {"Artword 1 & Speaker 1", "Draw"},
                 {"Artword 1 & Speaker 1", "Draw..."},
                 {"Artword 1 & Speaker 1", "Synthesize"},
                 {"Artword 1 & Speaker 1", "To Sound..."},
                 {"Artword 1 & Sound 1 & Speaker 1", "Movie"},
                 {"Speaker", "Speaker help"},
                 {"VocalTract", "VocalTract help"},
                 {"VocalTract", "Draw"},
                 {"VocalTract", "Draw"},
                 {"VocalTract", "Analyse"},
                 {"VocalTract", "To Spectrum..."},
                 {"VocalTract", "Modify"},
                 {"VocalTract", "Formula..."},
                 {"VocalTract", "Hack"},
                 {"VocalTract", "To Matrix"},
             }},
            {"neural nets",
             newMenu({
                 "Neural nets",
                 "Feedforward neural networks",
                 "-- FFNet --",
                 "Create iris example...",
                 "Create FFNet...",
                 "Advanced",
                 "Create Pattern...",
                 "Create Categories...",
                 "Create FFNet (linear outputs)...",
             }),
             {
                 {"FFNet", "FFNet help"},
                 {"FFNet", "Draw -                 "},
                 {"FFNet", "Draw topology"},
                 {"FFNet", "Draw weights..."},
                 {"FFNet", "Draw weights to layer..."},
                 {"FFNet", "Draw cost history..."},
                 {"FFNet", "Query -                "},
                 {"FFNet", "Query structure"},
                 {"FFNet 1", "Get number of outputs"},
                 {"FFNet 1", "Get number of hidden units..."},
                 {"FFNet 1", "Get number of inputs"},
                 {"FFNet", "-- FFNet weights --"},
                 {"FFNet 1", "Get number of hidden weights..."},
                 {"FFNet 1", "Get number of output weights"},
                 {"FFNet 1", "Get minimum"},
                 {"FFNet", "Modify -               "},
                 {"FFNet 1", "Reset..."},
                 {"FFNet", "Select biases..."},
                 {"FFNet", "Select all weights"},
                 {"FFNet", "Extract - "},
                 {"FFNet", "Extract weights..."},
                 {"FFNet", "Weights to Matrix..."},
                 {"FFNet", "& Pattern: Classify?"},
                 {"FFNet", "& Pattern & Categories: Learn?"},
                 {"Activation 1 & FFNet 1", "Analyse"},
                 {"Activation 1 & FFNet 1", "To Categories..."},
                 {"Eigen 1 & FFNet 1", "Draw"},
                 {"Eigen 1 & FFNet 1", "Draw hyperplane intersections"},
                 {"Categories 1 & FFNet 1", "Analyse"},
                 {"Categories 1 & FFNet 1", "To Activation"},
                 {"FFNet 1 & Matrix 1", "Modify"},
                 {"FFNet 1 & Matrix 1", "Weights from Matrix..."},
                 {"FFNet 1 & Pattern 1", "Draw"},
                 {"FFNet 1 & Pattern 1", "Draw activation..."},
                 {"FFNet 1 & Pattern 1", "Analyse"},
                 {"FFNet 1 & Pattern 1", "To Categories..."},
                 {"FFNet 1 & Pattern 1", "To Activation..."},
                 {"FFNet 1 & PCA 1", "Draw decision plane..."},
                 {"Categories 1 & Pattern 1", "To FFNet..."},
                 {"Activation 1 & FFNet 1 & Pattern 1", "Get total costs..."},
                 {"Activation 1 & FFNet 1 & Pattern 1", "Get average costs..."},
                 {"Activation 1 & FFNet 1 & Pattern 1", "Learn"},
                 {"Activation 1 & FFNet 1 & Pattern 1", "Learn..."},
                 {"Activation 1 & FFNet 1 & Pattern 1", "Learn slow..."},
                 {"Categories 1 & FFNet 1 & Pattern 1", "Get total costs..."},
                 {"Categories 1 & FFNet 1 & Pattern 1", "Get average costs..."},
                 {"Categories 1 & FFNet 1 & Pattern 1", "Learn"},
                 {"Categories 1 & FFNet 1 & Pattern 1", "Learn..."},
                 {"Categories 1 & FFNet 1 & Pattern 1", "Learn slow..."},
             }},
            {"speech",
             {{"New", "Create Sound from gamma-tone..."},
              {"New", "Create Sound from Shepard tone..."},
              {"Read", "Read Sound from raw 16-bit Little Endian file..."},
              {"Read", "Read Sound from raw 16-bit Big Endian file..."}},
             // The signal tools of the statistics library's lists, the linear prediction and the listening
             // experiments; some rows are put after those of other libraries. The separator before the frequency
             // scales among a filter bank's queries asks for one object, as the queries do.
             rowsOf({
                 {"BarkFilter", listed::concatenated({{"BarkFilter help"},
                                                      listed::filterBankDrawings,
                                                      {"Query -                "},
                                                      listed::filterBankModifications})},
                 {"BarkFilter 1",
                  listed::concatenated(
                      {{"-- frequency scales --"}, listed::filterBankQueries, {"Draw filter functions..."}})},
                 {"BarkFilter 1 & TableOfReal 1", {"Copy frames into rows..."}},
                 {"Discriminant 1 & FormantFilter 1", {"Project..."}},
                 {"BarkFilter 1 & Discriminant 1", {"Project..."}},
                 {"Discriminant 1 & MelFilter 1", {"Project..."}},
                 {"DTW",
                  {"DTW help", "Draw", "Draw path...", "Paint distances...", "Query -                ", "Analyse",
                   "Find path...", "Find path (band)...", "To Polygon (band)...", "To Polygon (slopes)...",
                   "To Matrix (distances)", "Swap axes"}},
                 {"DTW 1", {"Get distance (weighted)", "Get maximum consecutive steps...", "Get time along path..."}},
                 {"FormantFilter", listed::concatenated({{"FormantFilter help"},
                                                         listed::filterBankDrawings,
                                                         {"Query -                "},
                                                         listed::filterBankModifications,
                                                         {"Draw filter functions..."}})},
                 {"FormantFilter 1", listed::concatenated({{"-- frequency scales --"}, listed::filterBankQueries})},
                 {"FormantFilter 1 & TableOfReal 1", {"Copy frames into rows..."}},
                 {"LongSound", {"Append to existing sound file..."}},
                 {"Sound",
                  {"Append to existing sound file...", "To Pitch (shs)...", "To Pitch (SPINET)...",
                   "To FormantFilter...", "To BarkFilter...", "To MelFilter...", "Filter (gammatone)...",
                   "Change gender...", "To LPC (autocorrelation)...", "To LPC (covariance)...", "To LPC (burg)...",
                   "To LPC (marple)...", "To MFCC..."}},
                 {"LongSound & Sound", {"Append to existing sound file..."}},
                 {"LongSound 2",
                  {"Write to stereo AIFF file...", "Write to stereo AIFC file...", "Write to stereo WAV file...",
                   "Write to stereo NeXt/Sun file...", "Write to stereo NIST file..."}},
                 {"MelFilter", listed::concatenated({{"MelFilter help"},
                                                     listed::filterBankDrawings,
                                                     {"Query -                "},
                                                     listed::filterBankModifications,
                                                     {"Draw filter functions...", "To MFCC..."}})},
                 {"MelFilter 1", listed::concatenated({{"-- frequency scales --"}, listed::filterBankQueries})},
                 {"MelFilter 1 & TableOfReal 1", {"Copy frames into rows..."}},
                 {"MFCC", {"MFCC help", "To Matrix", "To MelFilter..."}},
                 {"MFCC 1",
                  listed::concatenated({{"Paint...", "Draw...", "Query -                "}, listed::frameQueries})},
                 {"MFCC 2", {"To DTW..."}},
                 {"FormantFilter 1 & PCA 1", {"Project..."}},
                 {"BarkFilter 1 & PCA 1", {"Project..."}},
                 {"MelFilter 1 & PCA 1", {"Project..."}},
                 {"Sound 1", {"Write to raw 16-bit Big Endian file...", "Write to raw 16-bit Little Endian file..."}},
                 {"Pitch 1 & Sound 1", {"To FormantFilter...", "Change gender..."}},
                 {"Spectrogram 2", {"To DTW..."}},
                 {"Spectrum", {"Draw phases...", "Conjugate", "To Matrix (unwrap)", "To Cepstrum"}},
                 {"Spectrum 2", {"Multiply"}},
                 {"Matrix 1 & TableOfReal 1", {"Copy columns into rows..."}},
                 {"Cepstrum", {"Cepstrum help", "Draw...", "To Spectrum", "To Matrix"}},
                 {"Cepstrumc", {"Analyse", "To LPC", "Hack", "To Matrix"}},
                 {"Cepstrumc 2", {"To DTW..."}},
                 {"Formant", {"Analyse", "To LPC..."}},
                 {"LFCC", {"LFCC help", "To Matrix", "To LPC..."}},
                 {"LFCC 1",
                  listed::concatenated({{"Paint...", "Draw...", "Query -                "}, listed::frameQueries})},
                 {"LFCC 2", {"To DTW..."}},
                 {"LPC",
                  {"LPC help", "Draw -                 ", "Draw gain...", "Draw poles...", "Query -                ",
                   "Extract", "To Spectrum (slice)...", "To VocalTract (slice)...", "To Polynomial (slice)...",
                   "To Matrix", "Analyse", "To Formant", "To Formant (keep all)", "To LFCC...", "To Spectrogram..."}},
                 {"LPC 1", listed::concatenated(
                               {listed::frameQueries, {"Get sampling interval", "Get  number of coefficients..."}})},
                 {"LPC 1 & Sound 1", {"Analyse", "Filter...", "Filter (inverse)"}},
                 {"VocalTract 1", {"Get length"}},
                 {"Categories", {"Sort"}},
                 {"Categories 1", {"Get enthropy"}},
                 {"ExperimentMFC 1", {"Run"}},
                 {"ExperimentMFC", {"Extract results"}},
                 {"ResultsMFC",
                  {"Query -          ", "Modify", "Convert", "To Categories (stimuli)", "To Categories (responses)",
                   "Collect", "Collect to Table"}},
                 {"ResultsMFC 1", {"Get number of trials", "Get stimulus...", "Get response..."}},
                 {"ResultsMFC 2", {"Remove unshared stimuli"}},
             }),
             false},
        };
    }();
    return lists;
}

// Holds the hand-written lists against what the libraries recorded while registering. A library is
// checked on three points: the actions it added, that it removed none, and its fixed menu
// commands. The expectations do not stop the test, so one run shows the differences of every
// listed library.
TEST(Registration, EachLibraryRegistersTheRowsOfItsListsUnderTheirClasses) {
    for (const Listed &list : theLists()) {
        // If the name is unknown, this is the empty registration and the lookup has already
        // recorded a failure; the differences that follow are then a result of that, not a
        // separate problem.
        const LibraryRegistration &registration = registrationOf(list.library);
        // A failure prints just the selections that differ, each with its registered and its
        // listed titles under one another, instead of the complete lists.
        EXPECT_EQ(differences(registration.added, list.actions, list.inOrder), "") << list.library;
        // A listed library may add actions but not take any away. A removal would not show in the
        // comparison above, which looks only at the added rows.
        EXPECT_TRUE(registration.removed.empty()) << list.library;
        // The sequences have to be equal as a whole, so a missing, an extra and a misplaced
        // command all fail. The message names the library and does not tell which command it was.
        EXPECT_TRUE(registration.menuCommands == list.menuCommands) << list.library;
    }
}

// One line per row, in the order of the menu, such as: Cepstrum: "Draw...". The two processes of
// the test below both use this form, which is what lets their menus be compared as plain text.
std::string menuText(const std::vector<ActionRow> &rows) {
    std::string text;
    for (const ActionRow &row : rows)
        text += row.selection + ": \"" + row.title + "\"\n";
    return text;
}

// The child process builds the menu in another order of libraries and writes it to a file; this
// process then builds its own in the usual way and compares the two texts. With the "threadsafe"
// style the child does not continue from a fork but runs the test program again from its start, up
// to the statement of EXPECT_EXIT. Everything before that statement is therefore executed in both
// processes, and nothing there may start the program.
TEST(Registration, EachLibrarysButtonsKeepTheirPlaceWhicheverLibraryRegistersFirst) {
    // A program whose libraries register in another order, in a process of its own, writes its dynamic menu to a file
    // that this process names: the phonetics library first, since the others put rows after its titles, and the
    // statistics library and the articulatory synthesis before the speech-signal tools, which put rows after theirs;
    // the neural nets, whose rows share selections with the statistics library's, now before it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment is how the path of the file reaches the child: a process that starts anew
    // shares no variables of this test, but it does inherit this.
    constexpr const char *variable = "LIRBO_TEST_MENU_IN_ANOTHER_ORDER";
    // True in the parent, which chooses the path. The child finds the variable set and keeps its
    // value; if it made a path itself, its own process number would lead to another file, and the
    // parent would look for the menu in vain. The variable stays set, so a repetition of the test
    // within one process uses the same path again.
    if (!std::getenv(variable)) {
        const char *homes = std::getenv("LIRBO_TEST_HOMES");
        // An environment variable that is set but empty counts as not set, and the system's folder
        // for temporary files is taken instead.
        const std::filesystem::path folder = homes && *homes ? homes : std::filesystem::temp_directory_path().string();
        // The number of the process keeps test programs that run at the same time from writing to
        // the same file: process 4711 uses "menu-in-another-order-4711".
        setenv(variable, (folder / ("menu-in-another-order-" + std::to_string(getpid()))).c_str(), 1);
    }
    // From here on both processes have the variable, so getenv() does not give null. The string is
    // a copy, independent of later changes to the environment.
    const std::string path = std::getenv(variable);
    // Has to name every library exactly once. The child turns the names into positions in
    // lirbo_libraries(); a name that fits none gives no position, and the child ends with 1 when
    // there are fewer positions than libraries. A new library thus has to be given a place here.
    const std::vector<std::string_view> order{"phonetics",  "neural nets", "articulatory synthesis",
                                              "statistics", "speech",      "optimality theory"};
    // The block runs in the child alone. Its output stream is a temporary object that is closed at
    // the end of its statement, so the file is complete before std::exit() ends the process. The
    // exit status is 0 only if no library complained and every library had its position; the file
    // is written in either case, which leaves the menu to be compared after a failure too.
    EXPECT_EXIT(
        {
            std::vector<size_t> positions;
            for (const std::string_view name : order)
                for (size_t i = 0; i < lirbo_libraries().size(); i++)
                    if (lirbo_libraries()[i].name == name)
                        positions.push_back(i);
            std::string complaints;
            const std::string text = menuText(startProgramInOrder(positions, complaints));
            std::ofstream(path) << text;
            std::exit(complaints.empty() && positions.size() == lirbo_libraries().size() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    (void)ensureProgram();
    // The child has ended by now, since EXPECT_EXIT waits for it. The program is started in this
    // process only after that statement; before it, the child would come past the same call and
    // have the usual order already when it asks for its own.
    std::ifstream file(path);
    // Reads the file byte for byte, with spaces and line ends. The parentheses around the first
    // iterator are needed: without them the line would declare a function. A file that could not
    // be opened gives an empty text.
    const std::string inAnotherOrder((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Removing a file that is not there is no error here, so a child that ended before it wrote
    // anything is reported by the expectations and not by an exception.
    std::filesystem::remove(path);
    // Guards the comparison below against passing for the wrong reason: two empty menus would be
    // equal as well.
    EXPECT_GT(inAnotherOrder.size(), 10000u);
    // Stricter than differences(): the complete sequence of rows has to agree, including how the
    // rows of different selections follow each other. The texts are long, and so the message does
    // not show them.
    EXPECT_TRUE(inAnotherOrder == menuText(actionRowsOfTheProgram())) << "the buttons stand in another order";
}

TEST(Registration, EveryHelpOfTheWholeProgramNamesAPage) {
    (void)ensureProgram();
    // The check returns its findings as a text, so a failure prints them directly.
    EXPECT_EQ(ManualChecks_missingHelpPages(), "");
}

/// The fields of the dialog of every command whose Help names a page that describes fields (as tagged paragraphs),
/// and that page.
struct DescribedDialog {
    // Both pointers are borrowed, the form from a command of the program and the page from the
    // manual. They may be used as long as those exist, and must not be deleted.
    const UiForm *form;
    const ManPage *page;
};

// Goes through the commands of the dynamic and the fixed menus and sorts their dialogs by what
// their Help page is like. Dialogs whose page describes fields are returned; those whose page
// exists but has no tagged text are counted in `undescribed`, which is set to zero first and must
// not be null. Dialogs without a Help or without an existing page are in neither.
std::vector<DescribedDialog> describedDialogs(long *undescribed) {
    std::vector<DescribedDialog> dialogs;
    // Several commands can lead to the same form. Remembering the forms that were looked at keeps
    // a shared one from being returned or counted twice.
    std::set<const UiForm *> seen;
    ManPages &pages = Manual_programPages();
    *undescribed = 0;
    // Shared by the two loops below, so that actions and menu commands are judged alike and a form
    // reached from both counts once.
    auto look = [&](Command *command) {
        // A row of a menu can be without a command, in which case the pointer is null and there is
        // no form to ask for.
        const UiForm *form = command ? formOf(*command) : nullptr;
        // The order of the conditions matters: the form is tested for null before it is read, and
        // it is marked as seen only in the last one, once it is known to have a Help.
        if (!form || !form->helpTitle || !seen.insert(form).second)
            return;
        // Pages are numbered from 1 here; 0 says that no page has this title.
        const long number = ManPages_lookUp(pages, *form->helpTitle);
        if (number == 0)
            return;  // the check of the Help buttons reports it
        const ManPage &page = pages.page(number);
        // One tagged paragraph with a text is enough to make this a page that describes fields.
        // From then on the test expects it to describe the other fields of the dialog too, so
        // adding a first tag to a page can bring up new missing fields.
        const bool describesFields = std::any_of(page.paragraphs.begin(), page.paragraphs.end(), [](auto &paragraph) {
            return paragraph.type == ManPage_TYPE::tag && paragraph.text;
        });
        if (describesFields)
            dialogs.push_back({form, &page});
        else
            ++*undescribed;
    };
    // Actions are numbered from 1 up to and including their number, as are the menu commands
    // below.
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        look(lirbo_getAction(i)->command.get());
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++)
        look(lirbo_getMenuCommand(i)->command.get());
    return dialogs;
}

/// A range's two fields are "left Time range" and "right Time range"; their page describes the "Time range".
std::string withoutSide(const std::string &name) {
    // "left Time range" loses 5 characters and "right Time range" 6, and both become "Time range".
    // The space belongs to what is looked for, so a name such as "leftmost" is kept. One side at
    // most is taken off, and a name without a side comes back unchanged.
    for (const char *side : {"left ", "right "})
        if (name.starts_with(side))
            return name.substr(std::string_view(side).size());
    return name;
}

// Works on its own copy, since the text is passed by value.
std::string lowerCase(std::string text) {
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// The fields that the pages which describe the other fields of their dialogs leave out, by page.
const std::set<std::pair<std::string, std::string>> theUndescribedFields{
    {"CC: Paint...", "Garnish"},
    {"CC: To DTW...", "Match begin positions"},
    {"CC: To DTW...", "Match end positions"},
    {"CC: To DTW...", "Slope constraints"},
    {"Configuration: Draw sigma ellipses...", "Garnish"},
    {"Configuration: Draw sigma ellipses...", "left Horizontal range"},
    {"Configuration: Draw sigma ellipses...", "left Vertical range"},
    {"Configuration: Draw sigma ellipses...", "right Horizontal range"},
    {"Configuration: Draw sigma ellipses...", "right Vertical range"},
    {"Configuration: Draw...", "Garnish"},
    {"Create Artword...", "Name"},
    {"Create MSpline...", "Name"},
    {"Create Polynomial...", "Name"},
    {"Create Speaker...", "Name"},
    {"Discriminant: Draw one sigma ellipse...", "Discriminant plane"},
    {"Discriminant: Draw one sigma ellipse...", "Garnish"},
    {"Discriminant: Draw one sigma ellipse...", "Label size"},
    {"Discriminant: Draw one sigma ellipse...", "Number of sigmas"},
    {"Discriminant: Draw one sigma ellipse...", "X-dimension"},
    {"Discriminant: Draw one sigma ellipse...", "Y-dimension"},
    {"Discriminant: Draw one sigma ellipse...", "left Horizontal range"},
    {"Discriminant: Draw one sigma ellipse...", "left Vertical range"},
    {"Discriminant: Draw one sigma ellipse...", "right Horizontal range"},
    {"Discriminant: Draw one sigma ellipse...", "right Vertical range"},
    {"Discriminant: Draw sigma ellipses...", "Garnish"},
    {"Discriminant: Get confidence ellipse area...", "Discriminant plane"},
    {"Discriminant: Get confidence ellipse area...", "Group label"},
    {"Discriminant: Get confidence ellipse area...", "X-dimension"},
    {"Discriminant: Get confidence ellipse area...", "Y-dimension"},
    {"Dissimilarity & Configuration & Salience: Get VAF...", "Normalize scalar products"},
    {"Dissimilarity & Configuration: Draw regression (i-spline mds)...", "Garnish"},
    {"Dissimilarity & Configuration: Draw regression (i-spline mds)...", "Mark size (mm)"},
    {"Dissimilarity & Configuration: Draw regression (i-spline mds)...", "Mark string (+xo.)"},
    {"Dissimilarity & Configuration: Draw regression (i-spline mds)...", "left Distance range"},
    {"Dissimilarity & Configuration: Draw regression (i-spline mds)...", "left Proximity range"},
    {"Dissimilarity & Configuration: Draw regression (i-spline mds)...", "right Distance range"},
    {"Dissimilarity & Configuration: Draw regression (i-spline mds)...", "right Proximity range"},
    {"Dissimilarity & Configuration: Draw regression (monotone mds)...", "Garnish"},
    {"Dissimilarity & Configuration: Draw regression (monotone mds)...", "Mark size (mm)"},
    {"Dissimilarity & Configuration: Draw regression (monotone mds)...", "Mark string (+xo.)"},
    {"Dissimilarity & Configuration: Draw regression (monotone mds)...", "left Distance range"},
    {"Dissimilarity & Configuration: Draw regression (monotone mds)...", "left Proximity range"},
    {"Dissimilarity & Configuration: Draw regression (monotone mds)...", "right Distance range"},
    {"Dissimilarity & Configuration: Draw regression (monotone mds)...", "right Proximity range"},
    {"Distance: To Configuration (qmx)...", "Number of dimensions"},
    {"Eigen: Draw eigenvalues...", "Garnish"},
    {"Eigen: Draw eigenvector...", "Garnish"},
    {"Eigen: Draw eigenvector...", "Mark size (mm)"},
    {"Eigen: Draw eigenvector...", "Mark string (+xo.)"},
    {"Eigen: Draw eigenvector...", "X or Y"},
    {"Eigen: Get eigenvector element...", "X or Y"},
    {"FFNet: Draw cost history...", "left Cost_range"},
    {"FFNet: Draw cost history...", "left Iteration_range"},
    {"FFNet: Draw cost history...", "right Cost_range"},
    {"FFNet: Draw cost history...", "right Iteration_range"},
    {"FilterBank: Draw filter functions...", "Garnish"},
    {"FilterBank: Draw spectrum (slice)...", "Garnish"},
    {"Formant: Track...", "Reference F2 (Hz)"},
    {"Formant: Track...", "Reference F3 (Hz)"},
    {"Formant: Track...", "Reference F4 (Hz)"},
    {"FormantTier: Add point...", "fb pairs"},
    {"Manual", "query"},
    {"OT learning 6. Shortcut to OT learning", "Column number"},
    {"OT learning 6. Shortcut to OT learning", "Rel. plasticity spreading"},
    {"OT learning 6. Shortcut to OT learning", "Store history every"},
    {"Permutation: Permute randomly (blocks)...", "left Range"},
    {"Permutation: Permute randomly (blocks)...", "right Range"},
    {"SSCP: Draw sigma ellipse...", "Garnish"},
    {"Sound & Pitch: Change gender...", "Duration factor"},
    {"Sound & Pitch: Change gender...", "Formant shift ratio"},
    {"Sound & Pitch: Change gender...", "New pitch median (Hz)"},
    {"Sound & Pitch: Change gender...", "Pitch range factor"},
    {"Sound: To LPC (marple)...", "Analysis window duration (s)"},
    {"Sound: To LPC (marple)...", "Pre-emphasis frequency (Hz)"},
    {"Sound: To LPC (marple)...", "Prediction order"},
    {"Sound: To LPC (marple)...", "Time step (s)"},
    {"Sound: To Pitch (cc)...", "Max. number of candidates"},
    {"Sound: To Pitch (cc)...", "Octave cost"},
    {"Sound: To Pitch (cc)...", "Octave-jump cost"},
    {"Sound: To Pitch (cc)...", "Pitch ceiling (Hz)"},
    {"Sound: To Pitch (cc)...", "Silence threshold"},
    {"Sound: To Pitch (cc)...", "Time step (s)"},
    {"Sound: To Pitch (cc)...", "Voiced / unvoiced cost"},
    {"Sound: To Pitch (cc)...", "Voicing threshold"},
    {"SoundRecorder", "Buffer size (MB)"},
    {"Spectrum: Draw phases...", "Garnish"},
    {"SpellingChecker", "New word"},
    {"SpellingChecker", "Starting character"},
    {"TableOfReal: Draw biplot...", "Garnish"},
    {"spline", "Garnish"},
};

// Compares the fields that are missing from their pages with the list above, in both directions: a
// field that is newly missing fails the test, and so does a listed one that is no longer missing.
// The list therefore stays exactly as long as it has to be.
TEST(Registration, EveryDialogFieldAppearsOnThePageThatDescribesTheDialogsFields) {
    (void)ensureProgram();
    long undescribed = 0;
    const std::vector<DescribedDialog> dialogs = describedDialogs(&undescribed);
    // A set of page and label, the same form as the list above. Two dialogs that share a page and
    // lack the same field there give one entry.
    std::set<std::pair<std::string, std::string>> missing;
    for (const auto &[form, page] : dialogs)
        for (const Owned<UiField> &field : form->field) {
            // A label is a text in the dialog and has nothing to fill in. A field without a label
            // of its own could not be named in the report or in the list.
            if (field->type == UI_LABEL || field->formLabel.empty())
                continue;
            // The side goes first and the capitals after it: "left Time range" is looked for as
            // "time range". In the other order a name that begins with a capital "Left " would
            // lose that word as well.
            const std::string name = lowerCase(withoutSide(field->name));
            // It is enough that the name occurs somewhere in the text of a tag, whatever its
            // capitals: "time range" is found in "Time range (s)". Ordinary paragraphs do not
            // count, even if they mention the field.
            const bool found = std::any_of(page->paragraphs.begin(), page->paragraphs.end(), [&](auto &paragraph) {
                return paragraph.type == ManPage_TYPE::tag && paragraph.text &&
                       lowerCase(paragraph.text).find(name) != std::string::npos;
            });
            // The search went by the name without its side, but the entry keeps the label with it.
            // A range that is not described therefore gives two entries, as "left Range" and
            // "right Range" do for "Permutation: Permute randomly (blocks)...".
            if (!found)
                missing.emplace(page->title, field->formLabel);
        }
    // The two ways in which the outcome and the list can differ are gathered separately, since
    // they ask for different remedies: describing the field on its page, or shortening the list.
    std::string added, described;
    for (const auto &[page, field] : missing)
        if (!theUndescribedFields.contains({page, field}))
            added += "\"" + page + "\": \"" + field + "\"\n";
    // An entry lands here when its page now describes the field, but also when the dialog, the
    // field or the title of the page has changed, for then nothing with this name is found
    // missing.
    for (const auto &[page, field] : theUndescribedFields)
        if (!missing.contains({page, field}))
            described += "\"" + page + "\": \"" + field + "\"\n";
    EXPECT_EQ(added, "") << "fields that their pages do not describe";
    EXPECT_EQ(described, "") << "described now, or gone: no longer to be listed";
    // Most dialogs' pages describe their fields; the others describe what the command does.
    EXPECT_GT(dialogs.size(), 400u) << undescribed;
}

// Takes the declared classes whose objects can be written, looks each up by its name as a reader
// of a file would have to, and requires that this leads back to the same class. The names that
// fail are collected, so that one run shows them all.
TEST(Registration, EveryClassThatCanBeWrittenCanBeReadByName) {
    (void)ensureProgram();
    std::string unreadable;
    long writable = 0;
    // Filled completely before any class is judged, because a class may be declared before the
    // classes derived from it. A class without a parent may put a null pointer in, which does no
    // harm: it equals no class of the list.
    std::set<const ClassRecord *> parents;
    for (const ClassRecord *klas : theDeclaredClasses)
        parents.insert(klas->parent);
    for (const ClassRecord *klas : theDeclaredClasses) {
        // A class that others are made from stands for them; no object of its own is made or written.
        // The point and interval sets are parts of tiers, written within them, and a SimpleDouble is an item of
        // those sets: none of them is written under its own name.
        static const std::set<std::string> parts{"IntervalSet", "PointSet", "SimpleDouble"};
        // Left out are classes that others derive from, the parts named above, classes without a
        // function to create an object, classes that are not Data, and classes that can be written
        // neither as text nor in binary form. One of the two forms is enough to be tested.
        if (parents.contains(klas) || parts.contains(klas->className) || !klas->create ||
            !Thing_isSubclass(*klas, classData) || !(klas->options.text || klas->options.binary))
            continue;
        writable++;
        const std::optional<VersionedClass> found = Thing_classFromClassName(klas->className);
        // A lookup that fails may leave a message behind. Clearing it here keeps it from turning
        // up at the next class or in a later test; the failure itself is still seen in `found`.
        Melder_clearError();
        // Finding some class is not enough: it has to be the same record. Two classes registered
        // under one name would otherwise pass, although a file of the one would be read as the
        // other.
        if (!found || found->klas != klas)
            unreadable += std::string(klas->className) + "\n";
    }
    EXPECT_EQ(unreadable, "");
    EXPECT_GT(writable, 90);  // the list of declared classes was found
}

}  // namespace
