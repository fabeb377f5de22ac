/*
 * Strengthens the intensity modulations of a sound band by band. The input's spectrum without the
 * chosen frequency range becomes the running sum; each band is then cut from the full spectrum,
 * multiplied by factors derived from its own intensity contour, and added to that sum. The total
 * is scaled to a fixed peak and cut back to the input's length.
 */
#include "analysis/manipulation/BandModulation.h"

#include "analysis/spectrum/SpectralFiltering.h"
#include "analysis/spectrum/Spectrum.h"
#include "sys/melder/Progress.h"
#include "sys/num/AuditoryScales.h"

#include <algorithm>
#include <cmath>

namespace {

/// The bands are one Bark wide; the one centred here is allowed the whole enhancement.
constexpr double bandWidthBark = 1.0, fullyEnhancedBark = 13.0;
/// Keeps the logarithm of silence finite.
constexpr double intensityFloor = 1e-6;
constexpr double peak = 0.99;

/// The intensity contour of the band's sound, in dB, with its modulations outside slow..fast Hz removed, as factors.
Owned<Sound> modulationFactors(const Sound &band, double alphaSlow, double alphaFast, double bandMaximum) {
    auto contour = Data_copy(band);
    if (!contour)
        return nullptr;
    for (float &x : contour->z[1])
        x = static_cast<float>(10.0 * std::log10(static_cast<double>(x) * x + intensityFloor));
    auto spectrum = Sound_to_Spectrum(*contour, true);
    if (!spectrum)
        return nullptr;
    for (long i = 1; i <= spectrum->nx; ++i) {
        const double f = spectrum->x1 + (i - 1) * spectrum->dx;
        const double fast = alphaFast * f, slow = alphaSlow * f;
        // A difference of two Gaussians, 0 at f = 0, so the contour's mean level drops out. With
        // slow = 3 Hz and fast = 30 Hz the gain is about 0.49 at 3 Hz and 0.5 at 30 Hz.
        const double gain = std::exp(-fast * fast) - std::exp(-slow * slow);
        spectrum->z[1][i] = static_cast<float>(spectrum->z[1][i] * gain);
        spectrum->z[2][i] = static_cast<float>(spectrum->z[2][i] * gain);
    }
    auto factors = Spectrum_to_Sound(*spectrum);
    if (!factors)
        return nullptr;
    for (float &v : factors->z[1]) {
        // A contour value of 2 gives factor 10, which a bandMaximum of 10 limits to 5; a value of
        // 0 gives 10/11, slightly below 1.
        const double factor = std::pow(10.0, v / 2.0);
        v = static_cast<float>(1.0 / (1.0 / factor + 1.0 / bandMaximum));  // a soft limit at bandMaximum
    }
    return factors;
}

}  // namespace

Owned<Sound> Sound_deepenBandModulation(const Sound &me, double enhancement, double fromFrequency, double toFrequency,
                                        double slowModulation, double fastModulation, double bandSmoothing) {
    // An enhancement of 20 dB gives a maximum factor of 10. This alpha makes each Gaussian fall to
    // one half at its own modulation frequency.
    const double maximumFactor = std::pow(10.0, enhancement / 20.0), alpha = std::sqrt(std::log(2.0));
    const double alphaSlow = alpha / slowModulation, alphaFast = alpha / fastModulation;
    ProgressScope progress;
    auto original = Sound_to_Spectrum(me, true);
    if (!original)
        return nullptr;
    auto working = Data_copy(*original);
    if (!working)
        return nullptr;
    Spectrum_stopHannBand(*working, fromFrequency, toFrequency, bandSmoothing);
    auto thee = Spectrum_to_Sound(*working);
    if (!thee)
        return nullptr;
    for (double fmin = fromFrequency; fmin < toFrequency;) {
        const double fmax = std::min(NUMbarkToHertz(NUMhertzToBark(fmin) + bandWidthBark), toFrequency);
        const double centreBark = NUMhertzToBark(fmin) + 0.5 * bandWidthBark;
        if (!Melder_progress(fmin / toFrequency, "Band: {:.0f} ... {:.0f} Hz", fmin, fmax))
            return nullptr;
        // The band filter changes working in place, so every band has to start again from the full
        // spectrum.
        working->z = original->z;
        Spectrum_passHannBand(*working, fmin, fmax, bandSmoothing);
        auto band = Spectrum_to_Sound(*working);
        if (!band)
            return nullptr;
        // A raised cosine over the Bark scale: the limit is 1 at 0 Bark, maximumFactor at 13 Bark,
        // and falls again above. With maximumFactor 10, a band centred at 6.5 Bark gets 5.5.
        const double bandMaximum =
            1.0 + (0.5 - 0.5 * std::cos(NUMpi * centreBark / fullyEnhancedBark)) * (maximumFactor - 1.0);
        auto factors = modulationFactors(*band, alphaSlow, alphaFast, bandMaximum);
        if (!factors)
            return nullptr;
        // The three sounds come from separate transforms, so only indices present in all of them
        // are used.
        const long n = std::min({thee->nx, band->nx, factors->nx});
        for (long i = 1; i <= n; ++i)
            thee->z[1][i] += static_cast<float>(band->z[1][i] * factors->z[1][i]);
        if (!(fmax > fmin))
            break;  // too high a frequency to step by a Bark
        fmin = fmax;
    }
    // Scaling precedes the trimming, so a peak within the padding counts too.
    Vector_scalePeak(*thee, peak);
    // Without the padding, on the original's time axis.
    auto result = Sound_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!result)
        return nullptr;
    std::copy(thee->z[1].begin(), thee->z[1].begin() + std::min(me.nx, thee->nx), result->z[1].begin());
    return result;
}
