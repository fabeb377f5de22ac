#pragma once

// `PairDistribution`, a weighted list of pairs of an input and an output text (an underlying form and its surface
// form), from which learners draw pairs at random in proportion to the weights.

#include "annotation/stats/Distributions.h"
#include "annotation/strings/Strings.h"

#include <utility>

extern const ClassRecord classPairDistribution;

struct PairProbability {
    OptionalText string1, string2;  ///< the input and the output
    double weight = 0.0;

    void visitFields(FieldVisitor &v) {
        v.s2("string1", string1);
        v.s2("string2", string2);
        v.r8("weight", weight);
    }
    bool operator==(const PairProbability &) const = default;
};

struct PairDistribution : Data {
    THING_CLASS(PairDistribution)
    Array<PairProbability> pairs;

    /// The number of pairs ("pairs: size"), then each pair.
    void visitFields(FieldVisitor &v) override;
};

Owned<PairDistribution> PairDistribution_create();
void PairDistribution_add(PairDistribution &me, const OptionalText &input, const OptionalText &output, double weight);
/// The number (1-based) of a pair drawn in proportion to the weights. Fails with "No candidates.", "Sum of weights
/// not positive." (also for an undefined sum) or "No string in probability pair %ld.".
[[nodiscard]] std::optional<long> PairDistribution_peekPair(const PairDistribution &me);
/// The inputs and the outputs of n drawn pairs.
[[nodiscard]] std::optional<std::pair<Owned<Strings>, Owned<Strings>>>
PairDistribution_to_Stringses(const PairDistribution &me, long numberOfStrings);
/// The fraction of outputs that a learner gets right who always gives the most probable output for each input, or
/// who gives outputs in proportion to their probabilities. Undefined (after showing "Total is zero.") for a total of
/// 0; an input whose weights are all 0 adds nothing; an absent text counts as empty.
double PairDistribution_getFractionCorrect_maximumLikelihood(const PairDistribution &me);
double PairDistribution_getFractionCorrect_probabilityMatching(const PairDistribution &me);
/// The fraction correct of the outputs in a column of a Distributions whose rows are labelled "input \-> output".
double PairDistribution_Distributions_getFractionCorrect(const PairDistribution &me, const Distributions &dist,
                                                         long column);
