/*
 * Paints a matrix as grey areas between contour lines, one block at a time. In a block, the
 * contours of all borders are traced first and kept in two tables: those that end on the block's
 * border and those that close inside it. The ends of the former are sorted with the four corners
 * into one counter-clockwise ring, from which the regions at the border are assembled and filled.
 * The closed contours are painted over them, outer before inner, since a later fill covers an
 * earlier one.
 */
#include "graphics/Grey.h"

#include "graphics/ContourCells.h"
#include "graphics/Primitives.h"
#include "sys/melder/Error.h"
#include "sys/num/Geometry.h"

#include <algorithm>
#include <new>

namespace {

// MAXGREYPATH and MAXGREYEDGECONTOURS follow from this value, but the 67 and 48 below are plain
// numbers that have to be worked out again when it changes. For one border, 48 is two ends for
// each of 22 edge contours plus the four corners.
constexpr long BLOCK = 11;
/// Two more than the 264 edges of a block: no contour crosses an edge twice.
constexpr long MAXGREYPATH = 2 * BLOCK * (BLOCK + 1) + 2;
/// Per border: the 44 boundary edges hold at most 22 contours, the 220 interior edges at most 55 closed ones.
constexpr long MAXGREYEDGECONTOURS = 2 * BLOCK, MAXGREYCLOSEDCONTOURS = 67, MAXGREYEDGEPOINTS = 48;

/// A contour that starts and ends on the block's border.
struct EdgeContour {
    long numberOfPoints = 0;
    long beginRow = 0, beginCol = 0, endRow = 0, endCol = 0;
    int beginSide = 0, endSide = 0;
    int lowerGrey = 0, upperGrey = 0;  ///< the grey indices recorded at its start and at its end
    std::vector<float> x, y;
};

/// A contour inside the block.
struct ClosedContour {
    long numberOfPoints = 0;
    int grey = 0;  ///< of its inside
    bool drawn = false;
    float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
    std::vector<float> x, y;
};

/// Where an edge contour meets the block's border, or a corner.
struct EdgePoint {
    int side = 0;        ///< 1 bottom, 2 right, 3 top, 4 left
    long edgeIndex = 0;  ///< of its edge along the side, counter-clockwise; -1 for a corner, which starts the side
    long iContour = 0;   ///< 0 for a corner
    bool start = false;  ///< at the contour's start rather than its end
    bool used = false;
    int grey = 0;           ///< the contour's grey recorded there; -1 for a corner
    double position = 0.0;  ///< along the side, counter-clockwise, in cells
};

class GreyPainter {
public:
    GreyPainter() : cells(BLOCK), x(MAXGREYPATH), y(MAXGREYPATH) {}

    /// Sizes the contour tables for the borders; false when they could not be allocated.
    bool prepare(long numberOfBorders) {
        try {
            const auto edge = static_cast<size_t>(MAXGREYEDGECONTOURS * numberOfBorders);
            // The size of edgeContours stands for all the tables, which grow together and shrink
            // only after a failure. A call with fewer borders than an earlier one allocates
            // nothing.
            if (edgeContours.size() < edge) {
                edgeContours.resize(edge);
                closedContours.resize(static_cast<size_t>(MAXGREYCLOSEDCONTOURS * numberOfBorders));
                edgePoints.resize(static_cast<size_t>(MAXGREYEDGEPOINTS * numberOfBorders));
                regionX.reserve(static_cast<size_t>(4 * MAXGREYPATH));
                regionY.reserve(static_cast<size_t>(4 * MAXGREYPATH));
            }
            return true;
        } catch (const std::bad_alloc &) {
            // Emptying edgeContours makes the next call resize everything again; otherwise a
            // resize that failed halfway would pass for a complete one.
            edgeContours.clear(), closedContours.clear(), edgePoints.clear();
            return false;
        }
    }

    void paintBlock(Graphics &g) {
        numberOfEdgeContours = numberOfClosedContours = 0;
        // iBorder is a member because the tracing methods derive their greys from it. The greys
        // must be recorded during this loop, since it ends with iBorder at numberOfBorders + 1.
        for (iBorder = 1; iBorder <= numberOfBorders; iBorder++) {
            cells.setBlock(cells.row1, cells.row2, cells.col1, cells.col2);
            cells.setLevel(border[iBorder]);
            traceContours();
        }
        makeEdgePoints();
        // Only the entries filled for this block take part; the table is larger. Crossings of
        // several borders on one grid edge are ordered by position, and full ties keep the order
        // in which makeEdgePoints wrote them.
        std::stable_sort(edgePoints.begin(), edgePoints.begin() + numberOfEdgePoints,
                         [](const EdgePoint &a, const EdgePoint &b) {
                             if (a.side != b.side)
                                 return a.side < b.side;
                             if (a.edgeIndex != b.edgeIndex)
                                 return a.edgeIndex < b.edgeIndex;
                             return a.position < b.position;
                         });
        paintEdgeRegions(g);
        // Without edge contours the ring holds just corners and paintEdgeRegions fills nothing, so
        // the whole block is painted here as the background of its closed contours. With borders
        // 1, 2, 3 and a corner value of 2.5 the loop stops at grey 3.
        if (numberOfEdgeContours == 0) {
            const float corner = cells.z[cells.row1][cells.col1];
            int grey = 1;
            while (grey <= numberOfBorders && border[grey] < corner)
                grey += 1;
            regionX.clear(), regionY.clear();
            for (int k = 1; k <= 4; k++)
                appendCorner(k);
            fill(g, regionX, regionY, grey);
        }
        paintClosedRegions(g);
        Graphics_setGrey(g, 0.0);
    }

    ContourCells cells;
    ArrayView<const float> border;
    long numberOfBorders = 0;

private:
    void addPoint(long row, long col, int edge) {
        Melder_assert(numberOfPoints < MAXGREYPATH);
        cells.crossing(row, col, edge, x[static_cast<size_t>(numberOfPoints)], y[static_cast<size_t>(numberOfPoints)]);
        numberOfPoints += 1;
        cells.markEdge(row, col, edge);
    }

    template <class Contour>
    void keepPoints(Contour &contour) {
        const auto n = static_cast<size_t>(numberOfPoints);
        contour.numberOfPoints = numberOfPoints;
        contour.x.assign(x.begin(), x.begin() + static_cast<long>(n));
        contour.y.assign(y.begin(), y.begin() + static_cast<long>(n));
    }

    void traceContours() {
        cells.traceFreeEdges([&](long row, long col, int side, bool closed) {
            if (closed)
                makeClosedContour(row, col, side);
            else
                makeEdgeContour(row, col, side);
        });
    }

    // Follows one contour from border to border. The last exit is stored but not stepped over, so
    // that row, col and edge still name a cell and side within the block for endRow, endCol and
    // endSide.
    void makeEdgeContour(long row0, long col0, int side0) {
        numberOfPoints = 0;
        addPoint(row0, col0, side0);
        long row = row0, col = col0;
        int edge = side0;
        for (;;) {
            // every crossed cell has an even number of crossings, so a free partner edge is always there
            const int exit = cells.exitOf(row, col, edge);
            Melder_assert(exit != 0);
            // Tested before crossEdge, which changes row, col and edge to the neighbour's view of
            // the same edge.
            const bool atEdge = cells.onBorder(row, col, exit);
            edge = exit;
            if (!atEdge)
                ContourCells::crossEdge(row, col, edge);
            addPoint(row, col, edge);
            if (atEdge)
                break;
        }
        Melder_assert(numberOfEdgeContours < MAXGREYEDGECONTOURS * numberOfBorders);
        EdgeContour &c = edgeContours[static_cast<size_t>(numberOfEdgeContours++)];
        keepPoints(c);
        c.beginRow = row0, c.beginCol = col0, c.beginSide = side0;
        c.endRow = row, c.endCol = col, c.endSide = edge;
        const auto &z = cells.z;
        // Whether values rise counter-clockwise along the start edge. Then the region just before
        // the start is below the border and the one just before the end above it: for border 3 the
        // start gets grey 3 and the end grey 4. With falling values they swap.
        const bool increasing = side0 == 1   ? z[row0][col0 + 1] > z[row0][col0]
                                : side0 == 2 ? z[row0 + 1][col0 + 1] > z[row0][col0 + 1]
                                : side0 == 3 ? z[row0 + 1][col0] > z[row0 + 1][col0 + 1]
                                             : z[row0][col0] > z[row0 + 1][col0];
        c.lowerGrey = increasing ? iBorder : iBorder + 1;
        c.upperGrey = increasing ? iBorder + 1 : iBorder;
    }

    // The start edge isn't stored or marked at first, so the path can come back to it as its last
    // exit. The stored points therefore begin at the second crossing and end on the start edge,
    // which insideGrey relies on.
    void makeClosedContour(long row0, long col0, int side0) {
        numberOfPoints = 0;
        long row = row0, col = col0;
        int edge = side0;
        do {
            const int exit = cells.exitOf(row, col, edge);
            Melder_assert(exit != 0);
            edge = exit;
            ContourCells::crossEdge(row, col, edge);
            addPoint(row, col, edge);
        } while (row != row0 || col != col0 || edge != side0);
        Melder_assert(numberOfClosedContours < MAXGREYCLOSEDCONTOURS * numberOfBorders);
        ClosedContour &c = closedContours[static_cast<size_t>(numberOfClosedContours++)];
        keepPoints(c);
        c.drawn = false;
        c.grey = insideGrey(c, row0, col0, side0);
        c.xmin = c.ymin = 1e30f, c.xmax = c.ymax = -1e30f;
        for (long i = 0; i < numberOfPoints; i++) {
            const auto k = static_cast<size_t>(i);
            c.xmin = std::min(c.xmin, c.x[k]), c.xmax = std::max(c.xmax, c.x[k]);
            c.ymin = std::min(c.ymin, c.y[k]), c.ymax = std::max(c.ymax, c.y[k]);
        }
    }

    /// Looks at a point on the start edge, 1 % of a cell from the contour towards the edge's middle: whether its
    /// value is above the border, and whether it lies inside.
    int insideGrey(const ClosedContour &c, long row, long col, int side) const {
        const auto last = static_cast<size_t>(c.numberOfPoints - 1);
        const bool horizontal = side == 1;
        // t is the fraction of the start edge at which the contour's last point lies. Every side
        // but 1 is read as the cell's left edge, so a closed contour has to start on side 1 or 4.
        double t = horizontal ? (c.x[last] - cells.x0) / cells.dx - static_cast<double>(col)
                              : (c.y[last] - cells.y0) / cells.dy - static_cast<double>(row);
        // A crossing at 0.7 moves to 0.69 and one at 0.2 to 0.21, so the test point stays between
        // the edge's two ends and off the crossing itself.
        t += t > 0.5 ? -0.01 : 0.01;
        const auto &z = cells.z;
        const double a = z[row][col], b = horizontal ? z[row][col + 1] : z[row + 1][col];
        const double value = a + t * (b - a);
        const double px = horizontal ? cells.x0 + (static_cast<double>(col) + t) * cells.dx : c.x[last];
        const double py = horizontal ? c.y[last] : cells.y0 + (static_cast<double>(row) + t) * cells.dy;
        const bool above = border[iBorder] < value;
        const bool inside =
            NUMpolygonWindingNumber(px, py, {c.x.data(), c.numberOfPoints, 1}, {c.y.data(), c.numberOfPoints, 1}) != 0;
        // The inside is above the border if the point is inside and above, or outside and below.
        // With a border value of 2 on an edge from 0 to 10, the test value is 2.1: a point inside
        // the polygon then gives iBorder + 1, one outside it iBorder.
        return above == !inside ? iBorder : iBorder + 1;
    }

    void makeEdgePoints() {
        // Slots 0 to 3 take the corners and contour i takes 2i + 2 and 2i + 3. Contours count from
        // 1, which leaves 0 for the corners.
        numberOfEdgePoints = 2 * numberOfEdgeContours + 4;
        Melder_assert(numberOfEdgePoints <= MAXGREYEDGEPOINTS * numberOfBorders);
        for (int k = 1; k <= 4; k++)
            edgePoints[static_cast<size_t>(k - 1)] = {k, -1, 0, false, false, -1, 0.0};
        for (long i = 1; i <= numberOfEdgeContours; i++) {
            const EdgeContour &c = edgeContours[static_cast<size_t>(i - 1)];
            const auto last = static_cast<size_t>(c.numberOfPoints - 1);
            edgePoints[static_cast<size_t>(2 * i + 2)] = {
                c.beginSide, edgeIndex(c.beginRow, c.beginCol, c.beginSide), i, true, false,
                c.lowerGrey, position(c.beginSide, c.x[0], c.y[0])};
            edgePoints[static_cast<size_t>(2 * i + 3)] = {
                c.endSide,   edgeIndex(c.endRow, c.endCol, c.endSide), i, false, false,
                c.upperGrey, position(c.endSide, c.x[last], c.y[last])};
        }
    }

    /// The edge's place along its side counter-clockwise. It orders two crossings on one grid point exactly, as
    /// when that point's value equals the border: the edge that ends there comes first.
    long edgeIndex(long row, long col, int side) const {
        // With columns 11 to 22, the top side starts at the right: cell 21 has index 0 and cell 11
        // index 10. The top and left sides run against the matrix order.
        switch (side) {
        case 1: return col - cells.col1;
        case 2: return row - cells.row1;
        case 3: return cells.col2 - 1 - col;
        default: return cells.row2 - 1 - row;
        }
    }

    /// In cells, so that reversed axes keep the order of the matrix.
    double position(int side, float px, float py) const {
        const double col = (px - cells.x0) / cells.dx, row = (py - cells.y0) / cells.dy;
        switch (side) {
        case 1: return col - static_cast<double>(cells.col1);
        case 2: return row - static_cast<double>(cells.row1);
        case 3: return static_cast<double>(cells.col2) - col;
        default: return static_cast<double>(cells.row2) - row;
        }
    }

    void appendCorner(int corner) {
        const long col = corner == 1 || corner == 4 ? cells.col1 : cells.col2;
        const long row = corner <= 2 ? cells.row1 : cells.row2;
        regionX.push_back(static_cast<float>(cells.x0 + static_cast<double>(col) * cells.dx));
        regionY.push_back(static_cast<float>(cells.y0 + static_cast<double>(row) * cells.dy));
    }

    /// The other entry of the same contour.
    long partner(long current) const {
        const EdgePoint &p = edgePoints[static_cast<size_t>(current)];
        for (long j = 0; j < numberOfEdgePoints; j++) {
            const EdgePoint &q = edgePoints[static_cast<size_t>(j)];
            if (j != current && q.iContour == p.iContour)
                return j;
        }
        Melder_assert(false);
        return current;
    }

    /// Each region that touches the block's border, walked counter-clockwise: along a contour, then along the
    /// border over the corners to the next contour, until back at the first.
    void paintEdgeRegions(Graphics &g) {
        const long n = numberOfEdgePoints;
        // Say one contour runs from bottom to top, so that the ring is corner 1, start, corner 2,
        // corner 3, end, corner 4. From the start, the walk takes the contour, then corners 4 and
        // 1, and is back: the left region. From the end, it takes the contour backwards, then
        // corners 2 and 3: the right region.
        for (long i = 0; i < n; i++) {
            if (edgePoints[static_cast<size_t>(i)].grey < 0 || edgePoints[static_cast<size_t>(i)].used)
                continue;
            regionX.clear(), regionY.clear();
            long current = i;
            int grey = 0;
            do {
                EdgePoint &p = edgePoints[static_cast<size_t>(current)];
                Melder_assert(!p.used);
                const EdgeContour &c = edgeContours[static_cast<size_t>(p.iContour - 1)];
                const auto count = static_cast<long>(c.numberOfPoints);
                if (p.start) {
                    regionX.insert(regionX.end(), c.x.begin(), c.x.begin() + count);
                    regionY.insert(regionY.end(), c.y.begin(), c.y.begin() + count);
                } else {
                    regionX.insert(regionX.end(), std::make_reverse_iterator(c.x.begin() + count), c.x.rend());
                    regionY.insert(regionY.end(), std::make_reverse_iterator(c.y.begin() + count), c.y.rend());
                }
                p.used = true;
                // The contours of one walk bound the same region, so the last grey serves: between
                // borders 2 and 3 both give 3.
                grey = p.grey;
                current = (partner(current) + 1) % n;
                while (edgePoints[static_cast<size_t>(current)].grey < 0) {
                    appendCorner(edgePoints[static_cast<size_t>(current)].side);
                    current = (current + 1) % n;
                }
            } while (current != i);
            fill(g, regionX, regionY, grey);
        }
    }

    /// Each closed contour after every closed contour around it.
    void paintClosedRegions(Graphics &g) {
        // Contours that wait are taken up in a later pass: three nested ones stored from inner to
        // outer need three passes, and a fourth that paints nothing ends the loop. Waiting needs a
        // strictly larger box, so no two wait for each other.
        bool drewSome = true;
        while (drewSome) {
            drewSome = false;
            for (long i = 0; i < numberOfClosedContours; i++) {
                ClosedContour &c = closedContours[static_cast<size_t>(i)];
                if (c.drawn)
                    continue;
                bool waits = false;
                for (long j = 0; j < numberOfClosedContours && !waits; j++) {
                    const ClosedContour &d = closedContours[static_cast<size_t>(j)];
                    waits = j != i && !d.drawn && c.xmin > d.xmin && c.xmax < d.xmax && c.ymin > d.ymin &&
                            c.ymax < d.ymax &&
                            NUMpolygonWindingNumber(c.x[0], c.y[0], {d.x.data(), d.numberOfPoints, 1},
                                                    {d.y.data(), d.numberOfPoints, 1}) != 0;
                }
                if (!waits) {
                    fill(g, c.x, c.y, c.grey, c.numberOfPoints);
                    c.drawn = true;
                    drewSome = true;
                }
            }
        }
    }

    void fill(Graphics &g, const std::vector<float> &px, const std::vector<float> &py, int grey, long n = -1) {
        const auto count = static_cast<size_t>(n < 0 ? static_cast<long>(px.size()) : n);
        // Grey indices run from 1 to numberOfBorders + 1: with three borders they give 1, 2/3, 1/3
        // and 0.
        Graphics_setGrey(g, 1.0 - static_cast<double>(grey - 1) / static_cast<double>(numberOfBorders));
        Graphics_fillArea(g, std::span<const float>(px).first(count), std::span<const float>(py).first(count));
    }

    std::vector<float> x, y;  ///< the contour being traced
    long numberOfPoints = 0;
    long iBorder = 0;
    std::vector<EdgeContour> edgeContours;
    std::vector<ClosedContour> closedContours;
    std::vector<EdgePoint> edgePoints;
    // These counts, not the sizes of the tables, tell which entries belong to the current block;
    // entries beyond them are unused or left from earlier blocks.
    long numberOfEdgeContours = 0, numberOfClosedContours = 0, numberOfEdgePoints = 0;
    std::vector<float> regionX, regionY;  ///< a region along the border: pieces of several contours, and corners
};

}  // namespace

void Graphics_grey(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1WC, double x2WC,
                   long iy1, long iy2, double y1WC, double y2WC, ArrayView<const float> border) {
    if (ix1 >= ix2 || iy1 >= iy2 || border.size() < 1)
        return;
    static GreyPainter painter;  // kept for every call: the drawing layer is single-threaded
    if (!painter.prepare(border.size())) {
        Melder_flushError("Graphics_grey: not enough memory.");
        return;
    }
    painter.border = ArrayView<const float>(border.begin(), border.size(), 1);
    painter.numberOfBorders = border.size();
    painter.cells.setMatrix(z, ix1, ix2, x1WC, x2WC, iy1, iy2, y1WC, y2WC);
    // Neighbouring blocks share the grid line between them: columns 1 to 30 are painted as 1 to
    // 12, 12 to 23 and 23 to 30. The last block may be narrower, but has at least one cell because
    // col1 stays below ix2.
    for (long row1 = iy1; row1 < iy2; row1 += BLOCK) {
        for (long col1 = ix1; col1 < ix2; col1 += BLOCK) {
            painter.cells.setBlock(row1, std::min(row1 + BLOCK, iy2), col1, std::min(col1 + BLOCK, ix2));
            painter.paintBlock(me);
        }
    }
}
