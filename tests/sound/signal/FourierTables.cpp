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

TEST(FourierTables, KeepsShortTablesAndTheLastLongOneAskedForTwiceUpToItsLimit) {
    struct Case {
        long n;
        bool kept, keptAtOnce;
    };
    const Case cases[] = {
        {1000, true, true},
        {Sound_keptFourierTablePoints, true, true},
        {Sound_keptFourierTablePoints * 2, true, false},
        {Sound_longestKeptFourierTable, true, false},
        {3 * Sound_longestKeptFourierTable / 2, false, false},
    };
    for (const Case &c : cases) {
        // Held, so that a table of its own cannot lend its place to the next.
        auto first = Sound_fourierTable(c.n);
        auto second = Sound_fourierTable(c.n);
        auto third = Sound_fourierTable(c.n);
        ASSERT_TRUE(first && second && third) << c.n;
        EXPECT_EQ(&*second == &*first, c.keptAtOnce) << c.n;
        EXPECT_EQ(&*third == &*second, c.kept) << c.n;
        EXPECT_TRUE(transformsItsLength(*third, c.n)) << c.n;
    }
    // One long table at a time: a short one leaves it, and another long length asked for once frees it and keeps
    // nothing, so that the first length must be asked for twice again.
    const long longLength = Sound_keptFourierTablePoints * 2;
    (void)Sound_fourierTable(longLength);
    auto kept = Sound_fourierTable(longLength);
    (void)Sound_fourierTable(512);
    EXPECT_EQ(&*Sound_fourierTable(longLength), &*kept);
    (void)Sound_fourierTable(longLength * 2);
    auto once = Sound_fourierTable(longLength);
    auto twice = Sound_fourierTable(longLength);
    EXPECT_NE(&*once, &*twice);
    EXPECT_TRUE(transformsItsLength(*twice, longLength));
}

}  // namespace
