#pragma once

// Changing the sampling frequency of a sound.

#include "sound/Sound.h"

/// The sound at another sampling frequency, its samples centred in my domain: a copy at the same frequency, the exact
/// spectral doubling of `Sound_upsample` at twice it, and otherwise interpolation, linear for a precision of 1 or
/// less and else a sinc of that depth, after a low-pass filter below the new Nyquist frequency when downsampling.
/// Fails with "Cannot resample to 0 samples.".
[[nodiscard]] Owned<Sound> Sound_resample(const Sound &me, double samplingFrequency, long precision);
/// Twice my sampling frequency, by zero-padding the spectrum (its top 5 % faded out); the first sample stays at my
/// first sample's time.
[[nodiscard]] Owned<Sound> Sound_upsample(const Sound &me);
