// Start-up of the whole program with every library registered, against starting the toolkit with one empty window.
// Each start is a process of its own, so that the toolkit's own start-up counts on both sides.

#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

void startUpWithEverythingRegistered(benchmark::State &state) {
    std::string home = (std::filesystem::temp_directory_path() / "lirbo-bench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return state.SkipWithError("no temporary folder");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "default.warning=false", 1);
    double program = 1e9, empty = 1e9;
    bool ok = true;
    for (int run = 0; run < 7 && ok; run++) {  // interleaved, so that a busy moment hits both
        const double p = secondsForStart("program"), e = secondsForStart("empty");
        ok = p > 0.0 && e > 0.0;
        program = std::min(program, p);
        empty = std::min(empty, e);
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (!ok)
        return state.SkipWithError("a start failed");
    reportFigure(state, 4.0, [&] { return program / empty; });
}
LIRBO_BENCHMARK(startUpWithEverythingRegistered);

/// What the manual's built-in pages add to the start: at most a tenth.
void startUpWithTheManualPages(benchmark::State &state) {
    std::string home = (std::filesystem::temp_directory_path() / "lirbo-bench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return state.SkipWithError("no temporary folder");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "default.warning=false", 1);
    double with = 1e9, without = 1e9;
    bool ok = true;
    for (int run = 0; run < 41 && ok; run++) {  // interleaved, so that a busy moment hits both; starts are short
        // Alternately first, so that whatever the order costs falls on both.
        double w, wo;
        if (run % 2 == 0)
            w = secondsForStart("program"), wo = secondsForStart("programWithoutPages");
        else
            wo = secondsForStart("programWithoutPages"), w = secondsForStart("program");
        ok = w > 0.0 && wo > 0.0;
        with = std::min(with, w);
        without = std::min(without, wo);
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (!ok)
        return state.SkipWithError("a start failed");
    reportFigure(state, 1.1, [&] { return with / without; });
}
LIRBO_BENCHMARK(startUpWithTheManualPages);

}  // namespace
