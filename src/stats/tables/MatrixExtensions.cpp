/*
 * Computes with the cells of a sampled matrix, draws them, and moves the points of a polygon in
 * place. The matrix computations either overwrite the cells or return a new matrix owned by the
 * caller. The drawing functions share one course: settle the ranges, replacing empty ones by the
 * domain or by the extremes of the data, set the inner viewport and the window, draw, restore the
 * outer viewport, and only then add any garnish. The small helpers at the top serve to settle
 * those ranges. Rows, columns and points count from 1.
 */
#include "stats/tables/MatrixExtensions.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/SolveEquation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

/// The x and y ranges, empty ones replaced by the domains, and the columns and rows in them.
struct Block {
    long ixmin = 0, ixmax = 0, iymin = 0, iymax = 0;
    // Both ranges are inclusive, so equal ends still hold one column or row.
    bool isEmpty() const { return ixmax < ixmin || iymax < iymin; }
};
// Writes the domain back into the caller's variables where a range was empty, so the caller goes
// on with the range in use.
Block findBlock(const Matrix &me, double &xmin, double &xmax, double &ymin, double &ymax) {
    if (xmax <= xmin) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
    if (ymax <= ymin) {
        ymin = me.ymin;
        ymax = me.ymax;
    }
    Block block;
    // A window that catches no column or no row gives the block 1..0 by 1..0, which `isEmpty`
    // recognizes and over which a loop would run zero times.
    if (Matrix_windowToColumnRange(me, xmin, xmax, block.ixmin, block.ixmax) == 0 ||
        Matrix_windowToRowRange(me, ymin, ymax, block.iymin, block.iymax) == 0)
        return Block{1, 0, 1, 0};
    return block;
}

/// The extremes of a column, for an automatic range.
std::pair<double, double> columnExtremes(const Matrix &me, long column) {
    // Starts from row 1, so the matrix must have at least one row. It looks at the whole column,
    // whatever y range is being drawn.
    double minimum = me.z[1][column], maximum = minimum;
    for (long i = 2; i <= me.ny; i++) {
        minimum = std::min(minimum, static_cast<double>(me.z[i][column]));
        maximum = std::max(maximum, static_cast<double>(me.z[i][column]));
    }
    return {minimum, maximum};
}

// Keeps a window from having zero width when the values are equal: 3..3 with `by` 0.5 becomes
// 2.5..3.5.
void widenIfEmpty(double &minimum, double &maximum, double by) {
    if (maximum == minimum) {
        minimum -= by;
        maximum += by;
    }
}

}  // namespace

bool Matrix_scale(Matrix &me, MatrixScaling how) {
    // An enum class can hold a number outside its enumerators through a cast, so the code is
    // checked before a cell is touched.
    if (static_cast<int>(how) < 1 || static_cast<int>(how) > 3)
        return Melder_error("Matrix_scale: Unsupported scale type {}.", static_cast<int>(how));
    bool someUnscaled = false;
    // Works on one inclusive block, so that the three ways of scaling differ just in the blocks
    // they pass. A row 2, -4, 1 has extremum 4 and becomes 0.5, -1, 0.25: signs are kept.
    auto scaleBlock = [&](long rowFrom, long rowTo, long columnFrom, long columnTo) {
        double extremum = 0.0;
        for (long i = rowFrom; i <= rowTo; i++)
            for (long j = columnFrom; j <= columnTo; j++)
                extremum = std::max(extremum, std::abs(static_cast<double>(me.z[i][j])));
        // Dividing by 0 is avoided here. The flag gathers such blocks, so that many zero rows
        // still lead to a single warning after the loops.
        if (extremum == 0.0) {
            someUnscaled = true;
            return;
        }
        for (long i = rowFrom; i <= rowTo; i++)
            for (long j = columnFrom; j <= columnTo; j++)
                me.z[i][j] = static_cast<float>(me.z[i][j] / extremum);
    };
    if (how == MatrixScaling::whole)
        scaleBlock(1, me.ny, 1, me.nx);
    else if (how == MatrixScaling::perRow)
        for (long i = 1; i <= me.ny; i++)
            scaleBlock(i, i, 1, me.nx);
    else
        for (long j = 1; j <= me.nx; j++)
            scaleBlock(1, me.ny, j, j);
    if (someUnscaled)
        Melder_warning("Matrix_scale: extremum == 0, (part of) matrix unscaled.");
    return true;
}

Owned<Matrix> Matrix_transpose(const Matrix &me) {
    // The y sampling of the source is passed where x is expected and the other way round, so a
    // cell keeps its coordinates with the axes exchanged.
    auto thee = Matrix_create(me.ymin, me.ymax, me.ny, me.dy, me.y1, me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.ny; i++)
        for (long j = 1; j <= me.nx; j++)
            thee->z[j][i] = me.z[i][j];
    return thee;
}

Owned<Matrix> Matrix_solveEquation(const Matrix &me, double tolerance) {
    const long numberOfUnknowns = me.nx - 1, numberOfEquations = me.ny;
    if (numberOfUnknowns < 1)
        return Melder_error("Matrix_solveEquation: there must be at least 2 columns in the matrix.");
    // This is a warning and not a failure: the solver still runs and one solution is returned.
    if (numberOfEquations < numberOfUnknowns)
        Melder_warning("Matrix_solveEquation: solution is not unique (fewer equations than unknowns).");
    Array2D<double> a;
    Array<double> b, x;
    if (!a.allocate(numberOfEquations, numberOfUnknowns) || !b.allocate(1, numberOfEquations) ||
        !x.allocate(1, numberOfUnknowns))
        return nullptr;
    // Splits the row into coefficients and right-hand side, copied to double so that the solver
    // works on its own arrays and the matrix stays as it was.
    for (long i = 1; i <= numberOfEquations; i++) {
        for (long j = 1; j <= numberOfUnknowns; j++)
            a[i][j] = me.z[i][j];
        b[i] = me.z[i][me.nx];
    }
    // For example, 10 equations give a tolerance of 2.2e-15.
    if (tolerance == 0.0)
        tolerance = numberOfEquations * 2.2e-16;
    if (!NUMsolveEquation_d(a.view(), b.view(), tolerance, x.view()))
        return nullptr;
    // The domain 0.5..n + 0.5 with step 1 and first centre 1 puts unknown j at x = j.
    auto thee = Matrix_create(0.5, numberOfUnknowns + 0.5, numberOfUnknowns, 1.0, 1.0, 0.5, 1.5, 1, 1.0, 1.0);
    if (!thee)
        return nullptr;
    for (long j = 1; j <= numberOfUnknowns; j++)
        thee->z[1][j] = static_cast<float>(x[j]);
    return thee;
}

void Matrix_scatterPlot(const Matrix &me, Graphics &g, long xColumn, long yColumn, double xmin, double xmax,
                        double ymin, double ymax, double markSize_mm, std::string_view mark, bool garnish) {
    // The sign tells the direction of the axis and the absolute value the column: -3 is column 3
    // with its axis reversed. Column 0 is rejected by the next test.
    const long ix = std::abs(xColumn), iy = std::abs(yColumn);
    if (ix < 1 || ix > me.nx || iy < 1 || iy > me.nx || me.ny < 1)
        return;
    if (xmax <= xmin) {
        std::tie(xmin, xmax) = columnExtremes(me, ix);
        widenIfEmpty(xmin, xmax, 0.5);
    }
    if (ymax <= ymin) {
        std::tie(ymin, ymax) = columnExtremes(me, iy);
        widenIfEmpty(ymin, ymax, 0.5);
    }
    Graphics_setInnerViewport(g);
    // Just the window is reversed for a negative column. `xmin` and `xmax` stay in ascending
    // order, which the range test in the loop depends on.
    Graphics_setWindow(g, xColumn < 0 ? xmax : xmin, xColumn < 0 ? xmin : xmax, yColumn < 0 ? ymax : ymin,
                       yColumn < 0 ? ymin : ymax);
    for (long i = 1; i <= me.ny; i++) {
        const double x = me.z[i][ix], y = me.z[i][iy];
        if (x >= xmin && x <= xmax && y >= ymin && y <= ymax)
            Graphics_drawMark(g, x, y, markSize_mm, mark);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish)
        Graphics_garnishWithZeroMarks(g, xmin, xmax, ymin, ymax);
}

bool Matrix_drawDistribution(const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                             double minimum, double maximum, long nBins, double freqMin, double freqMax,
                             bool cumulative, bool garnish) {
    // Checked before the counts are allocated, so that their size is bounded.
    if (nBins > Matrix_maximumNumberOfBins)
        return Melder_error("The number of bins must be at most {}.", Matrix_maximumNumberOfBins);
    if (nBins < 1)
        return true;
    const Block block = findBlock(me, xmin, xmax, ymin, ymax);
    if (block.isEmpty())
        return true;
    // Has to be remembered now, because `minimum` and `maximum` are overwritten below and the
    // binning still needs to know where they came from.
    const bool automaticRange = maximum <= minimum;
    if (automaticRange) {
        Matrix_getExtremaInCells(me, block.ixmin, block.ixmax, block.iymin, block.iymax, minimum, maximum);
        widenIfEmpty(minimum, maximum, 1.0);
    }
    const double binWidth = (maximum - minimum) / nBins;
    // Bins count from 1, so element 0 stays unused.
    std::vector<long> counts(static_cast<size_t>(nBins) + 1, 0);
    long numberOfCounted = 0;
    for (long i = block.iymin; i <= block.iymax; i++)
        for (long j = block.ixmin; j <= block.ixmax; j++) {
            // With a range 0..10 in 5 bins the width is 2, and 3 falls in bin floor(1.5) + 1 = 2.
            // The value 10 would give bin 6, which is why an automatic range needs the exception;
            // in a given range it is left out.
            const double z = me.z[i][j];
            // The largest value of an automatic range lies on the upper edge of the last bin, and belongs in it.
            const long bin = automaticRange && z == maximum ? nBins : NUMfloor((z - minimum) / binWidth) + 1;
            if (bin >= 1 && bin <= nBins) {
                counts[static_cast<size_t>(bin)]++;
                numberOfCounted++;
            }
        }
    if (freqMax <= freqMin) {
        if (cumulative) {
            freqMin = 0.0;
            freqMax = 1.0;
        } else {
            freqMin = freqMax = static_cast<double>(counts[1]);
            for (long i = 2; i <= nBins; i++) {
                freqMin = std::min(freqMin, static_cast<double>(counts[static_cast<size_t>(i)]));
                freqMax = std::max(freqMax, static_cast<double>(counts[static_cast<size_t>(i)]));
            }
            // Equal counts of 4 give 3..5, and equal counts of 0 give 0..1.
            if (freqMax == freqMin) {
                freqMin = std::max(freqMin - 1.0, 0.0);
                freqMax += 1.0;
            }
        }
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, minimum, maximum, freqMin, freqMax);
    double height = 0.0;
    for (long i = 1; i <= nBins; i++) {
        const double count = static_cast<double>(counts[static_cast<size_t>(i)]);
        // The fractions are of the cells that fell in a bin, not of the whole block, so the last
        // cumulative bar reaches 1 apart from rounding. Without counted cells the height stays 0.
        height = cumulative ? height + (numberOfCounted > 0 ? count / numberOfCounted : 0.0) : count;
        // Bars start at `freqMin`, so one that does not rise above it is skipped, and one that
        // rises above `freqMax` is cut off there.
        if (height > freqMin)
            Graphics_rectangle(g, minimum + (i - 1) * binWidth, minimum + i * binWidth, freqMin,
                               std::min(height, freqMax));
    }
    Graphics_restoreOuterViewport(g);
    if (!garnish)
        return true;
    Graphics_drawInnerBox(g);
    Graphics_marksBottom(g, 2, true, true, false);
    Graphics_marksLeft(g, 2, true, true, false);
    if (!cumulative)
        Graphics_textLeft(g, true, "number/bin");
    return true;
}

void Matrix_drawSliceY(const Matrix &me, Graphics &g, double x, double ymin, double ymax, double minimum,
                       double maximum) {
    if (x < me.xmin || x > me.xmax)
        return;
    // A time before the first frame or after the last lies within the domain but beyond the columns.
    const long column = std::clamp(Matrix_getNearestColumnToX(me, x), 1L, me.nx);
    if (ymax <= ymin) {
        ymin = me.ymin;
        ymax = me.ymax;
    }
    long iymin = 0, iymax = 0;
    if (Matrix_windowToRowRange(me, ymin, ymax, iymin, iymax) == 0)
        return;
    if (maximum <= minimum) {
        std::tie(minimum, maximum) = columnExtremes(me, column);
        widenIfEmpty(minimum, maximum, 0.5);
    }
    // The values are stored from 0, so element 0 belongs to row `iymin`. The curve is then
    // stretched between the y positions of the first and last selected rows, not between `ymin`
    // and `ymax`.
    std::vector<float> values(static_cast<size_t>(iymax - iymin + 1));
    for (long i = iymin; i <= iymax; i++)
        values[static_cast<size_t>(i - iymin)] = me.z[i][column];
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, ymin, ymax, minimum, maximum);
    Graphics_function(g, values, 0, std::ssize(values) - 1, Matrix_getYOfRow(me, iymin), Matrix_getYOfRow(me, iymax));
    Graphics_restoreOuterViewport(g);
}

void Polygon_translate(Polygon &me, double dx, double dy) {
    for (long i = 1; i <= me.numberOfPoints; i++) {
        me.x[i] = static_cast<float>(me.x[i] + dx);
        me.y[i] = static_cast<float>(me.y[i] + dy);
    }
}

// Scales about the origin, not about the polygon's centre, so a polygon away from the origin also
// moves.
void Polygon_scale(Polygon &me, double xs, double ys) {
    for (long i = 1; i <= me.numberOfPoints; i++) {
        me.x[i] = static_cast<float>(me.x[i] * xs);
        me.y[i] = static_cast<float>(me.y[i] * ys);
    }
}

void Polygon_rotate(Polygon &me, double alpha, double xc, double yc) {
    const double cosa = std::cos(alpha), sina = std::sin(alpha);
    for (long i = 1; i <= me.numberOfPoints; i++) {
        // Both offsets are taken before either coordinate is overwritten, because the new y still
        // needs the old x. A quarter turn about (0, 0) takes (1, 0) to (0, 1).
        const double x = me.x[i] - xc, y = me.y[i] - yc;
        me.x[i] = static_cast<float>(x * cosa - y * sina + xc);
        me.y[i] = static_cast<float>(x * sina + y * cosa + yc);
    }
}

void Polygon_reverseX(Polygon &me) {
    for (long i = 1; i <= me.numberOfPoints; i++)
        me.x[i] = -me.x[i];
}

void Polygon_reverseY(Polygon &me) {
    for (long i = 1; i <= me.numberOfPoints; i++)
        me.y[i] = -me.y[i];
}

void Polygon_Categories_draw(const Polygon &me, const Categories &categories, Graphics &g, double xmin, double xmax,
                             double ymin, double ymax, bool garnish) {
    if (me.numberOfPoints != categories.size() || me.numberOfPoints < 1)
        return;
    // Working copies take the automatic ranges, while the given ranges stay unchanged for the
    // garnish call at the end.
    double xmin1 = xmin, xmax1 = xmax, ymin1 = ymin, ymax1 = ymax;
    auto automatic = [&](const Array<float> &values, double &lo, double &hi) {
        lo = hi = values[1];
        for (long i = 2; i <= me.numberOfPoints; i++) {
            lo = std::min(lo, static_cast<double>(values[i]));
            hi = std::max(hi, static_cast<double>(values[i]));
        }
        widenIfEmpty(lo, hi, 0.5);
    };
    // Tests for equality, unlike the scatter plot, so a range given from high to low is kept and
    // reverses the axis.
    if (xmax1 == xmin1)
        automatic(me.x, xmin1, xmax1);
    if (ymax1 == ymin1)
        automatic(me.y, ymin1, ymax1);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin1, xmax1, ymin1, ymax1);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (long i = 1; i <= me.numberOfPoints; i++)
        Categories_drawItem(categories, g, i, me.x[i], me.y[i]);
    Graphics_restoreOuterViewport(g);
    if (garnish)
        Graphics_garnishWithZeroMarks(g, xmin, xmax, ymin, ymax);
}
