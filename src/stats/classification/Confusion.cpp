/*
 * Counts how often each stimulus label met each response label and derives statistics from the
 * resulting table. Scores from a ClassificationTable are first turned into two label lists, true
 * classes and winning classes; Categories_to_Confusion then makes a row or a column for each
 * distinct label and counts the pairs one by one. A plain table can also be taken over as counts
 * after a sign check. The entropies and the fraction correct only read the cells, and the Info
 * text combines both. Rows, columns and list positions count from 1.
 */
#include "stats/classification/Confusion.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/text/NUMstrings.h"

#include <cmath>
#include <map>
#include <set>
#include <string>

constinit const ClassRecord classConfusion = ClassRecord::of<Confusion, TableOfReal>();

namespace {

// Factor from natural logarithms to bits, 1 / ln 2: std::log(0.5) * log2e is -1.
constexpr double log2e = 1.4426950408889634;

// An empty label counts as absent, so that a blank row and a blank column cannot pass as a correct
// answer.
bool present(const OptionalText &label) {
    return label && !label->empty();
}

}  // namespace

namespace {

/// The sum of all cells truncated to a whole number (saturated far beyond any real count); 0 when it is no finite
/// number.
long Confusion_getNumberOfEntries(const Confusion &me) {
    double total = 0.0;
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            total += me.data[i][j];
    return std::isfinite(total) ? NUMtruncate(total) : 0;
}

}  // namespace

void Confusion::info() const {
    // A table whose total is 0 gives entropies and dependencies that are all 0, so these lines can
    // be printed without a test; only the fraction below can be undefined.
    const TableEntropies e = TableOfReal_getEntropies(*this);
    double fraction = NUMundefined;
    long numberOfCorrect = -1;
    Confusion_getFractionCorrect(*this, fraction, numberOfCorrect);
    std::string text = Melder_format("I have {} rows and {} columns.\nEntropies (y is row variable):\n", numberOfRows,
                                     numberOfColumns);
    text += Melder_format("{:.17g} :total\n{:.17g} :y\n{:.17g} :x\n{:.17g} :y given x\n{:.17g} :x given y\n", e.h, e.hy,
                          e.hx, e.hygx, e.hxgy);
    text += Melder_format("{:.17g} :dependency of y on x\n{:.17g} :dependency of x on y\n{:.17g} :symmetrical "
                          "dependency\n\n{} :total number of entries\n",
                          e.uygx, e.uxgy, e.uxy, Confusion_getNumberOfEntries(*this));
    text += NUMdefined(fraction) ? Melder_format("{:.17g} :fraction correct", fraction)
                                 : std::string("-- undefined -- :fraction correct");
    Melder_informationText(text);
}

Owned<Confusion> Confusion_create(long numberOfRows, long numberOfColumns) {
    auto me = Thing_new<Confusion>();
    if (!TableOfReal_init(*me, numberOfRows, numberOfColumns))
        return nullptr;
    return me;
}

namespace {

/// Adds 1 to the cell of the stimulus row and the response column; fails with "Confusion_addConfusion: stimulus or
/// response not valid." when either label is not there.
[[nodiscard]] bool Confusion_addConfusion(Confusion &me, std::string_view stimulus, std::string_view response) {
    // Positions start at 1, so 0 from either lookup means that the label was not found; nothing is
    // counted then.
    const long row = TableOfReal_getRowIndex(me, stimulus), column = TableOfReal_getColumnIndex(me, response);
    if (row == 0 || column == 0)
        return Melder_error("Confusion_addConfusion: stimulus or response not valid.");
    me.data[row][column] += 1.0;
    return true;
}

}  // namespace

// Pairs the lists by position: stimuli a, b, a with responses b, b, a give rows a, b and columns
// a, b, with a count of 1 in cells (a, b), (b, b) and (a, a).
Owned<Confusion> Categories_to_Confusion(const Categories &stimuli, const Categories &responses) {
    if (stimuli.size() != responses.size())
        return Melder_error("Categories_to_Confusion: dimensions do not agree.");
    auto rows = Categories_selectUniqueItems(stimuli), columns = Categories_selectUniqueItems(responses);
    if (!rows || !columns)
        return nullptr;
    // The sizes are equal by now, so empty stimuli mean empty responses too and one test covers
    // both.
    if (rows->size() == 0)
        return Melder_error("Categories_to_Confusion: there are no categories.");
    auto me = Confusion_create(rows->size(), columns->size());
    if (!me)
        return nullptr;
    // The labels have to be in place before the counting starts, because Confusion_addConfusion
    // finds its cell by label.
    for (long i = 1; i <= rows->size(); i++)
        me->rowLabels[i] = rows->text(i);
    for (long j = 1; j <= columns->size(); j++)
        me->columnLabels[j] = columns->text(j);
    for (long k = 1; k <= stimuli.size(); k++)
        if (!Confusion_addConfusion(*me, stimuli.text(k), responses.text(k)))
            return nullptr;
    return me;
}

Owned<Confusion> TableOfReal_to_Confusion(const TableOfReal &me) {
    // All cells are checked before anything is made. A cell of 0 passes, being a valid count.
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            if (me.data[i][j] < 0.0)
                return Melder_error("All matrix entries should be positive!");
    auto thee = Confusion_create(me.numberOfRows, me.numberOfColumns);
    if (!thee)
        return nullptr;
    thee->data = me.data;
    thee->rowLabels = me.rowLabels;
    thee->columnLabels = me.columnLabels;
    return thee;
}

Owned<Confusion> ClassificationTable_to_Confusion(const ClassificationTable &me) {
    auto stimuli = TableOfReal_to_CategoriesRow(me);
    auto responses = ClassificationTable_to_Categories(me);
    if (!stimuli || !responses)
        return nullptr;
    if (stimuli->size() != responses->size())
        return Melder_error("ClassificationTable_to_Confusion: every row and every column needs a label.");
    return Categories_to_Confusion(*stimuli, *responses);
}

Owned<TableOfReal> Confusion_to_TableOfReal_marginals(const Confusion &me) {
    // The sums are built up inside the new table itself, which relies on its cells starting at 0.
    // Cells 1, 2 / 3, 4 give row sums 3 and 7, column sums 4 and 6, and 10 in the corner.
    auto thee = TableOfReal_create(me.numberOfRows + 1, me.numberOfColumns + 1);
    if (!thee)
        return nullptr;
    double total = 0.0;
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++) {
            const double x = me.data[i][j];
            thee->data[i][j] = x;
            thee->data[i][me.numberOfColumns + 1] += x;
            thee->data[me.numberOfRows + 1][j] += x;
            total += x;
        }
    thee->data[me.numberOfRows + 1][me.numberOfColumns + 1] = total;
    // Only the original rows and columns get labels here; the extra row and column are left as
    // they were created.
    for (long i = 1; i <= me.numberOfRows; i++)
        thee->rowLabels[i] = me.rowLabels[i];
    for (long j = 1; j <= me.numberOfColumns; j++)
        thee->columnLabels[j] = me.columnLabels[j];
    return thee;
}

Owned<Matrix> Confusion_difference(const Confusion &me, const Confusion &thee) {
    if (me.numberOfRows != thee.numberOfRows || me.numberOfColumns != thee.numberOfColumns)
        return Melder_error("Confusion_difference: dimensions not equal.");
    // Columns run along x and rows along y. Cell (i, j) is centred at x = j, y = i and is 1 wide,
    // so 3 columns span 0.5 to 3.5.
    auto him = Matrix_create(0.5, me.numberOfColumns + 0.5, me.numberOfColumns, 1.0, 1.0, 0.5, me.numberOfRows + 0.5,
                             me.numberOfRows, 1.0, 1.0);
    if (!him)
        return nullptr;
    // The cells of a Matrix are written in single precision: the subtraction is done in double
    // first, and a difference beyond 2^24 may be rounded.
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            him->z[i][j] = static_cast<float>(me.data[i][j] - thee.data[i][j]);
    return him;
}

void Confusion_getFractionCorrect(const Confusion &me, double &fraction, long &numberOfCorrect) {
    // Set before the label checks, so that an early return leaves both results at their "no
    // answer" values.
    fraction = NUMundefined;
    numberOfCorrect = -1;
    for (long i = 1; i <= me.numberOfRows; i++)
        if (!present(me.rowLabels[i]))
            return;
    for (long j = 1; j <= me.numberOfColumns; j++)
        if (!present(me.columnLabels[j]))
            return;
    double total = 0.0, correct = 0.0;
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++) {
            // Correctness goes by label text and not by the diagonal, so rows and columns may
            // differ in number and order: row "b" matches column "b" wherever that column stands.
            total += me.data[i][j];
            if (*me.rowLabels[i] == *me.columnLabels[j])
                correct += me.data[i][j];
        }
    // Infinite cells give no fraction and no count.
    if (total > 0.0 && std::isfinite(correct / total))
        fraction = correct / total;
    // Separate from the fraction: a labelled table with only zero cells gives a count of 0 while
    // its fraction stays undefined.
    numberOfCorrect = std::isfinite(correct) ? NUMtruncate(correct) : -1;
}

// Works from one pass that collects row sums, column sums and the total; each entropy is then a
// sum of the same term over those sums or over the cells. Counts 2, 0 / 0, 2 give 1 bit for h, hx
// and hy and a dependency of 1; counts 1, 1 / 1, 1 give h = 2 and a dependency of 0.
TableEntropies TableOfReal_getEntropies(const TableOfReal &me) {
    TableEntropies e;
    // One element longer than needed, so that the sums can be indexed from 1 like the table.
    std::vector<double> rowSum(static_cast<size_t>(me.numberOfRows + 1), 0.0),
        columnSum(static_cast<size_t>(me.numberOfColumns + 1), 0.0);
    double total = 0.0;
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++) {
            rowSum[static_cast<size_t>(i)] += me.data[i][j];
            columnSum[static_cast<size_t>(j)] += me.data[i][j];
            total += me.data[i][j];
        }
    // Written as a negation so that an undefined total also ends here, with all results 0.
    if (!(total > 0.0))
        return e;
    // A count of 0 has to be skipped, because 0 * log(0) is not a number. A count of 1 in a total
    // of 4 has p = 0.25 and adds 0.5.
    auto term = [total](double count) {
        if (!(count > 0.0))
            return 0.0;
        const double p = count / total;
        return -p * std::log(p) * log2e;
    };
    for (long i = 1; i <= me.numberOfRows; i++)
        e.hy += term(rowSum[static_cast<size_t>(i)]);
    for (long j = 1; j <= me.numberOfColumns; j++)
        e.hx += term(columnSum[static_cast<size_t>(j)]);
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            e.h += term(me.data[i][j]);
    // The entropy of one variable given the other is the joint entropy minus that of the given
    // one.
    e.hygx = e.h - e.hx;
    e.hxgy = e.h - e.hy;
    // The tiny addend keeps the division defined when a variable has no entropy, as with a single
    // row: 0 / 1e-30 gives 0 instead of an undefined value. It is far too small to change other
    // results.
    e.uygx = (e.hy - e.hygx) / (e.hy + 1e-30);
    e.uxgy = (e.hx - e.hxgy) / (e.hx + 1e-30);
    e.uxy = 2.0 * (e.hx + e.hy - e.h) / (e.hx + e.hy + 1e-30);
    return e;
}

Owned<Confusion> Confusion_condense(const Confusion &me, std::string_view search, std::string_view replace,
                                    long maximumNumberOfReplaces, bool isRegexp) {
    // Each label is dereferenced further on to serve as a map key, so a single absent one ends the
    // operation here.
    for (long i = 1; i <= me.numberOfRows; i++)
        if (!me.rowLabels[i])
            return Melder_error("Confusion_condense: no row or column labels.");
    for (long j = 1; j <= me.numberOfColumns; j++)
        if (!me.columnLabels[j])
            return Melder_error("Confusion_condense: no row or column labels.");
    long numberOfMatches = 0, numberOfStringMatches = 0;
    auto rowLabels = NUMstrings_replace(me.rowLabels.view(), search, replace, maximumNumberOfReplaces, numberOfMatches,
                                        numberOfStringMatches, isRegexp);
    if (!rowLabels)
        return nullptr;
    auto columnLabels = NUMstrings_replace(me.columnLabels.view(), search, replace, maximumNumberOfReplaces,
                                           numberOfMatches, numberOfStringMatches, isRegexp);
    if (!columnLabels)
        return nullptr;
    // The maps hold each changed label once, in ascending byte order. Their sizes fix the
    // dimensions of the new table, so they must be filled before it is created; the zeros are
    // placeholders for the row and column numbers.
    std::map<std::string, long> rowOf, columnOf;
    for (long i = 1; i <= me.numberOfRows; i++)
        rowOf[*(*rowLabels)[i]] = 0;
    for (long j = 1; j <= me.numberOfColumns; j++)
        columnOf[*(*columnLabels)[j]] = 0;
    auto thee = Confusion_create(static_cast<long>(rowOf.size()), static_cast<long>(columnOf.size()));
    if (!thee)
        return nullptr;
    long k = 0;
    // The reference writes the number back into the map, where the summing loop looks it up.
    for (auto &[label, row] : rowOf) {
        row = ++k;
        thee->rowLabels[row] = label;
    }
    k = 0;
    for (auto &[label, column] : columnOf) {
        column = ++k;
        thee->columnLabels[column] = label;
    }
    // Adding instead of assigning is what merges rows and columns: if "a1" and "a2" both became
    // "a", their cells 3 and 4 in one column end up as 7.
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            thee->data[rowOf[*(*rowLabels)[i]]][columnOf[*(*columnLabels)[j]]] += me.data[i][j];
    return thee;
}
