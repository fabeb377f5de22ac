#pragma once

// The complex cepstrum of a spectrum and back: the inverse transform of the log amplitude and the unwrapped phase.

#include "analysis/spectrum/Spectrum.h"
#include "speech/cepstrum/Cepstrum.h"

/// The inverse transform of ln |X| + j φ, φ the unwrapped phase less its trend (`Spectrum_unwrapPhases`), the phase of
/// the last bin exactly 0; the log amplitude of a bin without power is −300. As many quefrencies as the spectrum's
/// sound has samples, over its duration.
[[nodiscard]] Owned<Cepstrum> Spectrum_to_Cepstrum(const Spectrum &me);
/// The spectrum of the cepstrum's values (as a sound on its quefrency axis) taken as log amplitude and phase.
[[nodiscard]] Owned<Spectrum> Cepstrum_to_Spectrum(const Cepstrum &me);
