#pragma once

// The peaks of a spectrum as the formants of one frame.

#include "analysis/formant/Formant.h"
#include "analysis/spectrum/Spectrum.h"

/// A Formant of one frame (0..1 s, at 0.5 s, intensity 0) with the first maxnFormants local maxima of the power
/// spectrum, lowest first: each at the vertex of the parabola through its bin and the two neighbours, with as
/// bandwidth the distance between the interpolated half-power points on either side (0 Hz or xmax where the power
/// stays above half up to the end). A spectrum without peaks gives a frame without formants.
[[nodiscard]] Owned<Formant> Spectrum_to_Formant(const Spectrum &me, long maxnFormants);
