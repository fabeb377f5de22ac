#pragma once

// Services on texts and on arrays of texts (row and column labels, lists of strings), in which an element may be
// absent: the visibility test, numbering, replacing in every element, and reading numbers from a text.

#include "sys/Array.h"
#include "sys/Thing.h"
#include "sys/text/RegularExpression.h"

#include <optional>
#include <string>
#include <string_view>

/// True if the text has a visible character: an ASCII one other than the blank and the control characters.
/// Bytes above 127 never count.
bool NUMstring_containsVisible(std::string_view text);

/// A blank or a tab: what separates the words of script lines and their arguments.
constexpr bool NUMisBlank(char c) {
    return c == ' ' || c == '\t';
}
/// The text after its leading blanks and tabs.
std::string_view NUMstring_skipBlanks(std::string_view text);

/// The prefix followed by the number in decimal, such as "F3"; with an empty prefix, "-2".
std::string NUMstring_withNumber(std::string_view prefix, long number);

/// Makes the elements lo..hi of `to` copies of those of `from`; absent ones stay absent.
void NUMstrings_copyElements(ArrayView<const OptionalText> from, ArrayView<OptionalText> to, long lo, long hi);

/// A copy of the elements lo..hi of `from`, with the same indices.
Array<OptionalText> NUMstrings_copy(ArrayView<const OptionalText> from, long lo, long hi);

/// Makes element i of lo..hi the prefix followed by start + (i - lo) * step, as `NUMstring_withNumber` writes it.
void NUMstrings_setSequentialNumbering(ArrayView<OptionalText> strings, long lo, long hi, std::string_view prefix,
                                       long start, long step);

// Replacement. A maximum of 0 or less replaces every match. After an empty match (an empty search text, or an
// expression such as a*) the character that follows it is copied and the search goes on after it, so that
// replacing "" by "-" in "ab" gives "-a-b-" and 3 matches.

/// The text with the occurrences of `search`, from left to right and at most `maximumNumberOfReplaces`, replaced by
/// `replace`. `numberOfMatches` receives the number of replacements.
std::string NUMstring_replace_literal(std::string_view text, std::string_view search, std::string_view replace,
                                      long maximumNumberOfReplaces, long &numberOfMatches);

/// The same for the matches of a regular expression, each replaced by the expansion of the template `replace`
/// (see `SubstituteRE`). Each search after the first knows the character before it, so that ^a replaced by x in aaa
/// gives xaa.
std::string NUMstring_replace_regexp(std::string_view text, RegularExpression &search, std::string_view replace,
                                     long maximumNumberOfReplaces, long &numberOfMatches);

/// A new array with the same indices as `strings`, with replacements in each text that is there (absent ones stay
/// absent), literal or with `search` as a regular expression. `numberOfMatches` receives the number of replacements
/// in all texts, `numberOfStringMatches` the number of texts in which something was replaced.
/// Nothing if `search` is not a valid regular expression, with the reason on the error stack.
[[nodiscard]] std::optional<Array<OptionalText>> NUMstrings_replace(ArrayView<const OptionalText> strings,
                                                                    std::string_view search, std::string_view replace,
                                                                    long maximumNumberOfReplaces, long &numberOfMatches,
                                                                    long &numberOfStringMatches, bool useRegexp);

/// The numbers in a text, separated by blanks, commas and tabs, at indices 1..n. A word that does not begin with a
/// number counts as 0; a word that does counts as the number it begins with.
Array<double> NUMstring_to_numbers(std::string_view text);
