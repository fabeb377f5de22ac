#include "sys/melder/Format.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Format, RealsReadBackExactly) {
    EXPECT_EQ(Melder_double(0.1), "0.1");
    EXPECT_EQ(Melder_double(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(Melder_double(NUMundefined), "--undefined--");
    for (double x : {0.1 + 0.2, 1e-300, 2.0 / 3.0, -123456.789e100})
        EXPECT_EQ(std::strtod(Melder_double(x).c_str(), nullptr), x) << Melder_double(x);
    EXPECT_EQ(Melder_single(0.1f), "0.1");
    EXPECT_EQ(Melder_half(1234567.0), "1.235e+06");
}

TEST(Format, FixedShowsTheFirstSignificantDigit) {
    const struct {
        std::string expected, actual;
    } cases[] = {
        {"0.5", Melder_fixed(0.5, 0)},         {"123.5", Melder_fixed(123.456, 1)},
        {"0.0001", Melder_fixed(0.000123, 2)}, {"-0.00", Melder_fixed(-0.000123, 2)},
        {"0", Melder_fixed(0.0, 3)},           {"--undefined--", Melder_fixed(NUMundefined, 3)},
        {"25.0%", Melder_percent(0.25, 1)},    {"12.0E3", Melder_fixedExponent(12000, 3, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // A tiny value asks for hundreds of decimals; the whole text comes back.
    EXPECT_EQ(Melder_fixed(1e-300, 2).size(), 302u);
    EXPECT_TRUE(Melder_fixed(1e-300, 2).ends_with("1"));
}

TEST(Format, BigIntegersInGroupsOfThree) {
    EXPECT_EQ(Melder_bigInteger(1234567), "1,234,567");
    EXPECT_EQ(Melder_bigInteger(-1000), "-1,000");
    EXPECT_EQ(Melder_bigInteger(0), "0");
    EXPECT_EQ(Melder_bigInteger(1000000007), "1,000,000,007");
    EXPECT_EQ(Melder_bigInteger(1e16), Melder_double(1e16));
}

TEST(Format, NumbersFromText) {
    EXPECT_DOUBLE_EQ(Melder_atof("12%"), 0.12);
    EXPECT_EQ(Melder_atof("  inf"), NUMundefined);
    EXPECT_EQ(Melder_atof("--undefined--"), NUMundefined);
    EXPECT_EQ(Melder_atof("-3.5e2xyz"), -350.0);
    EXPECT_EQ(Melder_atof("2e"), 2.0);
    EXPECT_EQ(Melder_atof("hello"), 0.0);
}

TEST(Format, LineEnds) {
    std::string text = "a\r\nb\rc\n\r\r\nd";
    Melder_convertLineEnds(text);
    EXPECT_EQ(text, "a\nb\nc\n\n\nd");
}

}  // namespace
