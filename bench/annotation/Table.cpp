// A table of a million rows against one of 100,000: reading it from a table file, sorting its rows by a text and a
// number (and back), and filling a column from a formula. Ten times the rows may cost at most fifteen times the time.

#include "Bench.h"

#include "annotation/table/Table.h"
#include "annotation/table/TableFiles.h"
#include "annotation/table/TableNumerics.h"
#include "sys/files/Streams.h"
#include "sys/melder/Format.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr long smallRows = 100000, largeRows = 1000000;
constexpr double growthLimit = 15.0;

/// Rows of a number in scrambled order, a word of few distinct texts, and a number with decimals.
std::string tableText(long numberOfRows) {
    std::string text = "key\tword\tvalue\n";
    for (long row = 1; row <= numberOfRows; row++)
        text += Melder_format("{}\tw{}\t{:.3f}\n", (row * 7919) % numberOfRows, row % 97, row * 0.001);
    return text;
}

/// The table file of that many rows, written once into the temporary folder.
MelderFile tableFile(long numberOfRows) {
    const MelderFile file{
        (std::filesystem::temp_directory_path() / ("lirbo-bench-table-" + std::to_string(numberOfRows) + ".txt"))
            .string()};
    if (!MelderFile_writeText(file, tableText(numberOfRows)))
        std::fprintf(stderr, "cannot write %s\n", file.path.c_str());
    return file;
}

void tableOf100000Rows_reading(benchmark::State &state) {
    const MelderFile small = tableFile(smallRows), large = tableFile(largeRows);
    reportRatio(
        state, growthLimit, [&] { benchmark::DoNotOptimize(Table_readFromTableFile(large)); },
        [&] { benchmark::DoNotOptimize(Table_readFromTableFile(small)); });
    std::filesystem::remove(small.path);
    std::filesystem::remove(large.path);
}

/// The small and the large table, read from files written for them and then removed; either is null if it could not
/// be read.
struct SmallAndLarge {
    Owned<Table> small, large;
};
SmallAndLarge readSmallAndLarge() {
    const MelderFile smallFile = tableFile(smallRows), largeFile = tableFile(largeRows);
    SmallAndLarge tables{Table_readFromTableFile(smallFile), Table_readFromTableFile(largeFile)};
    std::filesystem::remove(smallFile.path);
    std::filesystem::remove(largeFile.path);
    return tables;
}

/// Sorts the rows by the word and then the key, numericizing both afresh, and back into their first order by the
/// value, so that every run sorts the same scrambled rows.
void sortAndBack(Table &me) {
    for (TableColumnHeader &header : me.columnHeaders)
        header.numericized = false;
    Table_sortRows(me, 2, 1);
    Table_sortRows(me, 3, 0);
    benchmark::DoNotOptimize(me.number(1, 1));
}

void tableOf100000Rows_sorting(benchmark::State &state) {
    const auto [small, large] = readSmallAndLarge();
    if (!small || !large)
        return state.SkipWithError("the tables cannot be read");
    reportRatio(
        state, growthLimit, [&] { sortAndBack(*large); }, [&] { sortAndBack(*small); });
}

void tableOf100000Rows_formula(benchmark::State &state) {
    const auto [small, large] = readSmallAndLarge();
    if (!small || !large)
        return state.SkipWithError("the tables cannot be read");
    const char *formula = "self [row, \"key\"] * 2 + row";
    reportRatio(
        state, growthLimit, [&] { (void)Table_formula(*large, 3, formula); },
        [&] { (void)Table_formula(*small, 3, formula); });
}

}  // namespace

LIRBO_BENCHMARK(tableOf100000Rows_reading);
LIRBO_BENCHMARK(tableOf100000Rows_sorting);
LIRBO_BENCHMARK(tableOf100000Rows_formula);
