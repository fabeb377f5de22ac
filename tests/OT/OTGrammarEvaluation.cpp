#include "OTTesting.h"

#include "sys/Data.h"
#include "sys/num/Random.h"

#include <cmath>

namespace {

using OTGrammarEvaluation = OTTest;

/// The probability that a normal variable with this mean and standard deviation is positive.
double probabilityPositive(double mean, double standardDeviation) {
    return 0.5 * std::erfc(-mean / (standardDeviation * std::sqrt(2.0)));
}

TEST_F(OTGrammarEvaluation, NoiseMakesTheWinnerVaryAsTheDifferenceOfTwoGaussians) {
    auto me = OTGrammar_createPlaceAssimilationGrammar();
    NUMrandom_initWithSeed(25);
    const long numberOfTrials = 100000;
    long numberOfAmpa = 0;
    for (long trial = 1; trial <= numberOfTrials; trial++)
        numberOfAmpa += *OTGrammar_inputToOutput(*me, "an+pa", 2.0) == "ampa";
    // "ampa" wins when *GESTURE (102.7) lands above *REPLACE (n, m) (100.0), each with noise 2.
    const double expected = probabilityPositive(2.7, 2.0 * std::sqrt(2.0));
    EXPECT_NEAR(expected, 0.8301, 0.00005);
    EXPECT_NEAR(static_cast<double>(numberOfAmpa) / numberOfTrials, expected, 0.005);

    auto distribution = OTGrammar_to_Distributions(*me, 100000, 2.0);
    ASSERT_TRUE(distribution);
    EXPECT_EQ(distribution->rowLabels[2], "an+pa \\-> ampa");
    EXPECT_EQ(distribution->data[1][1] + distribution->data[2][1], 100000.0);
    EXPECT_NEAR(distribution->data[2][1] / 100000.0, expected, 0.005);
    EXPECT_EQ(distribution->data[3][1] + distribution->data[4][1], 100000.0);
    EXPECT_GT(distribution->data[3][1], 99800.0);  // *REPLACE (t, p) at 112 keeps "atma" but once in 2000
    EXPECT_FALSE(OTGrammar_inputToOutput(*me, "an+ta", 2.0));
    EXPECT_NE(takeError().find("Input \"an+ta\" not in list of tableaus."), std::string::npos);
}

TEST_F(OTGrammarEvaluation, ConstraintsOfEqualDisharmonyPoolTheirMarks) {
    // Candidate 1 violates A once, candidate 2 violates B once, candidate 3 violates both: with A and B tied,
    // the first two tie; with A above B, the second wins.
    auto me = grammarOf({{"A", 100.0}, {"B", 100.0}}, {{1, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(OTGrammar_compareCandidates(*me, 1, 1, 1, 2), 0);
    EXPECT_EQ(OTGrammar_compareCandidates(*me, 1, 1, 1, 3), -1);
    EXPECT_EQ(OTGrammar_getNumberOfOptimalCandidates(*me, 1), 2);
    EXPECT_TRUE(OTGrammar_isCandidateGrammatical(*me, 1, 1));
    EXPECT_FALSE(OTGrammar_isCandidateSinglyGrammatical(*me, 1, 1));
    EXPECT_FALSE(OTGrammar_isCandidateGrammatical(*me, 1, 3));
    long wins[4] = {};
    for (int trial = 0; trial < 10000; trial++)
        wins[OTGrammar_getWinner(*me, 1)]++;
    EXPECT_NEAR(wins[1], 5000, 250);
    EXPECT_EQ(wins[1] + wins[2], 10000);
    EXPECT_TRUE(OTGrammar_isPartialOutputGrammatical(*me, "c"));
    EXPECT_TRUE(OTGrammar_isPartialOutputSinglyGrammatical(*me, "c"));  // both tied winners contain it
    EXPECT_FALSE(OTGrammar_isPartialOutputSinglyGrammatical(*me, "c1"));
    EXPECT_FALSE(OTGrammar_isPartialOutputGrammatical(*me, "c3"));

    ASSERT_TRUE(OTGrammar_setRanking(*me, 1, 100.0, 101.0));
    EXPECT_EQ(OTGrammar_compareCandidates(*me, 1, 1, 1, 2), +1);
    EXPECT_EQ(OTGrammar_getWinner(*me, 1), 2);
    EXPECT_TRUE(OTGrammar_isCandidateSinglyGrammatical(*me, 1, 2));
    EXPECT_FALSE(OTGrammar_setRanking(*me, 3, 1.0, 1.0));
    EXPECT_NE(takeError().find("No constraint 3."), std::string::npos);
}

TEST_F(OTGrammarEvaluation, EveryOneOfThreeTiedOptimaWinsAThirdOfTheTime) {
    // With the three constraints tied, candidates 1 to 3 (one mark each) tie; candidate 4 (two marks) never wins.
    auto me = grammarOf({{"A", 100.0}, {"B", 100.0}, {"C", 100.0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}});
    // The same in three tableaus: the interpretive parse of "c" chooses among the three tied best over all of them.
    auto thee = Data_copy(*me);
    thee->numberOfTableaus = 3;
    thee->tableaus = Array<OTGrammarTableau>::of(
        {OTGrammar_tableau("x", {OTGrammar_candidate("cx", {0, 1, 0})}),
         OTGrammar_tableau("y", {OTGrammar_candidate("cy", {1, 1, 1}), OTGrammar_candidate("cz", {1, 0, 0})}),
         OTGrammar_tableau("w", {OTGrammar_candidate("cw", {0, 0, 1})})});
    NUMrandom_initWithSeed(3);
    const long numberOfTrials = 30000;
    long wins[5] = {}, parses[4] = {};  // parses: of "x", of "y" (its second candidate), of "w"
    for (long trial = 1; trial <= numberOfTrials; trial++) {
        wins[OTGrammar_getWinner(*me, 1)]++;
        const auto parse = OTGrammar_getInterpretiveParse(*thee, "c");
        ASSERT_TRUE(parse);
        ASSERT_EQ(parse->candidate, parse->tableau == 2 ? 2 : 1);
        parses[parse->tableau]++;
    }
    EXPECT_EQ(OTGrammar_getNumberOfOptimalCandidates(*me, 1), 3);
    EXPECT_EQ(wins[4], 0);
    for (long i = 1; i <= 3; i++) {
        EXPECT_NEAR(wins[i], numberOfTrials / 3, 400) << i;  // a standard deviation of about 82
        EXPECT_NEAR(parses[i], numberOfTrials / 3, 400) << i;
    }
}

TEST_F(OTGrammarEvaluation, ASingleCandidateWinsWithoutADraw) {
    auto me = OTGrammar_createNoCodaGrammar();
    NUMrandom_initWithSeed(7);
    const double first = NUMrandomFraction();
    NUMrandom_initWithSeed(7);
    EXPECT_EQ(OTGrammar_getWinner(*me, 2), 1);
    EXPECT_EQ(NUMrandomFraction(), first);
    EXPECT_EQ(*OTGrammar_inputToOutput(*me, "pat", 0.0), "pa");
}

TEST_F(OTGrammarEvaluation, InterpretiveParsingPicksTheBestMatchOverAllTableaus) {
    auto me = OTGrammar_createNoCodaGrammar();
    // "pa" is a candidate of both tableaus; the one of "pa" has no marks at all.
    for (const char *partial : {"", "pa"}) {
        const auto parse = OTGrammar_getInterpretiveParse(*me, partial);
        ASSERT_TRUE(parse);
        EXPECT_EQ(*parse, (OTGrammarCandidateRef{2, 1})) << partial;
    }
    EXPECT_EQ(*OTGrammar_getInterpretiveParse(*me, "t"), (OTGrammarCandidateRef{1, 2}));
    EXPECT_FALSE(OTGrammar_getInterpretiveParse(*me, "x"));
    EXPECT_EQ(takeError(), "The partial output \"x\" does not match any candidate for any input form.\n"
                           "(OTGrammar: Get interpretive parse:) Not performed.\n");
}

TEST_F(OTGrammarEvaluation, SamplesOfInputsAndOutputs) {
    auto me = OTGrammar_createNoCodaGrammar();
    auto inputs = OTGrammar_getInputs(*me);
    ASSERT_EQ(inputs->numberOfStrings, 2);
    auto outputs = OTGrammar_inputsToOutputs(*me, *inputs, 0.0);
    ASSERT_TRUE(outputs);
    EXPECT_EQ(outputs->strings[1], "pa");
    EXPECT_EQ(outputs->strings[2], "pa");
    auto generated = OTGrammar_generateInputs(*me, 1000);
    long numberOfPat = 0;
    for (const auto &input : generated->strings)
        numberOfPat += input == "pat";
    EXPECT_NEAR(numberOfPat, 500, 80);
    auto pairs = OTGrammar_to_PairDistribution(*me, 10, 0.0);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->pairs.size(), 3);
    EXPECT_EQ(pairs->pairs[1].weight, 10.0);
    EXPECT_EQ(pairs->pairs[2].string2, "pat");
    EXPECT_EQ(pairs->pairs[2].weight, 0.0);
    auto many = OTGrammar_inputToOutputs(*me, "pa", 5, 2.0);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->numberOfStrings, 5);
    EXPECT_FALSE(OTGrammar_inputToOutputs(*me, "p", 5, 2.0));
    EXPECT_NE(takeError().find("(OTGrammar_inputToOutputs:) Not performed."), std::string::npos);
}

}  // namespace
