// The intensity and harmonicity analyses of a minute of speech at 16 kHz with their default settings, in units of
// the time that sptk's RAPT pitch tracker takes on the same samples, and the intensity of ten times the sound
// against that of the sound.

#include "analysis/Speech.h"

#include "analysis/harmonicity/HarmonicityGNE.h"
#include "analysis/harmonicity/SoundToHarmonicity.h"
#include "analysis/intensity/SoundToIntensity.h"

namespace {

void toIntensity(benchmark::State &state) {
    againstSptk(state, 0.25, [](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_Intensity(me, {100.0, 0.0, true}));
    });
}

void toIntensityTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, [](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_Intensity(me, {100.0, 0.0, true}));
    });
}

void toHarmonicityCc(benchmark::State &state) {
    againstSptk(state, NO_LIMIT,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Harmonicity_cc(me, 0.01, 75.0, 0.1, 1.0)); });
}

void toHarmonicityAc(benchmark::State &state) {
    againstSptk(state, NO_LIMIT,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Harmonicity_ac(me, 0.01, 75.0, 0.1, 4.5)); });
}

void toHarmonicityGne(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_Harmonicity_GNE(me, 500.0, 4500.0, 1000.0, 80.0));
    });
}

}  // namespace

LIRBO_BENCHMARK(toIntensity);
LIRBO_BENCHMARK(toIntensityTenTimesLonger);
LIRBO_BENCHMARK(toHarmonicityCc);
LIRBO_BENCHMARK(toHarmonicityAc);
LIRBO_BENCHMARK(toHarmonicityGne);
