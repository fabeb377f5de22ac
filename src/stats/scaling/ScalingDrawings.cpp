/*
 * Draws the pictures of scaling: planes of labelled points, scatter diagrams, spline bases and a
 * fixed class diagram. The scatter variants each derive a second table from a configuration and
 * hand it to one shared routine, which compares sizes and labels, settles the ranges and plots one
 * triangle of the tables. Where an inner viewport is used, it is set for the plotting and the
 * outer one is restored before the garnish. The Graphics is shared state: a font size, alignment,
 * line type or line width changed here is set back before the function returns, to the saved size
 * or to a fixed default.
 */
#include "stats/scaling/ScalingDrawings.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "stats/multivariate/ConcentrationEllipses.h"
#include "stats/multivariate/SSCP.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Messages.h"
#include "sys/num/Splines.h"
#include "sys/text/NUMstrings.h"

#include <algorithm>
#include <vector>

namespace {

// The view points into the string of the optional, so the table that holds the label must outlive
// it. An absent label gives an empty view, which lets callers treat absent and empty labels with
// one test.
std::string_view textOf(const OptionalText &text) {
    return text ? std::string_view(*text) : std::string_view();
}

/// The extremes of the values when the range is empty; still empty, one unit wider on both sides.
void widenToData(double &low, double &high, const std::vector<double> &values) {
    // A reversed range counts as empty too. Without values there are no extremes to take, so the
    // bounds stay as they came.
    if (high > low || values.empty())
        return;
    const auto [minimum, maximum] = std::minmax_element(values.begin(), values.end());
    low = *minimum;
    high = *maximum;
    // Equal values would leave a window without width: when all of them are 5, the range becomes 4
    // to 6.
    if (high == low) {
        low -= 1.0;
        high += 1.0;
    }
}

}  // namespace

// Computes all weighted coordinates first, because an empty range must be filled from the weighted
// values and not from the raw table. A dimension outside the table ends the call without a drawing
// or a message.
void Configuration_draw(const Configuration &me, Graphics &g, long dimension1, long dimension2, double xmin,
                        double xmax, double ymin, double ymax, double labelSize, bool useRowLabels,
                        std::string_view label, bool garnish) {
    const long n = me.numberOfRows, numberOfDimensions = me.numberOfColumns;
    // A table with one column skips this test, since dimension1 is then forced to 1 and dimension2
    // is not read. A table without columns also gets past it and stops at the test on
    // numberOfDimensions below.
    if (numberOfDimensions > 1 &&
        (dimension1 < 1 || dimension1 > numberOfDimensions || dimension2 < 1 || dimension2 > numberOfDimensions))
        return;
    if (numberOfDimensions == 1)
        dimension1 = 1;
    if (n < 1 || numberOfDimensions < 1)
        return;
    const int fontSize = Graphics_getFontSize(g);
    // A label size of 0 stands for the font size in force; fontSize itself is kept to restore that
    // size after the labels.
    if (labelSize == 0)
        labelSize = fontSize;
    std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    // Rows count from 1 in the table and from 0 in the vectors, hence the i - 1.
    for (long i = 1; i <= n; i++) {
        x[static_cast<size_t>(i - 1)] = me.w[dimension1] * me.data[i][dimension1];
        // With one dimension all y are 0, so an empty y range becomes -1 to 1 and the points lie
        // on a horizontal line halfway up.
        y[static_cast<size_t>(i - 1)] = numberOfDimensions > 1 ? me.w[dimension2] * me.data[i][dimension2] : 0.0;
    }
    widenToData(xmin, xmax, x);
    widenToData(ymin, ymax, y);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_setFontSize(g, labelSize);
    long invisible = 0;
    for (long i = 1; i <= n; i++) {
        const double xi = x[static_cast<size_t>(i - 1)], yi = y[static_cast<size_t>(i - 1)];
        // The bounds are inclusive, so the points that supplied the extremes are kept. Points
        // outside are skipped before their text is looked at and therefore do not count as
        // invisible.
        if (xi < xmin || xi > xmax || yi < ymin || yi > ymax)
            continue;
        const std::string_view text = useRowLabels ? textOf(me.rowLabels[i]) : label;
        if (NUMstring_containsVisible(text))
            Graphics_text(g, xi, yi, text);
        else
            invisible++;
    }
    Graphics_setFontSize(g, fontSize);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        // With one dimension the height of a point carries no value, so the left marks and both
        // column labels are left out.
        if (numberOfDimensions > 1) {
            Graphics_marksLeft(g, 2, true, true, false);
            if (!textOf(me.columnLabels[dimension1]).empty())
                Graphics_textBottom(g, true, textOf(me.columnLabels[dimension1]));
            if (!textOf(me.columnLabels[dimension2]).empty())
                Graphics_textLeft(g, true, textOf(me.columnLabels[dimension2]));
        }
    }
    // The warning waits until the drawing is complete and the Graphics has its old settings back;
    // an unprintable label does not stop the others.
    if (invisible > 0)
        Melder_warning("Configuration_draw: {} from {} labels are not visible because they are empty or they contain "
                       "only spaces or they contain only non-printable characters",
                       invisible, n);
}

// Works in two steps: the rows are grouped by label into a collection, which then does the drawing
// with the ranges and the garnish passed on unchanged. The collection lives only for this call.
bool Configuration_drawConcentrationEllipses(const Configuration &me, Graphics &g, double scale, bool confidence,
                                             const OptionalText &label, long dimension1, long dimension2, double xmin,
                                             double xmax, double ymin, double ymax, double fontSize, bool garnish) {
    auto groups = TableOfReal_to_SSCPs_byLabel(me);
    if (!groups)
        return false;
    SSCPs_drawConcentrationEllipses(*groups, g, scale, confidence, label, dimension1, dimension2, xmin, xmax, ymin,
                                    ymax, fontSize, garnish);
    return true;
}

// Shared end point of the four diagrams below, which pass distances or disparities as the second
// table. Only cells above the diagonal are read, so each pair gives at most one mark and the lower
// triangle has no influence.
bool Proximity_Distance_drawScatterDiagram(const Proximity &me, const Distance &distance, Graphics &g, double xmin,
                                           double xmax, double ymin, double ymax, double markSize,
                                           std::string_view mark, bool garnish) {
    const long n = me.numberOfRows;
    // The number of pairs is 0 for n = 0 and n = 1. Returning here also ensures that a second
    // point exists before cell [1][2] is read below.
    if (n * (n - 1) / 2 == 0)
        return true;
    if (distance.numberOfRows != n || distance.numberOfColumns != me.numberOfColumns ||
        !TableOfReal_equalLabels(me, distance, true, true))
        return Melder_error("Proximity_Distance_drawScatterDiagram: dimensions and labels must be the same.");
    const Array2D<double> &x = me.data, &y = distance.data;
    // One pass collects the extremes of both tables even if just one range is empty; the two tests
    // after it replace only the empty one, so a range given for the other axis survives.
    if (xmax <= xmin || ymax <= ymin) {
        double xlow = x[1][2], xhigh = x[1][2], ylow = y[1][2], yhigh = y[1][2];
        for (long i = 1; i <= n; i++)
            for (long j = i + 1; j <= n; j++) {
                xlow = std::min(xlow, x[i][j]);
                xhigh = std::max(xhigh, x[i][j]);
                ylow = std::min(ylow, y[i][j]);
                yhigh = std::max(yhigh, y[i][j]);
            }
        if (xmax <= xmin) {
            xmin = xlow;
            xmax = xhigh;
        }
        if (ymax <= ymin) {
            ymin = ylow;
            ymax = yhigh;
        }
    }
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    Graphics_setInnerViewport(g);
    // The comparisons include the bounds, so with ranges taken from the data the outermost pairs
    // are still drawn.
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++)
            if (x[i][j] >= xmin && x[i][j] <= xmax && y[i][j] >= ymin && y[i][j] <= ymax)
                Graphics_drawMark(g, x[i][j], y[i][j], markSize, mark);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        // The axis texts are fixed, so they read the same for each caller, whichever table it
        // passes as the second one.
        Graphics_drawInnerBox(g);
        Graphics_textLeft(g, true, "Distance");
        Graphics_textBottom(g, true, "Dissimilarity");
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
    }
    return true;
}

// The distances are computed afresh from the configuration. If that fails, the && stops before the
// pointer is dereferenced and the result is false.
bool Dissimilarity_Configuration_drawShepardDiagram(const Dissimilarity &me, const Configuration &configuration,
                                                    Graphics &g, double xmin, double xmax, double ymin, double ymax,
                                                    double markSize, std::string_view mark, bool garnish) {
    auto distance = Configuration_to_Distance(configuration);
    return distance &&
           Proximity_Distance_drawScatterDiagram(me, *distance, g, xmin, xmax, ymin, ymax, markSize, mark, garnish);
}

// Takes the same path as the Shepard diagram, but with a table of distances on the horizontal
// axis.
bool Distance_Configuration_drawScatterDiagram(const Distance &me, const Configuration &configuration, Graphics &g,
                                               double xmin, double xmax, double ymin, double ymax, double markSize,
                                               std::string_view mark, bool garnish) {
    auto distance = Configuration_to_Distance(configuration);
    return distance &&
           Proximity_Distance_drawScatterDiagram(me, *distance, g, xmin, xmax, ymin, ymax, markSize, mark, garnish);
}

// The transformator is taken by non-const reference because its transform runs here. The
// disparities it yields take the place of the distances, and a null result gives false without
// drawing.
bool Dissimilarity_Configuration_drawRegression(const Dissimilarity &me, const Configuration &configuration,
                                                const Weight *weight, Transformator &transformator, Graphics &g,
                                                double xmin, double xmax, double ymin, double ymax, double markSize,
                                                std::string_view mark, bool garnish) {
    auto disparities =
        Dissimilarity_Configuration_Transformator_Weight_transform(me, configuration, transformator, weight);
    return disparities &&
           Proximity_Distance_drawScatterDiagram(me, *disparities, g, xmin, xmax, ymin, ymax, markSize, mark, garnish);
}

// The fitted values are passed to the scatter routine as its second table, with `ties` handed to
// the regression; as above, a failed fit returns false before anything is drawn.
bool Dissimilarity_Configuration_drawMonotoneFit(const Dissimilarity &me, const Configuration &configuration,
                                                 Graphics &g, MDSTies ties, double xmin, double xmax, double ymin,
                                                 double ymax, double markSize, std::string_view mark, bool garnish) {
    auto fit = Dissimilarity_Configuration_monotoneRegression(me, configuration, ties);
    return fit && Proximity_Distance_drawScatterDiagram(me, *fit, g, xmin, xmax, ymin, ymax, markSize, mark, garnish);
}

void Salience_draw(const Salience &me, Graphics &g, long xdimension, long ydimension, bool garnish) {
    const long columns = me.numberOfColumns;
    if (xdimension < 1 || xdimension > columns || ydimension < 1 || ydimension > columns)
        return;
    // Starting at 1 keeps the window at least 0 to 1. The column loop runs from the lower to the
    // higher dimension, whichever was named first: for 3 and 1 it also takes in column 2.
    double m = 1.0;
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = std::min(xdimension, ydimension); j <= std::max(xdimension, ydimension); j++)
            m = std::max(m, me.data[i][j]);
    Graphics_setInnerViewport(g);
    // Both axes get the same upper bound, so weights on the two dimensions can be compared
    // directly.
    Graphics_setWindow(g, 0.0, m, 0.0, m);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    // A source is drawn only through its label, so a row with an empty one leaves no trace.
    for (long i = 1; i <= me.numberOfRows; i++)
        if (!textOf(me.rowLabels[i]).empty())
            Graphics_text(g, me.data[i][xdimension], me.data[i][ydimension], textOf(me.rowLabels[i]));
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
    // These two lines are the axes, from (0, m) down to the origin and from there to (m, 0). They
    // are drawn with or without garnish.
    Graphics_line(g, 0.0, m, 0.0, 0.0);
    Graphics_line(g, 0.0, 0.0, m, 0.0);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        if (!textOf(me.columnLabels[xdimension]).empty())
            Graphics_textBottom(g, false, textOf(me.columnLabels[xdimension]));
        if (!textOf(me.columnLabels[ydimension]).empty())
            Graphics_textLeft(g, false, textOf(me.columnLabels[ydimension]));
    }
}

// Builds the knot sequence from the text, samples each basis function over the interval and draws
// it as a curve. The order is checked before the knots are allocated, since it sets their number.
bool drawSplines(Graphics &g, double low, double high, double ymin, double ymax, SplineType type, long order,
                 std::string_view interiorKnots, bool garnish) {
    constexpr long maximumNumberOfKnots = 100;
    // Each of the order's basis functions takes the square of the order for each of its samples, so that the time
    // grows with the cube of the order: an order of 200 takes half a minute in the Picture window, one of 1000 an hour.
    constexpr long maximumOrder = 2 * maximumNumberOfKnots;
    if (order < 0)
        return Melder_error("drawSplines: the order must not be negative.");
    if (order > maximumOrder)
        return Melder_error("drawSplines: the order must be at most {}, not {}.", maximumOrder, order);
    // e is how often each end of the interval is repeated as a knot. Order 3 with two interior
    // knots gives 3 + 2 + 3 = 8 knots for M-splines and 4 + 2 + 4 = 10 for I-splines, with 3 + 2 =
    // 5 basis functions in both cases.
    const long k = order, e = type == SplineType::M ? k : k + 1;
    std::vector<double> knots(static_cast<size_t>(e), low);
    long numberOfInteriorKnots = 0;
    size_t start = 0;
    while (start < interiorKnots.size()) {
        // Without a further separator find_first_of returns npos, which the minimum turns into the
        // end of the text. Adjacent separators give end == start and no knot: in "0.3, 0.6" the
        // comma ends the first number and the blank is passed over.
        const size_t end = std::min(interiorKnots.find_first_of(" ,\t", start), interiorKnots.size());
        if (end > start) {
            const double t = Melder_atof(interiorKnots.substr(start, end - start));
            if (t < low || t > high) {
                // A rejected knot text is reported as a warning and not as an error, so the result
                // is true although nothing is drawn.
                Melder_warning("drawSplines: knots must be in interval ({:f}, {:f})", low, high);
                return true;
            }
            // The size counts the e copies of low and the interior knots so far; the copies of
            // high come later. With M-splines of order 3, 97 interior knots fit and a 98th stops
            // the drawing.
            if (std::ssize(knots) >= maximumNumberOfKnots) {
                Melder_warning("drawSplines: too many knots ({})", maximumNumberOfKnots + 1);
                return true;
            }
            // A knot exactly at low or high is accepted but not added, because the ends already
            // have their e copies.
            if (t > low && t < high) {
                knots.push_back(t);
                numberOfInteriorKnots++;
            }
        }
        start = end + 1;
    }
    knots.insert(knots.end(), static_cast<size_t>(e), high);
    long numberOfKnots = std::ssize(knots);
    const long numberOfBasisFunctions = k + numberOfInteriorKnots;
    // Happens for order 0 without interior knots.
    if (numberOfBasisFunctions == 0)
        return true;
    // The copy moves the knots to an array that counts from 1, the form passed to the spline
    // functions.
    Array<double> knot(numberOfKnots);
    for (long i = 1; i <= numberOfKnots; i++)
        knot[i] = knots[static_cast<size_t>(i - 1)];
    constexpr long numberOfSamples = 1000;
    std::vector<float> y(numberOfSamples);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, low, high, ymin, ymax);
    for (long i = 1; i <= numberOfBasisFunctions; i++) {
        for (long l = 1; l <= numberOfSamples; l++) {
            // The samples include both ends: l = 1 gives low and l = 1000 gives high, so on 0 to 1
            // they lie 1/999 apart.
            const double x = low + static_cast<double>(l - 1) * (high - low) / (numberOfSamples - 1);
            // The status of the spline call is discarded, so a call that leaves value alone
            // contributes 0.
            double value = 0.0;
            if (type == SplineType::M)
                (void)NUMmspline(knot, k, i, x, value);
            else
                (void)NUMispline(knot, k, i, x, value);
            // Parts of a curve beyond the window are flattened onto its edge. std::clamp requires
            // that ymin is not above ymax.
            y[static_cast<size_t>(l - 1)] = static_cast<float>(std::clamp(value, ymin, ymax));
        }
        Graphics_function(g, y, 0, numberOfSamples - 1, low, high);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        // Numbered as M-spline knots: an I-spline basis has one more copy of each end.
        if (type == SplineType::I)
            numberOfKnots -= 2;
        Graphics_drawInnerBox(g);
        Graphics_textLeft(g, false, type == SplineType::M ? "\\s{M}\\--spline" : "\\s{I}\\--spline");
        Graphics_marksTop(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
        const long n = numberOfKnots;
        // Names the k coinciding knots at low. The doubled braces are escapes of the formatter and
        // print as single ones, whereas the plain string for k == 2 has them single already.
        Graphics_markBottom(g, low, false, false, false,
                            k == 1   ? std::string("t__1_")
                            : k == 2 ? std::string("{t__1_, t__2_}")
                                     : Melder_format("{{t__1_..t__{}_}}", k));
        for (long j = 1; j <= numberOfInteriorKnots; j++) {
            // The position counts from the e real copies of low, but the name from k. For
            // I-splines of order 3 the first interior knot is knot[5] and is called t4, as it
            // would be for M-splines.
            const double t = knot[e + j];
            if (t >= low && t < high) {
                Graphics_markBottom(g, t, false, true, true, Melder_format("t__{}_", k + j));
                Graphics_markTop(g, t, true, false, false, "");
            }
        }
        // Names the last k knots. With order 3 and two interior knots n is 8 for either type, so
        // the text runs from t6 to t8.
        Graphics_markBottom(g, high, false, false, false,
                            k == 1   ? Melder_format("t__{}_", n)
                            : k == 2 ? Melder_format("{{t__{}_, t__{}_}}", n - 1, n)
                                     : Melder_format("{{t__{}_..t__{}_}}", n - k + 1, n));
    }
    return true;
}

// The layout is fixed by hand: the ends of the lines and arrows repeat the box edges as numbers,
// so moving a box means changing the connections that touch it too.
void drawMDSClassRelations(Graphics &g) {
    constexpr double width = 0.3, height = 0.1, radius_mm = 3.0;
    struct Box {
        double x, y;
        const char *text;
    };
    // x and y are the lower left corner of a box. "Dissimilarity" at (0.2, 0.6) spans 0.2 to 0.5
    // and 0.6 to 0.7, which is where its arrows start and end.
    static constexpr Box boxes[] = {{0.2, 0.9, "Confusion"},     {0.2, 0.6, "Dissimilarity  %\\de__%%ij%_"},
                                    {0.7, 0.6, "Similarity"},    {0.2, 0.3, "Distance  %d__%%ij%_, %d\\'p__%%ij%_"},
                                    {0.7, 0.3, "ScalarProduct"}, {0.2, 0.0, "Configuration"}};
    Graphics_setWindow(g, -0.05, 1.05, -0.05, 1.05);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (const Box &box : boxes) {
        Graphics_roundedRectangle(g, box.x, box.x + width, box.y, box.y + height, radius_mm);
        Graphics_text(g, box.x + width / 2.0, box.y + height / 2.0, box.text);
    }
    Graphics_setLineWidth(g, 2.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
    Graphics_arrow(g, 0.35, 0.9, 0.35, 0.7);
    Graphics_text(g, 0.375, 0.8, "pdf");
    Graphics_line(g, 0.5, 0.95, 0.85, 0.95);
    Graphics_arrow(g, 0.85, 0.95, 0.85, 0.7);
    Graphics_text(g, 0.875, 0.815, "average");
    Graphics_text(g, 0.875, 0.785, "houtgast");
    // The two directions share the gap between the boxes, at two thirds and one third of their
    // height, so that the arrows do not overlap.
    Graphics_arrow(g, 0.5, 0.6 + 0.2 / 3.0, 0.7, 0.6 + 0.2 / 3.0);
    Graphics_arrow(g, 0.7, 0.6 + 0.1 / 3.0, 0.5, 0.6 + 0.1 / 3.0);
    Graphics_arrow(g, 0.3, 0.4, 0.3, 0.6);
    Graphics_arrow(g, 0.4, 0.6, 0.4, 0.4);
    static constexpr struct {
        double y;
        const char *formula, *name;
    } levels[] = {{0.54, "%d\\'p__%%ij%_ = %\\de__%%ij%_", "absolute"},
                  {0.51, "%d\\'p__%%ij%_ = %b\\.c%\\de__%%ij%_", "ratio"},
                  {0.48, "%d\\'p__%%ij%_ = %b\\.c%\\de__%%ij%_+%a", "interval"},
                  {0.45, "%d\\'p__%%ij%_ = \\s{I}-spline (%\\de__%%ij%_)", "\\s{I}\\--spline"},
                  {0.42, "%d\\'p__%%ij%_ = monotone (%\\de__%%ij%_)", "monotone"}};
    // The five levels are 0.03 apart and fit between the top of "Distance" at 0.4 and the bottom
    // of "Dissimilarity" at 0.6, names to the left of the arrows and formulas to the right.
    for (const auto &level : levels) {
        Graphics_text(g, 0.425, level.y, level.formula);
        Graphics_text(g, 0.025, level.y, level.name);
    }
    Graphics_arrow(g, 0.5, 0.35, 0.7, 0.35);
    Graphics_arrow(g, 0.3, 0.1, 0.3, 0.3);
    // This route leaves the bottom of "ScalarProduct", turns left at 0.2 and enters
    // "Configuration" from above. The two texts share the anchor (0.6, 0.2), and their opposite
    // vertical alignments put one above the line and one below.
    Graphics_line(g, 0.8, 0.3, 0.8, 0.2);
    Graphics_line(g, 0.8, 0.2, 0.4, 0.2);
    Graphics_arrow(g, 0.4, 0.2, 0.4, 0.1);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
    Graphics_text(g, 0.6, 0.2, "\\s{TORSCA}");
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP);
    Graphics_text(g, 0.6, 0.2, "\\s{QMX}");
    Graphics_setLineType(g, Graphics_DOTTED);
    Graphics_line(g, 0.9, 0.3, 0.9, 0.05);
    Graphics_arrow(g, 0.9, 0.05, 0.5, 0.05);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
    Graphics_text(g, 0.7, 0.05, "\\s{INDSCAL}");
    // Leads around the left side, from the edge of "Dissimilarity" straight to "Configuration",
    // still dotted.
    Graphics_line(g, 0.2, 0.65, 0.0, 0.65);
    Graphics_line(g, 0.0, 0.65, 0.0, 0.05);
    Graphics_arrow(g, 0.0, 0.05, 0.2, 0.05);
    // Sets fixed defaults, not saved values, so a line type or width chosen by the caller
    // beforehand is lost.
    Graphics_setLineType(g, Graphics_DRAWN);
    Graphics_setLineWidth(g, 1.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
}
