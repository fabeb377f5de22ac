/*
 * Reads and writes integers, reals, complex numbers and counted texts in byte layouts that do not
 * depend on the machine's own byte order. Integers pass through four templates that assemble or
 * take apart a 64-bit value; the reals compute their sign, exponent and fraction fields by
 * arithmetic and use the big-endian templates, and the texts put an integer length before their
 * bytes. Readers report no end of file: missing input turns into zeros, all ones or an empty text,
 * so a caller has to ask the stream itself. A writer and its reader must change together.
 */
#include "sys/files/BinaryIO.h"

#include "sys/Enumeration.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

/// The bytes missing at the end of the file stay zero.
template <int width>
uint64_t readBigEndian(FILE *stream) {
    unsigned char bytes[width] = {};
    [[maybe_unused]] size_t count = std::fread(bytes, 1, width, stream);
    uint64_t value = 0;
    for (unsigned char byte : bytes)
        value = value << 8 | byte;
    return value;
}

// The last byte read is the most significant, so the value is assembled from the end of the array.
template <int width>
uint64_t readLittleEndian(FILE *stream) {
    unsigned char bytes[width] = {};
    [[maybe_unused]] size_t count = std::fread(bytes, 1, width, stream);
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; i--)
        value = value << 8 | bytes[i];
    return value;
}

// Keeps only the low `width` bytes of the value, which for a negative number are its two's
// complement: -2 in two bytes becomes FF FE.
template <int width>
void writeBigEndian(uint64_t value, FILE *stream) {
    unsigned char bytes[width];
    for (int i = width - 1; i >= 0; i--, value >>= 8)
        bytes[i] = static_cast<unsigned char>(value);
    std::fwrite(bytes, 1, width, stream);
}

template <int width>
void writeLittleEndian(uint64_t value, FILE *stream) {
    unsigned char bytes[width];
    for (int i = 0; i < width; i++, value >>= 8)
        bytes[i] = static_cast<unsigned char>(value);
    std::fwrite(bytes, 1, width, stream);
}

/// The two's complement value of the low `bits` bits.
long signExtend(uint64_t value, int bits) {
    // The left shift brings the sign bit to the top, and the signed right shift copies it down
    // again: with 16 bits, 0xFFFE gives -2 and 0x7FFF stays 32767.
    return static_cast<long>(static_cast<int64_t>(value << (64 - bits)) >> (64 - bits));
}

/// The magnitude split by frexp into a fraction in [0.5, 1) and its binary exponent; NaN and infinity give a fraction
/// that is not below 1.
struct Split {
    bool negative;
    bool zero;
    double fraction;
    int exponent;
};

Split split(double value) {
    Split result{value < 0.0, false, 0.0, 0};
    if (result.negative)
        value = -value;
    if (value == 0.0) {
        result.negative = false;  // so that -0 is written as +0
        result.zero = true;
        return result;
    }
    result.fraction = std::frexp(value, &result.exponent);
    // The 1.0 makes the writers choose their infinity pattern. NaN does not compare as negative,
    // so it is written as plus infinity.
    if (!std::isfinite(value))
        result.fraction = 1.0;  // frexp leaves the exponent unspecified here
    return result;
}

std::string readText(FILE *stream, uint64_t length) {
    // Growing with what arrives, so that a damaged length cannot ask for more memory than the file could fill.
    constexpr uint64_t chunk = 1 << 16;
    std::string text;
    while (text.size() < length) {
        // A length of 70000 is read as 65536 and then 4464 bytes.
        size_t part = static_cast<size_t>(std::min(chunk, length - text.size()));
        size_t start = text.size();
        text.resize(start + part);
        // A text that the file cuts short is dropped whole; the part that did arrive is not
        // returned.
        if (std::fread(text.data() + start, 1, part, stream) < part)
            return {};
    }
    return text;
}

// Shortens the text without a message to what its length field can hold: 300 bytes given to
// `binputs1` become the length 255 and the first 255 bytes.
void writeText(std::string_view text, size_t maximumLength, void (*putLength)(long, FILE *), FILE *stream) {
    size_t length = std::min(text.size(), maximumLength);
    putLength(static_cast<long>(length), stream);
    if (length > 0)  // an absent text has no characters, not even an address
        std::fwrite(text.data(), 1, length, stream);
}

}  // namespace

// The end of the file gives -1, as the byte FF does, so the result alone cannot tell them apart.
// The byte C8 gives -56.
int bingeti1(FILE *stream) {
    int byte = std::getc(stream);
    return byte == EOF ? -1 : static_cast<signed char>(byte);
}

// Here the end of the file looks like the byte FF, whereas the wider readers fill up with zeros.
int bingetu1(FILE *stream) {
    int byte = std::getc(stream);
    return byte == EOF ? 255 : byte;
}

int bingeti2(FILE *stream) {
    return static_cast<int>(signExtend(readBigEndian<2>(stream), 16));
}

int bingetu2(FILE *stream) {
    return static_cast<int>(readBigEndian<2>(stream));
}

// The sign is bit 23, so the bytes FF FF FE give -2.
long bingeti3(FILE *stream) {
    return signExtend(readBigEndian<3>(stream), 24);
}

long bingeti4(FILE *stream) {
    return signExtend(readBigEndian<4>(stream), 32);
}

// Not sign-extended: FF FF FF FF gives 4294967295, which needs a `long` of more than 32 bits.
long bingetu4(FILE *stream) {
    return static_cast<long>(readBigEndian<4>(stream));
}

int bingeti2LE(FILE *stream) {
    return static_cast<int>(signExtend(readLittleEndian<2>(stream), 16));
}

int bingetu2LE(FILE *stream) {
    return static_cast<int>(readLittleEndian<2>(stream));
}

long bingeti3LE(FILE *stream) {
    return signExtend(readLittleEndian<3>(stream), 24);
}

long bingeti4LE(FILE *stream) {
    return signExtend(readLittleEndian<4>(stream), 32);
}

long bingetu4LE(FILE *stream) {
    return static_cast<long>(readLittleEndian<4>(stream));
}

void binputi1(long value, FILE *stream) {
    writeBigEndian<1>(static_cast<uint64_t>(value), stream);
}

// Writes the same bytes as `binputi1`, since only the low bits count: 200 and -56 both become C8.
// The sign matters only to the choice of reader.
void binputu1(long value, FILE *stream) {
    writeBigEndian<1>(static_cast<uint64_t>(value), stream);
}

void binputi2(long value, FILE *stream) {
    writeBigEndian<2>(static_cast<uint64_t>(value), stream);
}

void binputu2(long value, FILE *stream) {
    writeBigEndian<2>(static_cast<uint64_t>(value), stream);
}

void binputi3(long value, FILE *stream) {
    writeBigEndian<3>(static_cast<uint64_t>(value), stream);
}

void binputi4(long value, FILE *stream) {
    writeBigEndian<4>(static_cast<uint64_t>(value), stream);
}

void binputu4(long value, FILE *stream) {
    writeBigEndian<4>(static_cast<uint64_t>(value), stream);
}

void binputi2LE(long value, FILE *stream) {
    writeLittleEndian<2>(static_cast<uint64_t>(value), stream);
}

void binputu2LE(long value, FILE *stream) {
    writeLittleEndian<2>(static_cast<uint64_t>(value), stream);
}

void binputi3LE(long value, FILE *stream) {
    writeLittleEndian<3>(static_cast<uint64_t>(value), stream);
}

void binputi4LE(long value, FILE *stream) {
    writeLittleEndian<4>(static_cast<uint64_t>(value), stream);
}

void binputu4LE(long value, FILE *stream) {
    writeLittleEndian<4>(static_cast<uint64_t>(value), stream);
}

// A value outside the enumeration is returned all the same; only the error message tells the
// caller.
int bingete1(FILE *stream, const Enumeration &enumeration) {
    int value = bingeti1(stream);
    if (!enumeration.contains(value))
        (void)Melder_error("(bingete1:) {} is not a value of enumerated type \"{}\".", value, enumeration.typeName);
    return value;
}

// Membership is not checked here, and only values from -128 to 127 come back unchanged through
// `bingete1`.
void binpute1(int value, FILE *stream) {
    binputi1(value, stream);
}

double bingetr4(FILE *stream) {
    uint64_t bits = readBigEndian<4>(stream);
    int exponent = static_cast<int>(bits >> 23 & 0xFF);
    uint64_t fraction = bits & 0x7FFFFF;
    // The largest exponent gives infinity whatever the fraction, so a NaN pattern is read as
    // infinity too. Exponent 0 has no implied leading bit; otherwise 0x800000 restores it. For
    // 0x3FC00000 the exponent is 127 and the fraction 0x400000, so 0xC00000 times 2^-23 gives 1.5.
    double magnitude = exponent == 255 ? infinity
                       : exponent == 0 ? std::ldexp(static_cast<double>(fraction), -149)
                                       : std::ldexp(static_cast<double>(fraction | 0x800000), exponent - 150);
    return bits >> 31 ? -magnitude : magnitude;
}

double bingetr8(FILE *stream) {
    uint64_t bits = readBigEndian<8>(stream);
    int exponent = static_cast<int>(bits >> 52 & 0x7FF);
    uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
    // As in `bingetr4`, with 52 fraction bits and a bias of 1023, hence 1075 = 1023 + 52.
    double magnitude = exponent == 2047 ? infinity
                       : exponent == 0  ? std::ldexp(static_cast<double>(fraction), -1074)
                                       : std::ldexp(static_cast<double>(fraction | uint64_t(1) << 52), exponent - 1075);
    return bits >> 63 ? -magnitude : magnitude;
}

double bingetr10(FILE *stream) {
    uint64_t signAndExponent = readBigEndian<2>(stream);
    uint64_t high = readBigEndian<4>(stream), low = readBigEndian<4>(stream);
    int exponent = static_cast<int>(signAndExponent & 0x7FFF);
    // This layout stores its leading bit, so none is added. For 1.0 the exponent is 16383 and
    // `high` is 0x80000000, and 2^31 times 2^-31 gives 1. The low word weighs 2^32 times less,
    // hence 16446. The sum is rounded to the precision of a double.
    double magnitude = exponent == 32767 ? infinity
                                         : std::ldexp(static_cast<double>(high), exponent - 16414) +
                                               std::ldexp(static_cast<double>(low), exponent - 16446);
    return signAndExponent >> 15 ? -magnitude : magnitude;
}

std::complex<double> bingetc16(FILE *stream) {
    double real = bingetr8(stream);
    return {real, bingetr8(stream)};
}

void binputr4(double value, FILE *stream) {
    Split number = split(value);
    uint64_t bits = 0;
    if (!number.zero) {
        // With a fraction below 1, an exponent of 128 still stays under 2^128; anything larger has
        // no finite pattern and becomes infinity.
        if (number.exponent > 128 || !(number.fraction < 1.0)) {
            bits = uint64_t(255) << 23;
        } else {
            // The fraction starts at 0.5 instead of 1, so the bias is one less than 127: 1.0 is
            // 0.5 times 2^1 and gets 127.
            int biased = number.exponent + 126;
            double fraction = number.fraction;
            if (biased <= 0) {
                // Too small for a normal number, so the fraction is shifted down to fit exponent
                // 0. For 2^-127 `biased` is -1 and 0.5 becomes 0.125 times 2, that is 0.25 after a
                // shift of -1 - 1 + 1.
                fraction = std::ldexp(fraction, biased - 1);
                biased = 0;
            }
            // The mask removes the leading bit, which the format implies. The conversion truncates
            // instead of rounding, so 0.1 becomes 0x3DCCCCCC.
            bits = uint64_t(biased) << 23 | (static_cast<uint64_t>(std::ldexp(fraction, 24)) & 0x7FFFFF);
        }
        if (number.negative)
            bits |= uint64_t(1) << 31;
    }
    writeBigEndian<4>(bits, stream);
}

void binputr8(double value, FILE *stream) {
    Split number = split(value);
    uint64_t bits = 0;
    if (!number.zero) {
        if (number.exponent > 1024 || !(number.fraction < 1.0)) {
            bits = uint64_t(2047) << 52;
        } else {
            int biased = number.exponent + 1022;
            double fraction = number.fraction;
            if (biased <= 0) {
                // The smallest double, 2^-1074, has `biased` -51; its fraction becomes 2^-53,
                // which ends up as 1 in `low`.
                fraction = std::ldexp(fraction, biased - 1);
                biased = 0;
            }
            // The 53 significant bits are split into 21, of which the mask drops the implied one,
            // and 32, so a normal number loses nothing. For 1.5 `high` is 0x180000, stored as
            // 0x80000.
            double scaled = std::ldexp(fraction, 21), high = std::floor(scaled);
            auto low = static_cast<uint64_t>(std::ldexp(scaled - high, 32));
            bits = uint64_t(biased) << 52 | (static_cast<uint64_t>(high) & 0xFFFFF) << 32 | low;
        }
        if (number.negative)
            bits |= uint64_t(1) << 63;
    }
    writeBigEndian<8>(bits, stream);
}

void binputr10(double value, FILE *stream) {
    Split number = split(value);
    uint64_t signAndExponent = 0, high = 0, low = 0;
    if (!number.zero) {
        if (number.exponent > 16384 || !(number.fraction < 1.0)) {
            signAndExponent = 32767;
        } else {
            int biased = number.exponent + 16382;
            double fraction = number.fraction;
            if (biased < 0) {
                fraction = std::ldexp(fraction, biased);
                biased = 0;
            }
            // The leading bit is kept here, unlike in the shorter formats. The two words have room
            // for 64 bits, so the 53 of a double fit exactly.
            double scaled = std::ldexp(fraction, 32), whole = std::floor(scaled);
            high = static_cast<uint64_t>(whole);
            low = static_cast<uint64_t>(std::ldexp(scaled - whole, 32));
            signAndExponent = static_cast<uint64_t>(biased);
        }
        if (number.negative)
            signAndExponent |= 0x8000;
    }
    writeBigEndian<2>(signAndExponent, stream);
    writeBigEndian<4>(high, stream);
    writeBigEndian<4>(low, stream);
}

void binputc16(std::complex<double> value, FILE *stream) {
    binputr8(value.real(), stream);
    binputr8(value.imag(), stream);
}

// At the end of the file the length comes out as 255, but no bytes follow, so the result is still
// empty.
std::string bingets1(FILE *stream) {
    return readText(stream, static_cast<uint64_t>(bingetu1(stream)));
}

std::string bingets2(FILE *stream) {
    return readText(stream, static_cast<uint64_t>(bingetu2(stream)));
}

std::string bingets4(FILE *stream) {
    return readText(stream, static_cast<uint64_t>(bingetu4(stream)));
}

void binputs1(std::string_view text, FILE *stream) {
    writeText(text, 255, binputu1, stream);
}

// The limit is the largest length that two bytes hold, so the stored length matches the bytes that
// follow.
void binputs2(std::string_view text, FILE *stream) {
    writeText(text, 65535, binputu2, stream);
}

void binputs4(std::string_view text, FILE *stream) {
    writeText(text, 4294967295, binputu4, stream);
}
