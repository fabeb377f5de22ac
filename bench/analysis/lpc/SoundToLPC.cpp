// The linear-prediction analyses of a minute of speech at 16 kHz with the settings that the commands offer (order
// 16, a window of 0.025 s every 0.005 s, pre-emphasis from 50 Hz), in units of the time that sptk's RAPT pitch
// tracker takes on the same samples, and the autocorrelation analysis of ten times the sound against that of the
// sound.

#include "analysis/Speech.h"

#include "analysis/lpc/SoundToLPC.h"

namespace {

void toLPCAutocorrelation(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_LPC_autocorrelation(me, 16, 0.025, 0.005, 50.0));
    });
}

void toLPCCovariance(benchmark::State &state) {
    againstSptk(state, NO_LIMIT,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_LPC_covariance(me, 16, 0.025, 0.005, 50.0)); });
}

void toLPCBurg(benchmark::State &state) {
    againstSptk(state, NO_LIMIT,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_LPC_burg(me, 16, 0.025, 0.005, 50.0)); });
}

void toLPCMarple(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_LPC_marple(me, 16, 0.025, 0.005, 50.0, 1e-6, 1e-6));
    });
}

void toLPCAutocorrelationTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, [](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_LPC_autocorrelation(me, 16, 0.025, 0.005, 50.0));
    });
}

}  // namespace

LIRBO_BENCHMARK(toLPCAutocorrelation);
LIRBO_BENCHMARK(toLPCCovariance);
LIRBO_BENCHMARK(toLPCBurg);
LIRBO_BENCHMARK(toLPCMarple);
LIRBO_BENCHMARK(toLPCAutocorrelationTenTimesLonger);
