// A script loop of a million arithmetic assignments against the same loop in CPython, which times its own loop so that
// its start-up does not count.

#include "Bench.h"

#include "shell/Interpreter.h"

#include "sys/melder/Error.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char *script = "x = 0\n"
                               "for i to 1000000\n"
                               "   x = x + i * 2 - 1\n"
                               "endfor\n";

constexpr const char *python = "/usr/bin/python3 -c '"
                               "import time\n"
                               "def loop():\n"
                               "    x = 0\n"
                               "    for i in range(1, 1000001):\n"
                               "        x = x + i * 2 - 1\n"
                               "    return x\n"
                               "best = 1e9\n"
                               "for _ in range(5):\n"
                               "    t = time.perf_counter(); loop(); best = min(best, time.perf_counter() - t)\n"
                               "print(best)' 2>/dev/null";

/// The shortest of five runs of the loop in CPython, in seconds; 0 when it could not be run.
double pythonSeconds() {
    FILE *pipe = popen(python, "r");
    if (!pipe)
        return 0.0;
    double seconds = 0.0;
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = 0.0;
    pclose(pipe);
    return seconds;
}

void scriptLoopOfAMillionAssignments(benchmark::State &state) {
    const double yardstick = pythonSeconds();
    if (yardstick <= 0.0) {
        state.SkipWithError("Debian's /usr/bin/python3 could not be run");
        return;
    }
    auto interpreter = Interpreter_create({}, nullptr);
    bool ok = true;
    reportFigure(state, 5.0, [&] {
        const double seconds = secondsFor([&] { ok = ok && Interpreter_run(*interpreter, script); });
        if (!ok)
            Melder_flushError();
        return seconds / yardstick;
    });
}
LIRBO_BENCHMARK(scriptLoopOfAMillionAssignments);

}  // namespace
