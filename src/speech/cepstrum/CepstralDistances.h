#pragma once

// Two cepstral analyses compared frame by frame for time warping: the distance mixes the coefficients, the energy
// term, the regression (delta) coefficients and the regression of the energy term, each with its weight.

#include "speech/cepstrum/Cepstrum.h"
#include "speech/dtw/DTW.h"

/// What weighs in the distance of two frames, and the window of the regressions.
struct CepstralDistanceSettings {
    double cepstralWeight = 1.0;
    double logEnergyWeight = 0.0;
    double regressionWeight = 0.0;
    double regressionLogEnergyWeight = 0.0;
    double regressionWindow = 0.056;  ///< s

    /// Refuses weights that are negative or sum to 0 or less, and a negative or undefined window.
    [[nodiscard]] bool check(const char *caller) const;
};

/// The regression coefficients values[0..maximum] of frame t over the frames t − h..t + h, with an odd window of
/// 2h + 1 frames: 0 where the window does not fit inside the frames.
void CC_getRegressionCoefficients(const CC &me, long frame, ArrayView<double> values, long windowFrames);

/// The distances z[i][j] = √(weighted sum of squared differences / sum of the weights) between frame i of the
/// prototype and frame j of the candidate, and the path of `DTW_findPath`. The two must have the same maximum number
/// of coefficients; with a regression weight the window must span at least two frames of the prototype.
[[nodiscard]] Owned<DTW> Cepstrumc_difference(const Cepstrumc &prototype, const Cepstrumc &candidate,
                                              const CepstralDistanceSettings &settings, bool matchStart, bool matchEnd,
                                              DTW_Slope slopeConstraint);
[[nodiscard]] Owned<DTW> CCs_to_DTW(const CC &prototype, const CC &candidate, const CepstralDistanceSettings &settings,
                                    bool matchStart, bool matchEnd, DTW_Slope slopeConstraint);
/// The command's form of the same: the weights and the window one by one.
[[nodiscard]] Owned<DTW> CCs_to_DTW(const CC &prototype, const CC &candidate, double cepstralWeight,
                                    double logEnergyWeight, double regressionWeight, double regressionLogEnergyWeight,
                                    double regressionWindow, bool matchStart, bool matchEnd, DTW_Slope slopeConstraint);
