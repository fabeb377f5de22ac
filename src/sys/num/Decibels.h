#pragma once

#include "sys/Array2D.h"

/// Converts every cell v of a (non-empty) block of a filter-bank matrix to decibels in place:
/// 10 factor log10(v) - 10 factor log10(ref), raised to `floor` when below it; a cell of 0 becomes `floor`.
/// Fails, changing nothing, when a cell is negative. Needs ref > 0 and factor > 0.
[[nodiscard]] bool NUMdmatrix_to_dBs(Array2DView<float> block, double ref, double factor, double floor);
