#pragma once

// What the statistics library adds to `TableOfReal`: tests and copies of labels, sequential labels, centring,
// standardising and normalising of rows and columns, sums, sorting and grouping rows by label, ranks, the split into
// a Pattern and Categories, the Cholesky factor, and `TablesOfReal` with its sum and column-wise concatenation.
// An absent and an empty label are the same for every comparison here.

#include "annotation/table/TableOfReal.h"
#include "stats/classification/Categories.h"
#include "stats/classification/Pattern.h"
#include "stats/classification/Permutation.h"
#include "sys/Collection.h"

#include <optional>
#include <string_view>
#include <utility>

extern const ClassRecord classTablesOfReal;

/// An owning collection of tables of the class given at its making (TableOfReal by default) or of subclasses.
struct TablesOfReal : Ordered {
    THING_CLASS(TablesOfReal)
    TablesOfReal() : Ordered(&classTableOfReal) {}
    explicit TablesOfReal(const ClassRecord *itemClass) : Ordered(itemClass) {}
};

// Labels

/// Whether every row (column) label is present and not empty; false for a table without rows (columns).
bool TableOfReal_hasRowLabels(const TableOfReal &me);
bool TableOfReal_hasColumnLabels(const TableOfReal &me);
/// For each kind asked for, equal counts and equal labels.
bool TableOfReal_equalLabels(const TableOfReal &me, const TableOfReal &thee, bool rowLabels, bool columnLabels);
/// rowOrigin 1 copies my row labels to thy row labels, -1 my column labels to thy row labels, 0 nothing; columnOrigin
/// likewise for thy column labels. Fails with "TableOfReal_copyLabels: the numbers of labels differ." on a count
/// that does not match (and then copies nothing).
[[nodiscard]] bool TableOfReal_copyLabels(const TableOfReal &me, TableOfReal &thee, int rowOrigin, int columnOrigin);
/// Labels precursor + number, precursor + (number + increment), ... for the columns (rows) from..to; 0 means the
/// first and the last. Fails with "TableOfReal_setSequentialColumnLabels: wrong column indices." or
/// "TableOfReal_setSequentialRowLabels: wrong row indices.".
[[nodiscard]] bool TableOfReal_setSequentialColumnLabels(TableOfReal &me, long from, long to,
                                                         std::string_view precursor, long number, long increment);
[[nodiscard]] bool TableOfReal_setSequentialRowLabels(TableOfReal &me, long from, long to, std::string_view precursor,
                                                      long number, long increment);

// Cell arithmetic, in place. Undefined cells make the sums of their row or column undefined.

void TableOfReal_centreColumns(TableOfReal &me);
/// Centres each run of consecutive rows with equal labels separately (a row without a label continues the run).
void TableOfReal_centreColumns_byRowLabel(TableOfReal &me);
void TableOfReal_centreRows(TableOfReal &me);
/// Centres the rows, then the columns.
void TableOfReal_doubleCentre(TableOfReal &me);
/// Each column centred and, when its sum of squared deviations is positive, divided by its standard deviation (n - 1
/// in the denominator); a table of one row is left alone.
void TableOfReal_standardizeColumns(TableOfReal &me);
void TableOfReal_standardizeRows(TableOfReal &me);
/// Scales each column (row, the whole table) so that its sum of squares equals norm (> 0); zero parts stay.
void TableOfReal_normalizeColumns(TableOfReal &me, double norm);
void TableOfReal_normalizeRows(TableOfReal &me, double norm);
void TableOfReal_normalizeTable(TableOfReal &me, double norm);
/// The square root of the sum of squares of all cells.
double TableOfReal_getTableNorm(const TableOfReal &me);
/// The sum, or undefined for an index outside the table.
double TableOfReal_getRowSum(const TableOfReal &me, long row);
double TableOfReal_getColumnSum(const TableOfReal &me, long column);
double TableOfReal_getGrandSum(const TableOfReal &me);
/// Fails with "All matrix entries should be positive!" when any cell is negative.
[[nodiscard]] bool TableOfReal_checkPositive(const TableOfReal &me);

// Sorting and grouping

/// A table whose row i is my row index[i] (or, with `reverse`, whose row index[i] is my row i). Fails with
/// "TableOfReal_sortRowsByIndex: one or more indices out of range [1, %ld]." for a value outside 1..numberOfRows.
[[nodiscard]] Owned<TableOfReal> TableOfReal_sortRowsByIndex(const TableOfReal &me, ArrayView<const long> index,
                                                             bool reverse);
/// A copy with the rows sorted by label.
[[nodiscard]] Owned<TableOfReal> TableOfReal_sortByRowLabel(const TableOfReal &me);
/// The rows grouped by label: without `expand`, one row per label in ascending order with its group's column means;
/// with `expand`, every row (in my order, with my labels) holding its group's means.
[[nodiscard]] Owned<TableOfReal> TableOfReal_meansByRowLabels(const TableOfReal &me, bool expand);
/// A copy in which every column holds the ranks of its values (ties get the mean of their ranks).
[[nodiscard]] Owned<TableOfReal> TableOfReal_rankColumns(const TableOfReal &me);
/// Puts my cells and my row and column labels into `thee`, which has my size.
void TableOfReal_copyCellsAndLabels(const TableOfReal &me, TableOfReal &thee);
/// A new table of class T with my cells and labels, whatever my class; T's own fields as its constructor leaves them.
template <class T>
[[nodiscard]] Owned<T> TableOfReal_copyAs(const TableOfReal &me) {
    auto thee = Thing_new<T>();
    if (!TableOfReal_init(*thee, me.numberOfRows, me.numberOfColumns))
        return nullptr;
    TableOfReal_copyCellsAndLabels(me, *thee);
    return thee;
}
/// A plain TableOfReal with my cells and labels, whatever my class.
[[nodiscard]] Owned<TableOfReal> TableOfReal_to_TableOfReal(const TableOfReal &me);
/// The permutation that lists the rows in ascending order of their labels.
[[nodiscard]] Owned<Permutation> TableOfReal_to_Permutation_sortRowLabels(const TableOfReal &me);
/// A table whose row i (with its label) is my row p[i]; fails when the sizes differ.
[[nodiscard]] Owned<TableOfReal> TableOfReal_and_Permutation_permuteRows(const TableOfReal &me,
                                                                         const Permutation &permutation);

// Conversions

/// The cells of rows rowFrom..rowTo and columns colFrom..colTo as a Pattern, and the row labels ("?" when absent)
/// as Categories. (0, 0) means all, a to of 0 means up to the last; else "TableOfReal_split: illegal row
/// selection." or "TableOfReal_split: illegal col selection.".
[[nodiscard]] std::optional<std::pair<Owned<Pattern>, Owned<Categories>>>
TableOfReal_split(const TableOfReal &me, long rowFrom, long rowTo, long colFrom, long colTo);
/// The Cholesky factor of a symmetric positive-definite table: U with A = U'U (`upper`) or L with A = LL', inverted
/// with `inverse`. Fails with "%s: Must be a square symmetric matrix." for a table that is not square, and with
/// "%s: The matrix is not positive definite." (with the table's name) when it is not.
[[nodiscard]] Owned<TableOfReal> TableOfReal_choleskyDecomposition(const TableOfReal &me, bool upper, bool inverse);

// TablesOfReal

[[nodiscard]] Owned<TablesOfReal> TablesOfReal_create(const ClassRecord &itemClass);
/// Item 1 plus every later item, cell by cell; null for an empty collection. Every item must have item 1's
/// dimensions and labels, else "TablesOfReal_sum: dimensions or labels of items 1 and %ld differ".
[[nodiscard]] Owned<TableOfReal> TablesOfReal_sum(const TablesOfReal &me);
/// Whether every item has item 1's numbers of rows and columns.
bool TablesOfReal_checkDimensions(const TablesOfReal &me);
/// All columns of all tables side by side, in a new table of the first table's class with its row labels. Fails with
/// "Cannot add zero tables." or "Numbers of rows do not match.".
[[nodiscard]] Owned<TableOfReal> TablesOfReal_appendColumns(Borrowed<const TableOfReal> tables);
