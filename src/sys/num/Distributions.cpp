#include "sys/num/Distributions.h"

#include "sys/Numbers.h"
#include "sys/num/RootFinding.h"
#include "sys/num/SpecialFunctions.h"

namespace {

constexpr double sqrtHalf = 0.7071067811865476;

/// 0 < q < 1, which a NaN is not: the bracketing below would never end for it.
bool isProbabilityInside(double q) {
    return q > 0.0 && q < 1.0;
}

bool outsideBinomialDomain(double p, double k, double n) {
    return !(p >= 0.0 && p <= 1.0 && n > 0.0 && k >= 0.0 && k <= n);
}

/// Doubles xmax from 1 while the upper tail there is still at least q; undefined when the tail is.
template <class UpperTail>
double upperBracket(UpperTail upperTail, double q) {
    double xmax = 1.0;
    for (;;) {
        const double tail = upperTail(xmax);
        if (tail == NUMundefined)
            return NUMundefined;
        if (tail < q)
            return xmax;
        xmax *= 2.0;
    }
}

/// x = df / (df + t²) and 1 - x, each without the rounding of the other: x lies near 1 when df is large.
struct BetaArgument {
    double x, xComplement;
};

/// x = 1 / (1 + r) for r = numerator / denominator >= 0, which may be 0 or infinite.
BetaArgument betaArgument(double numerator, double denominator) {
    const double r = numerator / denominator;
    return {1.0 / (1.0 + r), 1.0 / (1.0 + 1.0 / r)};
}

double studentTail(double t, long df) {
    const auto [x, xComplement] = betaArgument(t * t, df);
    return NUMincompleteBeta(0.5 * df, 0.5, x, xComplement);
}

}  // namespace

double NUMgaussP(double z) {
    const double erfc = NUMerfc(sqrtHalf * z);
    if (erfc == NUMundefined)
        return NUMundefined;
    return 1.0 - 0.5 * erfc;
}

double NUMgaussQ(double z) {
    return 0.5 * NUMerfc(sqrtHalf * z);
}

double NUMinvGaussQ(double q) {
    if (!isProbabilityInside(q))
        return NUMundefined;
    const double pc = q <= 0.5 ? q : 1.0 - q;
    const double t = std::sqrt(-2.0 * std::log(pc));
    const double x = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                             (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    return q > 0.5 ? -x : x;
}

double NUMchiSquareP(double chisq, long df) {
    if (chisq < 0.0 || df <= 0)
        return NUMundefined;
    return NUMincompleteGammaP(0.5 * df, 0.5 * chisq);
}

double NUMchiSquareQ(double chisq, long df) {
    if (chisq < 0.0 || df <= 0)
        return NUMundefined;
    return NUMincompleteGammaQ(0.5 * df, 0.5 * chisq);
}

double NUMinvChiSquareQ(double q, long df) {
    if (!isProbabilityInside(q))
        return NUMundefined;
    const auto upperTail = [=](double x) { return NUMchiSquareQ(x, df); };
    const double xmax = upperBracket(upperTail, q);
    if (xmax == NUMundefined)
        return NUMundefined;
    const double xmin = xmax > 1.0 ? 0.5 * xmax : 0.0;
    return NUMridders([&](double x) { return upperTail(x) - q; }, xmin, xmax);
}

double NUMstudentP(double t, long df) {
    if (df <= 0)
        return NUMundefined;
    const double ib = studentTail(t, df);
    if (ib == NUMundefined)
        return NUMundefined;
    return t >= 0.0 ? 1.0 - 0.5 * ib : 0.5 * ib;
}

double NUMstudentQ(double t, long df) {
    if (df <= 0)
        return NUMundefined;
    const double ib = studentTail(t, df);
    if (ib == NUMundefined)
        return NUMundefined;
    return t > 0.0 ? 0.5 * ib : 1.0 - 0.5 * ib;
}

double NUMinvStudentQ(double q, long df) {
    if (!isProbabilityInside(q))
        return NUMundefined;
    const double pc = q > 0.5 ? 1.0 - q : q;
    const auto upperTail = [=](double x) { return NUMstudentQ(x, df); };
    const double xmax = upperBracket(upperTail, pc);
    if (xmax == NUMundefined)
        return NUMundefined;
    const double xmin = xmax > 1.0 ? 0.5 * xmax : 0.0;
    const double x = NUMridders([&](double t) { return upperTail(t) - pc; }, xmin, xmax);
    if (x == NUMundefined)
        return NUMundefined;
    return q > 0.5 ? -x : x;
}

double NUMfisherP(double f, long df1, long df2) {
    if (!(f >= 0.0) || df1 <= 0 || df2 <= 0)
        return NUMundefined;
    // 1 - I_x(df2 / 2, df1 / 2), as the tail of the swapped function, which keeps the digits of a small P.
    const auto [x, xComplement] = betaArgument(f * static_cast<double>(df1), static_cast<double>(df2));
    return NUMincompleteBeta(0.5 * df1, 0.5 * df2, xComplement, x);
}

double NUMfisherQ(double f, long df1, long df2) {
    if (!(f >= 0.0) || df1 <= 0 || df2 <= 0)
        return NUMundefined;
    const auto [x, xComplement] = betaArgument(f * static_cast<double>(df1), static_cast<double>(df2));
    return NUMincompleteBeta(0.5 * df2, 0.5 * df1, x, xComplement);
}

double NUMinvFisherQ(double q, long df1, long df2) {
    if (!(q > 0.0 && q <= 1.0) || df1 <= 0 || df2 <= 0)
        return NUMundefined;
    if (q == 1.0)
        return 0.0;
    double xmax = 1000.0;
    for (;;) {
        const double tail = NUMfisherQ(xmax, df1, df2);
        if (tail == NUMundefined)
            return NUMundefined;
        if (tail < q)
            break;
        if (xmax > 9e299)
            return NUMundefined;
        xmax *= 1e9;
    }
    double xmin = 0.0;
    if (q > 0.5)
        xmax = 2.2;
    else if (xmax > 1000.0)
        xmin = xmax / 1e9;
    /*
        With large degrees of freedom the tail falls from 1 to 0 within a small part of the bracket, where Ridders'
        estimates creep along one end; bisect, by ratios where the bracket lies above 0, until it is 1e-10 of
        its upper end, as long as the tail there brackets q.
    */
    for (int step = 0; step < 100 && xmax - xmin > 1e-10 * xmax; step++) {
        const double x = xmin > 0.0 ? std::sqrt(xmin * xmax) : 0.5 * (xmin + xmax);
        const double tail = NUMfisherQ(x, df1, df2);
        if (tail == NUMundefined)
            return NUMundefined;
        (tail >= q ? xmin : xmax) = x;
    }
    return NUMridders([=](double x) { return NUMfisherQ(x, df1, df2) - q; }, xmin, xmax);
}

double NUMbinomialP(double p, double k, double n) {
    if (outsideBinomialDomain(p, k, n))
        return NUMundefined;
    if (k == n)
        return 1.0;
    const double ib = NUMincompleteBeta(k + 1.0, n - k, p);
    if (ib == NUMundefined)
        return NUMundefined;
    return 1.0 - ib;
}

double NUMbinomialQ(double p, double k, double n) {
    if (outsideBinomialDomain(p, k, n))
        return NUMundefined;
    if (k == 0.0)
        return 1.0;
    return NUMincompleteBeta(k, n - k + 1.0, p);
}

double NUMinvBinomialP(double P, double k, double n) {
    if (outsideBinomialDomain(P, k, n))
        return NUMundefined;
    if (k == n)
        return 1.0;
    return NUMridders([=](double p) { return NUMbinomialP(p, k, n) - P; }, 0.0, 1.0);
}

double NUMinvBinomialQ(double Q, double k, double n) {
    if (outsideBinomialDomain(Q, k, n))
        return NUMundefined;
    if (k == 0.0)
        return 0.0;
    return NUMridders([=](double p) { return NUMbinomialQ(p, k, n) - Q; }, 0.0, 1.0);
}

double NUMwilksLambda(ArrayView<const double> lambda) {
    double product = 1.0;
    for (const double value : lambda)
        product *= 1.0 / (1.0 + value);
    return product;
}
