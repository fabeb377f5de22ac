/*
 * Values go to the stream one after another, each at the width chosen by its field type, with no
 * names or separators between them. The widths must agree with those that BinaryReader chooses for
 * the same types, since one differing width would shift everything that follows.
 */
#include "sys/oo/BinaryWriter.h"

#include "sys/Numbers.h"
#include "sys/files/BinaryIO.h"

#include <cmath>

namespace {

/// Every value that is not finite is written as the undefined value, as the text forms write it, so that the three
/// forms of a file hold the same object.
double readable(double value) {
    return std::isfinite(value) ? value : NUMundefined;
}

}  // namespace

// Types not listed, long_ among them, take four signed bytes, as in BinaryReader::integer.
void BinaryWriter::integer(FieldLabel, long &value, FieldType type) {
    switch (type) {
    case FieldType::byte_:
    case FieldType::char_: binputi1(value, stream_); break;
    case FieldType::ubyte: binputu1(value, stream_); break;
    case FieldType::short_:
    case FieldType::int_: binputi2(value, stream_); break;
    case FieldType::ushort:
    case FieldType::uint: binputu2(value, stream_); break;
    case FieldType::ulong: binputu4(value, stream_); break;
    default: binputi4(value, stream_);
    }
}

void BinaryWriter::real(FieldLabel, double &value, FieldType type) {
    if (type == FieldType::float_)
        binputr4(readable(value), stream_);
    else
        binputr8(readable(value), stream_);
}

void BinaryWriter::complex(FieldLabel, std::complex<double> &value) {
    binputc16({readable(value.real()), readable(value.imag())}, stream_);
}

// The value is written without a check against the enumeration; the reader is where an unknown
// value is refused.
void BinaryWriter::enumerated(FieldLabel, long &value, const Enumeration &, FieldType type) {
    if (type == FieldType::enum2)
        binputi2(value, stream_);
    else
        binputi1(value, stream_);
}

void BinaryWriter::flag(FieldLabel, bool &value, FieldType) {
    binputi1(value, stream_);
}

void BinaryWriter::text(FieldLabel, OptionalText &value, int lengthBytes) {
    // An absent text is written like an empty one, so the file does not tell the two apart.
    const std::string_view text = value ? std::string_view(*value) : std::string_view();
    switch (lengthBytes) {
    case 1: binputs1(text, stream_); break;
    case 2: binputs2(text, stream_); break;
    default: binputs4(text, stream_);
    }
}

// One byte, 1 or 0, which the reader takes as true when it is not zero.
void BinaryWriter::existence(FieldLabel, bool &exists) {
    binputi1(exists, stream_);
}
