#include "sys/num/SpecialFunctions.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Startup.h"

#include <algorithm>
#include <array>
#include <climits>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_bessel.h>
#include <gsl/gsl_sf_erf.h>
#include <gsl/gsl_sf_gamma.h>
#include <gsl/gsl_sf_log.h>
#include <initializer_list>
#include <iterator>

namespace {

// Start-up switches GSL's aborting error handler off; a program that computes without that start-up (a test, a
// tool) must not be aborted either.
void makeSureGslReportsByStatus() {
    static const bool done = (NUMinit(), true);
    (void)done;
}

template <class Routine>
double valueOf(Routine routine) {
    makeSureGslReportsByStatus();
    gsl_sf_result result;
    // GSL reports success with a NaN for an infinite or NaN argument, which is no value either.
    return routine(&result) == GSL_SUCCESS && !std::isnan(result.val) ? result.val : NUMundefined;
}

bool isIntOrder(long n) {
    return n > INT_MIN && n <= INT_MAX;
}

double polynomial(double x, std::initializer_list<double> coefficients) {
    double value = 0.0;
    for (auto c = std::rbegin(coefficients); c != std::rend(coefficients); ++c)
        value = value * x + *c;
    return value;
}

}  // namespace

double NUMlnGamma(double x) {
    return valueOf([=](gsl_sf_result *result) { return gsl_sf_lngamma_e(x, result); });
}

double NUMbeta(double a, double b) {
    if (!(a > 0.0 && b > 0.0))
        return NUMundefined;
    const double lnGammaA = NUMlnGamma(a), lnGammaB = NUMlnGamma(b), lnGammaAB = NUMlnGamma(a + b);
    if (lnGammaA == NUMundefined || lnGammaB == NUMundefined || lnGammaAB == NUMundefined)
        return NUMundefined;
    return std::exp(lnGammaA + lnGammaB - lnGammaAB);
}

double NUMbesselI(long n, double x) {
    if (!isIntOrder(n))
        return NUMundefined;
    return valueOf([=](gsl_sf_result *result) { return gsl_sf_bessel_In_e(static_cast<int>(n), x, result); });
}

double NUMbesselK(long n, double x) {
    if (!isIntOrder(n))
        return NUMundefined;
    return valueOf([=](gsl_sf_result *result) { return gsl_sf_bessel_Kn_e(static_cast<int>(n), x, result); });
}

double NUMbesselI0(double x) {
    const double ax = std::fabs(x);
    if (ax < 3.75) {
        const double t = x / 3.75;
        return polynomial(t * t, {1.0, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813});
    }
    return std::exp(ax) / std::sqrt(ax) *
           polynomial(3.75 / ax, {0.39894228, 0.01328592, 0.00225319, -0.00157565, 0.00916281, -0.02057706, 0.02635537,
                                  -0.01647633, 0.00392377});
}

double NUMsigmoid(double x) {
    return x > 0.0 ? 1.0 / (1.0 + std::exp(-x)) : 1.0 - 1.0 / (1.0 + std::exp(x));
}

double NUMerfc(double x) {
    // Beyond these the complement has underflowed to 0 or come within rounding of 2, where GSL reports an underflow.
    if (x > 27.3 && x != NUMundefined)
        return 0.0;
    if (x < -6.0)
        return 2.0;
    return valueOf([=](gsl_sf_result *result) { return gsl_sf_erfc_e(x, result); });
}

double NUMincompleteBeta(double a, double b, double x) {
    return NUMincompleteBeta(a, b, x, 1.0 - x);
}

namespace {

/// I_x(a, b) and its complement 1 - I_x(a, b), each to its own relative precision.
struct Tails {
    double lower, upper;
    Tails swapped() const { return {upper, lower}; }
};

/// Above this a + b GSL's continued fraction loses digits, and then runs out of terms or overflows.
constexpr double largestContinuedFractionSum = 1e5;
/// Up to this a the power series of I_x(a, b) below the mean needs no more than a few hundred thousand terms.
constexpr double largestSeriesA = 1e4;

/// ln(1 + z) - z, without the cancellation of the two for small z.
double log1pMinusZ(double z) {
    if (z <= -1.0)
        return -NUMundefined;
    makeSureGslReportsByStatus();
    gsl_sf_result result;
    return gsl_sf_log_1plusx_mx_e(z, &result) == GSL_SUCCESS ? result.val : std::log1p(z) - z;
}

/// c (ln(1 + z) - z), which is 0 for c = 0 even where the logarithm is infinite.
double timesLog1pMinusZ(double c, double z) {
    return c == 0.0 ? 0.0 : c * log1pMinusZ(z);
}

/// ln of Γ(z) / (√(2π) z^(z - 1/2) e^-z), the part of ln Γ(z) that Stirling's formula leaves; small for large z.
double lnGammaStar(double z) {
    makeSureGslReportsByStatus();
    gsl_sf_result result;
    return gsl_sf_gammastar_e(z, &result) == GSL_SUCCESS ? std::log(result.val) : NUMundefined;
}

/// The beta density with parameters a and b, as a function of the distance d of t from the mean a / (a + b). Both
/// t and 1 - t are computed from their own means, so that neither loses the digits that lie near 0 or 1, and the
/// large terms of the exponent cancel in closed form, so that a and b of 1e17 still give the density to 1e-8.
struct BetaDensity {
    double a, b, mu, nu, lnNormaliser;
    BetaDensity(double a, double b)
        : a(a), b(b), mu(a / (a + b)), nu(b / (a + b)),
          lnNormaliser(0.5 * std::log((a + b) / (2.0 * NUMpi * mu * nu)) -
                       (lnGammaStar(a) + lnGammaStar(b) - lnGammaStar(a + b))) {}
    /// The distance x - mu, from x or from 1 - x, whichever keeps more digits.
    double distance(double x, double xComplement) const { return x <= 0.5 ? x - mu : nu - xComplement; }
    double operator()(double d) const {
        const double z1 = d / mu, z2 = -d / nu;
        // (a - 1) ln(t / mu) + (b - 1) ln((1 - t) / nu), whose linear parts a z1 + b z2 cancel.
        return std::exp(timesLog1pMinusZ(a - 1.0, z1) + timesLog1pMinusZ(b - 1.0, z2) + d * (1.0 / nu - 1.0 / mu) +
                        lnNormaliser);
    }
};

/// I_x(a, b) = x^a (1 - x)^b / (a B(a, b)) (1 + sum over n >= 0 of B(a + 1, n + 1) / B(a + b, n + 1) x^(n + 1)),
/// whose terms fall from the first when x < (a + 1) / (a + b); the prefactor is x (1 - x) / a times the density.
Tails tailsBySeries(double a, double b, double x, double xComplement) {
    const BetaDensity density(a, b);
    double term = 1.0, sum = 1.0;
    for (double n = 0.0; term > 1e-17 * sum; n += 1.0) {
        term *= x * (a + b + n) / (a + 1.0 + n);
        sum += term;
    }
    const double lower = std::min(x * xComplement / a * density(density.distance(x, xComplement)) * sum, 1.0);
    return {lower, 1.0 - lower};
}

/// The integral of a log-concave density from the distance `start` to `room` further on in `direction` (-1 or
/// 1), by Gauss-Legendre quadrature: the density falls off at least as fast as its tangent at the start, so 40
/// times `scale`, over which it falls by e or more, holds all but e^-40 of the tail.
template <class Density>
double tailByQuadrature(const Density &density, double start, double direction, double room, double scale) {
    constexpr int numberOfPanels = 40;
    // The 10-point Gauss-Legendre rule on [-1, 1]: nodes and weights.
    static constexpr std::array<double, 5> node{0.1488743389816312, 0.4333953941292472, 0.6794095682990244,
                                                0.8650633666889845, 0.9739065285171717};
    static constexpr std::array<double, 5> weight{0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                                                  0.1494513491505806, 0.0666713443086881};
    const double halfPanel = 0.5 * std::min(room, 40.0 * scale) / numberOfPanels;
    double sum = 0.0;
    for (int panel = 0; panel < numberOfPanels; panel++) {
        const double centre = start + direction * (2 * panel + 1) * halfPanel;
        for (size_t i = 0; i < node.size(); i++)
            sum += weight[i] * (density(centre - node[i] * halfPanel) + density(centre + node[i] * halfPanel));
    }
    return std::min(sum * halfPanel, 1.0);
}

/// The scale over which a density with the given slope of its logarithm falls by e, at most the deviation.
double fallScale(double slopeOfLn, double sd) {
    return std::fabs(slopeOfLn) > 1.0 / sd ? 1.0 / std::fabs(slopeOfLn) : sd;
}

/// The tail of I_x(a, b) on the far side of x from the mean, for a > `largestSeriesA` and b >= 1, where the density
/// is log-concave and negligible at 0 well before the quadrature reaches it; a tail towards 1 with a small b is the
/// series of the swapped function.
Tails tailsByQuadrature(double a, double b, double x, double xComplement) {
    const BetaDensity density(a, b);
    const double dx = density.distance(x, xComplement);
    const bool lowerTail = dx <= 0.0;
    if (!lowerTail && b <= largestSeriesA)
        return tailsBySeries(b, a, xComplement, x).swapped();  // 1 - x lies below the mean of the swapped function
    const double sd = std::sqrt(density.mu * density.nu / (a + b + 1.0));
    const double scale = fallScale((a - 1.0) / x - (b - 1.0) / xComplement, sd);
    const double tail = tailByQuadrature(density, dx, lowerTail ? -1.0 : 1.0, lowerTail ? x : xComplement, scale);
    return lowerTail ? Tails{tail, 1.0 - tail} : Tails{1.0 - tail, tail};
}

/// I_x(a, b) for a < 1 and b large, as the incomplete gamma function that it tends to: P(a, -T ln(1 - x)) with
/// T = b + (a - 1) / 2, whose error is of the order of 3e-5 a^2.5 / b^2, below 1e-14 for b > 1e5.
Tails tailsByGammaLimit(double a, double b, double x, double xComplement) {
    const double lnComplement = x < 0.5 ? std::log1p(-x) : std::log(xComplement);
    const double u = -(b + 0.5 * (a - 1.0)) * lnComplement;
    return {NUMincompleteGammaP(a, u), NUMincompleteGammaQ(a, u)};
}

/// For x at or below (a + 1) / (a + b + 2), where GSL's continued fraction needs no complement of its own.
Tails tailsBelowTheMean(double a, double b, double x, double xComplement) {
    if (a + b > largestContinuedFractionSum) {
        if (a < 1.0 || b < 1.0)
            return a < b ? tailsByGammaLimit(a, b, x, xComplement) : tailsByGammaLimit(b, a, xComplement, x).swapped();
        return a <= largestSeriesA ? tailsBySeries(a, b, x, xComplement) : tailsByQuadrature(a, b, x, xComplement);
    }
    makeSureGslReportsByStatus();
    gsl_sf_result result;
    const int status = gsl_sf_beta_inc_e(a, b, x, &result);
    if (status != GSL_SUCCESS && status != GSL_EMAXITER && status != GSL_EUNDRFLW)
        return {NUMundefined, NUMundefined};
    return {result.val, 1.0 - result.val};
}

}  // namespace

namespace {

/// Above this a GSL's incomplete gamma function loses digits, and then fails near the mean.
constexpr double largestGslGammaA = 1e5;

/// The gamma density with parameter a, as a function of the distance d of x from the mean a, whose large terms
/// cancel in closed form.
struct GammaDensity {
    double a, lnNormaliser;
    explicit GammaDensity(double a) : a(a), lnNormaliser(-0.5 * std::log(2.0 * NUMpi * a) - lnGammaStar(a)) {}
    double operator()(double d) const {
        const double z = d / a;
        return std::exp(timesLog1pMinusZ(a - 1.0, z) - z + lnNormaliser);
    }
};

/// P(a, x) and Q(a, x): GSL's, or for a large the tail beyond x of the log-concave density, which is negligible at
/// 0 well before the quadrature reaches it.
Tails incompleteGammaTails(double a, double x) {
    if (!(a > 0.0 && x >= 0.0) || std::isinf(a) || std::isinf(x))
        return {NUMundefined, NUMundefined};
    if (a <= largestGslGammaA) {
        const double p = valueOf([=](gsl_sf_result *result) { return gsl_sf_gamma_inc_P_e(a, x, result); });
        const double q = valueOf([=](gsl_sf_result *result) { return gsl_sf_gamma_inc_Q_e(a, x, result); });
        return {p, q};
    }
    const GammaDensity density(a);
    const double dx = x - a;
    const bool lowerTail = dx <= 0.0;
    const double scale = fallScale((a - 1.0) / x - 1.0, std::sqrt(a));
    const double tail = tailByQuadrature(density, dx, lowerTail ? -1.0 : 1.0, lowerTail ? x : NUMundefined, scale);
    return lowerTail ? Tails{tail, 1.0 - tail} : Tails{1.0 - tail, tail};
}

}  // namespace

double NUMincompleteGammaP(double a, double x) {
    return incompleteGammaTails(a, x).lower;
}

double NUMincompleteGammaQ(double a, double x) {
    return incompleteGammaTails(a, x).upper;
}

double NUMincompleteBeta(double a, double b, double x, double xComplement) {
    // The distributions check their domains, but a NaN passes every comparison and must not end the program.
    if (std::isnan(a) || std::isnan(b) || std::isnan(x) || std::isnan(xComplement))
        return NUMundefined;
    if (!(a > 0.0 && b > 0.0 && x >= 0.0 && xComplement >= 0.0) || std::isinf(a) || std::isinf(b))
        Melder_fatal("NUMincompleteBeta status {}", GSL_EDOM);
    if (x == 0.0 || xComplement == 0.0)
        return x == 0.0 ? 0.0 : 1.0;
    // GSL would take the complement itself from a rounded x, losing what lies near 1: swap here instead.
    const bool aboveTheMean = x <= 0.5 ? x > (a + 1.0) / (a + b + 2.0) : xComplement < (b + 1.0) / (a + b + 2.0);
    const double value =
        aboveTheMean ? tailsBelowTheMean(b, a, xComplement, x).upper : tailsBelowTheMean(a, b, x, xComplement).lower;
    if (value == NUMundefined || std::isnan(value))
        return NUMundefined;
    return std::clamp(value, 0.0, 1.0);
}
