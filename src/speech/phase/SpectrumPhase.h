#pragma once

// The phases of a spectrum: unwrapping by adaptive integration of the phase derivative (so that the unwrapped phase
// is continuous whatever the spacing of the bins), drawing them, and the complex product and conjugate of spectra.

#include "analysis/spectrum/Spectrum.h"
#include "graphics/Graphics.h"

/// Row 1 the power re² + im² of every bin, row 2 its unwrapped phase (radians) less the straight line from 0 at bin 1
/// to the phase of the last bin, so that both ends are 0; the spectrum's x sampling, rows 1..2. The derivative
/// −dφ/dω of the underlying signal (its group delay, in samples) is integrated from bin to bin in steps that are
/// halved until each step agrees with a principal value and moves less than π. Replaces the Info text by the number of
/// extra evaluations made. Fails with "Spectrum_unwrapPhases:  dimension of Spectrum is not (power of 2 - 1)." unless
/// there are 2^k + 1 bins (k ≥ 1).
[[nodiscard]] Owned<Matrix> Spectrum_unwrapPhases(const Spectrum &me);
/// The phase of every bin, unwrapped or as principal values, over the frequency range (empty: all) and the phase
/// range (empty: the extremes). A spectrum that cannot be unwrapped draws nothing, after a warning.
void Spectrum_drawPhases(const Spectrum &me, Graphics &g, double fromFrequency, double toFrequency, double minimumPhase,
                         double maximumPhase, bool unwrap, bool garnish);
/// The bin-by-bin complex product; a copy of the first. Fails with "Spectra_multiply: Dimensions of both spectra do
/// not conform." unless both have the same bins.
[[nodiscard]] Owned<Spectrum> Spectra_multiply(const Spectrum &me, const Spectrum &thee);
/// Changes the sign of every imaginary part.
void Spectrum_conjugate(Spectrum &me);
