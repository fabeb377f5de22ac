/*
 * Checks tables, distributions, transition matrices, weighted pairs and curves, from their
 * calculations to their files. Small builders turn lists of numbers into objects whose results can
 * be worked out by hand, and the fixture supplies a folder of its own and a round trip through a
 * file. Failures are compared with the error text, which grows from the reason outwards: first
 * what went wrong, then the procedures that gave up. Taking the text empties it, so one refusal
 * can be checked directly after another. Tests that draw random numbers and check a particular
 * outcome restart the generator first or use enough draws for a tolerance.
 */
#include "annotation/Startup.h"
#include "annotation/curves/ParamCurve.h"
#include "annotation/curves/Polygon.h"
#include "annotation/stats/Distributions.h"
#include "annotation/stats/PairDistribution.h"
#include "annotation/stats/Regression.h"
#include "annotation/stats/Transition.h"
#include "graphics/Graphics.h"
#include "graphics/Recording.h"
#include "support/Messages.h"
#include "support/Recorded.h"
#include "support/TemporaryFolder.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Writer = bool (*)(Data &, const MelderFile &);
// The three file forms: labelled text, short text and binary. Tests loop over them so that an
// object is held to the same result in whatever form it is stored.
const Writer writers[] = {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile};

/// A table of numbers with the column labels.
Owned<Table> tableOf(const std::vector<std::string> &labels, const std::vector<std::vector<double>> &rows) {
    // The cells hold text, so the numbers are written out here and read as numbers again by the
    // code under test. Table indices count from 1 and vector indices from 0, hence the - 1. A row
    // must have at least as many numbers as there are labels.
    auto me = Table_create(static_cast<long>(rows.size()), static_cast<long>(labels.size()));
    for (long column = 1; column <= me->numberOfColumns; column++)
        me->columnHeaders[column].label = labels[static_cast<size_t>(column - 1)];
    for (long row = 1; row <= me->numberOfRows(); row++)
        for (long column = 1; column <= me->numberOfColumns; column++)
            me->cell(row, column).string =
                Melder_double(rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)]);
    return me;
}

/// One column with labelled rows.
Owned<Distributions> distributionsOf(const std::vector<std::pair<const char *, double>> &rows) {
    auto me = Distributions_create(static_cast<long>(rows.size()), 1);
    for (long row = 1; row <= me->numberOfRows; row++) {
        // A null pointer leaves the row without a label.
        if (rows[static_cast<size_t>(row - 1)].first)
            me->rowLabels[row] = rows[static_cast<size_t>(row - 1)].first;
        me->data[row][1] = rows[static_cast<size_t>(row - 1)].second;
    }
    return me;
}

// The number of rows sets the size of the square matrix, so no row may have more cells than there
// are rows. Both counters go up before they are used, because the matrix counts from 1.
Owned<Transition> transitionOf(std::initializer_list<std::initializer_list<double>> cells) {
    auto me = Transition_create(static_cast<long>(cells.size()));
    long i = 0;
    for (const auto &row : cells) {
        long j = 0;
        ++i;
        for (double cell : row)
            me->data[i][++j] = cell;
    }
    return me;
}

// The library is set up once for the whole group, while the error text and the folder belong to a
// single test: the framework makes a new fixture object for it, so files of one test cannot meet
// those of another.
class StatsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { Annotation_initLibrary(); }
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
    // Writes the object and reads it back under the same file name, replacing what an earlier form
    // left there. A failed write gives a null pointer and leaves the error text in place, which is
    // why callers show takeError() when their check fails.
    template <class T>
    Owned<T> roundTrip(T &me, Writer write) {
        const MelderFile file{folder / "object"};
        if (!write(me, file))
            return nullptr;
        return Thing_cast<T>(Data_readFromFile(file));
    }
    TemporaryFolder folder;
};

TEST_F(StatsTest, LinearRegressionIsTheLeastSquaresFit) {
    // The last column is the one to be explained, and the columns before it are the variables.
    // These rows lie exactly on y = 1 + 2 x.
    auto me = Table_to_LinearRegression(*tableOf({"x", "y"}, {{1, 3}, {2, 5}, {3, 7}}));
    ASSERT_TRUE(me) << takeError();
    EXPECT_NEAR(me->intercept, 1.0, 1e-12);
    ASSERT_EQ(me->parameters.size(), 1);
    EXPECT_EQ(me->parameters[1].label, "x");
    EXPECT_NEAR(me->parameters[1].value, 2.0, 1e-12);
    Thing_info(*me);  // the object's own lines come first
    const std::string info = Melder_getInfo();
    EXPECT_TRUE(info.starts_with("Object: LinearRegression")) << info;
    EXPECT_NE(info.find("\nIntercept: "), std::string::npos) << info;
    EXPECT_NE(info.find("\nCoefficient of independent variable x: "), std::string::npos) << info;
    // Two variables and noise: the normal equations of (x1, x2, y) give 0.5, 1.5 and 0.75.
    auto two = Table_to_LinearRegression(*tableOf({"a", "b", "y"}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}}));
    ASSERT_TRUE(two);
    EXPECT_NEAR(two->parameters[1].value, 0.5, 1e-12);
    EXPECT_NEAR(two->parameters[2].value, 1.5, 1e-12);
    EXPECT_NEAR(two->intercept, 0.75, 1e-12);
    // A single column would be the dependent one, with no variable left to explain it.
    EXPECT_FALSE(Table_to_LinearRegression(*tableOf({"y"}, {{1}})));
    EXPECT_EQ(takeError(), "Not enough columns (has to be more than 1).\n");
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_TRUE(Data_equal(*me, *thee));
    }
}

TEST_F(StatsTest, LinearRegressionRefusesAnIndependentCellThatIsNotFinite) {
    // 1e999 is too large for a double and reads as infinity, so the text of the cell looks like a
    // number but its value is not usable.
    for (const char *bad : {"1e999", "-1e999", "--undefined--"})
        for (long column : {1, 2}) {
            auto table = tableOf({"a", "b", "y"}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {2, 1, 4}});
            // The loop changes the columns a and b, never y, so it is the check on the variables
            // that must refuse.
            table->cell(3, column).string = bad;
            EXPECT_FALSE(Table_to_LinearRegression(*table)) << bad << column;
            EXPECT_NE(takeError().find("not a finite number"), std::string::npos);
        }
}

TEST_F(StatsTest, LogisticRegressionGivesTheLogOddsOfTheSecondClass) {
    // 30 against 10 at x = 0 and 10 against 30 at x = 1: intercept -ln 3, slope ln 9.
    auto me = Table_to_LogisticRegression(*tableOf({"x", "a", "b"}, {{0, 30, 10}, {1, 10, 30}}));
    ASSERT_TRUE(me) << takeError();
    EXPECT_NEAR(me->intercept, -1.0986122886681098, 1e-6);
    EXPECT_NEAR(me->parameters[1].value, 2.1972245773362196, 1e-6);
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_TRUE(Data_equal(*me, *thee));
    }
    EXPECT_FALSE(Table_to_LogisticRegression(*tableOf({"x", "a", "b"}, {{0, 0, 10}, {1, 0, 30}})));
    EXPECT_EQ(takeError(), "No data in class a. Cannot determine result.\n");
    // Halves are not taken as data: two cells of 0.5 lead to the same message as two zeros,
    // although they add up to 1.
    EXPECT_FALSE(Table_to_LogisticRegression(*tableOf({"x", "a", "b"}, {{0, 0.5, 10}, {1, 0.5, 30}})));
    EXPECT_EQ(takeError(), "No data in class a. Cannot determine result.\n");
    EXPECT_FALSE(Table_to_LogisticRegression(*tableOf({"x", "a", "b"}, {{0, 0, 0}})));
    EXPECT_EQ(takeError(), "No data in either class. Cannot determine result.\n");
    // A constant variable and a variable that repeats another leave no unique solution.
    EXPECT_FALSE(Table_to_LogisticRegression(*tableOf({"x", "a", "b"}, {{2, 30, 10}, {2, 10, 30}})));
    EXPECT_NE(takeError().find("constant"), std::string::npos);
    EXPECT_FALSE(
        Table_to_LogisticRegression(*tableOf({"x", "z", "a", "b"}, {{0, 0, 30, 10}, {1, 1, 10, 30}, {2, 2, 5, 5}})));
    // z repeats x, so weight can be moved from one coefficient to the other without changing the
    // fit. The constant x above is the same problem against the intercept.
    EXPECT_NE(takeError().find("singular"), std::string::npos);
}

TEST_F(StatsTest, RegressionsOfCellsAtTheLimitsOfNumbersFinishWithAResultOrAMessage) {
    // Each cell in turn holds a number at the limits of what a cell may read as; the fits end at once, with finite
    // coefficients or with a message, never with a success that hides an infinite or undefined value.
    for (const char *cell :
         {"1e999", "-1e999", "--undefined--", "nan", "4.9e-324", "1e308", "-1e308", "2147483648", "-2147483649"})
        for (long row = 1; row <= 3; row++)
            for (long column = 1; column <= 3; column++) {
                // The table is made anew for each combination, so exactly one of its nine cells is
                // unusual: nine texts in nine places give 81 tables.
                auto table = tableOf({"x", "a", "b"}, {{0, 30, 10}, {1, 10, 30}, {2, 10, 20}});
                table->cell(row, column).string = cell;
                const std::string where =
                    std::string(cell) + " at " + std::to_string(row) + "," + std::to_string(column);
                // The warnings stay quiet until the end of this pass through the loop.
                const messages::Silenced<messages::Warning> quiet;
                auto logistic = Table_to_LogisticRegression(*table);
                // Which texts succeed in which cells is left open. What counts is that a result is
                // finite and that a missing result comes with a message.
                if (logistic) {
                    EXPECT_TRUE(std::isfinite(logistic->intercept) && std::isfinite(logistic->parameters[1].value))
                        << where << ": " << logistic->intercept << " " << logistic->parameters[1].value;
                } else {
                    // The message is also removed here, so it cannot stand in for one that the
                    // linear fit fails to give.
                    EXPECT_NE(takeError(), "") << where;
                }
                auto linear = Table_to_LinearRegression(*table);
                if (linear) {
                    EXPECT_TRUE(std::isfinite(linear->intercept)) << where << ": " << linear->intercept;
                } else {
                    EXPECT_NE(takeError(), "") << where;
                }
                Melder_clearError();
            }
}

TEST_F(StatsTest, DrawingFromADistributionFollowsItsValues) {
    NUMrandomRestart(3);
    // The whole weight lies on the third row, so 50 draws must give the same label.
    auto me = distributionsOf({{"a", 0}, {"b", 0}, {"c", 5}});
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(Distributions_peek(*me, 1), "c");
    // The row with c is the only one with weight, so changing it changes the total: 0 is not
    // positive, and an undefined total is refused with the same words.
    for (double value : {0.0, NUMundefined}) {
        me->data[3][1] = value;
        EXPECT_FALSE(Distributions_peek(*me, 1));
        EXPECT_EQ(takeError(), "Column total not positive.\n(Distributions_peek:) Not performed.\n");
    }
    EXPECT_FALSE(Distributions_peek(*me, 2));
    EXPECT_EQ(takeError(), "No column 2.\n(Distributions_peek:) Not performed.\n");
    // A file may give rows without columns: no column is there to draw from, the first no more than any other.
    auto columnless = Thing_new<Distributions>();
    // The object is put together by hand with two rows and no columns. Even column 1 has to be
    // checked against the number of columns before a cell is read.
    columnless->numberOfRows = 2;
    columnless->rowLabels = Array<OptionalText>(2);
    columnless->data = Array2D<double>(2, 0);
    EXPECT_FALSE(Distributions_peek(*columnless, 1));
    EXPECT_EQ(takeError(), "No column 1.\n(Distributions_peek:) Not performed.\n");
    EXPECT_FALSE(Distributions_to_Strings(*columnless, 1, 5));
    // The outer procedure adds its own line below that of the one that failed, so the text shows
    // the path of the failure.
    EXPECT_EQ(takeError(),
              "No column 1.\n(Distributions_peek:) Not performed.\n(Distributions_to_Strings:) Not performed.\n");
    // Weights 1, 3: about a quarter of the draws give "a".
    auto weighted = distributionsOf({{"a", 1}, {"b", 3}});
    // The expected share is 1 / (1 + 3). With 40000 draws its standard deviation is about 0.002,
    // so a tolerance of 0.01 is more than four times as wide.
    auto strings = Distributions_to_Strings(*weighted, 1, 40000);
    ASSERT_TRUE(strings);
    long as = 0;
    for (long i = 1; i <= strings->numberOfStrings; i++)
        as += strings->strings[i] == "a";
    EXPECT_NEAR(as / 40000.0, 0.25, 0.01);
}

TEST_F(StatsTest, ExactStringsRepeatEachLabelAsOftenAsItsValueSays) {
    auto me = distributionsOf({{"x", 2}, {"y", 0}, {"z", 1}});
    auto strings = Distributions_to_Strings_exact(*me, 1);
    ASSERT_TRUE(strings);
    // Counting the labels makes the check independent of the order of the strings. A row of value
    // 0 adds no string, so y is missing from the map instead of standing there with 0.
    std::map<std::string, int> counts;
    for (long i = 1; i <= strings->numberOfStrings; i++)
        counts[*strings->strings[i]]++;
    EXPECT_EQ(counts, (std::map<std::string, int>{{"x", 2}, {"z", 1}}));
    me->rowLabels[2] = std::nullopt;  // a row without a label fails even when it would add no copies
    EXPECT_FALSE(Distributions_to_Strings_exact(*me, 1));
    EXPECT_EQ(takeError(), "No string in row 2.\n(Distributions_to_Strings_exact:) Not performed.\n");
    me->rowLabels[2] = "y";
    struct Case {
        double value;
        const char *message;
    };
    // The four values fail for different reasons: a fraction, a negative number, an undefined
    // value, and a whole number that would ask for too many strings.
    for (const Case &c : {Case{1.5, "Non-integer value 1.5 in row 1."}, Case{-1, "Found a negative value -1 in row 1."},
                          Case{NUMundefined, "Non-integer value"}, Case{1e300, "Column total too large"}}) {
        me->data[1][1] = c.value;
        EXPECT_FALSE(Distributions_to_Strings_exact(*me, 1));
        // The text is taken once and kept, because two parts of it are checked and taking it
        // empties it.
        const std::string stack = takeError();
        EXPECT_NE(stack.find(c.message), std::string::npos) << stack;
        EXPECT_NE(stack.find("(Distributions_to_Strings_exact:) Not performed."), std::string::npos);
    }
}

TEST_F(StatsTest, CountingAddingAndComparingDistributions) {
    auto strings = Strings_create(3);
    strings->strings[1] = "b";
    strings->strings[2] = "a";
    strings->strings[3] = "b";
    // Equal strings become one row with their count, and the rows come out sorted by label: a
    // before b, although b came first.
    auto counted = Strings_to_Distributions(*strings);
    ASSERT_TRUE(counted);
    ASSERT_EQ(counted->numberOfRows, 2);
    EXPECT_EQ(counted->rowLabels[1], "a");
    EXPECT_EQ(counted->data[1][1], 1.0);
    EXPECT_EQ(counted->rowLabels[2], "b");
    EXPECT_EQ(counted->data[2][1], 2.0);

    auto first = distributionsOf({{"a", 1}, {"b", 2}, {"b", 4}}), second = distributionsOf({{"c", 8}, {"b", 16}});
    const Distributions *both[] = {first.get(), second.get()};
    // Rows with the same label are added together, also within one table: b gets 2 + 4 + 16 = 22.
    // The result has one row for each of a, b and c.
    auto sum = Distributions_addMany(both);
    ASSERT_TRUE(sum) << takeError();
    ASSERT_EQ(sum->numberOfRows, 3);
    EXPECT_TRUE(sum->isConsistent());
    EXPECT_EQ(sum->rowLabels[2], "b");
    EXPECT_EQ(sum->data[2][1], 22.0);
    EXPECT_EQ(sum->data[3][1], 8.0);

    // The total is 1 + 2 + 4 = 7. Of the two rows with the label b the last one counts, so the
    // answer is 4 / 7 and not 6 / 7.
    EXPECT_DOUBLE_EQ(Distributions_getProbability(*first, "b", 1), 4.0 / 7.0);  // the last row with the label
    EXPECT_EQ(Distributions_getProbability(*first, "q", 1), 0.0);
    // A label that is not there has the probability 0, but a column that is not there has none at
    // all.
    EXPECT_EQ(Distributions_getProbability(*first, "a", 2), NUMundefined);
    auto other = distributionsOf({{"a", 2}, {"b", 2}, {"b", 2}});
    // The rows are compared in pairs: the differences 1, 0 and 2 have the mean 1.
    EXPECT_DOUBLE_EQ(Distributions_getMeanAbsoluteDifference(*first, *other, 1), 1.0);
    // The second table has two rows and other labels, so its rows cannot be paired with those of
    // the first.
    EXPECT_EQ(Distributions_getMeanAbsoluteDifference(*first, *second, 1), NUMundefined);
}

TEST_F(StatsTest, TransitionsBetweenDistributions) {
    // One form, present only in state 2, with the value p = 0.3 in the environment column.
    auto me = Distributions_create(1, 2);
    me->columnLabels[1] = "s1";
    me->columnLabels[2] = "s2";
    me->data[1][2] = 0.3;
    // Column 2 is the environment. State 1 lacks the form, so with probability 0.3 it gains it and
    // moves to state 2, and with 0.7 it stays. State 2 has the form already and stays for certain.
    auto chain = Distributions_to_Transition(*me, nullptr, 2, nullptr, false);
    ASSERT_TRUE(chain) << takeError();
    EXPECT_DOUBLE_EQ(chain->data[1][2], 0.3);
    EXPECT_DOUBLE_EQ(chain->data[1][1], 0.7);
    EXPECT_EQ(chain->data[2][1], 0.0);
    EXPECT_EQ(chain->data[2][2], 1.0);
    // The chain takes its name from the label of the environment column.
    EXPECT_EQ(chain->name, "s2");
    EXPECT_FALSE(Distributions_to_Transition(*me, nullptr, 3, nullptr, false));
    EXPECT_EQ(takeError(), "Environment (3) out of range (1-2).\n(Distributions_to_Transition:) Not performed.\n");

    auto map = transitionOf({{0.9, 0.1}, {0.5, 0.5}});
    // The distribution is multiplied as a row by the matrix: with the whole weight in state 1, the
    // result is the first row, 0.9 and 0.1.
    auto mapped = Distributions_Transition_map(*distributionsOf({{"a", 1}, {"b", 0}}), *map);
    ASSERT_TRUE(mapped);
    EXPECT_DOUBLE_EQ(mapped->data[1][1], 0.9);
    EXPECT_DOUBLE_EQ(mapped->data[2][1], 0.1);
    // Averages the rows of the matrix: (0.9 + 0.5) / 2 = 0.7 and (0.1 + 0.5) / 2 = 0.3.
    auto conflated = Transition_to_Distributions_conflate(*map);
    EXPECT_DOUBLE_EQ(conflated->data[1][1], 0.7);
    EXPECT_DOUBLE_EQ(conflated->data[2][1], 0.3);
}

TEST_F(StatsTest, TransitionPowersAndEigenvectors) {
    auto me = transitionOf({{0.9, 0.1}, {0.5, 0.5}});
    auto squared = Transition_power(*me, 2);
    // Row by column: 0.9 * 0.9 + 0.1 * 0.5 = 0.86, and 0.9 * 0.1 + 0.1 * 0.5 = 0.14.
    EXPECT_NEAR(squared->data[1][1], 0.86, 1e-15);
    EXPECT_NEAR(squared->data[1][2], 0.14, 1e-15);
    EXPECT_NEAR(squared->data[2][1], 0.7, 1e-15);
    EXPECT_NEAR(squared->data[2][2], 0.3, 1e-15);
    // Power 0 gives the matrix itself, as power 1 does, and not the identity matrix.
    for (long power : {0L, 1L})
        EXPECT_TRUE(Data_equal(*Transition_power(*me, power), *me));
    // The powers are P + 0.4^p (I - P), with rows of P at 5/6 1/6; huge powers come at once, with the rounding of a
    // row sum grown in proportion to the power.
    for (long power : {3L, 5L, 13L, 1000000000L, 2147483648L}) {
        auto raised = Transition_power(*me, power);
        // For power 3 this is 0.064, so the first cell is 5/6 + 0.064 / 6 = 0.844, which equals
        // 0.86 * 0.9 + 0.14 * 0.5. For the huge powers it is 0 and just the limit 5/6, 1/6
        // remains.
        const double decay = std::pow(0.4, static_cast<double>(power));
        EXPECT_NEAR(raised->data[1][1], 5.0 / 6.0 + decay / 6.0, 1e-6) << power;
        EXPECT_NEAR(raised->data[1][2], 1.0 / 6.0 - decay / 6.0, 1e-6) << power;
        EXPECT_NEAR(raised->data[2][1], 5.0 / 6.0 - 5.0 * decay / 6.0, 1e-6) << power;
        EXPECT_NEAR(raised->data[2][2], 1.0 / 6.0 + 5.0 * decay / 6.0, 1e-6) << power;
    }

    Owned<Matrix> vectors, values;
    ASSERT_TRUE(Transition_eigen(*transitionOf({{0.5, 0.5}, {0.5, 0.5}}), vectors, values));
    EXPECT_NEAR(values->z[1][1], 1.0, 1e-6);
    EXPECT_NEAR(values->z[2][1], 0.0, 1e-6);
    // An eigenvector may come with either sign, so the size is checked without it; the next line
    // checks that both entries have the same sign.
    EXPECT_NEAR(std::fabs(vectors->z[1][1]), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(vectors->z[1][1], vectors->z[2][1], 1e-6);
    // The matrix is taken as symmetric with its upper triangle: (1.4 +- sqrt 0.2) / 2, not 1 and 0.4.
    ASSERT_TRUE(Transition_eigen(*me, vectors, values));
    // Taken as symmetric, the matrix has 0.9 and 0.5 on the diagonal and 0.1 on both sides of it.
    // The larger eigenvalue comes first.
    EXPECT_NEAR(values->z[1][1], 0.9236068, 1e-6);
    EXPECT_NEAR(values->z[2][1], 0.4763932, 1e-6);

    EXPECT_FALSE(Transition_create(0));
    EXPECT_EQ(takeError(), "(Transition_init:) Cannot create empty matrix.\n");
    EXPECT_FALSE(Matrix_to_Transition(*Matrix_createSimple(2, 3)));
    EXPECT_EQ(takeError(), "Matrix should be square.\n(Matrix_to_Transition:) Not performed.\n");
}

TEST_F(StatsTest, TransitionFilesKeepQuotedLabelsAndUndefinedCells) {
    auto me = transitionOf({{0.9, 0.1, 1.0 / 3.0}, {0.5, NUMundefined, 0}, {0, 0, 1}});
    me->stateLabels[1] = "say \"hi\"";
    // One byte above 127 stands between plain letters. The escape ends before the l, which is no
    // hexadecimal digit.
    me->stateLabels[2] = "K\xF6ln";
    me->stateLabels[3] = "";
    const MelderFile file{folder / "t.Transition"};
    ASSERT_TRUE(Data_writeToTextFile(*me, file));
    // Within a quoted text a quote is written twice, so the label, with its outer quotes, ends in
    // three.
    EXPECT_NE(readFile(file.path).find("\"say \"\"hi\"\"\""), std::string::npos);
    EXPECT_NE(readFile(file.path).find("--undefined--"), std::string::npos);
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_EQ(thee->stateLabels[1], "say \"hi\"");
        EXPECT_EQ(thee->stateLabels[2], "K\xF6ln");
        // One third has no short decimal form, and the comparison has no tolerance, so the text
        // forms must write enough digits to give back the same double.
        EXPECT_EQ(thee->data[1][3], 1.0 / 3.0);
        EXPECT_EQ(thee->data[2][2], NUMundefined);
        EXPECT_TRUE(Data_equal(*me, *thee));
    }
}

TEST_F(StatsTest, ATransitionOrPolygonWhoseArraysDisagreeWithTheirCountIsNotWritten) {
    auto transition = transitionOf({{0.9, 0.1}, {0.5, 0.5}});
    // Three labels now stand against two states, and below y loses one of its three values. The
    // count and the arrays can be changed separately, so writing has to compare them, and the
    // message names the array that disagrees.
    transition->stateLabels.append("extra");
    auto polygon = Polygon_create(3);
    polygon->y.remove(3);
    for (Writer write : writers) {
        const MelderFile file{folder / "bad"};
        EXPECT_FALSE(write(*transition, file));
        EXPECT_NE(takeError().find("\"stateLabels\" holds the elements 1..3, not the 1..2"), std::string::npos);
        EXPECT_FALSE(write(*polygon, file));
        EXPECT_NE(takeError().find("\"y\" holds the elements 1..2, not the 1..3"), std::string::npos);
    }
}

TEST_F(StatsTest, FractionsCorrectOfIdealLearnersAndOfOutputDistributions) {
    // The weights add up to 4, with 3 and 1 for the same input "in" in rows that are not
    // neighbours, so the grouping must not depend on the order of the rows.
    auto me = PairDistribution_create();
    PairDistribution_add(*me, "in", "x", 3);
    PairDistribution_add(*me, "other", "y", 0);
    PairDistribution_add(*me, "in", "z", 1);  // not next to the other "in"
    // The best guess for "in" is x, which is right in 3 of 4 cases.
    EXPECT_DOUBLE_EQ(PairDistribution_getFractionCorrect_maximumLikelihood(*me), 0.75);
    // Answering x and z as often as they occur is right in 0.75 * 0.75 + 0.25 * 0.25 = 0.625 of
    // the cases.
    EXPECT_DOUBLE_EQ(PairDistribution_getFractionCorrect_probabilityMatching(*me), 0.625);  // an all-zero group adds 0

    // Weights of any sign: the largest probability of a group counts, even when it is below 0.
    auto signs = PairDistribution_create();
    PairDistribution_add(*signs, "a", "x", 4);
    PairDistribution_add(*signs, "b", "y", -1);
    PairDistribution_add(*signs, "b", "z", -2);
    EXPECT_DOUBLE_EQ(PairDistribution_getFractionCorrect_maximumLikelihood(*signs), 3.0);  // 4 / 1 + -1 / 1

    auto outputs = Distributions_create(3, 1);
    // The label joins input and output with an arrow. The doubled backslash of the source is a
    // single one in the label. The third row stays without a label.
    outputs->rowLabels[1] = "in \\-> x";
    outputs->rowLabels[2] = "in \\-> z";
    outputs->data[1][1] = 1;
    outputs->data[2][1] = 1;
    EXPECT_DOUBLE_EQ(PairDistribution_Distributions_getFractionCorrect(*me, *outputs, 1), 0.5);  // (0.75 + 0.25) / 2
    EXPECT_EQ(PairDistribution_Distributions_getFractionCorrect(*me, *outputs, 2), NUMundefined);

    auto zero = PairDistribution_create();
    PairDistribution_add(*zero, "a", "b", 0);
    EXPECT_EQ(PairDistribution_getFractionCorrect_maximumLikelihood(*zero), NUMundefined);  // shows "Total is zero."
    // The undefined result for a total of zero comes without an error, so a caller has to test the
    // value itself.
    EXPECT_EQ(takeError(), "");
    for (double weight : {-1.0, NUMundefined}) {
        zero->pairs[1].weight = weight;
        EXPECT_FALSE(PairDistribution_peekPair(*zero));
        EXPECT_EQ(takeError(), "Sum of weights not positive.\n(PairDistribution_peekPair:) Not performed.\n");
        EXPECT_FALSE(PairDistribution_to_Stringses(*zero, 3));
        // Both procedures give the same reason but their own name: the second does its own check,
        // with no line from the first in between.
        EXPECT_EQ(takeError(), "Sum of weights not positive.\n(PairDistribution_to_Stringses:) Not performed.\n");
    }
    auto stringses = PairDistribution_to_Stringses(*me, 20);
    ASSERT_TRUE(stringses);
    for (long i = 1; i <= 20; i++)
        EXPECT_EQ(stringses->first->strings[i], "in");  // the pair of weight 0 is never drawn
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_TRUE(Data_equal(*me, *thee));
    }
}

TEST_F(StatsTest, TheSalespersonFindsTheRegularPolygonAgain) {
    // Twelve points on a circle of radius 1000. The shortest closed tour goes round the circle, so
    // the best perimeter is known: twelve chords of 2000 sin (pi / 12).
    auto me = Polygon_create(12);
    for (long i = 1; i <= 12; i++) {
        // The coordinates are stored in single precision, which is why the perimeter is compared
        // with a tolerance of 0.001.
        me->x[i] = static_cast<float>(1000.0 * std::cos(2.0 * M_PI * i / 12.0));
        me->y[i] = static_cast<float>(1000.0 * std::sin(2.0 * M_PI * i / 12.0));
    }
    auto ordered = Data_copy(*me);
    ASSERT_TRUE(Polygon_salesperson(*me, 1));
    EXPECT_TRUE(Data_equal(*me, *ordered));  // an optimal input keeps its order
    NUMrandomRestart(7);
    for (int run = 1; run <= 2; run++) {
        // Each run starts from a new random order, so the search cannot profit from the tour found
        // before.
        Polygon_randomize(*me);
        ASSERT_TRUE(Polygon_salesperson(*me, 1));
        EXPECT_NEAR(Polygon_perimeter(*me), 6211.657082, 1e-3);  // 24000 sin (pi / 12)
    }
    Polygon_randomize(*me);
    ASSERT_TRUE(Polygon_salesperson(*me, 10));
    EXPECT_NEAR(Polygon_perimeter(*me), 6211.657082, 1e-3);
    {
        // However many searches are asked for, the user can stop them, and the points keep their order.
        struct Interrupting : ProgressDisplay {
            // Lets the search go on at fraction 0 and asks it to stop as soon as progress is above
            // 0, so the interruption falls in the middle of the work.
            bool refresh(double fraction, const std::string &) override { return fraction <= 0.0; }
            void hide() override {}
        } display;
        messages::ProgressShown interrupting(&display, &display);
        Polygon_randomize(*me);
        // Copied after the shuffling: an interrupted search must give back this order, not a
        // half-improved one.
        auto shuffled = Data_copy(*me);
        // The largest 64-bit count. The search must neither overflow with it nor run for long
        // before it first asks the display.
        EXPECT_FALSE(Polygon_salesperson(*me, 9223372036854775807L));
        EXPECT_EQ(Melder_getError(), "Interrupted!\n");
        Melder_clearError();
        EXPECT_TRUE(Data_equal(*me, *shuffled));
    }
    auto two = Polygon_create(2);
    two->x[2] = 3;
    two->y[2] = 4;
    // The perimeter includes the way back to the first point: 5 there and 5 back.
    EXPECT_EQ(Polygon_perimeter(*two), 10.0);
    EXPECT_EQ(Polygon_perimeter(*Polygon_create(1)), 0.0);
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_TRUE(Data_equal(*me, *thee));
    }
    // A binary file of no points is refused, as a text file is.
    const MelderFile file{folder / "p.bin"};
    ASSERT_TRUE(Data_writeToBinaryFile(*two, file));
    std::string bytes = readFile(file.path);
    // The last 20 bytes are the 4-byte count and two points of two 4-byte coordinates. Four zero
    // bytes take their place, so the header stays and the count becomes 0.
    bytes = bytes.substr(0, bytes.size() - 20) + std::string(4, '\0');
    writeFile(file.path, bytes);
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_NE(takeError().find("Cannot read 'number of points' < 1."), std::string::npos);
}

TEST_F(StatsTest, AParamCurveReadBackHasTheOverlapOfItsSoundsAsItsDomain) {
    auto x = Sound_create(0.0, 1.0, 100, 0.01, 0.005), y = Sound_create(0.5, 2.0, 150, 0.01, 0.505);
    // The sounds cover 0..1 and 0.5..2, so the curve exists for 0.5..1.0, the later start and the
    // earlier end.
    auto me = ParamCurve_create(*x, *y);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->xmin, 0.5);
    EXPECT_EQ(me->xmax, 1.0);
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_EQ(thee->xmin, 0.5);
        EXPECT_EQ(thee->xmax, 1.0);
        EXPECT_TRUE(Data_equal(*me, *thee));
    }
    // This sound begins exactly where the other ends. A shared moment of zero length is not an
    // overlap.
    auto touching = Sound_create(1.0, 2.0, 100, 0.01, 1.005);
    EXPECT_FALSE(ParamCurve_create(*x, *touching));
    EXPECT_EQ(takeError(), "Domains do not overlap.\nParamCurve not created.\n");
}

TEST_F(StatsTest, SineAgainstCosineStaysOnTheUnitCircle) {
    auto x = Sound_create(0.0, 1.0, 1000, 0.001, 0.0005), y = Sound_create(0.0, 1.0, 1000, 0.001, 0.0005);
    for (long i = 1; i <= 1000; i++) {
        // The time of sample i, counted from 1: the first lies half a sample after the start, at
        // 0.0005 s.
        const double t = x->x1 + (i - 1) * x->dx;
        x->z[1][i] = static_cast<float>(std::sin(2.0 * M_PI * t));
        y->z[1][i] = static_cast<float>(std::cos(2.0 * M_PI * t));
    }
    auto me = ParamCurve_create(*x, *y);
    auto g = Graphics_create(600);
    // Recording has to start before the drawing, since the points are read back from the recorded
    // operations and not from an image.
    Graphics_startRecording(*g);
    // 80.5 steps: 81 of 0.01 s and a last point at 0.905 s exactly.
    ParamCurve_draw(*me, *g, 0.1, 0.905, 0.01, 0.0, 0.0, 0.0, 0.0, false);
    std::vector<float> xs, ys;
    // A recorded polyline holds the number of points n, then n x values, then n y values. With n =
    // 3 the x values are a[1]..a[3] and the y values a[4]..a[6]. Several polylines would be joined
    // in the order in which they were drawn.
    forEachRecorded(*g, [&](int opcode, std::span<const float> a) {
        if (opcode == Graphics_POLYLINE) {
            const size_t points = static_cast<size_t>(a[0]);
            xs.insert(xs.end(), a.begin() + 1, a.begin() + static_cast<long>(1 + points));
            ys.insert(ys.end(), a.begin() + static_cast<long>(1 + points),
                      a.begin() + static_cast<long>(1 + 2 * points));
        }
    });
    // The steps run from 0.10 to 0.90, which makes 81 points, and the exact end 0.905 makes 82.
    ASSERT_EQ(xs.size(), 82u);
    for (size_t i = 0; i < xs.size(); i++)
        EXPECT_NEAR(std::hypot(xs[i], ys[i]), 1.0, 1e-3) << i;
    // Checks that the curve ends at the requested time and not at the last whole step, 0.90.
    EXPECT_NEAR(xs.back(), std::sin(2.0 * M_PI * 0.905), 1e-3);
}

}  // namespace
