#pragma once
// What contour lines and grey areas share: a block of cells of a matrix, the crossings of a level on the cell
// edges, and the flags of the edges that a line has used. A cell (row, col) has the edges 1 bottom (row, col) to
// (row, col + 1), 2 right, 3 top and 4 left; an edge crosses when exactly one of its end values is below the level.
#include "sys/Array2D.h"

#include <vector>

class ContourCells {
public:
    /// For blocks of at most `maximumCells` by `maximumCells` cells.
    explicit ContourCells(long maximumCells);

    /// Column c (real-valued) lies at x0 + c dx, row r at y0 + r dy.
    void setMatrix(const Array2DView<const float> &z, long ix1, long ix2, double x1WC, double x2WC, long iy1, long iy2,
                   double y1WC, double y2WC);
    /// Points row1..row2 by col1..col2; clears every flag.
    void setBlock(long row1, long row2, long col1, long col2);
    void setLevel(double level) { level_ = level; }

    /// Whether the edge crosses the level and no line has used it.
    bool edgeIsFree(long row, long col, int edge) const;
    /// The point where the edge crosses the level, in world coordinates.
    void crossing(long row, long col, int edge, float &x, float &y) const;
    void markEdge(long row, long col, int edge);
    /// The first crossing and free edge of the cell after the entry edge, in the order that decides how a saddle is
    /// joined; 0 when there is none.
    int exitOf(long row, long col, int entry) const;
    /// Whether the edge lies on the block's border.
    bool onBorder(long row, long col, int edge) const;
    /// The cell across the edge, and the edge through which one enters it.
    static void crossEdge(long &row, long &col, int &edge);

    /// Calls `trace(row, col, edge, closed)` for every edge that is free when its turn comes: first with `closed` false
    /// the edges on the block's border, round from the bottom left along the bottom, right, top and left; then with
    /// `closed` true the inner horizontal edges row by row, and the inner vertical edges column by column.
    template <class Trace>
    void traceFreeEdges(Trace trace) {
        auto from = [&](long row, long col, int edge, bool closed) {
            if (edgeIsFree(row, col, edge))
                trace(row, col, edge, closed);
        };
        for (long col = col1; col < col2; col++)
            from(row1, col, 1, false);
        for (long row = row1; row < row2; row++)
            from(row, col2 - 1, 2, false);
        for (long col = col2 - 1; col >= col1; col--)
            from(row2 - 1, col, 3, false);
        for (long row = row2 - 1; row >= row1; row--)
            from(row, col1, 4, false);
        for (long row = row1 + 1; row < row2; row++)
            for (long col = col1; col < col2; col++)
                from(row, col, 1, true);
        for (long col = col1 + 1; col < col2; col++)
            for (long row = row1; row < row2; row++)
                from(row, col, 4, true);
    }

    Array2DView<const float> z;
    double x0 = 0.0, y0 = 0.0, dx = 1.0, dy = 1.0;
    long row1 = 0, row2 = 0, col1 = 0, col2 = 0;

private:
    /// The edge's own point and direction: the horizontal edge from (row, col) to the right, or the vertical one up.
    static bool normalise(long &row, long &col, int edge);
    int &flag(long row, long col, bool horizontal);
    long size_;
    std::vector<int> right_, below_;  ///< (size + 1) by (size + 1) flags of the horizontal and vertical edges
    double level_ = 0.0;
};
