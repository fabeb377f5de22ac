#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

double secondsForBatch(const std::function<void()> &work, long repetitions) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < repetitions; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// One line a benchmark: its figure, its limit, and whether it keeps to it.
class LimitReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context &) override {
        std::printf("%-60s %10s %8s\n", "benchmark", "measured", "limit");
        return true;
    }
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            std::printf("%-60s ", (run.run_name.function_name + " " + run.run_name.args).c_str());
            if (!run.counters.contains("figure")) {
                std::printf("not measured: %s\n", run.error_message.c_str());
                continue;
            }
            const double figure = run.counters.at("figure"), limit = run.counters.at("limit");
            if (limit == NO_LIMIT)
                std::printf("%10.3g\n", figure);
            else
                std::printf("%10.3g %8.3g  %s\n", figure, limit, figure <= limit ? "ok" : "MISSED");
        }
        std::fflush(stdout);
    }
};

}  // namespace

double secondsFor(const std::function<void()> &work) {
    constexpr double shortestBatch = 0.005, patience = 0.5;  // seconds
    long repetitions = 1;
    double batch = secondsForBatch(work, repetitions);
    while (batch < shortestBatch)
        batch = secondsForBatch(work, repetitions *= 2);

    double best = batch;
    for (double spent = 0.0; spent < patience; spent += batch) {
        batch = secondsForBatch(work, repetitions);
        best = std::min(best, batch);
    }
    return best / static_cast<double>(repetitions);
}

void reportFigure(benchmark::State &state, double limit, const std::function<double()> &measure) {
    for (auto _ : state)
        state.counters["figure"] = measure();
    state.counters["limit"] = limit;
}

void reportRatio(benchmark::State &state, double limit, const std::function<void()> &work,
                 const std::function<void()> &yardstick) {
    reportFigure(state, limit, [&] { return secondsFor(work) / secondsFor(yardstick); });
}

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    LimitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
