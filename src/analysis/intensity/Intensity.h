#pragma once

// `Intensity`, the intensity contour of a sound: one level in dB per analysis frame.

#include "graphics/Graphics.h"
#include "sound/Vector.h"

extern const ClassRecord classIntensity;

/// The units in which an intensity contour is averaged: dB is the stored, standard unit.
enum class Intensity_Unit { dB = 0, energy = 1, sones = 2, dBAlso = 3 };

/// Frames of x1 + (i - 1) dx seconds; z[1][i] is the intensity in dB re 2e-5 Pa (4e-10 Pa²), -300 for silence.
/// Its files are those of `Matrix`. Units: 1 energy (10^(dB/10)), 2 a loudness-like unit that doubles every 10 dB
/// (2^(dB/10)), others dB.
struct Intensity : Vector {
    THING_CLASS(Intensity)

    /// The object lines, then the time domain and the frame sampling.
    void info() const override;
};

/// Zeroed; null with a message if the frames cannot be made (nt < 1).
[[nodiscard]] Owned<Intensity> Intensity_create(double tmin, double tmax, long nt, double dt, double t1);
[[nodiscard]] Owned<Matrix> Intensity_to_Matrix(const Intensity &me);
/// Row 1 of the matrix with its x sampling.
[[nodiscard]] Owned<Intensity> Matrix_to_Intensity(const Matrix &me);

/// The contour of the frames centred in tmin..tmax (tmax <= tmin: the whole domain) in the world window tmin..tmax
/// by minimum..maximum dB; maximum <= minimum takes the extremes of those frames, widened by 10 dB either way when
/// they are equal.
void Intensity_drawInside(const Intensity &me, Graphics &g, double tmin, double tmax, double minimum, double maximum);
/// The same in the inner viewport; with garnish the box, "Time (s)", "Intensity (dB)" and marks.
void Intensity_draw(const Intensity &me, Graphics &g, double tmin, double tmax, double minimum, double maximum,
                    bool garnish);

/// The quantile (0..1) of the frame values in dB over tmin..tmax (an empty range is the whole domain); undefined if
/// no frame lies in the range.
double Intensity_getQuantile(const Intensity &me, double tmin, double tmax, double quantile);
/// The ways of averaging an intensity contour, with their codes: the median, or the mean in a unit of `Intensity_Unit`.
enum class Intensity_Averaging : int { median = 0, energy = 1, sones = 2, dB = 3 };
/// The mean in dB over the range, averaged as asked; undefined for an empty range.
double Intensity_getAverage(const Intensity &me, double tmin, double tmax, Intensity_Averaging averagingMethod);
