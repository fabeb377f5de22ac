// The files that the sound-file commands write, read by an independent reader: sox must find the same 16-bit samples
// in stereo files, in files that samples were appended to, and in raw files of both byte orders. Skipped where sox is
// not installed.

#include "sound/Sound.h"
#include "sound/files/AudioFile.h"
#include "sound/files/LongSound.h"
#include "sound/files/RawFiles.h"
#include "sound/files/SampleCodecs.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A sequence that shows any shifted, swapped or byte-reversed sample. The step of 7919 is odd, so
// no value recurs within 65536 successive k, and the seed moves the starting point: valueAt(0, 1)
// = 3001 - 32768 = -29767. Neither k nor seed may be negative, because the remainder could then be
// negative and the result fall below the 16-bit range.
int16_t valueAt(long k, int seed) {
    return static_cast<int16_t>((k * 7919 + seed * 3001) % 65536 - 32768);
}

// Gives each test an empty folder, a writer of mono files with known samples and a reader that has
// sox turn a file into bare samples. The tests compare what sox returns with valueAt, never with
// what the program itself would read back.
class SoxReadsOurFiles : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, whereas TearDown is still called.
        if (std::system("sox --version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "sox is not installed";
    }
    void TearDown() override { Melder_clearError(); }
    TemporaryFolder folder;
    messages::Silenced<messages::Warning> quietWarnings;
    MelderFile file(const std::string &name) const { return {folder / name}; }

    /// A mono file of `frames` values `valueAt(k, seed)`.
    MelderFile monoFile(const std::string &name, int type, long frames, int seed) {
        std::vector<int16_t> values(static_cast<size_t>(frames));
        for (long k = 0; k < frames; ++k)
            values[static_cast<size_t>(k)] = valueAt(k, seed);
        // EXPECT and not ASSERT, here and in soxSamples, because the ASSERT macros return without
        // a value and so cannot stand in a function that has a result.
        EXPECT_TRUE(Melder_writeAudioFile16(file(name), type, values.data(), 8000, frames, 1)) << Melder_getError();
        return file(name);
    }
    /// The samples as sox reads them, channels interleaved; `inputOptions` describe a file without a header.
    std::vector<int16_t> soxSamples(const std::string &name, const std::string &inputOptions = "") {
        const std::string out = folder / (name + ".sox");
        // The output is described in full, as headerless signed 16-bit little-endian samples, so
        // its extension plays no part. The quotes keep a path with spaces together.
        const std::string command = "sox " + inputOptions + " '" + (folder / name) +
                                    "' -t raw -e signed-integer -b 16 -L '" + out + "' 2> /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        // Each byte goes through uint8_t first, since a signed char such as 0xFF would otherwise
        // spread its sign over the high byte. The bytes 0x34 0x12 give 0x1234 = 4660, whatever the
        // byte order of the machine.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                              static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
        return samples;
    }
};

TEST_F(SoxReadsOurFiles, StereoFilesHoldBothChannelsAndPadTheShorterWithSilence) {
    // The lengths differ so that the padding shows: the stereo file must have 1500 frames, that is
    // 3000 samples.
    const long leftFrames = 1500, rightFrames = 1000;
    auto left = LongSound_open(monoFile("left.wav", Melder_WAV, leftFrames, 1));
    auto right = LongSound_open(monoFile("right.wav", Melder_WAV, rightFrames, 2));
    ASSERT_TRUE(left && right) << Melder_getError();
    const struct {
        int type;
        const char *name;
    } types[] = {{Melder_WAV, "s.wav"},
                 {Melder_AIFF, "s.aiff"},
                 {Melder_AIFC, "s.aifc"},
                 {Melder_NEXT_SUN, "s.au"},
                 {Melder_NIST, "s.nist"}};
    for (const auto &type : types) {
        ASSERT_TRUE(LongSounds_writeToStereoAudioFile16(*left, *right, type.type, file(type.name)))
            << type.name << ": " << Melder_getError();
        const std::vector<int16_t> samples = soxSamples(type.name, type.type == Melder_NIST ? "-t sph" : "");
        ASSERT_EQ(samples.size(), static_cast<size_t>(2 * leftFrames)) << type.name;
        // The left sample of frame k is at 2k and the right one at 2k + 1. From frame 1000 on the
        // right channel must be 0. ASSERT stops at the first difference, so that a shifted file
        // does not report thousands of them.
        for (long k = 0; k < leftFrames; ++k) {
            ASSERT_EQ(samples[2 * k], valueAt(k, 1)) << type.name << " left " << k;
            ASSERT_EQ(samples[2 * k + 1], k < rightFrames ? valueAt(k, 2) : 0) << type.name << " right " << k;
        }
    }
}

TEST_F(SoxReadsOurFiles, AppendedSamplesFollowTheOldOnesAndTheHeaderCountsThem) {
    for (const auto &[type, name] : {std::pair{Melder_WAV, "a.wav"}, std::pair{Melder_AIFF, "a.aiff"},
                                     std::pair{Melder_AIFC, "a.aifc"}, std::pair{Melder_NEXT_SUN, "a.au"}}) {
        // The target is written anew for each type, because the appending changes it.
        const MelderFile target = monoFile(name, type, 700, 3);
        auto longSound = LongSound_open(monoFile("more.wav", Melder_WAV, 400, 4));
        auto sound = Sound_create(0.0, 3.0 / 8000.0, 3, 1.0 / 8000.0, 0.5 / 8000.0);  // the file's rate
        ASSERT_TRUE(longSound && sound) << Melder_getError();
        sound->z[1][1] = 0.5f, sound->z[1][2] = -0.25f, sound->z[1][3] = -1.0f;
        // The order in the list is the order in the file: 700 old samples, 400 from the long sound
        // and 3 from the sound, together 1103.
        ASSERT_TRUE(LongSounds_appendToFile({longSound.get(), sound.get()}, target))
            << name << ": " << Melder_getError();
        const std::vector<int16_t> samples = soxSamples(name);
        ASSERT_EQ(samples.size(), 1103u) << name;
        for (long k = 0; k < 700; ++k)
            ASSERT_EQ(samples[k], valueAt(k, 3)) << name << " " << k;
        for (long k = 0; k < 400; ++k)
            ASSERT_EQ(samples[700 + k], valueAt(k, 4)) << name << " " << k;
        // A sound's amplitude is multiplied by 32768: 0.5 becomes 16384, -0.25 becomes -8192, and
        // -1 the lowest 16-bit value, which needs no clipping.
        EXPECT_EQ(samples[1100], 16384) << name;
        EXPECT_EQ(samples[1101], -8192) << name;
        EXPECT_EQ(samples[1102], -32768) << name;
    }
}

TEST_F(SoxReadsOurFiles, RawFilesHoldTheRoundedSamplesInEitherByteOrder) {
    auto sound = Sound_createFromDuration(0.125, 16000.0);
    ASSERT_TRUE(sound);
    // A 16-bit value divided by a power of two fits a float exactly, so each sample must come back
    // unchanged and no rounding tolerance is needed below.
    for (long i = 1; i <= sound->nx; ++i)
        sound->z[1][i] = static_cast<float>(valueAt(i, 5)) / 32768.0f;
    sound->z[1][1] = 2.0f;  // clipped to the largest value
    for (const bool littleEndian : {true, false}) {
        const std::string name = littleEndian ? "l.raw" : "b.raw";
        ASSERT_TRUE(Sound_writeToRawFile(*sound, file(name), nullptr, littleEndian, 16, false)) << Melder_getError();
        // Without a header sox has to be told the rate, the encoding and the byte order, and the
        // latter must be the one just written.
        const std::vector<int16_t> samples =
            soxSamples(name, std::string("-t raw -r 16000 -e signed-integer -b 16 ") + (littleEndian ? "-L" : "-B"));
        ASSERT_EQ(samples.size(), static_cast<size_t>(sound->nx)) << name;
        EXPECT_EQ(samples[0], 32767) << name;
        // Starts at 2, since sample 1 was overwritten with the clipped value. The sound counts
        // from 1 and the samples from sox from 0.
        for (long i = 2; i <= sound->nx; ++i)
            ASSERT_EQ(samples[i - 1], valueAt(i, 5)) << name << " " << i;
    }
}

}  // namespace
