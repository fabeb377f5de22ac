/*
 * Checks the conversion between encoded audio bytes and samples, as floats or as 16-bit integers.
 * Bytes go into an in-memory file, a codec reads them into 1-based arrays or plain shorts, and the
 * results are compared with values worked out by hand; the writers are checked through the bytes
 * they leave or by reading them back. Reading moves through the stream, so the bytes are put in
 * afresh before they are read again.
 */
#include "sound/files/SampleCodecs.h"

#include "sound/files/AudioFile.h"
#include "sys/melder/Error.h"

#include "support/MemoryFile.h"
#include "support/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

class SampleCodecs : public testing::Test {
protected:
    messages::Collected<messages::Warning> warnings;
};

TEST_F(SampleCodecs, ExpandMulawAndAlawByTheG711Rule) {
    // The top bit carries the sign, so 0x00 and 0x80 decode to opposite values. For A-law 0x55 is
    // the pattern with which the bits are inverted, which makes it the smallest negative step, -8,
    // while mu-law has its zero at 0xFF.
    const unsigned char bytes[] = {0x00, 0xFF, 0x80, 0x55};
    const int mulaw[] = {-32124, 0, 32124, -716}, alaw[] = {-5504, 848, 5504, -8};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Melder_mulawToLinear(bytes[i]), mulaw[i]);
        EXPECT_EQ(Melder_alawToLinear(bytes[i]), alaw[i]);
    }
    MemoryFile file(std::string(reinterpret_cast<const char *>(bytes), 4));
    Array<float> left(4);
    ASSERT_TRUE(Melder_readAudioToFloat(file.stream, 1, Melder_ALAW, left.view(), nullptr, 4));
    EXPECT_EQ(left[1], -5504 / 32768.0f);
    EXPECT_EQ(left[4], -8 / 32768.0f);
}

TEST_F(SampleCodecs, ReadEveryIntegerEncodingToItsScaledValues) {
    // The same bytes serve four readings: two mono samples, one stereo frame into two arrays, one
    // stereo frame without a right array, and two shorts. Without a right array the channels are
    // averaged, so -128 and 127 in 8 bits give -1 / 256.
    struct Case {
        int encoding;
        std::string bytes;
        double first, second;  // the two stored values
        double scale;
    };
    for (const Case &c : std::vector<Case>{
             {Melder_LINEAR_8_SIGNED, "\x80\x7F", -128, 127, 128},
             {Melder_LINEAR_8_UNSIGNED, std::string("\x00\xFF", 2), -128, 127, 128},
             {Melder_LINEAR_16_BIG_ENDIAN, "\x80\x01\x12\x34", -32767, 0x1234, 32768},
             {Melder_LINEAR_16_LITTLE_ENDIAN, "\x01\x80\x34\x12", -32767, 0x1234, 32768},
             {Melder_LINEAR_24_BIG_ENDIAN, "\xFF\xFF\xFE\x12\x34\x56", -2, 0x123456, 8388608},
             {Melder_LINEAR_24_LITTLE_ENDIAN, "\xFE\xFF\xFF\x56\x34\x12", -2, 0x123456, 8388608},
             {Melder_LINEAR_32_BIG_ENDIAN, "\x80\0\0\0\x12\x34\x56\x78"s, -2147483648.0, 0x12345678, 2147483648.0},
             {Melder_LINEAR_32_LITTLE_ENDIAN, std::string("\0\0\0\x80\x78\x56\x34\x12", 8), -2147483648.0, 0x12345678,
              2147483648.0},
         }) {
        MemoryFile file(c.bytes);
        Array<float> left(2), right(2);
        auto rightView = right.view();
        ASSERT_TRUE(Melder_readAudioToFloat(file.stream, 1, c.encoding, left.view(), nullptr, 2));
        EXPECT_EQ(left[1], static_cast<float>(c.first / c.scale)) << c.encoding;
        EXPECT_EQ(left[2], static_cast<float>(c.second / c.scale)) << c.encoding;
        file.replace(c.bytes);
        ASSERT_TRUE(Melder_readAudioToFloat(file.stream, 2, c.encoding, left.view(), &rightView, 1));
        EXPECT_EQ(right[1], static_cast<float>(c.second / c.scale)) << c.encoding;
        file.replace(c.bytes);
        ASSERT_TRUE(Melder_readAudioToFloat(file.stream, 2, c.encoding, left.view(), nullptr, 1));
        EXPECT_EQ(left[1], static_cast<float>((c.first + c.second) / (2 * c.scale))) << c.encoding;
        file.replace(c.bytes);
        int16_t shorts[2];
        ASSERT_TRUE(Melder_readAudioToShort(file.stream, 1, c.encoding, shorts, 2));
        // Shorts keep the top 16 bits: 0x123456 / 256 = 4660.3 becomes 4660, or 0x1234. The second
        // value is positive in all cases, so this does not settle how negative ones are rounded.
        EXPECT_EQ(shorts[1], std::trunc(c.second * 32768 / c.scale)) << c.encoding;
    }
    EXPECT_EQ(warnings.last(), "");
}

TEST_F(SampleCodecs, FillAShortFileWithZerosAndWarn) {
    MemoryFile file(std::string("\x01\x00\x02", 3));
    Array<float> left(4);
    // A value that is not zero beforehand proves that the reader itself clears the missing
    // samples.
    left[4] = 5.0f;
    ASSERT_TRUE(Melder_readAudioToFloat(file.stream, 1, Melder_LINEAR_16_LITTLE_ENDIAN, left.view(), nullptr, 4));
    EXPECT_EQ(left[1], 1 / 32768.0f);
    EXPECT_EQ(left[2], 0.0f);
    EXPECT_EQ(left[4], 0.0f);
    EXPECT_EQ(warnings.last(), "Audio file too short. Missing samples were set to zero.");
    // One byte for four 8-bit samples is refused, whereas the 16-bit file above was filled up with
    // zeros. The two failures are then found together in one error text, in the order in which
    // they happened.
    file.replace("\x01");
    EXPECT_FALSE(Melder_readAudioToFloat(file.stream, 1, Melder_LINEAR_8_SIGNED, left.view(), nullptr, 4));
    EXPECT_FALSE(Melder_readAudioToFloat(file.stream, 1, Melder_SHORTEN, left.view(), nullptr, 4));
    EXPECT_EQ(Melder_getError(), "File too small (mono 8-bit).\n(Melder_readAudioToFloat:) Unknown encoding 11.\n");
    Melder_clearError();
}

TEST_F(SampleCodecs, WriteRoundedClippedValuesAndPadTheShorterChannel) {
    // The left 1.0 and the right 2.0 both end up as 0x7FFF, and the right channel gets zeros for
    // frames 3 and 4. The warning counts clipped values in both channels but sets them against the
    // 4 frames, not against the 8 values written.
    const auto left = Array<float>::of({1.0f, -1.0f, 0.5f, 0.25f}), right = Array<float>::of({-0.5f, 2.0f});
    const ArrayView<const float> rightView = right.view();
    MemoryFile file;
    ASSERT_TRUE(Melder_writeFloatToAudio(file.stream, Melder_LINEAR_16_BIG_ENDIAN, left.view(), &rightView, true));
    EXPECT_EQ(file.contents(), std::string("\x7F\xFF\xC0\x00\x80\x00\x7F\xFF\x40\x00\x00\x00\x20\x00\x00\x00", 16));
    EXPECT_EQ(warnings.last(), "(Melder_writeFloatToAudio:) 2 out of 4 samples have been clipped.\nAdvice: you could "
                               "scale the amplitudes or write to a binary file.");
    file.replace("");
    ASSERT_TRUE(Melder_writeFloatToAudio(file.stream, Melder_LINEAR_8_UNSIGNED, right.view(), nullptr, false));
    EXPECT_EQ(file.contents(), "\x40\xFF");
    file.replace("");
    EXPECT_FALSE(Melder_writeFloatToAudio(file.stream, Melder_MULAW, right.view(), nullptr, false));
    EXPECT_EQ(Melder_getError(), "(Melder_writeFloatToAudio:) Unknown format.\n");
    Melder_clearError();
}

TEST_F(SampleCodecs, WriteShortsOfOneChannelOrAllInEveryIntegerEncoding) {
    const int16_t stereo[] = {0x1234, -2, 0x0102, 0x7FFF};
    // The loop relies on the integer encodings having consecutive numbers. A channel count of 2
    // writes both channels of the interleaved input, -1 just the left one and -2 just the right
    // one.
    for (int encoding = Melder_LINEAR_8_SIGNED; encoding <= Melder_LINEAR_32_LITTLE_ENDIAN; ++encoding)
        for (int channels : {2, -1, -2}) {
            MemoryFile file;
            ASSERT_TRUE(Melder_writeShortToAudio(file.stream, channels, encoding, stereo, 2));
            file.contents();
            const int count = channels == 2 ? 4 : 2;
            int16_t back[4];
            ASSERT_TRUE(Melder_readAudioToShort(file.stream, 1, encoding, back, count));
            for (int i = 0; i < count; ++i) {
                int16_t expected = channels == 2 ? stereo[i] : stereo[2 * i + (channels == -2)];
                if (Melder_bytesPerSamplePoint(encoding) == 1)
                    expected = static_cast<int16_t>(expected >> 8 << 8);
                EXPECT_EQ(back[i], expected) << encoding << " " << channels << " " << i;
            }
        }
}

TEST_F(SampleCodecs, WriteShortsOfMoreThanTwoChannelsAcrossBlocks) {
    constexpr long frames = 10000, channels = 4;
    std::vector<int16_t> values(frames * channels), back(frames * channels);
    // 7919 is odd, so the 40000 values do not repeat within the 65536 possible ones, and a block
    // that is lost, doubled or shifted shows up in the comparison.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int16_t>(i * 7919 % 65536 - 32768);
    MemoryFile file;
    ASSERT_TRUE(Melder_writeShortToAudio(file.stream, channels, Melder_LINEAR_16_BIG_ENDIAN, values.data(), frames));
    EXPECT_EQ(file.contents().size(), static_cast<size_t>(frames * channels * 2));
    ASSERT_TRUE(Melder_readAudioToShort(file.stream, 1, Melder_LINEAR_16_BIG_ENDIAN, back.data(), frames * channels));
    EXPECT_EQ(back, values);
}

}  // namespace
