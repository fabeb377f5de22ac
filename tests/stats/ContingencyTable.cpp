/*
 * Checks the statistics, the correspondence analysis and the validation of contingency tables
 * against values worked out elsewhere. Small literal tables go through the chi-square family and
 * the entropies, and one labelled table with three rows and four columns also goes through the
 * analysis that places row and column points in one configuration. Refused input is recognised by
 * an empty result together with the exact text from takeError, which is read straight after the
 * refusal it belongs to. The last test converts a general table, sends it through the round trips
 * of the base fixture and then spoils a count to see it rejected.
 */
#include "StatsTest.h"

#include "stats/scaling/ContingencyTable.h"

#include <cmath>

namespace {

class ContingencyTableTest : public StatsTest {
protected:
    static void SetUpTestSuite() {
        StatsTest::SetUpTestSuite();
        Thing_recognizeClassesByName({&classContingencyTable});
    }
    // The first row fixes the number of columns, so the list needs at least one row and the rows
    // must have equal lengths. The labels keep the sizes given at creation while the data are
    // replaced as a whole.
    static Owned<ContingencyTable> tableOf(std::initializer_list<std::initializer_list<double>> rows) {
        auto me = ContingencyTable_create(std::ssize(rows), std::ssize(*rows.begin()));
        me->data = Array2D<double>::of(rows);
        return me;
    }
    /// Counts of three row and four column categories.
    static Owned<ContingencyTable> threeByFour() {
        auto me = tableOf({{12, 5, 3, 8}, {4, 15, 6, 2}, {7, 3, 14, 9}});
        for (long i = 1; i <= 3; i++)
            TableOfReal_setRowLabel(*me, i, std::string(1, static_cast<char>('a' + i - 1)));
        for (long j = 1; j <= 4; j++)
            TableOfReal_setColumnLabel(*me, j, std::string(1, static_cast<char>('p' + j - 1)));
        return me;
    }
};

TEST_F(ContingencyTableTest, AssociationMeasuresOfKnownTables) {
    // scipy.stats.chi2_contingency(correction=False): 0.7936507936507936, p 0.37299848361348686, 1 df.
    auto small = tableOf({{10, 20}, {30, 40}});
    // With margins 30, 70 and 40, 60 of 100 counts the expected cells are 12, 18, 28 and 42. Each
    // observed cell is 2 off, so chi-square is 4 (1/12 + 1/18 + 1/28 + 1/42) = 0.793651. Cramér's
    // statistic is then √(0.793651 / 100) and the contingency coefficient √(0.793651 /
    // 100.793651).
    const ChiSquare test = ContingencyTable_chisq(*small);
    EXPECT_NEAR(test.chisq, 0.793651, 1e-6);
    EXPECT_EQ(test.degreesOfFreedom, 1);
    EXPECT_NEAR(ContingencyTable_chisqProbability(*small), 0.372998, 1e-6);
    EXPECT_NEAR(ContingencyTable_cramersStatistic(*small), 0.089087, 1e-6);
    EXPECT_NEAR(ContingencyTable_contingencyCoefficient(*small), 0.08873565094161137, 1e-12);
    // scipy: 27.666121826304895 with 6 df, p 0.00010858728115574313.
    EXPECT_NEAR(ContingencyTable_chisq(*threeByFour()).chisq, 27.666121826304895, 1e-10);
    EXPECT_NEAR(ContingencyTable_chisqProbability(*threeByFour()), 0.00010858728115574313, 1e-12);

    // The outer product of its margins: no association at all.
    auto independent = tableOf({{2, 4, 6}, {3, 6, 9}});
    EXPECT_NEAR(ContingencyTable_chisq(*independent).chisq, 0.0, 1e-12);
    EXPECT_NEAR(ContingencyTable_entropies(*independent).uxy, 0.0, 1e-12);
    // Perfect dependence: x tells y and y tells x.
    const TableEntropies perfect = ContingencyTable_entropies(*tableOf({{5, 0}, {0, 5}}));
    EXPECT_NEAR(perfect.uxy, 1.0, 1e-12);
    EXPECT_NEAR(perfect.hygx, 0.0, 1e-12);

    // Rows and columns without counts are left out of the test; a table without counts has none at all.
    auto withEmptyColumn = tableOf({{10, 0, 20}, {30, 0, 40}});
    // Dropping the empty column gives back the first table of this test, with (2 - 1)(2 - 1) = 1
    // degree of freedom instead of 2. Kept in, its expected counts of 0 would lead to 0 / 0.
    EXPECT_NEAR(ContingencyTable_chisq(*withEmptyColumn).chisq, 0.793651, 1e-6);
    EXPECT_EQ(ContingencyTable_chisq(*withEmptyColumn).degreesOfFreedom, 1);
    // The single row has counts but (1 - 1)(3 - 1) = 0 degrees of freedom, so it must give the
    // same plain zeros, the probability included.
    for (auto &me : {tableOf({{0, 0}, {0, 0}}), tableOf({{3, 4, 5}})}) {
        EXPECT_EQ(ContingencyTable_chisqProbability(*me), 0.0);
        EXPECT_EQ(ContingencyTable_cramersStatistic(*me), 0.0);
        EXPECT_EQ(ContingencyTable_contingencyCoefficient(*me), 0.0);
    }
}

TEST_F(ContingencyTableTest, CorrespondenceAnalysisPlacesRowsAndColumns) {
    // numpy: the SVD of D_r^-1/2 (P - r cᵀ) D_c^-1/2; row principal and column standard coordinates (scaling 1),
    // and both with the root of the singular values (scaling 3). Signs of a dimension are arbitrary.
    constexpr double rowsPrincipal[3][2] = {
        {0.24031713099, -0.434757012403}, {-0.690323542238, 0.0517185651}, {0.360904726445, 0.326569548169}};
    constexpr double columnsStandard[4][2] = {{0.539592714344, -1.173248884385},
                                              {-1.644042064631, -0.180149563157},
                                              {0.33238668895, 1.540953470918},
                                              {0.934602168988, -0.227040291456}};
    // Rows a to c come first, then columns p to s. The first singular value is about 0.462, so row
    // a moves from 0.2403 to 0.2403 / √0.462 = 0.3536 and column p from 0.5396 to 0.5396 √0.462 =
    // 0.3668.
    constexpr double symmetric[7][2] = {{0.353564858713, -0.771285960867}, {-1.015633569992, 0.091751948882},
                                        {0.530978495328, 0.579354675287},  {0.366759789098, -0.661334713272},
                                        {-1.117451190248, -0.10154636521}, {0.225922383119, 0.868601739511},
                                        {0.635246706037, -0.127977642297}};
    auto me = threeByFour();
    auto first = ContingencyTable_to_Configuration_ca(*me, 2, CorrespondenceScaling::rowPointsInCentreOfColumnPoints),
         third = ContingencyTable_to_Configuration_ca(*me, 2, CorrespondenceScaling::symmetric);
    ASSERT_TRUE(first && third) << takeError();
    ASSERT_EQ(first->numberOfRows, 7);
    for (long k = 1; k <= 2; k++) {
        // One sign per dimension, taken from the first row point, must fit all seven points; a
        // flip between rows and columns would still fail. The two configurations get separate
        // signs because each comes from its own call.
        const double sign = first->data[1][k] * rowsPrincipal[0][k - 1] > 0.0 ? 1.0 : -1.0;
        const double sign3 = third->data[1][k] * symmetric[0][k - 1] > 0.0 ? 1.0 : -1.0;
        for (long i = 1; i <= 3; i++)
            EXPECT_NEAR(sign * first->data[i][k], rowsPrincipal[i - 1][k - 1], 1e-9);
        for (long j = 1; j <= 4; j++)
            EXPECT_NEAR(sign * first->data[3 + j][k], columnsStandard[j - 1][k - 1], 1e-9);
        for (long i = 1; i <= 7; i++)
            EXPECT_NEAR(sign3 * third->data[i][k], symmetric[i - 1][k - 1], 1e-9);
    }
    EXPECT_EQ(first->rowLabels[1], "a");
    EXPECT_EQ(first->rowLabels[4], "p");
    EXPECT_EQ(first->columnLabels[2], "2");

    // Centring takes away one dimension, so three rows and four columns allow at most min(3, 4) -
    // 1 = 2.
    EXPECT_FALSE(ContingencyTable_to_Configuration_ca(*me, 3, CorrespondenceScaling::symmetric));
    EXPECT_EQ(takeError(), "ContingencyTable_to_Configuration_ca: Dimension too high.\n");
    // This empties row b in the shared table for the rest of the test. One dimension is asked for,
    // so the refusal concerns the row and not the dimension.
    me->data[2][1] = me->data[2][2] = me->data[2][3] = me->data[2][4] = 0.0;
    EXPECT_FALSE(ContingencyTable_to_Configuration_ca(*me, 1, CorrespondenceScaling::symmetric));
    EXPECT_EQ(takeError(), "ContingencyTable_to_Configuration_ca: Empty row (2).\n");
    auto emptyColumn = tableOf({{1, 0, 2}, {3, 0, 4}, {5, 0, 7}});
    EXPECT_FALSE(
        ContingencyTable_to_Configuration_ca(*emptyColumn, 1, CorrespondenceScaling::columnPointsInCentreOfRowPoints));
    EXPECT_EQ(takeError(), "ContingencyTable_to_Configuration_ca: Empty column (2).\n");
}

TEST_F(ContingencyTableTest, CountsAreCheckedOnConversionAndReading) {
    auto table = TableOfReal_create(2, 2);
    table->data = Array2D<double>::of({{1, 2}, {3, -4}});
    EXPECT_FALSE(TableOfReal_to_ContingencyTable(*table));
    EXPECT_EQ(takeError(), "All matrix entries should be positive!\n");
    // Only the offending cell changes, so the conversion now succeeding shows that the negative
    // count was the cause.
    table->data[2][2] = 4.0;
    TableOfReal_setRowLabel(*table, 1, "one");
    auto me = TableOfReal_to_ContingencyTable(*table);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->rowLabels[1], "one");
    for (auto &[copy, error] : roundTrips(*me)) {
        ASSERT_TRUE(copy) << error;
        EXPECT_EQ(copy->data, me->data);
        EXPECT_EQ(copy->rowLabels[1], "one");
    }
    // Writing to the data directly bypasses the check made on conversion, so it is the round trip
    // that has to refuse the negative count.
    me->data[1][1] = -1.0;
    for (auto &[copy, error] : roundTrips(*me))
        EXPECT_FALSE(copy);
}

}  // namespace
