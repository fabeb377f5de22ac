#pragma once

// One-dimensional minimisation by Brent's method: golden-section steps, replaced by parabolic steps where those are
// safe.

#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/MachineParameters.h"

#include <cmath>

/// The abscissa of a minimum of f(x) within [a, b], found to about `tol` (plus √eps times its size); fx receives f
/// there. Requires tol > 0 and a < b. After 60 steps without convergence it warns and returns the best point so far.
template <class Function>
double NUMminimize_brent(Function &&f, double a, double b, double tol, double *fx) {
    constexpr double c = 0.381966011250105;  // (3 − √5) / 2
    constexpr int maximumNumberOfIterations = 60;
    Melder_assert(tol > 0 && a < b);
    const double sqrteps = std::sqrt(NUMmachineParameters().eps);

    double x = a + c * (b - a), w = x, v = x;
    double fv = f(x), fw = fv;
    *fx = fv;
    for (int iteration = 1; iteration <= maximumNumberOfIterations; ++iteration) {
        const double xm = 0.5 * (a + b), tol1 = sqrteps * std::fabs(x) + tol / 3.0, tol2 = 2.0 * tol1;
        if (std::fabs(x - xm) + 0.5 * (b - a) <= tol2)
            return x;

        double d = c * ((x < xm ? b : a) - x);
        if (std::fabs(x - w) >= tol1) {
            const double r = (*fx - fv) * (x - w);
            double q = (*fx - fw) * (x - v), p = q * (x - v) - r * (x - w);
            q = 2.0 * (q - r);
            if (q > 0.0)
                p = -p;
            else
                q = -q;
            if (std::fabs(p) < std::fabs(d * q) && p > q * (a - x + tol2) && p < q * (b - x - tol2))
                d = p / q;
        }
        if (std::fabs(d) < tol1)
            d = d > 0.0 ? tol1 : -tol1;

        const double u = x + d, fu = f(u);
        if (fu <= *fx) {
            if (u < x)
                b = x;
            else
                a = x;
            v = w, fv = fw;
            w = x, fw = *fx;
            x = u, *fx = fu;
        } else {
            if (u < x)
                a = u;
            else
                b = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw;
                w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    Melder_warning("NUMminimize_brent: maximum number of iterations ({}) exceeded.", maximumNumberOfIterations);
    return x;
}
