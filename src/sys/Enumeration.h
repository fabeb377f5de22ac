#pragma once

#include <span>
#include <string_view>

/// The names of the values 0, 1, ... of an enumerated type, as files and dialogs show them.
struct Enumeration {
    const char *typeName;
    std::span<const char *const> names;

    constexpr int largest() const { return static_cast<int>(names.size()) - 1; }
    constexpr bool contains(long value) const { return value >= 0 && value <= largest(); }
};

extern const Enumeration ascio_Boolean;    ///< "false", "true"
extern const Enumeration ascio_Existence;  ///< "absent", "exists"
extern const Enumeration ascio_Question;   ///< "no", "yes"

/// The value with this name, or -1 with a message.
int Enumeration_search(const Enumeration &me, std::string_view name);
