/*
 * Joins installed recordings into a test sound of a chosen length and times analyses on it, either
 * against an external pitch tracker run through the shell or against the same analysis on a tenth
 * of the sound. Missing recordings or tools make a benchmark skip with a message.
 */
#include "analysis/Speech.h"

#include "sound/files/SoundFiles.h"
#include "sys/melder/Error.h"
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

}  // namespace

Owned<Sound> speech(double duration) {
    std::vector<std::string> paths;
    // With an error code, a missing folder gives an empty walk instead of an exception, and the
    // result is then null.
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(speechFolder, error))
        if (entry.path().extension() == ".wav")
            paths.push_back(entry.path());
    // The order of a directory walk is unspecified; sorting makes the sound the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    std::vector<float> samples;
    // Recordings that cannot be read or have another sampling frequency are passed over, not
    // resampled. Only the first channel is used.
    for (const std::string &path : paths)
        if (auto recording = Sound_readFromSoundFile({path}); recording && 1.0 / recording->dx == samplingFrequency)
            samples.insert(samples.end(), recording->z[1].begin(), recording->z[1].end());
    Melder_clearError();
    if (samples.empty())
        return nullptr;
    auto me = Sound_createFromDuration(duration, samplingFrequency);
    // Sound samples count from 1, the vector from 0: with 5 samples, i = 6 takes samples[0] again.
    // The check for an empty vector above keeps the modulus from being zero.
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = samples[static_cast<size_t>(i - 1) % samples.size()];
    return me;
}

void againstSptk(benchmark::State &state, double limit, const std::function<void(const Sound &)> &analyse) {
    // The `;` drops the status of the first command, so `command -v` alone decides.
    if (!Melder_system("sptk pitch -h >/dev/null 2>&1; command -v sptk >/dev/null")) {
        state.SkipWithError("sptk is not installed");
        return;
    }
    auto me = speech(60.0);
    if (!me) {
        state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
        return;
    }
    const std::string path = "/tmp/lirbo-bench-speech-" + std::to_string(getpid()) + ".f32";
    if (!writeRawFloats(*me, path)) {
        state.SkipWithError("cannot write the samples for sptk");
        return;
    }
    const std::string sptk = "sptk pitch -a 0 -s 16 -p 160 -L 75 -H 600 '" + path + "' >/dev/null";
    reportRatio(
        state, limit, [&] { analyse(*me); }, [&] { benchmark::DoNotOptimize(Melder_system(sptk)); });
    // The yardstick reads the file at each run, so it can go only once the ratio is reported.
    std::remove(path.c_str());
}

void tenTimesLonger(benchmark::State &state, const std::function<void(const Sound &)> &analyse, double limit) {
    // Both sounds start at the same first sample, so the short one is the beginning of the long
    // one. They are null under the same condition, so checking one is enough.
    auto shortSound = speech(6.0), longSound = speech(60.0);
    if (!shortSound) {
        state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
        return;
    }
    reportRatio(
        state, limit, [&] { analyse(*longSound); }, [&] { analyse(*shortSound); });
}
