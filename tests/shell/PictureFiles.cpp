/*
 * Writes a Picture to its own file format, to EPS and to a Windows metafile, and checks the bytes
 * against hand-computed values or against Ghostscript's measurement. The picture-file tests go
 * round in a circle: draw, write, erase or damage, read back, and compare the recording with a
 * copy taken earlier. Failing reads and writes must leave the recording or the old file as it was
 * and put a message in the error text, which the tests clear before they look for the next one.
 * Each test has a temporary folder of its own.
 */
#include "shell/Picture.h"

#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/Text.h"
#include "platform/Clipboard.h"
#include "shell/PictureFixture.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

/// The words of a file from byte `offset` on, as hexadecimal.
std::string hexWords(const std::string &bytes, size_t offset) {
    std::string text;
    // Room for a space, eight digits and the closing zero. The casts to unsigned char below keep a
    // byte such as D2 from being sign-extended and printed as FFFFFFD2.
    char word[10];
    // One to three bytes left over at the end are dropped.
    for (size_t i = offset; i + 4 <= bytes.size(); i += 4) {
        std::snprintf(word, sizeof word, "%s%02X%02X%02X%02X", text.empty() ? "" : " ",
                      static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1]),
                      static_cast<unsigned char>(bytes[i + 2]), static_cast<unsigned char>(bytes[i + 3]));
        text += word;
    }
    return text;
}

/// What Ghostscript's bounding-box device measures of a PostScript or PDF file: "x1 y1 x2 y2" in points.
std::array<int, 4> ghostscriptBox(const TemporaryFolder &folder, const std::string &file) {
    // The bbox device reports on the standard error stream, which is therefore sent to a file and
    // read from there.
    const std::string command =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox " + folder / file + " 2>" + folder / "bbox.txt";
    // The box stays at -1 when the command fails or reports no box, so a comparison with real
    // coordinates then fails.
    std::array<int, 4> box{-1, -1, -1, -1};
    if (std::system(command.c_str()) != 0)
        return box;
    std::istringstream lines(readFile(folder / "bbox.txt"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("%%BoundingBox:", 0) == 0)
            std::sscanf(line.c_str(), "%%%%BoundingBox: %d %d %d %d", &box[0], &box[1], &box[2], &box[3]);
    return box;
}

// Reads a little-endian word by starting at its highest byte and shifting: bytes 20 45 4D 46 give
// 464D4520. The caller must make sure that four bytes exist from the offset on.
std::uint32_t u32At(const std::string &bytes, size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; i--)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

}  // namespace

// Adds a folder to the fixture; googletest constructs the object anew for each test, so files of
// one test cannot be seen by another.
class PictureFileTest : public PictureTest {
protected:
    TemporaryFolder folder;
    MelderFile file(const std::string &name) const { return {folder / name}; }
};

TEST_F(PictureFileTest, APictureFileHoldsTheMagicAndTheRecordingInBigEndianWords) {
    Graphics_text(*picture->graphics, 0.5, 0.5, "abc");
    ASSERT_TRUE(Picture_writeToLirboPictureFile(*picture, file("abc.lirpic")));
    const std::string bytes = readFile(folder / "abc.lirpic");
    EXPECT_EQ(bytes.substr(0, 16), "LirboPictureFile");
    // The first word is an integer, the number of floats that follow. Then come big-endian floats:
    // opcode 105, count 4, the position 0.5 and 0.5, 1, and the text, whose bytes are packed into
    // a word and filled up with a zero.
    EXPECT_EQ(hexWords(bytes, 16), "00000006 42D20000 40800000 3F000000 3F000000 3F800000 61626300");
    const Graphics_Record written = record();
    Picture_erase(*picture);
    ASSERT_TRUE(Picture_readFromLirboPictureFile(*picture, file("abc.lirpic"), false));
    EXPECT_EQ(record(), written);
    // Another program's header may come first, as long as the magic ends within 199 bytes.
    writeFile(folder / "prefixed.lirpic", "%!ab" + bytes);
    // The magic has 16 bytes, so behind 190 others it would end at byte 206, beyond the limit;
    // behind the four bytes of the prefixed file it ends at 20.
    writeFile(folder / "late.lirpic", std::string(190, 'x') + bytes);
    // A zero byte in front hides the magic, although it ends at byte 17.
    writeFile(folder / "zero.lirpic", std::string(1, '\0') + bytes);
    Picture_erase(*picture);
    EXPECT_TRUE(Picture_readFromLirboPictureFile(*picture, file("prefixed.lirpic"), false));
    EXPECT_EQ(record(), written);
    for (const char *name : {"late.lirpic", "zero.lirpic"}) {
        EXPECT_FALSE(Picture_readFromLirboPictureFile(*picture, file(name), false)) << name;
        EXPECT_NE(Melder_getError().find("is not a Lirbo picture file."), std::string::npos);
        // Otherwise the message of the first file could satisfy the check for the second.
        Melder_clearError();
    }
}

TEST_F(PictureFileTest, EveryTruncatedOrDamagedFileIsRefusedAndTheRecordingStaysAsItWas) {
    paintUnitSquare();
    Graphics_text(*picture->graphics, 0.5, 0.5, "abcd");
    ASSERT_TRUE(Picture_writeToLirboPictureFile(*picture, file("whole.lirpic")));
    const std::string bytes = readFile(folder / "whole.lirpic");
    const Graphics_Record before = record();
    // Starts with the bare magic and goes up to one byte short of the whole file, so cuts fall
    // between records as well as inside words.
    for (size_t length = 16; length < bytes.size(); length++) {
        writeFile(folder / "cut.lirpic", bytes.substr(0, length));
        for (bool oldForm : {false, true})
            EXPECT_FALSE(Picture_readFromLirboPictureFile(*picture, file("cut.lirpic"), oldForm)) << length;
        EXPECT_EQ(record(), before) << length;
    }
    Melder_clearError();
    std::string damaged = bytes;
    // The magic takes 16 bytes, the length word 4 and the first opcode 4, so index 24 is the
    // highest byte of the count.
    damaged[16 + 4 + 4] = '\x7F';  // the first record's count becomes huge
    writeFile(folder / "damaged.lirpic", damaged);
    EXPECT_FALSE(Picture_readFromLirboPictureFile(*picture, file("damaged.lirpic"), false));
    EXPECT_NE(Melder_getError().find("Graphics_readRecordings: error reading record"), std::string::npos);
    EXPECT_EQ(record(), before);
}

TEST_F(PictureFileTest, ReadingTwiceDrawsTwiceAndOneUndoTakesTheLastDrawing) {
    paintUnitSquare();
    ASSERT_TRUE(Picture_writeToLirboPictureFile(*picture, file("square.lirpic")));
    const size_t once = record().size();
    ASSERT_TRUE(Picture_readFromLirboPictureFile(*picture, file("square.lirpic"), false));
    EXPECT_EQ(record().size(), 2 * once);
    // The file's records begin with the group mark that the drawing wrote, so undoing back to the
    // last mark removes precisely what was read.
    Graphics_undoGroup(*picture->graphics);
    EXPECT_EQ(record().size(), once);
}

// An empty recording cannot be saved, and the refusal must come before the existing file is
// touched.
TEST_F(PictureFileTest, SavingAfterEraseAllFailsAndLeavesTheOldFile) {
    writeFile(folder / "old.lirpic", "keep me");
    Picture_erase(*picture);
    EXPECT_FALSE(Picture_writeToLirboPictureFile(*picture, file("old.lirpic")));
    EXPECT_NE(Melder_getError().find("Picture_writeToLirboPictureFile: error while writing file"), std::string::npos);
    EXPECT_EQ(readFile(folder / "old.lirpic"), "keep me");
}

TEST_F(PictureFileTest, AnEpsFileIsBoundedByTheSelectionAndGhostscriptMeasuresTheDrawing) {
    paintUnitSquare();
    ASSERT_TRUE(Picture_writeToPostScriptFile(*picture, file("square.eps"), true, false));
    // The selection is 6 by 4 inches at the top of an 11-inch page: 6 * 72 = 432 wide, from (11 -
    // 4) * 72 = 504 to 792.
    EXPECT_NE(readFile(folder / "square.eps").find("%%BoundingBox: 0 504 432 792\n"), std::string::npos);
    const std::array<int, 4> box = ghostscriptBox(folder, "square.eps");
    // The margins at font size 10 are 42 and 28 points: 0 + 42, 504 + 28, 432 - 42 and 792 - 28.
    const int expected[4] = {42, 532, 390, 764};  // the inner viewport, in points from the page's lower left
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(box[i], expected[i], 1) << i;
    EXPECT_FALSE(Picture_writeToPostScriptFile(*picture, file("no/such/folder/x.eps"), true, false));
    EXPECT_NE(Melder_getError().find("Picture_writeToPostScriptFile: error opening file"), std::string::npos);
}

TEST_F(PictureFileTest, TheMetafileIsFramedByTheSelectionAndGoesToTheClipboard) {
    paintUnitSquare();
    Graphics_text(*picture->graphics, 0.5, 0.5, "abc");
    const std::string metafile = Picture_makeMetafile(*picture);
    // An assertion, because the reads below need the header's bytes to be there.
    ASSERT_GE(metafile.size(), 108u);
    EXPECT_EQ(u32At(metafile, 0), 1u);
    EXPECT_EQ(u32At(metafile, 40), 0x464D4520u);  // " EMF"
    // The frame is in hundredths of a millimetre: 6 inches are 152.4 mm, hence 15240, and 4 inches
    // are 101.6 mm, hence 10160.
    EXPECT_EQ((std::array<std::uint32_t, 4>{u32At(metafile, 24), u32At(metafile, 28), u32At(metafile, 32),
                                            u32At(metafile, 36)}),
              (std::array<std::uint32_t, 4>{0, 0, 15240, 10160}));
    // The header's size field must equal the real length.
    EXPECT_EQ(u32At(metafile, 48), metafile.size());
    ASSERT_TRUE(Picture_writeToWindowsMetafile(*picture, file("lirbo.emf")));
    EXPECT_EQ(readFile(folder / "lirbo.emf"), metafile);
    ASSERT_TRUE(Picture_copyToClipboard(*picture));
    EXPECT_EQ(Platform_clipboardData("image/x-emf"), metafile);
}

TEST_F(PictureFileTest, DebugOptionSixListsTheMetafilesReferenceDevice) {
    Melder_clearInfo();
    // The option is a global variable, so it is put back to 0 right after the one call that should
    // see it.
    Melder_debug = 6;
    (void)Picture_makeMetafile(*picture);
    Melder_debug = 0;
    // Letter paper at 600 dots per inch: 216 by 279 millimetres, 2159 by 2794 tenths of a millimetre.
    EXPECT_EQ(Melder_getInfo(), "DEVICE CAPS:\naspect x 600 y 600\nres(pixels) hor 5100 vert 6600\n"
                                "size(mm) hor 216 vert 279\npixels/inch hor 600 vert 600\n"
                                "physicalOffset(pixels) hor 0 vert 0\nPRINTER:\ndmFields 8204\ny resolution 600\n"
                                "paper width 2159\npaper length 2794\n");
}
