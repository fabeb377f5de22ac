/*
 * Sorts arrays alone, with a companion array, or through an index that leaves the data in place.
 * Apart from plain string sorting, which uses a heapsort at every size, the method depends on the
 * length: one comparison for two elements, selection sort for short arrays and heapsort for longer
 * ones. Selection sort and the leaf-seeking heapsort know nothing of what they move: they work
 * through small adapters and callbacks. Elements that compare equal may change their order.
 */
#include "sys/num/Sorting.h"

#include <utility>

namespace {

constexpr long largestSelectionSort = 12;

/// The sorts with a companion: a and b move together.
template <class A, class B>
struct Pairs {
    ArrayView<A> a;
    ArrayView<B> b;
    // Only a decides the order; b is never compared, so ties in a leave their companions in no
    // particular order.
    bool less(long i, long j) const { return a[i] < a[j]; }
    void swap(long i, long j) const {
        std::swap(a[i], a[j]);
        std::swap(b[i], b[j]);
    }
};

/// Selection sort: each place gets the first smallest of the elements from there on.
template <class Elements>
void selectionSort(const Elements &elements, long n) {
    for (long i = 1; i < n; ++i) {
        long smallest = i;
        // Finding the first smallest does not make the sort stable, since the swap can carry an
        // element past its equal: 2a, 2b, 1 becomes 1, 2b, 2a.
        for (long k = i + 1; k <= n; ++k)
            if (elements.less(k, smallest))
                smallest = k;
        if (smallest != i)
            elements.swap(i, smallest);
    }
}

/// Heapsort whose sift runs down to a leaf along the larger children and then climbs back up to where the item
/// belongs. `Item` is what moves (a value with its companion, or an index); the climb goes on past a parent while
/// `climbsPast(item, parent)`.
template <class Item, class Get, class Put, class Less, class ClimbsPast>
void leafHeapSort(long n, Get get, Put put, Less less, ClimbsPast climbsPast) {
    // While l > 1, each round sifts one more parent in to build the heap; after that l stays 1 and
    // each round moves the largest item to place ir. For n = 13, l starts at 7, so six rounds
    // build the heap.
    long l = n / 2 + 1, ir = n;
    for (;;) {
        Item item;
        if (l > 1) {
            item = get(--l);
        } else {
            item = get(ir);
            put(ir, get(1));
            // The last remaining item goes to place 1. This needs n >= 2: with n = 1, ir would go
            // from 1 to 0 and miss the stop.
            if (--ir == 1) {
                put(1, item);
                return;
            }
        }
        long i = l;
        // The item is not compared on the way down, only the children with each other. That saves
        // comparisons, because an item taken from the end of the heap usually belongs near the
        // leaves.
        for (long j = l + l; j <= ir; j += j) {
            // The check j < ir protects a last parent that has only one child.
            if (j < ir && less(get(j), get(j + 1)))
                ++j;
            put(i, get(j));
            i = j;
        }
        // The climb must not rise above l, where this sift began, as the places before it do not
        // belong to this subtree.
        while (i > l && climbsPast(item, get(i / 2))) {
            put(i, get(i / 2));
            i /= 2;
        }
        put(i, item);
    }
}

template <class A, class B>
void sortWithCompanion(ArrayView<A> aView, ArrayView<B> bView) {
    Melder_assert(aView.size() == bView.size());
    const long n = aView.size();
    // Views made from data and length count from 1, whatever bounds the caller's views have; the
    // heap arithmetic with i / 2 and j + j relies on that.
    const Pairs<A, B> pairs{ArrayView<A>(aView.data(), n), ArrayView<B>(bView.data(), n)};
    if (n < 2)
        return;
    if (n == 2) {
        if (pairs.less(2, 1))
            pairs.swap(1, 2);
    } else if (n <= largestSelectionSort) {
        selectionSort(pairs, n);
    } else {
        using Item = std::pair<A, B>;
        leafHeapSort<Item>(
            n,
            [&](long i) {
                return Item{pairs.a[i], pairs.b[i]};
            },
            [&](long i, const Item &item) {
                pairs.a[i] = item.first;
                pairs.b[i] = item.second;
            },
            [](const Item &x, const Item &y) { return x.first < y.first; },
            [](const Item &item, const Item &parent) { return item.first > parent.first; });
    }
}

template <class T>
void sortAlone(ArrayView<T> view) {
    const long n = view.size();
    ArrayView<T> a(view.data(), n);
    if (n < 2)
        return;
    if (n == 2) {
        if (a[2] < a[1])
            std::swap(a[1], a[2]);
    } else if (n <= largestSelectionSort) {
        struct {
            ArrayView<T> a;
            bool less(long i, long j) const { return a[i] < a[j]; }
            void swap(long i, long j) const { std::swap(a[i], a[j]); }
        } elements{a};
        selectionSort(elements, n);
    } else {
        detail::heapSort(a, [](const T &x, const T &y) { return x < y; });
    }
}

/// `less(i, j)` compares the elements i and j of the array that the index sorts.
template <class Less>
void indexSort(ArrayView<long> indexView, Less less) {
    const long n = indexView.size();
    ArrayView<long> index(indexView.data(), n);
    // Earlier contents of the index are discarded. Afterwards index[k] tells where the k-th
    // smallest element is: 30, 10, 20 gives 2, 3, 1.
    for (long i = 1; i <= n; ++i)
        index[i] = i;
    if (n < 2)
        return;
    if (n == 2) {
        if (less(2, 1))
            std::swap(index[1], index[2]);
    } else if (n <= largestSelectionSort) {
        struct {
            ArrayView<long> index;
            const Less &compare;
            // i and j are places in the index here, while the comparison expects element numbers,
            // hence the lookup.
            bool less(long i, long j) const { return compare(index[i], index[j]); }
            void swap(long i, long j) const { std::swap(index[i], index[j]); }
        } byIndex{index, less};
        selectionSort(byIndex, n);
    } else {
        // Unlike the sort of pairs, this climb also passes a parent that compares equal, so the
        // two can leave ties in different orders.
        leafHeapSort<long>(
            n, [&](long i) { return index[i]; }, [&](long i, long item) { index[i] = item; }, less,
            [&](long item, long parent) { return !less(item, parent); });
    }
}

}  // namespace

void NUMsort_d(ArrayView<double> a) {
    sortAlone(a);
}

void NUMsort_l(ArrayView<long> a) {
    sortAlone(a);
}

void NUMsort_str(ArrayView<std::string> a) {
    detail::heapSort(a, [](const std::string &x, const std::string &y) { return x < y; });
}

void NUMsort2_dl(ArrayView<double> a, ArrayView<long> b) {
    sortWithCompanion(a, b);
}

void NUMsort2_dd(ArrayView<double> a, ArrayView<double> b) {
    sortWithCompanion(a, b);
}

void NUMindexSort_d(ArrayView<const double> aView, ArrayView<long> index) {
    Melder_assert(aView.size() == index.size());
    // Counting from 1 here makes the resulting index refer to places 1..n, not to the bounds of
    // aView.
    const ArrayView<const double> a(aView.data(), aView.size());
    indexSort(index, [&](long i, long j) { return a[i] < a[j]; });
}

void NUMindexSort_str(ArrayView<const OptionalText> aView, ArrayView<long> index) {
    Melder_assert(aView.size() == index.size());
    const ArrayView<const OptionalText> a(aView.data(), aView.size());
    indexSort(index, [&](long i, long j) { return NUMstring_compare(a[i], a[j]) < 0; });
}

int NUMstring_compare(const OptionalText &a, const OptionalText &b) {
    // A missing text and an empty one count as equal and come before all others. Settling these
    // cases first also ensures that both texts exist when they are dereferenced below.
    const bool aIsEmpty = !a || a->empty(), bIsEmpty = !b || b->empty();
    if (aIsEmpty)
        return bIsEmpty ? 0 : -1;
    if (bIsEmpty)
        return 1;
    return a->compare(*b);
}
