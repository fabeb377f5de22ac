#pragma once

// Regular expressions: compiling, searching and substituting.
//
// Syntax. Outside brackets . * + ? [ ( | ) ^ < > $ { and the backslash are special; any other byte matches itself.
//   .            any byte but a line feed (any byte inside (?n...))
//   [set] [^set] one byte of the set, or not of it; ] or - first and - last are members; a-z is a range;
//                a negated set matches no line feed (but inside (?n...)); \d \D \l \L \s \S \w \W and escapes of one
//                byte may stand inside
//   ^ $          the start or end of a line
//   < >          the start or end of a word; \y one delimiter byte, \Y one other byte, \B no word boundary
//   \d \l \s \w  a digit, a letter, white space (a line feed only inside (?n...)), a letter, digit or underscore;
//   \D \L \S \W  their negations, which match no line feed (but \S inside (?n...))
//   \1 .. \9     the text of an earlier group
//   \a \b \e \f \n \r \t \v   the bytes 7, 8, 27, 12, 10, 13, 9, 11; \0 and up to three octal digits, \x or \X and up
//                to two hexadecimal digits: the byte with that code (not 0); a backslash before one of
//                ( ) - [ ] < > { } . \ | ^ $ * + ? & the character itself
//   (x)          a capturing group (at most 49); (?:x) a group that does not capture; (?=x) and (?!x) look ahead;
//                (?ix) and (?Ix) match x without and with regard to case; (?nx) and (?Nx) let . and negated sets in
//                x match a line feed or not; (?#text) is a comment
//   x|y          x, or else y
//   x* x+ x? x{m,n} x{m} x{m,} x{,n}   repetition, most first; followed by ? fewest first; m, n <= 65535;
//                x must not be able to match the empty text, so (a*)* is refused
// Words are delimited by the bytes 0, tab, line feed and blank, and by those that the search adds.
//
// Matching is that of a backtracking search: the leftmost start wins, and at a start the first alternative, the most
// repetitions (the fewest for lazy ones) with which the rest can match. Its stack is on the heap, so the length of a
// text has no limit but memory.

#include "sys/text/RegexProgram.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RegularExpression;

/// Compiles an expression; `caseInsensitive` makes it match without regard to case outside (?I...).
/// Null if it is not a valid expression, with the reason in `errorText`, such as "missing right ']'".
[[nodiscard]] std::unique_ptr<RegularExpression> CompileRE(std::string_view expression, std::string &errorText,
                                                           bool caseInsensitive = false);

/// Searches `text` for the leftmost match, or with `reverse` for the match that starts last.
/// `previousCharacter` and `followingCharacter` are what lies before and after the text: 0 or a line feed there
/// lets ^ match at the start and $ at the end, and a delimiter there lets < match at the start and > at the end.
/// `delimiters` adds word delimiters to the four that are always there.
/// True if a match was found; the expression then knows where its groups are. If the search runs out of memory, it
/// writes that to the Info text and reports no match.
[[nodiscard]] bool ExecRE(RegularExpression &me, std::string_view text, bool reverse = false,
                          char previousCharacter = '\0', char followingCharacter = '\0',
                          std::string_view delimiters = {});

/// A compiled expression, with the groups that its last successful search found.
class RegularExpression {
public:
    explicit RegularExpression(RegexProgram program) : program_(std::move(program)) {}

    const RegexProgram &program() const { return program_; }
    /// The number of capturing groups, 0..49.
    int numberOfGroups() const { return program_.numberOfGroups; }

    // After a successful search, where group `group` (0 is the whole match) begins and ends, in bytes from the start of
    // the searched text; -1 if the group took no part in the match, or does not exist.
    long start(int group) const { return slot(2L * group); }
    long end(int group) const { return slot(2L * group + 1); }
    /// The text of a group in the last searched text, which must still exist; nothing if the group took no part.
    std::optional<std::string_view> group(int group) const;

private:
    long slot(long index) const { return index >= 0 && index < std::ssize(slots_) ? slots_[index] : -1; }

    RegexProgram program_;
    std::string_view searched_;
    std::vector<long> slots_;

    friend bool ExecRE(RegularExpression &, std::string_view, bool, char, char, std::string_view);
};

/// Appends to `destination` the expansion of `replacementTemplate` for the last match of `me`:
///   & is the whole match and \1 .. \9 the groups (empty if a group took no part);
///   \u and \l before one of these make its first character upper or lower case, \U and \L all of it; before
///   anything else they do nothing, and at the end of the template they end the expansion;
///   a backslash before an escape letter of the syntax (\n, \t, ...) gives that byte, before \0 or \x with digits the
///   coded byte, before any other character that character; a final backslash stays;
///   every other character is copied.
void SubstituteRE(const RegularExpression &me, std::string_view replacementTemplate, std::string &destination);
