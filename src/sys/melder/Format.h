#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

/// Has the compiler check a printf-style format, given its position among the parameters.
#define MELDER_FORMAT(position) [[gnu::format(printf, position, (position) + 1)]]

MELDER_FORMAT(1) std::string Melder_sprintf(const char *format, ...);
[[gnu::format(printf, 1, 0)]] std::string Melder_vsprintf(const char *format, va_list arguments);

std::string Melder_integer(long value);
/// Digits in groups of three, as in 1,234,567; beyond 10^15 the same as `Melder_double`.
std::string Melder_bigInteger(double value);
/// "yes" or "no".
std::string Melder_boolean(bool value);

// Each of the following gives "--undefined--" for the undefined value.

/// The first of 15, 16 or 17 significant digits that reads back exactly.
std::string Melder_double(double value);
/// Eight significant digits.
std::string Melder_single(double value);
/// Four significant digits.
std::string Melder_half(double value);
/// `precision` decimals, or as many as a small positive value needs to show its first digit. Zero is "0".
std::string Melder_fixed(double value, long precision);
/// As `Melder_fixed`, in units of a power of ten: 12.0E3.
std::string Melder_fixedExponent(double value, int exponent, long precision);
/// As `Melder_fixed`, for a fraction: 0.25 is 25.0%.
std::string Melder_percent(double value, long precision);

/// The leading number of a text, 0 if it has none. A following % divides by 100. "--undefined--", "undefined",
/// "inf" and "nan" give the undefined value.
double Melder_atof(std::string_view text);

/// Turns every CR LF and every lone CR into LF.
void Melder_convertLineEnds(std::string &text);
