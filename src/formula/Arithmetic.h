#pragma once

// The numeric operators of formulas, written once for the evaluator of single cells, the evaluator of blocks of cells
// and the constant folder, so that all three compute the very same numbers. The undefined value flows through them
// instead of stopping the computation.

#include "formula/Symbols.h"

#include "sys/Numbers.h"

#include <cmath>

/// The binary operators "=" to "^" on x (the value below the top of the stack) and y (the top). "=" and "<>" compare
/// the values as they are, so that undefined equals undefined; the others give undefined when x or y is, and "/",
/// "div" and "mod" also when y is 0. A comparison gives 1 or 0.
template <int symbol>
inline double Formula_binary(double x, double y) {
    static_assert(symbol >= EQ && symbol <= POWER);
    if constexpr (symbol == EQ)
        return x == y ? 1.0 : 0.0;
    else if constexpr (symbol == NE)
        return x != y ? 1.0 : 0.0;
    else {
        if (!NUMdefined(x) || !NUMdefined(y))
            return NUMundefined;
        if constexpr (symbol == LE)
            return x <= y ? 1.0 : 0.0;
        else if constexpr (symbol == LT)
            return x < y ? 1.0 : 0.0;
        else if constexpr (symbol == GE)
            return x >= y ? 1.0 : 0.0;
        else if constexpr (symbol == GT)
            return x > y ? 1.0 : 0.0;
        else if constexpr (symbol == ADD)
            return x + y;
        else if constexpr (symbol == SUB)
            return x - y;
        else if constexpr (symbol == MUL)
            return x * y;
        else if constexpr (symbol == POWER)
            return std::pow(x, y);
        else {
            if (y == 0.0)
                return NUMundefined;
            if constexpr (symbol == RDIV)
                return x / y;
            else if constexpr (symbol == FLOOR_DIV)
                return std::floor(x / y);
            else
                return x - std::floor(x / y) * y;  // the sign of y
        }
    }
}

/// The unary operators "not" (1 for 0, else 0), "_neg" and "_square"; undefined stays undefined.
template <int symbol>
inline double Formula_unary(double x) {
    static_assert(symbol == NOT_ || symbol == MINUS || symbol == SQUARE);
    if (!NUMdefined(x))
        return x;
    if constexpr (symbol == NOT_)
        return x == 0.0 ? 1.0 : 0.0;
    else if constexpr (symbol == MINUS)
        return -x;
    else
        return x * x;
}

/// The same, chosen while running; any other symbol gives undefined.
double Formula_binary(int symbol, double x, double y);
double Formula_unary(int symbol, double x);
