#pragma once

// Formulas: the expression language of scripts, dialog fields and the cell-by-cell formulas of objects. A formula is
// compiled once into a program and then run any number of times: once for a script's expression, or over every cell
// of an object, which goes fastest through `Formula_runOverCells`.
//
//     double value;
//     auto expression = Formula_compile(interpreter, nullptr, "a * 2 + 1", FormulaType::NUMERIC, false);
//     if (!expression || !Formula_run(*expression, 0, 0, &value, nullptr)) return false;
//
//     auto command = Formula_compile(nullptr, &matrix, "self * 2 + x", FormulaType::NUMERIC, true);
//     if (!command || !Formula_runOverCells(*command, matrix.ny, matrix.nx, cellsOfTheMatrix)) return false;

#include "formula/Program.h"

#include "sys/Array.h"

#include <string>
#include <string_view>

/// Compiles `expression` as a number, a text or either (the number reading first).
/// `interpreter` gives the variables that the formula may use; null takes those of the script command being executed,
/// if any. `self` is the current object of a formula command ("self", "row", "col", "x", "y" and the bare attributes),
/// or null; it must outlive the runs. `optimise` removes superfluous jumps and folds constants, for formulas that run
/// many times; the results are the same.
/// Null with a message that shows where the formula went wrong.
[[nodiscard]] Owned<Formula> Formula_compile(FormulaInterpreter *interpreter, const Data *self,
                                             std::string_view expression, FormulaType type, bool optimise);

/// What a formula command runs over: it takes the results as they come.
class FormulaCells {
public:
    /// Takes the results `values[column]` of the cells (row, values.lo()) to (row, values.hi()).
    virtual void store(long row, ArrayView<const double> values) = 0;

protected:
    ~FormulaCells() = default;
};

/// Runs a numeric formula for every cell of rows 1 to `numberOfRows` and columns 1 to `numberOfColumns`, row after row
/// and within a row column after column, handing the results to `cells`: the same as `Formula_run` for each cell in
/// turn, with each result stored before the next cell is computed. An optimised formula that reads no cell but its
/// own (by "self" without indexes) is computed and stored a stretch of a row at a time, which comes to the same
/// provided that storing a cell changes nothing that the formula reads but what "self" gives for that very cell.
/// False with the message of the first cell that fails, the cells before it having been stored.
[[nodiscard]] bool Formula_runOverCells(Formula &formula, long numberOfRows, long numberOfColumns, FormulaCells &cells);

/// Runs the program for the cell (row, column) of the current object; 0, 0 outside such a loop.
/// A number goes to `numberResult` and a text to `textResult`; a null address writes the result to the Info text
/// instead, a number as `Melder_double` writes it. A formula compiled as either gives a number or a text, as
/// `formula.type` then says.
/// False with a message, leaving the results unchanged.
[[nodiscard]] bool Formula_run(Formula &formula, long row, long column, double *numberResult, std::string *textResult);

/// Where the value of a numeric formula that is one number or one numeric variable and no more stands, so that a
/// caller that runs it often can read it there instead: for as long as the formula lives, the value there is what
/// `Formula_run` would give. Null for any other formula.
const double *Formula_soleValue(const Formula &formula);

/// Whether a numeric formula gives the same number on every run: it reads no variable, object, cell, text or clock and
/// calls no function that draws random numbers or asks the system, so that a caller may run it once and keep what it
/// gave (a failure too would come again).
bool Formula_isConstant(const Formula &formula);
