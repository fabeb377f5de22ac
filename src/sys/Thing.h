#pragma once

// The root class, and the records by which files and menus know classes.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

template <class T>
using Owned = std::unique_ptr<T>;

/// A text for which absent differs from empty.
using OptionalText = std::optional<std::string>;

struct Thing;
class FieldVisitor;

/// What a class adds to its name and its parent.
struct ClassOptions {
    int version = -1;  ///< of the file layout; by default the parent's
    bool text = true;  ///< whether objects can be written to and read from text files
    bool binary = true;
};

struct ClassRecord {
    const char *className;
    const ClassRecord *parent;
    ClassOptions options;
    Owned<Thing> (*create)();             ///< null for an abstract class
    Owned<Thing> (*copy)(const Thing &);  ///< null if objects cannot be copied
    void (*swap)(Thing &, Thing &);
    /// Visits the fields that the class lists (its ancestors' included, its descendants' not) of an object of the
    /// class or of a subclass; null for a class without a list of fields. The field inspector tells the classes'
    /// parts apart with it.
    void (*visitFields)(Thing &, FieldVisitor &);

    /// The version written to files; 0 is unversioned.
    int version() const { return options.version >= 0 ? options.version : parent ? parent->version() : 0; }

    /// The record of class `T`, as in `constinit const ClassRecord classPitch = ClassRecord::of<Pitch, Sampled>();`.
    template <class T, class Parent>
    static constexpr ClassRecord of(ClassOptions options = {});
};

/// The first line of every class that has a record of its own, declared before it as `class` plus its name.
#define THING_CLASS(Class)                                                                                             \
    using Self = Class;                                                                                                \
    static constexpr const char *staticName = #Class;                                                                  \
    static constexpr const ClassRecord *staticRecord = &class##Class;                                                  \
    const ClassRecord &classRecord() const override {                                                                  \
        return class##Class;                                                                                           \
    }

extern const ClassRecord classThing;

struct Thing {
    using Self = Thing;
    static constexpr const ClassRecord *staticRecord = &classThing;

    OptionalText name;

    Thing() = default;
    Thing(const Thing &) = default;
    Thing(Thing &&) = default;
    Thing &operator=(const Thing &) = default;
    Thing &operator=(Thing &&) = default;
    virtual ~Thing() = default;

    virtual const ClassRecord &classRecord() const { return classThing; }
    /// Describes the object in the Info text. An override calls its parent's first.
    virtual void info() const;
    virtual void notifyNameChanged() {}

    static void *operator new(size_t size);
    static void operator delete(void *block) noexcept;
};

template <class T>
constexpr const ClassRecord &classOf() {
    static_assert(std::is_same_v<typename T::Self, std::remove_const_t<T>>, "the class lacks THING_CLASS");
    return *T::staticRecord;
}

template <class T, class Parent>
constexpr ClassRecord ClassRecord::of(ClassOptions options) {
    static_assert(std::is_same_v<typename T::Self, T> && std::is_base_of_v<Parent, T>);
    ClassRecord record{T::staticName, Parent::staticRecord, options, nullptr, nullptr, nullptr, nullptr};
    if constexpr (std::is_default_constructible_v<T>)
        record.create = []() -> Owned<Thing> { return Owned<Thing>(new T()); };
    if constexpr (std::is_copy_constructible_v<T>) {
        record.copy = [](const Thing &me) { return Owned<Thing>(new T(static_cast<const T &>(me))); };
        if constexpr (std::is_swappable_v<T>)
            record.swap = [](Thing &me, Thing &thee) { std::swap(static_cast<T &>(me), static_cast<T &>(thee)); };
    }
    if constexpr (requires(T & me, FieldVisitor & visitor) { me.T::visitFields(visitor); })
        record.visitFields = [](Thing &me, FieldVisitor &visitor) { static_cast<T &>(me).T::visitFields(visitor); };
    return record;
}

template <class T>
Owned<T> Thing_new() {
    return std::make_unique<T>();
}

/// Hands an object over as the class `T` that it is known to have.
template <class T, class Base>
Owned<T> Thing_cast(Owned<Base> me) {
    return Owned<T>(static_cast<T *>(me.release()));
}

/// Makes a `T` out of the `Base` part of another object, such as a Sound out of a Matrix. Null stays null.
template <class T, class Base>
Owned<T> Thing_overrideClass(Owned<Base> me) {
    if (!me)
        return nullptr;
    auto thee = Thing_new<T>();
    static_cast<Base &>(*thee) = std::move(*me);
    return thee;
}

inline const char *Thing_className(const Thing &me) {
    return me.classRecord().className;
}

void Thing_setName(Thing &me, OptionalText name);
/// Replaces the Info text by the object's description.
void Thing_info(const Thing &me);
/// True also for the ancestor itself.
bool Thing_isSubclass(const ClassRecord &klas, const ClassRecord &ancestor);
bool Thing_member(const Thing &me, const ClassRecord &klas);
/// Exchanges all contents, names included, of two copyable objects of one class.
void Thing_swap(Thing &me, Thing &thee);
/// The number of objects on the heap.
long Thing_getLiveCount();

/// Makes classes readable from files.
void Thing_recognizeClassesByName(std::initializer_list<const ClassRecord *> classes);
/// Lets files call a class by an older name.
void Thing_recognizeClassByOtherName(const ClassRecord &klas, const char *otherName);

/// A class as a file names it: "Formant 1" is version 1 of Formant's layout.
struct VersionedClass {
    const ClassRecord *klas;
    long version;
};

/// Looks among the readable classes, then among the older names. Fails with a message.
[[nodiscard]] std::optional<VersionedClass> Thing_classFromClassName(std::string_view name);
/// A new object of the class that a file names; `version` receives the version in the name. Null with a message.
[[nodiscard]] Owned<Thing> Thing_newFromClassName(std::string_view name, long &version);
/// The class name, followed by the version if the class has one.
std::string Thing_versionedClassName(const Thing &me);

/// The interpreter on whose behalf a script command is being executed; null outside script commands. The scripting
/// language sets it around each command line, and formulas compiled without an interpreter use it.
class Interpreter;
void UiInterpreter_set(Interpreter *interpreter);
Interpreter *UiInterpreter_get();
