/*
 * Turns two table columns into paired numbers and computes correlations, a paired mean difference
 * and a scatter plot from them. The three statistics take one path: pairsOfColumns presets the
 * requested outputs and refuses missing columns, pairsOf copies the cells, and the statistic then
 * fills what it can, so an early return leaves the remaining outputs undefined. The scatter plot
 * reads the table directly and asks autoRange for missing axis limits.
 */
#include "annotation/table/TableStatistics.h"

#include "annotation/table/TableNumerics.h"
#include "graphics/Marks.h"
#include "graphics/TextAttributes.h"
#include "sys/Numbers.h"
#include "sys/num/Distributions.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// Columns count from 1, so 0 is refused; callers test this before they numericize a column or read
// its header.
bool inColumns(const Table &me, long column) {
    return column >= 1 && column <= me.numberOfColumns;
}

// A null address means that the caller did not ask for this output, so values can be passed on
// without a test.
void set(double *output, double value) {
    if (output)
        *output = value;
}

/// The numbers of both columns, numericized first.
struct Pairs {
    // Equally long; index i holds table row i + 1 in both.
    std::vector<double> x, y;
    long n() const { return static_cast<long>(x.size()); }
};

// Both values of a row are pushed in the same pass and no row is left out, which keeps x and y
// paired by index.
Pairs pairsOf(Table &me, long column1, long column2) {
    Table_numericize(me, column1);
    Table_numericize(me, column2);
    Pairs pairs;
    for (long row = 1; row <= me.numberOfRows(); row++) {
        pairs.x.push_back(me.number(row, column1));
        pairs.y.push_back(me.number(row, column2));
    }
    return pairs;
}

/// Sets each output that is asked for to undefined, then gives the pairs of both columns; none if either column does
/// not exist.
std::optional<Pairs> pairsOfColumns(Table &me, long column1, long column2, std::initializer_list<double *> outputs) {
    // Done before the columns are tested, so that a refused column also leaves the outputs
    // undefined instead of untouched.
    for (double *output : outputs)
        if (output)
            *output = NUMundefined;
    if (!inColumns(me, column1) || !inColumns(me, column2))
        return std::nullopt;
    return pairsOf(me, column1, column2);
}

// Divides by the size, so the vector must not be empty; callers return first for n < 2.
double mean(const std::vector<double> &values) {
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return sum / static_cast<double>(values.size());
}

/// The range of the column when the two ends are equal; false when it cannot be found.
bool autoRange(Table &me, long column, double &minimum, double &maximum) {
    if (minimum != maximum)
        return true;
    if (!Table_getExtrema(me, column, minimum, maximum))
        return false;
    // A window of zero width has no scale: a column of only 3s becomes 2.5 to 3.5.
    if (minimum == maximum) {
        minimum -= 0.5;
        maximum += 0.5;
    }
    return true;
}

}  // namespace

double Table_getCorrelation_pearsonR(Table &me, long column1, long column2, double significanceLevel,
                                     double *significance, double *lowerLimit, double *upperLimit) {
    const auto columns = pairsOfColumns(me, column1, column2, {significance, lowerLimit, upperLimit});
    if (!columns)
        return NUMundefined;
    const Pairs &pairs = *columns;
    const long n = pairs.n();
    if (n < 2)
        return NUMundefined;
    const double mx = mean(pairs.x), my = mean(pairs.y);
    double sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (long i = 0; i < n; i++) {
        const double dx = pairs.x[static_cast<size_t>(i)] - mx, dy = pairs.y[static_cast<size_t>(i)] - my;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
    }
    // Without deviations in one column the quotient below would be 0 / 0.
    if (sxx == 0.0 || syy == 0.0)
        return NUMundefined;
    // For x = 1, 2, 3 and y = 1, 3, 2 the sums are sxy = 1, sxx = 2 and syy = 2, so r = 1 / sqrt
    // (4) = 0.5.
    const double r = sxy / std::sqrt(sxx * syy);
    // The t value has n - 2 degrees of freedom, so two rows leave none. A perfect correlation
    // would divide by zero and gets 0 directly.
    if (significance && n > 2)
        *significance =
            std::fabs(r) == 1.0 ? 0.0 : NUMstudentQ(std::fabs(r) * std::sqrt((n - 2) / (1.0 - r * r)), n - 2);
    // The standard error of z is 1 / sqrt (n - 3), which needs more than three rows.
    if ((lowerLimit || upperLimit) && n > 3) {
        if (std::fabs(r) == 1.0) {
            set(lowerLimit, r);
            set(upperLimit, r);
        } else {
            // The inverse hyperbolic tangent of r, 0.549 for r = 0.5. The limits lie symmetrically
            // around z, not around r, and tanh brings them back within -1..1; r = 1 or -1 has no
            // finite z, hence the case above.
            const double z = 0.5 * std::log((1.0 + r) / (1.0 - r));
            const double dz = NUMinvGaussQ(significanceLevel) / std::sqrt(n - 3.0);
            set(lowerLimit, std::tanh(z - dz));
            set(upperLimit, std::tanh(z + dz));
        }
    }
    return r;
}

double Table_getCorrelation_kendallTau(Table &me, long column1, long column2, double significanceLevel,
                                       double *significance, double *lowerLimit, double *upperLimit) {
    const auto columns = pairsOfColumns(me, column1, column2, {significance, lowerLimit, upperLimit});
    if (!columns)
        return NUMundefined;
    const Pairs &pairs = *columns;
    const long n = pairs.n();
    double concordant = 0.0, discordant = 0.0, tiesX = 0.0, tiesY = 0.0;
    for (size_t i = 0; i < pairs.x.size(); i++)
        for (size_t j = i + 1; j < pairs.x.size(); j++) {
            // A positive product means that both columns order the two rows alike, a negative one
            // that they order them oppositely.
            const double dx = pairs.x[i] - pairs.x[j], dy = pairs.y[i] - pairs.y[j], product = dx * dy;
            if (product > 0.0)
                concordant += 1.0;
            else if (product < 0.0)
                discordant += 1.0;
            else if (dx == 0.0)
                tiesX += 1.0;
            else
                tiesY += 1.0;
        }
    // With 2 concordant pairs, 1 discordant pair and no ties this is sqrt (3 * 3) = 3, and tau =
    // 1/3. A constant x puts every pair in tiesX, which makes the second factor 0.
    const double denominator = std::sqrt((concordant + discordant + tiesX) * (concordant + discordant + tiesY));
    const double tau = denominator == 0.0 ? NUMundefined : (concordant - discordant) / denominator;
    if ((!significance && !lowerLimit && !upperLimit) || tau == NUMundefined || n < 2)
        return tau;
    // Depends on n only: for 10 rows sqrt (50 / 810) = 0.248.
    const double s = std::sqrt((4.0 * n + 10.0) / (9.0 * n * (n - 1.0)));
    set(significance, NUMgaussQ(std::fabs(tau) / s));
    set(lowerLimit, tau - s * NUMinvGaussQ(significanceLevel));
    set(upperLimit, tau + s * NUMinvGaussQ(significanceLevel));
    return tau;
}

double Table_getDifference_studentT(Table &me, long column1, long column2, double significanceLevel, double *t,
                                    double *significance, double *lowerLimit, double *upperLimit) {
    const auto columns = pairsOfColumns(me, column1, column2, {t, significance, lowerLimit, upperLimit});
    if (!columns)
        return NUMundefined;
    const Pairs &pairs = *columns;
    const long n = pairs.n();
    if (n < 2)
        return NUMundefined;
    const double m1 = mean(pairs.x), m2 = mean(pairs.y), d = m1 - m2;
    if (!t && !significance && !lowerLimit && !upperLimit)
        return d;
    double s11 = 0.0, s22 = 0.0, s12 = 0.0;
    for (size_t i = 0; i < pairs.x.size(); i++) {
        const double dx = pairs.x[i] - m1, dy = pairs.y[i] - m2;
        s11 += dx * dx;
        s22 += dy * dy;
        s12 += dx * dy;
    }
    // The squared standard error of the mean difference, from the sums of both columns:
    // differences of 1, 2 and 3 have squared deviations that add up to 2, so e = sqrt (2 / 2 / 3)
    // = 0.577.
    const double e = std::sqrt((s11 + s22 - 2.0 * s12) / (n - 1) / n);
    if (e != 0.0)
        set(t, d / e);
    set(significance, e == 0.0 ? 0.0 : NUMstudentQ(d / e, n - 1));
    const double tLimit = NUMinvStudentQ(significanceLevel, n - 1);
    set(lowerLimit, d - e * tLimit);
    set(upperLimit, d + e * tLimit);
    return d;
}

void Table_scatterPlot_mark(Table &me, Graphics &g, long columnX, long columnY, double xmin, double xmax, double ymin,
                            double ymax, double markSize_mm, std::string_view mark, bool garnish) {
    if (!inColumns(me, columnX) || !inColumns(me, columnY))
        return;
    Table_numericize(me, columnX);
    Table_numericize(me, columnY);
    // The limits are by-value parameters, so the ranges found stay local. All returns come before
    // the viewport is set, so that setting and restoring it stay paired.
    if (!autoRange(me, columnX, xmin, xmax) || !autoRange(me, columnY, ymin, ymax))
        return;
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (long row = 1; row <= me.numberOfRows(); row++)
        Graphics_drawMark(g, me.number(row, columnX), me.number(row, columnY), markSize_mm, mark);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        if (me.columnHeaders[columnX].label)
            Graphics_textBottom(g, true, *me.columnHeaders[columnX].label);
        Graphics_marksLeft(g, 2, true, true, false);
        if (me.columnHeaders[columnY].label)
            Graphics_textLeft(g, true, *me.columnHeaders[columnY].label);
    }
}
