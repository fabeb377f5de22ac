/*
 * Exercises LongSound, which leaves the samples in the file and keeps one stretch of frames, imin
 * to imax, in a buffer sized by a process-wide preference. Test files get values computed from
 * position and seed, so frames in the buffer or in a written file can be checked against valueAt
 * without a second copy. The preference must be set before the open it is meant for, and the
 * fixture puts it back. Several writing tests use sounds longer than the buffer, so the data has
 * to pass through it in rounds. Refusal tests look at the message and often at what is left on
 * disk.
 */
#include "sound/files/LongSound.h"

#include "sound/files/AudioFile.h"
#include "sound/files/SampleCodecs.h"
#include "sound/files/SoundFiles.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include "support/Messages.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

/// The test files' value k (0-based, channels interleaved).
int16_t valueAt(long k, int seed) {
    // 7919 is odd, so the values repeat only after 65536 steps, and data shifted by a few places
    // shows at once. With seed 0 the first two are -32768 and -24849; seed 1 adds 101 to each
    // before wrapping.
    return static_cast<int16_t>((k * 7919 + seed * 101) % 65536 - 32768);
}

class LongSounds : public testing::Test {
protected:
    // The preference is shared by the whole process and decides the buffer size of later opens, so
    // it is put back after every test, also one that stopped early at an ASSERT.
    void SetUp() override { savedPref = LongSound_getBufferLengthPref(); }
    void TearDown() override {
        LongSound_setBufferLengthPref(savedPref);
        Melder_clearError();
    }
    TemporaryFolder folder;
    messages::Silenced<messages::Warning> quietWarnings;
    long savedPref = 60;
    MelderFile file(const std::string &name) const { return {folder / name}; }

    /// A 16-bit file whose value k (0-based, channels interleaved) is `valueAt(k)`.
    MelderFile makeFile(const std::string &name, int type, long rate, long frames, int channels, int seed = 0) {
        std::vector<int16_t> values(static_cast<size_t>(frames * channels));
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = valueAt(static_cast<long>(k), seed);
        EXPECT_TRUE(Melder_writeAudioFile16(file(name), type, values.data(), rate, frames, channels))
            << Melder_getError();
        return file(name);
    }

    /// A file whose header promises `frames` frames of silence, stored sparsely.
    MelderFile makeSparseFile(const std::string &name, long rate, long frames, int channels) {
        FILE *f = std::fopen((folder / name).c_str(), "wb");
        EXPECT_TRUE(Melder_writeAudioFileHeader16(f, Melder_WAV, rate, frames, channels));
        // The position after the header is the header's length. Truncating to a larger size then
        // extends the file with zero bytes that are not written one by one, which keeps a two-hour
        // file quick to make.
        const long size = std::ftell(f) + frames * channels * 2;
        std::fclose(f);
        EXPECT_EQ(truncate((folder / name).c_str(), size), 0);
        return file(name);
    }
};

/// Whether the buffer holds exactly frames imin..imax of the file.
void expectBufferMatchesFile(const LongSound &me, int seed) {
    // An empty buffer, with imin 1 and imax 0, fails here; otherwise the loop would run zero times
    // and pass.
    ASSERT_LE(me.imin, me.imax);
    ASSERT_LE(me.imax - me.imin + 1, me.nmax);
    for (long i = me.imin; i <= me.imax; ++i)
        for (int c = 0; c < me.numberOfChannels; ++c) {
            // Frames count from 1 and values from 0: frame 3, channel 1 of a stereo file is value
            // 5. The buffer starts at frame imin, so its index is relative to that.
            const long k = (i - 1) * me.numberOfChannels + c;
            ASSERT_EQ(me.buffer[(i - me.imin) * me.numberOfChannels + c], valueAt(k, seed))
                << "frame " << i << " held " << me.imin << ".." << me.imax;
        }
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(LongSounds, OpensWithTheHeaderFieldsAndAnEmptyBuffer) {
    auto me = LongSound_open(makeFile("a.aiff", Melder_AIFF, 8000, 4000, 2));
    ASSERT_TRUE(me) << Melder_getError();
    EXPECT_EQ(me->audioFileType, Melder_AIFF);
    EXPECT_EQ(me->numberOfChannels, 2);
    EXPECT_EQ(me->encoding, Melder_LINEAR_16_BIG_ENDIAN);
    EXPECT_EQ(me->numberOfBytesPerSamplePoint, 2);
    EXPECT_EQ(me->sampleRate, 8000.0);
    EXPECT_EQ(me->nx, 4000);
    EXPECT_DOUBLE_EQ(me->xmax, 0.5);
    EXPECT_DOUBLE_EQ(me->x1, 1.0 / 16000.0);
    EXPECT_EQ(me->imin, 1);
    EXPECT_EQ(me->imax, 0);
    EXPECT_EQ(me->buffer.lo(), 0);
    EXPECT_EQ(me->buffer.hi(), me->nmax * 2);
}

TEST_F(LongSounds, SizesTheBufferByThePreferenceAndTellsWhichWindowsFit) {
    auto me = LongSound_open(makeSparseFile("long.wav", 44100, 44100 * 100, 1));
    ASSERT_TRUE(me) << Melder_getError();
    // This needs the preference to be 60 s on entry: 60 * 1.03 * 44100 = 2725380 frames. The
    // stereo size further down has the same 3 percent margin.
    EXPECT_EQ(me->nmax, 2725380);
    EXPECT_TRUE(LongSound_bufferWindow(*me, 10.0, 70.0 - 0.5 / 44100.0));
    // A window of 61 s is 2690100 frames, fewer than nmax, and is refused all the same, so the
    // longest window is shorter than the buffer. The refusal is a plain false and sets no error.
    EXPECT_FALSE(LongSound_bufferWindow(*me, 10.0, 71.0));
    EXPECT_FALSE(Melder_hasError());

    LongSound_setBufferLengthPref(3);
    EXPECT_EQ(LongSound_getBufferLengthPref(), 10);
    LongSound_setBufferLengthPref(20000);
    EXPECT_EQ(LongSound_getBufferLengthPref(), 10000);
    LongSound_setBufferLengthPref(10);
    auto stereo = LongSound_open(makeSparseFile("stereo.wav", 1000, 100000, 2));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->nmax, 20600);  // the channel count enters twice: a stereo buffer holds twice the duration
}

TEST_F(LongSounds, BufferEqualsTheFileAfterWindowsMoveLeftRightAndApart) {
    LongSound_setBufferLengthPref(10);
    for (int channels : {1, 2}) {
        const int seed = channels;
        auto me = LongSound_open(makeFile("w.wav", Melder_WAV, 1000, 60000, channels, seed));
        ASSERT_TRUE(me) << Melder_getError();
        // At 1000 Hz the buffer holds 10.3 s in mono and 20.6 s in stereo. The windows go step by
        // step to the right, back to the left, far away, to both ends of the file and finally to
        // one of no length, so that both overlapping and separate moves occur.
        const double windows[][2] = {{20.0, 25.0}, {21.0, 26.0}, {22.5, 28.0}, {18.0, 23.0}, {17.0, 19.0}, {50.0, 55.0},
                                     {5.0, 9.0},   {0.0, 3.0},   {57.0, 60.0}, {56.0, 59.5}, {30.0, 30.0}};
        for (const auto &window : windows) {
            ASSERT_TRUE(LongSound_bufferWindow(*me, window[0], window[1])) << Melder_getError();
            long i1, i2;
            // Only a window that contains frames can be compared. 30.0 to 30.0 falls between the
            // samples at 29.9995 and 30.0005 s and gives a count of 0.
            if (Sampled_windowToIndexRange(*me, window[0], window[1], i1, i2) == 0)
                continue;  // an empty window keeps what the buffer holds
            EXPECT_LE(me->imin, i1);
            EXPECT_GE(me->imax, i2);
            expectBufferMatchesFile(*me, seed);
        }
        double minimum, maximum;
        // Frame i has its centre at (i - 0.5) / 1000 s, so 1.0 to 1.01 s takes in frames 1001 to
        // 1010. The channel argument counts from 1 and here names the last one, hence the channels
        // - 1 in the index below.
        LongSound_getWindowExtrema(*me, 1.0, 1.01, channels, minimum, maximum);
        int smallest = 32767, largest = -32768;
        for (long i = 1001; i <= 1010; ++i) {
            const int value = valueAt((i - 1) * channels + channels - 1, seed);
            smallest = std::min(smallest, value), largest = std::max(largest, value);
        }
        EXPECT_EQ(minimum, smallest / 32768.0);
        EXPECT_EQ(maximum, largest / 32768.0);
        // 40 s is more than either buffer holds. The reversed pair, minimum above maximum, tells
        // the caller that there is no result.
        LongSound_getWindowExtrema(*me, 0.0, 40.0, 1, minimum, maximum);
        EXPECT_EQ(minimum, 1.0);
        EXPECT_EQ(maximum, -1.0);
    }
}

TEST_F(LongSounds, AWindowJustRightOfTheHeldFramesIsAppended) {
    LongSound_setBufferLengthPref(10);
    auto me = LongSound_open(makeFile("w.wav", Melder_WAV, 1000, 60000, 1));
    ASSERT_TRUE(me);
    ASSERT_TRUE(LongSound_haveSamples(*me, 101, 5000));
    const long imin = me->imin;
    // The arguments are frame numbers, and this range ends at the last frame that fits without
    // moving imin. An unchanged imin shows that the held frames were kept and the new ones added
    // after them.
    ASSERT_TRUE(LongSound_haveSamples(*me, 4000, imin + me->nmax - 1));
    EXPECT_EQ(me->imin, imin);
    EXPECT_EQ(me->imax, imin + me->nmax - 1);
    expectBufferMatchesFile(*me, 0);
    // A reversed window is present already, and reads nothing.
    EXPECT_TRUE(LongSound_haveSamples(*me, 50000, 40000));
    EXPECT_EQ(me->imin, imin);
}

TEST_F(LongSounds, ATwoHourStereoFileOpensAtOnceAndIsReadAnywhereInItsBuffer) {
    const long frames = 2L * 3600 * 44100;
    const MelderFile sparse = makeSparseFile("twohours.wav", 44100, frames, 2);
    const long before = residentBytes();
    const auto start = std::chrono::steady_clock::now();
    auto me = LongSound_open(sparse);
    const double openingSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(me) << Melder_getError();
    EXPECT_LT(openingSeconds, 0.5);
    for (double t : {0.0, 3600.0, 7170.0, 1800.0, 7199.0})
        ASSERT_TRUE(LongSound_bufferWindow(*me, t, t + 1.0)) << t;
    ASSERT_TRUE(LongSound_bufferWindow(*me, 100.0, 160.0));
    auto part = LongSound_extractPart(*me, 5000.0, 5010.0, true);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->nx, 441000);
    // The extracted sound must be gone before the measurement, or its 441000 samples would count
    // against the limit for the buffer.
    part.reset();
    // Two values per frame and one extra, 2 bytes each: at the 60 s preference that is 21803042
    // bytes. The 20 million on top is slack, and the sum is still far below the 1270080000 bytes
    // of samples in the file.
    const long bufferBytes = (me->nmax * 2 + 1) * 2;
    EXPECT_LE(residentBytes() - before, bufferBytes + 20'000'000);
}

TEST_F(LongSounds, ExtractsAPartAsTheAverageOfItsChannels) {
    auto me = LongSound_open(makeFile("x.au", Melder_NEXT_SUN, 1000, 3000, 2));
    ASSERT_TRUE(me);
    auto part = LongSound_extractPart(*me, 1.0, 2.0, false);
    ASSERT_TRUE(part) << Melder_getError();
    EXPECT_EQ(part->xmin, 0.0);
    EXPECT_DOUBLE_EQ(part->xmax, 1.0);
    ASSERT_EQ(part->nx, 1000);  // samples at 1.0005 .. 1.9995 s
    EXPECT_NEAR(part->x1, 0.0005, 1e-12);
    for (long i = 1; i <= part->nx; ++i) {
        // Sample i of the part is frame 1000 + i, since frame 1001 has its centre at 1.0005 s. The
        // tolerance of 1e-6 is well below half a 16-bit step, 1/65536, so an average rounded to a
        // whole value would fail.
        const long frame = 1000 + i;
        const double average = (valueAt(2 * (frame - 1), 0) + valueAt(2 * (frame - 1) + 1, 0)) / 2.0 / 32768.0;
        ASSERT_NEAR(part->z[1][i], average, 1e-6) << i;
    }
    auto kept = LongSound_extractPart(*me, 1.0, 2.0, true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->xmin, 1.0);
    EXPECT_DOUBLE_EQ(kept->x1, 1.0005);
    // A window whose end is not after its start stands for the whole file.
    auto whole = LongSound_extractPart(*me, 2.0, 1.0, true);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->nx, 3000);
    EXPECT_FALSE(LongSound_extractPart(*me, 1.0001, 1.0002, false));
    EXPECT_NE(Melder_getError().find("Less than 1 sample in window.\nSound not extracted from LongSound."),
              std::string::npos)
        << Melder_getError();
}

TEST_F(LongSounds, InfoNamesTheMulawEncoding) {
    std::string au = ".snd";
    // The five header words, written highest byte first: header length, data length, mu-law
    // encoding, rate and channels.
    for (uint32_t word : {24u, 8u, 1u, 8000u, 1u})
        for (int shift = 24; shift >= 0; shift -= 8)
            au += static_cast<char>(word >> shift & 0xFF);
    au += std::string(8, '\x55');
    writeFile(folder / "m.au", au);
    auto me = LongSound_open(file("m.au"));
    ASSERT_TRUE(me) << Melder_getError();
    std::string info;
    {
        Melder_divertInfo divert(info);
        Melder_clearInfo();
        me->info();
    }
    EXPECT_NE(info.find("Encoding: mu-law\nSample rate: 8000 Hz\nSize: 8 samples\nStart of sample data: 24 bytes"),
              std::string::npos)
        << info;
    auto part = LongSound_extractPart(*me, 0.0, 0.0, false);
    ASSERT_TRUE(part);
    // Mu-law stores its bits inverted: 55 hex becomes AA, which is negative with exponent 2 and
    // mantissa 10. (10 * 8 + 132) * 4 - 132 = 716.
    EXPECT_FLOAT_EQ(part->z[1][1], -716.0f / 32768.0f);
}

TEST_F(LongSounds, RefusesWhatItCannotRead) {
    writeFile(folder / "text.wav", "This is not a sound file at all, only text.");
    EXPECT_FALSE(LongSound_open(file("text.wav")));
    EXPECT_EQ(Melder_getError(), "File not recognized (LongSound only supports AIFF, AIFC, WAV, NeXT/Sun, and NIST "
                                 "files).\nLongSound not created.\n");
    Melder_clearError();
    EXPECT_FALSE(LongSound_open(file("missing.wav")));
    EXPECT_NE(Melder_getError().find("LongSound not created."), std::string::npos);
}

TEST_F(LongSounds, ACopyReadsTheSameFileWithItsOwnBuffer) {
    auto me = LongSound_open(makeFile("c.wav", Melder_WAV, 1000, 2000, 1, 3));
    ASSERT_TRUE(me);
    ASSERT_TRUE(LongSound_bufferWindow(*me, 0.5, 1.0));
    auto copy = Thing_cast<LongSound>(me->classRecord().copy(*me));
    ASSERT_TRUE(copy && copy->f);
    // The copy starts with an empty buffer even though the source holds frames. Its own memory
    // lets it move its window without touching the samples of the source.
    EXPECT_EQ(copy->imax, 0);
    EXPECT_NE(copy->buffer.data(), me->buffer.data());
    ASSERT_TRUE(LongSound_bufferWindow(*copy, 1.0, 1.5));
    expectBufferMatchesFile(*copy, 3);
    EXPECT_FALSE(classLongSound.options.text || classLongSound.options.binary);
}

}  // namespace

namespace {

/// The file's samples as 16-bit values, channels apart.
std::vector<std::vector<int>> readBack(const MelderFile &file) {
    // The right sound stays null for a mono file, so the length of the result is the channel
    // count.
    Owned<Sound> left, right;
    EXPECT_TRUE(Sound_read2FromSoundFile(file, left, right)) << Melder_getError();
    std::vector<std::vector<int>> channels;
    for (const Sound *sound : {left.get(), right.get()})
        if (sound) {
            channels.emplace_back();
            for (float x : sound->z[1])
                channels.back().push_back(static_cast<int>(std::lround(x * 32768.0)));
        }
    return channels;
}

TEST_F(LongSounds, WritesPartsAndChannelsThroughTheBuffer) {
    LongSound_setBufferLengthPref(10);
    // The stereo buffer holds 20600 frames. Both the 21000 frames of the part and the 25000 of a
    // single channel exceed that and need more than one round.
    auto me = LongSound_open(makeFile("s.aifc", Melder_AIFC, 1000, 25000, 2, 4));
    ASSERT_TRUE(me);
    // Fills the buffer first, so that finding it empty after the write proves that the write
    // dropped its content.
    ASSERT_TRUE(LongSound_bufferWindow(*me, 1.0, 2.0));
    ASSERT_TRUE(LongSound_writePartToAudioFile16(*me, Melder_WAV, 2.0, 23.0, file("part.wav"))) << Melder_getError();
    EXPECT_EQ(me->imax, 0);  // the buffer was scratch space
    auto part = readBack(file("part.wav"));
    ASSERT_EQ(part.size(), 2u);
    ASSERT_EQ(part[0].size(), 21000u);  // frames 2001..23000
    for (long i = 0; i < 21000; ++i) {
        ASSERT_EQ(part[0][i], valueAt(2 * (2000 + i), 4)) << i;
        ASSERT_EQ(part[1][i], valueAt(2 * (2000 + i) + 1, 4)) << i;
    }
    for (int channel : {0, 1}) {
        ASSERT_TRUE(LongSound_writeChannelToAudioFile16(*me, Melder_NIST, channel, file("one.nist")));
        auto one = readBack(file("one.nist"));
        ASSERT_EQ(one.size(), 1u);
        ASSERT_EQ(one[0].size(), 25000u);
        for (long i = 0; i < 25000; i += 7)
            ASSERT_EQ(one[0][i], valueAt(2 * i + channel, 4)) << i;
    }
    auto mono = LongSound_open(makeFile("m.wav", Melder_WAV, 1000, 100, 1));
    EXPECT_FALSE(LongSound_writeChannelToAudioFile16(*mono, Melder_WAV, 1, file("r.wav")));
    EXPECT_EQ(Melder_getError(), "This audio file is not a stereo file. It does not have a right channel.\n");
    Melder_clearError();
    EXPECT_FALSE(LongSound_writePartToAudioFile16(*mono, Melder_WAV, 0.0101, 0.0102, file("r.wav")));
    EXPECT_EQ(Melder_getError(), "Less than 1 sample selected.\n");
}

TEST_F(LongSounds, ConcatenatesSoundsAndLongSoundsOfOneRate) {
    LongSound_setBufferLengthPref(10);
    auto longSound = LongSound_open(makeFile("l.wav", Melder_WAV, 1000, 23000, 1, 5));
    auto sound = Sound_createFromDuration(0.003, 1000.0);
    // These values convert to 16 bits exactly: 0.5 * 32768 = 16384, -0.25 * 32768 = -8192, and the
    // last is the smallest step.
    sound->z[1][1] = 0.5f, sound->z[1][2] = -0.25f, sound->z[1][3] = 1.0f / 32768.0f;
    ASSERT_TRUE(LongSound_concatenate({sound.get(), longSound.get(), sound.get()}, file("c.au"), Melder_NEXT_SUN))
        << Melder_getError();
    auto all = readBack(file("c.au"));
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0].size(), 23006u);
    EXPECT_EQ((std::vector<int>(all[0].begin(), all[0].begin() + 3)), (std::vector<int>{16384, -8192, 1}));
    for (long i = 0; i < 23000; ++i)
        ASSERT_EQ(all[0][3 + i], valueAt(i, 5)) << i;
    EXPECT_EQ(all[0][23005], 1);

    auto stereo = LongSound_open(makeFile("st.wav", Melder_WAV, 1000, 10, 2));
    EXPECT_FALSE(LongSound_concatenate({stereo.get(), sound.get()}, file("x.wav"), Melder_WAV));
    EXPECT_EQ(Melder_getError(), "(LongSound_concatenate:) Cannot mix stereo and mono.\nSound file not written.\n");
    Melder_clearError();
    auto faster = Sound_createFromDuration(0.003, 2000.0);
    EXPECT_FALSE(LongSound_concatenate({longSound.get(), faster.get()}, file("x.wav"), Melder_WAV));
    EXPECT_NE(Melder_getError().find("Sampling frequencies do not match."), std::string::npos);
    Melder_clearError();
    EXPECT_FALSE(LongSound_concatenate({}, file("x.wav"), Melder_WAV));
    // The refusals for mixed channels, unequal rates and an empty list must leave no target file
    // behind.
    EXPECT_FALSE(MelderFile_exists(file("x.wav")));
}

TEST_F(LongSounds, MakesAStereoFileOfTwoMonoOnesTheShorterEndingInSilence) {
    LongSound_setBufferLengthPref(10);
    // Lengths and file types differ on purpose: the result takes the longer length, and the
    // shorter side is filled with zeros from frame 12001 on.
    auto left = LongSound_open(makeFile("left.wav", Melder_WAV, 1000, 25000, 1, 6));
    auto right = LongSound_open(makeFile("right.aiff", Melder_AIFF, 1000, 12000, 1, 7));
    ASSERT_TRUE(LongSounds_writeToStereoAudioFile16(*left, *right, Melder_AIFF, file("lr.aiff"))) << Melder_getError();
    EXPECT_EQ(left->imax, 0);
    auto both = readBack(file("lr.aiff"));
    ASSERT_EQ(both.size(), 2u);
    ASSERT_EQ(both[0].size(), 25000u);
    for (long i = 0; i < 25000; ++i) {
        ASSERT_EQ(both[0][i], valueAt(i, 6)) << i;
        ASSERT_EQ(both[1][i], i < 12000 ? valueAt(i, 7) : 0) << i;
    }
    auto stereo = LongSound_open(makeFile("st.wav", Melder_WAV, 1000, 10, 2));
    EXPECT_FALSE(LongSounds_writeToStereoAudioFile16(*left, *stereo, Melder_WAV, file("x.wav")));
    EXPECT_EQ(Melder_getError(), "LongSounds_writeToStereoAudioFile16: LongSounds must be mono.\n");
}

TEST_F(LongSounds, WritingALongSoundOntoItsOwnFileFailsAndKeepsItsBytes) {
    const MelderFile source = makeFile("own.wav", Melder_WAV, 1000, 3000, 1);
    const std::string bytes = readFile(source.path);
    auto me = LongSound_open(source);
    ASSERT_TRUE(me);
    // A link has another path but leads to the same file, so comparing path names would not be
    // enough to catch it.
    ASSERT_EQ(symlink(source.path.c_str(), (folder / "link.wav").c_str()), 0);
    for (const MelderFile &target : {source, file("link.wav")}) {
        // Opening the target for writing from scratch would empty the file that me still reads
        // from, so each writer has to refuse first. The bytes are compared after all five
        // attempts, once per target.
        EXPECT_FALSE(LongSound_writePartToAudioFile16(*me, Melder_WAV, 0.0, 0.0, target));
        EXPECT_FALSE(LongSound_writeChannelToAudioFile16(*me, Melder_WAV, 0, target));
        EXPECT_FALSE(LongSound_concatenate({me.get()}, target, Melder_WAV));
        EXPECT_FALSE(LongSounds_writeToStereoAudioFile16(*me, *me, Melder_WAV, target));
        EXPECT_FALSE(LongSounds_appendToFile({me.get()}, target));
        EXPECT_EQ(readFile(source.path), bytes);
    }
    EXPECT_NE(Melder_getError().find("a LongSound reads its samples from there"), std::string::npos);
}

TEST_F(LongSounds, ATypeWithoutAHeaderWriterFailsBeforeAnyFileIsMade) {
    auto me = LongSound_open(makeFile("s.wav", Melder_WAV, 1000, 3000, 2));
    ASSERT_TRUE(me);
    writeFile(folder / "old.sd2", "keep me");
    // Taken after old.sd2 is made; comparing it at the end shows that no refusal left a file
    // behind.
    const std::string before = folder.contents();
    EXPECT_FALSE(LongSound_writePartToAudioFile16(*me, Melder_SOUND_DESIGNER_TWO, 0.0, 1.0, file("old.sd2")));
    EXPECT_EQ(Melder_getError(), "Cannot yet write Sound Designer II files.\nSound file not written.\n");
    Melder_clearError();
    EXPECT_FALSE(LongSound_writeChannelToAudioFile16(*me, Melder_SOUND_DESIGNER_TWO, 0, file("old.sd2")));
    EXPECT_FALSE(LongSound_concatenate({me.get()}, file("old.sd2"), Melder_SOUND_DESIGNER_TWO));
    EXPECT_FALSE(LongSound_writePartToAudioFile16(*me, 7, 0.0, 1.0, file("new.wav")));
    EXPECT_NE(Melder_getError().find("Unknown audio file type 7."), std::string::npos);
    EXPECT_EQ(readFile(folder / "old.sd2"), "keep me");
    EXPECT_EQ(folder.contents(), before);
}

TEST_F(LongSounds, AppendsToAFileOfItsOwnKindAndUpdatesTheHeader) {
    for (const auto &[type, name] : {std::pair{Melder_WAV, "t.wav"},
                                     {Melder_AIFF, "t.aiff"},
                                     {Melder_NEXT_SUN, "t.au"},
                                     {Melder_NIST, "t.nist"}}) {
        const MelderFile target = makeFile(name, type, 1000, 500, 1, 8);
        auto longSound = LongSound_open(makeFile("more.wav", Melder_WAV, 1000, 300, 1, 9));
        auto sound = Sound_createFromDuration(0.002, 1000.0);
        sound->z[1][1] = 0.5f;
        ASSERT_TRUE(LongSounds_appendToFile({longSound.get(), sound.get()}, target)) << Melder_getError();
        auto all = readBack(target);
        // 500 + 300 + 2 frames. The count comes from reading the file again, so this fails unless
        // the header was updated along with the data.
        ASSERT_EQ(all[0].size(), 802u) << name;
        for (long i = 0; i < 500; ++i)
            ASSERT_EQ(all[0][i], valueAt(i, 8));
        for (long i = 0; i < 300; ++i)
            ASSERT_EQ(all[0][500 + i], valueAt(i, 9));
        EXPECT_EQ(all[0][800], 16384);
    }
}

TEST_F(LongSounds, RefusesToAppendWhereItWouldDamageTheFile) {
    auto sound = Sound_createFromDuration(0.002, 1000.0);
    const MelderFile trailing = makeFile("trailing.wav", Melder_WAV, 1000, 100, 1);
    // Samples appended at the end of this file would land behind the LIST chunk and not in the
    // data chunk. The length 12 keeps the zero bytes of the chunk size.
    writeFile(trailing.path, readFile(trailing.path) + std::string("LIST\x04\0\0\0"
                                                                   "abcd",
                                                                   12));
    const MelderFile mulaw = file("mulaw.au");
    std::string au = ".snd";
    for (uint32_t word : {24u, 4u, 1u, 1000u, 1u})
        for (int shift = 24; shift >= 0; shift -= 8)
            au += static_cast<char>(word >> shift & 0xFF);
    writeFile(mulaw.path, au + "abcd");
    for (const MelderFile &target : {trailing, mulaw}) {
        const std::string bytes = readFile(target.path);
        EXPECT_FALSE(LongSounds_appendToFile({sound.get()}, target));
        EXPECT_NE(Melder_getError().find("Can only append to a file with 16-bit samples"), std::string::npos);
        Melder_clearError();
        EXPECT_EQ(readFile(target.path), bytes);
    }
    const MelderFile target = makeFile("ok.wav", Melder_WAV, 1000, 100, 1);
    auto stereo = LongSound_open(makeFile("st.wav", Melder_WAV, 1000, 10, 2));
    EXPECT_FALSE(LongSounds_appendToFile({stereo.get()}, target));
    EXPECT_EQ(Melder_getError(), "LongSounds_appendToFile: Cannot mix stereo and mono.\n");
    Melder_clearError();

    const std::string bytes = readFile(target.path);
    auto big = Sound_createFromDuration(100.0, 1000.0);
    {
        // The target has 244 bytes, so the limit leaves room for the 4 bytes of the short sound
        // and only a small part of the 200000 bytes of the long one. The append thus fails after
        // samples have been added, and the old content has to be put back.
        DiskFullAfter limit(bytes.size() + 1000);
        EXPECT_FALSE(LongSounds_appendToFile({sound.get(), big.get()}, target));
    }
    EXPECT_NE(Melder_getError().find("restored to original size"), std::string::npos) << Melder_getError();
    EXPECT_EQ(readFile(target.path), bytes);
}

}  // namespace
