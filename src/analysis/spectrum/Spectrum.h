#pragma once

// `Spectrum`, the complex spectrum of a sound on a linear frequency axis from 0 Hz to the Nyquist frequency, with the
// Fourier conversions between sounds and spectra, the band, energy and moment queries, and the drawing in dB.

#include "graphics/Graphics.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"

extern const ClassRecord classSpectrum;

/// The levels of a Spectrum in unit 0 (`Spectrum_UNIT_COMPLEX`); the other units read the whole bin.
inline constexpr long Spectrum_LEVEL_REAL = 1, Spectrum_LEVEL_IMAGINARY = 2;
/// The units of `valueAtSample`: the real or imaginary part (by level) in Pa/Hz; the power density 2 (re² + im²) in
/// Pa²/Hz² with both signs of frequency counted; the level 10 log10 (2 (re² + im²) dx / 4e-10) in dB/Hz, −300 for 0.
inline constexpr int Spectrum_UNIT_COMPLEX = 0, Spectrum_UNIT_POWER_DENSITY = 1, Spectrum_UNIT_DB = 2;

/// The reference of every level in dB: (2·10⁻⁵ Pa)², the square of the auditory threshold pressure, in Pa².
inline constexpr double Spectrum_auditoryThreshold = 4e-10;
/// The level in dB of a power, energy or density that is 0.
inline constexpr double Spectrum_silentLevel_dB = -300.0;

/// Bin i (1..nx) lies at frequency x1 + (i - 1) dx in Hz; z[1][i] is its real part and z[2][i] its imaginary part, in
/// Pa/Hz: the sampling period times the discrete Fourier transform (kernel e^(−2πi f t), times counted from the first
/// sample). A spectrum made by a transform has xmin = x1 = 0 and xmax the Nyquist frequency; y runs over rows 1..2.
struct Spectrum : Matrix {
    THING_CLASS(Spectrum)

    /// Files without a version (older ones) stored the opposite sign of the imaginary parts: reading negates them.
    void visitFields(FieldVisitor &v) override;
    /// Refuses anything but two rows.
    bool isConsistent() const override;
    /// The frequency domain, the frequency sampling and the total energy.
    void info() const override;
    /// In the units above; undefined outside 1..nx, for an unknown unit, or for a level other than 1 or 2 in unit 0.
    double valueAtSample(long isample, long ilevel, int unit) const override;
};

/// re² + im² of bin i (1..nx).
inline double Spectrum_binPower(const Spectrum &me, long i) {
    const double re = me.z[1][i], im = me.z[2][i];
    return re * re + im * im;
}

/// Bins 1..numberOfBins from 0 Hz to maximumFrequency (dx = maximumFrequency / (numberOfBins − 1); a single bin has
/// dx = maximumFrequency, or 1 Hz if that is not positive), all zero. Null after a message for fewer than one bin.
[[nodiscard]] Owned<Spectrum> Spectrum_create(double maximumFrequency, long numberOfBins);
/// A copy as a Spectrum. Fails with "(Matrix_to_Spectrum:) Matrix must have exactly 2 rows.".
[[nodiscard]] Owned<Spectrum> Matrix_to_Spectrum(const Matrix &me);
/// A copy as a Matrix.
[[nodiscard]] Owned<Matrix> Spectrum_to_Matrix(const Spectrum &me);

/// The spectrum of the first channel. Without `fast` the transform has the sound's own length n; with `fast` the
/// sound is padded with zeros to the smallest power of two n ≥ max(nx, 2). The result has n / 2 + 1 bins of
/// 1 / (n T) Hz from 0 Hz and xmax = 0.5 / T (for odd n the last bin lies half a bin below xmax). Null after a
/// message if memory runs out or if T is so long or short that the scaling by it or the bin width is no number.
[[nodiscard]] Owned<Spectrum> Sound_to_Spectrum(const Sound &me, bool fast);
/// The sound whose spectrum this is: 2 nx − 1 samples if the last bin has an imaginary part or lies more than a
/// quarter bin below xmax (or if there is only one bin), else 2 nx − 2; duration 1 / dx from 0 s, so that
/// `Spectrum_to_Sound (Sound_to_Spectrum (s))` gives s back (with any padding). Fails with "A Fourier-transformable
/// Spectrum must have a first frequency of 0 Hz, not %.8g Hz." or for a bin width that is not a positive number, or
/// so large that the scaling by it or the sampling period is no number.
[[nodiscard]] Owned<Sound> Spectrum_to_Sound(const Spectrum &me);

// Band queries; a band with fmax <= fmin is the whole domain. Undefined when xmin < 0.
/// The integral of the power density over the band, in Pa² s.
double Spectrum_getBandEnergy(const Spectrum &me, double fmin, double fmax);
/// The mean power density over the band, in Pa²/Hz².
double Spectrum_getBandDensity(const Spectrum &me, double fmin, double fmax);
/// 10 log10 (high / low) of the band energies (densities), in dB; undefined if either is undefined or 0.
double Spectrum_getBandEnergyDifference(const Spectrum &me, double lowBandMin, double lowBandMax, double highBandMin,
                                        double highBandMax);
double Spectrum_getBandDensityDifference(const Spectrum &me, double lowBandMin, double lowBandMax, double highBandMin,
                                         double highBandMax);

// Moments over all bins, each bin weighted by (re² + im²)^(power / 2): power 2 gives the moments of the power
// spectrum, 1 those of the amplitude spectrum.
/// The mean frequency in Hz; undefined for a silent spectrum.
double Spectrum_getCentreOfGravity(const Spectrum &me, double power);
/// Σ w (f − centre)^moment / Σ w, in Hz to the power `moment`; undefined if the centre is, or if the powers
/// overflow.
double Spectrum_getCentralMoment(const Spectrum &me, double moment, double power);
/// The square root of the second central moment, in Hz.
double Spectrum_getStandardDeviation(const Spectrum &me, double power);
/// m3 / m2^1.5; undefined if m2 is undefined or 0.
double Spectrum_getSkewness(const Spectrum &me, double power);
/// m4 / m2² − 3; undefined if m2 is undefined or 0.
double Spectrum_getKurtosis(const Spectrum &me, double power);
/// The lowest and highest level of all bins in dB/Hz; false (outputs untouched) for a silent spectrum.
bool Spectrum_getExtremaDb(const Spectrum &me, double &minimum, double &maximum);

/// The level in dB/Hz of the bins in fmin..fmax (fmax <= fmin: the whole domain) against linear frequency, in the
/// world window fmin..fmax by minimum..maximum of the current viewport; minimum >= maximum autoscales to the 60 dB
/// under the highest level. Values are clipped into the window.
void Spectrum_drawInside(const Spectrum &me, Graphics &g, double fmin, double fmax, double minimum, double maximum);
/// The same in the inner viewport, with box, "Frequency (Hz)", "Sound pressure level (dB/Hz)" and marks if `garnish`.
void Spectrum_draw(const Spectrum &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                   bool garnish);
/// As `Spectrum_draw` against log10 of frequency (a bin at 0 Hz is skipped). The caller sees to 0 < fmin < fmax.
void Spectrum_drawLogFreq(const Spectrum &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                          bool garnish);
