#pragma once

// Filtering a sound through formants that change with time: an all-pole filter whose coefficients follow the
// formants of a FormantTier (or of a Formant's frames) from sample to sample.

#include "analysis/formant/Formant.h"
#include "analysis/tiers/FormantTier.h"
#include "sound/Sound.h"

/// In place: at every sample, the formants of the tier at its time (up to the first undefined one, at most ten)
/// make the coefficients of a cascade of second-order sections, or of first-order ones for formants within 0.0001 %
/// of the real axis, through which the already filtered samples are fed back. A tier without points leaves the sound
/// as it is.
void Sound_FormantTier_filter_inline(Sound &me, const FormantTier &formantTier);
/// A filtered copy, its largest absolute sample scaled to 0.99.
[[nodiscard]] Owned<Sound> Sound_FormantTier_filter(const Sound &me, const FormantTier &formantTier);
/// A filtered copy as it comes.
[[nodiscard]] Owned<Sound> Sound_FormantTier_filter_noscale(const Sound &me, const FormantTier &formantTier);
/// The same through the points of the Formant's frames.
[[nodiscard]] Owned<Sound> Sound_Formant_filter(const Sound &me, const Formant &formant);
[[nodiscard]] Owned<Sound> Sound_Formant_filter_noscale(const Sound &me, const Formant &formant);
