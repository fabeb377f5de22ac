#pragma once

// The compiled form of a regular expression: a program for a backtracking machine whose stack is on the heap, so that
// no text is too long to search and no expression too deep to match.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A set of byte values.
using RegexByteSet = std::bitset<256>;

/// The most capturing groups an expression may have: groups are numbered 1..49, and 0 is the whole match.
inline constexpr int RegexMaximumGroups = 49;
/// The most counted repetitions ({m,n} other than the forms of *, +, ? and none) an expression may have.
inline constexpr int RegexMaximumCounters = 255;
/// The largest m and n of {m,n}.
inline constexpr long RegexMaximumCount = 65535;
/// The largest program, in bytes of its encoded form: three bytes an instruction (its code and a 16-bit link) and the
/// bytes of its operands.
inline constexpr long RegexMaximumProgramSize = 32767;
/// The deepest nesting of parentheses; it bounds the compiler's recursion.
inline constexpr int RegexMaximumNesting = 500;

enum class RegexOp : uint8_t {
    match,            ///< the whole expression has matched
    literal,          ///< the y bytes of `literals` from x; flag: without regard to case (then stored in lower case)
    anyButNewline,    ///< one byte other than a line feed
    anyByte,          ///< one byte
    set,              ///< one byte of sets[x]
    delimiter,        ///< one byte of the word-delimiter table
    nonDelimiter,     ///< one byte outside that table
    lineStart,        ///< after a line feed or at a start that follows one or nothing
    lineEnd,          ///< before a line feed or at an end that precedes one or nothing
    wordStart,        ///< a delimiter before, none here
    wordEnd,          ///< none before, a delimiter here
    notWordBoundary,  ///< a delimiter both before and here, or neither
    backReference,    ///< the text that group x matched; flag: without regard to case
    save,             ///< the position into slot x: slot 2g is the start of group g, 2g + 1 its end
    split,            ///< goes on at pc + x, and if that fails at pc + y
    jump,             ///< goes on at pc + x
    repeatOne,        ///< x to y (y < 0: any number of) matches of the one-byte instruction at pc + 1, then pc + 2;
                      ///< flag: greedy (most first), else lazy (fewest first)
    counterStart,     ///< sets counter c to 0
    counterTest,      ///< with counter c below x: the body at pc + 1; at y (if y >= 0): the exit at pc + z;
                      ///< between: both, the body first if flag (greedy)
    counterNext,      ///< adds one to counter c and goes back to its test at pc + z
    lookAhead,        ///< tests the instructions up to the matching lookAheadEnd here, then goes on at pc + z with
                      ///< the position unchanged; flag: negative (the test must fail)
    lookAheadEnd,
};

struct RegexInstruction {
    RegexOp op;
    bool flag = false;
    uint16_t counter = 0;
    int32_t x = 0, y = 0, z = 0;
};

/// True for the instructions that match exactly one byte and change nothing else.
constexpr bool RegexInstruction_matchesOneByte(const RegexInstruction &instruction) {
    switch (instruction.op) {
    case RegexOp::literal: return instruction.y == 1;
    case RegexOp::anyButNewline:
    case RegexOp::anyByte:
    case RegexOp::set:
    case RegexOp::delimiter:
    case RegexOp::nonDelimiter: return true;
    default: return false;
    }
}

struct RegexProgram {
    std::vector<RegexInstruction> code;  ///< starts at 0 and ends in `match`
    std::string literals;
    std::vector<RegexByteSet> sets;
    int numberOfGroups = 0;
    int numberOfCounters = 0;
    /// Hints for the search: when every match is at least one byte long, a match can only begin at a byte of
    /// `firstBytes`; `firstByte` is that byte if there is only one, else -1.
    bool consumes = false;
    RegexByteSet firstBytes;
    int firstByte = -1;
};

// The byte classes of the engine. They are those of ASCII, whatever the locale, so that a text is matched the same
// way everywhere.

constexpr bool Regex_isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
constexpr bool Regex_isLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool Regex_isWordByte(unsigned char c) {
    return Regex_isLetter(c) || Regex_isDigit(c) || c == '_';
}
/// White space other than the line feed.
constexpr bool Regex_isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}
constexpr unsigned char Regex_toLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
constexpr unsigned char Regex_toUpper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

/// The byte that a control escape (\a \b \e \f \n \r \t \v) stands for, or 0 for another letter.
constexpr unsigned char Regex_controlEscape(char letter) {
    switch (letter) {
    case 'a': return 7;
    case 'b': return 8;
    case 'e': return 27;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: return 0;
    }
}

/// True for the characters that a backslash turns into themselves.
constexpr bool Regex_isLiteralEscape(char c) {
    for (const char special : std::string_view("()-[]<>{}.\\|^$*+?&"))
        if (c == special)
            return true;
    return false;
}

/// The value of the digits that follow \0 (up to three octal ones) or \x and \X (up to two hexadecimal ones), read
/// from `position`, which moves past them. A digit that would take the value beyond 255 is not taken. 0 when there
/// are no digits.
inline int Regex_numericEscape(char kind, std::string_view text, size_t &position) {
    const int base = kind == '0' ? 8 : 16;
    int value = 0;
    for (int width = kind == '0' ? 3 : 2; width > 0 && position < text.size(); --width, ++position) {
        const char c = text[position];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : base;
        if (digit >= base || value * base + digit > 255)
            break;
        value = value * base + digit;
    }
    return value;
}
