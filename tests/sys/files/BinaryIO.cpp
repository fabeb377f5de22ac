/*
 * Checks the binary readers and writers byte by byte: written() captures what a writer puts into a
 * memory stream, and holding() turns a byte string into a stream for a reader. hex() makes the
 * bytes readable in failure messages, and bigEndian() computes expected bytes from a bit pattern.
 * Tables of fixed cases pin down width, byte order, truncation and special values, after which
 * pseudorandom values compare the routines with the processor's own formats. The last tests cover
 * texts with a length in front and enumerated values, including what a reader returns when the
 * bytes run out.
 */
#include "sys/files/BinaryIO.h"

#include "sys/Enumeration.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

namespace {

using namespace std::string_literals;

/// A stream that reads the bytes from memory.
class Holding {
public:
    // The stream reads straight from bytes_, so that member is filled before the body runs and
    // must not move while the stream is open. An empty string gets an empty temporary file,
    // because fmemopen may refuse a size of zero.
    explicit Holding(std::string bytes) : bytes_(std::move(bytes)) {
        stream_ = bytes_.empty() ? std::tmpfile() : fmemopen(bytes_.data(), bytes_.size(), "rb");
    }
    ~Holding() { std::fclose(stream_); }
    // A copy would close the same stream a second time, and its stream would still read from the
    // first object's buffer.
    Holding(const Holding &) = delete;
    Holding &operator=(const Holding &) = delete;
    FILE *get() const { return stream_; }

private:
    std::string bytes_;
    FILE *stream_;
};

// The result is constructed directly in the caller, so this works although Holding can be neither
// copied nor moved. In holding(x).get() the temporary lives until the end of the full expression,
// long enough for the reader that receives the stream.
Holding holding(std::string bytes) {
    return Holding(std::move(bytes));
}

/// What the function writes into a stream.
std::string written(const std::function<void(FILE *)> &write) {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    write(stream);
    // open_memstream brings buffer and size up to date only at a flush or a close, so they are
    // read after this. The buffer is then ours to free, and the explicit size keeps zero bytes
    // inside the result.
    std::fclose(stream);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

std::string hex(const std::string &bytes) {
    std::string text;
    // The byte is unsigned because a negative char, such as 0xFF, would give a negative index into
    // the digits.
    for (unsigned char byte : bytes)
        text += (text.empty() ? "" : " ") + std::string{"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
    return text;
}

// Gives the lowest width bytes, the highest of them first: bigEndian(0x3F800000, 4) is 3F 80 00
// 00. The cast keeps only the low eight bits of each shift.
std::string bigEndian(uint64_t bits, int width) {
    std::string bytes;
    for (int i = width - 1; i >= 0; i--)
        bytes += static_cast<char>(bits >> (8 * i));
    return bytes;
}

TEST(BinaryIO, IntegersHaveTheirWidthAndByteOrder) {
    struct Case {
        // The lambdas in the table give their readers the common result type long; having no
        // captures, they convert to a plain function pointer like get.
        void (*put)(long, FILE *);
        long value;
        const char *bytes;
        long (*get)(FILE *);
        // Differs from value only where the value does not fit: 70000 is 0x11170, of which two
        // bytes keep 0x1170, or 4464.
        long readBack;
    };
    const Case cases[] = {
        {binputi1, -1, "FF", [](FILE *f) -> long { return bingeti1(f); }, -1},
        {binputu1, 200, "C8", [](FILE *f) -> long { return bingetu1(f); }, 200},
        {binputi2, -2, "FF FE", [](FILE *f) -> long { return bingeti2(f); }, -2},
        {binputi2, 70000, "11 70", [](FILE *f) -> long { return bingeti2(f); }, 4464},  // the low bytes
        {binputu2, 65535, "FF FF", [](FILE *f) -> long { return bingetu2(f); }, 65535},
        {binputi3, -2, "FF FF FE", bingeti3, -2},
        {binputi3, 0x123456, "12 34 56", bingeti3, 0x123456},
        {binputi4, -2, "FF FF FF FE", bingeti4, -2},
        {binputi4, 0x12345678, "12 34 56 78", bingeti4, 0x12345678},
        {binputu4, 4294967295, "FF FF FF FF", bingetu4, 4294967295},
        {binputi2LE, -2, "FE FF", [](FILE *f) -> long { return bingeti2LE(f); }, -2},
        {binputu2LE, 0x1234, "34 12", [](FILE *f) -> long { return bingetu2LE(f); }, 0x1234},
        {binputi3LE, -8388608, "00 00 80", bingeti3LE, -8388608},
        {binputi4LE, -2, "FE FF FF FF", bingeti4LE, -2},
        {binputu4LE, 0xFFFFFFFE, "FE FF FF FF", bingetu4LE, 0xFFFFFFFE},
    };
    for (const Case &c : cases) {
        std::string bytes = written([&](FILE *f) { c.put(c.value, f); });
        EXPECT_EQ(hex(bytes), c.bytes) << c.value;
        EXPECT_EQ(c.get(holding(bytes).get()), c.readBack) << c.bytes;
    }
}

TEST(BinaryIO, ReadersAtTheEndOfTheFile) {
    auto empty = holding("");
    // One stream serves all these calls. At the end the one-byte readers give -1 cut to eight
    // bits, which is 255 if unsigned, whereas the four-byte reader gives 0. These are also valid
    // data, so it takes feof to tell the difference.
    EXPECT_EQ(bingetu1(empty.get()), 255);
    EXPECT_EQ(bingeti1(empty.get()), -1);
    EXPECT_EQ(bingeti4(empty.get()), 0);
    EXPECT_TRUE(std::feof(empty.get()));
    EXPECT_EQ(bingeti2(holding("\x12").get()), 0x1200);  // a missing byte counts as zero
}

TEST(BinaryIO, RealsHaveTheirKnownPatterns) {
    struct Case {
        void (*put)(double, FILE *);
        double value;
        const char *bytes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Too large a value becomes infinity with its sign, NaN becomes positive infinity, and
    // negative zero loses its sign. The smallest single-precision number is 2^-149, so 0.99 of it
    // is cut to zero. In the ten-byte format the leading one is stored: 44100 is 0xAC44 and lies
    // between 2^15 and 2^16, so the exponent is 16383 + 15 = 0x400E, followed by AC 44.
    const Case cases[] = {
        {binputr4, 0.1, "3D CC CC CC"},  // truncated, not rounded to ...CD
        {binputr4, -2.5, "C0 20 00 00"},
        {binputr4, 1.0, "3F 80 00 00"},
        {binputr4, NUMundefined, "7F 80 00 00"},
        {binputr4, 1e39, "7F 80 00 00"},
        {binputr4, -1e39, "FF 80 00 00"},
        {binputr4, nan, "7F 80 00 00"},
        {binputr4, -0.0, "00 00 00 00"},
        {binputr4, std::ldexp(1.0, -149), "00 00 00 01"},
        {binputr4, std::ldexp(0.99, -149), "00 00 00 00"},
        {binputr8, 1.0, "3F F0 00 00 00 00 00 00"},
        {binputr8, -2.0, "C0 00 00 00 00 00 00 00"},
        {binputr8, nan, "7F F0 00 00 00 00 00 00"},
        {binputr8, -NUMundefined, "FF F0 00 00 00 00 00 00"},
        {binputr8, -0.0, "00 00 00 00 00 00 00 00"},
        {binputr10, 44100.0, "40 0E AC 44 00 00 00 00 00 00"},
        {binputr10, 1.0, "3F FF 80 00 00 00 00 00 00 00"},
        {binputr10, -0.0, "00 00 00 00 00 00 00 00 00 00"},
        {binputr10, nan, "7F FF 00 00 00 00 00 00 00 00"},
        {binputr10, -NUMundefined, "FF FF 00 00 00 00 00 00 00 00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(written([&](FILE *f) { c.put(c.value, f); })), c.bytes) << c.value;

    // The suffix s keeps the zero bytes; a plain literal would end at the first one.
    EXPECT_EQ(bingetr10(holding("\x40\x0E\xAC\x44\0\0\0\0\0\0"s).get()), 44100.0);
    // NaN patterns are read as NUMundefined with the sign of the pattern. That makes them
    // comparable here, since a NaN is unequal even to itself.
    EXPECT_EQ(bingetr4(holding("\x7F\xC0\0\0"s).get()), NUMundefined);  // NaN
    EXPECT_EQ(bingetr4(holding("\xFF\xC0\0\0"s).get()), -NUMundefined);
    EXPECT_EQ(bingetr8(holding("\x7F\xF8\0\0\0\0\0\1"s).get()), NUMundefined);
    EXPECT_EQ(bingetr10(holding("\x7F\xFF\xC0\0\0\0\0\0\0\0"s).get()), NUMundefined);
    EXPECT_EQ(bingetc16(holding(bigEndian(0x3FF0000000000000, 8) + bigEndian(0xC000000000000000, 8)).get()),
              std::complex<double>(1.0, -2.0));
    EXPECT_EQ(hex(written([](FILE *f) {
                  binputc16({1.0, -2.0}, f);
              })),
              "3F F0 00 00 00 00 00 00 C0 00 00 00 00 00 00 00");
}

/// Finite values over the whole range, subnormal ones included, from random bit patterns.
std::vector<double> finiteDoubles() {
    // The fixed seed gives the same list at each call, so a failure can be repeated.
    std::mt19937_64 random(310952);
    std::vector<double> values{1.0,
                               -1.0,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min()};
    while (values.size() < 20000) {
        double value = std::bit_cast<double>(random());
        // Zero is left out because the writers drop the sign of -0.0, which the machine's own
        // pattern keeps.
        if (std::isfinite(value) && value != 0.0)
            values.push_back(value);
    }
    // The exponents run from -150 to 129, from just below the smallest subnormal float to just
    // beyond the largest float, so both edges of binputr4 are reached.
    for (int i = 0; i < 20000; i++)  // and many in the range of single precision
        values.push_back(std::ldexp(std::uniform_real_distribution(-1.0, 1.0)(random), int(random() % 280) - 150));
    return values;
}

TEST(BinaryIO, RealsAgreeWithTheMachinesOwnFormats) {
    for (double value : finiteDoubles()) {
        EXPECT_EQ(written([&](FILE *f) { binputr8(value, f); }), bigEndian(std::bit_cast<uint64_t>(value), 8));
        EXPECT_EQ(bingetr8(holding(bigEndian(std::bit_cast<uint64_t>(value), 8)).get()), value);
        // The extended format has more mantissa bits and a wider exponent than a double, so the
        // round trip has to be exact.
        EXPECT_EQ(bingetr10(holding(written([&](FILE *f) { binputr10(value, f); })).get()), value);
    }

    // The processor's conversion to single precision, rounding towards zero as binputr4 does.
    std::fesetround(FE_TOWARDZERO);
    for (double value : finiteDoubles()) {
        if (std::fabs(value) >= std::ldexp(1.0, 128))
            continue;  // the processor gives the largest float there, binputr4 infinity
        // Without volatile the compiler could convert the value beforehand, rounding to nearest
        // instead of in the mode set above.
        volatile double source = value;
        auto single = std::bit_cast<uint32_t>(static_cast<float>(source));
        ASSERT_EQ(hex(written([&](FILE *f) { binputr4(value, f); })), hex(bigEndian(single, 4))) << value;
    }
    std::fesetround(FE_TONEAREST);

    std::mt19937 random(44100);
    for (int i = 0; i < 100000; i++) {
        uint32_t bits = random();
        float single = std::bit_cast<float>(bits);
        // A NaN is skipped because the reader turns it into NUMundefined, which never equals the
        // machine's NaN.
        if (!std::isnan(single)) {
            ASSERT_EQ(bingetr4(holding(bigEndian(bits, 4)).get()), single) << bits;
        }
    }

    if constexpr (std::numeric_limits<long double>::digits == 64) {  // the x87 extended format, little-endian
        for (double value : finiteDoubles()) {
            auto extended = static_cast<long double>(value);
            unsigned char memory[sizeof extended];
            std::memcpy(memory, &extended, sizeof extended);
            std::string bytes;
            // The number takes ten bytes; what follows them in memory is padding with no fixed
            // contents. Counting down puts the sign and exponent first, as in the file.
            for (int i = 9; i >= 0; i--)
                bytes += static_cast<char>(memory[i]);
            ASSERT_EQ(hex(written([&](FILE *f) { binputr10(value, f); })), hex(bytes)) << value;
        }
    }
}

TEST(BinaryIO, TextsAreCutToWhatTheirLengthCanSay) {
    std::string text(70000, 'x');
    // A first character unlike the others shows that the beginning of the text is kept, not its
    // end.
    text[0] = 'a';
    std::string s1 = written([&](FILE *f) { binputs1(text, f); });
    EXPECT_EQ(s1, "\xFF" + text.substr(0, 255));
    EXPECT_EQ(bingets1(holding(s1).get()), text.substr(0, 255));
    std::string s2 = written([&](FILE *f) { binputs2(text, f); });
    EXPECT_EQ(s2, "\xFF\xFF" + text.substr(0, 65535));
    EXPECT_EQ(bingets2(holding(s2).get()), text.substr(0, 65535));
    std::string s4 = written([&](FILE *f) { binputs4(text, f); });
    // Four bytes can hold the whole length: 70000 is 0x00011170.
    EXPECT_EQ(s4, "\x00\x01\x11\x70"s + text);
    EXPECT_EQ(bingets4(holding(s4).get()), text);

    EXPECT_EQ(hex(written([](FILE *f) { binputs2("hello", f); })), "00 05 68 65 6C 6C 6F");
    EXPECT_EQ(hex(written([](FILE *f) { binputs1("", f); })), "00");
}

TEST(BinaryIO, ATextCutShortByTheEndOfTheFileIsEmpty) {
    // The length promises five characters but only two follow. The reader gives no partial text.
    auto truncated = holding("\x05he");
    EXPECT_EQ(bingets1(truncated.get()), "");
    EXPECT_TRUE(std::feof(truncated.get()));
    // A damaged length asks for four gigabytes; the reader gets no more memory than the file can fill.
    auto damaged = holding("\xFF\xFF\xFF\xFFhello");
    EXPECT_EQ(bingets4(damaged.get()), "");
    EXPECT_TRUE(std::feof(damaged.get()));
}

TEST(BinaryIO, EnumeratedValuesOutsideTheirTypeAreReported) {
    static const char *const names[] = {"first", "second", "third"};
    const Enumeration order{"Order", names};
    struct Case {
        std::string bytes;
        // The value is returned even if it is reported as wrong. At the end of the file it is -1,
        // just as for the byte FF, so both give the same message.
        int value;
        const char *message;
    };
    const Case cases[] = {
        {"\x02", 2, ""},
        {"\x03", 3, "(bingete1:) 3 is not a value of enumerated type \"Order\".\n"},
        {"\xFF", -1, "(bingete1:) -1 is not a value of enumerated type \"Order\".\n"},
        {"", -1, "(bingete1:) -1 is not a value of enumerated type \"Order\".\n"},
    };
    for (const Case &c : cases) {
        // Messages pile up, so each case has to start with none.
        Melder_clearError();
        EXPECT_EQ(bingete1(holding(c.bytes).get(), order), c.value);
        EXPECT_EQ(Melder_getError(), c.message);
    }
    Melder_clearError();
    EXPECT_EQ(hex(written([](FILE *f) { binpute1(2, f); })), "02");
}

}  // namespace
