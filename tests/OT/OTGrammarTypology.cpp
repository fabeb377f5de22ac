/*
 * Checks OTGrammar_measureTypology, which counts for each candidate how many strict orders of the
 * constraints make it win, and the edits that remove bounded candidates or a constraint. The
 * counts come back as one column that runs through the candidates of the tableaus in turn. Small
 * grammars are compared with a brute-force walk over every order, and the largest accepted size
 * only by its total. The walk writes into the grammar's own index, so it must sort the grammar
 * again before anything else uses it.
 */
#include "OTTesting.h"

#include "sys/Data.h"

#include <algorithm>
#include <numeric>

namespace {

using OTGrammarTypology = OTTest;

// Rows and columns count from 1, while the returned vector counts from 0, so row 1 lands at
// position 0.
std::vector<double> column(const Distributions &me) {
    std::vector<double> values;
    for (long row = 1; row <= me.numberOfRows; row++)
        values.push_back(me.data[row][1]);
    return values;
}

/// The typology as its definition says: every order of the constraints, the winner under each admissible one.
std::vector<double> typologyByEveryOrder(OTGrammar &me) {
    // Laid out like the typology's column: the candidates of one tableau directly after those of
    // the one before, with row as the offset of the current tableau.
    std::vector<double> wins;
    long row = 0;
    std::vector<long> order(static_cast<size_t>(me.numberOfConstraints));
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        wins.resize(wins.size() + static_cast<size_t>(me.tableaus[itab].numberOfCandidates), 0.0);
        // next_permutation reaches every order only when it starts from the ascending one.
        std::iota(order.begin(), order.end(), 1L);
        do {
            // The order is imposed by writing the index directly, not by changing rankings. The
            // tie flags are cleared as well, since flags left from an earlier sort would pool
            // constraints that this order ranks strictly.
            for (long i = 1; i <= me.numberOfConstraints; i++) {
                me.index[i] = order[static_cast<size_t>(i - 1)];
                me.constraints[i].tiedToTheLeft = me.constraints[i].tiedToTheRight = 0;
            }
            if (OTGrammar_isRankingConsistentWithFixedRankings(me))
                wins[static_cast<size_t>(row + OTGrammar_getWinner(me, itab) - 1)] += 1.0;
        } while (std::next_permutation(order.begin(), order.end()));
        row += me.tableaus[itab].numberOfCandidates;
    }
    // Puts back the order and the tie flags that the walk overwrote.
    OTGrammar_sort(me);
    return wins;
}

TEST_F(OTGrammarTypology, ACandidateBetweenTwoExtremesNeverWinsButIsNotBounded) {
    // With A on top c3 wins (0 marks), with B on top c1 wins; c2 has 1 mark on either and loses
    // both of the 2! orders.
    auto me = grammarOf({{"A", 100.0}, {"B", 100.0}}, {{2, 0}, {1, 1}, {0, 2}});
    OTGrammar_reset(*me, 100.0);  // one tie group: the typology still ranks strictly
    auto typology = OTGrammar_measureTypology(*me);
    ASSERT_TRUE(typology);
    EXPECT_EQ(column(*typology), (std::vector<double>{1.0, 0.0, 1.0}));
    EXPECT_EQ(typology->rowLabels[2], "in \\-> c2");
    EXPECT_EQ(me->index[1], 1);  // the grammar's order is left alone

    // Removal edits the grammar in place, so the one-to-one test gets a copy. Neither c1 nor c3
    // alone bounds c2, for each is worse than c2 on one constraint; only the two together do,
    // which the call with false detects.
    auto singly = Data_copy(*me);
    OTGrammar_removeHarmonicallyBoundedCandidates(*singly, true);
    EXPECT_EQ(singly->tableaus[1].numberOfCandidates, 3);
    OTGrammar_removeHarmonicallyBoundedCandidates(*me, false);
    ASSERT_EQ(me->tableaus[1].numberOfCandidates, 2);
    EXPECT_EQ(me->tableaus[1].candidates[2].output, "c3");
    EXPECT_EQ(me->constraints[1].ranking, 100.0);  // restored after the trial demotions

    // Candidate 2 is better on A and equal on B, so it bounds candidate 1 in every order, but not
    // the other way round.
    auto bounded = grammarOf({{"A", 100.0}, {"B", 90.0}}, {{1, 1}, {0, 1}});
    EXPECT_TRUE(OTGrammar_isCandidateHarmonicallyBounded(bounded->tableaus[1], 1, 2));
    EXPECT_FALSE(OTGrammar_isCandidateHarmonicallyBounded(bounded->tableaus[1], 2, 1));
    OTGrammar_removeHarmonicallyBoundedCandidates(*bounded, true);
    ASSERT_EQ(bounded->tableaus[1].numberOfCandidates, 1);
    EXPECT_EQ(bounded->tableaus[1].candidates[1].output, "c2");
}

TEST_F(OTGrammarTypology, CountsEqualThoseOfWalkingEveryOrder) {
    auto five =
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::five, OTGrammarTongueRootRanking::equal);
    auto withFixed =
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::five, OTGrammarTongueRootRanking::infant);
    // The count must agree with the length of the array set next. The two pairs have no constraint
    // in common, so each halves the admissible orders: 120 orders of five constraints become 30.
    withFixed->numberOfFixedRankings = 2;
    withFixed->fixedRankings = Array<OTGrammarFixedRanking>::of({{5, 1}, {3, 4}});
    auto nine =
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::nine, OTGrammarTongueRootRanking::wolof);
    for (OTGrammar *grammar : {five.get(), withFixed.get(), nine.get()}) {
        auto typology = OTGrammar_measureTypology(*grammar);
        ASSERT_TRUE(typology) << takeError();
        // Exact comparison of doubles works because both sides are whole-number counts.
        EXPECT_EQ(column(*typology), typologyByEveryOrder(*grammar)) << grammar->numberOfConstraints;
    }
}

TEST_F(OTGrammarTypology, TwelveConstraintsShareOutEveryOneOfTheirOrders) {
    auto me = OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::equal, OTGrammarTrochaicity::ftNonfinal, false,
                                             false, false, OTGrammarNonfinality::nonfinal, false, false, false);
    ASSERT_EQ(me->numberOfConstraints, 12);
    auto typology = OTGrammar_measureTypology(*me);
    ASSERT_TRUE(typology);
    // Runs on across the tableaus, because the typology has one row per candidate of the whole
    // grammar.
    long row = 0;
    for (const OTGrammarTableau &tableau : me->tableaus) {
        double total = 0.0;
        for (long icand = 1; icand <= tableau.numberOfCandidates; icand++)
            total += typology->data[++row][1];
        // Each order hands out exactly one win per tableau, so the wins add up to the number of
        // orders, well within what a double holds exactly.
        EXPECT_EQ(total, 479001600.0) << tableau.input;  // 12!
    }
}

TEST_F(OTGrammarTypology, FixedRankingsLeaveOnlyTheAdmissibleOrders) {
    // Each candidate violates one constraint and wins when that one is lowest. Of the admissible
    // orders ABC, ACB and CAB, B is lowest in two and C in one.
    auto me = grammarOf({{"A", 1.0}, {"B", 2.0}, {"C", 3.0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 2}});
    auto typology = OTGrammar_measureTypology(*me);
    ASSERT_TRUE(typology);
    // Of the orders with A above B, C is top in one and lowest in one, B top in none.
    EXPECT_EQ(column(*typology), (std::vector<double>{0.0, 2.0, 1.0}));
    EXPECT_FALSE(OTGrammar_isRankingConsistentWithFixedRankings(*me));  // C, B, A

    // Candidates with the same marks tie under every order and share its wins.
    auto twins = grammarOf({{"A", 1.0}, {"B", 2.0}, {"C", 3.0}}, {{0, 1, 1}, {0, 1, 1}, {1, 0, 0}});
    auto shared = OTGrammar_measureTypology(*twins);
    ASSERT_TRUE(shared);
    // A is on top in 2 of the 6 orders, and there the twins win. Only their sum is checked, as the
    // split between them is not fixed.
    EXPECT_EQ(shared->data[1][1] + shared->data[2][1], 2.0);
    EXPECT_EQ(shared->data[3][1], 4.0);

    std::vector<std::pair<std::string, double>> thirteen;
    for (int i = 0; i < 13; i++)
        thirteen.emplace_back(std::string(1, static_cast<char>('A' + i)), 100.0);
    // One candidate without marks is enough: the refusal depends on the number of constraints
    // alone.
    auto tooMany = grammarOf(thirteen, {std::vector<int>(13, 0)});
    EXPECT_FALSE(OTGrammar_measureTypology(*tooMany));
    EXPECT_EQ(takeError(), "(OTGrammar_measureTypology:) Cannot handle more than 12 constraints.\n");
}

TEST_F(OTGrammarTypology, RemovingAConstraintTakesItsColumnAndItsFixedRankings) {
    auto me =
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::nine, OTGrammarTongueRootRanking::wolof);
    ASSERT_TRUE(OTGrammar_removeConstraint(*me, "*[rtr / mid]"));
    EXPECT_EQ(me->numberOfConstraints, 8);
    ASSERT_EQ(me->numberOfFixedRankings, 2);
    // Fixed rankings refer to constraints by number, so removal has to renumber those that stay.
    EXPECT_EQ(me->fixedRankings[1].higher, 2);
    EXPECT_EQ(me->fixedRankings[1].lower, 7);
    EXPECT_EQ(me->fixedRankings[2].higher, 7);
    EXPECT_EQ(me->fixedRankings[2].lower, 8);
    EXPECT_EQ(me->tableaus[1].candidates[1].marks.size(), 8);
    EXPECT_EQ(me->constraints[6].name, "*[rtr / lo]");
    EXPECT_TRUE(me->isConsistent());

    // The only fixed ranking names B, so it disappears with B. The round trip through a text file
    // then shows that an empty list can be written and read.
    auto small = grammarOf({{"A", 1.0}, {"B", 2.0}}, {{1, 0}, {0, 1}}, {{2, 1}});
    ASSERT_TRUE(OTGrammar_removeConstraint(*small, "B"));
    EXPECT_EQ(small->numberOfFixedRankings, 0);
    auto copy = Data_copy(*small);
    ASSERT_TRUE(copy);
    const MelderFile file{folder / "small"};
    ASSERT_TRUE(Data_writeToTextFile(*copy, file));
    auto read = Thing_cast<OTGrammar>(Data_readFromFile(file));
    ASSERT_TRUE(read) << takeError();
    EXPECT_TRUE(Data_equal(*read, *small));
    EXPECT_FALSE(OTGrammar_removeConstraint(*small, "A"));
    EXPECT_EQ(takeError(), "Cannot remove last constraint.\n");
    // A new grammar that still has two constraints, so the refusal comes from the name and not
    // from the rule about the last constraint.
    auto again = OTGrammar_createNoCodaGrammar();
    EXPECT_FALSE(OTGrammar_removeConstraint(*again, "PARSE"));
    EXPECT_EQ(takeError(), "No constraint \"PARSE\".\n");
}

}  // namespace
