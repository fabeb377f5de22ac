#pragma once

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

/// The answer of a query that has none. It is written as "--undefined--".
inline constexpr double NUMundefined = std::numeric_limits<double>::infinity();
inline constexpr double NUMpi = std::numbers::pi;

/// True for every value but `NUMundefined`; use `std::isfinite` to exclude NaN and minus infinity as well.
constexpr bool NUMdefined(double x) {
    return x != NUMundefined;
}

/// True for the values that are shown as "--undefined--": the undefined value, and NaN, which is what a computation
/// that broke down leaves (and which arithmetic on the undefined value can give).
constexpr bool NUMhasNoNumber(double x) {
    return !NUMdefined(x) || x != x;
}

/// Far beyond any array, yet small enough that sums of a few indices cannot overflow.
inline constexpr long NUMlargestIndex = 1L << 53;

/// The one way from a real to an index or a count: truncates towards zero and saturates at ±`NUMlargestIndex`.
/// NaN gives the negative extreme, so it lies outside every range and counts nothing.
constexpr long NUMtruncate(double x) {
    constexpr auto largest = static_cast<double>(NUMlargestIndex);
    return x >= largest ? NUMlargestIndex : x > -largest ? static_cast<long>(x) : -NUMlargestIndex;
}

inline long NUMfloor(double x) {
    return NUMtruncate(std::floor(x));
}

inline long NUMceiling(double x) {
    return NUMtruncate(std::ceil(x));
}

/// Halves go up: 2.5 gives 3 and -2.5 gives -2.
inline long NUMround(double x) {
    return NUMfloor(x + 0.5);
}

/// The distance from |x| to the next larger double: the finest step that a time near x can take. Not a number for an
/// infinite x.
inline double NUMspacingAt(double x) {
    const double magnitude = std::fabs(x);
    return std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
}
