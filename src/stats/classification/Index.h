#pragma once

// `Index` assigns each of n elements a class number into a list of class labels; `StringsIndex` is the same for
// elements that are texts. An Index turns into a Permutation that groups its elements by class.

#include "annotation/strings/Strings.h"
#include "stats/classification/OrderedOfString.h"
#include "stats/classification/Permutation.h"

#include <string_view>

extern const ClassRecord classIndex, classStringsIndex;

/// Element i belongs to class classOfElement[i], whose label is item classOfElement[i] of `classes`.
struct Index : Data {
    THING_CLASS(Index)
    Owned<OrderedOfString> classes;  ///< the class labels; may be absent
    long numberOfElements = 0;
    Array<long> classOfElement;  ///< "classIndex" in files: [1..numberOfElements], each in 1..number of classes

    Index() = default;
    Index(const Index &other);
    Index &operator=(const Index &other);
    Index(Index &&) = default;
    Index &operator=(Index &&) = default;

    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        v.object("classes", classes);
        v.i4("numberOfElements", numberOfElements);
        v.vector("classIndex", classOfElement, 1, numberOfElements);
    }
    /// Refuses a negative count and class numbers outside 1..number of classes: files are not trusted as indices.
    bool isConsistent() const override;
    void info() const override;

    /// The number of class labels; 0 when there are none.
    long numberOfClasses() const { return classes ? classes->size() : 0; }
};

struct StringsIndex : Index {
    THING_CLASS(StringsIndex)
};

/// An Index of n elements of class 0 with an empty list of classes; fails for n < 0.
[[nodiscard]] Owned<Index> Index_create(long numberOfElements);
[[nodiscard]] Owned<StringsIndex> StringsIndex_create(long numberOfElements);
/// Elements from..to (0 meaning 1 and numberOfElements) with all classes; fails with "Index_extractPart: range should
/// be in interval [1,%ld]." for a range outside the elements or reversed.
[[nodiscard]] Owned<Index> Index_extractPart(const Index &me, long from, long to);
/// The first class whose label equals `label` (an absent label as empty); 0 when none does.
long StringsIndex_getClassIndex(const StringsIndex &me, std::string_view label);
/// The label of class `classNumber`, empty outside 1..number of classes.
const std::string &StringsIndex_getClassLabel(const StringsIndex &me, long classNumber);
/// A Permutation that puts the elements in blocks of one class each, the blocks in random order, the elements of a
/// block ascending or, with `permuteWithinClasses`, in random order.
[[nodiscard]] Owned<Permutation> Index_to_Permutation(const Index &me, bool permuteWithinClasses);
/// The label of every element's class, in element order.
[[nodiscard]] Owned<Strings> StringsIndex_to_Strings(const StringsIndex &me);
