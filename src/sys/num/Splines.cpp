/*
 * Evaluates spline bases and fits and evaluates cubic splines, without state between calls. Each
 * function first renumbers the caller's views from 1. NUMispline sums the results of NUMmspline at
 * one order higher. NUMspline_d must run before NUMsplint_d, which needs its second derivatives at
 * the same points.
 */
#include "sys/num/Splines.h"

#include "sys/ScopeGuard.h"

#include <vector>

namespace {

/// An ArrayView over m[i..i + order - 1], on the stack for the usual small orders: the drawings and the
/// transformations evaluate the basis many thousands of times.
class SplineWork : Pinned {
public:
    SplineWork(long order, long lo) {
        double *first = buffer_;
        if (order > std::ssize(buffer_)) {
            heap_.resize(order);
            first = heap_.data();
        }
        // The view points into this object's own storage, so a memberwise copy would still refer
        // to the original.
        view_ = ArrayView<double>(first, order, lo);
    }
    double &operator[](long index) { return view_[index]; }

private:
    double buffer_[16];
    std::vector<double> heap_;
    ArrayView<double> view_;
};

}  // namespace

bool NUMmspline(ArrayView<const double> knots, long order, long i, double x, double &y) {
    const ArrayView<const double> knot = knots.part(knots.lo(), knots.hi());  // numbered from 1
    const long nSplines = knot.size() - order;
    Melder_assert(nSplines > 0);
    y = 0.0;
    if (i > nSplines || i < 1 || order < 1)
        return false;

    // Finds the first knot beyond x, so that knot[jj - 1] ≤ x < knot[jj] inside the range;
    // repeated knots are stepped over.
    long jj = order;
    while (jj <= nSplines && !(x < knot[jj]))
        jj++;
    if (jj < i || jj > i + order || jj == order || jj > nSplines + 1)
        return true;

    // Order 1 is a box of area 1 on each half-open interval; an empty interval gives 0 and is
    // never divided by.
    SplineWork m(order, i);
    for (long j = i; j <= i + order - 1; j++)
        m[j] = knot[j] <= x && x < knot[j + 1] ? 1.0 / (knot[j + 1] - knot[j]) : 0.0;
    // Raises the order in place: ascending j reads m[j + 1] before it is overwritten, so it still
    // has order k - 1.
    for (long k = 2; k <= order; k++)
        for (long j = i; j <= i + order - k; j++)
            if (knot[j] < knot[j + k])
                m[j] = k * ((x - knot[j]) * m[j] + (knot[j + k] - x) * m[j + 1]) / ((k - 1) * (knot[j + k] - knot[j]));
    y = m[i];
    return true;
}

bool NUMispline(ArrayView<const double> knots, long order, long i, double x, double &y) {
    const ArrayView<const double> knot = knots.part(knots.lo(), knots.hi());
    const long nKnots = knot.size(), orderp1 = order + 1;
    y = 0.0;
    long j = orderp1;
    while (j <= nKnots - order && !(x < knot[j]))
        j++;
    const long m = j - 1;
    if (i > m)
        return true;
    // At the last knot the sum would ask for one M-spline more than order + 1 has, and fail.
    if (i + order < m || (m == nKnots - order && x == knot[m])) {
        y = 1.0;
        return true;
    }
    // For knots 0, 0, 1, 2, 2, order 1, i = 1 and x = 0.5, only k = 2 counts: (2 - 0) · 0.5 / 2 =
    // 0.5.
    double sum = 0.0;
    for (long k = i + 1; k <= m; k++) {
        double mspline;
        if (!NUMmspline(knot, orderp1, k, x, mspline))
            return false;
        sum += (knot[k + orderp1] - knot[k]) * mspline;
    }
    y = sum / orderp1;
    return true;
}

void NUMspline_d(ArrayView<const double> xs, ArrayView<const double> ys, double yp1, double ypn,
                 ArrayView<double> y2s) {
    const long n = xs.size();
    Melder_assert(ys.size() == n && y2s.size() == n);
    const ArrayView<const double> x = xs.part(xs.lo(), xs.hi()), y = ys.part(ys.lo(), ys.hi());
    const ArrayView<double> y2 = y2s.part(y2s.lo(), y2s.hi());
    if (n < 2) {
        std::fill(y2.begin(), y2.end(), 0.0);
        return;
    }
    Array<double> u(n);
    if (yp1 > NUMspline_naturalEnd) {
        y2[1] = u[1] = 0.0;
    } else {
        y2[1] = -0.5;
        u[1] = (3.0 / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - yp1);
    }
    // Forward elimination of a tridiagonal system: y2 temporarily holds the factors that the back
    // substitution needs, u the right-hand sides.
    for (long i = 2; i <= n - 1; i++) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    double qn, un;
    if (ypn > NUMspline_naturalEnd) {
        qn = un = 0.0;
    } else {
        qn = 0.5;
        un = (3.0 / (x[n] - x[n - 1])) * (ypn - (y[n] - y[n - 1]) / (x[n] - x[n - 1]));
    }
    y2[n] = (un - qn * u[n - 1]) / (qn * y2[n - 1] + 1.0);
    // Runs downwards, as each value needs the finished one after it. Points (1, 0), (2, 1), (3, 0)
    // with natural ends give 0, -3, 0.
    for (long k = n - 1; k >= 1; k--)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

std::optional<double> NUMsplint_d(ArrayView<const double> xas, ArrayView<const double> yas,
                                  ArrayView<const double> y2as, double x) {
    const long n = xas.size();
    Melder_assert(n >= 1 && yas.size() == n && y2as.size() == n);
    const ArrayView<const double> xa = xas.part(xas.lo(), xas.hi()), ya = yas.part(yas.lo(), yas.hi()),
                                  y2a = y2as.part(y2as.lo(), y2as.hi());
    // Bisection keeps klo and khi adjacent at the end; an x outside the points uses the first or
    // last interval and extrapolates.
    long klo = 1, khi = n;
    while (khi - klo > 1) {
        const long k = (khi + klo) / 2;
        if (xa[k] > x)
            khi = k;
        else
            klo = k;
    }
    // A single point leaves klo = khi, so it fails here too.
    const double h = xa[khi] - xa[klo];
    if (h == 0.0)
        return Melder_error("NUMsplint_d: bad input value");
    const double a = (xa[khi] - x) / h, b = (x - xa[klo]) / h;
    return a * ya[klo] + b * ya[khi] + ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6.0;
}
