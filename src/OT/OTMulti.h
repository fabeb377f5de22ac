#pragma once

// `OTMulti`, an optimality-theory grammar without separate inputs: one list of candidates, each a text that holds all
// levels of representation side by side, with its violation marks. A query names one or two partial forms, and the
// candidates whose texts contain them compete.

#include "annotation/stats/Distributions.h"
#include "annotation/stats/PairDistribution.h"
#include "annotation/strings/Strings.h"
#include "sys/Data.h"

#include <optional>
#include <string>
#include <string_view>

extern const ClassRecord classOTMulti;

/// A constraint of an `OTMulti`: its name (with mark-up and at most one newline), its ranking value and its ranking
/// value plus the noise of the last evaluation.
struct OTConstraint {
    OptionalText name;
    double ranking = 0.0, disharmony = 0.0;

    void visitFields(FieldVisitor &v) {
        v.s2("name", name);
        v.r8("ranking", ranking);
        v.r8("disharmony", disharmony);
    }
    bool operator==(const OTConstraint &) const = default;
};

/// A candidate of an `OTMulti`: its text and its number of violations of each constraint, by constraint number.
struct OTCandidate {
    OptionalText string;
    long numberOfConstraints = 0;
    Array<int> marks;  ///< [1..numberOfConstraints]

    bool operator==(const OTCandidate &) const = default;
};

/// The learning directions, in the order of the option menu "Learn".
enum class OTMultiDirection : int { forward = 0, backward = 1, bidirectionally = 2 };

struct OTMulti : Data {
    THING_CLASS(OTMulti)
    long numberOfConstraints = 0;
    Array<OTConstraint> constraints;  ///< [1..numberOfConstraints], by constraint number
    Array<long> index;                ///< [1..numberOfConstraints]: constraint numbers by decreasing disharmony
    long numberOfCandidates = 0;
    Array<OTCandidate> candidates;  ///< [1..numberOfCandidates]

    /// The text form is written by hand: the counts with words after them, then quoted texts and numbers.
    void visitFields(FieldVisitor &v) override;
    /// Counts of at least 1, every candidate with the grammar's number of marks, `index` a permutation.
    bool isConsistent() const override;
    /// "Number of constraints: %ld", "Number of candidates: %ld", "Number of violation marks: %ld".
    void info() const override;

    const OTConstraint &constraintAtRank(long rank) const { return constraints[index[rank]]; }
    std::string_view nameOf(long constraint) const {
        return constraints[constraint].name ? std::string_view(*constraints[constraint].name) : std::string_view();
    }
    std::string_view textOf(long candidate) const {
        return candidates[candidate].string ? std::string_view(*candidates[candidate].string) : std::string_view();
    }
};

/// A grammar with these constraint names (ranking and disharmony 100) and no candidates yet; for builders and tests.
Owned<OTMulti> OTMulti_create(const std::vector<std::string> &constraintNames);
/// Appends a candidate with one mark count per constraint.
void OTMulti_addCandidate(OTMulti &me, std::string text, const std::vector<int> &marks);

/// A selection sort of `index` by decreasing disharmony; equal disharmonies keep the order of the scan.
void OTMulti_sort(OTMulti &me);
/// Every disharmony becomes the ranking plus Gaussian noise of this standard deviation; then sorts.
void OTMulti_newDisharmonies(OTMulti &me, double evaluationNoise);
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

/// One learning step under the disharmonies as they stand.
[[nodiscard]] bool OTMulti_learnOne(OTMulti &me, std::string_view form1, std::string_view form2,
                                    OTMultiDirection direction, double plasticity, double relativePlasticityNoise);
[[nodiscard]] bool OTMulti_PairDistribution_learn(OTMulti &me, const PairDistribution &distribution,
                                                  double evaluationNoise, OTMultiDirection direction,
                                                  double initialPlasticity, long replicationsPerPlasticity,
                                                  double plasticityDecrement, long numberOfPlasticities,
                                                  double relativePlasticityNoise);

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

void OTMulti_reset(OTMulti &me, double ranking);
[[nodiscard]] bool OTMulti_setRanking(OTMulti &me, long constraint, double ranking, double disharmony);
[[nodiscard]] bool OTMulti_removeConstraint(OTMulti &me, std::string_view constraintName);
