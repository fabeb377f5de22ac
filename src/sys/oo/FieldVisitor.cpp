/*
 * Supplies the parts of a visit that do not depend on a field's type: hooks that let arrays,
 * objects and counts pass unless a subclass overrides them, checks that an array in memory agrees
 * with its bounds, and the walk through a collection. That walk is one loop for readers and other
 * visitors alike, with `isReading` choosing between creating an item and checking an existing one.
 * A failed check of bounds puts its reason on the error stack and then sets the failed state,
 * which also ends the walk.
 */
#include "sys/oo/FieldVisitor.h"

#include "sys/Data.h"
#include "sys/melder/Error.h"

namespace {

/// Whether objects of the class can be written or read in the form.
bool supports(const Thing &item, FieldVisitor::Form form) {
    if (!Thing_member(item, classData))
        return false;
    const ClassOptions &options = item.classRecord().options;
    // Any `Data` passes when the form is `none`; the class options count only for text and binary.
    return form == FieldVisitor::Form::text ? options.text : form == FieldVisitor::Form::binary ? options.binary : true;
}

const char *writerName(FieldVisitor::Form form) {
    return form == FieldVisitor::Form::binary ? "Collection::writeBinary" : "Collection::writeAscii";
}

const char *readerName(FieldVisitor::Form form) {
    return form == FieldVisitor::Form::binary ? "Collection::readBinary" : "Collection::readAscii";
}

}  // namespace

bool FieldVisitor::beginArray(FieldLabel, FieldType, const ArrayShape &) {
    return true;
}

bool FieldVisitor::enterObject() {
    return true;
}

void FieldVisitor::leaveObject() {}

bool FieldVisitor::beginObjectField(FieldLabel, const ClassRecord &, const Thing *) {
    return true;
}

bool FieldVisitor::fileCanHold(long, FieldType) {
    return true;
}

// Returns false so that a caller can report the fault and leave in one `return`.
bool FieldVisitor::failOnCount() {
    Melder_error("Found an impossible number of elements.");
    fail();
    return false;
}

void FieldVisitor::failOnCount(const char *name, long count, long size) {
    Melder_error("\"{}\" has room for {} elements, not for {}.", name, size, count);
    fail();
}

namespace {

/// An empty array meets any empty bounds, whatever its lower bound; a bound below lo - 1 is no count at all.
bool meets(IndexRange range, IndexRange bounds) {
    // Bounds 1..0 are met by an array 0..-1, as both are empty, but bounds 1..-1 by none, as -1 is
    // below 1 - 1.
    return bounds.hi >= bounds.lo - 1 && (bounds.empty() ? range.empty() : range == bounds);
}

}  // namespace

bool FieldVisitor::holds(const char *name, IndexRange range, IndexRange bounds) {
    if (meets(range, bounds))
        return true;
    Melder_error("\"{}\" holds the elements {}..{}, not the {}..{} that its bounds say.", name, range.lo, range.hi,
                 bounds.lo, bounds.hi);
    fail();
    return false;
}

bool FieldVisitor::holds(const char *name, IndexRange rows, IndexRange rowBounds, IndexRange columns,
                         IndexRange columnBounds) {
    // With bounds 1..0 by 1..5, a matrix of 3 rows and no columns passes, but one that has cells
    // falls through to the message.
    if (rowBounds.empty() || columnBounds.empty()) {
        // no cells: the shape of an empty matrix is of no account
        if (rowBounds.hi >= rowBounds.lo - 1 && columnBounds.hi >= columnBounds.lo - 1 &&
            (rows.empty() || columns.empty()))
            return true;
    } else if (rows == rowBounds && columns == columnBounds) {
        return true;
    }
    Melder_error("\"{}\" holds the rows {}..{} and columns {}..{}, not the {}..{} and {}..{} that its bounds say.",
                 name, rows.lo, rows.hi, columns.lo, columns.hi, rowBounds.lo, rowBounds.hi, columnBounds.lo,
                 columnBounds.hi);
    fail();
    return false;
}

void FieldVisitor::plainText(const char *name, std::string &value, int lengthBytes) {
    // The string is moved out and back, so a visitor that leaves the optional alone returns it
    // unchanged, and one that makes it absent leaves an empty string.
    OptionalText optional = std::move(value);
    text({name}, optional, lengthBytes);
    value = std::move(optional).value_or(std::string());
}

void FieldVisitor::items(const char *name, Array<Owned<Thing>> &items) {
    if (failed_)
        return;
    long size = items.size();
    integer({"size"}, size, FieldType::long_);
    if (failed_)
        return;
    if (isReading()) {
        if (size < 0) {
            failOnCount();
            return;
        }
        if (!fileCanHold(size, FieldType::object))
            return;
        items.clear();  // and grown only as items arrive, so that the count cannot make it large
    }
    if (!beginArray({name}, FieldType::object, {1, {1, size}, {}, &size}))
        return;
    beginGroup({name}, Group::structArray, size == 0);
    // An item lists its fields by the version of its own class, so the collection's version is
    // kept here and put back for whatever its owner visits next.
    const long ownVersion = version();
    for (long i = 1; i <= size && !failed_; ++i) {
        beginGroup({name, i}, Group::structElement);
        OptionalText className;
        long itemVersion = 0;
        if (isReading()) {
            text({"class"}, className, 1);
            if (failed_)
                break;
            Owned<Thing> item = Thing_newFromClassName(*className, itemVersion);
            if (!item) {
                fail();
                break;
            }
            if (!supports(*item, form())) {
                Melder_error("({}:) Cannot read item of class {}.", readerName(form()), Thing_className(*item));
                fail();
                break;
            }
            // Appended before its fields are read, so that the shared code below finds it at
            // `items[i]`; if reading them fails, the half-read item stays in the collection.
            items.append(std::move(item));
        } else {
            if (!supports(*items[i], form())) {
                Melder_error("({}:) Objects of class {} cannot be written.", writerName(form()),
                             Thing_className(*items[i]));
                fail();
                break;
            }
            className = Thing_versionedClassName(*items[i]);
            itemVersion = items[i]->classRecord().version();
            text({"class"}, className, 1);
        }
        // `supports` has refused whatever is not a `Data` in either branch, so the cast holds.
        Data &item = static_cast<Data &>(*items[i]);
        text({"name"}, item.name, 2);
        if (!enterObject())
            break;
        setVersion(itemVersion);
        item.visitFields(*this);
        setVersion(ownVersion);
        leaveObject();
        endGroup();
    }
    endGroup();
}
