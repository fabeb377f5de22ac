/*
 * Turns a spectrum into a cepstrum and back. Forwards, the log amplitude and unwrapped phase
 * become the two parts of a spectrum that is transformed to a time signal; backwards, that signal
 * is transformed and exponentiated. Both ways pass through a temporary Sound and return null once
 * a step fails.
 */
#include "speech/phase/SpectrumCepstrum.h"

#include "speech/phase/SpectrumPhase.h"

#include <cmath>

Owned<Cepstrum> Spectrum_to_Cepstrum(const Spectrum &me) {
    auto phases = Spectrum_unwrapPhases(me);
    if (!phases)
        return nullptr;
    auto logSpectrum = Data_copy(me);
    if (!logSpectrum)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        const double power = phases->z[1][i];
        // Half the log of the power is the log of the amplitude; -300 replaces the minus infinity
        // of an empty bin.
        logSpectrum->z[1][i] = static_cast<float>(power > 0.0 ? 0.5 * std::log(power) : -300.0);
        logSpectrum->z[2][i] = phases->z[2][i];
    }
    // What is left of the trend in the last bin is rounding; any of it would make the inverse transform odd.
    logSpectrum->z[2][me.nx] = 0.0f;
    auto sound = Spectrum_to_Sound(*logSpectrum);
    if (!sound)
        return nullptr;
    auto thee = Cepstrum_create(0.0, sound->xmax - sound->xmin, sound->nx);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= sound->nx; ++i)
        thee->z[1][i] = sound->z[1][i];
    return thee;
}

Owned<Spectrum> Cepstrum_to_Spectrum(const Cepstrum &me) {
    auto sound = Sound_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!sound)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        sound->z[1][i] = me.z[1][i];
    auto thee = Sound_to_Spectrum(*sound, true);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= thee->nx; ++i) {
        // Both parts are read before either is overwritten.
        const double amplitude = std::exp(thee->z[1][i]), phase = thee->z[2][i];
        thee->z[1][i] = static_cast<float>(amplitude * std::cos(phase));
        thee->z[2][i] = static_cast<float>(amplitude * std::sin(phase));
    }
    return thee;
}
