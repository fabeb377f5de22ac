/*
 * Changes spectra bin by bin and filters sounds through them. The band filters put a gain function
 * over every bin's frequency, which HannBand supplies as the edges and cosine flanks. The three
 * sound filters share one round trip from sound to spectrum and back, and differ only in the
 * change they hand to it. The two smoothing functions leave their input alone and build an
 * amplitude spectrum: one by way of the log power and its cepstrum, the other by way of a
 * prediction filter fitted to the sound.
 */
#include "analysis/spectrum/SpectralFiltering.h"

#include "sound/MatrixFormula.h"
#include "sys/melder/Error.h"
#include "sys/num/Burg.h"
#include "sys/num/FFT.h"
#include "sys/num/Filters.h"

#include <algorithm>
#include <cmath>

namespace {

/// The factor of every bin, computed from its frequency.
template <class Gain>
void multiplyBins(Spectrum &me, Gain gain) {
    // Both parts get the same real factor, so a bin's phase is kept and only its amplitude
    // changes.
    for (long i = 1; i <= me.nx; ++i) {
        const double factor = gain(me.x1 + (i - 1) * me.dx);
        me.z[1][i] = static_cast<float>(me.z[1][i] * factor);
        me.z[2][i] = static_cast<float>(me.z[2][i] * factor);
    }
}

// The band's edges with their defaults filled in. Each flank is half a cosine period, 2 ×
// smoothing wide and centred on its edge. With fmin = 500 and smoothing = 100 the lower cosine is
// 1 at 400 Hz, 0 at 500 and −1 at 600, so the pass gain is 0, 0.5 and 1. With smoothing = 0 the
// flanks hold no frequency that `outside` has not already claimed; c = 0 then merely avoids a
// division by zero.
struct HannBand {
    double fmin, fmax, smoothing, c, xmax;

    HannBand(const Spectrum &me, double fmin_, double fmax_, double smoothing_)
        : fmin(fmin_), fmax(fmax_ == 0.0 ? me.xmax : fmax_), smoothing(smoothing_),
          c(smoothing_ == 0.0 ? 0.0 : NUMpi / (2.0 * smoothing_)), xmax(me.xmax) {}

    bool outside(double f) const { return f < fmin - smoothing || f > fmax + smoothing; }
    bool inLowerFlank(double f) const { return f < fmin + smoothing && fmin > 0.0; }
    bool inUpperFlank(double f) const { return f > fmax - smoothing && fmax < xmax; }
    double lowerCosine(double f) const { return std::cos(c * (f - (fmin - smoothing))); }
    double upperCosine(double f) const { return std::cos(c * (f - (fmax - smoothing))); }
};

/// A copy of the sound whose first channel went through the fast spectrum, `change` and back.
template <class Change>
Owned<Sound> filterThroughSpectrum(const Sound &me, Change change) {
    // The result starts as a full copy, so that everything but the first channel's samples stays
    // as it was in the original.
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    auto spectrum = Sound_to_Spectrum(me, true);
    if (!spectrum || !change(*spectrum))
        return nullptr;
    auto back = Spectrum_to_Sound(*spectrum);
    if (!back)
        return nullptr;
    // The way back must yield at least me.nx samples; what the transform's padding added after
    // them is not copied.
    std::copy_n(back->z[1].begin(), me.nx, thee->z[1].begin());
    return thee;
}

}  // namespace

void Spectrum_passHannBand(Spectrum &me, double fmin, double fmax, double smoothing) {
    const HannBand band(me, fmin, fmax, smoothing);
    // The order of the tests matters: the flank tests are one-sided and hold far outside the band
    // too, so `outside` has to come first. Where the two flanks overlap, the lower one decides.
    multiplyBins(me, [&](double f) {
        if (band.outside(f))
            return 0.0;
        if (band.inLowerFlank(f))
            return 0.5 - 0.5 * band.lowerCosine(f);
        if (band.inUpperFlank(f))
            return 0.5 + 0.5 * band.upperCosine(f);
        return 1.0;
    });
}

void Spectrum_stopHannBand(Spectrum &me, double fmin, double fmax, double smoothing) {
    const HannBand band(me, fmin, fmax, smoothing);
    // In each region this gain is 1 minus the pass gain, so the pass and stop results for the same
    // arguments add up to the original spectrum, apart from rounding.
    multiplyBins(me, [&](double f) {
        if (band.outside(f))
            return 1.0;
        if (band.inLowerFlank(f))
            return 0.5 + 0.5 * band.lowerCosine(f);
        if (band.inUpperFlank(f))
            return 0.5 - 0.5 * band.upperCosine(f);
        return 0.0;
    });
}

Owned<Sound> Sound_filter_passHannBand(const Sound &me, double fmin, double fmax, double smoothing) {
    return filterThroughSpectrum(me, [=](Spectrum &spectrum) {
        Spectrum_passHannBand(spectrum, fmin, fmax, smoothing);
        return true;
    });
}

Owned<Sound> Sound_filter_stopHannBand(const Sound &me, double fmin, double fmax, double smoothing) {
    return filterThroughSpectrum(me, [=](Spectrum &spectrum) {
        Spectrum_stopHannBand(spectrum, fmin, fmax, smoothing);
        return true;
    });
}

Owned<Sound> Sound_filter_formula(const Sound &me, std::string_view formula) {
    // An error left pending by the formula counts as a failure even if the call itself returned
    // true.
    return filterThroughSpectrum(
        me, [=](Spectrum &spectrum) { return Matrix_formula(spectrum, formula, nullptr) && !Melder_hasError(); });
}

Owned<Spectrum> Spectrum_cepstralSmoothing(const Spectrum &me, double bandwidth) {
    auto logPower = Data_copy(me);
    if (!logPower)
        return Melder_error("(Spectrum_cepstralSmoothing:) Not performed.");
    for (long i = 1; i <= logPower->nx; ++i) {
        const double re = logPower->z[1][i], im = logPower->z[2][i];
        // The tiny term keeps the logarithm finite for an empty bin, at about −691. The squares
        // are taken in double, where float values cannot overflow.
        logPower->z[1][i] = static_cast<float>(std::log(re * re + im * im + 1e-300));
        logPower->z[2][i] = 0.0f;
    }
    auto cepstrum = Spectrum_to_Sound(*logPower);
    if (!cepstrum)
        return Melder_error("(Spectrum_cepstralSmoothing:) Not performed.");
    for (long i = 1; i <= cepstrum->nx; ++i) {
        const double quefrency = cepstrum->x1 + (i - 1) * cepstrum->dx;
        // A Gaussian weight that is 1 at quefrency 0: with a bandwidth of 500 Hz it has fallen to
        // e^(−1), about 0.37, at 0.002 s. A larger bandwidth therefore cuts more of the cepstrum
        // and smooths more.
        const double weight = std::exp(-(bandwidth * quefrency) * (bandwidth * quefrency));
        cepstrum->z[1][i] = static_cast<float>(cepstrum->z[1][i] * weight);
    }
    auto thee = Sound_to_Spectrum(*cepstrum, true);
    if (!thee)
        return Melder_error("(Spectrum_cepstralSmoothing:) Not performed.");
    for (long i = 1; i <= thee->nx; ++i) {
        // Half the log power is the log amplitude: a power of 4 gives exp(0.693) = 2.
        thee->z[1][i] = static_cast<float>(std::exp(0.5 * thee->z[1][i]));
        thee->z[2][i] = 0.0f;
    }
    return thee;
}

Owned<Spectrum> Spectrum_LPCSmoothing(const Spectrum &me, long numberOfPeaks, double preemphasisFrequency) {
    if (numberOfPeaks < 1)
        return Melder_error("(Spectrum_LPCSmoothing:) The number of peaks should be at least 1, not {}.",
                            numberOfPeaks);
    if (me.nx < 2)
        return Melder_error("(Spectrum_LPCSmoothing:) The spectrum should have at least two bins.");
    // Each peak takes a conjugate pair of poles, hence two coefficients.
    const long m = 2 * numberOfPeaks;
    auto sound = Spectrum_to_Sound(me);
    if (!sound)
        return nullptr;
    NUMpreemphasize_f(sound->z[1], sound->dx, preemphasisFrequency);
    Array<float> a(m);
    float g;
    (void)NUMburg(sound->z[1], a, g);
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    // The length of the real transform that has me.nx bins; at least two bins make n at least 2,
    // so that p[2] exists.
    const long n = 2 * (me.nx - 1);
    Array<float> p(n);
    p[1] = 1.0f;
    // p becomes the prediction error filter 1, −a[1], −a[2] and so on, whose inverse is the
    // all-pole envelope. Coefficients that would not fit into n cells are dropped: with 3 bins n
    // is 4, and only a[1..3] are used.
    for (long i = 1; i <= std::min(m, n - 1); ++i)
        p[i + 1] = -a[i];
    if (!NUMrealFFT_f(p, 1))
        return nullptr;
    // A gain g that is not positive is replaced by 1, so that the envelope does not collapse to 0.
    const double scale = (g > 0.0f ? std::sqrt(g) : 1.0) * 10.0 / m, dx = me.dx;
    thee->z[1][1] = static_cast<float>(scale / p[1]);
    // The transform is packed: p[1] is the bin at 0 Hz, p[2] the last bin, and the pairs from p[3]
    // on are the bins between. With 5 bins n is 8, bins 2..4 come from p[3..8] and bin 5 from
    // p[2]. The last divisor undoes the pre-emphasis; it is 2 at preemphasisFrequency and 1 at 0
    // Hz, which is why the first bin goes without it.
    for (long i = 2; i <= n / 2; ++i)
        thee->z[1][i] = static_cast<float>(
            scale /
            std::sqrt(static_cast<double>(p[2 * i - 1]) * p[2 * i - 1] + static_cast<double>(p[2 * i]) * p[2 * i]) /
            (1.0 + (i - 1) * dx / preemphasisFrequency));
    // NOLINTNEXTLINE(bugprone-integer-division): n is even
    thee->z[1][n / 2 + 1] = static_cast<float>(scale / p[2] / (1.0 + (n / 2) * dx / preemphasisFrequency));
    for (long i = 1; i <= thee->nx; ++i)
        thee->z[2][i] = 0.0f;
    return thee;
}
