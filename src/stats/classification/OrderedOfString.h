#pragma once

// Lists of labels: `OrderedOfString`, an ordered collection of `SimpleString` items (the base of `Categories`), and
// the operations on it and on `Strings` that classification and the label commands rely on: finding, comparing,
// de-duplicating, joining and permuting labels.

#include "annotation/strings/Strings.h"
#include "sys/Collection.h"

#include <optional>
#include <string_view>
#include <vector>

extern const ClassRecord classOrderedOfString;

struct Permutation;

/// Items are `SimpleString`s, kept in the order in which they came.
struct OrderedOfString : Ordered {
    THING_CLASS(OrderedOfString)
    OrderedOfString() : Ordered(&classSimpleString) {}

    /// Replaces the Info text by the number of strings and the number of distinct texts.
    void info() const override;

    /// The text of item `position` (1..size()); an absent text as empty.
    const std::string &text(long position) const;
};

/// Byte-wise comparison of the two texts (an absent text as empty): negative, 0 or positive.
int SimpleString_compare(const SimpleString &me, const SimpleString &thee);

Owned<OrderedOfString> OrderedOfString_create();
/// Appends a new item that holds a copy of the text; an absent text appends nothing.
void OrderedOfString_append(OrderedOfString &me, const OptionalText &text);
/// Removes all items, then appends "1", "2", .., "n".
void OrderedOfString_initWithSequentialNumbers(OrderedOfString &me, long n);
/// The position of the first item with this text, 0 if there is none.
long OrderedOfString_indexOfItem_c(const OrderedOfString &me, std::string_view text);
/// The number of my items that occur in thee; `translation` (when given) gets, for each of my items, the position of
/// the first equal item of thee, or 0.
long OrderedOfString_isSubsetOf(const OrderedOfString &me, const OrderedOfString &thee, std::vector<long> *translation);
/// Every distinct text once, in ascending byte order.
[[nodiscard]] Owned<OrderedOfString> OrderedOfString_selectUniqueItems(const OrderedOfString &me);
/// For lists of equal size a copy of me with the text of thy item at the same position appended to each item; null
/// without a message for unequal sizes.
[[nodiscard]] Owned<OrderedOfString> OrderedOfString_joinItems(const OrderedOfString &me, const OrderedOfString &thee);
/// The number of positions whose texts differ; -1 for unequal sizes.
long OrderedOfString_getNumberOfDifferences(const OrderedOfString &me, const OrderedOfString &thee);
/// The number of differences divided by the size; 0 for empty lists, undefined for unequal sizes.
double OrderedOfString_getFractionDifferent(const OrderedOfString &me, const OrderedOfString &thee);
/// The number and fraction of differences; fails with "OrderedOfString_difference: the number of items differ" for
/// unequal sizes.
[[nodiscard]] bool OrderedOfString_difference(const OrderedOfString &me, const OrderedOfString &thee,
                                              long &numberOfDifferences, double &fraction);
/// A copy of me whose item j is my item p[j]; fails with "The number of elements are not equal.".
[[nodiscard]] Owned<OrderedOfString> OrderedOfString_and_Permutation_permuteItems(const OrderedOfString &me,
                                                                                  const Permutation &permutation);
/// A copy of me with the items in a uniformly random order.
[[nodiscard]] Owned<OrderedOfString> OrderedOfString_permuteItemsRandomly(const OrderedOfString &me);

// Strings

/// Texts from..to, from >= 1, to <= numberOfStrings, from <= to; else "Strings_extractPart: begin and end must be in
/// interval [1, %ld].".
[[nodiscard]] Owned<Strings> Strings_extractPart(const Strings &me, long from, long to);
/// Fails with "Strings_setString: index must be in range [1, %ld].".
[[nodiscard]] bool Strings_setString(Strings &me, const OptionalText &text, long index);
/// All texts of all lists, in order.
[[nodiscard]] Owned<Strings> Strings_append(Borrowed<const Strings> list);
/// A copy in which each text has at most `maximumNumberOfReplaces` replacements (0 or less: all) of `search` (a
/// regular expression when `isRegexp`) by `replace`; the counts of all matches and of texts with a match.
[[nodiscard]] Owned<Strings> Strings_change(const Strings &me, std::string_view search, std::string_view replace,
                                            long maximumNumberOfReplaces, long &numberOfMatches,
                                            long &numberOfStringMatches, bool isRegexp);
/// The identity of numberOfStrings, or with `sort` the order that lists the texts ascending (absent first).
[[nodiscard]] Owned<Permutation> Strings_to_Permutation(const Strings &me, bool sort);
/// Text i of the result is text p[i]; fails when the sizes differ.
[[nodiscard]] Owned<Strings> Strings_and_Permutation_permuteStrings(const Strings &me, const Permutation &permutation);
