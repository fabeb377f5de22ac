#pragma once

// What the table commands do to a `TableOfReal`: its structure, a formula over its cells, parts of it taken by value,
// by label, by lists of ranges or by a condition, conversions to and from `Matrix`, appending tables and sorting rows.
// A new table keeps the labels of the rows and columns that it takes. Null or false with the reason on the error
// stack.

#include "annotation/table/TableOfReal.h"
#include "sound/Matrix.h"
#include "sys/text/Criteria.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Structure; a refusal leaves the table as it was.

/// Fails with "Cannot remove the only row." (whatever the row) or "No row %ld.", then "(TableOfReal_removeRow:) Not
/// performed.".
[[nodiscard]] bool TableOfReal_removeRow(TableOfReal &me, long row);
/// A row of zeros without a label that becomes row `row` (1..numberOfRows + 1); fails with "Cannot create row %ld.".
[[nodiscard]] bool TableOfReal_insertRow(TableOfReal &me, long row);
[[nodiscard]] bool TableOfReal_removeColumn(TableOfReal &me, long column);
[[nodiscard]] bool TableOfReal_insertColumn(TableOfReal &me, long column);

/// Runs the numeric formula for every cell, row after row, with me as "self", and stores each result at once in the
/// same cell of `target`, or of me when target is null (later cells then see the new values of earlier ones). The
/// target has at least my numbers of rows and columns. The cells before a failing one keep their new values.
[[nodiscard]] bool TableOfReal_formula(TableOfReal &me, std::string_view expression, TableOfReal *target);

// Extraction: the rows or columns in their order in me, labels included.

/// The rows whose cell in the column meets the criterion; "No such column: %ld." or "No row matches this criterion.".
[[nodiscard]] Owned<TableOfReal> TableOfReal_extractRowsWhereColumn(const TableOfReal &me, long column,
                                                                    NumberCriterion criterion, double value);
/// The rows whose label (absent counts as empty) meets the criterion; "No row matches this criterion.".
[[nodiscard]] Owned<TableOfReal> TableOfReal_extractRowsWhereLabel(const TableOfReal &me, StringCriterion criterion,
                                                                   std::string_view text);
[[nodiscard]] Owned<TableOfReal> TableOfReal_extractColumnsWhereRow(const TableOfReal &me, long row,
                                                                    NumberCriterion criterion, double value);
[[nodiscard]] Owned<TableOfReal> TableOfReal_extractColumnsWhereLabel(const TableOfReal &me, StringCriterion criterion,
                                                                      std::string_view text);
/// The rows that the range text lists, in its order and with its repetitions.
[[nodiscard]] Owned<TableOfReal> TableOfReal_extractRowRanges(const TableOfReal &me, std::string_view ranges);
[[nodiscard]] Owned<TableOfReal> TableOfReal_extractColumnRanges(const TableOfReal &me, std::string_view ranges);
/// The rows in which the condition (a numeric formula run for (row, column)) is not 0 in at least one cell, the
/// formula being run once per cell until it is; "No rows match this condition." if none.
[[nodiscard]] Owned<TableOfReal> TableOfReal_extractRowsWhere(const TableOfReal &me, std::string_view condition);
/// The columns in which the condition is not 0 in at least one cell; "No columns match this condition.".
[[nodiscard]] Owned<TableOfReal> TableOfReal_extractColumnsWhere(const TableOfReal &me, std::string_view condition);

/// The indices that a text of whole numbers and ranges lists: "1 3:5 2" is 1 3 4 5 2, "5:3" is 5 4 3, and each range
/// starts where the previous number ended ("2:4:1" is 2 3 4 3 2 1). Each index is 1..maximum; `indexType` ("row" or
/// "column") names them in the messages. An empty text gives no indices.
[[nodiscard]] std::optional<std::vector<long>> getElementsOfRanges(std::string_view ranges, long maximum,
                                                                   const char *indexType);

// Conversions

/// A Matrix with unit sampling (x = column, y = row) whose cells are mine rounded to floats.
[[nodiscard]] Owned<Matrix> TableOfReal_to_Matrix(const TableOfReal &me);
/// A table of the matrix's cells, without labels.
[[nodiscard]] Owned<TableOfReal> Matrix_to_TableOfReal(const Matrix &me);

/// The rows of all tables one after another, in a new table of the class of the last one, with the column labels of
/// the last one. Fails with "Cannot add zero tables." or "Numbers of columns do not match.".
[[nodiscard]] Owned<TableOfReal> TablesOfReal_appendMany(std::span<const TableOfReal *const> tables);

void TableOfReal_sortByLabel(TableOfReal &me, long column1, long column2);
void TableOfReal_sortByColumn(TableOfReal &me, long column1, long column2);
