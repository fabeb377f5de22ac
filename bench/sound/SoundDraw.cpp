// Drawing a waveform of ten million samples against one plain pass over them: the extremes of the range and the
// drawing's two points per device column together may cost at most three such passes.

#include "Bench.h"

#include "sound/SoundDraw.h"

#include <cmath>

namespace {

/// A device that draws nothing, at the size of a large picture.
struct Sink : Graphics {
    Sink() {
        deviceX2 = deviceY2 = 2000;
        Graphics_setWsViewport(*this, 0, 2000, 0, 2000);
    }
};

void drawTenMillionSamples(benchmark::State &state) {
    auto sound = Sound_createFromDuration(10e6 / 44100.0, 44100.0);
    for (long i = 1; i <= sound->nx; ++i)
        sound->z[1][i] = static_cast<float>(std::sin(0.01 * i) + 0.001 * (i % 17));
    Sink g;
    reportRatio(
        state, 3.0, [&] { Sound_draw(*sound, g, 0.0, 0.0, 0.0, 0.0, true, "curve"); },
        [&] {
            double sum = 0.0;
            for (const float value : sound->z[1])
                sum += value;
            benchmark::DoNotOptimize(sum);
        });
}

/// The same with a fixed amplitude range, which skips the search for the extremes.
void drawTenMillionSamplesScaled(benchmark::State &state) {
    auto sound = Sound_createFromDuration(10e6 / 44100.0, 44100.0);
    for (long i = 1; i <= sound->nx; ++i)
        sound->z[1][i] = static_cast<float>(std::sin(0.01 * i) + 0.001 * (i % 17));
    Sink g;
    reportRatio(
        state, 3.0, [&] { Sound_draw(*sound, g, 0.0, 0.0, -1.0, 1.0, true, "curve"); },
        [&] {
            double sum = 0.0;
            for (const float value : sound->z[1])
                sum += value;
            benchmark::DoNotOptimize(sum);
        });
}

}  // namespace

LIRBO_BENCHMARK(drawTenMillionSamples);
LIRBO_BENCHMARK(drawTenMillionSamplesScaled);
