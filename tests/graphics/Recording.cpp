/*
 * The recording is tested as a flat list of numbers, in memory and in its file forms. Helpers
 * write it to a byte string and read such bytes back through a temporary file, which lets the
 * tests damage chosen bytes and see the reading refused. In a record, the opcode and the argument
 * count come first, and the count leads to the next record; the tests on undoing, on the old form
 * and on long functions depend on this chain.
 */
#include "graphics/Recording.h"

#include "graphics/Primitives.h"
#include "graphics/TextAttributes.h"
#include "support/TemporaryFolder.h"
#include "sys/files/BinaryIO.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

Owned<Graphics> recordingGraphics() {
    auto me = Graphics_create(72);
    Graphics_startRecording(*me);
    return me;
}

// The memory stream settles its buffer and size only when flushed or closed, so it is closed
// before the copy. The buffer belongs to the caller and is freed here.
std::string streamOf(const Graphics &me) {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    EXPECT_TRUE(Graphics_writeRecordings(me, stream));
    std::fclose(stream);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

// The bytes pass through a real file, overwritten at each call. The stream is closed whether or
// not the reading succeeds.
bool readInto(Graphics &me, const std::string &bytes, const TemporaryFolder &folder) {
    writeFile(folder / "picture", bytes);
    FILE *stream = std::fopen((folder / "picture").c_str(), "rb");
    const bool ok = Graphics_readRecordings(me, stream);
    std::fclose(stream);
    return ok;
}

}  // namespace

TEST(Recording, RecordLayoutAndTextPacking) {
    auto me = recordingGraphics();
    Graphics_setColour(*me, Graphics_BLUE);
    ASSERT_EQ(me->record.size(), 3u);
    EXPECT_EQ(me->record[0], 126.0f);
    EXPECT_EQ(me->record[1], 1.0f);
    Graphics_recordText(*me, 1.0, 2.0, "abcd");
    // "abcd" needs five bytes with its closing zero and so fills two floats, the unused bytes
    // being zero. The text record starts at entry 3, so its arguments are entries 5 to 9.
    EXPECT_EQ(me->record[4], 5.0f);  // n = L + 3 with L = 2
    EXPECT_EQ(me->record[7], 2.0f);
    EXPECT_EQ(std::memcmp(me->record.data() + 8, "abcd\0\0\0\0", 8), 0);
    EXPECT_EQ(Graphics_recordedText(std::span<const float>(me->record).subspan(5, 5)), "abcd");
    Graphics_recordText(*me, 1.0, 2.0, "abc");
    EXPECT_EQ(me->record[12], 1.0f);  // L
}

TEST(Recording, UndoRemovesTheLastGroup) {
    auto me = recordingGraphics();
    Graphics_line(*me, 0, 0, 1, 1);
    Graphics_undoGroup(*me);
    EXPECT_EQ(me->record.size(), 6u);  // no mark: nothing changes
    Graphics_markGroup(*me);
    Graphics_line(*me, 0, 0, 1, 1);
    Graphics_markGroup(*me);
    Graphics_rectangle(*me, 0, 1, 0, 1);
    Graphics_circle(*me, 0, 0, 1);
    Graphics_undoGroup(*me);
    EXPECT_EQ(me->record.size(), 14u);
    Graphics_undoGroup(*me);
    EXPECT_EQ(me->record.size(), 6u);
}

TEST(Recording, StreamFormRoundTripsAndIsBigEndian) {
    TemporaryFolder folder;
    auto me = recordingGraphics();
    Graphics_setWindow(*me, 0.0, 0.1, -3.5, 1e20);
    const float x[] = {0.0f, 1.0f, 2.0f}, y[] = {3.0f, -4.0f, 5.5f};
    Graphics_polyline(*me, x, y);
    Graphics_recordText(*me, 0.25, 0.75, "a (text) with \xE9");
    Graphics_setFontSize(*me, 14);
    const std::string bytes = streamOf(*me);
    // The number of entries comes first as a four-byte integer. It is small enough here to fit in
    // the last byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\0", 3) + char(me->record.size()));
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x42\xD0\x00\x00", 4));  // opcode 104 as a big-endian single
    EXPECT_NE(bytes.find("a (text) with \xE9"), std::string::npos);     // the text is raw bytes
    // The receiving graphics is not recording; reading fills its record nevertheless.
    auto thee = Graphics_create(72);
    ASSERT_TRUE(readInto(*thee, bytes, folder));
    EXPECT_EQ(thee->record, me->record);
}

TEST(Recording, ReadingRefusesBadCountsAndLeavesTheRecordingAlone) {
    TemporaryFolder folder;
    auto me = recordingGraphics();
    Graphics_line(*me, 0, 0, 1, 1);
    const float x[] = {0.0f, 1.0f}, y[] = {0.0f, 1.0f};
    Graphics_polyline(*me, x, y);
    const std::string good = streamOf(*me);
    auto thee = recordingGraphics();
    Graphics_circle(*thee, 0, 0, 1);
    const auto before = thee->record;
    std::string tooLong = good, negative = good, innerCount = good, beyond = good;
    tooLong[3] = 100;                                            // a count beyond the file
    negative[0] = '\xFF';                                        // a negative count
    // Four bytes of total count and eight entries of four bytes precede it: the six of the line,
    // then the polyline's opcode and argument count.
    std::memcpy(&innerCount[4 + 8 * 4], "\x4B\x00\x00\x00", 4);  // the polyline's point count: 2^23
    // The recording has 13 entries, but a line with 12 arguments would need 14.
    std::memcpy(&beyond[8], "\x41\x40\x00\x00", 4);              // the line's n: 12, beyond the count
    // The last string loses two bytes, so the final number is incomplete.
    for (const std::string &bad : {tooLong, negative, innerCount, beyond, good.substr(0, good.size() - 2)}) {
        EXPECT_FALSE(readInto(*thee, bad, folder));
        EXPECT_NE(Melder_getError().find("Graphics_readRecordings: error reading record"), std::string::npos);
        // Cleared on each round, so that the next message found is the one from its own reading.
        Melder_clearError();
        EXPECT_EQ(thee->record, before);
    }
    // The message tells the count that the file claims.
    EXPECT_FALSE(readInto(*thee, tooLong, folder));
    EXPECT_NE(Melder_getError().find("error reading record 0 out of 100.\n"), std::string::npos) << Melder_getError();
    Melder_clearError();
}

TEST(Recording, OldFormChecksTheChainOfCounts) {
    TemporaryFolder folder;
    auto me = recordingGraphics();
    Graphics_line(*me, 0, 0, 1, 1);
    std::string bytes;
    FILE *stream = std::fopen((folder / "old").c_str(), "wb");
    // The old form also starts with the number of entries, 6 for the single line record.
    binputi4(6, stream);
    for (float value : me->record)
        binputr4(value, stream);
    std::fclose(stream);
    auto thee = Graphics_create(72);
    stream = std::fopen((folder / "old").c_str(), "rb");
    EXPECT_TRUE(Graphics_readOldWindowsRecordings(*thee, stream));
    std::fclose(stream);
    EXPECT_EQ(thee->record, me->record);

    stream = std::fopen((folder / "old").c_str(), "r+b");
    // Offset 8 skips the total and the opcode and arrives at the line's argument count. The mode
    // "r+b" overwrites in place and keeps the rest of the file.
    std::fseek(stream, 8, SEEK_SET);
    binputr4(5.0, stream);  // a line with 5 arguments
    std::fclose(stream);
    stream = std::fopen((folder / "old").c_str(), "rb");
    // Five arguments would make the record 7 entries long, while the file announces 6. The earlier
    // recording has to survive the refusal.
    EXPECT_FALSE(Graphics_readOldWindowsRecordings(*thee, stream));
    std::fclose(stream);
    Melder_clearError();
    EXPECT_EQ(thee->record, me->record);
}

TEST(Recording, LongFunctionsAreSplitIntoExactRecords) {
    auto me = recordingGraphics();
    // Together with n, x1 and x2 the samples exceed one record by 1003 arguments, so a second
    // record is needed.
    const long n = Graphics_MAXIMUM_RECORD_ARGUMENTS + 1000;  // 381 s of 44.1 kHz sound is of this order
    std::vector<float> samples(static_cast<size_t>(n));
    for (long i = 0; i < n; i++)
        samples[i] = static_cast<float>(i % 7);
    Graphics_function(*me, samples, 0, n - 1, 0.0, static_cast<double>(n - 1));
    long j = 0, records = 0, covered = 0;
    while (j < static_cast<long>(me->record.size())) {
        ASSERT_EQ(me->record[j], static_cast<float>(Graphics_FUNCTION));
        const long nargs = static_cast<long>(me->record[j + 1]);
        ASSERT_LE(nargs, Graphics_MAXIMUM_RECORD_ARGUMENTS);
        ASSERT_TRUE(
            Graphics_isValidRecord(Graphics_FUNCTION, std::span<const float>(me->record).subspan(j + 2, nargs)));
        covered += static_cast<long>(me->record[j + 2]);
        // Opcode and count are not part of nargs, hence the 2. If a count were wrong, the next
        // step would miss the opcode or the walk would not stop exactly at the end.
        j += nargs + 2;
        records++;
    }
    EXPECT_EQ(j, static_cast<long>(me->record.size()));
    EXPECT_EQ(records, 2);
    EXPECT_EQ(covered, n + 1);  // the two records share one sample
}
