#include "analysis/series/OrthogonalSeries.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <algorithm>

constinit const ClassRecord classLegendreSeries = ClassRecord::of<LegendreSeries, FunctionTerms>();
constinit const ClassRecord classChebyshevSeries = ClassRecord::of<ChebyshevSeries, FunctionTerms>();

namespace {

double mapped(const FunctionTerms &me, double x) {
    return (2.0 * x - me.xmin - me.xmax) / (me.xmax - me.xmin);
}

/// Sums the basis polynomials in the power basis on [-1, 1], each made from the two before it by the three-term step
/// with a(k), b = 0 and c(k) (k = 2..n - 1), then expresses the result on the series' domain.
template <class A, class C>
Owned<Polynomial> toPolynomial(const FunctionTerms &me, A a, C c) {
    if (!(me.xmin < me.xmax))  // as a file may have it: no x maps onto [-1, 1]
        return Melder_error("A series on a domain without length ({:.8g} to {:.8g}) has no polynomial.", me.xmin,
                            me.xmax);
    const long n = me.numberOfCoefficients;
    auto thee = Polynomial_create(-1.0, 1.0, n - 1);
    if (!thee)
        return nullptr;
    thee->coefficients[1] = me.coefficients[1];
    if (n >= 2)
        thee->coefficients[2] = me.coefficients[2];
    const long size = std::max(n, 2L);
    Array<double> older(size), last(size), next(size);  // the basis polynomials of degrees k - 2, k - 1 and k
    older[1] = 1.0;
    last[2] = 1.0;
    for (long k = 2; k <= n - 1; ++k) {
        FunctionTerms_threeTermStep(last.part(1, k), older.part(1, k - 1), next.part(1, k + 1), a(k), 0.0, c(k));
        if (me.coefficients[k + 1] != 0.0)
            for (long i = 1; i <= k + 1; ++i)
                thee->coefficients[i] += me.coefficients[k + 1] * next[i];
        std::swap(older, last);
        std::swap(last, next);
    }
    if (me.xmin != -1.0 || me.xmax != 1.0)
        return Polynomial_scaleX(*thee, me.xmin, me.xmax);
    return thee;
}

/// The basis polynomials at x, 1 and t (x mapped onto [-1, 1]) and then term k + 1 = `next(k, t, terms)` from the
/// two before it (k = 2..n - 1); all undefined outside the domain.
template <class Next>
void evaluateTermsByRecurrence(const FunctionTerms &me, double x, ArrayView<double> terms, Next next) {
    const long n = me.numberOfCoefficients;
    if (x < me.xmin || x > me.xmax) {
        for (long i = 1; i <= n; ++i)
            terms[i] = NUMundefined;
        return;
    }
    const double t = mapped(me, x);
    terms[1] = 1.0;
    if (n >= 2)
        terms[2] = t;
    for (long k = 2; k <= n - 1; ++k)
        terms[k + 1] = next(k, t, terms);
}

void extremaThroughPolynomial(const FunctionTerms &me, Owned<Polynomial> polynomial, double x1, double x2, double &xmin,
                              double &ymin, double &xmax, double &ymax) {
    if (polynomial)
        FunctionTerms_getExtrema(*polynomial, x1, x2, xmin, ymin, xmax, ymax);
    else
        FunctionTerms_searchExtrema(me, x1, x2, xmin, ymin, xmax, ymax);
}

}  // namespace

double LegendreSeries::evaluate(double x) const {
    if (x < xmin || x > xmax)
        return NUMundefined;
    const double t = mapped(*this, x);
    double result = coefficients[1];
    if (numberOfCoefficients < 2)
        return result;
    double before = 1.0, current = t;
    result += t * coefficients[2];
    for (long k = 2; k <= numberOfCoefficients - 1; ++k) {
        const double next = ((2 * k - 1) * t * current - (k - 1) * before) / k;
        before = current;
        current = next;
        result += current * coefficients[k + 1];
    }
    return result;
}

void LegendreSeries::evaluateTerms(double x, ArrayView<double> terms) const {
    evaluateTermsByRecurrence(*this, x, terms, [](long k, double t, ArrayView<double> p) {
        return ((2 * k - 1) * t * p[k] - (k - 1) * p[k - 1]) / k;
    });
}

void LegendreSeries::getExtrema(double x1, double x2, double &xmin_, double &ymin, double &xmax_, double &ymax) const {
    // A domain without length has no polynomial; the query does not fail for it.
    extremaThroughPolynomial(*this, xmin < xmax ? LegendreSeries_to_Polynomial(*this) : nullptr, x1, x2, xmin_, ymin,
                             xmax_, ymax);
}

double ChebyshevSeries::evaluate(double x) const {
    if (x < xmin || x > xmax)
        return NUMundefined;
    const double t = mapped(*this, x);
    double d = 0.0, e = 0.0;
    if (numberOfCoefficients >= 2) {
        for (long i = numberOfCoefficients; i >= 2; --i) {
            const double h = coefficients[i] + 2.0 * t * d - e;
            e = d;
            d = h;
        }
    }
    return coefficients[1] + t * d - e;
}

void ChebyshevSeries::evaluateTerms(double x, ArrayView<double> terms) const {
    evaluateTermsByRecurrence(*this, x, terms,
                              [](long k, double t, ArrayView<double> p) { return 2.0 * t * p[k] - p[k - 1]; });
}

void ChebyshevSeries::getExtrema(double x1, double x2, double &xmin_, double &ymin, double &xmax_, double &ymax) const {
    // A domain without length has no polynomial; the query does not fail for it.
    extremaThroughPolynomial(*this, xmin < xmax ? ChebyshevSeries_to_Polynomial(*this) : nullptr, x1, x2, xmin_, ymin,
                             xmax_, ymax);
}

Owned<LegendreSeries> LegendreSeries_createFromString(double xmin, double xmax, std::string_view text) {
    return FunctionTerms_createFromString<LegendreSeries>(xmin, xmax, text);
}

Owned<ChebyshevSeries> ChebyshevSeries_createFromString(double xmin, double xmax, std::string_view text) {
    return FunctionTerms_createFromString<ChebyshevSeries>(xmin, xmax, text);
}

Owned<Polynomial> LegendreSeries_to_Polynomial(const LegendreSeries &me) {
    return toPolynomial(
        me, [](long k) { return (2.0 * k - 1.0) / k; }, [](long k) { return -(k - 1.0) / k; });
}

Owned<Polynomial> ChebyshevSeries_to_Polynomial(const ChebyshevSeries &me) {
    return toPolynomial(
        me, [](long) { return 2.0; }, [](long) { return -1.0; });
}
