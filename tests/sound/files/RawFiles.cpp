/*
 * Checks how sounds are written to and read from files without a header, and how CMU files with a
 * 12-byte header are read. Sounds are written and their files compared byte by byte, or bytes are
 * laid down by hand and read back as samples scaled to about -1 .. 1. Refusals are checked through
 * the shared error text, which is cleared between them and after each test, so that no message
 * leaks into the next comparison.
 */
#include "sound/files/RawFiles.h"

#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include "support/Messages.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RawFiles : public testing::Test {
protected:
    void TearDown() override { Melder_clearError(); }
    messages::Collected<messages::Warning> warnings;
    TemporaryFolder folder;
    MelderFile file(const std::string &name) const { return {folder / name}; }
};

TEST_F(RawFiles, WritesAndReadsEveryEncodingByTheTable) {
    auto me = Sound_createFromDuration(4.0 / 8000.0, 8000.0);
    const float values[] = {0.5f, -0.25f, 1.0f, -1.0f};
    for (long i = 1; i <= 4; ++i)
        me->z[1][i] = values[i - 1];
    // Signed integers show why 1.0 needs its own expected value: in 16 bits 1.0 * 32768 = 32768 is
    // one too many, so 32767 is stored and 32767/32768 comes back.
    struct Case {
        const char *format;
        int bits;
        bool littleEndian, unSigned;
        std::string bytes;
        bool clipped;
        float readBackOfOne;
    };
    // Strings with zero bytes need an explicit length, or they would end at the first zero. A null
    // format with 0 bits gives the same as 16-bit integers. Unsigned encodings spread -1 .. 1 over
    // the full range, so in 8 bits 0.5 becomes 1.5 * 127.5 = 191.25, stored as 0xBF, and nothing
    // is clipped. The float row sets both flags, yet its bytes are big-endian: neither flag
    // affects floats.
    const Case cases[] = {
        {"integer", 16, false, false, std::string("\x40\0\xE0\0\x7F\xFF\x80\0", 8), true, 32767.0f / 32768.0f},
        {nullptr, 0, true, false, std::string("\0\x40\0\xE0\xFF\x7F\0\x80", 8), true, 32767.0f / 32768.0f},
        {"integer", 8, true, true, std::string("\xBF\x60\xFF\0", 4), false, 127.0f / 128.0f},
        {"integer", 8, false, false, std::string("\x40\xE0\x7F\x80", 4), true, 127.0f / 128.0f},
        {"integer", 16, true, true, std::string("\xFF\xBF\0\x60\xFF\xFF\0\0", 8), false, 32767.0f / 32768.0f},
        {"integer", 32, true, false, std::string("\0\0\0\x40\0\0\0\xE0\xFF\xFF\xFF\x7F\0\0\0\x80", 16), true, 1.0f},
        {"float", 32, true, true, std::string("\x3F\0\0\0\xBE\x80\0\0\x3F\x80\0\0\xBF\x80\0\0", 16), false, 1.0f},
    };
    for (const Case &c : cases) {
        warnings.clear();
        // The writer takes the byte order before the bit count and the reader the other way round.
        // Since bool and int convert to each other, swapped arguments would still compile.
        ASSERT_TRUE(Sound_writeToRawFile(*me, file("r.raw"), c.format, c.littleEndian, c.bits, c.unSigned))
            << Melder_getError();
        EXPECT_EQ(readFile(folder / "r.raw"), c.bytes) << c.bits << c.unSigned;
        EXPECT_EQ(!warnings.last().empty(), c.clipped) << warnings.last();
        auto back = Sound_readFromRawFile(file("r.raw"), c.format, c.bits, c.littleEndian, c.unSigned, 0, 8000.0);
        ASSERT_TRUE(back) << Melder_getError();
        ASSERT_EQ(back->nx, 4);
        EXPECT_FLOAT_EQ(back->z[1][3], c.readBackOfOne) << c.bits << c.unSigned;
        if (!c.unSigned || c.bits == 32) {  // unsigned integers hold 0.5 and -0.25 in steps of 2/255 or 2/65535
            EXPECT_FLOAT_EQ(back->z[1][1], 0.5f);
            EXPECT_FLOAT_EQ(back->z[1][2], -0.25f);
        }
        EXPECT_FLOAT_EQ(back->z[1][4], -1.0f);
    }
    EXPECT_EQ(warnings.last().empty(), true);
    // Of the two extremes just 1.0 is clipped, because -1.0 * 32768 = -32768 still fits.
    ASSERT_TRUE(Sound_writeToRawFile(*me, file("r.raw"), nullptr, false, 16, false));
    EXPECT_EQ(warnings.last(),
              "Sound_writeToRawAudioFile: 1 from 4 samples have been clipped.\nAdvice: you could scale the "
              "amplitudes or write to a binary file.");
}

TEST_F(RawFiles, CountsSamplesFromTheLengthAndTheSkip) {
    // Five bytes give 5 / 2 = 2 samples of 16 bits, and the odd byte is dropped. With 3 bytes
    // skipped, 0x00 and 0x03 remain as two 8-bit samples.
    writeFile(folder / "odd.raw", std::string("\x01\x00\x02\x00\x03", 5));
    auto me = Sound_readFromRawFile(file("odd.raw"), nullptr, 16, true, false, 0, 100.0);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->nx, 2);
    EXPECT_FLOAT_EQ(me->z[1][2], 2.0f / 32768.0f);
    EXPECT_DOUBLE_EQ(me->xmax, 0.02);
    auto skipped = Sound_readFromRawFile(file("odd.raw"), nullptr, 8, true, false, 3, 100.0);
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->nx, 2);
    EXPECT_FLOAT_EQ(skipped->z[1][1], 0.0f);
    EXPECT_FALSE(Sound_readFromRawFile(file("odd.raw"), nullptr, 16, true, false, 6, 100.0));
    EXPECT_EQ(Melder_getError(), "Sound_readFromRawFile: no samples left to read\n");
    Melder_clearError();
    EXPECT_FALSE(Sound_readFromRawFile(file("odd.raw"), nullptr, 24, true, false, 0, 100.0));
    EXPECT_EQ(Melder_getError(), "Sound_readFromRawFile: number of bytes per sample should be 1, 2 or 4.\n");
    Melder_clearError();
    auto sound = Sound_createFromDuration(0.01, 100.0);
    EXPECT_FALSE(Sound_writeToRawFile(*sound, file("x.raw"), nullptr, false, 24, false));
    EXPECT_FALSE(MelderFile_exists(file("x.raw")));

    Stream f = Melder_fopen(file("odd.raw"), "rb");
    // Measuring the length must put the stream back where it stood, or a caller in the middle of
    // reading would lose its place.
    ASSERT_EQ(std::fseek(f.get(), 3, SEEK_SET), 0);
    EXPECT_EQ(MelderFile_length(f.get()), 5);
    EXPECT_EQ(std::ftell(f.get()), 3);
}

// Builds the header with the low byte first: four 16-bit words, then the count in 32 bits. The
// size is itself counted in 16-bit words, so the valid value is 12 / 2 = 6.
std::string cmuHeader(int headerSize, int channels, int rate, uint32_t count) {
    std::string bytes;
    for (int word : {headerSize, 0, channels, rate})
        bytes += static_cast<char>(word & 0xFF), bytes += static_cast<char>(word >> 8 & 0xFF);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(count >> shift & 0xFF);
    return bytes;
}

TEST_F(RawFiles, ReadsCmuFilesAlwaysAt16000Hz) {
    writeFile(folder / "a.cmu", cmuHeader(6, 1, 8000, 3) + std::string("\x00\x40\x00\xC0\xFF\x7F", 6));
    auto me = Sound_readFromCmuAudioFile(file("a.cmu"));
    ASSERT_TRUE(me) << Melder_getError();
    EXPECT_EQ(me->nx, 3);
    EXPECT_DOUBLE_EQ(me->dx, 1.0 / 16000.0);
    EXPECT_FLOAT_EQ(me->z[1][1], 0.5f);
    EXPECT_FLOAT_EQ(me->z[1][2], -0.5f);
    EXPECT_FLOAT_EQ(me->z[1][3], 32767.0f / 32768.0f);
    // Each entry spoils one field of the valid header (6, 1, 8000, 3). The last promises
    // 2000000000 samples but brings 4 bytes of data.
    const std::pair<std::string, const char *> faults[] = {
        {cmuHeader(5, 1, 8000, 3), "Sound_readFromCmuAudioFile: incorrect header size.\n"},
        {cmuHeader(6, 0, 8000, 3), "Sound_readFromCmuAudioFile: incorrect number of channels.\n"},
        {cmuHeader(6, 2, 8000, 3), "Sound_readFromCmuAudioFile: multi channel, cannot read.\n"},
        {cmuHeader(6, 1, 0, 3), "Sound_readFromCmuAudioFile: incorrect sampling frequency.\n"},
        {cmuHeader(6, 1, 8000, 0), "Sound_readFromCmuAudioFile: incorrect number of samples. \n"},
        {cmuHeader(6, 1, 8000, 2000000000) + "abcd", "Sound_readFromCmuAudioFile: not completed.\n"},
    };
    for (const auto &[bytes, message] : faults) {
        writeFile(folder / "bad.cmu", bytes);
        EXPECT_FALSE(Sound_readFromCmuAudioFile(file("bad.cmu")));
        EXPECT_EQ(Melder_getError().substr(0, std::string(message).size()), message);
        Melder_clearError();
    }
}

}  // namespace
