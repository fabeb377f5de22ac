#pragma once

// A script file as the file readers return it: "Read from file..." of a script opens a script editor on its file
// instead of listing an object.

#include "sys/Data.h"
#include "sys/files/MelderFile.h"

extern const ClassRecord classScript;

/// The path of a script file. It cannot be copied, written or drawn, and it never stays in the object list.
struct Script : Data {
    THING_CLASS(Script)
    MelderFile file;

    Script() = default;
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;
};

/// A new `Script` with the file's path.
Owned<Script> Script_createFromFile(const MelderFile &file);
