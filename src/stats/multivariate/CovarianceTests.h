#pragma once

// Significance tests on covariance and correlation matrices: one or two means and variances, the equality of two
// covariance matrices, Box's test of the homogeneity of several, Bartlett's test of diagonality, and the confidence
// intervals of correlation coefficients. A test that cannot be computed leaves its values undefined.

#include "stats/multivariate/SSCP.h"
#include "sys/Numbers.h"

struct CovarianceTest {
    double probability = NUMundefined, statistic = NUMundefined, numberOfDegreesOfFreedom = NUMundefined;
};

/// Student's t of the mean of variable `index` against mu, two-sided. Fails for an index outside 1..p.
[[nodiscard]] std::optional<CovarianceTest> Covariance_getSignificanceOfOneMean(const Covariance &me, long index,
                                                                                double mu);
/// t of the difference of two means against mu; paired or not, with equal variances or Welch's approximation.
/// Fails for indices outside 1..p or equal ones.
[[nodiscard]] std::optional<CovarianceTest> Covariance_getSignificanceOfTwoMeans(const Covariance &me, long index1,
                                                                                 long index2, double mu, bool paired,
                                                                                 bool equalVariances);
/// Chi-square of a variance against the hypothesised one, upper tail.
[[nodiscard]] std::optional<CovarianceTest> Covariance_getSignificanceOfOneVariance(const Covariance &me, long index,
                                                                                    double hypothesisedVariance);
/// F of the ratio of two variances against the hypothesised ratio, two-sided.
[[nodiscard]] std::optional<CovarianceTest>
Covariance_getSignificanceOfRatioOfTwoVariances(const Covariance &me, long index1, long index2, double ratio);
/// The chi-square test that two covariance matrices are equal; undefined when either is not positive definite.
/// Fails for unequal dimensions or fewer than two observations; warns when the numbers of observations differ.
[[nodiscard]] std::optional<CovarianceTest> Covariance_difference(const Covariance &me, const Covariance &thee);
/// Box's M test, as chi-square; undefined when a matrix is not positive definite. Fails for unequal dimensions and
/// fewer than two groups.
[[nodiscard]] std::optional<CovarianceTest> SSCPs_getHomogeneityOfCovariances_box(const SSCPs &me);
/// Bartlett's test that the correlation matrix is the identity; numberOfConstraints <= 0 means 1; ndf p (p - 1) / 2.
CovarianceTest Correlation_testDiagonality_bartlett(const Correlation &me, long numberOfConstraints);
CovarianceTest SSCP_testDiagonality_bartlett(const SSCP &me, long numberOfConstraints);
enum class CorrelationInterval { ruben = 1, fisher = 2 };
/// The upper limits above the diagonal, the lower ones below it, Bonferroni-corrected for numberOfTests (0: all
/// pairs).
[[nodiscard]] Owned<TableOfReal> Correlation_getConfidenceIntervals(const Correlation &me, double confidenceLevel,
                                                                    long numberOfTests, CorrelationInterval method);
