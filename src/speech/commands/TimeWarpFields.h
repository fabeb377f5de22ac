#pragma once

// What the dialogs of the time-warping commands share: the weights of the cepstral distances, and the boundary
// conditions and slope constraints of the path search, each group one argument of `dialog(...)` that reaches the
// worker as its values in order.

#include "shell/Commands.h"
#include "speech/dtw/DTW.h"

namespace commands {

/// "Cepstral weight", default "1.0", and "Log energy weight", "Regression weight" and "Regression weight log energy",
/// default "0.0": the first four members of `CepstralDistanceSettings`.
inline auto cepstralWeightFields() {
    return fields(real("Cepstral weight", "1.0"), real("Log energy weight", "0.0"), real("Regression weight", "0.0"),
                  real("Regression weight log energy", "0.0"));
}

/// The radio "Slope constraints" with "no restriction", "1/3 < slope < 3", "1/2 < slope < 2" and "2/3 < slope < 3/2",
/// the first by default.
inline Field<DTW_Slope> slopeConstraintsField() {
    return choice<DTW_Slope, DTW_Slope::none>(
        "Slope constraints", 1, {"no restriction", "1/3 < slope < 3", "1/2 < slope < 2", "2/3 < slope < 3/2"});
}

/// The booleans "Match begin positions" and "Match end positions", both off, and the slope constraints.
inline auto pathConditionFields() {
    return fields(boolean("Match begin positions", false), boolean("Match end positions", false),
                  slopeConstraintsField());
}

}  // namespace commands
