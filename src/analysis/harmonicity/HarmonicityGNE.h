#pragma once

// The glottal-to-noise excitation ratio: how much the Hilbert envelopes of frequency bands of the excitation (the
// linear-prediction error) rise and fall together, as pulses of the glottis make them do and noise does not.

#include "sound/Matrix.h"
#include "sound/Sound.h"

/// Bands of `bandwidth` Hz, Hann-shaped, centred at fmin, fmin + step, ... up to fmax (Hz) of the sound's excitation
/// at 10 kHz (linear prediction of order 13 by autocorrelation over 0.03 s every 0.01 s): a square Matrix with unit
/// sampling, one row and one column per band, whose cell [row][column] (row > column) is the largest normalised
/// cross-correlation of the two bands' envelopes within 0.31 ms of lag; 0 on and above the diagonal and for bands
/// whose centres lie less than half a bandwidth apart. As many bands as the settings give. Null after a message for
/// a step or bandwidth that is not positive, no band (fmin > fmax), a failing analysis, or an interruption.
[[nodiscard]] Owned<Matrix> Sound_to_Harmonicity_GNE(const Sound &me, double fmin, double fmax, double bandwidth,
                                                     double step);
