/*
 * Labels, centres, scales, sorts, averages, ranks, splits, factors and joins tables of real
 * numbers. The column and row operations share one mechanism: a line of cells is copied into a
 * vector, changed by a small function and copied back. Sorting goes through an index of row
 * numbers, which can also be applied in reverse to bring the rows back to their old places;
 * averaging by label depends on that. Functions that take a non-const table change it in place,
 * the others return a new table owned by the caller. Rows, columns and collection items count from
 * 1.
 */
#include "stats/tables/TableOfRealExtensions.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/num/Lapack.h"
#include "sys/num/Ranks.h"
#include "sys/num/Sorting.h"

#include <cmath>
#include <vector>

// `constinit` makes the record ready before any code runs at start-up, so other static objects can
// refer to it whatever their order of initialization.
constinit const ClassRecord classTablesOfReal = ClassRecord::of<TablesOfReal, Ordered>();

namespace {

// A count of 0 gives false, so a table without rows does not count as having row labels. An empty
// string is treated like an absent label.
bool allPresent(const Array<OptionalText> &labels, long count) {
    if (count < 1 || labels.size() < count)
        return false;
    for (long i = 1; i <= count; i++)
        if (!labels[i] || labels[i]->empty())
            return false;
    return true;
}

// The caller must have made sure that both arrays hold at least `count` labels.
bool labelsEqual(const Array<OptionalText> &a, const Array<OptionalText> &b, long count) {
    for (long i = 1; i <= count; i++)
        if (NUMstring_compare(a[i], b[i]) != 0)
            return false;
    return true;
}

/// Runs the operation on each column (or each row), handing it the line's cells as a vector and taking them back.
template <class Operation>
void forEachLine(TableOfReal &me, bool columns, Operation operation) {
    const long numberOfLines = columns ? me.numberOfColumns : me.numberOfRows;
    const long length = columns ? me.numberOfRows : me.numberOfColumns;
    // Returns a reference, so the same expression serves for reading and for writing back. For
    // columns the line is the second index, for rows the first.
    auto cell = [&me, columns](long line, long k) -> double & { return columns ? me.data[k][line] : me.data[line][k]; };
    // One vector is reused for all lines, so the operation must leave its length unchanged.
    std::vector<double> cells(static_cast<size_t>(length));
    for (long line = 1; line <= numberOfLines; line++) {
        for (long k = 1; k <= length; k++)
            cells[static_cast<size_t>(k - 1)] = cell(line, k);
        operation(cells);
        for (long k = 1; k <= length; k++)
            cell(line, k) = cells[static_cast<size_t>(k - 1)];
    }
}

template <class Operation>
void forEachColumn(TableOfReal &me, Operation operation) {
    forEachLine(me, true, operation);
}

template <class Operation>
void forEachRow(TableOfReal &me, Operation operation) {
    forEachLine(me, false, operation);
}

void centre(std::vector<double> &x) {
    if (x.empty())
        return;
    double sum = 0.0;
    for (double value : x)
        sum += value;
    const double mean = sum / static_cast<double>(x.size());
    for (double &value : x)
        value -= mean;
}

// Divides by the standard deviation with n - 1: 2, 4, 6 is centred to -2, 0, 2, the sum of squares
// is 8, the deviation is sqrt(8 / 2) = 2, and the result is -1, 0, 1. A line of fewer than 2 cells
// is left as it is, not even centred.
void standardize(std::vector<double> &x) {
    const auto n = static_cast<double>(x.size());
    if (x.size() < 2)
        return;
    centre(x);
    double s1 = 0.0, s2 = 0.0;
    for (double value : x) {
        s1 += value;
        s2 += value * value;
    }
    // Equal values can become zeros by the centring; they then stay zeros instead of being divided
    // by 0.
    if (s2 <= 0.0)
        return;
    // After centring `s1` is 0 apart from rounding, and subtracting its square corrects for what
    // is left.
    const double stdev = std::sqrt((s2 - s1 * s1 / n) / (n - 1.0));
    if (stdev > 0.0)
        for (double &value : x)
            value /= stdev;
}

// `norm` is the wanted sum of squares, not its root. The cells 3 and 4 with norm 1 have sum 25 and
// factor 0.2, and become 0.6 and 0.8, whose squares add up to 1. A line of zeros is left alone, as
// no factor could reach the norm.
void normalize(std::vector<double> &x, double norm) {
    double s2 = 0.0;
    for (double value : x)
        s2 += value * value;
    if (s2 <= 0.0)
        return;
    const double factor = std::sqrt(norm / s2);
    for (double &value : x)
        value *= factor;
}

/// A new table of my class (a Confusion stays a Confusion), or of `klas`.
Owned<TableOfReal> newTableOfClass(const ClassRecord &klas, long numberOfRows, long numberOfColumns) {
    // A class without a `create` function leads to the same error as a class that is not a kind of
    // TableOfReal. The subclass test has to come before the cast.
    Owned<Thing> thing = klas.create ? klas.create() : nullptr;
    if (!thing || !Thing_isSubclass(klas, classTableOfReal))
        return Melder_error("Cannot make a table of class {}.", klas.className);
    auto thee = Thing_cast<TableOfReal>(std::move(thing));
    if (!TableOfReal_init(*thee, numberOfRows, numberOfColumns))
        return nullptr;
    return thee;
}

// Replaces 0 by the first or last index in the caller's variables, then checks the result. With 5
// columns, 0..0 becomes 1..5 and 3..0 becomes 3..5. A count of 0 gives 1..0 and fails.
bool checkSequentialRange(long &from, long &to, long count) {
    if (from == 0)
        from = 1;
    if (to == 0)
        to = count;
    return from >= 1 && from <= to && to <= count;
}

// `number` belongs to the label at `from`, not to label 1: from 2 to 4 with precursor "F", number
// 10 and increment 5, labels 2, 3 and 4 become F10, F15 and F20.
void setSequential(Array<OptionalText> &labels, long from, long to, std::string_view precursor, long number,
                   long increment) {
    for (long i = from; i <= to; i++, number += increment)
        labels[i] = std::string(precursor) + Melder_format("{}", number);
}

}  // namespace

bool TableOfReal_hasRowLabels(const TableOfReal &me) {
    return allPresent(me.rowLabels, me.numberOfRows);
}

bool TableOfReal_hasColumnLabels(const TableOfReal &me) {
    return allPresent(me.columnLabels, me.numberOfColumns);
}

bool TableOfReal_equalLabels(const TableOfReal &me, const TableOfReal &thee, bool rowLabels, bool columnLabels) {
    Melder_assert(rowLabels || columnLabels);
    // The sizes are compared first, so that the label comparison stays within both arrays. A
    // dimension that is not asked for may differ in size.
    if (rowLabels &&
        (me.numberOfRows != thee.numberOfRows || !labelsEqual(me.rowLabels, thee.rowLabels, me.numberOfRows)))
        return false;
    if (columnLabels && (me.numberOfColumns != thee.numberOfColumns ||
                         !labelsEqual(me.columnLabels, thee.columnLabels, me.numberOfColumns)))
        return false;
    return true;
}

bool TableOfReal_copyLabels(const TableOfReal &me, TableOfReal &thee, int rowOrigin, int columnOrigin) {
    // An origin of 1 takes the labels of the same dimension and -1 those of the other one, as a
    // transposed table needs; another value leaves the target's labels alone.
    const Array<OptionalText> *rowSource = rowOrigin == 1    ? &me.rowLabels
                                           : rowOrigin == -1 ? &me.columnLabels
                                                             : nullptr;
    const Array<OptionalText> *columnSource = columnOrigin == 1    ? &me.columnLabels
                                              : columnOrigin == -1 ? &me.rowLabels
                                                                   : nullptr;
    // Both sizes are checked before either assignment, so a failure leaves the target unchanged.
    if ((rowSource && rowSource->size() != thee.numberOfRows) ||
        (columnSource && columnSource->size() != thee.numberOfColumns))
        return Melder_error("TableOfReal_copyLabels: the numbers of labels differ.");
    if (rowSource)
        thee.rowLabels = *rowSource;
    if (columnSource)
        thee.columnLabels = *columnSource;
    return true;
}

bool TableOfReal_setSequentialColumnLabels(TableOfReal &me, long from, long to, std::string_view precursor, long number,
                                           long increment) {
    if (!checkSequentialRange(from, to, me.numberOfColumns))
        return Melder_error("TableOfReal_setSequentialColumnLabels: wrong column indices.");
    setSequential(me.columnLabels, from, to, precursor, number, increment);
    return true;
}

bool TableOfReal_setSequentialRowLabels(TableOfReal &me, long from, long to, std::string_view precursor, long number,
                                        long increment) {
    if (!checkSequentialRange(from, to, me.numberOfRows))
        return Melder_error("TableOfReal_setSequentialRowLabels: wrong row indices.");
    setSequential(me.rowLabels, from, to, precursor, number, increment);
    return true;
}

void TableOfReal_centreColumns(TableOfReal &me) {
    forEachColumn(me, centre);
}

void TableOfReal_centreRows(TableOfReal &me) {
    forEachRow(me, centre);
}

// Groups are runs of adjacent rows, so labels a, a, b, a make three groups and not two. Sort by
// label first to have one group per label.
void TableOfReal_centreColumns_byRowLabel(TableOfReal &me) {
    long start = 1;
    // Goes one row past the end, so that the last run is closed by the same code. The row number
    // is tested before the label, which keeps the extra row from being read.
    for (long row = 2; row <= me.numberOfRows + 1; row++) {
        const bool continues = row <= me.numberOfRows &&
                               (!me.rowLabels[row] || NUMstring_compare(me.rowLabels[row], me.rowLabels[start]) == 0);
        if (continues)
            continue;
        for (long column = 1; column <= me.numberOfColumns; column++) {
            double sum = 0.0;
            for (long i = start; i < row; i++)
                sum += me.data[i][column];
            const double mean = sum / static_cast<double>(row - start);
            for (long i = start; i < row; i++)
                me.data[i][column] -= mean;
        }
        start = row;
    }
}

// Centring the columns does not undo the rows: once the rows have mean 0, the column means add up
// to 0 themselves. The rows (1, 2) and (3, 6) become (-0.5, 0.5) and (-1.5, 1.5), then (0.5, -0.5)
// and (-0.5, 0.5).
void TableOfReal_doubleCentre(TableOfReal &me) {
    TableOfReal_centreRows(me);
    TableOfReal_centreColumns(me);
}

void TableOfReal_standardizeColumns(TableOfReal &me) {
    forEachColumn(me, standardize);
}

void TableOfReal_standardizeRows(TableOfReal &me) {
    forEachRow(me, standardize);
}

void TableOfReal_normalizeColumns(TableOfReal &me, double norm) {
    Melder_assert(norm > 0.0);
    forEachColumn(me, [norm](std::vector<double> &x) { normalize(x, norm); });
}

void TableOfReal_normalizeRows(TableOfReal &me, double norm) {
    Melder_assert(norm > 0.0);
    forEachRow(me, [norm](std::vector<double> &x) { normalize(x, norm); });
}

void TableOfReal_normalizeTable(TableOfReal &me, double norm) {
    Melder_assert(norm > 0.0);
    const double s = TableOfReal_getTableNorm(me);
    // A table of zeros, or one whose norm is infinite or undefined, is left unchanged.
    if (s <= 0.0 || !std::isfinite(s))
        return;
    // `norm` is a sum of squares but `s` is already a root, hence the square root here: with `s` 5
    // and norm 1 the factor is 0.2.
    const double factor = std::sqrt(norm) / s;
    for (long row = 1; row <= me.numberOfRows; row++)
        for (long column = 1; column <= me.numberOfColumns; column++)
            me.data[row][column] *= factor;
}

// The square root of the sum of the squared cells, which is 0 for a table without cells.
double TableOfReal_getTableNorm(const TableOfReal &me) {
    double s2 = 0.0;
    for (long row = 1; row <= me.numberOfRows; row++)
        for (long column = 1; column <= me.numberOfColumns; column++)
            s2 += me.data[row][column] * me.data[row][column];
    return std::sqrt(s2);
}

double TableOfReal_getRowSum(const TableOfReal &me, long row) {
    // A row number outside the table gives an undefined value and no error, so the caller has to
    // check for it.
    if (row < 1 || row > me.numberOfRows)
        return NUMundefined;
    double sum = 0.0;
    for (long column = 1; column <= me.numberOfColumns; column++)
        sum += me.data[row][column];
    return sum;
}

double TableOfReal_getColumnSum(const TableOfReal &me, long column) {
    if (column < 1 || column > me.numberOfColumns)
        return NUMundefined;
    double sum = 0.0;
    for (long row = 1; row <= me.numberOfRows; row++)
        sum += me.data[row][column];
    return sum;
}

double TableOfReal_getGrandSum(const TableOfReal &me) {
    double sum = 0.0;
    for (long row = 1; row <= me.numberOfRows; row++)
        for (long column = 1; column <= me.numberOfColumns; column++)
            sum += me.data[row][column];
    return sum;
}

bool TableOfReal_checkPositive(const TableOfReal &me) {
    for (long row = 1; row <= me.numberOfRows; row++)
        for (long column = 1; column <= me.numberOfColumns; column++)
            if (me.data[row][column] < 0.0)
                return Melder_error("All matrix entries should be positive!");
    return true;
}

namespace {

/// The index [1..numberOfRows] that puts the row labels in ascending order (absent and empty labels first).
Array<long> TableOfReal_getSortedIndexFromRowLabels(const TableOfReal &me) {
    Array<long> index(me.numberOfRows);
    if (me.numberOfRows > 0)
        NUMindexSort_str(me.rowLabels.view(), index.view());
    return index;
}

}  // namespace

// Forward, new row i is old row index[i]; in reverse, old row i goes to new row index[i], which
// undoes the forward step. With index 3, 1, 2 the rows come out as 3, 1, 2, and reversing brings
// that table back to 1, 2, 3. The index must name each row exactly once for this to work.
Owned<TableOfReal> TableOfReal_sortRowsByIndex(const TableOfReal &me, ArrayView<const long> index, bool reverse) {
    for (long i = index.lo(); i <= index.hi(); i++)
        if (index[i] < 1 || index[i] > me.numberOfRows)
            return Melder_error("TableOfReal_sortRowsByIndex: one or more indices out of range [1, {}].",
                                me.numberOfRows);
    if (index.size() != me.numberOfRows)
        return Melder_error("TableOfReal_sortRowsByIndex: one or more indices out of range [1, {}].", me.numberOfRows);
    auto thee = TableOfReal_create(me.numberOfRows, me.numberOfColumns);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.numberOfRows; i++) {
        // Counting from `index.lo()` lets the view start at a number other than 1.
        const long source = reverse ? i : index[index.lo() + i - 1];
        const long target = reverse ? index[index.lo() + i - 1] : i;
        thee->rowLabels[target] = me.rowLabels[source];
        for (long column = 1; column <= me.numberOfColumns; column++)
            thee->data[target][column] = me.data[source][column];
    }
    thee->columnLabels = me.columnLabels;
    return thee;
}

// Holds the order of the labels without moving rows: element i is the number of the row that
// belongs in place i.
Owned<Permutation> TableOfReal_to_Permutation_sortRowLabels(const TableOfReal &me) {
    auto thee = Permutation_create(me.numberOfRows);
    if (!thee)
        return nullptr;
    NUMindexSort_str(me.rowLabels.view(), thee->p.view());
    return thee;
}

Owned<TableOfReal> TableOfReal_and_Permutation_permuteRows(const TableOfReal &me, const Permutation &permutation) {
    if (me.numberOfRows != permutation.numberOfElements)
        return Melder_error("TableOfReal_and_Permutation_permuteRows: The number of rows in the table and the number "
                            "of elements in the Permutation must be equal.");
    return TableOfReal_sortRowsByIndex(me, permutation.p.view(), false);
}

Owned<TableOfReal> TableOfReal_sortByRowLabel(const TableOfReal &me) {
    auto permutation = TableOfReal_to_Permutation_sortRowLabels(me);
    if (!permutation)
        return nullptr;
    return TableOfReal_and_Permutation_permuteRows(me, *permutation);
}

// Equal labels are brought together by sorting, each run is replaced by its mean, and the rows are
// then put back or reduced to one per run. For labels b, a, b with values 1, 5, 3 the runs are a
// (5) and b (1 and 3). Expanded, the result is 2, 5, 2; otherwise it is a 5 and b 2.
Owned<TableOfReal> TableOfReal_meansByRowLabels(const TableOfReal &me, bool expand) {
    Array<long> index = TableOfReal_getSortedIndexFromRowLabels(me);
    auto sorted = TableOfReal_sortRowsByIndex(me, index.view(), false);
    if (!sorted)
        return nullptr;
    // Runs of equal labels in the sorted table; a row without a label continues the run before it.
    std::vector<std::pair<long, long>> runs;
    long start = 1;
    // The extra step past the last row closes the final run, as in the centring by row label.
    for (long row = 2; row <= sorted->numberOfRows + 1; row++) {
        if (row <= sorted->numberOfRows &&
            (!sorted->rowLabels[row] || NUMstring_compare(sorted->rowLabels[row], sorted->rowLabels[start]) == 0))
            continue;
        runs.emplace_back(start, row - 1);
        start = row;
    }
    // The mean is written into all rows of the run, which is what both forms of the result read
    // below.
    for (auto [first, last] : runs)
        for (long column = 1; column <= sorted->numberOfColumns; column++) {
            double sum = 0.0;
            for (long row = first; row <= last; row++)
                sum += sorted->data[row][column];
            const double mean = sum / static_cast<double>(last - first + 1);
            for (long row = first; row <= last; row++)
                sorted->data[row][column] = mean;
        }
    // The same index applied in reverse returns the rows to their original order, now holding the
    // means of their groups.
    if (expand) {
        auto thee = TableOfReal_sortRowsByIndex(*sorted, index.view(), true);
        if (thee)
            thee->rowLabels = me.rowLabels;
        return thee;
    }
    auto thee = TableOfReal_create(static_cast<long>(runs.size()), me.numberOfColumns);
    if (!thee)
        return nullptr;
    // The first row of a run can stand for the whole run, since its rows now hold the same means.
    for (long k = 1; k <= thee->numberOfRows; k++) {
        const long first = runs[static_cast<size_t>(k - 1)].first;
        thee->rowLabels[k] = sorted->rowLabels[first];
        for (long column = 1; column <= me.numberOfColumns; column++)
            thee->data[k][column] = sorted->data[first][column];
    }
    thee->columnLabels = me.columnLabels;
    return thee;
}

Owned<TableOfReal> TableOfReal_rankColumns(const TableOfReal &me) {
    // The copy brings the labels along; its cells are overwritten column by column.
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    Array<double> values(me.numberOfRows);
    Array<long> index(me.numberOfRows);
    for (long column = 1; column <= me.numberOfColumns; column++) {
        for (long row = 1; row <= me.numberOfRows; row++)
            values[row] = me.data[row][column];
        // The sort delivers row numbers and leaves `values` in the order of the rows, so sorted
        // place k can be traced back to row index[k]. For 30, 10, 20 the index is 2, 3, 1; the
        // ranks 1, 2, 3 then go to rows 2, 3 and 1, and the column becomes 3, 1, 2.
        NUMindexSort_d(values.view(), index.view());
        Array<double> sorted(me.numberOfRows);
        for (long k = 1; k <= me.numberOfRows; k++)
            sorted[k] = values[index[k]];
        NUMrank_d(sorted.view());
        for (long k = 1; k <= me.numberOfRows; k++)
            thee->data[index[k]][column] = sorted[k];
    }
    return thee;
}

// Replaces cells and labels but leaves the name of `thee` as it was. The sizes must agree
// beforehand.
void TableOfReal_copyCellsAndLabels(const TableOfReal &me, TableOfReal &thee) {
    Melder_assert(thee.numberOfRows == me.numberOfRows && thee.numberOfColumns == me.numberOfColumns);
    thee.data = me.data;
    thee.rowLabels = me.rowLabels;
    thee.columnLabels = me.columnLabels;
}

Owned<TableOfReal> TableOfReal_to_TableOfReal(const TableOfReal &me) {
    return TableOfReal_copyAs<TableOfReal>(me);
}

std::optional<std::pair<Owned<Pattern>, Owned<Categories>>> TableOfReal_split(const TableOfReal &me, long rowFrom,
                                                                              long rowTo, long colFrom, long colTo) {
    // Two zeros select the whole range, and a zero end alone means up to the last. A zero start
    // with a nonzero end is refused, unlike in `checkSequentialRange`.
    auto clip = [](long &from, long &to, long count) {
        if (from == 0 && to == 0) {
            from = 1;
            to = count;
        } else if (to == 0) {
            to = count;
        }
        return from >= 1 && from <= to && to <= count;
    };
    if (!clip(rowFrom, rowTo, me.numberOfRows))
        return Melder_error("TableOfReal_split: illegal row selection.");
    if (!clip(colFrom, colTo, me.numberOfColumns))
        return Melder_error("TableOfReal_split: illegal col selection.");
    auto pattern = Pattern_create(rowTo - rowFrom + 1, colTo - colFrom + 1);
    if (!pattern)
        return std::nullopt;
    auto categories = Categories_create();
    for (long row = rowFrom; row <= rowTo; row++) {
        // The selection is renumbered from 1: with `rowFrom` 3, table row 5 becomes pattern row 3.
        for (long column = colFrom; column <= colTo; column++)
            pattern->z[row - rowFrom + 1][column - colFrom + 1] = static_cast<float>(me.data[row][column]);
        // A row without a label still adds a category, "?", so that category i keeps belonging to
        // pattern row i.
        OrderedOfString_append(*categories, me.rowLabels[row] ? me.rowLabels[row] : OptionalText("?"));
    }
    return std::pair{std::move(pattern), std::move(categories)};
}

// Returns U with A = U'U for `upper`, otherwise L with A = LL'. The rows (4, 2) and (2, 5) give
// the upper factor (2, 1) and (0, 2). With `inverse` the result is the inverse of that factor, not
// of the matrix: (0.5, -0.25) and (0, 0.5).
Owned<TableOfReal> TableOfReal_choleskyDecomposition(const TableOfReal &me, bool upper, bool inverse) {
    const std::string name = me.name.value_or(Thing_className(me));
    const long n = me.numberOfColumns;
    // Tests just the shape. Symmetry is taken for granted, as one triangle is all that the
    // factorization reads.
    if (me.numberOfRows != n || n < 1)
        return Melder_error("{}: Must be a square symmetric matrix.\nTableOfReal_choleskyDecomposition", name);
    for (long row = 1; row <= n; row++)
        for (long column = 1; column <= n; column++)
            if (!std::isfinite(me.data[row][column]))
                return Melder_error("{}: The matrix contains undefined values.\nTableOfReal_choleskyDecomposition",
                                    name);
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    // Row by row, the storage is LAPACK's transpose: its lower triangle is our upper one.
    for (long row = 1; row <= n; row++)
        for (long column = 1; column <= n; column++)
            if (upper ? column < row : column > row)
                thee->data[row][column] = 0.0;
    // The letter is therefore the opposite of what `upper` suggests. LAPACK leaves the other
    // triangle untouched, which is why it was cleared in the copy beforehand.
    const char uplo = upper ? 'L' : 'U';
    const int info = NUMlapack_dpotf2(uplo, n, thee->data.data(), n);
    if (info < 0)
        return nullptr;
    // A positive code from this LAPACK routine means that a leading minor is not positive, so the
    // factorization stopped halfway and the copy is discarded.
    if (info > 0)
        return Melder_error("{}: The matrix is not positive definite.\nTableOfReal_choleskyDecomposition", name);
    if (inverse && NUMlapack_dtrtri(uplo, 'N', n, thee->data.data(), n) != 0)
        return Melder_error("{}: The factor cannot be inverted.\nTableOfReal_choleskyDecomposition", name);
    return thee;
}

Owned<TablesOfReal> TablesOfReal_create(const ClassRecord &itemClass) {
    return std::make_unique<TablesOfReal>(&itemClass);
}

// Starts from a copy of item 1, which also supplies the labels, and adds the others cell by cell.
// An empty collection gives a null pointer.
Owned<TableOfReal> TablesOfReal_sum(const TablesOfReal &me) {
    if (me.size() == 0)
        return nullptr;
    const TableOfReal &first = me.at<TableOfReal>(1);
    auto thee = Data_copy(first);
    if (!thee)
        return nullptr;
    for (long i = 2; i <= me.size(); i++) {
        const TableOfReal &him = me.at<TableOfReal>(i);
        // The sizes must agree before cells are added, and the labels must agree so that the cells
        // being added mean the same thing.
        if (him.numberOfRows != first.numberOfRows || him.numberOfColumns != first.numberOfColumns ||
            !TableOfReal_equalLabels(first, him, true, true))
            return Melder_error("TablesOfReal_sum: dimensions or labels of items 1 and {} differ", i);
        for (long row = 1; row <= first.numberOfRows; row++)
            for (long column = 1; column <= first.numberOfColumns; column++)
                thee->data[row][column] += him.data[row][column];
    }
    return thee;
}

bool TablesOfReal_checkDimensions(const TablesOfReal &me) {
    // Compares with item 1, so a collection of no or one table passes.
    for (long i = 2; i <= me.size(); i++)
        if (me.at<TableOfReal>(i).numberOfRows != me.at<TableOfReal>(1).numberOfRows ||
            me.at<TableOfReal>(i).numberOfColumns != me.at<TableOfReal>(1).numberOfColumns)
            return false;
    return true;
}

// The first table determines the class and the row labels of the result; the row labels of the
// others are not compared with them.
Owned<TableOfReal> TablesOfReal_appendColumns(Borrowed<const TableOfReal> tables) {
    if (tables.empty())
        return Melder_error("Cannot add zero tables.");
    const TableOfReal &first = *tables[0];
    long numberOfColumns = 0;
    // Checks the tables and adds up their widths before anything is made, so the result can be
    // given its full size at once.
    for (const TableOfReal *table : tables) {
        if (table->numberOfRows != first.numberOfRows)
            return Melder_error("Numbers of rows do not match.");
        numberOfColumns += table->numberOfColumns;
    }
    auto thee = newTableOfClass(first.classRecord(), first.numberOfRows, numberOfColumns);
    if (!thee)
        return nullptr;
    thee->rowLabels = first.rowLabels;
    long offset = 0;
    for (const TableOfReal *table : tables) {
        for (long column = 1; column <= table->numberOfColumns; column++) {
            thee->columnLabels[offset + column] = table->columnLabels[column];
            for (long row = 1; row <= first.numberOfRows; row++)
                thee->data[row][offset + column] = table->data[row][column];
        }
        // The offset is the number of columns already filled: after a table of 2 columns, column 1
        // of the next one becomes column 3.
        offset += table->numberOfColumns;
    }
    return thee;
}
