#pragma once

// Sorting in place into ascending order, alone, with a companion array, or as an index. Up to 12 elements by selection
// (of equal elements, the first found comes first), more by heapsort, so that the order of equal elements is that of
// these methods.

#include "sys/Array.h"
#include "sys/Thing.h"

#include <string>

void NUMsort_d(ArrayView<double> a);
void NUMsort_l(ArrayView<long> a);
/// By bytes, as strcmp; always by heapsort.
void NUMsort_str(ArrayView<std::string> a);

/// Sorts a, and applies the same moves to b, which is as long.
void NUMsort2_dl(ArrayView<double> a, ArrayView<long> b);
void NUMsort2_dd(ArrayView<double> a, ArrayView<double> b);

/// Fills index, as long as a, with 1..n so that a[index[1]] ≤ a[index[2]] ≤ ..., counting the elements of a from 1;
/// a itself does not change.
void NUMindexSort_d(ArrayView<const double> a, ArrayView<long> index);
/// The same by `NUMstring_compare`.
void NUMindexSort_str(ArrayView<const OptionalText> a, ArrayView<long> index);

/// Negative, zero or positive as a comes before, with or after b: absent and empty texts are equal and come first;
/// others compare by bytes, as strcmp.
int NUMstring_compare(const OptionalText &a, const OptionalText &b);

namespace detail {

/// The classical heapsort, by `less`.
template <class T, class Less>
void heapSort(ArrayView<T> view, Less less) {
    const long n = view.size();
    if (n < 2)
        return;
    ArrayView<T> a(view.data(), n);
    long l = n / 2 + 1, ir = n;
    for (;;) {
        T item;
        if (l > 1) {
            item = std::move(a[--l]);
        } else {
            item = std::move(a[ir]);
            a[ir] = std::move(a[1]);
            if (--ir == 1) {
                a[1] = std::move(item);
                return;
            }
        }
        long i = l, j = l + l;
        while (j <= ir) {
            if (j < ir && less(a[j], a[j + 1]))
                ++j;
            if (!less(item, a[j]))
                break;
            a[i] = std::move(a[j]);
            i = j;
            j += j;
        }
        a[i] = std::move(item);
    }
}

}  // namespace detail

/// Sorts objects by a comparison that returns a negative number, zero or a positive number; always by heapsort.
template <class T, class Compare>
void NUMsort_objects(ArrayView<T *> a, Compare compare) {
    detail::heapSort(a, [&](const T *x, const T *y) { return compare(x, y) < 0; });
}
