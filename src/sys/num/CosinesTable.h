#pragma once

#include "sys/Array2D.h"

/// The table of the cepstral cosine transforms: rows first..last, columns 1..n, cell [i][j] = cos(π i / n (j - 0.5)).
/// Needs 0 < first <= last and n > 1.
Array2D<double> NUMcosinesTable(long first, long last, long n);
