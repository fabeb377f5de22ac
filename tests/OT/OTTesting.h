/*
 * Gives OT tests a fixture that registers the grammar classes and clears the error text around
 * each test, and a builder that turns rows of marks into a one-tableau grammar.
 */
#pragma once

#include "OT/OTGrammar.h"
#include "OT/OTGrammar_build.h"
#include "annotation/Startup.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <string>

class OTTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Annotation_initLibrary();
        Thing_recognizeClassesByName({&classOTGrammar, &classOTHistory});
        // Lets the class name "OTCase" stand for OTGrammar too.
        Thing_recognizeClassByOtherName(classOTGrammar, "OTCase");
    }
    // The error text outlives a test, so it is cleared on both sides to keep one test's error out
    // of the next.
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
    TemporaryFolder folder;
};

/// A grammar with one tableau "in" whose candidates "c1", "c2", ... have these marks.
inline Owned<OTGrammar> grammarOf(std::vector<std::pair<std::string, double>> constraints,
                                  std::vector<std::vector<int>> marks,
                                  std::vector<OTGrammarFixedRanking> fixedRankings = {}) {
    std::vector<OTCandidate> candidates;
    for (size_t i = 0; i < marks.size(); i++) {
        OTCandidate candidate;
        candidate.output = "c" + std::to_string(i + 1);
        // The count comes from the row itself, so a row needs one mark per constraint.
        candidate.numberOfConstraints = static_cast<long>(marks[i].size());
        candidate.marks = Array<int>::copyOf({marks[i].data(), static_cast<long>(marks[i].size())});
        candidates.push_back(std::move(candidate));
    }
    return OTGrammar_createFromParts(std::move(constraints), std::move(fixedRankings),
                                     {OTGrammar_tableau("in", std::move(candidates))});
}
