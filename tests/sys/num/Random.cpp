/*
 * Checks the random generator against known values and the derived distributions against their
 * theoretical moments. The NUMrandom functions draw from one generator shared by the program, so a
 * test that needs repeatable numbers restarts it with a fixed seed first. The statistical
 * tolerances are several standard errors wide.
 */
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

TEST(Random, FollowsTheLaggedFibonacciSequenceOfItsSeed) {
    // The published check of the generator and its initialisation, counted in values of the sequence itself.
    NUMrandomGenerator generator;
    generator.restart(310952);
    double value = 0.0;
    for (long i = 1; i <= 2026982; ++i)
        value = generator.next();
    // Each value depends on earlier ones, so an exact match this far along vouches for the whole
    // sequence before it.
    EXPECT_EQ(value, 0.27452626307394156768);

    // The program's generator uses 100 of every 1009 values.
    NUMrandomRestart(310952);
    for (long i = 1; i <= 2026982; ++i)
        value = NUMrandomFraction();
    // The same seed and the same number of draws give another value here, because most of the
    // sequence is skipped.
    EXPECT_EQ(value, 0.73203216867254750078);
}

TEST(Random, RepeatsAfterARestart) {
    NUMrandom_initWithSeed(5);
    const double first = NUMrandomFraction(), second = NUMrandomFraction();
    NUMrandom_initWithSeed(5);
    EXPECT_EQ(NUMrandomFraction(), first);
    EXPECT_EQ(NUMrandomFraction(), second);
    NUMrandom_initWithSeed(6);
    EXPECT_NE(NUMrandomFraction(), first);
}

TEST(Random, DrawsUniformNumbersAndIntegersWithinTheirRanges) {
    NUMrandomRestart(1);
    std::set<long> faces;
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const long face = NUMrandomInteger(1, 6);
        ASSERT_TRUE(face >= 1 && face <= 6);
        faces.insert(face);
        // An interval of zero width must give its bound exactly.
        ASSERT_EQ(NUMrandomUniform(3.0, 3.0), 3.0);
        const double fraction = NUMrandomFraction();
        ASSERT_TRUE(fraction >= 0.0 && fraction < 1.0);
        sum += fraction;
    }
    // Both ends of the range are included; in 10000 throws a missing face is practically
    // impossible.
    EXPECT_EQ(faces.size(), 6u);
    // The standard error of this mean is sqrt(1 / 12) / 100, about 0.003.
    EXPECT_NEAR(sum / 10000, 0.5, 0.01);
}

TEST(Random, DrawsGaussianPairsOfWhichTheSecondCostsNoFraction) {
    NUMrandomRestart(2);
    (void)NUMrandomGauss(0.0, 1.0);
    (void)NUMrandomGauss(0.0, 1.0);
    const double afterPair = NUMrandomFraction();
    NUMrandomRestart(2);
    (void)NUMrandomGauss(0.0, 1.0);
    // One Gaussian draw leaves the generator where two draws left it, so the second value came
    // from the pair already computed.
    EXPECT_EQ(NUMrandomFraction(), afterPair);

    NUMrandomRestart(3);
    double sum = 0.0, sumOfSquares = 0.0;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        const double x = NUMrandomGauss(10.0, 2.0);
        sum += x;
        sumOfSquares += x * x;
    }
    const double mean = sum / n;
    // The standard error is 2 / sqrt(40000) = 0.01, so the tolerance is five of them.
    EXPECT_NEAR(mean, 10.0, 0.05);
    EXPECT_NEAR(std::sqrt(sumOfSquares / n - mean * mean), 2.0, 0.05);
}

// The mean of -1 returns after 0, so the answer is also checked when the previous call had a
// different mean.
TEST(Random, DrawsNoPoissonCountsForAMeanAtOrBelowZero) {
    // Also the very first draw, before any mean has been seen.
    for (double mean : {-1.0, 0.0, -1.0, -3.5})
        EXPECT_EQ(NUMrandomPoisson(mean), 0.0) << mean;
}

TEST(Random, DrawsPoissonCountsWithTheirMeanAsVariance) {
    NUMrandomRestart(4);
    for (double expected : {0.5, 3.0, 20.0, 300.0}) {
        double sum = 0.0, sumOfSquares = 0.0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const double count = NUMrandomPoisson(expected);
            ASSERT_TRUE(count >= 0.0 && count == std::floor(count));
            sum += count;
            sumOfSquares += count * count;
        }
        const double mean = sum / n, variance = sumOfSquares / n - mean * mean;
        // A Poisson variance equals its mean, so the standard error of the average is
        // sqrt(expected / n). For 300 that is about 0.12, which allows a difference of about 0.61.
        EXPECT_NEAR(mean, expected, 5.0 * std::sqrt(expected / n)) << expected;
        EXPECT_NEAR(variance, expected, 0.05 * expected) << expected;
    }
}
