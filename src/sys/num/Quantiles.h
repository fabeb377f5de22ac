#pragma once

#include "sys/Array.h"

/// The q-quantile of the sorted values a[1..n], by linear interpolation at the position n·q + 0.5 between the two
/// values around it (the first two or the last two near the ends, so that quantiles within half a value of either end
/// extrapolate: for 1, 2, 3, 4 the 0-quantile is 0.5). a[1] if n = 1; 0 if there are no values.
double NUMquantile_d(ArrayView<const double> a, double q);
