#pragma once
// The bitmap phonetic font that the screen draws where the system has no phonetic outlines, made at build time from
// the installed Doulos SIL outlines. It has one size: 24 rows a glyph, of which 18 lie above the baseline.
#include <span>
#include <string_view>

inline constexpr int PhoneticBitmapFont_firstCode = 32, PhoneticBitmapFont_lastCode = 255;
inline constexpr int PhoneticBitmapFont_rows = 24, PhoneticBitmapFont_baselineRow = 18;
/// A diacritic is drawn this many pixels to the left of the pen and takes no room.
inline constexpr int PhoneticBitmapFont_diacriticShift = 10;

/// The 24 rows of the glyph for `code` (the printable ASCII characters at their own codes, the phonetic symbols at
/// their PostScript codes), from the top; "#" is ink, and every row is as long as the glyph is wide. Empty for codes
/// outside 32..255, and for every code when the build found no outlines to make the font from.
std::span<const char *const> PhoneticBitmapFont_glyph(int code);

/// Whether the glyph is a diacritic: its rows begin with "o".
inline bool PhoneticBitmapFont_isDiacritic(std::span<const char *const> glyph) {
    return !glyph.empty() && glyph[0][0] == 'o';
}
/// The advance in pixels: the length of the rows, 0 for a diacritic and for no glyph.
inline int PhoneticBitmapFont_advance(std::span<const char *const> glyph) {
    return glyph.empty() || PhoneticBitmapFont_isDiacritic(glyph) ? 0
                                                                  : static_cast<int>(std::string_view(glyph[0]).size());
}
