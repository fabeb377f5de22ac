// A TextGrid of a million intervals against one of a hundred thousand: reading and writing its text file, appending
// its boundaries one by one, and finding every interval by a time inside it. Ten times the intervals may cost at most
// fifteen times the time.

#include "Bench.h"

#include "annotation/Startup.h"
#include "annotation/textgrid/TextGridEditing.h"
#include "annotation/textgrid/TextGridFiles.h"
#include "sys/melder/Error.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr long smallSize = 100'000, largeSize = 1'000'000;
constexpr double limit = 15.0;

/// n intervals of 10 ms labelled with their numbers, on an interval tier and a point tier of one point each.
Owned<TextGrid> gridOf(long n) {
    Owned<TextGrid> me = TextGrid_create(0.0, n * 0.01, "words tones", "tones");
    for (long i = 1; i < n; ++i)
        if (!TextGrid_insertBoundary(*me, 1, i * 0.01))
            Melder_fatal("boundary {} not inserted", i);
    IntervalTier &tier = *me->intervalTier(1);
    for (long i = 1; i <= n; ++i)
        TextInterval_setText(tier.interval(i), std::to_string(i));
    for (long i = 1; i <= n; ++i)
        TextTier_addPoint(*me->textTier(2), (i - 0.5) * 0.01, "p");
    return me;
}

MelderFile fileFor(long n, const char *kind) {
    return MelderFile{(std::filesystem::temp_directory_path() / ("lirbo-bench-" + std::to_string(n) + kind)).string()};
}

/// `work(n)` for the large grid in units of `work(n)` for the small one.
template <class Work>
void tenTimesLarger(benchmark::State &state, Work work) {
    reportRatio(
        state, limit, [&] { work(largeSize); }, [&] { work(smallSize); });
}

void readTextFile(benchmark::State &state) {
    Annotation_initLibrary();
    for (long n : {smallSize, largeSize})
        if (!Data_writeToTextFile(*gridOf(n), fileFor(n, ".TextGrid")))
            Melder_fatal("not written");
    tenTimesLarger(state, [](long n) { benchmark::DoNotOptimize(Data_readFromTextFile(fileFor(n, ".TextGrid"))); });
    for (long n : {smallSize, largeSize})
        MelderFile_delete(fileFor(n, ".TextGrid"));
}

void writeTextFile(benchmark::State &state) {
    Owned<TextGrid> small = gridOf(smallSize), large = gridOf(largeSize);
    tenTimesLarger(state, [&](long n) {
        if (!Data_writeToTextFile(n == smallSize ? *small : *large, fileFor(n, ".written")))
            Melder_fatal("not written");
    });
    for (long n : {smallSize, largeSize})
        MelderFile_delete(fileFor(n, ".written"));
}

void writeChronologicalFile(benchmark::State &state) {
    Owned<TextGrid> small = gridOf(smallSize), large = gridOf(largeSize);
    tenTimesLarger(state, [&](long n) {
        if (!TextGrid_writeToChronologicalTextFile(n == smallSize ? *small : *large, fileFor(n, ".chronological")))
            Melder_fatal("not written");
    });
    for (long n : {smallSize, largeSize})
        MelderFile_delete(fileFor(n, ".chronological"));
}

void appendBoundaries(benchmark::State &state) {
    tenTimesLarger(state, [](long n) {
        Owned<TextGrid> me = TextGrid_create(0.0, n * 0.01, "words", "");
        for (long i = 1; i < n; ++i)
            benchmark::DoNotOptimize(TextGrid_insertBoundary(*me, 1, i * 0.01));
    });
}

void lookUpEveryInterval(benchmark::State &state) {
    Owned<TextGrid> small = gridOf(smallSize), large = gridOf(largeSize);
    tenTimesLarger(state, [&](long n) {
        const IntervalTier &tier = *(n == smallSize ? *small : *large).intervalTier(1);
        long sum = 0;
        for (long i = 1; i <= n; ++i)
            sum += IntervalTier_getIntervalAtTime(tier, (i - 0.5) * 0.01);
        benchmark::DoNotOptimize(sum);
    });
}

}  // namespace

LIRBO_BENCHMARK(readTextFile);
LIRBO_BENCHMARK(writeTextFile);
LIRBO_BENCHMARK(writeChronologicalFile);
LIRBO_BENCHMARK(appendBoundaries);
LIRBO_BENCHMARK(lookUpEveryInterval);
