#pragma once
// The phonetic Type 1 font that PostScript files embed, made at build time from the installed Doulos SIL outlines.
#include <span>

/// The lines of the font program, without line ends; none when the build found no outlines to make it from.
std::span<const char *const> PhoneticFont_lines();
