/*
 * Stores a list of weighted text pairs, draws pairs from it at random, and scores how often a
 * learner would give the right output. Both drawing functions put the weights into one
 * WeightedDraw, check its total, and use the drawn number directly as an index into the pairs. The
 * scoring functions divide each weight by the total, sort the pair numbers by input, and add up
 * one contribution for each run of equal inputs. The pairs themselves are never reordered: sorting
 * works on a separate list of numbers.
 */
#include "annotation/stats/PairDistribution.h"

#include "annotation/stats/WeightedDraw.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

constinit const ClassRecord classPairDistribution = ClassRecord::of<PairDistribution, Data>();

void PairDistribution::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    long size = pairs.size();
    // The same call stores the count when writing and replaces `size` when reading, so nothing may
    // rely on `size` before the failure test below.
    v.i4("pairs: size", size);
    if (v.failed())
        return;
    if (v.isReading()) {
        if (size < 0) {
            Melder_error("A PairDistribution cannot have {} pairs.", size);
            return v.fail();
        }
        // Old pairs are dropped first, because the loop appends; otherwise reading into a filled
        // object would add to its list.
        pairs = Array<PairProbability>();
        // Testing for failure at each step ends the loop early when the data run out before the
        // announced count is reached.
        for (long i = 1; i <= size && !v.failed(); i++) {
            PairProbability pair;
            v.beginGroup({"pairs", i}, FieldVisitor::Group::structElement);
            pair.visitFields(v);
            v.endGroup();
            pairs.append(std::move(pair));
        }
        return;
    }
    for (long i = 1; i <= size && !v.failed(); i++) {
        v.beginGroup({"pairs", i}, FieldVisitor::Group::structElement);
        pairs[i].visitFields(v);
        v.endGroup();
    }
}

Owned<PairDistribution> PairDistribution_create() {
    return Thing_new<PairDistribution>();
}

void PairDistribution_add(PairDistribution &me, const OptionalText &input, const OptionalText &output, double weight) {
    me.pairs.append({input, output, weight});
}

namespace {

/// The weights of the pairs for a batch of draws.
WeightedDraw pairDraw(const PairDistribution &me) {
    // Weights are added in list order, without skipping any, so that the number drawn is also the
    // pair's index.
    WeightedDraw draw;
    for (const PairProbability &pair : me.pairs)
        draw.add(pair.weight);
    return draw;
}

bool checkTotal(const WeightedDraw &drawer) {
    // The negated comparison also rejects an undefined total, for which `total > 0.0` is false; an
    // infinite total needs the second test.
    if (!(drawer.total() > 0.0) || !std::isfinite(drawer.total()))
        return Melder_error("Sum of weights not positive.");
    return true;
}

// Returns a view into the pair's own text, so it must not outlive that text. An absent text and an
// empty one become equal here.
std::string_view textOf(const OptionalText &text) {
    return text ? std::string_view(*text) : std::string_view();
}

/// The pair numbers sorted by input, byte by byte (unsigned).
std::vector<long> sortedByInput(const PairDistribution &me) {
    std::vector<long> order(static_cast<size_t>(me.pairs.size()));
    for (size_t i = 0; i < order.size(); i++)
        order[i] = static_cast<long>(i) + 1;
    // Sorts the numbers, not the pairs. Stability keeps pairs with equal inputs in list order.
    std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
        const std::string_view x = textOf(me.pairs[a].string1), y = textOf(me.pairs[b].string1);
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
            return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
        });
    });
    return order;
}

double totalWeight(const PairDistribution &me) {
    double total = 0.0;
    for (const PairProbability &pair : me.pairs)
        total += pair.weight;
    return total;
}

/// Calls `perGroup(first, last)` for each run of equal inputs in the sorted order.
template <class F>
void forEachInput(const PairDistribution &me, const std::vector<long> &order, F perGroup) {
    // `first` and `last` are inclusive, 0-based positions in `order`, not pair numbers. The order
    // has to be sorted, or one input would be split over several runs. Inputs b, a, a give the
    // order 2, 3, 1 and the calls (0, 1) and (2, 2).
    for (size_t first = 0; first < order.size();) {
        size_t last = first;
        while (last + 1 < order.size() &&
               textOf(me.pairs[order[last + 1]].string1) == textOf(me.pairs[order[first]].string1))
            last++;
        perGroup(first, last);
        first = last + 1;
    }
}

// Say input x has weights 3 and 1 and input y has weight 4, so the total is 8. Always choosing the
// best output scores 3/8 + 4/8 = 0.875. Probability matching scores (9/64 + 1/64) / (4/8) +
// (16/64) / (4/8) = 0.8125.
double fractionCorrect(const PairDistribution &me, bool probabilityMatching) {
    const double total = totalWeight(me);
    // An empty list ends here too, which prevents a division by zero below.
    if (total == 0.0) {
        Melder_error("Total is zero.");
        Melder_flushError("(PairDistribution_getFractionCorrect:) Not computed.");
        return NUMundefined;
    }
    const std::vector<long> order = sortedByInput(me);
    double result = 0.0;
    forEachInput(me, order, [&](size_t first, size_t last) {
        double largest = -std::numeric_limits<double>::infinity(), sum = 0.0, sumOfSquares = 0.0;
        for (size_t i = first; i <= last; i++) {
            const double p = me.pairs[order[i]].weight / total;
            largest = std::max(largest, p);
            sum += p;
            sumOfSquares += p * p;
        }
        if (!probabilityMatching)
            result += largest;
        else if (sum != 0.0)  // a group whose weights are all 0 adds nothing
            result += sumOfSquares / sum;
    });
    return result;
}

}  // namespace

std::optional<long> PairDistribution_peekPair(const PairDistribution &me) {
    if (me.pairs.empty())
        return Melder_error("No candidates.\n(PairDistribution_peekPair:) Not performed.");
    const WeightedDraw drawer = pairDraw(me);
    if (!checkTotal(drawer))
        return Melder_error("(PairDistribution_peekPair:) Not performed.");
    // One draw gives a 1-based pair number; its texts are checked only now, so a pair without
    // texts does no harm until it is drawn.
    const long pair = drawer.draw();
    if (!me.pairs[pair].string1 || !me.pairs[pair].string2)
        return Melder_error("No string in probability pair {}.\n(PairDistribution_peekPair:) Not performed.", pair);
    return pair;
}

std::optional<std::pair<Owned<Strings>, Owned<Strings>>> PairDistribution_to_Stringses(const PairDistribution &me,
                                                                                       long numberOfStrings) {
    // Adds the closing line to the error already reported and yields the empty result, so each
    // failing path reports its own cause first.
    auto fail = [] { return Melder_error("(PairDistribution_to_Stringses:) Not performed."); };
    if (me.pairs.empty()) {
        Melder_error("No candidates.");
        return fail();
    }
    if (numberOfStrings < 1) {
        Melder_error("Number of generated string pairs should be positive.");
        return fail();
    }
    const WeightedDraw drawer = pairDraw(me);
    if (!checkTotal(drawer))
        return fail();
    auto inputs = Strings_create(numberOfStrings), outputs = Strings_create(numberOfStrings);
    for (long k = 1; k <= numberOfStrings; k++) {
        // Both texts come from a single draw, so input k and output k belong together. Draws leave
        // the weights alone, so the same pair can come up repeatedly.
        const long pair = drawer.draw();
        if (!me.pairs[pair].string1 || !me.pairs[pair].string2) {
            Melder_error("No string in probability pair {}.", pair);
            return fail();
        }
        inputs->strings[k] = me.pairs[pair].string1;
        outputs->strings[k] = me.pairs[pair].string2;
    }
    return std::pair(std::move(inputs), std::move(outputs));
}

double PairDistribution_getFractionCorrect_maximumLikelihood(const PairDistribution &me) {
    return fractionCorrect(me, false);
}

double PairDistribution_getFractionCorrect_probabilityMatching(const PairDistribution &me) {
    return fractionCorrect(me, true);
}

double PairDistribution_Distributions_getFractionCorrect(const PairDistribution &me, const Distributions &dist,
                                                         long column) {
    // A column outside the table gives undefined without any message, unlike a zero total.
    if (column < 1 || column > dist.numberOfColumns)
        return NUMundefined;
    const double total = totalWeight(me);
    if (total == 0.0) {
        Melder_error("Total is zero.");
        Melder_flushError("(PairDistribution_Distributions_getFractionCorrect:) Not computed.");
        return NUMundefined;
    }
    const std::vector<long> order = sortedByInput(me);
    double result = 0.0;
    forEachInput(me, order, [&](size_t first, size_t last) {
        // The separator is part of the prefix, so input "a" does not also match rows of input
        // "ab". The text holds a single backslash.
        const std::string prefix = std::string(textOf(me.pairs[order[first]].string1)) + " \\-> ";
        double a = 0.0, b = 0.0;
        for (size_t i = first; i <= last; i++) {
            const PairProbability &pair = me.pairs[order[i]];
            const std::string label = prefix + std::string(textOf(pair.string2));
            for (long row = 1; row <= dist.numberOfRows; row++)
                if (textOf(dist.rowLabels[row]) == label) {
                    // Only the first row with this label counts, because of the `break`. A pair
                    // without a matching row adds nothing to `a`.
                    a += pair.weight / total * dist.data[row][column];
                    break;
                }
        }
        // `b` also includes outputs that do not occur among the pairs, so the column need not be
        // normalized for each input. With pair weights 3 and 1 and row values 30 and 10, `a` =
        // 0.75 x 30 + 0.25 x 10 = 25 and `b` = 40, which adds 0.625.
        for (long row = 1; row <= dist.numberOfRows; row++)
            if (textOf(dist.rowLabels[row]).starts_with(prefix))
                b += dist.data[row][column];
        if (b != 0.0)
            result += a / b;
    });
    return result;
}
