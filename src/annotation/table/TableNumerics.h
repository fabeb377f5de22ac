#pragma once

// The numbers of a `Table`'s cells, and what is built on them: selecting and sorting rows, computed columns, formulas,
// extremes, and the conversions to `Matrix` and `TableOfReal`.
//
// A column is numericized as a whole. It is numeric when every text in it is absent, "?", "--undefined--", an
// optional sign and "inf" or "nan" (in the C library's spellings), or an optional sign, digits, optionally a period
// with digits, and optionally an exponent (e or E, an optional sign, digits), with nothing before or after: "12",
// "-0.5", "3.", "1e5", "-inf" are numeric, ".5", "1,5" and " 1" are not. The cells of a numeric column get the values
// of their texts ("?" and absent cells 0, "--undefined--", "inf", "nan" and numbers too large for a double
// undefined, "-inf" and too large negative numbers minus infinity); the
// cells of any other column get the rank (1, 2, ...) of their text among the column's distinct texts in byte order,
// an absent text counting as the empty one. The column then stays numericized until one of its cells is set.

#include "annotation/table/Table.h"
#include "annotation/table/TableOfReal.h"
#include "sound/Matrix.h"
#include "sys/text/Criteria.h"

/// Whether the text passes the numeric test above (absent texts do).
bool Table_isNumericText(const OptionalText &text);
/// Gives the cells of an existing column their numbers, unless the column is numericized already.
void Table_numericize(Table &me, long column);
/// The number of the cell after numericizing its column; undefined outside the table.
double Table_getValueAsNumber(Table &me, long row, long column);

/// A new table of deep copies of the rows whose number in the column meets the criterion, with my labels. Fails with
/// "No column %ld." or "No row matches criterion.", then "(Table_selectRowsWhereColumn:) Not performed.".
[[nodiscard]] Owned<Table> Table_selectRowsWhereColumn(Table &me, long column, NumberCriterion criterion, double value);
/// Sorts the rows by their numbers in column1, smaller first, and rows equal there by column2; a column outside the
/// table is no key (and without column1 nothing happens). Rows equal on both keys keep their order.
void Table_sortRows(Table &me, long column1, long column2);

/// A new last column with the label holding, for every row, the numbers of column1 and column2 added, subtracted,
/// multiplied or divided (undefined where the divisor is 0), as texts. Fails with "Column number %ld out of range.".
[[nodiscard]] bool Table_appendSumColumn(Table &me, long column1, long column2, const OptionalText &label);
[[nodiscard]] bool Table_appendDifferenceColumn(Table &me, long column1, long column2, const OptionalText &label);
[[nodiscard]] bool Table_appendProductColumn(Table &me, long column1, long column2, const OptionalText &label);
[[nodiscard]] bool Table_appendQuotientColumn(Table &me, long column1, long column2, const OptionalText &label);

/// Runs the numeric formula with me as "self" for (row, column) of every row in order, storing each result as the
/// cell's text; fails with "No column %ld." or the formula's message, the rows before a failing one keeping their
/// new values.
[[nodiscard]] bool Table_formula(Table &me, long column, std::string_view expression);

/// The smallest and largest number of the column; false (both undefined) for a column outside the table or a table
/// without rows.
bool Table_getExtrema(Table &me, long column, double &minimum, double &maximum);

/// A Matrix with unit sampling of the numbers of all columns; fails for a table without rows.
[[nodiscard]] Owned<Matrix> Table_to_Matrix(Table &me);
/// A TableOfReal of the numbers of all columns but the label column, whose texts become the row labels (absent ones
/// empty); a labelColumn outside the table (0) means none, and the row labels stay absent.
[[nodiscard]] Owned<TableOfReal> Table_to_TableOfReal(Table &me, long labelColumn);
