/*
 * Ranks values by sorting them along with their row numbers, replacing the sorted values by ranks
 * in place, and using the row numbers to put each rank back in the cell its value came from.
 */
#include "sys/num/Ranks.h"

#include "sys/melder/Error.h"
#include "sys/num/Sorting.h"

void NUMrank_d(ArrayView<double> view) {
    const long n = view.size();
    ArrayView<double> a(view.data(), n);
    long j = 1;
    while (j < n) {
        if (a[j + 1] != a[j]) {
            a[j] = j;
            ++j;
            continue;
        }
        long i = j + 1;
        while (i <= n && a[i] == a[j])
            ++i;
        // The run covers j..i − 1: a tie at places 2 and 3 has j = 2 and i = 4, which gives 2.5.
        const double rank = 0.5 * static_cast<double>(i + j - 1);
        for (long k = j; k < i; ++k)
            a[k] = rank;
        j = i;
    }
    // A run that reaches the end leaves j at n + 1, so this ranks only an untied last value.
    if (j == n)
        a[n] = n;
}

bool NUMrankColumns(Array2DView<double> m, long rb, long re, long cb, long ce) {
    const long nr = re - rb + 1;
    Array<double> values;
    Array<long> index;
    if (!values.allocate(nr) || !index.allocate(nr))
        return false;
    for (long c = cb; c <= ce; ++c) {
        for (long i = 1; i <= nr; ++i) {
            values[i] = m[rb + i - 1][c];
            index[i] = i;
        }
        NUMsort2_dl(values, index);
        NUMrank_d(values);
        for (long j = 1; j <= nr; ++j)
            m[rb + index[j] - 1][c] = values[j];
    }
    return !Melder_hasError();
}
