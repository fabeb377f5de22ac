/*
 * Keeps owned items in a one-based array and decides where a new item goes. Adding asks the
 * virtual insertPosition for an index, where 0 means the item is refused, and then stores the item
 * there; the sorted kinds derive that index from compare by bisection, so their items must stay in
 * ascending order. Reading restores items through visitFields, which turns to the older text or
 * binary layouts when the reader's version is negative. Copying and joining make new items, while
 * detaching, undangling and shrinking only move or give up ownership.
 */
#include "sys/Collection.h"

#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/oo/BinaryReader.h"
#include "sys/oo/TextReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

// The records are constant-initialised, so they are ready before any initialiser that runs at
// program start, whatever the order of the source files.
constinit const ClassRecord classCollection = ClassRecord::of<Collection, Data>();
constinit const ClassRecord classOrdered = ClassRecord::of<Ordered, Collection>();
constinit const ClassRecord classSorted = ClassRecord::of<Sorted, Collection>();
constinit const ClassRecord classSortedSet = ClassRecord::of<SortedSet, Sorted>();
constinit const ClassRecord classSortedSetOfDouble = ClassRecord::of<SortedSetOfDouble, SortedSet>();
constinit const ClassRecord classSortedSetOfString = ClassRecord::of<SortedSetOfString, SortedSet>();

namespace {

constexpr long defaultCapacity = 10;
constexpr size_t longestSizeLine = 199;  // characters of the line that holds the size in older text files

// The message goes through "{}" because it may contain text from the file, whose braces must not
// be taken for placeholders. Callers return right after this.
void failWith(FieldVisitor &reader, const std::string &message) {
    Melder_error("{}", message);
    reader.fail();
}

/// An item created from the class name in an older file; null after a message if it cannot be read in this form.
Data *newOlderItem(Collection &me, FieldVisitor &reader, const std::string &className, const char *function) {
    long version = 0;
    Owned<Thing> item = Thing_newFromClassName(className, version);
    if (!item) {
        reader.fail();
        return nullptr;
    }
    // Text and binary reading are separate abilities of a class, so the check depends on the form
    // of the reader. It also makes the cast to Data below valid.
    const bool text = reader.form() == FieldVisitor::Form::text;
    if (!Thing_member(*item, classData) ||
        !(text ? item->classRecord().options.text : item->classRecord().options.binary)) {
        failWith(reader, Melder_format("{}: cannot read item of class {}.", function, Thing_className(*item)));
        return nullptr;
    }
    // Binary items are read at the version that came with their class name. Text items keep -1, so
    // a collection nested in a text file is read in the older form too.
    reader.setVersion(text ? -1 : version);
    Data &data = static_cast<Data &>(*item);
    // Appends directly instead of asking insertPosition, so the items keep the order of the file.
    // The item is owned by the collection before its fields are read; `data` stays valid because
    // only the pointer moves.
    me.item.append(std::move(item));
    return &data;
}

/// Reads an item's fields, and leaves the reader at the collection's layout version.
void readOlderFields(Data &item, FieldVisitor &reader) {
    if (reader.enterObject()) {
        item.visitFields(reader);
        reader.leaveObject();
    }
    reader.setVersion(-1);
}

/// The older text form: the size on the header line, then per item a line "Object 1: class Sound name my sound"
/// followed by the item's fields.
void readOlderText(Collection &me, TextReader &reader) {
    FILE *stream = reader.stream();
    // A missing line becomes an empty string, for which sscanf does not return 1, so an early end
    // of file is reported as an unreadable size.
    const std::string sizeLine = MelderFile_readLine(stream).value_or(std::string()).substr(0, longestSizeLine);
    long size = 0;
    if (std::sscanf(sizeLine.c_str(), "%ld", &size) != 1 || size < 0)
        return failWith(reader, "Collection::readAscii: cannot read size.");
    me.item.clear();
    for (long i = 1; i <= size; ++i) {
        // Skips whatever stands between the fields of one item and the header of the next, such as
        // blank lines.
        std::optional<std::string> line;
        do
            line = MelderFile_readLine(stream);
        while (line && !line->starts_with("Object "));
        if (!line)
            return failWith(reader, Melder_format("Collection::readAscii: early end of file at object {}.", i));
        long number = 0;
        // The width 199 in the format leaves room for the terminating null in these buffers.
        char className[200] = "", tag[200] = "";
        int end = 0;
        // Gives 2 for a header without a name and 3 if a further word follows. `end` is set only
        // in the latter case: for "Object 1: class Sound name my sound" it becomes 26, the offset
        // just after "name".
        const int found = std::sscanf(line->c_str(), "Object %ld: class %199s %199s%n", &number, className, tag, &end);
        if (found < 2)
            return failWith(reader, Melder_format("Collection::readAscii: cannot read header of object {}.", i));
        if (number != i)
            return failWith(reader,
                            Melder_format("Collection::readAscii: read item number {} while expecting {}.", number, i));
        if (found == 3 && std::strcmp(tag, "name") != 0)
            return failWith(reader, Melder_format("Collection::readAscii: wrong header at object {}.", i));
        Data *item = newOlderItem(me, reader, className, "Collection::readAscii");
        if (!item)
            return;
        readOlderFields(*item, reader);
        if (reader.failed())
            return;
        // The name is the rest of the line after one blank, so it may contain spaces: from offset
        // 27 in the example above, "my sound". The minimum keeps substr from throwing when the
        // line stops right after "name"; the name is then empty.
        if (found == 3)
            item->name = line->substr(std::min(line->size(), static_cast<size_t>(end) + 1));
    }
}

/// A word of an older binary file, after white space; the character that ends it stays in the stream.
std::string readWord(FILE *stream) {
    // An int, because EOF must stay distinct from every byte value.
    int c = std::getc(stream);
    while (c != EOF && std::isspace(c))
        c = std::getc(stream);
    std::string word;
    while (c != EOF && !std::isspace(c)) {
        word += static_cast<char>(c);
        c = std::getc(stream);
    }
    if (c != EOF)
        std::ungetc(c, stream);
    return word;
}

/// The older binary form: the size, then per item its class name and name as words, a blank, and its fields.
void readOlderBinary(Collection &me, BinaryReader &reader) {
    FILE *stream = reader.stream();
    const long size = bingeti4(stream);
    if (std::feof(stream))
        return failWith(reader, "Early end of file.");
    if (size < 0)
        return failWith(reader, "Collection::readBinary: cannot read size.");
    me.item.clear();
    for (long i = 1; i <= size; ++i) {
        const std::string className = readWord(stream), name = readWord(stream);
        // Takes exactly the one blank that readWord left after the name. Skipping more white space
        // would eat field bytes that happen to look like it.
        std::getc(stream);
        if (std::feof(stream))
            return failWith(reader, "Early end of file.");
        Data *item = newOlderItem(me, reader, className, "Collection::readBinary");
        if (!item)
            return;
        // A lone "?" stands for an item without a name.
        if (name != "?")
            item->name = name;
        readOlderFields(*item, reader);
        if (reader.failed())
            return;
    }
}

/// The position of the first item after `newItem`, for `item[1] <= newItem < item[n]` with n >= 2, by bisection.
long firstItemAfter(const Sorted &me, const Thing &newItem) {
    // Item `left` <= new item < item `right` holds throughout, and an equal item moves `left` up.
    // With 1 3 3 5 7 and a new 3, mid 3 gives left = 3, mid 4 gives right = 4, and the result is
    // 4, after both equal items.
    long left = 1, right = me.size();
    while (left < right - 1) {
        const long mid = (left + right) / 2;
        if (me.compare(newItem, *me.item[mid]) < 0)
            right = mid;
        else
            left = mid;
    }
    Melder_assert(right == left + 1);
    return right;
}

}  // namespace

// A deep copy of the items; itemClass is shared. An item that is not Data or has no copy function
// ends the copy with an exception, and the copies made so far are destroyed with the unfinished
// array.
Collection::Collection(const Collection &other) : Data(other), itemClass(other.itemClass) {
    item.reserve(other.size());
    for (const Owned<Thing> &original : other.item) {
        const ClassRecord &klas = original->classRecord();
        if (!Thing_member(*original, classData) || !klas.copy)
            throw CopyFailure(Melder_format("Collection::copy: cannot copy item of class {}.", klas.className));
        item.append(klas.copy(*original));
    }
}

Collection &Collection::operator=(const Collection &other) {
    // The copy is complete before anything here is replaced, so a CopyFailure leaves this
    // collection unchanged.
    if (this != &other)
        *this = Collection(other);
    return *this;
}

long Collection::insertPosition(const Thing &) const {
    return size() + 1;
}

void Collection::info() const {
    Melder_information("{} items", size());
}

void Collection::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    // The fields of Data have been read by now in both cases; only the layout of the items
    // differs.
    if (v.isReading() && v.version() < 0) {
        if (auto *text = dynamic_cast<TextReader *>(&v))
            return readOlderText(*this, *text);
        if (auto *binary = dynamic_cast<BinaryReader *>(&v))
            return readOlderBinary(*this, *binary);
    }
    v.items("item", item);
}

bool Collection::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // A null item is inconsistent. Without an itemClass any class will do, and items that are not
    // Data have no further check of their own.
    return std::all_of(item.begin(), item.end(), [this](const Owned<Thing> &it) {
        return it && (!itemClass || Thing_member(*it, *itemClass)) &&
               (!Thing_member(*it, classData) || static_cast<const Data &>(*it).isConsistent());
    });
}

// With all items equal, insertPosition puts each new one at the end, so the order of adding is
// kept until a subclass overrides this.
int Sorted::compare(const Thing &, const Thing &) const {
    return 0;
}

long Sorted::insertPosition(const Thing &newItem) const {
    const long n = size();
    // Testing the last item first makes adding in ascending order cost one comparison. Together
    // with the test of item 1 it also settles n = 1, so the bisection has at least two items.
    if (n == 0 || compare(newItem, *item[n]) >= 0)
        return n + 1;
    if (compare(newItem, *item[1]) < 0)
        return 1;
    // Now item 1 <= new item < item n; the new item goes after all items equal to it.
    return firstItemAfter(*this, newItem);
}

// Returns 0 if an equal item is present. In 10 20 30, a new 25 gets position 3, while a new 20
// gets 0 because the item just before the bisection's result equals it.
long SortedSet::insertPosition(const Thing &newItem) const {
    const long n = size();
    if (n == 0)
        return 1;
    const int lastComparison = compare(newItem, *item[n]);
    if (lastComparison > 0)
        return n + 1;
    if (lastComparison == 0)
        return 0;
    if (compare(newItem, *item[1]) < 0)
        return 1;
    const long right = firstItemAfter(*this, newItem);
    if (compare(newItem, *item[right - 1]) == 0 || compare(newItem, *item[right]) == 0)
        return 0;
    return right;
}

double SortedSetOfDouble::key(const Thing &it) const {
    return static_cast<const SimpleDouble &>(it).number;
}

// Compares instead of subtracting, since a difference such as 0.3 would become 0 as an int.
int SortedSetOfDouble::compare(const Thing &me, const Thing &thee) const {
    const double mine = key(me), thine = key(thee);
    return mine < thine ? -1 : mine > thine ? 1 : 0;
}

// An absent string counts as an empty one, so a set holds at most one of the two. The view borrows
// the item's text and must not outlive it.
std::string_view SortedSetOfString::key(const Thing &it) const {
    const OptionalText &string = static_cast<const SimpleString &>(it).string;
    return string ? std::string_view(*string) : std::string_view();
}

int SortedSetOfString::compare(const Thing &me, const Thing &thee) const {
    return key(me).compare(key(thee));
}

Owned<Collection> Collection_create(const ClassRecord *itemClass, long initialCapacity) {
    auto me = std::make_unique<Collection>(itemClass);
    // Reserves room only; the collection starts empty.
    me->item.reserve(std::max(initialCapacity, 1L));
    return me;
}

Owned<Ordered> Ordered_create() {
    auto me = Thing_new<Ordered>();
    me->item.reserve(defaultCapacity);
    return me;
}

Owned<SortedSetOfDouble> SortedSetOfDouble_create() {
    auto me = Thing_new<SortedSetOfDouble>();
    me->item.reserve(defaultCapacity);
    return me;
}

Owned<SortedSetOfString> SortedSetOfString_create() {
    auto me = Thing_new<SortedSetOfString>();
    me->item.reserve(defaultCapacity);
    return me;
}

// Returns null if the collection refuses the item, which is then destroyed with the parameter.
// Otherwise the collection owns the item and the result is a borrowed pointer.
Thing *Collection_addItem(Collection &me, Owned<Thing> item) {
    Melder_assert(item != nullptr);
    const long position = me.insertPosition(*item);
    if (position == 0)
        return nullptr;
    return &Collection_insert(me, std::move(item), position);
}

// Checks class and range but not order: for a sorted collection the position must come from
// insertPosition, or later bisections go astray. The reference stays valid when the array grows,
// since only pointers are moved.
Thing &Collection_insert(Collection &me, Owned<Thing> item, long position) {
    Melder_assert(item != nullptr);
    Melder_assert(!me.itemClass || Thing_member(*item, *me.itemClass));
    Melder_assert(position >= 1 && position <= me.size() + 1);
    return *me.item.insert(position, std::move(item));
}

Thing &Ordered_addItemPos(Ordered &me, Owned<Thing> item, long position) {
    // Any position outside 1..size, such as 0, means the end.
    if (position < 1 || position > me.size())
        position = me.size() + 1;
    return Collection_insert(me, std::move(item), position);
}

void Collection_removeItem(Collection &me, long position) {
    Melder_assert(position >= 1 && position <= me.size());
    me.item.remove(position);
}

Owned<Thing> Collection_detachItem(Collection &me, long position) {
    Melder_assert(position >= 1 && position <= me.size());
    // The pointer must be taken out before its slot is removed, as removing a slot destroys the
    // item it still owns.
    Owned<Thing> item = std::move(me.item[position]);
    me.item.remove(position);
    return item;
}

void Collection_undangleItem(Collection &me, const Thing *item) {
    // Goes backwards because a removal shifts the later items down; every slot holding this
    // pointer is found. The pointer is released first so that the removal does not destroy the
    // item a second time.
    for (long position = me.size(); position >= 1; --position)
        if (me.item[position].get() == item) {
            (void)me.item[position].release();  // destroyed elsewhere
            me.item.remove(position);
        }
}

void Collection_removeAllItems(Collection &me) {
    me.item.clear();
}

// Moves the pointers into an array reserved for the present size; the items themselves keep their
// addresses.
void Collection_shrinkToFit(Collection &me) {
    Array<Owned<Thing>> fitted;
    fitted.reserve(std::max(me.size(), 1L));
    for (Owned<Thing> &it : me.item)
        fitted.append(std::move(it));
    me.item = std::move(fitted);
}

Owned<Collection> Collection_join(const Collection &me, const Collection &thee) {
    if (&me.classRecord() != &thee.classRecord())
        return Melder_error("(Collection_join:) Objects are of different class ({} and {}).", Thing_className(me),
                            Thing_className(thee));
    // The result starts as a copy of the first collection, including its itemClass. On a later
    // failure it is discarded, and neither argument has changed.
    Owned<Collection> result = Thing_cast<Collection>(Data_copy(me));
    if (!result)
        return Melder_error("(Collection_join:) Not performed.");
    for (const Owned<Thing> &it : thee.item) {
        if (!Thing_member(*it, classData)) {
            Melder_error("Collection::copy: cannot copy item of class {}.", Thing_className(*it));
            return Melder_error("(Collection_join:) Not performed.");
        }
        // Equal collection classes can still have different item classes, and Collection_insert
        // asserts the class, so a mismatch has to be reported here.
        if (result->itemClass && !Thing_member(*it, *result->itemClass)) {
            Melder_error("(Collection_join:) An item of class {} cannot go into a collection of {}.",
                         Thing_className(*it), result->itemClass->className);
            return Melder_error("(Collection_join:) Not performed.");
        }
        Owned<Data> copy = Data_copy(static_cast<const Data &>(*it));
        if (!copy)
            return Melder_error("(Collection_join:) Not performed.");
        // Goes through insertPosition, so sorted kinds stay sorted and sets drop duplicates:
        // joining {a, b} and {b, c} gives {a, b, c}. The null returned for a duplicate is
        // therefore no error.
        Collection_addItem(*result, std::move(copy));
    }
    return result;
}

bool SortedSet_hasItem(const SortedSet &me, const Thing &item) {
    return me.insertPosition(item) == 0;
}

// Searches by the text itself, without making an item, in the same order as compare. Returns 0 if
// the text is absent.
long SortedSetOfString_lookUp(const SortedSetOfString &me, std::string_view text) {
    const long n = me.size();
    if (n == 0)
        return 0;
    const int lastComparison = text.compare(me.key(*me.item[n]));
    if (lastComparison > 0)
        return 0;
    if (lastComparison == 0)
        return n;
    const int firstComparison = text.compare(me.key(*me.item[1]));
    if (firstComparison < 0)
        return 0;
    if (firstComparison == 0)
        return 1;
    // Both ends have been ruled out, so the text lies strictly between item `left` and item
    // `right`. Once these are neighbours it is absent: for "d" in a c e, left becomes 2 with right
    // = 3, and the result is 0.
    long left = 1, right = n;
    while (left < right - 1) {
        const long mid = (left + right) / 2;
        const int comparison = text.compare(me.key(*me.item[mid]));
        if (comparison == 0)
            return mid;
        if (comparison < 0)
            right = mid;
        else
            left = mid;
    }
    return 0;
}

// Gives the position of the text whether it was present or is new. A new string shifts the later
// ones up by one, so positions obtained earlier may no longer hold.
long SortedSetOfString_add(SortedSetOfString &me, std::string_view text) {
    if (const long position = SortedSetOfString_lookUp(me, text))
        return position;
    Owned<SimpleString> item = SimpleString_create(std::string(text));
    // Cannot be 0, because the look-up above found no equal string.
    const long position = me.insertPosition(*item);
    Collection_insert(me, std::move(item), position);
    return position;
}
