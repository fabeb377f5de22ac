#pragma once

// What the commands of the tiers of real values share: creating an empty tier, adding a point, and the formula over
// the points.

#include "shell/Commands.h"

namespace commands {

/// "Create ...": a dialog with "Name" (default "empty"), "Starting time (s)" 0.0 and "Finishing time (s)" 1.0;
/// `create(tmin, tmax)` makes the tier, listed under the name. Fails with "Finishing time must be greater than
/// starting time." unless it is.
CommandHandle createTier(std::string_view title, std::string_view helpPage,
                         Owned<Data> (*create)(double tmin, double tmax));

/// "Add point...": `RealTier_addPoint` with the dialog's time and value on every selected tier of the class, whose
/// editors are told; the first failure ends the command.
CommandHandle addPointToTier(std::string_view title, std::string_view helpPage, std::string_view valueLabel,
                             std::string_view valueDefault);

/// "Formula...": the six lines that tell how the formula runs over the points, with `selfLine` as the fourth
/// (what "self" is), and the formula text; `RealTier_formula` on the selected tiers from the last in the list to
/// the first, each one's editors told; the command stops as soon as the error stack is not empty.
CommandHandle tierFormula(std::string_view title, std::string_view helpPage, std::string_view selfLine,
                          std::string_view formulaDefault);

}  // namespace commands
