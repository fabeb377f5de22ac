// The speech-signal analyses of a minute of speech at 16 kHz, in units of the time that sptk's RAPT pitch tracker
// takes on the same samples, and the same analyses of ten times the sound against those of the sound.

#include "analysis/Speech.h"

#include "speech/filterbank/FilterBank.h"
#include "speech/pitch/SPINET.h"
#include "speech/pitch/SoundToPitchShs.h"

namespace {

void shs(const Sound &me) {
    benchmark::DoNotOptimize(Sound_to_Pitch_shs(me, ShsPitchSettings{}));
}

void spinet(const Sound &me) {
    benchmark::DoNotOptimize(Sound_to_Pitch_SPINET(me, SpinetPitchSettings{}));
}

void mfcc(const Sound &me) {
    auto filters = Sound_to_MelFilters(me, {.analysisWidth = 0.015,
                                            .timeStep = 0.005,
                                            .firstFilter = 100.0,
                                            .filterDistance = 100.0,
                                            .maximumFrequency = 0.0});
    if (filters)
        benchmark::DoNotOptimize(MelFilter_to_MFCC(*filters, 12));
}

void toPitchShs(benchmark::State &state) {
    againstSptk(state, 2.0, shs);
}

void toPitchSpinet(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, spinet);
}

void toMelFilterAndMfcc(benchmark::State &state) {
    againstSptk(state, 0.5, mfcc);
}

void toPitchShsTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, shs);
}

void toMelFilterAndMfccTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, mfcc);
}

}  // namespace

LIRBO_BENCHMARK(toPitchShs);
LIRBO_BENCHMARK(toPitchSpinet);
LIRBO_BENCHMARK(toMelFilterAndMfcc);
LIRBO_BENCHMARK(toPitchShsTenTimesLonger);
LIRBO_BENCHMARK(toMelFilterAndMfccTenTimesLonger);
