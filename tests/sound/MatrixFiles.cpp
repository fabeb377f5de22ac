/*
 * Checks the reading and writing of matrices as raw text, matrix text, spreadsheets and binary AP
 * files. Each test writes its input into a temporary folder, or lets the library write it there,
 * and then compares the cells or the exact text. Much of the attention goes to values that are not
 * finite, which have to survive a trip through text, and to input that is cut short or contradicts
 * itself. A failed read leaves a message in the shared error text, which the tests clear before
 * going on.
 */
#include "sound/MatrixFiles.h"

#include "sound/Startup.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/Numbers.h"
#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Replaces an existing file of that name. Binary mode keeps line ends and zero bytes as given. The
// stream is a temporary that closes at the end of its statement, so the bytes are on file before a
// reader opens it.
MelderFile writeFile(const TemporaryFolder &folder, const std::string &name, const std::string &bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return MelderFile{folder / name};
}

/// An AP file of `frames` frames of `words` words each, word k of the whole data holding k + 1, cut after `cut` data
/// words.
std::string apFile(int frames, int words, int samplingFrequency, long cut) {
    // The header takes 512 bytes, and put() addresses it in 16-bit words: index 34 is byte 68.
    // Header words that are not set stay 0.
    std::string bytes(512, '\0');
    auto put = [&](std::string &to, long index, int value) {
        // The low byte comes first: 10000, which is 0x2710, is stored as 0x10 0x27.
        to[2 * index] = static_cast<char>(value & 0xFF);
        to[2 * index + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    put(bytes, 34, frames);
    put(bytes, 35, words);
    put(bytes, 100, samplingFrequency);
    std::string data(2 * static_cast<size_t>(cut), '\0');
    for (long k = 0; k < cut; k++)
        put(data, k, static_cast<int>(k + 1));
    return bytes + data;
}

}  // namespace

TEST(MatrixFiles, ReadsRawTextInRowsOfTheFirstLine) {
    TemporaryFolder folder;
    // Mixes a space, a tab and both kinds of line end, which must all separate numbers. The first
    // line sets the number of columns.
    auto me = Matrix_readFromRawTextFile(writeFile(folder, "square", "1 2\r\n3\t4\n"));
    ASSERT_TRUE(me);
    EXPECT_EQ(me->nx, 2);
    EXPECT_EQ(me->ny, 2);
    EXPECT_EQ(me->xmin, 0.5);
    EXPECT_EQ(me->ymax, 2.5);
    EXPECT_EQ(me->z[2][1], 3.0f);

    // The cases are seven numbers for three columns, an empty first line that counts as an empty
    // file even though numbers follow, and words that are not numbers at all.
    struct Case {
        const char *contents, *message;
    };
    for (const Case &c :
         {Case{"1 2 3\n4 5 6 7\n", "The number of elements (7) is not a multiple of the number of columns (3)"},
          Case{"\n1 2\n", "File empty"}, Case{"a b\n", "The number of elements (0)"}}) {
        EXPECT_FALSE(Matrix_readFromRawTextFile(writeFile(folder, "bad", c.contents)));
        EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << Melder_getError();
        EXPECT_NE(Melder_getError().find("(Matrix_readFromRawTextFile:) File "), std::string::npos);
        Melder_clearError();
    }
    EXPECT_FALSE(Matrix_readFromRawTextFile(MelderFile{folder / "absent"}));
    Melder_clearError();
}

TEST(MatrixFiles, WritesTheMatrixTextFileAndASpreadsheet) {
    TemporaryFolder folder;
    auto me = Matrix_createSimple(1, 2);
    // 0.1 has no exact float. The matrix text file writes the stored value with enough digits for
    // a double, while the spreadsheet below writes a short form, such as 0.33333334 for a third.
    me->z[1][1] = 0.1f;
    me->z[1][2] = 2.0f;
    ASSERT_TRUE(Matrix_writeToMatrixTextFile(*me, MelderFile{folder / "m.txt"}));
    EXPECT_EQ(*MelderFile_readText(MelderFile{folder / "m.txt"}),
              "\"ooTextFile\"\n\"Matrix\"\n0.5 2.5 2 1 1\n0.5 1.5 1 1 1\n0.10000000149011612 2\n");

    auto two = Matrix_createSimple(2, 2);
    two->z[1][1] = 1.0f / 3.0f;
    // The undefined value becomes a word in the spreadsheet, whereas the matrix text file writes
    // it as inf.
    two->z[2][2] = static_cast<float>(NUMundefined);
    ASSERT_TRUE(Matrix_writeToSpreadsheetFile(*two, MelderFile{folder / "s.txt"}));
    EXPECT_EQ(*MelderFile_readText(MelderFile{folder / "s.txt"}), "0.33333334\t0\n0\t--undefined--\n");
}

TEST(MatrixFiles, TheMatrixTextFileGivesBackValuesThatAreNotFinite) {
    Sound_initLibrary();
    TemporaryFolder folder;
    auto me = Matrix_createSimple(1, 4);
    me->z[1][1] = static_cast<float>(NUMundefined);
    me->z[1][2] = -INFINITY;
    me->z[1][3] = std::nanf("");
    me->z[1][4] = 2.0f;
    const MelderFile file{folder / "m.txt"};
    ASSERT_TRUE(Matrix_writeToMatrixTextFile(*me, file));
    EXPECT_EQ(*MelderFile_readText(file), "\"ooTextFile\"\n\"Matrix\"\n0.5 4.5 4 1 1\n0.5 1.5 1 1 1\ninf -inf nan 2\n");
    // Here the class comes from the file's own header, so the result is a general object that has
    // to be cast. The library is initialised before this call.
    auto thee = Thing_cast<Matrix>(Data_readFromFile(file));
    ASSERT_TRUE(thee) << Melder_getError();
    EXPECT_EQ(thee->z[1][1], static_cast<float>(NUMundefined));
    EXPECT_EQ(thee->z[1][2], -INFINITY);
    // NaN does not come back as NaN but as the undefined value. That value is infinite and equals
    // itself, so EXPECT_EQ works; a NaN would never compare equal.
    EXPECT_EQ(thee->z[1][3], static_cast<float>(NUMundefined));
    EXPECT_EQ(thee->z[1][4], 2.0f);
    // A word that only starts like one of them is no number, as before.
    writeFile(folder, "m.txt", "\"ooTextFile\"\n\"Matrix\"\n0.5 2.5 2 1 1\n0.5 1.5 1 1 1\ninfinite 1\n");
    EXPECT_FALSE(Data_readFromFile(file));
    Melder_clearError();
}

TEST(MatrixFiles, TheRawTextReaderReadsWhatTheSpreadsheetWriterWritesForValuesThatAreNotFinite) {
    TemporaryFolder folder;
    auto me = Matrix_createSimple(2, 3);
    me->z[1][1] = static_cast<float>(NUMundefined);
    me->z[1][2] = -INFINITY;
    me->z[1][3] = std::nanf("");
    me->z[2][1] = 1.5f;
    // Close to the largest finite float, about 3.4e38, so it must not turn into an infinity on the
    // way. The cell before it is left at 0.
    me->z[2][3] = -3e38f;
    const MelderFile file{folder / "s.txt"};
    ASSERT_TRUE(Matrix_writeToSpreadsheetFile(*me, file));
    auto thee = Matrix_readFromRawTextFile(file);
    ASSERT_TRUE(thee) << Melder_getError();
    ASSERT_EQ(thee->ny, 2);
    ASSERT_EQ(thee->nx, 3);
    const float expected[2][3] = {{static_cast<float>(NUMundefined), -INFINITY, static_cast<float>(NUMundefined)},
                                  {1.5f, 0.0f, -3e38f}};
    for (long row = 1; row <= 2; row++)
        for (long column = 1; column <= 3; column++)
            EXPECT_EQ(thee->z[row][column], expected[row - 1][column - 1]) << row << " " << column;
    // Words as other programs write them; a word that merely starts like the undefined value ends the numbers.
    thee = Matrix_readFromRawTextFile(writeFile(folder, "other", "nan -inf 1e999 -1e999 --undefined--\n"));
    ASSERT_TRUE(thee) << Melder_getError();
    EXPECT_EQ(thee->z[1][1], static_cast<float>(NUMundefined));
    EXPECT_EQ(thee->z[1][2], -INFINITY);
    // 1e999 is too large for a double and ends up as the undefined value, and -1e999 as minus
    // infinity.
    EXPECT_EQ(thee->z[1][3], static_cast<float>(NUMundefined));
    EXPECT_EQ(thee->z[1][4], -INFINITY);
    EXPECT_EQ(thee->z[1][5], static_cast<float>(NUMundefined));
    thee = Matrix_readFromRawTextFile(writeFile(folder, "cut", "1 2\n--undefined--x 3\n"));
    ASSERT_TRUE(thee) << Melder_getError();
    // Reading stops at the malformed word, so the 3 after it is lost too. Two numbers in two
    // columns leave one row.
    EXPECT_EQ(thee->ny, 1);
}

TEST(MatrixFiles, ReadsLvsApFramesAndTurnsPeriodsIntoFrequencies) {
    TemporaryFolder folder;
    // Has to exist before the first read in order to collect its warnings. The whole file must
    // produce none, which is checked before the cut file adds one.
    messages::Collected<messages::Warning> warnings;
    auto me = Matrix_readFromLvsApFile(writeFile(folder, "whole.ap", apFile(3, 2, 10000, 6)));
    ASSERT_TRUE(me);
    EXPECT_EQ(me->nx, 3);
    EXPECT_EQ(me->ny, 2);
    EXPECT_EQ(me->x1, 0.5);
    EXPECT_EQ(me->xmax, 3.0);
    // Frames become columns and the words of a frame become rows. Row 1 turns a period into minus
    // the sampling frequency divided by it: the 5 that opens frame 3 becomes -2000. Row 2 is
    // copied unchanged.
    EXPECT_FLOAT_EQ(me->z[1][1], -10000.0f / 1.0f);  // frame 1: periods 1, then word 2
    EXPECT_EQ(me->z[2][1], 2.0f);
    EXPECT_FLOAT_EQ(me->z[1][3], -10000.0f / 5.0f);
    EXPECT_EQ(me->z[2][3], 6.0f);
    EXPECT_TRUE(warnings.texts.empty());

    auto cut = Matrix_readFromLvsApFile(writeFile(folder, "cut.ap", apFile(3, 2, 10000, 3) + "\x07"));
    ASSERT_TRUE(cut);
    // Three whole words and one loose byte remain, so frame 2 still has its period, 3, but not its
    // second word.
    EXPECT_EQ(cut->z[1][2], -10000.0f / 3.0f);
    EXPECT_EQ(cut->z[2][2], 0.0f);  // the half word and all after it
    EXPECT_EQ(cut->z[1][3], 0.0f);  // a missing period stays 0
    EXPECT_NE(warnings.all().find("Audio file too short. Missing samples were set to zero."), std::string::npos);

    EXPECT_FALSE(Matrix_readFromLvsApFile(writeFile(folder, "empty.ap", "")));  // no frames
    Melder_clearError();
}

TEST(MatrixFiles, RefusesAnLvsApHeaderThatPromisesFarMoreThanTheFileHolds) {
    TemporaryFolder folder;
    // 32767 frames of 32767 words are 4 GB of cells, in a file of 1000 words.
    EXPECT_FALSE(Matrix_readFromLvsApFile(writeFile(folder, "huge.ap", apFile(32767, 32767, 10000, 1000))));
    // 32767 * 32767 = 1073676289. The count of 1000 covers the data words only, not the header.
    EXPECT_NE(Melder_getError().find("The header promises 1073676289 words, but the file holds only 1000."),
              std::string::npos)
        << Melder_getError();
    Melder_clearError();
}
