// Evaluation: noisy disharmonies, comparison of candidates in the ranking order with its tie groups, winners, and
// the samples of outputs made from them.

#include "OT/OTGrammar.h"

#include "OT/Rankings.h"
#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

// The comparison is exact and runs in tableau order, so of two tableaus with the same input the
// first is found. Because tableau numbers start at 1, 0 can stand for failure; a caller has to
// test for it before using the result as a subscript.
long OTGrammar_getTableau(const OTGrammar &me, std::string_view input) {
    for (long itab = 1; itab <= me.numberOfTableaus; itab++)
        if (me.tableaus[itab].input == input)
            return itab;
    Melder_error("Input \"{}\" not in list of tableaus.", input);
    return 0;
}

namespace {

// Gives a reference into the grammar, so nothing is copied, and it holds only as long as the
// tableaus and their candidates stay in place.
const Array<int> &marksOf(const OTGrammar &me, long itab, long icand) {
    return me.tableaus[itab].candidates[icand].marks;
}

/// The most harmonic of `count` candidates, whose marks `marksOf(i)` gives by reference (i from 0).
template <class MarksOf>
size_t mostHarmonic(const OTGrammar &me, size_t count, MarksOf marksOf) {
    // Inside this function `marksOf` is the parameter, which hides the function of that name
    // above. The result is a position from 0, like the argument of `marksOf`, and not a candidate
    // number.
    return OTRankings_mostHarmonic(count,
                                   [&](size_t i, size_t j) { return OTRankings_compare(me, marksOf(i), marksOf(j)); });
}

// An empty partial output counts as contained in every output, because `find` then succeeds at
// position 0.
bool contains(const std::string &output, std::string_view partialOutput) {
    return output.find(partialOutput) != std::string::npos;
}

}  // namespace

int OTGrammar_compareCandidates(const OTGrammar &me, long itab1, long icand1, long itab2, long icand2) {
    return OTRankings_compare(me, marksOf(me, itab1, icand1), marksOf(me, itab2, icand2));
}

// Uses the disharmonies and order as they stand and draws no new ones, so a caller that wants
// noise must call `OTGrammar_newDisharmonies` first. With ties, two calls on the same grammar can
// give different candidates.
long OTGrammar_getWinner(const OTGrammar &me, long itab) {
    const OTGrammarTableau &tableau = me.tableaus[itab];
    // The return type of the lambda is spelled out because a deduced one would drop the reference
    // and copy the marks at each comparison. Positions run from 0 and candidates from 1, hence the
    // + 1 here and in the result.
    const size_t best =
        mostHarmonic(me, static_cast<size_t>(tableau.numberOfCandidates), [&](size_t i) -> const Array<int> & {
            return tableau.candidates[static_cast<long>(i) + 1].marks;
        });
    return static_cast<long>(best) + 1;
}

// One pass keeps the best candidate so far and the number that tie with it; nothing is drawn at
// random. If candidate 2 ties with 1, the count is 2; if candidate 3 then beats them, it falls
// back to 1, since the earlier two are no longer optimal; if candidate 4 ties with 3, the result
// is 2.
long OTGrammar_getNumberOfOptimalCandidates(const OTGrammar &me, long itab) {
    const OTGrammarTableau &tableau = me.tableaus[itab];
    long best = 1, numberOfBest = 1;
    for (long icand = 2; icand <= tableau.numberOfCandidates; icand++) {
        const int comparison = OTGrammar_compareCandidates(me, itab, icand, itab, best);
        if (comparison == -1) {
            best = icand;
            numberOfBest = 1;
        } else if (comparison == 0) {
            numberOfBest += 1;
        }
    }
    return numberOfBest;
}

// A candidate passes when no rival in its tableau beats it, so a tie does no harm. If candidates 1
// and 2 tie and both beat 3, this is true for 1 and 2, while
// `OTGrammar_isCandidateSinglyGrammatical` is false for all three.
bool OTGrammar_isCandidateGrammatical(const OTGrammar &me, long itab, long icand) {
    for (long jcand = 1; jcand <= me.tableaus[itab].numberOfCandidates; jcand++)
        if (jcand != icand && OTGrammar_compareCandidates(me, itab, jcand, itab, icand) < 0)
            return false;
    return true;
}

bool OTGrammar_isCandidateSinglyGrammatical(const OTGrammar &me, long itab, long icand) {
    // The candidate itself has to be skipped: it ties with itself, and with <= 0 that tie would
    // make every answer false. A candidate without rivals passes.
    for (long jcand = 1; jcand <= me.tableaus[itab].numberOfCandidates; jcand++)
        if (jcand != icand && OTGrammar_compareCandidates(me, itab, jcand, itab, icand) <= 0)
            return false;
    return true;
}

// The key is the text alone, without the grammar, so one object must serve one grammar only. A
// text without matches is stored too, as an empty list, and is not searched for again.
const std::vector<OTGrammarCandidateRef> &OTGrammarPartialOutputMatches::of(const OTGrammar &grammar,
                                                                            std::string_view partialOutput) {
    // The transparent `std::less<>` lets the map be searched by the view itself; a string is made
    // only when a new entry is stored.
    if (auto found = cache_.find(partialOutput); found != cache_.end())
        return found->second;
    std::vector<OTGrammarCandidateRef> matches;
    for (long itab = 1; itab <= grammar.numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = grammar.tableaus[itab];
        for (long icand = 1; icand <= tableau.numberOfCandidates; icand++)
            if (contains(tableau.candidates[icand].output, partialOutput))
                matches.push_back({itab, icand});
    }
    // The reference stays good while later texts are added, since a `std::map` does not move its
    // elements.
    return cache_.emplace(std::string(partialOutput), std::move(matches)).first->second;
}

std::optional<OTGrammarCandidateRef> OTGrammar_getInterpretiveParse(const OTGrammar &me, std::string_view partialOutput,
                                                                    OTGrammarPartialOutputMatches *matches) {
    // Declared at this level because `candidates` refers into it when the caller passes no cache;
    // it has to live until the end of the function.
    OTGrammarPartialOutputMatches local;
    const std::vector<OTGrammarCandidateRef> &candidates = (matches ? *matches : local).of(me, partialOutput);
    // Must come before the choice below, which needs at least one candidate to choose from.
    if (candidates.empty()) {
        Melder_error("The partial output \"{}\" does not match any candidate for any input form.", partialOutput);
        return Melder_error("(OTGrammar: Get interpretive parse:) Not performed.");
    }
    // Here `i` is a position in the list of matches, which can span several tableaus, so
    // candidates for different inputs compete with each other.
    return candidates[mostHarmonic(me, candidates.size(), [&](size_t i) -> const Array<int> & {
        return marksOf(me, candidates[i].tableau, candidates[i].candidate);
    })];
}

// Each matching candidate is judged within its own tableau; unlike in
// `OTGrammar_getInterpretiveParse`, candidates of different tableaus do not compete. One optimal
// match is enough.
bool OTGrammar_isPartialOutputGrammatical(const OTGrammar &me, std::string_view partialOutput) {
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = me.tableaus[itab];
        for (long icand = 1; icand <= tableau.numberOfCandidates; icand++)
            if (contains(tableau.candidates[icand].output, partialOutput) &&
                OTGrammar_isCandidateGrammatical(me, itab, icand))
                return true;
    }
    return false;
}

// Needs at least one optimal candidate with the partial output, and no candidate tied with such a
// one that lacks it. If candidates 1 and 2 are both optimal and both contain it, the answer is
// true; if 2 does not, it is false. A tableau without an optimal match has no influence.
bool OTGrammar_isPartialOutputSinglyGrammatical(const OTGrammar &me, std::string_view partialOutput) {
    bool found = false;
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = me.tableaus[itab];
        for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
            if (!contains(tableau.candidates[icand].output, partialOutput) ||
                !OTGrammar_isCandidateGrammatical(me, itab, icand))
                continue;
            found = true;
            // A candidate that ties with it but lacks the partial output could win as well.
            for (long jcand = 1; jcand <= tableau.numberOfCandidates; jcand++)
                if (jcand != icand && OTGrammar_compareCandidates(me, itab, icand, itab, jcand) == 0 &&
                    !contains(tableau.candidates[jcand].output, partialOutput))
                    return false;
        }
    }
    return found;
}

// The new disharmonies come before the winner, which is chosen by the order they produce. They
// also come before the search for the input, so the grammar's disharmonies and order have changed
// even when the input is not found.
std::optional<std::string> OTGrammar_inputToOutput(OTGrammar &me, std::string_view input, double evaluationNoise) {
    OTGrammar_newDisharmonies(me, evaluationNoise);
    const long itab = OTGrammar_getTableau(me, input);
    if (itab == 0)
        return Melder_error("(OTGrammar_inputToOutput:) Not performed.");
    return me.tableaus[itab].candidates[OTGrammar_getWinner(me, itab)].output;
}

// Every input gets its own evaluation with new noise, so equal inputs can have different outputs.
// A string without a value is looked up as an empty text.
Owned<Strings> OTGrammar_inputsToOutputs(OTGrammar &me, const Strings &inputs, double evaluationNoise) {
    return OTRankings_evaluateTrials(
        inputs.numberOfStrings,
        [&](long i) { return OTGrammar_inputToOutput(me, inputs.strings[i].value_or(std::string()), evaluationNoise); },
        "(OTGrammar_inputsToOutputs:) Not performed.");
}

Owned<Strings> OTGrammar_inputToOutputs(OTGrammar &me, std::string_view input, long numberOfTrials,
                                        double evaluationNoise) {
    if (numberOfTrials < 0)
        return Melder_error("The number of trials should not be negative.");
    return OTRankings_evaluateTrials(
        numberOfTrials, [&](long) { return OTGrammar_inputToOutput(me, input, evaluationNoise); },
        "(OTGrammar_inputToOutputs:) Not performed.");
}

Owned<Strings> OTGrammar_generateInputs(const OTGrammar &me, long numberOfTrials) {
    if (numberOfTrials < 0)
        return Melder_error("The number of trials should not be negative.");
    auto inputs = Strings_create(numberOfTrials);
    // Both bounds are included, so each tableau is equally likely. Draws are independent: an input
    // can occur several times or not at all.
    for (long i = 1; i <= numberOfTrials; i++)
        inputs->strings[i] = me.tableaus[NUMrandomInteger(1, me.numberOfTableaus)].input;
    return inputs;
}

Owned<Strings> OTGrammar_getInputs(const OTGrammar &me) {
    auto inputs = Strings_create(me.numberOfTableaus);
    for (long itab = 1; itab <= me.numberOfTableaus; itab++)
        inputs->strings[itab] = me.tableaus[itab].input;
    return inputs;
}

bool OTGrammar_measureTableaus(const OTGrammar &me,
                               const std::function<bool(long itab, long row, double fraction)> &measure) {
    ProgressScope progress;
    (void)Melder_progress(0.0, "");
    long row = 0;
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = me.tableaus[itab];
        // The middle of this tableau's share of the window: with 4 tableaus the fractions are
        // 0.125, 0.375, 0.625 and 0.875.
        const double fraction = (static_cast<double>(itab) - 0.5) / static_cast<double>(me.numberOfTableaus);
        // The progress call comes first, so after an interruption `measure` is not called for this
        // tableau.
        if (!Melder_progress(fraction, "Measuring input \"{}\"", tableau.input) || !measure(itab, row, fraction))
            return false;
        // Added only after measuring, because `row` counts the candidates before the current
        // tableau: with tableaus of 3 and 2 candidates, `measure` gets 0 and then 3.
        row += tableau.numberOfCandidates;
    }
    (void)Melder_progress(1.0, "");
    return true;
}

namespace {

/// Counts, over the trials, how often each candidate of each tableau wins; `addWin` gets the candidate's row.
template <class AddWin>
bool countWins(OTGrammar &me, long trialsPerInput, double evaluationNoise, AddWin addWin) {
    // The lambda changes `me` while `OTGrammar_measureTableaus` walks through it. That works
    // because an evaluation touches the disharmonies and the order, not the tableaus. Since the
    // lambda returns true, a false result means an interruption. The grammar keeps the
    // disharmonies of the last trial.
    return OTGrammar_measureTableaus(me, [&](long itab, long row, double) {
        for (long trial = 1; trial <= trialsPerInput; trial++) {
            OTGrammar_newDisharmonies(me, evaluationNoise);
            // Winner 2 of a tableau that has 3 candidates before it is row 5.
            addWin(row + OTGrammar_getWinner(me, itab));
        }
        return true;
    });
}

}  // namespace

Owned<Distributions> OTGrammar_createCandidateDistributions(const OTGrammar &me) {
    // The rows are counted first because the table is created at its full size.
    long numberOfCandidates = 0;
    for (const OTGrammarTableau &tableau : me.tableaus)
        numberOfCandidates += tableau.numberOfCandidates;
    auto thee = Distributions_create(numberOfCandidates, 1);
    if (!thee)
        return {};
    long row = 0;
    for (const OTGrammarTableau &tableau : me.tableaus)
        for (const OTCandidate &candidate : tableau.candidates)
            TableOfReal_setRowLabel(*thee, ++row, tableau.input + " \\-> " + candidate.output);
    return thee;
}

// The cells are plain counts, not fractions: the rows of one tableau add up to `trialsPerInput`.
// After an interruption the partial counts are dropped and the result is empty.
Owned<Distributions> OTGrammar_to_Distributions(OTGrammar &me, long trialsPerInput, double evaluationNoise) {
    auto thee = OTGrammar_createCandidateDistributions(me);
    if (!thee)
        return {};
    if (!countWins(me, trialsPerInput, evaluationNoise, [&](long winningRow) { thee->data[winningRow][1] += 1.0; }))
        return {};
    return thee;
}

// The pairs are added with weight 0 in the same tableau and candidate order by which `countWins`
// numbers its rows; this order is what lets `winningRow` serve as a subscript of `pairs`. A
// candidate that does not win keeps weight 0.
Owned<PairDistribution> OTGrammar_to_PairDistribution(OTGrammar &me, long trialsPerInput, double evaluationNoise) {
    auto thee = PairDistribution_create();
    for (const OTGrammarTableau &tableau : me.tableaus)
        for (const OTCandidate &candidate : tableau.candidates)
            PairDistribution_add(*thee, tableau.input, candidate.output, 0.0);
    if (!countWins(me, trialsPerInput, evaluationNoise,
                   [&](long winningRow) { thee->pairs[winningRow].weight += 1.0; }))
        return {};
    return thee;
}
