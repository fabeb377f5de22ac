// The factorial typology, harmonic bounding, and the edits of a grammar as a whole.

#include "OT/OTGrammar.h"

#include "OT/Rankings.h"
#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

bool OTGrammar_isRankingConsistentWithFixedRankings(const OTGrammar &me) {
    for (const OTGrammarFixedRanking &fixedRanking : me.fixedRankings) {
        for (long i = 1; i <= me.numberOfConstraints; i++) {
            if (me.index[i] == fixedRanking.higher)
                break;
            if (me.index[i] == fixedRanking.lower)
                return false;
        }
    }
    return true;
}

namespace {

/// Counts, for one tableau, the strict rankings under which each candidate wins, without walking the rankings one
/// by one. The constraint on top either leaves one candidate, which then wins under every admissible order of the
/// constraints below, or leaves the candidates that are best on it, to be decided by the constraints below. So the
/// counts follow from the states (candidates left, constraints left), each computed once. Candidates with the same
/// marks on every constraint tie under every strict ranking; they are counted together and share their wins at random
/// afterwards, as a tie is broken at each single evaluation.
class TypologyCounter {
public:
    TypologyCounter(const OTGrammar &grammar, long itab, double progressFraction)
        : grammar_(grammar), tableau_(grammar.tableaus[itab]), n_(grammar.numberOfConstraints),
          progressFraction_(progressFraction) {
        for (const OTGrammarFixedRanking &fixedRanking : grammar.fixedRankings)
            if (fixedRanking.higher != fixedRanking.lower)
                above_[static_cast<size_t>(fixedRanking.lower - 1)] |= 1u << (fixedRanking.higher - 1);
        // The number of admissible orders of every set of constraints.
        orders_.assign(size_t{1} << n_, 0);
        orders_[0] = 1;
        for (std::uint32_t set = 1; set < (1u << n_); set++)
            for (long c = 0; c < n_; c++)
                if ((set >> c & 1) && (above_[static_cast<size_t>(c)] & set) == 0)
                    orders_[set] += orders_[set & ~(1u << c)];
        // The classes of candidates with identical marks.
        for (long icand = 1; icand <= tableau_.numberOfCandidates; icand++) {
            long klass = 0;
            for (size_t k = 0; k < classes_.size() && klass == 0; k++)
                if (tableau_.candidates[classes_[k].front()].marks == tableau_.candidates[icand].marks)
                    klass = static_cast<long>(k) + 1;
            if (klass == 0) {
                classes_.emplace_back();
                klass = static_cast<long>(classes_.size());
            }
            classes_[static_cast<size_t>(klass - 1)].push_back(icand);
        }
    }

    /// The wins of every candidate, [1..numberOfCandidates]; empty after an interruption.
    std::optional<std::vector<double>> count() {
        std::vector<long> all;
        for (size_t k = 0; k < classes_.size(); k++)
            all.push_back(static_cast<long>(k));
        const std::uint32_t everything = (1u << n_) - 1;
        const Counts *counts = countsOf(all, everything);
        if (!counts)
            return std::nullopt;
        std::vector<double> wins(static_cast<size_t>(tableau_.numberOfCandidates) + 1, 0.0);
        for (const auto &[klass, number] : *counts)
            shareAmong(classes_[static_cast<size_t>(klass)], number, wins);
        return wins;
    }

private:
    using Counts = std::vector<std::pair<long, std::uint64_t>>;  ///< (class, number of orders under which it wins)

    const int *marksOf(long klass) const {
        return tableau_.candidates[classes_[static_cast<size_t>(klass)].front()].marks.data();
    }

    const Counts *countsOf(const std::vector<long> &candidates, std::uint32_t constraintsLeft) {
        if (++visits_ % 4096 == 0 && !Melder_progress(progressFraction_, "Measuring input \"{}\"", tableau_.input))
            return nullptr;
        std::string key(reinterpret_cast<const char *>(&constraintsLeft), sizeof constraintsLeft);
        key.append(reinterpret_cast<const char *>(candidates.data()), candidates.size() * sizeof(long));
        if (auto found = memo_.find(key); found != memo_.end())
            return &found->second;
        Counts counts;
        if (candidates.size() == 1) {
            counts.emplace_back(candidates.front(), orders_[constraintsLeft]);
        } else {
            std::vector<long> best;
            for (long c = 0; c < n_; c++) {
                if (!(constraintsLeft >> c & 1) || (above_[static_cast<size_t>(c)] & constraintsLeft) != 0)
                    continue;  // not left, or some constraint left must come above it
                int fewest = marksOf(candidates.front())[c];
                for (const long klass : candidates)
                    fewest = std::min(fewest, marksOf(klass)[c]);
                best.clear();
                for (const long klass : candidates)
                    if (marksOf(klass)[c] == fewest)
                        best.push_back(klass);
                const Counts *below = countsOf(best, constraintsLeft & ~(1u << c));
                if (!below)
                    return nullptr;
                for (const auto &win : *below) {
                    const long klass = win.first;
                    auto entry = std::find_if(counts.begin(), counts.end(),
                                              [klass](const auto &existing) { return existing.first == klass; });
                    if (entry == counts.end())
                        counts.push_back(win);
                    else
                        entry->second += win.second;
                }
            }
        }
        return &memo_.emplace(std::move(key), std::move(counts)).first->second;
    }

    /// Each of `number` orders gives its win to one member of the class, each equally likely.
    static void shareAmong(const std::vector<long> &members, std::uint64_t number, std::vector<double> &wins) {
        const long size = static_cast<long>(members.size());
        if (size == 1) {
            wins[static_cast<size_t>(members.front())] += static_cast<double>(number);
            return;
        }
        if (number <= 1'000'000) {
            for (std::uint64_t i = 0; i < number; i++)
                wins[static_cast<size_t>(members[static_cast<size_t>(NUMrandomInteger(0, size - 1))])] += 1.0;
            return;
        }
        // Many orders: binomial shares by their normal approximation, which is then far finer than one win.
        double left = static_cast<double>(number);
        for (long k = 0; k < size; k++) {
            double share = left;
            if (k < size - 1) {
                const double p = 1.0 / static_cast<double>(size - k);
                share = std::round(NUMrandomGauss(left * p, std::sqrt(left * p * (1.0 - p))));
                share = std::clamp(share, 0.0, left);
            }
            wins[static_cast<size_t>(members[static_cast<size_t>(k)])] += share;
            left -= share;
        }
    }

    const OTGrammar &grammar_;
    const OTGrammarTableau &tableau_;
    long n_;
    double progressFraction_;
    std::uint32_t above_[12] = {};       ///< per constraint, the constraints fixed above it
    std::vector<std::uint64_t> orders_;  ///< per set of constraints, its admissible orders
    std::vector<std::vector<long>> classes_;
    std::unordered_map<std::string, Counts> memo_;
    long visits_ = 0;
};

}  // namespace

Owned<Distributions> OTGrammar_measureTypology(const OTGrammar &me) {
    if (me.numberOfConstraints > 12)
        return Melder_error("(OTGrammar_measureTypology:) Cannot handle more than 12 constraints.");
    auto thee = OTGrammar_createCandidateDistributions(me);
    if (!thee)
        return {};
    const bool measured = OTGrammar_measureTableaus(me, [&](long itab, long row, double fraction) {
        const auto wins = TypologyCounter(me, itab, fraction).count();
        if (!wins)
            return false;
        for (long icand = 1; icand <= me.tableaus[itab].numberOfCandidates; icand++)
            thee->data[row + icand][1] = (*wins)[static_cast<size_t>(icand)];
        return true;
    });
    if (!measured)
        return {};
    return thee;
}

bool OTGrammar_isCandidateHarmonicallyBounded(const OTGrammarTableau &tableau, long icand, long jcand) {
    if (icand == jcand)
        return false;
    const OTCandidate &bounded = tableau.candidates[icand], &bounder = tableau.candidates[jcand];
    bool more = false;
    for (long icons = 1; icons <= bounded.numberOfConstraints; icons++) {
        if (bounded.marks[icons] < bounder.marks[icons])
            return false;
        more = more || bounded.marks[icons] > bounder.marks[icons];
    }
    return more;
}

namespace {

/// Whether constraint demotion from an all-equal grammar can make the candidate win; the grammar is restored.
bool canCandidateWin(OTGrammar &me, long itab, long icand) {
    const OTGrammarSavedRanking saved = OTGrammar_save(me);
    OTGrammar_reset(me, 100.0);
    const OTGrammarTableau &tableau = me.tableaus[itab];
    const OTLearningSettings demotion{.evaluationNoise = 0.001,
                                      .strategy = OTGrammarRerankingStrategy::edcd,
                                      .plasticity = 1.0,
                                      .relativeSpreading = 0.0,
                                      .honourLocalRankings = false};
    for (;;) {
        bool changed = false;
        if (!OTGrammar_learnOne(me, tableau.input, tableau.candidates[icand].output, demotion, true, true, &changed)) {
            Melder_clearError();
            changed = false;
        }
        if (!changed) {
            OTGrammar_restore(me, saved);
            return true;
        }
        OTGrammar_newDisharmonies(me, 0.0);
        double lowest = 100.0;
        for (long i = 1; i <= me.numberOfConstraints; i++) {
            const double disharmony = me.constraints[me.index[i]].disharmony;
            if (disharmony < lowest - 1.0) {  // an empty stratum: the strata have come apart
                OTGrammar_restore(me, saved);
                return false;
            }
            lowest = std::min(lowest, disharmony);
        }
    }
}

void removeCandidate(OTGrammarTableau &tableau, long icand) {
    if (icand < 1 || icand > tableau.numberOfCandidates)
        return;
    tableau.candidates.remove(icand);
    tableau.numberOfCandidates -= 1;
}

}  // namespace

void OTGrammar_removeHarmonicallyBoundedCandidates(OTGrammar &me, bool singly) {
    for (OTGrammarTableau &tableau : me.tableaus) {
        for (long icand = tableau.numberOfCandidates; icand >= 1; icand--) {
            for (long jcand = 1; jcand <= tableau.numberOfCandidates; jcand++) {
                if (OTGrammar_isCandidateHarmonicallyBounded(tableau, icand, jcand)) {
                    removeCandidate(tableau, icand);
                    break;
                }
            }
        }
    }
    if (singly)
        return;
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        OTGrammarTableau &tableau = me.tableaus[itab];
        // A tableau keeps at least one candidate, whatever the demotion says of the last one.
        for (long icand = tableau.numberOfCandidates; icand >= 1 && tableau.numberOfCandidates > 1; icand--)
            if (!canCandidateWin(me, itab, icand))
                removeCandidate(tableau, icand);
    }
}

bool OTGrammar_removeConstraint(OTGrammar &me, std::string_view constraintName) {
    const long removed = OTRankings_removeConstraint(me, constraintName);
    if (removed == 0)
        return false;
    for (long irank = me.numberOfFixedRankings; irank >= 1; irank--) {
        OTGrammarFixedRanking &fixedRanking = me.fixedRankings[irank];
        if (fixedRanking.higher == removed || fixedRanking.lower == removed) {
            me.fixedRankings.remove(irank);
            me.numberOfFixedRankings -= 1;
        } else {
            fixedRanking.higher -= fixedRanking.higher > removed;
            fixedRanking.lower -= fixedRanking.lower > removed;
        }
    }
    for (OTGrammarTableau &tableau : me.tableaus) {
        for (OTCandidate &candidate : tableau.candidates) {
            candidate.marks.remove(removed);
            candidate.numberOfConstraints -= 1;
        }
    }
    return true;
}
