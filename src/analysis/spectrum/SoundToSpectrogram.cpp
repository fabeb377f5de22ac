// The short-term spectral analysis: windowed Fourier transforms of frames centred in the sound, their bin powers
// summed into bands of a whole number of bins.

#include "analysis/spectrum/Spectrogram.h"

#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"
#include "sys/num/FFT.h"

#include <algorithm>
#include <cmath>

namespace {

/// The Gaussian window is cut off where it has fallen to e^(−12), which it is lowered by, so that it ends at 0.
constexpr double gaussianEdge = 6.14421235332821e-06;  // e^(−12)

constexpr const char *stepsNotPositive =
    "(Sound_to_Spectrogram:) The time step and the frequency step should be positive.";

/// The least time step and band width: at least the given minima and the effective widths over the oversampling.
double timeStepOf(double effectiveAnalysisWidth, double minimumTimeStep, double maximumTimeOversampling) {
    return std::max(minimumTimeStep, effectiveAnalysisWidth / std::sqrt(NUMpi) / maximumTimeOversampling);
}
double freqStepOf(double effectiveAnalysisWidth, double minimumFreqStep, double maximumFreqOversampling) {
    return std::max(minimumFreqStep, 1.0 / (effectiveAnalysisWidth / std::sqrt(NUMpi)) / maximumFreqOversampling);
}

/// What is fixed for the whole analysis, and the buffers that every frame reuses.
struct Plan {
    double physicalWindowDuration = 0.0, timeStep = 0.0, freqStep = 0.0, fmax = 0.0;
    long halfnsampWindow = 0, nsampWindow = 0;
    long numberOfTimes = 0, numberOfFreqs = 0;
    double t1 = 0.0;
    long nsampFFT = 0, binWidthSamples = 0;
    double binWidthHertz = 0.0;
    float oneByBinWidth = 0.0f;  ///< one over the window's energy and the bins per band

    Array<float> window;  ///< [1..nsampWindow]
    NUMfft_Table fft;
    Array<double> frame;  ///< [1..nsampFFT]
    Array<double> power;  ///< [1..nsampFFT / 2 + 1], per transform bin
};

/// The time and frequency grid. False after a message if the sound is shorter than the window; false without a
/// message if no band fits.
bool planGrid(Plan &plan, const Sound &me, double effectiveAnalysisWidth, double fmax, double minimumTimeStep,
              double minimumFreqStep, int windowShape, double maximumTimeOversampling, double maximumFreqOversampling) {
    const double T = me.dx, nyquist = 0.5 / T;
    const bool gaussian = windowShape == static_cast<int>(Spectrogram_Window::gaussian);
    plan.physicalWindowDuration = gaussian ? 2.0 * effectiveAnalysisWidth : effectiveAnalysisWidth;
    plan.timeStep = timeStepOf(effectiveAnalysisWidth, minimumTimeStep, maximumTimeOversampling);
    plan.freqStep = freqStepOf(effectiveAnalysisWidth, minimumFreqStep, maximumFreqOversampling);
    const double duration = me.nx * T;
    plan.halfnsampWindow = NUMfloor(plan.physicalWindowDuration / T) / 2 - 1;
    plan.nsampWindow = 2 * plan.halfnsampWindow;
    if (plan.physicalWindowDuration > duration)
        return Melder_error("(Sound_to_Spectrogram:) Your sound is too short:\nit should be at least as long as {}.",
                            gaussian ? "two window lengths" : "one window length");
    if (plan.halfnsampWindow < 1)
        return Melder_error("(Sound_to_Spectrogram:) Your window is too short:\nit should be longer than {} seconds.",
                            Melder_double((gaussian ? 2.0 : 4.0) * T));
    if (!(plan.timeStep > 0.0) || !(plan.freqStep > 0.0))
        return Melder_error(stepsNotPositive);
    plan.numberOfTimes = NUMfloor((duration - plan.physicalWindowDuration) / plan.timeStep) + 1;
    plan.t1 = me.x1 + 0.5 * ((me.nx - 1) * T - (plan.numberOfTimes - 1) * plan.timeStep);

    plan.fmax = fmax <= 0.0 || fmax > nyquist ? nyquist : fmax;
    plan.numberOfFreqs = NUMfloor(plan.fmax / plan.freqStep);
    if (plan.numberOfFreqs < 1)
        return false;
    const double requiredBins = 2.0 * plan.numberOfFreqs * nyquist / plan.fmax;
    plan.nsampFFT = 1;
    while (plan.nsampFFT < plan.nsampWindow || plan.nsampFFT < requiredBins)
        plan.nsampFFT *= 2;
    plan.binWidthSamples = std::max(NUMtruncate(plan.freqStep * T * plan.nsampFFT), 1L);
    plan.binWidthHertz = 1.0 / (plan.nsampFFT * T);
    plan.freqStep = plan.binWidthSamples * plan.binWidthHertz;
    plan.numberOfFreqs = NUMfloor(plan.fmax / plan.freqStep);
    return plan.numberOfFreqs >= 1;
}

float windowValue(int windowShape, long i, double N, double imid) {
    const double p = i / N;
    switch (static_cast<Spectrogram_Window>(windowShape)) {
    case Spectrogram_Window::square: return 1.0f;
    case Spectrogram_Window::hamming: return static_cast<float>(0.54 - 0.46 * std::cos(2.0 * NUMpi * p));
    case Spectrogram_Window::bartlett: return static_cast<float>(1.0 - std::fabs(2.0 * p - 1.0));
    case Spectrogram_Window::welch: return static_cast<float>(1.0 - (2.0 * p - 1.0) * (2.0 * p - 1.0));
    case Spectrogram_Window::hanning: return static_cast<float>(0.5 * (1.0 - std::cos(2.0 * NUMpi * p)));
    case Spectrogram_Window::gaussian: {
        const double x = (i - imid) / N;
        return static_cast<float>((std::exp(-48.0 * x * x) - gaussianEdge) / (1.0 - gaussianEdge));
    }
    }
    return 1.0f;
}

/// The window, its energy, the transform table and the buffers.
bool planWindow(Plan &plan, const Sound &me, int windowShape) {
    const double N = plan.physicalWindowDuration / me.dx, imid = 0.5 * (plan.nsampWindow + 1);
    plan.window = Array<float>(plan.nsampWindow);
    double windowEnergy = 0.0;
    for (long i = 1; i <= plan.nsampWindow; ++i) {
        const float w = windowValue(windowShape, i, N, imid);
        plan.window[i] = w;
        windowEnergy += static_cast<double>(w) * w;
    }
    plan.oneByBinWidth = static_cast<float>(1.0 / windowEnergy / plan.binWidthSamples);
    if (!NUMfft_Table_init(plan.fft, plan.nsampFFT))
        return false;
    plan.frame = Array<double>(plan.nsampFFT);
    plan.power = Array<double>(plan.nsampFFT / 2 + 1);
    return true;
}

/// The windowed samples from startSample on, zero beyond the sound and after the window.
void takeFrame(Plan &plan, const Sound &me, long startSample) {
    const ArrayView<const float> samples = me.z[1];
    double *f = plan.frame.data();
    const float *w = plan.window.data();
    // The frame layout keeps every window inside the sound; the clipping only guards against rounding at its edges.
    const long first = std::min(std::max(0L, 1 - startSample), plan.nsampWindow),
               last = std::min(plan.nsampWindow, me.nx - startSample + 1);
    std::fill(f, f + first, 0.0);
    const float *x = samples.data();  // indexed from startSample, which may lie far outside the sound
    for (long j = first; j < last; ++j)
        f[j] = static_cast<double>(x[startSample - 1 + j]) * w[j];
    std::fill(f + std::max(last, first), f + plan.nsampFFT, 0.0);
}

void binPowers(Plan &plan) {
    const double *f = plan.frame.data();
    double *P = plan.power.data();
    const long half = plan.nsampFFT / 2;
    P[0] = f[0] * f[0];
    for (long k = 1; k < half; ++k)
        P[k] = f[2 * k - 1] * f[2 * k - 1] + f[2 * k] * f[2 * k];
    if (half >= 1)
        P[half] = f[plan.nsampFFT - 1] * f[plan.nsampFFT - 1];
}

void bandPowers(const Plan &plan, Spectrogram &thee, long iframe) {
    const double *P = plan.power.data();
    for (long band = 1; band <= plan.numberOfFreqs; ++band) {
        const double *bins = P + (band - 1) * plan.binWidthSamples;
        double sum = 0.0;
        for (long k = 0; k < plan.binWidthSamples; ++k)
            sum += bins[k];
        thee.z[band][iframe] = plan.oneByBinWidth * static_cast<float>(sum);
    }
}

}  // namespace

bool SpectrogramSettings::check() const {
    if (!(timeStepOf(windowLength, timeStep, maximumTimeOversampling) > 0.0) ||
        !(freqStepOf(windowLength, frequencyStep, maximumFrequencyOversampling) > 0.0))
        return Melder_error(stepsNotPositive);
    return true;
}

Owned<Spectrogram> Sound_to_Spectrogram(const Sound &me, const SpectrogramSettings &settings) {
    const int windowShape = static_cast<int>(settings.windowShape);
    Plan plan;
    if (!planGrid(plan, me, settings.windowLength, settings.maximumFrequency, settings.timeStep, settings.frequencyStep,
                  windowShape, settings.maximumTimeOversampling, settings.maximumFrequencyOversampling))
        return nullptr;
    auto thee = Spectrogram_create(me.xmin, me.xmax, plan.numberOfTimes, plan.timeStep, plan.t1, 0.0, plan.fmax,
                                   plan.numberOfFreqs, plan.freqStep, 0.5 * (plan.freqStep - plan.binWidthHertz));
    if (!thee || !planWindow(plan, me, windowShape))
        return nullptr;

    ProgressScope progress;
    (void)Melder_progress(0.0, "Sound to Spectrogram...");
    for (long iframe = 1; iframe <= plan.numberOfTimes; ++iframe) {
        const double t = Sampled_getXFromIndex(*thee, iframe);
        const long leftSample = Sampled_getIndexAtOrBeforeX(me, t);
        takeFrame(plan, me, leftSample + 1 - plan.halfnsampWindow);
        if (!Melder_progress(static_cast<double>(iframe) / (plan.numberOfTimes + 1),
                             "Sound to Spectrogram: analysis of frame {} out of {}", iframe, plan.numberOfTimes))
            return nullptr;
        NUMfft_forward(plan.fft, plan.frame);
        binPowers(plan);
        bandPowers(plan, *thee, iframe);
    }
    (void)Melder_progress(1.0, "");
    return thee;
}
