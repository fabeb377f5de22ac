#pragma once

// Harmonics-to-noise ratios from the periodicity analysis, and the glottal-to-noise excitation ratio.

#include "analysis/harmonicity/Harmonicity.h"
#include "sound/Sound.h"

/// The ratio of every frame of a pitch analysis of the sound by autocorrelation with a Gaussian window
/// (periodsPerWindow periods of minimumPitch, in Hz; time step in s), with 15 candidates, no voicing threshold and
/// no costs, the ceiling at the Nyquist frequency, and the given silence threshold. Null after the pitch analysis's
/// message.
[[nodiscard]] Owned<Harmonicity> Sound_to_Harmonicity_ac(const Sound &me, double timeStep, double minimumPitch,
                                                         double silenceThreshold, double periodsPerWindow);
/// The same by accurate forward cross-correlation.
[[nodiscard]] Owned<Harmonicity> Sound_to_Harmonicity_cc(const Sound &me, double timeStep, double minimumPitch,
                                                         double silenceThreshold, double periodsPerWindow);
