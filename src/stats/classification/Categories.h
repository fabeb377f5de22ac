#pragma once

// `Categories`, an ordered list of labels, one per pattern or per classified item: the stimuli and responses of a
// listening experiment, the classes that a discriminant analysis or a network learns.

#include "annotation/table/TableOfReal.h"
#include "graphics/Graphics.h"
#include "stats/classification/OrderedOfString.h"

extern const ClassRecord classCategories;

/// Items are `SimpleString`s. The text form is the number of items labelled "size", then each item's text under the
/// heading "item [i]:"; the binary form is that of every collection.
struct Categories : OrderedOfString {
    THING_CLASS(Categories)
    void visitFields(FieldVisitor &v) override;
};

Owned<Categories> Categories_create();
/// The items "1", "2", .., "n".
Owned<Categories> Categories_createWithSequentialNumbers(long n);
/// Every distinct label once, in ascending byte order.
[[nodiscard]] Owned<Categories> Categories_selectUniqueItems(const Categories &me);
/// A Categories with copies of all items of any list of labels.
[[nodiscard]] Owned<Categories> OrderedOfString_to_Categories(const OrderedOfString &me);
/// The text of item `index` at world coordinates (x, y); nothing for an index outside 1..size.
void Categories_drawItem(const Categories &me, Graphics &g, long index, double x, double y);
/// Sorts the items by their texts, byte-wise ascending, in place (equal labels in no particular order).
void Categories_sort(Categories &me);
/// The entropy of the label distribution, in bits; 0 for an empty list.
double Categories_getEntropy(const Categories &me);
/// A Strings of the labels; null without a message for an empty Categories.
[[nodiscard]] Owned<Strings> Categories_to_Strings(const Categories &me);
/// A Categories of the texts in order; null without a message for a Strings without texts. An absent text is taken
/// as empty, so that the positions stay those of the Strings.
[[nodiscard]] Owned<Categories> Strings_to_Categories(const Strings &me);
/// The row labels in row order; rows whose label is absent or empty are skipped.
[[nodiscard]] Owned<Categories> TableOfReal_to_CategoriesRow(const TableOfReal &me);
