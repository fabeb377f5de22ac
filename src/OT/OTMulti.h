#pragma once

// `OTMulti`, an optimality-theory grammar without separate inputs: one list of candidates, each a text that holds all
// levels of representation side by side, with its violation marks. A query names one or two partial forms, and the
// candidates whose texts contain them compete.

#include "OT/LearningSettings.h"
#include "OT/Rankings.h"
#include "annotation/stats/Distributions.h"
#include "annotation/stats/PairDistribution.h"
#include "annotation/strings/Strings.h"
#include "sys/Data.h"

#include <optional>
#include <string>
#include <string_view>

extern const ClassRecord classOTMulti;

/// Its constraints and ranking order are those of `OTRankings`, with ties in order; its candidates' texts hold every
/// level of representation.
struct OTMulti : Data, OTRankings {
    THING_CLASS(OTMulti)
    OTMulti() : OTRankings(OTTies::inOrder) {}
    long numberOfCandidates = 0;
    Array<OTCandidate> candidates;  ///< [1..numberOfCandidates]

    /// The text form is written by hand: the counts with words after them, then quoted texts and numbers.
    void visitFields(FieldVisitor &v) override;
    /// Counts of at least 1, every candidate with the grammar's number of marks, `index` a permutation.
    bool isConsistent() const override;
    /// "Number of constraints: %ld", "Number of candidates: %ld", "Number of violation marks: %ld".
    void info() const override;

    std::string_view nameOf(long constraint) const { return constraints[constraint].name; }
    std::string_view textOf(long candidate) const { return candidates[candidate].output; }
};

/// A grammar with these constraint names (ranking and disharmony 100) and no candidates yet; for builders and tests.
Owned<OTMulti> OTMulti_create(const std::vector<std::string> &constraintNames);
/// Appends a candidate with one mark count per constraint.
void OTMulti_addCandidate(OTMulti &me, std::string text, const std::vector<int> &marks);

/// A selection sort of `index` by decreasing disharmony; equal disharmonies keep the order of the scan.
inline void OTMulti_sort(OTMulti &me) {
    OTRankings_sort(me);
}
/// Every disharmony becomes the ranking plus Gaussian noise of this standard deviation; then sorts.
inline void OTMulti_newDisharmonies(OTMulti &me, double evaluationNoise) {
    OTRankings_newDisharmonies(me, evaluationNoise);
}
/// −1 when candidate 1 is more harmonic, +1 when candidate 2 is, 0 when their marks never differ; constraint by
/// constraint in ranking order, also where disharmonies are equal.
int OTMulti_compareCandidates(const OTMulti &me, long candidate1, long candidate2);
/// Whether the candidate's text contains a non-empty form 1 and a non-empty form 2 (an empty form always matches).
bool OTMulti_candidateMatches(const OTMulti &me, long candidate, std::string_view form1, std::string_view form2);
/// The best of the candidates that match both forms, ties broken at random; 0 (with a message) when none matches.
[[nodiscard]] long OTMulti_getWinner(const OTMulti &me, std::string_view form1, std::string_view form2);
/// The rank position at which the candidate loses against the winner (for tableaus); 0..numberOfConstraints.
long OTMulti_getCrucialCell(const OTMulti &me, long candidate, long winner, long numberOfOptimalCandidates,
                            std::string_view form1, std::string_view form2);

/// One learning step under the disharmonies as they stand, in the settings' direction with their plasticity and
/// spreading.
[[nodiscard]] bool OTMulti_learnOne(OTMulti &me, std::string_view form1, std::string_view form2,
                                    const OTLearningSettings &settings);
/// Pairs of forms drawn from the distribution on the settings' schedule, each after new disharmonies.
[[nodiscard]] bool OTMulti_PairDistribution_learn(OTMulti &me, const PairDistribution &distribution,
                                                  const OTLearningSettings &settings);

/// The text of the winner under new noise.
[[nodiscard]] std::optional<std::string> OTMulti_generateOptimalForm(OTMulti &me, std::string_view form1,
                                                                     std::string_view form2, double evaluationNoise);
[[nodiscard]] Owned<Strings> OTMulti_Strings_generateOptimalForms(OTMulti &me, const Strings &forms,
                                                                  double evaluationNoise);
[[nodiscard]] Owned<Strings> OTMulti_generateOptimalForms(OTMulti &me, std::string_view form1, std::string_view form2,
                                                          long numberOfTrials, double evaluationNoise);
/// How often each matching candidate wins in so many evaluations with new noise.
[[nodiscard]] Owned<Distributions> OTMulti_to_Distribution(OTMulti &me, std::string_view form1, std::string_view form2,
                                                           long numberOfTrials, double evaluationNoise);

inline void OTMulti_reset(OTMulti &me, double ranking) {
    OTRankings_reset(me, ranking);
}
[[nodiscard]] inline bool OTMulti_setRanking(OTMulti &me, long constraint, double ranking, double disharmony) {
    return OTRankings_setRanking(me, constraint, ranking, disharmony);
}
[[nodiscard]] bool OTMulti_removeConstraint(OTMulti &me, std::string_view constraintName);
