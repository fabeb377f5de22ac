#include "sys/num/SpecialFunctions.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Startup.h"

#include <climits>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_bessel.h>
#include <gsl/gsl_sf_erf.h>
#include <gsl/gsl_sf_gamma.h>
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
    return valueOf([=](gsl_sf_result *result) { return gsl_sf_erfc_e(x, result); });
}

double NUMincompleteGammaP(double a, double x) {
    return valueOf([=](gsl_sf_result *result) { return gsl_sf_gamma_inc_P_e(a, x, result); });
}

double NUMincompleteGammaQ(double a, double x) {
    return valueOf([=](gsl_sf_result *result) { return gsl_sf_gamma_inc_Q_e(a, x, result); });
}

double NUMincompleteBeta(double a, double b, double x) {
    // The distributions check their domains, but a NaN passes every comparison and must not end the program.
    if (std::isnan(a) || std::isnan(b) || std::isnan(x))
        return NUMundefined;
    makeSureGslReportsByStatus();
    gsl_sf_result result;
    const int status = gsl_sf_beta_inc_e(a, b, x, &result);
    if (status != GSL_SUCCESS && status != GSL_EMAXITER && status != GSL_EUNDRFLW)
        Melder_fatal("NUMincompleteBeta status {}", status);
    return result.val;
}
