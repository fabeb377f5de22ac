/*
 * Checks operations on matrices, polygons and excitations against small inputs whose results can
 * be worked out by hand. Numeric results are read straight from the returned objects, whose
 * indices start at 1, while drawings go to a catcher that records rectangles or polylines in place
 * of a real device. Calls that must fail are followed by takeError, which fetches the pending
 * message so that it does not linger into the next check. A catcher used for several drawings has
 * to be cleared between them, as it keeps adding to its list.
 */
#include "StatsTest.h"

#include "stats/tables/Excitations.h"
#include "stats/tables/MatrixExtensions.h"
#include "support/DrawingCatcher.h"
#include "sys/Numbers.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>

namespace {

Owned<Matrix> matrixOf(std::vector<std::vector<float>> rows) {
    auto me = Matrix_createSimple(std::ssize(rows), std::ssize(rows[0]));
    for (long i = 1; i <= me->ny; i++)
        for (long j = 1; j <= me->nx; j++)
            me->z[i][j] = rows[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)];
    return me;
}

/// Keeps the top of every rectangle drawn, in world coordinates.
struct BarCatcher : DrawingCatcher {
    std::vector<double> tops;
    void v_rectangle(int x1, int, int y1, int y2) override {
        Graphics_DevicePoint bottom{x1, y1}, top{x1, y2};
        // The larger of the two world heights is the top whichever way the device axis runs.
        // Rounding to thousandths absorbs the loss from whole device units, so the tests can
        // compare heights exactly.
        const double y = std::max(toWorld({&bottom, 1})[0].second, toWorld({&top, 1})[0].second);
        tops.push_back(std::round(y * 1000.0) / 1000.0);
    }
};

class MatrixExtensionsTest : public StatsTest {};

TEST_F(MatrixExtensionsTest, ScalesSolvesAndTransposes) {
    auto me = matrixOf({{2, -4}, {0, 0}});
    {
        Melder_warningOff quiet;
        ASSERT_TRUE(Matrix_scale(*me, MatrixScaling::perRow));
    }
    // Row 1 is divided by its largest absolute value, 4, so 2 becomes 0.5 and -4 becomes -1; a row
    // of zeros stays zero.
    EXPECT_EQ(me->z[1][1], 0.5f);
    EXPECT_EQ(me->z[1][2], -1.0f);
    EXPECT_EQ(me->z[2][1], 0.0f);
    EXPECT_FALSE(Matrix_scale(*me, static_cast<MatrixScaling>(4)));  // a code from nowhere
    takeError();

    // The last column is the right-hand side: x + y = 3 and x - y = 1 give x = 2 and y = 1. A
    // matrix of one column leaves no unknowns and is refused.
    auto solution = Matrix_solveEquation(*matrixOf({{1, 1, 3}, {1, -1, 1}}), 0.0);
    ASSERT_TRUE(solution);
    ASSERT_EQ(solution->nx, 2);
    EXPECT_NEAR(solution->z[1][1], 2.0, 1e-6);
    EXPECT_NEAR(solution->z[1][2], 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(solution->xmax, 2.5);
    EXPECT_FALSE(Matrix_solveEquation(*matrixOf({{1}, {2}}), 0.0));
    EXPECT_EQ(takeError(), "Matrix_solveEquation: there must be at least 2 columns in the matrix.\n");

    auto wide = Matrix_create(0.0, 3.0, 3, 1.0, 0.5, 10.0, 30.0, 2, 10.0, 15.0);
    wide->z[2][3] = 7.0f;
    auto transposed = Matrix_transpose(*wide);
    ASSERT_TRUE(transposed);
    EXPECT_EQ(transposed->nx, 2);
    EXPECT_EQ(transposed->ny, 3);
    EXPECT_DOUBLE_EQ(transposed->x1, 15.0);
    EXPECT_DOUBLE_EQ(transposed->ymax, 3.0);
    EXPECT_EQ(transposed->z[3][2], 7.0f);
}

TEST_F(MatrixExtensionsTest, TheLargestValueOfAnAutomaticRangeIsCounted) {
    auto me = matrixOf({{1, 2, 3, 4}});
    BarCatcher g;
    ASSERT_TRUE(Matrix_drawDistribution(*me, g, 0, 0, 0, 0, 0, 0, 4, 0, 0, true, false));
    // Cumulative fractions: each of the 4 values adds 1/4 in its own bin.
    EXPECT_EQ(g.tops, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    g.tops.clear();
    ASSERT_TRUE(Matrix_drawDistribution(*me, g, 0, 0, 0, 0, 0, 0, 4, 0, 0, false, false));
    EXPECT_EQ(g.tops, (std::vector<double>{1, 1, 1, 1}));  // one value in each bin, the last included
    g.tops.clear();
    ASSERT_TRUE(Matrix_drawDistribution(*me, g, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, false));
    EXPECT_TRUE(g.tops.empty());
}

TEST_F(MatrixExtensionsTest, ADistributionHasAtMostAHundredThousandBinsAndCountsOnlyValuesInItsRange) {
    const float inf = INFINITY, nan = NAN;
    auto me = matrixOf({{1, 2, 3, 4, nan, inf, -inf, 1e38f, -1e38f}});
    BarCatcher g;
    ASSERT_TRUE(Matrix_drawDistribution(*me, g, 0, 0, 0, 0, 0.5, 4.5, 4, 0, 0, false, false));
    EXPECT_EQ(g.tops, (std::vector<double>{1, 1, 1, 1}));  // the values beyond the range in no bin
    g.tops.clear();
    ASSERT_TRUE(Matrix_drawDistribution(*me, g, 0, 0, 0, 0, -1e308, 1e308, 2, 0, 0, false, false));
    EXPECT_EQ(g.tops, std::vector<double>{6});  // bins wider than the largest real: every finite value in the first
    g.tops.clear();
    ASSERT_TRUE(Matrix_drawDistribution(*me, g, 0, 0, 0, 0, 0.5, 4.5, Matrix_maximumNumberOfBins, 0, 0, true, false));
    // The value 1 lies (1 - 0.5) / 4 = 1/8 into the range, so the first 12500 cumulative bins are
    // still empty and draw no bar.
    EXPECT_NEAR(static_cast<double>(g.tops.size()), 100000 * 7 / 8, 1.0);  // from the bin of the first value on
    // Besides the first count over the limit, these include 2147483648, which would turn negative
    // if narrowed to a 32-bit int before the check.
    for (long numberOfBins : {Matrix_maximumNumberOfBins + 1, 2147483648L, NUMlargestIndex}) {
        g.tops.clear();
        EXPECT_FALSE(Matrix_drawDistribution(*me, g, 0, 0, 0, 0, 0, 0, numberOfBins, 0, 0, false, true));
        EXPECT_EQ(takeError(), "The number of bins must be at most 100000.\n");
        EXPECT_TRUE(g.tops.empty());
    }
}

TEST_F(MatrixExtensionsTest, ASliceBeforeTheFirstColumnShowsTheFirst) {
    // Columns at x = 1 and 2 in a domain 0..3, as a filter bank's frames in a longer sound.
    auto me = Matrix_create(0.0, 3.0, 2, 1.0, 1.0, 0.0, 3.0, 3, 1.0, 1.0);
    for (long i = 1; i <= 3; i++) {
        me->z[i][1] = static_cast<float>(i);
        me->z[i][2] = static_cast<float>(10 * i);
    }
    // 0.1 lies before the first column and 2.9 nearer to a third one that does not exist; both are
    // in the domain, so the closest real column is drawn, 1 to 3 or 10 to 30. Beyond the domain,
    // at 3.5, nothing is drawn.
    for (double x : {0.1, 2.9}) {
        DrawingCatcher g;
        Matrix_drawSliceY(*me, g, x, 0, 0, 0, 0);
        ASSERT_EQ(g.polylines.size(), 1u) << x;
        const double scale = x < 1.0 ? 1.0 : 10.0;
        EXPECT_NEAR(g.polylines[0].front().second, scale, 0.01 * scale);
        EXPECT_NEAR(g.polylines[0].back().second, 3 * scale, 0.01 * scale);
    }
    DrawingCatcher outside;
    Matrix_drawSliceY(*me, outside, 3.5, 0, 0, 0, 0);
    EXPECT_TRUE(outside.polylines.empty());
}

TEST_F(MatrixExtensionsTest, PolygonsMoveTurnAndMirror) {
    auto me = Polygon_create(2);
    me->x[1] = 1.0f;
    me->x[2] = 2.0f;
    me->y[2] = 1.0f;
    Polygon_rotate(*me, NUMpi / 2, 0.0, 0.0);
    EXPECT_NEAR(me->x[1], 0.0, 1e-6);
    EXPECT_NEAR(me->y[1], 1.0, 1e-6);
    Polygon_rotate(*me, NUMpi, 1.0, 1.0);  // (0, 1) about (1, 1) goes to (2, 1)
    EXPECT_NEAR(me->x[1], 2.0, 1e-6);
    EXPECT_NEAR(me->y[1], 1.0, 1e-6);
    // The first point goes from (2, 1) to (0, 2), then to (0, 4) by scaling, and to (0, -4) by the
    // reversal.
    Polygon_translate(*me, -2.0, 1.0);
    Polygon_scale(*me, 3.0, 2.0);
    Polygon_reverseY(*me);
    EXPECT_NEAR(me->x[1], 0.0, 1e-6);
    EXPECT_NEAR(me->y[1], -4.0, 1e-6);

    DrawingCatcher g;
    Polygon_Categories_draw(*me, *categoriesOf({"a"}), g, 0, 0, 0, 0, true);  // sizes differ
    EXPECT_TRUE(g.polylines.empty());
}

TEST_F(MatrixExtensionsTest, ExcitationsOfUnequalLengthAreRefused) {
    auto me = Excitations_create();
    for (long n : {3, 3, 3, 3}) {
        auto item = Excitation_create(1.0, n);
        for (long j = 1; j <= n; j++)
            item->z[1][j] = static_cast<float>(me->size() * 10 + j);
        (void)Collection_addItem(*me, std::move(item));
    }
    auto pattern = Excitations_to_Pattern(*me, 2);
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->ny, 2);
    EXPECT_EQ(pattern->nx, 6);
    // Value j of item k is 10 (k - 1) + j, because size() is read before the item is added; column
    // 4 is thus the first value of item 4, 31.
    EXPECT_EQ(pattern->z[2][4], 31.0f);  // row 2 is items 3 and 4
    EXPECT_FALSE(Excitations_to_Pattern(*me, 3));
    EXPECT_EQ(takeError(), "Excitations_to_Pattern:number of rows is not a multiple of join.\n");
    auto table = Excitations_to_TableOfReal(*me);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->data[4][3], 33.0);

    (void)Collection_addItem(*me, Excitation_create(1.0, 2));
    // With a join of 1 the five items pass the multiple rule, so the refusal comes from the
    // unequal length.
    EXPECT_FALSE(Excitations_to_Pattern(*me, 1));
    EXPECT_NE(takeError().find("excitation 5 has 2 bands"), std::string::npos);
    EXPECT_FALSE(Excitations_to_TableOfReal(*me));
    takeError();
    EXPECT_FALSE(Excitations_to_TableOfReal(*Excitations_create()));
    takeError();
    // An index past the last item gives an empty result without leaving an error message.
    EXPECT_FALSE(Excitations_getItem(*me, 6));
    EXPECT_EQ(Melder_getError(), "");
}

}  // namespace
