#include "sys/text/Longchar.h"

#include "sys/melder/Error.h"
#include "sys/text/LongcharTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::span<const Longchar_Info> theTable = theLongcharTable;
constexpr int kNumberOfPrintables = 95;  // 32..126

constexpr bool isPrintable(char c) {
    return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126;
}

constexpr int codeSlot(char first, char second) {
    return (first - 32) * kNumberOfPrintables + (second - 32);
}

// The lookups, made by the compiler, which thereby also proves the table sound (see the assertions below).
struct Index {
    std::array<short, std::size_t{kNumberOfPrintables} * kNumberOfPrintables>
        byCode{};                       // record number + 1; 0 = undefined
    std::array<short, 256> byNative{};  // record number; 0 = none, which is also the blank's own record
    std::array<std::pair<char32_t, short>, theTable.size()> byUnicode{};  // sorted; ties in table order
    int faults = 0;
};

consteval Index makeIndex() {
    Index index;
    for (std::size_t number = 0; number < theTable.size(); number++) {
        const Longchar_Info &info = theTable[number];
        if (!isPrintable(info.first) || !isPrintable(info.second) || index.byCode[codeSlot(info.first, info.second)])
            index.faults++;
        else
            index.byCode[codeSlot(info.first, info.second)] = static_cast<short>(number + 1);
        if (info.alphabet == Longchar_Alphabet::LATIN && info.winEncoding != 0) {
            if (info.winEncoding > 255)
                index.faults++;
            else
                index.byNative[info.winEncoding] = static_cast<short>(number);
        }
        index.byUnicode[number] = {info.unicode, static_cast<short>(number)};
    }
    std::sort(index.byUnicode.begin(), index.byUnicode.end());
    return index;
}

constexpr Index theIndex = makeIndex();

static_assert(theTable.size() == 394);
static_assert(theIndex.faults == 0, "every code is two printable characters, defined once; native codes are bytes");
static_assert(theTable[0].first == ' ' && theTable[0].second == ' ');

/// The record number of a code, or -1 when no symbol has it.
int recordNumber(char first, char second) {
    if (!isPrintable(first) || !isPrintable(second))
        return -1;
    return theIndex.byCode[codeSlot(first, second)] - 1;
}

/// The length of the valid UTF-8 sequence that starts at `position`, with its character; 0 when there is none.
std::pair<int, char32_t> utf8Sequence(std::string_view text, std::size_t position) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(position);
    int length;
    char32_t character;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // shorter forms are overlong
        else if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // beyond U+10FFFF
    } else {
        return {0, 0};
    }
    if (position + length > text.size())
        return {0, 0};
    for (int i = 1; i < length; i++) {
        const unsigned continuation = byte(position + i);
        if (continuation < (i == 1 ? low : 0x80) || continuation > (i == 1 ? high : 0xBF))
            return {0, 0};
        character = character << 6 | (continuation & 0x3F);
    }
    return {length, character};
}

void appendCode(std::string &text, const Longchar_Info &info) {
    text += '\\';
    text += info.first;
    text += info.second;
}

}  // namespace

std::span<const Longchar_Info> Longchar_getTable() {
    return theTable;
}

const Longchar_Info &Longchar_getInfo(char first, char second) {
    return theTable[std::max(recordNumber(first, second), 0)];
}

const Longchar_Info &Longchar_getInfoFromNative(unsigned char native) {
    return theTable[theIndex.byNative[native]];
}

const Longchar_Info &Longchar_getInfoFromUnicode(char32_t unicode) {
    const auto found =
        std::lower_bound(theIndex.byUnicode.begin(), theIndex.byUnicode.end(), std::pair<char32_t, short>(unicode, 0));
    return found != theIndex.byUnicode.end() && found->first == unicode ? theTable[found->second] : theTable[0];
}

char32_t Longchar_decode(std::string_view text, std::size_t &position) {
    Melder_assert(position < text.size());
    if (const auto [length, character] = utf8Sequence(text, position); length > 0) {
        position += length;
        return character;
    }
    const auto native = static_cast<unsigned char>(text[position++]);
    const int number = theIndex.byNative[native];
    return number > 0 ? theTable[number].unicode : native;
}

std::string Longchar_nativize(std::string_view generic) {
    std::string native;
    native.reserve(generic.size());
    for (std::size_t i = 0; i < generic.size(); i++) {
        if (generic[i] != '\\' || i + 2 >= generic.size() || !isPrintable(generic[i + 1]) ||
            !isPrintable(generic[i + 2])) {
            native += generic[i];
            continue;
        }
        const int number = recordNumber(generic[i + 1], generic[i + 2]);
        const Longchar_Info *info = number >= 0 ? &theTable[number] : nullptr;
        if (info && info->alphabet == Longchar_Alphabet::LATIN && info->winEncoding != 0)
            native += static_cast<char>(info->winEncoding);
        else
            native.append(generic.substr(i, 3));
        i += 2;
    }
    return native;
}

std::string Longchar_genericize(std::string_view native) {
    std::string generic;
    generic.reserve(native.size());
    for (std::size_t i = 0; i < native.size(); i++) {
        const auto byte = static_cast<unsigned char>(native[i]);
        if (byte >= 32 && byte <= 126) {  // NOLINT(bugprone-branch-clone): printables, then sequences, then the rest
            generic += native[i];
        } else if (const auto [length, character] = utf8Sequence(native, i); length > 0) {
            const Longchar_Info &info = Longchar_getInfoFromUnicode(character);
            if (info.alphabet == Longchar_Alphabet::LATIN && info.winEncoding != 0 && info.unicode > 126)
                appendCode(generic, info);
            else
                generic.append(native.substr(i, length));
            i += length - 1;
        } else if (const int number = theIndex.byNative[byte]; number > 0) {
            appendCode(generic, theTable[number]);
        } else {
            generic += native[i];
        }
    }
    return generic;
}

int Longchar_postscriptWidth(const Longchar_Info &info, int font, int styleClass, bool silipaWidths) {
    Melder_assert(font >= 0 && font <= 4 && styleClass >= 0 && styleClass <= 3);
    const Longchar_Widths &w = info.ps;
    const bool bold = styleClass & 1;
    if (info.alphabet != Longchar_Alphabet::LATIN)
        return !silipaWidths ? w.times : bold ? w.timesBoldItalic : w.timesItalic;
    switch (font) {
    case 0: return bold ? w.helveticaBold : w.helvetica;
    case 1: return (std::array{w.times, w.timesBold, w.timesItalic, w.timesBoldItalic})[styleClass];
    case 2: return 600;
    case 3: return (std::array{w.century, w.centuryBold, w.centuryItalic, w.centuryBoldItalic})[styleClass];
    default: return (std::array{w.palatino, w.palatinoBold, w.palatinoItalic, w.palatinoBoldItalic})[styleClass];
    }
}
