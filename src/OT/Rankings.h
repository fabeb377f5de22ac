#pragma once

// What both kinds of grammar are made of: constraints with their rankings, the order of their disharmonies, and
// candidates with their violation marks; and what is done with them alike: the noise of an evaluation, the sort, the
// comparison of two candidates, the choice of the most harmonic one, and the checks of what a file gave.
//
// The kinds differ in one thing: an `OTGrammar` pools constraints of exactly equal disharmony into a tie group,
// ordered by name, whose marks are added; an `OTMulti` takes them one after another, as its sort leaves them.

#include "annotation/strings/Strings.h"
#include "graphics/Graphics.h"
#include "sys/Array.h"
#include "sys/num/Random.h"
#include "sys/oo/FieldVisitor.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct OTConstraint {
    std::string name;  ///< may hold special-character codes, mark-up and one newline (a two-line column header)
    double ranking = 0.0;
    double disharmony = 0.0;  ///< the ranking plus the noise of the last evaluation; the ranking order follows it
    int tiedToTheLeft = 0;    ///< 1 when ties are pooled and the constraint just before it in `index` has exactly
                              ///< the same disharmony
    int tiedToTheRight = 0;   ///< likewise for the constraint just after it
};

struct OTCandidate {
    std::string output;            ///< in an `OTMulti` all levels of representation side by side
    long numberOfConstraints = 0;  ///< always the grammar's number of constraints
    Array<int> marks;              ///< [1..numberOfConstraints], by constraint number, not by rank
};

/// How a grammar treats constraints of exactly equal disharmony.
enum class OTTies {
    pooled,   ///< one tie group, sorted by name in byte order, whose marks are added in a comparison
    inOrder,  ///< one after another, in the order of the sort's scan
};

/// The constraints of a grammar and their ranking order.
struct OTRankings {
    long numberOfConstraints = 0;
    Array<OTConstraint> constraints;  ///< [1..numberOfConstraints], in their fixed numbering
    Array<long> index;                ///< [1..numberOfConstraints]: constraint numbers by decreasing disharmony

    explicit OTRankings(OTTies ties) : ties_(ties) {}
    OTTies ties() const { return ties_; }
    const OTConstraint &constraintAtRank(long rank) const { return constraints[index[rank]]; }

private:
    OTTies ties_;
};

/// `index` anew as the constraint numbers in their order, for a sort to start from.
void OTRankings_renumber(OTRankings &me);
/// Rebuilds `index` by decreasing disharmony with a selection sort, and with pooled ties the tie flags, which stay 0
/// otherwise. Equal disharmonies: pooled, by name in byte order; in order, as the scan leaves them.
void OTRankings_sort(OTRankings &me);
/// Every disharmony becomes the ranking plus a Gaussian draw with this standard deviation, in constraint order; then
/// sorts.
void OTRankings_newDisharmonies(OTRankings &me, double evaluationNoise);
/// Every ranking and disharmony to this value; then sorts.
void OTRankings_reset(OTRankings &me, double ranking);
/// Fails with "(OTGrammar_setRanking): No constraint N." for a constraint number out of range; else sorts.
[[nodiscard]] bool OTRankings_setRanking(OTRankings &me, long constraint, double ranking, double disharmony);
/// Removes the first constraint of this name, renumbers and sorts; its number, whose marks the caller removes from
/// the candidates; 0 after "Cannot remove last constraint." or "No constraint "...".".
[[nodiscard]] long OTRankings_removeConstraint(OTRankings &me, std::string_view constraintName);
/// −1 when the first marks are more harmonic, +1 when the second are, 0 when they tie: constraint by constraint in
/// the ranking order, a pooled tie group as one constraint with the sum of its marks.
int OTRankings_compare(const OTRankings &me, const Array<int> &marks1, const Array<int> &marks2);

/// The most harmonic of `count` candidates (0 .. count - 1, at least one), where `compare(i, j)` is -1 when candidate
/// i is more harmonic than candidate j and 0 when they tie; among equally harmonic ones each is equally likely, by a
/// draw at each new tie.
template <class Compare>
size_t OTRankings_mostHarmonic(size_t count, Compare compare);

/// For every field visitor but the text writer: the number of constraints ("No constraints." below 1 for readers), the
/// constraints, and the index, which the text form lacks: a text reader sets it to 1..n. Each constraint shows its tie
/// flags only to a visitor that shows run-time fields or compares, and only with pooled ties.
void OTRankings_visitFields(OTRankings &me, FieldVisitor &v);
/// A candidate: its text under this label, its number of marks (which the text form leaves to the grammar), and its
/// marks, which the text form holds as wide as 32 bits and the binary form in 16.
void OTCandidate_visitFields(OTCandidate &me, FieldVisitor &v, const char *outputLabel,
                             const long &numberOfConstraints);
/// The files hold every value that is not finite as undefined, so a grammar just read is sorted by the values as
/// they would be saved, and every file form reads back the same order.
void OTRankings_sortAsSaved(OTRankings &me);
/// Whether the counts and the index hold together (the index a permutation); false after the reason.
[[nodiscard]] bool OTRankings_isConsistent(const OTRankings &me);
/// Whether the index is a permutation of the constraint numbers.
bool OTRankings_isPermutation(const OTRankings &me);
/// Whether the candidate holds one mark for each of this many constraints, as its grammar's checks ask.
bool OTCandidate_fits(const OTCandidate &me, long numberOfConstraints);

/// The outputs of `numberOfTrials` evaluations (at least 0): text i is what `evaluate(i)` gives; null when one gives
/// none, after its reason and `failure`.
[[nodiscard]] Owned<Strings> OTRankings_evaluateTrials(long numberOfTrials,
                                                       const std::function<std::optional<std::string>(long)> &evaluate,
                                                       FormatString<> failure);

/// The learning monitor's mark of one datum: the rankings of the first 14 constraints as short dashes in their own
/// colours, in a window of all the data by the rankings 50 to 150.
void OTRankings_drawDashes(Graphics &g, const OTRankings &me, long datum, long numberOfData);

template <class Compare>
size_t OTRankings_mostHarmonic(size_t count, Compare compare) {
    size_t best = 0;
    long numberOfBest = 1;
    for (size_t i = 1; i < count; i++) {
        const int comparison = compare(i, best);
        if (comparison == -1) {
            best = i;
            numberOfBest = 1;
        } else if (comparison == 0) {
            numberOfBest += 1;
            if (NUMrandomUniform(0.0, static_cast<double>(numberOfBest)) < 1.0)
                best = i;
        }
    }
    return best;
}
