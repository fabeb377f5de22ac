/*
 * Keeps a class number for each element of a list and turns these numbers into labels, parts or a
 * Permutation that groups the elements. A new Index has its elements but no classes; the caller
 * adds labels and class numbers, and isConsistent accepts the result once each number points into
 * the list. Class numbers count from 1. A 0 means no class: the label lookup answers it with an
 * empty text, and the grouping refuses it.
 */
#include "stats/classification/Index.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Sorting.h"

constinit const ClassRecord classIndex = ClassRecord::of<Index, Data>();
constinit const ClassRecord classStringsIndex = ClassRecord::of<StringsIndex, Index>();

Index::Index(const Index &other)
    : Data(other), classes(other.classes ? Data_copy(*other.classes) : nullptr),
      numberOfElements(other.numberOfElements), classOfElement(Array<long>::copyOf(other.classOfElement.view())) {
    // A constructor cannot return null, so a failed copy of the class list is reported by an
    // exception.
    if (other.classes && !classes)
        throw CopyFailure("Cannot copy the classes of the Index.");
}

Index &Index::operator=(const Index &other) {
    if (this != &other) {
        // The copy is completed before anything of this object changes; if it throws, the old
        // contents are still whole.
        Index copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool Index::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    if (numberOfElements < 0)
        return Melder_error("(Index:) Number of elements must be >= 0.");
    // With no classes the allowed range is empty, so an Index that has elements is then refused.
    const long numberOfClasses = this->numberOfClasses();
    for (long i = 1; i <= numberOfElements; i++)
        if (classOfElement[i] < 1 || classOfElement[i] > numberOfClasses)
            return Melder_error("(Index:) The class number of element {} should be in the range [1, {}].", i,
                                numberOfClasses);
    return true;
}

void Index::info() const {
    Data::info();
    Melder_info("Number of elements: {}", numberOfElements);
}

namespace {

template <class T>
Owned<T> create(long numberOfElements) {
    if (numberOfElements < 0)
        return Melder_error("(Index_create:) Number of elements must be >= 0.");
    auto me = Thing_new<T>();
    me->classes = OrderedOfString_create();
    me->numberOfElements = numberOfElements;
    if (!me->classOfElement.allocate(1, numberOfElements))
        return nullptr;
    return me;
}

}  // namespace

Owned<Index> Index_create(long numberOfElements) {
    return create<Index>(numberOfElements);
}

Owned<StringsIndex> StringsIndex_create(long numberOfElements) {
    return create<StringsIndex>(numberOfElements);
}

Owned<Index> Index_extractPart(const Index &me, long from, long to) {
    if (from == 0)
        from = 1;
    if (to == 0)
        to = me.numberOfElements;
    if (to < from || from < 1 || to > me.numberOfElements)
        return Melder_error("Index_extractPart: range should be in interval [1,{}].", me.numberOfElements);
    // Copying the whole Index keeps the complete class list, even classes that do not occur in the
    // part, so the class numbers stay valid without renumbering.
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    thee->numberOfElements = to - from + 1;
    if (!thee->classOfElement.allocate(1, thee->numberOfElements))
        return nullptr;
    // Reads from me, because the array in the copy has just been replaced. With from = 3 and to =
    // 5, elements 3, 4, 5 become 1, 2, 3.
    for (long i = 1; i <= thee->numberOfElements; i++)
        thee->classOfElement[i] = me.classOfElement[from + i - 1];
    return thee;
}

long StringsIndex_getClassIndex(const StringsIndex &me, std::string_view label) {
    for (long i = 1; i <= me.numberOfClasses(); i++)
        if (me.classes->text(i) == label)
            return i;
    return 0;
}

const std::string &StringsIndex_getClassLabel(const StringsIndex &me, long classNumber) {
    // The function returns a reference, so the empty text has to outlive the call.
    static const std::string empty;
    return classNumber >= 1 && classNumber <= me.numberOfClasses() ? me.classes->text(classNumber) : empty;
}

Owned<Permutation> Index_to_Permutation(const Index &me, bool permuteWithinClasses) {
    const long numberOfClasses = me.numberOfClasses();
    if (me.numberOfElements < 1 || numberOfClasses < 1)
        return Melder_error("Index_to_Permutation: the Index has no elements or no classes.");
    auto classOrder = Permutation_create(numberOfClasses);
    auto thee = Permutation_create(me.numberOfElements);
    if (!classOrder || !thee || !Permutation_permuteRandomly_inline(*classOrder, 0, 0))
        return nullptr;
    long position = 0;
    // Goes through all elements once per class, which leaves each block in ascending order.
    // Elements of classes 2, 1, 2 with the class order 2, 1 give the permutation 1, 3, 2.
    for (long k = 1; k <= numberOfClasses; k++) {
        const long klas = classOrder->p[k], first = position + 1;
        for (long i = 1; i <= me.numberOfElements; i++)
            if (me.classOfElement[i] == klas)
                thee->p[++position] = i;
        // The block just written is first..position. The test skips a class with no elements,
        // where position is first - 1, and one with a single element, which has nothing to
        // shuffle.
        if (permuteWithinClasses && position > first && !Permutation_permuteRandomly_inline(*thee, first, position))
            return nullptr;
    }
    if (position != me.numberOfElements)  // an element without a class, in an Index made but not yet filled
        return Melder_error("Index_to_Permutation: every element should have a class.");
    return thee;
}

Owned<Strings> StringsIndex_to_Strings(const StringsIndex &me) {
    auto thee = Strings_create(me.numberOfElements);
    if (!thee)
        return nullptr;
    // An element that still has class number 0 gets an empty text.
    for (long i = 1; i <= me.numberOfElements; i++)
        thee->strings[i] = StringsIndex_getClassLabel(me, me.classOfElement[i]);
    return thee;
}
