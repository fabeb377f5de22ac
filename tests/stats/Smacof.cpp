// The transformation levels, the monotone regression and SMACOF scaling.

#include "stats/scaling/Smacof.h"
#include "StatsTest.h"
#include "gui/SettingsFields.h"
#include "sys/Numbers.h"
#include "sys/num/Random.h"

#include <cmath>

namespace {

// Fixture with helpers that write square tables as their upper triangles and compare distance
// tables. The tests go from the parts to the whole: first the regression and the transformations
// that turn distances into disparities, then the stress measures, and last the complete scaling
// and its settings.
class Smacof : public StatsTest {
protected:
    /// The square table `me` made symmetric with the upper triangle `upper`, row by row.
    template <class T>
    static Owned<T> symmetric(Owned<T> me, std::initializer_list<double> upper) {
        // The values run along the rows above the diagonal: for 4 points the order is (1, 2), (1,
        // 3), (1, 4), (2, 3), (2, 4), (3, 4). The list must hold n * (n - 1) / 2 of them, because
        // the loop reads on without looking for its end. The diagonal is left as created.
        auto value = upper.begin();
        for (long i = 1; i <= me->numberOfRows; i++)
            for (long j = i + 1; j <= me->numberOfRows; j++, ++value)
                me->data[i][j] = me->data[j][i] = *value;
        return me;
    }
    static Owned<Dissimilarity> dissimilarityOf(long n, std::initializer_list<double> upper) {
        return symmetric(Dissimilarity_create(n), upper);
    }
    static Owned<Distance> distanceOf(long n, std::initializer_list<double> upper) {
        return symmetric(Distance_create(n), upper);
    }
    // Counts each pair once, from the upper triangle. That is the sum which the transformations
    // bring to the number of pairs.
    static double weightedSumOfSquares(const Distance &me, const Weight &w) {
        double sum = 0.0;
        for (long i = 1; i <= me.numberOfRows; i++)
            for (long j = i + 1; j <= me.numberOfRows; j++)
                sum += w.data[i][j] * me.data[i][j] * me.data[i][j];
        return sum;
    }
    // The largest absolute difference over the whole table. The size is taken from `a`, so `b`
    // must be at least as large.
    static double maximumDifference(const Distance &a, const Distance &b) {
        double difference = 0.0;
        for (long i = 1; i <= a.numberOfRows; i++)
            for (long j = 1; j <= a.numberOfRows; j++)
                difference = std::max(difference, std::fabs(a.data[i][j] - b.data[i][j]));
        return difference;
    }
    // Settings for runs that are ended by their 200 iterations rather than by a tolerance. Fields
    // that are not named here, such as the number of repetitions, keep their defaults.
    static constexpr SmacofSettings quiet{.tolerance = 0.0, .numberOfIterations = 200, .showProgress = false};
};

TEST_F(Smacof, MonotoneRegressionTreatsTiesAsAsked) {
    // Four points: the largest dissimilarity (3) is tied between the pairs (1, 4) and (2, 3), whose distances are
    // 1 and 5; the pair (3, 4) is missing (0).
    auto dissimilarity = dissimilarityOf(4, {1, 2, 3, 3, 4, 0});
    // In order of dissimilarity the distances read 2, 1, then the tied 1 and 5, then 3. The 7
    // belongs to the missing pair and takes no part: if it did, the largest disparity could not be
    // 4.
    auto distance = distanceOf(4, {2, 1, 1, 5, 3, 7});
    auto primary = Dissimilarity_Distance_monotoneRegression(*dissimilarity, *distance, MDSTies::primary);
    auto secondary = Dissimilarity_Distance_monotoneRegression(*dissimilarity, *distance, MDSTies::secondary);
    // Both results are dereferenced below, so a failure has to end the test here.
    ASSERT_TRUE(primary && secondary);
    // Primary: the tied pairs are ordered by distance, (1, 4) = 1 before (2, 3) = 5; with (1, 2) = 2 and (1, 3) = 1
    // before them and (2, 4) = 3 after, the pooling gives 4/3, 4/3, 4/3, 4, 4.
    EXPECT_NEAR(primary->data[1][2], 4.0 / 3.0, 1e-12);
    EXPECT_NEAR(primary->data[1][4], 4.0 / 3.0, 1e-12);
    EXPECT_NEAR(primary->data[2][3], 4.0, 1e-12);
    EXPECT_NEAR(primary->data[4][2], 4.0, 1e-12);
    EXPECT_NEAR(primary->data[3][4], 4.0, 1e-12);  // the missing pair gets the largest disparity
    // Secondary: the tied distances become their mean, 3: then 2, 1 pool to 1.5, and 3, 3, 3 stay.
    EXPECT_NEAR(secondary->data[1][2], 1.5, 1e-12);
    EXPECT_NEAR(secondary->data[1][4], 3.0, 1e-12);
    // An exact comparison is possible because the secondary treatment gives the tied pairs one
    // common value.
    EXPECT_EQ(secondary->data[1][4], secondary->data[2][3]);

    // All different dissimilarities: both treatments agree.
    auto distinct = dissimilarityOf(3, {1, 2, 3});
    // The distances 3, 1, 2 fall and rise again, so they pool to a single block with mean 2. With
    // no ties to resolve, the two treatments take the same steps and the tables can be compared
    // exactly.
    auto d = distanceOf(3, {3, 1, 2});
    EXPECT_EQ(Dissimilarity_Distance_monotoneRegression(*distinct, *d, MDSTies::primary)->data,
              Dissimilarity_Distance_monotoneRegression(*distinct, *d, MDSTies::secondary)->data);
    EXPECT_FALSE(Dissimilarity_Distance_monotoneRegression(*distinct, *distanceOf(2, {1}), MDSTies::primary));
    takeError();
}

TEST_F(Smacof, EveryLevelGivesNormalisedNonDecreasingDisparities) {
    // The ten values are 1 to 10 in mixed order, so there are no ties and the order of the sorted
    // vector is unambiguous.
    auto dissimilarity = dissimilarityOf(5, {1, 4, 2, 8, 3, 5, 7, 6, 9, 10});
    auto d = distanceOf(5, {2, 3, 1, 6, 5, 4, 9, 5, 8, 7});
    auto w = Weight_create(5);
    // One pair counts half, so that a normalisation which ignored the weights would miss the
    // target. The target itself is the number of pairs, 5 * 4 / 2 = 10, and not the sum of the
    // weights, 9.5.
    w->data[1][2] = w->data[2][1] = 0.5;
    const MDSVec vec = Dissimilarity_to_MDSVec(*dissimilarity);
    for (const MDSLevel level : {MDSLevel::ratio, MDSLevel::interval, MDSLevel::monotone, MDSLevel::ispline}) {
        // The number of knots and the order matter to the I-spline alone; they are passed for the
        // other levels too so that one call serves the loop.
        auto transformator = MDSLevel_createTransformator({.level = level, .numberOfInteriorKnots = 2, .order = 2}, 5);
        ASSERT_TRUE(transformator);
        auto dhat = transformator->transform(vec, *d, *w);
        ASSERT_TRUE(dhat) << takeError();
        EXPECT_NEAR(weightedSumOfSquares(*dhat, *w), 10.0, 1e-9) << static_cast<int>(level);
        // Neighbours in the sorted vector are compared, which is enough for the whole sequence.
        // The 1e-12 leaves room for rounding between values that are equal in theory.
        for (long k = 2; k <= vec.numberOfProximities(); k++)
            EXPECT_GE(dhat->data[vec.rowIndex[k]][vec.columnIndex[k]],
                      dhat->data[vec.rowIndex[k - 1]][vec.columnIndex[k - 1]] - 1e-12)
                << static_cast<int>(level);
    }
    // The absolute level hands back the dissimilarities themselves.
    Transformator absolute(5);
    EXPECT_EQ(absolute.transform(vec, *d, *w)->data, dissimilarity->data);
    EXPECT_FALSE(absolute.transform(vec, *distanceOf(2, {1}), *w));
    EXPECT_NE(takeError().find("Transformator_transform: Dimensions do not agree."), std::string::npos);
}

TEST_F(Smacof, AnISplineOfOrderZeroIsAStepAtTheMedian) {
    // Six pairs with dissimilarities 1..6: the one interior knot is their median, 3.5. The fit is a constant plus a
    // non-negative step there, that is the mean distance below and above it (2 and 6 here), normalised so that the
    // sum of squares becomes 6 * 5 / 2 / 2 = 3 * (a² + b²) with b = 3a.
    auto dissimilarity = dissimilarityOf(4, {1, 2, 3, 4, 5, 6});
    auto d = distanceOf(4, {1, 3, 2, 5, 6, 7});
    // The arguments are the number of points, the number of interior knots and the order.
    auto spline = ISplineTransformator::create(4, 1, 0);
    ASSERT_TRUE(spline) << takeError();
    auto dhat = spline->transform(Dissimilarity_to_MDSVec(*dissimilarity), *d, *Weight_create(4));
    ASSERT_TRUE(dhat) << takeError();
    // The least-squares fit stops within its tolerance of the exact coefficients.
    const double low = std::sqrt(6.0 / 30.0), high = 3.0 * low;
    for (auto [i, j] : {std::pair{1, 2}, {1, 3}, {1, 4}}) {
        EXPECT_NEAR(dhat->data[i][j], low, 1e-3) << i << j;
        // Pairs on the same side of the knot have the same basis values, so they must agree
        // exactly, even where the fit itself is only near the exact solution.
        EXPECT_EQ(dhat->data[i][j], dhat->data[1][2]) << i << j;
    }
    for (auto [i, j] : {std::pair{2, 3}, {2, 4}, {4, 3}}) {
        EXPECT_NEAR(dhat->data[i][j], high, 1e-3) << i << j;
        EXPECT_EQ(dhat->data[i][j], dhat->data[2][3]) << i << j;
    }
}

TEST_F(Smacof, BadTransformationsAreRefused) {
    EXPECT_FALSE(ISplineTransformator::create(4, -1, 1));
    EXPECT_FALSE(ISplineTransformator::create(4, 1, -2));
    takeError();
    // No positive dissimilarity: nothing to transform, and nothing to normalise.
    auto zeros = Dissimilarity_create(3);
    auto d = distanceOf(3, {1, 1, 1});
    auto w = Weight_create(3);
    for (const MDSLevel level : {MDSLevel::ratio, MDSLevel::interval, MDSLevel::monotone, MDSLevel::ispline}) {
        auto transformator = MDSLevel_createTransformator({.level = level}, 3);
        // A table of zeros gives a vector without proximities. Each level must refuse it with a
        // message and a null result, instead of dividing by a sum of squares that is 0.
        EXPECT_FALSE(transformator->transform(Dissimilarity_to_MDSVec(*zeros), *d, *w));
        EXPECT_NE(takeError(), "");
    }
    // Disparities that are all zero (coinciding points) cannot be normalised.
    auto allEqual = dissimilarityOf(3, {2, 2, 2});
    MonotoneTransformator monotone(3);
    EXPECT_FALSE(monotone.transform(Dissimilarity_to_MDSVec(*allEqual), *distanceOf(3, {0, 0, 0}), *w));
    EXPECT_NE(takeError().find("cannot be normalised"), std::string::npos);
    // An interior knot tied with the largest dissimilarity makes a basis function of zeros: it gets no weight.
    auto tiedAtTop = dissimilarityOf(4, {1, 5, 5, 5, 5, 5});
    // Five of the six values are 5, so knots placed by the distribution of the data fall together
    // at the top. Dividing by the length of a column of zeros would give infinite or undefined
    // coefficients, hence the check for finite ones after the transformation.
    auto spline = ISplineTransformator::create(4, 3, 1);
    auto dhat =
        spline->transform(Dissimilarity_to_MDSVec(*tiedAtTop), *distanceOf(4, {1, 2, 3, 4, 5, 6}), *Weight_create(4));
    ASSERT_TRUE(dhat) << takeError();
    for (const double c : spline->coefficients)
        EXPECT_TRUE(std::isfinite(c));
}

TEST_F(Smacof, StressMeasuresFollowTheirFormulas) {
    auto dhat = distanceOf(3, {1, 2, 3});
    auto d = distanceOf(3, {1, 2, 4});
    auto w = Weight_create(3);
    // The three sums over the pairs, with weights of 1: 1 + 4 + 9 = 14 for the disparities, 1 + 4
    // + 16 = 21 for the distances and 1 + 4 + 12 = 17 for their products. Normalised stress is
    // then 1 - 289/294 = 5/294, about 0.017, and stress-1 is its root, about 0.130.
    const double etafit = 14.0, eta = 21.0, rho = 17.0;
    EXPECT_NEAR(Distance_Weight_stress(*dhat, *d, *w, MDSStress::normalized), 1.0 - rho * rho / (etafit * eta), 1e-15);
    EXPECT_NEAR(Distance_Weight_stress(*dhat, *d, *w, MDSStress::kruskal1), std::sqrt(1.0 - rho * rho / (etafit * eta)),
                1e-15);
    // `variance` is the sum of squared deviations, 14/3, and is not divided by the number of
    // pairs. Stress-2 becomes √(5 / (14 * 14/3)), about 0.277.
    const double mean = 7.0 / 3.0,
                 variance = (1 - mean) * (1 - mean) + (2 - mean) * (2 - mean) + (4 - mean) * (4 - mean);
    EXPECT_NEAR(Distance_Weight_stress(*dhat, *d, *w, MDSStress::kruskal2),
                std::sqrt((etafit * eta - rho * rho) / (etafit * variance)), 1e-15);
    // Raw stress is the plain sum of squared differences. Only the third pair differs, by 3 - 4,
    // which gives 1.
    EXPECT_NEAR(Distance_Weight_stress(*dhat, *d, *w, MDSStress::raw), 1.0, 1e-12);
    // A perfect fit: normalised stress 0, stress-1 undefined.
    EXPECT_EQ(Distance_Weight_stress(*d, *d, *w, MDSStress::normalized), 0.0);
    EXPECT_EQ(Distance_Weight_stress(*d, *d, *w, MDSStress::kruskal1), NUMundefined);
}

TEST_F(Smacof, AbsoluteScalingOfTheLetterRRecoversItsDistances) {
    auto r = Configuration_createLetterRExample(1);
    auto distances = Configuration_to_Distance(*r);
    auto dissimilarity = Distance_to_Dissimilarity(*distances);
    // The start is the letter disturbed by up to half a unit in each coordinate.
    NUMrandomRestart(3);
    auto start = Data_copy(*r);
    for (long i = 1; i <= 32; i++)
        for (long j = 1; j <= 2; j++)
            start->data[i][j] += NUMrandomUniform(-0.5, 0.5);
    auto fit =
        Dissimilarity_Configuration_Weight_mds(*dissimilarity, *start, nullptr, {.level = MDSLevel::absolute}, quiet);
    ASSERT_TRUE(fit) << takeError();
    // Distances are compared and not coordinates, because a solution is determined only up to
    // shifting, turning and mirroring.
    EXPECT_LT(maximumDifference(*Configuration_to_Distance(*fit), *distances), 1e-6);
    // A configuration that reproduces the dissimilarities stays where it is.
    auto same =
        Dissimilarity_Configuration_Weight_mds(*dissimilarity, *r, nullptr, {.level = MDSLevel::absolute},
                                               {.tolerance = 0.0, .numberOfIterations = 5, .showProgress = false});
    EXPECT_LT(maximumDifference(*Configuration_to_Distance(*same), *distances), 1e-9);
    EXPECT_NEAR(Dissimilarity_Configuration_Weight_getStress(*dissimilarity, *r, nullptr, {.level = MDSLevel::absolute},
                                                             MDSStress::normalized),
                0.0, 1e-15);
}

TEST_F(Smacof, ExactPlanarDistancesGiveRatioStressNearZero) {
    // Both configurations below draw from this generator, the points first and the start after
    // them. Changing the order or adding a draw in between would change the problem that is
    // solved.
    NUMrandomRestart(5);
    auto points = Configuration_create(7, 2);
    auto dissimilarity = Distance_to_Dissimilarity(*Configuration_to_Distance(*points));
    auto start = Configuration_create(7, 2);
    for (const MDSLevel level : {MDSLevel::ratio, MDSLevel::interval, MDSLevel::monotone}) {
        auto fit = Dissimilarity_Configuration_Weight_mds(
            *dissimilarity, *start, nullptr, {.level = level},
            {.tolerance = 0.0, .numberOfIterations = 300, .numberOfRepetitions = 3, .showProgress = false});
        ASSERT_TRUE(fit) << takeError();
        // The stress is asked for at the same level as the fit, because the disparities that it
        // compares with the distances depend on the transformation.
        EXPECT_LT(Dissimilarity_Configuration_Weight_getStress(*dissimilarity, *fit, nullptr, {.level = level},
                                                               MDSStress::normalized),
                  1e-6)
            << static_cast<int>(level);
    }
}

TEST_F(Smacof, MetricScalingReachesTheStressOfAnIndependentImplementation) {
    // Random dissimilarities of 8 points and a random start; the raw stress after 100 Guttman transforms was
    // computed with scikit-learn 1.2.1's `smacof` (metric, n_init 1, max_iter 100, eps 0) from the same start.
    auto dissimilarity = dissimilarityOf(
        8, {8.019269130161, 4.945683082968, 7.511186600478, 9.801905607969, 5.846462833694, 5.510084172939,
            1.648460200238, 7.113069965088, 8.233651324939, 4.428470198337, 1.593427122153, 3.593310393772,
            9.186341749477, 1.224093047953, 6.404940257177, 9.551165503723, 3.072725911189, 5.936409273124,
            7.021119167955, 5.209775737705, 2.84364181268,  5.41689300182,  3.825952094914, 6.153627993796,
            3.484441434976, 4.716926462025, 9.157809422479, 1.012841925065});
    // Two coordinates per point, point after point. With both loop counters starting at 1, the
    // place is 2 * (i - 1) + j - 1: for point 3 and dimension 2 that is element 5,
    // -0.055352007423.
    const double start[] = {0.185189374647,  -0.529759185485, 0.929941999072,  0.890096447586,
                            0.696801761675,  -0.055352007423, 0.682953429797,  -0.737778715304,
                            -0.382532685404, -0.074007211691, 0.483694401367,  -0.028349542582,
                            -0.726247762405, -0.312926940591, -0.351147660655, -0.399162191364};
    auto configuration = Configuration_create(8, 2);
    for (long i = 1; i <= 8; i++)
        for (long j = 1; j <= 2; j++)
            configuration->data[i][j] = start[2 * (i - 1) + j - 1];
    Transformator absolute(8);
    double stress = 0.0;
    // A tolerance of 0 and exactly 100 iterations match the reference run; a different number of
    // steps would give a different stress. The start is taken as given, which overwrites the
    // random coordinates of the new configuration.
    auto fit = Dissimilarity_Configuration_Weight_Transformator_smacof(*dissimilarity, *configuration, nullptr,
                                                                       absolute, 0.0, 100, false, stress);
    ASSERT_TRUE(fit);
    // Raw stress is asked for separately, since the reference is a raw value. The `stress` that
    // the call fills in is not compared.
    EXPECT_NEAR(Dissimilarity_Configuration_Weight_Transformator_getStress(*dissimilarity, *fit, absolute, nullptr,
                                                                           MDSStress::raw),
                53.46261701295205, 1e-6);
    // Weights that are all equal give the same fit, by the closed form of the inverse of their matrix; weights that
    // differ by a hair go through the pseudo-inverse and land on the same points.
    auto twos = Weight_create(8), nearlyOnes = Weight_create(8);
    for (long i = 1; i <= 8; i++)
        for (long j = 1; j <= 8; j++)
            twos->data[i][j] = 2.0;
    // Both halves of the table are changed, to keep the weights symmetric. A difference of 1e-12
    // is enough to make them unequal, and too small to move the points by the 1e-9 allowed below.
    nearlyOnes->data[3][5] = nearlyOnes->data[5][3] = 1.0 + 1e-12;
    // Plain pointers to the two tables, whose owners live until the end of the test.
    for (const Weight *weight : {twos.get(), nearlyOnes.get()}) {
        auto weighted = Dissimilarity_Configuration_Weight_Transformator_smacof(*dissimilarity, *configuration, weight,
                                                                                absolute, 0.0, 100, false, stress);
        ASSERT_TRUE(weighted);
        for (long i = 1; i <= 8; i++)
            for (long j = 1; j <= 2; j++)
                EXPECT_NEAR(weighted->data[i][j], fit->data[i][j], 1e-9) << i << ", " << j;
    }
}

TEST_F(Smacof, MismatchedSizesAndSettingsAreRefused) {
    auto dissimilarity = dissimilarityOf(3, {1, 2, 3});
    auto configuration = Configuration_create(4, 2);
    Transformator absolute(3);
    double stress = 0.0;
    // Four points in the configuration against three in the dissimilarity: the fit refuses with a
    // null result and a message.
    EXPECT_FALSE(Dissimilarity_Configuration_Weight_Transformator_smacof(*dissimilarity, *configuration, nullptr,
                                                                         absolute, 0.0, 10, false, stress));
    EXPECT_NE(takeError().find("dimensions!!!"), std::string::npos);
    auto three = Configuration_create(3, 2);
    // The temporary weight table lives until the end of the whole expression, so the pointer from
    // get() is valid throughout the call.
    EXPECT_FALSE(Dissimilarity_Configuration_Weight_Transformator_smacof(*dissimilarity, *three, Weight_create(4).get(),
                                                                         absolute, 0.0, 10, false, stress));
    takeError();
    // The same mismatch in a function that returns a number shows as NUMundefined, so callers must
    // test for that value and not for null.
    EXPECT_EQ(Dissimilarity_Configuration_Weight_Transformator_getStress(*dissimilarity, *configuration, absolute,
                                                                         nullptr, MDSStress::raw),
              NUMundefined);
    // The sizes agree here, which leaves the number of iterations as the reason for the refusal.
    EXPECT_FALSE(Dissimilarity_Configuration_Weight_mds(*dissimilarity, *three, nullptr, {.level = MDSLevel::absolute},
                                                        {.numberOfIterations = 0}));
    EXPECT_NE(takeError().find("iterations"), std::string::npos);
    // One point: nothing to fit, and no failure.
    auto one = Dissimilarity_create(1);
    EXPECT_TRUE(Dissimilarity_Configuration_Weight_mds(*one, *Configuration_create(1, 2), nullptr,
                                                       {.level = MDSLevel::absolute}, quiet));
}

TEST_F(Smacof, EachLevelsDialogGivesItsLevelAndTheMinimizationParametersTheirChecks) {
    using L = MDSLevelSettings;
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // argument at the comma between the template arguments.
    EXPECT_EQ((settings::fromValues<L, L::Plain<MDSLevel::ratio>>().level), MDSLevel::ratio);
    const L monotone = settings::fromValues<L, L::MonotoneOfDrawings>(MDSTies::secondary);
    EXPECT_EQ(monotone.level, MDSLevel::monotone);
    EXPECT_EQ(monotone.ties, MDSTies::secondary);
    // The values follow the order of the fields: interior knots first, then the order of the
    // spline.
    const L spline = settings::fromValues<L, L::ISpline>(2L, 0L);
    EXPECT_EQ(spline.level, MDSLevel::ispline);
    EXPECT_EQ(spline.numberOfInteriorKnots, 2);
    EXPECT_EQ(spline.order, 0);
    // The fits propose an I-spline of order 1, the queries and drawings one of order 3.
    const auto fit = commands::dialog("fit", commands::noHelp(), commands::settingsFields<L, L::ISpline>());
    const auto query =
        commands::dialog("query", commands::noHelp(), commands::settingsFields<L, L::ISplineOfQueries>());
    // The dialog of the fits has one more entry than that of the queries, so the order stands at
    // index 2 in the one and at index 1 in the other. The sizes are asserted first because the
    // indexing below relies on them.
    ASSERT_EQ(fit.specs.size(), 3u);
    ASSERT_EQ(query.specs.size(), 2u);
    EXPECT_EQ(fit.specs[2].defaultText, "1");
    EXPECT_EQ(query.specs[1].defaultText, "3");
    EXPECT_EQ((settings::fromValues<L, L::ISplineOfQueries>(1L, 3L).order), 3);

    struct Refused {
        SmacofSettings settings;
        const char *message;
    };
    // Each case spoils one setting and leaves the others at their defaults. Since the defaults
    // pass the check at the end of the test, the message can only come from the spoiled one.
    for (const Refused &refused :
         {Refused{{.tolerance = -1e-5}, "The tolerance cannot be negative."},
          Refused{{.numberOfIterations = 0}, "`Maximum number of iterations' must be a positive whole number."},
          Refused{{.numberOfRepetitions = 0}, "`Number of repetitions' must be a positive whole number."}}) {
        EXPECT_FALSE(refused.settings.check());
        EXPECT_EQ(takeError(), std::string(refused.message) + "\n");
    }
    EXPECT_TRUE(SmacofSettings{}.check());
}

}  // namespace
