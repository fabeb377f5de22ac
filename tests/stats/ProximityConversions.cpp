/*
 * Checks the conversions among confusions, similarities, dissimilarities, distances and
 * configurations. Small tables are filled directly and converted, and the results are compared
 * with sums done by hand or with values computed in numpy and scipy. Where a result rests on
 * eigenvectors, whose sign is arbitrary, each column is first given the sign of its reference. The
 * final test compares the built-in example data with the formulas behind them.
 */
#include "StatsTest.h"

#include "stats/multivariate/SSCP.h"
#include "stats/scaling/ProximityConversions.h"
#include "stats/scaling/ScalingExamples.h"
#include "sys/melder/Messages.h"

#include <cmath>

namespace {

class ProximityConversionsTest : public StatsTest {
protected:
    // The number of columns comes from the first row, so a table that is not square can be made as
    // well; there must be at least one row.
    static Owned<Confusion> confusionOf(std::initializer_list<std::initializer_list<double>> rows) {
        auto me = Confusion_create(std::ssize(rows), std::ssize(*rows.begin()));
        me->data = Array2D<double>::of(rows);
        return me;
    }
    // Only the number of rows sizes the object, so the caller has to pass a square table.
    static Owned<Dissimilarity> dissimilarityOf(std::initializer_list<std::initializer_list<double>> rows) {
        auto me = Dissimilarity_create(std::ssize(rows));
        me->data = Array2D<double>::of(rows);
        return me;
    }
};

TEST_F(ProximityConversionsTest, AdditiveConstantMakesDissimilaritiesEuclidean) {
    // 1 + c, 1 + c and 3 + c lie on a line for c = 1, and no smaller c makes them a triangle.
    auto line = dissimilarityOf({{0, 1, 1}, {1, 0, 3}, {1, 3, 0}});
    auto estimate = Dissimilarity_getAdditiveConstant(*line);
    ASSERT_TRUE(estimate) << takeError();
    EXPECT_TRUE(estimate->found);
    EXPECT_NEAR(estimate->constant, 1.0, 1e-12);
    // On this scale the additive constant is applied: the 3 becomes 3 + 1 = 4, which equals 2 + 2,
    // the other two sides together. The diagonal is left at 0.
    auto distance = Dissimilarity_to_Distance(*line, MeasurementScale::ordinal);
    ASSERT_TRUE(distance);
    EXPECT_NEAR(distance->data[2][3], 4.0, 1e-12);
    EXPECT_EQ(distance->data[2][2], 0.0);

    // Without a positive dissimilarity there is nothing to estimate.
    auto none = Dissimilarity_getAdditiveConstant(*Dissimilarity_create(3));
    // Finding nothing is a valid answer with constant 0, unlike the object without any cells
    // below, which is refused.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->found);
    EXPECT_EQ(none->constant, 0.0);
    EXPECT_FALSE(Dissimilarity_getAdditiveConstant(*Thing_new<Dissimilarity>()));
    EXPECT_EQ(takeError(), "Dissimilarity_getAdditiveConstant: Matrix part is empty.\n");

    // The other scales only symmetrise.
    auto asymmetric = dissimilarityOf({{0, 1, 2}, {3, 0, 4}, {6, 8, 0}});
    for (auto scale : {MeasurementScale::absolute, MeasurementScale::ratioOrInterval}) {
        auto symmetric = Dissimilarity_to_Distance(*asymmetric, scale);
        EXPECT_EQ(symmetric->data[1][2], 2.0);
        EXPECT_EQ(symmetric->data[3][1], 4.0);
        EXPECT_EQ(symmetric->data[2][3], 6.0);
    }
}

TEST_F(ProximityConversionsTest, ClassicalScalingProjectsOnTheEigenvectors) {
    // numpy: eigh of -½ J D² J for these points with d12 lengthened by 0.3, eigenvectors times their eigenvalues.
    constexpr double expected[5][2] = {{-0.418728597686, 0.927112873264},
                                       {1.845474215035, -0.460557489945},
                                       {-3.233733959732, -2.073774959898},
                                       {-5.450340151218, 1.348162418657},
                                       {7.257328493602, 0.259057157922}};
    auto points = Configuration_create(5, 2);
    points->data = Array2D<double>::of({{0.0, 0.0}, {1.0, 0.2}, {0.3, 2.0}, {-1.5, 0.7}, {2.2, -1.1}});
    auto distance = Configuration_to_Distance(*points);
    // Both halves are changed alike to keep the table symmetric. The longer distance means that
    // the result is not simply the original points turned.
    distance->data[1][2] += 0.3;
    distance->data[2][1] += 0.3;
    auto me = Distance_to_Configuration_torsca(*distance, 2);
    ASSERT_TRUE(me) << takeError();
    for (long j = 1; j <= 2; j++) {
        // An eigenvector may come out with either sign, so point 5 decides it for the whole
        // column. The reference array counts from 0 and the data from 1.
        const double sign = me->data[5][j] * expected[4][j - 1] > 0.0 ? 1.0 : -1.0;
        for (long i = 1; i <= 5; i++)
            EXPECT_NEAR(sign * me->data[i][j], expected[i - 1][j - 1], 1e-9) << i << ", " << j;
    }
    // Five points cannot span six dimensions.
    EXPECT_FALSE(Distance_to_Configuration_torsca(*distance, 6));
    EXPECT_EQ(takeError(), "Distance_to_Configuration_torsca: number of dimensions too high.\n");
}

TEST_F(ProximityConversionsTest, ConfusionsBecomeSimilaritiesDissimilaritiesAndSums) {
    auto counts = confusionOf({{6, 2, 2}, {1, 8, 1}, {0, 3, 7}});
    auto houtgast = Confusion_to_Similarity(*counts, true, Symmetrization::houtgast);
    ASSERT_TRUE(houtgast);
    // Each row sums to 1 after normalisation, and a row compared with itself gives that sum.
    for (long i = 1; i <= 3; i++)
        EXPECT_NEAR(houtgast->data[i][i], 1.0, 1e-15);
    // min(0.6, 0.1) + min(0.2, 0.8) + min(0.2, 0.1), from the proportions before any cell changed.
    EXPECT_NEAR(houtgast->data[1][2], 0.4, 1e-15);
    EXPECT_EQ(houtgast->data[2][1], houtgast->data[1][2]);
    // Without normalisation the counts are averaged as they are: (2 + 0) / 2 = 1, while the
    // diagonal keeps its 6.
    auto average = Confusion_to_Similarity(*counts, false, Symmetrization::average);
    EXPECT_EQ(average->data[1][3], 1.0);
    EXPECT_EQ(average->data[3][1], 1.0);
    EXPECT_EQ(average->data[1][1], 6.0);
    EXPECT_FALSE(Confusion_to_Similarity(*confusionOf({{1, 2}}), true, Symmetrization::none));
    EXPECT_EQ(takeError(), "Confusion_to_Similarity: Confusion must be a square matrix.\n");

    // Dissimilarities from the largest similarity, 8 here; a smaller maximum clips at 0.
    auto dissimilarity = Similarity_to_Dissimilarity(*average, 0.0);
    EXPECT_EQ(dissimilarity->data[2][2], 0.0);
    EXPECT_EQ(dissimilarity->data[1][2], 6.5);
    {
        // The guard lasts to the end of this block. A maximum of 5 lies below the similarity 6,
        // whose dissimilarity would be −1 and is set to 0.
        const Melder_warningOff quiet;
        auto clipped = Similarity_to_Dissimilarity(*average, 5.0);
        EXPECT_EQ(clipped->data[1][1], 0.0);
        EXPECT_EQ(clipped->data[1][2], 3.5);
    }
    // The largest similarity is itself 0 here, and every cell must become 0 − 0 = 0.
    auto zeros = Similarity_to_Dissimilarity(*Similarity_create(3), 0.0);
    for (long i = 1; i <= 3; i++)
        for (long j = 1; j <= 3; j++)
            EXPECT_EQ(zeros->data[i][j], 0.0);

    // scipy: norm.isf(0.1) + norm.isf(0.2) exp((norm.isf(0.2)² − norm.isf(0.1)²) / 2) = 1.809134468233136, within
    // the accuracy of the inverse normal approximation.
    auto pdf = Confusion_to_Dissimilarity_pdf(*confusionOf({{8, 2}, {1, 9}}), 0.5);
    ASSERT_TRUE(pdf);
    EXPECT_NEAR(pdf->data[1][2], 1.809134468233136, 2e-3);
    EXPECT_EQ(pdf->data[2][1], pdf->data[1][2]);
    // The diagonal keeps the proportion of correct answers, 8 / 10, and is not set to 0.
    EXPECT_DOUBLE_EQ(pdf->data[1][1], 0.8);
    // The 0.5 takes the place of an empty cell, which gives 9.5 / (9.5 + 0.5) = 0.95. A proportion
    // of 0 would have an infinite normal quantile.
    auto sparse = Confusion_to_Dissimilarity_pdf(*confusionOf({{9.5, 0}, {0, 9.5}}), 0.5);
    EXPECT_DOUBLE_EQ(sparse->data[1][1], 0.95);

    // The same table is entered twice, so each cell must double: 3 + 3 = 6.
    const std::vector<const Confusion *> pair{counts.get(), counts.get()};
    auto sum = Confusions_sum(pair);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->data[3][2], 6.0);
    auto other = confusionOf({{1, 2}, {3, 4}});
    const std::vector<const Confusion *> mismatched{counts.get(), other.get()};
    EXPECT_FALSE(Confusions_sum(mismatched));
    EXPECT_EQ(takeError(), "TablesOfReal_sum: dimensions or labels of items 1 and 2 differ\n");
}

TEST_F(ProximityConversionsTest, CongruenceCoefficientsCompareDistanceTables) {
    auto points = Configuration_create(4, 2);
    points->data = Array2D<double>::of({{0, 0}, {1, 0}, {0, 2}, {3, 1}});
    auto twice = Configuration_create(4, 2);
    // All coordinates are doubled, so all distances are too, and the coefficient with the first
    // configuration must stay 1.
    twice->data = Array2D<double>::of({{0, 0}, {2, 0}, {0, 4}, {6, 2}});
    auto flat = Configuration_create(4, 2);
    flat->data = Array2D<double>::of({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // The names of the configurations become the row and column labels of the result.
    Thing_setName(*points, "p");
    Thing_setName(*flat, "f");
    // The list holds plain pointers and owns nothing, so the configurations must outlive it.
    const std::vector<const Configuration *> configurations{points.get(), twice.get(), flat.get()};
    auto me = Configurations_to_Similarity_cc(configurations, nullptr);
    ASSERT_TRUE(me) << takeError();
    EXPECT_EQ(me->rowLabels[1], "p");
    EXPECT_EQ(me->columnLabels[3], "f");
    EXPECT_EQ(me->data[2][2], 1.0);
    EXPECT_NEAR(me->data[1][2], 1.0, 1e-15);  // a scaled copy
    // Distances 1, 2, √10, √5, √5, √10 against 1, 2, 3, 1, 2, 1.
    const double r5 = std::sqrt(5.0), r10 = std::sqrt(10.0);
    // The sum of products is divided by the root of the product of the sums of squares: 35 for the
    // first set of distances and 20 for the second.
    const double expected = (1 + 4 + 3 * r10 + r5 + 2 * r5 + r10) / std::sqrt((1 + 4 + 10 + 5 + 5 + 10) * 20.0);
    EXPECT_NEAR(me->data[1][3], expected, 1e-14);
    EXPECT_EQ(me->data[3][1], me->data[1][3]);

    // A weight of another size would be read past its end.
    auto small = Weight_create(3);
    EXPECT_FALSE(Configurations_to_Similarity_cc(configurations, small.get()));
    EXPECT_EQ(takeError(), "Distances_to_Similarity_cc: All matrices must have the same dimensions.\n");
    // An empty list gives no table to compare and is refused.
    EXPECT_FALSE(Distances_to_Similarity_cc({}, nullptr));
}

TEST_F(ProximityConversionsTest, CovarianceConfigurationProjectsOnTheComponents) {
    // numpy: S @ v[:, :2] with v the eigenvectors of eigh(S) in descending order of eigenvalue.
    constexpr double expected[3][2] = {{-4.425608462616488, -0.8655469661543496},
                                       {-3.441455544718295, 1.1472323771659885},
                                       {-0.8629578251863583, -0.1362491234703541}};
    auto covariance = Covariance_create(3);
    covariance->data = Array2D<double>::of({{4.0, 2.0, 0.6}, {2.0, 3.0, 0.4}, {0.6, 0.4, 1.0}});
    // The matrix times one of its eigenvectors is that vector times its eigenvalue, so the columns
    // differ from unit eigenvectors in length as well as possibly in sign.
    auto me = SSCP_to_Configuration(*covariance, 2);
    ASSERT_TRUE(me) << takeError();
    EXPECT_EQ(me->rowLabels[3], "3");
    EXPECT_EQ(me->columnLabels[2], "2");
    for (long j = 1; j <= 2; j++) {
        // The sign is settled by the first row here, once per column, so that a wrong sign within
        // a column still fails.
        const double sign = me->data[1][j] * expected[0][j - 1] > 0.0 ? 1.0 : -1.0;
        for (long i = 1; i <= 3; i++)
            EXPECT_NEAR(sign * me->data[i][j], expected[i - 1][j - 1], 1e-12) << i << ", " << j;
    }
    // A table of three variables has no fourth component.
    EXPECT_FALSE(SSCP_to_Configuration(*covariance, 4));
    takeError();
}

TEST_F(ProximityConversionsTest, ExamplesAreTheirModelsWithoutNoise) {
    auto letter = Dissimilarity_createLetterRExample(0.0);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->name, "R");
    auto distance = Configuration_to_Distance(*Configuration_createLetterRExample(1));
    for (long i = 1; i <= 32; i++) {
        // The constant 5 is added only between different points, so the diagonal must stay 0.
        EXPECT_EQ(letter->data[i][i], 0.0);
        for (long j = i + 1; j <= 32; j++) {
            EXPECT_NEAR(letter->data[i][j], distance->data[i][j] * distance->data[i][j] + 5.0, 1e-12);
            EXPECT_EQ(letter->data[j][i], letter->data[i][j]);
        }
    }
    auto noisy = Dissimilarity_createLetterRExample(1.0);
    // The noise is drawn once per pair of points, or the two halves would differ.
    EXPECT_EQ(noisy->data[2][7], noisy->data[7][2]);
    // With a noise range of 1 the values may only rise, by at least 0 and less than 1.
    EXPECT_GE(noisy->data[2][7] - letter->data[2][7], 0.0);
    EXPECT_LT(noisy->data[2][7] - letter->data[2][7], 1.0);

    // Source 5 weighs the dimensions 0.1 and 1: A (−1, 1) to B (0, 1) is √0.1, A to D (−1, 0) is 1.
    auto sources = Distances_createIndscalExample(0.0);
    ASSERT_TRUE(sources);
    EXPECT_EQ(sources->name, "BrenstamUlfe");
    // Stops the test if the list is too short, before the fifth item is fetched.
    ASSERT_EQ(sources->size(), 8);
    const auto &five = sources->at<Dissimilarity>(5);
    EXPECT_EQ(five.name, "5");
    EXPECT_NEAR(five.data[1][2], std::sqrt(0.1), 1e-15);
    // This reads the lower half and the line above the upper half, so both have to be filled.
    EXPECT_NEAR(five.data[4][1], 1.0, 1e-15);
    EXPECT_EQ(five.data[3][3], 0.0);
}

}  // namespace
