// What the program registers at start-up: no library complains while it registers, each adds the rows that it
// promises, and every class whose objects can be written can be read back by its name.

#include "main/WholeProgram.h"

#include "sys/Data.h"
#include "sys/Thing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "DeclaredClasses.inc"

namespace {

TEST(Registration, NoLibraryComplainsWhileItRegisters) {
    for (const LibraryRegistration &library : libraryRegistrations())
        EXPECT_EQ(library.complaints, "") << library.name;
}

const LibraryRegistration &registrationOf(std::string_view name) {
    for (const LibraryRegistration &library : libraryRegistrations())
        if (library.name == name)
            return library;
    static const LibraryRegistration none;
    ADD_FAILURE() << "no library " << name;
    return none;
}

/// The selections whose rows differ from what is due, one line each.
std::string differences(const std::map<std::string, long> &got, const std::map<std::string, long> &due) {
    std::string text;
    std::set<std::string> selections;
    for (const auto *counts : {&got, &due})
        for (const auto &[selection, count] : *counts)
            selections.insert(selection);
    for (const std::string &selection : selections) {
        const long registered = got.contains(selection) ? got.at(selection) : 0;
        const long expected = due.contains(selection) ? due.at(selection) : 0;
        if (registered != expected)
            text += Melder_format("{}: {} registered, {} due\n", selection, registered, expected);
    }
    return text;
}

TEST(Registration, EachLibraryAddsTheRowsItPromises) {
    // The TableOfReal command set, which the grammar learner's history has and nothing else (T).
    const long T = registrationOf("optimality theory").actions.at("OTHistory");
    ASSERT_GT(T, 10);
    const struct {
        const char *library;
        long menuCommands;
        std::map<std::string, long> actions;
    } promised[] = {
        {"optimality theory",
         9,
         {{"OTGrammar", 39},
          {"OTHistory", T},
          {"OTMulti", 22},
          {"Distributions & OTGrammar", 2},
          {"OTGrammar & PairDistribution", 2},
          {"OTGrammar & Strings", 3},
          {"OTMulti & PairDistribution", 1},
          {"OTMulti & Strings", 1}}},
        {"articulatory synthesis",
         8,
         {{"Art", 1},
          {"Artword", 10},
          {"Art & Speaker", 6},
          {"Artword & Speaker", 5},
          {"Artword & Sound & Speaker", 1},
          {"Speaker", 1},
          {"VocalTract", 9}}},
        {"neural nets",
         9,
         {{"FFNet", 24},
          {"Activation & FFNet", 2},
          {"Eigen & FFNet", 2},
          {"Categories & FFNet", 2},
          {"FFNet & Matrix", 2},
          {"FFNet & Pattern", 5},
          {"FFNet & PCA", 1},
          {"Categories & Pattern", 1},
          {"Activation & FFNet & Pattern", 5},
          {"Categories & FFNet & Pattern", 5}}},
    };
    for (const auto &library : promised) {
        const LibraryRegistration &registration = registrationOf(library.library);
        EXPECT_EQ(differences(registration.actions, library.actions), "") << library.library;
        EXPECT_EQ(registration.menuCommands, library.menuCommands) << library.library;
    }
    // The linear-prediction commands come with the other signal tools, which fill the filter banks, the time warps,
    // the MFCCs and more of Sound: these are the selections that only linear prediction fills, with the frame
    // sampling queries (14) for LPC and the cepstral set (19, those queries included) for LFCC; and the listening
    // experiments, which add no fixed menu commands.
    const std::map<std::string, long> linearPrediction{
        {"Categories", 2}, {"Cepstrum", 4},  {"Cepstrumc", 5},   {"ExperimentMFC", 2}, {"Formant", 2},
        {"LFCC", 2 + 19},  {"LPC", 17 + 14}, {"LPC & Sound", 3}, {"ResultsMFC", 11},   {"VocalTract", 1}};
    std::map<std::string, long> got;
    for (const auto &[selection, count] : registrationOf("speech").actions)
        if (linearPrediction.contains(selection))
            got[selection] = count;
    EXPECT_EQ(differences(got, linearPrediction), "");
    EXPECT_EQ(registrationOf("speech").menuCommands, 4);
}

TEST(Registration, EveryClassThatCanBeWrittenCanBeReadByName) {
    (void)ensureProgram();
    std::string unreadable;
    long writable = 0;
    std::set<const ClassRecord *> parents;
    for (const ClassRecord *klas : theDeclaredClasses)
        parents.insert(klas->parent);
    for (const ClassRecord *klas : theDeclaredClasses) {
        // A class that others are made from stands for them; no object of its own is made or written.
        // The point and interval sets are parts of tiers, written within them, and a SimpleDouble is an item of
        // those sets: none of them is written under its own name.
        static const std::set<std::string> parts{"IntervalSet", "PointSet", "SimpleDouble"};
        if (parents.contains(klas) || parts.contains(klas->className) || !klas->create ||
            !Thing_isSubclass(*klas, classData) || !(klas->options.text || klas->options.binary))
            continue;
        writable++;
        const std::optional<VersionedClass> found = Thing_classFromClassName(klas->className);
        Melder_clearError();
        if (!found || found->klas != klas)
            unreadable += std::string(klas->className) + "\n";
    }
    EXPECT_EQ(unreadable, "");
    EXPECT_GT(writable, 90);  // the list of declared classes was found
}

}  // namespace
