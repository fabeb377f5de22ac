/*
 * Resolves a path of steps from a root object by running the root's own field visit through a
 * filter, so no member addresses are kept between uses. PlaceFilter swallows what lies outside the
 * place and passes the rest to an inner visitor: LeafVisitor to read or write one value, NoVisitor
 * when just the object is wanted. Both visitors, and the filter, call `fail` to end a visit early,
 * so a failed visitor here is no sign of an error; the outcome is read afterwards from `found()`
 * or `object()`.
 */
#include "gui/FieldPlace.h"

#include "sys/Collection.h"

#include <cstring>

namespace {

// Groups that hold fields of their own and so can be a step of a path. A `structArray` is not one:
// it is a mere heading around the elements, and both visitors look through it.
bool isLevel(FieldVisitor::Group group) {
    return group == FieldVisitor::Group::structure || group == FieldVisitor::Group::structElement ||
           group == FieldVisitor::Group::object;
}

/// Follows the path through a visit of the root's fields and hands on to `inner` only what lies inside the place.
/// Once the place is left, or `inner` has what it wants, the visit stops.
class PlaceFilter : public FieldVisitor {
public:
    PlaceFilter(const std::vector<FieldStep> &path, FieldVisitor &inner, Thing *root)
        : path_(path), inner_(inner), object_(root) {}

    /// The object at the place once it was reached.
    Thing *object() const { return matched_ == path_.size() ? object_ : nullptr; }
    // Stays true once the visit is done, since `matched_` never goes down; `object()` depends on
    // this when it is asked after the visit.
    bool reached() const { return matched_ == path_.size(); }

    // Tests `reached()` rather than `forwarding()`: when the inner visitor has just handed back a
    // value, `check()` has already set `done_`, yet the member must still learn that it has to
    // take the value.
    bool isReading() const override { return reached() && inner_.isReading(); }

    void integer(FieldLabel label, long &value, FieldType type) override {
        if (forwarding())
            inner_.integer(label, value, type), check();
    }
    void real(FieldLabel label, double &value, FieldType type) override {
        if (forwarding())
            inner_.real(label, value, type), check();
    }
    void complex(FieldLabel label, std::complex<double> &value) override {
        if (forwarding())
            inner_.complex(label, value), check();
    }
    void enumerated(FieldLabel label, long &value, const Enumeration &enumeration, FieldType type) override {
        if (forwarding())
            inner_.enumerated(label, value, enumeration, type), check();
    }
    void flag(FieldLabel label, bool &value, FieldType type) override {
        if (forwarding())
            inner_.flag(label, value, type), check();
    }
    void text(FieldLabel label, OptionalText &value, int lengthBytes) override {
        if (forwarding())
            inner_.text(label, value, lengthBytes), check();
    }
    void existence(FieldLabel label, bool &exists) override {
        if (forwarding())
            inner_.existence(label, exists), check();
    }

    // Example with the path {a, 2}, {b}: element 1 of `a` does not match and is pushed as passed,
    // which hides its fields from matching. Element 2 becomes a level and makes `matched_` 1; the
    // structure `b` inside it makes it 2, the path's size, and from there on everything is
    // forwarded. The group that completes the path is itself not forwarded, so the inner visitor
    // starts at depth zero.
    void beginGroup(FieldLabel label, Group group, bool empty) override {
        if (done_)
            return;
        if (forwarding()) {
            groups_.push_back({group, Role::forwarded});
            inner_.beginGroup(label, group, empty);
            check();
            return;
        }
        // The object of a level follows from its kind: the one announced by `beginObjectField`,
        // the collection's item with the element's index, or null for structures. It must be set
        // before going deeper, because an item is looked up in the object of the level above.
        if (isLevel(group) && directlyInLevel() && matches(label)) {
            if (group == Group::object)
                object_ = pendingObject_;
            else if (group == Group::structElement)
                object_ = pendingItems_ && object_ && Thing_member(*object_, classCollection)
                              ? itemOf(static_cast<Collection &>(*object_), label.index1)
                              : nullptr;
            else
                object_ = nullptr;
            groups_.push_back({group, Role::level});
            ++matched_;
            return;
        }
        groups_.push_back({group, Role::passed});
    }
    void endGroup() override {
        // After `finish()` the groups still open are not unwound, so the inner visitor can see a
        // `beginGroup` without its `endGroup`.
        if (done_ || groups_.empty())
            return;
        // Copied, because `pop_back` ends the life of the entry.
        const Role role = groups_.back().role;
        groups_.pop_back();
        // Leaving a level before the path is complete also ends the search: the next step could
        // only have matched inside it, and `object()` then gives null.
        if (role == Role::forwarded)
            inner_.endGroup(), check();
        else if (role == Role::level)
            finish();  // the place, or a level above it, ends here
    }

    bool beginArray(FieldLabel label, FieldType elementType, const ArrayShape &shape) override {
        if (done_)
            return false;
        if (forwarding()) {
            const bool wanted = inner_.beginArray(label, elementType, shape);
            check();
            return wanted && !done_;
        }
        if (!directlyInLevel())
            return false;
        // Remembered for the elements that follow, so that `beginGroup` can tell collection items
        // from plain structures. Indexing `path_` below stays in range because a visit that is
        // neither done nor forwarding has steps left to match.
        pendingItems_ = elementType == FieldType::object;
        return (elementType == FieldType::struct_ || elementType == FieldType::object) &&
               path_[matched_].name == label.name && path_[matched_].index != FieldLabel::noIndex;
    }
    bool beginObjectField(FieldLabel label, const ClassRecord &klas, const Thing *object) override {
        if (done_)
            return false;
        if (forwarding()) {
            const bool wanted = inner_.beginObjectField(label, klas, object);
            check();
            return wanted && !done_;
        }
        // The visit gives a const object, but a place hands it out for changing. A null object is
        // refused, so a path through an empty object field leads nowhere.
        pendingObject_ = const_cast<Thing *>(object);
        return object && directlyInLevel() && matches(label);
    }

private:
    enum class Role { passed, level, forwarded };
    struct OpenGroup {
        Group group;
        Role role;
    };

    bool forwarding() const { return !done_ && reached(); }
    /// Whether what comes is a field of the level last reached, perhaps inside the heading of an array of structures.
    bool directlyInLevel() const {
        // Walks outwards from the innermost group to the nearest level, or to the root's own
        // fields when there is none. Any group on the way other than an array heading means that
        // the field belongs to something the path does not enter.
        for (auto open = groups_.rbegin(); open != groups_.rend() && open->role != Role::level; ++open)
            if (open->group != Group::structArray)
                return false;
        return true;
    }
    bool matches(FieldLabel label) const {
        return matched_ < path_.size() && path_[matched_].name == label.name && path_[matched_].index == label.index1;
    }
    // Items count from 1: in a collection of 3, indices 1 to 3 give an item, 0 and 4 give null.
    static Thing *itemOf(Collection &collection, long index) {
        return index >= 1 && index <= collection.size() ? collection.item[index].get() : nullptr;
    }
    void check() {
        if (inner_.failed())
            finish();
    }
    // Fails the filter itself and not `inner_`, so a caller's visitor is not marked as failed
    // merely because its place came to an end.
    void finish() {
        done_ = true;
        fail();
    }

    // Held by reference, like `inner_`: the path must outlive the filter, which therefore lives no
    // longer than one visit.
    const std::vector<FieldStep> &path_;
    FieldVisitor &inner_;
    Thing *object_;
    Thing *pendingObject_ = nullptr;
    bool pendingItems_ = false;
    size_t matched_ = 0;
    std::vector<OpenGroup> groups_;
    bool done_ = false;
};

/// Finds one field among those of the place itself (not inside its structures or objects) and reads or writes it.
/// It fails as soon as it has done so, which ends the visit.
class LeafVisitor : public FieldVisitor {
public:
    // A null `newValue` means reading. Otherwise the value is borrowed and must last until the
    // visit ends.
    LeafVisitor(FieldLabel leaf, const FieldValue *newValue) : leaf_(leaf), newValue_(newValue) {}
    const std::optional<FieldValue> &found() const { return found_; }

    /// True just after a new value was handed back, so that the member takes it from its temporary.
    bool isReading() const override { return newValue_ && found_.has_value(); }

    void integer(FieldLabel label, long &value, FieldType) override {
        if (take(label)) {
            if (newValue_)
                value = newValue_->integer;
            found_->integer = value;
        }
    }
    void real(FieldLabel label, double &value, FieldType) override {
        if (take(label)) {
            if (newValue_)
                value = newValue_->real;
            found_->real = value;
        }
    }
    void complex(FieldLabel label, std::complex<double> &value) override {
        if (take(label)) {
            if (newValue_)
                value = newValue_->complex;
            found_->complex = value;
        }
    }
    // Shares `integer` with the whole numbers; the new value is stored without being checked
    // against the enumeration.
    void enumerated(FieldLabel label, long &value, const Enumeration &, FieldType) override {
        if (take(label)) {
            if (newValue_)
                value = newValue_->integer;
            found_->integer = value;
        }
    }
    void flag(FieldLabel label, bool &value, FieldType) override {
        if (take(label)) {
            if (newValue_)
                value = newValue_->flag;
            found_->flag = value;
        }
    }
    void text(FieldLabel label, OptionalText &value, int) override {
        if (take(label)) {
            if (newValue_)
                value = newValue_->text;
            found_->text = value;
        }
    }
    void existence(FieldLabel, bool &) override {}
    void beginGroup(FieldLabel, Group group, bool) override {
        levels_.push_back(isLevel(group));
        // Adds 1 for a level and 0 for an array heading, so an element's own fields are at depth 1
        // and `take` refuses them, while the heading alone changes nothing. The flag is kept in
        // `levels_` so that `endGroup` subtracts the same amount.
        depth_ += levels_.back();
    }
    void endGroup() override {
        if (!levels_.empty()) {
            depth_ -= levels_.back();
            levels_.pop_back();
        }
    }
    bool beginArray(FieldLabel label, FieldType, const ArrayShape &) override {
        // Enters an array just for a leaf that names one of its elements; a leaf without an index
        // never matches an array.
        return depth_ == 0 && std::strcmp(label.name, leaf_.name) == 0 && leaf_.index1 != FieldLabel::noIndex;
    }
    bool beginObjectField(FieldLabel, const ClassRecord &, const Thing *) override { return false; }

private:
    // Claims the field if it is the leaf, comparing both indices as well as the name. `found_` is
    // filled here, before the caller writes through it, and this also turns `isReading()` on when
    // there is a new value. The `failed()` test keeps a later field from replacing the first
    // match.
    bool take(FieldLabel label) {
        if (failed() || depth_ != 0 || label.index1 != leaf_.index1 || label.index2 != leaf_.index2 ||
            std::strcmp(label.name, leaf_.name) != 0)
            return false;
        found_.emplace();
        fail();
        return true;
    }

    FieldLabel leaf_;
    const FieldValue *newValue_;
    std::optional<FieldValue> found_;
    std::vector<bool> levels_;  ///< for each open group, whether it holds fields of its own
    int depth_ = 0;
};

/// Wants nothing: serves to reach a place, and ends the visit at the first field there.
class NoVisitor : public FieldVisitor {
public:
    void integer(FieldLabel, long &, FieldType) override { fail(); }
    void real(FieldLabel, double &, FieldType) override { fail(); }
    void complex(FieldLabel, std::complex<double> &) override { fail(); }
    void enumerated(FieldLabel, long &, const Enumeration &, FieldType) override { fail(); }
    void flag(FieldLabel, bool &, FieldType) override { fail(); }
    void text(FieldLabel, OptionalText &, int) override { fail(); }
    void existence(FieldLabel, bool &) override { fail(); }
    void beginGroup(FieldLabel, Group, bool) override { fail(); }
    void endGroup() override {}
    bool beginArray(FieldLabel, FieldType, const ArrayShape &) override { return fail(), false; }
    bool beginObjectField(FieldLabel, const ClassRecord &, const Thing *) override { return fail(), false; }
};

}  // namespace

FieldPlace FieldPlace::down(std::string_view name, long index) const {
    FieldPlace thee = *this;
    thee.path.push_back({std::string(name), index});
    return thee;
}

void FieldPlace::visitFields(FieldVisitor &v) const {
    // Without a root nothing is visited, so a read gives an empty optional and a write gives
    // false.
    if (!root)
        return;
    // The root's own fields need no filter.
    if (path.empty())
        return root->visitFields(v);
    PlaceFilter filter(path, v, root);
    root->visitFields(filter);
}

std::optional<FieldValue> FieldPlace_read(const FieldPlace &me, FieldLabel leaf) {
    LeafVisitor reader(leaf, nullptr);
    me.visitFields(reader);
    return reader.found();
}

bool FieldPlace_write(const FieldPlace &me, FieldLabel leaf, const FieldValue &value) {
    LeafVisitor writer(leaf, &value);
    me.visitFields(writer);
    // Tells that the field was met and given the value; whether the member had to round it is not
    // reported.
    return writer.found().has_value();
}

Data *FieldPlace_object(const FieldPlace &me) {
    if (!me.root)
        return nullptr;
    if (me.path.empty())
        return me.root;
    NoVisitor nothing;
    PlaceFilter filter(me.path, nothing, me.root);
    me.root->visitFields(filter);
    Thing *object = filter.object();
    // The class is tested before the downcast, so an object that is not a `Data` gives null, as
    // does a structure.
    return object && Thing_member(*object, classData) ? static_cast<Data *>(object) : nullptr;
}
