#pragma once

// The header titles that the library's menus share: the entries placed after them, and the script lines that name
// them, use the padded text.

inline constexpr const char *queryHeader = "Query -                ";
inline constexpr const char *drawHeader = "Draw -                 ";
inline constexpr const char *modifyHeader = "Modify -               ";
inline constexpr const char *extractHeader = "Extract -";
