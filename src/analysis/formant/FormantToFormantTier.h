#pragma once

// A `FormantTier` from a `Formant`: a point per frame, or a point per pulse.

#include "analysis/formant/Formant.h"
#include "analysis/tiers/FormantTier.h"
#include "analysis/tiers/PointProcess.h"

/// A point at every frame's time with its first ten formants.
[[nodiscard]] Owned<FormantTier> Formant_downto_FormantTier(const Formant &me);
/// On the domain of the pulses, a point at every pulse with the formants of the Formant's points interpolated there,
/// up to the first that is undefined. Null after "(Formant_PointProcess_to_FormantTier:) Not performed.".
[[nodiscard]] Owned<FormantTier> Formant_PointProcess_to_FormantTier(const Formant &me, const PointProcess &pulses);
