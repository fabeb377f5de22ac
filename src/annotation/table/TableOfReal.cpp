/*
 * Carries a labelled table of doubles through storage, lookup and simple column statistics.
 * Reading, writing and comparing enter through visitFields, which first checks that the arrays
 * match the counts and then picks one of three routes: the text reader, the text writer, or a
 * plain visit in a fixed order. The counts steer the loops, so the label arrays and the cell
 * matrix must span 1..numberOfRows and 1..numberOfColumns before a label or cell is indexed.
 * TableOfReal_init establishes that state for new tables, and the readers build it up from a file.
 * Queries outside the table give undefined, and label lookups give 0 when nothing matches.
 */
#include "annotation/table/TableOfReal.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/oo/TextWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

constinit const ClassRecord classTableOfReal = ClassRecord::of<TableOfReal, Data>();

namespace {

// Bypasses the visitor for the label and row lines: they are built as strings and written straight
// to the writer's stream, while the two counts go through i4. The order must stay that of
// readText, which expects columns before rows.
void writeText(TableOfReal &me, TextWriter &writer) {
    writer.i4("numberOfColumns", me.numberOfColumns);
    FILE *f = writer.stream();
    std::string line = "\ncolumnLabels []: ";
    if (me.numberOfColumns <= 0)
        line += "(empty)";
    line += '\n';
    for (long column = 1; column <= me.numberOfColumns; column++)
        line += TextWriter::quoted(me.columnLabels[column]) + '\t';
    std::fwrite(line.data(), 1, line.size(), f);
    writer.i4("numberOfRows", me.numberOfRows);
    for (long row = 1; row <= me.numberOfRows; row++) {
        line = Melder_format("\nrow [{}]: ", row) + TextWriter::quoted(me.rowLabels[row]);
        for (long column = 1; column <= me.numberOfColumns; column++)
            line += '\t' + Melder_double(me.data[row][column]);
        std::fwrite(line.data(), 1, line.size(), f);
    }
}

/// Labels read one by one, so that a count from a damaged file makes nothing large before its labels are there.
Array<OptionalText> readLabels(FieldVisitor &v, const char *name, long count) {
    // Stops at the first failure, so the result can be shorter than count; callers have to look at
    // v.failed() before indexing by the count. A label that comes back absent is stored as an
    // empty string.
    Array<OptionalText> labels;
    for (long i = 1; i <= count && !v.failed(); i++) {
        OptionalText label;
        v.text({name, i}, label, 2);
        labels.append(label.value_or(std::string()));
    }
    return labels;
}

/// The column labels, then each row with its label and its cells.
void readText(TableOfReal &me, FieldVisitor &v) {
    v.i4("numberOfColumns", me.numberOfColumns);
    if (me.numberOfColumns >= 1)
        me.columnLabels = readLabels(v, "columnLabels", me.numberOfColumns);
    v.i4("numberOfRows", me.numberOfRows);
    if (v.failed() || me.numberOfRows < 1)
        return;
    if (me.numberOfColumns < 1) {
        // The writer gives every row its line with its label even without cells; reading them one by one keeps
        // the labels, and a count from a damaged file cannot make a large table out of a short file.
        me.rowLabels = readLabels(v, "rowLabels", me.numberOfRows);
        return;
    }
    // Cells are collected in a growing vector because the row count is not yet backed by data; the
    // matrix is allocated only once all rows have been read without failure.
    std::vector<double> cells;
    for (long row = 1; row <= me.numberOfRows && !v.failed(); row++) {
        OptionalText label;
        v.text({"rowLabels", row}, label, 2);
        me.rowLabels.append(label.value_or(std::string()));
        for (long column = 1; column <= me.numberOfColumns && !v.failed(); column++) {
            double value = 0.0;
            v.r8("data", value);
            cells.push_back(value);
        }
    }
    if (v.failed())
        return;
    me.data = Array2D<double>(me.numberOfRows, me.numberOfColumns);
    // The vector holds the cells row after row, the order in which the matrix stores them. With 2
    // rows of 3 columns, cells[3] lands in data[2][1].
    std::copy(cells.begin(), cells.end(), me.data.data());
}

/// The binary form, and what equality and the inspector see: the counts, the row labels, the column labels, the cells.
void visitInOrder(TableOfReal &me, FieldVisitor &v) {
    v.i4("numberOfRows", me.numberOfRows);
    v.i4("numberOfColumns", me.numberOfColumns);
    if (v.failed())
        return;
    // When reading, the label arrays do not exist yet and are grown by readLabels. Otherwise the
    // existing elements are visited in place, which relies on the range checks made in
    // visitFields.
    if (v.isReading()) {
        me.rowLabels = me.numberOfRows >= 1 ? readLabels(v, "rowLabels", me.numberOfRows) : Array<OptionalText>();
        me.columnLabels =
            me.numberOfColumns >= 1 ? readLabels(v, "columnLabels", me.numberOfColumns) : Array<OptionalText>();
    } else {
        for (long row = 1; row <= me.numberOfRows && !v.failed(); row++)
            v.text({"rowLabels", row}, me.rowLabels[row], 2);
        for (long column = 1; column <= me.numberOfColumns && !v.failed(); column++)
            v.text({"columnLabels", column}, me.columnLabels[column], 2);
    }
    if (me.numberOfRows >= 1 && me.numberOfColumns >= 1)
        v.matrix("data", me.data, 1, me.numberOfRows, 1, me.numberOfColumns);
}

}  // namespace

void TableOfReal::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    // Without rows or without columns there are no cells, so the shape of the matrix is then left
    // out of the check below.
    const bool hasCells = numberOfRows >= 1 && numberOfColumns >= 1;
    if (!v.isReading() &&
        (!v.holds("rowLabels", rowLabels.range(), {1, numberOfRows}) ||
         !v.holds("columnLabels", columnLabels.range(), {1, numberOfColumns}) ||
         (hasCells && !v.holds("data", data.rows(), {1, numberOfRows}, data.columns(), {1, numberOfColumns}))))
        return;
    // The text reader is chosen by form and direction, the text writer by its actual type, since
    // writeText needs the stream that only a TextWriter offers. Other visitors take the common
    // order.
    if (v.form() == FieldVisitor::Form::text && v.isReading())
        readText(*this, v);
    else if (auto *writer = dynamic_cast<TextWriter *>(&v))
        writeText(*this, *writer);
    else
        visitInOrder(*this, v);
    // A file may give rows without columns or columns without rows; the cells then still span the rows and columns
    // that there are, so that a row of a table without columns is an empty row and not a row outside the table.
    if (v.isReading() && !v.failed() && numberOfRows >= 0 && numberOfColumns >= 0 &&
        (numberOfRows == 0 || numberOfColumns == 0))
        data = Array2D<double>(numberOfRows, numberOfColumns);
}

bool TableOfReal::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    if (numberOfRows < 0 || numberOfColumns < 0)
        return Melder_error("A TableOfReal cannot have {} rows and {} columns.", numberOfRows, numberOfColumns);
    return true;
}

void TableOfReal::info() const {
    Melder_information("Number of rows = {}\nNumber of columns = {}", numberOfRows, numberOfColumns);
}

// The optional is filled even outside the table, where it holds NUMundefined instead of being
// empty.
std::optional<double> TableOfReal::valueAtCell(long row, long column) const {
    if (row < 1 || row > numberOfRows || column < 1 || column > numberOfColumns)
        return NUMundefined;
    return data[row][column];
}

bool TableOfReal::valuesAtCells(long row, ArrayView<double> values) const {
    const bool rowExists = row >= 1 && row <= numberOfRows;
    for (long column = values.lo(); column <= values.hi(); column++)
        values[column] = rowExists && column >= 1 && column <= numberOfColumns ? data[row][column] : NUMundefined;
    return true;
}

// A label without a match yields an optional holding 0, not an empty one.
std::optional<long> TableOfReal::rowIndexOfLabel(const std::string &label) const {
    return TableOfReal_getRowIndex(*this, label);
}

std::optional<long> TableOfReal::columnIndexOfLabel(const std::string &label) const {
    return TableOfReal_getColumnIndex(*this, label);
}

bool TableOfReal_init(TableOfReal &me, long numberOfRows, long numberOfColumns) {
    if (numberOfRows < 1 || numberOfColumns < 1)
        return Melder_error("(TableOfReal_init:) Cannot create cell-less table.");
    // Labels are allocated in locals and the cell count is tested before the table is touched, so
    // a failure of either leaves the table as it was.
    Array<OptionalText> rowLabels, columnLabels;
    if (!rowLabels.allocate(numberOfRows) || !columnLabels.allocate(numberOfColumns))
        return false;
    long cellCount;
    // The product itself is not used further; the multiplication only detects counts whose number
    // of cells does not fit in a long, before the matrix is built from them.
    if (__builtin_mul_overflow(numberOfRows, numberOfColumns, &cellCount))
        return Melder_error("(Melder_calloc:) Can never allocate {} by {} cells.", numberOfRows, numberOfColumns);
    me.data = Array2D<double>(numberOfRows, numberOfColumns);
    me.rowLabels = std::move(rowLabels);
    me.columnLabels = std::move(columnLabels);
    me.numberOfRows = numberOfRows;
    me.numberOfColumns = numberOfColumns;
    return true;
}

Owned<TableOfReal> TableOfReal_create(long numberOfRows, long numberOfColumns) {
    auto me = Thing_new<TableOfReal>();
    if (!TableOfReal_init(*me, numberOfRows, numberOfColumns))
        return nullptr;
    return me;
}

namespace {

// Scans from 1, so duplicates resolve to the lowest index and 0 is free to mean "none". With the
// labels "a", absent, "a", looking up "a" gives 1 and looking up the empty text gives 0.
long indexOfLabel(const Array<OptionalText> &labels, long count, std::string_view label) {
    for (long i = 1; i <= count; i++)
        if (labels[i] && *labels[i] == label)
            return i;
    return 0;
}

}  // namespace

long TableOfReal_getRowIndex(const TableOfReal &me, std::string_view label) {
    return indexOfLabel(me.rowLabels, me.numberOfRows, label);
}

long TableOfReal_getColumnIndex(const TableOfReal &me, std::string_view label) {
    return indexOfLabel(me.columnLabels, me.numberOfColumns, label);
}

void TableOfReal_setRowLabel(TableOfReal &me, long row, const OptionalText &label) {
    if (row >= 1 && row <= me.numberOfRows && &me.rowLabels[row] != &label)
        me.rowLabels[row] = label;
}

void TableOfReal_setColumnLabel(TableOfReal &me, long column, const OptionalText &label) {
    if (column >= 1 && column <= me.numberOfColumns && &me.columnLabels[column] != &label)
        me.columnLabels[column] = label;
}

double TableOfReal_getColumnMean(const TableOfReal &me, long column) {
    if (column < 1 || column > me.numberOfColumns || me.numberOfRows < 1)
        return NUMundefined;
    double sum = 0.0;
    for (long row = 1; row <= me.numberOfRows; row++)
        sum += me.data[row][column];
    return sum / me.numberOfRows;
}

// Makes two passes, one for the mean and one for the squared deviations. A column 1, 2, 3 has mean
// 2 and squares adding up to 2, so the result is sqrt(2 / 2) = 1. Two rows are the minimum because
// the divisor would otherwise be 0.
double TableOfReal_getColumnStdev(const TableOfReal &me, long column) {
    if (column < 1 || column > me.numberOfColumns || me.numberOfRows < 2)
        return NUMundefined;
    const double mean = TableOfReal_getColumnMean(me, column);
    double sum = 0.0;
    for (long row = 1; row <= me.numberOfRows; row++) {
        const double d = me.data[row][column] - mean;
        sum += d * d;
    }
    return std::sqrt(sum / (me.numberOfRows - 1));
}
