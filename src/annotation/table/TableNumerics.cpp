/*
 * Gives columns of texts their numbers and uses these to select, sort, compute and convert.
 * Table_numericize is the centre: it fills a column's numbers once and sets a flag, and the
 * functions that read me.number call it first. A column of words therefore takes part in them by
 * its ranks. Computed results go back as texts through Table_setNumericValue, which drops the flag
 * of their column. Because a mere look at a number may fill this cache, even functions that only
 * query the table take it as non-const.
 */
#include "annotation/table/TableNumerics.h"

#include "formula/Formula.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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

/// A text as a sorting key: its first 16 bytes as two big-endian numbers, its length and its row, so that most
/// comparisons need not go to the text itself.
struct TextKey {
    uint64_t high = 0, low = 0;
    uint32_t length = 0, row = 0;  ///< a length beyond 16 only says that the text goes on
};

// The first byte goes into the highest 8 bits, so comparing the numbers compares the texts byte by
// byte. "ab" starts with 0x61 and "b" with 0x62, so "ab" is the smaller although it is longer.
// Missing bytes count as 0, and the length, cut to 17, later tells this padding from real zero
// bytes.
TextKey textKey(std::string_view text, long row) {
    TextKey key;
    for (size_t i = 0; i < 16; i++) {
        const uint64_t byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        (i < 8 ? key.high : key.low) |= byte << (8 * (7 - i % 8));
    }
    key.length = static_cast<uint32_t>(std::min(text.size(), size_t{17}));
    key.row = static_cast<uint32_t>(row);
    return key;
}

// Gives each text its place among the distinct texts of the column, so b, a, b, c get 2, 1, 2, 3.
// The header's `numbers` must already have an element per row, which Table_numericize sees to.
void numericizeAsTexts(Table &me, long column) {
    std::vector<TextKey> keys;
    keys.reserve(static_cast<size_t>(me.numberOfRows()));
    for (long row = 1; row <= me.numberOfRows(); row++)
        keys.push_back(textKey(textOf(me.cell(row, column).string), row));
    auto text = [&](const TextKey &key) { return textOf(me.cell(key.row, column).string); };
    // -1, 0 or 1 by byte order, as the C library compares texts.
    auto compare = [&](const TextKey &a, const TextKey &b) {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        if (a.length <= 16 || b.length <= 16)  // equal but for the zeros that pad the shorter
            return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
        const int order = text(a).compare(text(b));
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    };
    // The sort need not be stable, as equal texts get the same rank in whatever order they end up.
    std::sort(keys.begin(), keys.end(), [&](const TextKey &a, const TextKey &b) { return compare(a, b) < 0; });
    Array<double> &numbers = me.columnHeaders[column].numbers;
    long rank = 0;
    for (size_t k = 0; k < keys.size(); k++) {
        // The rank goes up only when the text differs from its neighbour in the sorted order, so
        // there are no gaps after equal texts.
        if (k == 0 || compare(keys[k], keys[k - 1]) != 0)
            rank++;
        numbers[keys[k].row] = static_cast<double>(rank);
    }
}

/// Puts row `order[k]` in place k + 1 for every k, with its numbers.
void permuteRows(Table &me, const std::vector<long> &order) {
    const long width = me.numberOfColumns;
    constexpr size_t ahead = 16;  // rows fetched from memory before they are needed, as they lie anywhere
    TableCells sorted;
    sorted.reserve(me.cells.size());
    for (size_t k = 0; k < order.size(); k++) {
        // The prefetch is only a hint and does not change the result; the test keeps the index
        // inside `order`.
        if (k + ahead < order.size())
            __builtin_prefetch(me.rowCells(order[k + ahead]));
        TableCell *row = me.rowCells(order[k]);
        std::move(row, row + width, std::back_inserter(sorted));
    }
    me.cells = std::move(sorted);
    for (TableColumnHeader &header : me.columnHeaders) {
        // Numbers without the flag are stale and may have another length, so they are left for the
        // next numericization. Valid ones only move along with their rows, as neither values nor
        // ranks depend on the order of rows.
        if (!header.numericized)
            continue;
        Array<double> numbers(static_cast<long>(order.size()));
        for (size_t k = 0; k < order.size(); k++)
            numbers[static_cast<long>(k) + 1] = header.numbers[order[k]];
        header.numbers = std::move(numbers);
    }
}

template <class Operation>
bool appendComputedColumn(Table &me, long column1, long column2, const OptionalText &label, Operation operation) {
    for (long column : {column1, column2})
        if (!inColumns(me, column))
            return Melder_error("Column number {} out of range.", column);
    Table_numericize(me, column1);
    Table_numericize(me, column2);
    if (!Table_appendColumn(me, label))
        return false;
    for (long row = 1; row <= me.numberOfRows(); row++)
        if (!Table_setNumericValue(me, row, me.numberOfColumns,
                                   operation(me.number(row, column1), me.number(row, column2))))
            return false;
    return true;
}

}  // namespace

bool Table_isNumericText(const OptionalText &text) {
    // Absent texts and the two marks for a missing value count as numeric, so that a gap does not
    // turn a column of numbers into ranks. An empty text that is present does not pass: it has no
    // digit.
    if (!text || *text == "?" || *text == "--undefined--")
        return true;
    const std::string &s = *text;
    const size_t n = s.size();
    size_t p = 0;
    if (p < n && (s[p] == '+' || s[p] == '-'))
        p++;
    // Infinity and not-a-number as `Melder_double` and the C library write them: "-inf" is the sum of two "-1e308".
    for (std::string_view unbounded : {"inf", "Inf", "INF", "nan", "NaN", "NAN"})
        if (std::string_view(s).substr(p) == unbounded)
            return true;
    const size_t digitsStart = p;
    while (p < n && isDigit(s[p]))
        p++;
    // At least one digit has to come before any point or exponent, so "5." passes and ".5" does
    // not.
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
    // The whole text has to be used up, so a blank or unit at the end, as in "12 ms", makes the
    // column one of words.
    return p == n;
}

// The column must exist, which the callers check. One text that is no number decides for the whole
// column: "10" and "9" give 10 and 9, but "10", "9" and "x" give the ranks 1, 2 and 3, because the
// byte "1" goes before "9".
void Table_numericize(Table &me, long column) {
    TableColumnHeader &header = me.columnHeaders[column];
    if (header.numericized)
        return;
    // Made anew each time, as rows may have come or gone since the last numbers. It has to be in
    // place before numericizeAsTexts fills it.
    header.numbers = Array<double>(me.numberOfRows());
    bool numeric = true;
    for (long row = 1; row <= me.numberOfRows() && numeric; row++)
        numeric = Table_isNumericText(me.cell(row, column).string);
    if (numeric) {
        for (long row = 1; row <= me.numberOfRows(); row++) {
            const OptionalText &text = me.cell(row, column).string;
            header.numbers[row] = text ? Melder_atof(*text) : 0.0;
        }
    } else {
        numericizeAsTexts(me, column);
    }
    header.numericized = true;
}

// The first call for a column works out all its numbers; later calls only look one up, until a
// text or the rows change.
double Table_getValueAsNumber(Table &me, long row, long column) {
    if (row < 1 || row > me.numberOfRows() || !inColumns(me, column))
        return NUMundefined;
    Table_numericize(me, column);
    return me.number(row, column);
}

// In a column of words `value` is compared with ranks, not with texts. Whole rows are copied with
// their texts only, so the result works out its own numbers: if b, a, c have ranks 2, 1, 3 and a
// is left out, b and c have ranks 1 and 2 in the new table.
Owned<Table> Table_selectRowsWhereColumn(Table &me, long column, NumberCriterion criterion, double value) {
    if (!inColumns(me, column))
        return Melder_error("No column {}.", column), Melder_error("(Table_selectRowsWhereColumn:) Not performed.");
    Table_numericize(me, column);
    auto thee = Table_create(0, me.numberOfColumns);
    if (!thee)
        return Melder_error("(Table_selectRowsWhereColumn:) Not performed.");
    for (long j = 1; j <= me.numberOfColumns; j++)
        thee->columnHeaders[j].label = me.columnHeaders[j].label;
    for (long row = 1; row <= me.numberOfRows(); row++)
        if (Melder_numberMatchesCriterion(me.number(row, column), criterion, value))
            thee->cells.insert(thee->cells.end(), me.rowCells(row), me.rowCells(row) + me.numberOfColumns);
    // No match is an error, so a table that is returned has at least one row.
    if (thee->numberOfRows() == 0)
        return Melder_error("No row matches criterion."), Melder_error("(Table_selectRowsWhereColumn:) Not performed.");
    return thee;
}

// A first column outside the table leaves the rows as they are, without an error. A second one
// outside it only means that there is no second key.
void Table_sortRows(Table &me, long column1, long column2) {
    if (!inColumns(me, column1))
        return;
    Table_numericize(me, column1);
    const bool secondKey = inColumns(me, column2);
    if (secondKey)
        Table_numericize(me, column2);
    // The keys beside their rows are sorted, and then each row is moved once to its place.
    struct Key {
        double first, second;
        long row;
    };
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(me.numberOfRows()));
    for (long row = 1; row <= me.numberOfRows(); row++) {
        // Without a second column every row gets the same 0.0, so ties on the first key fall
        // through to the row number.
        keys.push_back({me.number(row, column1), secondKey ? me.number(row, column2) : 0.0, row});
    }
    // Rows equal on both keys keep their order. The numbers are never NaN (texts give values or ranks), so the order
    // is strict and weak.
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        // The row number as last key keeps the old order of equal rows, which std::sort by itself
        // does not promise.
        return a.row < b.row;
    });
    std::vector<long> order;
    order.reserve(keys.size());
    for (const Key &key : keys)
        order.push_back(key.row);
    // The rows take their numbers along, so the numericized columns need no new round after the
    // sort.
    permuteRows(me, order);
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
    // A divisor of 0 gives the undefined value and not an infinity. Its text "--undefined--"
    // passes Table_isNumericText, so the new column still counts as numeric.
    return appendComputedColumn(me, column1, column2, label,
                                [](double x, double y) { return y == 0.0 ? NUMundefined : x / y; });
}

bool Table_formula(Table &me, long column, std::string_view expression) {
    if (!inColumns(me, column))
        return Melder_error("No column {}.", column);
    // Compiled once for all rows and before any cell changes, so an expression that does not
    // compile leaves the table untouched.
    auto formula = Formula_compile(nullptr, &me, expression, FormulaType::NUMERIC, true);
    if (!formula)
        return false;
    for (long row = 1; row <= me.numberOfRows(); row++) {
        double result = 0.0;
        if (!Formula_run(*formula, row, column, &result, nullptr))
            return false;
        // Each result is stored before the next row runs, so a run that fails at row 5 leaves rows
        // 1 to 4 with their new values.
        if (!Table_setNumericValue(me, row, column, result))
            return false;
    }
    return true;
}

bool Table_getExtrema(Table &me, long column, double &minimum, double &maximum) {
    // Set first, so that the caller finds undefined values when this returns false, which it does
    // without an error message.
    minimum = maximum = NUMundefined;
    if (!inColumns(me, column) || me.numberOfRows() == 0)
        return false;
    Table_numericize(me, column);
    // Row 1 supplies both starting values, which is why the empty table is turned away above and
    // the loop starts at 2. For a column of words the minimum is 1 and the maximum is the number
    // of distinct texts.
    minimum = maximum = me.number(1, column);
    for (long row = 2; row <= me.numberOfRows(); row++) {
        const double value = me.number(row, column);
        if (value < minimum)
            minimum = value;
        if (value > maximum)
            maximum = value;
    }
    return true;
}

// Words arrive in the matrix as ranks, each within its own column. The cells become float, which
// cannot hold every double: 16777217 turns into 16777216.
Owned<Matrix> Table_to_Matrix(Table &me) {
    for (long column = 1; column <= me.numberOfColumns; column++)
        Table_numericize(me, column);
    auto thee = Matrix_createSimple(me.numberOfRows(), me.numberOfColumns);
    if (!thee)
        return nullptr;
    for (long row = 1; row <= me.numberOfRows(); row++)
        for (long column = 1; column <= me.numberOfColumns; column++)
            thee->z[row][column] = static_cast<float>(me.number(row, column));
    return thee;
}

// A label column outside the table means that there are no row labels, and then every column
// becomes data.
Owned<TableOfReal> Table_to_TableOfReal(Table &me, long labelColumn) {
    const bool haveLabels = inColumns(me, labelColumn);
    auto thee = TableOfReal_create(me.numberOfRows(), me.numberOfColumns - (haveLabels ? 1 : 0));
    if (!thee)
        return nullptr;
    for (long column = 1; column <= me.numberOfColumns; column++)
        Table_numericize(me, column);
    // `target` moves on only for columns that are kept: with 4 columns and labels in column 2, the
    // old columns 1, 3 and 4 become 1, 2 and 3. The loop over the data below has to skip in the
    // same way, or labels and values would part.
    for (long column = 1, target = 1; column <= me.numberOfColumns; column++)
        if (column != labelColumn)
            thee->columnLabels[target++] = me.columnHeaders[column].label;
    for (long row = 1; row <= me.numberOfRows(); row++) {
        // The label is the cell's text, not its number, and an absent text becomes an empty label.
        if (haveLabels)
            thee->rowLabels[row] = me.cell(row, labelColumn).string.value_or(std::string());
        for (long column = 1, target = 1; column <= me.numberOfColumns; column++)
            if (column != labelColumn)
                thee->data[row][target++] = me.number(row, column);
    }
    return thee;
}
