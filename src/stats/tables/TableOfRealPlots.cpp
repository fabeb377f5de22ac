/*
 * Draws tables as pictures: scatter plots of two columns or of every pair of columns, box plots
 * per column, a biplot from a singular value decomposition, and a confusion matrix as circles and
 * arrows. The drawing functions check their arguments, fill in missing ranges from the data, set a
 * window in data units, draw, and add box, marks and labels when garnish is asked for. Most work
 * between Graphics_setInnerViewport and Graphics_restoreOuterViewport, which have to stay paired.
 * An axis whose maximum does not exceed its minimum counts as "not given". Rows, columns and table
 * cells count from 1.
 */
#include "stats/tables/TableOfRealPlots.h"

#include "annotation/curves/Polygon.h"
#include "graphics/Graphics.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "stats/decomposition/SVD.h"
#include "stats/tables/MatrixExtensions.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Messages.h"
#include "sys/num/Quantiles.h"
#include "sys/text/NUMstrings.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

/// The smallest and largest defined cell of the column over the rows; false when there is none.
bool columnExtremes(const TableOfReal &me, long column, long rowFrom, long rowTo, double &minimum, double &maximum) {
    // Without a defined cell minimum and maximum keep the caller's values, so a caller that
    // ignores the result has to initialise them first.
    bool found = false;
    for (long row = rowFrom; row <= rowTo; row++) {
        const double value = me.data[row][column];
        if (!NUMdefined(value))
            continue;
        // The first defined cell is taken unconditionally, because the values passed in may be
        // anything.
        if (!found || value < minimum)
            minimum = value;
        if (!found || value > maximum)
            maximum = value;
        found = true;
    }
    return found;
}

// Gives a constant column an axis with some extent: with by = 0.5, a column of only 3s gets
// 2.5..3.5. A range that already has extent is left as it is.
void widenIfEqual(double &minimum, double &maximum, double by) {
    if (maximum == minimum) {
        minimum -= by;
        maximum += by;
    }
}

/// An empty range means all of 1..size; otherwise it is clipped to 1..size.
void clipRange(long &from, long &to, long size) {
    // With size 5, (0, 0) and (4, 2) both become 1..5, while (2, 9) becomes 2..5. A from beyond
    // size is not repaired here, and a size of 0 yields the empty range 1..0, so the caller has to
    // test for both.
    if (to < from || to < 1) {
        from = 1;
        to = size;
    }
    from = std::max(from, 1L);
    to = std::min(to, size);
}

void drawMarksWithNumbers(Graphics &g) {
    Graphics_drawInnerBox(g);
    Graphics_marksLeft(g, 2, true, true, false);
    Graphics_marksBottom(g, 2, true, true, false);
}

}  // namespace

// The signs of icx and icy carry a meaning of their own: the absolute value selects the column and
// a negative sign reverses that axis. Columns outside the table, or a table without rows, draw
// nothing.
void TableOfReal_drawScatterPlot(const TableOfReal &me, Graphics &g, long icx, long icy, long rowFrom, long rowTo,
                                 double xmin, double xmax, double ymin, double ymax, double labelSize,
                                 bool useRowLabels, std::string_view label, bool garnish) {
    const long ix = std::labs(icx), iy = std::labs(icy);
    if (ix < 1 || ix > me.numberOfColumns || iy < 1 || iy > me.numberOfColumns || me.numberOfRows < 1)
        return;
    rowFrom = std::max(rowFrom, 1L);
    rowTo = std::min(rowTo, me.numberOfRows);
    // It takes at least two rows to make a selection here: 3..3 draws the whole table, just as an
    // empty range does.
    if (rowTo <= rowFrom) {
        rowFrom = 1;
        rowTo = me.numberOfRows;
    }
    if (xmax <= xmin) {
        if (!columnExtremes(me, ix, rowFrom, rowTo, xmin, xmax))
            return;
        widenIfEqual(xmin, xmax, 0.5);
    }
    if (ymax <= ymin) {
        if (!columnExtremes(me, iy, rowFrom, rowTo, ymin, ymax))
            return;
        widenIfEqual(ymin, ymax, 0.5);
    }
    // The swap comes after the automatic range, which is found in ascending order; an icx of -2 on
    // a column running from 1 to 8 gives an axis from 8 to 1.
    if (icx < 0)
        std::swap(xmin, xmax);
    if (icy < 0)
        std::swap(ymin, ymax);
    // The window may now run backwards, so the test for visibility needs its edges in ascending
    // order.
    const double left = std::min(xmin, xmax), right = std::max(xmin, xmax);
    const double bottom = std::min(ymin, ymax), top = std::max(ymin, ymax);

    const int oldFontSize = Graphics_getFontSize(g);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_setFontSize(g, labelSize);
    long numberOfInvisible = 0;
    for (long row = rowFrom; row <= rowTo; row++) {
        const double x = me.data[row][ix], y = me.data[row][iy];
        // Written as a negated conjunction so that a NaN coordinate, for which every comparison is
        // false, is skipped together with the points outside the window.
        if (!(x >= left && x <= right && y >= bottom && y <= top))
            continue;
        // An absent row label becomes an empty string, which is then counted as invisible instead
        // of being drawn.
        const std::string text = useRowLabels ? me.rowLabels[row].value_or(std::string()) : std::string(label);
        if (NUMstring_containsVisible(text))
            Graphics_text(g, x, y, text);
        else
            numberOfInvisible++;
    }
    // Restored before the garnish, so that labelSize affects only the points and not the axis
    // texts.
    Graphics_setFontSize(g, oldFontSize);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        if (me.columnLabels[ix])
            Graphics_textBottom(g, true, *me.columnLabels[ix]);
        if (me.columnLabels[iy])
            Graphics_textLeft(g, true, *me.columnLabels[iy]);
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_marksBottom(g, 2, true, true, false);
        // A negative product means that zero lies strictly inside the range, whichever way the
        // axis runs. The zero lines appear only if this holds for both axes.
        if (xmin * xmax < 0.0 && ymin * ymax < 0.0) {
            Graphics_markLeft(g, 0.0, false, true, true, "");
            Graphics_markBottom(g, 0.0, false, true, true, "");
        }
    }
    if (numberOfInvisible > 0)
        Melder_warning("TableOfReal_drawScatterPlot: {} from {} labels are not visible because they are empty or "
                       "they contain only spaces or non-printable characters",
                       numberOfInvisible, me.numberOfRows);
}

void TableOfReal_drawScatterPlotMatrix(const TableOfReal &me, Graphics &g, long colFrom, long colTo,
                                       double fractionWhite) {
    if (colFrom == 0 && colTo == 0) {
        colFrom = 1;
        colTo = me.numberOfColumns;
    }
    if (colFrom < 1 || colTo > me.numberOfColumns || colTo <= colFrom || me.numberOfRows < 1)
        return;
    const long m = colTo - colFrom + 1;
    Array<double> lowest(m), highest(m);
    // Each column gets its own scale with white space on both sides: a column from 2 to 6 with a
    // fractionWhite of 0.1 has d = 0.4 and runs from 1.6 to 6.4. A column without defined cells
    // keeps 0 and 0.
    for (long k = 1; k <= m; k++) {
        double minimum = 0.0, maximum = 0.0;
        columnExtremes(me, colFrom + k - 1, 1, me.numberOfRows, minimum, maximum);
        double d = std::fabs(maximum - minimum) * fractionWhite;
        // A constant column, or a fractionWhite of 0, gives no margin. Half a unit then keeps
        // highest above lowest, which the divisions below depend on.
        if (d == 0.0)
            d = 0.5;
        lowest[k] = minimum - d;
        highest[k] = maximum + d;
    }
    const double size = static_cast<double>(m);
    Graphics_setWindow(g, 0.0, size, 0.0, size);
    // The top and left edges; the loop adds the lower edge of each row of panels and the right
    // edge of each column of panels.
    Graphics_line(g, 0.0, size, size, size);
    Graphics_line(g, 0.0, 0.0, 0.0, size);
    for (long k = 1; k <= m; k++) {
        Graphics_line(g, 0.0, size - k, size, size - k);
        Graphics_line(g, static_cast<double>(k), 0.0, static_cast<double>(k), size);
    }
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (long i = 1; i <= m; i++) {
        const long ci = colFrom + i - 1;
        for (long j = 1; j <= m; j++) {
            const long cj = colFrom + j - 1;
            if (i == j) {
                const auto &columnLabel = me.columnLabels[cj];
                // Panels are unit squares counted from the top left, while y grows upward, hence
                // size - i. On the diagonal, where a column would be plotted against itself,
                // stands its name.
                Graphics_text(g, j - 0.5, size - i + 0.5, columnLabel ? *columnLabel : Melder_format("Column {}", cj));
                continue;
            }
            for (long row = 1; row <= me.numberOfRows; row++) {
                const double xValue = me.data[row][cj], yValue = me.data[row][ci];
                if (!NUMdefined(xValue) || !NUMdefined(yValue))
                    continue;  // an undefined cell has no place in the picture
                // Maps the value to 0..1 within its panel and then shifts it to panel j. With the
                // range 1.6..6.4, a value of 4 in the second panel lands at 0.5 + 1 = 1.5.
                const double x = (xValue - lowest[j]) / (highest[j] - lowest[j]) + (j - 1);
                const double y = (yValue - lowest[i]) / (highest[i] - lowest[i]) + (size - i);
                const auto &rowLabel = me.rowLabels[row];
                Graphics_text(g, x, y, rowLabel && !rowLabel->empty() ? *rowLabel : std::string("+"));
            }
        }
    }
}

// Draws one box at x, with r as half the width of the whisker ends and w as half the width of the
// box. Fewer than three values draw nothing. The data should hold no NaN, since that breaks the
// ordering std::sort relies on; TableOfReal_drawBoxPlots filters undefined cells out beforehand.
void Graphics_boxAndWhiskerPlot(Graphics &g, ArrayView<const double> data, double x, double r, double w, double ymin,
                                double ymax) {
    Melder_assert(r > 0 && w > 0);
    const long n = data.size();
    if (n < 3)
        return;
    Array<double> sorted(n);
    // Copied because sorting happens in place and data is read-only; going through lo() makes the
    // copy independent of the view's lower bound.
    for (long i = 1; i <= n; i++)
        sorted[i] = data[data.lo() + i - 1];
    std::sort(sorted.data(), sorted.data() + n);
    if (ymax <= ymin) {
        ymin = sorted[1];
        ymax = sorted[n];
    }
    if (sorted[1] > ymax || sorted[n] < ymin)
        return;
    const double q1 = NUMquantile_d(sorted, 0.25), median = NUMquantile_d(sorted, 0.5),
                 q3 = NUMquantile_d(sorted, 0.75);
    double mean = 0.0;
    for (long i = 1; i <= n; i++)
        mean += sorted[i];
    mean /= n;
    const double iq = std::fabs(q3 - q1);
    // With q1 = 10 and q3 = 14 the inner fences are 4 and 20 and the outer ones -2 and 26. A value
    // of 27 is then drawn as "o", 22 as "*", and 20 still belongs to the whisker.
    const double lowerInnerFence = q1 - 1.5 * iq, upperInnerFence = q3 + 1.5 * iq;
    const double lowerOuterFence = q1 - 3.0 * iq, upperOuterFence = q3 + 3.0 * iq;
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);

    // One index walks up through the sorted values: past those below the window, then the far
    // outliers, then the near ones. It stops at the first value that is no outlier, where the
    // whisker can begin, so the order of these loops matters.
    long i = 1;
    while (i <= n && sorted[i] < ymin)
        i++;
    for (; i <= n && sorted[i] < lowerOuterFence; i++)
        Graphics_text(g, x, sorted[i], "o");
    for (; i <= n && sorted[i] < lowerInnerFence; i++)
        Graphics_text(g, x, sorted[i], "*");
    const double lowerWhisker = i <= n && sorted[i] < q1 ? sorted[i] : lowerInnerFence;
    if (lowerWhisker > ymax)
        return;

    // The mirror image from the top down, ending at the largest visible value that is no outlier.
    i = n;
    while (i >= 1 && sorted[i] > ymax)
        i--;
    for (; i >= 1 && sorted[i] > upperOuterFence; i--)
        Graphics_text(g, x, sorted[i], "o");
    for (; i >= 1 && sorted[i] > upperInnerFence; i--)
        Graphics_text(g, x, sorted[i], "*");
    const double upperWhisker = i >= 1 && sorted[i] > q3 ? sorted[i] : upperInnerFence;
    if (upperWhisker < ymin)
        return;

    // Strict comparisons, so a horizontal line that coincides with the edge of the window is left
    // out.
    auto inside = [&](double y) { return y > ymin && y < ymax; };
    auto horizontal = [&](double y, double halfWidth) {
        if (inside(y))
            Graphics_line(g, x - halfWidth, y, x + halfWidth, y);
    };
    horizontal(lowerWhisker, r);
    horizontal(upperWhisker, r);
    horizontal(q1, w);
    horizontal(median, w);
    horizontal(q3, w);
    const int lineType = Graphics_getLineType(g);
    Graphics_setLineType(g, Graphics_DOTTED);
    horizontal(mean, w);
    Graphics_setLineType(g, lineType);

    // std::clamp requires ymin <= ymax, which holds because a reversed range was replaced by the
    // data's extremes. Each segment below is first tested for overlap with the window; without
    // that test, a part wholly outside would collapse onto the edge.
    auto clip = [&](double y) { return std::clamp(y, ymin, ymax); };
    if (lowerWhisker < ymax && q1 > ymin)
        Graphics_line(g, x, clip(lowerWhisker), x, clip(q1));
    if (q1 < ymax && q3 > ymin) {
        Graphics_line(g, x - w, clip(q1), x - w, clip(q3));
        Graphics_line(g, x + w, clip(q1), x + w, clip(q3));
    }
    if (q3 < ymax && upperWhisker > ymin)
        Graphics_line(g, x, clip(q3), x, clip(upperWhisker));
}

void TableOfReal_drawBoxPlots(const TableOfReal &me, Graphics &g, long rowFrom, long rowTo, long colFrom, long colTo,
                              double ymin, double ymax, bool garnish) {
    if (rowFrom > me.numberOfRows || colFrom > me.numberOfColumns)
        return;  // a range beyond the table holds nothing to draw
    clipRange(rowFrom, rowTo, me.numberOfRows);
    clipRange(colFrom, colTo, me.numberOfColumns);
    // Because of the test on rowFrom and colFrom above, this is reached only when the table has no
    // rows or no columns.
    if (rowTo < rowFrom || colTo < colFrom)
        return;
    if (ymax <= ymin) {
        bool found = false;
        for (long column = colFrom; column <= colTo; column++) {
            double minimum = 0.0, maximum = 0.0;
            if (!columnExtremes(me, column, rowFrom, rowTo, minimum, maximum))
                continue;
            // The first usable column replaces the caller's limits, which were meaningless; later
            // columns widen them. All boxes therefore share one vertical scale.
            ymin = found ? std::min(ymin, minimum) : minimum;
            ymax = found ? std::max(ymax, maximum) : maximum;
            found = true;
        }
        if (!found)
            return;
        widenIfEqual(ymin, ymax, 0.5);
    }
    // Each column is centred on its own number and is one unit wide: column 3 spans 2.5..3.5 and
    // its box, with half width 0.2, spans 2.8..3.2.
    Graphics_setWindow(g, colFrom - 0.5, colTo + 0.5, ymin, ymax);
    Graphics_setInnerViewport(g);
    std::vector<double> values;
    for (long column = colFrom; column <= colTo; column++) {
        values.clear();
        for (long row = rowFrom; row <= rowTo; row++)
            if (NUMdefined(me.data[row][column]))
                values.push_back(me.data[row][column]);
        Graphics_boxAndWhiskerPlot(g, ArrayView<const double>(values.data(), static_cast<long>(values.size())),
                                   static_cast<double>(column), 0.05, 0.2, ymin, ymax);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        for (long column = colFrom; column <= colTo; column++)
            if (me.columnLabels[column] && !me.columnLabels[column]->empty())
                Graphics_markBottom(g, static_cast<double>(column), false, true, false, *me.columnLabels[column]);
        Graphics_marksLeft(g, 2, true, true, false);
    }
}

// Shows rows and columns as points in one plane, from the first two components of the
// column-centred table. Returns false only if the decomposition cannot be made or computed; too
// few independent columns give a warning and true.
bool TableOfReal_drawBiplot(const TableOfReal &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                            double splitFactor, double labelSize, bool garnish) {
    const long n = me.numberOfRows, p = me.numberOfColumns;
    auto svd = SVD_create(n, p);
    if (!svd)
        return false;
    for (long j = 1; j <= p; j++) {
        double mean = 0.0;
        for (long i = 1; i <= n; i++)
            mean += me.data[i][j];
        mean /= n;
        // The centred cells go into u, which SVD_compute takes as input and replaces with its
        // result, so the table itself stays unchanged.
        for (long i = 1; i <= n; i++)
            svd->u[i][j] = me.data[i][j] - mean;
    }
    if (!SVD_compute(*svd))
        return false;
    SVD_zeroSmallSingularValues(*svd, 0.0);
    const long rank = std::min(n, p);
    long numberOfZeroes = 0;  // among the first min (n, p): those beyond are zero by construction
    for (long k = 1; k <= rank; k++)
        if (svd->d[k] == 0.0)
            numberOfZeroes++;
    // Two nonzero singular values are needed for a plane, and also for the divisions by lambda1
    // and lambda2 below.
    if (rank - numberOfZeroes <= 1) {
        Melder_warning("TableOfReal_drawBiplot: There must be at least two (independent) columns in the table.");
        return true;
    }
    // splitFactor divides each singular value between rows and columns. With d = 9, a factor of
    // 0.5 gives both 3, a factor of 1 gives the rows 9 and the columns 1, and 0 does the reverse.
    // The product of the two shares is d in each case.
    const double lambda1 = std::pow(svd->d[1], splitFactor), lambda2 = std::pow(svd->d[2], splitFactor);
    // Rows take the positions 0..n - 1 and columns n..n + p - 1, so one search for extremes covers
    // both kinds of points.
    std::vector<float> x(static_cast<size_t>(n + p)), y(static_cast<size_t>(n + p));
    for (long i = 1; i <= n; i++) {
        x[i - 1] = static_cast<float>(lambda1 * svd->u[i][1]);
        y[i - 1] = static_cast<float>(lambda2 * svd->u[i][2]);
    }
    for (long j = 1; j <= p; j++) {
        x[n + j - 1] = static_cast<float>(svd->d[1] / lambda1 * svd->v[j][1]);
        y[n + j - 1] = static_cast<float>(svd->d[2] / lambda2 * svd->v[j][2]);
    }
    auto automatic = [](const std::vector<float> &values, double &minimum, double &maximum) {
        if (maximum > minimum)
            return;
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        minimum = *lowest;
        maximum = *highest;
        if (maximum <= minimum) {
            minimum -= 1.0;
            maximum += 1.0;
        }
    };
    automatic(x, xmin, xmax);
    automatic(y, ymin, ymax);

    const int oldFontSize = Graphics_getFontSize(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    Graphics_setInnerViewport(g);
    if (labelSize > 0)
        Graphics_setFontSize(g, labelSize);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (long i = 1; i <= n; i++)
        Graphics_text(g, x[i - 1], y[i - 1], me.rowLabels[i].value_or("?__r_"));
    for (long j = 1; j <= p; j++)
        Graphics_text(g, x[n + j - 1], y[n + j - 1], me.columnLabels[j].value_or("?__c_"));
    Graphics_restoreOuterViewport(g);
    if (garnish)
        drawMarksWithNumbers(g);
    // Restored after the garnish, so the numbers at the marks are drawn in labelSize too, unlike
    // in the scatter plot.
    if (labelSize > 0)
        Graphics_setFontSize(g, oldFontSize);
    return true;
}

// Places each stimulus at its row of positions (x in column 1, y in column 2). A circle shows the
// share of correct responses and an arrow from i to j the share of i answered as j. Only shares of
// at least lowerPercentage get an arrow.
bool Confusion_Matrix_draw(const Confusion &me, const Matrix &positions, Graphics &g, long index,
                           double lowerPercentage, double xmin, double xmax, double ymin, double ymax, bool garnish) {
    if (me.numberOfRows != me.numberOfColumns)
        return Melder_error("Confusion_Matrix_draw: the confusion should be square, with a response for every "
                            "stimulus.");
    if (positions.nx < 2)
        return Melder_error("Confusion_Matrix_draw: the positions should have two columns (x and y).");
    if (positions.ny != me.numberOfRows)
        return Melder_error("Confusion_Matrix_draw: number of positions.");
    // An index within the table draws the responses to that stimulus alone; any other value draws
    // them all. The labels appear for every stimulus in both cases.
    const long from = index >= 1 && index <= me.numberOfRows ? index : 1;
    const long to = index >= 1 && index <= me.numberOfRows ? index : me.numberOfRows;
    if (xmax <= xmin)
        Matrix_getExtremaInCells(positions, 1, 1, 0, 0, xmin, xmax);
    if (xmax <= xmin)
        return true;
    if (ymax <= ymin)
        Matrix_getExtremaInCells(positions, 2, 2, 0, 0, ymin, ymax);
    if (ymax <= ymin)
        return true;
    // Sizes follow the horizontal range: for x from 0 to 10, rmax is 1 and rmin 0.1. The window is
    // widened by rmax on all sides to make room for circles around the outermost positions.
    const double rmax = std::fabs(xmax - xmin) / 10.0, rmin = rmax / 10.0;
    auto xOf = [&](long k) { return static_cast<double>(positions.z[k][1]); };
    auto yOf = [&](long k) { return static_cast<double>(positions.z[k][2]); };

    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin - rmax, xmax + rmax, ymin - rmax, ymax + rmax);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (long k = 1; k <= me.numberOfRows; k++)
        if (me.rowLabels[k])
            Graphics_text(g, xOf(k), yOf(k), *me.rowLabels[k]);
    auto arrow = Polygon_create(6);
    if (!arrow)
        return false;
    for (long i = from; i <= to; i++) {
        double sum = 0.0;
        for (long j = 1; j <= me.numberOfColumns; j++)
            sum += me.data[i][j];
        // A stimulus without responses has no percentages; skipping it avoids dividing by zero.
        if (!(sum > 0.0))
            continue;
        // For a row 8, 2 with the first cell correct and rmax = 1, r is 0.8 and the arrow for the
        // other response is 0.2 wide. The circle never gets smaller than rmin, but the arrows are
        // computed from the unwidened r.
        const double r = rmax * me.data[i][i] / sum;
        Graphics_circle(g, xOf(i), yOf(i), std::max(r, rmin));
        for (long j = 1; j <= me.numberOfColumns; j++) {
            const double percentage = 100.0 * me.data[i][j] / sum;
            if (j == i || !(percentage > 0.0) || percentage < lowerPercentage)
                continue;
            const double dx = xOf(j) - xOf(i), dy = yOf(j) - yOf(i);
            // Leaves a gap of 1.1 r at either end: at a distance of 10 with r = 1 the arrow is 7.8
            // long and runs from 1.1 to 8.9. Positions closer together than 2.2 r give length 0
            // instead of a negative one.
            const double length = std::max(std::hypot(dx, dy) - 2.2 * r, 0.0);
            const double width = percentage * rmax / 100.0;
            // A bar one unit long and high whose last tenth tapers to a point; the sixth point
            // repeats the first to close the outline.
            static constexpr float shapeX[] = {0.0F, 0.9F, 1.0F, 0.9F, 0.0F, 0.0F};
            static constexpr float shapeY[] = {0.0F, 0.0F, 0.5F, 1.0F, 1.0F, 0.0F};
            // Filled anew for each arrow, because the scaling, shifting and rotating below change
            // the polygon in place.
            for (long k = 1; k <= 6; k++) {
                arrow->x[k] = shapeX[k - 1];
                arrow->y[k] = shapeY[k - 1];
            }
            const double angle = std::atan2(dy, dx);
            Polygon_scale(*arrow, length, width);
            // The middle of the arrow's tail has to be on stimulus i before the rotation about
            // that point; only then is the arrow moved 1.1 r along its own direction, clear of the
            // circle.
            Polygon_translate(*arrow, xOf(i), yOf(i) - width / 2.0);
            Polygon_rotate(*arrow, angle, xOf(i), yOf(i));
            Polygon_translate(*arrow, 1.1 * r * std::cos(angle), 1.1 * r * std::sin(angle));
            Graphics_polyline(g, std::span<const float>(&arrow->x[1], 6), std::span<const float>(&arrow->y[1], 6));
        }
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        drawMarksWithNumbers(g);
        if (ymin * ymax < 0.0)
            Graphics_markLeft(g, 0.0, true, true, true, "");
        if (xmin * xmax < 0.0)
            Graphics_markBottom(g, 0.0, true, true, true, "");
    }
    return true;
}
