#include "annotation/table/Table.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <climits>

constinit const ClassRecord classTableRow = ClassRecord::of<TableRow, Data>();
constinit const ClassRecord classTable = ClassRecord::of<Table, Data>();

void TableRow::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("numberOfColumns", numberOfColumns);
    v.structs("cells", cells, numberOfColumns);
}

void Table::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("numberOfColumns", numberOfColumns);
    v.structs("columnHeaders", columnHeaders, numberOfColumns);
    long size = numberOfRows();
    v.integer({"rows: size"}, size, FieldType::long_);
    if (v.failed())
        return;
    if (v.isReading()) {
        if (size < 0) {
            Melder_error("A Table cannot have %ld rows.", size);
            return v.fail();
        }
        rows.clear();  // grown only as rows arrive, so that the count cannot make it large
    }
    for (long row = 1; row <= size && !v.failed(); row++) {
        v.beginGroup({"rows", row}, FieldVisitor::Group::structElement);
        if (v.isReading())
            rows.append(TableRow());
        rows[row].visitFields(v);
        v.endGroup();
    }
}

bool Table::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    if (numberOfColumns < 1)
        return Melder_error("A Table should have at least one column, not %ld.", numberOfColumns);
    if (columnHeaders.range() != IndexRange{1, numberOfColumns})
        return Melder_error("The column headers of the Table do not match its %ld columns.", numberOfColumns);
    for (long row = 1; row <= numberOfRows(); row++)
        if (rows[row].numberOfColumns != numberOfColumns || rows[row].cells.range() != IndexRange{1, numberOfColumns})
            return Melder_error("Row %ld of the Table has %ld cells instead of %ld.", row, rows[row].numberOfColumns,
                                numberOfColumns);
    return true;
}

void Table::info() const {
    Melder_information("Number of rows = %ld\nNumber of columns = %ld", numberOfRows(), numberOfColumns);
}

std::optional<double> Table::valueAtCell(long row, long column) const {
    if (row < 1 || row > numberOfRows() || column < 1 || column > numberOfColumns)
        return NUMundefined;
    const OptionalText &text = cell(row, column).string;
    return text ? Melder_atof(*text) : NUMundefined;
}

std::optional<long> Table::columnIndexOfLabel(const std::string &label) const {
    return Table_findColumnByLabel(*this, label);
}

TableRow TableRow_create(long numberOfColumns) {
    TableRow row;
    row.numberOfColumns = numberOfColumns;
    row.cells = Array<TableCell>(numberOfColumns);
    return row;
}

bool Table_init(Table &me, long numberOfRows, long numberOfColumns) {
    if (numberOfRows < 0 || numberOfColumns < 1)
        return Melder_error("(Table_init:) Cannot create cell-less table.");
    long cellCount;
    if (__builtin_mul_overflow(numberOfRows, numberOfColumns, &cellCount) || cellCount > LONG_MAX / 64)
        return Melder_error("(Table_init:) Cannot create a table of %ld rows and %ld columns.", numberOfRows,
                            numberOfColumns);
    me.numberOfColumns = numberOfColumns;
    me.columnHeaders = Array<TableColumnHeader>(numberOfColumns);
    me.rows = Array<TableRow>(numberOfRows);
    for (TableRow &row : me.rows)
        row = TableRow_create(numberOfColumns);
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
    for (TableColumnHeader &header : me.columnHeaders)
        header.numericized = false;
}

}  // namespace

void Table_appendRow(Table &me) {
    me.rows.append(TableRow_create(me.numberOfColumns));
    forgetNumbers(me);
}

bool Table_insertRow(Table &me, long position) {
    if (position < 1 || position > me.numberOfRows() + 1)
        return Melder_error("Cannot create row %ld.", position), Melder_error("(Table_insertRow:) Not performed.");
    me.rows.insert(position, TableRow_create(me.numberOfColumns));
    forgetNumbers(me);
    return true;
}

bool Table_removeRow(Table &me, long row) {
    if (me.numberOfRows() == 1)
        return Melder_error("Cannot remove the only row."), Melder_error("(Table_removeRow:) Not performed.");
    if (row < 1 || row > me.numberOfRows())
        return Melder_error("No row %ld.", row), Melder_error("(Table_removeRow:) Not performed.");
    me.rows.remove(row);
    forgetNumbers(me);
    return true;
}

bool Table_insertColumn(Table &me, long position, const OptionalText &label) {
    if (position < 1 || position > me.numberOfColumns + 1)
        return Melder_error("Cannot create column %ld.", position),
               Melder_error("(Table_insertColumn:) Not performed.");
    me.columnHeaders.insert(position, TableColumnHeader{label, false});
    for (TableRow &row : me.rows) {
        row.cells.insert(position, TableCell());
        row.numberOfColumns++;
    }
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
        return Melder_error("No column %ld.", column), Melder_error("(Table_removeColumn:) Not performed.");
    me.columnHeaders.remove(column);
    for (TableRow &row : me.rows) {
        row.cells.remove(column);
        row.numberOfColumns--;
    }
    me.numberOfColumns--;
    return true;
}

void Table_setColumnLabel(Table &me, long column, const OptionalText &label) {
    if (column >= 1 && column <= me.numberOfColumns && &me.columnHeaders[column].label != &label)
        me.columnHeaders[column].label = label;
}

long Table_findColumnByLabel(const Table &me, std::string_view label) {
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
        return Melder_error("Row number %ld out of range.", row);
    if (column < 1 || column > me.numberOfColumns)
        return Melder_error("Column number %ld out of range.", column);
    me.cell(row, column).string = text;
    me.columnHeaders[column].numericized = false;
    return true;
}

bool Table_setNumericValue(Table &me, long row, long column, double value) {
    return Table_setStringValue(me, row, column, Melder_double(value));
}
