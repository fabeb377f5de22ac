// The articulatory synthesiser at its standard settings (22050 Hz, 25 time steps a sample) on a voiced articulation
// of the female two-mass speaker: the processor seconds that one second of speech costs, whose limit is real time,
// and the growth of the time with twice the duration and with twice the oversampling, which should both be 2.

#include "Bench.h"

#include "artsynth/ArtwordSpeakerToSound.h"
#include "sys/melder/Error.h"

#include <ctime>

namespace {

using enum Art_MUSCLE;

/// Lungs pressing at first and released at 0.1 s, the glottis adducted and the velum raised.
Owned<Artword> voiced(double duration) {
    auto word = Artword_create(duration);
    (void)Artword_setTarget(*word, Lungs, 0.0, 0.2);
    (void)Artword_setTarget(*word, Lungs, 0.1, 0.0);
    for (double time : {0.0, duration}) {
        (void)Artword_setTarget(*word, Interarytenoid, time, 0.5);
        (void)Artword_setTarget(*word, LevatorPalatini, time, 1.0);
    }
    return word;
}

void synthesise(const Artword &word, const Speaker &speaker, long oversampling) {
    if (!Artword_Speaker_to_Sound(word, speaker, {.oversampling = oversampling}))
        Melder_clearError();
}

void BM_SynthesiserProcessorSecondsPerSecondOfSpeech(benchmark::State &state) {
    auto word = voiced(1.0);
    auto speaker = Speaker_create("Female", 2);
    reportFigure(state, 1.0, [&] {
        double best = 1e30;
        for (int round = 0; round < 3; round++) {
            const std::clock_t start = std::clock();
            synthesise(*word, *speaker, 25);
            best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        }
        return best;  // for one second of speech
    });
}
LIRBO_BENCHMARK(BM_SynthesiserProcessorSecondsPerSecondOfSpeech);

void BM_SynthesiserTwiceTheDuration(benchmark::State &state) {
    auto shortWord = voiced(0.1), longWord = voiced(0.2);
    auto speaker = Speaker_create("Female", 2);
    reportRatio(
        state, 2.3, [&] { synthesise(*longWord, *speaker, 25); }, [&] { synthesise(*shortWord, *speaker, 25); });
}
LIRBO_BENCHMARK(BM_SynthesiserTwiceTheDuration);

void BM_SynthesiserTwiceTheOversampling(benchmark::State &state) {
    auto word = voiced(0.1);
    auto speaker = Speaker_create("Female", 2);
    reportRatio(
        state, 2.3, [&] { synthesise(*word, *speaker, 50); }, [&] { synthesise(*word, *speaker, 25); });
}
LIRBO_BENCHMARK(BM_SynthesiserTwiceTheOversampling);

}  // namespace
