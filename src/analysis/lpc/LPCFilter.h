#pragma once

// A sound through the all-pole filters of an LPC, frame by frame, and the inverse filtering that gives the
// prediction error.

#include "analysis/lpc/LPC.h"
#include "sound/Sound.h"

/// y[i] = x[i] - Σ a[j] y[i - j] with the coefficients of the frame nearest each sample; samples before the first
/// frame's reach keep the source values as the filter's past and become 0 afterwards, as do all samples from the
/// first one after the last frame's reach. With `useGain` each sample is multiplied by sqrt(gain), interpolated
/// linearly between the frames (a negative gain counts as 0). Different sampling periods or time domains are only
/// warned about.
[[nodiscard]] Owned<Sound> LPC_and_Sound_filter(const LPC &me, const Sound &source, bool useGain);
/// e[i] = x[i] + Σ a[j] x[i - j] with the frame nearest each sample, 0 outside the frames' reach; no gain. Fails
/// with "LPC_and_Sound_filterInverse: Domains of LPC and Sound are not equal." when the time domains differ.
[[nodiscard]] Owned<Sound> LPC_and_Sound_filterInverse(const LPC &me, const Sound &sound);
