#pragma once

// The rankings of a grammar's constraints, alike for both kinds of grammar: each holds `numberOfConstraints`,
// `constraints` [1..numberOfConstraints] with a `ranking` and a `disharmony`, and `index`, and puts `index` in the
// order of the disharmonies with a sort of its own, which these steps end with.

#include "graphics/Graphics.h"
#include "graphics/Primitives.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

/// Every disharmony becomes the ranking plus a Gaussian draw with this standard deviation.
template <class Grammar, class Sort>
void OTRankings_newDisharmonies(Grammar &me, double evaluationNoise, Sort sort) {
    for (auto &constraint : me.constraints)
        constraint.disharmony = constraint.ranking + NUMrandomGauss(0.0, evaluationNoise);
    sort(me);
}

/// Every ranking and disharmony to this value.
template <class Grammar, class Sort>
void OTRankings_reset(Grammar &me, double ranking, Sort sort) {
    for (auto &constraint : me.constraints)
        constraint.ranking = constraint.disharmony = ranking;
    sort(me);
}

/// Fails with "(OTGrammar_setRanking): No constraint N." for a constraint number out of range.
template <class Grammar, class Sort>
[[nodiscard]] bool OTRankings_set(Grammar &me, long constraint, double ranking, double disharmony, Sort sort) {
    if (constraint < 1 || constraint > me.numberOfConstraints)
        return Melder_error("(OTGrammar_setRanking): No constraint {}.", constraint);
    me.constraints[constraint].ranking = ranking;
    me.constraints[constraint].disharmony = disharmony;
    sort(me);
    return true;
}

/// The files hold every value that is not finite as undefined, so a grammar just read is sorted by the values as
/// they would be saved, and every file form reads back the same order.
template <class Grammar, class Sort>
void OTRankings_sortAsSaved(Grammar &me, Sort sort) {
    for (auto &constraint : me.constraints) {
        if (!std::isfinite(constraint.ranking))
            constraint.ranking = NUMundefined;
        if (!std::isfinite(constraint.disharmony))
            constraint.disharmony = NUMundefined;
    }
    sort(me);
}

/// The number of the first constraint whose name `nameOf(number)` is this one, to be removed; 0 after "Cannot remove
/// last constraint." or "No constraint "...".".
template <class Grammar, class NameOf>
long OTRankings_constraintToRemove(const Grammar &me, std::string_view constraintName, NameOf nameOf) {
    if (me.numberOfConstraints <= 1) {
        Melder_error("Cannot remove last constraint.");
        return 0;
    }
    for (long icons = 1; icons <= me.numberOfConstraints; icons++)
        if (nameOf(icons) == constraintName)
            return icons;
    Melder_error("No constraint \"{}\".", constraintName);
    return 0;
}

/// `index` anew as the constraint numbers in their order, for a sort to start from.
template <class Grammar>
void OTRankings_renumber(Grammar &me) {
    me.index = Array<long>(me.numberOfConstraints);
    for (long icons = 1; icons <= me.numberOfConstraints; icons++)
        me.index[icons] = icons;
}

/// The most harmonic of `count` candidates (0 .. count - 1, at least one), where `compare(i, j)` is -1 when candidate
/// i is more harmonic than candidate j and 0 when they tie; among equally harmonic ones each is equally likely, by a
/// draw at each new tie.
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

/// The learning monitor's mark of one datum: the rankings of the first 14 constraints as short dashes in their own
/// colours, in a window of all the data by the rankings 50 to 150.
template <class Grammar>
void OTRankings_drawDashes(Graphics &g, const Grammar &me, long datum, long numberOfData) {
    Graphics_setWindow(g, 0.0, static_cast<double>(numberOfData), 50.0, 150.0);
    for (long icons = 1; icons <= std::min(me.numberOfConstraints, 14L); icons++) {
        const double ranking = me.constraints[icons].ranking;
        Graphics_setColour(g, static_cast<int>(icons) + 1);
        Graphics_line(g, static_cast<double>(datum), ranking, static_cast<double>(datum), ranking + 1.0);
    }
}
