// Reading ten minutes of 16-bit WAV against sox reading the same file to nothing: at most twice its time.

#include "Bench.h"

#include "sound/files/AudioFile.h"
#include "sound/files/SoundFiles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Both timed calls read one synthetic file, made here before timing starts, so neither figure
// includes generating or writing it.
void readTenMinutesOfWav(benchmark::State &state) {
    if (std::system("sox --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("sox is not installed");
        return;
    }
    const std::string path = "/tmp/lirbo-bench-" + std::to_string(getpid()) + ".wav";
    {
        // 600 s at 44100 Hz gives 26,460,000 samples; the enclosing block releases them before
        // either reader is timed.
        auto me = Sound_createFromDuration(600.0, 44100.0);
        // Samples count from 1, and the two sines sum to at most 0.6 in magnitude, inside ±1.
        for (long i = 1; i <= me->nx; ++i)
            me->z[1][i] = static_cast<float>(0.5 * std::sin(0.01 * i) + 0.1 * std::sin(0.7 * i));
        if (!Sounds_writeToAudioFile16(*me, nullptr, {path}, Melder_WAV)) {
            state.SkipWithError("cannot write the test file");
            return;
        }
    }
    // With `-n` as output sox writes no audio file; its time still includes starting a shell and
    // the process.
    const std::string sox = "sox '" + path + "' -n";
    reportRatio(
        state, 2.0, [&] { benchmark::DoNotOptimize(Sound_readFromSoundFile({path})); },
        [&] { benchmark::DoNotOptimize(std::system(sox.c_str())); });
    std::remove(path.c_str());
}

}  // namespace

LIRBO_BENCHMARK(readTenMinutesOfWav);
