#include "analysis/harmonicity/HarmonicityGNE.h"

#include "analysis/lpc/LPCFilter.h"
#include "analysis/lpc/SoundToLPC.h"
#include "analysis/spectrum/Spectrum.h"
#include "sound/SoundEditing.h"
#include "sound/signal/Resample.h"
#include "sys/Array2D.h"
#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double analysisFrequency = 10000.0;  // Hz
constexpr long resamplingPrecision = 500;
constexpr long predictionOrder = 13;
constexpr double lpcWindow = 0.03, lpcStep = 0.01, noPreEmphasis = 1e9;  // s, s, Hz
constexpr double maximumLag = 0.00031;                                   // s
/// The lags of the cross-correlation in samples at 10 kHz: those within 0.31 ms, -3..3.
constexpr long maximumLagSamples = 3;
static_assert(maximumLagSamples == static_cast<long>(maximumLag * analysisFrequency));

/// The excitation of the sound at 10 kHz without its mean: the prediction error of linear prediction.
Owned<Sound> excitationOf(const Sound &me) {
    auto resampled = Sound_resample(me, analysisFrequency, resamplingPrecision);
    if (!resampled)
        return nullptr;
    Vector_subtractMean(*resampled);
    auto lpc = Sound_to_LPC_autocorrelation(*resampled, predictionOrder, lpcWindow, lpcStep, noPreEmphasis);
    if (!lpc)
        return nullptr;
    return LPC_and_Sound_filterInverse(*lpc, *resampled);
}

/// The spectrum of the Hilbert transform: every bin turned by a quarter period.
Owned<Spectrum> hilbertSpectrumOf(const Spectrum &me) {
    auto thee = Data_copy(me);
    for (long i = 1; i <= me.nx; ++i) {
        thee->z[1][i] = me.z[2][i];
        thee->z[2][i] = -me.z[1][i];
    }
    return thee;
}

/// Copies the spectrum through a Hann band of the given width around fc; the bins outside it become 0.
void passHannBand(const Spectrum &me, Spectrum &band, double fc, double bandwidth) {
    const double lowest = fc - 0.5 * bandwidth, highest = fc + 0.5 * bandwidth;
    for (long i = 1; i <= me.nx; ++i) {
        const double f = me.x1 + (i - 1) * me.dx;
        const double weight =
            f < lowest || f > highest ? 0.0 : 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * (f - fc) / bandwidth);
        band.z[1][i] = static_cast<float>(me.z[1][i] * weight);
        band.z[2][i] = static_cast<float>(me.z[2][i] * weight);
    }
}

/// The Hilbert envelope of one band over the first `duration` seconds, without its mean; null if interrupted.
Owned<Sound> bandEnvelope(const Spectrum &excitation, const Spectrum &hilbert, Spectrum &band, double fc,
                          double bandwidth, double duration, long k, long numberOfBands) {
    passHannBand(excitation, band, fc, bandwidth);
    auto bandSound = Spectrum_to_Sound(band);
    if (!bandSound)
        return nullptr;
    if (!Melder_monitor(static_cast<double>(k) / (numberOfBands + 1), "Computing Hilbert envelope {}...", k))
        return nullptr;
    passHannBand(hilbert, band, fc, bandwidth);
    auto hilbertSound = Spectrum_to_Sound(band);
    if (!hilbertSound)
        return nullptr;
    auto envelope = Sound_extractPart(*bandSound, 0.0, duration, Sound_WINDOW::rectangular, 1.0, true);
    if (!envelope)
        return nullptr;
    ArrayView<float> e = envelope->z[1];
    ArrayView<const float> h = hilbertSound->z[1];
    for (long i = 1; i <= envelope->nx; ++i) {
        const double x = e[i], y = i <= hilbertSound->nx ? h[i] : 0.0;
        e[i] = static_cast<float>(std::sqrt(x * x + y * y));
    }
    Vector_subtractMean(*envelope);
    return envelope;
}

/// Σ x[j] y[j + shift] over the j for which both exist, for every shift of -maximumLagSamples..maximumLagSamples:
/// each sum is accumulated in single precision in the order of j, as the cross-correlation of two sounds does, so
/// that the cells are those that it gives.
void laggedProducts(ArrayView<const float> x, ArrayView<const float> y, float (&sums)[2 * maximumLagSamples + 1]) {
    constexpr long m = maximumLagSamples;
    const long n = x.hi();
    std::fill(std::begin(sums), std::end(sums), 0.0f);
    const auto edge = [&](long j) {
        for (long shift = -m; shift <= m; ++shift)
            if (j + shift >= 1 && j + shift <= n)
                sums[shift + m] += x[j] * y[j + shift];
    };
    for (long j = 1; j <= std::min(m, n); ++j)
        edge(j);
    // All shifts at once, so that each sum waits only for its own previous value.
    float s[2 * m + 1];
    std::copy(std::begin(sums), std::end(sums), s);
    const float *xp = &x[1], *yp = &y[1];
    for (long j = m; j < n - m; ++j) {
        const float xj = xp[j];
        for (long k = 0; k <= 2 * m; ++k)
            s[k] += xj * yp[j - m + k];
    }
    std::copy(std::begin(s), std::end(s), sums);
    for (long j = std::max(m + 1, n - m + 1); j <= n; ++j)
        edge(j);
}

/// The largest normalised cross-correlation of two envelopes of equal length within the lags: the products
/// divided by the square roots of both energies (left as they are when either envelope is silent).
float largestCorrelation(ArrayView<const float> x, ArrayView<const float> y, double myEnergy, double thyEnergy) {
    Melder_assert(x.hi() == y.hi());
    float sums[2 * maximumLagSamples + 1];
    laggedProducts(x, y, sums);
    const double factor =
        myEnergy != 0.0 && thyEnergy != 0.0 ? 1.0 / (std::sqrt(myEnergy) * std::sqrt(thyEnergy)) : 1.0;
    float largest = -std::numeric_limits<float>::infinity();
    for (const float sum : sums)
        largest = std::max(largest, static_cast<float>(sum * factor));
    return largest;
}

double energyOf(ArrayView<const float> x) {
    double energy = 0.0;
    for (const float value : x)
        energy += static_cast<double>(value) * value;
    return energy;
}

}  // namespace

Owned<Matrix> Sound_to_Harmonicity_GNE(const Sound &me, double fmin, double fmax, double bandwidth, double step) {
    if (!(step > 0.0 && std::isfinite(step)))
        return Melder_error("(Sound_to_Harmonicity_GNE:) The step must be a positive number.");
    if (!(bandwidth > 0.0 && std::isfinite(bandwidth)))
        return Melder_error("(Sound_to_Harmonicity_GNE:) The bandwidth must be a positive number.");
    if (!std::isfinite(fmin) || !std::isfinite(fmax))
        return Melder_error("(Sound_to_Harmonicity_GNE:) The frequencies must be finite.");
    const long numberOfBands = NUMtruncate((fmax - fmin) / step);
    auto excitation = excitationOf(me);
    if (!excitation)
        return nullptr;
    auto excitationSpectrum = Sound_to_Spectrum(*excitation, true);
    if (!excitationSpectrum)
        return nullptr;
    auto hilbertSpectrum = hilbertSpectrumOf(*excitationSpectrum);
    auto band = Data_copy(*excitationSpectrum);
    ProgressScope progress;
    if (!Melder_monitor(0.0, "Computing Hilbert envelopes..."))
        return nullptr;
    const double duration = me.xmax - me.xmin;
    /* The envelopes are held together, as many as the settings ask for: the store is made for the bands that the
       frequencies give, once the first envelope tells how long they are, and refuses more than memory can hold. */
    Array2D<float> envelopes;
    const double expectedNumberOfBands = std::max(std::floor((fmax - fmin) / step) + 1.0, 0.0);
    long n = 0;
    for (double fc = fmin; fc <= fmax; fc += step) {
        if (n > 0 && n == envelopes.numberOfRows())
            break;  // a step too small to move the centre on
        auto envelope =
            bandEnvelope(*excitationSpectrum, *hilbertSpectrum, *band, fc, bandwidth, duration, n + 1, numberOfBands);
        if (!envelope)
            return nullptr;
        if (n == 0) {
            if (!(expectedNumberOfBands + 1.0 < 1e15) ||
                !envelopes.allocate(static_cast<long>(expectedNumberOfBands) + 1, envelope->nx))
                return Melder_error("(Sound_to_Harmonicity_GNE:) Cannot hold the envelopes of {:.17g} bands.",
                                    expectedNumberOfBands);
        }
        ++n;
        std::copy(envelope->z[1].begin(), envelope->z[1].end(), envelopes[n].begin());
    }
    auto thee = Matrix_createSimple(n, n);
    if (!thee)
        return nullptr;
    std::vector<double> energies(static_cast<size_t>(n) + 1);
    for (long k = 1; k <= n; ++k)
        energies[static_cast<size_t>(k)] = energyOf(envelopes[k]);
    for (long row = 2; row <= n; ++row) {
        if (!Melder_monitor(static_cast<double>(numberOfBands) / (numberOfBands + 1), "Correlating envelope {}...",
                            row))
            return nullptr;
        for (long column = 1; column < row; ++column)
            thee->z[row][column] =
                largestCorrelation(envelopes[row], envelopes[column], energies[static_cast<size_t>(row)],
                                   energies[static_cast<size_t>(column)]);
    }
    // Bands whose centres lie closer than half a bandwidth overlap too much to count.
    const double closest = 0.5 * bandwidth / step;
    for (long row = 2; row <= n; ++row)
        for (long column = 1; column < row; ++column)
            if (std::abs(row - column) < closest)
                thee->z[row][column] = 0.0f;
    return thee;
}
