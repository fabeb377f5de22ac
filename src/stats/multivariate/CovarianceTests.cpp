/*
 * Turns the stored matrix, centroid and number of observations of covariance-like objects into
 * test statistics with tail probabilities. In the tests that return an optional, an invalid
 * argument gives a Melder error and an empty result, while data that cannot support the test give
 * a record whose degrees of freedom are set but whose statistic and probability stay undefined.
 * Callers therefore have to check both the optional and the values inside it. Cholesky routines
 * called directly from here get a copy of the matrix as their working space, so the arguments keep
 * their values.
 */
#include "stats/multivariate/CovarianceTests.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/Cholesky.h"
#include "sys/num/Distributions.h"
#include "sys/num/SpecialFunctions.h"

#include <cmath>

namespace {

// Indices are 1-based, like the matrix rows. The error result converts to false, so one statement
// both sets the message and rejects the index.
bool checkIndex(const Covariance &me, long index, const char *caller) {
    if (index < 1 || index > me.numberOfRows)
        return Melder_error("{}: Index must be in interval [1 - {}].", caller, me.numberOfRows);
    return true;
}

bool checkIndices(const Covariance &me, long index1, long index2, const char *caller) {
    if (!checkIndex(me, index1, caller) || !checkIndex(me, index2, caller))
        return false;
    // A variable paired with itself would give a difference with variance s + s - 2s = 0, so equal
    // indices are refused before any arithmetic.
    if (index1 == index2)
        return Melder_error("{}: Indices must be different.", caller);
    return true;
}

}  // namespace

std::optional<CovarianceTest> Covariance_getSignificanceOfOneMean(const Covariance &me, long index, double mu) {
    if (!SSCP_checkSquare(me, "Covariance_getSignificanceOfOneMean") ||
        !checkIndex(me, index, "Covariance_getSignificanceOfOneMean"))
        return {};
    CovarianceTest result;
    // Set before the early return, so that a caller still sees the degrees of freedom when the
    // statistic is undefined.
    result.numberOfDegreesOfFreedom = me.numberOfObservations - 1.0;
    const double variance = me.data[index][index];
    // A zero variance would make the standard error a zero divisor, and a single observation
    // leaves no degrees of freedom.
    if (variance == 0.0 || result.numberOfDegreesOfFreedom < 1.0)
        return result;
    // With 25 observations, a variance of 4, a mean of 11 and mu = 10, the standard error is
    // sqrt(4 / 25) = 0.4 and t is 2.5 with 24 degrees of freedom.
    result.statistic = (me.centroid[index] - mu) / std::sqrt(variance / me.numberOfObservations);
    result.probability = 2.0 * NUMstudentQ(std::fabs(result.statistic), NUMtruncate(result.numberOfDegreesOfFreedom));
    return result;
}

std::optional<CovarianceTest> Covariance_getSignificanceOfTwoMeans(const Covariance &me, long index1, long index2,
                                                                   double mu, bool paired, bool equalVariances) {
    if (!SSCP_checkSquare(me, "Covariance_getSignificanceOfTwoMeans") ||
        !checkIndices(me, index1, index2, "Covariance_getSignificanceOfTwoMeans"))
        return {};
    CovarianceTest result;
    const long n = NUMtruncate(me.numberOfObservations);
    result.numberOfDegreesOfFreedom = 2.0 * (n - 1);
    const double s11 = me.data[index1][index1], s22 = me.data[index2][index2];
    double variance = s11 + s22;
    if (paired) {
        // The variance of a paired difference is s11 + s22 - 2 s12. There is then one sample of n
        // differences, hence half the degrees of freedom: n = 10 gives 9 instead of 18.
        variance -= 2.0 * me.data[index1][index2];
        result.numberOfDegreesOfFreedom /= 2.0;
    }
    // Subtracting the covariance can bring the variance to zero, or by rounding just below it,
    // when the two variables differ by a constant. The square root and the division need it
    // positive.
    if (variance <= 0.0 || n < 2)
        return result;
    result.statistic = (me.centroid[index1] - me.centroid[index2] - mu) / std::sqrt(variance / n);
    if (equalVariances) {
        result.probability =
            2.0 * NUMstudentQ(std::fabs(result.statistic), NUMtruncate(result.numberOfDegreesOfFreedom));
    } else {
        // Welch's formula reduced for equal sample sizes. With n = 11, equal variances give the
        // full 20 degrees of freedom, while variances 4 and 1 give 10 (1 + 8 / 17), about 14.7.
        const double ndf = (n - 1) * (1.0 + 2.0 * s11 * s22 / (s11 * s11 + s22 * s22));
        result.numberOfDegreesOfFreedom = ndf;
        // The incomplete beta function accepts fractional degrees of freedom, so nothing is
        // truncated here. It yields both tails of t at once, which is why there is no factor 2.
        result.probability = NUMincompleteBeta(ndf / 2.0, 0.5, ndf / (ndf + result.statistic * result.statistic));
    }
    return result;
}

std::optional<CovarianceTest> Covariance_getSignificanceOfOneVariance(const Covariance &me, long index,
                                                                      double hypothesisedVariance) {
    if (!SSCP_checkSquare(me, "Covariance_getSignificanceOfOneVariance") ||
        !checkIndex(me, index, "Covariance_getSignificanceOfOneVariance"))
        return {};
    CovarianceTest result;
    const long ndf = NUMtruncate(me.numberOfObservations - 1.0);
    result.numberOfDegreesOfFreedom = ndf;
    const double variance = me.data[index][index];
    if (variance == 0.0 || ndf < 1)
        return result;
    // With 21 observations, a variance of 6 and a hypothesised variance of 4, the statistic is 20
    // * 6 / 4 = 30.
    result.statistic = hypothesisedVariance == 0.0 ? ndf : ndf * variance / hypothesisedVariance;
    result.probability = NUMchiSquareQ(result.statistic, ndf);
    return result;
}

std::optional<CovarianceTest> Covariance_getSignificanceOfRatioOfTwoVariances(const Covariance &me, long index1,
                                                                              long index2, double ratio) {
    if (!SSCP_checkSquare(me, "Covariance_getSignificanceOfRatioOfTwoVariances") ||
        !checkIndices(me, index1, index2, "Covariance_getSignificanceOfRatioOfTwoVariances"))
        return {};
    CovarianceTest result;
    const long ndf = NUMtruncate(me.numberOfObservations) - 1;
    result.numberOfDegreesOfFreedom = ndf;
    const double s1 = me.data[index1][index1], s2 = me.data[index2][index2];
    if (s1 == 0.0 || s2 == 0.0 || ratio <= 0.0 || ndf < 1)
        return result;
    result.statistic = s1 / s2 / ratio;
    // The reported statistic keeps its direction; only the value used for the tail is inverted.
    // Variances 2 and 8 with ratio 1 report 0.25 but look up F = 4.
    const double statistic = s1 < s2 ? s2 / s1 * ratio : result.statistic;
    double probability = 2.0 * NUMfisherQ(statistic, ndf, ndf);
    // The inversion looks at s1 < s2 and not at the ratio, so F can still be below 1: variances 8
    // and 2 with ratio 8 give 0.5. With equal degrees of freedom on both sides, 2 - 2Q(F) equals
    // 2Q(1 / F), so folding restores the two-sided probability.
    if (probability > 1.0)
        probability = 2.0 - probability;
    result.probability = probability;
    return result;
}

std::optional<CovarianceTest> Covariance_difference(const Covariance &me, const Covariance &thee) {
    if (!SSCP_checkSquare(me, "Covariance_difference") || !SSCP_checkSquare(thee, "Covariance_difference"))
        return {};
    const long p = me.numberOfRows;
    if (p != thee.numberOfRows)
        return Melder_error("Covariance_difference: matrices don't have equal dimensions.");
    long n = NUMtruncate(me.numberOfObservations);
    if (me.numberOfObservations != thee.numberOfObservations) {
        n = NUMtruncate(std::min(me.numberOfObservations, thee.numberOfObservations));
        Melder_warning("Covariance_difference: number of observations of matrices do not agree.\n The minimum  size "
                       "({}) of the two is used.",
                       n);
    }
    if (n < 2)
        return Melder_error("Covariance_difference: number of observations too small.");
    CovarianceTest result;
    // A symmetric p by p matrix has this many distinct elements: 6 for p = 3.
    result.numberOfDegreesOfFreedom = p * (p + 1) / 2;
    Array2D<double> inverse = thee.data;
    const auto lnDeterminantOfThee = NUMcholeskyInverse(inverse);
    Array2D<double> copy = me.data;
    const auto lnDeterminantOfMe = NUMlnDeterminant_cholesky(copy);
    if (!lnDeterminantOfThee || !lnDeterminantOfMe)
        return result;
    double trace = 0.0;
    // Sums trace(me * thee^-1). The inverse of thee is the transposed inverse factor times the
    // factor itself, and that factor is lower triangular, so k starts at the larger of i and j.
    // Starting lower would read cells that do not belong to it.
    for (long i = 1; i <= p; i++)
        for (long j = 1; j <= p; j++)
            for (long k = std::max(i, j); k <= p; k++)
                trace += me.data[i][j] * inverse[k][j] * inverse[k][i];
    // For equal matrices the trace is p and the log determinants cancel, which gives 0. The
    // absolute value keeps rounding from making the statistic slightly negative.
    const double lambda = std::fabs(trace + *lnDeterminantOfThee - *lnDeterminantOfMe - p) * (n - 1);
    // Small-sample correction of the chi-square approximation. For p = 2 and n = 11 the factor is
    // 1 - (5 - 2 / 3) / 60, about 0.928.
    result.statistic = lambda * std::fabs(1.0 - (2.0 * p + 1.0 - 2.0 / (p + 1)) / (6.0 * (n - 1)));
    result.probability = NUMchiSquareQ(result.statistic, NUMtruncate(result.numberOfDegreesOfFreedom));
    return result;
}

std::optional<CovarianceTest> SSCPs_getHomogeneityOfCovariances_box(const SSCPs &me) {
    const long g = me.size();
    if (g < 2)
        return Melder_error("SSCPs_getHomogeneityOfCovariances_box: there must be at least two groups.");
    auto pooled = SSCPs_sum(me);
    if (!pooled)
        return {};
    const long p = pooled->numberOfRows;
    CovarianceTest result;
    result.numberOfDegreesOfFreedom = (g - 1) * p * (p + 1) / 2;
    double chiSquare = 0.0, sum = 0.0, sumOfInverses = 0.0;
    for (long i = 1; i <= g; i++) {
        const SSCP &group = me.at(i);
        const double ni = group.numberOfObservations - 1.0;
        const double lnDeterminant = SSCP_getLnDeterminant(group);
        if (!NUMdefined(lnDeterminant) || ni <= 0.0)
            return result;  // a singular group: the test has no value
        // The determinant is that of the sums of squares, not of the covariances. Dividing a p by
        // p matrix by ni lowers its log determinant by p ln(ni), so for p = 2 and ni = 10 about
        // 4.605 is subtracted.
        chiSquare -= ni * (lnDeterminant - p * std::log(ni));
        sum += ni;
        sumOfInverses += 1.0 / ni;
    }
    const double lnDeterminantOfPooled = SSCP_getLnDeterminant(*pooled);
    const double degreesOfFreedom = pooled->numberOfObservations - g;
    if (!NUMdefined(lnDeterminantOfPooled) || degreesOfFreedom <= 0.0)
        return result;
    chiSquare += sum * (lnDeterminantOfPooled - p * std::log(degreesOfFreedom));
    // Box's scaling factor. Two groups with ni = 10 and p = 2 give 1 - 13 / 18 * (0.2 - 0.05),
    // about 0.892.
    chiSquare *= 1.0 - (2.0 * p * p + 3.0 * p - 1.0) / (6.0 * (p + 1) * (g - 1)) * (sumOfInverses - 1.0 / sum);
    result.statistic = chiSquare;
    result.probability = NUMchiSquareQ(chiSquare, NUMtruncate(result.numberOfDegreesOfFreedom));
    return result;
}

CovarianceTest Correlation_testDiagonality_bartlett(const Correlation &me, long numberOfConstraints) {
    CovarianceTest result;
    const long p = me.numberOfRows;
    result.numberOfDegreesOfFreedom = p * (p - 1) / 2;
    if (numberOfConstraints <= 0)
        numberOfConstraints = 1;
    if (numberOfConstraints > me.numberOfObservations) {
        Melder_warning("Correlation_testDiagonality_bartlett: number of constraints can not exceed the number of "
                       "observations.");
        return result;
    }
    if (p < 2 || p != me.numberOfColumns)
        return result;
    Array2D<double> copy = me.data;
    const auto lnDeterminant = NUMlnDeterminant_cholesky(copy);
    if (!lnDeterminant)
        return result;
    // An identity matrix has log determinant 0 and so statistic 0; correlations make the logarithm
    // negative and the statistic positive. With 50 observations, one constraint, p = 5 and a log
    // determinant of -0.5, it is 46.5 * 0.5 = 23.25 with 10 degrees of freedom.
    result.statistic = -(me.numberOfObservations - numberOfConstraints - (2.0 * p + 5.0) / 6.0) * *lnDeterminant;
    result.probability = NUMchiSquareQ(result.statistic, p * (p - 1) / 2);
    return result;
}

CovarianceTest SSCP_testDiagonality_bartlett(const SSCP &me, long numberOfConstraints) {
    auto correlation = SSCP_to_Correlation(me);
    if (!correlation) {
        // The failure is reported through undefined values only, so the pending error must not
        // linger and surface in a later, unrelated call.
        Melder_clearError();
        return CovarianceTest();
    }
    return Correlation_testDiagonality_bartlett(*correlation, numberOfConstraints);
}

Owned<TableOfReal> Correlation_getConfidenceIntervals(const Correlation &me, double confidenceLevel, long numberOfTests,
                                                      CorrelationInterval method) {
    constexpr const char *caller = "Correlation_getConfidenceIntervals";
    // Written as a negated range so that an undefined (NaN) level is rejected too.
    if (!(confidenceLevel > 0.0 && confidenceLevel <= 1.0))
        return Melder_error("{}: Confidence level must be in interval (0 - 1).", caller);
    const double n = me.numberOfObservations;
    if (n < 5.0)
        return Melder_error("{}: number of observations must be greater than 4.", caller);
    if (numberOfTests < 0)
        return Melder_error("{}: \"number of tests\" cannot be less than zero.", caller);
    const long p = me.numberOfRows, m = p * (p - 1) / 2;
    // With a single variable there are no pairs; the minimum of 1 keeps the divisor in the
    // quantile below from being zero.
    if (numberOfTests == 0)
        numberOfTests = std::max(m, 1L);
    if (numberOfTests > m)
        Melder_warning("{}: \"number of tests\" exceeds the number of elements in the Correlation object.", caller);
    if (!SSCP_checkSquare(me, caller))
        return nullptr;
    auto thee = TableOfReal_create(p, p);
    if (!thee)
        return nullptr;
    thee->rowLabels = me.rowLabels;
    thee->columnLabels = me.columnLabels;
    // The error probability is split over two tails and over the tests. A level of 0.95 with 6
    // tests leaves 0.05 / 12, about 0.0042, per tail, so z is about 2.64 instead of 1.96.
    const double z = NUMinvGaussQ((1.0 - confidenceLevel) / (2.0 * numberOfTests));
    for (long i = 1; i <= p; i++) {
        thee->data[i][i] = 1.0;
        for (long j = i + 1; j <= p; j++) {
            const double r = me.data[i][j];
            double lower = 0.0, upper = 0.0;
            if (method == CorrelationInterval::fisher) {
                // Fisher's transform makes r roughly normal with standard error 1 / sqrt(n - 3).
                // For r = 0.5, n = 28 and z = 1.96 the limits are tanh(0.549 ± 0.392), about 0.156
                // and 0.736.
                const double zr = 0.5 * std::log((1.0 + r) / (1.0 - r));
                upper = std::tanh(zr + z / std::sqrt(n - 3.0));
                lower = std::tanh(zr - z / std::sqrt(n - 3.0));
            } else if (method == CorrelationInterval::ruben) {
                // The limits are the roots of a x² - 2 h x + c = 0, where x stands for a
                // correlation y as y / sqrt(1 - y²).
                const double a = 2.0 * n - 3.0 - z * z, rr = r / std::sqrt(1.0 - r * r);
                const double h = std::sqrt((2.0 * n - 3.0) * (2.0 * n - 5.0)) * rr;
                const double c = (a - 2.0) * rr * rr - 2.0 * z * z;
                double d = std::sqrt(h * h - a * c);
                // Gives d the sign opposite to h, so that h - d adds magnitudes instead of
                // cancelling digits. The other root then follows from the product of the roots, c
                // / a.
                if (h > 0.0)
                    d = -d;
                const double q = h - d, x1 = q / a, x2 = c / q;
                const double y1 = x1 / std::sqrt(1.0 + x1 * x1), y2 = x2 / std::sqrt(1.0 + x2 * x2);
                // Which root is the larger depends on the sign of h, so the two are ordered after
                // the transformation back to correlations.
                lower = std::min(y1, y2);
                upper = std::max(y1, y2);
            }
            thee->data[i][j] = upper;
            thee->data[j][i] = lower;
        }
    }
    return thee;
}
