#include "analysis/series/Roots.h"

#include "analysis/spectrum/Spectrum.h"
#include "graphics/Marks.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Complex.h"
#include "sys/num/Lapack.h"
#include "sys/num/SimdVector.h"

#include <algorithm>
#include <cmath>
#include <limits>

constinit const ClassRecord classComplexVector = ClassRecord::of<ComplexVector, Data>();
constinit const ClassRecord classRoots = ClassRecord::of<Roots, ComplexVector>();

void ComplexVector::visitFields(FieldVisitor &visitor) {
    Data::visitFields(visitor);
    visitor.i4("min", min);
    visitor.i4("max", max);
    visitor.vector("v", v, min, max);
}

bool ComplexVector_init(ComplexVector &me, long min, long max) {
    Array<std::complex<double>> elements(min, min - 1);
    if (max >= min && !elements.allocate(min, max))
        return false;
    me.min = min;
    me.max = max;
    me.v = std::move(elements);
    return true;
}

bool Roots::isConsistent() const {
    if (!ComplexVector::isConsistent())
        return false;
    if (min != 1 || max < 0)
        return Melder_error("The roots should be numbered from 1, not {}..{}.", min, max);
    return true;
}

Owned<Roots> Roots_create(long numberOfRoots) {
    auto me = Thing_new<Roots>();
    if (!ComplexVector_init(*me, 1, numberOfRoots))
        return nullptr;
    return me;
}

long Roots_getNumberOfRoots(const Roots &me) {
    return me.max;
}

std::complex<double> Roots_getRoot(const Roots &me, long index) {
    if (index < 1 || index > me.max) {
        (void)Melder_error("Roots_getRoot: root index out of range.");
        return {NUMundefined, NUMundefined};
    }
    return me.v[index];
}

bool Roots_setRoot(Roots &me, long index, double re, double im) {
    if (index < me.min || index > me.max)
        return Melder_error("Roots_setRoot: index must be in interval [1, {}].", me.max);
    me.v[index] = {re, im};
    return true;
}

Owned<Roots> Polynomial_to_Roots(const Polynomial &me) {
    long n = me.numberOfCoefficients;
    for (long i = 1; i <= n; ++i)
        if (!std::isfinite(me.coefficients[i]))
            return nullptr;
    while (n > 1 && me.coefficients[n] == 0.0)  // the true degree
        --n;
    const long d = n - 1;
    if (d < 1)
        return nullptr;
    Array<double> work(d * d + 2 * d);
    double *h = work.data(), *wr = h + d * d, *wi = wr + d;
    // The companion matrix, column-major: the first row -c[n-j] / c[n], ones below the diagonal.
    const double cn = me.coefficients[n];
    for (long j = 1; j <= d; ++j)
        h[(j - 1) * d] = -me.coefficients[n - j] / cn;
    for (long j = 1; j < d; ++j)
        h[(j - 1) * d + j] = 1.0;
    double z = 0.0, optimalSize = 0.0;
    if (NUMlapack_dhseqr('E', 'N', d, 1, d, h, d, wr, wi, &z, d, &optimalSize, -1) != 0)
        return nullptr;
    Array<double> lapackWork(std::max(static_cast<long>(optimalSize), 1L));
    if (NUMlapack_dhseqr('E', 'N', d, 1, d, h, d, wr, wi, &z, d, lapackWork.data(), lapackWork.size()) != 0)
        return nullptr;
    auto roots = Roots_create(d);
    if (!roots)
        return nullptr;
    for (long j = 1; j <= d; ++j)
        roots->v[j] = {wr[j - 1], wi[j - 1]};
    Roots_and_Polynomial_polish(*roots, me);
    return roots;
}

namespace {

/// The angle (radians) by which the previous roots are turned before they start the iteration: a real pair that has
/// become a complex one could not leave the real axis otherwise, and the iteration settles again in two or three
/// sweeps.
constexpr double warmTurn = 1e-3;
/// The largest number of sweeps over the roots before the polynomial goes to the eigenvalue routine.
constexpr long maximumSweeps = 80;
/// A root whose correction is at most this part of its modulus has settled.
constexpr double settledCorrection = 1e-14;
/// An imaginary part at most this part of the modulus is taken as 0; one that is larger but below `complexPart` could
/// belong to a near-double real root as well as to a complex pair, which only the eigenvalue routine decides.
constexpr double realPart = 1e-10, complexPart = 1e-6;

/// p(z), p'(z) and a bound of the rounding error of p(z), for the coefficients c[0..d], lowest first.
void hornerWithDerivative(const double *c, long d, std::complex<double> z, std::complex<double> &p,
                          std::complex<double> &dp, double &errorBound) {
    const double x = z.real(), y = z.imag(), r = std::sqrt(x * x + y * y);
    double pr = c[d], pi = 0.0, dpr = 0.0, dpi = 0.0, bound = std::fabs(c[d]);
    for (long k = d - 1; k >= 0; --k) {
        const double dre = dpr * x - dpi * y + pr, dim = dpr * y + dpi * x + pi;
        dpr = dre;
        dpi = dim;
        const double re = pr * x - pi * y + c[k], im = pr * y + pi * x;
        pr = re;
        pi = im;
        bound = bound * r + std::fabs(c[k]);
    }
    p = {pr, pi};
    dp = {dpr, dpi};
    errorBound = 4.0 * std::numeric_limits<double>::epsilon() * bound;
}

/// `hornerWithDerivative` at two points at once, each computed as on its own: one evaluation waits for each of its
/// steps, two keep the processor busier.
void hornerWithDerivativeAtTwo(const double *c, long d, std::complex<double> z1, std::complex<double> z2,
                               std::complex<double> &p1, std::complex<double> &dp1, double &errorBound1,
                               std::complex<double> &p2, std::complex<double> &dp2, double &errorBound2) {
    const double x1 = z1.real(), y1 = z1.imag(), r1 = std::sqrt(x1 * x1 + y1 * y1);
    const double x2 = z2.real(), y2 = z2.imag(), r2 = std::sqrt(x2 * x2 + y2 * y2);
    double pr1 = c[d], pi1 = 0.0, dpr1 = 0.0, dpi1 = 0.0, bound1 = std::fabs(c[d]);
    double pr2 = c[d], pi2 = 0.0, dpr2 = 0.0, dpi2 = 0.0, bound2 = std::fabs(c[d]);
    for (long k = d - 1; k >= 0; --k) {
        const double dre1 = dpr1 * x1 - dpi1 * y1 + pr1, dim1 = dpr1 * y1 + dpi1 * x1 + pi1;
        const double dre2 = dpr2 * x2 - dpi2 * y2 + pr2, dim2 = dpr2 * y2 + dpi2 * x2 + pi2;
        dpr1 = dre1;
        dpi1 = dim1;
        dpr2 = dre2;
        dpi2 = dim2;
        const double re1 = pr1 * x1 - pi1 * y1 + c[k], im1 = pr1 * y1 + pi1 * x1;
        const double re2 = pr2 * x2 - pi2 * y2 + c[k], im2 = pr2 * y2 + pi2 * x2;
        pr1 = re1;
        pi1 = im1;
        pr2 = re2;
        pi2 = im2;
        bound1 = bound1 * r1 + std::fabs(c[k]);
        bound2 = bound2 * r2 + std::fabs(c[k]);
    }
    p1 = {pr1, pi1};
    dp1 = {dpr1, dpi1};
    errorBound1 = 4.0 * std::numeric_limits<double>::epsilon() * bound1;
    p2 = {pr2, pi2};
    dp2 = {dpr2, dpi2};
    errorBound2 = 4.0 * std::numeric_limits<double>::epsilon() * bound2;
}

/// |z|², which the library computes by way of |z|.
double squaredModulus(std::complex<double> z) {
    return z.real() * z.real() + z.imag() * z.imag();
}

/// a / b for a finite nonzero b, without the care for infinities of the library's division, which the iteration
/// does not need (a result that is not finite sends the polynomial to the eigenvalue routine).
std::complex<double> quotient(std::complex<double> a, std::complex<double> b) {
    const double scale = 1.0 / squaredModulus(b);
    return {(a.real() * b.real() + a.imag() * b.imag()) * scale, (a.imag() * b.real() - a.real() * b.imag()) * scale};
}

/// 1 / |zi - z[j]|² for j = 0..d - 1 into scale[j], with the differences into dr[j] and di[j]: the divisions four at
/// a time, which give the same quotients as one by one.
NUM_BOTH_VECTOR_WIDTHS void reciprocalSquaredDistances(const std::complex<double> *z, long d, std::complex<double> zi,
                                                       double *dr, double *di, double *scale) {
    for (long j = 0; j < d; ++j) {
        dr[j] = zi.real() - z[j].real();
        di[j] = zi.imag() - z[j].imag();
    }
    for (long j = 0; j < d; ++j)
        scale[j] = 1.0 / (dr[j] * dr[j] + di[j] * di[j]);
}

}  // namespace

PolynomialRootFinder::PolynomialRootFinder(long degree)
    : degree_(degree), roots_(Thing_new<Roots>()), z_(degree), previous_(degree), settled_(degree), used_(degree),
      differences_(3 * degree) {
    roots_->max = degree;
    roots_->v = Array<std::complex<double>>(degree);
}

/// Simultaneous corrections in the manner of Gauss and Seidel, each root pushed away from the others so that no two
/// settle on one root. False when a root does not settle or a correction is not finite.
bool PolynomialRootFinder::iterate(const double *c, bool warm) {
    const long d = degree_;
    if (warm) {
        const std::complex<double> turn = std::polar(1.0, warmTurn);
        for (long i = 1; i <= d; ++i)
            z_[i] = previous_[i] * turn;
    } else {
        // On a circle of the geometric mean of the moduli, turned off the real axis.
        double radius = std::pow(std::fabs(c[0] / c[d]), 1.0 / d);
        if (!(radius > 0.0 && std::isfinite(radius)))
            radius = 1.0;
        for (long i = 1; i <= d; ++i)
            z_[i] = std::polar(radius, 2.0 * NUMpi * (i - 1) / d + 0.4);
    }
    std::fill(settled_.begin(), settled_.end(), 0);
    for (long sweep = 1; sweep <= maximumSweeps; ++sweep) {
        bool allSettled = true;
        // The polynomial at the next unsettled root is computed together with that at this one: only this root
        // changes before the next one's turn.
        long ahead = 0;
        std::complex<double> pAhead, dpAhead;
        double errorBoundAhead = 0.0;
        for (long i = 1; i <= d; ++i) {
            if (settled_[i])
                continue;
            const std::complex<double> zi = z_[i];
            std::complex<double> p, dp;
            double errorBound;
            if (ahead == i) {
                p = pAhead;
                dp = dpAhead;
                errorBound = errorBoundAhead;
            } else {
                long next = i + 1;
                while (next <= d && settled_[next])
                    ++next;
                if (next <= d) {
                    hornerWithDerivativeAtTwo(c, d, zi, z_[next], p, dp, errorBound, pAhead, dpAhead, errorBoundAhead);
                    ahead = next;
                } else {
                    hornerWithDerivative(c, d, zi, p, dp, errorBound);
                }
            }
            if (squaredModulus(p) <= errorBound * errorBound) {  // as close as the polynomial's values can tell
                settled_[i] = 1;
                continue;
            }
            double *dr = differences_.data(), *di = dr + d, *scale = di + d;
            reciprocalSquaredDistances(z_.data(), d, zi, dr, di, scale);
            double sr = 0.0, si = 0.0;  // Σ 1 / (zi - zj), in the order of j
            for (long j = 0; j < d; ++j) {
                if (j == i - 1)
                    continue;
                sr += dr[j] * scale[j];
                si -= di[j] * scale[j];
            }
            const std::complex<double> correction = quotient(p, dp - p * std::complex<double>(sr, si));
            const std::complex<double> next = zi - correction;
            if (!std::isfinite(next.real()) || !std::isfinite(next.imag()))
                return false;
            z_[i] = next;
            if (squaredModulus(correction) <= settledCorrection * settledCorrection * squaredModulus(next))
                settled_[i] = 1;
            else
                allSettled = false;
        }
        if (allSettled)
            return true;
    }
    return false;
}

/// The settled roots into `roots_`: first the real ones, then each complex one of positive imaginary part, the mean
/// of it and the conjugate of its mate, followed by its exact conjugate. False if a root is neither clearly real nor
/// clearly complex, or a complex root has no mate.
bool PolynomialRootFinder::arrange() {
    const long d = degree_;
    long k = 0, numberAbove = 0, numberBelow = 0;
    for (long i = 1; i <= d; ++i) {
        const double modulus = std::abs(z_[i]), im = std::fabs(z_[i].imag());
        if (im <= realPart * modulus) {
            roots_->v[++k] = {z_[i].real(), 0.0};
            used_[i] = 1;
            continue;
        }
        if (im < complexPart * modulus)
            return false;
        used_[i] = 0;
        (z_[i].imag() > 0.0 ? numberAbove : numberBelow) += 1;
    }
    if (numberAbove != numberBelow)
        return false;
    for (long i = 1; i <= d; ++i) {
        if (used_[i] || z_[i].imag() < 0.0)
            continue;
        // The nearest by the squares of the distances in units of my modulus, which stay within the range of the
        // numbers for roots of any size (mine is not 0, since I am not real).
        long mate = 0;
        const double unit = 1.0 / std::abs(z_[i]);
        double nearest = complexPart * complexPart;
        for (long j = 1; j <= d; ++j)
            if (const double distance = squaredModulus((z_[i] - std::conj(z_[j])) * unit);
                !used_[j] && z_[j].imag() < 0.0 && distance <= nearest) {
                mate = j;
                nearest = distance;
            }
        if (mate == 0)
            return false;
        used_[i] = used_[mate] = 1;
        const std::complex<double> mean = 0.5 * (z_[i] + std::conj(z_[mate]));
        roots_->v[++k] = mean;
        roots_->v[++k] = std::conj(mean);
    }
    return k == d;
}

Roots *PolynomialRootFinder::solve(const Polynomial &me) {
    const long n = me.numberOfCoefficients;
    bool fits = n - 1 == degree_ && me.coefficients[n] != 0.0;
    for (long i = 1; fits && i <= n; ++i)
        fits = std::isfinite(me.coefficients[i]);
    const double *c = &me.coefficients[1];
    const bool found = fits && ((havePrevious_ && iterate(c, true) && arrange()) || (iterate(c, false) && arrange()));
    if (!found) {
        ++fallbacks_;
        fallbackRoots_ = Polynomial_to_Roots(me);
        return fallbackRoots_.get();
    }
    Roots_and_Polynomial_polish(*roots_, me);
    std::copy(roots_->v.begin(), roots_->v.end(), previous_.begin());
    havePrevious_ = true;
    return roots_.get();
}

void Roots_and_Polynomial_polish(Roots &me, const Polynomial &polynomial) {
    constexpr long maxit = 80;
    for (long i = 1; i <= me.max; ++i) {
        const std::complex<double> z = me.v[i];
        if (z.imag() == 0.0) {
            double x = z.real();
            (void)Polynomial_polishRealRoot(polynomial, x, maxit);
            me.v[i] = {x, 0.0};
            continue;
        }
        std::complex<double> polished = z;
        (void)Polynomial_polishComplexRoot(polynomial, polished, maxit);
        me.v[i] = polished;
        if (i < me.max && me.v[i + 1].real() == z.real() && me.v[i + 1].imag() == -z.imag()) {
            me.v[i + 1] = std::conj(polished);
            ++i;
        }
    }
}

void Roots_fixIntoUnitCircle(Roots &me) {
    for (long i = 1; i <= me.max; ++i) {
        const std::complex<double> z = me.v[i];
        const double r = dcomplex_abs({z.real(), z.imag()});
        if (r > 1.0)
            me.v[i] = z / (r * r);  // 1 / conj(z): the same angle, modulus 1 / |z|
    }
}

std::complex<double> Roots_evaluate_z(const Roots &me, std::complex<double> z) {
    std::complex<double> result = 1.0;
    for (long i = 1; i <= me.max; ++i)
        result *= z - me.v[i];
    return result;
}

Owned<Spectrum> Roots_to_Spectrum(const Roots &me, double nyquistFrequency, long numberOfFrequencies, double radius) {
    if (numberOfFrequencies < 2)
        return Melder_error("Roots_to_Spectrum: numberOfFrequencies must be greater or equal 2.");
    auto thee = Spectrum_create(nyquistFrequency, numberOfFrequencies);
    if (!thee)
        return nullptr;
    for (long k = 1; k <= numberOfFrequencies; ++k) {
        const double phi = (k - 1) * NUMpi / (numberOfFrequencies - 1);
        const std::complex<double> value =
            Roots_evaluate_z(me, radius * std::complex<double>(std::cos(phi), std::sin(phi)));
        thee->z[1][k] = static_cast<float>(value.real());
        thee->z[2][k] = static_cast<float>(value.imag());
    }
    return thee;
}

namespace {

/// An empty range becomes that of the values, widened by 1 on each side when it is nearly empty.
void defaultRange(const Roots &me, bool imaginary, double &lo, double &hi) {
    if (hi > lo)
        return;
    lo = NUMundefined;
    hi = -NUMundefined;
    for (long i = 1; i <= me.max; ++i) {
        const double value = imaginary ? me.v[i].imag() : me.v[i].real();
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }
    if (me.max < 1)
        lo = hi = 0.0;
    double divisor = std::max(std::fabs(lo), std::fabs(hi));
    if (divisor == 0.0)
        divisor = 1.0;
    if (std::fabs(hi - lo) / divisor < 1e-6) {
        lo -= 1.0;
        hi += 1.0;
    }
}

}  // namespace

void Roots_draw(const Roots &me, Graphics &g, double rmin, double rmax, double imin, double imax,
                std::string_view symbol, double fontSize, bool garnish) {
    defaultRange(me, false, rmin, rmax);
    defaultRange(me, true, imin, imax);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, rmin, rmax, imin, imax);
    const int oldFontSize = Graphics_getFontSize(g);
    Graphics_setFontSize(g, fontSize);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (long i = 1; i <= me.max; ++i) {
        const double re = me.v[i].real(), im = me.v[i].imag();
        if (re >= rmin && re <= rmax && im >= imin && im <= imax)
            Graphics_text(g, re, im, symbol);
    }
    Graphics_setFontSize(g, oldFontSize);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        if (imin < 0.0 && imax > 0.0)
            Graphics_markLeft(g, 0.0, true, true, true, "0");
        if (rmin < 0.0 && rmax > 0.0)
            Graphics_markBottom(g, 0.0, true, true, true, "0");
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_textLeft(g, true, "Imaginary part");
        Graphics_textBottom(g, true, "Real part");
    }
}
