// Drawing a waveform of ten million samples into a recording screen picture, as the Picture window does, against one
// plain pass over the samples that finds their extremes.

#include "Bench.h"

#include "graphics/GraphicsScreen.h"
#include "graphics/Primitives.h"
#include "graphics/Recording.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void drawWaveform(benchmark::State &state) {
    const long n = 10'000'000;
    std::vector<float> samples(static_cast<size_t>(n));
    for (long i = 0; i < n; i++)
        samples[i] = static_cast<float>(std::sin(0.001 * i) + 0.1 * std::sin(0.37 * i));
    auto picture = GraphicsScreen_createImage(1000, 400, 72);
    Graphics_setWindow(*picture, 0.0, 1.0, -1.2, 1.2);
    Graphics_startRecording(*picture);
    float extremes = 0.0f;
    reportRatio(
        state, 3.0,
        [&] {
            picture->record.clear();
            Graphics_function(*picture, samples, 0, n - 1, 0.0, 1.0);
        },
        [&] {
            const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
            extremes += *high - *low;
        });
    benchmark::DoNotOptimize(extremes);
}

}  // namespace

LIRBO_BENCHMARK(drawWaveform);
