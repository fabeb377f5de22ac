/*
 * Turns numbers into text for messages and queries, and text back into numbers. The writers of
 * reals first settle values that have no number, some also give zero a short form, and the rest
 * goes through Melder_format. The writers with a fixed number of decimals share decimalsFor, which
 * keeps small positive values from showing as zero. Melder_atof reads back the undefined text,
 * exponents and percentages.
 */
#include "sys/melder/Format.h"

#include "sys/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *undefinedText = "--undefined--";

/// The number of decimals that lets a small positive value show its first significant digit.
long decimalsFor(double value, long precision) {
    // Zero and negative values have no usable logarithm, so they keep the requested precision.
    if (value <= 0.0)
        return precision;
    // For 0.00123 the logarithm is about -2.91, its floor -3, so 3 decimals are needed: a
    // precision of 2 becomes 3 and the text is 0.001. A precision of 5 stays 5.
    const double needed = -std::floor(std::log10(value));
    return needed > static_cast<double>(precision) ? NUMtruncate(needed) : precision;
}

}  // namespace

namespace melder_format {

// The arguments are only a view of the caller's values, so the text has to be made before this
// returns.
std::string vformat(fmt::string_view format, fmt::format_args arguments) {
    return fmt::vformat(format, arguments);
}

}  // namespace melder_format

std::string NumberFormat::operator()(double value) const {
    if (NUMhasNoNumber(value))
        return Melder_format("{:>{}}", undefinedText, width);
    std::string text = notation == Notation::fixed ? Melder_format("{:>{}.{}f}", value, width, digits)
                                                   : Melder_format("{:>{}.{}g}", value, width, digits);
    // Added after the padding, so the width counts the number alone.
    text += unit;
    return text;
}

std::string Melder_integer(long value) {
    return std::to_string(value);
}

std::string Melder_bigInteger(double value) {
    // Written as a negation so that NaN, which fails every comparison, goes to Melder_double as
    // well.
    if (!(std::fabs(value) <= 1e15))
        return Melder_double(value);
    std::string text;
    if (value < 0.0) {
        text = "-";
        value = -value;
    }
    const double groups[] = {1e12, 1e9, 1e6, 1e3, 1.0};
    bool started = false;
    // 1000005 skips the two largest groups, then gives "1,", "000," and "005": once started,
    // groups are padded to three digits and zeros count. The units are written even if nothing
    // came before, so 0 gives "0".
    for (const double unit : groups) {
        const long group = NUMtruncate(std::floor(value / unit));
        value -= static_cast<double>(group) * unit;
        const bool isUnits = unit == 1.0;
        if (!started && group == 0 && !isUnits)
            continue;
        text += started ? Melder_format("{:03}", group) : Melder_format("{}", group);
        if (!isUnits)
            text += ',';
        started = true;
    }
    return text;
}

std::string Melder_boolean(bool value) {
    return value ? "yes" : "no";
}

std::string Melder_double(double value) {
    if (NUMhasNoNumber(value))
        return undefinedText;
    std::string text;
    // 0.1 stops at 15 digits as "0.1"; the sum 0.1 + 0.2 reads back only at 17, as
    // 0.30000000000000004.
    for (int digits = 15; digits <= 17; ++digits) {
        text = Melder_format("{:.{}g}", value, digits);
        if (std::strtod(text.c_str(), nullptr) == value)
            break;
    }
    return text;
}

std::string Melder_significant(double value, int digits) {
    return std::isfinite(value) ? NumberFormat::significant(digits)(value) : std::string(undefinedText);
}

std::string Melder_double17(double value) {
    return Melder_significant(value, 17);
}

std::string Melder_single(double value) {
    if (NUMhasNoNumber(value))
        return undefinedText;
    // Eight digits suffice for most floats, nine for every one.
    std::string text = Melder_format("{:.8g}", value);
    // Both sides are narrowed to float: the text has to give back the same float, not the double
    // that was passed in.
    if (static_cast<float>(std::strtod(text.c_str(), nullptr)) != static_cast<float>(value))
        text = Melder_format("{:.9g}", value);
    return text;
}

std::string Melder_half(double value) {
    return NUMhasNoNumber(value) ? undefinedText : Melder_format("{:.4g}", value);
}

std::string Melder_fixed(double value, long precision) {
    if (NUMhasNoNumber(value))
        return undefinedText;
    if (value == 0.0)
        return "0";
    return Melder_format("{:.{}f}", value, static_cast<int>(decimalsFor(value, precision)));
}

std::string Melder_fixedExponent(double value, int exponent, long precision) {
    if (NUMhasNoNumber(value))
        return undefinedText;
    if (value == 0.0)
        return "0";
    // The decimals are chosen after scaling: 0.00005 with exponent -3 and precision 1 becomes
    // 0.05, which needs 2 decimals, giving 0.05E-3.
    const double scaled = value / std::pow(10.0, exponent);
    // A finite value beyond the largest real in these units has no number to show.
    if (std::isfinite(value) && !std::isfinite(scaled))
        return undefinedText;
    value = scaled;
    return Melder_format("{:.{}f}E{}", value, static_cast<int>(decimalsFor(value, precision)), exponent);
}

std::string Melder_percent(double value, long precision) {
    if (NUMhasNoNumber(value))
        return undefinedText;
    if (value == 0.0)
        return "0";
    // Here too the decimals follow the scaled value: 0.00042 with precision 1 becomes 0.042 and is
    // written as 0.04%.
    const double percentage = value * 100.0;
    // A finite fraction beyond a hundredth of the largest real has no percentage to show.
    if (std::isfinite(value) && !std::isfinite(percentage))
        return undefinedText;
    value = percentage;
    return Melder_format("{:.{}f}%", value, static_cast<int>(decimalsFor(value, precision)));
}

double Melder_atof(std::string_view text) {
    size_t i = text.find_first_not_of(" \t\n\r");
    if (i == std::string_view::npos)
        return 0.0;
    text.remove_prefix(i);
    // Tested before any sign is taken off, as "--undefined--" itself begins with a minus.
    for (const char *undefined : {"undefined", "--undefined--"})
        if (text.starts_with(undefined))
            return NUMundefined;
    // Infinity and not-a-number, as the C library writes them, with or without a sign.
    const bool minus = text.starts_with('-');
    const std::string_view unsigned_ = text.starts_with('+') || minus ? text.substr(1) : text;
    for (const char *infinite : {"inf", "INF", "Inf"})
        if (unsigned_.starts_with(infinite))
            return minus ? -NUMundefined : NUMundefined;
    for (const char *notANumber : {"nan", "NAN", "NaN"})
        if (unsigned_.starts_with(notANumber))
            return NUMundefined;

    // The longest leading number: sign, digits, point and digits, exponent.
    auto isDigit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    auto skipDigits = [&](size_t at) {
        while (isDigit(at))
            ++at;
        return at;
    };
    size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    end = skipDigits(end);
    if (end < text.size() && text[end] == '.')
        end = skipDigits(end + 1);
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        // An e without digits after it is no exponent: "12em" reads as 12.
        if (isDigit(exponent))
            end = skipDigits(exponent);
    }
    // Only the scanned part reaches strtod, which would also accept hexadecimal: "0x10" reads as
    // 0. An empty part gives 0 too.
    const std::string number(text.substr(0, end));
    const double value = std::strtod(number.c_str(), nullptr);
    // The sign has to follow the number directly: "50%" gives 0.5, "50 %" gives 50.
    return end < text.size() && text[end] == '%' ? value * 0.01 : value;
}

void Melder_convertLineEnds(std::string &text) {
    size_t to = 0;
    // Works in place: each step writes one byte and reads one or two, so the writing position
    // never overtakes the reading one. CR LF between two letters shrinks from 4 bytes to 3.
    for (size_t from = 0; from < text.size(); ++from) {
        if (text[from] == '\r') {
            text[to++] = '\n';
            if (from + 1 < text.size() && text[from + 1] == '\n')
                ++from;
        } else {
            text[to++] = text[from];
        }
    }
    text.resize(to);
}
