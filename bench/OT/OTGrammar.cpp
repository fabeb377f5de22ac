// Optimality-theory grammars: learning from ten times the data on the metrics grammar, one evaluation of a large
// tableau against a plain loop that sorts the constraints and compares every candidate's marks once, and the
// typology of a grammar of 12 constraints against a walk through a small part of its orders.

#include "Bench.h"

#include "OT/OTGrammar.h"
#include "sys/Data.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <numeric>

namespace {

/// The metrics grammar without codas, with secondary stress in the overt forms and the constraints on clashes and
/// lapses: 17 constraints, 62 tableaus, 15344 candidates.
Owned<OTGrammar> metricsGrammar() {
    return OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::equal, OTGrammarTrochaicity::ftNonfinal, true, true,
                                          true, OTGrammarNonfinality::nonfinal, true, true, false);
}

/// The overt forms (the part up to "]") of the winners of a teacher with random rankings, equally frequent.
Owned<Distributions> overtFormsOfATeacher(OTGrammar &grammar) {
    auto teacher = Data_copy(grammar);
    NUMrandomRestart(5);
    for (OTConstraint &constraint : teacher->constraints)
        constraint.ranking = NUMrandomGauss(100.0, 10.0);
    OTGrammar_newDisharmonies(*teacher, 0.0);
    auto forms = Distributions_create(teacher->numberOfTableaus, 1);
    for (long itab = 1; itab <= teacher->numberOfTableaus; itab++) {
        const std::string &output = teacher->tableaus[itab].candidates[OTGrammar_getWinner(*teacher, itab)].output;
        forms->rowLabels[itab] = output.substr(0, output.find(']') + 1);
        forms->data[itab][1] = 1.0;
    }
    return forms;
}

void learningTenTimesTheData(benchmark::State &state) {
    auto grammar = metricsGrammar();
    auto forms = overtFormsOfATeacher(*grammar);
    auto learn = [&](long replicationsPerPlasticity) {
        auto learner = Data_copy(*grammar);
        (void)OTGrammar_Distributions_learnFromPartialOutputs(
            *learner, *forms, 1, {.replicationsPerPlasticity = replicationsPerPlasticity}, nullptr);
    };
    reportRatio(
        state, 11.0, [&] { learn(250000); }, [&] { learn(25000); });
}
LIRBO_BENCHMARK(learningTenTimesTheData);

void evaluationOfALargeTableau(benchmark::State &state) {
    auto grammar = metricsGrammar();
    const long itab = grammar->numberOfTableaus;  // seven syllables: 3136 candidates
    const OTGrammarTableau &tableau = grammar->tableaus[itab];
    const long n = grammar->numberOfConstraints;
    std::vector<double> disharmonies(static_cast<size_t>(n));
    std::vector<long> order(static_cast<size_t>(n));
    long winners = 0;
    auto plainLoop = [&] {
        for (long icons = 0; icons < n; icons++)
            disharmonies[static_cast<size_t>(icons)] =
                grammar->constraints[icons + 1].ranking + NUMrandomGauss(0.0, 2.0);
        std::iota(order.begin(), order.end(), 0L);
        std::sort(order.begin(), order.end(), [&](long a, long b) {
            return disharmonies[static_cast<size_t>(a)] > disharmonies[static_cast<size_t>(b)];
        });
        const int *best = tableau.candidates[1].marks.data();
        long winner = 1;
        for (long icand = 2; icand <= tableau.numberOfCandidates; icand++) {
            const int *marks = tableau.candidates[icand].marks.data();
            for (const long icons : order) {
                if (marks[icons] != best[icons]) {
                    if (marks[icons] < best[icons]) {
                        best = marks;
                        winner = icand;
                    }
                    break;
                }
            }
        }
        winners += winner;
    };
    reportRatio(
        state, 3.0,
        [&] {
            OTGrammar_newDisharmonies(*grammar, 2.0);
            winners += OTGrammar_getWinner(*grammar, itab);
        },
        plainLoop);
    benchmark::DoNotOptimize(winners);
}
LIRBO_BENCHMARK(evaluationOfALargeTableau);

/// The typology of the metrics grammar with all options off (12 constraints, 62 tableaus), against the winners of
/// all its tableaus under 12! / 10000 orders, about 47900 of them: walking all 12! orders would cost 10000 of those.
void typologyOfTwelveConstraints(benchmark::State &state) {
    auto grammar =
        OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::equal, OTGrammarTrochaicity::ftNonfinal, false, false,
                                       false, OTGrammarNonfinality::nonfinal, false, false, false);
    auto walker = Data_copy(*grammar);
    for (OTConstraint &constraint : walker->constraints)
        constraint.tiedToTheLeft = constraint.tiedToTheRight = 0;
    long winners = 0;
    reportRatio(
        state, 1.0, [&] { (void)OTGrammar_measureTypology(*grammar); },
        [&] {
            std::vector<long> order(12);
            std::iota(order.begin(), order.end(), 1L);
            for (long permutation = 0; permutation < 479001600 / 10000; permutation++) {
                std::next_permutation(order.begin(), order.end());
                std::copy(order.begin(), order.end(), walker->index.begin());
                for (long itab = 1; itab <= walker->numberOfTableaus; itab++)
                    winners += OTGrammar_getWinner(*walker, itab);
            }
        });
    benchmark::DoNotOptimize(winners);
}
LIRBO_BENCHMARK(typologyOfTwelveConstraints);

}  // namespace
