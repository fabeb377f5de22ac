/*
 * Builds three commands that the classes of real-valued tiers share: creating a tier, adding a
 * point and running a formula. Each function pairs a dialog with a callback and returns the
 * handle, which the caller still has to put in a menu. Titles and labels come from the caller,
 * while the callbacks work on RealTier.
 */
#include "fon/TierCommands.h"

#include "analysis/tiers/RealTierConversions.h"
#include "sys/melder/Error.h"

namespace commands {

CommandHandle createTier(std::string_view title, std::string_view helpPage,
                         Owned<Data> (*create)(double tmin, double tmax)) {
    return commands::create(dialog(title, helpPage.empty() ? noHelp() : help(helpPage), word("Name", "empty"),
                                   real("Starting time (s)", "0.0"), real("Finishing time (s)", "1.0")),
                            [create](const std::string &, double tmin, double tmax) -> Owned<Data> {
                                // Written as a negation so that a NaN time fails too, since it
                                // compares false; equal times, such as 1.0 and 1.0, are also
                                // refused.
                                if (!(tmax > tmin))
                                    return Melder_errorNull("Finishing time must be greater than starting time.");
                                return create(tmin, tmax);
                            });
}

CommandHandle addPointToTier(std::string_view title, std::string_view helpPage, std::string_view valueLabel,
                             std::string_view valueDefault) {
    return modifyEach<RealTier>(
        dialog(title, help(helpPage), real("Time (s)", "0.5"), real(valueLabel, valueDefault)),
        [](RealTier &me, double time, double value) { return RealTier_addPoint(me, time, value); });
}

CommandHandle tierFormula(std::string_view title, std::string_view helpPage, std::string_view selfLine,
                          std::string_view formulaDefault) {
    // The labels are only shown and yield no value, so the callback receives one argument, the
    // formula.
    return formulaEach<RealTier>(
        dialog(title, help(helpPage), label("", "# ncol = the number of points"), label("", "for col from 1 to ncol"),
               label("", "   # x = the time of the colth point, in seconds"), label("", selfLine),
               label("", "   self = `formula'"), label("", "endfor"), text("formula", formulaDefault)),
        [](RealTier &me, const std::string &formula) { return RealTier_formula(me, formula, nullptr); });
}

}  // namespace commands
