// The periodicity analyses and the pulses of a minute of speech at 16 kHz, in units of the time that sptk's RAPT
// pitch tracker takes on the same samples, and the standard analysis of ten times the sound against that of the
// sound.

#include "analysis/Speech.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"

namespace {

void toPitch(benchmark::State &state) {
    againstSptk(state, 0.55, [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Pitch(me, 0.0, 75.0, 600.0)); });
}

void toPitchAcGauss(benchmark::State &state) {
    againstSptk(state, NO_LIMIT,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Pitch_general(me, PitchSettings::ac(true))); });
}

void toPitchCc(benchmark::State &state) {
    const bool veryAccurate = state.range(0);
    againstSptk(state, NO_LIMIT, [=](const Sound &me) {
        benchmark::DoNotOptimize(Sound_to_Pitch_general(me, PitchSettings::cc(veryAccurate)));
    });
}

void toPulses(benchmark::State &state) {
    Owned<Pitch> pitch;
    againstSptk(state, NO_LIMIT, [&](const Sound &me) {
        if (!pitch)
            pitch = Sound_to_Pitch(me, 0.0, 75.0, 600.0);
        benchmark::DoNotOptimize(Sound_Pitch_to_PointProcess_cc(me, *pitch));
    });
}

void toPitchTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Pitch(me, 0.0, 75.0, 600.0)); });
}

}  // namespace

LIRBO_BENCHMARK(toPitch);
LIRBO_BENCHMARK(toPitchAcGauss);
LIRBO_BENCHMARK(toPitchCc)->Arg(0)->Arg(1);
LIRBO_BENCHMARK(toPulses);
LIRBO_BENCHMARK(toPitchTenTimesLonger);
