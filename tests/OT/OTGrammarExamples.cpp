/*
 * Builds the ready-made metrics, tongue-root, no-coda and place assimilation examples and compares
 * their sizes, names, rankings and violation marks with fixed expectations. Marks are looked up by
 * input and output string and compared as a plain list in constraint order. The grammar's own
 * arrays count from 1, so mark 12 of a candidate is the twelfth item of such a list. A change in
 * the order in which a grammar adds its constraints therefore shifts the expected marks as well as
 * the names.
 */
#include "OTTesting.h"

namespace {

using OTGrammarExamples = OTTest;

// Null stands both for an unknown input and for an input that lacks this output. The pointer
// refers into the grammar, so it holds only while the grammar lives and its candidates stay in
// place.
const OTCandidate *findCandidate(const OTGrammar &me, std::string_view input, std::string_view output) {
    const long itab = OTGrammar_getTableau(me, input);
    if (itab == 0)
        return nullptr;
    for (const OTCandidate &candidate : me.tableaus[itab].candidates)
        if (candidate.output == output)
            return &candidate;
    return nullptr;
}

// A null candidate gives an empty list, which equals none of the expected ones, so a misspelt
// output fails the comparison instead of being dereferenced.
std::vector<int> marksOf(const OTCandidate *candidate) {
    return candidate ? std::vector<int>(candidate->marks.begin(), candidate->marks.end()) : std::vector<int>{};
}

std::vector<std::string> namesOf(const OTGrammar &me) {
    std::vector<std::string> names;
    for (const OTConstraint &constraint : me.constraints)
        names.push_back(constraint.name);
    return names;
}

TEST_F(OTGrammarExamples, TheMetricsGrammarHasEveryFootingOfEveryWord) {
    // With the optional constraints switched off, twelve remain.
    auto me = OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::equal, OTGrammarTrochaicity::ftNonfinal, false,
                                             false, false, OTGrammarNonfinality::nonfinal, false, false, false);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->numberOfConstraints, 12);
    ASSERT_EQ(me->numberOfTableaus, 62);
    // The subscript is the number of syllables, and 0 means that no word of that length has come
    // by yet. The first word of a length sets the number that the others must share, whatever
    // their syllable weights.
    long candidatesPerLength[8] = {}, total = 0;
    for (const OTGrammarTableau &tableau : me->tableaus) {
        // The bars have no spaces beside them, so "|L H|" has one space and two syllables.
        const long numberOfSyllables = std::count(tableau.input.begin(), tableau.input.end(), ' ') + 1;
        if (candidatesPerLength[numberOfSyllables] == 0)
            candidatesPerLength[numberOfSyllables] = tableau.numberOfCandidates;
        EXPECT_EQ(tableau.numberOfCandidates, candidatesPerLength[numberOfSyllables]) << tableau.input;
        total += tableau.numberOfCandidates;
    }
    EXPECT_EQ(std::vector<long>(candidatesPerLength + 2, candidatesPerLength + 8),
              (std::vector<long>{6, 24, 88, 300, 984, 3136}));
    // Words of two to five syllables come in every combination of L and H, the two longer lengths
    // once each: 4 x 6 + 8 x 24 + 16 x 88 + 32 x 300 + 984 + 3136 = 15344, over 4 + 8 + 16 + 32 +
    // 1 + 1 = 62 tableaus.
    EXPECT_EQ(total, 15344);
    EXPECT_EQ(me->tableaus[1].input, "|L L|");
    EXPECT_EQ(me->tableaus[2].input, "|L H|");
    EXPECT_EQ(me->tableaus[62].input, "|L L L L L L L|");
    EXPECT_EQ(me->tableaus[1].candidates[1].output, "[L1 L] \\-> /(L1) L/");
    EXPECT_EQ(me->tableaus[1].candidates[2].output, "[L1 L] \\-> /(L1 L)/");

    auto withCodas =
        OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::equal, OTGrammarTrochaicity::ftNonfinal, false, false,
                                       false, OTGrammarNonfinality::nonfinal, false, false, true);
    ASSERT_TRUE(withCodas);
    // Three syllable types instead of two: 9 + 27 + 81 + 243 + 1 + 1 = 362.
    EXPECT_EQ(withCodas->numberOfTableaus, 362);
    total = 0;
    for (const OTGrammarTableau &tableau : withCodas->tableaus)
        total += tableau.numberOfCandidates;
    // A closed syllable counts double, since its coda can be with or without weight: 16 x 6 + 64 x
    // 24 + 256 x 88 + 1024 x 300 + 984 + 3136 = 335480.
    EXPECT_EQ(total, 335480);
}

TEST_F(OTGrammarExamples, MetricalMarksFollowTheFeet) {
    auto me = OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::equal, OTGrammarTrochaicity::ftNonfinal, true,
                                             true, true, OTGrammarNonfinality::nonfinal, true, true, false);
    ASSERT_TRUE(me);
    // The optional constraints come after the twelve of the plain grammar, whose numbers therefore
    // stay the same.
    EXPECT_EQ(namesOf(*me), (std::vector<std::string>{"WSP", "FtNonfinal", "Iambic", "Parse", "FootBin", "WFL", "WFR",
                                                      "Main-L", "Main-R", "AFL", "AFR", "Nonfinal", "FtBimor",
                                                      "FtBisyl", "Peripheral", "*Clash", "*Lapse"}));
    // Each list follows the order of the names above. In "/(L L2) (L L1)/" both feet end in their
    // head (FtNonfinal 2), the main foot starts two syllables from the left (Main-L 2), the feet
    // lie 0 + 2 syllables from the left edge and 2 + 0 from the right (AFL 2, AFR 2), and the last
    // syllable is footed (Nonfinal 1).
    const struct {
        const char *input, *output;
        std::vector<int> marks;
    } cases[] = {
        {"|L H L|", "[L H1 L] \\-> /L (H1) L/", {0, 1, 0, 2, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0}},
        {"|L L L L|", "[L1 L L L] \\-> /(L1 L) L L/", {0, 0, 1, 2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 0, 1, 0, 1}},
        {"|L L L L|", "[L L2 L L1] \\-> /(L L2) (L L1)/", {0, 2, 0, 0, 0, 0, 0, 2, 0, 2, 2, 1, 0, 0, 0, 0, 0}},
        {"|H L|", "[H L1] \\-> /H (L1)/", {1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0}},
        {"|L L|", "[L2 L1] \\-> /(L2) (L1)/", {0, 2, 0, 0, 2, 0, 0, 1, 0, 1, 1, 1, 2, 2, 0, 1, 0}},
    };
    for (const auto &test : cases)
        EXPECT_EQ(marksOf(findCandidate(*me, test.input, test.output)), test.marks) << test.output;

    auto hidden =
        OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::wspHigh, OTGrammarTrochaicity::trochaic, false, false,
                                       false, OTGrammarNonfinality::headNonfinal, false, false, false);
    ASSERT_TRUE(hidden);
    // Trochaic does not take over the second place of FtNonfinal but joins near the end, so Iambic
    // moves up to number 2 and Trochaic becomes number 11.
    EXPECT_EQ(namesOf(*hidden), (std::vector<std::string>{"WSP", "Iambic", "Parse", "FootBin", "WFL", "WFR", "Main-L",
                                                          "Main-R", "AFL", "AFR", "Trochaic", "HeadNonfinal"}));
    EXPECT_EQ(hidden->constraints[1].ranking, 102.0);
    EXPECT_EQ(hidden->constraints[2].ranking, 101.0);
    // Trochaic starts far below the 102 and 101 of WSP and Iambic, and its disharmony has to start
    // there too.
    EXPECT_EQ(hidden->constraints[11].ranking, -1e9);
    EXPECT_EQ(hidden->constraints[11].disharmony, -1e9);
    // Secondary stress is not overt; the final foot's head is the main stress (2), or holds it elsewhere (1).
    const struct {
        const char *output;
        int headNonfinal;
    } finals[] = {{"[L L1] \\-> /(L L1)/", 2},
                  {"[L1 L] \\-> /(L1 L)/", 1},
                  {"[L1 L] \\-> /(L1) (L2)/", 0},
                  {"[L1 L] \\-> /(L1) L/", 0},
                  {"[L L1] \\-> /(L2) (L1)/", 2}};
    for (const auto &test : finals) {
        const OTCandidate *candidate = findCandidate(*hidden, "|L L|", test.output);
        ASSERT_TRUE(candidate) << test.output;
        // In "/(L1) (L2)/" the final foot has only secondary stress, and in "/(L1) L/" the last
        // syllable is in no foot, so both get 0.
        EXPECT_EQ(candidate->marks[12], test.headNonfinal) << test.output;
    }

    auto segmental =
        OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::equal, OTGrammarTrochaicity::ftNonfinal, false, false,
                                       false, OTGrammarNonfinality::nonfinal, true, false, true);
    ASSERT_TRUE(segmental);
    EXPECT_EQ(segmental->constraints[13].name, "WeightByPosition");
    EXPECT_EQ(segmental->constraints[14].name, "*C\\mu");
    const struct {
        const char *output;
        int weightByPosition, starCmu;
    } closed[] = {{"[cv1.cvc] \\-> /(cV1).cVc/", 1, 0},
                  {"[cv1.cvc] \\-> /(cV1).cVC/", 0, 1},
                  {"[cv.cvc1] \\-> /(cV.cV1C)/", 0, 1}};
    // A capital marks a segment that carries weight. A coda written c breaks WeightByPosition and
    // one written C breaks the constraint after it, so a closed syllable gets one mark from the
    // pair either way.
    for (const auto &test : closed) {
        const OTCandidate *candidate = findCandidate(*segmental, "|cv.cvc|", test.output);
        ASSERT_TRUE(candidate) << test.output;
        EXPECT_EQ(candidate->marks[13], test.weightByPosition);
        EXPECT_EQ(candidate->marks[14], test.starCmu);
    }
    // A long vowel is two capitals in the footed form, with the stress digit after the first.
    EXPECT_TRUE(findCandidate(*segmental, "|cv:.cv|", "[cv:1.cv] \\-> /(cV1V).cV/"));
}

TEST_F(OTGrammarExamples, TheSmallGrammars) {
    auto noCoda = OTGrammar_createNoCodaGrammar();
    // Without noise the ranking decides alone: the coda constraint at 100 outranks the parsing
    // constraint at 90, so losing the t is the lesser evil.
    EXPECT_EQ(*OTGrammar_inputToOutput(*noCoda, "pat", 0.0), "pa");

    auto five =
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::five, OTGrammarTongueRootRanking::infant);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->numberOfConstraints, 5);
    EXPECT_EQ(five->numberOfFixedRankings, 0);
    EXPECT_EQ(five->constraints[3].ranking, 50.0);
    EXPECT_EQ(five->constraints[5].name, "*G\\s{ESTURE}\n(contour)");
    // First vowel advanced high, second retracted low: changing either or both.
    const struct {
        const char *output;
        std::vector<int> marks;
    } ita[] = {{"ita", {0, 0, 0, 0, 1}},
               {"\\icta", {1, 0, 0, 1, 0}},
               {"it\\sw", {0, 1, 1, 0, 0}},
               {"\\ict\\sw", {1, 1, 1, 1, 1}}};
    // Marks 1 and 4 go with a changed first vowel, 2 and 3 with a changed second one, and 5 with
    // vowels that disagree. Changing both gives all five, because the vowels then disagree the
    // other way round.
    for (const auto &test : ita)
        EXPECT_EQ(marksOf(findCandidate(*five, "ita", test.output)), test.marks) << test.output;

    auto nine =
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::nine, OTGrammarTongueRootRanking::wolof);
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->numberOfTableaus, 36);
    for (const OTGrammarTableau &tableau : nine->tableaus)
        EXPECT_EQ(tableau.numberOfCandidates, 4);
    ASSERT_EQ(nine->numberOfFixedRankings, 4);
    EXPECT_EQ(nine->fixedRankings[4].higher, 8);
    EXPECT_EQ(nine->constraints[7].ranking, -10.0);
    // The first five marks equal those of this candidate in the five-constraint grammar. Of the
    // four added constraints it breaks only the ninth.
    EXPECT_EQ(marksOf(findCandidate(*nine, "ita", "it\\sw")), (std::vector<int>{0, 1, 1, 0, 0, 0, 0, 0, 1}));

    auto distribution = OTGrammar_createPlaceAssimilationDistribution();
    ASSERT_EQ(distribution->pairs.size(), 4);
    EXPECT_EQ(distribution->pairs[4].string2, "ampa");
    EXPECT_EQ(distribution->pairs[4].weight, 80.0);
}

}  // namespace
