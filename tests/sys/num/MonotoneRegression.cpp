/*
 * Checks monotone regression, which replaces falling stretches by their means so that the result
 * never decreases. Worked examples come first, then random data against a plain reference
 * implementation, then a long falling series that is the worst case for that reference.
 */
#include "sys/num/MonotoneRegression.h"

#include <gtest/gtest.h>

#include <random>

namespace {

/// Pooling backwards value by value: the definition, quadratic on falling data.
Array<double> poolByHand(const Array<double> &x) {
    Array<double> xs = x;
    const long n = xs.size();
    for (long i = 2; i <= n; i++) {
        if (xs[i] >= xs[i - 1])
            continue;
        // The block runs from i - j to i, and sum / (j + 1) is its mean. It grows backwards until
        // the value before it is no larger than the mean, or until it reaches index 1. For {4, 5,
        // 1, 6} at i = 3 the mean is first 3, below 4, so 4 joins and the mean becomes 10 / 3.
        double sum = xs[i];
        long j = 1;
        for (;; j++) {
            sum += xs[i - j];
            const double mean = sum / (j + 1);
            // The test j < i - 1 comes first so that index 0 is never read.
            if ((j < i - 1 && mean >= xs[i - j - 1]) || i - j == 1)
                break;
        }
        const double mean = sum / (j + 1);
        for (long k = i - j; k <= i; k++)
            xs[k] = mean;
    }
    return xs;
}

Array<double> fit(const Array<double> &x) {
    Array<double> xs(x.size());
    NUMmonotoneRegression(x, xs);
    return xs;
}

TEST(MonotoneRegression, WorkedExamples) {
    EXPECT_EQ(fit(Array<double>::of({1, 3, 2})), Array<double>::of({1, 2.5, 2.5}));
    EXPECT_EQ(fit(Array<double>::of({3, 2, 1})), Array<double>::of({2, 2, 2}));
    EXPECT_EQ(fit(Array<double>::of({1, 2, 2, 5})), Array<double>::of({1, 2, 2, 5}));
    EXPECT_EQ(fit(Array<double>::of({4, 5, 1, 6})), Array<double>::of({10 / 3.0, 10 / 3.0, 10 / 3.0, 6}));
    EXPECT_EQ(fit(Array<double>()), Array<double>());
}

TEST(MonotoneRegression, EqualsPoolingByHand) {
    std::mt19937 generator(7);
    std::normal_distribution<double> noise;
    for (int trial = 0; trial < 50; trial++) {
        // Sizes run from 1 to 344, and the trend alternates between falling, flat and rising. The
        // fixed seed repeats the same data in each run.
        Array<double> x(1 + trial * 7);
        for (long i = 1; i <= x.size(); i++)
            x[i] = (trial % 3 - 1) * 0.1 * i + noise(generator);
        const Array<double> expected = poolByHand(x), actual = fit(x);
        for (long i = 1; i <= x.size(); i++)
            ASSERT_NEAR(actual[i], expected[i], 1e-12) << trial << " " << i;
    }
}

TEST(MonotoneRegression, IsFastOnFallingData) {
    // All values end up in one block with mean -(1 + 1000000) / 2. Pooling value by value would
    // take about 5e11 additions.
    Array<double> x(1'000'000);
    for (long i = 1; i <= x.size(); i++)
        x[i] = -static_cast<double>(i);
    const Array<double> xs = fit(x);
    EXPECT_DOUBLE_EQ(xs[1], -500000.5);
    EXPECT_DOUBLE_EQ(xs[x.size()], -500000.5);
}

}  // namespace
