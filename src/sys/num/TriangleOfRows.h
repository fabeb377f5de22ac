#pragma once

// The triangle of a tall matrix: the rows of an m x n matrix M, added one by one, are reduced by Householder
// reflections to an upper-triangular n x n matrix R with M = Q [R; 0] for an orthogonal Q, so that RᵀR = MᵀM and R
// has the singular values and right singular vectors of M. Unlike the cross products MᵀM themselves, the triangle does
// not square the condition number: it is the exact triangle of a matrix within a few units of rounding (times the
// norm of M) of M. The rows are reduced a block at a time, under the triangle so far, so that the work stays in the
// cache and no copy of M is needed.

#include <vector>

class NUMtriangleOfRows {
public:
    /// No rows yet: the triangle of n columns is zero. n must be positive.
    explicit NUMtriangleOfRows(long numberOfColumns);

    /// Where the next row goes: write its n cells there before asking for another row or for the triangle.
    double *nextRow();

    /// R row after row (n x n, zero below the diagonal), once the rows that are still waiting have been reduced. Its
    /// diagonal follows the reflections and may be negative.
    const std::vector<double> &triangle();

    long numberOfColumns() const { return n_; }

private:
    void reduceWaitingRows();

    long n_, blockSize_, waiting_ = 0;
    std::vector<double> triangle_, block_, reflector_, products_;
};
