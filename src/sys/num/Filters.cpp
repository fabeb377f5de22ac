/*
 * These filters overwrite the signal they read, so the direction of each loop decides whether a
 * neighbour is seen before or after filtering. The variants that take frequencies only derive
 * coefficients and pass them to the variants that take raw ones.
 */
#include "sys/num/Filters.h"

#include "sys/Numbers.h"

namespace {

double emphasisCoefficient(double dt, double frequency) {
    return std::exp(-2.0 * NUMpi * frequency * dt);
}

}  // namespace

void NUMfilterSecondOrderSection_a(ArrayView<float> x, double a1, double a2) {
    const long lo = x.lo(), hi = x.hi();
    if (x.size() < 2)
        return;
    // The second sample has no sample two places back, so it gets only the a1 term.
    x[lo + 1] += a1 * x[lo];
    for (long i = lo + 2; i <= hi; i++)
        x[i] += a1 * x[i - 1] - a2 * x[i - 2];
}

void NUMfilterSecondOrderSection_fb(ArrayView<float> x, double dt, double frequency, double bandwidth) {
    const double a1 = 2.0 * std::exp(-NUMpi * bandwidth * dt) * std::cos(2.0 * NUMpi * frequency * dt);
    const double a2 = std::exp(-2.0 * NUMpi * bandwidth * dt);
    NUMfilterSecondOrderSection_a(x, a1, a2);
}

void NUMpreemphasize_a(ArrayView<float> x, double a) {
    // Backwards, so that x[i - 1] still holds its unfiltered value when it is subtracted.
    for (long i = x.hi(); i > x.lo(); i--)
        x[i] -= a * x[i - 1];
}

void NUMdeemphasize_a(ArrayView<float> x, double a) {
    for (long i = x.lo() + 1; i <= x.hi(); i++)
        x[i] += a * x[i - 1];
}

void NUMpreemphasize_f(ArrayView<float> x, double dt, double frequency) {
    NUMpreemphasize_a(x, emphasisCoefficient(dt, frequency));
}

void NUMdeemphasize_f(ArrayView<float> x, double dt, double frequency) {
    NUMdeemphasize_a(x, emphasisCoefficient(dt, frequency));
}

void NUMscaleToAbsoluteMaximum_f(ArrayView<float> x, double maximum) {
    double extremum = 0.0;
    for (const float value : x)
        extremum = std::max(extremum, std::fabs(static_cast<double>(value)));
    // Leaves an empty or all-zero signal alone, where the factor would divide by zero.
    if (extremum <= 0.0)
        return;
    const double factor = maximum / extremum;
    for (float &value : x)
        value *= factor;
}
