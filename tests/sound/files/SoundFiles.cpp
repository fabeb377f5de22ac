/*
 * Checks the sound files that have headers, from WAV, AIFF, NeXT/Sun and NIST to the laboratory
 * formats, along with a few raw ones. The program sox serves as an independent judge in both
 * directions: it reads what the writers made, and it makes files for the readers; these tests are
 * skipped where it is not installed. The other tests damage files, cross the limits of headers or
 * fill the disk, and look at the samples, the messages and what is left in the folder. Files live
 * in a temporary folder, and the shared error text is cleared after each test.
 */
#include "sound/files/SoundFiles.h"

#include "sound/files/AudioFile.h"
#include "sys/melder/Error.h"

#include "support/Messages.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

class SoundFiles : public testing::Test {
protected:
    void TearDown() override { Melder_clearError(); }
    messages::Collected<messages::Warning> warnings;
    messages::Silenced<messages::Casual> quietCasual;
    TemporaryFolder folder;
    MelderFile file(const std::string &name) const { return {folder / name}; }
};

// Makes a sawtooth that climbs by 0.0123 per sample and falls back after a span of 1.8. With a
// start of 0 or more the values stay within -0.9 .. 0.9, so that no writer has to clip them and
// the expected integers follow from rounding alone.
Owned<Sound> ramp(long n, double rate, double start) {
    auto me = Sound_createFromDuration(n / rate, rate);
    for (long i = 1; i <= n; ++i)
        me->z[1][i] = static_cast<float>(std::fmod(start + i * 0.0123, 1.8) - 0.9);
    return me;
}

bool haveSox() {
    return std::system("sox --version >/dev/null 2>&1") == 0;
}

/// What sox makes of a file: its values as 32-bit integers, channels interleaved.
std::vector<int32_t> soxSamples(const std::string &path, const std::string &folder) {
    // The raw file is overwritten at each call. Both paths stand between single quotes in the
    // shell command, so they must not contain such a quote themselves. If sox fails the result is
    // empty, which callers notice by the number of samples.
    const std::string raw = folder + "/sox.raw";
    const std::string command = "sox '" + path + "' -t raw -e signed -b 32 -L '" + raw + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    const std::string bytes = readFile(raw);
    std::vector<int32_t> values(bytes.size() / 4);
    // Going through unsigned char keeps a byte such as 0x80 from spreading its sign over the
    // higher bytes, and shifting as uint32_t keeps the top byte from being moved into a sign bit.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i])) |
                                         static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 1])) << 8 |
                                         static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 2])) << 16 |
                                         static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + 3])) << 24);
    return values;
}

TEST_F(SoundFiles, WriteWhatSoxReadsAsTheSameSamples) {
    if (!haveSox())
        GTEST_SKIP() << "sox is not installed";
    // The lengths differ on purpose: a stereo file takes the longer one, 120 frames, and the left
    // channel is silent from frame 101 on.
    auto left = ramp(100, 11025.0, 0.0), right = ramp(120, 11025.0, 0.5);
    for (const auto &[type, name] : {std::pair{Melder_WAV, "a.wav"},
                                     {Melder_AIFF, "a.aiff"},
                                     {Melder_AIFC, "a.aifc"},
                                     {Melder_NEXT_SUN, "a.au"},
                                     {Melder_NIST, "a.nist"}})
        for (const Sound *second : {static_cast<const Sound *>(nullptr), static_cast<const Sound *>(right.get())}) {
            ASSERT_TRUE(Sounds_writeToAudioFile16(*left, second, file(name), type)) << Melder_getError();
            std::string path = folder / name;
            if (type == Melder_NIST) {  // sox knows this kind by another extension
                const std::string renamed = folder / "a.sph";
                std::rename(path.c_str(), renamed.c_str());
                path = renamed;
            }
            const std::vector<int32_t> values = soxSamples(path, folder.path());
            const int channels = second ? 2 : 1;
            ASSERT_EQ(values.size(), (second ? 120u : 100u) * channels) << name;
            for (long i = 1; i <= (second ? 120 : 100); ++i) {
                const double l = i <= 100 ? std::floor(left->z[1][i] * 32768.0 + 0.5) : 0.0;
                // Sox widens a 16-bit sample by putting it in the upper half of the 32 bits, so
                // shifting down by 16 gives back the integer that was stored.
                EXPECT_EQ(values[(i - 1) * channels] >> 16, l) << name << " " << i;
                if (second) {
                    EXPECT_EQ(values[(i - 1) * 2 + 1] >> 16, std::floor(right->z[1][i] * 32768.0 + 0.5)) << name;
                }
            }
            Owned<Sound> backLeft, backRight;
            ASSERT_TRUE(Sound_read2FromSoundFile({path}, backLeft, backRight)) << Melder_getError();
            EXPECT_EQ(backLeft->nx, second ? 120 : 100);
            EXPECT_EQ(backLeft->dx, 1.0 / 11025.0);
            EXPECT_EQ(backRight != nullptr, second != nullptr);
        }
}

TEST_F(SoundFiles, ReadWhatSoxWritesInEveryEncoding) {
    if (!haveSox())
        GTEST_SKIP() << "sox is not installed";
    std::string raw;
    // The 600 values serve as 600 mono frames or as 300 stereo ones. They are stored with the low
    // byte first, to match -L in the command below.
    for (int i = 0; i < 2 * 300; ++i) {
        const int16_t v = static_cast<int16_t>((i * 2731) % 65536 - 32768);
        raw += static_cast<char>(v), raw += static_cast<char>(v >> 8);
    }
    writeFile(folder / "source.raw", raw);
    for (const std::string &options : std::vector<std::string>{
             "-e signed -b 16 x.wav", "-e signed -b 24 x.wav", "-e signed -b 32 x.wav", "-e unsigned -b 8 x.wav",
             "-e mu-law x.wav", "-e a-law x.wav", "-e signed -b 8 x.aiff", "-e signed -b 16 x.aiff",
             "-e signed -b 24 x.aifc", "-e signed -b 32 x.aiff", "-e mu-law x.au", "-e a-law x.au",
             "-e signed -b 8 x.au", "-e signed -b 16 x.au", "-e signed -b 16 x.sph"})
        for (int channels : {1, 2}) {
            // The last word of the options is the file name, which sox takes relative to the
            // folder it was sent to with cd.
            const std::string target = folder / options.substr(options.rfind(' ') + 1);
            const std::string command = "cd '" + folder.path() + "' && sox -t raw -r 8000 -e signed -b 16 -L -c " +
                                        std::to_string(channels) + " source.raw " + options + " 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            // Sox decodes its own file again for the expected values. Comparing with the source
            // would not do, since 8-bit, mu-law and A-law files have already lost precision.
            const std::vector<int32_t> expected = soxSamples(target, folder.path());
            Owned<Sound> left, right;
            ASSERT_TRUE(Sound_read2FromSoundFile({target}, left, right)) << options << Melder_getError();
            ASSERT_EQ(left->nx * channels, static_cast<long>(expected.size())) << options;
            EXPECT_EQ(left->dx, 1.0 / 8000.0);
            for (long i = 1; i <= left->nx; ++i) {
                EXPECT_EQ(left->z[1][i], static_cast<float>(expected[(i - 1) * channels] / 2147483648.0)) << options;
                if (channels == 2) {
                    EXPECT_EQ(right->z[1][i], static_cast<float>(expected[(i - 1) * 2 + 1] / 2147483648.0));
                }
            }
            if (channels == 2) {
                auto mono = Sound_readFromSoundFile({target});
                ASSERT_TRUE(mono);
                EXPECT_EQ(warnings.last(), "(Sound_readFromSoundFile:) Reading stereo file as mono.");
                EXPECT_NEAR(mono->z[1][7], (left->z[1][7] + right->z[1][7]) / 2, 1e-7);
            }
        }
}

TEST_F(SoundFiles, GiveZerosForATruncatedFileAndRefuseAGiantPromise) {
    auto me = ramp(1000, 8000.0, 0.0);
    ASSERT_TRUE(Sounds_writeToAudioFile16(*me, nullptr, file("a.wav"), Melder_WAV));
    const std::string bytes = readFile(folder / "a.wav");
    // The header takes 44 bytes, so 1000 bytes of samples remain, which is 500 of the 1000
    // promised. The sound keeps its full length: sample 500 is the last from the file, and 501 is
    // the first zero.
    writeFile(folder / "short.wav", bytes.substr(0, 44 + 1000));
    auto shortened = Sound_readFromSoundFile(file("short.wav"));
    ASSERT_TRUE(shortened);
    EXPECT_EQ(shortened->nx, 1000);
    EXPECT_EQ(shortened->z[1][500], std::floor(me->z[1][500] * 32768.0 + 0.5) / 32768.0);
    EXPECT_EQ(shortened->z[1][501], 0.0f);
    EXPECT_EQ(warnings.last(), "Audio file too short. Missing samples were set to zero.");

    std::string giant = bytes;
    // Bytes 40 to 43 hold the size of the sample data, low byte first. 0x7FFFFFF0 is 2147483632
    // bytes, or 1073741816 samples of 2 bytes. Here the reader must give up instead of filling
    // with zeros as above, which would take gigabytes of memory.
    giant.replace(40, 4, "\xF0\xFF\xFF\x7F");
    writeFile(folder / "giant.wav", giant);
    EXPECT_FALSE(Sound_readFromSoundFile(file("giant.wav")));
    EXPECT_EQ(Melder_getError(), "The header promises 1073741816 samples, but the file holds only 1000.\n"
                                 "(Sound_readFromSoundFile:) File " +
                                     folder / "giant.wav" + " not read.\n");
    Melder_clearError();
    writeFile(folder / "text.wav", "just some text, not a sound");
    Owned<Sound> left, right;
    EXPECT_FALSE(Sound_read2FromSoundFile(file("text.wav"), left, right));
    EXPECT_FALSE(left);
    EXPECT_EQ(Melder_getError(), "Can only read AIFF/C, WAV, NeXT/Sun, and NIST files.\n"
                                 "(Sound_read2FromSoundFile:) File " +
                                     folder / "text.wav" + " not read.\n");
}

TEST_F(SoundFiles, KeepTheOldFileWhenTheDiskIsFullOrTheTypeCannotBeWritten) {
    auto me = ramp(100000, 8000.0, 0.0);
    writeFile(folder / "a.wav", "old");
    {
        // The samples need 200000 bytes, so the limit strikes in the middle of writing. The braces
        // end it before the next write, which has to fail because of its type alone.
        DiskFullAfter limit(50000);
        EXPECT_FALSE(Sounds_writeToAudioFile16(*me, nullptr, file("a.wav"), Melder_WAV));
    }
    EXPECT_FALSE(Sounds_writeToAudioFile16(*me, nullptr, file("a.wav"), Melder_SOUND_DESIGNER_TWO));
    EXPECT_EQ(readFile(folder / "a.wav"), "old");
    // The old contents must survive both failures, and no half-written file may stay beside them.
    EXPECT_EQ(folder.contents(), "a.wav");
}

TEST_F(SoundFiles, RefuseARateTheirHeadersCannotHoldAndMakeNoFile) {
    // 5e9 is above 4294967295, the largest number that 32 unsigned bits can hold, and 1e300 is
    // beyond any usual integer type. The duration of 100 / rate keeps the sounds at 100 samples.
    for (const double rate : {5e9, 1e300}) {
        auto me = Sound_createSimple(0.0, 100.0 / rate, rate);
        ASSERT_TRUE(me);
        for (int type : {Melder_WAV, Melder_NEXT_SUN, Melder_NIST}) {
            if (type == Melder_NIST && rate < 1e16)
                continue;  // NIST's integer in text holds 5 GHz
            EXPECT_FALSE(Sounds_writeToAudioFile16(*me, nullptr, file("a"), type)) << type << " " << rate;
        }
        EXPECT_FALSE(Sound_writeToSesamFile(*me, file("a.sdf")));
        EXPECT_FALSE(Sound_writeToKayFile(*me, file("a.kay")));
        Melder_clearError();
    }
    auto slow = Sound_createSimple(0.0, 10.0, 0.25);
    ASSERT_TRUE(slow);
    EXPECT_FALSE(Sounds_writeToAudioFile16(*slow, nullptr, file("a"), Melder_AIFF));
    EXPECT_EQ(Melder_getError(), "AIFF files cannot hold a sampling frequency of 0.25 Hz.\n");
    Melder_clearError();
    // Covers all the refusals above at once: a rate has to be rejected before a file is created.
    EXPECT_EQ(folder.contents(), "");
    // AIFF holds an extended real, which even 1e300 Hz fits, and the samples come back at that rate.
    auto fast = Sound_createSimple(0.0, 100.0 / 1e300, 1e300);
    ASSERT_TRUE(Sounds_writeToAudioFile16(*fast, nullptr, file("a.aiff"), Melder_AIFF));
    auto back = Sound_readFromSoundFile(file("a.aiff"));
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(1.0 / back->dx, 1e300);
}

TEST_F(SoundFiles, ReadAndWriteTheLaboratoryFormats) {
    for (long n : {256L, 257L}) {
        auto me = ramp(n, 10000.0, 0.1);
        ASSERT_TRUE(Sound_writeToSesamFile(*me, file("a.sdf")));
        const std::string bytes = readFile(folder / "a.sdf");
        // The header takes 512 bytes and the samples follow in blocks of 256, at 2 bytes each. So
        // 256 samples fill one block, while 257 need two and give 512 + 1024 = 1536 bytes. The
        // number of blocks stands at byte 20. Reading must still return 257 samples, not the 512
        // that the blocks have room for.
        EXPECT_EQ(bytes.size(), 512u + 2 * (n == 256 ? 256 : 512));
        EXPECT_EQ(bytes[4 * 5], n == 256 ? 1 : 2);
        auto back = Sound_readFromSesamFile(file("a.sdf"));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->nx, n);
        // Samples in this format have steps of 1/2048, coarser than the 1/32768 of the Kay file
        // below.
        EXPECT_EQ(back->z[1][n], std::floor(me->z[1][n] * 2048.0 + 0.5) / 2048.0);
        // The clock may tick over while the file is being written, so the date may match the
        // second before or the one after. Both comparisons reuse the same two buffers, which works
        // because the first text is copied into a string and compared before the second is made.
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(Sound_writeToKayFile(*me, file("a.kay")));
        const std::time_t after = std::time(nullptr);
        const std::string date = readFile(folder / "a.kay").substr(20, 20);
        std::tm local{};
        char form[32];  // the C library's own form, "Www Mmm dd hh:mm:ss yyyy\n", in English in the C locale
        EXPECT_TRUE(date == std::string(asctime_r(localtime_r(&before, &local), form) + 4, 20) ||
                    date == std::string(asctime_r(localtime_r(&after, &local), form) + 4, 20))
            << date;
        auto kay = Sound_readFromKayFile(file("a.kay"));
        ASSERT_TRUE(kay);
        EXPECT_EQ(kay->nx, n);
        EXPECT_EQ(kay->dx, 1e-4);
        EXPECT_EQ(kay->z[1][3], std::floor(me->z[1][3] * 32768.0 + 0.5) / 32768.0);
    }
    // An extra chunk before the samples is skipped, with its size rounded up to even.
    std::string kay = readFile(folder / "a.kay");
    // The 12 bytes are a name, the length 3 with its low byte first, the text abc and one zero as
    // filling. A reader that skipped just 3 bytes would take that zero for the start of the next
    // chunk's name.
    kay.insert(52, std::string("XTRA\x03\0\0\0abc\0", 12));
    writeFile(folder / "b.kay", kay);
    EXPECT_TRUE(Sound_readFromKayFile(file("b.kay")));

    // A count that is not a number is no count: the samples come from the file's length.
    const std::string odd = "samples nan\n";
    // Five bytes hold two big-endian samples and an odd byte, which is dropped. The second line of
    // the file gives the length of the header text, by which the reader finds the first sample.
    writeFile(folder / "odd.sig",
              "SIG\n" + std::to_string(odd.size()) + "\n" + odd + std::string("\x40\x00\xC0\x00\x11", 5));
    auto oddSig = Sound_readFromBellLabsFile(file("odd.sig"));
    ASSERT_TRUE(oddSig);
    EXPECT_EQ(oddSig->nx, 2);

    const std::string header = "a header\nsamples 3\nsamples 2\n";
    writeFile(folder / "a.sig",
              "SIG\n" + std::to_string(header.size()) + "\n" + header + std::string("\x40\x00\xC0\x00\x11", 5));
    auto sig = Sound_readFromBellLabsFile(file("a.sig"));
    ASSERT_TRUE(sig);
    EXPECT_EQ(sig->nx, 2);
    // The header names no sampling frequency, so 16000 Hz is what the reader falls back on.
    EXPECT_EQ(sig->dx, 1.0 / 16000.0);
    EXPECT_EQ(sig->z[1][2], -0.5f);

    writeFile(folder / "a.alaw", "\x80\x55");
    auto alaw = Sound_readFromRawAlawFile(file("a.alaw"));
    ASSERT_TRUE(alaw);
    EXPECT_EQ(alaw->z[1][1], 5504 / 32768.0f);
    EXPECT_EQ(alaw->dx, 1.0 / 8000.0);

    auto sound = Sound_createFromDuration(2 / 8000.0, 8000.0);
    // The two extremes show the limits of a byte: 1.0 is held at 127 when signed and at 255 when
    // unsigned, while -1.0 fits exactly as -128 or 0.
    sound->z[1][1] = 1.0f, sound->z[1][2] = -1.0f;
    ASSERT_TRUE(Sound_writeToRaw8bitUnsignedFile(*sound, file("u8")));
    EXPECT_EQ(readFile(folder / "u8"), std::string("\xFF\x00", 2));
    ASSERT_TRUE(Sound_writeToRaw8bitSignedFile(*sound, file("s8")));
    EXPECT_EQ(readFile(folder / "s8"), "\x7F\x80");
}

}  // namespace
