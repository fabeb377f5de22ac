// The periodicity analyses and the pulses of a minute of speech at 16 kHz, in units of the time that sptk's RAPT
// pitch tracker takes on the same samples, and the standard analysis of ten times the sound against that of the
// sound.

#include "Bench.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "sound/files/SoundFiles.h"
#include "sys/melder/System.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *speechFolder = "/usr/share/pocketsphinx/test/data";
constexpr double samplingFrequency = 16000.0;

/// The 16-kHz recordings of the folder one after the other, repeated to fill the duration; null if there are none.
Owned<Sound> speech(double duration) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(speechFolder, error))
        if (entry.path().extension() == ".wav")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<float> samples;
    for (const std::string &path : paths)
        if (auto recording = Sound_readFromSoundFile({path}); recording && 1.0 / recording->dx == samplingFrequency)
            samples.insert(samples.end(), recording->z[1].begin(), recording->z[1].end());
    Melder_clearError();
    if (samples.empty())
        return nullptr;
    auto me = Sound_createFromDuration(duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = samples[static_cast<size_t>(i - 1) % samples.size()];
    return me;
}

/// The samples as 32-bit floats in the range of 16-bit integers, which sptk reads.
bool writeRawFloats(const Sound &me, const std::string &path) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    for (const float sample : me.z[1]) {
        const float scaled = sample * 32768.0f;
        std::fwrite(&scaled, sizeof scaled, 1, file);
    }
    return std::fclose(file) == 0;
}

/// Compares the analysis with sptk on a minute of speech.
template <class Analysis>
void againstSptk(benchmark::State &state, double limit, Analysis analyse) {
    if (!Melder_system("sptk pitch -h >/dev/null 2>&1; command -v sptk >/dev/null")) {
        state.SkipWithError("sptk is not installed");
        return;
    }
    auto me = speech(60.0);
    if (!me) {
        state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
        return;
    }
    const std::string path = "/tmp/lirbo-bench-pitch-" + std::to_string(getpid()) + ".f32";
    if (!writeRawFloats(*me, path)) {
        state.SkipWithError("cannot write the samples for sptk");
        return;
    }
    const std::string sptk = "sptk pitch -a 0 -s 16 -p 160 -L 75 -H 600 '" + path + "' >/dev/null";
    reportRatio(
        state, limit, [&] { benchmark::DoNotOptimize(analyse(*me)); },
        [&] { benchmark::DoNotOptimize(Melder_system(sptk)); });
    std::remove(path.c_str());
}

void toPitch(benchmark::State &state) {
    againstSptk(state, 1.0, [](const Sound &me) { return Sound_to_Pitch(me, 0.0, 75.0, 600.0); });
}

void toPitchAcGauss(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) {
        return Sound_to_Pitch_ac(me, 0.0, 75.0, 3.0, 15, true, 0.03, 0.45, 0.01, 0.35, 0.14, 600.0);
    });
}

void toPitchCc(benchmark::State &state) {
    const bool veryAccurate = state.range(0);
    againstSptk(state, NO_LIMIT, [=](const Sound &me) {
        return Sound_to_Pitch_cc(me, 0.0, 75.0, 1.0, 15, veryAccurate, 0.03, 0.45, 0.01, 0.35, 0.14, 600.0);
    });
}

void toPulses(benchmark::State &state) {
    Owned<Pitch> pitch;
    againstSptk(state, NO_LIMIT, [&](const Sound &me) {
        if (!pitch)
            pitch = Sound_to_Pitch(me, 0.0, 75.0, 600.0);
        return Sound_Pitch_to_PointProcess_cc(me, *pitch);
    });
}

void toPitchTenTimesLonger(benchmark::State &state) {
    auto shortSound = speech(6.0), longSound = speech(60.0);
    if (!shortSound) {
        state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
        return;
    }
    reportRatio(
        state, 15.0, [&] { benchmark::DoNotOptimize(Sound_to_Pitch(*longSound, 0.0, 75.0, 600.0)); },
        [&] { benchmark::DoNotOptimize(Sound_to_Pitch(*shortSound, 0.0, 75.0, 600.0)); });
}

}  // namespace

LIRBO_BENCHMARK(toPitch);
LIRBO_BENCHMARK(toPitchAcGauss);
LIRBO_BENCHMARK(toPitchCc)->Arg(0)->Arg(1);
LIRBO_BENCHMARK(toPulses);
LIRBO_BENCHMARK(toPitchTenTimesLonger);
