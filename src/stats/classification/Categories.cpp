/*
 * Keeps an ordered list of text labels and converts it to and from string lists, row labels and
 * other lists of strings. The items are SimpleString objects owned by the collection, numbered
 * from 1, and duplicates are allowed. Most conversions start from an empty Categories and append
 * copies, so the result shares nothing with its source. Sorting, drawing and the entropy work on
 * the list directly.
 */
#include "stats/classification/Categories.h"

#include "graphics/Text.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/num/Sorting.h"

#include <cmath>
#include <map>

constinit const ClassRecord classCategories = ClassRecord::of<Categories, OrderedOfString>();

void Categories::visitFields(FieldVisitor &v) {
    // Only the text form has its own layout here; any other form uses the inherited one.
    if (v.form() != FieldVisitor::Form::text) {
        OrderedOfString::visitFields(v);
        return;
    }
    Data::visitFields(v);  // NOLINT(bugprone-parent-virtual-call): the text body lists the items by hand, below
    // A local copy of the count is visited because, on reading, the file's number must drive the
    // loop while the collection is still empty.
    long size = this->size();
    v.i4("size", size);
    if (v.failed())
        return;
    if (v.isReading()) {
        if (size < 0) {
            Melder_error("(Categories::readAscii:) Size must not be negative.");
            v.fail();
            return;
        }
        // Without this, reading into a filled object would append to the old items.
        Collection_removeAllItems(*this);
    }
    for (long i = 1; i <= size && !v.failed(); i++) {
        v.beginGroup({"item", i}, FieldVisitor::Group::structElement);
        // The item joins the collection only once its string has been read, so a failure leaves no
        // half-read item behind.
        if (v.isReading()) {
            auto item = SimpleString_create({});
            v.s2("string", item->string);
            if (!v.failed())
                Collection_addItem(*this, std::move(item));
        } else {
            v.s2("string", at<SimpleString>(i).string);
        }
        v.endGroup();
    }
}

Owned<Categories> Categories_create() {
    return Thing_new<Categories>();
}

Owned<Categories> Categories_createWithSequentialNumbers(long n) {
    auto me = Categories_create();
    OrderedOfString_initWithSequentialNumbers(*me, n);
    return me;
}

Owned<Categories> OrderedOfString_to_Categories(const OrderedOfString &me) {
    auto thee = Categories_create();
    for (long i = 1; i <= me.size(); i++)
        Collection_addItem(*thee, Data_copy(me.at<SimpleString>(i)));
    return thee;
}

Owned<Categories> Categories_selectUniqueItems(const Categories &me) {
    auto unique = OrderedOfString_selectUniqueItems(me);
    if (!unique)
        return nullptr;
    return OrderedOfString_to_Categories(*unique);
}

void Categories_drawItem(const Categories &me, Graphics &g, long index, double x, double y) {
    if (index < 1 || index > me.size())
        return;
    Graphics_text(g, x, y, me.text(index));
}

// The pointers are released, sorted and handed back in their new order, so no item is copied.
// Between the two loops the collection owns none of them, and an early exit there would lose them.
void Categories_sort(Categories &me) {
    std::vector<Thing *> items;
    for (long i = 1; i <= me.size(); i++)
        items.push_back(me.item[i].release());
    ArrayView<Thing *> view(items.data(), static_cast<long>(items.size()));
    NUMsort_objects(view, [](const Thing *a, const Thing *b) {
        return SimpleString_compare(static_cast<const SimpleString &>(*a), static_cast<const SimpleString &>(*b));
    });
    for (long i = 1; i <= me.size(); i++)
        me.item[i].reset(items[static_cast<size_t>(i - 1)]);
}

double Categories_getEntropy(const Categories &me) {
    if (me.size() == 0)
        return 0.0;
    std::map<std::string, long> counts;
    for (long i = 1; i <= me.size(); i++)
        counts[me.text(i)]++;
    double entropy = 0.0;
    // Each text in the map was counted at least once, so p is above 0 and its logarithm finite.
    // The labels a, a, b, b give p = 0.5 twice and an entropy of 1; a single repeated label gives
    // 0.
    for (const auto &[text, count] : counts) {
        const double p = static_cast<double>(count) / static_cast<double>(me.size());
        entropy -= p * std::log(p) * 1.4426950408889634;
    }
    return entropy;
}

Owned<Strings> Categories_to_Strings(const Categories &me) {
    if (me.size() == 0)
        return nullptr;
    auto thee = Strings_create(me.size());
    for (long i = 1; i <= me.size(); i++)
        thee->strings[i] = me.text(i);
    return thee;
}

Owned<Categories> Strings_to_Categories(const Strings &me) {
    if (me.numberOfStrings < 1)
        return nullptr;
    auto thee = Categories_create();
    // A missing string becomes an empty item instead of being skipped, so item i still matches
    // string i.
    for (long i = 1; i <= me.numberOfStrings; i++)
        Collection_addItem(*thee, SimpleString_create(me.strings[i].value_or(std::string())));
    return thee;
}

Owned<Categories> TableOfReal_to_CategoriesRow(const TableOfReal &me) {
    auto thee = Categories_create();
    // Rows without a label are skipped, so item numbers can differ from row numbers: labels a,
    // none, b make b item 2.
    for (long row = 1; row <= me.numberOfRows; row++)
        if (me.rowLabels[row] && !me.rowLabels[row]->empty())
            OrderedOfString_append(*thee, me.rowLabels[row]);
    return thee;
}
