#pragma once

// Ranks of values, with ties sharing the mean of their ranks.

#include "sys/Array.h"
#include "sys/Array2D.h"

/// Replaces each value of the sorted array a[1..n] by its rank 1..n; a run of equal values gets the mean of their
/// ranks: 1, 2, 2, 3 becomes 1, 2.5, 2.5, 4.
void NUMrank_d(ArrayView<double> a);

/// Replaces the cells m[rb..re][c] of each column c = cb..ce by their ranks within that column, ties averaged.
/// False after a message if memory runs out.
[[nodiscard]] bool NUMrankColumns(Array2DView<double> m, long rb, long re, long cb, long ce);
