/*
 * Implements the root class: the count of heap objects, the class tests that walk up the parent
 * chain, and the lookup that turns a class name from a file into a record and a version. The
 * lookup searches only the two lists kept here, so a class must be registered before a file that
 * names it can be read.
 */
#include "sys/Thing.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Memory.h"
#include "sys/melder/System.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The null parent ends the walk in `Thing_isSubclass`.
constinit const ClassRecord classThing{
    "Thing", nullptr, {.version = 0, .text = false, .binary = false}, nullptr, nullptr, nullptr, nullptr};

namespace {

constexpr size_t longestClassName = 100;  // characters of a name that are compared

long theLiveCount = 0;
std::vector<const ClassRecord *> theReadableClasses;
struct Alias {
    const ClassRecord *klas;
    std::string name;
};
std::vector<Alias> theAliases;
Interpreter *theCurrentInterpreter = nullptr;

}  // namespace

void *Thing::operator new(size_t size) {
    void *block = Melder_malloc(1, size);
    ++theLiveCount;
    return block;
}

// Null must not lower the count, because no block was counted for it.
void Thing::operator delete(void *block) noexcept {
    if (!block)
        return;
    --theLiveCount;
    Melder_free(block);
}

void Thing::info() const {
    Melder_info("Object: {} {:.200}", Thing_className(*this), name ? name->c_str() : "<no name>");
    Melder_info("Date: {}\n", Melder_date());
}

// The name is stored before the notification, so that an override finds the new one.
void Thing_setName(Thing &me, OptionalText name) {
    me.name = std::move(name);
    me.notifyNameChanged();
}

void Thing_info(const Thing &me) {
    Melder_clearInfo();
    me.info();
}

bool Thing_isSubclass(const ClassRecord &klas, const ClassRecord &ancestor) {
    for (const ClassRecord *record = &klas; record; record = record->parent)
        if (record == &ancestor)
            return true;
    return false;
}

bool Thing_member(const Thing &me, const ClassRecord &klas) {
    return Thing_isSubclass(me.classRecord(), klas);
}

// Both objects must have the very same record, not just a common ancestor, because the record's
// `swap` casts both to its own class.
void Thing_swap(Thing &me, Thing &thee) {
    const ClassRecord &klas = me.classRecord();
    Melder_assert(&klas == &thee.classRecord());
    Melder_assert(klas.swap != nullptr);
    klas.swap(me, thee);
}

long Thing_getLiveCount() {
    return theLiveCount;
}

// Registering a class again changes nothing; records are compared by address, not by name.
void Thing_recognizeClassesByName(std::initializer_list<const ClassRecord *> classes) {
    for (const ClassRecord *klas : classes)
        if (std::find(theReadableClasses.begin(), theReadableClasses.end(), klas) == theReadableClasses.end())
            theReadableClasses.push_back(klas);
}

void Thing_recognizeClassByOtherName(const ClassRecord &klas, const char *otherName) {
    theAliases.push_back({&klas, otherName});
}

std::optional<VersionedClass> Thing_classFromClassName(std::string_view name) {
    // The limit covers the whole text, so a version beyond it is cut off too.
    name = name.substr(0, longestClassName);
    long version = 0;
    if (const size_t blank = name.find(' '); blank != std::string_view::npos) {
        const std::string rest(name.substr(blank + 1));
        // Without leading digits this gives 0: "Formant 1" has version 1, "Formant x" version 0.
        version = std::strtol(rest.c_str(), nullptr, 10);
        name = name.substr(0, blank);
    }
    for (const ClassRecord *klas : theReadableClasses)
        if (name == klas->className)
            return VersionedClass{klas, version};
    // Searched second, so that a registered class's own name wins over an equal alias.
    for (const Alias &alias : theAliases)
        if (name == alias.name)
            return VersionedClass{alias.klas, version};
    const std::string text(name);
    return Melder_error("(Thing_classFromClassName:) Class \"{}\" not recognized.", text);
}

// On failure `version` keeps the value it had.
Owned<Thing> Thing_newFromClassName(std::string_view name, long &version) {
    const auto found = Thing_classFromClassName(name);
    if (!found || !found->klas->create)
        return Melder_error("(Thing_newFromClassName:) Thing not created.");
    version = found->version;
    return found->klas->create();
}

std::string Thing_versionedClassName(const Thing &me) {
    const ClassRecord &klas = me.classRecord();
    const int version = klas.version();
    return version != 0 ? std::string(klas.className) + " " + std::to_string(version) : klas.className;
}

void UiInterpreter_set(Interpreter *interpreter) {
    theCurrentInterpreter = interpreter;
}

Interpreter *UiInterpreter_get() {
    return theCurrentInterpreter;
}
