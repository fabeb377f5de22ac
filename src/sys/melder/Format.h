#pragma once

// The one formatting family of messages, Info lines and numbers. Formats use fmt's notation ("{}", "{:.17g}",
// "{:>5}") and are checked when the call is compiled: against the types of the arguments, and for a field for every
// argument. A precision or a unit chosen at run time is an argument ("{:.{}f}" takes the value, then the precision),
// never a format chosen at run time; a text that is not a format goes in as an argument ("{}").

#include "sys/Numbers.h"

// A real's field parses its notation at run time, where GCC at -O3 sees a write beyond the fill in fmt's parser that
// cannot happen.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include <fmt/format.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace melder_format {

/// The number of arguments that a format consumes: one for each field and one for each field nested in a field's
/// specification (a width or precision from an argument). Escaped braces count nothing.
consteval long argumentsConsumedBy(std::string_view format) {
    long count = 0;
    for (size_t i = 0; i < format.size(); i++) {
        if (format[i] == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                i++;
                continue;
            }
            count++;
            for (i++; i < format.size() && format[i] != '}'; i++)
                if (format[i] == '{')
                    count++, i++;  // a nested field: skip its closing brace
        } else if (format[i] == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            i++;
        }
    }
    return count;
}

/// A real as an argument: written as its field says, or as "--undefined--" where it has no number (`NUMhasNoNumber`),
/// so that no message shows "inf" or "nan".
template <class F>
struct Real {
    F value;
};

/// A real written exactly as its field says, "inf" and "nan" included: for the file forms whose notation is fixed.
struct Plain {
    double value;
};

/// Called only when a format has fewer fields than the call has arguments, which stops the compilation there.
void formatHasFewerFieldsThanArguments();

/// What a text pointer becomes as an argument: null is written as "(null)".
template <class T>
decltype(auto) argument(const T &value) {
    static_assert(!std::is_same_v<T, bool>,
                  "write a truth value as text (Melder_boolean) or as a number (static_cast<int>)");
    if constexpr (std::is_array_v<T> && std::is_convertible_v<const T &, const char *>)
        return std::string_view(value);
    else if constexpr (std::is_convertible_v<const T &, const char *> && !std::is_class_v<T>)
        return std::string_view(value ? static_cast<const char *>(value) : "(null)");
    else if constexpr (std::is_floating_point_v<T>)
        return Real<T>{value};
    else
        return (value);
}

template <class T>
using Argument = std::remove_cvref_t<decltype(argument(std::declval<const T &>()))>;

std::string vformat(fmt::string_view format, fmt::format_args arguments);

template <class... A>
std::string format(fmt::string_view format, const A &...arguments) {
    return melder_format::vformat(format, fmt::make_format_args(arguments...));
}

}  // namespace melder_format

/// A real's field: the notation of its type, and for "--undefined--" the width and alignment that the field gives.
template <class F, class Char>
struct fmt::formatter<melder_format::Real<F>, Char> : fmt::formatter<F, Char> {
    constexpr auto parse(fmt::basic_format_parse_context<Char> &context) {
        auto spec = context.begin();
        const auto end = context.end();
        auto isAlign = [](Char c) { return c == '<' || c == '>' || c == '^'; };
        if (spec != end && spec + 1 != end && *spec != '}' && isAlign(spec[1]))
            fill_ = *spec, align_ = spec[1], spec += 2;
        else if (spec != end && isAlign(*spec))
            align_ = *spec++;
        while (spec != end && (*spec == '+' || *spec == '-' || *spec == ' ' || *spec == '#' || *spec == '0'))
            spec++;
        for (; spec != end && *spec >= '0' && *spec <= '9'; spec++)
            width_ = width_ * 10 + (*spec - '0');
        return fmt::formatter<F, Char>::parse(context);
    }
    template <class FormatContext>
    auto format(const melder_format::Real<F> &real, FormatContext &context) const {
        if (!NUMhasNoNumber(static_cast<double>(real.value)))
            return fmt::formatter<F, Char>::format(real.value, context);
        constexpr std::string_view undefined = "--undefined--";
        const int padding = std::max(0, width_ - static_cast<int>(undefined.size()));
        const int before = align_ == '<' ? 0 : align_ == '^' ? padding / 2 : padding;
        auto out = std::fill_n(context.out(), before, fill_);
        out = std::copy(undefined.begin(), undefined.end(), out);
        return std::fill_n(out, padding - before, fill_);
    }

private:
    Char fill_ = ' ', align_ = '>';
    int width_ = 0;
};

template <class Char>
struct fmt::formatter<melder_format::Plain, Char> : fmt::formatter<double, Char> {
    template <class FormatContext>
    auto format(const melder_format::Plain &real, FormatContext &context) const {
        return fmt::formatter<double, Char>::format(real.value, context);
    }
};

/// A format for arguments of the types `Args`: a string literal, checked when compiled.
template <class... Args>
class MelderFormatString {
public:
    template <class S>
    requires std::convertible_to<const S &, std::string_view>
    consteval MelderFormatString(const S &text)  // NOLINT(google-explicit-constructor): a literal is the format
        : format_(text) {
        if (melder_format::argumentsConsumedBy(std::string_view(text)) != static_cast<long>(sizeof...(Args)))
            melder_format::formatHasFewerFieldsThanArguments();
    }
    fmt::string_view view() const { return fmt::string_view(format_); }

private:
    fmt::format_string<melder_format::Argument<Args>...> format_;
};

/// The format parameter of a formatting function whose arguments follow it.
template <class... Args>
using FormatString = MelderFormatString<std::type_identity_t<Args>...>;

/// The text of the format with its arguments.
template <class... Args>
std::string Melder_format(FormatString<Args...> format, const Args &...arguments) {
    return melder_format::format(format.view(), melder_format::argument(arguments)...);
}

/// A way of writing numbers that is chosen at run time: so many decimals ("{:.3f}") or so many significant digits
/// ("{:.4g}"), in a field at least `width` wide, followed by `unit` (which carries its own leading space).
struct NumberFormat {
    enum class Notation { fixed, significant };
    Notation notation = Notation::fixed;
    int digits = 6;
    int width = 0;
    std::string_view unit;

    static constexpr NumberFormat fixed(int decimals, std::string_view unit = {}) {
        return {Notation::fixed, decimals, 0, unit};
    }
    static constexpr NumberFormat significant(int digits, std::string_view unit = {}, int width = 0) {
        return {Notation::significant, digits, width, unit};
    }
    /// The text of a value; "--undefined--", without the unit, for one that has no number (`NUMhasNoNumber`).
    std::string operator()(double value) const;
};

std::string Melder_integer(long value);
/// Digits in groups of three, as in 1,234,567; beyond 10^15 the same as `Melder_double`.
std::string Melder_bigInteger(double value);
/// "yes" or "no".
std::string Melder_boolean(bool value);

// Each of the following gives "--undefined--" for the undefined value and for NaN, which is what a computation that
// broke down leaves.

/// The first of 15, 16 or 17 significant digits that reads back exactly.
std::string Melder_double(double value);
/// `digits` significant digits, as the statistical tests write their numbers; "--undefined--" for every value that
/// is not finite, minus infinity included.
std::string Melder_significant(double value, int digits);
/// All 17 significant digits, also where fewer read back, as `Melder_significant`.
std::string Melder_double17(double value);
/// Eight significant digits, or nine where eight do not read back as the same float.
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
/// "inf" and "nan" give the undefined value, also with a sign, except "-inf", which gives minus infinity, as
/// `Melder_double` writes it.
double Melder_atof(std::string_view text);

/// Turns every CR LF and every lone CR into LF.
void Melder_convertLineEnds(std::string &text);
