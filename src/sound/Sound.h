#pragma once

// `Sound`, the sampled pressure signal in pascal: a `Vector` whose columns are the samples along time.

#include "sound/Vector.h"

#include <string>

extern const ClassRecord classSound;

/// xmin..xmax is the time domain in seconds, dx the sampling period, x1 the time of the first sample, z[1][1..nx] the
/// samples in pascal; the y fields are all 1.
struct Sound : Vector {
    THING_CLASS(Sound)

    /// The Info lines of the time domain, the sampling, the amplitudes, the energy, the power and the standard
    /// deviation (after `Thing`'s lines; the Matrix text is not written).
    void info() const override;
};

/// A zeroed sound with one channel; null with a message if it cannot be made (fewer than one sample included).
[[nodiscard]] Owned<Sound> Sound_create(double xmin, double xmax, long nx, double dx, double x1);
/// The most samples of a sound that a command makes from the sizes in its dialog.
inline constexpr double Sound_maximumNumberOfSamples = 2147483647.0;
/// Whether a sound of that many samples (as a duration times a sampling frequency gives them) may be made: false,
/// after "A Sound cannot have %s samples; the maximum is %s samples.", for more and for what is no number. Asked
/// before anything is allocated.
[[nodiscard]] bool Sound_checkNumberOfSamples(double numberOfSamples);
/// From 0 to `duration` seconds, round(duration × samplingFrequency) samples, the first half a period after 0.
[[nodiscard]] Owned<Sound> Sound_createFromDuration(double duration, double samplingFrequency);
/// From xmin to xmax seconds, round((xmax - xmin) × samplingFrequency) samples, the first half a period after xmin.
[[nodiscard]] Owned<Sound> Sound_createSimple(double xmin, double xmax, double samplingFrequency);
/// Redefines the time axis from xmin on, keeping the samples.
void Sound_setSamplingFrequency(Sound &me, double samplingFrequency);

/// One row of the matrix as a sound on its x grid: a negative row counts from the last, then the row is clamped into
/// 1..ny.
[[nodiscard]] Owned<Sound> Matrix_to_Sound(const Matrix &me, long row);
/// A Matrix with the sound's fields.
[[nodiscard]] Owned<Matrix> Sound_to_Matrix(const Sound &me);

/// Σ x² dx / 400, in joule per square metre.
double Sound_getEnergyInAir(const Sound &me);
/// Σ x² / nx / 400, in watt per square metre.
double Sound_getPowerInAir(const Sound &me);
/// 10 log10 (Σ x² / nx / 4e-10), in dB; undefined for silence.
double Sound_getIntensity_dB(const Sound &me);

/// The window shapes of `Sound_extractPart` and `Sound_multiplyByWindow`, with their file values.
enum class Sound_WINDOW {
    rectangular = 0,
    triangular = 1,
    parabolic = 2,
    hanning = 3,
    hamming = 4,
    gaussian1 = 5,
    gaussian2 = 6,
    gaussian3 = 7,
    gaussian4 = 8,
    gaussian5 = 9,
    kaiser1 = 10,
    kaiser2 = 11,
};
/// "Rectangular", "Triangular", "Parabolic", "Hanning", "Hamming", "Gaussian1" .. "Gaussian5", "Kaiser1", "Kaiser2".
extern const Enumeration Sound_WINDOW_names;

/// The names of the window shapes of the spectral analysis, by code 0..5; "(unknown)" for any other code.
const char *Sound_windowShapeName(int windowShape);
