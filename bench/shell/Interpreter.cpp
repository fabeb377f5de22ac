// A script loop of a million arithmetic assignments against the same loop in a function in CPython (the system's
// /usr/bin/python3), which times its own loop so that its start-up does not count. The loop's end is written as a
// number and as a constant expression, which should cost the same.

#include "Bench.h"

#include "shell/Interpreter.h"

#include "sys/melder/Error.h"

#include <string>

namespace {

std::string script(const char *end) {
    return std::string("s = 0\n"
                       "for i to ") +
           end +
           "\n"
           "   s = s + i * 2\n"
           "endfor\n";
}

/// The shortest of five runs of the loop in CPython, in seconds; 0 when it could not be run.
double pythonSeconds() {
    return pythonBestOf({.setup = "def loop():\n"
                                  "    s = 0\n"
                                  "    for i in range(1, 1000001):\n"
                                  "        s = s + i * 2\n"
                                  "    return s\n",
                         .timed = "loop()\n",
                         .runs = 5});
}

void scriptLoopOfAMillionAssignments(benchmark::State &state) {
    const std::string loop = script(state.range(0) ? "10^6" : "1000000");
    if (pythonSeconds() <= 0.0) {
        state.SkipWithError("/usr/bin/python3 could not be run");
        return;
    }
    auto interpreter = Interpreter_create({}, nullptr);
    // The sum of 2 i for i from 1 to a million, so that the figure is that of the whole loop.
    bool ok = Interpreter_run(*interpreter, loop);
    const InterpreterVariable *sum = Interpreter_hasVariable(*interpreter, "s");
    if (!ok || !sum || sum->numericValue != 1000001000000.0) {
        Melder_flushError();
        state.SkipWithError("the script loop did not compute its sum");
        return;
    }
    // The two alternate, round after round, so that a change in the machine's load moves both.
    reportFigure(state, 1.0, [&] {
        return pairedRatio([&] { return secondsFor([&] { ok = ok && Interpreter_run(*interpreter, loop); }); },
                           pythonSeconds);
    });
    if (!ok)
        Melder_flushError();
}
LIRBO_BENCHMARK(scriptLoopOfAMillionAssignments)->Arg(0)->Arg(1);

}  // namespace
