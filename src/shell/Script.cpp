#include "shell/Script.h"

constinit const ClassRecord classScript =
    ClassRecord::of<Script, Data>({.version = -1, .text = false, .binary = false});

Owned<Script> Script_createFromFile(const MelderFile &file) {
    auto me = Thing_new<Script>();
    me->file = file;
    return me;
}
