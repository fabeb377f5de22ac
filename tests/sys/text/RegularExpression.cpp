#include "sys/text/RegularExpression.h"

#include "sys/melder/Info.h"
#include "sys/text/RegexCases.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<RegularExpression> compiled(std::string_view pattern, bool caseInsensitive = false) {
    std::string errorText;
    auto regex = CompileRE(pattern, errorText, caseInsensitive);
    EXPECT_TRUE(regex) << pattern << ": " << errorText;
    return regex;
}

std::vector<long> spans(const RegularExpression &regex) {
    std::vector<long> result;
    for (int group = 0; group <= regex.numberOfGroups(); ++group) {
        result.push_back(regex.start(group));
        result.push_back(regex.end(group));
    }
    return result;
}

/// The first match, or "-" if there is none.
std::string firstMatch(std::string_view pattern, std::string_view text, bool caseInsensitive = false) {
    auto regex = compiled(pattern, caseInsensitive);
    if (!regex || !ExecRE(*regex, text))
        return "-";
    return std::string(*regex->group(0));
}

std::string compileError(std::string_view pattern, bool caseInsensitive = false) {
    std::string errorText;
    const auto regex = CompileRE(pattern, errorText, caseInsensitive);
    return regex ? "compiles" : errorText;
}

std::string substitution(std::string_view pattern, std::string_view text, std::string_view replacementTemplate) {
    auto regex = compiled(pattern);
    std::string result;
    if (regex && ExecRE(*regex, text))
        SubstituteRE(*regex, replacementTemplate, result);
    return result;
}

TEST(RegularExpression, FindsWhatPythonFindsForTheSharedSyntax) {
    for (const RegexCase &c : regexCases) {
        auto regex = compiled(c.pattern, c.ignoreCase);
        ASSERT_TRUE(regex);
        const bool forward = ExecRE(*regex, c.text);
        EXPECT_EQ(forward ? spans(*regex) : std::vector<long>(), c.forward) << c.pattern << " in " << c.text;
        const bool backward = ExecRE(*regex, c.text, true);
        EXPECT_EQ(backward ? spans(*regex) : std::vector<long>(), c.backward)
            << c.pattern << " backwards in " << c.text;
    }
}

TEST(RegularExpression, MatchesTheWorkedExamples) {
    EXPECT_EQ(firstMatch("a+?", "aaa"), "a");
    EXPECT_EQ(firstMatch("a+", "aaa"), "aaa");
    EXPECT_EQ(firstMatch("x{2,3}", "xxxx"), "xxx");
    EXPECT_EQ(firstMatch("\\d+", "room 101"), "101");

    auto regex = compiled("(a|ab)c");
    ASSERT_TRUE(ExecRE(*regex, "abc"));
    EXPECT_EQ(regex->group(1), "ab");

    regex = compiled("o");
    ASSERT_TRUE(ExecRE(*regex, "foo", true));
    EXPECT_EQ(regex->start(0), 2);
}

TEST(RegularExpression, RefusesInvalidExpressionsWithTheirReasons) {
    const std::pair<const char *, const char *> cases[] = {
        {"x{0}", "{0} is an invalid range"},
        {"x{0,0}", "{0,0} is an invalid range"},
        {"x{,0}", "{,0} is an invalid range"},
        {"x{3,0}", "{3,0} is an invalid range"},
        {"x{3,2}", "{3,2} is an invalid range"},
        {"x{}", "{0} is an invalid range"},
        {"x{2", "{m,n} specification missing right '}'"},
        {"x{2,a}", "{m,n} specification missing right '}'"},
        {"x{65536}", "min operand of {6553"
                     "6,???} > 65535"},
        {"x{1,65536}", "max operand of {1,6553"
                       "6} > 65535"},
        {"(a*)*", "* operand could be empty"},
        {"(a|)?", "? operand could be empty"},
        {"^+", "+ operand could be empty"},
        {"(?=a)*", "* operand could be empty"},
        {"(a?){2,3}", "{2,3} operand could be empty"},
        {"(a?){2,}", "{2,} operand could be empty"},
        {"(a?){0,}", "* operand could be empty"},
        {"()\\1*", "* operand could be empty"},
        {"a**", "nested quantifiers, **"},
        {"a*?+", "nested quantifiers, *+"},
        {"a{2}*", "nested quantifiers, {m,n}*"},
        {"a{1}?{2}", "nested quantifiers, {m,n}{"},
        {"*a", "* follows nothing"},
        {"a|+b", "+ follows nothing"},
        {"(?a)", "invalid grouping syntax, \"(?a...)\""},
        {"(?<=a)", "invalid grouping syntax, \"(?<...)\""},
        {"{2}", "{m,n} follows nothing"},
        {"(?#c)?", "? follows nothing"},
        {"[a", "missing right ']'"},
        {"[]", "missing right ']'"},
        {"[a\\", "missing right ']'"},
        {"[z-a]", "invalid [] range"},
        {"(a", "missing right parenthesis ')'"},
        {"(?:a", "missing right parenthesis ')'"},
        {"a(?#c", "missing right parenthesis ')'"},
        {"a)", "missing left parenthesis '('"},
        {"\\1(a)", "\\1 is an illegal back reference"},
        {"(a\\1)", "\\1 is an illegal back reference"},
        {"\\0", "\\00 is an invalid octal escape"},
        {"\\08", "\\00 is an invalid octal escape"},
        {"\\x", "\\x0 is an invalid hexadecimal escape"},
        {"\\X00", "\\X0 is an invalid hexadecimal escape"},
        {"\\q", "\\q is an invalid escape sequence"},
        {"\\", "\\ is an invalid escape sequence"},
        {"[\\y]", "\\y is an invalid char class escape sequence"},
        {"[\\1]", "\\1 is an invalid char class escape sequence"},
        {"[\\d-z]", "\\d not allowed as range operand"},
        {"[a-\\w]", "\\w is not allowed as range operand"},
    };
    for (const auto &[pattern, message] : cases)
        EXPECT_EQ(compileError(pattern), message) << pattern;

    EXPECT_EQ(compileError("[Z-a]"), "compiles");
    EXPECT_EQ(compileError("[Z-a]", true), "invalid [] range");  // the ends are taken in lower case
    EXPECT_EQ(compileError("[\\d-]"), "compiles");
    EXPECT_EQ(compileError("a{1}"), "compiles");
}

TEST(RegularExpression, LimitsGroupsCountsNestingAndSize) {
    std::string groups;
    for (int i = 0; i < 49; ++i)
        groups += "(a)";
    EXPECT_EQ(compileError(groups), "compiles");
    EXPECT_EQ(compileError(groups + "(a)"), "number of ()'s > 50");

    std::string counted;
    for (int i = 0; i < 255; ++i)
        counted += "a{2}";
    EXPECT_EQ(compileError(counted), "compiles");
    EXPECT_EQ(compileError(counted + "a{2}"), "number of {m,n} constructs > 255");
    EXPECT_EQ(compileError(counted + "a{1}a{0,1}a{1,}a*"), "compiles");  // forms that reduce count nothing

    EXPECT_EQ(compileError(std::string(20000, 'a')), "compiles");
    EXPECT_EQ(compileError(std::string(40000, 'a')), "regexp > 32767 bytes");

    auto nested = [](int depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); };
    EXPECT_EQ(compileError(nested(49)), "compiles");
    EXPECT_EQ(compileError("(?:" + nested(10) + ")"), "compiles");
    std::string deep;
    for (int i = 0; i < 500; ++i)
        deep = "(?:" + deep + "a)";
    EXPECT_EQ(compileError(deep), "compiles");
    EXPECT_EQ(compileError("(?:" + deep + ")"), "() nested deeper than 500");
    std::string opening;
    for (int i = 0; i < 300000; ++i)
        opening += "(?:";
    EXPECT_EQ(compileError(opening), "() nested deeper than 500");
}

TEST(RegularExpression, SearchesLongTextsWithoutOverflowingTheStack) {
    const long n = 500000;
    std::string text(n, 'a');
    text[n / 2] = 'b';
    text += 'c';
    const std::pair<const char *, long> cases[] = {
        {"(a|b)*c", n + 1}, {"(?:a|b)+?c", n + 1}, {"(a|b){1,}c", n + 1},      {"(?:(?=a)a|b)*c", n + 1},
        {"[ab]*c", n + 1},  {".*c", n + 1},        {"(?:[ab]{1,3})*c", n + 1}, {"^(?:a*b)*a*c$", n + 1},
    };
    for (const auto &[pattern, length] : cases) {
        auto regex = compiled(pattern);
        ASSERT_TRUE(ExecRE(*regex, text)) << pattern;
        EXPECT_EQ(regex->end(0) - regex->start(0), length) << pattern;
    }
}

TEST(RegularExpression, KnowsLinesFromWhatSurroundsTheText) {
    auto regex = compiled("^a");
    EXPECT_TRUE(ExecRE(*regex, "ab"));
    EXPECT_TRUE(ExecRE(*regex, "ab", false, '\n'));
    EXPECT_FALSE(ExecRE(*regex, "ab", false, 'x'));
    EXPECT_TRUE(ExecRE(*regex, "xa\nab", false, 'x'));
    EXPECT_EQ(regex->start(0), 3);

    regex = compiled("b$");
    EXPECT_TRUE(ExecRE(*regex, "ab"));
    EXPECT_TRUE(ExecRE(*regex, "ab", false, '\0', '\n'));
    EXPECT_FALSE(ExecRE(*regex, "ab", false, '\0', 'x'));
}

TEST(RegularExpression, BoundsWordsByDelimiters) {
    EXPECT_EQ(firstMatch("<b\\w*", "ab bc"), "bc");
    EXPECT_EQ(firstMatch("\\w*a>", "ba ab"), "ba");
    EXPECT_EQ(firstMatch("<\\w+>", "  word  "), "word");
    EXPECT_EQ(firstMatch("<", "   "), "-");
    EXPECT_EQ(firstMatch("a\\y+b", "a \t\nb"), "a \t\nb");
    EXPECT_EQ(firstMatch("\\Y+", "  x,y  "), "x,y");
    EXPECT_EQ(firstMatch("\\Bb", "b ab"), "b");
    auto regex = compiled("\\Bb");
    ASSERT_TRUE(ExecRE(*regex, "b ab"));
    EXPECT_EQ(regex->start(0), 3);

    regex = compiled("<\\w+");
    ASSERT_TRUE(ExecRE(*regex, "x,yz", false, 'q', '\0', ","));
    EXPECT_EQ(regex->group(0), "yz");
    EXPECT_TRUE(ExecRE(*regex, "yz", false, ' '));
    EXPECT_FALSE(ExecRE(*regex, "yz", false, ','));
    EXPECT_TRUE(ExecRE(*regex, "yz", false, ',', '\0', ","));
}

TEST(RegularExpression, HasItsOwnEscapesAndModes) {
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"\\l+", "12abC3", "abC"},
        {"\\L+", "ab12_c", "12_"},
        {"\\e\\a\\b\\f\\v\\r", "x\x1b\a\b\f\v\r", "\x1b\a\b\f\v\r"},
        {"\\0101\\0777",
         "xA\077"
         "7",
         "A\077"
         "7"},  // the digit that would pass 255 is a literal
        {"\\X4a\\x4A", "JJ", "JJ"},
        {"a(?ib)c", "aBc aBC", "aBc"},
        {"(?iab(?Ic)d)", "ABcD ABCD", "ABcD"},
        {"(?i[^a])", "Ab", "b"},
        {"a.b", "a\nb", "-"},
        {"(?na.b)", "a\nb", "a\nb"},
        {"(?n(?Na.b))", "a\nb", "-"},
        {"a[^x]b", "a\nb", "-"},
        {"(?na[^x]b)", "a\nb", "a\nb"},
        {"a\\sb", "a\nb", "-"},
        {"(?na\\sb)", "a\nb", "a\nb"},
        {"a\\Sb", "a\nb", "-"},
        {"(?na\\Sb)", "a\nb", "a\nb"},
        {"(?na\\Db)", "a\nb", "-"},
        {"(?na\\Wb)", "a\nb", "-"},
        {"a[\\n]b", "a\nb", "a\nb"},
        {"ab(?#comment)c", "abc", "abc"},
        {"ab(?#comment)*c", "ac", "ac"},
        {"", "abc", ""},
    };
    for (const auto &[pattern, text, expected] : cases)
        EXPECT_EQ(firstMatch(pattern, text), expected) << pattern;
    EXPECT_EQ(firstMatch("a(?Ib)c", "ABC aBc AbC", true), "AbC");
    EXPECT_EQ(firstMatch("(a)\\1", "aA", true), "aA");
    EXPECT_EQ(firstMatch("(a)(?I\\1)", "aA", true), "-");
}

TEST(RegularExpression, SubstitutesTheTemplate) {
    EXPECT_EQ(substitution("r(o+)m", "room", "[\\1]"), "[oo]");
    EXPECT_EQ(substitution("r(o+)m", "room", "\\U&"), "ROOM");
    EXPECT_EQ(substitution("r(o+)m", "room", "\\u&"), "Room");
    const std::tuple<const char *, const char *> cases[] = {
        {"\\U\\1", "OO"},
        {"\\L\\2", "m"},
        {"\\l&", "rooM"},
        {"\\L&", "room"},
        {"<&>", "<RooM>"},
        {"\\1\\3\\9.", "oo."},  // absent groups are empty
        {"\\ux&", "xRooM"},     // before anything else a case prefix does nothing
        {"&\\U", "RooM"},       // at the end it ends the expansion
        {"a\\", "a\\"},
        {"\\&\\\\\\n\\t\\q", "&\\\n\tq"},
        {"\\0101\\x42\\0\\x", "AB0x"},
    };
    for (const auto &[replacementTemplate, expected] : cases)
        EXPECT_EQ(substitution("R(o+)(M)", "a RooM", replacementTemplate), expected) << replacementTemplate;
}

}  // namespace
