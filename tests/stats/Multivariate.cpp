/*
 * Runs the multivariate routines on tables whose answers are known and compares the results with
 * reference numbers, closed forms, or the input rebuilt from its own decomposition. The helpers at
 * the top build 1-based tables from literal rows and compare numbers relative to their size or
 * vectors up to their sign. Tests that expect a refusal check for a null or false result and then
 * look at the pending message through takeError, so a message left over from one step would
 * disturb the next. Classes are registered once for the whole suite, before the tests that write
 * objects to files and read them back.
 */
#include "StatsTest.h"
#include "annotation/table/TableOfRealOperations.h"
#include "stats/decomposition/SVD.h"
#include "stats/multivariate/CCA.h"
#include "stats/multivariate/CovarianceTests.h"
#include "stats/multivariate/Discriminant.h"
#include "stats/multivariate/EigenProjections.h"
#include "stats/multivariate/PCA.h"
#include "stats/tables/IrisData.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"
#include "sys/melder/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The column count comes from the first row, so the list must hold at least one row. Row and
// column labels are left as the new table has them; tests that need groups set them afterwards.
Owned<TableOfReal> tableOf(std::initializer_list<std::initializer_list<double>> rows) {
    auto me = TableOfReal_create(std::ssize(rows), std::ssize(*rows.begin()));
    me->data = Array2D<double>::of(rows);
    return me;
}

// A random table and a second one of the same width, with what numpy 1.24 and scipy computed of them
// (numpy.cov, numpy.corrcoef, scipy.stats.spearmanr, numpy.linalg.svd, scipy.linalg.eigh(AᵀA, BᵀB)).
Owned<TableOfReal> randomTable() {
    // Six observations of three variables. Each call builds a new table, so a test may overwrite
    // cells in its own without affecting another test.
    return tableOf({{0.012, 2.987, -2.741},
                    {-8.906, -4.547, -9.916},
                    {0.601, 13.402, -4.922},
                    {-6.205, 4.898, 3.569},
                    {1.054, -9.305, -0.293},
                    {6.953, -13.442, -4.576}});
}
Owned<TableOfReal> secondRandomTable() {
    // Five rows against the six of randomTable. The generalised eigenproblem needs equal widths
    // but not equal heights, because AᵀA and BᵀB are both 3 by 3.
    return tableOf({{-19.012, -12.895, -18.417},
                    {-2.351, -12.674, 2.713},
                    {1.568, -1.869, -25.168},
                    {-5.387, -0.485, 1.133},
                    {-15.301, -4.778, -9.785}});
}
// The reference arrays count from 0 while table cells count from 1, hence the index shifts by one
// in the tests. These are covariances with divisor N − 1 = 5.
constexpr double randomCovariance[3][3] = {{32.122630166667, -18.314866166667, 2.1251111},
                                           {-18.314866166667, 98.891553366667, 6.7505869},
                                           {2.1251111, 6.7505869, 20.8853667}};
// Consistent with the covariances above: −18.3149 / √(32.1226 · 98.8916) = −0.32495 for the first
// pair.
constexpr double randomCorrelation[3] = {-0.324951541328, 0.082045551468, 0.14853913156};  // [1][2], [1][3], [2][3]
// Same order of pairs as above. Columns 1 and 2 have ranks 3, 1, 4, 2, 5, 6 and 4, 3, 6, 5, 2, 1;
// the squared rank differences add up to 52, which gives 1 − 6 · 52 / (6 · 35) = −0.4857.
constexpr double randomSpearman[3] = {-0.485714285714, 0.142857142857, 0.028571428571};
// These belong to the table as it stands, without subtracting column means: their squares add up
// to 831.94, the sum of the squared cells.
constexpr double randomSingularValues[3] = {22.94230738005, 13.977795031821, 10.49802320095};
constexpr double randomPcaEigenvalues[3] = {104.021053571952, 29.042586334571, 18.83591032681};
constexpr double randomGeneralisedEigenvalues[3] = {4.055418653662, 0.267967477424, 0.136462903706};

// The allowance grows with the size of the expected value: 1e-6 of 32.12 is about 3.2e-5. An
// expected value of 0 leaves no allowance at all, so use EXPECT_NEAR directly for zeros.
void expectRelative(double actual, double expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << expected;
}

/// Equal up to the sign of the whole vector.
void expectDirection(ArrayView<const double> actual, std::vector<double> expected, double tolerance) {
    // The first component decides the sign, so it should be clearly larger than the rounding
    // error. An actual (−0.2, 0.5) against an expected (0.2, −0.5) has the product −0.04 and is
    // flipped before comparing; a product of zero leaves the vector as it is.
    const double sign = actual[1] * expected[0] < 0.0 ? -1.0 : 1.0;
    // The loop follows the length of the actual vector, so the expected one must have at least as
    // many components.
    for (long k = 1; k <= actual.size(); k++)
        EXPECT_NEAR(sign * actual[k], expected[static_cast<size_t>(k - 1)], tolerance) << k;
}

class MultivariateTest : public StatsTest {
protected:
    // This hides the base class's function of the same name, so the base setup has to be called
    // explicitly. GoogleTest runs it once, before the first test of the suite.
    static void SetUpTestSuite() {
        StatsTest::SetUpTestSuite();
        // A file names its object by class, as in Object class = "PCA", so the classes that the
        // file tests read back are made known by name here. Add a class to this list when a test
        // starts to read it from a file.
        Thing_recognizeClassesByName({&classSVD, &classGSVD, &classEigen, &classSSCP, &classCovariance,
                                      &classCorrelation, &classSSCPs, &classPCA, &classDiscriminant, &classCCA,
                                      &classConfiguration});
    }
};

// Three kinds of input: a table with more rows than columns, one with fewer, and one with an
// undefined cell.
TEST_F(MultivariateTest, SingularValueDecompositionsAgreeWithNumpyAndReproduceTheMatrix) {
    auto table = randomTable();
    auto svd = TableOfReal_to_SVD(*table);
    ASSERT_TRUE(svd) << takeError();
    for (long k = 1; k <= 3; k++)
        expectRelative(svd->d[k], randomSingularValues[k - 1]);
    // The range from 1 to 0 takes in all the singular values: the whole table comes back to within
    // 1e-12, which a partial sum would not give.
    auto synthesis = SVD_to_TableOfReal(*svd, 1, 0);
    ASSERT_TRUE(synthesis);
    for (long i = 1; i <= 6; i++)
        for (long j = 1; j <= 3; j++)
            EXPECT_NEAR(synthesis->data[i][j], table->data[i][j], 1e-12);
    // A range that ends before it starts is refused, unlike the end value 0 above.
    EXPECT_FALSE(SVD_to_TableOfReal(*svd, 2, 1));
    EXPECT_NE(takeError().find("SVD_synthesize: indices must be in range [1, 3]."), std::string::npos);

    // Fewer rows than columns: a complete decomposition with a zero last singular value and an orthonormal v.
    auto wide = tableOf({{1.0, 2.0, 3.0}, {4.0, 5.0, 7.0}});
    // Two rows of three columns have rank 2 at most, so the third singular value must be zero, and
    // the test asks for exactly 0.0 and not for a small remainder of rounding.
    auto svdOfWide = TableOfReal_to_SVD(*wide);
    ASSERT_TRUE(svdOfWide) << takeError();
    EXPECT_EQ(svdOfWide->d[3], 0.0);
    auto back = SVD_to_TableOfReal(*svdOfWide, 1, 3);
    for (long j = 1; j <= 3; j++)
        EXPECT_NEAR(back->data[2][j], wide->data[2][j], 1e-12);
    // Takes the inner product of each pair of columns of v: 1 for a column with itself, 0 for two
    // different ones. Rebuilding the table says nothing about the third column, because its
    // singular value is 0; this check does.
    for (long a = 1; a <= 3; a++)
        for (long b = 1; b <= 3; b++) {
            double inner = 0.0;
            for (long k = 1; k <= 3; k++)
                inner += svdOfWide->v[k][a] * svdOfWide->v[k][b];
            EXPECT_NEAR(inner, a == b ? 1.0 : 0.0, 1e-12);
        }

    // One undefined cell is enough for a refusal with a message. It comes last because it spoils
    // the table that the checks above compare with.
    table->data[2][2] = NUMundefined;
    EXPECT_FALSE(TableOfReal_to_SVD(*table));
    EXPECT_NE(takeError(), "");
}

TEST_F(MultivariateTest, TallMatricesWithoutLeftVectorsKeepTheirSingularValuesAndRightVectors) {
    // Over N rows the columns a cos (2πi/N), b sin (2πi/N) and c (-1)^i are orthogonal with norms a √(N/2), b √(N/2)
    // and c √N; turned by the rotation V they keep these singular values, with V's columns as right vectors. N is no
    // multiple of the blocks in which many rows are reduced.
    const long N = 30000;
    // The scales give the singular values 3 √15000 = 367.42, 1.5 √15000 = 183.71 and 0.5 √30000 =
    // 86.60. They descend, so that expected[k − 1] belongs to d[k]; keep that order when changing
    // them.
    const double a = 3.0, b = 1.5, c = 0.5;
    // The columns are orthonormal: the first has squared length 4/9 + 4/9 + 1/9 = 1, and its
    // product with the second is −4/9 + 2/9 + 2/9 = 0. No first component is near zero, which
    // expectDirection needs to settle the sign.
    const double V[3][3] = {
        {2.0 / 3.0, -2.0 / 3.0, 1.0 / 3.0}, {2.0 / 3.0, 1.0 / 3.0, -2.0 / 3.0}, {1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0}};
    // The matrix to decompose is put into u of an empty decomposition, and SVD_compute then works
    // on that object itself.
    auto svd = SVD_create(N, 3);
    ASSERT_TRUE(svd);
    for (long i = 1; i <= N; i++) {
        const double angle = 2.0 * NUMpi * static_cast<double>(i) / N;
        const double column[3] = {a * std::cos(angle), b * std::sin(angle), i % 2 == 0 ? c : -c};
        for (long j = 1; j <= 3; j++)
            svd->u[i][j] = column[0] * V[j - 1][0] + column[1] * V[j - 1][1] + column[2] * V[j - 1][2];
    }
    // The copy must be taken before either computation, so that both start from the same matrix.
    auto full = Data_copy(*svd);
    // The flag says whether left vectors are wanted. Both ways have to give the same singular
    // values to within 1e-12 of their size.
    ASSERT_TRUE(SVD_compute(*svd, false)) << takeError();
    ASSERT_TRUE(SVD_compute(*full, true)) << takeError();
    const double expected[3] = {a * std::sqrt(N / 2.0), b * std::sqrt(N / 2.0), c * std::sqrt(static_cast<double>(N))};
    for (long k = 1; k <= 3; k++) {
        expectRelative(svd->d[k], expected[k - 1], 1e-12);
        expectRelative(full->d[k], expected[k - 1], 1e-12);
        std::vector<double> direction{V[0][k - 1], V[1][k - 1], V[2][k - 1]};
        // Right vectors stand in the columns of v, so each is gathered into an array of its own
        // before it can be compared as a vector.
        Array<double> vk(3);
        for (long j = 1; j <= 3; j++)
            vk[j] = svd->v[j][k];
        expectDirection(vk, direction, 1e-12);
    }
}

TEST_F(MultivariateTest, CovarianceCorrelationAndRankCorrelationAgreeWithNumpyAndScipy) {
    auto table = randomTable();
    auto covariance = TableOfReal_to_Covariance(*table);
    auto correlation = TableOfReal_to_Correlation(*table);
    auto spearman = TableOfReal_to_Correlation_rank(*table);
    ASSERT_TRUE(covariance && correlation && spearman) << takeError();
    for (long i = 1; i <= 3; i++)
        for (long j = 1; j <= 3; j++)
            expectRelative(covariance->data[i][j], randomCovariance[i - 1][j - 1]);
    // The correlation is read at [row][column] and the rank correlation at [column][row], so one
    // list of pairs covers the upper triangle of the first matrix and the lower triangle of the
    // second.
    const long pairs[3][2] = {{1, 2}, {1, 3}, {2, 3}};
    for (long k = 0; k < 3; k++) {
        expectRelative(correlation->data[pairs[k][0]][pairs[k][1]], randomCorrelation[k]);
        expectRelative(spearman->data[pairs[k][1]][pairs[k][0]], randomSpearman[k]);
    }
    EXPECT_EQ(covariance->numberOfObservations, 6.0);
    EXPECT_NEAR(covariance->centroid[1], TableOfReal_getColumnMean(*table, 1), 1e-12);

    // The worked example: rows (1, 2), (2, 4), (3, 6).
    auto line = tableOf({{1.0, 2.0}, {2.0, 4.0}, {3.0, 6.0}});
    // The column means are 2 and 4, which leaves the deviations (−1, −2), (0, 0) and (1, 2). Their
    // sums of squares and products are 2, 4 and 8, not divided by the number of rows.
    auto sscp = TableOfReal_to_SSCP(*line, 0, 0, 0, 0);
    ASSERT_TRUE(sscp);
    EXPECT_NEAR(sscp->data[1][1], 2.0, 1e-12);
    EXPECT_NEAR(sscp->data[1][2], 4.0, 1e-12);
    EXPECT_NEAR(sscp->data[2][2], 8.0, 1e-12);
    EXPECT_DOUBLE_EQ(sscp->centroid[2], 4.0);
    // Normalising gives 4 / √(2 · 8) = 1, as the second column is twice the first.
    auto unitCorrelation = SSCP_to_Correlation(*sscp);
    EXPECT_NEAR(unitCorrelation->data[1][2], 1.0, 1e-12);
}

TEST_F(MultivariateTest, SSCPsByLabelSkipUniqueRowsAndSumWithWeightedCentroids) {
    // Rows 1 and 3 share the label "a" and have the mean (1 + 3) / 2 = 2. "b" and "c" occur once
    // each and form no group, so one group remains.
    auto table = tableOf({{1.0}, {5.0}, {3.0}, {9.0}});
    table->rowLabels[1] = "a";
    table->rowLabels[2] = "b";
    table->rowLabels[3] = "a";
    table->rowLabels[4] = "c";
    // Held until the end of the test, so warnings stay off for the calls that skip unique rows.
    const Melder_warningOff quiet;
    auto groups = TableOfReal_to_SSCPs_byLabel(*table);
    ASSERT_TRUE(groups) << takeError();
    ASSERT_EQ(groups->size(), 1);
    EXPECT_EQ(groups->at(1).name, std::string("a"));
    EXPECT_EQ(groups->at(1).centroid[1], 2.0);

    // With no label occurring twice there is nothing to group, and the call fails instead of
    // giving an empty collection.
    auto unique = tableOf({{1.0}, {2.0}});
    unique->rowLabels[1] = "x";
    unique->rowLabels[2] = "y";
    EXPECT_FALSE(TableOfReal_to_SSCPs_byLabel(*unique));
    EXPECT_NE(takeError().find("2 row labels out of 2 are unique"), std::string::npos);

    // The centroid of the sum is weighted by the numbers of observations: (3 · 2 + 1 · 0) / 4 =
    // 1.5. The second centroid is left at its initial zero; an unweighted mean would give 1.
    auto first = SSCP_create(1), second = SSCP_create(1);
    first->centroid[1] = 2.0;
    first->numberOfObservations = 3.0;
    second->numberOfObservations = 1.0;
    SSCPs both;
    // The collection takes over both objects, so first and second are empty from here on.
    Collection_addItem(both, std::move(first));
    Collection_addItem(both, std::move(second));
    auto sum = SSCPs_sum(both);
    EXPECT_EQ(sum->centroid[1], 1.5);
    EXPECT_EQ(sum->numberOfObservations, 4.0);
}

TEST_F(MultivariateTest, ATableCommandThatChangesTheRowsKeepsTheCentroidInStepAndNoComputationTakesTheResult) {
    // An identity matrix with the centroid (1, 2, 3), whose distinct values show where each entry
    // goes when rows are inserted or removed.
    auto covariance = Covariance_create(3);
    for (long i = 1; i <= 3; i++)
        covariance->data[i][i] = 1.0, covariance->centroid[i] = double(i);
    // The new row 2 gets a centroid entry of 0 and the later entries move up one place: (1, 2, 3)
    // becomes (1, 0, 2, 3).
    ASSERT_TRUE(TableOfReal_insertRow(*covariance, 2));
    ASSERT_EQ(covariance->centroid.size(), 4);
    EXPECT_EQ(covariance->centroid[1], 1.0);
    EXPECT_EQ(covariance->centroid[2], 0.0);
    EXPECT_EQ(covariance->centroid[3], 2.0);
    EXPECT_FALSE(SSCP_checkSquare(*covariance, "test"));  // 4 by 3: refused, not read past its end
    // The refusal above leaves a message pending; it is dropped so that the later checks see their
    // own.
    Melder_clearError();
    // Saved so, it is not read back in any form, whichever of the three classes it is.
    using Writer = bool (*)(Data &, const MelderFile &);
    auto table = randomTable();
    // Covariance and correlation tables are kept through their base class, so one loop can treat
    // all three kinds alike.
    std::vector<Owned<SSCP>> tables;
    tables.push_back(TableOfReal_to_SSCP(*table, 0, 0, 0, 0));
    tables.push_back(TableOfReal_to_Covariance(*table));
    tables.push_back(TableOfReal_to_Correlation(*table));
    for (const Owned<SSCP> &sscp : tables) {
        ASSERT_TRUE(sscp && TableOfReal_insertRow(*sscp, 2)) << takeError();
        // Writing succeeds even though the table is 4 by 3; the refusal comes on reading. Each
        // pass reuses the same path and reads the file before the next pass writes it again.
        for (Writer write :
             {Writer(Data_writeToTextFile), Writer(Data_writeToShortTextFile), Writer(Data_writeToBinaryFile)}) {
            const MelderFile file{folder / "not square"};
            ASSERT_TRUE(write(*sscp, file)) << takeError();
            EXPECT_FALSE(Data_readFromFile(file)) << sscp->classRecord().className;
            EXPECT_NE(takeError().find("must be square"), std::string::npos);
        }
    }
    // Removing row 1 takes the first entry with it, so (1, 0, 2, 3) becomes (0, 2, 3). The table
    // is 3 by 3 again and passes the check that refused it before.
    ASSERT_TRUE(TableOfReal_removeRow(*covariance, 1));
    ASSERT_EQ(covariance->centroid.size(), 3);
    EXPECT_EQ(covariance->centroid[1], 0.0);
    EXPECT_EQ(covariance->centroid[3], 3.0);
    EXPECT_TRUE(SSCP_checkSquare(*covariance, "test"));
}

TEST_F(MultivariateTest, PrincipalComponentsOfIrisAndOfARandomTableAgreeWithNumpy) {
    auto pca = TableOfReal_to_PCA(*TableOfReal_createIrisExample());
    ASSERT_TRUE(pca) << takeError();
    ASSERT_EQ(pca->numberOfEigenvalues, 4);
    // Given to six decimals, hence the absolute tolerance of half a unit in the last one.
    const double iris[4] = {4.228242, 0.242671, 0.078210, 0.023835};
    for (long k = 1; k <= 4; k++)
        EXPECT_NEAR(pca->eigenvalues[k], iris[k - 1], 5e-7);

    auto random = TableOfReal_to_PCA(*randomTable());
    for (long k = 1; k <= 3; k++)
        expectRelative(random->eigenvalues[k], randomPcaEigenvalues[k - 1]);
    // Reconstructing all scores gives the table back.
    auto table = randomTable();
    // The number 0 asks for all components. Three orthogonal directions span the whole space of
    // three columns, so no part of the table is lost on the way back.
    auto scores = PCA_and_TableOfReal_to_Configuration(*random, *table, 0);
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->columnLabels[2], std::string("pc2"));
    auto back = PCA_and_Configuration_to_TableOfReal(*random, *scores);
    for (long i = 1; i <= 6; i++)
        for (long j = 1; j <= 3; j++)
            EXPECT_NEAR(back->data[i][j], table->data[i][j], 1e-10);

    // A zero column gives one component fewer; one row and all zeros are refused.
    auto withZeros = tableOf({{1.0, 0.0, 2.0}, {3.0, 0.0, 1.0}, {2.0, 0.0, 5.0}});
    auto fewer = TableOfReal_to_PCA(*withZeros);
    ASSERT_TRUE(fewer);
    EXPECT_EQ(fewer->numberOfEigenvalues, 2);
    // A single row has no variance to analyse and gets a message different from that of a table of
    // zeros.
    EXPECT_FALSE(TableOfReal_to_PCA(*tableOf({{1.0, 2.0}})));
    EXPECT_NE(takeError().find("not enough data"), std::string::npos);
    EXPECT_FALSE(TableOfReal_to_PCA(*tableOf({{0.0, 0.0}, {0.0, 0.0}})));
    EXPECT_NE(takeError().find("All values in your table are zero."), std::string::npos);
}

TEST_F(MultivariateTest, PrincipalComponentsOfManyRowsKeepTheSmallVariancesOfNearlyDependentColumns) {
    // Over N rows the columns cos (2πki/N) and sin (2πki/N), k = 1, 2, ..., are orthogonal with mean 0 and squared
    // length N/2; scaled by s and turned by the reflection V = I − 2uuᵀ/uᵀu (u = 1, 2, ..., p), and moved by a mean,
    // they have the variances s² N/2 / (N − 1) along the columns of V. The second table's condition number is 1e10, so
    // that the cross products would lose its smallest variance entirely. The third spans one dimension fewer: the
    // rounding of its cells leaves a last singular value above machine precision times the number of columns, but
    // below machine precision times the number of rows, which is what counts as zero.
    struct Case {
        // Number of rows; the number of columns is the length of s.
        long N;
        // Scale of each direction, in descending order so that the k-th eigenvalue belongs to the
        // k-th scale. A last scale of exactly 0 marks a direction that must not be counted.
        std::vector<double> s;
        // The second tolerance applies to the eigenvalue of the last column, the first to the
        // other eigenvalues and to the directions.
        double tolerance, smallestTolerance;
    };
    std::vector<double> bySteps;  // 40, 39, ..., 1
    for (long k = 40; k >= 1; k--)
        bySteps.push_back(static_cast<double>(k));
    // In the second case the scales run from 10 to 1e-9. Squared, that ratio is 1e20, more than
    // the roughly 16 digits of a double can hold side by side, so the smallest variance survives
    // if the table itself is decomposed. It is still the least accurate value, hence 1e-5.
    for (const Case &c :
         {Case{2000, bySteps, 1e-12, 1e-12}, Case{8000, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1e-9}, 1e-12, 1e-5},
          Case{8000, {10, 9, 8, 7, 6, 5, 4, 3, 2, 0}, 1e-12, 1e-12}}) {
        const long p = std::ssize(c.s);
        Array2D<double> V(p, p);
        // The sum of the squares 1 to p², which is uᵀu. For p = 10 it is 10 · 11 · 21 / 6 = 385,
        // so V[1][1] = 1 − 2/385.
        const double uu = static_cast<double>(p * (p + 1) * (2 * p + 1) / 6);
        for (long i = 1; i <= p; i++)
            for (long j = 1; j <= p; j++)
                V[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * static_cast<double>(i * j) / uu;
        auto table = TableOfReal_create(c.N, p);
        for (long i = 1; i <= c.N; i++)
            for (long j = 1; j <= p; j++) {
                // The mean of column j, from 6 upwards. It has to be removed by the analysis, as
                // it is large beside the smallest scale.
                double cell = 5.0 + static_cast<double>(j);
                for (long k = 1; k <= p; k++) {
                    // The integer division gives each pair of k one frequency: k = 1 and 2 share
                    // frequency 1, k = 3 and 4 share 2. Odd k takes the cosine and even k the
                    // sine, so the columns stay orthogonal. With p = 40 the highest frequency is
                    // 20, far below N/2.
                    const double angle = 2.0 * NUMpi * static_cast<double>(((k + 1) / 2) * (i - 1)) / c.N;
                    cell +=
                        (k % 2 == 1 ? std::cos(angle) : std::sin(angle)) * c.s[static_cast<size_t>(k - 1)] * V[j][k];
                }
                table->data[i][j] = cell;
            }
        auto pca = TableOfReal_to_PCA(*table);
        ASSERT_TRUE(pca) << takeError();
        // The direction with scale 0 holds nothing but rounding and must be left out, so 9 of the
        // 10 components are expected in the third case.
        const long expectedNumber = c.s.back() == 0.0 ? p - 1 : p;
        ASSERT_EQ(pca->numberOfEigenvalues, expectedNumber) << c.N;
        for (long k = 1; k <= expectedNumber; k++) {
            // For s = 10 and N = 8000 this is 100 · 4000 / 7999 = 50.006.
            const double variance = c.s[static_cast<size_t>(k - 1)] * c.s[static_cast<size_t>(k - 1)] * (c.N / 2.0) /
                                    static_cast<double>(c.N - 1);
            expectRelative(pca->eigenvalues[k], variance, k == p ? c.smallestTolerance : c.tolerance);
            std::vector<double> direction(static_cast<size_t>(p));
            for (long j = 1; j <= p; j++)
                direction[static_cast<size_t>(j - 1)] = V[j][k];
            // Here an eigenvector is a row, eigenvectors[k], while V holds the directions in its
            // columns. The smallest first components, such as −4/22140 for p = 40 and k = 2, are
            // still far above rounding, so the sign is settled.
            expectDirection(pca->eigenvectors[k], direction, c.tolerance);
        }
    }
}

TEST_F(MultivariateTest, PrincipalComponentsRefuseOnlyTablesWhoseCellsAreAllZero) {
    // The smallest positive double and a small negative number. The squares of both underflow to
    // 0, so a test for an empty table that sums squares would take these for tables of zeros.
    for (const double tiny : {0x1p-1074, -0x1p-1000}) {
        auto pca = TableOfReal_to_PCA(*tableOf({{0.0, tiny}, {0.0, 0.0}}));
        ASSERT_TRUE(pca) << tiny << takeError();
        EXPECT_EQ(pca->numberOfEigenvalues, 1);
    }
}

TEST_F(MultivariateTest, EqualityOfEigenvaluesReadsNoEigenvalueZero) {
    auto pca = TableOfReal_to_PCA(*TableOfReal_createIrisExample());
    // All four eigenvalues are tested together: (4 − 1)(4 + 2) / 2 = 9 degrees of freedom.
    // Starting at 0 has to give the same result as starting at 1, since eigenvalues count from 1.
    const auto whole = PCA_getEqualityOfEigenvalues(*pca, 1, 4, false);
    const auto fromZero = PCA_getEqualityOfEigenvalues(*pca, 0, 4, false);
    EXPECT_EQ(fromZero.chiSquare, whole.chiSquare);
    EXPECT_EQ(whole.numberOfDegreesOfFreedom, 9.0);
    // One eigenvalue is trivially equal to itself, so the statistic is 0 and the probability 1.
    const auto single = PCA_getEqualityOfEigenvalues(*pca, 2, 2, false);
    EXPECT_EQ(single.probability, 1.0);
    EXPECT_EQ(single.chiSquare, 0.0);
}

TEST_F(MultivariateTest, DiscriminantOfIrisHasScipysEigenvaluesAndDirectionsAndMissesThreeRows) {
    auto iris = TableOfReal_createIrisExample();
    auto discriminant = TableOfReal_to_Discriminant(*iris);
    ASSERT_TRUE(discriminant) << takeError();
    EXPECT_EQ(discriminant->numberOfGroups, 3);
    // Three groups in four variables are separated by at most min(3 − 1, 4) = 2 functions.
    EXPECT_EQ(Discriminant_getNumberOfFunctions(*discriminant), 2);
    EXPECT_NEAR(discriminant->eigenvalues[1], 32.19193, 5e-5);
    EXPECT_NEAR(discriminant->eigenvalues[2], 0.285391, 5e-7);
    expectDirection(discriminant->eigenvectors[1], {0.208742, 0.386204, -0.554012, -0.707350}, 5e-6);
    expectDirection(discriminant->eigenvectors[2], {0.006532, 0.586611, -0.252562, 0.769453}, 5e-6);
    EXPECT_EQ(discriminant->aprioriProbabilities[2], 1.0 / 3.0);
    EXPECT_EQ(discriminant->costs[2][2], 0.0);
    // Both functions are left out, and the product over no eigenvalues is 1.
    EXPECT_EQ(Discriminant_getWilksLambda(*discriminant, 2), 1.0);
    // Bartlett's chi-square −(N − 1 − (p + g) / 2) ln Λ of these eigenvalues: 145.5 ln (1 + λ₂) for the second
    // function alone, with the probability of 3 degrees of freedom in closed form.
    const Discriminant_Test second = Discriminant_getPartialDiscriminationProbability(*discriminant, 1);
    EXPECT_NEAR(second.chiSquare, 36.52965954786554, 1e-4);
    EXPECT_EQ(second.numberOfDegreesOfFreedom, 3.0);
    EXPECT_NEAR(second.probability, 5.786063733740233e-08, 1e-11);
    EXPECT_NEAR(Discriminant_getPartialDiscriminationProbability(*discriminant, 0).chiSquare, 546.115295177441, 1e-3);

    auto posteriors = Discriminant_and_TableOfReal_to_ClassificationTable(*discriminant, *iris, true, true);
    ASSERT_TRUE(posteriors) << takeError();
    std::vector<long> missed;
    for (long i = 1; i <= 150; i++) {
        // The comparison further down is strict, so when two probabilities are equal the lower
        // column is kept.
        long best = 1;
        double sum = 0.0;
        for (long k = 1; k <= 3; k++) {
            sum += posteriors->data[i][k];
            if (posteriors->data[i][k] > posteriors->data[i][best])
                best = k;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
        // The columns of the result are labelled with the group names, so the label of the best
        // column is the predicted group.
        if (posteriors->columnLabels[best] != iris->rowLabels[i])
            missed.push_back(i);
    }
    EXPECT_EQ(missed, (std::vector<long>{71, 84, 134}));

    const auto box = SSCPs_getHomogeneityOfCovariances_box(*discriminant->groups);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->statistic, 140.943, 5e-4);
    // Four variables and three groups give 4 · 5 · (3 − 1) / 2 = 20.
    EXPECT_EQ(box->numberOfDegreesOfFreedom, 20.0);
}

TEST_F(MultivariateTest, DiscriminantRefusesWhatItCannotAnalyse) {
    auto one = tableOf({{1.0, 2.0}, {2.0, 1.0}, {3.0, 5.0}});
    for (long i = 1; i <= 3; i++)
        one->rowLabels[i] = "a";
    EXPECT_FALSE(TableOfReal_to_Discriminant(*one));
    EXPECT_NE(takeError().find("number of groups must be greater than one."), std::string::npos);
    // One row without a label is enough for a refusal. The table still has a single group, but the
    // missing label is what gets reported.
    one->rowLabels[2].reset();
    EXPECT_FALSE(TableOfReal_to_Discriminant(*one));
    EXPECT_NE(takeError().find("At least one of the rows has no label."), std::string::npos);

    // Every group's rows equal: a pooled matrix of zeros classifies nothing, with a message.
    auto flat = tableOf({{1.0, 1.0}, {1.0, 1.0}, {2.0, 2.0}, {2.0, 2.0}});
    flat->rowLabels[1] = flat->rowLabels[2] = "a";
    flat->rowLabels[3] = flat->rowLabels[4] = "b";
    // Either outcome is accepted: the analysis itself may fail, or it may succeed and the
    // classification must fail. The final check asks for a message in both cases.
    auto discriminant = TableOfReal_to_Discriminant(*flat);
    if (discriminant) {
        // One row for each row of the table and one column for each of the two groups.
        auto posteriors = TableOfReal_create(4, 2);
        EXPECT_FALSE(Discriminant_and_TableOfReal_classify(*discriminant, *flat, true, true, *posteriors));
    }
    EXPECT_NE(takeError(), "");
}

TEST_F(MultivariateTest, GeneralisedEigenvaluesAgreeWithScipy) {
    // Both tables are passed as they are; the products AᵀA and BᵀB of the reference solution are
    // not formed here.
    auto eigen = TablesOfReal_to_Eigen(*randomTable(), *secondRandomTable());
    ASSERT_TRUE(eigen) << takeError();
    ASSERT_EQ(eigen->numberOfEigenvalues, 3);
    for (long k = 1; k <= 3; k++)
        expectRelative(eigen->eigenvalues[k], randomGeneralisedEigenvalues[k - 1]);
    // The eigenvectors solve AᵀA x = λ BᵀB x.
    auto a = randomTable(), b = secondRandomTable();
    for (long k = 1; k <= 3; k++) {
        // The sums below start from the zeros of new arrays, with lengths that match the row
        // counts of the two tables, 6 and 5.
        Array<double> ax(6), bx(5);
        for (long i = 1; i <= 6; i++)
            for (long j = 1; j <= 3; j++)
                ax[i] += a->data[i][j] * eigen->eigenvectors[k][j];
        for (long i = 1; i <= 5; i++)
            for (long j = 1; j <= 3; j++)
                bx[i] += b->data[i][j] * eigen->eigenvectors[k][j];
        double axx = 0.0, bxx = 0.0;
        for (const double x : ax)
            axx += x * x;
        for (const double x : bx)
            bxx += x * x;
        // From AᵀA x = λ BᵀB x follows |Ax|² / |Bx|² = λ. The length of x cancels, so the check
        // holds however the eigenvectors are scaled.
        expectRelative(axx / bxx, randomGeneralisedEigenvalues[k - 1]);
    }
}

TEST_F(MultivariateTest, TheZeroCorrelationTestIsBartletts) {
    // Eight observations of two dependent and four independent variables (10 sin (i² + 2 j² + i j), rounded). numpy
    // gives the canonical correlations 0.99449163 and 0.18209187, and Bartlett's −(N − 1 − (ny + nx + 1) / 2) ln Λ
    // with the chi-square probabilities of 8 and 3 degrees of freedom.
    auto table = tableOf({{-7.57, -10.0, -0.09, -6.44, -5.22, -4.44},
                          {9.89, -2.88, 2.71, 0.18, 9.2, 0.35},
                          {9.91, -8.46, -9.92, 3.96, -9.85, -9.99},
                          {-0.09, 5.51, 9.02, 9.2, -9.23, -8.9},
                          {5.51, -8.32, 9.93, 10.0, -5.06, 9.73},
                          {0.18, -5.22, 2.54, -7.79, 2.37, -4.91},
                          {9.93, 9.51, 0.35, 8.17, 8.86, -3.55},
                          {-9.85, 0.35, -7.27, 7.21, -0.62, 9.77}});
    // The 2 says that the first two columns are the dependent part; the other four are
    // independent.
    auto cca = TableOfReal_to_CCA(*table, 2);
    ASSERT_TRUE(cca) << takeError();
    EXPECT_NEAR(CCA_getCorrelationCoefficient(*cca, 2), 0.18209187, 1e-8);
    // The index is the first correlation included. For index 2 that leaves 0.18209187: the factor
    // is 8 − 1 − 7/2 = 3.5, and −3.5 · ln(1 − 0.18209187²) = 0.1180, with (2 − 1)(4 − 1) = 3
    // degrees of freedom. Index 1 takes both and has 2 · 4 = 8.
    const struct {
        long index;
        double chiSquare, degreesOfFreedom, probability;
    } cases[] = {{1, 15.906860145049043, 8, 0.04373279690188199}, {2, 0.11801866409868518, 3, 0.9895907286373586}};
    for (const auto &c : cases) {
        const CCA_Test test = CCA_getZeroCorrelationProbability(*cca, c.index);
        EXPECT_NEAR(test.chiSquare, c.chiSquare, 1e-9 * c.chiSquare) << c.index;
        EXPECT_EQ(test.numberOfDegreesOfFreedom, c.degreesOfFreedom) << c.index;
        EXPECT_NEAR(test.probability, c.probability, 1e-9) << c.index;
    }
    // There are two correlations, so index 3 gives an undefined value and not an error.
    EXPECT_EQ(CCA_getZeroCorrelationProbability(*cca, 3).chiSquare, NUMundefined);
}

TEST_F(MultivariateTest, CanonicalCorrelationsOfIris) {
    auto cca = TableOfReal_to_CCA(*TableOfReal_createIrisExample(), 2);
    ASSERT_TRUE(cca) << takeError();
    EXPECT_NEAR(CCA_getCorrelationCoefficient(*cca, 1), 0.940969, 5e-7);
    EXPECT_NEAR(CCA_getCorrelationCoefficient(*cca, 2), 0.123937, 5e-7);
    EXPECT_EQ(CCA_getCorrelationCoefficient(*cca, 3), NUMundefined);
    // The number 0 asks for all the correlations. The two dependent scores come first and the two
    // independent ones after them, which puts x_1 in column 3.
    auto scores = CCA_and_TableOfReal_scores(*cca, *TableOfReal_createIrisExample(), 0);
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->numberOfColumns, 4);
    EXPECT_EQ(scores->columnLabels[3], std::string("x_1"));
    // Three dependent columns out of four leave a single independent one, and the dependent part
    // may not be the wider. A dependent part of 0 columns is refused with a message of its own.
    EXPECT_FALSE(TableOfReal_to_CCA(*TableOfReal_createIrisExample(), 3));
    EXPECT_NE(takeError().find("must be less than or equal"), std::string::npos);
    EXPECT_FALSE(TableOfReal_to_CCA(*TableOfReal_createIrisExample(), 0));
    EXPECT_NE(takeError().find("Dimension of first part not correct."), std::string::npos);
}

TEST_F(MultivariateTest, CanonicalPredictionsAndLoadingsOfIrisAgreeWithNumpy) {
    // numpy 1.24: the weights Vy Dy⁻¹ Vc and Vx Dx⁻¹ Uc of the singular value decompositions of the centred parts and
    // of Uxᵀ Uy, scaled to unit length; the prediction Σᵢ ρᵢ wyᵢ (x · wxᵢ) of the uncentred petal columns, and the
    // loadings R wy and R wx with R = numpy.corrcoef of the iris table.
    auto iris = TableOfReal_createIrisExample();
    auto cca = TableOfReal_to_CCA(*iris, 2);
    ASSERT_TRUE(cca) << takeError();
    // The independent variables are read from column 3 onwards, and one value is predicted for
    // each of the two dependent columns.
    auto predicted = CCA_and_TableOfReal_predict(*cca, *iris, 3);
    ASSERT_TRUE(predicted) << takeError();
    ASSERT_EQ(predicted->numberOfRows, 150);
    ASSERT_EQ(predicted->numberOfColumns, 2);
    const struct {
        long row;
        double y1, y2;
    } predictions[] = {{1, 0.6929048898310782, -0.6026484002717581},
                       {51, 2.009300862433517, -1.6712704432134124},
                       {150, 2.0581537637973053, -1.6778527220209778}};
    for (const auto &row : predictions) {
        expectRelative(predicted->data[row.row][1], row.y1);
        expectRelative(predicted->data[row.row][2], row.y2);
    }
    // Starting at column 2 leaves three columns, while the analysis was made with two independent
    // ones.
    EXPECT_FALSE(CCA_and_TableOfReal_predict(*cca, *iris, 2));
    EXPECT_NE(takeError().find("must be equal to 2."), std::string::npos);

    auto loadings = CCA_and_TableOfReal_factorLoadings(*cca, *iris);
    ASSERT_TRUE(loadings) << takeError();
    // One row for each variable of the table: dv1 and dv2, then iv1 and iv2. The columns hold the
    // loadings on the dependent weights followed by those on the independent weights.
    ASSERT_EQ(loadings->numberOfRows, 4);
    EXPECT_EQ(loadings->rowLabels[1], std::string("dv1"));
    EXPECT_EQ(loadings->rowLabels[4], std::string("iv2"));
    // A pair of weight vectors may flip together, so every row agrees up to its sign.
    expectDirection(loadings->data[1], {-0.854372909852, 0.716423503943, -0.948392930464, -0.867446617884}, 1e-6);
    expectDirection(loadings->data[2], {0.147266630133, 0.934742805507, -0.186290582688, -0.140165051243}, 1e-6);
    expectDirection(loadings->data[3], {-0.157532112715, 0.100116111427, -0.165145461259, -0.112893343494}, 1e-6);
    expectDirection(loadings->data[4], {0.436696643512, -0.181309166438, 0.523784229772, 0.572035290614}, 1e-6);

    // The second dependent column is orthogonal to both independent ones: one correlation, too few to predict.
    auto rankOne = tableOf({{1, 1, 1, 1}, {-1, 1, -1, -1}, {1, -1, 1, -1}, {-1, -1, -1, 1}});
    auto oneCorrelation = TableOfReal_to_CCA(*rankOne, 2);
    ASSERT_TRUE(oneCorrelation) << takeError();
    EXPECT_EQ(oneCorrelation->numberOfCoefficients, 1);
    EXPECT_FALSE(CCA_and_TableOfReal_predict(*oneCorrelation, *rankOne, 3));
    EXPECT_NE(takeError().find("There are not enough correlations present for prediction."), std::string::npos);
}

TEST_F(MultivariateTest, CholeskyFactorsAndTTestsOfTheRandomTableAgreeWithNumpyAndScipy) {
    auto covariance = TableOfReal_to_Covariance(*randomTable());
    ASSERT_TRUE(covariance);
    // numpy.linalg.cholesky of numpy.cov, and numpy.linalg.inv of that factor.
    constexpr double lower[3][3] = {{5.667682962787, 0.0, 0.0},
                                    {-3.231455656027, 9.404746020483, 0.0},
                                    {0.374952359536, 0.846618165512, 4.475267043418}};
    constexpr double inverse[3][3] = {{0.17643894455, 0.0, 0.0},
                                      {0.060624138501, 0.10632929351, 0.0},
                                      {-0.026251326313, -0.02011507035, 0.223450352861}};
    // The first flag asks for the upper factor and the second for the inverse. The upper factor is
    // the transpose of the lower, so it is compared below with its indices exchanged.
    auto l = TableOfReal_choleskyDecomposition(*covariance, false, false);
    auto u = TableOfReal_choleskyDecomposition(*covariance, true, false);
    auto li = TableOfReal_choleskyDecomposition(*covariance, false, true);
    ASSERT_TRUE(l && u && li) << takeError();
    for (long i = 1; i <= 3; i++)
        for (long j = 1; j <= 3; j++) {
            EXPECT_NEAR(l->data[i][j], lower[i - 1][j - 1], 1e-9) << i << j;
            EXPECT_NEAR(u->data[j][i], lower[i - 1][j - 1], 1e-9) << i << j;
            EXPECT_NEAR(li->data[i][j], inverse[i - 1][j - 1], 1e-10) << i << j;
        }

    // scipy.stats.ttest_1samp (column 1, 1.0), ttest_rel (column 1, column 2), ttest_ind (column 1, column 2).
    const auto one = Covariance_getSignificanceOfOneMean(*covariance, 1, 1.0);
    // The mean of column 1 is −1.08183, so t = (−1.08183 − 1) / √(32.12263 / 6) = −0.8997, with 6
    // − 1 = 5 degrees of freedom.
    ASSERT_TRUE(one);
    expectRelative(one->statistic, -0.8997379404716194);
    expectRelative(one->probability, 0.4094980234290076);
    EXPECT_EQ(one->numberOfDegreesOfFreedom, 5.0);
    // The difference of the means is −0.08067. Paired, the variance of the difference subtracts
    // twice the covariance: 32.12 + 98.89 + 36.63 = 167.64, and −0.08067 / √(167.64 / 6) =
    // −0.01526.
    const auto paired = Covariance_getSignificanceOfTwoMeans(*covariance, 1, 2, 0.0, true, true);
    ASSERT_TRUE(paired);
    expectRelative(paired->statistic, -0.015260748604710196);
    expectRelative(paired->probability, 0.9884143751071527);
    EXPECT_EQ(paired->numberOfDegreesOfFreedom, 5.0);
    // As independent samples the covariance drops out: −0.08067 / √(131.01 / 6) = −0.01726, and
    // the degrees of freedom double to 2 · 5 = 10.
    const auto independent = Covariance_getSignificanceOfTwoMeans(*covariance, 1, 2, 0.0, false, true);
    ASSERT_TRUE(independent);
    expectRelative(independent->statistic, -0.017262773769429862);
    expectRelative(independent->probability, 0.9865665539112687);
    EXPECT_EQ(independent->numberOfDegreesOfFreedom, 10.0);
}

TEST_F(MultivariateTest, FisherConfidenceIntervalsAgreeWithScipyAndBadSettingsAreRefused) {
    // numpy: tanh (atanh (r) ± z / √(N - 3)) with r of numpy.corrcoef and z the normal quantile of (1 - level) / (2 m)
    // by Abramowitz and Stegun 26.2.23, the approximation that the program documents (scipy.stats.norm.isf differs
    // by up to 4.5e-4 in z, 1e-4 in the limits).
    auto correlation = TableOfReal_to_Correlation(*randomTable());
    ASSERT_TRUE(correlation);
    // Zero tests stand for the number of different coefficients, here 3: the limits of the first
    // case correspond to a tail of 0.05 / (2 · 3) = 0.00833 and z = 2.394. The second case gives
    // 0.1 / (2 · 2) = 0.025.
    const struct {
        double level;
        long numberOfTests;
        double upper12, lower12, upper23, lower23;
    } cases[] = {{0.95, 0, 0.7799491267397511, -0.937813322432829, 0.9107765010419546, -0.8433802603949049},
                 {0.9, 2, 0.6610414905750505, -0.8993880266680138, 0.8568789524791127, -0.7540116236392018}};
    for (const auto &c : cases) {
        auto intervals =
            Correlation_getConfidenceIntervals(*correlation, c.level, c.numberOfTests, CorrelationInterval::fisher);
        ASSERT_TRUE(intervals) << takeError();
        // Upper limits stand above the diagonal and lower limits below it, at the mirrored cell;
        // the diagonal is 1.
        expectRelative(intervals->data[1][2], c.upper12);
        expectRelative(intervals->data[2][1], c.lower12);
        expectRelative(intervals->data[2][3], c.upper23);
        expectRelative(intervals->data[3][2], c.lower23);
        EXPECT_EQ(intervals->data[2][2], 1.0);
        // There are no reference values for this method, so the test checks properties that an
        // interval must have.
        auto ruben =
            Correlation_getConfidenceIntervals(*correlation, c.level, c.numberOfTests, CorrelationInterval::ruben);
        ASSERT_TRUE(ruben);
        for (long i = 1; i <= 3; i++)  // an interval around the coefficient, inside -1..1
            for (long j = i + 1; j <= 3; j++) {
                EXPECT_LT(ruben->data[j][i], correlation->data[i][j]);
                EXPECT_GT(ruben->data[i][j], correlation->data[i][j]);
                EXPECT_GT(ruben->data[j][i], -1.0);
                EXPECT_LT(ruben->data[i][j], 1.0);
            }
    }
    EXPECT_FALSE(Correlation_getConfidenceIntervals(*correlation, 0.0, 0, CorrelationInterval::fisher));
    EXPECT_NE(takeError().find("Confidence level must be in interval (0 - 1)."), std::string::npos);
    // Four observations are one too few, since the limit itself is excluded.
    auto four = TableOfReal_to_Correlation(*tableOf({{1, 2}, {2, 1}, {3, 5}, {4, 3}}));
    EXPECT_FALSE(Correlation_getConfidenceIntervals(*four, 0.95, 0, CorrelationInterval::fisher));
    EXPECT_NE(takeError().find("number of observations must be greater than 4."), std::string::npos);
}

TEST_F(MultivariateTest, AnglesBetweenAnEigenAndItselfAreZeroNotUndefined) {
    auto pca = TableOfReal_to_PCA(*TableOfReal_createIrisExample());
    // One angle for each of the eigenvectors 1 to 3 in the range asked for.
    Array<double> angles(3);
    // Rounding can bring the cosine between a vector and itself just above 1, where the arc cosine
    // has no value. Comparing an object with itself provokes that case.
    ASSERT_TRUE(Eigens_getAnglesBetweenSubspaces(*pca, *pca, 1, 3, angles));
    for (const double angle : angles)
        EXPECT_LT(angle, 1e-5);  // a NaN fails this too
    EXPECT_LT(Eigens_getAngleBetweenEigenplanes(*pca, *pca), 1e-5);
    auto copy = Data_copy(*pca);
    // Turning a vector round changes signs and no digits, so once aligned the copy can be required
    // to equal the original without a tolerance.
    Eigen_invertEigenvector(*copy, 2);
    // Plain pointers that own nothing. The first object is the one that the other is aligned to,
    // and pca itself has to come out unchanged for the comparison to mean anything.
    Eigen *items[] = {pca.get(), copy.get()};
    ASSERT_TRUE(Eigens_alignEigenvectors(items));
    EXPECT_TRUE(Data_equal(*pca, *copy));
}

TEST_F(MultivariateTest, CovarianceTestsGiveTheirClosedFormsAndRefuseBadIndices) {
    auto covariance = TableOfReal_to_Covariance(*randomTable());
    // Two equal matrices do not differ: the statistic is 0 and the probability 1, apart from
    // rounding.
    const auto same = Covariance_difference(*covariance, *covariance);
    ASSERT_TRUE(same);
    EXPECT_NEAR(same->statistic, 0.0, 1e-9);
    EXPECT_NEAR(same->probability, 1.0, 1e-9);
    EXPECT_FALSE(Covariance_getSignificanceOfTwoMeans(*covariance, 1, 1, 0.0, false, true));
    EXPECT_NE(takeError().find("Covariance_getSignificanceOfTwoMeans: Indices must be different."), std::string::npos);
    EXPECT_FALSE(Covariance_getSignificanceOfOneVariance(*covariance, 0, 1.0));
    EXPECT_NE(takeError().find("Index must be in interval [1 - 3]."), std::string::npos);
    // The ratio is 32.1226 / 98.8916 = 0.3248, with the first index in the numerator.
    const auto ratio = Covariance_getSignificanceOfRatioOfTwoVariances(*covariance, 1, 1 + 1, 1.0);
    ASSERT_TRUE(ratio);
    expectRelative(ratio->statistic, randomCovariance[0][0] / randomCovariance[1][1]);
    const auto mean = Covariance_getSignificanceOfOneMean(*covariance, 1, 0.0);
    ASSERT_TRUE(mean);
    // The closed form is the mean over its standard error: −1.08183 / √(32.12263 / 6) = −0.4676.
    expectRelative(mean->statistic, covariance->centroid[1] / std::sqrt(randomCovariance[0][0] / 6.0));

    // A singular covariance: Box's test has no value, and says so.
    auto singular = TableOfReal_to_SSCP(*tableOf({{1.0, 2.0}, {2.0, 4.0}, {3.0, 6.0}}), 0, 0, 0, 0);
    SSCPs groups;
    // The copy has to be made first, because the next line gives the object itself away.
    Collection_addItem(groups, Data_copy(*singular));
    Collection_addItem(groups, std::move(singular));
    const auto box = SSCPs_getHomogeneityOfCovariances_box(groups);
    // The call succeeds and returns a result; it is the numbers in it that are undefined.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->probability, NUMundefined);
    EXPECT_EQ(box->statistic, NUMundefined);
}

TEST_F(MultivariateTest, EveryClassComesBackFromAllThreeFileForms) {
    auto iris = TableOfReal_createIrisExample();
    // Held through the common base class, so one loop can write, read and compare every kind of
    // object.
    std::vector<Owned<Data>> objects;
    objects.push_back(TableOfReal_to_SVD(*iris));
    objects.push_back(TablesOfReal_to_GSVD(*randomTable(), *secondRandomTable()));
    objects.push_back(TableOfReal_to_Covariance(*iris));
    objects.push_back(TableOfReal_to_PCA(*iris));
    objects.push_back(TableOfReal_to_Discriminant(*iris));
    objects.push_back(TableOfReal_to_CCA(*iris, 2));
    auto pca = TableOfReal_to_PCA(*iris);
    objects.push_back(PCA_and_TableOfReal_to_Configuration(*pca, *iris, 2));
    using Writer = bool (*)(Data &, const MelderFile &);
    for (const auto &object : objects) {
        ASSERT_TRUE(object) << takeError();
        for (Writer write :
             {Writer(Data_writeToTextFile), Writer(Data_writeToShortTextFile), Writer(Data_writeToBinaryFile)}) {
            const MelderFile file{folder / "object"};
            ASSERT_TRUE(write(*object, file)) << takeError();
            auto back = Data_readFromFile(file);
            ASSERT_TRUE(back) << object->classRecord().className << ": " << takeError();
            // Compares the addresses of the class records, so an object that came back as another
            // class fails even if its contents agree.
            EXPECT_EQ(&back->classRecord(), &object->classRecord());
            EXPECT_TRUE(Data_equal(*object, *back)) << object->classRecord().className;
        }
    }
}

TEST_F(MultivariateTest, APrincipalComponentFileWithoutEigenvectorsMakesNoRoomForTheDimensionItClaims) {
    // Ten million labels claimed, one given: the file runs out before anything of that size is made.
    const std::string path = folder / "damaged.PCA";
    writeFile(path, "File type = \"ooTextFile\"\nObject class = \"PCA\"\n\nnumberOfEigenvalues = 0\n"
                    "dimension = 10000000\neigenvalues []:\neigenvectors [] []:\nnumberOfObservations = 4\n"
                    "labels [1] = \"\"\n");
    // Taken after the file is written, so that the difference below covers the reading alone.
    const double before = Melder_totalAllocationSize();
    EXPECT_FALSE(Data_readFromFile(MelderFile{path}));
    // A single array of ten million doubles would take 80 million bytes, far beyond the one
    // million allowed here.
    EXPECT_LT(Melder_totalAllocationSize() - before, 1e6);
    EXPECT_NE(takeError(), "");
}

}  // namespace
