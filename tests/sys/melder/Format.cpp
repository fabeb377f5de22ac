#include "sys/melder/Format.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

TEST(Format, RealsReadBackExactly) {
    EXPECT_EQ(Melder_double(0.1), "0.1");
    EXPECT_EQ(Melder_double(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(Melder_double(NUMundefined), "--undefined--");
    for (double x : {0.1 + 0.2, 1e-300, 2.0 / 3.0, -123456.789e100})
        EXPECT_EQ(std::strtod(Melder_double(x).c_str(), nullptr), x) << Melder_double(x);
    EXPECT_EQ(Melder_single(0.1f), "0.1");
    // Some floats need a ninth digit; a float field of a text file must read back as the same float.
    long wrong = 0;
    for (float f = 1000.0f; f < 1001.0f; f = std::nextafter(f, 2000.0f))
        wrong += static_cast<float>(std::strtod(Melder_single(f).c_str(), nullptr)) != f;
    EXPECT_EQ(wrong, 0);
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

TEST(Format, EveryFormatShowsANumberThatIsNotANumberAsUndefined) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double value : {nan, -nan, NUMundefined}) {
        const std::string texts[] = {Melder_double(value),
                                     Melder_single(value),
                                     Melder_half(value),
                                     Melder_fixed(value, 3),
                                     Melder_fixedExponent(value, 3, 2),
                                     Melder_percent(value, 1),
                                     Melder_bigInteger(value),
                                     Melder_format("{}", value),
                                     Melder_format("{:.17g}", value),
                                     Melder_format("{:.{}f}", value, 3),
                                     Melder_format("{:e}", static_cast<float>(value)),
                                     NumberFormat::fixed(1, " Hz")(value),
                                     NumberFormat::significant(4)(value)};
        for (const std::string &text : texts)
            EXPECT_EQ(text, "--undefined--") << value;
        // A message that lines numbers up keeps its columns.
        EXPECT_EQ(Melder_format("[{:>15.3f}] [{:<15g}] [{:*^17}] [{:5}]", value, value, value, value),
                  "[  --undefined--] [--undefined--  ] [**--undefined--**] [--undefined--]");
        EXPECT_EQ(NumberFormat::significant(6, " dB", 15)(value), "  --undefined--");
        EXPECT_EQ(Melder_format("{} Hz", value), "--undefined-- Hz");
    }
    // Minus infinity is a number of its own, written the same way by all of them.
    const double minusInfinity = -NUMundefined;
    EXPECT_EQ(Melder_double(minusInfinity), "-inf");
    EXPECT_EQ(Melder_format("{}", minusInfinity), "-inf");
    EXPECT_EQ(NumberFormat::fixed(1, " Hz")(minusInfinity), "-inf Hz");
}

TEST(Format, AFiniteValueBeyondTheRangeOfItsUnitsIsUndefined) {
    // A percentage or a power-of-ten unit can take a finite value beyond the largest real; near that edge the value
    // is still shown.
    const struct {
        std::string expected, actual;
    } cases[] = {
        {"--undefined--", Melder_percent(1e308, 1)},
        {"--undefined--", Melder_percent(-1e308, 1)},
        {"--undefined--", Melder_percent(std::numeric_limits<double>::max(), 0)},
        {"--undefined--", Melder_fixedExponent(1e308, -3, 1)},
        {"--undefined--", Melder_fixedExponent(-1e308, -1, 1)},
        {"-inf%", Melder_percent(-NUMundefined, 1)},
        {Melder_format("{:.1f}%", 1e304 * 100.0), Melder_percent(1e304, 1)},
        {Melder_format("{:.1f}E-1", 1e307 / 0.1), Melder_fixedExponent(1e307, -1, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // The smallest subnormal shows its first digit.
    EXPECT_TRUE(Melder_percent(4.9406564584124654e-324, 1).ends_with("5%"));
}

TEST(Format, SignificantDigitsAsTheStatisticalTestsWriteThem) {
    EXPECT_EQ(Melder_double17(0.1), "0.10000000000000001");  // all digits, also where fewer read back
    EXPECT_EQ(Melder_significant(2.0 / 3.0, 7), "0.6666667");
    EXPECT_EQ(Melder_significant(12345678.0, 7), "1.234568e+07");
    // Their tests show an infinite statistic of either sign as no number.
    for (const double value : {NUMundefined, -NUMundefined, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(Melder_double17(value), "--undefined--");
        EXPECT_EQ(Melder_significant(value, 7), "--undefined--");
    }
    // The grammars' text files and the table reports write their finite reals with exactly these digits.
    for (const double value : {-0.0, 1.0, 5e-324, 1.7976931348623157e308, -123.456})
        EXPECT_EQ(Melder_double17(value), Melder_format("{:.17g}", value));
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
    // What the C library writes for values that are not finite, with either sign, and what it cannot hold.
    const std::pair<const char *, double> unbounded[] = {{"-inf", -INFINITY},
                                                         {" -Inf", -INFINITY},
                                                         {"-INF", -INFINITY},
                                                         {"+inf", NUMundefined},
                                                         {"inf", NUMundefined},
                                                         {"nan", NUMundefined},
                                                         {"-nan", NUMundefined},
                                                         {"+NaN", NUMundefined},
                                                         {"1e999", NUMundefined},
                                                         {"-1e999", -INFINITY},
                                                         {"-", 0.0},
                                                         {"-in", 0.0},
                                                         {"+", 0.0}};
    for (const auto &[text, value] : unbounded)
        EXPECT_EQ(Melder_atof(text), value) << text;
    EXPECT_EQ(Melder_atof(Melder_double(-INFINITY)), -INFINITY);
}

TEST(Format, LineEnds) {
    std::string text = "a\r\nb\rc\n\r\r\nd";
    Melder_convertLineEnds(text);
    EXPECT_EQ(text, "a\nb\nc\n\n\nd");
}

}  // namespace

#define C_FORMAT(...)                                                                                                  \
    [&] {                                                                                                              \
        char buffer[4096];                                                                                             \
        std::snprintf(buffer, sizeof buffer, __VA_ARGS__);                                                             \
        return std::string(buffer);                                                                                    \
    }()

// The message family once used printf's notation; every message must still read as printf wrote it, but for the values
// without a number. The yardstick is the C library's own formatting of the same values.
TEST(Format, FieldsWriteNumbersAsTheCLibraryDoes) {
    // The values without a number are "--undefined--" instead (above); minus infinity is printf's "-inf".
    std::vector<double> values = {0.0,   -0.0,        1.0, -1.0,     0.5,   2.5,  0.125, 1e-5, 5e-324,
                                  1e300, 123456789.0, 0.1, 99999.95, 2.675, 1e15, 1e16,  1e21, -NUMundefined};
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-320, 308);
    for (int i = 0; i < 2000; i++)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (const double x : values) {
        if (NUMhasNoNumber(x))
            continue;  // the product of a large mantissa and 1e308
        SCOPED_TRACE(C_FORMAT("%.17g", x));
        EXPECT_EQ(Melder_format("{:g} {:.4g} {:.8g} {:.15g} {:.17g}", x, x, x, x, x),
                  C_FORMAT("%g %.4g %.8g %.15g %.17g", x, x, x, x, x));
        EXPECT_EQ(Melder_format("{:f} {:.0f} {:.3f} {:.{}f} {:e}", x, x, x, x, 9, x),
                  C_FORMAT("%f %.0f %.3f %.*f %e", x, x, x, 9, x, x));
        EXPECT_EQ(Melder_format("[{:>5g}] [{:<9.3f}]", x, x), C_FORMAT("[%5g] [%-9.3f]", x, x));
        EXPECT_EQ(NumberFormat::significant(6, " Hz", 5)(x), C_FORMAT("%5g Hz", x));
        EXPECT_EQ(NumberFormat::fixed(2, " st")(x), C_FORMAT("%.2f st", x));
    }
    for (const long n : {0L, 7L, -7L, 42L, 1000L, -123456789L})
        EXPECT_EQ(Melder_format("{} {:03} {:>4} {:<4}| {:c}", n, n, n, n, 'A'),
                  C_FORMAT("%ld %03ld %4ld %-4ld| %c", n, n, n, n, 'A'));
    const char *absent = nullptr;
    EXPECT_EQ(Melder_format("[{:>6}] [{:<6}] [{:.3}] [{}]", "ab", "ab", "abcdef", absent),
              "[    ab] [ab    ] [abc] [(null)]");
    EXPECT_EQ(Melder_format("{{{}}} 100%", 5), "{5} 100%");
}
