#pragma once

// The preferences registry. A module registers each of its variables at start-up; the value it then has is its
// default. The variable must outlive the registry, and a key's first registration holds. A value from the file is not
// checked against the module's own range: the module does that where it uses the value.
//
// The file has a line "key: value" for each preference. Numbers are read as their leading number (0 if there is
// none), integers in the range of their variable; a double is written in full, and the undefined value as
// "--undefined--", which reads back as undefined. A text is the rest of the line, blanks included.

#include <cstdlib>
#include <string>
#include <type_traits>

struct MelderFile;

void Resources_addInt(const std::string &key, int &variable);
/// Stored as 0 or 1.
void Resources_addInt(const std::string &key, bool &variable);
void Resources_addLong(const std::string &key, long &variable);
void Resources_addDouble(const std::string &key, double &variable);
void Resources_addString(const std::string &key, std::string &variable);

/// The general form: how to take a variable's value from a text, and how to write it.
void Resources_add(const std::string &key, void *variable, void (*read)(void *variable, const std::string &text),
                   std::string (*write)(const void *variable));

/// An integer as `Resources_addInt` reads it: the leading number, clamped to the range of an int.
int Resources_readInt(const std::string &text);

/// Stored as its code, and read as an int is; the module checks that the code is one of the enumeration's.
template <class Enum, std::enable_if_t<std::is_enum_v<Enum>, int> = 0>
void Resources_addInt(const std::string &key, Enum &variable) {
    Resources_add(
        key, &variable,
        [](void *to, const std::string &text) { *static_cast<Enum *>(to) = Enum(Resources_readInt(text)); },
        [](const void *from) { return std::to_string(static_cast<int>(*static_cast<const Enum *>(from))); });
}

/// Reads lines "key: value" into the registered variables; a later line for the same key wins. A line without ": " is
/// passed over. Unknown keys are passed over; a missing or unreadable file leaves the defaults. Leaves no
/// message; a file that is not the user's own (`MelderFile_readOwnText`) is not read, and shown as an error.
void Resources_read(const MelderFile &file);
/// Replaces the file by all preferences in byte-wise key order (capitals before small letters), readable and writable
/// by this user only. A failure leaves the old file and is not reported.
void Resources_write(const MelderFile &file);
