// Learning: one reranking step after an error, with six strategies, and the data loops around it (pairs, pairs drawn
// from a distribution, partial outputs through interpretive parsing), with their history; the data drawn on a schedule
// of plasticities go through the run that both kinds of grammar share.

#include "OT/OTGrammar.h"

#include "OT/LearningSchedule.h"
#include "OT/Rankings.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

// Moves the rankings of a grammar whenever its own winner differs from the form it should have
// produced. A datum is evaluated with fresh disharmonies, its tableau is found, the winner is
// compared with the adult form, and on a mismatch one step compares the marks of the two
// candidates and shifts constraints. Fixed rankings are then repaired if the settings ask for it.
// For partial outputs, the grammar's own interpretive parse supplies the tableau and the adult
// form. The fraction functions evaluate in the same way but leave the rankings alone.
const char *OTGrammar_rerankingStrategyText(OTGrammarRerankingStrategy strategy) {
    static const char *const texts[] = {"Demotion only",        "Symmetric one", "Symmetric all",
                                        "Weighted uncancelled", "Weighted all",  "EDCD"};
    const int code = static_cast<int>(strategy);
    return code >= 0 && code < std::ssize(texts) ? texts[code] : "";
}

// Without spreading no random number is used up. Otherwise the standard deviation is a share of
// the plasticity: 0.1 with a spreading of 0.5 gives 0.05. A Gaussian draw has no lower bound, so
// callers must reckon with a step that is zero or negative.
double OTGrammar_getPlasticity(double plasticity, double relativeSpreading) {
    return relativeSpreading == 0.0 ? plasticity : NUMrandomGauss(plasticity, relativeSpreading * plasticity);
}

namespace {

/// Whether the fixed rankings, read as arrows from the higher to the lower constraint, hold a cycle through more than
/// one constraint (a constraint fixed above itself asks nothing).
bool fixedRankingsFormACycle(const OTGrammar &me) {
    const long n = me.numberOfConstraints;
    // Kahn's method: constraints that nothing outranks are taken away one by one.
    std::vector<long> numberAbove(static_cast<size_t>(n) + 1, 0);
    // A ranking that is listed twice counts twice here and is taken off twice below, so duplicates
    // do no harm.
    for (const OTGrammarFixedRanking &fixedRanking : me.fixedRankings)
        if (fixedRanking.higher != fixedRanking.lower)
            numberAbove[static_cast<size_t>(fixedRanking.lower)]++;
    std::vector<long> free;
    for (long icons = 1; icons <= n; icons++)
        if (numberAbove[static_cast<size_t>(icons)] == 0)
            free.push_back(icons);
    long numberTaken = 0;
    while (!free.empty()) {
        const long icons = free.back();
        free.pop_back();
        numberTaken++;
        for (const OTGrammarFixedRanking &fixedRanking : me.fixedRankings)
            if (fixedRanking.higher == icons && fixedRanking.lower != icons &&
                --numberAbove[static_cast<size_t>(fixedRanking.lower)] == 0)
                free.push_back(fixedRanking.lower);
    }
    // Constraints on a cycle, and those below one, never get down to zero. With 1 over 2, 2 over 3
    // and 3 over 2, only constraint 1 is taken, and 1 < 3 reports the cycle.
    return numberTaken < n;
}

/// Lowers the lower constraint of every violated fixed ranking in plasticity steps until no fixed ranking is violated.
bool honourFixedRankings(OTGrammar &me, double plasticity, double relativeSpreading, bool &changed) {
    // The test for cycles runs once at most, and only when some ranking is violated, so a grammar
    // that already obeys its fixed rankings does not pay for it.
    bool checked = false;
    // Lowering a constraint can break a ranking that was already passed in the same round. With "2
    // over 3" listed before "1 over 2", bringing 2 down below 1 may leave 3 above 2, which only
    // the next round sees. Hence the rounds go on until one finds nothing to repair.
    for (bool again = true; again;) {
        again = false;
        for (const OTGrammarFixedRanking &fixedRanking : me.fixedRankings) {
            const OTConstraint &higher = me.constraints[fixedRanking.higher];
            OTConstraint &lower = me.constraints[fixedRanking.lower];
            if (higher.ranking >= lower.ranking)
                continue;
            if (!checked) {
                // Around a violated cycle each repair would break the next ranking, and the rounds
                // would not end.
                if (fixedRankingsFormACycle(me))
                    return Melder_error("(OTGrammar_step:) The fixed rankings form a cycle, so they cannot all be "
                                        "honoured.");
                checked = true;
            }
            // A repair must arrive: each step lowers by about the plasticity, and not by less than the rounding.
            const double distance = lower.ranking - higher.ranking;
            // Refuses a step that is not positive (the negated test also catches NaN), one that
            // vanishes in the rounding of the ranking, and one that would need more than ten
            // million steps.
            if (!(plasticity > 0.0) || lower.ranking - plasticity == lower.ranking || distance / plasticity > 1e7)
                return Melder_error("(OTGrammar_step:) A plasticity of {} cannot restore the ranking of \"{}\" "
                                    "above \"{}\".",
                                    plasticity, OTGrammar_plainConstraintName(higher.name),
                                    OTGrammar_plainConstraintName(lower.name));
            // Equality is enough to stop, and the last step may overshoot. From 90.25 down to 90
            // at 0.1 without spreading takes three steps and ends near 89.95.
            for (long draws = 1; lower.ranking > higher.ranking; draws++) {
                // With spreading, the steps are random and may even go up, so the distance test
                // above does not bound their number; this limit does.
                if (draws > 100'000'000)
                    return Melder_error("(OTGrammar_step:) Cannot restore the ranking of \"{}\" above \"{}\".",
                                        OTGrammar_plainConstraintName(higher.name),
                                        OTGrammar_plainConstraintName(lower.name));
                lower.ranking -= OTGrammar_getPlasticity(plasticity, relativeSpreading);
            }
            // A repair counts as a change of the grammar even when the reranking step itself moved
            // nothing.
            changed = true;
            again = true;
        }
    }
    return true;
}

/// The marks of the learner's winner and of the adult's candidate, which a reranking step compares.
struct StepPair {
    // These are references into the tableau, not copies. A step alters rankings only, so the marks
    // stay valid while it runs.
    const OTCandidate &winner, &adult;
    int winnerMarks(long icons) const { return winner.marks[icons]; }
    int adultMarks(long icons) const { return adult.marks[icons]; }
};

/// Demotes a constraint on which the adult's candidate has more marks, promotes one on which the winner has more;
/// whether it moved.
bool moveBySymmetricStep(OTGrammar &me, const StepPair &pair, long icons, double step) {
    // More marks for the adult's candidate means that the constraint speaks against the right
    // form, so it must go down. Equal marks move nothing, and the result then tells the caller
    // that this constraint stood still.
    if (pair.winnerMarks(icons) < pair.adultMarks(icons)) {
        me.constraints[icons].ranking -= step;
        return true;
    }
    if (pair.adultMarks(icons) < pair.winnerMarks(icons)) {
        me.constraints[icons].ranking += step;
        return true;
    }
    return false;
}

/// Only the highest-ranked constraint on which the two differ goes down, and it must prefer the winner.
bool demoteOnly(OTGrammar &me, const StepPair &pair, double plasticity, double relativeSpreading, bool &changed) {
    // The search follows me.index, which lists the constraints by strength, and not the constraint
    // numbers. The first difference it meets is the one that decided between the two candidates.
    long icons = 0;
    for (long i = 1; i <= me.numberOfConstraints && icons == 0; i++)
        if (pair.winnerMarks(me.index[i]) != pair.adultMarks(me.index[i]))
            icons = me.index[i];
    // Two candidates can have different outputs and yet the same marks; then no reranking can tell
    // them apart.
    if (icons == 0)
        return Melder_error("(OTGrammar_step:) Loser equals correct candidate.");
    // If the deciding constraint favoured the adult's candidate, strict ranking could not have
    // made the other one win.
    if (pair.adultMarks(icons) < pair.winnerMarks(icons))
        return Melder_error("(OTGrammar_step:) Loser wins! Can never happen.");
    me.constraints[icons].ranking -= OTGrammar_getPlasticity(plasticity, relativeSpreading);
    changed = true;
    return true;
}

/// One constraint drawn at random moves by one step.
bool moveOneSymmetrically(OTGrammar &me, const StepPair &pair, double plasticity, double relativeSpreading) {
    // The draw runs over all constraints, also those on which the candidates agree. Such a draw
    // leaves the grammar as it is, and the result is false.
    const long icons = NUMrandomInteger(1, me.numberOfConstraints);
    const double step = OTGrammar_getPlasticity(plasticity, relativeSpreading);
    return moveBySymmetricStep(me, pair, icons, step);
}

/// Every constraint on which the two differ moves by the same step.
bool moveAllSymmetrically(OTGrammar &me, const StepPair &pair, double plasticity, double relativeSpreading) {
    // Drawn once, before the loop, so that all promotions and demotions of this datum have the
    // same size even with spreading.
    const double step = OTGrammar_getPlasticity(plasticity, relativeSpreading);
    bool changed = false;
    for (long icons = 1; icons <= me.numberOfConstraints; icons++)
        changed |= moveBySymmetricStep(me, pair, icons, step);
    return changed;
}

/// One step shared among the demoted constraints and one among the promoted ones: those on which the two differ.
bool moveWeightedUncancelled(OTGrammar &me, const StepPair &pair, double plasticity, double relativeSpreading) {
    const long n = me.numberOfConstraints;
    long numberOfDemotions = 0, numberOfPromotions = 0;
    for (long icons = 1; icons <= n; icons++) {
        // Each comparison adds 0 or 1. The counts must be complete before any constraint moves,
        // because they are the divisors below.
        numberOfDemotions += pair.winnerMarks(icons) < pair.adultMarks(icons);
        numberOfPromotions += pair.adultMarks(icons) < pair.winnerMarks(icons);
    }
    // When no constraint prefers the adult's candidate, nothing is demoted either, and no random
    // number is drawn.
    if (numberOfPromotions == 0)
        return false;
    const double step = OTGrammar_getPlasticity(plasticity, relativeSpreading);
    bool changed = false;
    for (long icons = 1; icons <= n; icons++) {
        if (pair.winnerMarks(icons) < pair.adultMarks(icons)) {
            // With a step of 1.0, two demotions and one promotion, two constraints lose 0.5 each
            // and one gains 1.0. Neither divisor can be zero, since a branch is entered only for a
            // constraint that was counted for it.
            me.constraints[icons].ranking -= step / static_cast<double>(numberOfDemotions);
            changed = true;
        } else if (pair.adultMarks(icons) < pair.winnerMarks(icons)) {
            me.constraints[icons].ranking += step / static_cast<double>(numberOfPromotions);
            changed = true;
        }
    }
    return changed;
}

/// As the uncancelled weighting, over every constraint that either candidate violates, marks shared or not.
bool moveWeightedAll(OTGrammar &me, const StepPair &pair, double plasticity, double relativeSpreading) {
    const long n = me.numberOfConstraints;
    long numberOfDemotions = 0, numberOfPromotions = 0;
    for (long icons = 1; icons <= n; icons++) {
        // A constraint that both candidates violate is counted on both sides.
        numberOfDemotions += pair.adultMarks(icons) > 0;
        numberOfPromotions += pair.winnerMarks(icons) > 0;
    }
    // A winner without marks ends the step here, before the division by this count.
    if (numberOfPromotions == 0)
        return false;
    const double step = OTGrammar_getPlasticity(plasticity, relativeSpreading);
    bool changed = false;
    for (long icons = 1; icons <= n; icons++) {
        if (pair.adultMarks(icons) > 0) {
            me.constraints[icons].ranking -= step / static_cast<double>(numberOfDemotions);
            changed = true;
        }
        // This is a separate test and not an else, because a shared constraint moves both ways.
        // With a step of 1.0, two demotions and one promotion it loses 0.5, gains 1.0 and ends 0.5
        // higher. With equal counts the two moves cancel out, but the step still reports a change.
        if (pair.winnerMarks(icons) > 0) {
            me.constraints[icons].ranking += step / static_cast<double>(numberOfPromotions);
            changed = true;
        }
    }
    return changed;
}

/// Error-driven constraint demotion: every constraint that prefers the winner and is not below the highest one that
/// prefers the adult's candidate goes to just below it.
bool demoteBelowPivot(OTGrammar &me, const StepPair &pair, std::string_view input, double plasticity,
                      double relativeSpreading, bool warnIfStalled) {
    const long n = me.numberOfConstraints;
    long pivot = 0;
    bool adultHasMoreMarksSomewhere = false;
    // The walk goes from strong to weak and stops at the first constraint that prefers the adult's
    // candidate. The flag for extra adult marks therefore covers the whole grammar only if no
    // pivot was found, which is the one case where it is read.
    for (long i = 1; i <= n && pivot == 0; i++) {
        const long icons = me.index[i];
        if (pair.adultMarks(icons) < pair.winnerMarks(icons))
            pivot = icons;
        else if (pair.winnerMarks(icons) < pair.adultMarks(icons))
            adultHasMoreMarksSomewhere = true;
    }
    // Without a pivot the adult's candidate is nowhere better than the winner, so no demotion can
    // make it win. The warning is for the case where it is worse somewhere; two candidates with
    // equal marks pass in silence.
    if (pivot == 0) {
        if (warnIfStalled && adultHasMoreMarksSomewhere)
            Melder_warning("(OTGrammar_step:) Adult form has strict superset violations! EDCD stalls.\n"
                           "Underlying form: {}\nAdult output: {}\nWinner output: {}",
                           input, pair.adult.output, pair.winner.output);
        return false;
    }
    // The pivot prefers the adult's candidate, so the loop below does not move it, and this value
    // holds throughout.
    const double pivotRanking = me.constraints[pivot].ranking;
    const double step = OTGrammar_getPlasticity(plasticity, relativeSpreading);
    bool changed = false;
    for (long icons = 1; icons <= n; icons++) {
        // A constraint level with the pivot goes down too, as a tie would not settle the matter.
        // With the pivot at 90 and a step of 1, constraints at 100, 95 and 90 that prefer the
        // winner all land on 89, and one at 80 stays. Height is judged here by ranking, whereas
        // the pivot was found by index order.
        if (pair.winnerMarks(icons) < pair.adultMarks(icons) && me.constraints[icons].ranking >= pivotRanking) {
            me.constraints[icons].ranking = pivotRanking - step;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

// The three numbers count from 1 and must be valid, as they are used directly as indices. Only
// rankings change here; disharmonies and index keep the state of the last evaluation. A false
// result means an error, while a step that moves nothing returns true and says so through
// grammarHasChanged.
bool OTGrammar_step(OTGrammar &me, long itab, long iwinner, long iadult, const OTLearningSettings &settings,
                    bool warnIfStalled, bool *grammarHasChanged) {
    const double plasticity = settings.plasticity, relativeSpreading = settings.relativeSpreading;
    const OTGrammarTableau &tableau = me.tableaus[itab];
    const StepPair pair{tableau.candidates[iwinner], tableau.candidates[iadult]};
    bool changed = false;
    switch (settings.strategy) {
    case OTGrammarRerankingStrategy::demotionOnly:
        // This strategy can fail by itself. The function then leaves without writing
        // grammarHasChanged, so a caller that reads the flag has to set it beforehand.
        if (!demoteOnly(me, pair, plasticity, relativeSpreading, changed))
            return false;
        break;
    case OTGrammarRerankingStrategy::symmetricOne:
        changed = moveOneSymmetrically(me, pair, plasticity, relativeSpreading);
        break;
    case OTGrammarRerankingStrategy::symmetricAll:
        changed = moveAllSymmetrically(me, pair, plasticity, relativeSpreading);
        break;
    case OTGrammarRerankingStrategy::weightedUncancelled:
        changed = moveWeightedUncancelled(me, pair, plasticity, relativeSpreading);
        break;
    case OTGrammarRerankingStrategy::weightedAll:
        changed = moveWeightedAll(me, pair, plasticity, relativeSpreading);
        break;
    case OTGrammarRerankingStrategy::edcd:
        changed = demoteBelowPivot(me, pair, tableau.input, plasticity, relativeSpreading, warnIfStalled);
        break;
    // An enum variable can hold a value that none of the cases names, for instance after a cast
    // from a number.
    default:
        return Melder_error("(OTGrammar_step:) Unknown reranking strategy {}.", static_cast<int>(settings.strategy));
    }
    // The repair runs after the strategy, since the strategy may just have broken a fixed ranking,
    // and it can turn changed from false to true.
    const bool honoured = !settings.honourLocalRankings || me.numberOfFixedRankings == 0 ||
                          honourFixedRankings(me, plasticity, relativeSpreading, changed);
    // Written before the result is returned, so the caller learns of moved constraints also when
    // the repair failed.
    if (grammarHasChanged)
        *grammarHasChanged = changed;
    return honoured;
}

namespace {

/// One datum of a known tableau: a step when the learner's winner does not give the adult output.
bool learnOneInTableau(OTGrammar &me, long itab, std::string_view adultOutput, const OTLearningSettings &settings,
                       bool warnIfStalled, bool *grammarHasChanged) {
    // Cleared first, because a correct winner and an adult output that cannot be generated both
    // return before any step could write it.
    if (grammarHasChanged)
        *grammarHasChanged = false;
    const OTGrammarTableau &tableau = me.tableaus[itab];
    // The winner depends on the current disharmonies, so the caller must have evaluated the
    // grammar before this point.
    const long iwinner = OTGrammar_getWinner(me, itab);
    if (tableau.candidates[iwinner].output == adultOutput)
        return true;
    // The first candidate with the adult output is taken. It cannot be the winner, whose output
    // has just been found to differ, so the step gets two distinct candidates.
    long iadult = 0;
    for (long icand = 1; icand <= tableau.numberOfCandidates && iadult == 0; icand++)
        if (tableau.candidates[icand].output == adultOutput)
            iadult = icand;
    if (iadult == 0)
        return Melder_error("Cannot generate adult output \"{}\".", adultOutput);
    return OTGrammar_step(me, itab, iwinner, iadult, settings, warnIfStalled, grammarHasChanged);
}

// Zero is allowed for either number and gives a total of zero data.
bool checkSchedule(long replicationsPerPlasticity, long numberOfPlasticities, long &total) {
    if (replicationsPerPlasticity < 0 || numberOfPlasticities < 0)
        return Melder_error("The numbers of replications and plasticities should not be negative.");
    // The builtin stores the product in total and returns true if it did not fit in a long.
    if (__builtin_mul_overflow(replicationsPerPlasticity, numberOfPlasticities, &total))
        return Melder_error("Too many data: {} replications times {} plasticities.", replicationsPerPlasticity,
                            numberOfPlasticities);
    return true;
}

// An absent string reads as an empty one. The view points into the text of the pair, so it is good
// only while the pair stays alive and unchanged.
std::string_view textOf(const OptionalText &text) {
    return text ? std::string_view(*text) : std::string_view();
}

}  // namespace

// Passing false for newDisharmonies learns from the evaluation that the grammar already has,
// instead of drawing new noise.
bool OTGrammar_learnOne(OTGrammar &me, std::string_view input, std::string_view adultOutput,
                        const OTLearningSettings &settings, bool newDisharmonies, bool warnIfStalled,
                        bool *grammarHasChanged) {
    if (newDisharmonies)
        OTGrammar_newDisharmonies(me, settings.evaluationNoise);
    if (grammarHasChanged)
        *grammarHasChanged = false;
    // Zero stands for an input without a tableau. The flag was cleared above, so the caller does
    // not take this failure for a change.
    const long itab = OTGrammar_getTableau(me, input);
    if (itab == 0)
        return false;
    return learnOneInTableau(me, itab, adultOutput, settings, warnIfStalled, grammarHasChanged);
}

bool OTGrammar_learn(OTGrammar &me, const Strings &inputs, const Strings &outputs, const OTLearningSettings &settings) {
    // The strings are paired by position, so unequal numbers are refused before anything is
    // learned. The first message gives the cause and the second the command that stopped.
    if (inputs.numberOfStrings != outputs.numberOfStrings) {
        Melder_error("Numbers of strings in input and output do not match.");
        return Melder_error("(OTGrammar_learn:) Not completed.");
    }
    // Each chew evaluates the grammar with new noise, so a pair that was answered correctly in one
    // chew may still cause a step in the next. The first failure ends the loop and keeps the steps
    // made so far.
    for (long i = 1; i <= inputs.numberOfStrings; i++)
        for (long chew = 1; chew <= settings.numberOfChews; chew++)
            if (!OTGrammar_learnOne(me, inputs.strings[i].value_or(std::string()),
                                    outputs.strings[i].value_or(std::string()), settings, true, true))
                return false;
    return true;
}

bool OTGrammar_PairDistribution_learn(OTGrammar &me, const PairDistribution &thee, const OTLearningSettings &settings) {
    long total = 0;
    if (!checkSchedule(settings.replicationsPerPlasticity, settings.numberOfPlasticities, total))
        return Melder_error("OTGrammar did not complete learning from input-output pairs.");
    // A copy, because the schedule supplies another plasticity per datum while the caller's
    // settings are const.
    OTLearningSettings level = settings;
    const OTScheduleEnd end = OTRankings_learnOnSchedule(
        me, settings, total, "Learning with full knowledge...", "input-output pairs",
        [&]() -> std::optional<const PairProbability *> {
            // What is handed on is a pointer to the stored pair and not a copy, so the
            // distribution must not change during the run.
            const auto ipair = PairDistribution_peekPair(thee);
            return ipair ? std::optional(&thee.pairs[*ipair]) : std::nullopt;
        },
        [&](double fraction, long datum, const PairProbability *pair) {
            return Melder_monitor(fraction, "Processing input-output pair {} out of {}: {} -> {}", datum, total,
                                  textOf(pair->string1), textOf(pair->string2));
        },
        [&](const PairProbability *pair, long, double plasticity) {
            // Overwritten for every datum before its chews, which all share this mean plasticity.
            level.plasticity = plasticity;
            for (long chew = 1; chew <= settings.numberOfChews; chew++)
                if (!OTGrammar_learnOne(me, textOf(pair->string1), textOf(pair->string2), level, true, true))
                    return false;
            return true;
        });
    // Any end other than failure counts as success. On failure the right-hand side adds the
    // message and gives false.
    return end != OTScheduleEnd::failed || Melder_error("OTGrammar did not complete learning from input-output pairs.");
}

OTGrammarSavedRanking OTGrammar_save(const OTGrammar &me) {
    return {me.index, me.constraints};
}

void OTGrammar_restore(OTGrammar &me, const OTGrammarSavedRanking &saved) {
    // Restoring goes by constraint number, so both arrays must have the size of the present
    // grammar; otherwise nothing is touched.
    if (saved.index.size() != me.numberOfConstraints || saved.constraints.size() != me.numberOfConstraints)
        return;  // saved from a grammar of another size
    // The index goes back together with the disharmonies and the tie flags, so that the order and
    // the values it rests on come from the same evaluation. Names are left as they are.
    me.index = saved.index;
    for (long icons = 1; icons <= me.numberOfConstraints; icons++) {
        OTConstraint &constraint = me.constraints[icons];
        const OTConstraint &state = saved.constraints[icons];
        constraint.ranking = state.ranking;
        constraint.disharmony = state.disharmony;
        constraint.tiedToTheLeft = state.tiedToTheLeft;
        constraint.tiedToTheRight = state.tiedToTheRight;
    }
}

bool OTGrammar_learnOneFromPartialOutput(OTGrammar &me, std::string_view partialOutput,
                                         const OTLearningSettings &settings, bool warnIfStalled,
                                         OTGrammarPartialOutputMatches *matches) {
    const long numberOfChews = settings.numberOfChews;
    OTGrammarPartialOutputMatches local;
    // A caller that goes through many data passes one object and has it reused from datum to
    // datum; without one, it lasts for this call only and still serves all chews.
    OTGrammarPartialOutputMatches &found = matches ? *matches : local;
    // One evaluation serves all chews of this datum. It comes before the save, so an undo also
    // brings back these disharmonies.
    OTGrammar_newDisharmonies(me, settings.evaluationNoise);
    // Undoing is meant for repeated demotion only, so the copy of the rankings is not made for the
    // other strategies or for a single chew.
    const bool mayUndo = numberOfChews > 1 && settings.strategy == OTGrammarRerankingStrategy::edcd;
    std::optional<OTGrammarSavedRanking> saved;
    if (mayUndo)
        saved = OTGrammar_save(me);
    long chew = 1;
    for (; chew <= numberOfChews; chew++) {
        // Parsed anew in each chew: the last step may have changed which hidden structure the
        // grammar assigns to the same partial output, and with it the form to learn from.
        const auto parse = OTGrammar_getInterpretiveParse(me, partialOutput, &found);
        if (!parse)
            return false;
        bool changed = false;
        if (!learnOneInTableau(me, parse->tableau, me.tableaus[parse->tableau].candidates[parse->candidate].output,
                               settings, warnIfStalled, &changed))
            return false;
        // No change means that the winner was already right or that the step stalled. Leaving here
        // keeps chew within numberOfChews, which the test after the loop relies on.
        if (!changed)
            break;
    }
    // Chew exceeds the limit only if every chew changed something. With five chews it is then 6,
    // and the effect of the fifth step has not been looked at yet, hence one more parse.
    if (mayUndo && chew > numberOfChews) {
        const auto parse = OTGrammar_getInterpretiveParse(me, partialOutput, &found);
        if (!parse)
            return false;
        // If the winner still differs from the parse after all chews, the datum could not be
        // learned, and the grammar returns to its state from before the first step.
        if (OTGrammar_getWinner(me, parse->tableau) != parse->candidate)
            OTGrammar_restore(me, *saved);
    }
    return true;
}

namespace {

/// N / every × 2 + 2 rows: the initial state, for every stored datum its disharmonies and its rankings, the final
/// state.
Owned<OTHistory> createHistory(const OTGrammar &me, long storeHistoryEvery, long numberOfData) {
    // The interval is a divisor below, so zero has to be refused here.
    if (storeHistoryEvery < 1 || numberOfData < 0)
        return Melder_error("Cannot keep a history every {} data of {}.", storeHistoryEvery, numberOfData);
    auto history = Thing_new<OTHistory>();
    // For 25 data stored every 10 the integer division gives 2 and the table 6 rows: row 1 for the
    // start, 2 and 3 for datum 10, 4 and 5 for datum 20, 6 for the end. The extra column holds the
    // datum number, which shifts constraint icons to column icons + 1.
    if (!TableOfReal_init(*history, numberOfData / storeHistoryEvery * 2 + 2, me.numberOfConstraints + 1))
        return {};
    TableOfReal_setColumnLabel(*history, 1, "Datum");
    for (long icons = 1; icons <= me.numberOfConstraints; icons++)
        TableOfReal_setColumnLabel(*history, icons + 1, me.constraints[icons].name);
    TableOfReal_setRowLabel(*history, 1, "Initial state");
    history->data[1][1] = 0.0;
    for (long icons = 1; icons <= me.numberOfConstraints; icons++)
        history->data[1][icons + 1] = me.constraints[icons].ranking;
    return history;
}

void updateHistory(const OTGrammar &me, OTHistory &history, long storeHistoryEvery, long datumNumber,
                   std::string_view datum) {
    // Data between two storage points are skipped.
    if (storeHistoryEvery < 1 || datumNumber % storeHistoryEvery != 0)
        return;
    // Datum 20 with an interval of 10 gives row 4, so its disharmonies go to row 4 and its
    // rankings to row 5.
    const long row = datumNumber / storeHistoryEvery * 2;
    // Both rows must lie inside the table, and its width must still fit the grammar.
    if (row < 2 || row + 1 > history.numberOfRows || history.numberOfColumns != me.numberOfConstraints + 1)
        return;
    TableOfReal_setRowLabel(history, row, std::string(datum));
    history.data[row][1] = history.data[row + 1][1] = static_cast<double>(datumNumber);
    for (long icons = 1; icons <= me.numberOfConstraints; icons++) {
        // The disharmonies are those in the grammar after the datum was learned, next to the
        // rankings that resulted from it.
        history.data[row][icons + 1] = me.constraints[icons].disharmony;
        history.data[row + 1][icons + 1] = me.constraints[icons].ranking;
    }
}

void finalizeHistory(const OTGrammar &me, OTHistory &history, long numberOfData) {
    // The final state goes to the last row, which the row count of the table keeps free for it.
    const long row = history.numberOfRows;
    if (row < 1 || history.numberOfColumns != me.numberOfConstraints + 1)
        return;
    TableOfReal_setRowLabel(history, row, "Final state");
    history.data[row][1] = static_cast<double>(numberOfData);
    for (long icons = 1; icons <= me.numberOfConstraints; icons++)
        history.data[row][icons + 1] = me.constraints[icons].ranking;
}

}  // namespace

bool OTGrammar_learnFromPartialOutputs(OTGrammar &me, const Strings &partialOutputs, const OTLearningSettings &settings,
                                       Owned<OTHistory> *history) {
    // An interval of zero or less means that no history is made.
    const long storeHistoryEvery = settings.storeHistoryEvery;
    Owned<OTHistory> made;
    if (storeHistoryEvery > 0) {
        made = createHistory(me, storeHistoryEvery, partialOutputs.numberOfStrings);
        if (!made)
            return Melder_error("(OTGrammar_learnFromPartialOutputs:) Not completed.");
    }
    OTGrammarPartialOutputMatches matches;
    bool ok = true;
    // Learning stops at the first output that fails. What was learned from the earlier ones stays
    // in the grammar.
    for (long i = 1; i <= partialOutputs.numberOfStrings && ok; i++) {
        const std::string partialOutput = partialOutputs.strings[i].value_or(std::string());
        // Stalled steps give no warning here, in contrast to learning from a distribution.
        ok = OTGrammar_learnOneFromPartialOutput(me, partialOutput, settings, false, &matches);
        if (ok && made)
            updateHistory(me, *made, storeHistoryEvery, i, partialOutput);
    }
    if (ok && made)
        finalizeHistory(me, *made, partialOutputs.numberOfStrings);
    // The history is handed out after a failure as well, then without its final row. If none was
    // kept, the caller's pointer is emptied.
    if (history)
        *history = std::move(made);
    return ok || Melder_error("(OTGrammar_learnFromPartialOutputs:) Not completed.");
}

bool OTGrammar_Distributions_learnFromPartialOutputs(OTGrammar &me, const Distributions &thee, long columnNumber,
                                                     const OTLearningSettings &settings, Owned<OTHistory> *history) {
    const long storeHistoryEvery = settings.storeHistoryEvery;
    long total = 0;
    // The total must be known before the history is made, since it sets the number of rows.
    if (!checkSchedule(settings.replicationsPerPlasticity, settings.numberOfPlasticities, total))
        return Melder_error("OTGrammar did not complete learning from partial outputs.");
    Owned<OTHistory> made;
    if (storeHistoryEvery > 0) {
        made = createHistory(me, storeHistoryEvery, total);
        if (!made)
            return Melder_error("OTGrammar did not complete learning from partial outputs.");
    }
    OTGrammarPartialOutputMatches matches;
    OTLearningSettings level = settings;
    const OTScheduleEnd end = OTRankings_learnOnSchedule(
        me, settings, total, "Learning with limited knowledge...", "partial outputs",
        [&] { return Distributions_peek(thee, columnNumber); },
        [&](double fraction, long datum, const std::string &partialOutput) {
            return Melder_monitor(fraction, "Processing partial output {} out of {}: {}", datum, total, partialOutput);
        },
        [&](const std::string &partialOutput, long datum, double plasticity) {
            // Only the plasticity differs between data; strategy, noise and number of chews stay
            // those of the settings.
            level.plasticity = plasticity;
            if (!OTGrammar_learnOneFromPartialOutput(me, partialOutput, level, true, &matches))
                return false;
            // Reached only after successful learning, so a datum that failed leaves no rows.
            if (made)
                updateHistory(me, *made, storeHistoryEvery, datum, partialOutput);
            return true;
        });
    // The history goes out however the learning ended.
    if (end != OTScheduleEnd::failed && made)
        finalizeHistory(me, *made, total);
    if (history)
        *history = std::move(made);
    return end != OTScheduleEnd::failed || Melder_error("OTGrammar did not complete learning from partial outputs.");
}

std::optional<double> OTGrammar_PairDistribution_getFractionCorrect(OTGrammar &me, const PairDistribution &thee,
                                                                    double evaluationNoise, long numberOfReplications) {
    // The number of replications is the divisor of the result, so zero is refused before any draw.
    if (numberOfReplications < 1)
        return Melder_error("The number of replications should be at least 1.");
    long numberOfCorrect = 0;
    for (long replication = 1; replication <= numberOfReplications; replication++) {
        const auto ipair = PairDistribution_peekPair(thee);
        if (!ipair)
            return Melder_error("(OTGrammar_PairDistribution_getFractionCorrect:) Not completed.");
        const PairProbability &pair = thee.pairs[*ipair];
        // New noise for each replication makes the result an estimate of how often the grammar is
        // right, and not one fixed answer. It overwrites the disharmonies in the grammar, but no
        // ranking moves.
        OTGrammar_newDisharmonies(me, evaluationNoise);
        const long itab = OTGrammar_getTableau(me, pair.string1.value_or(std::string()));
        if (itab == 0)
            return Melder_error("(OTGrammar_PairDistribution_getFractionCorrect:) Not completed.");
        // The comparison adds 1 for a match and 0 otherwise: 87 matches in 100 replications give
        // 0.87.
        numberOfCorrect +=
            me.tableaus[itab].candidates[OTGrammar_getWinner(me, itab)].output == pair.string2.value_or(std::string());
    }
    return static_cast<double>(numberOfCorrect) / static_cast<double>(numberOfReplications);
}

std::optional<double> OTGrammar_Distributions_getFractionCorrect(OTGrammar &me, const Distributions &thee,
                                                                 long columnNumber, double evaluationNoise,
                                                                 long numberOfReplications) {
    if (numberOfReplications < 1)
        return Melder_error("The number of replications should be at least 1.");
    // Shared by all replications, as in the learning loops.
    OTGrammarPartialOutputMatches matches;
    long numberOfCorrect = 0;
    for (long replication = 1; replication <= numberOfReplications; replication++) {
        const auto partialOutput = Distributions_peek(thee, columnNumber);
        if (!partialOutput)
            return Melder_error("(OTGrammar_Distributions_getFractionCorrect:) Not completed.");
        OTGrammar_newDisharmonies(me, evaluationNoise);
        // The parse and the winner below come from the same evaluation. A datum thus counts as
        // correct when the form the grammar produces agrees with its own interpretation of the
        // partial output.
        const auto parse = OTGrammar_getInterpretiveParse(me, *partialOutput, &matches);
        if (!parse)
            return Melder_error("(OTGrammar_Distributions_getFractionCorrect:) Not completed.");
        const OTGrammarTableau &tableau = me.tableaus[parse->tableau];
        // Whole outputs are compared, hidden structure included, so a winner that matches only the
        // partial output does not count.
        numberOfCorrect += tableau.candidates[OTGrammar_getWinner(me, parse->tableau)].output ==
                           tableau.candidates[parse->candidate].output;
    }
    return static_cast<double>(numberOfCorrect) / static_cast<double>(numberOfReplications);
}
