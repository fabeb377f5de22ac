#pragma once

// Convolution and cross-correlation of two sounds.

#include "sound/Sound.h"

/// The linear convolution, on the sum of the two domains, its first sample at the sum of the first times; through
/// one Fourier transform of the smallest power of two that holds it. Fails with "Sounds_convolve: sampling
/// frequencies do not match.".
[[nodiscard]] Owned<Sound> Sounds_convolve(const Sound &me, const Sound &thee);
/// The cross-correlation Σ my[j] thy[j + shift] at the lags tmin..tmax, on a grid shifted by the fraction of a
/// sample between our first times; times dx, or with `normalize` divided by the square roots of both energies (when
/// neither is silent). Fails with "(Sounds_crossCorrelation:) Sampling frequencies do not match." or
/// "(Sounds_crossCorrelation:) Window too small.".
[[nodiscard]] Owned<Sound> Sounds_crossCorrelation(const Sound &me, const Sound &thee, double tmin, double tmax,
                                                   bool normalize);
