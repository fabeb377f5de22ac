#pragma once

// The preferences of one part of a window class, registered under keys that share a prefix:
//     const PreferenceGroup pitch{"FunctionEditor.pitch."};
//     pitch.add("floor", settings.floor);  // the key "FunctionEditor.pitch.floor"

#include "sys/melder/Resources.h"

#include <string>

struct PreferenceGroup {
    std::string prefix;  ///< with its closing dot

    void add(const char *name, int &variable) const { Resources_addInt(prefix + name, variable); }
    void add(const char *name, bool &variable) const { Resources_addInt(prefix + name, variable); }
    void add(const char *name, long &variable) const { Resources_addLong(prefix + name, variable); }
    void add(const char *name, double &variable) const { Resources_addDouble(prefix + name, variable); }
    void add(const char *name, std::string &variable) const { Resources_addString(prefix + name, variable); }
    /// Stored as its code.
    template <class Enum, std::enable_if_t<std::is_enum_v<Enum>, int> = 0>
    void add(const char *name, Enum &variable) const {
        Resources_addInt(prefix + name, variable);
    }
};
