/*
 * Squares and adds the two rows of the spectrum into one power per bin, walks the inner bins
 * upwards for local maxima, and writes each peak straight into the single frame of a new Formant,
 * which is cut to the number found at the end.
 */
#include "analysis/formant/SpectrumToFormant.h"

#include <algorithm>

Owned<Formant> Spectrum_to_Formant(const Spectrum &me, long maxnFormants) {
    auto thee = Formant_create(0.0, 1.0, 1, 1.0, 0.5, maxnFormants);
    if (!thee)
        return nullptr;
    const long nx = me.nx;
    Array<double> p(nx);
    for (long k = 1; k <= nx; ++k)
        p[k] = static_cast<double>(me.z[1][k]) * me.z[1][k] + static_cast<double>(me.z[2][k]) * me.z[2][k];
    Formant_Frame &frame = thee->frame[1];
    Formant_Frame_init(frame, std::max(maxnFormants, 0L));
    long found = 0;
    for (long k = 2; k < nx && found < maxnFormants; ++k) {
        // Strict on the left only, so that a run of equal bins counts at most once, at its first
        // bin, and d below is positive.
        if (!(p[k] > p[k - 1] && p[k] >= p[k + 1]))
            continue;
        const double d = 2.0 * p[k] - p[k - 1] - p[k + 1];
        // Powers 1, 4, 3 give d = 4, a vertex 0.25 bin above bin k and a half-power level of
        // 2.0625.
        const double frequency = (k - 1 + 0.5 * (p[k + 1] - p[k - 1]) / d) * me.dx;
        const double level = 0.5 * (p[k] + 0.125 * (p[k + 1] - p[k - 1]) * (p[k + 1] - p[k - 1]) / d);
        long j = k - 1;
        while (p[j] > level && j > 1)
            --j;
        // Here p[j] <= level < p[j + 1], so the divisor is not zero.
        const double lower = p[j] > level ? 0.0 : (j - 1 + (level - p[j]) / (p[j + 1] - p[j])) * me.dx;
        j = k + 1;
        while (p[j] > level && j < nx)
            ++j;
        const double upper = p[j] > level ? me.xmax : (j - 1 - (level - p[j]) / (p[j - 1] - p[j])) * me.dx;
        frame.formant[++found] = {static_cast<float>(frequency), static_cast<float>(upper - lower)};
    }
    frame.formant.resize(found);
    frame.nFormants = found;
    return thee;
}
