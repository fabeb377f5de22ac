/*
 * Keeps a table's cells in one sequence, row after row, and changes them in step with the column
 * headers, which hold the labels and the cached numbers. Functions that insert or remove check the
 * position before they touch anything. A change of texts or rows also drops the `numericized`
 * flags it affects, so that the numbers are worked out again at the next use, while a change of
 * columns leaves the other columns' flags alone. Rows and columns count from 1.
 */
#include "annotation/table/Table.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <climits>

constinit const ClassRecord classTable = ClassRecord::of<Table, Data>();

// The same calls serve reading and writing, so their order is the file format. The number of
// columns has to come first, because the headers and each row are sized by it.
void Table::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("numberOfColumns", numberOfColumns);
    v.structs("columnHeaders", columnHeaders, numberOfColumns);
    long size = numberOfRows();
    v.integer({"rows: size"}, size, FieldType::long_);
    if (v.failed())
        return;
    if (v.isReading()) {
        if (size < 0 || numberOfColumns < 1) {
            Melder_error("A Table cannot have {} rows and {} columns.", size, numberOfColumns);
            return v.fail();
        }
        cells.clear();  // grown only as rows arrive, so that the count cannot make it large
    }
    // Each row as its own part: its number of cells, which must be the table's, and the cells.
    for (long row = 1; row <= size && !v.failed(); row++) {
        v.beginGroup({"rows", row}, FieldVisitor::Group::structElement);
        // A copy, so that a wrong count in the file is compared with the table's width and does
        // not replace it.
        long rowColumns = numberOfColumns;
        v.i4("numberOfColumns", rowColumns);
        if (v.isReading() && !v.failed()) {
            if (rowColumns != numberOfColumns) {
                Melder_error("Row {} of the Table has {} cells instead of {}.", row, rowColumns, numberOfColumns);
                return v.fail();
            }
            // Makes room for the row before its cells are visited below.
            cells.resize(cells.size() + static_cast<size_t>(numberOfColumns));
        }
        v.beginGroup({"cells"}, FieldVisitor::Group::structArray, numberOfColumns < 1);
        for (long column = 1; column <= numberOfColumns && !v.failed(); column++) {
            v.beginGroup({"cells", column}, FieldVisitor::Group::structElement);
            cell(row, column).visitFields(v);
            v.endGroup();
        }
        v.endGroup();
        v.endGroup();
    }
}

bool Table::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // Has to come before the remainder below, as division by 0 is undefined. With 3 columns, 7
    // cells leave 1 over and are refused.
    if (numberOfColumns < 1)
        return Melder_error("A Table should have at least one column, not {}.", numberOfColumns);
    if (cells.size() % static_cast<size_t>(numberOfColumns) != 0)
        return Melder_error("The cells of the Table do not fill its last row.");
    return true;
}

void Table::info() const {
    Melder_information("Number of rows = {}\nNumber of columns = {}", numberOfRows(), numberOfColumns);
}

// A const table cannot be numericized, so this parses the cell's own text and never gives a rank.
std::optional<double> Table::valueAtCell(long row, long column) const {
    if (row < 1 || row > numberOfRows() || column < 1 || column > numberOfColumns)
        return NUMundefined;
    const OptionalText &text = cell(row, column).string;
    return text ? Melder_atof(*text) : NUMundefined;
}

std::optional<long> Table::columnIndexOfLabel(const std::string &label) const {
    // An unknown label gives an optional that holds 0, not an empty one.
    return Table_findColumnByLabel(*this, label);
}

bool Table_init(Table &me, long numberOfRows, long numberOfColumns) {
    if (numberOfRows < 0 || numberOfColumns < 1)
        return Melder_error("(Table_init:) Cannot create cell-less table.");
    long cellCount;
    // The builtin reports a product that does not fit: with a 64-bit long, 2^32 rows of 2^32
    // columns would otherwise wrap to 0. The checks come before the first assignment, so a refused
    // size leaves the table as it was.
    if (__builtin_mul_overflow(numberOfRows, numberOfColumns, &cellCount) || cellCount > LONG_MAX / 64)
        return Melder_error("(Table_init:) Cannot create a table of {} rows and {} columns.", numberOfRows,
                            numberOfColumns);
    me.numberOfColumns = numberOfColumns;
    me.columnHeaders = Array<TableColumnHeader>(numberOfColumns);
    me.cells = TableCells(static_cast<size_t>(cellCount));
    return true;
}

Owned<Table> Table_create(long numberOfRows, long numberOfColumns) {
    auto me = Thing_new<Table>();
    if (!Table_init(*me, numberOfRows, numberOfColumns))
        return nullptr;
    return me;
}

namespace {

/// After rows come or go: a new row has no numbers, so no column's numbers can be trusted until it is numericized.
void forgetNumbers(Table &me) {
    // Only the flags are dropped. The old numbers keep their old length until Table_numericize
    // replaces them, so they must not be read before that.
    for (TableColumnHeader &header : me.columnHeaders)
        header.numericized = false;
}

}  // namespace

void Table_appendRow(Table &me) {
    me.cells.resize(me.cells.size() + static_cast<size_t>(me.numberOfColumns));
    forgetNumbers(me);
}

bool Table_insertRow(Table &me, long position) {
    if (position < 1 || position > me.numberOfRows() + 1)
        return Melder_error("Cannot create row {}.", position), Melder_error("(Table_insertRow:) Not performed.");
    // Row `position` starts after position - 1 full rows: with 3 columns, row 2 starts at offset
    // 3. One past the last row gives the end of the sequence, so the row is appended.
    me.cells.insert(me.cells.begin() + (position - 1) * me.numberOfColumns, static_cast<size_t>(me.numberOfColumns),
                    TableCell());
    forgetNumbers(me);
    return true;
}

bool Table_removeRow(Table &me, long row) {
    // Tested before the range, so a table of one row gives this message for whatever row number. A
    // table without rows goes on to "No row".
    if (me.numberOfRows() == 1)
        return Melder_error("Cannot remove the only row."), Melder_error("(Table_removeRow:) Not performed.");
    if (row < 1 || row > me.numberOfRows())
        return Melder_error("No row {}.", row), Melder_error("(Table_removeRow:) Not performed.");
    const auto first = me.cells.begin() + (row - 1) * me.numberOfColumns;
    me.cells.erase(first, first + me.numberOfColumns);
    forgetNumbers(me);
    return true;
}

bool Table_insertColumn(Table &me, long position, const OptionalText &label) {
    if (position < 1 || position > me.numberOfColumns + 1)
        return Melder_error("Cannot create column {}.", position), Melder_error("(Table_insertColumn:) Not performed.");
    // Cells shift in every row, so the sequence is rebuilt, moving the texts. With 2 columns and
    // position 2, the new column 1 takes the old 1, column 2 is empty and column 3 takes the old
    // 2.
    TableCells cells;
    cells.reserve(me.cells.size() + static_cast<size_t>(me.numberOfRows()));
    for (long row = 1; row <= me.numberOfRows(); row++)
        for (long column = 1; column <= me.numberOfColumns + 1; column++)
            cells.push_back(column == position ? TableCell()
                                               : std::move(me.cell(row, column < position ? column : column - 1)));
    me.cells = std::move(cells);
    // The rows stay the same, so the other columns keep valid numbers and only the new one starts
    // without.
    me.columnHeaders.insert(position, TableColumnHeader{label, false, {}});
    // Raised only now, because the loop above counts by the old width.
    me.numberOfColumns++;
    return true;
}

bool Table_appendColumn(Table &me, const OptionalText &label) {
    return Table_insertColumn(me, me.numberOfColumns + 1, label);
}

bool Table_removeColumn(Table &me, long column) {
    if (me.numberOfColumns == 1)
        return Melder_error("Cannot remove the only column."), Melder_error("(Table_removeColumn:) Not performed.");
    if (column < 1 || column > me.numberOfColumns)
        return Melder_error("No column {}.", column), Melder_error("(Table_removeColumn:) Not performed.");
    // Here too the loop needs the old width, so the count is lowered at the end. Removing column 2
    // of 3 leaves the old 1 and 3 as columns 1 and 2, with their flags and numbers.
    TableCells cells;
    cells.reserve(me.cells.size() - static_cast<size_t>(me.numberOfRows()));
    for (long row = 1; row <= me.numberOfRows(); row++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            if (j != column)
                cells.push_back(std::move(me.cell(row, j)));
    me.cells = std::move(cells);
    me.columnHeaders.remove(column);
    me.numberOfColumns--;
    return true;
}

void Table_setColumnLabel(Table &me, long column, const OptionalText &label) {
    // A label that is already the column's own object is not assigned to itself. Labels play no
    // part in the numbers, so no flag is dropped.
    if (column >= 1 && column <= me.numberOfColumns && &me.columnHeaders[column].label != &label)
        me.columnHeaders[column].label = label;
}

long Table_findColumnByLabel(const Table &me, std::string_view label) {
    // An absent label matches nothing, not even an empty text.
    for (long column = 1; column <= me.numberOfColumns; column++)
        if (me.columnHeaders[column].label && *me.columnHeaders[column].label == label)
            return column;
    return 0;
}

long Table_searchColumn(const Table &me, long column, std::string_view text) {
    for (long row = 1; row <= me.numberOfRows(); row++) {
        const OptionalText &string = me.cell(row, column).string;
        if (string && *string == text)
            return row;
    }
    return 0;
}

bool Table_setStringValue(Table &me, long row, long column, const OptionalText &text) {
    if (row < 1 || row > me.numberOfRows())
        return Melder_error("Row number {} out of range.", row);
    if (column < 1 || column > me.numberOfColumns)
        return Melder_error("Column number {} out of range.", column);
    me.cell(row, column).string = text;
    // One new text can change the numbers of other rows: the texts a, c, d have ranks 1, 2, 3, and
    // putting c in the first row makes them 1, 1, 2.
    me.columnHeaders[column].numericized = false;
    return true;
}

bool Table_setNumericValue(Table &me, long row, long column, double value) {
    // The number is kept as text and parsed again at the next numericization, so the text remains
    // the one source of the column's numbers.
    return Table_setStringValue(me, row, column, Melder_double(value));
}
