#pragma once

// The scanner, which turns the text of a formula into a list of symbols.

#include "formula/Program.h"

#include "sys/melder/Error.h"

#include <string_view>
#include <vector>

struct FormulaToken {
    int symbol = NO_SYMBOL;
    long position = 0;    ///< of the symbol's last character in the text, from 0
    double number = 0.0;  ///< of `NUMBER`
    long integer = 0;     ///< the text of `STRING` or the object of `MATRIKS`, as an index into the formula's lists
    FormulaVariable *variable = nullptr;  ///< of `NUMERIC_VARIABLE` and `STRING_VARIABLE`
};

/// Adds "message:", a line break and the formula's text up to and including `position`, so that the user sees
/// where the scanner or the parser stopped.
Failure Formula_error(const Formula &formula, const char *message, long position);

/// Scans `formula.expression`, adding its text constants and named objects to `formula`; the list ends in `END_`.
/// `interpreter` gives the variables and may be null. False with a message, the list then being incomplete.
[[nodiscard]] bool Formula_lexicalAnalysis(Formula &formula, FormulaInterpreter *interpreter,
                                           std::vector<FormulaToken> &tokens);
