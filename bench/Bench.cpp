/*
 * Times pieces of work against yardsticks and prints the figures beside their limits. Batches
 * timed by one helper underlie both the single measurement and the repeating timers, whose rounds
 * are reduced to a median and a spread. That figure reaches the reporter as counters of the
 * benchmark state, so both sides must agree on the counter names. Commands run through the shell
 * hand back one printed number, and a temporary home can be put into the environment that they
 * inherit.
 */
#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

double secondsForBatch(const std::function<void()> &work, long repetitions) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < repetitions; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The benchmarks that have a limit, in the order of the libraries from the numerics up to the manual, which is the
/// order of the summary. A benchmark missing here is summarised after these.
const std::vector<std::string> summaryOrder = {
    "realFFT",
    "drawTenMillionSamples",
    "drawTenMillionSamplesScaled",
    "drawWaveform",
    "InfoWindow_lines",
    "idleProgram",
    "scriptLoopOfAMillionAssignments",
    "formulaOverAMillionCells_sine",
    "formulaOverAMillionCells_arithmetic",
    "formulaOverAMillionCells_conditional",
    "formulaOverAMillionCells_neighbour",
    "queryLoopWith1000ObjectsAgainst10",
    "toSpectrumFromAScript",
    "selectionLinesInAScriptLoop",
    "startUpWithEverythingRegistered",
    "readTenMinutesOfWav",
    "readTenMinutesOfWav_memory",
    "twoHourStereoLongSound_memory",
    "resampleTenTimesLonger",
    "toPitch",
    "toSpectrogram",
    "toIntensity",
    "toFormantBurg",
    "toManipulation",
    "toPitchTenTimesLonger",
    "toSpectrogramTenTimesLonger",
    "toIntensityTenTimesLonger",
    "toFormantBurgTenTimesLonger",
    "toManipulationTenTimesLonger",
    "toLPCAutocorrelationTenTimesLonger",
    "voiceReportTenTimesLonger",
    "pointProcessUnionTenTimesMorePoints",
    "pointProcessIntersectionTenTimesMorePoints",
    "pointProcessDifferenceTenTimesMorePoints",
    "readTextFile",
    "writeTextFile",
    "writeChronologicalFile",
    "appendBoundaries",
    "lookUpEveryInterval",
    "tableOf100000Rows_reading",
    "tableOf100000Rows_sorting",
    "tableOf100000Rows_formula",
    "soundEditorCursorMove",
    "longSoundWindow",
    "startUpWithTheManualPages",
};

/// One line a benchmark as it runs: its figure, its limit, and whether it keeps to it; at the end a summary of the
/// figures that have a limit, one line each.
class LimitReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context &) override {
        std::printf("%-60s %10s %8s          %s\n", "benchmark", "measured", "limit", "(spread of the rounds)");
        return true;
    }
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += " " + run.run_name.args;
            // A benchmark skipped before it reached `reportFigure` has no such counter. Where it
            // is present, the same function has set the other three too, so `at` finds them.
            if (!run.counters.contains("figure")) {
                const std::string line = "not measured: " + run.error_message;
                std::printf("%-60s %s\n", name.c_str(), line.c_str());
                // The limit is unknown here, so an unmeasured benchmark enters the summary whether
                // or not it has one.
                summary.push_back({rank(run.run_name.function_name), name, line});
                continue;
            }
            const double figure = run.counters.at("figure"), limit = run.counters.at("limit");
            const double lowest = run.counters.at("lowest"), highest = run.counters.at("highest");
            char spread[60] = "";
            if (lowest != highest)
                std::snprintf(spread, sizeof spread, "  (%.3g-%.3g)", lowest, highest);
            char line[160];
            if (limit == NO_LIMIT)
                std::snprintf(line, sizeof line, "%10.3g %8s%s", figure, "", spread);
            else
                std::snprintf(line, sizeof line, "%10.3g %8.3g  %-6s%s", figure, limit,
                              figure <= limit ? "ok" : "MISSES", spread);
            std::printf("%-60s %s\n", name.c_str(), line);
            if (limit != NO_LIMIT)
                summary.push_back({rank(run.run_name.function_name), name, line});
        }
        std::fflush(stdout);
    }
    void Finalize() override {
        // Stable, because benchmarks missing from `summaryOrder` share one rank, as do runs of one
        // function with different arguments, and these keep the order in which they ran.
        std::stable_sort(summary.begin(), summary.end(), [](const Line &a, const Line &b) { return a.rank < b.rank; });
        std::printf("\nSummary: each figure beside its limit\n");
        for (const Line &line : summary)
            std::printf("%-60s %s\n", line.name.c_str(), line.text.c_str());
        std::fflush(stdout);
    }

private:
    struct Line {
        size_t rank;
        std::string name, text;
    };
    std::vector<Line> summary;

    // The position in `summaryOrder`: 0 for realFFT, 3 for drawWaveform. For an unlisted name
    // `std::find` gives the end, so its rank is the size of the list, behind the listed ones.
    static size_t rank(const std::string &function) {
        return size_t(std::find(summaryOrder.begin(), summaryOrder.end(), function) - summaryOrder.begin());
    }
};

}  // namespace

// Doubles the repetitions until a batch lasts 5 ms, then repeats that batch for about half a
// second and keeps the shortest. Work of 1 ms is tried 1, 2, 4 and 8 times; batches of 8 are then
// compared, and the best is divided by 8.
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

// With the single iteration of `LIRBO_BENCHMARK` the loop body runs once; with more, the counters
// would hold the last measurement. What counts is the value from `measure`, not the library's own
// timing.
void reportFigure(benchmark::State &state, double limit, const std::function<Figure()> &measure) {
    for (auto _ : state) {
        const Figure figure = measure();
        state.counters["figure"] = figure.median;
        state.counters["lowest"] = figure.lowest;
        state.counters["highest"] = figure.highest;
    }
    state.counters["limit"] = limit;
}

// The count lives in the returned closure, so a copy made before the first call finds its own.
// Work of 3 ms is tried 1, 2 and 4 times; 4, at 12 ms, is then kept for later calls.
Timer repeating(std::function<void()> work) {
    return [work = std::move(work), repetitions = 0L]() mutable {
        constexpr double shortestRound = 0.01;  // seconds
        if (repetitions == 0) {
            repetitions = 1;
            for (double round = secondsForBatch(work, 1); round < shortestRound;
                 round = secondsForBatch(work, repetitions))
                repetitions *= 2;
        }
        return secondsForBatch(work, repetitions) / static_cast<double>(repetitions);
    };
}

// Rounds of 0.1 s stop after about 10, when the second is over; rounds of 3 s still run 7 times;
// rounds of 20 ms reach 31 before the second is up.
Figure medianOverRounds(const std::vector<Timer> &timers,
                        const std::function<double(const std::vector<double> &)> &figure) {
    constexpr int fewestRounds = 7, mostRounds = 31;
    constexpr double patience = 1.0;  // seconds
    std::vector<double> times(timers.size()), figures;
    // The results are dropped: this lets repeating timers settle their counts before the clock for
    // the patience starts.
    for (const Timer &timer : timers)
        timer();
    const auto start = std::chrono::steady_clock::now();
    while (std::ssize(figures) < mostRounds) {
        for (size_t i = 0; i < timers.size(); ++i)
            times[i] = timers[i]();
        figures.push_back(figure(times));
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (std::ssize(figures) >= fewestRounds && spent >= patience)
            break;
    }
    std::sort(figures.begin(), figures.end());
    // There are at least seven figures, so both indices below exist. Of eight sorted figures the
    // median is the mean of those at 3 and 4, of seven the one at 3.
    const size_t middle = figures.size() / 2;
    const double median = figures.size() % 2 == 1 ? figures[middle] : 0.5 * (figures[middle - 1] + figures[middle]);
    return {median, figures.front(), figures.back()};
}

// The ratio is taken within each round, before the median, so a slowdown that covers both timings
// of a round largely cancels.
Figure pairedRatio(const Timer &work, const Timer &yardstick) {
    return medianOverRounds({work, yardstick}, [](const std::vector<double> &times) { return times[0] / times[1]; });
}

void reportRatio(benchmark::State &state, double limit, const std::function<void()> &work,
                 const std::function<void()> &yardstick) {
    reportFigure(state, limit, [&] { return pairedRatio(repeating(work), repeating(yardstick)); });
}

namespace {

/// The first number that the command prints, if it could be run and printed one; and whether it exited with success.
std::pair<std::optional<double>, bool> numberPrintedBy(const std::string &command) {
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {std::nullopt, false};
    double number = 0.0;
    const bool printed = std::fscanf(pipe, "%lf", &number) == 1;
    // `pclose` waits for the child and gives its exit status. Number and success are returned
    // apart because `secondsPrintedBy` ignores the status while `numberPrintedByChild` insists on
    // it.
    const bool succeeded = pclose(pipe) == 0;
    return {printed ? std::optional(number) : std::nullopt, succeeded};
}

}  // namespace

double secondsPrintedBy(const std::string &command) {
    return numberPrintedBy(command).first.value_or(0.0);
}

// The shell receives the script in single quotes, so the setup, the timed lines and the printed
// expression must not contain one.
double pythonBestOf(const PythonYardstick &yardstick) {
    std::string timed;
    // Indents each line by four spaces, as the body of the Python loop. For a last line without a
    // newline `end` is npos, and `substr` stops at the end of the text.
    for (size_t start = 0; start < yardstick.timed.size();) {
        const size_t end = yardstick.timed.find('\n', start);
        timed += "    " + yardstick.timed.substr(start, end - start) + "\n";
        start = end == std::string::npos ? yardstick.timed.size() : end + 1;
    }
    // Python's error messages are discarded; a script that fails before its `print` yields 0.
    return secondsPrintedBy(yardstick.environment + " /usr/bin/python3 -c 'import time\n" + yardstick.setup +
                            "best = 1e9\n"
                            "for _ in range(" +
                            std::to_string(yardstick.runs) +
                            "):\n"
                            "    t0 = time.perf_counter()\n" +
                            timed + "    best = min(best, time.perf_counter() - t0)\n" + "print(" + yardstick.printed +
                            ")' 2>/dev/null");
}

double numberPrintedByChild(const std::string &command) {
    const auto [number, succeeded] = numberPrintedBy(command);
    return number && succeeded ? *number : -1.0;
}

ChildHome::ChildHome() {
    std::string path = (std::filesystem::temp_directory_path() / "lirbo-bench-XXXXXX").string();
    // `mkdtemp` replaces the X's in place, hence the writable buffer. `path_` is set only on
    // success, so after a failure `made()` is false and the destructor removes nothing.
    if (!mkdtemp(path.data()))
        return;
    path_ = path;
    // A last argument of 1 replaces a value already present, 0 keeps it. The destructor does not
    // restore the variables, so children that need the folder must run while this object lives.
    setenv("HOME", path_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "default.warning=false", 1);
}

ChildHome::~ChildHome() {
    if (!made())
        return;
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    LimitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
