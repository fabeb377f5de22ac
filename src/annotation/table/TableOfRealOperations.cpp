/*
 * Edits, computes, extracts, converts, joins and sorts tables whose rows and columns count from 1.
 * Extraction has two steps: a criterion, a range text or a formula gives a list of indices, and
 * tableOfRows or tableOfColumns copies these into a new table in the order of the list. Removing,
 * inserting and sorting fill new cell storage beside the old one and then move it in, after which
 * the labels, and where it changes the count, are brought into line with it.
 */
#include "annotation/table/TableOfRealOperations.h"

#include "formula/Formula.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace {

// Copying parts into a new table; the shapes are the caller's business.

void copyRow(const TableOfReal &me, long myRow, TableOfReal &thee, long thyRow) {
    Melder_assert(&me != &thee);
    // The copy below takes its length from the source row alone, so a narrower destination would
    // be written past its end.
    Melder_assert(me.numberOfColumns == thee.numberOfColumns);
    thee.rowLabels[thyRow] = me.rowLabels[myRow];
    std::copy(me.data[myRow].begin(), me.data[myRow].end(), thee.data[thyRow].begin());
}

void copyColumn(const TableOfReal &me, long myColumn, TableOfReal &thee, long thyColumn) {
    Melder_assert(&me != &thee);
    Melder_assert(me.numberOfRows == thee.numberOfRows);
    thee.columnLabels[thyColumn] = me.columnLabels[myColumn];
    for (long row = 1; row <= me.numberOfRows; row++)
        thee.data[row][thyColumn] = me.data[row][myColumn];
}

/// A new table of the listed rows of me, with all my columns.
Owned<TableOfReal> tableOfRows(const TableOfReal &me, const std::vector<long> &rows) {
    auto thee = TableOfReal_create(static_cast<long>(rows.size()), me.numberOfColumns);
    if (!thee)
        return nullptr;
    for (long column = 1; column <= me.numberOfColumns; column++)
        thee->columnLabels[column] = me.columnLabels[column];
    // List position i becomes row i + 1, so the list decides the order, and an index that occurs
    // twice gives two equal rows.
    for (size_t i = 0; i < rows.size(); i++)
        copyRow(me, rows[i], *thee, static_cast<long>(i) + 1);
    return thee;
}

Owned<TableOfReal> tableOfColumns(const TableOfReal &me, const std::vector<long> &columns) {
    auto thee = TableOfReal_create(me.numberOfRows, static_cast<long>(columns.size()));
    if (!thee)
        return nullptr;
    for (long row = 1; row <= me.numberOfRows; row++)
        thee->rowLabels[row] = me.rowLabels[row];
    for (size_t i = 0; i < columns.size(); i++)
        copyColumn(me, columns[i], *thee, static_cast<long>(i) + 1);
    return thee;
}

// Receives the results of a formula run and puts each value at its own row and column in the
// target. It only refers to the target, which must outlive it and be at least as large as the
// cells that are run.
class TableOfRealCells : public FormulaCells {
public:
    explicit TableOfRealCells(TableOfReal &target) : target_(target) {}
    void store(long row, ArrayView<const double> values) override {
        for (long column = values.lo(); column <= values.hi(); column++)
            target_.data[row][column] = values[column];
    }

private:
    TableOfReal &target_;
};

/// Whether the condition holds in some cell of the row (or, `byColumn`, of the column), trying the cells in order
/// until one gives a result other than 0; nothing after the formula's message.
std::optional<bool> holdsSomewhere(Formula &condition, const TableOfReal &me, long index, bool byColumn) {
    const long count = byColumn ? me.numberOfRows : me.numberOfColumns;
    for (long other = 1; other <= count; other++) {
        double result = 0.0;
        // The index is a row or a column depending on byColumn, but the formula is run at row
        // first, column second, hence the swapped arguments.
        if (!(byColumn ? Formula_run(condition, other, index, &result, nullptr)
                       : Formula_run(condition, index, other, &result, nullptr)))
            return {};
        if (result != 0.0)
            return true;
    }
    return false;
}

/// The rows (or columns) where the condition holds, the formula being run over each only once.
std::optional<std::vector<long>> whereConditionHolds(const TableOfReal &me, std::string_view condition, bool byColumn) {
    // The result has three outcomes for the callers: no value when the formula fails to compile or
    // run, with its message already given; an empty list when it holds nowhere, for which the
    // callers give their own message; otherwise the indices in ascending order.
    auto formula = Formula_compile(nullptr, &me, condition, FormulaType::NUMERIC, true);
    if (!formula)
        return {};
    std::vector<long> selected;
    const long count = byColumn ? me.numberOfColumns : me.numberOfRows;
    for (long index = 1; index <= count; index++) {
        const std::optional<bool> holds = holdsSomewhere(*formula, me, index, byColumn);
        if (!holds)
            return {};
        if (*holds)
            selected.push_back(index);
    }
    return selected;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool TableOfReal_removeRow(TableOfReal &me, long row) {
    // Both checks come before any change, so a refused removal leaves the table as it was.
    if (me.numberOfRows == 1)
        return Melder_error("Cannot remove the only row."), Melder_error("(TableOfReal_removeRow:) Not performed.");
    if (row < 1 || row > me.numberOfRows)
        return Melder_error("No row {}.", row), Melder_error("(TableOfReal_removeRow:) Not performed.");
    Array2D<double> data(me.numberOfRows - 1, me.numberOfColumns);
    // Here i runs over the old rows and j over the new ones, and j advances only for a row that is
    // kept. Removing row 2 of 4 takes old rows 1, 3 and 4 to new rows 1, 2 and 3.
    for (long i = 1, j = 1; i <= me.numberOfRows; i++)
        if (i != row) {
            std::copy(me.data[i].begin(), me.data[i].end(), data[j].begin());
            j++;
        }
    me.data = std::move(data);
    me.rowLabels.remove(row);
    me.numberOfRows--;
    // Called last, when cells, labels and count already agree on the new shape.
    me.rowRemoved(row);
    return true;
}

bool TableOfReal_insertRow(TableOfReal &me, long row) {
    // One position past the last row is allowed and appends a row.
    if (row < 1 || row > me.numberOfRows + 1)
        return Melder_error("Cannot create row {}.", row), Melder_error("(TableOfReal_insertRow:) Not performed.");
    Array2D<double> data(me.numberOfRows + 1, me.numberOfColumns);
    // Rows before the new one keep their index and the others move up by one: inserting at 2 in a
    // table of 3 takes old rows 1, 2 and 3 to 1, 3 and 4. The new row is not written here and
    // keeps what the fresh array holds.
    for (long i = 1; i <= me.numberOfRows; i++)
        std::copy(me.data[i].begin(), me.data[i].end(), data[i < row ? i : i + 1].begin());
    me.data = std::move(data);
    // The labels are first brought to one per old row, so that the insertion leaves one for each
    // row of the larger table.
    me.rowLabels.resize(me.numberOfRows);
    me.rowLabels.insert(row, OptionalText());
    me.numberOfRows++;
    me.rowInserted(row);
    return true;
}

bool TableOfReal_removeColumn(TableOfReal &me, long column) {
    if (me.numberOfColumns == 1)
        return Melder_error("Cannot remove the only column."),
               Melder_error("(TableOfReal_removeColumn:) Not performed.");
    if (column < 1 || column > me.numberOfColumns)
        return Melder_error("No column {}.", column), Melder_error("(TableOfReal_removeColumn:) Not performed.");
    Array2D<double> data(me.numberOfRows, me.numberOfColumns - 1);
    // The target index k starts again at 1 in each row and passes over the removed column, so the
    // later columns close the gap.
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1, k = 1; j <= me.numberOfColumns; j++)
            if (j != column)
                data[i][k++] = me.data[i][j];
    me.data = std::move(data);
    me.columnLabels.remove(column);
    me.numberOfColumns--;
    return true;
}

bool TableOfReal_insertColumn(TableOfReal &me, long column) {
    if (column < 1 || column > me.numberOfColumns + 1)
        return Melder_error("Cannot create column {}.", column),
               Melder_error("(TableOfReal_insertColumn:) Not performed.");
    Array2D<double> data(me.numberOfRows, me.numberOfColumns + 1);
    // As with rows, a column at or after the new position moves up by one, and the new column
    // itself is not written.
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            data[i][j < column ? j : j + 1] = me.data[i][j];
    me.data = std::move(data);
    me.columnLabels.resize(me.numberOfColumns);
    me.columnLabels.insert(column, OptionalText());
    me.numberOfColumns++;
    return true;
}

bool TableOfReal_formula(TableOfReal &me, std::string_view expression, TableOfReal *target) {
    TableOfReal &result = target ? *target : me;
    // The run covers the shape of me, so a target may be larger, and its cells outside that block
    // stay as they are.
    Melder_assert(result.numberOfRows >= me.numberOfRows && result.numberOfColumns >= me.numberOfColumns);
    auto formula = Formula_compile(nullptr, &me, expression, FormulaType::NUMERIC, true);
    if (!formula)
        return false;
    TableOfRealCells cells(result);
    return Formula_runOverCells(*formula, me.numberOfRows, me.numberOfColumns, cells);
}

Owned<TableOfReal> TableOfReal_extractRowsWhereColumn(const TableOfReal &me, long column, NumberCriterion criterion,
                                                      double value) {
    if (column < 1 || column > me.numberOfColumns)
        return Melder_error("No such column: {}.", column);
    std::vector<long> rows;
    for (long row = 1; row <= me.numberOfRows; row++)
        if (Melder_numberMatchesCriterion(me.data[row][column], criterion, value))
            rows.push_back(row);
    // No match is a failure here, not a table without rows.
    if (rows.empty())
        return Melder_error("No row matches this criterion.");
    return tableOfRows(me, rows);
}

Owned<TableOfReal> TableOfReal_extractRowsWhereLabel(const TableOfReal &me, StringCriterion criterion,
                                                     std::string_view text) {
    std::vector<long> rows;
    // An absent label is matched as if it were empty, so the criterion cannot tell the two apart.
    for (long row = 1; row <= me.numberOfRows; row++)
        if (Melder_stringMatchesCriterion(me.rowLabels[row].value_or(std::string()), criterion, text))
            rows.push_back(row);
    if (rows.empty())
        return Melder_error("No row matches this criterion.");
    return tableOfRows(me, rows);
}

Owned<TableOfReal> TableOfReal_extractColumnsWhereRow(const TableOfReal &me, long row, NumberCriterion criterion,
                                                      double value) {
    if (row < 1 || row > me.numberOfRows)
        return Melder_error("No such row: {}.", row);
    std::vector<long> columns;
    for (long column = 1; column <= me.numberOfColumns; column++)
        if (Melder_numberMatchesCriterion(me.data[row][column], criterion, value))
            columns.push_back(column);
    if (columns.empty())
        return Melder_error("No column matches this criterion.");
    return tableOfColumns(me, columns);
}

Owned<TableOfReal> TableOfReal_extractColumnsWhereLabel(const TableOfReal &me, StringCriterion criterion,
                                                        std::string_view text) {
    std::vector<long> columns;
    for (long column = 1; column <= me.numberOfColumns; column++)
        if (Melder_stringMatchesCriterion(me.columnLabels[column].value_or(std::string()), criterion, text))
            columns.push_back(column);
    if (columns.empty())
        return Melder_error("No column matches this criterion.");
    return tableOfColumns(me, columns);
}

// Turns a text of numbers and colon ranges into indices from 1 to the maximum, in the order
// written and with duplicates kept. "1 3:5 8:6" gives 1 3 4 5 8 7 6. Blanks may stand around a
// colon, and a range may go on from its end: "3:5:4" gives 3 4 5 4. A text of only blanks gives an
// empty list without a message.
std::optional<std::vector<long>> getElementsOfRanges(std::string_view ranges, long maximum, const char *indexType) {
    std::vector<long> elements;
    const size_t n = ranges.size();
    size_t p = 0;
    long previous = 0;
    bool haveNumber = false;
    // One number at p, checked against the bounds.
    auto readNumber = [&](long &number) -> bool {
        number = 0;
        while (p < n && isDigit(ranges[p])) {
            // Once the number could overflow it sticks at LONG_MAX, while the loop still consumes
            // the remaining digits.
            number = number < LONG_MAX / 10 ? number * 10 + (ranges[p] - '0') : LONG_MAX;  // refused anyway
            p++;
        }
        // The lambda is called only at a digit, so 0 means that zeros were written, not that a
        // number is missing.
        if (number == 0)
            return Melder_error("No such {}: 0 (minimum is 1).", indexType);
        if (number > maximum)
            return Melder_error("No such {}: {} (maximum is {}).", indexType, number, maximum);
        return true;
    };
    for (;;) {
        while (p < n && isBlank(ranges[p]))
            p++;
        if (p >= n)
            break;
        if (isDigit(ranges[p])) {
            long number;
            if (!readNumber(number))
                return {};
            elements.push_back(number);
            // The start of a possible range is in the list already, so the colon branch adds only
            // what comes after it.
            previous = number;
            haveNumber = true;
        } else if (ranges[p] == ':') {
            if (!haveNumber)
                return Melder_error("Cannot start range with colon.");
            p++;
            while (p < n && isBlank(ranges[p]))
                p++;
            if (p >= n)
                return Melder_error("Cannot end range with colon.");
            if (!isDigit(ranges[p]))
                return Melder_error("End of range should be a positive whole number.");
            long end;
            if (!readNumber(end))
                return {};
            // For equal ends the step is -1 but the loop does not run, so "3:3" gives a single 3.
            const long step = end > previous ? 1 : -1;
            for (long i = previous; i != end;) {
                i += step;
                elements.push_back(i);
            }
            previous = end;
        } else {
            return Melder_error("Start of range should be a positive whole number.");
        }
    }
    return elements;
}

Owned<TableOfReal> TableOfReal_extractRowRanges(const TableOfReal &me, std::string_view ranges) {
    auto rows = getElementsOfRanges(ranges, me.numberOfRows, "row");
    if (!rows)
        return nullptr;
    return tableOfRows(me, *rows);
}

Owned<TableOfReal> TableOfReal_extractColumnRanges(const TableOfReal &me, std::string_view ranges) {
    auto columns = getElementsOfRanges(ranges, me.numberOfColumns, "column");
    if (!columns)
        return nullptr;
    return tableOfColumns(me, *columns);
}

Owned<TableOfReal> TableOfReal_extractRowsWhere(const TableOfReal &me, std::string_view condition) {
    auto rows = whereConditionHolds(me, condition, false);
    if (!rows)
        return nullptr;
    if (rows->empty())
        return Melder_error("No rows match this condition.");
    return tableOfRows(me, *rows);
}

Owned<TableOfReal> TableOfReal_extractColumnsWhere(const TableOfReal &me, std::string_view condition) {
    auto columns = whereConditionHolds(me, condition, true);
    if (!columns)
        return nullptr;
    if (columns->empty())
        return Melder_error("No columns match this condition.");
    return tableOfColumns(me, *columns);
}

// Carries over the cells only, without the labels. Each cell is narrowed to float, so converting
// back does not restore the digits lost here.
Owned<Matrix> TableOfReal_to_Matrix(const TableOfReal &me) {
    auto thee = Matrix_createSimple(me.numberOfRows, me.numberOfColumns);
    if (!thee)
        return nullptr;
    for (long row = 1; row <= me.numberOfRows; row++)
        for (long column = 1; column <= me.numberOfColumns; column++)
            thee->z[row][column] = static_cast<float>(me.data[row][column]);
    return thee;
}

Owned<TableOfReal> Matrix_to_TableOfReal(const Matrix &me) {
    auto thee = TableOfReal_create(me.ny, me.nx);
    if (!thee)
        return nullptr;
    for (long row = 1; row <= me.ny; row++)
        for (long column = 1; column <= me.nx; column++)
            thee->data[row][column] = me.z[row][column];
    return thee;
}

Owned<TableOfReal> TablesOfReal_appendMany(std::span<const TableOfReal *const> tables) {
    if (tables.empty())
        return Melder_error("Cannot add zero tables.");
    // The first table sets the width that all the others must have; widths are checked and rows
    // summed before anything is created.
    const long numberOfColumns = tables.front()->numberOfColumns;
    long numberOfRows = 0;
    for (const TableOfReal *table : tables) {
        if (table->numberOfColumns != numberOfColumns)
            return Melder_error("Numbers of columns do not match."),
                   Melder_error("(TablesOfReal_appendMany:) Not performed.");
        numberOfRows += table->numberOfRows;
    }
    const TableOfReal &last = *tables.back();
    // The last table gives the result its class and its column labels, whereas each row brings the
    // label from its own table.
    Owned<TableOfReal> thee = Thing_cast<TableOfReal>(last.classRecord().create());
    if (!TableOfReal_init(*thee, numberOfRows, numberOfColumns))
        return Melder_error("(TablesOfReal_appendMany:) Not performed.");
    for (long column = 1; column <= numberOfColumns; column++)
        thee->columnLabels[column] = last.columnLabels[column];
    // The counter runs on across the tables: one of 2 rows followed by one of 3 fills rows 1 to 2
    // and then 3 to 5.
    long row = 0;
    for (const TableOfReal *table : tables)
        for (long i = 1; i <= table->numberOfRows; i++)
            copyRow(*table, i, *thee, ++row);
    Melder_assert(row == thee->numberOfRows);
    return thee;
}

namespace {

/// -1 if row i comes first, 1 if row j comes first, 0 if the keys do not tell.
int compareRows(const TableOfReal &me, bool useLabels, long column1, long column2, long i, long j) {
    // An absent label comes before an empty one, which comes before any other. Two absent or two
    // equal labels leave the decision to the columns.
    if (useLabels) {
        const OptionalText &a = me.rowLabels[i], &b = me.rowLabels[j];
        if (a && !b)
            return 1;
        if (!a && b)
            return -1;
        if (a && b) {
            const int order = a->compare(*b);  // bytes as unsigned, as the C library compares them
            if (order != 0)
                return order < 0 ? -1 : 1;
        }
    }
    // A NaN is neither smaller nor larger than anything, so such a pair falls through to the next
    // key and may end as 0.
    for (long column : {column1, column2})
        if (column >= 1 && column <= me.numberOfColumns) {
            const double x = me.data[i][column], y = me.data[j][column];
            if (x < y)
                return -1;
            if (x > y)
                return 1;
        }
    return 0;
}

/// Sorts the rows by an exchange sort: by label (rows without one first), when `useLabels`, then by the cells of
/// column1, then of column2, a column outside the table being no key. The order of rows equal on every key is the
/// exchange sort's: row i is compared with each later row j in turn and the two change places when j must come first.
void TableOfReal_sort(TableOfReal &me, bool useLabels, long column1, long column2) {
    const long n = me.numberOfRows;
    // A negative count would become a huge size in the cast, hence the lower bound of 0.
    std::vector<long> order(static_cast<size_t>(std::max(n, 0L)));
    std::iota(order.begin(), order.end(), 1L);
    auto compare = [&](long i, long j) { return compareRows(me, useLabels, column1, column2, i, j); };
    /*
        Without ties and without values that do not compare, every sort gives the one order that the exchange sort
        gives; with them, the exchange sort runs on the row numbers, so that tied rows end where it puts them.
    */
    bool comparable = true;
    // std::sort needs a consistent order, which a NaN breaks: among 1, NaN and 2 the NaN ties with
    // both, yet 1 comes before 2. Key columns are therefore searched for one before std::sort is
    // tried.
    for (long column : {column1, column2})
        if (column >= 1 && column <= me.numberOfColumns)
            for (long row = 1; row <= n; row++)
                if (std::isnan(me.data[row][column]))
                    comparable = false;
    bool tied = !comparable;
    if (comparable) {
        std::sort(order.begin(), order.end(), [&](long i, long j) { return compare(i, j) < 0; });
        // After sorting, rows with equal keys are neighbours, so comparing adjacent pairs finds
        // any tie.
        for (size_t k = 1; k < order.size() && !tied; k++)
            tied = compare(order[k - 1], order[k]) == 0;
    }
    if (tied) {
        // The row numbers must start from the original order again, since the place of tied rows
        // depends on it. With keys 2, 2, 1, row 1 changes places with row 3, giving 3, 2, 1, where
        // a stable sort would give 3, 1, 2. This takes quadratic time, which only tables with ties
        // or NaN keys pay.
        std::iota(order.begin(), order.end(), 1L);
        for (size_t i = 0; i + 1 < order.size(); i++)
            for (size_t j = i + 1; j < order.size(); j++)
                if (compare(order[i], order[j]) > 0)
                    std::swap(order[i], order[j]);
    }
    Array2D<double> data(n, me.numberOfColumns);
    Array<OptionalText> labels(n);
    for (long row = 1; row <= n; row++) {
        const long from = order[static_cast<size_t>(row - 1)];
        std::copy(me.data[from].begin(), me.data[from].end(), data[row].begin());
        // The order holds each row number exactly once, so no label is moved from twice.
        labels[row] = std::move(me.rowLabels[from]);
    }
    me.data = std::move(data);
    me.rowLabels = std::move(labels);
}

}  // namespace

// The columns only decide between rows whose labels are equal or both absent; 0 for a column
// leaves that key out.
void TableOfReal_sortByLabel(TableOfReal &me, long column1, long column2) {
    TableOfReal_sort(me, true, column1, column2);
}

// Labels play no part in the comparison but travel with their rows.
void TableOfReal_sortByColumn(TableOfReal &me, long column1, long column2) {
    TableOfReal_sort(me, false, column1, column2);
}
