#include "OT/OTMulti.h"

#include "support/MemoryFile.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

/// Underlying |an+pa| with two surface forms and their overt forms: *GESTURE prefers [ampa], *REPLACE [anpa].
Owned<OTMulti> assimilation() {
    auto me = OTMulti_create({"*GESTURE", "*REPLACE", "ID\\s{ENT} \"x\""});
    OTMulti_addCandidate(*me, "|an+pa| /anpa/ [anpa]", {1, 0, 0});
    OTMulti_addCandidate(*me, "|an+pa| /ampa/ [ampa]", {0, 1, 0});
    OTMulti_addCandidate(*me, "|an+pa| /ampa/ [anpa]", {0, 1, 1});
    me->constraints[1].ranking = me->constraints[1].disharmony = 102.0;
    me->constraints[3].ranking = me->constraints[3].disharmony = 90.0;
    OTMulti_sort(*me);
    return me;
}

TEST(OTMulti, TextBodyIsWrittenByHandAndReadBack) {
    auto me = assimilation();
    MemoryFile file;
    ASSERT_TRUE(Data_writeAscii(*me, file.stream));
    const std::string text = file.contents();
    EXPECT_EQ(text, "\n3 constraints"
                    "\n\t\"*GESTURE\"   102 102"
                    "\n\t\"*REPLACE\"   100 100"
                    "\n\t\"ID\\s{ENT} \"\"x\"\"\"   90 90"
                    "\n\n3 candidates"
                    "\n\t\"|an+pa| /anpa/ [anpa]\"   1 0 0"
                    "\n\t\"|an+pa| /ampa/ [ampa]\"   0 1 0"
                    "\n\t\"|an+pa| /ampa/ [anpa]\"   0 1 1");
    auto copy = Thing_new<OTMulti>();
    ASSERT_TRUE(Data_readAscii(*copy, file.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(*me, *copy));
    EXPECT_EQ(copy->index, Array<long>::of({1, 2, 3}));
}

TEST(OTMulti, ValuesThatAreNotFiniteAreSavedAsUndefinedAndReadBack) {
    auto me = assimilation();
    me->constraints[3].disharmony = std::nan("");
    me->constraints[2].ranking = -INFINITY;
    MemoryFile file;
    ASSERT_TRUE(Data_writeAscii(*me, file.stream));
    const std::string text = file.contents();
    EXPECT_NE(text.find("\"*REPLACE\"   --undefined-- 100"), std::string::npos) << text;
    auto copy = Thing_new<OTMulti>();
    ASSERT_TRUE(Data_readAscii(*copy, file.stream, 0)) << Melder_getError();
    EXPECT_EQ(copy->constraints[3].disharmony, NUMundefined);
    EXPECT_EQ(copy->index, Array<long>::of({3, 1, 2}));  // undefined sorts as the highest
}

TEST(OTMulti, BinaryFormRoundTripsAndDamagedFilesAreRefused) {
    auto me = assimilation();
    me->constraints[2].disharmony = 103.5;  // the index as written is rebuilt by sorting on reading
    OTMulti_sort(*me);
    MemoryFile file;
    ASSERT_TRUE(Data_writeBinary(*me, file.stream));
    const std::string bytes = file.contents();
    auto copy = Thing_new<OTMulti>();
    ASSERT_TRUE(Data_readBinary(*copy, file.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(*me, *copy));
    EXPECT_TRUE(copy->isConsistent());

    // The index follows the three constraints (4 + 3 × (2 + 9 + 16 + ... )): find it as the bytes 0 0 0 2, 0 0 0 1.
    const std::string sortedIndex("\0\0\0\2\0\0\0\1\0\0\0\3", 12);
    const size_t where = bytes.find(sortedIndex);
    ASSERT_NE(where, std::string::npos);
    struct Damage {
        size_t offset;
        std::string replacement;
    };
    // Each candidate's own number of marks follows its text.
    const std::string firstText = "|an+pa| /anpa/ [anpa]";
    const size_t marksCount = bytes.find(firstText) + firstText.size();
    ASSERT_EQ(bytes.substr(marksCount, 4), std::string("\0\0\0\3", 4));
    for (const Damage &damage : {Damage{where, std::string("\0\0\0\2\0\0\0\2", 8)},  // not a permutation
                                 Damage{where, std::string("\0\0\0\7", 4)},          // out of range
                                 Damage{0, std::string("\0\0\0\0", 4)},              // no constraints
                                 Damage{marksCount, std::string("\0\0\0\2", 4)},     // marks that disagree
                                 Damage{marksCount, std::string("\xff\xff\xff\xff", 4)},
                                 Damage{marksCount, std::string("\x7f\xff\xff\xff", 4)}}) {
        std::string damaged = bytes;
        damaged.replace(damage.offset, damage.replacement.size(), damage.replacement);
        MemoryFile bad(damaged);
        auto grammar = Thing_new<OTMulti>();
        Melder_clearError();
        const bool read = Data_readBinary(*grammar, bad.stream, 0) && grammar->isConsistent();
        EXPECT_FALSE(read);
        EXPECT_TRUE(Melder_hasError());
        Melder_clearError();
    }
}

TEST(OTMulti, DamagedTextIsRefusedWithAMessage) {
    const struct {
        const char *body, *message;
    } cases[] = {
        {"\n0 constraints\n\n1 candidates \"a\"", "No constraints."},
        {"\n1 constraints \"C\" 1 1\n\n0 candidates", "No candidates."},
        {"\n1 constraints \"C\" 1 1\n\n1 candidates \"a\" 70000", "Candidate 1 has 70000 marks for constraint 1."},
        {"\n2 constraints \"C\" 1 1", "Early end of file"},
        // A count that the rest of the file cannot hold makes nothing of its size.
        {"\n1 constraints \"C\" 1 1\n\n100000000 candidates \"a\" 1", "100000000 elements do not fit"},
    };
    for (const auto &damaged : cases) {
        MemoryFile file(damaged.body);
        auto grammar = Thing_new<OTMulti>();
        Melder_clearError();
        EXPECT_FALSE(Data_readAscii(*grammar, file.stream, 0)) << damaged.body;
        EXPECT_NE(Melder_getError().find(damaged.message), std::string::npos) << Melder_getError();
        Melder_clearError();
    }
}

TEST(OTMulti, WinnersFollowTheRankingConstraintByConstraint) {
    auto me = assimilation();
    EXPECT_EQ(OTMulti_getWinner(*me, "", ""), 2);  // both forms empty: the best of all
    EXPECT_EQ(OTMulti_getWinner(*me, "[anpa]", ""), 3);
    EXPECT_EQ(OTMulti_getWinner(*me, "/anpa/", "[anpa]"), 1);
    Melder_clearError();
    EXPECT_EQ(OTMulti_getWinner(*me, "/anpa/", "[ampa]"), 0);
    EXPECT_EQ(Melder_getError(), "The forms \"/anpa/\" and \"[ampa]\" do not match any candidate.\n"
                                 "(OTMulti: Get winner (two):) Not performed.\n");
    Melder_clearError();

    // The winners' texts for a list of forms and for one pair again and again; a form that matches nothing fails the
    // list.
    auto forms = Strings_create(2);
    forms->strings[1] = "[anpa]";
    forms->strings[2] = "/anpa/";
    auto optimal = OTMulti_Strings_generateOptimalForms(*me, *forms, 0.0);
    ASSERT_TRUE(optimal);
    EXPECT_EQ(optimal->strings[1], "|an+pa| /ampa/ [anpa]");
    EXPECT_EQ(optimal->strings[2], "|an+pa| /anpa/ [anpa]");
    auto again = OTMulti_generateOptimalForms(*me, "/anpa/", "[anpa]", 3, 0.0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->numberOfStrings, 3);
    EXPECT_EQ(again->strings[3], "|an+pa| /anpa/ [anpa]");
    forms->strings[2] = "[xyz]";
    EXPECT_FALSE(OTMulti_Strings_generateOptimalForms(*me, *forms, 0.0));
    EXPECT_EQ(Melder_getError(), "The forms \"[xyz]\" and \"\" do not match any candidate.\n"
                                 "(OTMulti: Get winner (two):) Not performed.\n"
                                 "(OTMulti_generateOptimalForm:) Not performed.\n"
                                 "(OTMulti_Strings_generateOptimalForms:) Not performed.\n");
    Melder_clearError();

    // Equal disharmonies are not pooled: the constraint earlier in the order decides.
    OTMulti_reset(*me, 100.0);
    EXPECT_EQ(me->index, Array<long>::of({1, 2, 3}));
    for (const OTConstraint &constraint : me->constraints)  // the sort that pools ties for an OTGrammar
        EXPECT_FALSE(constraint.tiedToTheLeft || constraint.tiedToTheRight);
    EXPECT_EQ(OTMulti_compareCandidates(*me, 1, 2), +1);
    std::swap(me->index[1], me->index[2]);
    EXPECT_EQ(OTMulti_compareCandidates(*me, 1, 2), -1);
}

TEST(OTMulti, LearningMovesTheRankingsOfTheDifferingConstraints) {
    auto me = assimilation();
    // Forward: [anpa] alone already selects the adult candidate /ampa/ [anpa]: nothing changes.
    ASSERT_TRUE(
        OTMulti_learnOne(*me, "[anpa]", "/ampa/",
                         {.direction = OTMultiDirection::forward, .plasticity = 1.0, .relativeSpreading = 0.0}));
    EXPECT_EQ(me->constraints[1].ranking, 102.0);
    EXPECT_EQ(me->constraints[2].ranking, 100.0);
    // Backward: /ampa/ alone gives /ampa/ [ampa] (marks 0 1 0) against the adult's 0 1 1: IDENT falls.
    ASSERT_TRUE(
        OTMulti_learnOne(*me, "[anpa]", "/ampa/",
                         {.direction = OTMultiDirection::backward, .plasticity = 0.25, .relativeSpreading = 0.0}));
    EXPECT_EQ(me->constraints[1].ranking, 102.0);
    EXPECT_EQ(me->constraints[2].ranking, 100.0);
    EXPECT_EQ(me->constraints[3].ranking, 90.0 - 0.25);
    EXPECT_EQ(me->constraints[3].disharmony, 90.0);  // the disharmonies wait for the next evaluation
    Melder_clearError();
    EXPECT_FALSE(OTMulti_learnOne(*me, "[xyz]", "", OTLearningSettings{}));
    Melder_clearError();
}

TEST(OTMulti, NoisyEvaluationGivesTheNormalProbability) {
    // *GESTURE 100 against *REPLACE 98 at noise 2: [anpa] wins when *REPLACE ends up on top, which happens with
    // probability 1 - Phi(2 / (2 sqrt 2)) = 0.23975 (scipy.stats.norm).
    auto me = OTMulti_create({"*GESTURE", "*REPLACE"});
    OTMulti_addCandidate(*me, "anpa", {1, 0});
    OTMulti_addCandidate(*me, "ampa", {0, 1});
    OTMulti_addCandidate(*me, "xyz", {0, 0});
    me->constraints[2].ranking = 98.0;
    NUMrandomRestart(25);
    auto distribution = OTMulti_to_Distribution(*me, "pa", "", 100000, 2.0);
    ASSERT_TRUE(distribution);
    ASSERT_EQ(distribution->numberOfRows, 2);
    EXPECT_EQ(*distribution->rowLabels[1], "anpa");
    EXPECT_NEAR(distribution->data[1][1] / 100000.0, 0.23975, 0.005);
    EXPECT_EQ(distribution->data[1][1] + distribution->data[2][1], 100000.0);
    Melder_clearError();
    EXPECT_FALSE(OTMulti_to_Distribution(*me, "q", "", 10, 2.0));
    EXPECT_NE(Melder_getError().find("Cannot create cell-less table."), std::string::npos);
    Melder_clearError();
}

TEST(OTMulti, LearningFromPairsMatchesTheirFrequencies) {
    // Forward learning from |an+pa| heard as [ampa] 80% of the time: the learner's own choice for |an+pa| is
    // corrected until it says [ampa] 80% of the time too, which at noise 2 needs *GESTURE 2 sqrt 2 Phi^-1 (0.8)
    // = 2.38 above *REPLACE. The backward direction sees no error here: [ampa] alone already picks its candidate.
    auto me = OTMulti_create({"*GESTURE", "*REPLACE"});
    OTMulti_addCandidate(*me, "|an+pa| [anpa]", {1, 0});
    OTMulti_addCandidate(*me, "|an+pa| [ampa]", {0, 1});
    auto pairs = PairDistribution_create();
    PairDistribution_add(*pairs, std::string("|an+pa|"), std::string("[ampa]"), 80.0);
    PairDistribution_add(*pairs, std::string("|an+pa|"), std::string("[anpa]"), 20.0);
    NUMrandomRestart(3);
    ASSERT_TRUE(OTMulti_PairDistribution_learn(*me, *pairs, OTLearningSettings{})) << Melder_getError();
    EXPECT_NEAR(me->constraints[1].ranking - me->constraints[2].ranking, 2.0 * std::sqrt(2.0) * 0.8416212335729143,
                0.15);
    EXPECT_NEAR(me->constraints[1].ranking + me->constraints[2].ranking, 200.0, 1e-6);  // symmetric steps
    Melder_clearError();
    auto unknown = PairDistribution_create();
    PairDistribution_add(*unknown, std::string("|at+ma|"), std::string(""), 1.0);
    EXPECT_FALSE(OTMulti_PairDistribution_learn(
        *me, *unknown,
        {.direction = OTMultiDirection::forward, .replicationsPerPlasticity = 10, .numberOfPlasticities = 1}));
    EXPECT_NE(Melder_getError().find("OTMulti did not complete learning from partial pairs."), std::string::npos);
    Melder_clearError();
}

TEST(OTMulti, RemovingAndSettingConstraintsKeepsTheMarksInStep) {
    auto me = assimilation();
    Melder_clearError();
    EXPECT_FALSE(OTMulti_removeConstraint(*me, "*NONE"));
    EXPECT_EQ(Melder_getError(), "No constraint \"*NONE\".\n");
    Melder_clearError();
    EXPECT_FALSE(OTMulti_setRanking(*me, 4, 1.0, 1.0));
    EXPECT_EQ(Melder_getError(), "(OTGrammar_setRanking): No constraint 4.\n");
    Melder_clearError();
    ASSERT_TRUE(OTMulti_removeConstraint(*me, "*GESTURE"));
    EXPECT_EQ(me->numberOfConstraints, 2);
    EXPECT_EQ(me->candidates[3].marks, Array<int>::of({1, 1}));
    EXPECT_TRUE(me->isConsistent());
    ASSERT_TRUE(OTMulti_setRanking(*me, 2, 120.0, 121.0));
    EXPECT_EQ(me->index, Array<long>::of({2, 1}));
    ASSERT_TRUE(OTMulti_removeConstraint(*me, "*REPLACE"));
    EXPECT_FALSE(OTMulti_removeConstraint(*me, me->constraints[1].name));
    EXPECT_EQ(Melder_getError(), "Cannot remove last constraint.\n");
    Melder_clearError();
}

}  // namespace
