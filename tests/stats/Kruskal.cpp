// Kruskal's stress, its gradient and the scaling that minimises it.

#include "stats/scaling/Kruskal.h"
#include "StatsTest.h"
#include "gui/SettingsFields.h"
#include "sys/Numbers.h"
#include "sys/num/Matrices.h"
#include "sys/num/Random.h"

#include <cmath>

namespace {

class KruskalScaling : public StatsTest {
protected:
    /// Symmetric dissimilarities of n points: whole numbers 1 to 4 when `tied`, else uniform in (0.5, 3.5).
    static Owned<Dissimilarity> randomDissimilarity(long n, bool tied) {
        // Each pair i < j is drawn once and written to both halves, which keeps the matrix
        // symmetric: seven points take 21 draws. The diagonal stays as created.
        auto me = Dissimilarity_create(n);
        for (long i = 1; i <= n; i++)
            for (long j = i + 1; j <= n; j++)
                me->data[i][j] = me->data[j][i] =
                    tied ? static_cast<double>(NUMrandomInteger(1, 4)) : NUMrandomUniform(0.5, 3.5);
        return me;
    }
    // No coordinates are filled in here; the points are those that Configuration_create supplies.
    static Owned<Configuration> randomConfiguration(long n, long k) { return Configuration_create(n, k); }
    // The exponential is strictly increasing, so the rank order of the distances survives while
    // their ratios do not: 1 and 2 become about 2.72 and 7.39. The diagonal is skipped because
    // exp(0) would put a point at dissimilarity 1 from itself.
    static Owned<Dissimilarity> dissimilarityOfDistances(const Configuration &configuration) {
        auto d = Configuration_to_Distance(configuration);
        auto me = Distance_to_Dissimilarity(*d);
        // A monotone transformation: the non-metric fit must undo it.
        for (long i = 1; i <= me->numberOfRows; i++)
            for (long j = 1; j <= me->numberOfRows; j++)
                if (i != j)
                    me->data[i][j] = std::exp(me->data[i][j]);
        return me;
    }
};

TEST_F(KruskalScaling, TheGradientEqualsCentralDifferencesAtACentredNormalisedPoint) {
    // The cases draw from one random stream in turn, so reordering them or adding one in front
    // changes the data of those that follow.
    NUMrandom_initWithSeed(11);
    struct Case {
        bool tied;
        MDSTies ties;
        KruskalStress formula;
        long metric;
    };
    for (const Case &c : {Case{false, MDSTies::primary, KruskalStress::formula1, 2},
                          Case{true, MDSTies::primary, KruskalStress::formula2, 2},
                          Case{true, MDSTies::secondary, KruskalStress::formula1, 2},
                          Case{true, MDSTies::secondary, KruskalStress::formula2, 1},
                          Case{false, MDSTies::primary, KruskalStress::formula2, 3}}) {
        const long n = 7, k = 2;
        auto dissimilarity = randomDissimilarity(n, c.tied);
        auto start = randomConfiguration(n, k);
        Configuration_setMetric(*start, c.metric);
        // Centring has to come before the scaling, since moving the columns afterwards would
        // change the norm just set.
        NUMcentreColumns_d(start->data);
        NUMnormalize_d(start->data, std::sqrt(static_cast<double>(n)));
        Kruskal kruskal(*dissimilarity, *start, c.ties, c.formula);
        Array<double> x(n * k), g(n * k);
        // The parameter vector is row by row and counts from 1: point 3, coordinate 1 is at (3 -
        // 1) · 2 + 1 = 5, and the last of the 14 entries is point 7, coordinate 2.
        for (long i = 1; i <= n; i++)
            for (long j = 1; j <= k; j++)
                x[(i - 1) * k + j] = start->data[i][j];
        const double stress = kruskal.cost(x.view());
        // Stress is a square root, so its derivative has the stress in the denominator. Near 0 the
        // differences below would not be a usable reference.
        ASSERT_GT(stress, 1e-3);
        kruskal.gradient(x.view(), g.view());
        // The error of a central difference shrinks with h², here about 1e-12, while rounding in
        // the two costs adds about 1e-16 / 1e-6 = 1e-10. Both stay well under the tolerance of
        // 1e-6; a much smaller step would let the rounding take over.
        const double h = 1e-6;
        for (long p = 1; p <= n * k; p++) {
            // Fresh copies make sure that only parameter p is moved and that x stays the point
            // where the gradient was taken. The gradient is already stored in g before these costs
            // are evaluated.
            Array<double> plus = Array<double>::copyOf(x.view()), minus = Array<double>::copyOf(x.view());
            plus[p] += h;
            minus[p] -= h;
            const double difference = (kruskal.cost(plus.view()) - kruskal.cost(minus.view())) / (2.0 * h);
            EXPECT_NEAR(g[p], difference, 1e-6) << "metric " << c.metric << ", parameter " << p;
        }
        EXPECT_EQ(kruskal.minimizer->numberOfFunctionCalls, 0);  // the costs above were not the minimizer's
    }
}

TEST_F(KruskalScaling, StressFormulasAndTies) {
    // Three points on a line at 0, 1 and 3: distances 1, 3, 2. With the dissimilarities 1, 2, 2 the order of the
    // pairs (1,2) < (1,3) = (2,3) holds under the primary approach (fit = distances, stress 0), while the secondary
    // approach must give the tied pairs the mean 2.5: numerator 0.5; Σ d² = 14, Σ (d − 2)² = 2.
    auto configuration = Configuration_create(3, 1);
    configuration->data[1][1] = 0.0;
    configuration->data[2][1] = 1.0;
    configuration->data[3][1] = 3.0;
    auto dissimilarity = Dissimilarity_create(3);
    dissimilarity->data[1][2] = dissimilarity->data[2][1] = 1.0;
    dissimilarity->data[1][3] = dissimilarity->data[3][1] = 2.0;
    dissimilarity->data[2][3] = dissimilarity->data[3][2] = 2.0;
    // The primary approach may order the tied pairs by their distances, 2 before 3, so the
    // sequence 1, 2, 3 already rises and nothing is adjusted. That is why an exact 0 can be
    // expected.
    EXPECT_EQ(Dissimilarity_Configuration_getStress(*dissimilarity, *configuration, MDSTies::primary,
                                                    KruskalStress::formula1),
              0.0);
    EXPECT_NEAR(Dissimilarity_Configuration_getStress(*dissimilarity, *configuration, MDSTies::secondary,
                                                      KruskalStress::formula1),
                std::sqrt(0.5 / 14.0), 1e-15);
    // The mean distance is (1 + 3 + 2) / 3 = 2. The misfit is the same 0.5 as for formula 1, but
    // dividing by the spread around the mean instead of by Σ d² raises the stress from about 0.189
    // to 0.5.
    EXPECT_NEAR(Dissimilarity_Configuration_getStress(*dissimilarity, *configuration, MDSTies::secondary,
                                                      KruskalStress::formula2),
                std::sqrt(0.5 / 2.0), 1e-15);
    // Four points against three dissimilarity rows give an undefined value rather than a stress.
    auto other = Configuration_create(4, 1);
    EXPECT_EQ(Dissimilarity_Configuration_getStress(*dissimilarity, *other, MDSTies::primary, KruskalStress::formula1),
              NUMundefined);
}

TEST_F(KruskalScaling, ScalingRecoversAMonotoneTransformOfDistances) {
    NUMrandom_initWithSeed(5);
    auto truth = Configuration_createBrenstamUlfeExample();
    auto dissimilarity = dissimilarityOfDistances(*truth);
    // From a perturbed start the fit reaches a stress near 0.
    auto start = Data_copy(*truth);
    // The noise goes into a copy, because the unperturbed truth is needed again as a start at the
    // end of this test.
    for (long i = 1; i <= start->numberOfRows; i++)
        for (long j = 1; j <= 2; j++)
            start->data[i][j] += NUMrandomUniform(-0.2, 0.2);
    // The settings are, in order, the ties, the stress formula, the tolerance, the iterations of
    // each repetition and the number of repetitions.
    auto fit = Dissimilarity_Configuration_kruskal(*dissimilarity, *start,
                                                   {MDSTies::primary, KruskalStress::formula1, 1e-12, 200, 1});
    ASSERT_TRUE(fit) << takeError();
    EXPECT_LT(Dissimilarity_Configuration_getStress(*dissimilarity, *fit, MDSTies::primary, KruskalStress::formula1),
              1e-3);
    EXPECT_EQ(fit->rowLabels[9].value_or(""), dissimilarity->rowLabels[9].value_or(""));
    // From the classical scaling of the dissimilarities, in city-block distances.
    auto fresh =
        Dissimilarity_kruskal(*dissimilarity, 2, 1, {MDSTies::secondary, KruskalStress::formula2, 1e-8, 100, 1});
    ASSERT_TRUE(fresh) << takeError();
    EXPECT_EQ(fresh->metric, 1);
    // The bound is looser than the one above: formula 2 has the smaller denominator, and this fit
    // does not start near the true configuration.
    EXPECT_LT(
        Dissimilarity_Configuration_getStress(*dissimilarity, *fresh, MDSTies::secondary, KruskalStress::formula2),
        0.2);

    // From the true configuration itself the stress is 0, the gradient too, and the fit is the start, centred and
    // normalised, without undefined coordinates.
    auto exact = Dissimilarity_Configuration_kruskal(*dissimilarity, *truth,
                                                     {MDSTies::primary, KruskalStress::formula1, 1e-5, 50, 1});
    ASSERT_TRUE(exact) << takeError();
    auto expected = Data_copy(*truth);
    NUMcentreColumns_d(expected->data);
    // The norm is √n again, 3 for nine points. Centring and a common scale leave the stress at 0,
    // as numerator and denominator grow by the same factor. The coordinates can be compared
    // directly, without matching axes or signs, since a zero gradient gives no direction to move
    // in.
    NUMnormalize_d(expected->data, 3.0);
    for (long i = 1; i <= 9; i++)
        for (long j = 1; j <= 2; j++)
            EXPECT_NEAR(exact->data[i][j], expected->data[i][j], 1e-12);
}

TEST_F(KruskalScaling, TooFewDataOrMismatchedSizesAreRefused) {
    NUMrandom_initWithSeed(3);
    auto four = randomDissimilarity(4, false);
    // Six dissimilarities against 4 × 3 − 3 − 1 = 8 parameters; three points in two dimensions have 3 against 3.
    EXPECT_FALSE(Dissimilarity_Configuration_kruskal(*four, *randomConfiguration(4, 3),
                                                     {MDSTies::primary, KruskalStress::formula1, 1e-5, 50, 1}));
    EXPECT_NE(takeError().find("the number of data must be larger than number of parameters in the model."),
              std::string::npos);
    auto three = randomDissimilarity(3, false);
    // Equal counts are the boundary case and are accepted. Only the success of the fit is checked,
    // not the configuration it finds.
    EXPECT_TRUE(Dissimilarity_Configuration_kruskal(*three, *randomConfiguration(3, 2),
                                                    {MDSTies::primary, KruskalStress::formula1, 1e-5, 50, 2}))
        << takeError();
    // A start of other points than the dissimilarity has, and a dissimilarity without any positive entry.
    EXPECT_FALSE(Dissimilarity_Configuration_kruskal(*four, *randomConfiguration(5, 1),
                                                     {MDSTies::primary, KruskalStress::formula1, 1e-5, 50, 1}));
    EXPECT_NE(takeError().find("as many points"), std::string::npos);
    auto zeros = Dissimilarity_create(4);
    EXPECT_FALSE(Dissimilarity_Configuration_kruskal(*zeros, *randomConfiguration(4, 1),
                                                     {MDSTies::primary, KruskalStress::formula1, 1e-5, 50, 1}));
    EXPECT_NE(takeError().find("no positive entries"), std::string::npos);
}

TEST_F(KruskalScaling, TheSettingsDialogAndItsChecks) {
    // There are six specs here, while fromValues below takes five values: ties, formula,
    // tolerance, iterations and repetitions. The indices that follow therefore depend on the order
    // of the dialog's entries.
    const auto dialog = commands::dialog("Kruskal", commands::noHelp(), commands::settingsFields<KruskalSettings>());
    ASSERT_EQ(dialog.specs.size(), 6u);
    EXPECT_EQ(dialog.specs[0].defaultInteger, 1);
    EXPECT_EQ(dialog.specs[1].defaultInteger, 1);
    EXPECT_EQ(dialog.specs[3].defaultText, "1e-5");
    EXPECT_EQ(dialog.specs[4].defaultText, "50 (= each repetition)");
    EXPECT_EQ(dialog.specs[5].defaultText, "1");
    const auto chosen =
        settings::fromValues<KruskalSettings>(MDSTies::secondary, KruskalStress::formula2, 1e-3, 20L, 2L);
    EXPECT_EQ(chosen.ties, MDSTies::secondary);
    EXPECT_EQ(chosen.formula, KruskalStress::formula2);

    // The values do not matter, so no seed is set. Five points give ten dissimilarities against 5
    // × 2 - 2 - 1 = 7 parameters, which keeps the check on the amount of data out of the way.
    auto dissimilarity = randomDissimilarity(5, false);
    struct Refused {
        KruskalSettings settings;
        const char *message;
    };
    // Each entry changes one member and leaves the others at their defaults, so its message can be
    // traced to that member alone. Zero and a negative number are both tried as counts that are
    // not positive.
    for (const Refused &refused :
         {Refused{{.tolerance = -1.0}, "Dissimilarity_Configuration_kruskal: the tolerance cannot be negative."},
          Refused{{.numberOfIterations = 0}, "`Maximum number of iterations' must be a positive whole number."},
          Refused{{.numberOfRepetitions = -1}, "`Number of repetitions' must be a positive whole number."}}) {
        EXPECT_FALSE(Dissimilarity_kruskal(*dissimilarity, 2, 2, refused.settings));
        EXPECT_NE(takeError().find(refused.message), std::string::npos) << refused.message;
    }
}

}  // namespace
