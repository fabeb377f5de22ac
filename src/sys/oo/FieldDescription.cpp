/*
 * The tables come from running a class's own field listing against a visitor that records names,
 * types and bounds instead of transferring values. The listing of a class is compared with that of
 * its parent to split off the inherited fields, which become a linked table behind the first
 * entry. Lookups search a table and then follow that link. Values are fetched by a second kind of
 * visitor, which walks the structure again and picks out one field by name.
 */
#include "sys/oo/FieldDescription.h"

#include "sys/Collection.h"

#include <cstdlib>

namespace {

/// Builds the entries of the fields that it is shown, and does not go into arrays, objects or items.
class FieldDescriber : public FieldVisitor {
public:
    // The bottom level exists from the start, so that fields outside any group have a table to go
    // to. Every group must have ended before the table is taken, and it can be taken only once
    // because it is moved out.
    FieldDescriber() { levels_.emplace_back(); }
    FieldTable take() { return std::move(levels_.front().table); }

    // The address is kept so that a later array can recognise this field as its upper bound; a
    // size field must therefore be visited before the array that uses it.
    void integer(FieldLabel label, long &value, FieldType type) override {
        if (add(label, type))
            levels_.back().integers.push_back({&value, label.name});
    }
    void real(FieldLabel label, double &, FieldType type) override { add(label, type); }
    void complex(FieldLabel label, std::complex<double> &) override { add(label, FieldType::doubleComplex); }
    void enumerated(FieldLabel label, long &, const Enumeration &enumeration, FieldType type) override {
        if (FieldDescription *entry = add(label, type)) {
            entry->enumeration = &enumeration;
            entry->tagName = enumeration.typeName;
        }
    }
    void flag(FieldLabel label, bool &, FieldType type) override { add(label, type); }
    void text(FieldLabel label, OptionalText &, int) override { add(label, FieldType::string); }
    void existence(FieldLabel, bool &) override {}  // an object field is described by its start

    // A structure inside an ignored group is ignored too, since its level inherits the mark here.
    // Growing levels_ moves the tables without moving their entries, so level.entry stays valid
    // while the group is open.
    void beginGroup(FieldLabel label, Group group, bool) override {
        Level level;
        if (group == Group::structure && !levels_.back().ignored) {
            level.entry = pendingStructure_ ? pendingStructure_ : add(label, FieldType::struct_);
        } else {
            level.ignored = true;  // the fields under a heading that a class writes by hand are not its own
        }
        pendingStructure_ = nullptr;
        levels_.push_back(std::move(level));
    }
    // The level is removed before its table is handed to the structure's entry in the level below.
    // An ignored level has no entry, and whatever it gathered is dropped.
    void endGroup() override {
        Level done = std::move(levels_.back());
        levels_.pop_back();
        if (done.entry)
            done.entry->table = std::make_shared<const FieldTable>(std::move(done.table));
    }

    // Lower bounds are always stored as numbers, while an upper bound becomes a reference when its
    // address is that of a recorded integer field: a vector sized by the field nx gets min1 "1"
    // and max1 "my nx" if its rows start at 1.
    bool beginArray(FieldLabel label, FieldType elementType, const ArrayShape &shape) override {
        FieldDescription *entry = add(label, elementType);
        if (!entry)
            return false;
        entry->rank = shape.rank;
        entry->min1 = std::to_string(shape.rows.lo);
        entry->max1 = bound(shape.rows.hi, shape.rowsHi);
        if (shape.rank == 2) {
            entry->min2 = std::to_string(shape.columns.lo);
            entry->max2 = bound(shape.columns.hi, shape.columnsHi);
        }
        if (elementType == FieldType::object) {
            entry->klas = &classData;
            entry->tagName = classData.className;
        }
        if (elementType == FieldType::struct_)
            pendingStructure_ = entry;  // whose fields follow, as those of a structure
        return false;
    }

    // The declared class decides whether the field is a collection, so an absent object is
    // described as well; the object itself serves only to find the class of the items.
    bool beginObjectField(FieldLabel label, const ClassRecord &klas, const Thing *object) override {
        const bool isCollection = Thing_isSubclass(klas, classCollection);
        if (FieldDescription *entry = add(label, isCollection ? FieldType::collection : FieldType::object)) {
            entry->klas = &klas;
            entry->tagName = klas.className;
            if (isCollection)
                entry->itemClass = itemClassOf(klas, object);
        }
        return false;
    }

private:
    // One group that is still open, or the bottom level, which has no entry.
    struct Level {
        FieldDescription *entry = nullptr;  ///< the structure entry that receives the table
        bool ignored = false;
        FieldTable table;
        std::vector<std::pair<const long *, const char *>> integers;  ///< where the integer fields are
    };

    // The pointer holds only until the next field is added to the same level, as that may move the
    // entries. It is null in an ignored group, so callers must test it before use.
    FieldDescription *add(FieldLabel label, FieldType type) {
        Level &level = levels_.back();
        if (level.ignored)
            return nullptr;
        FieldDescription &entry = level.table.emplace_back();
        entry.name = label.name;
        entry.type = type;
        return &entry;
    }

    /// "my" and the name of the integer field at this address, or else the number. The latest field counts, since
    /// the integers that are not `long` pass through temporaries, whose addresses recur.
    OptionalText bound(long value, const long *address) const {
        const auto &integers = levels_.back().integers;
        for (auto field = integers.rbegin(); field != integers.rend(); ++field)
            if (field->first == address)
                return std::string("my ") + field->second;
        return std::to_string(value);
    }

    static const ClassRecord *itemClassOf(const ClassRecord &klas, const Thing *object) {
        if (object)
            return static_cast<const Collection *>(object)->itemClass;
        if (!klas.create)
            return nullptr;
        // With no object at hand, an empty one is made just to ask for its item class and is
        // destroyed on return. The result points to a class record and not into that object.
        const Owned<Thing> prototype = klas.create();
        return static_cast<const Collection &>(*prototype).itemClass;
    }

    std::vector<Level> levels_;
    // Set by an array of structures and taken by the next group, which fills the array's entry
    // instead of adding a second one. It is cleared by any group, and no field may be added to the
    // level in between, since that could move the entry.
    FieldDescription *pendingStructure_ = nullptr;
};

/// Finds the value of one integer field, or the number of items of one collection field, of the structure itself.
class IntegerPicker : public FieldVisitor {
public:
    explicit IntegerPicker(std::string_view name) : name_(name) {}
    long value() const { return value_; }

    void integer(FieldLabel label, long &value, FieldType) override {
        if (matches(label))
            value_ = value;
    }
    void real(FieldLabel, double &, FieldType) override {}
    void complex(FieldLabel, std::complex<double> &) override {}
    void enumerated(FieldLabel, long &, const Enumeration &, FieldType) override {}
    void flag(FieldLabel, bool &, FieldType) override {}
    void text(FieldLabel, OptionalText &, int) override {}
    void existence(FieldLabel, bool &) override {}
    void beginGroup(FieldLabel, Group, bool) override { ++depth_; }
    void endGroup() override { --depth_; }
    bool beginArray(FieldLabel, FieldType, const ArrayShape &) override { return false; }
    bool beginObjectField(FieldLabel label, const ClassRecord &, const Thing *object) override {
        // An absent object and one that is not a collection both count as 0 items.
        if (matches(label))
            value_ =
                object && Thing_member(*object, classCollection) ? static_cast<const Collection *>(object)->size() : 0;
        return false;
    }

private:
    // Has a side effect: the first match closes the search, so that a later field of the same name
    // cannot overwrite the value. Fields within groups and elements that carry an index never
    // match.
    bool matches(FieldLabel label) {
        if (found_ || depth_ != 0 || label.index1 != FieldLabel::noIndex || name_ != label.name)
            return false;
        found_ = true;
        return true;
    }

    // Only a view, so the name must outlive the picker.
    std::string_view name_;
    long value_ = 0;
    int depth_ = 0;
    bool found_ = false;
};

// Calls the listing of the given class and not that of the object's actual class, so that one
// object can be described as each of its ancestors.
FieldTable describeFields(Data &me, const ClassRecord &klas) {
    FieldDescriber describer;
    klas.visitFields(me, describer);
    return describer.take();
}

// Relies on each class listing its parent's fields first and unchanged, because inherited fields
// are recognised by their number alone. If the parent lists 2 fields and the class 5, the first 2
// are dropped and the table holds the inherited entry followed by the remaining 3. If both list 2,
// the loop moves on to the parent.
std::shared_ptr<const FieldTable> describeClass(Data &me, const ClassRecord *klas) {
    for (; klas && klas->visitFields; klas = klas->parent) {
        FieldTable fields = describeFields(me, *klas);
        const ClassRecord *parent = klas->parent;
        const size_t inherited = parent && parent->visitFields ? describeFields(me, *parent).size() : 0;
        if (fields.size() <= inherited)
            continue;  // a class that adds no fields shows its parent's
        auto table = std::make_shared<FieldTable>();
        // A collection's two fields are the whole of it.
        if (klas != &classCollection) {
            // This reference must be finished with before the insertion below, which may move the
            // entries.
            FieldDescription &part = table->emplace_back();
            part.name = part.tagName = klas->className;
            part.type = FieldType::inherited;
            part.klas = klas;
            part.table = describeClass(me, parent);
        }
        table->insert(table->end(), std::make_move_iterator(fields.begin() + static_cast<long>(inherited)),
                      std::make_move_iterator(fields.end()));
        return table;
    }
    return nullptr;
}

/// The first entry of the table itself that matches, the inherited entry included; else the first in the ancestors'.
template <class Predicate>
const FieldDescription *findFirst(const FieldTable *table, Predicate matches) {
    if (!table)
        return nullptr;
    for (const FieldDescription &entry : *table)
        if (matches(entry))
            return &entry;
    // An inherited entry can only be the first, so looking at the front is enough. A field of the
    // class itself hides one of the same name in an ancestor.
    if (!table->empty() && table->front().type == FieldType::inherited)
        return findFirst(table->front().table.get(), matches);
    return nullptr;
}

}  // namespace

std::shared_ptr<const FieldTable> Data_description(Data &me) {
    return describeClass(me, &me.classRecord());
}

FieldTable FieldOwner_describe(const FieldOwner &structure) {
    FieldDescriber describer;
    structure.visitFields(describer);
    return describer.take();
}

// Inherited entries are counted as well: a class with 3 fields of its own, whose parent has 2 and
// no further ancestor with fields, gives (1 + 3) + (1 + 2) = 7.
long Data_Description_countMembers(const FieldTable *table) {
    if (!table)
        return 0;
    long count = std::ssize(*table);
    if (!table->empty() && table->front().type == FieldType::inherited)
        count += Data_Description_countMembers(table->front().table.get());
    return count;
}

const FieldDescription *Data_Description_findMatch(const FieldTable *table, std::string_view name) {
    return findFirst(table, [name](const FieldDescription &entry) { return entry.name == name; });
}

// The whole text must be equal, so "my nx" does not find a bound written as "my nx - 1". Lower
// bounds are not looked at.
const FieldDescription *Data_Description_findNumberUse(const FieldTable *table, std::string_view text) {
    return findFirst(table, [text](const FieldDescription &entry) {
        return (entry.max1 && *entry.max1 == text) || (entry.max2 && *entry.max2 == text);
    });
}

long Data_Description_integer(const FieldOwner &structure, const FieldDescription &entry) {
    // Lets through only the types for which the picker can find a value. An object is included
    // because a field declared with a more general class may hold a collection.
    switch (entry.type) {
    case FieldType::byte_:
    case FieldType::short_:
    case FieldType::int_:
    case FieldType::long_:
    case FieldType::ubyte:
    case FieldType::ushort:
    case FieldType::uint:
    case FieldType::ulong:
    case FieldType::char_:
    case FieldType::object:
    case FieldType::collection: break;
    default: return 0;
    }
    IntegerPicker picker(entry.name);
    structure.visitFields(picker);
    return picker.value();
}

std::optional<long> Data_Description_evaluateInteger(const FieldOwner &structure, const FieldTable *table,
                                                     const OptionalText &bound) {
    if (!bound)
        return 1;
    if (!bound->starts_with("my "))
        return std::strtol(bound->c_str(), nullptr, 10);
    // Strips the suffixes from the end: " - 1" goes first because it follows " -> size" when both
    // are present. For "my nx - 1" with nx = 10 the name becomes "nx" and the result 9; "my items
    // -> size" looks up "items" and gives its number of items.
    std::string name = bound->substr(3);
    const size_t minus = name.find(" - 1");
    const bool lessOne = minus != std::string::npos;
    if (lessOne)
        name.resize(minus);
    if (const size_t arrow = name.find(" -> size"); arrow != std::string::npos)
        name.resize(arrow);
    // The entry may come from an ancestor's table; its value is still found, because visiting the
    // structure passes the inherited fields too.
    const FieldDescription *entry = Data_Description_findMatch(table, name);
    if (!entry)
        return std::nullopt;
    return Data_Description_integer(structure, *entry) - (lessOne ? 1 : 0);
}
