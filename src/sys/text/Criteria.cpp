/*
 * Turns criterion codes into display phrases and decides whether a number or a text satisfies one.
 * The functions are independent switches over the enum codes and keep no state, except that the
 * regular-expression criterion passes through a helper that remembers its last compiled pattern
 * between calls.
 */
#include "sys/text/Criteria.h"

#include "sys/text/RegularExpression.h"

#include <memory>
#include <string>

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed.
const char *Melder_numberCriterionText(NumberCriterion criterion) {
    switch (criterion) {
    case NumberCriterion::equalTo: return "equal to";
    case NumberCriterion::notEqualTo: return "not equal to";
    case NumberCriterion::lessThan: return "less than";
    case NumberCriterion::lessThanOrEqualTo: return "less than or equal to";
    case NumberCriterion::greaterThan: return "greater than";
    case NumberCriterion::greaterThanOrEqualTo: return "greater than or equal to";
    }
    // Reached by a value outside the enumeration, such as 0 or 7 cast from an integer. Without a
    // `default` above, compilers can warn when a new enumerator has no case.
    return "";
}

const char *Melder_stringCriterionText(StringCriterion criterion) {
    switch (criterion) {
    case StringCriterion::isEqualTo: return "is equal to";
    case StringCriterion::isNotEqualTo: return "is not equal to";
    case StringCriterion::contains: return "contains";
    case StringCriterion::doesNotContain: return "does not contain";
    case StringCriterion::startsWith: return "starts with";
    case StringCriterion::doesNotStartWith: return "does not start with";
    case StringCriterion::endsWith: return "ends with";
    case StringCriterion::doesNotEndWith: return "does not end with";
    case StringCriterion::matchesRegex: return "matches (regex)";
    }
    return "";
}

bool Melder_numberMatchesCriterion(double value, NumberCriterion criterion, double reference) {
    switch (criterion) {
    // No tolerance is applied: 0.1 + 0.2 is not equal to 0.3 here.
    case NumberCriterion::equalTo: return value == reference;
    case NumberCriterion::notEqualTo: return value != reference;
    case NumberCriterion::lessThan: return value < reference;
    case NumberCriterion::lessThanOrEqualTo: return value <= reference;
    case NumberCriterion::greaterThan: return value > reference;
    case NumberCriterion::greaterThanOrEqualTo: return value >= reference;
    }
    return false;
}

namespace {

/// Commands test one pattern against every label of a tier or table: it is compiled once, not for each label.
bool matchesRegex(std::string_view text, std::string_view pattern) {
    // An owned copy, because the bytes behind the caller's view may be gone by the next call.
    static std::string lastPattern;
    static std::unique_ptr<RegularExpression> lastCompiled;  // null if the last pattern was no valid expression
    // Needed because `lastPattern` starts out empty: a first call with an empty pattern would
    // otherwise seem cached and skip compilation.
    static bool compiledBefore = false;
    if (!compiledBefore || pattern != lastPattern) {
        std::string errorText;
        // A failed compilation is remembered as null too, so an invalid pattern is not compiled
        // again for each text; `errorText` is dropped.
        lastCompiled = CompileRE(pattern, errorText);
        lastPattern = pattern;
        compiledBefore = true;
    }
    // On a match, `ExecRE` leaves a view of `text` in the cached expression, valid only as long as
    // the caller's bytes.
    return lastCompiled && ExecRE(*lastCompiled, text);
}

}  // namespace

bool Melder_stringMatchesCriterion(std::string_view text, StringCriterion criterion, std::string_view pattern) {
    switch (criterion) {
    case StringCriterion::isEqualTo: return text == pattern;
    case StringCriterion::isNotEqualTo: return text != pattern;
    // An empty pattern is found at position 0, so every text contains it, and likewise starts and
    // ends with it.
    case StringCriterion::contains: return text.find(pattern) != std::string_view::npos;
    case StringCriterion::doesNotContain: return text.find(pattern) == std::string_view::npos;
    case StringCriterion::startsWith: return text.starts_with(pattern);
    case StringCriterion::doesNotStartWith: return !text.starts_with(pattern);
    case StringCriterion::endsWith: return text.ends_with(pattern);
    case StringCriterion::doesNotEndWith: return !text.ends_with(pattern);
    case StringCriterion::matchesRegex: return matchesRegex(text, pattern);
    }
    // An unknown code gives false, not the complement of some other criterion.
    return false;
}
