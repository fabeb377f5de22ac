// What a script pays around the work of its commands: the selection, looking up a command, parsing its arguments,
// naming and publishing what it made, and removing it again. Each script runs in a child process with every library
// registered, as a user's script would, and times its own loop, so that the start of the process does not count.
//
// "To Spectrum..." from a script, selecting, transforming and removing per pass, is timed against numpy's rfft of the
// same length (without the selection a script line's work would be the transform alone); the lines of a loop of
// selections, queries and removals are timed against the same loop of the query alone; and a typical annotation loop
// (per part: select, Extract part, To Pitch, Get mean, Remove) against the same analyses called directly.

#include "Bench.h"
#include "analysis/Speech.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string child = std::filesystem::path(BENCH_SCRIPT_CHILD).string();

/// The number that the script, run in a child, leaves in its Info text; negative if it failed.
double numberLeftBy(const std::string &path) {
    return numberPrintedByChild("'" + child + "' run '" + path + "' 2>/dev/null");
}

/// A script file in the child's home folder.
std::string writeScript(const std::string &name, const std::string &text) {
    const std::string path = std::string(std::getenv("HOME")) + "/" + name + ".lirbo";
    std::ofstream(path) << text;
    return path;
}

/// The numpy yardstick of a real transform of n points, in seconds per transform (the fastest of several batches).
double numpyRfftSeconds(long n, long repetitions) {
    return pythonBestOf({.environment = pythonCurrentOpenBlas,
                         .setup = "import numpy\n"
                                  "x = numpy.sin(0.1 * numpy.arange(" +
                                  std::to_string(n) + "))\n",
                         .timed = "for _ in range(" + std::to_string(repetitions) + "): numpy.fft.rfft(x)\n",
                         .runs = 5,
                         .printed = "best / " + std::to_string(repetitions)});
}

void toSpectrumFromAScript(benchmark::State &state) {
    const int power = static_cast<int>(state.range(0));
    const long n = 1L << power, passes = power <= 12 ? 20000 : 10;
    const ChildHome home;
    if (!home.made())
        return state.SkipWithError("no temporary folder");
    if (numpyRfftSeconds(n, 1) <= 0.0)
        return state.SkipWithError("numpy could not be run");
    const std::string passesText = std::to_string(passes);
    const std::string script = writeScript("spectrum", "Create Sound... s 0 " + std::to_string(n) +
                                                           "/16000 16000 sin (0.1 * col)\n"
                                                           "stopwatch\n"
                                                           "for i to " +
                                                           passesText +
                                                           "\n"
                                                           "   select Sound s\n"
                                                           "   To Spectrum... no\n"
                                                           "   Remove\n"
                                                           "endfor\n"
                                                           "t = stopwatch / " +
                                                           passesText +
                                                           "\n"
                                                           "echo 't:12'\n");
    if (numberLeftBy(script) <= 0.0)
        return state.SkipWithError("the script failed");
    reportFigure(state, power <= 12 ? 2.0 : 1.2, [&] {
        return pairedRatio([&] { return numberLeftBy(script); }, [&] { return numpyRfftSeconds(n, passes / 4 + 1); });
    });
}
LIRBO_BENCHMARK(toSpectrumFromAScript)->Arg(10)->Arg(20);

/// Microseconds per line of a loop of selections, queries, copies and removals beyond the same loop's queries alone:
/// every line but the query counts as overhead, the copying of its ten samples included.
void selectionLinesInAScriptLoop(benchmark::State &state) {
    const ChildHome home;
    if (!home.made())
        return state.SkipWithError("no temporary folder");
    const std::string script = writeScript("selection", "Create Sound... s 0 0.001 10000 0\n"
                                                        "stopwatch\n"
                                                        "for i to 20000\n"
                                                        "   select Sound s\n"
                                                        "   Copy... c\n"
                                                        "   x = Get number of samples\n"
                                                        "   Remove\n"
                                                        "endfor\n"
                                                        "all = stopwatch\n"
                                                        "select Sound s\n"
                                                        "for i to 20000\n"
                                                        "   x = Get number of samples\n"
                                                        "endfor\n"
                                                        "queries = stopwatch\n"
                                                        "perLine = (all - queries) / 20000 / 3 * 1e6\n"
                                                        "echo 'perLine:6'\n");
    if (numberLeftBy(script) < 0.0)
        return state.SkipWithError("the script failed");
    reportFigure(state, 3.0, [&] {
        return medianOverRounds({[&] { return numberLeftBy(script); }},
                                [](const std::vector<double> &figures) { return figures[0]; });
    });
}
LIRBO_BENCHMARK(selectionLinesInAScriptLoop);

constexpr const char *annotationRecording =
    "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0920.wav";

void annotationLoopAgainstItsAnalyses(benchmark::State &state) {
    const ChildHome home;
    if (!home.made())
        return state.SkipWithError("no temporary folder");
    if (!std::filesystem::exists(annotationRecording))
        return state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
    constexpr long parts = 200;
    const std::string direct =
        "'" + child + "' annotation '" + annotationRecording + "' " + std::to_string(parts) + " 2>/dev/null";
    const std::string script = writeScript("annotation", std::string("Read from file... ") + annotationRecording +
                                                             "\n"
                                                             "Rename... speech\n"
                                                             "duration = Get total duration\n"
                                                             "n = floor (duration / 0.3)\n"
                                                             "stopwatch\n"
                                                             "for i to " +
                                                             std::to_string(parts) +
                                                             "\n"
                                                             "   t1 = ((i - 1) mod n) * 0.3\n"
                                                             "   t2 = t1 + 0.3\n"
                                                             "   select Sound speech\n"
                                                             "   Extract part... 't1' 't2' Rectangular 1 no\n"
                                                             "   To Pitch... 0 75 600\n"
                                                             "   mean = Get mean... 0 0 Hertz\n"
                                                             "   plus Sound speech_part\n"
                                                             "   Remove\n"
                                                             "endfor\n"
                                                             "t = stopwatch / " +
                                                             std::to_string(parts) +
                                                             "\n"
                                                             "echo 't:12'\n");
    if (numberLeftBy(script) <= 0.0 || numberPrintedByChild(direct) <= 0.0)
        return state.SkipWithError("the script or the direct analyses failed");
    reportFigure(state, NO_LIMIT, [&] {
        return pairedRatio([&] { return numberLeftBy(script); }, [&] { return numberPrintedByChild(direct); });
    });
}
LIRBO_BENCHMARK(annotationLoopAgainstItsAnalyses);

}  // namespace
