#pragma once

// `Data`, the class of everything that can stand in the object list, and the object files of the whole program.

#include "sys/Array.h"
#include "sys/files/MelderFile.h"
#include "sys/oo/FieldVisitor.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

extern const ClassRecord classData;

struct Data : Thing {
    THING_CLASS(Data)

    /// Lists the fields that the class adds, after calling its parent's. `Data` has none.
    virtual void visitFields(FieldVisitor &) {}
    /// Asked after every read, since files are not trusted: whether the fields agree with each other (counts with
    /// array sizes, domains, item classes). An override calls its parent's first.
    virtual bool isConsistent() const { return true; }

    // The attributes and values that formulas can ask of an object; none means that the class does not define it.
    virtual std::optional<double> queryNrow() const { return {}; }
    virtual std::optional<double> queryNcol() const { return {}; }
    virtual std::optional<double> queryXmin() const { return {}; }
    virtual std::optional<double> queryXmax() const { return {}; }
    virtual std::optional<double> queryYmin() const { return {}; }
    virtual std::optional<double> queryYmax() const { return {}; }
    virtual std::optional<double> queryNx() const { return {}; }
    virtual std::optional<double> queryNy() const { return {}; }
    virtual std::optional<double> queryDx() const { return {}; }
    virtual std::optional<double> queryDy() const { return {}; }
    /// The implicit x of a column and y of a row.
    virtual std::optional<double> xOfColumn(long) const { return {}; }
    virtual std::optional<double> yOfRow(long) const { return {}; }
    /// The object's one value, as a formula reads an object without indexes.
    virtual std::optional<double> plainValue() const { return {}; }
    /// object[column], object[row, column].
    virtual std::optional<double> valueAtColumn(long) const { return {}; }
    virtual std::optional<double> valueAtCell(long, long) const { return {}; }
    /// object(), object(x), object(x, y).
    virtual std::optional<double> valueNoArguments() const { return {}; }
    virtual std::optional<double> valueAtX(double) const { return {}; }
    virtual std::optional<double> valueAtXY(double, double) const { return {}; }
    /// A label's index, 0 if no row or column has it.
    virtual std::optional<long> rowIndexOfLabel(const std::string &) const { return {}; }
    virtual std::optional<long> columnIndexOfLabel(const std::string &) const { return {}; }
    /// `xOfColumn`, `valueAtColumn` and `valueAtCell` for a stretch of columns at once: `values[column]` for the
    /// columns `values.lo()` to `values.hi()`, as a formula command reads them. False if the class gives no value for
    /// one of them, the values then being unspecified. These ask the single queries; a class that answers those quickly
    /// overrides these too, with the same values, and so does every class below it that overrides a single query.
    virtual bool xOfColumns(ArrayView<double> values) const;
    virtual bool valuesAtColumns(ArrayView<double> values) const;
    virtual bool valuesAtCells(long row, ArrayView<double> values) const;
};

template <class T>
Owned<T> Data_new() {
    return Thing_new<T>();
}

bool Data_canCopy(const Data &me);
bool Data_canWriteAscii(const Data &me);
bool Data_canReadAscii(const Data &me);
bool Data_canWriteBinary(const Data &me);
bool Data_canReadBinary(const Data &me);

/// Thrown by a copy constructor that meets a part that cannot be copied, such as an item of a class without copies;
/// `Data_copy` puts the message on the error stack and fails.
struct CopyFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A copy with the same name; null with a message if the class, or a part of the object, cannot be copied.
[[nodiscard]] Owned<Data> Data_copy(const Data &me);
template <class T>
[[nodiscard]] Owned<T> Data_copy(const T &me) {
    return Thing_cast<T>(Data_copy(static_cast<const Data &>(me)));
}
/// Same class and equal fields; reals and arrays compare bit by bit. Names are not compared.
bool Data_equal(const Data &me, const Data &thee);

/// Writes the fields in the verbose text form, with labels.
[[nodiscard]] bool Data_writeAscii(Data &me, FILE *stream);
/// Reads the fields from a text stream; the error stack must be empty on entry. `version` is the layout version.
/// Fails with "(Data_readAscii:) %s not read." after any message of the readers, or for a class without a text form.
[[nodiscard]] bool Data_readAscii(Data &me, FILE *stream, long version);
[[nodiscard]] bool Data_writeBinary(Data &me, FILE *stream);
/// As `Data_readAscii`; a file that ends too early fails with "(Data_readBinary:) Early end of file. %s not read.".
[[nodiscard]] bool Data_readBinary(Data &me, FILE *stream, long version);

/// Writes "Write to console:", the class and name, and the fields, to standard output.
[[nodiscard]] bool Data_writeToConsole(Data &me);
[[nodiscard]] bool Data_writeToTextFile(Data &me, const MelderFile &file);
[[nodiscard]] bool Data_writeToShortTextFile(Data &me, const MelderFile &file);
[[nodiscard]] bool Data_writeToBinaryFile(Data &me, const MelderFile &file);

/// An object text file, whose first line names the class (after "ooTextFile", or before "TextFile" in the old
/// form). Fails with "(Data_readFromTextFile:) File "%s" is not a Data text file." when it names none.
[[nodiscard]] Owned<Data> Data_readFromTextFile(const MelderFile &file);
/// The same for binary files, failing with "(Data_readFromBinaryFile:) File "%s" is not a Data binary file.".
[[nodiscard]] Owned<Data> Data_readFromBinaryFile(const MelderFile &file);
[[nodiscard]] Owned<Data> Data_readFromLispFile(const MelderFile &file);
/// Recognises object files by the word in their first bytes, then asks the registered recognisers, and last takes
/// a file of only printable characters as an object text file.
[[nodiscard]] Owned<Data> Data_readFromFile(const MelderFile &file);

/// The file being read, so that a class can find files named relative to it.
const MelderFile &Data_fileBeingRead();

/// Reads a foreign file type. It gets the first bytes of the file (at most 512) and the file; it returns the object
/// if the file is its type and could be read, null without a message if the file is not its type, and null with a
/// message if reading failed.
using Data_Recognizer = Owned<Data> (*)(std::string_view header, const MelderFile &file);
void Data_recognizeFileType(Data_Recognizer recognizer);
