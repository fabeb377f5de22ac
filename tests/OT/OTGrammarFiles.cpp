/*
 * Writes grammars to the test's folder in the long text, short text and binary forms and reads
 * them back, then feeds the reader damaged files. A round trip must give an equal grammar, with
 * the sorted index and the tie flags consistent with the disharmonies. A damaged file must give
 * null and a reason, which the tests fetch with takeError(). The binary cases patch bytes at
 * computed offsets, so they depend on the exact layout that the writer produces.
 */
#include "OTTesting.h"

#include "sys/Data.h"
#include "sys/Numbers.h"
#include "sys/melder/Info.h"

namespace {

using Writer = bool (*)(Data &, const MelderFile &);
// The binary writer has to stay last: the round-trip test lowers an oversized mark for it, and the
// text writers must meet that mark first.
const Writer writers[] = {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile};

class OTGrammarFiles : public OTTest {
protected:
    // The reader is not told which form was written and has to find out from the file. Null means
    // that writing or reading failed, with the reason left for takeError().
    Owned<OTGrammar> roundTrip(OTGrammar &me, Writer write) {
        const MelderFile file{folder / "grammar"};
        if (!write(me, file))
            return nullptr;
        return Thing_cast<OTGrammar>(Data_readFromFile(file));
    }
    // Supplies the two header lines, so that a test case consists of the grammar's own numbers and
    // strings only.
    Owned<OTGrammar> readText(const std::string &body, const char *className = "OTGrammar") {
        const MelderFile file{folder / "grammar.txt"};
        writeFile(file.path, std::string("File type = \"ooTextFile\"\nObject class = \"") + className + "\"\n" + body);
        return Thing_cast<OTGrammar>(Data_readFromFile(file));
    }
};

TEST_F(OTGrammarFiles, TheTextFormHasOneLinePerConstraintAndCandidate) {
    auto me = OTGrammar_createNoCodaGrammar();
    const MelderFile file{folder / "NoCoda.OTGrammar"};
    ASSERT_TRUE(Data_writeToTextFile(*me, file));
    // A constraint line gives the name, the ranking, the disharmony and a plain name after the
    // exclamation mark; a candidate line gives one mark per constraint. The text is sought as one
    // piece, so any changed space or line break in it fails.
    EXPECT_NE(readFile(file.path).find("\n2 constraints\n"
                                       "constraint [1]: \"N\\s{O}C\\s{ODA}\" 100 100 ! NOCODA\n"
                                       "constraint [2]: \"P\\s{ARSE}\" 90 90 ! PARSE\n"
                                       "\n0 fixed rankings\n"
                                       "\n2 tableaus\n"
                                       "input [1]: \"pat\" 2\n"
                                       "   candidate [1]: \"pa\" 0 1\n"
                                       "   candidate [2]: \"pat\" 1 0\n"
                                       "input [2]: \"pa\" 1\n"
                                       "   candidate [1]: \"pa\" 0 0"),
              std::string::npos)
        << readFile(file.path);
}

TEST_F(OTGrammarFiles, EveryFormReadsBackTheSameGrammar) {
    auto me = OTGrammar_createTongueRootGrammar(
        OTGrammarTongueRootConstraints::nine,
        OTGrammarTongueRootRanking::random);  // random rankings, fixed rankings, names with newlines
    // Unless the text forms escape these quotes, the name would end at the first of them.
    me->constraints[1].name = "say \"no\"";
    // One third has no finite decimal notation, so the text needs enough digits to give back the
    // same double.
    me->constraints[2].ranking = 1.0 / 3.0;
    me->constraints[4].ranking = NUMundefined;       // written as undefined, which the text reader reads back
    me->tableaus[3].candidates[2].marks[4] = 40000;  // beyond 16 bits: only the text forms hold it
    // The noise moves the disharmonies away from the rankings, so each form has to preserve both.
    OTGrammar_newDisharmonies(*me, 2.0);
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        // The first binary attempt must be refused, as 40000 exceeds 32767, the largest signed
        // 16-bit number. With 3 in its place the same grammar has to pass.
        if (write == Data_writeToBinaryFile) {
            EXPECT_FALSE(thee);
            EXPECT_NE(takeError().find("40000 marks"), std::string::npos);
            me->tableaus[3].candidates[2].marks[4] = 3;
            thee = roundTrip(*me, write);
        }
        ASSERT_TRUE(thee) << takeError();
        // One ranking is undefined on both sides, so the comparison has to count two undefined
        // values as equal.
        EXPECT_TRUE(Data_equal(*me, *thee));
        EXPECT_EQ(thee->constraints[1].name, "say \"no\"");
        EXPECT_EQ(thee->constraints[3].name, "P\\s{ARSE}\n(rtr)");
    }
}

TEST_F(OTGrammarFiles, TheReaderSkipsLabelsAndCommentsAndKnowsTheOlderClassName) {
    // Only numbers and quoted strings count here: two constraints, one fixed ranking (2 above 1),
    // and one tableau with two candidates. The bare words and the remark after the exclamation
    // mark are passed over.
    auto me = readText("2 constraints\n\"B\" 1 1\n\"A\" 3 1 ! whatever\n1\n 2 1\nthere are 1 tableaus\n"
                       "\"x\" 2 \"y\" 0 1 \"z\" 1 0\n",
                       "OTCase");
    ASSERT_TRUE(me) << takeError();
    EXPECT_EQ(me->numberOfTableaus, 1);
    EXPECT_EQ(me->fixedRankings[1].higher, 2);
    EXPECT_EQ(me->tableaus[1].candidates[2].output, "z");
    // Equal disharmonies: the order is by name, and both are tied.
    EXPECT_EQ(me->index[1], 2);
    EXPECT_EQ(me->index[2], 1);
    // A has ranking 3 and B has ranking 1, yet they tie, because only the disharmonies (both 1)
    // are compared.
    EXPECT_TRUE(me->constraints[2].tiedToTheRight && me->constraints[1].tiedToTheLeft);
    EXPECT_FALSE(me->constraints[2].tiedToTheLeft || me->constraints[1].tiedToTheRight);
}

TEST_F(OTGrammarFiles, SortingOrdersByDisharmonyThenNameAndFlagsOnlyNeighbours) {
    auto me = grammarOf({{"b", 5.0}, {"mid", 7.0}, {"a", 5.0}, {"c", 5.0}, {"top", 9.0}}, {{0, 0, 0, 0, 0}});
    EXPECT_EQ(std::vector<long>(me->index.begin(), me->index.end()), (std::vector<long>{5, 2, 3, 1, 4}));
    // The order is top, mid, a, b, c. The last three share 5.0, so a is tied only to its right, b
    // on both sides and c only to its left; mid at 7.0 is tied to nothing.
    const int left[] = {1, 0, 0, 1, 0}, right[] = {1, 0, 1, 0, 0};  // by constraint number
    for (long icons = 1; icons <= 5; icons++) {
        EXPECT_EQ(me->constraints[icons].tiedToTheLeft, left[icons - 1]) << icons;
        EXPECT_EQ(me->constraints[icons].tiedToTheRight, right[icons - 1]) << icons;
    }
}

TEST_F(OTGrammarFiles, DamagedTextFilesAreRefusedWithAReason) {
    // Numbers are taken in order of appearance. In the third case 0 fixed rankings are followed by
    // 2 tableaus, the second of which announces 0 candidates. In the sixth, "p" has one mark where
    // two constraints require two, so the text runs out.
    const struct {
        const char *body, *message;
    } cases[] = {
        {"0 constraints 0 fixed rankings 1 tableaus \"i\" 1 \"o\"", "No constraints."},
        {"1 constraints \"C\" 1 1 0 fixed rankings 0 tableaus", "No tableaus."},
        {"1 constraints \"C\" 1 1 0 2 \"i\" 1 \"o\" 0 \"j\" 0", "No candidates in tableau 2."},
        {"2 constraints \"C\" 1 1 \"D\" 1 1 1 fixed rankings 1 3 1 \"i\" 1 \"o\" 0 0", "does not exist"},
        {"1 constraints \"C\" 1 1 -1 fixed rankings 1 \"i\" 1 \"o\" 0", "negative"},
        {"2 constraints \"C\" 1 1 \"D\" 1 1 0 1 \"i\" 2 \"o\" 0 0 \"p\" 0", "end"},
        {"1 constraints \"C\" 1 1 0 1 \"i\" 1 \"o\" 9999999999", "9999999999"},
        {"1000000000 constraints \"C\" 1 1", ""},
    };
    for (const auto &damaged : cases) {
        EXPECT_FALSE(readText(damaged.body)) << damaged.body;
        EXPECT_NE(takeError().find(damaged.message), std::string::npos) << damaged.body;
    }
}

TEST_F(OTGrammarFiles, DamagedBinaryFilesAreRefusedBeforeTheirNumbersBecomeSubscripts) {
    auto me = OTGrammar_createPlaceAssimilationGrammar();
    me->numberOfFixedRankings = 1;
    me->fixedRankings = Array<OTGrammarFixedRanking>::of({{3, 1}});
    const MelderFile file{folder / "good"};
    ASSERT_TRUE(Data_writeToBinaryFile(*me, file));
    const std::string good = readFile(file.path);
    // The layout after the header: the constraints (a 4-byte count, then per constraint a 2-byte length, the name,
    // two doubles), the index, the fixed rankings, the tableaus.
    size_t at = good.find("*G\\s{ESTURE}") - 2 - 4;
    // The search finds the first name; going back over its 2-byte length and the 4-byte count
    // gives the start of the constraints.
    const size_t constraintsStart = at;
    at += 4;
    for (long icons = 1; icons <= 3; icons++)
        at += 2 + me->constraints[icons].name.size() + 16;
    // The index takes three 4-byte numbers, and the fixed rankings take a 4-byte count plus one
    // pair, so each is 12 bytes long. Another number of constraints or fixed rankings would shift
    // these offsets.
    const size_t indexStart = at, fixedStart = indexStart + 12, tableausStart = fixedStart + 12;
    // Overwrites without changing the length, so the offsets measured in the good file stay valid.
    // The callers give the length of their bytes explicitly, because a string made from the bare
    // literal would stop at its first zero byte.
    auto with = [&](size_t position, std::string bytes) {
        std::string damaged = good;
        damaged.replace(position, bytes.size(), bytes);
        return damaged;
    };
    // Numbers are stored with the high byte first. Writing 3 as the second index entry makes 3
    // occur twice, and 7 lies beyond the three constraints. In the fixed ranking, 4 is one too
    // high and four ff bytes read as -1.
    const struct {
        std::string bytes, message;
    } cases[] = {
        {with(indexStart + 4, std::string("\0\0\0\3", 4)), "not a permutation"},
        {with(indexStart, std::string("\0\0\0\7", 4)), "not a permutation"},
        {with(fixedStart + 4, std::string("\0\0\0\4", 4)), "does not exist"},
        {with(fixedStart + 8, std::string("\xff\xff\xff\xff", 4)), "does not exist"},
        {with(tableausStart, std::string("\0\0\0\0", 4)), "No tableaus."},
        {with(constraintsStart, std::string("\0\0\0\0", 4)), ""},
        {good.substr(0, good.size() - 3), ""},
    };
    for (const auto &damaged : cases) {
        writeFile(file.path, damaged.bytes);
        EXPECT_FALSE(Data_readFromFile(file));
        EXPECT_NE(takeError().find(damaged.message), std::string::npos) << damaged.message;
    }
    // A candidate with another number of marks than the grammar has constraints.
    const size_t candidateCount = good.find("anpa") + 4;
    writeFile(file.path, with(candidateCount, std::string("\0\0\0\2", 4)));
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_FALSE(takeError().empty());
    // The undamaged bytes must still be readable, which shows that the refusals above came from
    // the damage.
    writeFile(file.path, good);
    EXPECT_TRUE(Data_readFromFile(file)) << takeError();
}

TEST_F(OTGrammarFiles, InfoCountsCandidatesAndMarks) {
    auto me = OTGrammar_createNoCodaGrammar();
    me->info();
    const std::string info = Melder_getInfo();
    // "pat" has two candidates and "pa" one, which makes 3. The marks are 0 1, 1 0 and 0 0, which
    // add up to 2.
    for (const char *line : {"Number of constraints: 2", "Number of tableaus: 2", "Number of candidates: 3",
                             "Number of violation marks: 2"})
        EXPECT_NE(info.find(line), std::string::npos) << line;
}

}  // namespace
