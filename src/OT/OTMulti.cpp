/*
 * Evaluates, trains, reads and writes a grammar whose candidates compete when their texts contain
 * the partial forms asked for. A query collects the matching candidate numbers, then walks the
 * constraints in the order of `index` to find the most harmonic one, with a random draw among
 * equals. Rankings are the lasting values that learning moves; disharmonies are those values with
 * the noise of one evaluation, and `index` follows the disharmonies. A learning step therefore
 * affects later winners only once new disharmonies are drawn. Generation and learning from a
 * distribution draw them per trial or datum, while a plain winner query takes them as they stand.
 */
#include "OT/OTMulti.h"

#include "OT/LearningSchedule.h"
#include "OT/Rankings.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"
#include "sys/oo/TextWriter.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

// `constinit` makes this a compile-time initialisation, so the record is ready before any dynamic
// initialiser of another source file could use it.
constinit const ClassRecord classOTMulti = ClassRecord::of<OTMulti, Data>();

namespace {

// Builds the whole text in memory and writes it in one call. The sequence (constraints before
// candidates, name before ranking before disharmony) has to stay the one in which `visitInOrder`
// reads the text back, so a change here needs its counterpart there.
void writeText(OTMulti &me, TextWriter &writer) {
    std::string text = Melder_format("\n{} constraints", me.numberOfConstraints);
    for (long i = 1; i <= me.numberOfConstraints; i++) {
        const OTConstraint &constraint = me.constraints[i];
        text += "\n\t" + TextWriter::quoted(constraint.name) + "   " + Melder_double17(constraint.ranking) + " " +
                Melder_double17(constraint.disharmony);
    }
    text += Melder_format("\n\n{} candidates", me.numberOfCandidates);
    for (long icand = 1; icand <= me.numberOfCandidates; icand++) {
        const OTCandidate &candidate = me.candidates[icand];
        text += "\n\t" + TextWriter::quoted(candidate.output) + "  ";
        for (const int marks : candidate.marks)
            text += Melder_format(" {}", marks);
    }
    std::fwrite(text.data(), 1, text.size(), writer.stream());
}

/// Every form but the text form that is written by hand; the text form holds no index and leaves the number of a
/// candidate's marks to the grammar, and its marks are read as wide as written but refused beyond 16 bits.
void visitInOrder(OTMulti &me, FieldVisitor &v) {
    OTRankings_visitFields(me, v);
    if (!v.i4AtLeast("numberOfCandidates", me.numberOfCandidates, 1, [] { Melder_error("No candidates."); }))
        return;
    // The range check below runs for a text reader alone. There `OTCandidate_visitFields` has just
    // set the candidate's number of marks to the grammar's, so indexing the marks up to
    // `numberOfConstraints` stays within the array.
    const bool textReader = v.form() == FieldVisitor::Form::text && v.isReading();
    v.structs("candidates", me.candidates, 1, me.numberOfCandidates, [&](OTCandidate &candidate, long icand) {
        OTCandidate_visitFields(candidate, v, "string", me.numberOfConstraints);
        for (long i = 1; textReader && !v.failed() && i <= me.numberOfConstraints; i++) {
            if (candidate.marks[i] < -32768 || candidate.marks[i] > 32767) {
                Melder_error("Candidate {} has {} marks for constraint {}.", icand, candidate.marks[i], i);
                return v.fail();
            }
        }
    });
    // The sort looks up constraints through the numbers in `index`, so an index that is no
    // permutation must not reach it; such a grammar stays unsorted for `isConsistent` to refuse.
    // An index that is already in order comes through the sort unchanged, which keeps the saved
    // order of tied constraints.
    if (v.isReading() && !v.failed() && OTRankings_isPermutation(me))
        OTRankings_sortAsSaved(me);
}

/// The candidate numbers that match both forms, in candidate order.
std::vector<long> matchingCandidates(const OTMulti &me, std::string_view form1, std::string_view form2) {
    std::vector<long> result;
    for (long icand = 1; icand <= me.numberOfCandidates; icand++)
        if (OTMulti_candidateMatches(me, icand, form1, form2))
            result.push_back(icand);
    return result;
}

/// The winner among these candidates (in this order), ties broken at random; 0 when there are none.
long bestOf(const OTMulti &me, const std::vector<long> &candidates) {
    // `OTRankings_mostHarmonic` needs at least one candidate. Candidate numbers start at 1, which
    // leaves 0 free to mean that there is no winner.
    if (candidates.empty())
        return 0;
    // The comparison gets positions in the list, not candidate numbers, so both the arguments and
    // the result are translated through `candidates`. With the list 2, 5, 9, a result of position
    // 1 means candidate 5.
    return candidates[OTRankings_mostHarmonic(candidates.size(), [&](size_t i, size_t j) {
        return OTMulti_compareCandidates(me, candidates[i], candidates[j]);
    })];
}

// Takes the matches ready-made, so that a fresh search and the cache of a learning run share one
// choice and one message. The forms serve only for that message.
long winnerOrFail(const OTMulti &me, const std::vector<long> &candidates, std::string_view form1,
                  std::string_view form2) {
    const long winner = bestOf(me, candidates);
    if (winner == 0) {
        Melder_error("The forms \"{}\" and \"{}\" do not match any candidate.", form1, form2);
        Melder_error("(OTMulti: Get winner (two):) Not performed.");
    }
    return winner;
}

/// The ordered matches of each pair of forms met during one learning run, so that every datum does not search all
/// candidate texts again.
class MatchCache {
public:
    explicit MatchCache(const OTMulti &grammar) : grammar_(grammar) {}
    // Searches the candidates on the first request for a pair of forms and returns the stored list
    // afterwards. A pair without matches is stored too, as an empty list. The lists hold candidate
    // numbers, so they stay right only while the candidates and their texts do not change;
    // learning moves nothing but rankings.
    const std::vector<long> &matches(std::string_view form1, std::string_view form2) {
        std::string key;
        key.reserve(form1.size() + form2.size() + 1);
        // The zero byte keeps the two forms apart: without it the pairs "ab", "c" and "a", "bc"
        // would share the key "abc" and so each other's matches.
        key.append(form1).push_back('\0');
        key.append(form2);
        auto found = cache_.find(key);
        if (found == cache_.end())
            found = cache_.emplace(std::move(key), matchingCandidates(grammar_, form1, form2)).first;
        // An `unordered_map` keeps references to its elements valid when later insertions rehash
        // it, so the caller can hold this list while other pairs are added.
        return found->second;
    }

private:
    const OTMulti &grammar_;
    std::unordered_map<std::string, std::vector<long>> cache_;
};

/// Moves the rankings of the constraints on which the learner's and the adult candidate differ by one plasticity draw.
void modifyRankings(OTMulti &me, long learnersCandidate, long adultCandidate, double plasticity,
                    double relativePlasticityNoise) {
    // Returning before the draw means that a datum the learner already gets right uses up no
    // random number for the step.
    if (learnersCandidate == adultCandidate)
        return;
    // The noise is relative: a plasticity of 2.0 with a relative noise of 0.1 draws the step with
    // standard deviation 0.2. The draw is made once, so all constraints that move in this call
    // move by the same amount.
    const double step =
        relativePlasticityNoise == 0.0 ? plasticity : NUMrandomGauss(plasticity, relativePlasticityNoise * plasticity);
    const Array<int> &learner = me.candidates[learnersCandidate].marks, &adult = me.candidates[adultCandidate].marks;
    // A constraint that the learner's candidate violates less favours the wrong form and goes
    // down; one that it violates more goes up. Only the sign of the difference counts: with a step
    // of 0.1 and rankings of 100, marks of 0 against 3 give 99.9, and marks of 2 against 1 give
    // 100.1. Disharmonies and `index` are left alone.
    for (long i = 1; i <= me.numberOfConstraints; i++) {
        if (learner[i] < adult[i])
            me.constraints[i].ranking -= step;
        else if (learner[i] > adult[i])
            me.constraints[i].ranking += step;
    }
}

// One datum: the adult form is the winner among candidates that match both forms, the learner's
// form the winner among those that match just the form heard. `cache` may be null, and then the
// candidates are searched directly. Returns false when a winner is missing, after the message.
bool learnOne(OTMulti &me, MatchCache *cache, std::string_view form1, std::string_view form2,
              OTMultiDirection direction, double plasticity, double relativePlasticityNoise) {
    auto winnerFor = [&](std::string_view a, std::string_view b) {
        if (cache)
            return winnerOrFail(me, cache->matches(a, b), a, b);
        return OTMulti_getWinner(me, a, b);
    };
    const long adult = winnerFor(form1, form2);
    if (adult == 0)
        return false;
    // Forward the learner hears form 1, backward form 2; bidirectionally both, in that order.
    for (const auto &[heard, form] : {std::pair{direction != OTMultiDirection::backward, form1},
                                      std::pair{direction != OTMultiDirection::forward, form2}}) {
        if (!heard)
            continue;
        // The empty second form matches everything, so this leaves a larger set of competitors
        // than the adult had. The adult's own candidate is among them, since it contains both
        // forms.
        const long learner = winnerFor(form, "");
        if (learner == 0)
            return false;
        modifyRankings(me, learner, adult, plasticity, relativePlasticityNoise);
    }
    return true;
}

// An absent text becomes an empty form, which puts no restriction on the candidates. The view
// points into `text`, which has to outlive it.
std::string_view textOf(const OptionalText &text) {
    return text ? std::string_view(*text) : std::string_view();
}

}  // namespace

// The text writer gets its own layout; the text reader and the other visitors go through
// `visitInOrder`.
void OTMulti::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    if (auto *writer = dynamic_cast<TextWriter *>(&v))
        writeText(*this, *writer);
    else
        visitInOrder(*this, v);
}

bool OTMulti::isConsistent() const {
    if (!Data::isConsistent() || !OTRankings_isConsistent(*this))
        return false;
    if (numberOfCandidates < 1)
        return Melder_error("No candidates.");
    // The range is checked before the loop below, which indexes the candidates by the stated
    // count.
    if (candidates.range() != IndexRange{1, numberOfCandidates})
        return Melder_error("The number of candidates does not agree.");
    for (long icand = 1; icand <= numberOfCandidates; icand++) {
        const OTCandidate &candidate = candidates[icand];
        if (!OTCandidate_fits(candidate, numberOfConstraints))
            return Melder_error("Candidate {} has marks for {} constraints instead of {}.", icand,
                                candidate.numberOfConstraints, numberOfConstraints);
    }
    return true;
}

void OTMulti::info() const {
    long numberOfViolations = 0;
    for (const OTCandidate &candidate : candidates)
        for (const int marks : candidate.marks)
            numberOfViolations += marks;
    Melder_information("Number of constraints: {}\nNumber of candidates: {}\nNumber of violation marks: {}",
                       numberOfConstraints, numberOfCandidates, numberOfViolations);
}

Owned<OTMulti> OTMulti_create(const std::vector<std::string> &constraintNames) {
    auto me = Thing_new<OTMulti>();
    for (const std::string &name : constraintNames)
        me->constraints.append({name, 100.0, 100.0});
    // The count is kept beside the array and has to be updated with it, before
    // `OTRankings_renumber` sizes `index` by it. No sort is needed: all disharmonies are equal, so
    // the order of creation serves as the ranking order.
    me->numberOfConstraints = me->constraints.size();
    OTRankings_renumber(*me);
    return me;
}

void OTMulti_addCandidate(OTMulti &me, std::string text, const std::vector<int> &marks) {
    OTCandidate candidate;
    candidate.output = std::move(text);
    candidate.numberOfConstraints = me.numberOfConstraints;
    candidate.marks = Array<int>(me.numberOfConstraints);
    // `marks` counts from 0 and the candidate's marks from 1. The loop ends at the shorter of the
    // two, so surplus values are ignored. The constraints have to be complete before candidates
    // are added, because their number fixes the size of the marks.
    for (long i = 1; i <= me.numberOfConstraints && i <= std::ssize(marks); i++)
        candidate.marks[i] = marks[static_cast<size_t>(i - 1)];
    me.candidates.append(std::move(candidate));
    me.numberOfCandidates = me.candidates.size();
}

int OTMulti_compareCandidates(const OTMulti &me, long candidate1, long candidate2) {
    return OTRankings_compare(me, me.candidates[candidate1].marks, me.candidates[candidate2].marks);
}

// A plain search for substrings, each form on its own: the two may overlap or occur in either
// order in the text.
bool OTMulti_candidateMatches(const OTMulti &me, long candidate, std::string_view form1, std::string_view form2) {
    const std::string_view text = me.textOf(candidate);
    if (!form1.empty() && text.find(form1) == std::string_view::npos)
        return false;
    return form2.empty() || text.find(form2) != std::string_view::npos;
}

long OTMulti_getWinner(const OTMulti &me, std::string_view form1, std::string_view form2) {
    return winnerOrFail(me, matchingCandidates(me, form1, form2), form1, form2);
}

long OTMulti_getCrucialCell(const OTMulti &me, long candidate, long winner, long numberOfOptimalCandidates,
                            std::string_view form1, std::string_view form2) {
    if (me.numberOfCandidates < 2)
        return 0;
    // A candidate as good as the winner has no rank at which it loses. With several optimal
    // candidates the last rank is returned; a sole winner is instead measured against its best
    // rival below.
    if (OTMulti_compareCandidates(me, candidate, winner) == 0) {
        if (numberOfOptimalCandidates > 1)
            return me.numberOfConstraints;
        long best = 0;
        for (long icand = 1; icand <= me.numberOfCandidates; icand++) {
            if (!OTMulti_candidateMatches(me, icand, form1, form2) || OTMulti_compareCandidates(me, icand, winner) == 0)
                continue;
            // Keeps the first of equally good rivals. Candidates that tie with the winner were
            // skipped above, so the recursive call compares two that differ and goes no deeper.
            if (best == 0 || OTMulti_compareCandidates(me, icand, best) < 0)
                best = icand;
        }
        if (best == 0)
            return 0;
        return OTMulti_getCrucialCell(me, best, winner, 1, form1, form2);
    }
    const Array<int> &marks = me.candidates[candidate].marks, &winnersMarks = me.candidates[winner].marks;
    // Goes down the ranking to the first constraint on which the winner has fewer marks. If
    // `index` is 3, 1, 2 and they first differ in this way on constraint 1, the result is rank 2,
    // not constraint number 1.
    for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
        const long constraint = me.index[rank];
        if (winnersMarks[constraint] < marks[constraint])
            return rank;
    }
    return me.numberOfConstraints;
}

bool OTMulti_learnOne(OTMulti &me, std::string_view form1, std::string_view form2, const OTLearningSettings &settings) {
    return learnOne(me, nullptr, form1, form2, settings.direction, settings.plasticity, settings.relativeSpreading);
}

bool OTMulti_PairDistribution_learn(OTMulti &me, const PairDistribution &distribution,
                                    const OTLearningSettings &settings) {
    const long numberOfPlasticities = settings.numberOfPlasticities,
               replicationsPerPlasticity = settings.replicationsPerPlasticity;
    auto fail = [] { return Melder_error("OTMulti did not complete learning from partial pairs."); };
    // This has to precede the multiplication: -2 times -3 would give an acceptable total of 6.
    if (numberOfPlasticities < 0 || replicationsPerPlasticity < 0) {
        Melder_error("The numbers of plasticities and of replications cannot be negative.");
        return fail();
    }
    long total;
    if (__builtin_mul_overflow(numberOfPlasticities, replicationsPerPlasticity, &total)) {
        Melder_error("Cannot learn from {} times {} data.", numberOfPlasticities, replicationsPerPlasticity);
        return fail();
    }
    // The cache lives for this run only, during which the candidate texts stay as they are.
    MatchCache cache(me);
    const OTScheduleEnd end = OTRankings_learnOnSchedule(
        me, settings, total, "Learning with full knowledge...", "partial pairs",
        [&]() -> std::optional<const PairProbability *> {
            const std::optional<long> pair = PairDistribution_peekPair(distribution);
            return pair ? std::optional(&distribution.pairs[*pair]) : std::nullopt;
        },
        [&](double fraction, long datum, const PairProbability *pair) {
            return Melder_monitor(fraction, "Processing partial pair {} out of {}: {{ \"{}\", \"{}\" }}", datum, total,
                                  textOf(pair->string1), textOf(pair->string2));
        },
        [&](const PairProbability *pair, long, double plasticity) {
            // The noise is drawn before the winners are sought, so the adult's and the learner's
            // candidates are chosen under the same evaluation, which includes the ranking changes
            // of earlier data.
            OTMulti_newDisharmonies(me, settings.evaluationNoise);
            return learnOne(me, &cache, textOf(pair->string1), textOf(pair->string2), settings.direction, plasticity,
                            settings.relativeSpreading);
        });
    // Every end but `failed` counts as success; `fail` adds its message and gives false.
    return end != OTScheduleEnd::failed || fail();
}

// Leaves the new disharmonies and order behind in the grammar, so a later plain query sees this
// evaluation.
std::optional<std::string> OTMulti_generateOptimalForm(OTMulti &me, std::string_view form1, std::string_view form2,
                                                       double evaluationNoise) {
    OTMulti_newDisharmonies(me, evaluationNoise);
    const long winner = OTMulti_getWinner(me, form1, form2);
    if (winner == 0) {
        Melder_error("(OTMulti_generateOptimalForm:) Not performed.");
        return std::nullopt;
    }
    return std::string(me.textOf(winner));
}

Owned<Strings> OTMulti_Strings_generateOptimalForms(OTMulti &me, const Strings &forms, double evaluationNoise) {
    return OTRankings_evaluateTrials(
        forms.numberOfStrings,
        [&](long i) { return OTMulti_generateOptimalForm(me, textOf(forms.strings[i]), "", evaluationNoise); },
        "(OTMulti_Strings_generateOptimalForms:) Not performed.");
}

Owned<Strings> OTMulti_generateOptimalForms(OTMulti &me, std::string_view form1, std::string_view form2,
                                            long numberOfTrials, double evaluationNoise) {
    if (numberOfTrials < 0)
        return Melder_errorNull("The number of trials cannot be negative.");
    return OTRankings_evaluateTrials(
        numberOfTrials, [&](long) { return OTMulti_generateOptimalForm(me, form1, form2, evaluationNoise); },
        "(OTMulti_generateOptimalForms:) Not performed.");
}

Owned<Distributions> OTMulti_to_Distribution(OTMulti &me, std::string_view form1, std::string_view form2,
                                             long numberOfTrials, double evaluationNoise) {
    // The matches depend on texts and not on rankings, so one search serves all trials.
    const std::vector<long> matches = matchingCandidates(me, form1, form2);
    auto result = Distributions_create(std::ssize(matches), 1);
    if (!result)
        return nullptr;
    for (long row = 1; row <= std::ssize(matches); row++)
        TableOfReal_setRowLabel(*result, row, std::string(me.textOf(matches[static_cast<size_t>(row - 1)])));
    ProgressScope scope;
    for (long trial = 1; trial <= numberOfTrials; trial++) {
        // Dividing by one more than the number of trials keeps the fraction below 1: four trials
        // show 0.2 to 0.8. When the progress call returns false, the counts so far are dropped and
        // the result is null.
        if (!Melder_progress(static_cast<double>(trial) / static_cast<double>(numberOfTrials + 1),
                             "Evaluating trial {} out of {}", trial, numberOfTrials))
            return nullptr;
        OTMulti_newDisharmonies(me, evaluationNoise);
        const long winner = bestOf(me, matches);
        // Turns the candidate number into its row: with matches 2, 5 and 9, a win of candidate 5
        // is counted in row 2.
        const auto row = std::find(matches.begin(), matches.end(), winner) - matches.begin() + 1;
        result->data[row][1] += 1.0;
    }
    return result;
}

bool OTMulti_removeConstraint(OTMulti &me, std::string_view constraintName) {
    const long removed = OTRankings_removeConstraint(me, constraintName);
    if (removed == 0)
        return false;
    // The marks are stored by constraint number, so the entry at the removed number has to go from
    // each candidate, or later marks would count for the wrong constraint.
    // `me.numberOfConstraints` is already the reduced count here.
    for (OTCandidate &candidate : me.candidates) {
        candidate.marks.remove(removed);
        candidate.numberOfConstraints = me.numberOfConstraints;
    }
    return true;
}
