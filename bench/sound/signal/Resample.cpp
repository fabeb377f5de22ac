// Resampling a sound ten times as long against resampling the short one: the filter works block by block and the
// interpolation sample by sample, so the time may grow at most eleven times.

#include "Bench.h"

#include "sound/signal/Resample.h"

#include <cmath>

namespace {

Owned<Sound> noise(double duration) {
    auto me = Sound_createFromDuration(duration, 44100.0);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(std::sin(0.3 * i) + 0.1 * std::sin(0.0071 * i * i));
    return me;
}

void resampleTenTimesLonger(benchmark::State &state) {
    const double newFrequency = static_cast<double>(state.range(0));
    auto shortSound = noise(2.0), longSound = noise(20.0);
    reportRatio(
        state, 11.0, [&] { benchmark::DoNotOptimize(Sound_resample(*longSound, newFrequency, 50)); },
        [&] { benchmark::DoNotOptimize(Sound_resample(*shortSound, newFrequency, 50)); });
}

}  // namespace

LIRBO_BENCHMARK(resampleTenTimesLonger)->Arg(22050)->Arg(48000);
