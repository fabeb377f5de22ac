// The spectral analyses of a minute of speech at 16 kHz, in units of the time that sptk's RAPT pitch tracker takes on
// the same samples, and the spectrogram of ten times the sound against that of the sound.

#include "analysis/Speech.h"

#include "analysis/spectrum/Ltas.h"
#include "analysis/spectrum/Spectrogram.h"

namespace {

constexpr int gaussian = static_cast<int>(Spectrogram_Window::gaussian);

Owned<Spectrogram> standardSpectrogram(const Sound &me) {
    return Sound_to_Spectrogram(me, SpectrogramSettings{});
}

void toSpectrogram(benchmark::State &state) {
    againstSptk(state, 1.0, [](const Sound &me) { benchmark::DoNotOptimize(standardSpectrogram(me)); });
}

void toSpectrogramTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, [](const Sound &me) { benchmark::DoNotOptimize(standardSpectrogram(me)); });
}

void toSpectrum(benchmark::State &state) {
    const bool fast = state.range(0);
    againstSptk(state, NO_LIMIT, [=](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Spectrum(me, fast)); });
}

void toLtas(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Ltas(me, 100.0)); });
}

}  // namespace

LIRBO_BENCHMARK(toSpectrogram);
LIRBO_BENCHMARK(toSpectrogramTenTimesLonger);
LIRBO_BENCHMARK(toSpectrum)->Arg(0)->Arg(1);
LIRBO_BENCHMARK(toLtas);
