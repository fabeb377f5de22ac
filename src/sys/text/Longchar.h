#pragma once

// Special symbols. Any text (object names, labels, messages, menu titles, drawn text) may write a symbol as a
// backslash and two printable characters: \ss for ß, \al for alpha, \sw for schwa, \bs for the backslash itself.
// One table of 394 records gives each symbol's font, glyph, widths and character codes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// The font that a symbol is drawn from.
enum class Longchar_Alphabet : unsigned char {
    LATIN = 0,     ///< the text fonts
    SYMBOL = 1,    ///< the Symbol font
    PHONETIC = 2,  ///< the phonetic font
    DINGBATS = 3,  ///< the Dingbats font
};

/// Advance widths in thousandths of the font size, as the PostScript fonts set them (measured on the free URW fonts
/// with the same metrics). Courier is 600 for every glyph and has no column.
/// - Latin symbols: each family and style as measured.
/// - Symbol and Dingbats: these fonts have one style, drawn (slanted where italic) for every style, so every column
///   holds the same width.
/// - Phonetic symbols: every column holds the width in the phonetic font that PostScript files embed (the Doulos SIL
///   metrics), except `timesItalic` and `timesBoldItalic`, which hold the widths in the outside SIL regular and bold
///   fonts that a file may name instead; for these, too, Doulos SIL is the measure wherever no other width is known.
struct Longchar_Widths {
    std::uint16_t times, timesBold, timesItalic, timesBoldItalic;
    std::uint16_t century, centuryBold, centuryItalic, centuryBoldItalic;  ///< New Century Schoolbook
    std::uint16_t helvetica, helveticaBold;                                ///< also for oblique and bold oblique
    std::uint16_t palatino, palatinoBold, palatinoItalic, palatinoBoldItalic;
};

/// One special symbol. A code of 0 means that the symbol has no character in that encoding.
///
/// - Latin symbols: `winEncoding` and `xwinEncoding` are the ISO 8859-1 code (228 for ä, 223 for ß); the en dash
///   (\--), the apostrophe (\'a) and the curly double quotes (\"l, \"r) take their Windows-1252 codes 150, 146, 147
///   and 148; the euro (\eu) shares 164 with the currency sign (\cu); the hyphen (\-h) has 173, the Latin-1 code of
///   its glyph; Y with diaeresis, \FI and \FL have none. `macEncoding` and `psEncoding` are the Mac OS Roman code,
///   which is also the code in the PostScript text encoding (138 for ä, 167 for ß); ¤, Ý, ý, Þ and þ have none.
///   A printable ASCII character has its own code in every encoding.
/// - Symbol-font symbols: every encoding holds the glyph's code in the Symbol font (97 for alpha).
/// - Phonetic symbols: every encoding holds our own code in the phonetic font, from 128 to 255 (171 for schwa). The
///   PostScript code is that of the phonetic font that PostScript files embed; `winEncoding` is the code used with
///   the outside SIL phonetic fonts. An Encapsulated PostScript file written without the embedded font names an outside
///   font, whose encoding and widths may not match these: such a file may show other glyphs, or space them otherwise.
/// - Dingbats: `winEncoding` is the code in the Wingdings font, the others the code in the Zapf Dingbats font.
struct Longchar_Info {
    char first, second;  ///< the code; `second` is a blank for the printable ASCII characters
    Longchar_Alphabet alphabet;
    const char *psName;  ///< the PostScript glyph name with its leading slash, as in "/adieresis"
    Longchar_Widths ps;
    std::uint16_t xwinEncoding, winEncoding, macEncoding, psEncoding;
    char32_t unicode;  ///< the character's code point
};

/// All 394 records in table order: the 181 Latin symbols, the 104 of the Symbol font, the 107 phonetic symbols and
/// the two dingbats. Record 0 is the blank (code two blanks, glyph /space), which also stands for every unknown code.
std::span<const Longchar_Info> Longchar_getTable();

/// The record of the code `first` `second`; the blank record when either character is outside 32..126 or no symbol
/// has that code.
const Longchar_Info &Longchar_getInfo(char first, char second);

/// The record of the Latin symbol whose Windows code is `native`, the later one in the table when two share it (164 is
/// the euro); the blank record for 0 and for a code that no symbol has.
const Longchar_Info &Longchar_getInfoFromNative(unsigned char native);

/// The first record in table order for the character `unicode` (Latin before Greek, so β is \be and | is the ASCII
/// bar); the blank record when no symbol is that character.
const Longchar_Info &Longchar_getInfoFromUnicode(char32_t unicode);

/// The character that starts at byte `position` of a text, and moves `position` past it; `position` must lie inside.
/// A valid UTF-8 sequence is its character. Any other byte is a native character: the Latin symbol's character for a
/// code that `Longchar_getInfoFromNative` knows (150 is the en dash, 164 the euro), else the Latin-1 character.
char32_t Longchar_decode(std::string_view text, std::size_t &position);

/// The text with each backslash code of a Latin symbol that has a Windows code replaced by that one byte: K\o"ln
/// becomes Köln in ISO 8859-1, and \bs one backslash. Greek and phonetic codes, Y with diaeresis, the ligatures and
/// undefined codes such as \zz stay as typed, for the drawing layer; so does a backslash that is not followed by two
/// printable characters. The result is never longer than the text.
std::string Longchar_nativize(std::string_view generic);

/// The text with each native character outside 32..126 that a Latin symbol has replaced by a backslash and that
/// symbol's code: ö becomes \o". The character may be one byte, taken as its Windows code (164 gives \eu), or a
/// UTF-8 sequence, taken as that character (€ gives \eu, ¤ gives \cu). Everything else stays as it is: printable
/// ASCII, control characters such as tabs and line feeds, and characters that no Latin symbol with a Windows code is.
/// The result is at most three times as long as the text.
std::string Longchar_genericize(std::string_view native);

/// The width with which PostScript sets a symbol, in thousandths of the font size. `font` is the text family:
/// 0 Helvetica, 1 Times, 2 Courier, 3 New Century Schoolbook, 4 Palatino; `styleClass` 0 plain, 1 bold, 2 italic,
/// 3 bold italic. Courier is 600; Helvetica has a bold and a plain width, the others one for each style. A symbol
/// of the Symbol, phonetic or Dingbats font has its Times width whatever the family and style; with
/// `silipaWidths`, its Times italic width for the plain and italic styles and its Times bold italic width for the
/// bold ones (for a phonetic symbol, its widths in the outside SIL fonts).
int Longchar_postscriptWidth(const Longchar_Info &info, int font, int styleClass, bool silipaWidths);
