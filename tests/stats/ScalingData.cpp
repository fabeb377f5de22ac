// The proximity classes and the operations on configurations.

#include "StatsTest.h"
#include "stats/scaling/Proximity.h"
#include "stats/tables/Configuration.h"
#include "sys/files/Streams.h"

#include <cmath>
#include <numbers>

namespace {

// Fixture for the tests of proximities and configurations. It makes the class names known once for
// the suite and adds two helpers, one that builds a configuration from literal rows and one that
// sums squared entries. The tables count rows and columns from 1, while the plain C++ arrays
// beside them count from 0, hence the shifted indices in some checks.
class ScalingData : public StatsTest {
protected:
    // This static function hides the one of the base class, so the base's set-up runs only because
    // it is called here by name. googletest calls it once, before the first test of the suite. A
    // class that a test reads back from a file must be in this list or already be recognised by
    // the base.
    static void SetUpTestSuite() {
        StatsTest::SetUpTestSuite();
        Thing_recognizeClassesByName({&classConfiguration, &classDissimilarity, &classSimilarity, &classDistance,
                                      &classScalarProduct, &classWeight, &classSalience, &classDissimilarities,
                                      &classDistances, &classScalarProducts});
    }
    // The size comes from the literal: the number of rows, and the length of the first row as the
    // number of dimensions. The list must therefore not be empty, and no row may be longer than
    // the first; a shorter one would keep some of the random coordinates that Configuration_create
    // puts there. Metric and weights stay as created, which means Euclidean distances until a test
    // changes them.
    static Owned<Configuration> configurationOf(std::initializer_list<std::initializer_list<double>> rows) {
        auto me = Configuration_create(std::ssize(rows), std::ssize(*rows.begin()));
        // Both counters are raised before they are used, which gives positions from 1: for {{1,
        // 2}, {3, 4}} the value 3 lands in data[2][1].
        long i = 0;
        for (const auto &row : rows) {
            ++i;
            long j = 0;
            for (const double value : row)
                me->data[i][++j] = value;
        }
        return me;
    }
    // Column 0 selects the whole table. It cannot clash with a real column, because columns count
    // from 1.
    static double sumOfSquares(const TableOfReal &me, long column = 0) {
        double sum = 0.0;
        for (long i = 1; i <= me.numberOfRows; i++)
            for (long j = 1; j <= me.numberOfColumns; j++)
                if (column == 0 || j == column)
                    sum += me.data[i][j] * me.data[i][j];
        return sum;
    }
};

TEST_F(ScalingData, ProximitiesAreMadeSquareAndLabelled) {
    auto dissimilarity = Dissimilarity_create(3);
    ASSERT_TRUE(dissimilarity);
    EXPECT_EQ(*dissimilarity->rowLabels[3], "3");
    EXPECT_EQ(*dissimilarity->columnLabels[1], "1");
    auto weight = Weight_create(2);
    EXPECT_EQ(weight->data[1][2], 1.0);
    EXPECT_FALSE(weight->rowLabels[1]);
    auto salience = Salience_create(2, 4);
    // The expected 0.5 is 1 / √4 for four dimensions; four such weights have squares that add up
    // to 1.
    EXPECT_DOUBLE_EQ(salience->data[2][3], 0.5);
    EXPECT_EQ(*salience->columnLabels[4], "dimension 4");

    auto wide = TableOfReal_create(2, 3);
    // A refused conversion gives a null owner and leaves its message for takeError. The 2 x 3
    // table serves for three conversions: the two to square classes fail, while saliences, with a
    // row per source and a column per dimension, may have any shape.
    EXPECT_FALSE(TableOfReal_to_Dissimilarity(*wide));
    EXPECT_NE(takeError().find("TableOfReal_to_Dissimilarity: TableOfReal must be a square matrix."),
              std::string::npos);
    EXPECT_FALSE(TableOfReal_to_Weight(*wide));
    takeError();
    EXPECT_TRUE(TableOfReal_to_Salience(*wide));
    auto negative = TableOfReal_create(2, 2);
    // One negative entry separates the two classes: a distance cannot be negative, but a scalar
    // product can, so the same table is refused by the first conversion and accepted by the other.
    negative->data[1][2] = -1.0;
    EXPECT_FALSE(TableOfReal_to_Distance(*negative));
    EXPECT_NE(takeError().find("All matrix entries should be positive!"), std::string::npos);
    EXPECT_TRUE(TableOfReal_to_ScalarProduct(*negative));

    // The source was just created and holds zeros, yet the pair (2, 3) gets weight 1. The weight
    // here follows from the position in the table, with 0 on the diagonal, and not from whether
    // the dissimilarity counts as missing.
    auto weights = Dissimilarity_to_Weight(*dissimilarity);
    EXPECT_EQ(weights->data[2][2], 0.0);
    EXPECT_EQ(weights->data[2][3], 1.0);
    EXPECT_EQ(*weights->rowLabels[2], "2");
}

TEST_F(ScalingData, FilesReadBackAndNonSquareProximitiesAreRefused) {
    auto distance = Distance_create(3);
    distance->data[1][2] = distance->data[2][1] = 2.5;
    for (auto &readBack : roundTrips(*distance)) {
        ASSERT_TRUE(readBack.copy) << readBack.error;
        EXPECT_EQ(readBack.copy->data, distance->data);
    }
    auto configuration = configurationOf({{1, 2}, {3, 4}});
    // Metric and weight are moved away from the values that a new configuration has (2 and 1), so
    // a reader that skipped these fields and kept the defaults would be noticed.
    configuration->metric = 3;
    configuration->w[2] = 0.5;
    for (auto &readBack : roundTrips(*configuration)) {
        ASSERT_TRUE(readBack.copy) << readBack.error;
        EXPECT_EQ(readBack.copy->metric, 3);
        EXPECT_EQ(readBack.copy->w[2], 0.5);
    }
    // A table that names a proximity class but is not square would be read past its end by every scaling.
    auto table = TableOfReal_create(2, 3);
    const MelderFile file{folder / "damaged"};
    ASSERT_TRUE(Data_writeToTextFile(*table, file));
    std::string text = MelderFile_readText(file).value();
    // The 11 characters are the length of "TableOfReal", and the first occurrence is the one
    // replaced. The sizes in the text stay 2 and 3, so the file is well formed except that its
    // class now demands a square table.
    text.replace(text.find("TableOfReal"), 11, "Dissimilarity");
    ASSERT_TRUE(MelderFile_writeText(file, text));
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_NE(takeError().find("must be square"), std::string::npos);
}

TEST_F(ScalingData, SortedDissimilaritiesAverageThePairAndSkipMissingOnes) {
    auto me = Dissimilarity_create(3);
    me->data[1][2] = 3.0, me->data[2][1] = 1.0;  // averaged: 2
    me->data[1][3] = me->data[3][1] = 1.0;
    // The pairs come out in ascending order of the averaged value: (1, 3) with 1 first, then (1,
    // 2) with (3 + 1) / 2 = 2, although (1, 2) comes first in the table.
    const MDSVec vec = Dissimilarity_to_MDSVec(*me);  // the pair (2, 3) is 0: missing
    ASSERT_EQ(vec.numberOfProximities(), 2);
    EXPECT_EQ(vec.proximity[1], 1.0);
    EXPECT_EQ(vec.columnIndex[1], 3);
    EXPECT_EQ(vec.proximity[2], 2.0);
    EXPECT_EQ(vec.rowIndex[2], 1);
    EXPECT_EQ(vec.columnIndex[2], 2);
    // Six pairs that are all zero give an empty vector and not an error, so callers have to deal
    // with a count of 0 themselves.
    EXPECT_EQ(Dissimilarity_to_MDSVec(*Dissimilarity_create(4)).numberOfProximities(), 0);
}

TEST_F(ScalingData, SortedDissimilaritiesKeepTiesInTableOrderAtEveryMagnitude) {
    // Values that differ in every part of their bits (exponent, last bit of the mantissa, infinity), many of them
    // tied, over enough pairs that each digit of the order is at work.
    const double values[] = {1e-300, 1e300, HUGE_VAL, 1.0, std::nextafter(1.0, 2.0), 0.75, 2.0, 3e7, 1.5e-8};
    const long n = 40;
    auto me = Dissimilarity_create(n);
    long next = 0;
    // `next` numbers the 780 pairs of the upper triangle from 0. Every eleventh one becomes
    // missing, and since 7 and 9 have no common factor, the index runs through all nine values
    // before it repeats: 0, 7, 5, 3, 1, 8, 6, 4, 2. Both halves get the same number, so averaging
    // them changes nothing.
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++, next++)
            me->data[i][j] = me->data[j][i] = next % 11 == 10 ? 0.0 : values[(next * 7) % 9];
    const MDSVec vec = Dissimilarity_to_MDSVec(*me);
    long missing = 0;
    // The same rule as in the filling loop, applied to the pair number alone: 10, 21, ..., 769
    // adds to 70 missing pairs, which leaves 710 in the vector.
    for (long k = 0; k < n * (n - 1) / 2; k++)
        missing += k % 11 == 10;
    ASSERT_EQ(vec.numberOfProximities(), n * (n - 1) / 2 - missing);
    for (long k = 2; k <= vec.numberOfProximities(); k++) {
        // Table order is by row and then by column. Requiring it between equal neighbours is what
        // proves that the sort is stable.
        const bool tableOrder = vec.rowIndex[k - 1] < vec.rowIndex[k] ||
                                (vec.rowIndex[k - 1] == vec.rowIndex[k] && vec.columnIndex[k - 1] < vec.columnIndex[k]);
        ASSERT_TRUE(vec.proximity[k - 1] < vec.proximity[k] || (vec.proximity[k - 1] == vec.proximity[k] && tableOrder))
            << k;
    }
    // The order check alone would pass if the indices had come apart from their values during
    // sorting; this looks each value up again in the table.
    for (long k = 1; k <= vec.numberOfProximities(); k++)
        ASSERT_EQ(vec.proximity[k], me->data[vec.rowIndex[k]][vec.columnIndex[k]]) << k;
    EXPECT_EQ(vec.proximity[1], 1e-300);
    EXPECT_EQ(vec.proximity[vec.numberOfProximities()], HUGE_VAL);
}

TEST_F(ScalingData, DistancesFollowTheMetricAndTheWeights) {
    auto me = configurationOf({{0, 0}, {3, 4}, {3, 4}});
    auto euclidean = Configuration_to_Distance(*me);
    EXPECT_DOUBLE_EQ(euclidean->data[1][2], 5.0);
    EXPECT_EQ(euclidean->data[2][3], 0.0);
    me->metric = 1;
    EXPECT_DOUBLE_EQ(Configuration_to_Distance(*me)->data[2][1], 7.0);
    // The exact distance is 4 * (1 + 0.75^200)^(1/200), which differs from 4 by far less than the
    // tolerance.
    me->metric = 200;  // the largest difference dominates, and no power overflows
    EXPECT_NEAR(Configuration_to_Distance(*me)->data[1][2], 4.0, 0.01);
    // The metric must go back to 2 here, because the object still holds 200. The weights multiply
    // the squared differences: 2 * 9 + 0.5 * 16 = 26.
    me->metric = 2;
    me->w[1] = 2.0, me->w[2] = 0.5;
    EXPECT_DOUBLE_EQ(Configuration_to_Distance(*me)->data[1][2], std::sqrt(2.0 * 9.0 + 0.5 * 16.0));

    // Squares that would overflow or underflow, and three dimensions, beside ordinary pairs in the same rows.
    auto far = Configuration_to_Distance(*configurationOf({{0, 0}, {3e200, 4e200}, {3e-200, 4e-200}, {3, 4}}));
    EXPECT_DOUBLE_EQ(far->data[1][2], 5e200);
    EXPECT_DOUBLE_EQ(far->data[1][3] * 1e200, 5.0);
    EXPECT_DOUBLE_EQ(far->data[1][4], 5.0);
    EXPECT_DOUBLE_EQ(far->data[4][3], 5.0);
    // The differences (1, 2, 2) and (2, 4, 4) have squares that add up to 9 and 36, whose roots
    // are whole numbers, so the comparisons can be exact.
    auto space = Configuration_to_Distance(*configurationOf({{0, 0, 0}, {1, 2, 2}, {1, 2, 2}, {-1, -2, -2}}));
    EXPECT_EQ(space->data[1][2], 3.0);
    EXPECT_EQ(space->data[2][3], 0.0);
    EXPECT_EQ(space->data[4][2], 6.0);
}

TEST_F(ScalingData, ScalarProductsAreTheDoublyCentredHalfSquaredDistances) {
    // Points on a line at 0, 1 and 3: the centred coordinates are -4/3, -1/3, 5/3, whose products the doubly
    // centred matrix holds.
    auto me = Configuration_to_Distance(*configurationOf({{0}, {1}, {3}}));
    Thing_setName(*me, "line");
    auto product = Distance_to_ScalarProduct(*me, false);
    // The mean of 0, 1 and 3 is 4/3. The entry for the first point with itself is therefore 16/9,
    // and the one for the first and last points is -20/9.
    const double x[] = {-4.0 / 3.0, -1.0 / 3.0, 5.0 / 3.0};
    for (long i = 1; i <= 3; i++)
        for (long j = 1; j <= 3; j++)
            EXPECT_NEAR(product->data[i][j], x[i - 1] * x[j - 1], 1e-12);
    EXPECT_EQ(*product->name, "line");
    // Without normalising, the sum of squares is (16/9 + 1/9 + 25/9)² = 196/9, so the flag has to
    // divide the table by 14/3 to reach 1.
    EXPECT_NEAR(sumOfSquares(*Distance_to_ScalarProduct(*me, true)), 1.0, 1e-12);
}

TEST_F(ScalingData, NormalizingAimsAtTheRootOfTheSumOfSquares) {
    auto me = configurationOf({{1, 10}, {2, 20}, {6, 0}});
    // With the flag set, each column is centred and scaled by itself: 1, 2, 6 has mean 3, becomes
    // -2, -1, 3, and is divided by √14.
    Configuration_normalize(*me, 0.0, true);
    for (long j = 1; j <= 2; j++) {
        EXPECT_NEAR(me->data[1][j] + me->data[2][j] + me->data[3][j], 0.0, 1e-12);
        EXPECT_NEAR(sumOfSquares(*me, j), 1.0, 1e-12);
    }
    Configuration_normalize(*me, 0.0, false);
    // A target of 0 stands for the default, which for these three points leads to a sum of squares
    // of √3. An explicit 16 leads to 4 in the same way, not to 16.
    EXPECT_NEAR(sumOfSquares(*me), std::sqrt(3.0), 1e-12);
    Configuration_normalize(*me, 16.0, false);
    EXPECT_NEAR(sumOfSquares(*me), 4.0, 1e-12);
    auto zeros = Configuration_create(2, 2);
    // A new configuration is random, so it is cleared first. Its sum of squares is then 0, and
    // scaling by a quotient with that sum would give values that are not numbers.
    zeros->data.fill(0.0);
    Configuration_normalize(*zeros, 0.0, false);
    EXPECT_EQ(zeros->data[1][1], 0.0);
}

TEST_F(ScalingData, RotationsDependOnlyOnThePlane) {
    auto a = configurationOf({{1, 0, 5}, {0, 2, 6}});
    auto b = Data_copy(*a);
    Configuration_rotate(*a, 1, 2, 30.0);
    Configuration_rotate(*b, 2, 1, 30.0);
    EXPECT_EQ(a->data, b->data);
    // The point (1, 0) turns to (cos 30°, sin 30°), which fixes the direction of a positive angle;
    // the third coordinate lies outside the plane and keeps its value.
    EXPECT_NEAR(a->data[1][1], std::cos(std::numbers::pi / 6.0), 1e-15);
    EXPECT_NEAR(a->data[1][2], 0.5, 1e-15);
    EXPECT_EQ(a->data[2][3], 6.0);
    const auto before = a->data;
    // Dimension 4 does not exist, a plane needs two different dimensions, and dimension 0 is below
    // the first. These calls return nothing, so the unchanged data are the sign that they were
    // ignored.
    Configuration_rotate(*a, 1, 4, 30.0);
    Configuration_rotate(*a, 2, 2, 30.0);
    Configuration_invertDimension(*a, 0);
    EXPECT_EQ(a->data, before);
    Configuration_invertDimension(*a, 3);
    EXPECT_EQ(a->data[1][3], -5.0);
}

TEST_F(ScalingData, PrincipalDirectionsDiagonaliseTheCrossProducts) {
    // Both columns already add up to 0, and their cross product is 1 + 5 + 9 + 0 = 15 before the
    // rotation. A rotation keeps the total sum of squares, here 30.5.
    auto me = configurationOf({{1, 1}, {2, 2.5}, {-3, -3}, {0, -0.5}});
    ASSERT_TRUE(Configuration_rotateToPrincipalDirections(*me));
    double cross = 0.0;
    for (long i = 1; i <= 4; i++)
        cross += me->data[i][1] * me->data[i][2];
    EXPECT_NEAR(cross, 0.0, 1e-12);
    EXPECT_NEAR(sumOfSquares(*me), 1 + 1 + 4 + 6.25 + 9 + 9 + 0.25, 1e-12);
}

TEST_F(ScalingData, VarimaxUndoesARotationOfASimpleStructure) {
    // Two groups of points, each on one axis: the simple structure that varimax seeks. Rotated by 25 degrees,
    // the rotation finds the axes back, up to order and sign.
    auto me = configurationOf({{1, 0}, {0.8, 0}, {0.9, 0}, {0, 1}, {0, 0.7}, {0, 0.6}});
    auto rotated = Data_copy(*me);
    Configuration_rotate(*rotated, 1, 2, 25.0);
    for (const bool quartimax : {false, true}) {
        auto back = Configuration_varimax(*rotated, false, quartimax, 50, 1e-6);
        ASSERT_TRUE(back);
        for (long i = 1; i <= 6; i++) {
            // Varimax may swap the axes or flip their signs, so the larger and the smaller
            // absolute coordinate of a point are compared instead of fixed columns.
            const double big = std::max(std::fabs(back->data[i][1]), std::fabs(back->data[i][2]));
            const double small = std::min(std::fabs(back->data[i][1]), std::fabs(back->data[i][2]));
            EXPECT_NEAR(big, std::max(me->data[i][1], me->data[i][2]), 1e-9) << quartimax;
            EXPECT_NEAR(small, 0.0, 1e-9) << quartimax;
        }
    }
    // A matrix whose criterion is zero comes back unchanged, with rows normalised on or off.
    auto flat = configurationOf({{1, 1}, {1, -1}});
    for (const bool normalizeRows : {false, true})
        EXPECT_EQ(Configuration_varimax(*flat, normalizeRows, false, 10, 1e-6)->data, flat->data);
    // Points without dimensions and dimensions without points, as a file may give them, have no plane to rotate in:
    // they come back as they are. The distances of points without dimensions are all zero.
    for (const auto &[points, dimensions] : {std::pair{3L, 0L}, std::pair{0L, 2L}, std::pair{3L, 1L}}) {
        // Configuration_create refuses zero points, so the object is put together by hand. The
        // labels, data and weights must be sized to the same two numbers, because the functions
        // under test go by them.
        auto odd = Thing_new<Configuration>();
        odd->numberOfRows = points;
        odd->numberOfColumns = dimensions;
        odd->rowLabels = Array<OptionalText>(points);
        odd->columnLabels = Array<OptionalText>(dimensions);
        odd->data = Array2D<double>(points, dimensions);
        odd->w = Array<double>(dimensions);
        odd->w.fill(1.0);
        for (long i = 1; i <= points; i++)
            for (long j = 1; j <= dimensions; j++)
                odd->data[i][j] = i;
        for (const bool normalizeRows : {false, true}) {
            auto rotated = Configuration_varimax(*odd, normalizeRows, false, 10, 1e-6);
            ASSERT_TRUE(rotated);
            EXPECT_EQ(rotated->data, odd->data) << points << " points, " << dimensions << " dimensions";
        }
        // Of the three shapes, only the one with 3 points and 0 dimensions gets here: its
        // distances are sums over nothing.
        if (dimensions == 0) {
            auto distance = Configuration_to_Distance(*odd);
            ASSERT_TRUE(distance);
            for (long i = 1; i <= points; i++)
                for (long j = 1; j <= points; j++)
                    EXPECT_EQ(distance->data[i][j], 0.0);
        }
    }
}

TEST_F(ScalingData, ACreatedConfigurationIsLabelledAndRandom) {
    auto me = Configuration_create(12, 3);
    ASSERT_TRUE(me);
    for (long i = 1; i <= 12; i++)
        EXPECT_EQ(me->rowLabels[i].value_or("(none)"), std::to_string(i));
    for (long j = 1; j <= 3; j++)
        EXPECT_EQ(me->columnLabels[j].value_or("(none)"), "dimension " + std::to_string(j));
    // The extremes start reversed, above and below the expected range, so that the first
    // coordinates replace them. Afterwards the range is checked as half open: -1 may occur, 1 may
    // not.
    double minimum = 1.0, maximum = -1.0;
    for (long i = 1; i <= 12; i++)
        for (long j = 1; j <= 3; j++) {
            minimum = std::min(minimum, me->data[i][j]);
            maximum = std::max(maximum, me->data[i][j]);
        }
    EXPECT_GE(minimum, -1.0);
    EXPECT_LT(maximum, 1.0);
    EXPECT_LT(minimum, maximum);  // not all in one place
    EXPECT_EQ(me->metric, 2);
    EXPECT_EQ(me->w[3], 1.0);
    EXPECT_FALSE(Configuration_create(0, 2));
    EXPECT_FALSE(takeError().empty());
}

TEST_F(ScalingData, ExamplesHoldThePublishedPoints) {
    // The argument picks one of two configurations, told apart by their names. The values looked
    // at, such as 2.25 and -6, have exact binary forms, so they are compared without a tolerance.
    auto r = Configuration_createLetterRExample(1);
    EXPECT_EQ(*r->name, "R");
    EXPECT_EQ(r->data[18][1], 2.25);
    EXPECT_EQ(r->data[32][2], -6.0);
    EXPECT_EQ(*r->rowLabels[32], "32");
    EXPECT_EQ(*Configuration_createLetterRExample(2)->name, "R_fit");
    auto grid = Configuration_createBrenstamUlfeExample();
    EXPECT_EQ(*grid->rowLabels[6], "F");
    EXPECT_EQ(grid->data[6][1], 1.0);
    EXPECT_EQ(grid->data[6][2], 0.0);
    EXPECT_EQ(grid->data[7][1], -1.0);
    EXPECT_EQ(grid->data[7][2], -1.0);
}

}  // namespace
