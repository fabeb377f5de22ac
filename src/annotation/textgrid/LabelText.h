#pragma once

// How the texts of points and intervals go into object files.

#include "sys/melder/Error.h"
#include "sys/oo/FieldVisitor.h"

#include <cstddef>

/// A label with a 16-bit length in binary files: one that does not fit fails the binary writer with a message,
/// rather than losing its end.
inline void visitLabelText(FieldVisitor &v, const char *name, OptionalText &text) {
    constexpr size_t longestBinaryText = 65535;
    if (!v.isReading() && v.form() == FieldVisitor::Form::binary && text && text->size() > longestBinaryText) {
        Melder_error("A text of {} characters does not fit in a binary file (at most {}).",
                     static_cast<long>(text->size()), static_cast<long>(longestBinaryText));
        return v.fail();
    }
    v.s2(name, text);
}
