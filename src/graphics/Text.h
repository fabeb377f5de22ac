#pragma once
// Drawing text with mark-up. Mark-up characters act while their switches are on: % italic, # bold, ^ superscript,
// _ subscript for the next character; doubled, they start a run that the next single one ends. With
// `dollarSignIsCode`, $ sets the next word in Courier and $$ starts a run of it (and % and # then mark words).
// @ before a word, or @@name@ and @@name|shown text@, make links when `atSignIsLink` is on. A backslash and two
// characters name a special symbol (\ae, \sw, \al); \s{...} is small. Straight double quotes alternate between left
// and right quotes. A tab ends a segment, which goes to the next tab stop.
#include "graphics/Graphics.h"
#include "sys/melder/Format.h"

#include <string_view>

/// Draws the text at the world point (x, y) with the current font, size, style, alignment, rotation and wrapping;
/// afterwards `textX` and `textY` hold the world point where it ended.
void Graphics_text(Graphics &me, double x, double y, std::string_view text);
/// Draws a formatted text; with `isNumber`, a number in exponent form is drawn as a power of ten: 1e-05 as 10^^-5,
/// 2.5e+07 as 2.5\.c10^^7.
void Graphics_textFormattedText(Graphics &me, double x, double y, std::string text, bool isNumber);
/// Formats the arguments and draws the result. With a format of just {:.Ng} (N from 1 to 9), a number in exponent
/// form is drawn as a power of ten.
template <class... Args>
void Graphics_textFormatted(Graphics &me, double x, double y, FormatString<Args...> format, const Args &...arguments) {
    const std::string_view f(format.view().data(), format.view().size());
    const bool isNumber = f.size() == 6 && f.starts_with("{:.") && f[3] >= '1' && f[3] <= '9' && f.ends_with("g}");
    Graphics_textFormattedText(me, x, y, Melder_format(format, arguments...), isNumber);
}
/// The text broken into as many lines as fit in the rectangle, each aligned as the text alignment says; not recorded.
void Graphics_textInRectangle(Graphics &me, double x1, double x2, double y1, double y2, std::string_view text);
/// World units along x on this device.
double Graphics_textWidth(Graphics &me, std::string_view text);
/// Millimetres, as the PostScript fonts (or, with `useSilipaWidths`, the outside SIL phonetic fonts) set the text.
double Graphics_postScriptTextWidthMm(Graphics &me, std::string_view text, bool useSilipaWidths);
double Graphics_postScriptTextWidth(Graphics &me, std::string_view text, bool useSilipaWidths);
/// The rotation at which text runs along the world direction (dx, dy) as the device shows it.
void Graphics_setTextRotationFromDirection(Graphics &me, double dx, double dy);

/// A link of the last text drawn, in world coordinates.
struct Graphics_Link {
    double x1, x2, y1, y2;
    std::string name;
};
/// The links of the last text drawn by `Graphics_text`.
std::span<const Graphics_Link> Graphics_getLinks();

/// The character records of a text as the mark-up gives them; a record with `first` 0 ends a segment, with `second`
/// 9 when a tab follows. Exposed for the tests of the mark-up.
std::vector<Graphics_Char> Graphics_parseText(const Graphics &me, std::string_view text);
