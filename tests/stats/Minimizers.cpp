// Steepest descent and conjugate gradients on costs whose minima are known in closed form.

#include "StatsTest.h"
#include "stats/minimizers/Minimizer.h"
#include "sys/num/Random.h"

#include <cmath>

namespace {

/// Σ a_i (x_i − c_i)²: the minimum 0 lies at c.
struct Quadratic : MinimizerFunction {
    std::vector<double> a, c;
    long calls = 0;
    double cost(ArrayView<const double> x) override {
        calls++;
        double sum = 0.0;
        for (size_t i = 0; i < a.size(); i++)
            sum += a[i] * (x[static_cast<long>(i) + 1] - c[i]) * (x[static_cast<long>(i) + 1] - c[i]);
        return sum;
    }
    void gradient(ArrayView<const double> x, ArrayView<double> g) override {
        for (size_t i = 0; i < a.size(); i++)
            g[static_cast<long>(i) + 1] = 2.0 * a[i] * (x[static_cast<long>(i) + 1] - c[i]);
    }
};

/// (1 − x)² + 100 (y − x²)²: the minimum 0 lies at (1, 1).
struct Rosenbrock : MinimizerFunction {
    double cost(ArrayView<const double> p) override {
        return (1.0 - p[1]) * (1.0 - p[1]) + 100.0 * (p[2] - p[1] * p[1]) * (p[2] - p[1] * p[1]);
    }
    void gradient(ArrayView<const double> p, ArrayView<double> g) override {
        g[1] = -2.0 * (1.0 - p[1]) - 400.0 * p[1] * (p[2] - p[1] * p[1]);
        g[2] = 200.0 * (p[2] - p[1] * p[1]);
    }
};

/// (x² − 1)² + 0.3 x: a higher minimum near x = 0.96 and the lowest near x = −1.04.
struct TwoValleys : MinimizerFunction {
    double cost(ArrayView<const double> p) override { return (p[1] * p[1] - 1.0) * (p[1] * p[1] - 1.0) + 0.3 * p[1]; }
    void gradient(ArrayView<const double> p, ArrayView<double> g) override {
        g[1] = 4.0 * p[1] * (p[1] * p[1] - 1.0) + 0.3;
    }
};

class Minimizers : public StatsTest {
protected:
    static void startAt(Minimizer &me, std::initializer_list<double> values) {
        Array<double> guess = Array<double>::of(values);
        const ArrayView<const double> view = guess.view();
        Minimizer_reset(me, &view);
    }
};

TEST_F(Minimizers, SteepestDescentWithoutMomentumShrinksEachCoordinateGeometrically) {
    // Without momentum every step multiplies x − c by 1 − 2 a η exactly; the minimizer counts every cost evaluation.
    Quadratic f;
    f.a = {1.0, 3.0};
    f.c = {2.0, -1.0};
    auto me = SteepestDescentMinimizer_create(2, f);
    me->setParameters(0.1, 0.0);
    startAt(*me, {0.0, 0.0});
    ASSERT_TRUE(Minimizer_minimize(*me, 5, 0.0, false));
    EXPECT_EQ(me->iteration, 5);
    EXPECT_NEAR(me->point[1], 2.0 - 2.0 * std::pow(0.8, 5), 1e-14);
    EXPECT_NEAR(me->point[2], -1.0 + std::pow(0.4, 5), 1e-14);
    EXPECT_EQ(me->numberOfFunctionCalls, 6);
    EXPECT_EQ(f.calls, 6);
    EXPECT_DOUBLE_EQ(me->history[5], me->minimum);
    EXPECT_FALSE(me->converged);

    // No iterations change only the tolerance; a later call goes on with its own allowance.
    ASSERT_TRUE(Minimizer_minimize(*me, 0, 0.5, false));
    EXPECT_EQ(me->iteration, 5);
    EXPECT_EQ(me->tolerance, 0.5);
    ASSERT_TRUE(Minimizer_minimize(*me, 1000, 1e-12, false));
    EXPECT_TRUE(me->converged);
    EXPECT_NEAR(me->point[1], 2.0, 1e-5);
    EXPECT_NEAR(me->point[2], -1.0, 1e-5);
}

TEST_F(Minimizers, ConjugateGradientsFindTheMinimaOfAQuadraticAndOfRosenbrock) {
    Quadratic q;
    q.a = {1.0, 10.0, 100.0};
    q.c = {1.0, -2.0, 3.0};
    auto cg = VDSmagtMinimizer_create(3, q);
    startAt(*cg, {5.0, 5.0, 5.0});
    ASSERT_TRUE(Minimizer_minimize(*cg, 100, 1e-20, false));
    EXPECT_TRUE(cg->converged);
    for (long i = 1; i <= 3; i++)
        EXPECT_NEAR(cg->point[i], q.c[static_cast<size_t>(i - 1)], 1e-9);
    EXPECT_LT(cg->iteration, 30);

    Rosenbrock r;
    auto banana = VDSmagtMinimizer_create(2, r);
    startAt(*banana, {-1.2, 1.0});
    ASSERT_TRUE(Minimizer_minimize(*banana, 2000, 1e-18, false));
    EXPECT_NEAR(banana->point[1], 1.0, 1e-6);
    EXPECT_NEAR(banana->point[2], 1.0, 1e-6);
    EXPECT_LT(banana->minimum, 1e-12);
    // The recorded costs never rise: only decreases are accepted.
    for (long i = 2; i <= banana->iteration; i++)
        EXPECT_LE(banana->history[i], banana->history[i - 1]) << i;
}

TEST_F(Minimizers, ConjugateGradientsAccumulateIterationsOverCalls) {
    // Calls that end by their count add to the iterations and the history, whose costs keep falling.
    Rosenbrock r;
    auto cg = VDSmagtMinimizer_create(2, r);
    startAt(*cg, {-1.2, 1.0});
    for (int call = 1; call <= 3; call++) {
        ASSERT_TRUE(Minimizer_minimize(*cg, 3, 1e-30, false));
        EXPECT_EQ(cg->iteration, 3 * call);
        EXPECT_EQ(cg->history.size(), 3 * call);
    }
    for (long i = 2; i <= 9; i++)
        EXPECT_LE(cg->history[i], cg->history[i - 1]) << i;
    EXPECT_LT(cg->minimum, r.cost(Array<double>::of({-1.2, 1.0}).view()));
}

TEST_F(Minimizers, AZeroStartGradientIsConvergence) {
    // At the minimum itself the search direction is 0; the first step would divide by its slope.
    Quadratic q;
    q.a = {1.0, 2.0};
    q.c = {0.5, 0.25};
    auto cg = VDSmagtMinimizer_create(2, q);
    startAt(*cg, {0.5, 0.25});
    ASSERT_TRUE(Minimizer_minimize(*cg, 10, 1e-10, false));
    EXPECT_TRUE(cg->converged);
    EXPECT_EQ(cg->point[1], 0.5);
    EXPECT_EQ(cg->point[2], 0.25);
    EXPECT_EQ(cg->minimum, 0.0);
    EXPECT_EQ(cg->iteration, 1);
}

TEST_F(Minimizers, ManyTimesKeepsTheBestParameters) {
    // From x = 1.2 the first run falls into the higher valley; among the random starts in [-1, 1) some reach the
    // lower one, whose point is kept, with the minimum reading 1e38 until the next run.
    TwoValleys f;
    auto cg = VDSmagtMinimizer_create(1, f);
    NUMrandom_initWithSeed(7);
    startAt(*cg, {1.2});
    Minimizer_minimizeManyTimes(*cg, 12, 100, 1e-20);
    EXPECT_LT(cg->point[1], -1.0);
    EXPECT_NEAR(4.0 * cg->point[1] * (cg->point[1] * cg->point[1] - 1.0) + 0.3, 0.0, 1e-8);
    EXPECT_EQ(cg->minimum, 1e38);
    EXPECT_TRUE(cg->history.empty());
    EXPECT_EQ(takeError(), "");
}

}  // namespace
