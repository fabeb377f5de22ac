#pragma once

// `TableOfReal`, a rectangular table of real numbers whose rows and columns may carry labels: the general numeric
// table of the program, and the base of the statistics classes that are tables with a meaning of their own.

#include "sys/Data.h"

extern const ClassRecord classTableOfReal;

/// Cells data[row][column] for rows 1..numberOfRows and columns 1..numberOfColumns. A label may be absent, which
/// differs from the empty label: lookups by label skip absent labels.
struct TableOfReal : Data {
    THING_CLASS(TableOfReal)
    long numberOfRows = 0, numberOfColumns = 0;
    Array<OptionalText> rowLabels, columnLabels;  ///< [1..numberOfRows], [1..numberOfColumns]
    Array2D<double> data;                         ///< [1..numberOfRows][1..numberOfColumns]

    /// The text form is a layout of its own: the column labels on one line, each row with its label and cells on
    /// one line; labels read back from a file are never absent.
    void visitFields(FieldVisitor &v) override;
    /// Refuses negative counts (a file may give counts of 0).
    bool isConsistent() const override;
    /// Replaces the Info text by the numbers of rows and columns.
    void info() const override;
    /// Called once row `row` has been inserted or removed, so that a subclass keeps what it holds per row in step.
    virtual void rowInserted(long /*row*/) {}
    virtual void rowRemoved(long /*row*/) {}

    std::optional<double> queryNrow() const override { return static_cast<double>(numberOfRows); }
    std::optional<double> queryNcol() const override { return static_cast<double>(numberOfColumns); }
    /// The cell; undefined outside the table.
    std::optional<double> valueAtCell(long row, long column) const override;
    bool valuesAtCells(long row, ArrayView<double> values) const override;
    std::optional<long> rowIndexOfLabel(const std::string &label) const override;
    std::optional<long> columnIndexOfLabel(const std::string &label) const override;
};

/// Gives a new table (of this class or a descendant) its counts, absent labels and zero cells. Fails with
/// "(TableOfReal_init:) Cannot create cell-less table." for a count below 1.
[[nodiscard]] bool TableOfReal_init(TableOfReal &me, long numberOfRows, long numberOfColumns);
/// A new table of zeros without labels; null after the message of `TableOfReal_init`.
[[nodiscard]] Owned<TableOfReal> TableOfReal_create(long numberOfRows, long numberOfColumns);

/// The first row whose label is present and equal byte for byte; 0 if there is none.
long TableOfReal_getRowIndex(const TableOfReal &me, std::string_view label);
long TableOfReal_getColumnIndex(const TableOfReal &me, std::string_view label);
/// Gives a row a copy of the label (absent for an absent label); nothing for a row outside the table.
void TableOfReal_setRowLabel(TableOfReal &me, long row, const OptionalText &label);
void TableOfReal_setColumnLabel(TableOfReal &me, long column, const OptionalText &label);

/// The mean of a column over all rows; undefined for a column outside the table or a table without rows.
double TableOfReal_getColumnMean(const TableOfReal &me, long column);
/// The standard deviation of a column, with numberOfRows - 1 in the denominator; undefined for a column outside the
/// table or fewer than two rows.
double TableOfReal_getColumnStdev(const TableOfReal &me, long column);
