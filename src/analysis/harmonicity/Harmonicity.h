#pragma once

// `Harmonicity`, the harmonics-to-noise ratio of a sound over time, from the strength of the best periodicity of
// each frame. Its mean and spread are `Harmonicity_getMean` and `Harmonicity_getStandardDeviation` (sound/Vector.h).

#include "sound/Vector.h"

extern const ClassRecord classHarmonicity;

/// Frames at x1 + (i - 1) dx; z[1][i] is the ratio in dB, within -150..150, or -200 for a frame without
/// periodicity (not sounding). Its files are those of `Matrix`.
struct Harmonicity : Vector {
    THING_CLASS(Harmonicity)

    /// Replaces the Info text by the sampling, the number of sounding frames and, if there are any, the median,
    /// quantiles, extremes, mean and standard deviation of their values.
    void info() const override;
};

/// The value of a frame that has no periodicity.
inline constexpr float Harmonicity_SILENT = -200.0f;

/// Zeroed; null with a message if the frames cannot be made (nt < 1).
[[nodiscard]] Owned<Harmonicity> Harmonicity_create(double tmin, double tmax, long nt, double dt, double t1);
/// Row 1 with the same sampling.
[[nodiscard]] Owned<Matrix> Harmonicity_to_Matrix(const Harmonicity &me);
/// The matrix's x sampling and its first row.
[[nodiscard]] Owned<Harmonicity> Matrix_to_Harmonicity(const Matrix &me);

/// 10 log10 (r / (1 - r)) dB for a periodicity strength r, limited to -150 (r <= 1e-15) and 150
/// (r > 1 - 1e-15): 0 dB for r = 0.5.
double Harmonicity_fromStrength(double strength);
