#pragma once

// `Distributions`, a TableOfReal read column by column: each column is a frequency (or probability) distribution
// over the rows, each row label names an outcome.

#include "annotation/stats/Transition.h"
#include "annotation/strings/Strings.h"
#include "annotation/table/TableOfReal.h"
#include "sys/Collection.h"

extern const ClassRecord classDistributions;

struct Distributions : TableOfReal {
    THING_CLASS(Distributions)
    /// Replaces the Info text by the numbers of distributions (columns) and values (rows).
    void info() const override;
};

[[nodiscard]] Owned<Distributions> Distributions_create(long numberOfRows, long numberOfColumns);
/// The label of a row drawn at random with a probability proportional to its value in the column. Fails with
/// "No column %ld.", "No candidates.", "Column total not positive." (also for an undefined total) or "No string in
/// row %ld.".
[[nodiscard]] std::optional<std::string> Distributions_peek(const Distributions &me, long column);
/// The value of the last row with this label divided by the column total; 0 when no row has it; undefined for a
/// column outside the table or a total that is not positive.
double Distributions_getProbability(const Distributions &me, std::string_view string, long column);
/// The mean over rows of the absolute difference in a column; undefined for a column outside either table or
/// different numbers of rows.
double Distributions_getMeanAbsoluteDifference(const Distributions &me, const Distributions &thee, long column);
/// All rows of all tables, sorted by label, with the rows of equal labels summed.
[[nodiscard]] Owned<Distributions> Distributions_addMany(Borrowed<const Distributions> distributions);
/// `numberOfStrings` labels drawn with `Distributions_peek`.
[[nodiscard]] Owned<Strings> Distributions_to_Strings(const Distributions &me, long column, long numberOfStrings);
/// Every label as often as its whole, non-negative value says, in random order.
[[nodiscard]] Owned<Strings> Distributions_to_Strings_exact(const Distributions &me, long column);
/// One row for each distinct text, counting its occurrences; rows sorted by label.
[[nodiscard]] Owned<Distributions> Strings_to_Distributions(const Strings &strings);
/// The Markov chain between the distributions (columns) of `underlying`: from state i to a state k (adjacent in
/// `adjacency`, when given) for each form that does not occur in state i (and, with `greedy`, occurs in state k),
/// with the probability of the form (in column `environment` of `surface`, or of `underlying`) shared among the
/// adjacent states; the diagonal makes each row sum to 1 where it can.
[[nodiscard]] Owned<Transition> Distributions_to_Transition(const Distributions &underlying,
                                                            const Distributions *surface, long environment,
                                                            const Transition *adjacency, bool greedy);
/// The distributions moved one step through the transition matrix.
[[nodiscard]] Owned<Distributions> Distributions_Transition_map(const Distributions &me, const Transition &map);
/// One distribution: the mean of each column of the transition matrix.
[[nodiscard]] Owned<Distributions> Transition_to_Distributions_conflate(const Transition &me);
