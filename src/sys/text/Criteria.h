#pragma once

// The comparisons by which commands select, count or remove items: a number with a reference, or a text with a
// pattern. The codes are those of the dialogs' option menus and of stored settings.

#include <string_view>

enum class NumberCriterion : int {
    equalTo = 1,
    notEqualTo,
    lessThan,
    lessThanOrEqualTo,
    greaterThan,
    greaterThanOrEqualTo,
};

enum class StringCriterion : int {
    isEqualTo = 1,
    isNotEqualTo,
    contains,
    doesNotContain,
    startsWith,
    doesNotStartWith,
    endsWith,
    doesNotEndWith,
    matchesRegex,
};

/// The text that dialogs show for a criterion, such as "less than or equal to"; empty for a code that has none.
const char *Melder_numberCriterionText(NumberCriterion criterion);
/// Such as "does not start with" or "matches (regex)"; empty for a code that has none.
const char *Melder_stringCriterionText(StringCriterion criterion);

/// Whether `value` compares with `reference` as the criterion says, exactly; false for a code that has no criterion.
/// The undefined value is greater than every other number and equal to itself.
bool Melder_numberMatchesCriterion(double value, NumberCriterion criterion, double reference);

/// Whether `text` compares with `pattern` as the criterion says, with regard to case (an absent text is passed as
/// the empty one). `matchesRegex` asks whether the pattern, as a regular expression, matches anywhere in the text; a
/// pattern that is not a valid expression matches nothing. False for a code that has no criterion.
bool Melder_stringMatchesCriterion(std::string_view text, StringCriterion criterion, std::string_view pattern);
