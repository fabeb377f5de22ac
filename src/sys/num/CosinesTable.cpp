/*
 * Samples each row's cosine at the column midpoints: for n = 4, row 1 takes the angles π/8, 3π/8,
 * 5π/8 and 7π/8.
 */
#include "sys/num/CosinesTable.h"

#include "sys/Numbers.h"

Array2D<double> NUMcosinesTable(long first, long last, long n) {
    const long npoints = n;
    Melder_assert(0 < first && first <= last && npoints > 1);
    Array2D<double> table({first, last}, {1, n});
    for (long i = first; i <= last; i++)
        for (long j = 1; j <= n; j++)
            table[i][j] = std::cos(NUMpi * i / n * (j - 0.5));
    return table;
}
