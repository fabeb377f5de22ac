// An idle program uses no processor time: the whole program, started offscreen as a process of its own, waits in its
// event loop for a few seconds with nothing to do once its start-up logo has gone, and the processor seconds that it
// spends meanwhile, per second of waiting, may be at most a thousandth (the grain of the clock and of the toolkit's
// own housekeeping).

#include "Bench.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void idleProgram(benchmark::State &state) {
    std::string home = (std::filesystem::temp_directory_path() / "lirbo-bench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return state.SkipWithError("no temporary folder");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "default.warning=false", 1);
    constexpr double waiting = 4.0;  // seconds
    const std::string command = "'" + std::filesystem::path(BENCH_CHILD).string() + "' idle " + std::to_string(waiting);
    double processor = -1.0;
    if (FILE *child = popen(command.c_str(), "r")) {
        if (std::fscanf(child, "%lf", &processor) != 1)
            processor = -1.0;
        if (pclose(child) != 0)
            processor = -1.0;
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (processor < 0.0)
        return state.SkipWithError("the idle program did not report");
    reportFigure(state, 0.001, [&] { return processor / waiting; });
}

}  // namespace

LIRBO_BENCHMARK(idleProgram);
