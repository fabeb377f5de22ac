#include "sound/signal/FourierTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Whether the table transforms a cosine of frequency 3 into its two halves at bin 3, as the transform of its length
/// must: so a kept table is seen to be of the length asked for.
bool transformsItsLength(NUMfft_Table &table, long n) {
    Array<double> data(n);
    for (long i = 1; i <= n; ++i)
        data[i] = std::cos(2.0 * M_PI * 3.0 * static_cast<double>(i - 1) / static_cast<double>(n));
    NUMfft_forward(table, data);
    return table.n() == n && std::fabs(data[6] - 0.5 * static_cast<double>(n)) < 1e-6 * static_cast<double>(n) &&
           std::fabs(data[1]) < 1e-6 * static_cast<double>(n);
}

TEST(FourierTables, KeepsShortTablesAndTheLastLongOneUpToItsLimit) {
    struct Case {
        long n;
        bool kept;
    };
    const Case cases[] = {
        {1000, true},
        {Sound_keptFourierTablePoints, true},
        {Sound_keptFourierTablePoints * 2, true},
        {Sound_longestKeptFourierTable, true},
        {3 * Sound_longestKeptFourierTable / 2, false},
    };
    for (const Case &c : cases) {
        auto first = Sound_fourierTable(c.n);  // held, so that a table of its own cannot lend its place to the next
        auto again = Sound_fourierTable(c.n);
        ASSERT_TRUE(first && again) << c.n;
        EXPECT_EQ(&*again == &*first, c.kept) << c.n;
        EXPECT_TRUE(transformsItsLength(*again, c.n)) << c.n;
    }
    // One long table at a time: another long length replaces it, and a short one leaves it.
    NUMfft_Table *longTable = &*Sound_fourierTable(Sound_keptFourierTablePoints * 2);
    (void)Sound_fourierTable(512);
    EXPECT_EQ(&*Sound_fourierTable(Sound_keptFourierTablePoints * 2), longTable);
    (void)Sound_fourierTable(Sound_keptFourierTablePoints * 4);
    auto replaced = Sound_fourierTable(Sound_keptFourierTablePoints * 2);
    EXPECT_TRUE(transformsItsLength(*replaced, Sound_keptFourierTablePoints * 2));
}

}  // namespace
