/*
 * Gives functions stored as a list of coefficients their shared behaviour: setting up, checking,
 * finding extrema and drawing. The evaluators here return undefined values; the queries and the
 * drawing go through the virtual `evaluate` and `getExtrema`, so a kind that overrides these needs
 * no drawing code of its own. Drawing settles the horizontal range first, then takes the vertical
 * one from the extrema if none was given, and passes sampled points to the clipping routine.
 */
#include "analysis/series/FunctionTerms.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/text/NUMstrings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

constinit const ClassRecord classFunctionTerms = ClassRecord::of<FunctionTerms, Function>();

void FunctionTerms::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    // The count goes before the vector, whose upper bound is taken from it.
    v.i4("numberOfCoefficients", numberOfCoefficients);
    v.vector("coefficients", coefficients, 1, numberOfCoefficients);
}

bool FunctionTerms::isConsistent() const {
    if (!Function::isConsistent())
        return false;
    // `Polynomial::evaluate` reads the last coefficient without a test, so an empty list has to be
    // refused here.
    if (numberOfCoefficients < 1)
        return Melder_error("A function needs at least one coefficient, not {}.", numberOfCoefficients);
    return true;
}

double FunctionTerms::evaluate(double) const {
    return NUMundefined;
}

std::complex<double> FunctionTerms::evaluateComplex(std::complex<double>) const {
    return {NUMundefined, NUMundefined};
}

void FunctionTerms::evaluateTerms(double, ArrayView<double> terms) const {
    for (long i = 1; i <= numberOfCoefficients && i <= terms.hi(); ++i)
        terms[i] = NUMundefined;
}

void FunctionTerms::getExtrema(double x1, double x2, double &xmin, double &ymin, double &xmax, double &ymax) const {
    FunctionTerms_searchExtrema(*this, x1, x2, xmin, ymin, xmax, ymax);
}

bool FunctionTerms_init(FunctionTerms &me, double xmin, double xmax, long numberOfCoefficients) {
    if (numberOfCoefficients < 1)
        return Melder_error("A function needs at least one coefficient.");
    // Allocated apart and moved in at the end, so that a failure leaves `me` as it was.
    Array<double> coefficients;
    if (!coefficients.allocate(numberOfCoefficients))
        return false;
    Function_init(me, xmin, xmax);
    me.numberOfCoefficients = numberOfCoefficients;
    me.coefficients = std::move(coefficients);
    return true;
}

bool FunctionTerms_initFromString(FunctionTerms &me, double xmin, double xmax, std::string_view text,
                                  bool allowTrailingZeros) {
    Array<double> numbers = NUMstring_to_numbers(text);
    long n = numbers.size();
    if (n < 1)
        return Melder_error("FunctionTerms_initFromString: no coefficients.");
    // "1 2 0 0" gives n = 4, cut to 2; "0 0" keeps a single coefficient 0, because n stops at 1.
    if (!allowTrailingZeros)
        while (n > 1 && numbers[n] == 0.0)
            --n;
    if (!FunctionTerms_init(me, xmin, xmax, n))
        return false;
    for (long i = 1; i <= n; ++i)
        me.coefficients[i] = numbers[i];
    return true;
}

long FunctionTerms_getDegree(const FunctionTerms &me) {
    return me.getDegree();
}

double FunctionTerms_evaluate(const FunctionTerms &me, double x) {
    return me.evaluate(x);
}

// The coefficients stay as they are. A polynomial keeps its value at each x, but a Legendre or
// Chebyshev series maps its domain onto [-1, 1], so its curve stretches with the new bounds.
void FunctionTerms_setDomain(FunctionTerms &me, double xmin, double xmax) {
    me.xmin = xmin;
    me.xmax = xmax;
}

bool FunctionTerms_setCoefficient(FunctionTerms &me, long index, double value) {
    if (index < 1 || index > me.numberOfCoefficients)
        return Melder_error("FunctionTerms_setCoefficient: index out of range [1, {}].", me.numberOfCoefficients);
    // `getDegree` goes by the number of coefficients, so a zero in the last place would overstate
    // the degree. This holds for a single coefficient too: a constant cannot be set to 0 here.
    if (index == me.numberOfCoefficients && value == 0.0)
        return Melder_error("FunctionTerms_setCoefficient: you cannot remove the highest degree term.");
    me.coefficients[index] = value;
    return true;
}

void FunctionTerms_searchExtrema(const FunctionTerms &me, double x1, double x2, double &xmin, double &ymin,
                                 double &xmax, double &ymax) {
    // The start and 999 steps make the 1000 points. The result is the best sampled point, so a
    // peak between two samples is only approximated; the strict comparisons keep the first of
    // equal values.
    const double h = (x2 - x1) / 999.0;
    double x = x1;
    xmin = xmax = x1;
    ymin = ymax = me.evaluate(x1);
    for (int i = 1; i <= 999; ++i) {
        x += h;
        const double y = me.evaluate(x);
        if (y > ymax) {
            ymax = y;
            xmax = x;
        } else if (y < ymin) {
            ymin = y;
            xmin = x;
        }
    }
}

void FunctionTerms_getExtrema(const FunctionTerms &me, double x1, double x2, double &xmin, double &ymin, double &xmax,
                              double &ymax) {
    if (x2 <= x1) {
        x1 = me.xmin;
        x2 = me.xmax;
    }
    me.getExtrema(x1, x2, xmin, ymin, xmax, ymax);
}

namespace {

struct Extrema {
    double xmin, ymin, xmax, ymax;
};

// Each of the four queries below runs the whole computation and keeps one number; call
// `FunctionTerms_getExtrema` when several are needed.
Extrema extremaOf(const FunctionTerms &me, double x1, double x2) {
    Extrema e;
    FunctionTerms_getExtrema(me, x1, x2, e.xmin, e.ymin, e.xmax, e.ymax);
    return e;
}

}  // namespace

double FunctionTerms_getMinimum(const FunctionTerms &me, double x1, double x2) {
    return extremaOf(me, x1, x2).ymin;
}

double FunctionTerms_getXOfMinimum(const FunctionTerms &me, double x1, double x2) {
    return extremaOf(me, x1, x2).xmin;
}

double FunctionTerms_getMaximum(const FunctionTerms &me, double x1, double x2) {
    return extremaOf(me, x1, x2).ymax;
}

double FunctionTerms_getXOfMaximum(const FunctionTerms &me, double x1, double x2) {
    return extremaOf(me, x1, x2).xmax;
}

void FunctionTerms_drawClippedCurve(Graphics &g, ArrayView<const float> x, ArrayView<const float> y, double ymin,
                                    double ymax) {
    std::vector<float> runX, runY;
    auto flush = [&] {
        if (runX.size() > 1)
            Graphics_polyline(g, runX, runY);
        runX.clear();
        runY.clear();
    };
    // Each segment is clipped to the band on its own; a run goes on while its segments join inside the band.
    for (long i = x.lo(); i < x.hi(); ++i) {
        const double x1 = x[i], y1 = y[i], x2 = x[i + 1], y2 = y[i + 1];
        if (!std::isfinite(y1) || !std::isfinite(y2)) {
            flush();
            continue;
        }
        double t0 = 0.0, t1 = 1.0;
        const double dy = y2 - y1;
        // A level segment is kept whole or dropped; the division by dy below would fail for it.
        if (dy == 0.0) {
            if (y1 < ymin || y1 > ymax) {
                flush();
                continue;
            }
        } else {
            // The fractions of the segment at which it meets the band's edges. In a band 0..1, a
            // rise from -1 to 3 gives 0.25 and 0.5, and a fall from 3 to -1 gives 0.75 and 0.5,
            // hence the swap.
            double ta = (ymin - y1) / dy, tb = (ymax - y1) / dy;
            if (ta > tb)
                std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            // From 2 to 3 in a band 0..1, ta = -2 and tb = -1, so t0 = 0 exceeds t1 = -1: no part
            // is inside.
            if (t0 > t1) {
                flush();
                continue;
            }
        }
        // The ends are returned exactly, so that neighbouring segments share them; a crossing is
        // clamped because rounding could put it just outside the band.
        auto at = [&](double t, double &px, double &py) {
            px = t == 0.0 ? x1 : t == 1.0 ? x2 : x1 + t * (x2 - x1);
            py = t == 0.0 ? y1 : t == 1.0 ? y2 : std::clamp(y1 + t * dy, ymin, ymax);
        };
        double px, py;
        // Otherwise the start of this segment is already the last point of the run.
        if (t0 > 0.0 || runX.empty()) {
            flush();
            at(t0, px, py);
            runX.push_back(static_cast<float>(px));
            runY.push_back(static_cast<float>(py));
        }
        at(t1, px, py);
        runX.push_back(static_cast<float>(px));
        runY.push_back(static_cast<float>(py));
        if (t1 < 1.0)
            flush();
    }
    flush();
}

void FunctionTerms_draw(const FunctionTerms &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                        bool extrapolate, bool garnish) {
    if (xmax <= xmin) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
    double fxmin = xmin, fxmax = xmax;
    // The window stays as asked and only the sampled part shrinks: a domain 0..1 in a window -1..2
    // has its curve in the middle third. Without overlap nothing is drawn, not even the garnish.
    if (!extrapolate) {
        if (xmax < me.xmin || xmin > me.xmax)
            return;
        fxmin = std::max(fxmin, me.xmin);
        fxmax = std::min(fxmax, me.xmax);
    }
    if (ymax <= ymin) {
        double x1, x2;
        FunctionTerms_getExtrema(me, fxmin, fxmax, x1, ymin, x2, ymax);
        // A constant 5 gets the window 4..6; at 2^30 the margin is 1024.
        if (ymax <= ymin) {
            // A constant, whose window would have no height: one below and one above it, or where one more or less
            // is the same number, a small part of the value, within the largest reals.
            const double margin = std::max(1.0, std::fabs(ymin) * 0x1p-20);
            constexpr double largest = std::numeric_limits<double>::max();
            ymin = std::max(ymin - margin, -largest);
            ymax = std::min(ymax + margin, largest);
        }
    }
    constexpr long numberOfPoints = 1000;
    Array<float> x(numberOfPoints), y(numberOfPoints);
    const double dx = (fxmax - fxmin) / (numberOfPoints - 1);
    for (long k = 1; k <= numberOfPoints; ++k) {
        // Evaluated where the point lies, not where its single-precision copy does, which may be beyond the domain.
        const double xk = fxmin + (k - 1) * dx;
        x[k] = static_cast<float>(xk);
        y[k] = static_cast<float>(me.evaluate(xk));
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    FunctionTerms_drawClippedCurve(g, x.view(), y.view(), ymin, ymax);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
    }
}

void FunctionTerms_drawBasisFunction(const FunctionTerms &me, Graphics &g, long index, double xmin, double xmax,
                                     double ymin, double ymax, bool extrapolate, bool garnish) {
    if (index < 1 || index > me.numberOfCoefficients)
        return;
    // The change is made in a copy, as `me` must keep its coefficients. They are written directly,
    // since `FunctionTerms_setCoefficient` refuses a 0 in the highest place.
    auto basis = Data_copy(me);
    if (!basis)
        return;
    for (long i = 1; i <= basis->numberOfCoefficients; ++i)
        basis->coefficients[i] = i == index ? 1.0 : 0.0;
    FunctionTerms_draw(*basis, g, xmin, xmax, ymin, ymax, extrapolate, garnish);
}
