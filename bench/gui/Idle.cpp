// An idle program uses no processor time: the whole program, started offscreen as a process of its own, waits in its
// event loop for a few seconds with nothing to do once its start-up logo has gone, and the processor seconds that it
// spends meanwhile, per second of waiting, may be at most a thousandth (the grain of the clock and of the toolkit's
// own housekeeping).

#include "Bench.h"

#include <filesystem>
#include <string>

namespace {

void idleProgram(benchmark::State &state) {
    const ChildHome home;
    if (!home.made())
        return state.SkipWithError("no temporary folder");
    constexpr double waiting = 4.0;  // seconds
    const std::string command = "'" + std::filesystem::path(BENCH_CHILD).string() + "' idle " + std::to_string(waiting);
    const double processor = numberPrintedByChild(command);
    if (processor < 0.0)
        return state.SkipWithError("the idle program did not report");
    reportFigure(state, 0.001, [&] { return processor / waiting; });
}

}  // namespace

LIRBO_BENCHMARK(idleProgram);
