#pragma once

// Collections: objects that own a list of other objects, their items, numbered from 1. `Ordered` keeps the items in
// the order in which they came, `Sorted` in the order of a comparison, and the sorted sets refuse an item that equals
// one that they hold. Collections are data themselves: they copy, compare, and go into files with each item's class
// name and name.

#include "sys/Data.h"
#include "sys/SimpleString.h"

#include <span>
#include <string_view>
#include <vector>

extern const ClassRecord classCollection, classOrdered, classSorted, classSortedSet, classSortedSetOfDouble,
    classSortedSetOfString;

/// Objects that someone else owns, gathered in order (the selected objects, the items of several collections) to be
/// handed on. The list destroys nothing.
template <class T>
using BorrowedList = std::vector<T *>;
/// How a function that merges, appends or combines objects receives them: borrowed, in order, none null.
template <class T>
using Borrowed = std::span<T *const>;

struct Collection : Data {
    THING_CLASS(Collection)
    /// Every item belongs to this class or to a subclass of it; null admits any class. Reading a file keeps it, and
    /// refuses a file that holds items of other classes.
    const ClassRecord *itemClass = nullptr;
    Array<Owned<Thing>> item;  ///< [1..size()], none null

    Collection() = default;
    explicit Collection(const ClassRecord *itemClass) : itemClass(itemClass) {}
    /// Copies every item with its class's copy; throws `CopyFailure` for an item that cannot be copied.
    Collection(const Collection &other);
    Collection(Collection &&) = default;
    Collection &operator=(const Collection &other);
    Collection &operator=(Collection &&) = default;

    long size() const { return item.size(); }
    /// Item `position` as the class that it is known to have.
    template <class T>
    T &at(long position) const {
        Thing &it = *item[position];
        Melder_assert(Thing_member(it, classOf<T>()));
        return static_cast<T &>(it);
    }

    /// Where a new item goes, 1..size() + 1, or 0 to refuse it. A plain collection puts it at the end.
    virtual long insertPosition(const Thing &newItem) const;

    /// Replaces the Info text by the number of items.
    void info() const override;
    /// The number of items labelled "size", then each item with its class name and name before its fields. Files with
    /// an older header have their own layout.
    void visitFields(FieldVisitor &v) override;
    /// Also that every item belongs to the item class and is consistent itself.
    bool isConsistent() const override;
};

/// A collection in the order in which the items came.
struct Ordered : Collection {
    THING_CLASS(Ordered)
    using Collection::Collection;
};

/// A collection in the order of `compare`; a new item goes after the items that equal it.
struct Sorted : Collection {
    THING_CLASS(Sorted)
    using Collection::Collection;

    /// Negative, 0 or positive as `me` goes before, with or after `thee`. Here all items are equal.
    virtual int compare(const Thing &me, const Thing &thee) const;
    long insertPosition(const Thing &newItem) const override;
};

/// A sorted collection that refuses an item equal to one that it holds.
struct SortedSet : Sorted {
    THING_CLASS(SortedSet)
    using Sorted::Sorted;

    long insertPosition(const Thing &newItem) const override;
};

/// A set in the order of a number that each item holds.
struct SortedSetOfDouble : SortedSet {
    THING_CLASS(SortedSetOfDouble)
    SortedSetOfDouble() : SortedSet(&classSimpleDouble) {}
    /// For a subclass whose items are of another class, whose `key` it gives.
    explicit SortedSetOfDouble(const ClassRecord *itemClass) : SortedSet(itemClass) {}

    /// The number by which an item is sorted; here the number of a `SimpleDouble`. A subclass whose items are points
    /// or intervals gives their time or start.
    virtual double key(const Thing &item) const;
    int compare(const Thing &me, const Thing &thee) const override;
};

/// A set in the order of a text that each item holds, compared byte by byte.
struct SortedSetOfString : SortedSet {
    THING_CLASS(SortedSetOfString)
    SortedSetOfString() : SortedSet(&classSimpleString) {}
    /// For a subclass whose items are of another class, whose `key` it gives.
    explicit SortedSetOfString(const ClassRecord *itemClass) : SortedSet(itemClass) {}

    /// The text by which an item is sorted; here the string of a `SimpleString`, an absent one as empty.
    virtual std::string_view key(const Thing &item) const;
    int compare(const Thing &me, const Thing &thee) const override;
};

/// An empty collection of items of the class (null: any), with room for `initialCapacity` items (at least 1) before
/// it grows.
Owned<Collection> Collection_create(const ClassRecord *itemClass, long initialCapacity);
/// Any item class, room for 10 items.
Owned<Ordered> Ordered_create();
/// Of `SimpleDouble` and `SimpleString` items, room for 10.
Owned<SortedSetOfDouble> SortedSetOfDouble_create();
Owned<SortedSetOfString> SortedSetOfString_create();

/// Puts the item where the collection's class wants it and returns its address there; or, if the collection refuses
/// it (a set that holds an equal item), destroys it and returns null, without a message. The item must not be null
/// and must belong to the item class.
Thing *Collection_addItem(Collection &me, Owned<Thing> item);
template <class T>
T *Collection_addItem(Collection &me, Owned<T> item) {
    return static_cast<T *>(Collection_addItem(me, Owned<Thing>(std::move(item))));
}
/// Puts the item at `position`, 1..size() + 1; the items from there move up by one.
Thing &Collection_insert(Collection &me, Owned<Thing> item, long position);
/// Puts the item at `position`, or at the end if the position is outside 1..size().
Thing &Ordered_addItemPos(Ordered &me, Owned<Thing> item, long position);

/// Destroys item `position`, 1..size(), and closes the gap.
void Collection_removeItem(Collection &me, long position);
/// Takes item `position`, 1..size(), out of the collection and hands it over.
Owned<Thing> Collection_detachItem(Collection &me, long position);
/// Removes every slot that holds this very object, without destroying it: for an object that turns out to belong
/// elsewhere.
void Collection_undangleItem(Collection &me, const Thing *item);
/// Destroys all items; the room stays.
void Collection_removeAllItems(Collection &me);
/// Gives back the room that the items do not use.
void Collection_shrinkToFit(Collection &me);

/// A copy of `me` to which copies of thy items are added as `Collection_addItem` adds them, so that sorted collections
/// merge in order and sets drop what they hold already. Null with a message for collections of different classes, an
/// item that cannot be copied, or one that the item class of `me` does not admit.
[[nodiscard]] Owned<Collection> Collection_join(const Collection &me, const Collection &thee);
template <class T>
[[nodiscard]] Owned<T> Collection_join(const T &me, const T &thee) {
    return Thing_cast<T>(Collection_join(static_cast<const Collection &>(me), thee));
}

/// The items as a list that owns nothing, for a function that takes borrowed objects. Each item must be a `T`.
template <class T>
BorrowedList<T> Collection_borrowItems(const Collection &me) {
    BorrowedList<T> list;
    list.reserve(static_cast<size_t>(me.size()));
    for (long position = 1; position <= me.size(); ++position)
        list.push_back(&me.at<T>(position));
    return list;
}

/// Whether the set holds an item equal to this one.
bool SortedSet_hasItem(const SortedSet &me, const Thing &item);
/// The position of the item with this text, or 0 if there is none.
long SortedSetOfString_lookUp(const SortedSetOfString &me, std::string_view text);
/// Adds a `SimpleString` with the text, unless an item has that text already; returns the position of that item.
long SortedSetOfString_add(SortedSetOfString &me, std::string_view text);
