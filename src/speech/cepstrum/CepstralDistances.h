#pragma once

// Two cepstral analyses compared frame by frame for time warping: the distance mixes the coefficients, the energy
// term, the regression (delta) coefficients and the regression of the energy term, each with its weight.

#include "speech/cepstrum/Cepstrum.h"
#include "speech/dtw/DTW.h"
#include "sys/Settings.h"

#include <string_view>
#include <tuple>

/// What weighs in the distance of two frames, the window of the regressions, and the boundary conditions and slope
/// constraint of the path through the distances.
struct CepstralDistanceSettings {
    double cepstralWeight = 1.0;
    double logEnergyWeight = 0.0;
    double regressionWeight = 0.0;
    double regressionLogEnergyWeight = 0.0;
    double regressionWindow = 0.056;  ///< s
    bool matchStart = false, matchEnd = false;
    DTW_Slope slopeConstraint = DTW_Slope::none;

private:
    static auto declarationWith(std::string_view heading, std::string_view window) {
        using S = CepstralDistanceSettings;
        return std::tuple(
            settings::label(heading), settings::real(&S::cepstralWeight, "Cepstral weight"),
            settings::real(&S::logEnergyWeight, "Log energy weight"),
            settings::real(&S::regressionWeight, "Regression weight"),
            settings::real(&S::regressionLogEnergyWeight, "Regression weight log energy"),
            settings::real(&S::regressionWindow, window), settings::label("Boundary conditions for time warp"),
            settings::boolean(&S::matchStart, "Match begin positions"),
            settings::boolean(&S::matchEnd, "Match end positions"),
            settings::radio(&S::slopeConstraint, "Slope constraints",
                            {"no restriction", "1/3 < slope < 3", "1/2 < slope < 2", "2/3 < slope < 3/2"}));
    }

public:
    /// As the dialog of two CCs shows them.
    static auto declaration() {
        return declarationWith("Distance  between cepstral coefficients", "Window for regression coefficients (s)");
    }
    /// As the dialog of two Cepstrumcs shows them.
    struct OfCepstra {
        static auto declaration() {
            return declarationWith("Distance calculation between Cepstra",
                                   "Window for regression coefficients (seconds)");
        }
    };
    /// The declared ranges: none, since the weights and the window are reals. The analyses refuse the weights and
    /// windows that they cannot use with `check(caller)`.
    [[nodiscard]] bool check() const { return settings::checkRanges(*this); }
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
                                              const CepstralDistanceSettings &settings);
[[nodiscard]] Owned<DTW> CCs_to_DTW(const CC &prototype, const CC &candidate, const CepstralDistanceSettings &settings);
