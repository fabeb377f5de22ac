/*
 * Each value is read at the width that its field type prescribes, after which the end-of-file
 * state of the stream decides whether the read counts. Once the reader has failed, the value
 * methods return without reading or changing anything, so a caller can visit all fields and test
 * for failure afterwards. An early end sets its own flag and leaves no message, whereas a bad
 * enumerated value or too deep nesting reports an error.
 */
#include "sys/oo/BinaryReader.h"

#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

namespace {

constexpr int deepestNesting = 100;  // objects within objects

// The least number of bytes that one element takes in the file. An estimate that is too low only
// lets more counts through, but one that is too high would reject good files. It is used as a
// divisor and so must not be 0.
int widthOf(FieldType type) {
    switch (type) {
    case FieldType::byte_:
    case FieldType::ubyte:
    case FieldType::char_:
    case FieldType::enum1:
    case FieldType::boolean:
    case FieldType::question: return 1;
    case FieldType::short_:
    case FieldType::int_:
    case FieldType::ushort:
    case FieldType::uint:
    case FieldType::enum2: return 2;
    case FieldType::float_:
    case FieldType::long_:
    case FieldType::ulong: return 4;
    case FieldType::double_:
    case FieldType::floatComplex: return 8;
    case FieldType::doubleComplex: return 16;
    default: return 1;  // a structure or an object takes at least a byte
    }
}

}  // namespace

// The end-of-file state is set only by a read that hits the end, so a file that stops exactly
// after its last value passes. A reader that failed earlier for another reason is not marked as
// ended early.
void BinaryReader::checkEnd() {
    if (std::feof(stream_) && !failed())
        failOnEnd();
}

void BinaryReader::failOnEnd() {
    endedEarly_ = true;
    fail();
}

void BinaryReader::integer(FieldLabel, long &value, FieldType type) {
    if (failed())
        return;
    switch (type) {
    case FieldType::byte_:
    case FieldType::char_: value = bingeti1(stream_); break;
    case FieldType::ubyte: value = bingetu1(stream_); break;
    case FieldType::short_:
    case FieldType::int_: value = bingeti2(stream_); break;
    case FieldType::ushort:
    case FieldType::uint: value = bingetu2(stream_); break;
    case FieldType::ulong: value = bingetu4(stream_); break;
    default: value = bingeti4(stream_);
    }
    // The value has been assigned by now even if the read was cut short, so it means nothing once
    // the reader has failed.
    checkEnd();
}

void BinaryReader::real(FieldLabel, double &value, FieldType type) {
    if (failed())
        return;
    value = type == FieldType::float_ ? bingetr4(stream_) : bingetr8(stream_);
    checkEnd();
}

void BinaryReader::complex(FieldLabel, std::complex<double> &value) {
    if (failed())
        return;
    value = bingetc16(stream_);
    checkEnd();
}

void BinaryReader::enumerated(FieldLabel, long &value, const Enumeration &enumeration, FieldType type) {
    if (failed())
        return;
    value = type == FieldType::enum2 ? bingeti2(stream_) : bingeti1(stream_);
    checkEnd();
    // Tested after the end check, so that a value from a truncated read is not reported as a wrong
    // enumerated value.
    if (!failed() && !enumeration.contains(value)) {
        Melder_error("(bingete1:) {} is not a value of enumerated type \"{}\".", value, enumeration.typeName);
        fail();
    }
}

void BinaryReader::flag(FieldLabel, bool &value, FieldType) {
    if (failed())
        return;
    value = bingeti1(stream_) != 0;
    checkEnd();
}

void BinaryReader::text(FieldLabel, OptionalText &value, int lengthBytes) {
    if (failed())
        return;
    value = lengthBytes == 1 ? bingets1(stream_) : lengthBytes == 2 ? bingets2(stream_) : bingets4(stream_);
    checkEnd();
}

void BinaryReader::existence(FieldLabel, bool &exists) {
    if (failed())
        return;
    exists = bingeti1(stream_) != 0;
    checkEnd();
}

// Level 100 is still accepted and level 101 fails the reader. The depth goes down again in
// leaveObject.
bool BinaryReader::enterObject() {
    if (++depth_ <= deepestNesting)
        return true;
    Melder_error("Objects are nested more than {} deep.", deepestNesting);
    fail();
    return false;
}

bool BinaryReader::fileCanHold(long numberOfElements, FieldType elementType) {
    // Dividing the bytes left avoids the overflow that multiplying a huge count by the width could
    // cause. With 10 bytes left, 10 / 8 = 1, so one double fits and a count of 2 fails.
    if (numberOfElements <= Stream_bytesLeft(stream_) / widthOf(elementType))
        return true;
    failOnEnd();  // reading them would run past the end
    return false;
}
