#pragma once

// What the text editors do with their text: which lines a selection covers, where a line lies, and how the Info
// window follows the Info text. Positions are byte offsets into the text with LF line ends, as the text widget gives
// them.

#include "gui/GuiWidget.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

/// The first and last line (counting from 1) that the selection `left` to `right` touches; with an empty selection
/// (left = right) the line of the caret, twice. Ends beyond the text count as its end.
std::pair<long, long> TextEditor_selectedLines(std::string_view text, long left, long right);
/// What "Where am I?" says of that selection: "The cursor is on line 2.", "The selection is on line 2." or
/// "The selection runs from line 1 to line 2.".
std::string TextEditor_whereAmI(std::string_view text, long left, long right);
/// The bytes of line `line` (from 1), with its LF when it has one, as the first and the end position; for a line
/// beyond the last (or below 1), the end of the text twice.
std::pair<long, long> TextEditor_lineExtent(std::string_view text, long line);

/// What an Info window knows of the text it shows.
struct InfoWindowText {
    /// The number of bytes of the Info text that the window holds unchanged; -1 after the user edited it.
    long shown = 0;
};
/// Shows the Info text `info` in the text widget, of which the first `unchanged` bytes are as last shown: adds only
/// what is new when the window holds exactly those bytes, else replaces the whole text. Leaves `state` describing the
/// new window text. The cost grows with what is new, not with what is there.
void InfoWindowText_show(InfoWindowText &state, GuiWidget *text, const std::string &info, size_t unchanged);
