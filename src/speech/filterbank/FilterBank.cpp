/*
 * Creates the three kinds of filter bank, converts frequencies between their scales, and reduces
 * or copies the levels held in a bank. The creators share one template, which relies on the matrix
 * layout that every bank inherits. Converting a frequency goes by way of hertz, so each scale
 * needs just a formula to hertz and one back. The intensity functions rest on one helper that sums
 * a frame's filters as powers, because decibels cannot be added directly.
 */
#include "speech/filterbank/FilterBank.h"

#include "sys/melder/Error.h"
#include "sys/num/AuditoryScales.h"
#include "sys/num/SpecialFunctions.h"

#include <cmath>

constinit const ClassRecord classFilterBank = ClassRecord::of<FilterBank, Matrix>();
constinit const ClassRecord classBarkFilter = ClassRecord::of<BarkFilter, FilterBank>();
constinit const ClassRecord classMelFilter = ClassRecord::of<MelFilter, FilterBank>();
constinit const ClassRecord classFormantFilter = ClassRecord::of<FormantFilter, FilterBank>();

namespace {

/// The reference of the filter outputs, 4e-10 Pa² (the square of the threshold of hearing, 2e-5 Pa).
constexpr double referencePower = 4e-10;

template <class T>
Owned<T> FilterBank_create(double tmin, double tmax, long nt, double dt, double t1, double fmin, double fmax, long nf,
                           double df, double f1) {
    auto me = Thing_new<T>();
    // When the matrix cannot be set up the caller gets null, so the result has to be tested before
    // use.
    if (!Matrix_init(*me, tmin, tmax, nt, dt, t1, fmin, fmax, nf, df, f1))
        return nullptr;
    return me;
}

/// The summed power of the filters of a frame, in dB.
double frameIntensity(const FilterBank &me, long frame) {
    // Each level goes back to a power before summing: two filters at 60 dB give 2 · 10^6 times the
    // reference, which is 63.01 dB. The reference cancels out of the result.
    double sum = 0.0;
    for (long j = 1; j <= me.ny; ++j)
        sum += referencePower * std::pow(10.0, me.z[j][frame] / 10.0);
    return 10.0 * std::log10(sum) - 10.0 * std::log10(referencePower);
}

double toHertz(double value, FilterBank_Scale scale) {
    switch (scale) {
    case FilterBank_Scale::hertz: return value;
    case FilterBank_Scale::bark: return NUMbarkToHertz2(value);
    case FilterBank_Scale::mel: return NUMmelToHertz2(value);
    default: return NUMundefined;
    }
}

}  // namespace

Owned<BarkFilter> BarkFilter_create(double tmin, double tmax, long nt, double dt, double t1, double fmin, double fmax,
                                    long nf, double df, double f1) {
    return FilterBank_create<BarkFilter>(tmin, tmax, nt, dt, t1, fmin, fmax, nf, df, f1);
}

Owned<MelFilter> MelFilter_create(double tmin, double tmax, long nt, double dt, double t1, double fmin, double fmax,
                                  long nf, double df, double f1) {
    return FilterBank_create<MelFilter>(tmin, tmax, nt, dt, t1, fmin, fmax, nf, df, f1);
}

Owned<FormantFilter> FormantFilter_create(double tmin, double tmax, long nt, double dt, double t1, double fmin,
                                          double fmax, long nf, double df, double f1) {
    return FilterBank_create<FormantFilter>(tmin, tmax, nt, dt, t1, fmin, fmax, nf, df, f1);
}

double gaussianWindowPowerFactor(long n) {
    // The sum of w² is replaced by the integral from sample 1 to n of the squared window (exp(−48
    // (i − (n + 1)/2)² / (n + 1)²) − e) / (1 − e). The three terms below are those of the expanded
    // square. n must be above 1, since n − 1 is a divisor; for large n the factor approaches about
    // 0.181.
    const double e = std::exp(-12.0), a = 2.0 * std::sqrt(3.0) * (n - 1) / (n + 1);
    const auto erf = [](double x) { return 1.0 - NUMerfc(x); };
    return ((n + 1) * std::sqrt(6.0 * NUMpi) * erf(a * std::sqrt(2.0)) -
            4.0 * (n + 1) * std::sqrt(3.0 * NUMpi) * e * erf(a) + 24.0 * (n - 1) * e * e) /
           (24.0 * (n - 1) * (1.0 - e) * (1.0 - e));
}

double FilterBank_convertFrequency(double value, FilterBank_Scale fromScale, FilterBank_Scale toScale) {
    if (fromScale == toScale)
        return value;
    const double hertz = toHertz(value, fromScale);
    // An undefined or infinite intermediate value is handed back here and never reaches the
    // formulas below.
    if (toScale == FilterBank_Scale::hertz || !std::isfinite(hertz))
        return hertz;
    if (toScale == FilterBank_Scale::bark)
        return NUMhertzToBark2(hertz);
    if (toScale == FilterBank_Scale::mel)
        return NUMhertzToMel2(hertz);
    return NUMundefined;
}

Owned<Matrix> FilterBank_to_Matrix(const FilterBank &me) {
    return Matrix_copyAsMatrix(me);
}

Owned<Intensity> FilterBank_to_Intensity(const FilterBank &me) {
    auto thee = Intensity_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = static_cast<float>(frameIntensity(me, i));
    return thee;
}

void FilterBank_equalizeIntensities(FilterBank &me, double intensity) {
    for (long i = 1; i <= me.nx; ++i) {
        // Taken before the inner loop, which overwrites the levels it is computed from. One shift
        // for the whole frame scales all powers alike, so the shape of the spectrum stays: a frame
        // at 63 dB with a target of 70 gets +7 dB in every filter.
        const double shift = intensity - frameIntensity(me, i);
        for (long j = 1; j <= me.ny; ++j)
            me.z[j][i] = static_cast<float>(me.z[j][i] + shift);
    }
}

bool TableOfReal_matrixColumnsIntoRows(TableOfReal &me, const Matrix &matrix, long firstColumn, long lastColumn,
                                       long firstRow, long startColumn) {
    // Only two zeros together mean all columns; a single zero fails the range test below.
    if (firstColumn == 0 && lastColumn == 0)
        firstColumn = 1, lastColumn = matrix.nx;
    if (firstColumn < 1 || lastColumn > matrix.nx || lastColumn < firstColumn)
        return Melder_error("TableOfReal_matrixColumnsIntoRows: Column indices out of range.");
    if (firstRow == 0)
        firstRow = 1;
    if (firstRow < 1 || firstRow > me.numberOfRows)
        return Melder_error("TableOfReal_matrixColumnsIntoRows: Row index out of range.");
    // All tests come before the first write, so a refused call leaves the cells as they were. With
    // 10 rows and firstRow 8 there is room for 10 − 8 + 1 = 3 columns.
    if (me.numberOfRows - firstRow + 1 < lastColumn - firstColumn + 1)
        return Melder_error("TableOfReal_matrixColumnsIntoRows: not enough rows available.");
    if (startColumn < 1 || startColumn + matrix.ny - 1 > me.numberOfColumns)
        return Melder_error("TableOfReal_matrixColumnsIntoRows: not enough columns available.");
    for (long column = firstColumn; column <= lastColumn; ++column)
        for (long row = 1; row <= matrix.ny; ++row)
            me.data[firstRow + column - firstColumn][startColumn + row - 1] = matrix.z[row][column];
    return true;
}
