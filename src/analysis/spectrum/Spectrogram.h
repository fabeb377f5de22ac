#pragma once

// `Spectrogram`, the power of regularly spaced frequency bands in regularly spaced analysis frames, with the analysis
// of a sound by windowed Fourier transforms, its grey painting, and the conversions to and from sounds, spectra and
// matrices.

#include "analysis/spectrum/Spectrum.h"
#include "sound/Sound.h"
#include "sys/Settings.h"

#include <string>
#include <tuple>
#include <vector>

extern const ClassRecord classSpectrogram;

/// x is time in seconds (nx frames of dx from x1), y frequency in Hz (ny bands of dy from y1, over ymin..ymax);
/// z[band][frame] is the power spectral density of the band in the frame, in Pa²/Hz, never negative.
struct Spectrogram : Matrix {
    THING_CLASS(Spectrogram)

    /// The time domain and frames, the frequency domain and bands.
    void info() const override;
    bool sharesMatrixLayout() const override { return true; }
};

/// The window shapes of the analysis by their codes (their names are `Sound_windowShapeName`).
enum class Spectrogram_Window : int {
    square = 0,
    hamming = 1,
    bartlett = 2,
    welch = 3,
    hanning = 4,
    gaussian = 5,
};

/// nf bands and nt frames, all zero. Null after a message if either count is below 1.
[[nodiscard]] Owned<Spectrogram> Spectrogram_create(double tmin, double tmax, long nt, double dt, double t1,
                                                    double fmin, double fmax, long nf, double df, double f1);

/// What a spectrogram analysis asks for; the member initialisers are the defaults of the command, which the sound
/// editors share except for the steps, which they take from the window shown (`editorNumberOfTimeSteps` frames over
/// the window, `editorNumberOfFrequencySteps` bands up to the maximum frequency).
struct SpectrogramSettings {
    static constexpr long editorNumberOfTimeSteps = 1000, editorNumberOfFrequencySteps = 250;
    static constexpr double standardOversampling = 8.0;

    double windowLength = 0.005;       ///< s: the effective length; the Gaussian window is physically twice as long
    double maximumFrequency = 5000.0;  ///< Hz; 0 or less, or above the Nyquist frequency: the Nyquist frequency
    double timeStep = 0.002;           ///< s: the least; the effective time width / the oversampling at least
    double frequencyStep = 20.0;       ///< Hz: the least; the effective frequency width / the oversampling at least
    Spectrogram_Window windowShape = Spectrogram_Window::gaussian;
    double maximumTimeOversampling = standardOversampling;
    double maximumFrequencyOversampling = standardOversampling;

    /// As the command's dialog shows them, the oversampling limits at their defaults.
    static auto declaration() {
        using S = SpectrogramSettings;
        std::vector<std::string> shapes;
        for (int shape = 0; shape <= static_cast<int>(Spectrogram_Window::gaussian); ++shape)
            shapes.emplace_back(Sound_windowShapeName(shape));
        return std::tuple(settings::positive(&S::windowLength, "Window length (s)", {.decimals = 3}),
                          settings::positive(&S::maximumFrequency, "Maximum frequency (Hz)", {.decimals = 0}),
                          settings::positive(&S::timeStep, "Time step (s)", {.decimals = 3}),
                          settings::positive(&S::frequencyStep, "Frequency step (Hz)", {.decimals = 0}),
                          settings::radio(&S::windowShape, "Window shape", std::move(shapes)));
    }

    /// True if the steps that these give are positive; otherwise false after "(Sound_to_Spectrogram:) The time step
    /// and the frequency step should be positive.".
    [[nodiscard]] bool check() const;
};

/// The short-term power spectra of the first channel. The window (a code that is no `Spectrogram_Window` is a square
/// window) has the effective length `windowLength`, physically twice that for the Gaussian; the time step and the band
/// width are at least the given minima and at least the effective time (frequency) width divided by the oversampling
/// limits; the band width is a whole number of transform bins. The frames are centred in the sound. Null after
/// "(Sound_to_Spectrogram:) Your sound is too short:\nit should be at least as long as one window length." (two for
/// the Gaussian), "(Sound_to_Spectrogram:) Your window is too short: ...", the message of `check`, "Interrupted!",
/// or without a message when no band fits below the maximum frequency.
[[nodiscard]] Owned<Spectrogram> Sound_to_Spectrogram(const Sound &me, const SpectrogramSettings &settings);

/// The levels in dB/Hz as a grey image in the world window tmin..tmax by fmin..fmax of the current viewport (an empty
/// range is the whole domain): white at maximum − dynamicRange and below, black at maximum. `preemphasis` in dB per
/// octave raises each band by its octaves above 1000 Hz; `autoscaling` takes the highest level of the frames as the
/// maximum; `dynamicCompression` (0..1) raises each frame by that fraction of its distance to the maximum. The
/// spectrogram itself is not changed.
void Spectrogram_paint(const Spectrogram &me, Graphics &g, double tmin, double tmax, double fmin, double fmax,
                       double maximum, bool autoscaling, double dynamicRange, double preemphasis,
                       double dynamicCompression);
/// The same in the inner viewport, with box, "Time (s)", "Frequency (Hz)" and marks if `garnish`.
void Spectrogram_paintWithGarnish(const Spectrogram &me, Graphics &g, double tmin, double tmax, double fmin,
                                  double fmax, double maximum, bool autoscaling, double dynamicRange,
                                  double preemphasis, double dynamicCompression, bool garnish);

/// A sum of sines at the band centres whose amplitudes are the square roots of the band powers, interpolated linearly
/// between the frames (0 before the first and from the last frame on), sampled at `samplingFrequency` over the
/// domain. Null after a message if the sampling frequency is not positive or the domain holds no sample.
[[nodiscard]] Owned<Sound> Spectrogram_to_Sound(const Spectrogram &me, double samplingFrequency);
/// The frame at `time` (truncated, kept within 1..nx) as a spectrum of the square roots of the band powers, with the
/// frequency sampling of the bands and no imaginary parts. Fails with "Negative values in spectrogram.".
[[nodiscard]] Owned<Spectrum> Spectrogram_to_Spectrum(const Spectrogram &me, double time);
/// One frame over 0..1 s holding re² + im² of every bin.
[[nodiscard]] Owned<Spectrogram> Spectrum_to_Spectrogram(const Spectrum &me);
[[nodiscard]] Owned<Matrix> Spectrogram_to_Matrix(const Spectrogram &me);
[[nodiscard]] Owned<Spectrogram> Matrix_to_Spectrogram(const Matrix &me);
