#pragma once

// The area function of a lossless tube whose reflection coefficients are those of one frame of linear prediction,
// with its length given or estimated as the one for which the logarithms of the areas vary least.

#include "analysis/lpc/LPC.h"
#include "analysis/vocaltract/VocalTract.h"

/// The frame at the time (clipped to the frames; between two centres the earlier) as p sections of length / p, p its
/// number of coefficients; with estimateLength the length is Wakita's estimate, the areas the same. Fails for an LPC
/// without frames, for a frame without coefficients or with a reflection coefficient not within −1..1, and with
/// "LPC_to_VocalTract: VTL could not be calculated." when no length can be estimated.
[[nodiscard]] Owned<VocalTract> LPC_to_VocalTract(const LPC &me, double time, double length, bool estimateLength);
