/*
 * Interpolates linearly between two neighbours in a sorted array.
 */
#include "sys/num/Quantiles.h"

#include "sys/Numbers.h"

#include <algorithm>

double NUMquantile_d(ArrayView<const double> view, double q) {
    const long n = view.size();
    const ArrayView<const double> a(view.data(), n);
    if (n < 1)
        return 0.0;
    if (n == 1)
        return a[1];
    const double place = n * q + 0.5;
    // The upper limit n - 1 keeps a[left + 1] inside the array: for n = 4 and q = 1, place is 4.5
    // and left is 3.
    const long left = std::clamp(NUMfloor(place), 1L, n - 1);
    if (a[left + 1] == a[left])
        return a[left];
    return a[left] + (place - left) * (a[left + 1] - a[left]);
}
