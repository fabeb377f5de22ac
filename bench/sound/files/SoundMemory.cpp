// The memory that reading costs, each measured in a process of its own: ten minutes of 16-bit WAV read as a Sound may
// take the samples' 4 bytes each plus at most 20 MB; a two-hour stereo file opened as a LongSound and read at places
// all over it may take its buffer plus at most 20 MB. The figures are the megabytes beyond what the object must hold.

#include "Bench.h"

#include "sound/files/AudioFile.h"
#include "sound/files/SoundFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

/// The extra megabytes that the child reports for the file, or a negative number when it failed.
double extraMegabytes(const char *what, const std::string &path) {
    const std::string command =
        "'" + std::filesystem::path(BENCH_MEMORY_CHILD).string() + "' " + what + " '" + path + "'";
    return numberPrintedByChild(command);
}

void readTenMinutesOfWav_memory(benchmark::State &state) {
    const std::string path = "/tmp/lirbo-bench-memory-" + std::to_string(getpid()) + ".wav";
    {
        auto me = Sound_createFromDuration(600.0, 44100.0);
        for (long i = 1; i <= me->nx; ++i)
            me->z[1][i] = static_cast<float>(0.5 * std::sin(0.01 * i));
        if (!Sounds_writeToAudioFile16(*me, nullptr, {path}, Melder_WAV))
            return state.SkipWithError("cannot write the test file");
    }
    const double megabytes = extraMegabytes("sound", path);
    std::remove(path.c_str());
    if (megabytes < 0.0)
        return state.SkipWithError("the reading process failed");
    reportFigure(state, 20.0, [&] { return megabytes; });
}

/// A header of a 16-bit stereo WAV file of two hours at 44.1 kHz; the samples are left as a hole in the file, which
/// reads as silence and takes no disk.
bool writeTwoHourStereoWav(const std::string &path) {
    constexpr uint32_t sampleRate = 44100, channels = 2, bytesPerSample = 2;
    constexpr uint32_t dataBytes = 7200u * sampleRate * channels * bytesPerSample;
    auto put32 = [](unsigned char *p, uint32_t v) {
        for (int k = 0; k < 4; k++)
            p[k] = static_cast<unsigned char>(v >> (8 * k));
    };
    unsigned char header[44] = {};
    std::memcpy(header, "RIFF", 4);
    put32(header + 4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);
    header[20] = 1;  // PCM
    header[22] = channels;
    put32(header + 24, sampleRate);
    put32(header + 28, sampleRate * channels * bytesPerSample);
    header[32] = channels * bytesPerSample;
    header[34] = 8 * bytesPerSample;
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, dataBytes);
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
    if (std::fclose(f) != 0 || !ok)
        return false;
    std::error_code error;
    std::filesystem::resize_file(path, sizeof header + uint64_t(dataBytes), error);
    return !error;
}

void twoHourStereoLongSound_memory(benchmark::State &state) {
    const std::string path = "/tmp/lirbo-bench-longsound-memory-" + std::to_string(getpid()) + ".wav";
    const bool written = writeTwoHourStereoWav(path);
    const double megabytes = written ? extraMegabytes("long", path) : -1.0;
    std::remove(path.c_str());
    if (!written)
        return state.SkipWithError("cannot write the test file");
    if (megabytes < 0.0)
        return state.SkipWithError("the reading process failed");
    reportFigure(state, 20.0, [&] { return megabytes; });
}

}  // namespace

LIRBO_BENCHMARK(readTenMinutesOfWav_memory);
LIRBO_BENCHMARK(twoHourStereoLongSound_memory);
