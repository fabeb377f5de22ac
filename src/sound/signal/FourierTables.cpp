#include "sound/signal/FourierTables.h"

#include <memory>
#include <vector>

namespace {

constexpr size_t numberOfKeptTables = 6;

/// Most recently used last.
std::vector<std::unique_ptr<NUMfft_Table>> theTables;

}  // namespace

NUMfft_Table *Sound_fourierTable(long n) {
    for (auto it = theTables.begin(); it != theTables.end(); ++it)
        if ((*it)->n() == n) {
            std::rotate(it, it + 1, theTables.end());
            return theTables.back().get();
        }
    auto table = std::make_unique<NUMfft_Table>();
    if (!NUMfft_Table_init(*table, n))
        return nullptr;
    if (theTables.size() >= numberOfKeptTables)
        theTables.erase(theTables.begin());
    theTables.push_back(std::move(table));
    return theTables.back().get();
}

long Sound_powerOfTwoAtLeast(long n) {
    long power = 1;
    while (power < n)
        power *= 2;
    return power;
}
