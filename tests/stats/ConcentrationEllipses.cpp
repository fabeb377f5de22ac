#include "stats/multivariate/ConcentrationEllipses.h"
#include "StatsTest.h"
#include "stats/multivariate/Discriminant.h"
#include "stats/tables/IrisData.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

/// A two-dimensional SSCP of n observations with the given matrix and centroid (3, -1).
Owned<SSCP> twoDimensional(double n, double s11, double s12, double s22) {
    auto me = SSCP_create(2);
    me->data[1][1] = s11;
    me->data[1][2] = me->data[2][1] = s12;
    me->data[2][2] = s22;
    me->centroid[1] = 3.0;
    me->centroid[2] = -1.0;
    me->numberOfObservations = n;
    return me;
}

class ConcentrationEllipses : public StatsTest {};

TEST_F(ConcentrationEllipses, SigmaEllipsesHaveTheStandardDeviationsAsSemiAxes) {
    // n = 10 and S = [9 0; 0 36]: standard deviations 1 and 2, so one sigma gives semi-axes 1 and 2.
    auto me = twoDimensional(10.0, 9.0, 0.0, 36.0);
    EXPECT_NEAR(SSCP_getConcentrationEllipseArea(*me, 1.0, false, 1, 2), 2.0 * std::numbers::pi, 1e-12);
    EXPECT_NEAR(SSCP_getConcentrationEllipseArea(*me, 2.0, false, 2, 1), 8.0 * std::numbers::pi, 1e-12);
    const EllipseBox box = SSCP_getEllipseBoundingBoxCoordinates(*me, 1.0, false);
    EXPECT_NEAR(box.xmin, 2.0, 1e-12);
    EXPECT_NEAR(box.xmax, 4.0, 1e-12);
    EXPECT_NEAR(box.ymin, -3.0, 1e-12);
    EXPECT_NEAR(box.ymax, 1.0, 1e-12);
    // Turned by 45 degrees the area stays and the box becomes square: half-width √((1 + 4) / 2).
    auto turned = twoDimensional(10.0, 22.5, 13.5, 22.5);
    EXPECT_NEAR(SSCP_getConcentrationEllipseArea(*turned, 1.0, false, 1, 2), 2.0 * std::numbers::pi, 1e-12);
    const EllipseBox square = SSCP_getEllipseBoundingBoxCoordinates(*turned, 1.0, false);
    EXPECT_NEAR(square.xmax - square.xmin, 2.0 * std::sqrt(2.5), 1e-12);
    EXPECT_NEAR(square.ymax - square.ymin, 2.0 * std::sqrt(2.5), 1e-12);
    EXPECT_EQ(SSCP_getConcentrationEllipseArea(*me, 1.0, false, 1, 1), 0.0);
    EXPECT_EQ(SSCP_getConcentrationEllipseArea(*me, 1.0, false, 1, 3), 0.0);
}

TEST_F(ConcentrationEllipses, ConfidenceEllipsesFollowTheFDistributionAndNeedMoreRowsThanDimensions) {
    // π p F (n - 1) / (n (n - p)) √(e1 e2), with F = scipy.stats.f.isf (0.05, 2, 8) = 4.458970107524511.
    auto me = twoDimensional(10.0, 9.0, 0.0, 36.0);
    EXPECT_NEAR(SSCP_getConcentrationEllipseArea(*me, 0.95, true, 1, 2), 56.733484316120744, 1e-9);
    auto three = twoDimensional(3.0, 2.0, 0.5, 1.0);
    EXPECT_GT(SSCP_getEllipseScaleFactor(*three, 0.95, true), 0.0);
    auto two = twoDimensional(2.0, 2.0, 0.5, 1.0);
    EXPECT_LT(SSCP_getEllipseScaleFactor(*two, 0.95, true), 0.0);
    EXPECT_EQ(SSCP_getConcentrationEllipseArea(*two, 0.95, true, 1, 2), 0.0);
    // A matrix whose smaller eigenvalue rounds below zero has a flat ellipse, not an undefined one.
    auto flat = twoDimensional(10.0, 1.0, 1.0 + 1e-16, 1.0);
    EXPECT_TRUE(std::isfinite(SSCP_getConcentrationEllipseArea(*flat, 1.0, false, 1, 2)));
}

TEST_F(ConcentrationEllipses, DiscriminantGroupsProjectOnTheirFunctions) {
    auto discriminant = TableOfReal_to_Discriminant(*TableOfReal_createIrisExample());
    ASSERT_TRUE(discriminant);
    const SSCP &setosa = discriminant->groups->at(1);
    // In the plane of the first two variables the area is the group's own.
    EXPECT_EQ(Discriminant_getConcentrationEllipseArea(*discriminant, 1, 1.0, false, false, 1, 2),
              SSCP_getConcentrationEllipseArea(setosa, 1.0, false, 1, 2));
    // In the discriminant plane it is that of wᵢᵀ S wⱼ with the eigenvectors as w.
    auto plane = SSCP_toTwoDimensions(setosa, discriminant->eigenvectors[1], discriminant->eigenvectors[2]);
    ASSERT_TRUE(plane);
    for (long q = 1; q <= 2; q++)
        for (long r = 1; r <= 2; r++) {
            double expected = 0.0;
            for (long k = 1; k <= 4; k++)
                for (long l = 1; l <= 4; l++)
                    expected += discriminant->eigenvectors[q][k] * setosa.data[k][l] * discriminant->eigenvectors[r][l];
            EXPECT_NEAR(plane->data[q][r], expected, 1e-12 * std::fabs(expected) + 1e-15);
        }
    EXPECT_NEAR(Discriminant_getConcentrationEllipseArea(*discriminant, 1, 1.0, false, true, 1, 2),
                SSCP_getConcentrationEllipseArea(*plane, 1.0, false, 1, 2), 1e-12);
    EXPECT_EQ(Discriminant_getConcentrationEllipseArea(*discriminant, 4, 1.0, false, true, 1, 2), NUMundefined);
}

}  // namespace
