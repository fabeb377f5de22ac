/*
 * Handles two kinds of text lists with positions from 1: OrderedOfString, whose items are objects,
 * and Strings, whose texts lie in an array. Searching, counting and joining read items through
 * text(), which gives an empty text for an absent one, so they need no test for absence.
 * Reordering goes through a Permutation, in which entry i names the source position of result i.
 * Functions that return a list build a new one; appending, numbering and Strings_setString change
 * the list they are given.
 */
#include "stats/classification/OrderedOfString.h"

#include "stats/classification/Permutation.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/num/Sorting.h"
#include "sys/text/NUMstrings.h"

#include <set>
#include <string>

constinit const ClassRecord classOrderedOfString = ClassRecord::of<OrderedOfString, Ordered>();

namespace {

// Has to live as long as the program, because text() hands out references to it.
const std::string noText;

std::string_view textOf(const SimpleString &item) {
    return item.string ? std::string_view(*item.string) : std::string_view();
}

}  // namespace

const std::string &OrderedOfString::text(long position) const {
    const OptionalText &string = at<SimpleString>(position).string;
    return string ? *string : noText;
}

void OrderedOfString::info() const {
    // The set keeps each text once; absent and empty items fall together as one category.
    std::set<std::string> distinct;
    for (long i = 1; i <= size(); i++)
        distinct.insert(text(i));
    Melder_information("{} strings.\n{} unique categories.", size(), static_cast<long>(distinct.size()));
}

int SimpleString_compare(const SimpleString &me, const SimpleString &thee) {
    // The standard fixes only the sign of compare, so the result is reduced to -1, 0 or 1. An
    // absent text compares equal to an empty one.
    const int comparison = textOf(me).compare(textOf(thee));
    return comparison < 0 ? -1 : comparison > 0 ? 1 : 0;
}

Owned<OrderedOfString> OrderedOfString_create() {
    return Thing_new<OrderedOfString>();
}

// An absent text adds no item, so later texts move up one position; an empty text that is present
// does add one.
void OrderedOfString_append(OrderedOfString &me, const OptionalText &text) {
    if (text)
        Collection_addItem(me, SimpleString_create(*text));
}

void OrderedOfString_initWithSequentialNumbers(OrderedOfString &me, long n) {
    Collection_removeAllItems(me);
    for (long i = 1; i <= n; i++)
        OrderedOfString_append(me, Melder_format("{}", i));
}

long OrderedOfString_indexOfItem_c(const OrderedOfString &me, std::string_view text) {
    for (long i = 1; i <= me.size(); i++)
        if (me.text(i) == text)
            return i;
    return 0;
}

long OrderedOfString_isSubsetOf(const OrderedOfString &me, const OrderedOfString &thee,
                                std::vector<long> *translation) {
    if (translation)
        translation->assign(static_cast<size_t>(me.size()), 0);
    long found = 0;
    for (long i = 1; i <= me.size(); i++) {
        const long j = OrderedOfString_indexOfItem_c(thee, me.text(i));
        if (j == 0)
            continue;
        found++;
        // The vector is indexed from 0 but holds positions from 1, which leaves 0 free to mean
        // "not found".
        if (translation)
            (*translation)[static_cast<size_t>(i - 1)] = j;
    }
    return found;
}

Owned<OrderedOfString> OrderedOfString_selectUniqueItems(const OrderedOfString &me) {
    // The set both removes duplicates and sorts by bytes: b, a, b becomes a, b. An absent item
    // comes out as an empty one.
    std::set<std::string> distinct;
    for (long i = 1; i <= me.size(); i++)
        distinct.insert(me.text(i));
    auto thee = OrderedOfString_create();
    for (const std::string &text : distinct)
        OrderedOfString_append(*thee, text);
    return thee;
}

Owned<OrderedOfString> OrderedOfString_joinItems(const OrderedOfString &me, const OrderedOfString &thee) {
    if (me.size() != thee.size())
        return nullptr;
    // Starting from a copy keeps my class and the other properties of the list; only the texts are
    // then replaced, "a" and "b" giving "ab".
    auto him = Data_copy(me);
    for (long i = 1; i <= me.size(); i++) {
        SimpleString &item = him->at<SimpleString>(i);
        item.string = me.text(i) + thee.text(i);
    }
    return him;
}

long OrderedOfString_getNumberOfDifferences(const OrderedOfString &me, const OrderedOfString &thee) {
    // -1 cannot be a count, so callers can tell unequal sizes from lists without differences.
    if (me.size() != thee.size())
        return -1;
    long count = 0;
    for (long i = 1; i <= me.size(); i++)
        if (me.text(i) != thee.text(i))
            count++;
    return count;
}

double OrderedOfString_getFractionDifferent(const OrderedOfString &me, const OrderedOfString &thee) {
    const long count = OrderedOfString_getNumberOfDifferences(me, thee);
    if (count < 0)
        return NUMundefined;
    // Two empty lists differ in nothing, and testing for them avoids 0 / 0. One difference in four
    // items gives 0.25.
    return me.size() == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(me.size());
}

bool OrderedOfString_difference(const OrderedOfString &me, const OrderedOfString &thee, long &numberOfDifferences,
                                double &fraction) {
    // Both results are set before the size check, so a failing call leaves 0 differences and a
    // fraction of 1.
    numberOfDifferences = 0;
    fraction = 1.0;
    if (me.size() != thee.size())
        return Melder_error("OrderedOfString_difference: the number of items differ");
    numberOfDifferences = OrderedOfString_getNumberOfDifferences(me, thee);
    fraction = me.size() == 0 ? 0.0 : static_cast<double>(numberOfDifferences) / static_cast<double>(me.size());
    return true;
}

Owned<OrderedOfString> OrderedOfString_and_Permutation_permuteItems(const OrderedOfString &me,
                                                                    const Permutation &permutation) {
    if (me.size() != permutation.numberOfElements)
        return Melder_error("The number of elements are not equal.");
    auto thee = Data_copy(me);  // of my class: a permuted Categories stays one
    // Entry j of the permutation says which of my items comes to position j: a, b, c with 3, 1, 2
    // becomes c, a, b. Each item is copied anew from me, since the copy's own items are being
    // overwritten on the way.
    for (long j = 1; j <= me.size(); j++)
        thee->item[j] = Data_copy(me.at<SimpleString>(permutation.p[j]));
    return thee;
}

Owned<OrderedOfString> OrderedOfString_permuteItemsRandomly(const OrderedOfString &me) {
    // An empty list has nothing to shuffle and is copied without making a Permutation.
    if (me.size() == 0)
        return Data_copy(me);
    auto permutation = Permutation_create(me.size());
    if (!permutation || !Permutation_permuteRandomly_inline(*permutation, 0, 0))
        return nullptr;
    return OrderedOfString_and_Permutation_permuteItems(me, *permutation);
}

// Strings

Owned<Strings> Strings_extractPart(const Strings &me, long from, long to) {
    // Together the three tests put both ends inside the list and leave at least one text to copy.
    if (from < 1 || to > me.numberOfStrings || from > to)
        return Melder_error("Strings_extractPart: begin and end must be in interval [1, {}].", me.numberOfStrings);
    auto thee = Strings_create(to - from + 1);
    for (long i = from; i <= to; i++)
        thee->strings[i - from + 1] = me.strings[i];
    return thee;
}

bool Strings_setString(Strings &me, const OptionalText &text, long index) {
    if (index < 1 || index > me.numberOfStrings)
        return Melder_error("Strings_setString: index must be in range [1, {}].", me.numberOfStrings);
    // An absent text is accepted and leaves the position without a text; the number of strings
    // does not change.
    me.strings[index] = text;
    return true;
}

Owned<Strings> Strings_append(Borrowed<const Strings> list) {
    // The total is needed first, because the result is created at its full size; k then runs on
    // across the lists, so 2 and 3 texts fill positions 1 to 5.
    long total = 0;
    for (const Strings *strings : list)
        total += strings->numberOfStrings;
    auto thee = Strings_create(total);
    long k = 0;
    for (const Strings *strings : list)
        for (long i = 1; i <= strings->numberOfStrings; i++)
            thee->strings[++k] = strings->strings[i];
    return thee;
}

Owned<Strings> Strings_change(const Strings &me, std::string_view search, std::string_view replace,
                              long maximumNumberOfReplaces, long &numberOfMatches, long &numberOfStringMatches,
                              bool isRegexp) {
    auto changed = NUMstrings_replace(me.strings.view(), search, replace, maximumNumberOfReplaces, numberOfMatches,
                                      numberOfStringMatches, isRegexp);
    if (!changed)
        return nullptr;
    // The size stays the same because texts are changed and never dropped; the changed array then
    // takes the place of the one just created.
    auto thee = Strings_create(me.numberOfStrings);
    thee->strings = std::move(*changed);
    return thee;
}

Owned<Permutation> Strings_to_Permutation(const Strings &me, bool sort) {
    auto thee = Permutation_create(me.numberOfStrings);
    if (!thee)
        return nullptr;
    // Only the permutation is written, and the texts stay where they are. Without sorting, the
    // Permutation is returned as it was created.
    if (sort)
        NUMindexSort_str(me.strings.view(), thee->p.view());
    return thee;
}

Owned<Strings> Strings_and_Permutation_permuteStrings(const Strings &me, const Permutation &permutation) {
    if (me.numberOfStrings != permutation.numberOfElements)
        return Melder_error("Strings_and_Permutation_permuteStrings: The number of strings and the number of "
                            "elements in the Permutation must be equal.");
    auto thee = Strings_create(me.numberOfStrings);
    // Takes text p[i] for position i, the same direction as for OrderedOfString: x, y, z with 2,
    // 3, 1 becomes y, z, x.
    for (long i = 1; i <= me.numberOfStrings; i++)
        thee->strings[i] = me.strings[permutation.p[i]];
    return thee;
}
