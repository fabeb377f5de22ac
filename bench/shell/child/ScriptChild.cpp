// What the script benchmarks time, one run per process, with every library registered and the menus hidden, as for
// any script that a user runs:
//     bench-script run FILE              runs the script, which times itself and leaves its figure in the Info text,
//                                        and prints that text
//     bench-script annotation FILE PARTS the analyses of the annotation loop called directly, without a script: of
//                                        the sound file, PARTS parts of 0.3 seconds each, each extracted and
//                                        analysed for pitch, whose mean is asked; prints the seconds per part
// The exit code is 0, or 1 when something failed.

#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/SoundToPitch.h"
#include "main/Program.h"
#include "shell/Actions.h"
#include "shell/Execute.h"
#include "shell/Startup.h"
#include "sound/SoundEditing.h"
#include "sound/files/SoundFiles.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr double partDuration = 0.3;  // seconds

int annotation(const char *path, long numberOfParts) {
    auto me = Sound_readFromSoundFile({path});
    if (!me || numberOfParts < 1)
        return 1;
    const long partsInTheSound = static_cast<long>((me->xmax - me->xmin) / partDuration);
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < numberOfParts; ++i) {
        const double t1 = me->xmin + static_cast<double>(i % partsInTheSound) * partDuration;
        auto part = Sound_extractPart(*me, t1, t1 + partDuration, Sound_WINDOW::rectangular, 1.0, false);
        if (!part)
            return 1;
        auto pitch = Sound_to_Pitch(*part, 0.0, 75.0, 600.0);
        if (!pitch)
            return 1;
        benchmark::DoNotOptimize(Pitch_getMean(*pitch, 0.0, 0.0, Pitch_Unit::hertz));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.9g\n", seconds / static_cast<double>(numberOfParts));
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    static char name[] = "bench-script";
    static char *programArguments[] = {name, nullptr};
    lirbo_init("Lirbo", 1, programArguments);
    lirbo_initLibraries(false);
    Melder_setInformationProcedure([](const std::string &, size_t) {});
    Melder_setErrorProcedure([](const std::string &stack) { std::fprintf(stderr, "%s", stack.c_str()); });
    lirbo_start();
    int status = 1;
    if (argc == 4 && std::strcmp(argv[1], "annotation") == 0) {
        status = annotation(argv[2], std::atol(argv[3]));
    } else if (argc == 3 && std::strcmp(argv[1], "run") == 0) {
        lirbo_hideMenus();
        const bool ok = lirbo_executeScriptFromFile(Melder_relativePathToFile(argv[2]), std::nullopt);
        if (ok)
            std::printf("%s\n", Melder_getInfo().c_str());
        status = ok ? 0 : 1;
    }
    if (status != 0)
        Melder_flushError();
    std::fflush(stdout);
    _exit(status);
}
