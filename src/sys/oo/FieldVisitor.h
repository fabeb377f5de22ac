#pragma once

// A class lists its fields once, in `visitFields`; the visitors below turn that list into the text, short-text and
// binary files, equality and the inspector's table. A field is named after its member, and for arrays given the
// members that bound it, so that a reader can size the array from what it has read before.

#include "sys/Array2D.h"
#include "sys/Enumeration.h"
#include "sys/Thing.h"

#include <climits>
#include <complex>
#include <string>

struct Data;

/// The type codes of the field inspector; they also fix the binary width of a field.
enum class FieldType : int {
    byte_ = 1,  ///< signed 1-byte integer
    short_ = 2,
    int_ = 3,   ///< 2 bytes in binary files
    long_ = 4,  ///< 4 bytes in binary files
    ubyte = 5,
    ushort = 6,
    uint = 7,
    ulong = 8,
    float_ = 9,
    double_ = 10,
    floatComplex = 11,
    doubleComplex = 12,
    char_ = 13,
    enum1 = 14,
    enum2 = 15,
    boolean = 16,   ///< shown as <true> or <false>
    question = 17,  ///< shown as <yes> or <no>
    string = 19,
    struct_ = 21,
    object = 23,
    collection = 24,
    inherited = 25,
};

/// How a field is labelled in text files: its name, followed by its indices, as in "z [2] [17]" or "formant [0]".
struct FieldLabel {
    static constexpr long noIndex = LONG_MIN;  ///< arrays may start at any index, 0 and below included
    const char *name;
    long index1 = noIndex, index2 = noIndex;

    std::string text() const;
};

/// The shape of an array field as the inspector shows it: rank 1 or 2, and for each dimension the bounds, either a
/// number or the name of the integer member that holds it.
struct ArrayShape {
    int rank = 1;
    IndexRange rows, columns;
    const long *rowsHi = nullptr, *columnsHi = nullptr;  ///< the members that bound the array, if any
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    /// Readers fill the fields; all others only look at them.
    virtual bool isReading() const { return false; }
    /// The object-file form that the visitor writes or reads, which the class of an item must support.
    enum class Form { none, text, binary };
    virtual Form form() const { return Form::none; }
    /// Whether the visitor shows the fields to a person (the inspector) rather than storing or comparing them; a class
    /// lists the fields that it derives at run time only to such a visitor.
    virtual bool showsRunTimeFields() const { return form() == Form::none; }
    /// Once a visitor has failed, with its reason on the error stack, every further visit does nothing.
    bool failed() const { return failed_; }
    /// Marks the visitor as failed; the caller has put the reason on the error stack. For layouts written by hand.
    void fail() { failed_ = true; }
    /// The layout of the class being visited: the version named in the file while reading (-1 for files with an old
    /// header), the class's own while writing. A class whose layout changed visits its fields by this.
    long version() const { return version_; }
    void setVersion(long version) { version_ = version; }

    // The primitives, on the widest type of each kind. A class uses the typed wrappers further down.
    virtual void integer(FieldLabel label, long &value, FieldType type) = 0;
    virtual void real(FieldLabel label, double &value, FieldType type) = 0;
    virtual void complex(FieldLabel label, std::complex<double> &value) = 0;
    virtual void enumerated(FieldLabel label, long &value, const Enumeration &enumeration, FieldType type) = 0;
    virtual void flag(FieldLabel label, bool &value, FieldType type) = 0;
    /// `lengthBytes` is 1, 2 or 4: the size of the length before the text in binary files.
    virtual void text(FieldLabel label, OptionalText &value, int lengthBytes) = 0;
    /// Whether an optional part is there: "sound? <exists>". Readers set the flag.
    virtual void existence(FieldLabel label, bool &exists) = 0;

    /// What a group of fields is, which decides its heading in text files.
    enum class Group { vector, matrix, matrixRow, structArray, structElement, structure, object };
    /// A heading over a group of fields; the group ends with `endGroup`. `empty` for an array without elements.
    virtual void beginGroup(FieldLabel label, Group group, bool empty = false) = 0;
    virtual void endGroup() = 0;
    /// Before the elements of an array; false if the visitor wants only the shape, or a reader found that the file
    /// cannot hold so many elements.
    virtual bool beginArray(FieldLabel label, FieldType elementType, const ArrayShape &shape);
    /// Where a sub-object or collection starts and ends; readers refuse to nest without bound.
    virtual bool enterObject();
    virtual void leaveObject();
    /// Before a field that holds an object of class `klas` (null if there is none); false if the visitor wants only
    /// to know the field.
    virtual bool beginObjectField(FieldLabel label, const ClassRecord &klas, const Thing *object);
    /// The items of a collection: their number labelled "size", then under the heading `name` each item with its class
    /// name (and version) labelled "class" and its name labelled "name", followed by its fields, which it lists by
    /// the layout version of its own class. Readers create each item from the class name that they read, and fail on
    /// a class that is not a `Data` or cannot be read in their form; the owner checks the item classes afterwards.
    /// Writers fail on items that cannot be written in their form.
    virtual void items(const char *name, Array<Owned<Thing>> &items);

    // The typed wrappers, named after the width of the field in binary files.

    template <class I>
    void i1(const char *name, I &value) {
        integerAs({name}, value, FieldType::byte_);
    }
    template <class I>
    void i2(const char *name, I &value) {
        integerAs({name}, value, FieldType::int_);
    }
    template <class I>
    void i4(const char *name, I &value) {
        integerAs({name}, value, FieldType::long_);
    }
    template <class I>
    void u1(const char *name, I &value) {
        integerAs({name}, value, FieldType::ubyte);
    }
    template <class I>
    void u2(const char *name, I &value) {
        integerAs({name}, value, FieldType::ushort);
    }
    template <class I>
    void u4(const char *name, I &value) {
        integerAs({name}, value, FieldType::ulong);
    }
    void r4(const char *name, float &value) { realAs({name}, value, FieldType::float_); }
    void r4(const char *name, double &value) { realAs({name}, value, FieldType::float_); }
    void r8(const char *name, double &value) { realAs({name}, value, FieldType::double_); }
    void c16(const char *name, std::complex<double> &value) { complex({name}, value); }
    /// An enumerated value in one byte, of an `enum class` or an integer type.
    template <class E>
    void e1(const char *name, E &value, const Enumeration &enumeration) {
        enumeratedAs({name}, value, enumeration, FieldType::enum1);
    }
    template <class E>
    void e2(const char *name, E &value, const Enumeration &enumeration) {
        enumeratedAs({name}, value, enumeration, FieldType::enum2);
    }
    void boolean(const char *name, bool &value) { flag({name}, value, FieldType::boolean); }
    void question(const char *name, bool &value) { flag({name}, value, FieldType::question); }
    void s1(const char *name, OptionalText &value) { text({name}, value, 1); }
    void s2(const char *name, OptionalText &value) { text({name}, value, 2); }
    void s4(const char *name, OptionalText &value) { text({name}, value, 4); }
    void s2(const char *name, std::string &value) { plainText(name, value, 2); }
    void s4(const char *name, std::string &value) { plainText(name, value, 4); }
    /// A count in 4 bytes that readers refuse below `minimum`, after `refuse()` has put the reason on the error stack;
    /// false once the visitor has failed.
    template <class Refuse>
    bool i4AtLeast(const char *name, long &count, long minimum, Refuse refuse) {
        i4(name, count);
        if (!failed_ && isReading() && count < minimum) {
            refuse();
            fail();
        }
        return !failed_;
    }

    /// A vector with elements lo..hi, stored as `type`: the element type's own width unless given. A bound that is a
    /// `long` member is known to the inspector by its name, any other bound by its value. The bounds and the array
    /// are kept in step here: readers size the array from the bounds that they have read, and every other visitor
    /// fails with a message on an array of another size, so that no file holds a count that its elements belie.
    template <class T>
    void vector(const char *name, Array<T> &elements, long lo, const long &hi, FieldType type = typeOf<T>()) {
        if (failed_ || !beginArray({name}, type, {1, {lo, hi}, {}, &hi}))
            return;
        if (isReading() ? !allocateArray(elements, lo, hi, type) : !holds(name, elements.range(), {lo, hi}))
            return;
        visitElements(name, elements, lo, hi, type);
    }
    /// The first `count` elements of an array of a fixed size, labelled from its lower bound; the others are not
    /// visited. Readers refuse a count above that size and leave the other elements zero.
    template <class T>
    void firstElements(const char *name, Array<T> &elements, const long &count, FieldType type = typeOf<T>()) {
        if (failed_)
            return;
        const long size = elements.size(), lo = elements.lo(), hi = lo + count - 1;
        if (isReading() && count > size) {
            Melder_error("Number of \"{}\" ({}) greater than {}.", name, count, size);
            return fail();
        }
        if (!beginArray({name}, type, {1, {lo, hi}, {}, &hi}))
            return;
        if (isReading()) {
            if (!allocateArray(elements, lo, hi, type))
                return;
            elements.resize(size);
        } else if (count < 0 || count > size) {
            return failOnCount(name, count, size);
        }
        visitElements(name, elements, lo, hi, type);
    }
    /// A matrix with rows r1..r2 and columns c1..c2.
    template <class T>
    void matrix(const char *name, Array2D<T> &cells, long r1, const long &r2, long c1, const long &c2,
                FieldType type = typeOf<T>()) {
        if (failed_ || !beginArray({name}, type, {2, {r1, r2}, {c1, c2}, &r2, &c2}))
            return;
        if (isReading() ? !allocateMatrix(cells, {r1, r2}, {c1, c2}, type)
                        : !holds(name, cells.rows(), {r1, r2}, cells.columns(), {c1, c2}))
            return;
        beginGroup({name}, Group::matrix, r2 < r1);
        // The rows of a matrix without columns hold nothing to read, however many of them a damaged file claims.
        const long lastRow = isReading() && c2 < c1 ? r1 - 1 : r2;
        for (long row = r1; row <= lastRow && !failed_; ++row) {
            beginGroup({name, row}, Group::matrixRow);
            for (long column = c1; column <= c2 && !failed_; ++column)
                element({name, row, column}, cells[row][column], type);
            endGroup();
        }
        endGroup();
    }
    /// A structure that lists its fields in `visitFields(FieldVisitor &)`.
    template <class S>
    void structure(const char *name, S &value) {
        if (failed_)
            return;
        beginGroup({name}, Group::structure);
        value.visitFields(*this);
        endGroup();
    }
    /// Structures lo..hi, each listing its fields in `visitFields(FieldVisitor &)`. A visitor that wants only the
    /// shape of the array is shown the fields of a new element, as a structure.
    template <class S>
    void structs(const char *name, Array<S> &elements, long lo, const long &hi) {
        structs(name, elements, lo, hi, [this](S &element, long) { element.visitFields(*this); });
    }
    /// Structures lo..hi whose fields their owner lists: `visit(element, i)` for each, as for elements whose layout
    /// depends on the owner's other fields. A visitor that wants only the shape is shown a new element (i is lo).
    template <class S, class Visit>
    void structs(const char *name, Array<S> &elements, long lo, const long &hi, Visit visit) {
        if (failed_)
            return;
        if (!beginArray({name}, FieldType::struct_, {1, {lo, hi}, {}, &hi})) {
            if (!failed_) {
                S prototype{};
                beginGroup({name}, Group::structure);
                visit(prototype, lo);
                endGroup();
            }
            return;
        }
        if (isReading() ? !allocateArray(elements, lo, hi, FieldType::struct_)
                        : !holds(name, elements.range(), {lo, hi}))
            return;
        beginGroup({name}, Group::structArray, hi < lo);
        for (long i = lo; i <= hi && !failed_; ++i) {
            beginGroup({name, i}, Group::structElement);
            visit(elements[i], i);
            endGroup();
        }
        endGroup();
    }
    template <class S>
    void structs(const char *name, Array<S> &elements, const long &size) {
        structs(name, elements, 1, size);
    }
    /// An object that the class owns and may lack: its existence, then its fields.
    template <class T>
    void object(const char *name, Owned<T> &value) {
        if (failed_ || !beginObjectField({name}, classOf<T>(), value.get()))
            return;
        bool exists = value != nullptr;
        existence({name}, exists);
        if (failed_ || !exists)
            return;
        if (isReading())
            value = Thing_new<T>();
        if (!enterObject())
            return;
        beginGroup({name}, Group::object);
        value->visitFields(*this);
        endGroup();
        leaveObject();
    }

    /// For a layout written by hand: whether an array with the indices `range` is what the bounds lo..hi say, as the
    /// array visits above require of every visitor but a reader; if not, fails with a message.
    bool holds(const char *name, IndexRange range, IndexRange bounds);
    bool holds(const char *name, IndexRange rows, IndexRange rowBounds, IndexRange columns, IndexRange columnBounds);

protected:
    /// The fewest bytes that the file must still hold for each element of an array; readers check counts with it.
    virtual bool fileCanHold(long numberOfElements, FieldType elementType);

private:
    template <class T>
    static constexpr FieldType typeOf() {
        if constexpr (std::is_same_v<T, float>)
            return FieldType::float_;
        else if constexpr (std::is_same_v<T, double>)
            return FieldType::double_;
        else if constexpr (std::is_same_v<T, std::complex<double>>)
            return FieldType::doubleComplex;
        else if constexpr (std::is_same_v<T, unsigned char>)
            return FieldType::ubyte;
        else if constexpr (std::is_same_v<T, signed char>)
            return FieldType::byte_;
        else if constexpr (std::is_same_v<T, short>)
            return FieldType::short_;
        else if constexpr (std::is_same_v<T, int>)
            return FieldType::int_;
        else
            return FieldType::long_;
    }

    template <class I>
    void integerAs(FieldLabel label, I &value, FieldType type) {
        if constexpr (std::is_same_v<I, long>) {
            integer(label, value, type);  // the member itself, whose address names the arrays that it bounds
        } else {
            long wide = static_cast<long>(value);
            integer(label, wide, type);
            if (isReading())
                value = static_cast<I>(wide);
        }
    }
    template <class R>
    void realAs(FieldLabel label, R &value, FieldType type) {
        double wide = value;
        real(label, wide, type);
        if (isReading())
            value = static_cast<R>(wide);
    }
    template <class E>
    void enumeratedAs(FieldLabel label, E &value, const Enumeration &enumeration, FieldType type) {
        long wide = static_cast<long>(value);
        enumerated(label, wide, enumeration, type);
        if (isReading())
            value = static_cast<E>(wide);
    }
    void plainText(const char *name, std::string &value, int lengthBytes);

    template <class T>
    void visitElements(const char *name, Array<T> &elements, long lo, long hi, FieldType type) {
        beginGroup({name}, Group::vector, hi < lo);
        for (long i = lo; i <= hi && !failed_; ++i)
            element({name, i}, elements[i], type);
        endGroup();
    }
    template <class T>
    void element(FieldLabel label, T &value, FieldType type) {
        if constexpr (std::is_floating_point_v<T>)
            realAs(label, value, type);
        else if constexpr (std::is_same_v<T, std::complex<double>>)
            complex(label, value);
        else
            integerAs(label, value, type);
    }

    template <class T>
    bool allocateArray(Array<T> &elements, long lo, long hi, FieldType type) {
        if (hi < lo - 1)
            return failOnCount();
        if (!fileCanHold(IndexRange{lo, hi}.size(), type))
            return false;
        if (hi < lo) {
            elements = Array<T>(lo, lo - 1);
            return true;
        }
        if (!elements.allocate(lo, hi))
            fail();
        return !failed_;
    }
    template <class T>
    bool allocateMatrix(Array2D<T> &cells, IndexRange rows, IndexRange columns, FieldType type) {
        long count;
        if (rows.hi < rows.lo - 1 || columns.hi < columns.lo - 1 ||
            __builtin_mul_overflow(rows.size(), columns.size(), &count))
            return failOnCount();
        if (!fileCanHold(count, type))
            return false;
        try {
            cells = Array2D<T>(rows, columns);
            return true;
        } catch (const OutOfMemory &failure) {
            Melder_error("{}", failure.what());
            fail();
            return false;
        }
    }
    /// A count read from a file that no array can have.
    bool failOnCount();
    /// A count in memory that its array cannot bear: a fault of the program, which no file may record.
    void failOnCount(const char *name, long count, long size);

    bool failed_ = false;
    long version_ = 0;
};
