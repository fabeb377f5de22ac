#include "graphics/Contour.h"

#include "graphics/ContourCells.h"
#include "graphics/Primitives.h"
#include "sys/melder/Error.h"

#include <algorithm>

namespace {

constexpr long BLOCK = 49;
/// Two more than the edges of a block: a closed line repeats its start twice.
constexpr long MAXALTPATH = 2 * BLOCK * (BLOCK + 1) + 2;

class AltitudeTracer {
public:
    AltitudeTracer() : cells(BLOCK), x(MAXALTPATH), y(MAXALTPATH) {}

    void addPoint(long row, long col, int edge, bool mark) {
        Melder_assert(numberOfPoints < MAXALTPATH);
        cells.crossing(row, col, edge, x[static_cast<size_t>(numberOfPoints)], y[static_cast<size_t>(numberOfPoints)]);
        numberOfPoints += 1;
        if (mark)
            cells.markEdge(row, col, edge);
    }

    void tracePath(Graphics &g, long startRow, long startCol, int startEdge, bool closed) {
        numberOfPoints = 0;
        addPoint(startRow, startCol, startEdge, false);
        long row = startRow, col = startCol;
        int edge = startEdge;
        for (;;) {
            const int exit = cells.exitOf(row, col, edge);
            if (exit == 0)
                break;  // cannot happen for a consistent block: every crossed cell has a free partner edge
            // A closed line never reaches the border, as the open lines have used every crossing there.
            const bool atEdge = cells.onBorder(row, col, exit);
            edge = exit;
            if (!atEdge)
                ContourCells::crossEdge(row, col, edge);
            addPoint(row, col, edge, true);
            if (atEdge || (row == startRow && col == startCol && edge == startEdge))
                break;
        }
        if (closed)
            addPoint(startRow, startCol, startEdge, true);
        else
            cells.markEdge(startRow, startCol, startEdge);  // else a saddle at the border would join it again
        const auto n = static_cast<size_t>(numberOfPoints);
        Graphics_polyline(g, std::span<const float>(x).first(n), std::span<const float>(y).first(n));
    }

    void block(Graphics &g, double altitude) {
        cells.setBlock(cells.row1, cells.row2, cells.col1, cells.col2);
        cells.setLevel(altitude);
        cells.traceFreeEdges([&](long row, long col, int edge, bool closed) { tracePath(g, row, col, edge, closed); });
    }

    ContourCells cells;
    std::vector<float> x, y;
    long numberOfPoints = 0;
};

}  // namespace

/// Traces the blocks, and in each block the levels that `eachLevel(block)` hands over one by one.
template <class EachLevel>
static void traceBlocks(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1WC, double x2WC,
                        long iy1, long iy2, double y1WC, double y2WC, const EachLevel &eachLevel) {
    if (ix1 >= ix2 || iy1 >= iy2)
        return;
    static AltitudeTracer tracer;  // kept for every call: the drawing layer is single-threaded
    tracer.cells.setMatrix(z, ix1, ix2, x1WC, x2WC, iy1, iy2, y1WC, y2WC);
    for (long row1 = iy1; row1 < iy2; row1 += BLOCK) {
        for (long col1 = ix1; col1 < ix2; col1 += BLOCK) {
            tracer.cells.setBlock(row1, std::min(row1 + BLOCK, iy2), col1, std::min(col1 + BLOCK, ix2));
            eachLevel([&](double level) { tracer.block(me, level); });
        }
    }
}

void Graphics_altitude(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1WC, double x2WC,
                       long iy1, long iy2, double y1WC, double y2WC, ArrayView<const float> altitudes) {
    traceBlocks(me, z, ix1, ix2, x1WC, x2WC, iy1, iy2, y1WC, y2WC, [&](const auto &traceLevel) {
        for (float altitude : altitudes)
            traceLevel(altitude);
    });
}

void Graphics_contour(Graphics &me, const Array2DView<const float> &z, long ix1, long ix2, double x1WC, double x2WC,
                      long iy1, long iy2, double y1WC, double y2WC, double altitude) {
    traceBlocks(me, z, ix1, ix2, x1WC, x2WC, iy1, iy2, y1WC, y2WC,
                [&](const auto &traceLevel) { traceLevel(altitude); });
}
