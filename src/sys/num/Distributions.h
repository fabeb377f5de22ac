#pragma once

// Cumulative distributions of the common test statistics, lower tails (P) and upper tails (Q), with their inverses.
// Each returns `NUMundefined` for an argument outside its domain, and passes an undefined intermediate result on.

#include "sys/Array.h"

/// The standard normal distribution: P(z) = 1 - Q(z), Q(z) = erfc(z / √2) / 2.
double NUMgaussP(double z);
double NUMgaussQ(double z);
/// The z whose upper tail is q, for 0 < q < 1, by the rational approximation of Abramowitz and Stegun 26.2.23,
/// which is good to about 4.5e-4 absolute: for q = 0.025 it gives 1.9604 and not 1.95996.
double NUMinvGaussQ(double q);

/// The chi-square distribution with df degrees of freedom (df > 0), for chisq >= 0.
double NUMchiSquareP(double chisq, long df);
double NUMchiSquareQ(double chisq, long df);
/// The chi-square whose upper tail is q, for 0 < q < 1.
double NUMinvChiSquareQ(double q, long df);

/// Student's t distribution with df degrees of freedom (df > 0).
double NUMstudentP(double t, long df);
double NUMstudentQ(double t, long df);
/// The t whose upper tail is q, for 0 < q < 1; negative for q > 0.5.
double NUMinvStudentQ(double q, long df);

/// Fisher's F distribution with df1 and df2 degrees of freedom (both > 0), for f >= 0.
double NUMfisherP(double f, long df1, long df2);
double NUMfisherQ(double f, long df1, long df2);
/// The f whose upper tail is q, for 0 < q <= 1; 0 for q = 1.
double NUMinvFisherQ(double q, long df1, long df2);

/// The binomial distribution of n trials (n > 0) with success probability p (0 <= p <= 1), for 0 <= k <= n:
/// P the probability of at most k successes, Q that of at least k.
double NUMbinomialP(double p, double k, double n);
double NUMbinomialQ(double p, double k, double n);
/// The success probability p at which `NUMbinomialP`(p, k, n) is the given P (1 when k = n), or at which
/// `NUMbinomialQ`(p, k, n) is the given Q (0 when k = 0).
double NUMinvBinomialP(double P, double k, double n);
double NUMinvBinomialQ(double Q, double k, double n);

/// Wilks' lambda: the product of 1 / (1 + lambda[i]) over the elements; 1 for none.
double NUMwilksLambda(ArrayView<const double> lambda);
