/*
 * Checks the captions of the number and text criteria, and their answers for tables of operands.
 * Codes just outside the enumerations, such as 0 and 7 for numbers or 0 and 10 for texts, have an
 * empty caption and match nothing. The last test repeats regex matches, because state is kept
 * between those calls.
 */
#include "sys/text/Criteria.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Criteria, HaveTheTextsOfTheDialogs) {
    EXPECT_STREQ(Melder_numberCriterionText(NumberCriterion::lessThanOrEqualTo), "less than or equal to");
    EXPECT_STREQ(Melder_numberCriterionText(NumberCriterion::greaterThanOrEqualTo), "greater than or equal to");
    EXPECT_STREQ(Melder_stringCriterionText(StringCriterion::doesNotStartWith), "does not start with");
    EXPECT_STREQ(Melder_stringCriterionText(StringCriterion::matchesRegex), "matches (regex)");
    // The caption must be an empty string and not a null pointer, which EXPECT_STREQ would tell
    // apart.
    for (int code : {0, 7, -1})
        EXPECT_STREQ(Melder_numberCriterionText(static_cast<NumberCriterion>(code)), "") << code;
    for (int code : {0, 10})
        EXPECT_STREQ(Melder_stringCriterionText(static_cast<StringCriterion>(code)), "") << code;
}

TEST(Criteria, CompareNumbersExactly) {
    // No tolerance is applied: the sum rounds to a double just above the one nearest 0.3, so it is
    // unequal to 0.3 and greater.
    const double justAbove = 0.30000000000000004;  // 0.1 + 0.2
    // NUMundefined takes part as an ordinary number, above 1e308 and equal to itself, with no
    // special answer of false.
    const std::tuple<NumberCriterion, double, double, bool> cases[] = {
        {NumberCriterion::equalTo, 0.1 + 0.2, 0.3, false},
        {NumberCriterion::equalTo, justAbove, 0.1 + 0.2, true},
        {NumberCriterion::notEqualTo, 0.1 + 0.2, 0.3, true},
        {NumberCriterion::lessThan, 0.3, 0.1 + 0.2, true},
        {NumberCriterion::lessThan, 2, 2, false},
        {NumberCriterion::lessThanOrEqualTo, 2, 2, true},
        {NumberCriterion::greaterThan, NUMundefined, 1e308, true},
        {NumberCriterion::greaterThanOrEqualTo, 1, 2, false},
        {NumberCriterion::equalTo, NUMundefined, NUMundefined, true},
        {NumberCriterion::lessThan, NUMundefined, NUMundefined, false},
        {static_cast<NumberCriterion>(7), 1, 1, false},
        {static_cast<NumberCriterion>(0), 1, 1, false},
    };
    for (const auto &[criterion, value, reference, expected] : cases)
        EXPECT_EQ(Melder_numberMatchesCriterion(value, criterion, reference), expected)
            << static_cast<int>(criterion) << " " << value << " " << reference;
}

TEST(Criteria, CompareTexts) {
    using enum StringCriterion;
    // An empty pattern is contained in "abc", and starts and ends it. A pattern longer than the
    // text simply does not match. A regex may match any part of the text, as "b.$" does in "abc",
    // and one that does not compile, such as "(b", gives false.
    const std::tuple<const char *, StringCriterion, const char *, bool> cases[] = {
        {"abc", isEqualTo, "abc", true},
        {"abc", isEqualTo, "ABC", false},
        {"", isEqualTo, "", true},
        {"abc", isNotEqualTo, "abd", true},
        {"abc", contains, "bc", true},
        {"abc", contains, "", true},
        {"abc", doesNotContain, "d", true},
        {"abc", doesNotContain, "b", false},
        {"abc", startsWith, "ab", true},
        {"abc", startsWith, "", true},
        {"abc", doesNotStartWith, "b", true},
        {"abc", endsWith, "bc", true},
        {"abc", endsWith, "", true},
        {"bc", endsWith, "abc", false},
        {"abc", doesNotEndWith, "abcd", true},
        {"abc", doesNotEndWith, "c", false},
        {"abc", matchesRegex, "b.$", true},
        {"abc", matchesRegex, "^b", false},
        {"", matchesRegex, "", true},
        {"abc", matchesRegex, "(b", false},
        {"abc", static_cast<StringCriterion>(10), "abc", false},
    };
    for (const auto &[text, criterion, pattern, expected] : cases)
        EXPECT_EQ(Melder_stringMatchesCriterion(text, criterion, pattern), expected)
            << text << " " << Melder_stringCriterionText(criterion) << " " << pattern;
}

TEST(Criteria, MatchEachTextAgainstTheSameExpressionAnew) {
    // The compiled pattern is kept between calls; its answers must not depend on that.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(Melder_stringMatchesCriterion("ab", StringCriterion::matchesRegex, "^a"));
        EXPECT_FALSE(Melder_stringMatchesCriterion("ba", StringCriterion::matchesRegex, "^a"));
        // The unbalanced parenthesis makes this expression invalid. The text "ab" would match "^a"
        // from the calls above, so a true answer here would mean that the earlier pattern was
        // still in use.
        EXPECT_FALSE(Melder_stringMatchesCriterion("ab", StringCriterion::matchesRegex, "a)"));
        EXPECT_FALSE(Melder_stringMatchesCriterion("a)", StringCriterion::matchesRegex, "a)"));
        // The expression is a\), where the escaped parenthesis stands for itself.
        EXPECT_TRUE(Melder_stringMatchesCriterion("a)", StringCriterion::matchesRegex, "a\\)"));
    }
}

}  // namespace
