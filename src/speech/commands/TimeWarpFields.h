#pragma once

// What the dialogs of the time-warping commands share: the boundary conditions and slope constraints of the path
// search, one argument of `dialog(...)` that reaches the worker as its values in order.

#include "shell/Commands.h"
#include "speech/dtw/DTW.h"

namespace commands {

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
