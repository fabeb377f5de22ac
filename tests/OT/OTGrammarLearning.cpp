#include "OTTesting.h"

#include "OT/OTMulti.h"
#include "gui/SettingsFields.h"
#include "support/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class OTGrammarLearning : public OTTest {
protected:
    messages::Collected<messages::Warning> warnings;
};

/// Steps of this plasticity by the strategy, without evaluation noise, honouring the fixed rankings only if asked.
OTLearningSettings stepping(OTGrammarRerankingStrategy strategy, double plasticity, bool honour = false,
                            double spreading = 0.0) {
    return {.evaluationNoise = 0.0,
            .strategy = strategy,
            .plasticity = plasticity,
            .relativeSpreading = spreading,
            .honourLocalRankings = honour};
}

std::vector<double> rankingsOf(const OTGrammar &me) {
    std::vector<double> rankings;
    for (const OTConstraint &constraint : me.constraints)
        rankings.push_back(constraint.ranking);
    return rankings;
}

/// Each field of a dialog as "label=default", a choice or a truth by its position or value.
template <class D>
std::vector<std::string> fieldsOf() {
    const auto dialog =
        commands::dialog("learn", commands::noHelp(), commands::settingsFields<OTLearningSettings, D>());
    std::vector<std::string> fields;
    for (const UiFieldSpec &spec : dialog.specs)
        fields.push_back(spec.label + "=" +
                         (spec.defaultText.empty() ? std::to_string(spec.defaultInteger) : spec.defaultText));
    return fields;
}

TEST_F(OTGrammarLearning, EachLearningDialogShowsItsFieldsInOrderAndGivesTheirValuesToTheSettings) {
    using L = OTLearningSettings;
    const std::vector<std::string> one{"Evaluation noise=2.0", "Reranking strategy=3", "Plasticity=0.1",
                                       "Rel. plasticity spreading=0.1", "Honour local rankings=1"};
    std::vector<std::string> chewed = one, scheduled{"Evaluation noise=2.0",
                                                     "Reranking strategy=3",
                                                     "Initial plasticity=1.0",
                                                     "Replications per plasticity=100000",
                                                     "Plasticity decrement=0.1",
                                                     "Number of plasticities=4",
                                                     "Rel. plasticity spreading=0.1",
                                                     "Honour local rankings=1",
                                                     "Number of chews=1"};
    chewed.push_back("Number of chews=1");
    EXPECT_EQ(fieldsOf<L::OneDatum>(), one);
    EXPECT_EQ(fieldsOf<L::Chewed>(), chewed);
    chewed.push_back("Store history every=0");
    EXPECT_EQ(fieldsOf<L::ChewedWithHistory>(), chewed);
    EXPECT_EQ(fieldsOf<L::Scheduled>(), scheduled);
    scheduled.push_back("Store history every=0");
    EXPECT_EQ(fieldsOf<L::ScheduledWithHistory>(), scheduled);
    EXPECT_EQ(fieldsOf<L::MultiOneDatum>(),
              (std::vector<std::string>{"Learn=3", "Plasticity=0.1", "Rel. plasticity spreading=0.1"}));
    EXPECT_EQ(fieldsOf<L::MultiScheduled>(),
              (std::vector<std::string>{"Evaluation noise=2.0", "Learn=3", "Initial plasticity=1.0",
                                        "Replications per plasticity=100000", "Plasticity decrement=0.1",
                                        "Number of plasticities=4", "Rel. plasticity spreading=0.1"}));

    // The values of the largest dialog, after a field of its own, each in its member; the rest as they stand.
    int dummy = 0;
    L got;
    const auto learn = commands::withSettings<L, L::ScheduledWithHistory>([&](int &, long column, const L &settings) {
        EXPECT_EQ(column, 7);
        got = settings;
        return true;
    });
    ASSERT_TRUE(learn(dummy, 7L, 0.5, OTGrammarRerankingStrategy::edcd, 3.0, 20L, 0.5, 2L, 0.25, false, 3L, 5L));
    EXPECT_EQ(got.evaluationNoise, 0.5);
    EXPECT_EQ(got.strategy, OTGrammarRerankingStrategy::edcd);
    EXPECT_EQ(got.initialPlasticity, 3.0);
    EXPECT_EQ(got.replicationsPerPlasticity, 20);
    EXPECT_EQ(got.plasticityDecrement, 0.5);
    EXPECT_EQ(got.numberOfPlasticities, 2);
    EXPECT_EQ(got.relativeSpreading, 0.25);
    EXPECT_FALSE(got.honourLocalRankings);
    EXPECT_EQ(got.numberOfChews, 3);
    EXPECT_EQ(got.storeHistoryEvery, 5);
    EXPECT_EQ(got.plasticity, 0.1);
    EXPECT_EQ(got.direction, OTMultiDirection::bidirectionally);
    const auto learnMulti = commands::withSettings<L, L::MultiOneDatum>([&](int &, const L &settings) {
        got = settings;
        return true;
    });
    ASSERT_TRUE(learnMulti(dummy, OTMultiDirection::backward, 0.5, 0.0));
    EXPECT_EQ(got.direction, OTMultiDirection::backward);
    EXPECT_EQ(got.plasticity, 0.5);
    EXPECT_EQ(got.relativeSpreading, 0.0);

    // A script or caller that gives no chews is refused before learning.
    EXPECT_FALSE(learn(dummy, 1L, 2.0, OTGrammarRerankingStrategy::symmetricAll, 1.0, 10L, 0.1, 1L, 0.1, true, 0L, 0L));
    EXPECT_EQ(takeError(), "`Number of chews' must be a positive whole number.\n");
    EXPECT_TRUE(L{}.check());
}

TEST_F(OTGrammarLearning, EachStrategyMovesTheRankingsItShould) {
    // Winner 1 and adult 2 differ on A (the winner has fewer marks), B (the adult has fewer) and C (both have
    // marks, the adult more); D is clean in both.
    const struct {
        OTGrammarRerankingStrategy strategy;
        std::vector<double> after;
    } cases[] = {
        {OTGrammarRerankingStrategy::demotionOnly,
         {100.0, 99.0, 98.0, 97.0}},  // only the highest constraint that prefers the winner
        {OTGrammarRerankingStrategy::symmetricAll, {99.9, 99.1, 97.9, 97.0}},
        {OTGrammarRerankingStrategy::weightedUncancelled, {99.95, 99.1, 97.95, 97.0}},
        // The adult has marks on A and C, the winner on B, C and D.
        {OTGrammarRerankingStrategy::weightedAll, {99.95, 99.0 + 0.1 / 3.0, 97.95 + 0.1 / 3.0, 97.0 + 0.1 / 3.0}},
        {OTGrammarRerankingStrategy::edcd, {98.9, 99.0, 98.0, 97.0}},  // B is the pivot; C is already below it
    };
    for (const auto &test : cases) {
        // By constraint number: A 100, B 99, C 98, D 97. Marks of the winner and the adult.
        auto me = grammarOf({{"A", 100.0}, {"B", 99.0}, {"C", 98.0}, {"D", 97.0}}, {{0, 1, 1, 0}, {1, 0, 2, 0}});
        if (test.strategy == OTGrammarRerankingStrategy::demotionOnly) {
            ASSERT_TRUE(OTGrammar_setRanking(*me, 2, 99.0, 101.0));  // B on top: the adult is better there
        }
        if (test.strategy == OTGrammarRerankingStrategy::weightedAll)
            me->tableaus[1].candidates[1].marks[4] = 1;  // D: now the winner has marks on B, C and D
        bool changed = false;
        const bool stepped = OTGrammar_step(
            *me, 1, 1, 2,
            stepping(test.strategy, test.strategy == OTGrammarRerankingStrategy::demotionOnly ? 1.0 : 0.1), false,
            &changed);
        if (test.strategy == OTGrammarRerankingStrategy::demotionOnly) {
            EXPECT_FALSE(stepped);
            EXPECT_NE(takeError().find("Loser wins! Can never happen."), std::string::npos);
            ASSERT_TRUE(OTGrammar_setRanking(*me, 2, 99.0, 99.0));
            ASSERT_TRUE(OTGrammar_step(*me, 1, 1, 2, stepping(test.strategy, 1.0), false, &changed));
            EXPECT_EQ(rankingsOf(*me), (std::vector<double>{99.0, 99.0, 98.0, 97.0}));
            continue;
        }
        ASSERT_TRUE(stepped) << takeError();
        EXPECT_TRUE(changed);
        const std::vector<double> rankings = rankingsOf(*me);
        for (size_t i = 0; i < rankings.size(); i++)
            EXPECT_NEAR(rankings[i], test.after[i], 1e-12) << OTGrammar_rerankingStrategyText(test.strategy) << i;
    }
}

TEST_F(OTGrammarLearning, SymmetricOneMovesOneRandomConstraintAndSpreadPlasticitiesScatterAroundThePlasticity) {
    // The winner has fewer marks on A and C, the adult on B; D does not tell them apart.
    auto me = grammarOf({{"A", 100.0}, {"B", 99.0}, {"C", 98.0}, {"D", 97.0}}, {{0, 1, 1, 0}, {1, 0, 2, 0}});
    NUMrandom_initWithSeed(1);
    const double expectedStep[] = {-0.25, +0.25, -0.25, 0.0};
    long moves[4] = {};
    const long numberOfSteps = 40000;
    for (long step = 1; step <= numberOfSteps; step++) {
        const std::vector<double> before = rankingsOf(*me);
        bool changed = false;
        ASSERT_TRUE(
            OTGrammar_step(*me, 1, 1, 2, stepping(OTGrammarRerankingStrategy::symmetricOne, 0.25), false, &changed));
        const std::vector<double> after = rankingsOf(*me);
        long numberMoved = 0;
        for (size_t icons = 0; icons < 4; icons++) {
            if (after[icons] == before[icons])
                continue;
            numberMoved++;
            moves[icons]++;
            EXPECT_EQ(after[icons] - before[icons], expectedStep[icons]) << icons;
        }
        ASSERT_LE(numberMoved, 1);
        EXPECT_EQ(changed, numberMoved == 1);
    }
    // Each constraint is the chosen one a quarter of the time (a standard deviation of about 87 here); D never moves.
    for (size_t icons = 0; icons < 3; icons++)
        EXPECT_NEAR(moves[icons], numberOfSteps / 4, 450) << icons;
    EXPECT_EQ(moves[3], 0);

    // A relative spreading of 0.25 scatters a plasticity of 2 with a standard deviation of 0.5; without it, the
    // plasticity is applied as it is.
    EXPECT_EQ(OTGrammar_getPlasticity(2.0, 0.0), 2.0);
    double sum = 0.0, sumOfSquares = 0.0;
    const long numberOfDraws = 100000;
    for (long draw = 1; draw <= numberOfDraws; draw++) {
        const double plasticity = OTGrammar_getPlasticity(2.0, 0.25);
        sum += plasticity;
        sumOfSquares += plasticity * plasticity;
    }
    const double mean = sum / numberOfDraws;
    EXPECT_NEAR(mean, 2.0, 0.01);
    EXPECT_NEAR(std::sqrt(sumOfSquares / numberOfDraws - mean * mean), 0.5, 0.01);
    // One draw per step: a demoted and a promoted constraint move by the same amount, which changes from step to step.
    auto thee = grammarOf({{"A", 100.0}, {"B", 99.0}}, {{0, 1}, {1, 0}});
    double previous = 0.0;
    for (int step = 1; step <= 3; step++) {
        const std::vector<double> before = rankingsOf(*thee);
        ASSERT_TRUE(OTGrammar_step(*thee, 1, 1, 2, stepping(OTGrammarRerankingStrategy::symmetricAll, 2.0, false, 0.25),
                                   false));
        const double down = before[0] - thee->constraints[1].ranking, up = thee->constraints[2].ranking - before[1];
        EXPECT_NEAR(down, up, 1e-12);
        EXPECT_NE(down, previous);
        EXPECT_NE(down, 2.0);
        previous = down;
    }
}

TEST_F(OTGrammarLearning, ALearnerThatAlreadyGivesTheAdultFormOrCannotChangeIsLeftAlone) {
    auto me = OTGrammar_createNoCodaGrammar();
    bool changed = true;
    const OTLearningSettings noiseless = stepping(OTGrammarRerankingStrategy::symmetricAll, 1.0, true);
    ASSERT_TRUE(OTGrammar_learnOne(*me, "pat", "pa", noiseless, true, true, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(rankingsOf(*me), (std::vector<double>{100.0, 90.0}));
    EXPECT_FALSE(OTGrammar_learnOne(*me, "pat", "tap", noiseless, true, true));
    EXPECT_NE(takeError().find("Cannot generate adult output \"tap\"."), std::string::npos);

    // No constraint prefers the adult candidate (it has all the winner's marks and more).
    auto superset = grammarOf({{"A", 100.0}, {"B", 90.0}}, {{1, 0}, {1, 1}});
    ASSERT_TRUE(OTGrammar_step(*superset, 1, 1, 2, stepping(OTGrammarRerankingStrategy::weightedUncancelled, 1.0), true,
                               &changed));
    EXPECT_FALSE(changed);
    ASSERT_TRUE(OTGrammar_step(*superset, 1, 1, 2, stepping(OTGrammarRerankingStrategy::edcd, 1.0), false, &changed));
    EXPECT_TRUE(warnings.texts.empty());
    ASSERT_TRUE(OTGrammar_step(*superset, 1, 1, 2, stepping(OTGrammarRerankingStrategy::edcd, 1.0), true, &changed));
    EXPECT_FALSE(changed);
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_EQ(warnings.texts[0], "(OTGrammar_step:) Adult form has strict superset violations! EDCD stalls.\n"
                                 "Underlying form: in\nAdult output: c2\nWinner output: c1");
    EXPECT_EQ(rankingsOf(*superset), (std::vector<double>{100.0, 90.0}));
}

TEST_F(OTGrammarLearning, FixedRankingsAreRepairedInPlasticityStepsOrRefused) {
    // Constraint 2 must stay below constraint 1; learning raises it to 101.
    auto me = grammarOf({{"A", 100.0}, {"B", 99.0}}, {{0, 1}, {1, 0}}, {{1, 2}});
    ASSERT_TRUE(OTGrammar_step(*me, 1, 1, 2, stepping(OTGrammarRerankingStrategy::symmetricAll, 2.0, true), false));
    // B went up to 101, A down to 98; the repair lowers B by 2 until it is at most 98.
    EXPECT_EQ(rankingsOf(*me), (std::vector<double>{98.0, 97.0}));

    const struct {
        double plasticity;
        std::vector<OTGrammarFixedRanking> fixedRankings;
        const char *message;
    } refusals[] = {
        {0.0, {{1, 2}}, "A plasticity of 0 cannot restore"},
        {-1.0, {{1, 2}}, "A plasticity of -1 cannot restore"},
        {1e-300, {{1, 2}}, "cannot restore"},
        {1.0, {{1, 2}, {2, 3}, {3, 1}}, "The fixed rankings form a cycle"},
    };
    for (const auto &refusal : refusals) {
        auto thee = grammarOf({{"A", 100.0}, {"B", 110.0}, {"C", 50.0}}, {{0, 1, 0}, {1, 0, 0}}, refusal.fixedRankings);
        EXPECT_FALSE(OTGrammar_step(
            *thee, 1, 1, 2, stepping(OTGrammarRerankingStrategy::symmetricAll, refusal.plasticity, true), false));
        EXPECT_NE(takeError().find(refusal.message), std::string::npos) << refusal.message;
        // Without honouring the fixed rankings the same step is harmless.
        EXPECT_TRUE(OTGrammar_step(*thee, 1, 1, 2,
                                   stepping(OTGrammarRerankingStrategy::symmetricAll, refusal.plasticity), false));
    }
}

TEST_F(OTGrammarLearning, LearningTheEightyPercentDistributionMatchesItsProbabilities) {
    auto me = OTGrammar_createPlaceAssimilationGrammar();
    auto distribution = OTGrammar_createPlaceAssimilationDistribution();
    NUMrandom_initWithSeed(2380);
    ASSERT_TRUE(OTGrammar_PairDistribution_learn(*me, *distribution, OTLearningSettings{})) << takeError();
    // The learner says "ampa" 80% of the time when *GESTURE is 2√2 Φ⁻¹(0.8) above *REPLACE (n, m).
    const double expected = 2.0 * std::sqrt(2.0) * 0.8416212335729143;
    EXPECT_NEAR(expected, 2.38, 0.005);
    EXPECT_NEAR(me->constraints[1].ranking - me->constraints[2].ranking, expected, 0.15);
    const auto fraction = OTGrammar_PairDistribution_getFractionCorrect(*me, *distribution, 2.0, 100000);
    ASSERT_TRUE(fraction);
    EXPECT_NEAR(*fraction, 0.5 * 1.0 + 0.5 * (0.8 * 0.8 + 0.2 * 0.2), 0.01);  // probability matching
}

/// A monitor window whose user interrupts at the first refresh after the start.
class InterruptingDisplay : public ProgressDisplay {
public:
    bool refresh(double fraction, const std::string &) override { return fraction <= 0.0; }
    void hide() override {}
};

TEST_F(OTGrammarLearning, AnInterruptedLearnerKeepsWhatItLearnedAndSucceeds) {
    // Every learner on a schedule of 4 × 10 000 000 data, interrupted once it has learned for a while.
    InterruptingDisplay display;
    messages::ProgressShown interrupting(&display, &display);
    messages::Collected<messages::Error> shown;
    const OTLearningSettings schedule{.replicationsPerPlasticity = 10'000'000, .storeHistoryEvery = 1'000'000};
    auto pairs = OTGrammar_createPlaceAssimilationDistribution();
    auto partialOutputs = Distributions_create(1, 1);
    partialOutputs->rowLabels[1] = "t";
    partialOutputs->data[1][1] = 1.0;
    auto multiPairs = PairDistribution_create();
    PairDistribution_add(*multiPairs, std::string("|an+pa|"), std::string("[ampa]"), 1.0);
    const struct {
        const char *data;
        std::function<bool(double &moved)> learn;  // the ranking that learning moves
    } learners[] = {
        {"input-output pairs",
         [&](double &moved) {
             auto me = OTGrammar_createPlaceAssimilationGrammar();
             const bool learned = OTGrammar_PairDistribution_learn(*me, *pairs, schedule);
             moved = me->constraints[2].ranking;
             return learned;
         }},
        {"partial outputs",
         [&](double &moved) {
             auto me = OTGrammar_createNoCodaGrammar();
             Owned<OTHistory> history;
             const bool learned =
                 OTGrammar_Distributions_learnFromPartialOutputs(*me, *partialOutputs, 1, schedule, &history);
             moved = me->constraints[1].ranking;
             // Its history ends in the state reached.
             EXPECT_TRUE(history && history->rowLabels[history->numberOfRows] == "Final state");
             EXPECT_TRUE(history && history->data[history->numberOfRows][2] == moved);
             return learned;
         }},
        {"partial pairs",
         [&](double &moved) {
             auto me = OTMulti_create({"*GESTURE", "*REPLACE"});
             OTMulti_addCandidate(*me, "|an+pa| [anpa]", {1, 0});
             OTMulti_addCandidate(*me, "|an+pa| [ampa]", {0, 1});
             const bool learned = OTMulti_PairDistribution_learn(*me, *multiPairs, schedule);
             moved = me->constraints[1].ranking;
             return learned;
         }},
    };
    for (const auto &learner : learners) {
        shown.clear();
        double moved = 100.0;
        EXPECT_TRUE(learner.learn(moved)) << learner.data;
        EXPECT_FALSE(Melder_hasError()) << learner.data;  // shown and cleared
        EXPECT_NE(moved, 100.0) << learner.data;
        ASSERT_EQ(shown.texts.size(), 1u) << learner.data;
        EXPECT_TRUE(shown.texts[0].starts_with("Interrupted!\nOnly ")) << shown.texts[0];
        EXPECT_NE(shown.texts[0].find(std::string(" ") + learner.data + " out of 40000000 were processed."),
                  std::string::npos)
            << shown.texts[0];
    }
}

TEST_F(OTGrammarLearning, LearningFromPairsAndPartialOutputs) {
    auto me = OTGrammar_createNoCodaGrammar();
    auto inputs = Strings_create(3), outputs = Strings_create(2);
    for (long i = 1; i <= 3; i++)
        inputs->strings[i] = "pat";
    outputs->strings[1] = outputs->strings[2] = "pat";
    EXPECT_FALSE(OTGrammar_learn(*me, *inputs, *outputs, {.plasticity = 1.0, .relativeSpreading = 0.0}));
    EXPECT_EQ(takeError(), "Numbers of strings in input and output do not match.\n(OTGrammar_learn:) Not completed.\n");
    EXPECT_EQ(rankingsOf(*me), (std::vector<double>{100.0, 90.0}));
    outputs = Strings_create(3);
    for (long i = 1; i <= 3; i++)
        outputs->strings[i] = "pat";
    ASSERT_TRUE(OTGrammar_learn(*me, *inputs, *outputs, stepping(OTGrammarRerankingStrategy::symmetricAll, 4.0, true)));
    EXPECT_EQ(rankingsOf(*me), (std::vector<double>{92.0, 98.0}));  // two steps: then the third datum fits

    // Overt "pat" can only be the "pat" candidate of "pat"; a history every 100 of 1000 data has 22 rows.
    auto partials = Strings_create(1000);
    for (auto &partial : partials->strings)
        partial = "t";
    Owned<OTHistory> history;
    me = OTGrammar_createNoCodaGrammar();
    ASSERT_TRUE(OTGrammar_learnFromPartialOutputs(
        *me, *partials, {.relativeSpreading = 0.0, .honourLocalRankings = false, .storeHistoryEvery = 100}, &history));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->numberOfRows, 22);
    EXPECT_EQ(history->numberOfColumns, 3);
    EXPECT_EQ(history->columnLabels[1], "Datum");
    EXPECT_EQ(history->columnLabels[2], "N\\s{O}C\\s{ODA}");
    EXPECT_EQ(history->rowLabels[1], "Initial state");
    EXPECT_EQ(history->data[1][2], 100.0);
    EXPECT_EQ(history->rowLabels[20], "t");
    EXPECT_EQ(history->data[21][1], 1000.0);
    EXPECT_EQ(history->rowLabels[22], "Final state");
    EXPECT_EQ(history->data[22][2], me->constraints[1].ranking);
    EXPECT_LT(me->constraints[1].ranking, me->constraints[2].ranking);

    auto distributions = Distributions_create(1, 1);
    distributions->rowLabels[1] = "q";
    distributions->data[1][1] = 1.0;
    OTLearningSettings scheduled{.strategy = OTGrammarRerankingStrategy::edcd,
                                 .replicationsPerPlasticity = 10,
                                 .numberOfPlasticities = 2,
                                 .storeHistoryEvery = 5};
    EXPECT_FALSE(OTGrammar_Distributions_learnFromPartialOutputs(*me, *distributions, 1, scheduled, &history));
    EXPECT_NE(takeError().find("OTGrammar did not complete learning from partial outputs."), std::string::npos);
    ASSERT_TRUE(history);  // handed out after a failure too
    distributions->rowLabels[1] = "pa";
    scheduled.numberOfChews = 3;
    ASSERT_TRUE(OTGrammar_Distributions_learnFromPartialOutputs(*me, *distributions, 1, scheduled, &history));
    EXPECT_EQ(history->numberOfRows, 10);
    const auto fraction = OTGrammar_Distributions_getFractionCorrect(*me, *distributions, 1, 0.0, 100);
    ASSERT_TRUE(fraction);
    EXPECT_EQ(*fraction, 1.0);  // "pa" is best parsed as the faithful "pa" of "pa"
}

TEST_F(OTGrammarLearning, EdcdDemotesBelowThePivotToOneValue) {
    // The winner 1 is preferred by A and C (fewer marks); the adult by B (the pivot at 99); D prefers the winner too
    // but is already below the pivot.
    auto me = grammarOf({{"A", 100.0}, {"B", 99.0}, {"C", 99.5}, {"D", 90.0}}, {{0, 1, 0, 0}, {1, 0, 1, 1}});
    ASSERT_TRUE(OTGrammar_step(*me, 1, 1, 2, stepping(OTGrammarRerankingStrategy::edcd, 1.0), true));
    EXPECT_EQ(rankingsOf(*me), (std::vector<double>{98.0, 99.0, 98.0, 90.0}));
}

}  // namespace
