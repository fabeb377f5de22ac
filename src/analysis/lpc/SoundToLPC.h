#pragma once

// Linear-prediction analysis of a sound, frame by frame: each frame is cut from the (pre-emphasised) sound, its mean
// is removed, it is multiplied by a Gaussian window, and it is analysed by one of four methods.

#include "analysis/lpc/LPC.h"
#include "sound/Sound.h"

enum class LPC_Method : int {
    autocorrelation = 1,  ///< Levinson-Durbin on the frame's autocorrelation
    covariance = 2,       ///< least squares of the forward prediction error over the samples after the first m
    burg = 3,             ///< Burg's reflection coefficients
    marple = 4,           ///< least squares of the forward and backward prediction errors together
};

/// The analysis with frames of 2 analysisWidth (s) every timeStep (s), pre-emphasis from preEmphasisFrequency (Hz;
/// at or above the Nyquist frequency: none), and for Marple's method the tolerances of its stops (the others ignore
/// them). Fails when the window holds fewer than predictionOrder + 1 samples, when the sound is shorter than the
/// window, when a sample is undefined, and on interruption.
[[nodiscard]] Owned<LPC> Sound_to_LPC(const Sound &me, long predictionOrder, double analysisWidth, double timeStep,
                                      double preEmphasisFrequency, LPC_Method method, double tolerance1,
                                      double tolerance2);
[[nodiscard]] Owned<LPC> Sound_to_LPC_autocorrelation(const Sound &me, long predictionOrder, double analysisWidth,
                                                      double timeStep, double preEmphasisFrequency);
[[nodiscard]] Owned<LPC> Sound_to_LPC_covariance(const Sound &me, long predictionOrder, double analysisWidth,
                                                 double timeStep, double preEmphasisFrequency);
[[nodiscard]] Owned<LPC> Sound_to_LPC_burg(const Sound &me, long predictionOrder, double analysisWidth, double timeStep,
                                           double preEmphasisFrequency);
[[nodiscard]] Owned<LPC> Sound_to_LPC_marple(const Sound &me, long predictionOrder, double analysisWidth,
                                             double timeStep, double preEmphasisFrequency, double tolerance1,
                                             double tolerance2);

// The frame analyses, for one frame x[1..n] and a frame prepared with m coefficients (`LPC_Frame_init`). Each fills
// the coefficients, their number (below m where the method stopped early, the rest 0) and the gain, and returns true
// when it reached order m without trouble. Silence gives no coefficients and gain 0 (Burg: m zero coefficients).

bool LPC_Frame_autocorrelation(ArrayView<const float> x, LPC_Frame &frame);
bool LPC_Frame_covariance(ArrayView<const float> x, LPC_Frame &frame);
bool LPC_Frame_burg(ArrayView<const float> x, LPC_Frame &frame);
/// The orders go up one by one; each solves the least-squares problem of the forward and backward errors together.
/// Stops at order m; before an order that cannot be solved (ill-conditioned, false); at an order whose last
/// coefficient k has k^2 >= 1 (false); and after an order whose error falls below tolerance1 times the error of order
/// 0, or is less than tolerance2 (relatively) below the error that the order started from (true). The gain is half the
/// error.
bool LPC_Frame_marple(ArrayView<const float> x, LPC_Frame &frame, double tolerance1, double tolerance2);
