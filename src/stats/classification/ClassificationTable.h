#pragma once

// `ClassificationTable`: per-class scores of classified items, one row per item (its label, when set, is the item's
// true class), one column per class (labelled with the class name).

#include "annotation/strings/Strings.h"
#include "annotation/table/TableOfReal.h"
#include "stats/classification/Categories.h"

extern const ClassRecord classClassificationTable;

struct ClassificationTable : TableOfReal {
    THING_CLASS(ClassificationTable)
};

[[nodiscard]] Owned<ClassificationTable> ClassificationTable_create(long numberOfRows, long numberOfColumns);
/// The label of every row's winning column (an absent label adds no item).
[[nodiscard]] Owned<Categories> ClassificationTable_to_Categories(const ClassificationTable &me);
/// Text i is the label of row i's winning column, absent when that column has none.
[[nodiscard]] Owned<Strings> ClassificationTable_to_Strings(const ClassificationTable &me);
