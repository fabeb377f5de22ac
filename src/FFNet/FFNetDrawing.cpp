/*
 * Turns the weights and activities of an FFNet into tables, matrices and pictures. The weight
 * views and the two line drawings find their weights through one index function, which has to
 * agree with the order in which the net stores them. The topology and activation pictures share
 * one layout in a unit square. The line drawings project a unit's weights onto two eigenvectors,
 * then clip the line where its net input is zero against the window. The net passed in keeps its
 * weights throughout: a matrix is written into a copy, and only the activation drawing changes the
 * net, by propagating a pattern through it.
 */
#include "FFNet/FFNetDrawing.h"

#include "annotation/table/TableOfRealDraw.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sound/MatrixPictures.h"
#include "stats/classification/Pattern.h"
#include "stats/decomposition/Eigen.h"
#include "stats/multivariate/PCA.h"
#include "stats/tables/MatrixExtensions.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

/// The index in w of cell (j, i) of the layer's weight matrix: the weight from unit j of the layer below (the bias
/// for j one past its last unit) into unit i of the layer, after the weights of all lower layers.
long weightIndex(const FFNet &me, long layer, long j, long i) {
    // For a 4-5-3 net, layer 1 takes (4 + 1) * 5 = 25 weights. The bias of unit 1 in layer 2 (j =
    // 6, i = 1) is then 25 + 0 * 6 + 6 = 31, and the last weight (j = 6, i = 3) is 25 + 2 * 6 + 6
    // = 43. There is no range check, so callers must keep layer, j and i within the net.
    long first = 0;
    for (long l = 1; l < layer; l++)
        first += (me.nUnitsInLayer[l - 1] + 1) * me.nUnitsInLayer[l];
    return first + (i - 1) * (me.nUnitsInLayer[layer - 1] + 1) + j;
}

/// The common layout of the drawings of the units: layer j at height y_j, its units centred.
struct Layout {
    long numberOfLayers, maximumUnits;
    double dx, dy;
    explicit Layout(const FFNet &me) : numberOfLayers(me.nLayers) {
        // The end pointer lies nLayers + 1 entries on because the input layer, at index 0, counts
        // too. The widest layer sets the spacing for the whole picture.
        maximumUnits = *std::max_element(&me.nUnitsInLayer[0], &me.nUnitsInLayer[0] + me.nLayers + 1);
        dx = 1.0 / static_cast<double>(maximumUnits);
        dy = 1.0 / static_cast<double>(me.nLayers + 1);
    }
    double y(long layer) const { return dy / 2.0 + static_cast<double>(layer) * dy; }
    double x1(const FFNet &me, long layer) const {
        // In a 4-5-3 net dx is 0.2, so the three output units start at 0.2 * (5 - 3 + 1) / 2 = 0.3
        // and stand at 0.3, 0.5 and 0.7, centred on 0.5.
        return dx * static_cast<double>(maximumUnits - me.nUnitsInLayer[layer] + 1) / 2.0;
    }
};

/// The window's own range where the given one is empty.
void rangeOrWindow(Graphics &g, double &xmin, double &xmax, double &ymin, double &ymax) {
    // This reads the window as the caller of the drawing left it, so it has to run before the
    // drawing sets a window of its own.
    const Graphics_Viewport window = Graphics_getWindow(g);
    // Each axis is decided separately, and a reversed range counts as empty too. With xmin = xmax
    // = 0 and a y range of -1 to 1, only the x range comes from the window.
    if (xmax <= xmin) {
        xmin = window.x1;
        xmax = window.x2;
    }
    if (ymax <= ymin) {
        ymin = window.y1;
        ymax = window.y2;
    }
}

/// The input weights of a unit along two eigenvectors, and its bias.
void projectWeights(const FFNet &me, long layer, long unit, const Eigen &eigen, long ix, long iy, double &a, double &c,
                    double &b) {
    // A point (x, y) in the plane of the two eigenvectors stands for the input x * e_ix + y *
    // e_iy, whose net input to the unit is a x + c y + b. The unit's decision line is therefore a
    // x + c y + b = 0. The eigenvectors must have as many elements as the layer below has units,
    // which both callers check first.
    const long below = me.nUnitsInLayer[layer - 1];
    a = c = 0.0;
    for (long k = 1; k <= below; k++) {
        const double weight = me.w[weightIndex(me, layer, k, unit)];
        a += weight * eigen.eigenvectors[ix][k];
        c += weight * eigen.eigenvectors[iy][k];
    }
    b = me.w[weightIndex(me, layer, below + 1, unit)];
}

}  // namespace

// Weight views

Owned<TableOfReal> FFNet_extractWeights(const FFNet &me, long layer) {
    // The check itself writes the explanation for a wrong layer number, so the null result needs
    // no further message here.
    if (!FFNet_checkLayerNumber(me, layer))
        return nullptr;
    const long below = me.nUnitsInLayer[layer - 1], here = me.nUnitsInLayer[layer];
    // Rows are the sources and columns the units they feed. Layer 2 of a 4-5-3 net gives 6 rows,
    // L1-1 to L1-5 and Bias, by 3 columns, L2-1 to L2-3.
    auto thee = TableOfReal_create(below + 1, here);
    if (!thee)
        return nullptr;
    for (long j = 1; j <= below; j++)
        TableOfReal_setRowLabel(*thee, j, Melder_format("L{}-{}", layer - 1, j));
    TableOfReal_setRowLabel(*thee, below + 1, std::string("Bias"));
    for (long i = 1; i <= here; i++)
        TableOfReal_setColumnLabel(*thee, i, Melder_format("L{}-{}", layer, i));
    for (long i = 1; i <= here; i++)
        for (long j = 1; j <= below + 1; j++)
            thee->data[j][i] = me.w[weightIndex(me, layer, j, i)];
    return thee;
}

Owned<Matrix> FFNet_weightsToMatrix(const FFNet &me, long layer, bool deltaWeights) {
    if (layer < 1 || layer > me.nLayers)
        return Melder_error("FFNet_weightsToMatrix: layer {} is out of range: this FFNet has layers 1 to {}.", layer,
                            me.nLayers);
    const long below = me.nUnitsInLayer[layer - 1], here = me.nUnitsInLayer[layer];
    // Cells are one unit wide and centred on whole numbers, so column i lies at x = i and row j at
    // y = j. The bias row is the last one, at y = below + 1, and the edges lie half a cell further
    // out.
    auto thee = Matrix_create(0.5, static_cast<double>(here) + 0.5, here, 1.0, 1.0, 0.5,
                              static_cast<double>(below) + 1.5, below + 1, 1.0, 1.0);
    if (!thee)
        return nullptr;
    // The delta weights are the gradient of the last single pattern, not the sum over an epoch.
    // Either source is narrowed from double to float, so weights that go out to a matrix and back
    // may differ in their last digits.
    const Array<double> &source = deltaWeights ? me.dwi : me.w;
    for (long i = 1; i <= here; i++)
        for (long j = 1; j <= below + 1; j++)
            thee->z[j][i] = static_cast<float>(source[weightIndex(me, layer, j, i)]);
    return thee;
}

Owned<FFNet> FFNet_weightsFromMatrix(const FFNet &me, const Matrix &matrix, long layer) {
    if (layer < 1 || layer > me.nLayers)
        return Melder_error("FFNet_weightsFromMatrix: layer {} is out of range: this FFNet has layers 1 to {}.", layer,
                            me.nLayers);
    const long below = me.nUnitsInLayer[layer - 1], here = me.nUnitsInLayer[layer];
    // The matrix must have the shape that the export above produces, bias row included: 3 columns
    // and 6 rows for layer 2 of a 4-5-3 net.
    if (matrix.nx != here)
        return Melder_error("FFNet_weightsFromMatrix:#columns in Matrix must equal #units in layer {} ({})", layer,
                            here);
    if (matrix.ny != below + 1)
        return Melder_error("FFNet_weightsFromMatrix:#rows in Matrix must equal (#units in layer {}) + 1 ({}).",
                            layer - 1, below + 1);
    // The caller's net stays as it is, and the copy differs from it only in the weights of this
    // layer. The activities and errors copied along still belong to the old weights until the next
    // propagation.
    auto thee = Owned<FFNet>(new FFNet(me));
    for (long i = 1; i <= here; i++)
        for (long j = 1; j <= below + 1; j++)
            thee->w[weightIndex(me, layer, j, i)] = matrix.z[j][i];
    return thee;
}

// Drawings

void FFNet_drawTopology(const FFNet &me, Graphics &g) {
    const Layout layout(me);
    const double dx = layout.dx, dy = layout.dy, r = dx / 10.0;
    const Graphics_ViewportScope scope(g, Graphics_ViewportScope::Keep::viewportAndWindow);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    for (long j = 0; j <= me.nLayers; j++) {
        const double y = layout.y(j), x1 = layout.x1(me, j);
        for (long k = 1; k <= me.nUnitsInLayer[j]; k++) {
            const double x = x1 + static_cast<double>(k - 1) * dx;
            // Red has to be set again for each unit, because the connections and arrows of the
            // previous one were drawn in black.
            Graphics_setColour(g, Graphics_RED);
            if (j > 0)
                Graphics_paintCircle(g, x, y, r);
            else
                Graphics_circle(g, x, y, r);
            Graphics_setColour(g, Graphics_BLACK);
            if (j == 0)
                Graphics_arrow(g, x, y - r - dy / 4.0, x, y - r);
            else {
                const double yBelow = layout.y(j - 1), x1Below = layout.x1(me, j - 1);
                for (long m = 1; m <= me.nUnitsInLayer[j - 1]; m++) {
                    const double xBelow = x1Below + static_cast<double>(m - 1) * dx, deltaX = x - xBelow;
                    // The connection runs from centre to centre but is shortened by the radius r
                    // at both ends, so that it touches the circles without entering them. The
                    // offset (sx, sy) is r along the unit direction, and d cannot be zero since dy
                    // is positive.
                    const double d = std::sqrt(deltaX * deltaX + dy * dy), sx = r * deltaX / d, sy = r * dy / d;
                    Graphics_line(g, xBelow + sx, yBelow + sy, x - sx, y - sy);
                }
            }
            if (j == me.nLayers) {
                Graphics_arrow(g, x, y + r, x, y + r + dy / 4.0);
                if (me.outputCategories) {
                    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE,
                                              Graphics_VerticalAlignment::BOTTOM);
                    Categories_drawItem(*me.outputCategories, g, k, x, y + r + dy / 4.0);
                }
            }
        }
    }
}

namespace {

/// Every unit as a circle whose radius grows with the size of its activity, filled for a negative one.
void drawActivation(const FFNet &me, Graphics &g) {
    const Layout layout(me);
    const double dx = layout.dx;
    const Graphics_ViewportScope scope(g, Graphics_ViewportScope::Keep::viewportAndWindow);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    // This counter follows the node numbering of the net. For 4-5-3 the inputs are nodes 1 to 4,
    // the hidden units 6 to 10 and the outputs 12 to 14; nodes 5 and 11 are biases and are not
    // drawn.
    long node = 1;
    for (long j = 0; j <= me.nLayers; j++, node++) {  // the increment skips the layer's bias node
        const double y = layout.y(j), x1 = layout.x1(me, j);
        for (long k = 1; k <= me.nUnitsInLayer[j]; k++, node++) {
            const double activity = me.activity[node], x = x1 + static_cast<double>(k - 1) * dx;
            // An activity of 1 or -1 gives a radius of half the spacing, so that neighbours just
            // touch; larger values, possible for inputs and linear outputs, overlap. The floor of
            // 0.05 keeps a unit with activity near zero visible.
            const double radius = dx / 2.0 * std::max(std::fabs(activity), 0.05);
            if (activity < 0.0)
                Graphics_paintCircle(g, x, y, radius);
            else
                Graphics_circle(g, x, y, radius);
        }
    }
    Graphics_setColour(g, Graphics_BLACK);
}

}  // namespace

void FFNet_Pattern_drawActivation(FFNet &me, const Pattern &pattern, Graphics &g, long row) {
    // A row outside the pattern, or a pattern whose width is not the number of inputs, draws
    // nothing and leaves the activities as they were.
    if (row < 1 || row > pattern.ny || pattern.nx != me.nInputs)
        return;
    // The propagation overwrites the net's activities, which is why the net is not const here. The
    // picture reads them from the net itself, so no output array is asked for.
    FFNet_propagate(me, pattern.z[row], nullptr);
    drawActivation(me, g);
}

void FFNet_drawWeightsToLayer(const FFNet &me, Graphics &g, long layer, MatrixScaling scale, bool garnish) {
    if (layer < 1 || layer > me.nLayers)
        return;
    auto weights = FFNet_weightsToMatrix(me, layer, false);
    // The scaling works on the freshly made matrix, so the net's weights are untouched. When it
    // fails, nothing is drawn, not even the garnish.
    if (!weights || !Matrix_scale(*weights, scale))
        return;
    Matrix_drawAsSquares(*weights, g, weights->xmin, weights->xmax, weights->ymin, weights->ymax, false);
    if (garnish) {
        Graphics_textBottom(g, true, Melder_format("Units in layer {} ->", layer));
        if (layer == 1)
            Graphics_textLeft(g, false, "Input units ->");
        else
            Graphics_textLeft(g, false, Melder_format("Units in layer {} ->", layer - 1));
        const Graphics_ViewportScope scope(g, Graphics_ViewportScope::Keep::viewportAndWindow);
        Graphics_setInnerViewport(g);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        // Row ny is the bias row and 0.5 is the left edge of the matrix, so the right-aligned word
        // ends just beside that row. No window is set in this block: the position holds only while
        // the window current here is in the matrix's coordinates.
        Graphics_text(g, 0.5, static_cast<double>(weights->ny), "bias");
    }
}

bool FFNet_drawWeights(const FFNet &me, Graphics &g, long layer, bool garnish) {
    auto table = FFNet_extractWeights(me, layer);
    if (!table)
        return false;
    TableOfReal_drawAsSquares(*table, g, 1, table->numberOfRows, 1, table->numberOfColumns, garnish);
    return true;
}

void FFNet_drawCostHistory(const FFNet &me, Graphics &g, long iFrom, long iTo, double costMin, double costMax,
                           bool garnish) {
    // Without a minimizer there is no curve, but the box and the labels still appear if asked for.
    // The minimizer's own garnish is switched off because the axes are labelled below.
    if (me.minimizer)
        Minimizer_drawHistory(*me.minimizer, g, iFrom, iTo, costMin, costMax, false);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textLeft(g, true,
                          me.costFunctionType == FFNetCost::minimumSquaredError ? "Minimum squared error"
                                                                                : "Minimum cross entropy");
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_textBottom(g, true, "Number of epochs");
        Graphics_marksBottom(g, 2, true, true, false);
    }
}

void FFNet_Eigen_drawIntersection(const FFNet &me, const Eigen &eigen, Graphics &g, long xComponent, long yComponent,
                                  double xmin, double xmax, double ymin, double ymax) {
    // This test has to come before labs, whose result for LONG_MIN does not fit in a long.
    if (xComponent == LONG_MIN || yComponent == LONG_MIN)  // no eigenvector has such a number, nor its opposite
        return;
    // The sign is dropped, so component -2 selects the same eigenvector as 2 and gives the same
    // picture.
    const long ix = std::labs(xComponent), iy = std::labs(yComponent);
    if (ix < 1 || iy < 1 || ix > eigen.numberOfEigenvalues || iy > eigen.numberOfEigenvalues ||
        eigen.dimension != me.nInputs)
        return;
    rangeOrWindow(g, xmin, xmax, ymin, ymax);
    const Graphics_ViewportScope scope(g, Graphics_ViewportScope::Keep::viewportAndWindow);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    const double corners[5][2] = {{xmin, ymin}, {xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}};
    for (long unit = 1; unit <= me.nUnitsInLayer[1]; unit++) {
        double a = 0.0, c = 0.0, b = 0.0;
        projectWeights(me, 1, unit, eigen, ix, iy, a, c, b);
        double crossing[2][2] = {};
        int found = 0;
        for (int side = 0; side < 4 && found < 2; side++) {
            const double *p = corners[side], *q = corners[side + 1];
            // The net input is evaluated at both ends of a side; equal signs mean that the line
            // does not cross it. When a and c are both zero, it equals the bias at all corners, so
            // no side is crossed and the unit is only reported.
            const double vp = a * p[0] + c * p[1] + b, vq = a * q[0] + c * q[1] + b;
            if (vp * vq > 0.0)
                continue;
            const double denominator = std::fabs(vp) + std::fabs(vq);
            // Linear interpolation to the zero: vp = -1 and vq = 3 give t = 1 / 4, a quarter of
            // the way from p to q. The test on the denominator avoids 0 / 0 when both ends lie on
            // the line.
            const double t = denominator > 0.0 ? std::fabs(vp) / denominator : 0.0;
            // A corner on the line counts only as the end of the side that arrives there, with t =
            // 1. Counting it again as the start of the next side would use up both crossings on
            // one point.
            if (t == 0.0)
                continue;
            crossing[found][0] = p[0] + t * (q[0] - p[0]);
            crossing[found][1] = p[1] + t * (q[1] - p[1]);
            found++;
        }
        if (found < 2)
            Melder_casual("Intersection for unit {} outside range", unit);
        else
            Graphics_line(g, crossing[0][0], crossing[0][1], crossing[1][0], crossing[1][1]);
    }
}

void FFNet_PCA_drawDecisionPlaneInEigenspace(const FFNet &me, const PCA &pca, Graphics &g, long unit, long layer,
                                             long horizontal, long vertical, double xmin, double xmax, double ymin,
                                             double ymax) {
    // Unlike the intersections, this accepts only positive component numbers. The PCA must
    // describe the units of the layer below, since those are what the unit's weights apply to.
    if (layer < 1 || layer > me.nLayers || unit < 1 || unit > me.nUnitsInLayer[layer] || horizontal < 1 ||
        vertical < 1 || horizontal > pca.numberOfEigenvalues || vertical > pca.numberOfEigenvalues ||
        pca.dimension != me.nUnitsInLayer[layer - 1])
        return;
    rangeOrWindow(g, xmin, xmax, ymin, ymax);
    const Graphics_ViewportScope scope(g, Graphics_ViewportScope::Keep::viewportAndWindow);
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    double a = 0.0, c = 0.0, b = 0.0;
    projectWeights(me, layer, unit, pca, horizontal, vertical, a, c, b);
    // The net input is then the same all over the plane, so there is no line to draw.
    if (a == 0.0 && c == 0.0) {
        Melder_warning("The decision plane of unit {} of layer {} cannot be drawn: it is parallel to the plane "
                       "spanned by the eigenvectors.",
                       unit, layer);
        return;
    }
    // The line a x + c y + b = 0 against the four sides, each as P + t (Q - P) with t in [0, 1). These are the
    // crossings of the intersections' walk, found the other way round and with another rounding of t: one walk for
    // both would draw these lines from their other end, or a last bit apart, and change the pictures.
    const double corners[5][2] = {{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}, {xmin, ymin}};
    double crossing[2][2] = {};
    int found = 0;
    for (int side = 0; side < 4 && found < 2; side++) {
        const double *p = corners[side], *q = corners[side + 1];
        // This is the change in net input from P to Q. Zero means that the side is parallel to the
        // line, and dividing by it below would give no usable t.
        const double along = a * (q[0] - p[0]) + c * (q[1] - p[1]);
        if (along == 0.0)
            continue;
        const double t = -(a * p[0] + c * p[1] + b) / along;
        // The half-open range counts a corner once, as the start of a side. For x + y - 1 = 0 in
        // the window 0 to 1 by 0 to 1, the sides give t = 1, 0, 1 and 0; the two zeros are kept,
        // and the line runs from (1, 0) to (0, 1).
        if (t < 0.0 || t >= 1.0)
            continue;
        crossing[found][0] = p[0] + t * (q[0] - p[0]);
        crossing[found][1] = p[1] + t * (q[1] - p[1]);
        found++;
    }
    if (found == 2)
        Graphics_line(g, crossing[0][0], crossing[0][1], crossing[1][0], crossing[1][1]);
    else
        Melder_warning("There were no intersections in the drawing area.\nPlease enlarge the drawing area.");
}
