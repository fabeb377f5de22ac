#pragma once

// The intensity analysis: the power of a sound in frames, weighted by a Kaiser window long enough to smooth away
// the periods of the lowest pitch.

#include "analysis/intensity/Intensity.h"
#include "sound/Sound.h"

/// An `Intensity` over the sound's domain from its first channel, with windows of 6.4 / minimumPitch seconds (Hz;
/// must be positive) every timeStep seconds (0 or less: 0.8 / minimumPitch, four frames a window); with
/// subtractMean the mean of the samples under each window is removed first. A frame of power below 1e-30 re
/// 4e-10 Pa² is -300 dB. Fails if minimumPitch is not positive or the sound is
/// shorter than one window.
[[nodiscard]] Owned<Intensity> Sound_to_Intensity(const Sound &me, double minimumPitch, double timeStep,
                                                  bool subtractMean);
