#include "StatsTest.h"

#include "stats/scaling/ProximityConversions.h"

#include <cmath>

namespace {

class ProximityConversionsTest : public StatsTest {
protected:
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
    ASSERT_TRUE(estimate) << popError();
    EXPECT_TRUE(estimate->found);
    EXPECT_NEAR(estimate->constant, 1.0, 1e-12);
    auto distance = Dissimilarity_to_Distance(*line, MeasurementScale::ordinal);
    ASSERT_TRUE(distance);
    EXPECT_NEAR(distance->data[2][3], 4.0, 1e-12);
    EXPECT_EQ(distance->data[2][2], 0.0);

    // Without a positive dissimilarity there is nothing to estimate.
    auto none = Dissimilarity_getAdditiveConstant(*Dissimilarity_create(3));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->found);
    EXPECT_EQ(none->constant, 0.0);
    EXPECT_FALSE(Dissimilarity_getAdditiveConstant(*Thing_new<Dissimilarity>()));
    EXPECT_EQ(popError(), "Dissimilarity_getAdditiveConstant: Matrix part is empty.\n");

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
    distance->data[1][2] += 0.3;
    distance->data[2][1] += 0.3;
    auto me = Distance_to_Configuration_torsca(*distance, 2);
    ASSERT_TRUE(me) << popError();
    for (long j = 1; j <= 2; j++) {
        const double sign = me->data[5][j] * expected[4][j - 1] > 0.0 ? 1.0 : -1.0;
        for (long i = 1; i <= 5; i++)
            EXPECT_NEAR(sign * me->data[i][j], expected[i - 1][j - 1], 1e-9) << i << ", " << j;
    }
    EXPECT_FALSE(Distance_to_Configuration_torsca(*distance, 6));
    EXPECT_EQ(popError(), "Distance_to_Configuration_torsca: number of dimensions too high.\n");
}

}  // namespace
