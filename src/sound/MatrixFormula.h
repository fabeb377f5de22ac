#pragma once

// Running a formula over the cells of a `Matrix`.

#include "sound/Matrix.h"

#include <string_view>

/// Compiles the numeric expression once with me as its object (so "self", "row", "col", "x" and "y" are my cell's),
/// then runs it for every row and, within the row, every column, storing each result at once, rounded to a float, in
/// the same cell of `target`, or of me when target is null. A formula that reads my cells while writing into me sees
/// the new values of the cells before the current one in that order. The target has my numbers of rows and columns.
/// False with the formula's message; the cells done before the failure keep their new values.
[[nodiscard]] bool Matrix_formula(Matrix &me, std::string_view expression, Matrix *target);
