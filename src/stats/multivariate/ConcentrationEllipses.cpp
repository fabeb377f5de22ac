/*
 * Computes the scale, area and bounding box of sigma and confidence ellipses and draws them. Each
 * ellipse comes from a two-dimensional SSCP: axesOf supplies the direction and the roots of its
 * axes, SSCP_getEllipseScaleFactor the common factor f, and a semi-axis is root · f / 2. A
 * negative f means that there is no ellipse, and its callers test for that first. Drawing runs
 * from the extract through the bounding box and the window to the polyline. The area and drawing
 * functions clear an extraction error and give 0 or draw nothing, whereas the projections return
 * null with the error left standing.
 */
#include "stats/multivariate/ConcentrationEllipses.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/num/Distributions.h"
#include "sys/num/Eigensystem.h"
#include "sys/num/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The two indices must differ, since one variable paired with itself has no ellipse, only a line.
// For 4 rows (1, 4) passes, while (2, 2) and (0, 3) do not.
bool isPair(const SSCP &me, long d1, long d2) {
    return d1 >= 1 && d1 <= me.numberOfRows && d2 >= 1 && d2 <= me.numberOfRows && d1 != d2;
}

/// The semi-axes' roots √e1 >= √e2 and the cosine and sine of the first axis; an eigenvalue that rounding put below
/// zero counts as zero.
struct Axes {
    double root1, root2, cs, sn;
};

Axes axesOf(const SSCP &me2D) {
    const auto eigen = NUMeigensystem2x2(me2D.data[1][1], me2D.data[1][2], me2D.data[2][2]);
    Axes axes{std::sqrt(std::max(eigen.rt1, 0.0)), std::sqrt(std::max(eigen.rt2, 0.0)), eigen.cs1, eigen.sn1};
    // After clamping, the first root can be 0 and the second not: eigenvalues −4e-18 and 1e-18
    // give the roots 0 and 1e-9. The eigenvectors of a symmetric matrix are perpendicular, so the
    // swapped direction is the old one turned by 90 degrees.
    if (axes.root2 > axes.root1) {  // the larger in absolute value came first, not the larger
        std::swap(axes.root1, axes.root2);
        axes.cs = -eigen.sn1;
        axes.sn = eigen.cs1;
    }
    return axes;
}

void garnishEllipses(Graphics &g) {
    Graphics_drawInnerBox(g);
    Graphics_marksLeft(g, 2, true, true, false);
    Graphics_marksBottom(g, 2, true, true, false);
}

}  // namespace

double SSCP_getEllipseScaleFactor(const SSCP &me, double scale, bool confidence) {
    const long n = NUMtruncate(me.numberOfObservations);
    // Dividing by n − 1 turns sums of squares into variances. For scale 1 and n = 101, f is 0.2;
    // an eigenvalue of 400 then gives the semi-axis 20 · 0.1 = 2, which is √(400 / 100), one
    // standard deviation.
    if (!confidence)
        return n > 1 ? 2.0 * scale / std::sqrt(static_cast<double>(n - 1)) : -1.0;
    // The size of the SSCP passed in. The functions here that draw or measure an ellipse pass a
    // two-dimensional one, so p is 2 for them however many variables the full SSCP has.
    const long p = me.numberOfRows;
    // For a confidence ellipse scale is a probability. The ends 0 and 1 are excluded because the F
    // point would be 0 or infinite there.
    if (n - p < 1 || !(scale > 0.0 && scale < 1.0))
        return -1.0;
    // The inverse takes the upper tail, so level 0.95 is passed as 0.05. With p = 2 and n = 12, F
    // is about 4.10 and the factor comes to about 1.73.
    const double f = NUMinvFisherQ(1.0 - scale, p, n - p);
    return 2.0 * std::sqrt(static_cast<double>(p) * f * static_cast<double>(n - 1) /
                           (static_cast<double>(n) * static_cast<double>(n - p)));
}

namespace {

/// The two-dimensional SSCP of variables d1 and d2, with the same N; no labels. Fails for a bad index.
[[nodiscard]] Owned<SSCP> SSCP_extractTwoDimensions(const SSCP &me, long d1, long d2) {
    // The centroid is tested as well as the indices, since a shorter one would be read past its
    // end below.
    if (!isPair(me, d1, d2) || me.centroid.size() < me.numberOfRows)
        return Melder_error("SSCP_extractTwoDimensions: the dimensions must be two different ones in [1, {}].",
                            me.numberOfRows);
    auto thee = SSCP_create(2);
    if (!thee)
        return nullptr;
    thee->data[1][1] = me.data[d1][d1];
    thee->data[2][2] = me.data[d2][d2];
    thee->data[1][2] = thee->data[2][1] = me.data[d1][d2];
    thee->centroid[1] = me.centroid[d1];
    thee->centroid[2] = me.centroid[d2];
    thee->numberOfObservations = me.numberOfObservations;
    return thee;
}

/// The extract of every item, each named as its item.
[[nodiscard]] Owned<SSCPs> SSCPs_extractTwoDimensions(const SSCPs &me, long d1, long d2) {
    auto thee = Thing_new<SSCPs>();
    for (long i = 1; i <= me.size(); i++) {
        auto two = SSCP_extractTwoDimensions(me.at(i), d1, d2);
        // One failing item fails the whole collection, so a result that is returned has an extract
        // for each item, in the same order.
        if (!two)
            return nullptr;
        // The extract starts without its item's name, which SSCPs_drawConcentrationEllipses needs
        // both for selecting by label and for the text at the centroid.
        Thing_setName(*two, me.at(i).name);
        Collection_addItem(*thee, std::move(two));
    }
    return thee;
}

}  // namespace

Owned<SSCP> SSCP_toTwoDimensions(const SSCP &me, ArrayView<const double> w1, ArrayView<const double> w2) {
    const long p = me.numberOfRows;
    if (!SSCP_checkSquare(me, "SSCP_toTwoDimensions"))
        return nullptr;
    if (w1.size() != p || w2.size() != p)
        return Melder_error("SSCP_toTwoDimensions: the directions must have the dimension of the SSCP ({}).", p);
    auto thee = SSCP_create(2);
    if (!thee)
        return nullptr;
    // The views may start at an index other than 1, hence the offsets from lo() when they are read
    // beside the 1-based matrix.
    const ArrayView<const double> w[2] = {w1, w2};
    for (int q = 0; q < 2; q++) {
        // S is symmetric, so cells (1, 2) and (2, 1) are equal; the sum is formed once and stored
        // in both. For S = [4 1; 1 2] and w1 = (1, 1), cell (1, 1) is 4 + 1 + 1 + 2 = 8.
        for (int r = q; r < 2; r++) {
            double sum = 0.0;
            for (long k = 1; k <= p; k++)
                for (long l = 1; l <= p; l++)
                    sum += w[q][w[q].lo() + k - 1] * me.data[k][l] * w[r][w[r].lo() + l - 1];
            thee->data[q + 1][r + 1] = thee->data[r + 1][q + 1] = sum;
        }
        // The directions are used at the length given: doubling w1 doubles this centre and
        // quadruples cell (1, 1).
        double centre = 0.0;
        for (long k = 1; k <= p; k++)
            centre += me.centroid[k] * w[q][w[q].lo() + k - 1];
        thee->centroid[q + 1] = centre;
    }
    thee->numberOfObservations = me.numberOfObservations;
    return thee;
}

Owned<SSCPs> SSCPs_toTwoDimensions(const SSCPs &me, ArrayView<const double> w1, ArrayView<const double> w2) {
    auto thee = Thing_new<SSCPs>();
    for (long i = 1; i <= me.size(); i++) {
        auto two = SSCP_toTwoDimensions(me.at(i), w1, w2);
        if (!two)
            return nullptr;
        Thing_setName(*two, me.at(i).name);
        Collection_addItem(*thee, std::move(two));
    }
    return thee;
}

EllipseBox SSCP_getEllipseBoundingBoxCoordinates(const SSCP &me2D, double scale, bool confidence) {
    const double f = SSCP_getEllipseScaleFactor(me2D, scale, confidence);
    EllipseBox box;
    // The default box is inverted, with its minimum above its maximum, which marks the absence of
    // an ellipse for the union and for windowAround.
    if (f < 0.0)
        return box;
    const Axes axes = axesOf(me2D);
    double width = 0.0, height = 0.0;
    // The roots go in as full axis lengths, so the extent times f belongs to semi-axes of root · f
    // / 2. The cosine is clamped because rounding can carry it just past 1. A width of 20 with f =
    // 0.2 around centroid 5 gives 3 to 7.
    NUMgetEllipseBoundingBox(axes.root1, axes.root2, std::clamp(axes.cs, -1.0, 1.0), width, height);
    box.xmin = me2D.centroid[1] - f * width / 2.0;
    box.xmax = box.xmin + f * width;
    box.ymin = me2D.centroid[2] - f * height / 2.0;
    box.ymax = box.ymin + f * height;
    return box;
}

namespace {

/// The union of the boxes of all items that have an ellipse.
EllipseBox SSCPs_getEllipsesBoundingBoxCoordinates(const SSCPs &me2D, double scale, bool confidence) {
    // Starting inverted makes this the neutral element of min and max: items without an ellipse
    // change nothing, and if no item has one the result stays inverted.
    EllipseBox all;
    for (long i = 1; i <= me2D.size(); i++) {
        const EllipseBox box = SSCP_getEllipseBoundingBoxCoordinates(me2D.at(i), scale, confidence);
        all.xmin = std::min(all.xmin, box.xmin);
        all.xmax = std::max(all.xmax, box.xmax);
        all.ymin = std::min(all.ymin, box.ymin);
        all.ymax = std::max(all.ymax, box.ymax);
    }
    return all;
}

/// The ellipse of factor f as a closed polyline of 101 points; with fontSize >= 1 the name at the centroid.
void SSCP_drawTwoDimensionalEllipse(const SSCP &me2D, Graphics &g, double f, double fontSize) {
    constexpr int numberOfPoints = 101;
    const Axes axes = axesOf(me2D);
    const double a = axes.root1 * f / 2.0, b = axes.root2 * f / 2.0;
    const double c1 = me2D.centroid[1], c2 = me2D.centroid[2];
    std::vector<float> x(numberOfPoints), y(numberOfPoints);
    // The first and last points are the same value at angle 0, so the curve closes exactly; the 99
    // points between them lie at multiples of 2π / 100.
    x[0] = x[numberOfPoints - 1] = static_cast<float>(c1 + a * axes.cs);
    y[0] = y[numberOfPoints - 1] = static_cast<float>(c2 + a * axes.sn);
    const double step = 2.0 * std::numbers::pi / (numberOfPoints - 1);
    for (int i = 1; i < numberOfPoints - 1; i++) {
        const double t = i * step, cost = std::cos(t), sint = std::sin(t);
        // The point (a cos t, b sin t) is rotated by the direction of the first axis and then
        // moved to the centroid.
        x[static_cast<size_t>(i)] = static_cast<float>(a * cost * axes.cs - b * sint * axes.sn + c1);
        y[static_cast<size_t>(i)] = static_cast<float>(a * cost * axes.sn + b * sint * axes.cs + c2);
    }
    Graphics_polyline(g, x, y);
    if (fontSize >= 1 && me2D.name && !me2D.name->empty()) {
        const int oldFontSize = Graphics_getFontSize(g);
        Graphics_setFontSize(g, fontSize);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, c1, c2, *me2D.name);
        Graphics_setFontSize(g, oldFontSize);
    }
}

}  // namespace

double SSCP_getConcentrationEllipseArea(const SSCP &me, double scale, bool confidence, long d1, long d2) {
    // Tested before extracting, so that a bad pair gives 0 without raising an error first.
    if (!isPair(me, d1, d2))
        return 0.0;
    auto two = SSCP_extractTwoDimensions(me, d1, d2);
    if (!two)
        return Melder_clearError(), 0.0;
    const double f = SSCP_getEllipseScaleFactor(*two, scale, confidence);
    if (f < 0.0)
        return 0.0;
    const Axes axes = axesOf(*two);
    // This is π times the product of the semi-axes: roots 20 and 10 with f = 0.2 give π · 2 · 1,
    // about 6.28.
    return std::numbers::pi * (f / 2.0) * (f / 2.0) * axes.root1 * axes.root2;
}

namespace {

/// Sets the window to the given ranges, or to the box's where a range is empty (xmin == xmax); false, with nothing
/// set, when a range stays empty.
bool windowAround(const EllipseBox &box, Graphics &g, double xmin, double xmax, double ymin, double ymax) {
    // Each axis is decided by itself, so one range can be given and the other taken from the box.
    // An inverted box fails the second test and leaves the range empty. A range given backwards is
    // not empty and is passed on as it stands.
    if (xmin == xmax && box.xmin < box.xmax) {
        xmin = box.xmin;
        xmax = box.xmax;
    }
    if (ymin == ymax && box.ymin < box.ymax) {
        ymin = box.ymin;
        ymax = box.ymax;
    }
    if (xmin == xmax || ymin == ymax)
        return false;
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    return true;
}

}  // namespace

void SSCP_drawConcentrationEllipse(const SSCP &me, Graphics &g, double scale, bool confidence, long d1, long d2,
                                   double xmin, double xmax, double ymin, double ymax, bool garnish) {
    if (!isPair(me, d1, d2))
        return;
    auto two = SSCP_extractTwoDimensions(me, d1, d2);
    if (!two)
        return Melder_clearError();
    const EllipseBox box = SSCP_getEllipseBoundingBoxCoordinates(*two, scale, confidence);
    // Returning here, before the inner viewport is set, leaves no viewport to restore.
    if (!windowAround(box, g, xmin, xmax, ymin, ymax))
        return;
    Graphics_setInnerViewport(g);
    const double f = SSCP_getEllipseScaleFactor(*two, scale, confidence);
    // When both ranges are given the window is set even without an ellipse; the garnish is then
    // drawn around an empty plot.
    if (f >= 0.0)
        SSCP_drawTwoDimensionalEllipse(*two, g, f, 0);
    Graphics_restoreOuterViewport(g);
    if (garnish)
        garnishEllipses(g);
}

void SSCPs_drawConcentrationEllipses(const SSCPs &me, Graphics &g, double scale, bool confidence,
                                     const OptionalText &label, long d1, long d2, double xmin, double xmax, double ymin,
                                     double ymax, double fontSize, bool garnish) {
    if (me.size() < 1)
        return;
    const SSCP &first = me.at(1);
    // Checks the pair against the first item only; a later item with too few rows makes the
    // extraction fail, and then nothing is drawn.
    if (!isPair(first, d1, d2))
        return;
    auto two = SSCPs_extractTwoDimensions(me, d1, d2);
    if (!two)
        return Melder_clearError();
    // The box covers the items that the label leaves out too, so automatic ranges are the same
    // whichever group is selected.
    const EllipseBox box = SSCPs_getEllipsesBoundingBoxCoordinates(*two, scale, confidence);
    if (!windowAround(box, g, xmin, xmax, ymin, ymax))
        return;
    Graphics_setInnerViewport(g);
    const std::string wanted = label.value_or(std::string());
    for (long i = 1; i <= two->size(); i++) {
        const SSCP &item = two->at(i);
        const double f = SSCP_getEllipseScaleFactor(item, scale, confidence);
        // An item with too few observations is skipped without stopping the others.
        if (f < 0.0)
            continue;
        if (label && item.name.value_or(std::string()) != wanted)
            continue;
        SSCP_drawTwoDimensionalEllipse(item, g, f, fontSize);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        garnishEllipses(g);
        // The names come from the full SSCP under the original indices, because the extracts carry
        // no labels; d1 runs along the horizontal axis and d2 along the vertical one.
        const OptionalText &yLabel = first.columnLabels[d2], &xLabel = first.columnLabels[d1];
        Graphics_textLeft(g, true, yLabel ? *yLabel : Melder_format("Dimension {}", d2));
        Graphics_textBottom(g, true, xLabel ? *xLabel : Melder_format("Dimension {}", d1));
    }
}
