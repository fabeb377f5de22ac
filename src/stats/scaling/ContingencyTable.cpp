/*
 * Checks tables of counts, measures how strongly their two variables depend on each other, and
 * places both sets of categories as points in one space. Apart from the entropies, the measures
 * rest on the row and column sums that marginsOf gathers: chi-square is built from them, and its
 * probability, Cramér's statistic and the contingency coefficient are built from chi-square.
 * Nothing is cached, so each measure goes through the cells again. Correspondence analysis
 * decomposes the same deviations from independence that chi-square squares and sums.
 */
#include "stats/scaling/ContingencyTable.h"

#include "stats/decomposition/SVD.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/num/Distributions.h"

#include <algorithm>
#include <cmath>
#include <vector>

constinit const ClassRecord classContingencyTable = ClassRecord::of<ContingencyTable, TableOfReal>();

bool ContingencyTable::isConsistent() const {
    if (!TableOfReal::isConsistent())
        return false;
    // The condition is a negated conjunction so that a NaN, which fails the comparison with 0, is
    // refused along with negative and infinite cells. A cell of 0 is allowed.
    for (const double x : data.cells())
        if (!(x >= 0.0 && std::isfinite(x)))
            return Melder_error("A ContingencyTable holds counts that are not negative.");
    return true;
}

void ContingencyTable::info() const {
    const TableEntropies e = ContingencyTable_entropies(*this);
    const ChiSquare test = ContingencyTable_chisq(*this);
    std::string text = Melder_format("Number of rows: {}\nNumber of columns: {}\n\nEntropies (y is row variable):\n",
                                     numberOfRows, numberOfColumns);
    text += Melder_format("{:.17g} :total\n{:.17g} :y\n{:.17g} :x\n{:.17g} :y given x\n{:.17g} :x given y\n", e.h, e.hy,
                          e.hx, e.hygx, e.hxgy);
    text += Melder_format("{:.17g} :dependency of y on x\n{:.17g} :dependency of x on y\n{:.17g} :symmetrical "
                          "dependency\n\n",
                          e.uygx, e.uxgy, e.uxy);
    text += Melder_format("{:.17g} :chi squared\n{} :degrees of freedom\n{:.17g} : probability", test.chisq,
                          test.degreesOfFreedom, ContingencyTable_chisqProbability(*this));
    Melder_informationText(text);
}

Owned<ContingencyTable> ContingencyTable_create(long numberOfRows, long numberOfColumns) {
    auto me = Thing_new<ContingencyTable>();
    if (!TableOfReal_init(*me, numberOfRows, numberOfColumns))
        return nullptr;
    return me;
}

Owned<ContingencyTable> TableOfReal_to_ContingencyTable(const TableOfReal &me) {
    if (!TableOfReal_checkPositive(me))
        return nullptr;
    return TableOfReal_copyAs<ContingencyTable>(me);
}

Owned<ContingencyTable> Confusion_to_ContingencyTable(const Confusion &me) {
    return TableOfReal_to_ContingencyTable(me);
}

TableEntropies ContingencyTable_entropies(const ContingencyTable &me) {
    return TableOfReal_getEntropies(me);
}

namespace {

// The sums are indexed from 1 like the cells of the table, so each vector has one element more
// than there are rows or columns.
struct Margins {
    std::vector<double> rows, columns;  ///< [0] unused
    double total = 0.0;
    long nonzeroRows = 0, nonzeroColumns = 0;
};

Margins marginsOf(const TableOfReal &me) {
    Margins m;
    m.rows.assign(static_cast<size_t>(me.numberOfRows + 1), 0.0);
    m.columns.assign(static_cast<size_t>(me.numberOfColumns + 1), 0.0);
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++) {
            m.rows[static_cast<size_t>(i)] += me.data[i][j];
            m.columns[static_cast<size_t>(j)] += me.data[i][j];
            m.total += me.data[i][j];
        }
    // The comparison adds 0 or 1. As counts are not negative, a sum is 0 only when its whole row
    // or column is 0, and positive and negative cells cannot cancel.
    for (long i = 1; i <= me.numberOfRows; i++)
        m.nonzeroRows += m.rows[static_cast<size_t>(i)] != 0.0;
    for (long j = 1; j <= me.numberOfColumns; j++)
        m.nonzeroColumns += m.columns[static_cast<size_t>(j)] != 0.0;
    return m;
}

// Recognises the result that ContingencyTable_chisq leaves untouched for a table of zeros. Both
// coefficients below would otherwise divide 0 by 0 there, because the total is 0 as well.
bool testIsEmpty(const ChiSquare &test) {
    return test.chisq == 0.0 && test.degreesOfFreedom == 0;
}

}  // namespace

ChiSquare ContingencyTable_chisq(const ContingencyTable &me) {
    const Margins m = marginsOf(me);
    ChiSquare test;
    if (m.nonzeroRows == 0 || m.nonzeroColumns == 0)
        return test;
    // Empty rows and columns take no part: a 3 x 3 table with one empty column has (2 − 1) × (3 −
    // 1) = 2 degrees of freedom, not 4.
    test.degreesOfFreedom = (m.nonzeroColumns - 1) * (m.nonzeroRows - 1);
    for (long i = 1; i <= me.numberOfRows; i++) {
        const double rowSum = m.rows[static_cast<size_t>(i)];
        if (rowSum == 0.0)
            continue;
        for (long j = 1; j <= me.numberOfColumns; j++) {
            const double columnSum = m.columns[static_cast<size_t>(j)];
            // An empty column has an expected count of 0, so its cells would each add 0 / 0 and
            // turn the whole sum into NaN. Empty rows are skipped above for the same reason.
            if (columnSum == 0.0)
                continue;
            // For the table 10 0 / 0 10 each expected count is 10 × 10 / 20 = 5 and each deviation
            // is 5 or −5, so the four cells add 5 each and chi-square is 20 with 1 degree of
            // freedom.
            const double expected = rowSum * columnSum / m.total, deviation = me.data[i][j] - expected;
            test.chisq += deviation * deviation / expected;
        }
    }
    return test;
}

double ContingencyTable_chisqProbability(const ContingencyTable &me) {
    const ChiSquare test = ContingencyTable_chisq(me);
    if (testIsEmpty(test))
        return 0.0;
    return NUMchiSquareQ(test.chisq, test.degreesOfFreedom);
}

double ContingencyTable_cramersStatistic(const ContingencyTable &me) {
    // With a single row or column the factor min − 1 below is 0, so this case has to leave before
    // the division.
    if (me.numberOfRows == 1 || me.numberOfColumns == 1)
        return 0.0;
    const ChiSquare test = ContingencyTable_chisq(me);
    if (testIsEmpty(test))
        return 0.0;
    const double total = marginsOf(me).total;
    // The table 10 0 / 0 10 gives √(20 / (20 × 1)) = 1, complete dependence.
    return std::sqrt(test.chisq / (total * static_cast<double>(std::min(me.numberOfRows, me.numberOfColumns) - 1)));
}

double ContingencyTable_contingencyCoefficient(const ContingencyTable &me) {
    const ChiSquare test = ContingencyTable_chisq(me);
    if (testIsEmpty(test))
        return 0.0;
    // The total in the denominator keeps the result below 1 even for complete dependence: 10 0 / 0
    // 10 gives √(20 / 40), about 0.71.
    return std::sqrt(test.chisq / (test.chisq + marginsOf(me).total));
}

Owned<Configuration> ContingencyTable_to_Configuration_ca(const ContingencyTable &me, long numberOfDimensions,
                                                          CorrespondenceScaling scaling) {
    const long nr = me.numberOfRows, nc = me.numberOfColumns;
    // Taking out the expected counts leaves a matrix of rank at most min(nr, nc) − 1, so there is
    // nothing to show in further dimensions. A 4 x 3 table allows 1 or 2.
    if (numberOfDimensions < 1 || numberOfDimensions >= std::min(nr, nc))
        return Melder_error("ContingencyTable_to_Configuration_ca: Dimension too high.");
    if (static_cast<int>(scaling) < 1 || static_cast<int>(scaling) > 3)
        return Melder_error("ContingencyTable_to_Configuration_ca: scaling {} does not exist.",
                            static_cast<int>(scaling));
    const Margins m = marginsOf(me);
    // The square roots of all row and column sums are divisors further on, so an empty row or
    // column is refused here, whereas chi-square merely skips it.
    for (long i = 1; i <= nr; i++)
        if (!(m.rows[static_cast<size_t>(i)] > 0.0))
            return Melder_error("ContingencyTable_to_Configuration_ca: Empty row ({}).", i);
    for (long j = 1; j <= nc; j++)
        if (!(m.columns[static_cast<size_t>(j)] > 0.0))
            return Melder_error("ContingencyTable_to_Configuration_ca: Empty column ({}).", j);
    Array2D<double> h(nr, nc);
    for (long i = 1; i <= nr; i++)
        for (long j = 1; j <= nc; j++) {
            // The element becomes (count − expected) / √(row sum × column sum), so the squares of
            // all elements add up to chi-square / N. For 10 0 / 0 10 the elements are 0.5 and
            // −0.5, and their squares add up to 1 = 20 / 20.
            const double rc = std::sqrt(m.rows[static_cast<size_t>(i)] * m.columns[static_cast<size_t>(j)]);
            h[i][j] = me.data[i][j] / rc - rc / m.total;
        }
    auto svd = SVD_createFromMatrix(h);
    if (!svd)
        return nullptr;
    (void)SVD_zeroSmallSingularValues(*svd, 0.0);
    auto thee = Configuration_create(nr + nc, numberOfDimensions);
    if (!thee)
        return nullptr;
    const double g = std::sqrt(m.total);
    for (long k = 1; k <= numberOfDimensions; k++) {
        const double d = svd->d[k];
        using enum CorrespondenceScaling;
        // The singular value goes to the points that are to lie in the centre of the others. With
        // d on the rows, each row point is the mean of the column points weighted by the counts in
        // that row; the symmetric scaling gives √d to both sides, so neither set is exactly the
        // centre of the other.
        const double rowFactor = scaling == rowPointsInCentreOfColumnPoints   ? g * d
                                 : scaling == columnPointsInCentreOfRowPoints ? g
                                                                              : g * std::sqrt(d);
        const double columnFactor = scaling == rowPointsInCentreOfColumnPoints   ? g
                                    : scaling == columnPointsInCentreOfRowPoints ? g * d
                                                                                 : g * std::sqrt(d);
        for (long i = 1; i <= nr; i++)
            thee->data[i][k] = rowFactor * svd->u[i][k] / std::sqrt(m.rows[static_cast<size_t>(i)]);
        // The column points follow the row points, from row nr + 1 on; the labels below keep to
        // the same order.
        for (long j = 1; j <= nc; j++)
            thee->data[nr + j][k] = columnFactor * svd->v[j][k] / std::sqrt(m.columns[static_cast<size_t>(j)]);
    }
    for (long k = 1; k <= numberOfDimensions; k++)
        TableOfReal_setColumnLabel(*thee, k, Melder_format("{}", k));
    for (long i = 1; i <= nr; i++)
        TableOfReal_setRowLabel(*thee, i, me.rowLabels[i]);
    for (long j = 1; j <= nc; j++)
        TableOfReal_setRowLabel(*thee, nr + j, me.columnLabels[j]);
    return thee;
}
