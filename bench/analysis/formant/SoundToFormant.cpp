// The formant analyses of a minute of speech at 16 kHz with the default settings, in units of the time that sptk's
// RAPT pitch tracker takes on the same samples, and the Burg analysis of ten times the sound against that of the
// sound.

#include "analysis/Speech.h"

#include "analysis/formant/SoundToFormant.h"

namespace {

void toFormantBurg(benchmark::State &state) {
    againstSptk(state, 3.0,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Formant_burg(me, FormantSettings{})); });
}

void toFormantKeepAll(benchmark::State &state) {
    againstSptk(state, NO_LIMIT,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Formant_keepAll(me, FormantSettings{})); });
}

void toFormantSplitLevinson(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_Formant_splitLevinson(me, FormantSettings{}));
    });
}

void toFormantBurgTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state,
                   [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Formant_burg(me, FormantSettings{})); });
}

}  // namespace

LIRBO_BENCHMARK(toFormantBurg);
LIRBO_BENCHMARK(toFormantKeepAll);
LIRBO_BENCHMARK(toFormantSplitLevinson);
LIRBO_BENCHMARK(toFormantBurgTenTimesLonger);
