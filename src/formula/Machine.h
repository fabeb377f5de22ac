#pragma once

// The stack machine that runs a compiled formula: shared by the evaluator, the object instructions and the functions.

#include "formula/Program.h"

#include <optional>
#include <string>

class FormulaMachine {
public:
    FormulaMachine(Formula &formula, long row, long column)
        : formula_(formula), row_(row), column_(column), numbers_(formula.numberStack.data()),
          texts_(formula.textStack.data()) {}

    /// Runs the program to its end; false with a message.
    [[nodiscard]] bool run();

    long numberDepth() const { return n_; }
    long textDepth() const { return t_; }
    double number(long i) const { return numbers_[i]; }
    std::string &text(long i) { return texts_[i]; }

private:
    /// Pushes the value; true.
    bool push(double value);
    [[nodiscard]] bool otherInstruction(FormulaInstruction &instruction);
    [[nodiscard]] bool objectInstruction(FormulaInstruction &instruction);
    // The value of an object by the form of its reference: [], [column], [row, column], self(x), (x, y), (), (x).
    [[nodiscard]] bool valueWithoutIndexes(FormulaInstruction &instruction, const Data &me, bool isSelf);
    [[nodiscard]] bool valueAtColumn(const Data &me, bool isSelf);
    [[nodiscard]] bool valueAtRowAndColumn(const Data &me, bool isSelf);
    [[nodiscard]] bool selfValueAtX(const Data &me);
    [[nodiscard]] bool valueAtXY(const Data &me, bool isSelf);
    [[nodiscard]] bool valueWithoutArguments(const Data &me);
    [[nodiscard]] bool valueAtX(const Data &me);
    [[nodiscard]] bool labelIndex(int symbol, long object);
    [[nodiscard]] bool textFunction(int symbol);
    /// The comparisons, sums, searches and extractions of two texts, which leave a number or a text.
    [[nodiscard]] bool twoTextFunction(int symbol);
    [[nodiscard]] bool selection(int symbol);
    const Data *objectOf(long object) const;

    Formula &formula_;
    long row_, column_;
    // The stacks, from 0; `n_` and `t_` are their depths.
    double *numbers_;
    std::string *texts_;
    long n_ = 0, t_ = 0;
};

/// Looks up again the objects that the formula names, which may have been removed since it was compiled; false with
/// a message if one has.
[[nodiscard]] bool Formula_refreshObjects(Formula &formula);

/// The numeric functions of one, two and three arguments, and of a list (min, max, imin, imax), by their symbols;
/// undefined when an argument is.
double Formula_function1(int symbol, double x);
double Formula_function2(int symbol, double x, double y);
double Formula_function3(int symbol, double x, double y, double z);
double Formula_functionN(int symbol, const double *values, long n);
