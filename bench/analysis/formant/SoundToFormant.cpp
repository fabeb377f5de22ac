// The formant analyses of a minute of speech at 16 kHz with the default settings, in units of the time that sptk's
// RAPT pitch tracker takes on the same samples, and the Burg analysis of ten times the sound against that of the
// sound. The memory of the Burg analysis of ten minutes, in a process of its own: the peak beyond the samples and the
// frames, which includes the resampled copy that the frames are cut from (4 bytes a sample at 11 kHz, 26.4 MB), and
// what the process holds after the Formant is gone.

#include "analysis/Speech.h"

#include "analysis/formant/SoundToFormant.h"
#include "sound/files/AudioFile.h"
#include "sound/files/SoundFiles.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void toFormantBurg(benchmark::State &state) {
    againstSptk(state, 1.0,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Formant_burg(me, FormantSettings{})); });
}

void toFormantKeepAll(benchmark::State &state) {
    againstSptk(state, NO_LIMIT,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Formant_keepAll(me, FormantSettings{})); });
}

void toFormantSplitLevinson(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_Formant_splitLevinson(me, FormantSettings{}));
    });
}

void toFormantBurgTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(
        state, [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Formant_burg(me, FormantSettings{})); }, 11.0);
}

/// The two figures of the memory child for ten minutes of speech; false when they cannot be had.
bool formantMemory(benchmark::State &state, double &peak, double &held) {
    auto me = speech(600.0);
    if (!me) {
        state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
        return false;
    }
    const std::string path = "/tmp/lirbo-bench-formant-memory-" + std::to_string(getpid()) + ".wav";
    if (!Sounds_writeToAudioFile16(*me, nullptr, {path}, Melder_WAV)) {
        state.SkipWithError("cannot write the test file");
        return false;
    }
    const std::string command = "'" + std::filesystem::path(BENCH_MEMORY_CHILD).string() + "' formant '" + path + "'";
    bool ok = false;
    if (FILE *child = popen(command.c_str(), "r")) {
        ok = std::fscanf(child, "%lf %lf", &peak, &held) == 2;
        ok = pclose(child) == 0 && ok;
    }
    std::remove(path.c_str());
    if (!ok)
        state.SkipWithError("the analysing process failed");
    return ok;
}

void toFormantBurgOfTenMinutes_memory(benchmark::State &state) {
    double peak, held;
    if (formantMemory(state, peak, held))
        reportFigure(state, 32.0, [&] { return peak; });
}

void toFormantBurgOfTenMinutes_memoryAfter(benchmark::State &state) {
    double peak, held;
    if (formantMemory(state, peak, held))
        reportFigure(state, 8.0, [&] { return held; });
}

}  // namespace

LIRBO_BENCHMARK(toFormantBurg);
LIRBO_BENCHMARK(toFormantKeepAll);
LIRBO_BENCHMARK(toFormantSplitLevinson);
LIRBO_BENCHMARK(toFormantBurgTenTimesLonger);
LIRBO_BENCHMARK(toFormantBurgOfTenMinutes_memory);
LIRBO_BENCHMARK(toFormantBurgOfTenMinutes_memoryAfter);
