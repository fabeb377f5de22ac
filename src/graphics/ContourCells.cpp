/*
 * Finds where a level crosses the cell edges of a matrix block and leads a line from cell to cell.
 * The matrix is set before its blocks, and flags are indexed from the block's first row and
 * column. A line leaves a cell by the edge that exitOf picks, which is then marked so that it is
 * not used twice.
 */
#include "graphics/ContourCells.h"

#include <algorithm>

ContourCells::ContourCells(long maximumCells)
    : size_(maximumCells), right_(static_cast<size_t>((maximumCells + 1) * (maximumCells + 1))), below_(right_.size()) {
}

void ContourCells::setMatrix(const Array2DView<const float> &matrix, long ix1, long ix2, double x1WC, double x2WC,
                             long iy1, long iy2, double y1WC, double y2WC) {
    z = matrix;
    dx = (x2WC - x1WC) / static_cast<double>(ix2 - ix1);
    x0 = x1WC - static_cast<double>(ix1) * dx;
    dy = (y2WC - y1WC) / static_cast<double>(iy2 - iy1);
    y0 = y1WC - static_cast<double>(iy1) * dy;
}

// The flags hold for one level, so each further level in the same block needs this call again.
void ContourCells::setBlock(long firstRow, long lastRow, long firstCol, long lastCol) {
    row1 = firstRow, row2 = lastRow, col1 = firstCol, col2 = lastCol;
    std::fill(right_.begin(), right_.end(), 0);
    std::fill(below_.begin(), below_.end(), 0);
}

// Edge 3 is edge 1 of the cell above, and edge 2 is edge 4 of the cell to the right, so
// neighbouring cells share one flag.
bool ContourCells::normalise(long &row, long &col, int edge) {
    if (edge == 3)
        row += 1;
    else if (edge == 2)
        col += 1;
    return edge == 1 || edge == 3;
}

int &ContourCells::flag(long row, long col, bool horizontal) {
    const size_t k = static_cast<size_t>((row - row1) * (size_ + 1) + (col - col1));
    return horizontal ? right_[k] : below_[k];
}

bool ContourCells::edgeIsFree(long row, long col, int edge) const {
    const bool horizontal = normalise(row, col, edge);
    const float a = z[row][col], b = horizontal ? z[row][col + 1] : z[row + 1][col];
    if ((a < level_) == (b < level_))
        return false;
    return const_cast<ContourCells &>(*this).flag(row, col, horizontal) == 0;
}

// Only for an edge that crosses the level: its end values then differ, so the division is never by
// zero.
void ContourCells::crossing(long row, long col, int edge, float &x, float &y) const {
    const bool horizontal = normalise(row, col, edge);
    const double a = z[row][col];
    if (horizontal) {
        x = static_cast<float>(x0 + dx * (col + (level_ - a) / (z[row][col + 1] - a)));
        y = static_cast<float>(y0 + dy * row);
    } else {
        x = static_cast<float>(x0 + dx * col);
        y = static_cast<float>(y0 + dy * (row + (level_ - a) / (z[row + 1][col] - a)));
    }
}

void ContourCells::markEdge(long row, long col, int edge) {
    const bool horizontal = normalise(row, col, edge);
    flag(row, col, horizontal) = 1;
}

int ContourCells::exitOf(long row, long col, int entry) const {
    int exit = entry;
    for (int k = 0; k < 3; k++) {
        // Entry 1 tries 4, 3, 2 and entry 2 tries 3, 4, 1, so a saddle joins 1 with 4 and 2 with 3
        // from whichever side the line comes.
        exit = entry % 2 == 1 ? (exit + 2) % 4 + 1 : exit % 4 + 1;
        if (edgeIsFree(row, col, exit))
            return exit;
    }
    return 0;
}

bool ContourCells::onBorder(long row, long col, int edge) const {
    switch (edge) {
    case 1: return row == row1;
    case 2: return col + 1 == col2;
    case 3: return row + 1 == row2;
    default: return col == col1;
    }
}

void ContourCells::crossEdge(long &row, long &col, int &edge) {
    switch (edge) {
    case 1: row -= 1; break;
    case 2: col += 1; break;
    case 3: row += 1; break;
    default: col -= 1; break;
    }
    // Edge 1 becomes 3 and 2 becomes 4, and the reverse.
    edge = (edge + 1) % 4 + 1;
}
