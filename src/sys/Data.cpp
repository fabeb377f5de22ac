/*
 * Reads and writes objects by handing a class's `visitFields` a different visitor for each job:
 * writers, readers, or the recorder and matcher that compare two objects. On the way in, the first
 * bytes choose a form, the header names the class, `newData` makes an empty object, the stream is
 * placed behind the header, and `Data_readAscii` or `Data_readBinary` fills the fields.
 * `finishReading` then decides whether the object is kept. Failures travel as null or false with
 * messages on the error stack, which therefore has to be empty when reading starts. The file being
 * read, the recognisers and the publish procedure are state shared by the whole program.
 */
#include "sys/Data.h"

#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/oo/BinaryReader.h"
#include "sys/oo/BinaryWriter.h"
#include "sys/oo/FieldMatch.h"
#include "sys/oo/TextReader.h"
#include "sys/oo/TextWriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

constinit const ClassRecord classData = ClassRecord::of<Data, Thing>({.version = 0, .text = false, .binary = false});

namespace {

constexpr size_t longestHeader = 199;  // bytes of a first line that identify the file
// `Data_readFromFile` searches this many bytes for a file-type word and hands the same bytes to
// the recognisers.
constexpr size_t longestRecognizedHeader = 512;
constexpr size_t wordsBefore = 40;  // a file-type word must start within this many bytes

// Set before an object's fields are read and before the recognisers run. It is not cleared
// afterwards, so it goes on naming the last file.
MelderFile theFileBeingRead;
std::vector<Data_Recognizer> theRecognizers;

// Starts as a procedure that refuses, so that `Melder_publish` can call it without a null test. A
// refused object is destroyed with the parameter.
bool (*thePublishProcedure)(std::unique_ptr<Data>) = [](std::unique_ptr<Data>) { return false; };

long ownVersion(const Data &me) {
    return me.classRecord().version();
}

/// Fields read, with the error stack as the judge, since a reader may have left a message without failing; an early
/// end of the file leaves no message of its own.
bool finishReading(const Data &me, bool failed, bool endedEarly, FILE *stream, const char *function) {
    const char *className = Thing_className(me);
    // An early end is reported only while the error stack is empty. If a reader has already said
    // what went wrong, the next test adds its "not read" line to that message instead.
    if ((endedEarly || (!failed && std::feof(stream))) && !Melder_hasError())
        return Melder_error("({}:) Early end of file. {} not read.", function, className);
    if (failed || Melder_hasError())
        return Melder_error("({}:) {} not read.", function, className);
    if (std::ferror(stream))
        return Melder_error("({}:) I/O error. {} not read.", function, className);
    // Comes last, because the consistency check makes sense only for fields that were all read.
    if (!me.isConsistent())
        return Melder_error("({}:) The file holds a damaged {}. {} not read.", function, className, className);
    return true;
}

/// The object that a header names, or null with a message.
Owned<Data> newData(std::string_view className, long &version) {
    // Also fills `version` with the layout version that goes with the name; the caller passes it
    // on to the reader of the fields.
    Owned<Thing> thing = Thing_newFromClassName(className, version);
    if (!thing)
        return nullptr;
    // A name can belong to a class that is no `Data`. The cast below relies on this test, and a
    // refused object is destroyed on return.
    if (!Thing_member(*thing, classData)) {
        const std::string name(className);
        return Melder_error("(Data_readFromFile:) Class \"{}\" has no data to read.", name);
    }
    return Thing_cast<Data>(std::move(thing));
}

/// The start of the first occurrence of a word in the header, if it starts early enough.
bool wordStartsEarly(std::string_view header, std::string_view word, size_t margin) {
    const size_t place = header.find(word);
    // The margin is the length of the word, so at least one byte must follow it. With "TextFile"
    // at place 2 the sum is 10, and the header needs 11 bytes or more. Only the first occurrence
    // counts, even if it starts too late.
    return place != std::string_view::npos && place < wordsBefore && place + margin < header.size();
}

[[nodiscard]] bool writeTextFile(Data &me, const MelderFile &file, bool verbose, const char *function) {
    if (!Data_canWriteAscii(me))
        return Melder_error("({}:) Objects of class {} cannot be written to a text file.", function,
                            Thing_className(me));
    OutputFile output(file);
    if (!output)
        return false;
    const std::string className = Thing_versionedClassName(me);
    output.write(verbose ? "File type = \"ooTextFile\"\nObject class = \"" : "File type = \"ooTextFile short\"\n\"");
    output.write(className);
    output.write("\"\n");
    TextWriter writer(output.stream(), verbose, ownVersion(me));
    me.visitFields(writer);
    // Keeps the last field from being the last thing in the file: `finishReading` takes a text
    // stream that has hit its end as cut short.
    output.write("\n");
    if (writer.failed() || !output.commit())  // a failed writer leaves the old file as it was
        return Melder_error("({}:) Cannot write file \"{:.200}\".", function, MelderFile_messageName(file));
    return true;
}

}  // namespace

namespace {

/// Fills the stretch from a single query; false at the first column that it gives no value for.
template <class Query>
bool fillColumns(ArrayView<double> values, Query query) {
    // An empty stretch asks nothing and succeeds. For columns 3 to 5 with no value at 4,
    // `values[3]` is already written when this returns false.
    for (long column = values.lo(); column <= values.hi(); column++) {
        const std::optional<double> value = query(column);
        if (!value)
            return false;
        values[column] = *value;
    }
    return true;
}

}  // namespace

// The single queries are virtual, so a class that overrides only `xOfColumn` gets its own values
// here. The two functions below work the same way.
bool Data::xOfColumns(ArrayView<double> values) const {
    return fillColumns(values, [&](long column) { return xOfColumn(column); });
}

bool Data::valuesAtColumns(ArrayView<double> values) const {
    return fillColumns(values, [&](long column) { return valueAtColumn(column); });
}

bool Data::valuesAtCells(long row, ArrayView<double> values) const {
    return fillColumns(values, [&](long column) { return valueAtCell(row, column); });
}

bool Data_canCopy(const Data &me) {
    return me.classRecord().copy != nullptr;
}
bool Data_canWriteAscii(const Data &me) {
    return me.classRecord().options.text;
}
bool Data_canReadAscii(const Data &me) {
    return me.classRecord().options.text;
}
bool Data_canWriteBinary(const Data &me) {
    return me.classRecord().options.binary;
}
bool Data_canReadBinary(const Data &me) {
    return me.classRecord().options.binary;
}

Owned<Data> Data_copy(const Data &me) {
    const ClassRecord &klas = me.classRecord();
    if (!klas.copy)
        return Melder_error("(Data_copy:) Class {} cannot be copied.", klas.className);
    // A part deep inside the object may throw from its copy constructor. Its message goes on the
    // stack first, then the one that names the whole object. Other exceptions pass through.
    try {
        return Thing_cast<Data>(klas.copy(me));
    } catch (const CopyFailure &failure) {
        Melder_error("{}", failure.what());
        return Melder_error("(Data_copy:) Object of class {} not copied.", klas.className);
    }
}

bool Data_equal(const Data &me, const Data &thee) {
    // The class records must be the same one, so a subclass never equals its parent. Both objects
    // then run the same `visitFields`, which lets the matcher compare my fields with the record of
    // thine.
    if (&me.classRecord() != &thee.classRecord())
        return false;
    FieldRecorder recorder;
    const_cast<Data &>(thee).visitFields(recorder);  // the visitor only looks
    FieldMatcher matcher(recorder.record());
    const_cast<Data &>(me).visitFields(matcher);
    return matcher.matches();
}

bool Data_writeAscii(Data &me, FILE *stream) {
    TextWriter writer(stream, true, ownVersion(me));
    me.visitFields(writer);
    if (writer.failed())
        return false;
    if (std::ferror(stream))
        return Melder_error("(Data_writeAscii:) I/O error.");
    return true;
}

bool Data_readAscii(Data &me, FILE *stream, long version) {
    if (!Data_canReadAscii(me))  // its fields would stay as they were made
        return Melder_error("(Data_readAscii:) {} not read.", Thing_className(me));
    // A version of -1 marks a file with the old header; a class can choose its layout by the
    // version.
    TextReader reader(stream, version);
    me.visitFields(reader);
    return finishReading(me, reader.failed(), false, stream, "Data_readAscii");
}

bool Data_writeBinary(Data &me, FILE *stream) {
    BinaryWriter writer(stream, ownVersion(me));
    me.visitFields(writer);
    if (writer.failed())
        return false;
    if (std::ferror(stream))
        return Melder_error("I/O error.");
    return true;
}

bool Data_readBinary(Data &me, FILE *stream, long version) {
    if (!Data_canReadBinary(me))
        return Melder_error("(Data_readBinary:) {} not read.", Thing_className(me));
    BinaryReader reader(stream, version);
    me.visitFields(reader);
    // Reading the last byte does not set the end-of-file indicator; only an attempt to read beyond
    // it does. A complete file therefore passes, even though nothing follows its last field.
    return finishReading(me, reader.failed(), reader.endedEarly(), stream, "Data_readBinary");
}

bool Data_writeToConsole(Data &me) {
    // `Data_writeAscii` does not ask whether the class has a text form, so its callers have to.
    if (!Data_canWriteAscii(me))
        return Melder_error("(Data_writeToConsole:) Class {} cannot be written.", Thing_className(me));
    fmt::print("Write to console: class {},  name \"{}\".\n", Thing_className(me), me.name.value_or("<none>"));
    if (!Data_writeAscii(me, stdout))
        return false;
    std::printf("\n");
    return true;
}

bool Data_writeToTextFile(Data &me, const MelderFile &file) {
    return writeTextFile(me, file, true, "Data_writeToTextFile");
}

bool Data_writeToShortTextFile(Data &me, const MelderFile &file) {
    return writeTextFile(me, file, false, "Data_writeToShortTextFile");
}

bool Data_writeToBinaryFile(Data &me, const MelderFile &file) {
    if (!Data_canWriteBinary(me))
        return Melder_error("(Data_writeToBinaryFile:) Objects of class {} cannot be written to a generic binary file.",
                            Thing_className(me));
    OutputFile output(file);
    if (!output)
        return false;
    // These 12 bytes have no terminator; the class name follows at once. `Data_readFromBinaryFile`
    // skips exactly 12, so the two must change together.
    output.write("ooBinaryFile");
    binputs1(Thing_versionedClassName(me), output.stream());
    BinaryWriter writer(output.stream(), ownVersion(me));
    me.visitFields(writer);
    if (writer.failed() || !output.commit())
        return Melder_error("(Data_writeToBinaryFile:) Cannot write file \"{:.200}\".", MelderFile_messageName(file));
    return true;
}

Owned<Data> Data_readFromTextFile(const MelderFile &file) {
    // Binary mode keeps the places found in the line equal to byte offsets in the file, which the
    // seeks below depend on.
    Stream stream = Melder_fopen(file, "rb");
    if (!stream)
        return nullptr;
    // A file without a first line gives an empty string, which ends in the "not a Data text file"
    // message.
    const std::string line = MelderFile_readLine(stream.get()).value_or(std::string()).substr(0, longestHeader);
    Owned<Data> me;
    long version = 0;
    // Has to be tested before the old form, because "ooTextFile" contains "TextFile" and would
    // leave a wrong class name in front of it.
    if (const size_t place = line.find("ooTextFile"); place != std::string::npos) {
        std::fseek(stream.get(), static_cast<long>(place + std::strlen("ooTextFile") + 1), SEEK_SET);
        // Reads only the class name, before any layout version is known, hence the 0.
        // `Data_readAscii` makes its own reader, which goes on from where the stream then stands.
        TextReader reader(stream.get(), 0);
        const std::string className = reader.texgets();
        if (reader.failed())
            return nullptr;
        me = newData(className, version);
    } else if (const size_t old = line.find("TextFile"); old != std::string::npos) {
        // In the old form the class name stands right before the word: "CollectionTextFile" gives
        // "Collection", and the fields start at byte 10 + 8 = 18.
        me = newData(line.substr(0, old), version);
        // Must follow `newData`, which sets `version` itself.
        version = -1;
        std::fseek(stream.get(), static_cast<long>(old + std::strlen("TextFile")), SEEK_SET);
    } else {
        return Melder_error("(Data_readFromTextFile:) File \"{:.200}\" is not a Data text file.",
                            MelderFile_messageName(file));
    }
    if (!me)
        return nullptr;
    theFileBeingRead = file;
    if (!Data_readAscii(*me, stream.get(), version))
        return nullptr;
    return me;
}

Owned<Data> Data_readFromBinaryFile(const MelderFile &file) {
    Stream stream = Melder_fopen(file, "rb");
    if (!stream)
        return nullptr;
    std::string header(longestHeader, '\0');
    header.resize(std::fread(header.data(), 1, header.size(), stream.get()));
    Owned<Data> me;
    long version = 0;
    if (header.starts_with("ooBinaryFile")) {
        std::fseek(stream.get(), 12, SEEK_SET);
        const std::string className = bingets1(stream.get());
        // If the file ends inside the class name, the object stays null and the message below is
        // given.
        if (!std::feof(stream.get()))
            me = newData(className, version);
    } else if (const size_t old = header.find("BinaryFile"); old != std::string::npos) {
        me = newData(header.substr(0, old), version);
        version = -1;
        std::fseek(stream.get(), static_cast<long>(old + std::strlen("BinaryFile")), SEEK_SET);
    }
    // Catches a header without either word as well as a class that `newData` refused; in the
    // latter case this message comes after the more precise one.
    if (!me)
        return Melder_error("(Data_readFromBinaryFile:) File \"{:.200}\" is not a Data binary file.",
                            MelderFile_messageName(file));
    theFileBeingRead = file;
    if (!Data_readBinary(*me, stream.get(), version))
        return nullptr;
    return me;
}

Owned<Data> Data_readFromLispFile(const MelderFile &file) {
    Stream stream = Melder_fopen(file, "rb");
    if (!stream)
        return nullptr;
    const std::string line = MelderFile_readLine(stream.get()).value_or(std::string()).substr(0, longestHeader);
    const size_t place = line.find("LispFile");
    if (place == std::string::npos)
        return Melder_error("(Data_readFromLispFile:) File \"{:.200}\" is not a Data LISP file.",
                            MelderFile_messageName(file));
    long version = 0;
    // Made only so that an unknown class gets its own message. No path through this function
    // returns an object.
    Owned<Data> me = newData(line.substr(0, place), version);
    if (!me)
        return nullptr;
    // No class has a Lisp form; an object with its fields unread is no object.
    return Melder_error("(Data_readLisp:) {} not read.", Thing_className(*me));
}

Owned<Data> Data_readFromFile(const MelderFile &file) {
    std::string header;
    {
        // The block closes this stream before a reader or recogniser opens the file again.
        Stream stream = Melder_fopen(file, "rb");
        if (!stream)
            return nullptr;
        header.resize(longestRecognizedHeader);
        header.resize(std::fread(header.data(), 1, header.size(), stream.get()));
    }
    // The file-type word that comes first tells the form: a binary file's class name or first text may hold another.
    struct Form {
        std::string_view word;
        size_t margin;
        Owned<Data> (*read)(const MelderFile &);
    };
    const Form *first = nullptr;
    size_t firstPlace = std::string_view::npos;
    static constexpr Form forms[] = {{"TextFile", 8, Data_readFromTextFile},
                                     {"BinaryFile", 10, Data_readFromBinaryFile},
                                     {"LispFile", 8, Data_readFromLispFile}};
    // The earliest word wins, whatever the order of the table. A file that starts with
    // "ooBinaryFile" has its word at place 2, so a "TextFile" at place 20 does not turn it into a
    // text file.
    for (const Form &form : forms)
        if (const size_t place = header.find(form.word);
            header.size() > form.margin + 3 && wordStartsEarly(header, form.word, form.margin) && place < firstPlace)
            first = &form, firstPlace = place;
    if (first)
        return first->read(file);

    theFileBeingRead = file;
    // Asked in the order of registration; the first that returns an object or leaves a message
    // ends the search. A message left from before the call would end it too, after the first
    // recogniser.
    for (const Data_Recognizer recognizer : theRecognizers) {
        if (Owned<Data> object = recognizer(header, file))
            return object;
        if (Melder_hasError())
            return nullptr;
    }
    // Bytes above 126 fail whether `char` is signed or not, and so does a line end. An empty file
    // passes, and `Data_readFromTextFile` then refuses it.
    const bool printable = std::all_of(header.begin(), header.end(), [](char c) { return c >= 32 && c <= 126; });
    if (printable)
        return Data_readFromTextFile(file);
    return Melder_error("(Data_readFromFile:) File {:.200} not recognized.", MelderFile_messageName(file));
}

const MelderFile &Data_fileBeingRead() {
    return theFileBeingRead;
}

void Data_recognizeFileType(Data_Recognizer recognizer) {
    theRecognizers.push_back(recognizer);
}

bool Melder_publish(std::unique_ptr<Data> object) {
    return thePublishProcedure(std::move(object));
}

void Melder_setPublishProcedure(bool (*procedure)(std::unique_ptr<Data> object)) {
    // Null brings back the procedure that refuses everything, so the pointer is never null.
    thePublishProcedure = procedure ? procedure : [](std::unique_ptr<Data>) { return false; };
}
