#pragma once

// The pieces that the statistics commands share in their Info lines and dialogs.

#include "sys/melder/Format.h"

#include <cmath>
#include <string>

/// The header titles of the statistics library's pull-downs: each is padded to 23 characters, and a script line or
/// an entry placed after one names it with its blanks.
inline constexpr const char *queryHeader = "Query -                ";
inline constexpr const char *drawHeader = "Draw -                 ";
inline constexpr const char *modifyHeader = "Modify -               ";
inline constexpr const char *extractHeader = "Extract -";

/// A number with all 17 significant digits; "--undefined--" for a value that is not finite.
inline std::string Melder_double17(double value) {
    return std::isfinite(value) ? Melder_format("{:.17g}", value) : std::string("--undefined--");
}
