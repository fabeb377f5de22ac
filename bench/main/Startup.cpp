// Start-up of the whole program with every library registered, against starting the toolkit with one empty window.
// Each start is a process of its own, so that the toolkit's own start-up counts on both sides.

#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char **environ;

namespace {

/// The seconds that one start of the child takes, or a negative number when it failed.
double secondsForStart(const char *what) {
    const std::string child = std::filesystem::path(BENCH_CHILD).string();
    char *arguments[] = {const_cast<char *>(child.c_str()), const_cast<char *>(what), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, child.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The fastest of `runs` starts of each of two children, interleaved so that a busy moment hits both; with
/// `alternately`, each goes first in every other run, so that whatever the order costs falls on both. Empty if a
/// start failed.
std::optional<std::pair<double, double>> fastestStarts(const char *first, const char *second, int runs,
                                                       bool alternately) {
    double fastestFirst = 1e9, fastestSecond = 1e9;
    for (int run = 0; run < runs; run++) {
        double f, s;
        if (!alternately || run % 2 == 0)
            f = secondsForStart(first), s = secondsForStart(second);
        else
            s = secondsForStart(second), f = secondsForStart(first);
        if (f <= 0.0 || s <= 0.0)
            return std::nullopt;
        fastestFirst = std::min(fastestFirst, f);
        fastestSecond = std::min(fastestSecond, s);
    }
    return std::pair(fastestFirst, fastestSecond);
}

void startUpWithEverythingRegistered(benchmark::State &state) {
    const ChildHome home;
    if (!home.made())
        return state.SkipWithError("no temporary folder");
    const auto starts = fastestStarts("program", "empty", 7, false);
    if (!starts)
        return state.SkipWithError("a start failed");
    reportFigure(state, 4.0, [&] { return starts->first / starts->second; });
}
LIRBO_BENCHMARK(startUpWithEverythingRegistered);

/// What the manual's built-in pages add to the start: at most a tenth.
void startUpWithTheManualPages(benchmark::State &state) {
    const ChildHome home;
    if (!home.made())
        return state.SkipWithError("no temporary folder");
    const auto starts = fastestStarts("program", "programWithoutPages", 41, true);  // many: starts are short
    if (!starts)
        return state.SkipWithError("a start failed");
    reportFigure(state, 1.1, [&] { return starts->first / starts->second; });
}
LIRBO_BENCHMARK(startUpWithTheManualPages);

}  // namespace
