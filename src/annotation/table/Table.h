#pragma once

// `Table`, the spreadsheet-like table: labelled columns and any number of rows, whose cells hold texts. A column is
// read as numbers only when an operation needs them, all of its cells at once (see TableNumerics.h): a column whose
// texts all look like numbers gets their values, any other column the rank of each text.

#include "sys/Data.h"

extern const ClassRecord classTableRow;
extern const ClassRecord classTable;

struct TableCell {
    OptionalText string;  ///< absent for a cell that was never set
    double number = 0.0;  ///< the value after the last numericization of its column; neither written nor compared

    void visitFields(FieldVisitor &v) { v.s2("string", string); }
};

struct TableRow : Data {
    THING_CLASS(TableRow)
    long sortingIndex = 0;     ///< scratch room for numericization; copied, never written
    long numberOfColumns = 0;  ///< the table's
    Array<TableCell> cells;    ///< [1..numberOfColumns]

    void visitFields(FieldVisitor &v) override;
};

struct TableColumnHeader {
    OptionalText label;
    bool numericized = false;  ///< whether the numbers of the column's cells are those of their texts

    void visitFields(FieldVisitor &v) { v.s2("label", label); }
};

struct Table : Data {
    THING_CLASS(Table)
    long numberOfColumns = 0;                ///< at least 1
    Array<TableColumnHeader> columnHeaders;  ///< [1..numberOfColumns]
    Array<TableRow> rows;                    ///< [1..numberOfRows()]; there may be none

    long numberOfRows() const { return rows.size(); }
    TableCell &cell(long row, long column) { return rows[row].cells[column]; }
    const TableCell &cell(long row, long column) const { return rows[row].cells[column]; }

    void visitFields(FieldVisitor &v) override;
    /// Refuses fewer than one column, and rows whose number of cells is not the table's.
    bool isConsistent() const override;
    /// Replaces the Info text by the numbers of rows and columns.
    void info() const override;

    std::optional<double> queryNrow() const override { return static_cast<double>(numberOfRows()); }
    std::optional<double> queryNcol() const override { return static_cast<double>(numberOfColumns); }
    /// The number at the start of the cell's text, whatever the column's numbers (0 for a text that is no number);
    /// undefined for a cell without text or outside the table.
    std::optional<double> valueAtCell(long row, long column) const override;
    std::optional<long> columnIndexOfLabel(const std::string &label) const override;
};

/// A row of that many cells without texts.
TableRow TableRow_create(long numberOfColumns);
/// Fails with "(Table_init:) Cannot create cell-less table." for fewer than 0 rows or 1 column.
[[nodiscard]] bool Table_init(Table &me, long numberOfRows, long numberOfColumns);
/// A table of empty cells and absent labels; 0 rows are allowed.
[[nodiscard]] Owned<Table> Table_create(long numberOfRows, long numberOfColumns);

// Structure. Adding or removing rows makes every column's numbers stale, as a new row has no numbers yet.

void Table_appendRow(Table &me);
/// An empty row that becomes row `position`; fails with "Cannot create row %ld.", then "(Table_insertRow:) Not
/// performed.".
[[nodiscard]] bool Table_insertRow(Table &me, long position);
/// Fails with "Cannot remove the only row." or "No row %ld.", then "(Table_removeRow:) Not performed.".
[[nodiscard]] bool Table_removeRow(Table &me, long row);
/// An empty column with a copy of the label (absent allowed) that becomes column `position`; fails with "Cannot
/// create column %ld.", then "(Table_insertColumn:) Not performed.".
[[nodiscard]] bool Table_insertColumn(Table &me, long position, const OptionalText &label);
[[nodiscard]] bool Table_appendColumn(Table &me, const OptionalText &label);
/// Fails with "Cannot remove the only column." or "No column %ld.", then "(Table_removeColumn:) Not performed.".
[[nodiscard]] bool Table_removeColumn(Table &me, long column);

// Labels and cells

/// Nothing for a column outside the table.
void Table_setColumnLabel(Table &me, long column, const OptionalText &label);
/// The first column whose label is present and equal byte for byte; 0 if none.
long Table_findColumnByLabel(const Table &me, std::string_view label);
/// The first row whose text in the (existing) column is present and equal to the text; 0 if none.
long Table_searchColumn(const Table &me, long column, std::string_view text);
/// Fails with "Row number %ld out of range." or "Column number %ld out of range.". The column's numbers are stale.
[[nodiscard]] bool Table_setStringValue(Table &me, long row, long column, const OptionalText &text);
/// The value as its shortest exact text, "--undefined--" for the undefined value; fails as `Table_setStringValue`.
[[nodiscard]] bool Table_setNumericValue(Table &me, long row, long column, double value);
