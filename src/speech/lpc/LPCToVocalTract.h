#pragma once

// The area function of a lossless tube whose reflection coefficients are those of one frame of linear prediction,
// with its length given or estimated as the one for which the logarithms of the areas vary least.

#include "analysis/lpc/LPC.h"
#include "analysis/vocaltract/VocalTract.h"

#include <vector>

/// The sections of a tube between two operations: reflection coefficients or areas (m²), glottis first.
struct TubeFrame {
    long numberOfSegments = 0;
    double length = 0.0;    ///< m; carried along
    std::vector<double> c;  ///< [0..numberOfSegments − 1] for sections 1..numberOfSegments
};

/// False after a message when numberOfSegments < 1.
[[nodiscard]] bool TubeFrame_init(TubeFrame &me, long numberOfSegments, double length);
/// The reflection coefficients of the frame by the step-down recursion. False when the frame has more coefficients
/// than the tube has segments, or a reflection coefficient is not within −1..1 (exclusive): such a tube is not
/// stable and has a section without area.
[[nodiscard]] bool LPC_Frame_into_TubeFrame_rc(const LPC_Frame &me, TubeFrame &rc);
/// The areas from the lips down, starting from 0.0001 m² beyond the last section: A ← A (1 + k) / (1 − k).
[[nodiscard]] bool TubeFrame_rc_into_area(const TubeFrame &rc, TubeFrame &area);
[[nodiscard]] bool LPC_Frame_into_TubeFrame_area(const LPC_Frame &me, TubeFrame &area);
/// The length from 0.100 to 0.249 m (in steps of 1 mm) to which the frame's formants, scaled from referenceLength,
/// give the areas whose logarithms vary least; 0 when the frame has no formants or any candidate fails.
double LPC_Frame_getVTL_wakita(const LPC_Frame &me, double samplingPeriod, double referenceLength);

/// The frame at the time (clipped to the frames; between two centres the earlier) as p sections of length / p, p its
/// number of coefficients; with estimateLength the length is Wakita's estimate, the areas the same. Fails for a frame
/// without coefficients or with a reflection coefficient not within −1..1, and with "LPC_to_VocalTract: VTL could not
/// be calculated." when no length can be estimated.
[[nodiscard]] Owned<VocalTract> LPC_to_VocalTract(const LPC &me, double time, double length, bool estimateLength);
