/*
 * Checks the data types used in classification: lists of category labels, patterns, activations,
 * classification tables and confusion matrices. Small hand-made objects are converted, compared or
 * written and read back, and the results are checked against values that can be worked out by
 * hand. Rows, columns and items count from 1. Many failing calls return an empty pointer with an
 * exact message, while a few return one silently, and the tests keep these two apart by also
 * checking the text from takeError.
 */
#include "StatsTest.h"

#include "sys/Numbers.h"
#include "sys/melder/Info.h"

#include <cmath>
#include <fstream>
#include <string>

namespace {

class ClassificationData : public StatsTest {};

TEST_F(ClassificationData, CategoriesKeepTheirItemsInEveryFileFormIncludingNone) {
    // The labels are unsorted and include an empty one and one with a space, so a form that sorts,
    // skips empty items or splits at blanks would be caught. The second list has no items at all.
    for (auto labels : {std::vector<std::string>{"b", "a", "", "a b"}, std::vector<std::string>{}}) {
        auto me = categoriesOf(labels);
        for (auto &[copy, error] : roundTrips(*me)) {
            ASSERT_TRUE(copy) << error;
            EXPECT_EQ(&copy->classRecord(), &classCategories);
            EXPECT_EQ(texts(*copy), labels);
        }
    }
}

TEST_F(ClassificationData, ACategoriesFileWithItemsOfAnotherClassIsRefused) {
    // A binary collection of a Pattern under the Categories header: only SimpleStrings may be its items.
    auto me = categoriesOf({"a"});
    me->item[1] = Pattern_create(1, 1);
    // The refusal may come from writing or from reading: if writing fails, && skips the read.
    EXPECT_FALSE(Data_writeToBinaryFile(*me, {folder / "c"}) && Data_readFromFile({folder / "c"}));
    // Clears the message of the binary case, so that the last check can be met only by the text
    // file with its negative size.
    takeError();
    std::ofstream(folder / "t") << "File type = \"ooTextFile\"\nObject class = \"Categories\"\n\nsize = -2\n";
    EXPECT_FALSE(Data_readFromFile({folder / "t"}));
    EXPECT_NE(takeError(), "");
}

TEST_F(ClassificationData, UniqueItemsSortedByteWiseAndEntropyInBits) {
    auto me = categoriesOf({"b", "a", "b", "A"});
    // Capitals come before small letters by byte value, hence A, a, b. The source list is left as
    // it was, and the sort below still finds both b's.
    EXPECT_EQ(texts(*Categories_selectUniqueItems(*me)), (std::vector<std::string>{"A", "a", "b"}));
    struct Case {
        std::vector<std::string> labels;
        double bits;
    };
    // The entropy is the sum of -p log2 p over the distinct labels. For three a's and one b this
    // is 0.75 * 0.415 + 0.25 * 2 = 0.811. An empty list counts as 0 rather than undefined.
    for (const Case &c : {Case{{"a", "a", "b", "b"}, 1.0}, Case{{"x", "x", "x", "x"}, 0.0},
                          Case{{"a", "b", "c", "d"}, 2.0}, Case{{}, 0.0}, Case{{"a", "a", "a", "b"}, 0.811278124459}})
        EXPECT_NEAR(Categories_getEntropy(*categoriesOf(c.labels)), c.bits, 1e-12);
    Categories_sort(*me);
    EXPECT_EQ(texts(*me), (std::vector<std::string>{"A", "a", "b", "b"}));
}

TEST_F(ClassificationData, ListComparisonsAndLookups) {
    auto xyx = categoriesOf({"x", "y", "x"});
    // The position of the first match counts, so "x" gives 1 and not 3; 0 means that the label is
    // absent.
    EXPECT_EQ(OrderedOfString_indexOfItem_c(*xyx, "x"), 1);
    EXPECT_EQ(OrderedOfString_indexOfItem_c(*xyx, "z"), 0);
    std::vector<long> translation;
    // Returns how many items were found, and fills the translation with their positions in the
    // larger list: a is item 1 and c is item 3.
    EXPECT_EQ(OrderedOfString_isSubsetOf(*categoriesOf({"a", "c"}), *categoriesOf({"a", "b", "c"}), &translation), 2);
    EXPECT_EQ(translation, (std::vector<long>{1, 3}));
    auto xzx = categoriesOf({"x", "z", "x"});
    EXPECT_EQ(OrderedOfString_getNumberOfDifferences(*xyx, *xzx), 1);
    EXPECT_DOUBLE_EQ(OrderedOfString_getFractionDifferent(*xyx, *xzx), 1.0 / 3.0);
    EXPECT_EQ(OrderedOfString_getNumberOfDifferences(*xyx, *categoriesOf({"x"})), -1);
    // NUMundefined equals itself, unlike a NaN, so an ordinary equality check works.
    EXPECT_EQ(OrderedOfString_getFractionDifferent(*xyx, *categoriesOf({"x"})), NUMundefined);
    long number = 0;
    double fraction = 0.0;
    EXPECT_FALSE(OrderedOfString_difference(*xyx, *categoriesOf({"x"}), number, fraction));
    EXPECT_EQ(takeError(), "OrderedOfString_difference: the number of items differ\n");
    auto joined = OrderedOfString_joinItems(*xyx, *xzx);
    EXPECT_EQ(texts(*joined), (std::vector<std::string>{"xx", "yz", "xx"}));
    // Lists of unequal length can't be joined pairwise. The result is empty but, unlike with the
    // difference above, no message is left.
    EXPECT_FALSE(OrderedOfString_joinItems(*xyx, *categoriesOf({})));
    EXPECT_EQ(takeError(), "");
}

TEST_F(ClassificationData, PermutingItemsKeepsTheClassAndMovesEachItemOnce) {
    auto me = categoriesOf({"a", "b", "c"});
    auto p = Permutation_create(3);
    p->p = Array<long>::of({3, 1, 2});
    // Place i of the result receives item p[i]: 3, 1, 2 gives c, a, b. Reading the permutation the
    // other way, as where item i goes, would give b, c, a.
    auto thee = OrderedOfString_and_Permutation_permuteItems(*me, *p);
    EXPECT_EQ(&thee->classRecord(), &classCategories);
    EXPECT_EQ(texts(*thee), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_FALSE(OrderedOfString_and_Permutation_permuteItems(*me, *Permutation_create(2)));
    EXPECT_EQ(takeError(), "The number of elements are not equal.\n");
}

TEST_F(ClassificationData, StringsAndCategoriesConvertBothWaysAndEmptyGivesNothingSilently) {
    auto me = categoriesOf({"p", "", "q"});
    auto strings = Categories_to_Strings(*me);
    ASSERT_TRUE(strings);
    auto back = Strings_to_Categories(*strings);
    EXPECT_EQ(texts(*back), texts(*me));
    EXPECT_FALSE(Categories_to_Strings(*categoriesOf({})));
    EXPECT_FALSE(Strings_to_Categories(*Strings_create(0)));
    EXPECT_EQ(takeError(), "");
    // Row 1 has a label, row 2 an empty one and row 3 none. Only the first becomes a category,
    // whereas the conversion from Strings above keeps empty texts.
    auto table = TableOfReal_create(3, 1);
    table->rowLabels[1] = "s";
    table->rowLabels[2] = "";
    EXPECT_EQ(texts(*TableOfReal_to_CategoriesRow(*table)), (std::vector<std::string>{"s"}));
}

TEST_F(ClassificationData, PatternCheckJoinAndConversions) {
    auto matrix = Matrix_createSimple(6, 4);
    for (long i = 1; i <= 6; i++)
        for (long j = 1; j <= 4; j++)
            matrix->z[i][j] = static_cast<float>(10 * i + j);
    // Each three rows are laid end to end, so 6 by 4 becomes 2 by 12. Column 5 of the first
    // pattern is column 1 of matrix row 2, which is 21.
    auto joined = Matrix_to_Pattern(*matrix, 3);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->ny, 2);
    EXPECT_EQ(joined->nx, 12);
    EXPECT_EQ(joined->z[1][1], 11.0f);
    EXPECT_EQ(joined->z[1][5], 21.0f);
    EXPECT_EQ(joined->z[2][12], 64.0f);
    EXPECT_EQ(joined->xmin, 1.0);
    EXPECT_EQ(joined->ymax, 2.0);
    // A join below 1 works like 1 and keeps the six rows.
    for (long join : {0L, -3L}) {
        auto copy = Matrix_to_Pattern(*matrix, join);
        EXPECT_EQ(copy->ny, 6);
        EXPECT_EQ(copy->z[6][4], 64.0f);
    }
    EXPECT_FALSE(Matrix_to_Pattern(*matrix, 4));
    EXPECT_EQ(takeError(), "Matrix_to_Pattern:number of rows is not a multiple of join.\n");

    // Elements must lie from 0 to 1 with both ends allowed. The middle one then goes just past
    // either end.
    auto unit = Pattern_create(1, 3);
    unit->z[1][1] = 0.0f;
    unit->z[1][3] = 1.0f;
    EXPECT_TRUE(Pattern_checkElements(*unit));
    for (float outside : {-0.0001f, 1.0001f}) {
        unit->z[1][2] = outside;
        EXPECT_FALSE(Pattern_checkElements(*unit));
    }
    auto plain = Pattern_to_Matrix(*joined);
    EXPECT_EQ(&plain->classRecord(), &classMatrix);
    EXPECT_EQ(plain->z[2][12], 64.0f);
    auto activation = Matrix_to_Activation(*matrix);
    EXPECT_EQ(activation->z[3][2], 32.0f);
    EXPECT_EQ(Activation_to_Matrix(*activation)->z[3][2], 32.0f);
    for (auto &[copy, error] : roundTrips(*joined)) {
        ASSERT_TRUE(copy) << error;
        EXPECT_TRUE(Data_equal(*copy, *joined));
    }
}

TEST_F(ClassificationData, TheFirstLargestScoreWins) {
    auto me = ClassificationTable_create(2, 3);
    me->columnLabels[1] = "u";
    me->columnLabels[2] = "v";
    // Row 1 has a tie between columns 2 and 3, and the first of them wins, giving "v". Row 2 is
    // won by column 1.
    double cells[2][3] = {{0.2, 0.5, 0.5}, {0.9, 0.05, 0.05}};
    for (long i = 1; i <= 2; i++)
        for (long j = 1; j <= 3; j++)
            me->data[i][j] = cells[i - 1][j - 1];
    EXPECT_EQ(texts(*ClassificationTable_to_Categories(*me)), (std::vector<std::string>{"v", "u"}));
    // Because the list is then shorter than the table, its positions no longer correspond to rows,
    // while the Strings keeps one place per row.
    me->data[2][3] = 2.0;  // a column without a label: the list leaves it out, the Strings leaves its text absent
    EXPECT_EQ(texts(*ClassificationTable_to_Categories(*me)), (std::vector<std::string>{"v"}));
    auto strings = ClassificationTable_to_Strings(*me);
    EXPECT_EQ(strings->strings[1], "v");
    EXPECT_FALSE(strings->strings[2]);
}

TEST_F(ClassificationData, ConfusionCountsFractionCorrectAndEntropies) {
    // The first list gives the rows and the second the columns. The pairs are a-a, a-b and b-b, so
    // the a that was answered with b is counted in row 1, column 2. Two of the three pairs agree.
    auto me = Categories_to_Confusion(*categoriesOf({"a", "a", "b"}), *categoriesOf({"a", "b", "b"}));
    ASSERT_TRUE(me);
    EXPECT_EQ(me->rowLabels[1], "a");
    EXPECT_EQ(me->columnLabels[2], "b");
    EXPECT_EQ(me->data[1][1], 1.0);
    EXPECT_EQ(me->data[1][2], 1.0);
    EXPECT_EQ(me->data[2][1], 0.0);
    EXPECT_EQ(me->data[2][2], 1.0);
    double fraction = 0.0;
    long correct = 0;
    Confusion_getFractionCorrect(*me, fraction, correct);
    EXPECT_DOUBLE_EQ(fraction, 2.0 / 3.0);
    EXPECT_EQ(correct, 2);
    EXPECT_FALSE(Categories_to_Confusion(*categoriesOf({"a"}), *categoriesOf({"a", "b"})));
    EXPECT_EQ(takeError(), "Categories_to_Confusion: dimensions do not agree.\n");

    // Closed forms: h = 1.5 - (2/3) log2(2/3)... computed by hand for the cells 1 1 / 0 1 of 3 entries.
    const TableEntropies e = TableOfReal_getEntropies(*me);
    // Three cells of 1/3 each give h = log2 3, about 1.585. Marginals of 2/3 and 1/3 give
    // (2/3)(log2 3 - 1) + (1/3) log2 3 = log2 3 - 2/3, about 0.918.
    const double third = std::log2(3.0);
    EXPECT_NEAR(e.h, third, 1e-12);
    EXPECT_NEAR(e.hy, third - 2.0 / 3.0, 1e-12);  // rows 2, 1
    EXPECT_NEAR(e.hx, third - 2.0 / 3.0, 1e-12);  // columns 1, 2

    // On a diagonal table the row determines the column and the other way round, so the dependence
    // is complete, however unequal the counts.
    auto diagonal = Confusion_create(2, 2);
    diagonal->data[1][1] = 3.0;
    diagonal->data[2][2] = 5.0;
    const TableEntropies d = TableOfReal_getEntropies(*diagonal);
    EXPECT_NEAR(d.uygx, 1.0, 1e-12);
    EXPECT_NEAR(d.uxy, 1.0, 1e-12);
    // The second row is three times the first, so knowing the row says nothing about the column
    // and the coefficient is 0.
    auto proportional = Confusion_create(2, 2);
    proportional->data[1][1] = 1.0;
    proportional->data[1][2] = 2.0;
    proportional->data[2][1] = 3.0;
    proportional->data[2][2] = 6.0;
    EXPECT_NEAR(TableOfReal_getEntropies(*proportional).uxy, 0.0, 1e-12);
}

TEST_F(ClassificationData, AConfusionWithoutLabelsHasNoFractionCorrectAndSaysSo) {
    auto me = Confusion_create(2, 2);
    me->data[1][1] = 1.0;
    double fraction = 0.0;
    long correct = 0;
    Confusion_getFractionCorrect(*me, fraction, correct);
    // Without labels no row can be matched with a column. The count is then -1, which can't be
    // mistaken for a genuine 0 correct.
    EXPECT_EQ(fraction, NUMundefined);
    EXPECT_EQ(correct, -1);
    Melder_clearInfo();
    me->info();
    const std::string info = Melder_getInfo();
    // These 31 characters are the first line with its newline and two letters of the next line.
    EXPECT_EQ(info.substr(0, 31), "I have 2 rows and 2 columns.\nEn");
    EXPECT_NE(info.find("1 :total number of entries\n-- undefined -- :fraction correct"), std::string::npos) << info;
}

TEST_F(ClassificationData, AConfusionWithHugeOrInfiniteCellsCountsWithinTheWholeNumbers) {
    struct Case {
        double cell, fraction;
        long correct, entries;
    };
    const double inf = NUMundefined, nan = std::nan("");
    // The cell lies on the diagonal and the 1 below it off the diagonal, so the fraction is cell /
    // (cell + 1). Sums beyond the index range are held at its ends, and a negative total has no
    // fraction. Infinite or NaN cells give -1 correct and 0 entries. At 1e15 a double still holds
    // the added 1 exactly, so the total must end in 1.
    for (const Case &c :
         {Case{1e300, 1.0, NUMlargestIndex, NUMlargestIndex},
          Case{-1e300, NUMundefined, -NUMlargestIndex, -NUMlargestIndex}, Case{inf, NUMundefined, -1, 0},
          Case{-inf, NUMundefined, -1, 0}, Case{nan, NUMundefined, -1, 0},
          Case{1e15, 1e15 / (1e15 + 1.0), 1000000000000000, 1000000000000001}}) {
        auto me = Confusion_create(2, 2);
        me->rowLabels[1] = me->columnLabels[1] = "a";
        me->rowLabels[2] = me->columnLabels[2] = "b";
        me->data[1][1] = c.cell;
        me->data[2][1] = 1.0;
        double fraction = 0.0;
        long correct = 0;
        Confusion_getFractionCorrect(*me, fraction, correct);
        EXPECT_EQ(fraction, c.fraction) << c.cell;
        EXPECT_EQ(correct, c.correct) << c.cell;
        Melder_clearInfo();
        me->info();
        const std::string info = Melder_getInfo();
        EXPECT_NE(info.find("\n" + std::to_string(c.entries) + " :total number of entries\n"), std::string::npos)
            << c.cell << info;
    }
}

TEST_F(ClassificationData, ConfusionCondenseMarginalsAndDifference) {
    auto me = Confusion_create(3, 3);
    const char *labels[] = {"ba", "bi", "pa"};
    for (long i = 1; i <= 3; i++) {
        me->rowLabels[i] = me->columnLabels[i] = labels[i - 1];
        // Fills the cells with 1 to 9 row by row, so that each sum below can be traced to its
        // cells.
        for (long j = 1; j <= 3; j++)
            me->data[i][j] = 3 * (i - 1) + j;
    }
    // The pattern turns both "ba" and "bi" into "B", and rows and columns that now share a label
    // are added together. The four cells 1, 2, 4 and 5 become 12, and "pa" moves up to row and
    // column 2.
    auto condensed = Confusion_condense(*me, "^b.*", "B", 0, true);
    ASSERT_TRUE(condensed) << takeError();
    EXPECT_EQ(condensed->numberOfRows, 2);
    EXPECT_EQ(condensed->rowLabels[1], "B");
    EXPECT_EQ(condensed->columnLabels[2], "pa");
    EXPECT_EQ(condensed->data[1][1], 1 + 2 + 4 + 5);
    EXPECT_EQ(condensed->data[1][2], 3 + 6);
    EXPECT_EQ(condensed->data[2][1], 7 + 8);

    // A fourth row and column hold the sums: 1 + 2 + 3 = 6 for row 1, 3 + 6 + 9 = 18 for column 3,
    // and 45 in the corner.
    auto marginals = Confusion_to_TableOfReal_marginals(*me);
    EXPECT_EQ(marginals->data[1][4], 6.0);
    EXPECT_EQ(marginals->data[4][3], 18.0);
    EXPECT_EQ(marginals->data[4][4], 45.0);
    EXPECT_FALSE(marginals->rowLabels[4]);

    // The result is a Matrix whose cells are centred on whole numbers, so three columns or rows
    // extend from 0.5 to 3.5.
    auto zero = Confusion_difference(*me, *me);
    EXPECT_EQ(zero->xmin, 0.5);
    EXPECT_EQ(zero->ymax, 3.5);
    EXPECT_EQ(zero->z[2][3], 0.0f);
    EXPECT_FALSE(Confusion_difference(*me, *Confusion_create(2, 3)));
    EXPECT_EQ(takeError(), "Confusion_difference: dimensions not equal.\n");
    auto negative = TableOfReal_create(1, 1);
    negative->data[1][1] = -1.0;
    EXPECT_FALSE(TableOfReal_to_Confusion(*negative));
    EXPECT_EQ(takeError(), "All matrix entries should be positive!\n");
}

TEST_F(ClassificationData, AClassificationTableGivesTheConfusionOfItsRowsAndWinners) {
    auto me = ClassificationTable_create(3, 2);
    me->columnLabels[1] = me->rowLabels[1] = me->rowLabels[2] = "a";
    me->columnLabels[2] = me->rowLabels[3] = "b";
    // The winners are a, b and b for rows labelled a, a and b. The second row is therefore the one
    // error, in row a and column b.
    me->data[1][1] = me->data[2][2] = me->data[3][2] = 1.0;
    auto confusion = ClassificationTable_to_Confusion(*me);
    ASSERT_TRUE(confusion);
    EXPECT_EQ(confusion->data[1][1], 1.0);
    EXPECT_EQ(confusion->data[1][2], 1.0);
    EXPECT_EQ(confusion->data[2][2], 1.0);
    // The unlabelled row drops out of the stimuli, leaving two of them against three responses.
    me->rowLabels[3] = std::nullopt;  // stimuli and responses no longer pair up
    EXPECT_FALSE(ClassificationTable_to_Confusion(*me));
    EXPECT_NE(takeError(), "");
}

}  // namespace
