#pragma once

// `Vector`, a `Matrix` of one row: a single sampled signal along x. Every operation here reads and writes row 1.

#include "sound/Matrix.h"
#include "sound/SampledStatistics.h"

extern const ClassRecord classVector;

/// Abstract; by convention ny = 1 and ymin = ymax = dy = y1 = 1.
struct Vector : Matrix {
    THING_CLASS(Vector)

    /// z[1][column], 0 outside 1..nx.
    std::optional<double> valueAtColumn(long column) const override;
    /// `valueAtColumn` of a stretch at once; a class below that overrides `valueAtColumn` overrides this too.
    bool valuesAtColumns(ArrayView<double> values) const override;
    /// Not defined for a vector.
    std::optional<double> valueAtCell(long, long) const override { return {}; }
    bool valuesAtCells(long, ArrayView<double>) const override { return false; }
    /// Linear interpolation, fading to 0 within one sample beyond either end.
    std::optional<double> valueAtX(double x) const override;
    /// Not defined for a vector.
    std::optional<double> valueAtXY(double, double) const override { return {}; }
    /// z[1][isample] whatever the level; undefined outside 1..nx.
    double valueAtSample(long isample, long ilevel, int unit) const override;
    bool sharesMatrixLayout() const override { return true; }
};

/// Interpolation codes of `Vector_getValueAtX` and the extrema: the positions in the list "None", "Linear", "Cubic",
/// "Sinc70", "Sinc700" (for extrema: "None", "Parabolic", "Cubic", "Sinc70", "Sinc700").

/// The value at x, undefined outside the cells of the samples (x1 - dx/2 .. x1 - dx/2 + nx dx), interpolated by the
/// code 0 (nearest), 1 (linear), 2 (cubic), 3 (sinc of depth 70) or 4 (sinc of depth 700).
double Vector_getValueAtX(const Vector &me, double x, long interpolation);

// Extrema over xmin..xmax (an empty or reversed range is the whole domain), refined between the samples by the
// peak-interpolation code; the x is clamped into the range. A range without samples takes the values at its ends.
SampledExtremum Vector_getMinimumAndX(const Vector &me, double xmin, double xmax, long interpolation);
SampledExtremum Vector_getMaximumAndX(const Vector &me, double xmin, double xmax, long interpolation);
double Vector_getMinimum(const Vector &me, double xmin, double xmax, long interpolation);
double Vector_getXOfMinimum(const Vector &me, double xmin, double xmax, long interpolation);
double Vector_getMaximum(const Vector &me, double xmin, double xmax, long interpolation);
double Vector_getXOfMaximum(const Vector &me, double xmin, double xmax, long interpolation);
/// The larger of |minimum| and |maximum|.
double Vector_getAbsoluteExtremum(const Vector &me, double xmin, double xmax, long interpolation);

// Statistics over xmin..xmax (an empty or reversed range is the whole domain); n is the number of samples whose x
// lies in the range.
/// The trapezoidal mean with exact treatment of the range ends (`Sampled_getMean` with interpolation).
double Vector_getMean(const Vector &me, double xmin, double xmax);
/// sqrt(Σ (z - m)² / (n - 1)) with m from `Vector_getMean`; undefined if n < 2.
double Vector_getStandardDeviation(const Vector &me, double xmin, double xmax);
/// sqrt(Σ z² / n); undefined if n = 0.
double Vector_getRootMeanSquare(const Vector &me, double xmin, double xmax);
/// Σ z² dx; undefined if n = 0.
double Vector_getEnergy(const Vector &me, double xmin, double xmax);
/// Σ z² / n; undefined if n = 0.
double Vector_getPower(const Vector &me, double xmin, double xmax);

// In place, on all samples. The numbers are rounded to single precision first.
void Vector_addScalar(Vector &me, double number);
/// Subtracts the mean over the whole domain.
void Vector_subtractMean(Vector &me);
void Vector_multiplyByScalar(Vector &me, double number);
/// Scales the largest absolute sample to `scale`; a silent vector stays silent.
void Vector_scalePeak(Vector &me, double scale);

// Harmonicity contours, whose silent frames hold -200 (compared as floats), over tmin..tmax (an empty range is the
// whole domain).
/// The mean of the frames that are not silent; undefined if there are none.
double Harmonicity_getMean(const Vector &me, double tmin, double tmax);
/// Their standard deviation; undefined for fewer than two.
double Harmonicity_getStandardDeviation(const Vector &me, double tmin, double tmax);
