/*
 * Expands a replacement template in one pass from left to right and appends the result. One turn
 * of the loop takes an optional case change and then one unit: a plain character, an escape or a
 * reference to a group. Only a reference sets `group`, so only there does the case change have an
 * effect.
 */
#include "sys/text/RegularExpression.h"

namespace {

bool isCaseChange(char c) {
    return c == 'u' || c == 'l' || c == 'U' || c == 'L';
}

// The text is appended first and converted in place from `from` on, so what the destination
// already held keeps its case: "ab" plus "cd" with 'u' gives "abCd".
void appendWithCase(std::string &destination, std::string_view text, char caseChange) {
    const size_t from = destination.size();
    destination += text;
    auto convert = [&](size_t i) {
        const auto c = static_cast<unsigned char>(destination[i]);
        destination[i] =
            static_cast<char>(caseChange == 'u' || caseChange == 'U' ? Regex_toUpper(c) : Regex_toLower(c));
    };
    if (caseChange == 'u' || caseChange == 'l') {
        // An empty group has no first character to convert; `from` is then the size of the
        // destination.
        if (from < destination.size())
            convert(from);
    } else if (caseChange) {
        for (size_t i = from; i < destination.size(); ++i)
            convert(i);
    }
}

}  // namespace

void SubstituteRE(const RegularExpression &me, std::string_view source, std::string &destination) {
    size_t i = 0;
    while (i < source.size()) {
        char c = source[i++];
        char caseChange = '\0';
        if (c == '\\' && i < source.size() && isCaseChange(source[i])) {
            caseChange = source[i++];
            if (i == source.size())
                return;
            c = source[i++];
        }
        int group = -1;
        if (c == '&') {
            group = 0;
        } else if (c != '\\') {
            destination += c;
        } else if (i == source.size()) {
            destination += '\\';
        } else {
            const char e = source[i++];
            if (e >= '1' && e <= '9') {
                group = e - '0';
            } else if (const unsigned char control = Regex_controlEscape(e)) {
                destination += static_cast<char>(control);
            } else if (e == '0' || e == 'x' || e == 'X') {
                const size_t digits = i;
                const int value = Regex_numericEscape(e, source, i);
                if (value == 0)
                    i = digits;  // no code: the letter stands for itself, and the digits follow
                destination += value != 0 ? static_cast<char>(value) : e;
            } else {
                destination += e;  // a literal escape, or any other character
            }
        }
        if (group >= 0)
            if (const auto text = me.group(group))
                appendWithCase(destination, *text, caseChange);
    }
}
