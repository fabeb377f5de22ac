#pragma once

// The pieces that the statistics commands share in their Info lines and dialogs.

#include "sys/Numbers.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <string>
#include <string_view>

/// The Info line of most tests: "p (=probability, based on S = s and ndf = n)", the probability and the statistic
/// with all their digits, the degrees of freedom as the caller writes them.
inline void reportProbability(double probability, std::string_view statistic, double value, const std::string &ndf) {
    Melder_information("{} (=probability, based on {} = {} and ndf = {})", Melder_double17(probability), statistic,
                       Melder_double17(value), ndf);
}
/// The same for a chi-square with whole degrees of freedom (any fraction dropped).
inline void reportChiSquare(double probability, double chiSquare, double degreesOfFreedom) {
    reportProbability(probability, "chisq", chiSquare, Melder_format("{}", NUMtruncate(degreesOfFreedom)));
}
