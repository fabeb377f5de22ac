#include "gui/TextEditor.h"
#include "gui/GuiText.h"
#include "sys/melder/Format.h"

#include <algorithm>

std::pair<long, long> TextEditor_selectedLines(std::string_view text, long left, long right) {
    const long length = long(text.size());
    left = std::clamp(left, 0L, length);
    right = std::clamp(right, left, length);
    const long first = 1 + long(std::count(text.begin(), text.begin() + left, '\n'));
    if (right == left)
        return {first, first};
    const long last = first + long(std::count(text.begin() + left, text.begin() + right, '\n'));
    return {first, last};
}

std::string TextEditor_whereAmI(std::string_view text, long left, long right) {
    const auto [first, last] = TextEditor_selectedLines(text, left, right);
    if (std::clamp(left, 0L, long(text.size())) >= std::clamp(right, 0L, long(text.size())))
        return Melder_sprintf("The cursor is on line %ld.", first);
    if (first == last)
        return Melder_sprintf("The selection is on line %ld.", first);
    return Melder_sprintf("The selection runs from line %ld to line %ld.", first, last);
}

std::pair<long, long> TextEditor_lineExtent(std::string_view text, long line) {
    const long length = long(text.size());
    if (line < 1)
        return {length, length};
    size_t start = 0;
    for (long i = 1; i < line; ++i) {
        const size_t lineEnd = text.find('\n', start);
        if (lineEnd == std::string_view::npos)
            return {length, length};
        start = lineEnd + 1;
    }
    const size_t lineEnd = text.find('\n', start);
    const long end = lineEnd == std::string_view::npos ? length : long(lineEnd) + 1;
    return {long(start), end};
}

void InfoWindowText_show(InfoWindowText &state, GuiWidget *text, const std::string &info, size_t unchanged) {
    unchanged = std::min(unchanged, info.size());
    if (state.shown >= 0 && size_t(state.shown) == unchanged)
        GuiText_append(text, std::string_view(info).substr(unchanged));
    else
        GuiText_setString(text, info);
    state.shown = long(info.size());
}
