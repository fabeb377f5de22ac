// Sounds made from the pulses of a minute of speech at 16 kHz (found beforehand): the pulse train and the phonation
// with their default settings, in units of the time that sptk's RAPT pitch tracker takes on the speech.

#include "analysis/Speech.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/pulses/PulseTrain.h"

namespace {

const PointProcess &pulsesOf(const Sound &sound) {
    static const Sound *analysed = nullptr;
    static Owned<PointProcess> pulses;
    if (analysed != &sound) {
        auto pitch = Sound_to_Pitch(sound, 0.0, 75.0, 600.0);
        pulses = Sound_Pitch_to_PointProcess_cc(sound, *pitch);
        analysed = &sound;
    }
    return *pulses;
}

void pulseTrain(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) {
        benchmark::DoNotOptimize(PointProcess_to_Sound_pulseTrain(pulsesOf(me), 44100.0, 1.0, 0.05, 2000));
    });
}

void phonation(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, [](const Sound &me) {
        benchmark::DoNotOptimize(
            PointProcess_to_Sound_phonation(pulsesOf(me), 44100.0, 1.0, 0.05, 0.7, 0.03, 3.0, 4.0));
    });
}

}  // namespace

LIRBO_BENCHMARK(pulseTrain);
LIRBO_BENCHMARK(phonation);
