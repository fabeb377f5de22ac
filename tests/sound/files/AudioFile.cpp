/*
 * Checks the audio header code in both directions against byte strings built by hand. Small
 * helpers put integers into a fixed byte order and wrap them into chunks, and MemoryFile stands in
 * for a disk file. The reading tests go through check, which takes the message out of the shared
 * Melder error text and clears it. Tests that call the writers directly have to clear that text
 * themselves, or it would turn up in the next comparison.
 */
#include "sound/files/AudioFile.h"

#include "sys/files/BinaryIO.h"
#include "sys/melder/Error.h"

#include "support/MemoryFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The shifts pick the bytes and the casts keep the low eight bits, lowest byte first: le4(76)
// gives 4C 00 00 00. The braces build the string from a list of characters, so zero bytes stay in
// it instead of ending it.
std::string le4(long v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string le2(long v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8)};
}
std::string be4(long v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string be2(long v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The byte rate and block size are worked out for two-byte samples whatever bits says. The tests
// with other widths expect the encoding to follow the tag and the bits alone.
std::string wavFormat(int tag, int channels, long rate, int bits) {
    return "fmt " + le4(16) + le2(tag) + le2(channels) + le4(rate) + le4(rate * channels * 2) + le2(channels * 2) +
           le2(bits);
}
// The size counts the word WAVE and the chunks but not the eight bytes before it. A 24-byte format
// chunk, an 8-byte data header and 40 data bytes give 4 + 24 + 8 + 40 = 76.
std::string riff(const std::string &chunks) {
    return "RIFF" + le4(static_cast<long>(chunks.size()) + 4) + "WAVE" + chunks;
}

// What one recognition attempt left behind. A type of 0 means that the bytes were not accepted,
// and error then tells whether there was a complaint or just no match.
struct Checked {
    int type;
    AudioFileDescription d;
    std::string error;
};
Checked check(const std::string &bytes) {
    MemoryFile file(bytes);
    Checked result{};
    result.type = MelderFile_checkSoundFile(file.stream, result.d);
    result.error = Melder_getError();
    Melder_clearError();
    return result;
}

TEST(AudioFile, WritesTheSixteenBitHeadersByteForByte) {
    MemoryFile wav;
    ASSERT_TRUE(Melder_writeAudioFileHeader16(wav.stream, Melder_WAV, 22050, 10, 2));
    EXPECT_EQ(wav.contents(), "RIFF" + le4(76) + "WAVE" + wavFormat(1, 2, 22050, 16) + "data" + le4(40));
    MemoryFile sun;
    ASSERT_TRUE(Melder_writeAudioFileHeader16(sun.stream, Melder_NEXT_SUN, 8000, 3, 1));
    EXPECT_EQ(sun.contents(), ".snd" + be4(32) + be4(6) + be4(3) + be4(8000) + be4(1) + be4(0) + be4(0));
    MemoryFile aifc;
    ASSERT_TRUE(Melder_writeAudioFileHeader16(aifc.stream, Melder_AIFC, 44100, 5, 1));
    const std::string bytes = aifc.contents();
    ASSERT_EQ(bytes.size(), 72u);
    // The form size leaves out its own first eight bytes and adds the 10 data bytes still to come:
    // 72 - 8 + 10 = 74. Bytes 12 to 23 are not compared.
    EXPECT_EQ(bytes.substr(0, 12), "FORM" + be4(74) + "AIFC");
    // The rate is an 80-bit extended number. Exponent 400E less the bias 3FFF is 15, and with that
    // exponent the leading mantissa bits AC44 stand for 44100. The explicit length 10 keeps the
    // zero bytes, at which a plain literal would be cut.
    EXPECT_EQ(bytes.substr(24, 26),
              "COMM" + be4(24) + be2(1) + be4(5) + be2(16) + std::string("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10));
    EXPECT_EQ(bytes.substr(50, 22), "NONE" + be2(0) + "SSND" + be4(18) + be4(0) + be4(0));
    MemoryFile nist;
    ASSERT_TRUE(Melder_writeAudioFileHeader16(nist.stream, Melder_NIST, 16000, 7, 1));
    EXPECT_EQ(nist.contents().size(), 1024u);

    // Three refusals go to one stream and the error is not cleared between them, so the messages
    // pile up in call order and are compared as one text. The last case would need 600000000 * 2 *
    // 2 = 2400000000 bytes, more than a signed 32-bit number holds.
    MemoryFile refused;
    EXPECT_FALSE(Melder_writeAudioFileHeader16(refused.stream, Melder_SOUND_DESIGNER_TWO, 8000, 3, 1));
    EXPECT_FALSE(Melder_writeAudioFileHeader16(refused.stream, 9, 8000, 3, 1));
    EXPECT_FALSE(Melder_writeAudioFileHeader16(refused.stream, Melder_WAV, 8000, 600000000, 2));
    EXPECT_EQ(Melder_getError(),
              "Cannot yet write Sound Designer II files.\nUnknown audio file type 9.\nCannot write "
              "600000000 samples per channel to a WAV file: its header cannot hold so many bytes.\n");
    Melder_clearError();
}

TEST(AudioFile, HeadersRefuseRatesTheirFieldsCannotHold) {
    // Rates are whole hertz: what rounds below 1 Hz fits no header, and each integer field has its own ceiling.
    struct Case {
        int type;
        double rate;
        int channels;
        bool fits;
    };
    // For WAV the tightest field is the byte rate, rate * channels * 2: 2147483647 Hz in mono
    // gives 4294967294, which still fits 32 unsigned bits, while one hertz more does not. Stereo
    // therefore gets half the rate. A NeXT/Sun header has no such product, and AIFF takes even
    // 1e300 because its rate is an extended number.
    for (const Case c :
         {Case{Melder_WAV, 2147483647.0, 1, true}, Case{Melder_WAV, 2147483648.0, 1, false},
          Case{Melder_WAV, 1073741823.0, 2, true}, Case{Melder_WAV, 5e9, 1, false},
          Case{Melder_NEXT_SUN, 2147483647.0, 2, true}, Case{Melder_NEXT_SUN, 2147483648.0, 1, false},
          Case{Melder_NIST, 9e15, 1, true}, Case{Melder_NIST, 1e300, 1, false}, Case{Melder_AIFF, 1e300, 1, true},
          Case{Melder_AIFC, INFINITY, 1, false}, Case{Melder_WAV, 0.5, 1, true}, Case{Melder_WAV, 0.49, 1, false},
          Case{Melder_NEXT_SUN, NAN, 1, false}, Case{Melder_AIFF, 1e-5, 1, false},
          Case{Melder_AIFF, -44100.0, 1, false}}) {
        MemoryFile file;
        EXPECT_EQ(Melder_writeAudioFileHeader16(file.stream, c.type, c.rate, 10, c.channels), c.fits)
            << c.type << " " << c.rate;
        EXPECT_EQ(Melder_hasError(), !c.fits);
        if (c.fits) {
            const Checked back = check(file.contents() + std::string(10 * 2 * c.channels, '\0'));
            EXPECT_EQ(back.type, c.type) << back.error;
            EXPECT_EQ(back.d.samplingFrequency, std::floor(c.rate + 0.5)) << c.type;
        } else {
            EXPECT_EQ(file.contents(), "");
        }
        Melder_clearError();
    }
    MemoryFile wav;
    EXPECT_FALSE(Melder_writeAudioFileHeader16(wav.stream, Melder_WAV, 5e9, 10, 1));
    EXPECT_EQ(Melder_getError(), "WAV files cannot hold a sampling frequency of 5e+09 Hz.\n");
    Melder_clearError();
}

TEST(AudioFile, RecognisesWhatItWrites) {
    // The loop relies on the type constants from Melder_AIFF to Melder_NIST being consecutive and
    // each having a header writer.
    for (int type = Melder_AIFF; type <= Melder_NIST; ++type)
        for (int channels : {1, 2}) {
            MemoryFile file;
            ASSERT_TRUE(Melder_writeAudioFileHeader16(file.stream, type, 12345, 77, channels));
            const std::string header = file.contents();
            const Checked c = check(header + std::string(77 * 2 * channels, '\0'));
            EXPECT_EQ(c.type, type) << c.error;
            EXPECT_EQ(c.d.numberOfChannels, channels);
            EXPECT_EQ(c.d.encoding, Melder_audioFileTypeEncoding16(type));
            EXPECT_EQ(c.d.samplingFrequency, 12345.0);
            EXPECT_EQ(c.d.numberOfSamples, 77);
            EXPECT_EQ(c.d.startOfData, static_cast<long>(header.size()));
        }
}

TEST(AudioFile, ReadsWavChunksWithAndWithoutPadBytes) {
    const std::string data = "data" + le4(8) + std::string(8, '\0');
    // An odd list chunk, written with its pad byte and without it.
    for (const std::string &pad : {std::string(1, '\0'), std::string()}) {
        const Checked c = check(riff(wavFormat(1, 1, 8000, 0) + "LIST" + le4(3) + "abc" + pad + data));
        EXPECT_EQ(c.type, Melder_WAV) << c.error;
        EXPECT_EQ(c.d.encoding, Melder_LINEAR_16_LITTLE_ENDIAN);  // 0 bits means 16
        EXPECT_EQ(c.d.numberOfSamples, 4);
    }
    EXPECT_EQ(check(riff(wavFormat(7, 2, 8000, 8) + data)).d.encoding, Melder_MULAW);
    EXPECT_EQ(check(riff(wavFormat(1, 1, 8000, 8) + data)).d.encoding, Melder_LINEAR_8_UNSIGNED);
    EXPECT_EQ(check(riff(wavFormat(1, 1, 8000, 24) + data)).d.encoding, Melder_LINEAR_24_LITTLE_ENDIAN);
    // The first pair is spelled out to fix the element type of the list. Each entry spoils one
    // thing, and the exact message shows which check rejected it.
    for (auto [bytes, message] : {
             std::pair{riff(wavFormat(3, 1, 8000, 32) + data), "Unsupported Windows audio encoding 3.\n"},
             {riff(wavFormat(1, 3, 8000, 16) + data), "3 sound channels is too many.\n"},
             {riff(wavFormat(1, 1, 0, 16) + data), "Wrong sampling frequency (0 Hz).\n"},
             {riff(wavFormat(1, 1, 8000, 2) + data), "2 bits per sample is too few (minimum is 4).\n"},
             {riff(data), "Found no Format Chunk.\n"},
             {riff(wavFormat(1, 1, 8000, 16)), "Found no Data Chunk.\n"},
             {riff(wavFormat(1, 1, 8000, 16) + "junk" + le4(100) + "abc"),
              "File too small: expected 100 bytes, but found 4.\n"},
         }) {
        const Checked c = check(bytes);
        EXPECT_EQ(c.type, 0);
        EXPECT_EQ(c.error, message);
    }
}

TEST(AudioFile, ReadsAiffChunksAndCompressionTypes) {
    // Without a compression type the body has the 18 bytes of plain AIFF; with one it grows by 6
    // to 24. The rate is 8000 Hz: exponent 400B less 3FFF is 12, and FA00 / 8000 in hex is
    // 1.953125, times 4096.
    auto comm = [](const std::string &compression) {
        std::string body = be2(2) + be4(50) + be2(24) + std::string("\x40\x0B\xFA\x00\0\0\0\0\0\0", 10);
        if (!compression.empty())
            body += compression + be2(0);
        return "COMM" + be4(static_cast<long>(body.size())) + body;
    };
    auto form = [](const char *kind, const std::string &chunks) {
        return "FORM" + be4(static_cast<long>(chunks.size()) + 4) + kind + chunks;
    };
    // An offset of 4 puts four filler bytes before the samples. The size covers 8 bytes for offset
    // and block size, the 4 skipped bytes and 300 bytes of sound, which is 50 frames of 2 channels
    // and 3 bytes.
    const std::string ssnd = "SSND" + be4(8 + 4 + 300) + be4(4) + be4(0) + std::string(304, '\0');
    const Checked aiff = check(form("AIFF", "ANNO" + be4(3) + "abc" + std::string(1, '\0') + comm("") + ssnd));
    EXPECT_EQ(aiff.type, Melder_AIFF) << aiff.error;
    EXPECT_EQ(aiff.d.encoding, Melder_LINEAR_24_BIG_ENDIAN);
    EXPECT_EQ(aiff.d.samplingFrequency, 8000.0);
    EXPECT_EQ(aiff.d.numberOfSamples, 50);
    EXPECT_EQ(aiff.d.startOfData, 12 + 12 + 8 + 18 + 16 + 4);  // after the offset of the SSND chunk
    EXPECT_EQ(check(form("AIFC", comm("sowt") + ssnd)).d.encoding, Melder_LINEAR_24_LITTLE_ENDIAN);
    EXPECT_EQ(check(form("AIFC", comm("NONE") + ssnd)).d.encoding, Melder_LINEAR_24_BIG_ENDIAN);
    const Checked compressed = check(form("AIFC", comm("ima4") + ssnd));
    EXPECT_EQ(compressed.type, 0);
    EXPECT_EQ(compressed.error, "Cannot read compressed AIFC files (compression type ima4).\n");
    EXPECT_EQ(check(form("AIFF", ssnd)).error, "Found no Common Chunk.\n");

    // The largest exponent of the extended format is infinity, which no sound can have as its rate.
    std::string infinite = form("AIFF", comm("") + ssnd);
    // The rate sits at byte 28, after the 12-byte form header, the 8-byte chunk header and 8 bytes
    // of channels, frames and bits.
    infinite.replace(12 + 8 + 8, 10, std::string("\x7F\xFF\x80\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(check(infinite).error, "Wrong sampling frequency (--undefined-- Hz).\n");
    // A rate that rounds to no whole hertz is no file's: every writer would store 0.
    std::string slow = form("AIFF", comm("") + ssnd);
    slow.replace(12 + 8 + 8, 10, std::string("\x3F\xEE\xA7\xC5\xAC\x47\x1B\x47\x88\x00", 10));  // 1e-5
    EXPECT_EQ(check(slow).error, "Wrong sampling frequency (1.0000000000000001e-05 Hz).\n");
    // Around it: half a hertz and more are rates, anything below, negative or infinite is none.
    for (const double rate : {0.5, 1e300, 0.49999, 1e-300, 4.9406564584124654e-324, 0.0, -44100.0, -HUGE_VAL}) {
        MemoryFile extended;
        binputr10(rate, extended.stream);
        std::string odd = form("AIFF", comm("") + ssnd);
        odd.replace(12 + 8 + 8, 10, extended.contents());
        const Checked c = check(odd);
        EXPECT_EQ(c.type == Melder_AIFF, rate >= 0.5) << rate << ": " << c.error;
    }
    // A data chunk before the common chunk whose size cannot even hold its offset and block size skips nothing.
    const Checked early = check(form("AIFF", "SSND" + be4(0) + be4(0) + be4(1000) + comm("") + ssnd));
    EXPECT_EQ(early.type, Melder_AIFF) << early.error;
    EXPECT_EQ(early.d.startOfData, 12 + 16 + 8 + 18 + 16 + 4);
}

TEST(AudioFile, ReadsNextSunAndNistHeaders) {
    const std::string sun = ".snd" + be4(28) + be4(0) + be4(1) + be4(8000) + be4(2) + "info";
    const Checked mulaw = check(sun + std::string(10, '\0'));
    EXPECT_EQ(mulaw.type, Melder_NEXT_SUN) << mulaw.error;
    EXPECT_EQ(mulaw.d.encoding, Melder_MULAW);
    EXPECT_EQ(mulaw.d.numberOfSamples, 5);  // the data size comes from the file's length
    EXPECT_EQ(mulaw.d.startOfData, 28);
    EXPECT_EQ(check(".snd" + be4(24) + be4(8) + be4(5) + be4(8000) + be4(1)).error,
              "Sorry, cannot translate audio file encoding 5.\n");

    // Pads the text with zeros to the 1024 bytes that its second line announces, then adds 100
    // bytes, enough for 50 samples of 2 bytes.
    auto nist = [](const std::string &fields) {
        std::string header = "NIST_1A\n   1024\n" + fields + "end_head\n";
        header.resize(1024, '\0');
        return check(header + std::string(100, '\0'));
    };
    const std::string common = "sample_count -i 50\nchannel_count -i 1\nsample_rate -i 16000\n";
    EXPECT_EQ(nist(common + "sample_n_bytes -i 2\n").d.encoding, Melder_LINEAR_16_BIG_ENDIAN);
    EXPECT_EQ(nist(common + "sample_n_bytes -i 2\nsample_byte_format -s2 01\nsample_coding -s3 pcm\n").d.encoding,
              Melder_LINEAR_16_LITTLE_ENDIAN);
    EXPECT_EQ(nist(common + "sample_n_bytes -i 1\nsample_coding -s4 ulaw\n").d.encoding, Melder_MULAW);
    EXPECT_EQ(nist(common + "sample_n_bytes -i 1\n").d.encoding, Melder_LINEAR_8_SIGNED);
    // The coding name also begins with ulaw, so the shorten part has to win over it.
    EXPECT_EQ(nist(common + "sample_n_bytes -i 1\nsample_coding -s26 ulaw,embedded-shorten-v2.00\n").d.encoding,
              Melder_SHORTEN);
    EXPECT_EQ(nist(common + "sample_n_bytes -i 3\n").error,
              "Incorrect number of bytes per sample (should be 1 or 2).\n");
    EXPECT_EQ(nist("sample_n_bytes -i 2\n").error, "Incorrect number of samples in NIST file.\n");
    // Numbers that are not numbers, as a damaged header may hold them.
    for (auto [fields, message] : {
             // Each entry damages one field. Comparisons such as < and > are false for NaN, so a
             // check that rejects only what lies below or above a limit would let it through.
             std::pair{"sample_count -r nan\nchannel_count -i 1\nsample_rate -i 16000\nsample_n_bytes -i 2\n",
                       "Incorrect number of samples in NIST file.\n"},
             {"sample_count -i 50\nchannel_count -r nan\nsample_rate -i 16000\nsample_n_bytes -i 2\n",
              "Incorrect number of channels.\n"},
             {"sample_count -i 50\nchannel_count -i 1\nsample_rate -r nan\nsample_n_bytes -i 2\n",
              "Incorrect sampling frequency --undefined-- Hz.\n"},
             {"sample_count -i 50\nchannel_count -i 1\nsample_rate -r inf\nsample_n_bytes -i 2\n",
              "Incorrect sampling frequency --undefined-- Hz.\n"},
         }) {
        const Checked c = nist(fields);
        EXPECT_EQ(c.type, 0) << fields;
        EXPECT_EQ(c.error, message);
    }
}

TEST(AudioFile, LeavesShortAndForeignFilesAloneWithoutAnError) {
    // The first is a RIFF file that ends after 12 bytes, the second is longer but starts with no
    // known letters. Both yield type 0 without a message, unlike the damaged files above.
    for (const std::string &bytes : {std::string("RIFF\0\0\0\0WAVE", 12), std::string(100, 'x')}) {
        const Checked c = check(bytes);
        EXPECT_EQ(c.type, 0);
        EXPECT_EQ(c.error, "");
    }
}

TEST(AudioFile, NamesItsTypesAndEncodings) {
    EXPECT_STREQ(Melder_audioFileTypeString(Melder_NEXT_SUN), "NeXT/Sun");
    EXPECT_STREQ(Melder_audioFileTypeString(7), "unknown");
    EXPECT_STREQ(Melder_encodingString(Melder_MULAW), "mu-law");
    EXPECT_STREQ(Melder_channelsString(2), "stereo");
    EXPECT_EQ(Melder_bytesPerSamplePoint(Melder_LINEAR_24_LITTLE_ENDIAN), 3);
    EXPECT_EQ(Melder_bytesPerSamplePoint(Melder_ALAW), 1);
}

}  // namespace
