#pragma once

// `OTGrammar`, an optimality-theory grammar: ranked constraints and one tableau per input form, each candidate with
// its violation marks. Evaluation adds noise to the rankings and compares the candidates constraint by constraint in
// the order of the noisy rankings (the disharmonies), pooling constraints of exactly equal disharmony; learning moves
// the rankings when the grammar's own output differs from an adult's.

#include "OT/LearningSettings.h"
#include "OT/Rankings.h"
#include "annotation/stats/Distributions.h"
#include "annotation/stats/PairDistribution.h"
#include "annotation/strings/Strings.h"
#include "annotation/table/TableOfReal.h"
#include "sys/Data.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern const ClassRecord classOTGrammar;
extern const ClassRecord classOTHistory;

/// The constraint `higher` must outrank the constraint `lower` (both constraint numbers).
struct OTGrammarFixedRanking {
    long higher = 0, lower = 0;

    void visitFields(FieldVisitor &v);
};

struct OTGrammarTableau {
    std::string input;
    long numberOfCandidates = 0;
    Array<OTCandidate> candidates;  ///< [1..numberOfCandidates]
};

/// Its constraints, ranking order and tie groups are those of `OTRankings`, with pooled ties.
struct OTGrammar : Data, OTRankings {
    THING_CLASS(OTGrammar)
    OTGrammar() : OTRankings(OTTies::pooled) {}
    long numberOfFixedRankings = 0;
    Array<OTGrammarFixedRanking> fixedRankings;  ///< [1..numberOfFixedRankings]
    long numberOfTableaus = 0;
    Array<OTGrammarTableau> tableaus;  ///< [1..numberOfTableaus]

    /// The text form is a layout of its own (one line per constraint with its plain name after "!", one per candidate
    /// with its marks) and holds no index; the binary form holds the index but no tie flags. Both readers sort.
    void visitFields(FieldVisitor &v) override;
    /// Refuses what would make a subscript go wrong: counts below 1, an index that is no permutation, fixed
    /// rankings outside the constraints, candidates whose number of marks differs from the grammar's.
    bool isConsistent() const override;
    /// The numbers of constraints, tableaus, candidates and violation marks.
    void info() const override;
};

/// A table of rankings over the course of learning: column 1 the datum number, column 1 + c constraint c.
struct OTHistory : TableOfReal {
    THING_CLASS(OTHistory)
};

// ---- The ranking order ----

/// Rebuilds `index` by decreasing disharmony (equal disharmonies by constraint name in byte order) and the tie flags.
inline void OTGrammar_sort(OTGrammar &me) {
    OTRankings_sort(me);
}
/// The plain name of a constraint: a newline as a blank, without "\s{" and "}".
std::string OTGrammar_plainConstraintName(std::string_view name);

// ---- Evaluation ----

/// Every disharmony becomes the ranking plus a Gaussian draw with this standard deviation; then sorts.
inline void OTGrammar_newDisharmonies(OTGrammar &me, double evaluationNoise) {
    OTRankings_newDisharmonies(me, evaluationNoise);
}
/// The first tableau whose input is this text; 0 after "Input "..." not in list of tableaus.".
long OTGrammar_getTableau(const OTGrammar &me, std::string_view input);
/// -1 when the first candidate is more harmonic, +1 when the second is, 0 when they tie, under the current order
/// with its tie groups. The two may come from different tableaus.
int OTGrammar_compareCandidates(const OTGrammar &me, long itab1, long icand1, long itab2, long icand2);
/// The optimal candidate; among equally harmonic ones each equally likely.
long OTGrammar_getWinner(const OTGrammar &me, long itab);
long OTGrammar_getNumberOfOptimalCandidates(const OTGrammar &me, long itab);
bool OTGrammar_isCandidateGrammatical(const OTGrammar &me, long itab, long icand);
bool OTGrammar_isCandidateSinglyGrammatical(const OTGrammar &me, long itab, long icand);

/// A tableau number and a candidate number, both 1-based.
struct OTGrammarCandidateRef {
    long tableau = 0, candidate = 0;
    bool operator==(const OTGrammarCandidateRef &) const = default;
};

/// The candidates whose outputs contain each partial output, in tableau order and candidate order, found once per
/// text: learning from many partial outputs looks each one up here instead of searching every candidate per datum.
/// Valid as long as the grammar's tableaus and candidates do not change.
class OTGrammarPartialOutputMatches {
public:
    const std::vector<OTGrammarCandidateRef> &of(const OTGrammar &grammar, std::string_view partialOutput);

private:
    std::map<std::string, std::vector<OTGrammarCandidateRef>, std::less<>> cache_;
};

/// Robust interpretive parsing: the most harmonic candidate of all tableaus whose output contains the partial
/// output (ties broken at random). Fails with "The partial output "..." does not match any candidate for any input
/// form." and "(OTGrammar: Get interpretive parse:) Not performed.".
[[nodiscard]] std::optional<OTGrammarCandidateRef>
OTGrammar_getInterpretiveParse(const OTGrammar &me, std::string_view partialOutput,
                               OTGrammarPartialOutputMatches *matches = nullptr);
bool OTGrammar_isPartialOutputGrammatical(const OTGrammar &me, std::string_view partialOutput);
bool OTGrammar_isPartialOutputSinglyGrammatical(const OTGrammar &me, std::string_view partialOutput);

/// New disharmonies, then the winner's output for this input.
[[nodiscard]] std::optional<std::string> OTGrammar_inputToOutput(OTGrammar &me, std::string_view input,
                                                                 double evaluationNoise);
[[nodiscard]] Owned<Strings> OTGrammar_inputsToOutputs(OTGrammar &me, const Strings &inputs, double evaluationNoise);
[[nodiscard]] Owned<Strings> OTGrammar_inputToOutputs(OTGrammar &me, std::string_view input, long numberOfTrials,
                                                      double evaluationNoise);
[[nodiscard]] Owned<Strings> OTGrammar_generateInputs(const OTGrammar &me, long numberOfTrials);
[[nodiscard]] Owned<Strings> OTGrammar_getInputs(const OTGrammar &me);
/// One row per candidate of every tableau, labelled "input \-> output", in tableau and candidate order; all zero.
[[nodiscard]] Owned<Distributions> OTGrammar_createCandidateDistributions(const OTGrammar &me);
/// Each tableau in turn, under a progress window that names its input: `measure(itab, row, fraction)`, where `row` is
/// the number of candidates of the tableaus before it (so that its candidate `icand` is row `row + icand` of
/// `OTGrammar_createCandidateDistributions`) and `fraction` the window's at it. False when `measure` is, or after the
/// user interrupted.
[[nodiscard]] bool OTGrammar_measureTableaus(const OTGrammar &me,
                                             const std::function<bool(long itab, long row, double fraction)> &measure);
/// One row per candidate of every tableau, labelled "input \-> output", counting its wins over the trials.
[[nodiscard]] Owned<Distributions> OTGrammar_to_Distributions(OTGrammar &me, long trialsPerInput,
                                                              double evaluationNoise);
[[nodiscard]] Owned<PairDistribution> OTGrammar_to_PairDistribution(OTGrammar &me, long trialsPerInput,
                                                                    double evaluationNoise);

// ---- Learning ----

/// One plasticity as applied: the plasticity itself, or a Gaussian draw around it with a relative spreading.
double OTGrammar_getPlasticity(double plasticity, double relativeSpreading);

/// Moves rankings after the learner's winner and the adult candidate (of one tableau) differ, by the settings'
/// strategy, plasticity and spreading, honouring the fixed rankings if they say so. Fails with the messages of
/// demotion only, for a strategy outside 0..5, and when a fixed ranking is to be honoured after the step but the
/// plasticity is not positive or too small to repair it, or the fixed rankings form a cycle (which no repair would
/// ever end). Only rankings change; disharmonies and the order wait for the next evaluation.
[[nodiscard]] bool OTGrammar_step(OTGrammar &me, long itab, long iwinner, long iadult,
                                  const OTLearningSettings &settings, bool warnIfStalled,
                                  bool *grammarHasChanged = nullptr);
/// One datum, after new disharmonies with the settings' noise if asked for.
[[nodiscard]] bool OTGrammar_learnOne(OTGrammar &me, std::string_view input, std::string_view adultOutput,
                                      const OTLearningSettings &settings, bool newDisharmonies, bool warnIfStalled,
                                      bool *grammarHasChanged = nullptr);
/// Each pair of input and output, chewed.
[[nodiscard]] bool OTGrammar_learn(OTGrammar &me, const Strings &inputs, const Strings &outputs,
                                   const OTLearningSettings &settings);
/// Pairs drawn from the distribution on the settings' schedule of plasticities, each chewed.
[[nodiscard]] bool OTGrammar_PairDistribution_learn(OTGrammar &me, const PairDistribution &thee,
                                                    const OTLearningSettings &settings);
[[nodiscard]] bool OTGrammar_learnOneFromPartialOutput(OTGrammar &me, std::string_view partialOutput,
                                                       const OTLearningSettings &settings, bool warnIfStalled,
                                                       OTGrammarPartialOutputMatches *matches = nullptr);
/// With the settings' `storeHistoryEvery` above 0, `*history` receives the history, also after a failure:
/// N / every × 2 + 2 rows, the initial state, for every stored datum its disharmonies and its rankings, the final
/// state.
[[nodiscard]] bool OTGrammar_learnFromPartialOutputs(OTGrammar &me, const Strings &partialOutputs,
                                                     const OTLearningSettings &settings, Owned<OTHistory> *history);
/// Partial outputs drawn from a column on the settings' schedule, with a history as above.
[[nodiscard]] bool OTGrammar_Distributions_learnFromPartialOutputs(OTGrammar &me, const Distributions &thee,
                                                                   long columnNumber,
                                                                   const OTLearningSettings &settings,
                                                                   Owned<OTHistory> *history);
[[nodiscard]] std::optional<double> OTGrammar_PairDistribution_getFractionCorrect(OTGrammar &me,
                                                                                  const PairDistribution &thee,
                                                                                  double evaluationNoise,
                                                                                  long numberOfReplications);
[[nodiscard]] std::optional<double> OTGrammar_Distributions_getFractionCorrect(OTGrammar &me, const Distributions &thee,
                                                                               long columnNumber,
                                                                               double evaluationNoise,
                                                                               long numberOfReplications);

/// The ranking state of a grammar (index, rankings, disharmonies, tie flags), to be put back after a trial.
struct OTGrammarSavedRanking {
    Array<long> index;
    Array<OTConstraint> constraints;
};
OTGrammarSavedRanking OTGrammar_save(const OTGrammar &me);
void OTGrammar_restore(OTGrammar &me, const OTGrammarSavedRanking &saved);

// ---- Typology, harmonic bounding, edits ----

/// Whether the current `index` respects every fixed ranking.
bool OTGrammar_isRankingConsistentWithFixedRankings(const OTGrammar &me);
/// One row per candidate of every tableau: the number of strict rankings (respecting the fixed rankings) under
/// which it wins. At most 12 constraints. The grammar's ranking order is left as it was.
[[nodiscard]] Owned<Distributions> OTGrammar_measureTypology(const OTGrammar &me);
/// Whether candidate j harmonically bounds candidate i.
bool OTGrammar_isCandidateHarmonicallyBounded(const OTGrammarTableau &tableau, long icand, long jcand);
/// Removes every candidate that another one harmonically bounds; unless `singly`, also every candidate that constraint
/// demotion from an all-equal grammar cannot make win (a tableau keeps at least one).
void OTGrammar_removeHarmonicallyBoundedCandidates(OTGrammar &me, bool singly);
/// Fails with "Cannot remove last constraint." or "No constraint "...".".
[[nodiscard]] bool OTGrammar_removeConstraint(OTGrammar &me, std::string_view constraintName);
/// Every ranking and disharmony to this value: one tie group.
inline void OTGrammar_reset(OTGrammar &me, double ranking) {
    OTRankings_reset(me, ranking);
}
[[nodiscard]] inline bool OTGrammar_setRanking(OTGrammar &me, long constraint, double ranking, double disharmony) {
    return OTRankings_setRanking(me, constraint, ranking, disharmony);
}

// ---- Built-in example grammars ----

[[nodiscard]] Owned<OTGrammar> OTGrammar_createNoCodaGrammar();
[[nodiscard]] Owned<OTGrammar> OTGrammar_createPlaceAssimilationGrammar();
[[nodiscard]] Owned<PairDistribution> OTGrammar_createPlaceAssimilationDistribution();
/// The choices of the example grammars, in the order of their dialogs' buttons and menus.
enum class OTGrammarTongueRootConstraints { five, nine };
enum class OTGrammarTongueRootRanking { equal, random, infant, wolof };
enum class OTGrammarMetricsRanking { equal, footFormHigh, wspHigh };
enum class OTGrammarTrochaicity { ftNonfinal, trochaic };
enum class OTGrammarNonfinality { nonfinal, mainNonfinal, headNonfinal };
/// Five or nine constraints, all at 100 (Equal), around 100 at random, with the faithfulness constraints at 50
/// (Infant), or as in Wolof.
[[nodiscard]] Owned<OTGrammar> OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints constraintSet,
                                                                 OTGrammarTongueRootRanking ranking);
[[nodiscard]] Owned<OTGrammar>
OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking initialRanking, OTGrammarTrochaicity trochaicityConstraint,
                               bool includeFootBimoraic, bool includeFootBisyllabic, bool includePeripheral,
                               OTGrammarNonfinality nonfinalityConstraint, bool overtFormsHaveSecondaryStress,
                               bool includeClashAndLapse, bool includeCodas);
