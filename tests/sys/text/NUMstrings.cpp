#include "sys/text/NUMstrings.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(NUMstrings, TellsVisibleTextsAndNumbersLabels) {
    EXPECT_FALSE(NUMstring_containsVisible("  \t"));
    EXPECT_TRUE(NUMstring_containsVisible(" x "));
    EXPECT_FALSE(NUMstring_containsVisible(""));
    EXPECT_FALSE(NUMstring_containsVisible("\xc3\xa9\xa0"));  // bytes above 127 do not count
    EXPECT_TRUE(NUMstring_containsVisible("\n~"));

    EXPECT_EQ(NUMstring_withNumber("F", 3), "F3");
    EXPECT_EQ(NUMstring_withNumber("", -2), "-2");

    Array<OptionalText> labels(0, 3);
    labels[0] = "keep";
    NUMstrings_setSequentialNumbering(labels, 1, 3, "c", 10, -5);
    EXPECT_EQ(labels, Array<OptionalText>::copyOf(Array<OptionalText>::of({"keep", "c10", "c5", "c0"}).part(1, 4, 0)));
}

TEST(NUMstrings, CopiesAbsentTextsAsAbsent) {
    Array<OptionalText> from = Array<OptionalText>::of({"a", std::nullopt, ""});
    const Array<OptionalText> copy = NUMstrings_copy(from, 2, 3);
    EXPECT_EQ(copy.range(), (IndexRange{2, 3}));
    EXPECT_FALSE(copy[2]);
    EXPECT_EQ(copy[3], "");

    Array<OptionalText> to = Array<OptionalText>::of({"x", "y", "z"});
    NUMstrings_copyElements(from, to, 1, 2);
    EXPECT_EQ(to, Array<OptionalText>::of({"a", std::nullopt, "z"}));
}

TEST(NUMstrings, ReplacesLiterally) {
    const std::tuple<const char *, const char *, const char *, long, const char *, long> cases[] = {
        {"banana", "a", "bc", 0, "bbcnbcnbc", 3},
        {"banana", "a", "bc", 2, "bbcnbcna", 2},
        {"banana", "an", "", -1, "ba", 2},
        {"aaaa", "aa", "a", 0, "aa", 2},
        {"banana", "x", "y", 0, "banana", 0},
        {"ab", "", "-", 0, "-a-b-", 3},  // an empty search ends
        {"ab", "", "-", 2, "-a-b", 2},
        {"", "", "-", 0, "-", 1},
    };
    for (const auto &[text, search, replace, maximum, expected, expectedMatches] : cases) {
        long matches = -1;
        EXPECT_EQ(NUMstring_replace_literal(text, search, replace, maximum, matches), expected) << search;
        EXPECT_EQ(matches, expectedMatches) << search;
    }
}

TEST(NUMstrings, ReplacesRegularExpressions) {
    const std::tuple<const char *, const char *, const char *, long, const char *, long> cases[] = {
        {"aaa", "^a", "x", 0, "xaa", 1},  // each search knows the character before it
        {"ab\nab", "^a", "x", 0, "xb\nxb", 2},
        {"a a", "<a", "x", 0, "x x", 2},
        {"baac", "a*", "x", 0, "xbxxcx", 4},  // an empty match copies a character and goes on
        {"abc", "", "-", 0, "-a-b-c-", 4},
        {"abc", "$", "!", 0, "abc!", 1},
        {"room 101 and 42", "\\d+", "<&>", 0, "room <101> and <42>", 2},
        {"room 101 and 42", "\\d+", "#", 1, "room # and 42", 1},
        {"john smith", "(\\w+) (\\w+)", "\\u\\2, \\U\\1", 0, "Smith, JOHN", 1},
    };
    for (const auto &[text, pattern, replace, maximum, expected, expectedMatches] : cases) {
        std::string errorText;
        auto regex = CompileRE(pattern, errorText);
        ASSERT_TRUE(regex) << pattern;
        long matches = -1;
        EXPECT_EQ(NUMstring_replace_regexp(text, *regex, replace, maximum, matches), expected) << pattern;
        EXPECT_EQ(matches, expectedMatches) << pattern;
    }
}

TEST(NUMstrings, ReplacesInEveryTextThatIsThere) {
    const Array<OptionalText> labels =
        Array<OptionalText>::copyOf(Array<OptionalText>::of({"ba", std::nullopt, "bi", "pa", ""}).part(1, 5, 0));
    long matches = -1, stringMatches = -1;
    auto replaced = NUMstrings_replace(labels, "^b.*", "B", 0, matches, stringMatches, true);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced,
              Array<OptionalText>::copyOf(Array<OptionalText>::of({"B", std::nullopt, "B", "pa", ""}).part(1, 5, 0)));
    EXPECT_EQ(matches, 2);
    EXPECT_EQ(stringMatches, 2);

    replaced = NUMstrings_replace(labels, "a", "aa", 0, matches, stringMatches, false);
    ASSERT_TRUE(replaced);
    EXPECT_EQ((*replaced)[3], "paa");
    EXPECT_EQ(matches, 2);
    EXPECT_EQ(stringMatches, 2);

    Melder_clearError();
    EXPECT_FALSE(NUMstrings_replace(labels, "(a", "b", 0, matches, stringMatches, true));
    EXPECT_EQ(Melder_getError(), "missing right parenthesis ')'\n");
    Melder_clearError();
}

TEST(NUMstrings, ReadsNumbersFromText) {
    EXPECT_EQ(NUMstring_to_numbers("1, 2.5\t-3"), Array<double>::of({1, 2.5, -3}));
    EXPECT_EQ(NUMstring_to_numbers("x"), Array<double>::of({0}));
    EXPECT_EQ(NUMstring_to_numbers("  ,\t,"), Array<double>());
    EXPECT_EQ(NUMstring_to_numbers(""), Array<double>());
    EXPECT_EQ(NUMstring_to_numbers("1e3 7x +4 ,,5"), Array<double>::of({1000, 7, 4, 5}));

    std::string text;
    Array<double> expected;
    for (int i = 1; i <= 150; ++i) {
        text += std::to_string(i * 0.5) + (i % 2 ? " " : ",");
        expected.append(i * 0.5);
    }
    EXPECT_EQ(NUMstring_to_numbers(text), expected);
}

}  // namespace
