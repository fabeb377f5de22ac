#include "analysis/series/Roots.h"

#include "analysis/spectrum/Spectrum.h"
#include "graphics/Marks.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Complex.h"
#include "sys/num/Lapack.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classComplexVector = ClassRecord::of<ComplexVector, Data>();
constinit const ClassRecord classRoots = ClassRecord::of<Roots, ComplexVector>();

void ComplexVector::visitFields(FieldVisitor &visitor) {
    Data::visitFields(visitor);
    visitor.i4("min", min);
    visitor.i4("max", max);
    visitor.vector("v", v, min, max);
}

bool ComplexVector::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    if (max >= min && v.range() != IndexRange{min, max})
        return Melder_error("The elements do not match their range {}..{}.", min, max);
    return true;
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
                std::string_view symbol, int fontSize, bool garnish) {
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
