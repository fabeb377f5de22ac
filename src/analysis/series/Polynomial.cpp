/*
 * Computes with polynomials in the power basis, where coefficient i multiplies x to the power i -
 * 1. Operations that return a polynomial build a new one and give null on failure; the monic
 * scaling changes its argument in place. Extrema come from the roots of the derivative, with the
 * generic search as the fallback. Root polishing gets the value and the derivative from one pass
 * over the coefficients for each Newton step.
 */
#include "analysis/series/Polynomial.h"

#include "analysis/series/Roots.h"
#include "analysis/spectrum/Spectrum.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Complex.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classPolynomial = ClassRecord::of<Polynomial, FunctionTerms>();

// Horner's rule, from the highest coefficient down; there must be at least one. For 1 + 2x + 3x^2
// at x = 2, p goes 3, 3 * 2 + 2 = 8, 8 * 2 + 1 = 17.
double Polynomial::evaluate(double x) const {
    double p = coefficients[numberOfCoefficients];
    for (long i = numberOfCoefficients - 1; i >= 1; --i)
        p = p * x + coefficients[i];
    return p;
}

std::complex<double> Polynomial::evaluateComplex(std::complex<double> z) const {
    double pr = coefficients[numberOfCoefficients], pi = 0.0;
    for (long i = numberOfCoefficients - 1; i >= 1; --i) {
        // The next line overwrites pr, but the update of pi still needs its old value.
        const double re = pr;
        pr = pr * z.real() - pi * z.imag() + coefficients[i];
        pi = re * z.imag() + pi * z.real();
    }
    return {pr, pi};
}

void Polynomial::evaluateTerms(double x, ArrayView<double> terms) const {
    terms[1] = 1.0;
    for (long i = 2; i <= numberOfCoefficients; ++i)
        terms[i] = x * terms[i - 1];
}

// An extremum lies at an end or where the derivative is zero, so the two ends, ordered by value,
// are the first guess and the roots inside improve it. For x^2 over -1..2 the ends give 1 and 4;
// the root 0 of 2x lowers the minimum to 0.
void Polynomial::getExtrema(double x1, double x2, double &xmin, double &ymin, double &xmax, double &ymax) const {
    xmin = x1;
    ymin = evaluate(x1);
    xmax = x2;
    ymax = evaluate(x2);
    if (ymin > ymax) {
        std::swap(xmin, xmax);
        std::swap(ymin, ymax);
    }
    if (getDegree() < 2)
        return;
    Owned<Polynomial> derivative = Polynomial_getDerivative(*this);
    Owned<Roots> roots = derivative ? Polynomial_to_Roots(*derivative) : nullptr;
    if (!roots) {
        FunctionTerms_searchExtrema(*this, x1, x2, xmin, ymin, xmax, ymax);
        return;
    }
    for (long i = 1; i <= Roots_getNumberOfRoots(*roots); ++i) {
        // Complex roots are not sorted out: their real part is just one more point of the
        // interval, whose value the polynomial really takes.
        const double x = roots->v[i].real();
        if (x <= x1 || x >= x2)
            continue;
        const double y = evaluate(x);
        if (y > ymax) {
            ymax = y;
            xmax = x;
        } else if (y < ymin) {
            ymin = y;
            xmin = x;
        }
    }
}

Owned<Polynomial> Polynomial_create(double xmin, double xmax, long degree) {
    auto me = Thing_new<Polynomial>();
    if (!FunctionTerms_init(*me, xmin, xmax, degree + 1))
        return nullptr;
    return me;
}

Owned<Polynomial> Polynomial_createFromString(double xmin, double xmax, std::string_view text) {
    return FunctionTerms_createFromString<Polynomial>(xmin, xmax, text);
}

// Divides the whole polynomial by its highest coefficient, so its values change but its roots do
// not: 2, 4 becomes 0.5, 1. A constant is left alone.
void Polynomial_scaleCoefficients_monic(Polynomial &me) {
    const long n = me.numberOfCoefficients;
    const double cn = me.coefficients[n];
    if (n < 2 || cn == 1.0)
        return;
    for (long i = 1; i < n; ++i)
        me.coefficients[i] /= cn;
    me.coefficients[n] = 1.0;
}

// Makes r = (a x + b) q + c dq, where q has k coefficients, dq k - 1 and r k + 1. With q = x, dq =
// 1, a = 1.5, b = 0 and c = -0.5, r is -0.5, 0, 1.5. It needs storage of its own: r[i] uses q[i -
// 1] after r[i - 1] has been written.
void FunctionTerms_threeTermStep(ArrayView<const double> q, ArrayView<const double> dq, ArrayView<double> r, double a,
                                 double b, double c) {
    const long k = q.size();
    Melder_assert(k > 1);
    r[1] = c * dq[1] + b * q[1];
    for (long i = 2; i <= k - 1; ++i)
        r[i] = b * q[i] + a * q[i - 1] + c * dq[i];
    // dq has no coefficients for the two highest places.
    r[k] = b * q[k] + a * q[k - 1];
    r[k + 1] = a * q[k];
}

Owned<Polynomial> Polynomial_scaleX(const Polynomial &me, double xmin, double xmax) {
    Melder_assert(xmin < xmax);
    auto thee = Polynomial_create(xmin, xmax, me.getDegree());
    if (!thee)
        return nullptr;
    const long n = me.numberOfCoefficients;
    // s x + o takes the new domain onto the old one, and the result at x is the old polynomial
    // there. From -1..1 to 0..4, s = 0.5 and o = -1, so x^2 becomes 1 - x + 0.25x^2.
    const double s = (me.xmax - me.xmin) / (xmax - xmin), o = me.xmin - xmin * s;
    ArrayView<const double> c = me.coefficients;
    thee->coefficients[1] = c[1];
    if (n == 1)
        return thee;
    thee->coefficients[1] += c[2] * o;
    thee->coefficients[2] = c[2] * s;
    if (n == 2)
        return thee;
    // The powers (s x + o)^k, each from the one before by the three-term step with a = s, b = o, c = 0.
    Array<double> power(n), next(n), none(n);
    power[1] = o;
    power[2] = s;
    for (long k = 2; k < n; ++k) {
        FunctionTerms_threeTermStep(power.part(1, k), none.part(1, k - 1), next.part(1, k + 1), s, o, 0.0);
        for (long i = 1; i <= k + 1; ++i) {
            // Copied back for the next round, since the step cannot work in place.
            power[i] = next[i];
            thee->coefficients[i] += c[k + 1] * power[i];
        }
    }
    return thee;
}

// Sums the terms in polar form: the power k of the point has modulus r^k and angle k phi, with phi
// in radians.
void Polynomial_evaluateAtRadiusAndAngle(const Polynomial &me, double r, double phi, double &re, double &im) {
    re = me.coefficients[1];
    im = 0.0;
    if (r == 0.0)
        return;
    double rPower = 1.0;
    for (long i = 2; i <= me.numberOfCoefficients; ++i) {
        rPower *= r;
        const double amplitude = rPower * me.coefficients[i];
        re += amplitude * std::cos((i - 1) * phi);
        im += amplitude * std::sin((i - 1) * phi);
    }
}

namespace {

/// p(x) and p'(x) together, by Horner's rule carried along for the derivative.
void Polynomial_evaluateWithDerivative(const Polynomial &me, double x, double &value, double &derivative) {
    double p = me.coefficients[me.numberOfCoefficients], dp = 0.0;
    for (long i = me.numberOfCoefficients - 1; i >= 1; --i) {
        // The derivative goes first, because it needs p from before this step. For 1 + 2x + 3x^2
        // at x = 2, dp goes 0, 3, 14 while p goes 3, 8, 17.
        dp = dp * x + p;
        p = p * x + me.coefficients[i];
    }
    value = p;
    derivative = dp;
}

}  // namespace

void Polynomial_evaluateWithDerivative_z(const Polynomial &me, std::complex<double> z, std::complex<double> &value,
                                         std::complex<double> &derivative) {
    const double x = z.real(), y = z.imag();
    double pr = me.coefficients[me.numberOfCoefficients], pi = 0.0, dpr = 0.0, dpi = 0.0;
    for (long i = me.numberOfCoefficients - 1; i >= 1; --i) {
        // As in the real case, the derivative is stepped while pr and pi still hold the previous
        // value.
        const double dre = dpr;
        dpr = dpr * x - dpi * y + pr;
        dpi = dre * y + dpi * x + pi;
        const double re = pr;
        pr = pr * x - pi * y + me.coefficients[i];
        pi = re * y + pi * x;
    }
    value = {pr, pi};
    derivative = {dpr, dpi};
}

Owned<Polynomial> Polynomial_getDerivative(const Polynomial &me) {
    const long n = me.numberOfCoefficients;
    // A constant still gets one coefficient, which stays 0 because the loop does not run.
    auto thee = Polynomial_create(me.xmin, me.xmax, std::max(n - 2, 0L));
    if (!thee)
        return nullptr;
    for (long i = 1; i < n; ++i)
        thee->coefficients[i] = i * me.coefficients[i + 1];
    return thee;
}

Owned<Polynomial> Polynomial_getPrimitive(const Polynomial &me) {
    const long n = me.numberOfCoefficients;
    auto thee = Polynomial_create(me.xmin, me.xmax, n);
    if (!thee)
        return nullptr;
    // Coefficient 1 stays 0, so the primitive is 0 at x = 0; an area is a difference, in which
    // this constant cancels.
    for (long i = 1; i <= n; ++i)
        thee->coefficients[i + 1] = me.coefficients[i] / i;
    return thee;
}

double Polynomial_getArea(const Polynomial &me, double xmin, double xmax) {
    // A reversed interval thus gives the area over the domain, not a negative one. A proper
    // interval is not clipped to the domain.
    if (xmax <= xmin) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
    Owned<Polynomial> primitive = Polynomial_getPrimitive(me);
    if (!primitive)
        return NUMundefined;
    return primitive->evaluate(xmax) - primitive->evaluate(xmin);
}

Owned<Polynomial> Polynomial2_multiply(const Polynomial &p1, const Polynomial &p2) {
    // Domains that merely touch are refused, as the product's domain, their intersection, would
    // have no length.
    if (!(p1.xmax > p2.xmin && p1.xmin < p2.xmax))
        return Melder_error("Polynomial2_multiply: domains do not overlap.");
    const long n1 = p1.numberOfCoefficients, n2 = p2.numberOfCoefficients;
    auto thee = Polynomial_create(std::max(p1.xmin, p2.xmin), std::min(p1.xmax, p2.xmax), n1 + n2 - 2);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= n1; ++i)
        for (long k = 1; k <= n2; ++k)
            thee->coefficients[i + k - 1] += p1.coefficients[i] * p2.coefficients[k];
    return thee;
}

bool Polynomials_divide(const Polynomial &p1, const Polynomial &p2, Owned<Polynomial> *quotient,
                        Owned<Polynomial> *remainder) {
    if (!quotient && !remainder)
        return true;
    // Each quotient coefficient is divided by the divisor's highest one, so zeros at that end are
    // skipped first.
    long n2 = p2.numberOfCoefficients;
    while (n2 > 1 && p2.coefficients[n2] == 0.0)
        --n2;
    if (p2.coefficients[n2] == 0.0)
        return Melder_error("Polynomials_divide: cannot divide by the zero polynomial.");
    const long n1 = p1.numberOfCoefficients;
    Array<double> r = Array<double>::copyOf(p1.coefficients), q(std::max(n1 - n2 + 1, 1L));
    // Long division from the top: each round fixes one quotient coefficient and subtracts that
    // multiple of the divisor from r, which ends as the remainder. For -1 + x^2 by -1 + x, q[2] =
    // 1 turns r into -1, 1, 0 and q[1] = 1 leaves zeros. With a divisor of higher degree no round
    // runs: the quotient is 0 and the remainder is p1.
    for (long k = n1 - n2 + 1; k >= 1; --k) {
        q[k] = r[n2 + k - 1] / p2.coefficients[n2];
        for (long j = n2 + k - 1; j >= k; --j)
            r[j] -= q[k] * p2.coefficients[j - k + 1];
    }
    if (quotient) {
        auto thee = Polynomial_create(p1.xmin, p1.xmax, std::max(n1 - n2, 0L));
        if (!thee)
            return false;
        for (long i = 1; i <= thee->numberOfCoefficients; ++i)
            thee->coefficients[i] = q[i];
        *quotient = std::move(thee);
    }
    if (remainder) {
        long nr = std::min(n1, n2 - 1);
        while (nr > 1 && r[nr] == 0.0)
            --nr;
        auto thee = Polynomial_create(p1.xmin, p1.xmax, std::max(nr - 1, 0L));  // a constant divisor leaves 0
        if (!thee)
            return false;
        for (long i = 1; i <= nr; ++i)
            thee->coefficients[i] = r[i];
        *remainder = std::move(thee);
    }
    return true;
}

Owned<Spectrum> Polynomial_to_Spectrum(const Polynomial &me, double nyquistFrequency, long numberOfFrequencies,
                                       double radius) {
    // The angle below is divided by numberOfFrequencies - 1. The points run over the upper half
    // circle from 0 to pi, with 5 frequencies in steps of pi / 4.
    if (numberOfFrequencies < 2)
        return Melder_error("Polynomial_to_Spectrum: numberOfFrequencies must be greater or equal 2.");
    auto thee = Spectrum_create(nyquistFrequency, numberOfFrequencies);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= numberOfFrequencies; ++i) {
        double re, im;
        Polynomial_evaluateAtRadiusAndAngle(me, radius, (i - 1) * NUMpi / (numberOfFrequencies - 1), re, im);
        thee->z[1][i] = static_cast<float>(re);
        thee->z[2][i] = static_cast<float>(im);
    }
    return thee;
}

// Newton's method. It returns true when |p| has grown, with x put back to the point before, or
// when the derivative is zero; false when a step no longer changes x or maxit runs out. So false
// does not mean that x is a poor root.
bool Polynomial_polishRealRoot(const Polynomial &me, double &x, long maxit) {
    double previous = 1e38, best = x;
    for (long iteration = 1; iteration <= maxit; ++iteration) {
        double p, dp;
        Polynomial_evaluateWithDerivative(me, x, p, dp);
        const double absp = std::fabs(p);
        if (absp > previous) {
            x = best;
            return true;
        }
        best = x;
        if (dp == 0.0)
            return true;
        // For x^2 - 2 from x = 1, p = -1 and dp = 2 give 1.5, and the next step gives about
        // 1.4167.
        const double next = x - p / dp;
        if (next == x)
            return false;  // a fixed point: every further iteration would repeat this one until maxit
        x = next;
        previous = absp;
    }
    return false;
}

// Stops and returns by the same rules as the real version, with the modulus of p as the measure.
bool Polynomial_polishComplexRoot(const Polynomial &me, std::complex<double> &z, long maxit) {
    double previous = 1e38;
    std::complex<double> best = z;
    for (long iteration = 1; iteration <= maxit; ++iteration) {
        std::complex<double> p, dp;
        Polynomial_evaluateWithDerivative_z(me, z, p, dp);
        const double absp = dcomplex_abs({p.real(), p.imag()});
        if (absp > previous) {
            z = best;
            return true;
        }
        best = z;
        if (dp.real() == 0.0 && dp.imag() == 0.0)
            return true;
        const dcomplex step = dcomplex_div({p.real(), p.imag()}, {dp.real(), dp.imag()});
        const std::complex<double> next = z - std::complex<double>(step.re, step.im);
        if (next == z)
            return false;  // a fixed point: every further iteration would repeat this one until maxit
        z = next;
        previous = absp;
    }
    return false;
}
