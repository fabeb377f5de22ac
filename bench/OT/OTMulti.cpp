// Grammars whose candidates hold all levels: learning from ten times the pairs costs ten times the time, since the
// candidates that match each pair of forms are found once per run, not once per datum.

#include "Bench.h"

#include "OT/OTMulti.h"
#include "sys/Data.h"
#include "sys/melder/Format.h"
#include "sys/num/Random.h"

namespace {

/// 40 underlying forms with 50 candidates each (2000 texts), each candidate with its own marks on 10 constraints,
/// and a distribution of the underlying forms with one overt form each.
struct Language {
    Owned<OTMulti> grammar;
    Owned<PairDistribution> pairs;
};

Language language() {
    std::vector<std::string> names;
    for (int i = 1; i <= 10; i++)
        names.push_back(Melder_format("C{}", i));
    Language me{OTMulti_create(names), PairDistribution_create()};
    NUMrandomRestart(7);
    for (int form = 1; form <= 40; form++) {
        for (int candidate = 1; candidate <= 50; candidate++) {
            std::vector<int> marks;
            for (int i = 1; i <= 10; i++)
                marks.push_back(static_cast<int>(NUMrandomInteger(0, 2)));
            OTMulti_addCandidate(*me.grammar, Melder_format("|u{}| [o{}.{}]", form, form, candidate), marks);
        }
        PairDistribution_add(*me.pairs, Melder_format("|u{}|", form), Melder_format("[o{}.{}]", form, form % 7 + 1),
                             1.0);
    }
    return me;
}

void learningTenTimesThePairs(benchmark::State &state) {
    const Language data = language();
    auto learn = [&](long replicationsPerPlasticity) {
        auto learner = Data_copy(*data.grammar);
        (void)OTMulti_PairDistribution_learn(*learner, *data.pairs,
                                             {.replicationsPerPlasticity = replicationsPerPlasticity});
    };
    reportRatio(
        state, 11.0, [&] { learn(100000); }, [&] { learn(10000); });
}
LIRBO_BENCHMARK(learningTenTimesThePairs);

}  // namespace
