/*
 * Holds harmonicity values in dB: makes them as a one-row matrix, copies them to and from a plain
 * matrix, turns a periodicity strength into dB and reports statistics. Harmonicity_SILENT in row 1
 * is what marks a frame without periodicity, so the report tests for it before a value enters a
 * statistic, whereas the conversions copy it like any other number.
 */
#include "analysis/harmonicity/Harmonicity.h"

#include "sys/melder/Info.h"
#include "sys/num/Quantiles.h"
#include "sys/num/Sorting.h"

#include <cmath>

constinit const ClassRecord classHarmonicity = ClassRecord::of<Harmonicity, Vector>();

void Harmonicity::info() const {
    long numberOfSounding = 0;
    for (long i = 1; i <= nx; ++i)
        if (z[1][i] != Harmonicity_SILENT)
            ++numberOfSounding;
    std::string text = Melder_format("Harmonicity info:\nStarting time: {:.16g} seconds\nEnd time: {:.16g} seconds\n"
                                     "Number of frames: {} ({} sounding)\nTime step: {:.16g} seconds\n"
                                     "First frame at: {:.16g} seconds\n",
                                     xmin, xmax, nx, numberOfSounding, dx, x1);
    // Without sounding frames the text ends after the sampling, which also keeps the divisions by
    // their number away from zero.
    if (numberOfSounding > 0) {
        Array<double> sounding(numberOfSounding);
        double sum = 0.0, sumOfSquares = 0.0;
        long k = 0;
        for (long i = 1; i <= nx; ++i)
            if (z[1][i] != Harmonicity_SILENT) {
                const double value = z[1][i];
                sounding[++k] = value;
                sum += value;
                sumOfSquares += value * value;
            }
        // The quantiles need ascending order, and the minimum and maximum are then simply the
        // first and last elements.
        NUMsort_d(sounding);
        const auto quantile = [&](double q) { return NUMquantile_d(sounding, q); };
        text += Melder_format("\nPeriodicity-to-noise ratios of sounding frames:\nMedian {:.1f} dB\n10 % = {:.1f} dB   "
                              "90 % = {:.1f} dB\n16 % = {:.1f} dB   84 % = {:.1f} dB",
                              quantile(0.5), quantile(0.10), quantile(0.90), quantile(0.16), quantile(0.84));
        text += Melder_format("\nMinimum {:.1f} dB, maximum {:.1f} dB\nAverage {:.1f} dB", sounding[1],
                              sounding[numberOfSounding], sum / numberOfSounding);
        if (numberOfSounding > 1) {
            // Values of 10 and 14 dB give sums 24 and 296, so the variance is (296 - 288) / 1 = 8
            // and the deviation 2.8 dB. Rounding can bring the difference just below zero for
            // nearly equal values, hence the test before the square root.
            const double n = numberOfSounding, variance = (sumOfSquares - sum * sum / n) / (n - 1);
            text += Melder_format(", standard deviation {:.1f} dB", variance < 0.0 ? 0.0 : std::sqrt(variance));
        }
    }
    Melder_clearInfo();
    Melder_print("{}", text);
}

Owned<Harmonicity> Harmonicity_create(double tmin, double tmax, long nt, double dt, double t1) {
    auto me = Thing_new<Harmonicity>();
    if (!Matrix_init(*me, tmin, tmax, nt, dt, t1, 1.0, 1.0, 1, 1.0, 1.0))
        return nullptr;
    return me;
}

Owned<Matrix> Harmonicity_to_Matrix(const Harmonicity &me) {
    auto thee = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, 1.0, 1, 1.0, 1.0);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = me.z[1][i];
    return thee;
}

// Further rows of the matrix are ignored, and a cell of -200 becomes a silent frame.
Owned<Harmonicity> Matrix_to_Harmonicity(const Matrix &me) {
    auto thee = Harmonicity_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = me.z[1][i];
    return thee;
}

// The two limits also catch strengths of 0 or less and of 1 or more, for which the logarithm or
// the division would fail. In between, 0.9 gives 10 log10 (9) = 9.5 dB.
double Harmonicity_fromStrength(double strength) {
    if (strength <= 1e-15)
        return -150.0;
    if (strength > 1.0 - 1e-15)
        return 150.0;
    return 10.0 * std::log10(strength / (1.0 - strength));
}
