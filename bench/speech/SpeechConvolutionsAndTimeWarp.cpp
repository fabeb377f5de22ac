// SPINET on a minute of speech at 16 kHz against scipy's overlap-add convolution doing the same 250 convolutions of
// 0.1-s gammatones with the sound (Debian's Python, one thread; Python times its own loop); the time warp of two MFCCs
// of about 6000 frames against sptk's on the same frames, the memory that it takes a cell of the distance matrix, and
// its growth with ten times the frames (the cells grow a hundredfold); and the shape of our MFCCs against sptk's, as
// the correlation over the frames of each coefficient, sptk analysing the very samples of our frames into as many mel
// filters, without pre-emphasis (its liftering scales each coefficient, which leaves the correlations as they are).

#include "analysis/Speech.h"

#include "speech/cepstrum/CepstralDistances.h"
#include "speech/filterbank/FilterBank.h"
#include "speech/pitch/SPINET.h"
#include "sys/melder/Error.h"
#include "sys/melder/System.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string temporaryPath(const std::string &what) {
    return "/tmp/lirbo-bench-" + what + "-" + std::to_string(getpid());
}

/// The shortest of three runs of 250 overlap-add convolutions of the samples (as doubles) with gammatones of 0.1 s, in
/// Debian's Python, one thread; 0 when it could not be run.
double oaconvolveSeconds(const Sound &sound) {
    const std::string path = temporaryPath("samples") + ".f64";
    {
        std::ofstream file(path, std::ios::binary);
        for (const float sample : sound.z[1]) {
            const double value = sample;
            file.write(reinterpret_cast<const char *>(&value), sizeof value);
        }
        if (!file)
            return 0.0;
    }
    const double seconds =
        pythonBestOf({.environment = pythonOneThread,
                      .setup = "import numpy, scipy.signal\n"
                               "x = numpy.fromfile(\"" +
                               path +
                               "\")\n"
                               "t = (numpy.arange(1600) + 0.5) / 16000\n"
                               "kernels = [t ** 3 * numpy.exp(-2 * numpy.pi * (24.7 + 0.108 * f) * t) * "
                               "numpy.cos(2 * numpy.pi * f * t) for f in numpy.geomspace(70, 5000, 250)]\n",
                      .timed = "for k in kernels:\n"
                               "    scipy.signal.oaconvolve(x, k)\n"});
    std::remove(path.c_str());
    return seconds;
}

void spinet(const Sound &me) {
    benchmark::DoNotOptimize(Sound_to_SPINET(me, 0.005, 0.040, 70.0, 5000.0, 250, 0.4, 0.6));
}

void toSpinetAgainstOaconvolve(benchmark::State &state) {
    auto me = speech(60.0);
    if (!me)
        return state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
    const double yardstick = oaconvolveSeconds(*me);
    if (yardstick <= 0.0)
        return state.SkipWithError("scipy could not be run");
    reportFigure(state, 1.0, [&] { return secondsFor([&] { spinet(*me); }) / yardstick; });
}
LIRBO_BENCHMARK(toSpinetAgainstOaconvolve);

void toSpinetTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, spinet);
}
LIRBO_BENCHMARK(toSpinetTenTimesLonger);

/// The MFCC of `duration` seconds of speech in frames of 10 ms (12 coefficients, filters 100 mel apart).
Owned<MFCC> mfccOfSpeech(double duration, double analysisWidth) {
    auto sound = speech(duration);
    if (!sound)
        return nullptr;
    auto filters = Sound_to_MelFilters(*sound, {.analysisWidth = analysisWidth,
                                                .timeStep = 0.010,
                                                .firstFilter = 100.0,
                                                .filterDistance = 100.0,
                                                .maximumFrequency = 0.0});
    if (!filters)
        return nullptr;
    return MelFilter_to_MFCC(*filters, 12);
}

/// Coefficients 1..12 of every frame as 32-bit floats, the vectors that sptk reads.
bool writeCoefficients(const CC &me, const std::string &path) {
    std::ofstream file(path, std::ios::binary);
    for (long i = 1; i <= me.nx; ++i)
        for (long k = 1; k <= 12; ++k)
            file.write(reinterpret_cast<const char *>(&me.frame[i].c[k]), sizeof(float));
    return static_cast<bool>(file);
}

Owned<DTW> timeWarp(const MFCC &prototype, const MFCC &candidate) {
    return CCs_to_DTW(prototype, candidate, {.matchStart = true, .matchEnd = true});
}

/// Speech of a minute as the prototype, and the same speech analysed with a narrower window as the candidate.
bool twoMfccs(benchmark::State &state, double duration, Owned<MFCC> &prototype, Owned<MFCC> &candidate) {
    prototype = mfccOfSpeech(duration, 0.015);
    candidate = mfccOfSpeech(duration, 0.012);
    Melder_clearError();
    if (!prototype || !candidate) {
        state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
        return false;
    }
    return true;
}

void timeWarpOf6000FramesAgainstSptk(benchmark::State &state) {
    if (!Melder_system("command -v sptk >/dev/null"))
        return state.SkipWithError("sptk is not installed");
    Owned<MFCC> prototype, candidate;
    if (!twoMfccs(state, 60.0, prototype, candidate))
        return;
    const std::string reference = temporaryPath("reference") + ".f32", test = temporaryPath("test") + ".f32";
    if (!writeCoefficients(*prototype, reference) || !writeCoefficients(*candidate, test))
        return state.SkipWithError("cannot write the frames for sptk");
    const std::string sptk = "sptk dtw -l 12 '" + reference + "' '" + test + "' >/dev/null";
    reportRatio(
        state, 1.0, [&] { benchmark::DoNotOptimize(timeWarp(*prototype, *candidate)); },
        [&] { benchmark::DoNotOptimize(Melder_system(sptk)); });
    std::remove(reference.c_str());
    std::remove(test.c_str());
}
LIRBO_BENCHMARK(timeWarpOf6000FramesAgainstSptk);

/// A line "Name:  N kB" of /proc/self/status, in bytes.
double statusBytes(const std::string &name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, name.size(), name) == 0 && line.size() > name.size() && line[name.size()] == ':')
            return 1024.0 * std::stod(line.substr(name.size() + 1));
    return -1.0;
}

void timeWarpOf6000Frames_bytesPerCell(benchmark::State &state) {
    Owned<MFCC> prototype, candidate;
    if (!twoMfccs(state, 60.0, prototype, candidate))
        return;
    reportFigure(state, 6.0, [&] {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const double before = statusBytes("VmRSS");
        auto warp = timeWarp(*prototype, *candidate);
        const double grown = statusBytes("VmHWM") - before;
        return grown / (static_cast<double>(prototype->nx) * static_cast<double>(candidate->nx));
    });
}
LIRBO_BENCHMARK(timeWarpOf6000Frames_bytesPerCell);

void timeWarpOfTenTimesMoreFrames(benchmark::State &state) {
    Owned<MFCC> prototype, candidate, shortPrototype, shortCandidate;
    if (!twoMfccs(state, 60.0, prototype, candidate) || !twoMfccs(state, 6.0, shortPrototype, shortCandidate))
        return;
    reportRatio(
        state, 120.0, [&] { benchmark::DoNotOptimize(timeWarp(*prototype, *candidate)); },
        [&] { benchmark::DoNotOptimize(timeWarp(*shortPrototype, *shortCandidate)); });
}
LIRBO_BENCHMARK(timeWarpOfTenTimesMoreFrames);

/// The correlations over the frames between our coefficients 1..12 and sptk's, of a minute of speech in frames of
/// 30 ms every 10 ms through 27 filters; empty when sptk or the speech is missing.
std::optional<std::vector<double>> mfccCorrelations() {
    auto sound = speech(60.0);
    if (!sound || !Melder_system("command -v sptk >/dev/null"))
        return std::nullopt;
    constexpr double analysisWidth = 0.015;
    auto filters = Sound_to_MelFilters(*sound, {.analysisWidth = analysisWidth,
                                                .timeStep = 0.010,
                                                .firstFilter = 100.0,
                                                .filterDistance = 100.0,
                                                .maximumFrequency = 0.0});
    if (!filters)
        return std::nullopt;
    auto ours = MelFilter_to_MFCC(*filters, 12);
    const double windowDuration = 2.0 * analysisWidth, samplingFrequency = 1.0 / sound->dx;
    auto frame = Sound_createFromDuration(windowDuration, samplingFrequency);
    if (!ours || !frame)
        return std::nullopt;
    // Our frames exactly: the samples from the one nearest to the window's start. sptk windows them with its Hamming
    // window: its "no window" option reads memory that it has not set.
    const long n = frame->nx;
    const std::string framesPath = temporaryPath("frames") + ".f32", mfccPath = temporaryPath("mfcc") + ".f32";
    {
        std::ofstream file(framesPath, std::ios::binary);
        for (long j = 1; j <= ours->nx; ++j) {
            const long first = Sampled_getNearestIndexToX(*sound, Sampled_getXFromIndex(*ours, j) - windowDuration / 2);
            for (long k = 1; k <= n; ++k) {
                const long i = first + k - 1;
                const float sample = i >= 1 && i <= sound->nx ? 32768.0f * sound->z[1][i] : 0.0f;
                file.write(reinterpret_cast<const char *>(&sample), sizeof sample);
            }
        }
    }
    long nfft = 2;
    while (nfft < n)
        nfft *= 2;
    const std::string sptk = "sptk mfcc -a 0 -s 16 -m 12 -n " + std::to_string(filters->ny) + " -l " +
                             std::to_string(n) + " -L " + std::to_string(nfft) + " '" + framesPath + "' > '" +
                             mfccPath + "'";
    const bool ran = Melder_system(sptk);
    std::vector<float> theirs;
    {
        std::ifstream file(mfccPath, std::ios::binary);
        float value = 0.0f;
        while (file.read(reinterpret_cast<char *>(&value), sizeof value))
            theirs.push_back(value);
    }
    std::remove(framesPath.c_str());
    std::remove(mfccPath.c_str());
    if (!ran || theirs.size() != static_cast<size_t>(12 * ours->nx))
        return std::nullopt;
    std::vector<double> correlations;
    for (long k = 1; k <= 12; ++k) {
        double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
        for (long j = 1; j <= ours->nx; ++j) {
            const double x = ours->frame[j].c[k], y = theirs[static_cast<size_t>(12 * (j - 1) + k - 1)];
            sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
        }
        const double m = static_cast<double>(ours->nx);
        correlations.push_back((sxy - sx * sy / m) / std::sqrt((sxx - sx * sx / m) * (syy - sy * sy / m)));
    }
    return correlations;
}

void mfccCorrelationWithSptk(benchmark::State &state) {
    static const std::optional<std::vector<double>> correlations = mfccCorrelations();
    Melder_clearError();
    if (!correlations)
        return state.SkipWithError("sptk or the speech recordings of pocketsphinx-testdata are missing");
    reportFigure(state, NO_LIMIT, [&] { return (*correlations)[static_cast<size_t>(state.range(0) - 1)]; });
}
BENCHMARK(mfccCorrelationWithSptk)->DenseRange(1, 12)->Iterations(1);

}  // namespace
