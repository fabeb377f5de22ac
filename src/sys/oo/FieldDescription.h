#pragma once

// The field inspector's view of a class: one entry per field, in the order in which the class lists its fields in
// `visitFields`, which is where the tables come from. A class's table starts with an entry that stands for all fields
// of its parent; a class that lists no fields of its own has its parent's table. Values are found by visiting the
// fields again, so an entry holds names and no addresses.

#include "sys/Data.h"
#include "sys/oo/FieldVisitor.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct FieldDescription;
/// The entries of one class or structure.
using FieldTable = std::vector<FieldDescription>;

struct FieldDescription {
    std::string name;  ///< the field's name; for an inherited entry the class's own name
    FieldType type = FieldType::long_;
    /// 0 for a single value, 1 for a vector (also the items of a collection), 2 for a matrix.
    int rank = 0;
    /// The index bounds of the two dimensions: a whole number, or "my " and the name of the integer field of the same
    /// structure that holds the bound. Absent means 1.
    OptionalText min1, max1, min2, max2;
    /// The enumeration's type name, the class name of an object or collection, the own class's name of an inherited
    /// entry.
    std::string tagName;
    const Enumeration *enumeration = nullptr;  ///< of an enumerated field
    /// The class of an object, the class of a collection, the class itself for an inherited entry.
    const ClassRecord *klas = nullptr;
    /// The class of the items of a collection; null admits any class.
    const ClassRecord *itemClass = nullptr;
    /// The structure's own entries; for an inherited entry the parent's table (null if the parent lists no fields).
    std::shared_ptr<const FieldTable> table;
};

/// Something whose fields a visitor can walk: an object, or a structure inside one. The inspector shows one per window.
class FieldOwner {
public:
    FieldOwner(Data &object)
        : address_(&object), visit_([](void *me, FieldVisitor &v) { static_cast<Data *>(me)->visitFields(v); }) {}
    /// A structure, a type that lists its fields in `visitFields(FieldVisitor &)`.
    template <class S>
    requires(!std::is_base_of_v<Data, S>) explicit FieldOwner(S &structure)
        : address_(&structure), visit_([](void *me, FieldVisitor &v) { static_cast<S *>(me)->visitFields(v); }) {}

    void visitFields(FieldVisitor &v) const { visit_(address_, v); }

private:
    void *address_;
    void (*visit_)(void *, FieldVisitor &);
};

/// The table of the object's class; null if neither the class nor any ancestor lists fields (as for `Data`).
std::shared_ptr<const FieldTable> Data_description(Data &me);
/// The entries of a structure, as the table of a structure field shows them.
FieldTable FieldOwner_describe(const FieldOwner &structure);

/// The number of entries of the table and, through an inherited first entry, of the tables of the ancestors; 0 for
/// none.
long Data_Description_countMembers(const FieldTable *table);
/// The entry with this name (an inherited entry has its class's name), looked for in the table itself before the
/// ancestors' tables; null if there is none.
const FieldDescription *Data_Description_findMatch(const FieldTable *table, std::string_view name);
/// The first entry whose upper bound (`max1` or `max2`) is this text, such as "my nx", looked for in the table itself
/// before the ancestors' tables; null if there is none. The inspector refuses to change a field that sizes an array.
const FieldDescription *Data_Description_findNumberUse(const FieldTable *table, std::string_view text);
/// The value of an integer field of the structure; the number of items for a field that holds a collection (0 if
/// the collection is absent or the object is none); 0 for other fields.
long Data_Description_integer(const FieldOwner &structure, const FieldDescription &entry);
/// The value of a bound text for the structure that the table describes: 1 for none; for "my " and a field name
/// (which may be followed by " - 1" or " -> size") that field's integer value, less 1 with " - 1"; otherwise the
/// whole number at the start of the text, 0 if there is none. Nothing if the table has no field of that name.
std::optional<long> Data_Description_evaluateInteger(const FieldOwner &structure, const FieldTable *table,
                                                     const OptionalText &bound);
