/*
 * Evaluates, checks, builds, rescales and marks M-splines and I-splines. Two free functions
 * compute one basis function at a time from the distinct knots, and both classes sum those values
 * weighted by their coefficients; an I-spline value is itself a sum of M-spline values one order
 * higher. Knots and coefficients are indexed from 1, and the repeats of the end knots are not
 * stored: clamped indices stand in for them. Construction sets the domain and the coefficients
 * before the knots, because the knots are checked against both.
 */
#include "analysis/series/Spline.h"

#include "graphics/Marks.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/num/Sorting.h"
#include "sys/text/NUMstrings.h"

#include <algorithm>
#include <array>
#include <cstdio>

constinit const ClassRecord classSpline = ClassRecord::of<Spline, FunctionTerms>();
constinit const ClassRecord classMSpline = ClassRecord::of<MSpline, Spline>();
constinit const ClassRecord classISpline = ClassRecord::of<ISpline, Spline>();

namespace {

// Sizes the work array in Spline_mSplineValue besides limiting the input. The messages in
// Spline_init and in the two creators spell out 20, so they have to change along with it.
constexpr long maximumDegree = 20;

}  // namespace

void Spline::visitFields(FieldVisitor &v) {
    FunctionTerms::visitFields(v);
    v.i4("degree", degree);
    v.i4("numberOfKnots", numberOfKnots);
    v.vector("knots", knots, 1, numberOfKnots);
}

bool Spline::isConsistent() const {
    if (!FunctionTerms::isConsistent())
        return false;
    if (degree < minimumDegree() || degree > maximumDegree)
        return Melder_error("The degree of the spline should be between {} and {}, not {}.", minimumDegree(),
                            maximumDegree, degree);
    if (numberOfKnots < 2)
        return Melder_error("The knots of the spline do not match their number {}.", numberOfKnots);
    for (long i = 1; i <= numberOfKnots; ++i)
        if (!std::isfinite(knots[i]) || (i > 1 && knots[i] < knots[i - 1]))
            return Melder_error("The knots of the spline are not in order at knot {}.", i);
    // An MSpline of degree 2 has order 3, so 4 knots need 3 + 4 - 2 = 5 coefficients; an ISpline
    // of degree 2 has order 2 and needs 4.
    if (numberOfCoefficients != getOrder() + numberOfKnots - 2)
        return Melder_error("A spline of order {} on {} knots needs {} coefficients, not {}.", getOrder(),
                            numberOfKnots, getOrder() + numberOfKnots - 2, numberOfCoefficients);
    return true;
}

double Spline::evaluate(double) const {
    return 0.0;
}

// Builds the value up from order 1 to order k out of the lower-order functions that lie under this
// one. With knots 0 and 1, k = 2, i = 1 and x = 0.25, order 1 gives M[1] = 0 and M[2] = 1, and the
// step to order 2 gives 2 * (0.75 * 1 + 0.25 * 0) / 1 = 1.5, which is 2 * (1 - x).
double Spline_mSplineValue(ArrayView<const double> t, long K, long k, long i, double x) {
    Melder_assert(K >= 2 && k > 0 && k <= maximumDegree + 2 && i > 0);
    if (i > K + k - 2)
        return NUMundefined;
    // The knots that bound the support. For i < k it starts at the first knot and spans i
    // intervals instead of k, since the other knots of the function are repeats of the left end.
    const long b = std::max(i - k + 1, 1L), e = std::min(b + std::min(i, k), K);
    if (x < t[b] || x > t[e])
        return 0.0;
    // The last interval that is not empty is closed on the right, so that the domain's end has its values.
    long lastInterval = K - 1;
    while (lastInterval > 1 && t[lastInterval] == t[K])
        --lastInterval;
    std::array<double, maximumDegree + 4> M{};
    for (long m = 1; m <= k; ++m) {
        const long j = i + m - k;
        M[m] = 0.0;
        if (j > 0 && j + 1 <= K && t[j] < t[j + 1] &&
            ((t[j] <= x && x < t[j + 1]) || (j == lastInterval && x == t[j + 1])))
            M[m] = 1.0 / (t[j + 1] - t[j]);
    }
    for (long l = 2; l <= k; ++l) {
        // Overwriting in place works because m ascends: M[m + 1] still holds its value of order l
        // - 1 when M[m] is replaced.
        for (long m = 1; m <= k - l + 1; ++m) {
            long j = m + i - k, c = l + j;
            // The repeated end knots of the full sequence map onto the first and the last distinct knot.
            if (c > 1 && j < 1)
                j = 1;
            if (c > K && j < K)
                c = K;
            // A function whose knots all fall on one end of the domain has no width; its M[m]
            // keeps the 0 it got at order 1.
            if (j <= 0 || c > K)
                continue;
            const double width = t[c] - t[j];
            M[m] = width > 0.0 ? l * ((t[c] - x) * M[m + 1] + (x - t[j]) * M[m]) / (width * (l - 1)) : 0.0;
        }
    }
    return M[1];
}

// Sums the M-splines of order k + 1 with an index above i, each times the width of its support,
// and divides by k + 1. With knots 0 and 1, k = 1, i = 1 and x = 0.25 only m = 2 counts: its value
// 0.5 times the width 1, divided by 2, gives 0.25.
double Spline_iSplineValue(ArrayView<const double> t, long K, long k, long i, double x) {
    Melder_assert(K >= 2 && k > 0 && k <= maximumDegree + 1 && i > 0);
    const long b = std::max(i - k + 1, 1L);
    if (x < t[b])
        return 0.0;
    const long e = std::min(b + std::min(i, k), K);
    if (x > t[e])
        return 1.0;
    // Finds the interval with t[j] < x <= t[j + 1]; at x = t[b] j ends at b - 1. M-splines with an
    // index above k + j start beyond that interval and are left out of the sum.
    long j = e - 1;
    while (j >= b && x <= t[j])
        --j;
    double sum = 0.0;
    for (long m = i + 1; m <= k + j; ++m)
        sum += Spline_mSplineValue(t, K, k + 1, m, x) * (t[std::min(m + 1, K)] - t[std::max(m - k, 1L)]);
    return sum / (k + 1);
}

double MSpline::evaluate(double x) const {
    if (x < xmin || x > xmax)
        return 0.0;
    double result = 0.0;
    for (long i = 1; i <= numberOfCoefficients; ++i)
        if (coefficients[i] != 0.0)
            result += coefficients[i] * Spline_mSplineValue(knots, numberOfKnots, degree + 1, i, x);
    return result;
}

void MSpline::evaluateTerms(double x, ArrayView<double> terms) const {
    if (x < xmin || x > xmax)
        return;
    for (long i = 1; i <= numberOfCoefficients; ++i)
        terms[i] = Spline_mSplineValue(knots, numberOfKnots, degree + 1, i, x);
}

double ISpline::evaluate(double x) const {
    if (x < xmin || x > xmax)
        return 0.0;
    double result = 0.0;
    for (long i = 1; i <= numberOfCoefficients; ++i)
        if (coefficients[i] != 0.0)
            result += coefficients[i] * Spline_iSplineValue(knots, numberOfKnots, degree, i, x);
    return result;
}

// Spline_iSplineValue settles an x outside the domain itself: the terms are 0 below the first knot
// and 1 above the last. The order passed is the degree, where MSpline passes degree + 1, in line
// with getOrder.
void ISpline::evaluateTerms(double x, ArrayView<double> terms) const {
    for (long i = 1; i <= numberOfCoefficients; ++i)
        terms[i] = Spline_iSplineValue(knots, numberOfKnots, degree, i, x);
}

long Spline_getOrder(const Spline &me) {
    return me.getOrder();
}

// Reads the domain and numberOfCoefficients of me, so these must be set before the call. The
// checks after the first one record a message and go on, so the outcome is taken from the error
// state at the end, and after a failure me may already hold the new degree.
bool Spline_init(Spline &me, long degree, std::string_view knotsText) {
    if (degree > maximumDegree)
        return Melder_error("Spline_init: degree must be <= 20.");
    Array<double> interior = NUMstring_to_numbers(knotsText);
    const long numberOfInteriorKnots = interior.size();
    if (numberOfInteriorKnots > 0) {
        NUMsort_d(interior.view());
        // After sorting, the two outermost knots speak for all of them. A knot equal to xmin is
        // refused, but one equal to xmax is accepted and leaves the last interval empty.
        if (interior[1] <= me.xmin || interior[numberOfInteriorKnots] > me.xmax)
            (void)Melder_error("Spline_initKnotsfromString: knots must be inside domain.");
    }
    me.degree = degree;
    const long required = me.getOrder() + numberOfInteriorKnots;
    if (required != me.numberOfCoefficients) {
        (void)Melder_error("MSpline_createFromStrings: numberOfCoefficients must equal {}", required);
    } else {
        me.numberOfKnots = numberOfInteriorKnots + 2;
        me.knots = Array<double>(me.numberOfKnots);
        me.knots[1] = me.xmin;
        for (long i = 1; i <= numberOfInteriorKnots; ++i)
            me.knots[i + 1] = interior[i];
        me.knots[me.numberOfKnots] = me.xmax;
    }
    return !Melder_hasError();
}

namespace {

template <class S>
Owned<S> createFromStrings(const char *who, const char *degreeTooHigh, double xmin, double xmax, long degree,
                           std::string_view coefficientsText, std::string_view knotsText) {
    if (degree > maximumDegree)
        return Melder_error("{}", degreeTooHigh);
    auto me = Thing_new<S>();
    if (degree < me->minimumDegree())
        return Melder_error("{}: degree must be >= {}.", who, me->minimumDegree());
    if (!FunctionTerms_initFromString(*me, xmin, xmax, coefficientsText, true) || !Spline_init(*me, degree, knotsText))
        return nullptr;
    return me;
}

}  // namespace

Owned<MSpline> MSpline_createFromStrings(double xmin, double xmax, long degree, std::string_view coefficientsText,
                                         std::string_view knotsText) {
    return createFromStrings<MSpline>("MSpline_createFromStrings", "MSpline_createFromStrings: degree must be <= 20.",
                                      xmin, xmax, degree, coefficientsText, knotsText);
}

Owned<ISpline> ISpline_createFromStrings(double xmin, double xmax, long degree, std::string_view coefficientsText,
                                         std::string_view knotsText) {
    return createFromStrings<ISpline>("ISpline_createFromStrings", "ISpline_createFromStrings: degree must be <= 20.",
                                      xmin, xmax, degree, coefficientsText, knotsText);
}

// A knot at 5 in 0..10 lands at 0.5 in 0..1. An ISpline keeps its values at corresponding points,
// but M-spline basis functions keep their area of 1, so on a domain twice as wide an MSpline is
// half as high.
Owned<Spline> Spline_scaleX(const Spline &me, double xmin, double xmax) {
    Melder_assert(xmin < xmax);
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    const double scale = (xmax - xmin) / (me.xmax - me.xmin);
    for (long i = 1; i <= thee->numberOfKnots; ++i)
        thee->knots[i] = xmin + (me.knots[i] - me.xmin) * scale;
    // The end knots are the domain's ends exactly, or the basis would vanish at the rounded end of the domain.
    thee->knots[1] = xmin;
    thee->knots[thee->numberOfKnots] = xmax;
    thee->xmin = xmin;
    thee->xmax = xmax;
    return thee;
}

void Spline_drawKnots(const Spline &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, bool garnish) {
    if (xmax <= xmin) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
    if (xmax < me.xmin || xmin > me.xmax)
        return;
    if (ymax <= ymin) {
        double x1, x2;
        FunctionTerms_getExtrema(me, xmin, xmax, x1, ymin, x2, ymax);
    }
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    // N is the length of the full sequence, with each end repeated order times. For order 3 and 4
    // knots N is 8, and the labels cover knots 1 to 3, 4, 5, and 6 to 8.
    const long order = me.getOrder(), K = me.numberOfKnots, N = K + 2 * (order - 1);
    for (long j = 1; j <= K; ++j) {
        const double knot = me.knots[j];
        if (knot < xmin || knot > xmax)
            continue;
        std::string label;
        if (garnish) {
            if (j == 1)
                label = order == 1   ? std::string("t__1_")
                        : order == 2 ? std::string("{t__1_, t__2_}")
                                     : Melder_format("{{t__1_..t__{}_}}", order);
            else if (j == K)
                label = order == 1   ? Melder_format("t__{}_", N)
                        : order == 2 ? Melder_format("{{t__{}_, t__{}_}}", N - 1, N)
                                     : Melder_format("{{t__{}_..t__{}_}}", N - order + 1, N);
            else
                label = Melder_format("t__{}_", order + j - 1);
        }
        Graphics_markTop(g, knot, false, true, true, label);
    }
}
