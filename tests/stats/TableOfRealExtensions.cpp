/*
 * Checks the operations on labelled tables of real numbers: scaling, sums, labels, grouping and
 * sorting by label, splitting, Cholesky factors and combining tables. Apart from the iris data,
 * the tables are small enough to work out the answer by hand, and cells are compared exactly or
 * within a small tolerance. Rows, columns and labels count from 1, while the literals that fill
 * them count from 0. Refused input shows as a null or false result, and takeError then fetches the
 * message so that the next check meets only its own.
 */
#include "StatsTest.h"

#include "stats/tables/IrisData.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/Numbers.h"

#include <cmath>
#include <set>

namespace {

class TableOfRealExtensions : public StatsTest {
protected:
    /// A table of the rows given, labelled with the labels given ("" for none).
    static Owned<TableOfReal> tableOf(std::vector<std::vector<double>> rows, std::vector<std::string> labels = {}) {
        // The width comes from the first row, so there must be at least one row, and later rows
        // must not be shorter: the copying below indexes them without a check.
        auto me = TableOfReal_create(static_cast<long>(rows.size()), static_cast<long>(rows[0].size()));
        for (long i = 1; i <= me->numberOfRows; i++) {
            for (long j = 1; j <= me->numberOfColumns; j++)
                me->data[i][j] = rows[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)];
            // An empty label leaves the row as the new table has it, which is how the tests get an
            // absent label. A list that is not empty needs one entry for each row.
            if (!labels.empty() && !labels[static_cast<size_t>(i - 1)].empty())
                me->rowLabels[i] = labels[static_cast<size_t>(i - 1)];
        }
        return me;
    }
    static std::vector<double> column(const TableOfReal &me, long j) {
        std::vector<double> values;
        for (long i = 1; i <= me.numberOfRows; i++)
            values.push_back(me.data[i][j]);
        return values;
    }
};

TEST_F(TableOfRealExtensions, TheIrisTableIsFishersData) {
    auto me = TableOfReal_createIrisExample();
    ASSERT_TRUE(me);
    EXPECT_EQ(me->name, "iris");
    EXPECT_EQ(me->numberOfRows, 150);
    EXPECT_EQ(me->columnLabels[1], "sl");
    EXPECT_EQ(me->columnLabels[4], "pw");
    EXPECT_EQ(me->rowLabels[50], "1");
    EXPECT_EQ(me->rowLabels[51], "2");
    EXPECT_EQ(me->rowLabels[150], "3");
    // The published column means (the corrected rows 35 and 38 give sw its 3.057333).
    const double means[] = {5.843333, 3.057333, 3.758000, 1.199333};
    for (long j = 1; j <= 4; j++)
        EXPECT_NEAR(TableOfReal_getColumnMean(*me, j), means[j - 1], 1e-6) << j;
    EXPECT_FLOAT_EQ(me->data[35][2], 3.1f);
    EXPECT_FLOAT_EQ(me->data[38][2], 3.6f);
}

TEST_F(TableOfRealExtensions, CentringStandardisingAndNormalising) {
    auto me = tableOf({{1, 7, 3}, {2, 7, 4}, {6, 7, 8}});
    TableOfReal_standardizeColumns(*me);
    EXPECT_NEAR(TableOfReal_getColumnMean(*me, 1), 0.0, 1e-15);
    EXPECT_NEAR(TableOfReal_getColumnStdev(*me, 1), 1.0, 1e-15);
    EXPECT_EQ(column(*me, 2), (std::vector<double>{0, 0, 0}));  // a constant column is only centred
    auto one = tableOf({{5, 9}});
    TableOfReal_standardizeColumns(*one);
    // With one row there is no deviation to divide by, and the table is left as it was: 5 stays 5
    // and is not even centred to 0, unlike the constant column above.
    EXPECT_EQ(one->data[1][1], 5.0);

    auto rows = tableOf({{1, 2, 3}, {3, 3, 3}});
    TableOfReal_standardizeRows(*rows);
    // The row 1, 2, 3 has deviations -1, 0, 1 from its mean. Their squares sum to 2, and dividing
    // by n - 1 = 2 gives a standard deviation of 1; dividing by n would make this cell about 1.22.
    EXPECT_NEAR(rows->data[1][3], 1.0, 1e-15);
    EXPECT_EQ(rows->data[2][2], 0.0);

    auto dc = tableOf({{1, 2}, {3, 8}});
    // Subtracting the row and column means and adding the grand mean gives 1 - 1.5 - 2 + 3.5 = 1
    // for the first cell and {{1, -1}, {-1, 1}} in all.
    TableOfReal_doubleCentre(*dc);
    for (long i = 1; i <= 2; i++) {
        EXPECT_NEAR(TableOfReal_getRowSum(*dc, i), 0.0, 1e-15);
        EXPECT_NEAR(TableOfReal_getColumnSum(*dc, i), 0.0, 1e-15);
    }
    auto n = tableOf({{3, 0}, {4, 0}});
    TableOfReal_normalizeColumns(*n, 1.0);
    EXPECT_NEAR(n->data[1][1], 0.6, 1e-15);
    EXPECT_EQ(n->data[2][2], 0.0);
    TableOfReal_normalizeTable(*n, 4.0);
    // The 4 asked for is a sum of squares, so the norm, its square root, comes out as 2.
    EXPECT_NEAR(TableOfReal_getTableNorm(*n), 2.0, 1e-15);

    auto byLabel = tableOf({{1}, {3}, {10}, {20}, {30}}, {"a", "", "b", "b", ""});
    // A row without a label belongs to the group of the row above it. Rows 1 to 2 have mean 2 and
    // rows 3 to 5 have mean 20, so the 30 becomes 10.
    TableOfReal_centreColumns_byRowLabel(*byLabel);
    EXPECT_EQ(column(*byLabel, 1), (std::vector<double>{-1, 1, -10, 0, 10}));
}

TEST_F(TableOfRealExtensions, SumsAndTheirUndefinedIndices) {
    auto me = tableOf({{1, 2}, {3, -4}});
    EXPECT_EQ(TableOfReal_getRowSum(*me, 2), -1.0);
    EXPECT_EQ(TableOfReal_getColumnSum(*me, 1), 4.0);
    EXPECT_EQ(TableOfReal_getGrandSum(*me), 2.0);
    // The valid rows are 1 and 2. Comparing with EXPECT_EQ relies on NUMundefined being equal to
    // itself, which a NaN is not.
    EXPECT_EQ(TableOfReal_getRowSum(*me, 3), NUMundefined);
    EXPECT_EQ(TableOfReal_getColumnSum(*me, 0), NUMundefined);
    EXPECT_FALSE(TableOfReal_checkPositive(*me));
    EXPECT_EQ(takeError(), "All matrix entries should be positive!\n");
}

TEST_F(TableOfRealExtensions, LabelsSequentialCopiedAndCompared) {
    auto me = TableOfReal_create(3, 2);
    ASSERT_TRUE(TableOfReal_setSequentialRowLabels(*me, 0, 0, "r", 1, 2));
    EXPECT_EQ(me->rowLabels[3], "r5");
    EXPECT_FALSE(TableOfReal_setSequentialColumnLabels(*me, 2, 3, "", 1, 1));
    EXPECT_EQ(takeError(), "TableOfReal_setSequentialColumnLabels: wrong column indices.\n");
    EXPECT_TRUE(TableOfReal_hasRowLabels(*me));
    EXPECT_FALSE(TableOfReal_hasColumnLabels(*me));
    auto thee = TableOfReal_create(2, 3);
    ASSERT_TRUE(TableOfReal_copyLabels(*me, *thee, 0, -1));  // my row labels become thy column labels
    EXPECT_EQ(thee->columnLabels[2], "r3");
    EXPECT_FALSE(TableOfReal_copyLabels(*me, *thee, 1, 0));
    takeError();
    auto other = TableOfReal_create(3, 1);
    other->rowLabels = me->rowLabels;
    EXPECT_TRUE(TableOfReal_equalLabels(*me, *other, true, false));
    EXPECT_FALSE(TableOfReal_equalLabels(*me, *other, true, true));
    other->rowLabels[2] = "";
    me->rowLabels[2] = std::nullopt;  // absent and empty are the same
    EXPECT_TRUE(TableOfReal_equalLabels(*me, *other, true, false));
}

TEST_F(TableOfRealExtensions, MeansByRowLabelsExpandedAndCondensed) {
    auto me = tableOf({{1}, {5}, {3}}, {"a", "b", "a"});
    auto expanded = TableOfReal_meansByRowLabels(*me, true);
    ASSERT_TRUE(expanded);
    // Both rows named a get (1 + 3) / 2 = 2 although b stands between them. The expanded form
    // keeps all three rows; the condensed one below has one row for each different label.
    EXPECT_EQ(column(*expanded, 1), (std::vector<double>{2, 5, 2}));
    EXPECT_EQ(expanded->rowLabels[2], "b");
    auto condensed = TableOfReal_meansByRowLabels(*me, false);
    EXPECT_EQ(condensed->numberOfRows, 2);
    EXPECT_EQ(condensed->rowLabels[1], "a");
    EXPECT_EQ(column(*condensed, 1), (std::vector<double>{2, 5}));
}

TEST_F(TableOfRealExtensions, RanksSortingAndPermutingRows) {
    auto me = tableOf({{10}, {20}, {20}, {5}}, {"d", "b", "", "a"});
    // Equal values share the mean of the ranks they take up: the two 20s cover ranks 3 and 4, so
    // both get 3.5.
    EXPECT_EQ(column(*TableOfReal_rankColumns(*me), 1), (std::vector<double>{2, 3.5, 3.5, 1}));
    auto sorted = TableOfReal_sortByRowLabel(*me);
    EXPECT_EQ(column(*sorted, 1), (std::vector<double>{20, 5, 20, 10}));  // the absent label first
    EXPECT_EQ(sorted->rowLabels[4], "d");
    Array<long> index = Array<long>::of({1, 0, 2, 3});
    EXPECT_FALSE(TableOfReal_sortRowsByIndex(*me, index.view(), false));
    EXPECT_EQ(takeError(), "TableOfReal_sortRowsByIndex: one or more indices out of range [1, 4].\n");
    EXPECT_FALSE(TableOfReal_and_Permutation_permuteRows(*me, *Permutation_create(3)));
    EXPECT_NE(takeError(), "");
}

TEST_F(TableOfRealExtensions, SplitIntoPatternAndCategories) {
    auto me = tableOf({{1, 2, 3}, {4, 5, 6}}, {"x", ""});
    // A 0 stands for the first or last row or column, so this takes all rows and columns 2 to 3.
    // Column 1 of the pattern is then column 2 of the table, and the row without a label gets the
    // category "?".
    auto split = TableOfReal_split(*me, 0, 0, 2, 0);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->first->nx, 2);
    EXPECT_EQ(split->first->z[2][1], 5.0f);
    EXPECT_EQ(texts(*split->second), (std::vector<std::string>{"x", "?"}));
    EXPECT_FALSE(TableOfReal_split(*me, 2, 1, 0, 0));
    EXPECT_EQ(takeError(), "TableOfReal_split: illegal row selection.\n");
    EXPECT_FALSE(TableOfReal_split(*me, 0, 0, 0, 4));
    EXPECT_EQ(takeError(), "TableOfReal_split: illegal col selection.\n");
}

TEST_F(TableOfRealExtensions, CholeskyFactorsAndRefusesWhatIsNotPositiveDefinite) {
    auto me = tableOf({{4, 2}, {2, 3}});
    auto u = TableOfReal_choleskyDecomposition(*me, true, false);
    ASSERT_TRUE(u) << takeError();
    // The upper factor U satisfies UᵀU = A: u11 = √4 = 2, u12 = 2 / 2 = 1 and u22 = √(3 - 1²) =
    // √2. The lower factor below is its transpose.
    EXPECT_NEAR(u->data[1][1], 2.0, 1e-15);
    EXPECT_NEAR(u->data[1][2], 1.0, 1e-15);
    EXPECT_EQ(u->data[2][1], 0.0);
    EXPECT_NEAR(u->data[2][2], std::sqrt(2.0), 1e-15);
    auto l = TableOfReal_choleskyDecomposition(*me, false, false);
    EXPECT_NEAR(l->data[2][1], 1.0, 1e-15);
    EXPECT_EQ(l->data[1][2], 0.0);
    auto inverse = TableOfReal_choleskyDecomposition(*me, false, true);  // L⁻¹ = [1/2 0; -1/(2√2) 1/√2]
    EXPECT_NEAR(inverse->data[1][1], 0.5, 1e-15);
    EXPECT_NEAR(inverse->data[2][1], -0.5 / std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(inverse->data[2][2], 1.0 / std::sqrt(2.0), 1e-15);

    // This matrix is symmetric, but its second pivot is 1 - 2² = -3, which has no real square
    // root.
    auto indefinite = tableOf({{1, 2}, {2, 1}});
    EXPECT_FALSE(TableOfReal_choleskyDecomposition(*indefinite, true, false));
    EXPECT_NE(takeError().find("not positive definite"), std::string::npos);
    EXPECT_FALSE(TableOfReal_choleskyDecomposition(*tableOf({{1, 2}}), true, false));
    EXPECT_NE(takeError().find("Must be a square symmetric matrix."), std::string::npos);
    EXPECT_FALSE(TableOfReal_choleskyDecomposition(*tableOf({{NUMundefined}}), true, false));
    EXPECT_NE(takeError(), "");
}

TEST_F(TableOfRealExtensions, TablesSummedAndAppendedSideBySide) {
    auto a = tableOf({{1, 2}, {3, 4}}, {"p", "q"});
    a->columnLabels[1] = "c1";
    auto b = tableOf({{10}, {20}});
    b->columnLabels[1] = "d";
    const TableOfReal *both[] = {a.get(), b.get()};
    auto appended = TablesOfReal_appendColumns(both);
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->numberOfColumns, 3);
    EXPECT_EQ(appended->data[2][3], 20.0);
    EXPECT_EQ(appended->columnLabels[3], "d");
    EXPECT_EQ(appended->rowLabels[2], "q");
    auto confusion = TableOfReal_to_Confusion(*a);  // the first table's class
    const TableOfReal *confusions[] = {confusion.get(), b.get()};
    EXPECT_EQ(&TablesOfReal_appendColumns(confusions)->classRecord(), &classConfusion);
    auto c = tableOf({{1}, {2}, {3}});
    const TableOfReal *mismatched[] = {a.get(), c.get()};
    EXPECT_FALSE(TablesOfReal_appendColumns(mismatched));
    EXPECT_EQ(takeError(), "Numbers of rows do not match.\n");
    EXPECT_FALSE(TablesOfReal_appendColumns({}));
    EXPECT_EQ(takeError(), "Cannot add zero tables.\n");

    auto tables = TablesOfReal_create(classTableOfReal);
    EXPECT_FALSE(TablesOfReal_sum(*tables));
    Collection_addItem(*tables, Data_copy(*a));
    Collection_addItem(*tables, Data_copy(*a));
    auto sum = TablesOfReal_sum(*tables);
    EXPECT_EQ(sum->data[2][2], 8.0);
    // This item has one column where the first two have two, so the message names items 1 and 3.
    Collection_addItem(*tables, Data_copy(*b));
    EXPECT_FALSE(TablesOfReal_checkDimensions(*tables));
    EXPECT_FALSE(TablesOfReal_sum(*tables));
    EXPECT_EQ(takeError(), "TablesOfReal_sum: dimensions or labels of items 1 and 3 differ\n");
}

}  // namespace
