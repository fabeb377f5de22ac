// The set operations on two large point processes: the time for ten times as many points against the time for
// these, which is 10 for an operation that takes time in proportion to the total size.

#include "Bench.h"

#include "analysis/tiers/PointProcess.h"
#include "sys/num/Random.h"

namespace {

/// Two processes of n random points each over 0..n s, with a tenth of the first's points in the second as well.
struct Pair {
    Owned<PointProcess> first, second;

    explicit Pair(long n) {
        first = PointProcess_createPoissonProcess(0.0, double(n), 1.0);
        auto shared = PointProcess_create(0.0, double(n), first->nt / 10 + 1);
        for (long i = 1; i <= first->nt; i += 10)
            (void)PointProcess_addPoint(*shared, first->t[i]);  // in order: appended
        second = PointProcesses_union(*PointProcess_createPoissonProcess(0.0, double(n), 0.9), *shared);
    }
};

template <class Operation>
void tenTimesMorePoints(benchmark::State &state, Operation operation) {
    NUMrandomRestart(5489);
    const Pair small(100000), large(1000000);
    reportRatio(
        state, NO_LIMIT, [&] { benchmark::DoNotOptimize(operation(*large.first, *large.second)); },
        [&] { benchmark::DoNotOptimize(operation(*small.first, *small.second)); });
}

void pointProcessUnionTenTimesMorePoints(benchmark::State &state) {
    tenTimesMorePoints(state, PointProcesses_union);
}

void pointProcessIntersectionTenTimesMorePoints(benchmark::State &state) {
    tenTimesMorePoints(state, PointProcesses_intersection);
}

void pointProcessDifferenceTenTimesMorePoints(benchmark::State &state) {
    tenTimesMorePoints(state, PointProcesses_difference);
}

}  // namespace

LIRBO_BENCHMARK(pointProcessUnionTenTimesMorePoints);
LIRBO_BENCHMARK(pointProcessIntersectionTenTimesMorePoints);
LIRBO_BENCHMARK(pointProcessDifferenceTenTimesMorePoints);
