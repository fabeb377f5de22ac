#pragma once

// What a library above the phonetics library registers at start-up, in this order: the classes that its files name
// (and the older names of some), its fixed menu commands, the actions of each class in the order of their buttons,
// and its manual pages.

#include "sys/Thing.h"

#include <initializer_list>
#include <utility>

struct ManPages;

struct LibraryRegistration {
    std::initializer_list<const ClassRecord *> readableClasses;
    std::initializer_list<std::pair<const ClassRecord *, const char *>> otherClassNames;
    void (*addFixedMenuCommands)() = nullptr;  ///< none when null
    void (*addActions)() = nullptr;
    void (*addManualPages)(ManPages &pages) = nullptr;
};

/// Registers it all; the manual pages only `withManualPages` (without them only to measure what they cost).
void LibraryRegistration_register(const LibraryRegistration &library, bool withManualPages);
