#pragma once

// Where the field inspector finds a value: a root object and the path of structures, structure elements, objects and
// collection items that leads from it to the structure or object that holds the value. A place holds no addresses:
// each use visits the root's fields again and follows the path, so that a place whose arrays were resized or whose
// objects were replaced finds nothing instead of freed memory.

#include "sys/oo/FieldDescription.h"

#include <complex>
#include <optional>
#include <string>
#include <vector>

/// One step down: into the structure or object field `name`, or into element `index` of the array of structures or
/// of the items named `name`.
struct FieldStep {
    std::string name;
    long index = FieldLabel::noIndex;
    bool operator==(const FieldStep &) const = default;
};

struct FieldPlace {
    Data *root = nullptr;  ///< borrowed; the inspection ends before the object goes
    std::vector<FieldStep> path;

    /// The place one step further down.
    FieldPlace down(std::string_view name, long index = FieldLabel::noIndex) const;
    /// Visits the fields of the structure or object at the place as its own `visitFields` would; nothing when the
    /// path leads nowhere.
    void visitFields(FieldVisitor &v) const;
};

/// A value as the inspector shows and stores it, whatever its width: integers (also enumerated values) in `integer`,
/// reals in `real`, complex numbers in `complex`, flags in `flag`, texts in `text`.
struct FieldValue {
    long integer = 0;
    double real = 0.0;
    std::complex<double> complex;
    bool flag = false;
    OptionalText text;
};

/// The value labelled `leaf` (a name, and the indices of an array element) among the fields of the place; nothing
/// when the place or the value cannot be found.
std::optional<FieldValue> FieldPlace_read(const FieldPlace &me, FieldLabel leaf);
/// Stores the value into the field labelled `leaf` of the place, in the field's own width (a float member is
/// rounded to float). False when the place or the field cannot be found.
bool FieldPlace_write(const FieldPlace &me, FieldLabel leaf, const FieldValue &value);
/// The object at the place (the root for an empty path, the object of an object field, a collection's item), or null
/// for a structure or when the path leads nowhere. Valid until the object's owner changes it.
Data *FieldPlace_object(const FieldPlace &me);
