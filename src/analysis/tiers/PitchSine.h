#pragma once

// Sines that follow a pitch contour: of a `PitchTier` throughout, of a `Pitch` silenced where its frames are
// unvoiced.

#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/PitchTier.h"
#include "sound/Sound.h"

/// A sine of amplitude 0.5 whose frequency follows the tier, from phase 0 at the first sample, over tmin..tmax
/// (tmax <= tmin: the tier's domain) with floor((tmax - tmin) samplingFrequency) + 1 samples centred in the range. An
/// empty tier gives silence. Null with a message when the sound cannot be made.
[[nodiscard]] Owned<Sound> PitchTier_to_Sound_sine(const PitchTier &me, double tmin, double tmax,
                                                   double samplingFrequency);
/// Plays that sine at 22050 Hz over tmin..tmax (tmax <= tmin: the whole domain). Fails with "PitchTier_play: not
/// played.".
[[nodiscard]] bool PitchTier_play(const PitchTier &me, double tmin, double tmax);
/// The sine of `Pitch_to_PitchTier` over tmin..tmax, zeroed (`Sound_setPartToZero`, exactly or at the nearest zero
/// crossings) outside the voiced frames, each of which covers half a frame step on both sides of its time. A Pitch
/// without voiced frames gives silence.
[[nodiscard]] Owned<Sound> Pitch_to_Sound_sine(const Pitch &me, double tmin, double tmax, double samplingFrequency,
                                               bool roundToNearestZeroCrossings);
