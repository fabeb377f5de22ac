/*
 * Keeps the constraints of a grammar in a fixed numbering and their ranking order apart in
 * `index`, so that sorting moves numbers and never the constraints or the candidates' marks.
 * Whatever changes a disharmony here sorts again afterwards, because the comparison trusts `index`
 * and the tie flags as it finds them. The sort itself works on the existing `index`, which
 * therefore has to be a permutation of the constraint numbers beforehand; renumbering provides
 * one, and the checks test one that was read.
 */
#include "OT/Rankings.h"

#include "graphics/Primitives.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

/// Whether constraint `a` comes before constraint `b` in the ranking order.
bool outranks(const OTRankings &me, const OTConstraint &a, const OTConstraint &b) {
    // A NaN is unequal to everything but not greater, so it neither outranks another constraint
    // nor is outranked. With ties in order, equal disharmonies give false both ways.
    if (a.disharmony != b.disharmony)
        return a.disharmony > b.disharmony;
    return me.ties() == OTTies::pooled && a.name < b.name;
}

}  // namespace

void OTRankings_renumber(OTRankings &me) {
    me.index = Array<long>(me.numberOfConstraints);
    for (long icons = 1; icons <= me.numberOfConstraints; icons++)
        me.index[icons] = icons;
}

void OTRankings_sort(OTRankings &me) {
    const long n = me.numberOfConstraints;
    // Swapping can reverse ties: with disharmonies 100, 100, 110 and `index` 1, 2, 3, the first
    // swap gives 3, 2, 1, and constraint 2 then stays before constraint 1. The outcome for ties
    // thus depends on the order the sort starts from.
    for (long i = 1; i < n; i++) {
        long best = i;
        for (long j = i + 1; j <= n; j++)
            if (outranks(me, me.constraints[me.index[j]], me.constraints[me.index[best]]))
                best = j;
        std::swap(me.index[i], me.index[best]);
    }
    if (me.ties() != OTTies::pooled)
        return;
    // Neighbours in the finished order are compared, so this has to follow the sort. The tests on
    // `i` come first to keep `index` from being read before position 1 or after position n.
    for (long i = 1; i <= n; i++) {
        OTConstraint &constraint = me.constraints[me.index[i]];
        constraint.tiedToTheLeft = i > 1 && me.constraints[me.index[i - 1]].disharmony == constraint.disharmony;
        constraint.tiedToTheRight = i < n && me.constraints[me.index[i + 1]].disharmony == constraint.disharmony;
    }
}

void OTRankings_newDisharmonies(OTRankings &me, double evaluationNoise) {
    for (OTConstraint &constraint : me.constraints)
        constraint.disharmony = constraint.ranking + NUMrandomGauss(0.0, evaluationNoise);
    OTRankings_sort(me);
}

void OTRankings_reset(OTRankings &me, double ranking) {
    for (OTConstraint &constraint : me.constraints)
        constraint.ranking = constraint.disharmony = ranking;
    // All disharmonies are now equal, so with ties in order the sort leaves `index` as it was,
    // while pooled ties end up sorted by name.
    OTRankings_sort(me);
}

bool OTRankings_setRanking(OTRankings &me, long constraint, double ranking, double disharmony) {
    if (constraint < 1 || constraint > me.numberOfConstraints)
        return Melder_error("(OTGrammar_setRanking): No constraint {}.", constraint);
    me.constraints[constraint].ranking = ranking;
    me.constraints[constraint].disharmony = disharmony;
    OTRankings_sort(me);
    return true;
}

// The last constraint is kept because a grammar needs at least one to pass
// `OTRankings_isConsistent`.
long OTRankings_removeConstraint(OTRankings &me, std::string_view constraintName) {
    if (me.numberOfConstraints <= 1) {
        Melder_error("Cannot remove last constraint.");
        return 0;
    }
    for (long icons = 1; icons <= me.numberOfConstraints; icons++) {
        if (me.constraints[icons].name == constraintName) {
            me.constraints.remove(icons);
            me.numberOfConstraints -= 1;
            // The old `index` still has the former length and numbers, and constraints after the
            // removed one have moved down by one. It has to be rebuilt before the sort uses it.
            OTRankings_renumber(me);
            OTRankings_sort(me);
            return icons;
        }
    }
    Melder_error("No constraint \"{}\".", constraintName);
    return 0;
}

int OTRankings_compare(const OTRankings &me, const Array<int> &marks1, const Array<int> &marks2) {
    const long n = me.numberOfConstraints;
    const long *index = me.index.data();                        // position i + 1 of the order is index[i]
    const int *first = marks1.data(), *second = marks2.data();  // constraint c at c - 1
    for (long i = 0; i < n; i++) {
        long icons = index[i];
        long sum1 = first[icons - 1], sum2 = second[icons - 1];
        // Adds up a whole tie group and leaves `i` at its last member, so the outer loop goes on
        // with the next group. Marks of 1, 0 against 0, 2 on two pooled constraints give 1 against
        // 2 and thus -1, where one by one the first constraint would have decided for +1.
        while (me.constraints[icons].tiedToTheRight && i + 1 < n) {
            icons = index[++i];
            sum1 += first[icons - 1];
            sum2 += second[icons - 1];
        }
        if (sum1 < sum2)
            return -1;
        if (sum1 > sum2)
            return +1;
    }
    return 0;
}

void OTRankings_visitFields(OTRankings &me, FieldVisitor &v) {
    // The count is read first because it sets the length of the arrays below; on failure nothing
    // further is visited.
    if (!v.i4AtLeast("numberOfConstraints", me.numberOfConstraints, 1, [] { Melder_error("No constraints."); }))
        return;
    // The files leave the tie flags to the sort after reading.
    const bool showsTies = me.ties() == OTTies::pooled && v.form() == FieldVisitor::Form::none;
    v.structs("constraints", me.constraints, 1, me.numberOfConstraints, [&](OTConstraint &constraint, long) {
        v.s2("name", constraint.name);
        v.r8("ranking", constraint.ranking);
        v.r8("disharmony", constraint.disharmony);
        if (showsTies) {
            v.i1("tiedToTheLeft", constraint.tiedToTheLeft);
            v.i1("tiedToTheRight", constraint.tiedToTheRight);
        }
    });
    // A text reader gets the plain numbering as a start, and the order comes from a later sort by
    // disharmony.
    if (v.form() != FieldVisitor::Form::text)
        v.vector("index", me.index, 1, me.numberOfConstraints);
    else if (v.isReading() && !v.failed())
        OTRankings_renumber(me);
}

void OTCandidate_visitFields(OTCandidate &me, FieldVisitor &v, const char *outputLabel,
                             const long &numberOfConstraints) {
    v.s2(outputLabel, me.output);
    const bool text = v.form() == FieldVisitor::Form::text;
    // The count has to be in place before the marks are visited, since it gives their length. In
    // the other forms it is the candidate's own stored number, which `OTCandidate_fits` later
    // compares with the grammar's.
    if (text)
        me.numberOfConstraints = numberOfConstraints;
    else
        v.i4("numberOfConstraints", me.numberOfConstraints);
    v.vector("marks", me.marks, 1, me.numberOfConstraints, text ? FieldType::long_ : FieldType::int_);
}

void OTRankings_sortAsSaved(OTRankings &me) {
    // The replacement has to come before the sort: an infinite disharmony would still compare as
    // larger or smaller than the finite ones and take a place at one end.
    for (OTConstraint &constraint : me.constraints) {
        if (!std::isfinite(constraint.ranking))
            constraint.ranking = NUMundefined;
        if (!std::isfinite(constraint.disharmony))
            constraint.disharmony = NUMundefined;
    }
    OTRankings_sort(me);
}

namespace {

/// The first position of the index that holds no constraint number or one already held before; 0 when there is none.
/// The index runs over 1..numberOfConstraints.
long firstPositionOutOfPermutation(const OTRankings &me) {
    const long n = me.numberOfConstraints;
    // Slot 0 stays unused, so constraint numbers index the flags directly. n entries that all lie
    // in 1..n without a repeat must cover every number. For 1, 3, 3 the result is position 3,
    // where the second 3 stands.
    std::vector<char> seen(static_cast<size_t>(n) + 1, 0);
    for (long i = 1; i <= n; i++) {
        const long icons = me.index[i];
        if (icons < 1 || icons > n || seen[static_cast<size_t>(icons)])
            return i;
        seen[static_cast<size_t>(icons)] = 1;
    }
    return 0;
}

}  // namespace

bool OTRankings_isPermutation(const OTRankings &me) {
    const long n = me.numberOfConstraints;
    // The order of the tests matters: the length and range must agree before the helper reads n
    // entries of `index`.
    return n >= 0 && me.index.range() == IndexRange{1, n} && firstPositionOutOfPermutation(me) == 0;
}

bool OTRankings_isConsistent(const OTRankings &me) {
    const long n = me.numberOfConstraints;
    if (n < 1)
        return Melder_error("No constraints.");
    // Both arrays are checked against the count first, because the permutation check below reads
    // `index` up to n.
    if (me.constraints.range() != IndexRange{1, n} || me.index.range() != IndexRange{1, n})
        return Melder_error("The numbers of constraints do not agree.");
    if (const long i = firstPositionOutOfPermutation(me); i != 0)
        return Melder_error("The ranking order is not a permutation of the constraints (position {} holds {}).", i,
                            me.index[i]);
    return true;
}

bool OTCandidate_fits(const OTCandidate &me, long numberOfConstraints) {
    return me.numberOfConstraints == numberOfConstraints && me.marks.range() == IndexRange{1, numberOfConstraints};
}

Owned<Strings> OTRankings_evaluateTrials(long numberOfTrials,
                                         const std::function<std::optional<std::string>(long)> &evaluate,
                                         FormatString<> failure) {
    auto outputs = Strings_create(numberOfTrials);
    // Stops at the first evaluation without a text, so the later ones are not run and the earlier
    // outputs are discarded. The evaluations run in order from 1, which also fixes the order of
    // their random draws.
    for (long i = 1; i <= numberOfTrials; i++) {
        std::optional<std::string> output = evaluate(i);
        if (!output)
            return Melder_errorNull(failure);
        outputs->strings[i] = std::move(*output);
    }
    return outputs;
}

void OTRankings_drawDashes(Graphics &g, const OTRankings &me, long datum, long numberOfData) {
    Graphics_setWindow(g, 0.0, static_cast<double>(numberOfData), 50.0, 150.0);
    // Goes by constraint number and not by rank, so a constraint keeps its colour while its
    // ranking moves. Each dash is a vertical line at the datum, from the ranking to 1 above it.
    for (long icons = 1; icons <= std::min(me.numberOfConstraints, 14L); icons++) {
        const double ranking = me.constraints[icons].ranking;
        Graphics_setColour(g, static_cast<int>(icons) + 1);
        Graphics_line(g, static_cast<double>(datum), ranking, static_cast<double>(datum), ranking + 1.0);
    }
}
