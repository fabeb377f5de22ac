/*
 * Centres, scales, averages and measures matrices and vectors through views, so the in-place
 * functions change the caller's own cells. Blocks keep their own row and column indices, which is
 * why loops start at lo and cells of a second array are found by their offset from lo. Column
 * functions either walk down a column or, for the means, go row by row and collect all columns at
 * once. Guards for empty or all-zero input come before the divisions they protect.
 */
#include "sys/num/Matrices.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/MachineParameters.h"

#include <algorithm>

namespace {

template <class T>
NUMextrema extremaOf(ArrayView<const T> v) {
    // Must come first, since the search starts from the first element.
    if (v.empty())
        return {NUMundefined, NUMundefined};
    double min = v[v.lo()], max = min;
    for (const T element : v) {
        // Elements are compared as doubles; a long beyond 2^53 may be rounded here.
        const double value = element;
        if (value < min)
            min = value;
        if (value > max)
            max = value;
    }
    return {min, max};
}

/// The mean and the z-scores of the n values at first, first + stride, ...
void standardize(double *first, long n, long stride) {
    // The callers make sure that n is at least 2, as the variance is divided by n - 1. The stride
    // is the distance in cells between neighbouring values: 1 along a row, the block's stride down
    // a column.
    double sum = 0.0;
    for (long i = 0; i < n; i++)
        sum += first[i * stride];
    const double mean = sum / n;
    // In exact arithmetic ep would be 0; what it holds is the rounding error of the mean, whose
    // effect on ss is taken off below.
    double ep = 0.0, ss = 0.0;
    for (long i = 0; i < n; i++) {
        const double d = first[i * stride] - mean;
        ep += d;
        ss += d * d;
    }
    if (mean != 0.0)
        for (long i = 0; i < n; i++)
            first[i * stride] -= mean;
    // The corrected sum, not ss, decides: a constant line can leave an ss of rounding errors and a corrected sum of 0.
    const double corrected = ss - ep * ep / n;
    if (corrected > 0.0) {
        // For 1, 2, 3 the mean is 2, ss is 2 and sd is √(2 / 2) = 1, which gives -1, 0, 1.
        const double sd = std::sqrt(corrected / (n - 1));
        for (long i = 0; i < n; i++)
            first[i * stride] /= sd;
    }
}

}  // namespace

void NUMcentreRows_d(Array2DView<double> block) {
    const long numberOfColumns = block.numberOfColumns();
    // Without columns the mean would be 0 / 0.
    if (numberOfColumns < 1)
        return;
    for (long row = block.rows().lo; row <= block.rows().hi; row++) {
        double sum = 0.0;
        for (const double value : block[row])
            sum += value;
        const double mean = sum / numberOfColumns;
        for (double &value : block[row])
            value -= mean;
    }
}

void NUMcolumnMeans_d(Array2DView<const double> block, ArrayView<double> means) {
    const IndexRange rows = block.rows(), columns = block.columns();
    Melder_assert(means.size() == columns.size());
    // The sums are built up in means itself, so it has to start at zero; this also gives the zeros
    // for a block without rows.
    std::fill(means.begin(), means.end(), 0.0);
    if (rows.empty())
        return;
    // Row after row, as the cells lie, and still each column's sum in the order of the rows.
    for (long row = rows.lo; row <= rows.hi; row++) {
        // Columns and means are matched by offset: for columns 3..5 and means 1..3, column 4 adds
        // to means[2].
        const auto cells = block[row];
        for (long column = columns.lo; column <= columns.hi; column++)
            means[means.lo() + (column - columns.lo)] += cells[column];
    }
    for (double &mean : means)
        mean /= rows.size();
}

void NUMcentreColumns_d(Array2DView<double> block, ArrayView<double> centres) {
    const IndexRange rows = block.rows(), columns = block.columns();
    // On a block without rows centres is left untouched.
    if (rows.empty())
        return;
    // A separate array, as centres may be absent. All means are known before any cell changes.
    Array<double> means(columns.size());
    NUMcolumnMeans_d(block, means);
    for (long row = rows.lo; row <= rows.hi; row++) {
        auto cells = block[row];
        for (long column = columns.lo; column <= columns.hi; column++)
            cells[column] -= means[1 + (column - columns.lo)];
    }
    // Copies one element per column without a size check, so centres must have room for them all.
    if (!centres.empty())
        std::copy(means.begin(), means.end(), centres.begin());
}

void NUMdoubleCentre_d(Array2DView<double> block) {
    // Centring the columns does not spoil the rows: once each row sums to 0, so do the column
    // means. The rows 1 2 and 3 6 become -0.5 0.5 and -1.5 1.5, then, with column means -1 and 1,
    // 0.5 -0.5 and -0.5 0.5.
    NUMcentreRows_d(block);
    NUMcentreColumns_d(block);
}

void NUMnormalizeColumns_d(Array2DView<double> m, double norm) {
    Melder_assert(norm > 0);
    const IndexRange rows = m.rows();
    for (long column = m.columns().lo; column <= m.columns().hi; column++) {
        double s = 0.0;
        for (long row = rows.lo; row <= rows.hi; row++)
            s += m[row][column] * m[row][column];
        // A zero column would get an infinite factor, and 0 times infinity is NaN.
        if (s <= 0.0)
            continue;
        // The square root is needed because the factor enters the sum squared: for 3, 4 and norm
        // 1, s is 25 and the factor 0.2, giving 0.6, 0.8.
        const double factor = std::sqrt(norm / s);
        for (long row = rows.lo; row <= rows.hi; row++)
            m[row][column] *= factor;
    }
}

void NUMnormalizeRows_d(Array2DView<double> m, double norm) {
    Melder_assert(norm > 0);
    for (long row = m.rows().lo; row <= m.rows().hi; row++) {
        double s = 0.0;
        for (const double value : m[row])
            s += value * value;
        if (s <= 0.0)
            continue;
        const double factor = std::sqrt(norm / s);
        for (double &value : m[row])
            value *= factor;
    }
}

void NUMnormalize_d(Array2DView<double> m, double norm) {
    Melder_assert(norm > 0);
    double s = 0.0;
    for (long row = m.rows().lo; row <= m.rows().hi; row++)
        for (const double value : m[row])
            s += value * value;
    // One sum serves the whole matrix, so the ratios between rows and between columns are kept.
    if (s <= 0.0)
        return;
    const double factor = std::sqrt(norm / s);
    for (long row = m.rows().lo; row <= m.rows().hi; row++)
        for (double &value : m[row])
            value *= factor;
}

void NUMstandardizeColumns(Array2DView<double> block) {
    const long n = block.numberOfRows();
    if (n <= 1)
        return;
    // Passes the address of the column's first cell; stepping by the stride then reaches the same
    // column in each next row.
    for (long column = block.columns().lo; column <= block.columns().hi; column++)
        standardize(&block[block.rows().lo][column], n, block.stride());
}

void NUMstandardizeRows(Array2DView<double> block) {
    const long n = block.numberOfColumns();
    if (n <= 1)
        return;
    for (long row = block.rows().lo; row <= block.rows().hi; row++)
        standardize(block[row].data(), n, 1);
}

void NUMaverageColumns(Array2DView<double> block) {
    const IndexRange rows = block.rows();
    if (rows.size() <= 1)
        return;
    for (long column = block.columns().lo; column <= block.columns().hi; column++) {
        double sum = 0.0;
        for (long row = rows.lo; row <= rows.hi; row++)
            sum += block[row][column];
        // The sum is complete before the first cell is overwritten.
        const double mean = sum / rows.size();
        for (long row = rows.lo; row <= rows.hi; row++)
            block[row][column] = mean;
    }
}

double NUMdvector_normalize1(ArrayView<double> v) {
    double sum = 0.0;
    for (const double value : v)
        sum += std::fabs(value);
    // Signs survive: 1, -3 has sum 4 and becomes 0.25, -0.75. An empty or all-zero vector stays
    // and gives 0.
    if (sum > 0.0)
        for (double &value : v)
            value /= sum;
    return sum;
}

void NUMfvector_clip(ArrayView<float> v, double min, double max) {
    // The comparison is made in double, the stored bound is rounded to float. A NaN fails both
    // tests and stays.
    for (float &value : v) {
        if (value < min)
            value = static_cast<float>(min);
        else if (value > max)
            value = static_cast<float>(max);
    }
}

Array2D<double> NUMdmatrix_transpose(Array2DView<const double> m) {
    const long numberOfRows = m.numberOfRows(), numberOfColumns = m.numberOfColumns();
    Array2D<double> transpose(numberOfColumns, numberOfRows);
    for (long i = 1; i <= numberOfRows; i++) {
        // The result counts from 1, while m is read relative to its own first row and column.
        const ArrayView<const double> row = m[m.rows().lo + i - 1];
        for (long j = 1; j <= numberOfColumns; j++)
            transpose[j][i] = row[row.lo() + j - 1];
    }
    return transpose;
}

double NUMtrace(Array2DView<const double> m) {
    const long n = m.numberOfRows();
    Melder_assert(m.numberOfColumns() == n);
    double trace = 0.0;
    // The diagonal starts at the block's own first cell: for rows 2..4 and columns 5..7 it is
    // [2][5], [3][6], [4][7].
    for (long k = 0; k < n; k++)
        trace += m[m.rows().lo + k][m.columns().lo + k];
    return trace;
}

double NUMtrace2(Array2DView<const double> a, Array2DView<const double> b) {
    const long n = a.numberOfRows();
    Melder_assert(a.numberOfColumns() == n && b.numberOfRows() == n && b.numberOfColumns() == n);
    double trace = 0.0;
    // Only the diagonal of the product is summed, so n² multiplications do instead of n³.
    for (long i = 0; i < n; i++)
        for (long j = 0; j < n; j++)
            trace += a[a.rows().lo + i][a.columns().lo + j] * b[b.rows().lo + j][b.columns().lo + i];
    return trace;
}

double NUMfrobeniusNorm(Array2DView<const double> m) {
    // Throughout, scale² · ssq is the sum of squares so far and scale the largest absolute value.
    // For 3, 4: first scale 3, ssq 1; then ratio 0.75, ssq 1.5625, scale 4; the result is 4 · 1.25
    // = 5.
    double scale = 0.0, ssq = 1.0;
    for (long row = m.rows().lo; row <= m.rows().hi; row++)
        for (const double value : m[row]) {
            // A leading zero would otherwise give 0 / 0 below, as scale is still 0.
            if (value == 0.0)
                continue;
            const double absolute = std::fabs(value);
            if (scale < absolute) {
                const double ratio = scale / absolute;
                // A new largest value: the old sum is re-expressed in the new scale, and the value
                // itself counts as 1.
                ssq = 1.0 + ssq * ratio * ratio;
                scale = absolute;
            } else {
                const double ratio = absolute / scale;
                ssq += ratio * ratio;
            }
        }
    return scale * std::sqrt(ssq);
}

NUMextrema NUMdmatrix_extrema(Array2DView<const double> block) {
    if (block.rows().empty() || block.columns().empty())
        return {NUMundefined, NUMundefined};
    // The first row supplies the starting values, so the loop begins at the second.
    NUMextrema extrema = extremaOf(block[block.rows().lo]);
    for (long row = block.rows().lo + 1; row <= block.rows().hi; row++) {
        const NUMextrema ofRow = extremaOf(block[row]);
        if (ofRow.min < extrema.min)
            extrema.min = ofRow.min;
        if (ofRow.max > extrema.max)
            extrema.max = ofRow.max;
    }
    return extrema;
}

NUMextrema NUMdvector_extrema(ArrayView<const double> v) {
    return extremaOf(v);
}

NUMextrema NUMfvector_extrema(ArrayView<const float> v) {
    return extremaOf(v);
}

NUMextrema NUMlvector_extrema(ArrayView<const long> v) {
    return extremaOf(v);
}

bool NUMdmatrix_hasInfinities(Array2DView<const double> block) {
    // Needed before the extrema are asked for: those of an empty block are undefined, and the
    // undefined value would count as infinite.
    if (block.rows().empty() || block.columns().empty())
        return false;
    const double rmax = NUMmachineParameters().rmax;
    const NUMextrema extrema = NUMdmatrix_extrema(block);
    return extrema.max >= rmax || extrema.min <= -rmax;
}
