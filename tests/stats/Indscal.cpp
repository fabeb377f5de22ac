// Individual-differences scaling: the start solution, the fit and the variance accounted for.

#include "stats/scaling/Indscal.h"
#include "StatsTest.h"
#include "gui/SettingsFields.h"
#include "sys/num/Random.h"

#include <cmath>

namespace {

class Indscal : public StatsTest {
protected:
    /// The distances of the 3 x 3 grid as each source sees it: the squared coordinate differences weighted by its
    /// saliences.
    static std::vector<Owned<Distance>> gridSources(std::initializer_list<std::pair<double, double>> saliences) {
        std::vector<Owned<Distance>> sources;
        for (auto [w1, w2] : saliences) {
            auto grid = Configuration_createBrenstamUlfeExample();
            grid->w[1] = w1;
            grid->w[2] = w2;
            sources.push_back(Configuration_to_Distance(*grid));
        }
        return sources;
    }
    static std::vector<const Distance *> borrow(const std::vector<Owned<Distance>> &sources) {
        std::vector<const Distance *> list;
        for (const auto &source : sources)
            list.push_back(source.get());
        return list;
    }
    static double correlation(const Configuration &a, long ca, const Configuration &b, long cb) {
        double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
        const long n = a.numberOfRows;
        for (long i = 1; i <= n; i++) {
            const double x = a.data[i][ca], y = b.data[i][cb];
            sa += x, sb += y, saa += x * x, sbb += y * y, sab += x * y;
        }
        return (sab - sa * sb / n) / std::sqrt((saa - sa * sa / n) * (sbb - sb * sb / n));
    }
};

TEST_F(Indscal, TheNoiseFreeExampleGivesTheGridUpToAxisOrderSignAndScale) {
    NUMrandom_initWithSeed(1);
    auto sources = gridSources({{1.0, 0.2}, {0.4, 1.0}, {0.8, 0.8}, {0.1, 0.9}});
    IndscalResult fit = Distances_indscal(borrow(sources), 2, {true, 1e-8, 200, 2, false});
    ASSERT_TRUE(fit.configuration) << takeError();
    auto grid = Configuration_createBrenstamUlfeExample();
    for (long dimension = 1; dimension <= 2; dimension++) {
        const double r = std::max(std::fabs(correlation(*fit.configuration, dimension, *grid, 1)),
                                  std::fabs(correlation(*fit.configuration, dimension, *grid, 2)));
        EXPECT_GT(r, 0.99999) << dimension;
    }
    EXPECT_GT(fit.vaf, 0.999999);
    EXPECT_EQ(fit.configuration->name.value_or(""), "indscal");
    EXPECT_EQ(fit.salience->numberOfRows, 4);
    // The first source weighs the first grid axis most, the second the other one.
    const long axis1 = std::fabs(correlation(*fit.configuration, 1, *grid, 1)) > 0.5 ? 1 : 2;
    EXPECT_GT(fit.salience->data[1][axis1], fit.salience->data[1][3 - axis1]);
    EXPECT_LT(fit.salience->data[2][axis1], fit.salience->data[2][3 - axis1]);

    // The start solution alone is already the grid, up to rotation only for equal saliences.
    IndscalResult start = Distances_to_Configuration_qmx(borrow(sources), 2, true);
    ASSERT_TRUE(start.configuration) << takeError();
    EXPECT_EQ(start.configuration->name.value_or(""), "qmx");
}

TEST_F(Indscal, TheVarianceAccountedForIsThatOfTheModelOfTheSaliences) {
    // Two sources on the grid with saliences (1, 0.2) and (0.4, 1): the second's scalar products are exactly
    // X diag(0.4, 1) Xᵀ, the first's X diag(1, 0.2) Xᵀ plus the symmetric 0.1 ((i j mod 3) − 1). The textbook
    // 1 − Σ (Z − X W Xᵀ)² / Σ Z² of these, from numpy, is 0.9922822491730982.
    auto grid = Configuration_createBrenstamUlfeExample();
    const double saliences[2][2] = {{1.0, 0.2}, {0.4, 1.0}};
    std::vector<Owned<ScalarProduct>> sources;
    for (int s = 0; s < 2; s++) {
        sources.push_back(ScalarProduct_create(9));
        for (long i = 1; i <= 9; i++)
            for (long j = 1; j <= 9; j++)
                sources[s]->data[i][j] = saliences[s][0] * grid->data[i][1] * grid->data[j][1] +
                                         saliences[s][1] * grid->data[i][2] * grid->data[j][2] +
                                         (s == 0 ? 0.1 * static_cast<double>(i * j % 3 - 1) : 0.0);
    }
    auto salience = Salience_create(2, 2);
    for (long s = 1; s <= 2; s++)
        for (long k = 1; k <= 2; k++)
            salience->data[s][k] = saliences[s - 1][k - 1];
    const std::vector<const ScalarProduct *> both{sources[0].get(), sources[1].get()}, exact{sources[1].get()};
    auto exactSalience = Salience_create(1, 2);
    exactSalience->data[1][1] = 0.4;
    exactSalience->data[1][2] = 1.0;
    EXPECT_NEAR(ScalarProducts_Configuration_Salience_vaf(exact, *grid, *exactSalience).value_or(0.0), 1.0, 1e-14);
    EXPECT_NEAR(ScalarProducts_Configuration_Salience_vaf(both, *grid, *salience).value_or(0.0), 0.9922822491730982,
                1e-14);
}

TEST_F(Indscal, BadSizesAreRefused) {
    auto sources = gridSources({{1.0, 0.5}, {0.5, 1.0}});
    // More dimensions than the nine points.
    EXPECT_FALSE(Distances_to_Configuration_qmx(borrow(sources), 10, true).configuration);
    EXPECT_NE(takeError().find("number of dimensions"), std::string::npos);
    // A configuration of two dimensions with saliences of three.
    auto configuration = Configuration_createBrenstamUlfeExample();
    auto salience = Salience_create(2, 3);
    EXPECT_FALSE(Distances_Configuration_Salience_vaf(borrow(sources), *configuration, *salience, true));
    EXPECT_NE(takeError().find("Distances_Configuration_Salience_vaf: dimensions must conform."), std::string::npos);
    // A configuration of other points than the distances have.
    auto small = Configuration_create(4, 2);
    EXPECT_FALSE(Distances_Configuration_indscal(borrow(sources), *small, {true, 1e-5, 10, 1, false}).configuration);
    EXPECT_NE(takeError().find("does not match Configuration"), std::string::npos);
}

TEST_F(Indscal, ZeroScalarProductsAccountForNoVariance) {
    auto zero = ScalarProduct_create(9);
    const std::vector<const ScalarProduct *> products{zero.get()};
    auto configuration = Configuration_createBrenstamUlfeExample();
    auto salience = Salience_create(1, 2);
    EXPECT_EQ(ScalarProducts_Configuration_Salience_vaf(products, *configuration, *salience), 0.0);
    // One iteration leaves no weight on any dimension: every vᵀ R v is 0.
    ASSERT_TRUE(ScalarProducts_Configuration_Salience_iterate(products, *configuration, *salience));
    EXPECT_EQ(salience->data[1][1], 0.0);
    EXPECT_EQ(salience->data[1][2], 0.0);
}

TEST_F(Indscal, TheThreeDialogsShowTheirPartsOfTheSettings) {
    const auto none = commands::dialog("", commands::noHelp(), commands::settingsFields<IndscalSettings>());
    const auto start = commands::dialog("", commands::noHelp(),
                                        commands::settingsFields<IndscalSettings, IndscalSettings::FromStart>());
    const auto both = commands::dialog(
        "", commands::noHelp(), commands::settingsFields<IndscalSettings, IndscalSettings::FromStartAndSaliences>());
    ASSERT_EQ(none.specs.size(), 5u);
    ASSERT_EQ(start.specs.size(), 4u);
    ASSERT_EQ(both.specs.size(), 4u);
    EXPECT_EQ(none.specs[2].defaultText, "1e-5");
    EXPECT_EQ(none.specs[3].defaultText, "100 (= each repetition)");
    EXPECT_EQ(start.specs[3].defaultText, "100 (= each repetition)");
    EXPECT_EQ(both.specs[3].defaultText, "100");
    const IndscalSettings chosen = settings::fromValues<IndscalSettings>(false, 1e-3, 7L, 3L);
    EXPECT_FALSE(chosen.normalize);
    EXPECT_EQ(chosen.numberOfRepetitions, 3);
    EXPECT_TRUE(chosen.showProgress) << "not in the dialog";

    auto sources = gridSources({{1.0, 0.2}, {0.4, 1.0}});
    EXPECT_FALSE(
        Distances_indscal(borrow(sources), 2, {.numberOfRepetitions = 0, .showProgress = false}).configuration);
    EXPECT_EQ(takeError(), "`Number of repetitions' must be a positive whole number.\n");
}

}  // namespace
