/*
 * Reduces texts, array bounds and collection items to runs of bytes, which `FieldRecorder` appends
 * to a string and `FieldMatcher` checks off against that string, so both objects must be visited
 * in the same order.
 */
#include "sys/oo/FieldMatch.h"

#include "sys/Data.h"

#include <cstring>

void RawFieldVisitor::text(FieldLabel, OptionalText &value, int) {
    // The flag keeps an absent text apart from an empty one, since both have length 0.
    const bool exists = value.has_value();
    bytes(&exists, sizeof exists);
    const size_t length = value ? value->size() : 0;
    bytes(&length, sizeof length);
    if (length != 0)
        bytes(value->data(), length);
}

bool RawFieldVisitor::beginArray(FieldLabel, FieldType, const ArrayShape &shape) {
    const long bounds[] = {shape.rows.lo, shape.rows.hi, shape.columns.lo, shape.columns.hi};
    bytes(bounds, sizeof bounds);
    return !failed();
}

void RawFieldVisitor::items(const char *, Array<Owned<Thing>> &items) {
    const long size = items.size();
    bytes(&size, sizeof size);
    for (const Owned<Thing> &item : items) {
        if (failed())
            return;
        const ClassRecord *klas = &item->classRecord();
        bytes(&klas, sizeof klas);  // NOLINT(bugprone-sizeof-expression): the pointer itself is the key
        if (Thing_member(*item, classData)) {
            static_cast<Data &>(*item).visitFields(*this);
        } else {
            const Thing *address = item.get();
            bytes(&address, sizeof address);  // NOLINT(bugprone-sizeof-expression): the pointer itself is the key
        }
    }
}

void FieldMatcher::bytes(const void *data, size_t size) {
    if (failed())
        return;
    // `position_` grows only by sizes that passed this test, so the subtraction cannot wrap; the
    // size is tested first to keep `memcmp` inside the record.
    if (size > record_.size() - position_ || std::memcmp(record_.data() + position_, data, size) != 0)
        return fail();
    position_ += size;
}
