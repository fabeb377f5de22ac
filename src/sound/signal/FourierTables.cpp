#include "sound/signal/FourierTables.h"

#include <algorithm>
#include <vector>

namespace {

/// Most recently used last.
std::vector<std::unique_ptr<NUMfft_Table>> theTables;
/// The last table above `Sound_keptFourierTablePoints`, if it was not too long to keep.
std::unique_ptr<NUMfft_Table> theLongTable;
/// The length of the last long table asked for, kept or not.
long theLastLongLength = 0;

}  // namespace

Sound_FourierTable Sound_fourierTable(long n) {
    for (auto it = theTables.begin(); it != theTables.end(); ++it)
        if ((*it)->n() == n) {
            std::rotate(it, it + 1, theTables.end());
            return Sound_FourierTable(theTables.back().get());
        }
    bool keepLong = false;
    if (n > Sound_keptFourierTablePoints && n <= Sound_longestKeptFourierTable) {
        if (theLongTable && theLongTable->n() == n)
            return Sound_FourierTable(theLongTable.get());
        theLongTable.reset();  // never two long tables at a time
        keepLong = theLastLongLength == n;
        theLastLongLength = n;
    }
    auto table = std::make_unique<NUMfft_Table>();
    if (!NUMfft_Table_init(*table, n))
        return {};
    if (n > Sound_keptFourierTablePoints) {
        if (!keepLong)
            return Sound_FourierTable(std::move(table));
        theLongTable = std::move(table);
        return Sound_FourierTable(theLongTable.get());
    }
    long points = n;
    for (const auto &kept : theTables)
        points += kept->n();
    for (auto it = theTables.begin(); points > Sound_keptFourierTablePoints; it = theTables.erase(it))
        points -= (*it)->n();
    theTables.push_back(std::move(table));
    return Sound_FourierTable(theTables.back().get());
}

long Sound_powerOfTwoAtLeast(long n) {
    long power = 1;
    while (power < n)
        power *= 2;
    return power;
}
