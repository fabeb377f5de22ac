#include "annotation/table/TableNumerics.h"

#include "formula/Formula.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool inColumns(const Table &me, long column) {
    return column >= 1 && column <= me.numberOfColumns;
}

/// Byte order, as the C library compares texts; absent texts as empty ones.
std::string_view textOf(const OptionalText &text) {
    return text ? std::string_view(*text) : std::string_view();
}

void numericizeAsTexts(Table &me, long column) {
    std::vector<long> order(static_cast<size_t>(me.numberOfRows()));
    std::iota(order.begin(), order.end(), 1L);
    std::sort(order.begin(), order.end(),
              [&](long i, long j) { return textOf(me.cell(i, column).string) < textOf(me.cell(j, column).string); });
    long rank = 0;
    std::string_view previous;
    for (size_t k = 0; k < order.size(); k++) {
        const std::string_view text = textOf(me.cell(order[k], column).string);
        if (k == 0 || text != previous)
            rank++;
        previous = text;
        me.cell(order[k], column).number = static_cast<double>(rank);
    }
}

template <class Operation>
bool appendComputedColumn(Table &me, long column1, long column2, const OptionalText &label, Operation operation) {
    for (long column : {column1, column2})
        if (!inColumns(me, column))
            return Melder_error("Column number %ld out of range.", column);
    Table_numericize(me, column1);
    Table_numericize(me, column2);
    if (!Table_appendColumn(me, label))
        return false;
    for (long row = 1; row <= me.numberOfRows(); row++)
        if (!Table_setNumericValue(me, row, me.numberOfColumns,
                                   operation(me.cell(row, column1).number, me.cell(row, column2).number)))
            return false;
    return true;
}

}  // namespace

bool Table_isNumericText(const OptionalText &text) {
    if (!text || *text == "?" || *text == "--undefined--")
        return true;
    const std::string &s = *text;
    const size_t n = s.size();
    size_t p = 0;
    if (p < n && (s[p] == '+' || s[p] == '-'))
        p++;
    const size_t digitsStart = p;
    while (p < n && isDigit(s[p]))
        p++;
    if (p == digitsStart)
        return false;
    if (p < n && s[p] == '.') {
        p++;
        while (p < n && isDigit(s[p]))
            p++;
    }
    if (p < n && (s[p] == 'e' || s[p] == 'E')) {
        p++;
        if (p < n && (s[p] == '+' || s[p] == '-'))
            p++;
        while (p < n && isDigit(s[p]))
            p++;
    }
    return p == n;
}

void Table_numericize(Table &me, long column) {
    TableColumnHeader &header = me.columnHeaders[column];
    if (header.numericized)
        return;
    bool numeric = true;
    for (long row = 1; row <= me.numberOfRows() && numeric; row++)
        numeric = Table_isNumericText(me.cell(row, column).string);
    if (numeric) {
        for (long row = 1; row <= me.numberOfRows(); row++) {
            TableCell &cell = me.cell(row, column);
            cell.number = cell.string ? Melder_atof(*cell.string) : 0.0;
        }
    } else {
        numericizeAsTexts(me, column);
    }
    header.numericized = true;
}

double Table_getValueAsNumber(Table &me, long row, long column) {
    if (row < 1 || row > me.numberOfRows() || !inColumns(me, column))
        return NUMundefined;
    Table_numericize(me, column);
    return me.cell(row, column).number;
}

Owned<Table> Table_selectRowsWhereColumn(Table &me, long column, NumberCriterion criterion, double value) {
    if (!inColumns(me, column))
        return Melder_error("No column %ld.", column), Melder_error("(Table_selectRowsWhereColumn:) Not performed.");
    Table_numericize(me, column);
    auto thee = Table_create(0, me.numberOfColumns);
    if (!thee)
        return Melder_error("(Table_selectRowsWhereColumn:) Not performed.");
    for (long j = 1; j <= me.numberOfColumns; j++)
        thee->columnHeaders[j].label = me.columnHeaders[j].label;
    for (const TableRow &row : me.rows)
        if (Melder_numberMatchesCriterion(row.cells[column].number, criterion, value))
            thee->rows.append(row);
    if (thee->numberOfRows() == 0)
        return Melder_error("No row matches criterion."), Melder_error("(Table_selectRowsWhereColumn:) Not performed.");
    return thee;
}

void Table_sortRows(Table &me, long column1, long column2) {
    if (!inColumns(me, column1))
        return;
    Table_numericize(me, column1);
    const bool secondKey = inColumns(me, column2);
    if (secondKey)
        Table_numericize(me, column2);
    std::stable_sort(me.rows.begin(), me.rows.end(), [&](const TableRow &a, const TableRow &b) {
        const double x = a.cells[column1].number, y = b.cells[column1].number;
        if (x < y)
            return true;
        if (x > y || !secondKey || x != y)
            return false;  // rows that do not compare in column1 are no run of equal rows
        return a.cells[column2].number < b.cells[column2].number;
    });
}

bool Table_appendSumColumn(Table &me, long column1, long column2, const OptionalText &label) {
    return appendComputedColumn(me, column1, column2, label, [](double x, double y) { return x + y; });
}

bool Table_appendDifferenceColumn(Table &me, long column1, long column2, const OptionalText &label) {
    return appendComputedColumn(me, column1, column2, label, [](double x, double y) { return x - y; });
}

bool Table_appendProductColumn(Table &me, long column1, long column2, const OptionalText &label) {
    return appendComputedColumn(me, column1, column2, label, [](double x, double y) { return x * y; });
}

bool Table_appendQuotientColumn(Table &me, long column1, long column2, const OptionalText &label) {
    return appendComputedColumn(me, column1, column2, label,
                                [](double x, double y) { return y == 0.0 ? NUMundefined : x / y; });
}

bool Table_formula(Table &me, long column, std::string_view expression) {
    if (!inColumns(me, column))
        return Melder_error("No column %ld.", column);
    auto formula = Formula_compile(nullptr, &me, expression, FormulaType::NUMERIC, true);
    if (!formula)
        return false;
    for (long row = 1; row <= me.numberOfRows(); row++) {
        double result = 0.0;
        if (!Formula_run(*formula, row, column, &result, nullptr))
            return false;
        if (!Table_setNumericValue(me, row, column, result))
            return false;
    }
    return true;
}

bool Table_getExtrema(Table &me, long column, double &minimum, double &maximum) {
    minimum = maximum = NUMundefined;
    if (!inColumns(me, column) || me.numberOfRows() == 0)
        return false;
    Table_numericize(me, column);
    minimum = maximum = me.cell(1, column).number;
    for (long row = 2; row <= me.numberOfRows(); row++) {
        const double value = me.cell(row, column).number;
        if (value < minimum)
            minimum = value;
        if (value > maximum)
            maximum = value;
    }
    return true;
}

Owned<Matrix> Table_to_Matrix(Table &me) {
    for (long column = 1; column <= me.numberOfColumns; column++)
        Table_numericize(me, column);
    auto thee = Matrix_createSimple(me.numberOfRows(), me.numberOfColumns);
    if (!thee)
        return nullptr;
    for (long row = 1; row <= me.numberOfRows(); row++)
        for (long column = 1; column <= me.numberOfColumns; column++)
            thee->z[row][column] = static_cast<float>(me.cell(row, column).number);
    return thee;
}

Owned<TableOfReal> Table_to_TableOfReal(Table &me, long labelColumn) {
    const bool haveLabels = inColumns(me, labelColumn);
    auto thee = TableOfReal_create(me.numberOfRows(), me.numberOfColumns - (haveLabels ? 1 : 0));
    if (!thee)
        return nullptr;
    for (long column = 1; column <= me.numberOfColumns; column++)
        Table_numericize(me, column);
    for (long column = 1, target = 1; column <= me.numberOfColumns; column++)
        if (column != labelColumn)
            thee->columnLabels[target++] = me.columnHeaders[column].label;
    for (long row = 1; row <= me.numberOfRows(); row++) {
        if (haveLabels)
            thee->rowLabels[row] = me.cell(row, labelColumn).string.value_or(std::string());
        for (long column = 1, target = 1; column <= me.numberOfColumns; column++)
            if (column != labelColumn)
                thee->data[row][target++] = me.cell(row, column).number;
    }
    return thee;
}
