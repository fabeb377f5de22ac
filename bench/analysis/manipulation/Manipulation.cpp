// A minute of speech at 16 kHz made into a Manipulation and resynthesized by overlap-add, and its cochleagram, in
// units of the time that sptk's RAPT pitch tracker takes on the same samples; and ten times the sound against the
// sound.

#include "analysis/Speech.h"

#include "analysis/auditory/Cochleagram.h"
#include "analysis/manipulation/Manipulation.h"

namespace {

/// `Sound_to_Manipulation` with the defaults of its dialog, then the overlap-add resynthesis.
void manipulateAndResynthesize(const Sound &me) {
    auto manipulation = Sound_to_Manipulation(me, 0.01, 75.0, 600.0);
    if (manipulation)
        benchmark::DoNotOptimize(Manipulation_to_Sound(*manipulation, Manipulation_Method::overlapAdd));
}

void toManipulation(benchmark::State &state) {
    againstSptk(state, 4.0, manipulateAndResynthesize);
}

void toManipulationTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, manipulateAndResynthesize);
}

void toCochleagram(benchmark::State &state) {
    againstSptk(state, NO_LIMIT,
                [](const Sound &me) { benchmark::DoNotOptimize(Sound_to_Cochleagram(me, 0.01, 0.1, 0.03, 0.03)); });
}

}  // namespace

LIRBO_BENCHMARK(toManipulation);
LIRBO_BENCHMARK(toManipulationTenTimesLonger);
LIRBO_BENCHMARK(toCochleagram);
