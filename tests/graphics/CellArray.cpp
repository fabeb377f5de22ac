/*
 * Draws small matrices both as flat cells and as interpolated images, and checks them in three
 * places: the pixels of a screen canvas, the numbers in a recording together with its replay, and
 * the text of an EPS file. The lowest value is drawn white and the highest black. The PostScript
 * test also runs Ghostscript through the shell, so it needs `gs` on the path.
 */
#include "graphics/CellArray.h"

#include "graphics/GraphicsPostscript.h"
#include "graphics/GraphicsScreen.h"
#include "graphics/Play.h"
#include "graphics/Recording.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace {

/// 0 1 / 2 3, row 1 at the bottom.
Array2D<float> ramp() {
    Array2D<float> z(2, 2);
    z[1][1] = 0.0f, z[1][2] = 1.0f, z[2][1] = 2.0f, z[2][2] = 3.0f;
    return z;
}

struct RectangleCounter : GraphicsScreen {};

Owned<GraphicsScreen> screen() {
    // The unit square fills 100 by 100 pixels, and pixel rows count downwards: the world point
    // (0.25, 0.25) is pixel (25, 75).
    auto me = GraphicsScreen_createImage(100, 100, 72);
    Graphics_setWsWindow(*me, 0.0, 1.0, 0.0, 1.0);
    Graphics_setWindow(*me, 0.0, 1.0, 0.0, 1.0);
    return me;
}

std::uint32_t grey(int level) {
    // Repeats the level in three bytes, so 170 gives 0xAAAAAA; the level must lie between 0 and
    // 255.
    return static_cast<std::uint32_t>(level) * 0x010101u;
}

std::string hexData(const std::string &eps) {
    // Takes what lies between the first "image" line and the next "grestore", so the caller has to
    // cut the file down to the picture it wants.
    const size_t begin = eps.find("image\n") + 6, end = eps.find("grestore\n", begin);
    return eps.substr(begin, end - begin);
}

bool ghostscriptRendersCleanly(const TemporaryFolder &folder, const std::string &eps) {
    const std::string command =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r36 -sOutputFile=" + folder / "x.png" + " " + folder / eps +
        " >" + folder / "gs.log" + " 2>&1";
    // A zero exit status is not enough: the log must also be free of "Error".
    return std::system(command.c_str()) == 0 && readFile(folder / "gs.log").find("Error") == std::string::npos;
}

}  // namespace

TEST(CellArray, ScreenCellsAreFlatAndImagesRampBetweenCentres) {
    const auto z = ramp();
    auto cells = screen();
    // With the range 0 to 3, each unit of value darkens the grey by 85, so 0, 1, 2 and 3 become
    // 255, 170, 85 and 0.
    Graphics_cellArray(*cells, z, 1, 2, 0.0, 1.0, 1, 2, 0.0, 1.0, 0.0, 3.0);
    const Canvas &c = *cells->canvas;
    EXPECT_EQ(c.pixel(25, 75), grey(255)) << "the minimum, bottom left, is white";
    EXPECT_EQ(c.pixel(75, 75), grey(170));
    EXPECT_EQ(c.pixel(25, 25), grey(85));
    EXPECT_EQ(c.pixel(75, 25), grey(0));
    EXPECT_EQ(c.pixel(1, 98), c.pixel(49, 51)) << "each cell is one grey";

    auto image = screen();
    Graphics_image(*image, z, 1, 2, 0.0, 1.0, 1, 2, 0.0, 1.0, 0.0, 3.0);
    const Canvas &i = *image->canvas;
    // The cell centres lie at pixels 25 and 75. Values are interpolated between them, and outside
    // them the nearest centre's value holds.
    EXPECT_EQ(i.pixel(5, 95), i.pixel(24, 76)) << "the outer half cells are flat";
    EXPECT_EQ(i.pixel(5, 95), grey(255));
    EXPECT_EQ(i.pixel(95, 5), grey(0));
    for (int x = 26; x < 75; x++)  // along the bottom row of centres, from 0 to 1: from 255 to 170
        EXPECT_LE(i.pixel(x, 76) & 0xFF, i.pixel(x - 1, 76) & 0xFF) << x;
    // The mean of 0, 1, 2 and 3 is 1.5, so the grey is about 127.5; the tolerance covers rounding
    // and the half pixel.
    EXPECT_NEAR(static_cast<int>(i.pixel(50, 50) & 0xFF), 255 - 1.5 * 85, 2) << "the mean in the middle";

    auto nothing = screen();
    // With recording on, the empty record shows that both calls give up before recording: the
    // first has equal minimum and maximum, the second runs from column 2 to column 1.
    nothing->recording = true;
    Graphics_image(*nothing, z, 1, 2, 0.0, 1.0, 1, 2, 0.0, 1.0, 2.0, 2.0);
    Graphics_cellArray(*nothing, z, 2, 1, 0.0, 1.0, 1, 2, 0.0, 1.0, 0.0, 3.0);
    EXPECT_TRUE(nothing->record.empty());
    EXPECT_EQ(nothing->canvas->pixel(75, 25), grey(255));
}

TEST(CellArray, RecordingsReplayAllFourKinds) {
    const auto z = ramp();
    Array2D<std::uint8_t> bytes(2, 3);
    for (long row = 1; row <= 2; row++)
        for (long col = 1; col <= 3; col++)
            bytes[row][col] = static_cast<std::uint8_t>(100 * (row - 1) + 50 * (col - 1));
    auto picture = Graphics_create(72);
    Graphics_startRecording(*picture);
    Graphics_cellArray(*picture, z, 1, 2, 0.0, 0.5, 1, 2, 0.5, 1.0, 0.0, 3.0);
    Graphics_image(*picture, z, 1, 2, 0.5, 1.0, 1, 2, 0.5, 1.0, 0.0, 3.0);
    Graphics_cellArrayFromBytes(*picture, bytes, 1, 3, 0.0, 0.5, 1, 2, 0.0, 0.5, 0, 200);
    Graphics_imageFromBytes(*picture, bytes, 2, 3, 0.5, 1.0, 1, 2, 0.0, 0.5, 0, 200);
    // Each drawing takes 10 numbers before its cells. The cells number 4, 4, 6 (two rows of three
    // bytes) and 4 (columns 2 and 3 only), which makes 58.
    ASSERT_EQ(picture->record.size(), 4u * 10 + 4 + 4 + 6 + 4);
    EXPECT_EQ(picture->record[0], static_cast<float>(Graphics_CELL_ARRAY));
    // The length leaves out the opcode and itself: 8 arguments and 4 cells make 12.
    EXPECT_EQ(picture->record[1], 12.0f);
    EXPECT_EQ(std::vector<float>(picture->record.begin() + 10, picture->record.begin() + 14),
              (std::vector<float>{0, 1, 2, 3}));

    auto direct = screen(), replayed = screen();
    Graphics_cellArray(*direct, z, 1, 2, 0.0, 0.5, 1, 2, 0.5, 1.0, 0.0, 3.0);
    Graphics_image(*direct, z, 1, 2, 0.5, 1.0, 1, 2, 0.5, 1.0, 0.0, 3.0);
    Graphics_cellArrayFromBytes(*direct, bytes, 1, 3, 0.0, 0.5, 1, 2, 0.0, 0.5, 0, 200);
    Graphics_imageFromBytes(*direct, bytes, 2, 3, 0.5, 1.0, 1, 2, 0.0, 0.5, 0, 200);
    Graphics_play(*picture, *replayed);
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 100; x++)
            ASSERT_EQ(direct->canvas->pixel(x, y), replayed->canvas->pixel(x, y)) << x << " " << y;
    // Guards against comparing two blank canvases; this pixel lies in the fourth drawing.
    EXPECT_NE(direct->canvas->pixel(90, 90), grey(255));
}

TEST(CellArray, PostScriptWritesTheCellsOnceWithTheirProgram) {
    TemporaryFolder folder;
    Array2D<float> z(3, 50);
    for (long row = 1; row <= 3; row++)
        for (long col = 1; col <= 50; col++)
            z[row][col] = static_cast<float>(row * col);
    for (int spots : {0, 1}) {
        const std::string name = spots ? "copy.eps" : "plain.eps";
        auto me = GraphicsPostscript_createEpsFile({folder / name}, 600, spots, 1.0, 7.0, 1.0, 11.0, false, false);
        ASSERT_TRUE(me);
        // 0.1 mm wide cells (50 in 5 mm) and 1 mm cells (3 in 3 mm) at 600 dpi
        Graphics_setWindow(*me, 0.0, 1.0, 0.0, 1.0);
        Graphics_image(*me, z, 1, 50, 0.0, 5.0 / 25.4, 1, 3, 0.0, 3.0 / 25.4, 0.0, 150.0);
        Graphics_image(*me, z.view().part({1, 3}, {1, 3}), 1, 3, 0.5, 0.5 + 3.0 / 25.4, 1, 3, 0.5, 0.5 + 3.0 / 25.4,
                       0.0, 9.0);
        // Must stay the last drawing, because the data are found below through the last "/picstr".
        // The range starts at 3, so the cells with values 1 and 2 are clipped to white.
        Graphics_cellArray(*me, z, 1, 50, 0.0, 1.0, 1, 3, 0.8, 1.0, 3.0, 150.0);
        ASSERT_TRUE(GraphicsPostscript_close(*me));
        const std::string eps = readFile(folder / name);
        EXPECT_NE(eps.find("/lorow 50 string def /hirow 50 string def\n/scanline 50 string def\n50 15 8"),
                  std::string::npos)
            << "0.1 mm: one pixel per column, 5 per row";
        // Three columns and three rows at 5 pixels each give 15 by 15.
        EXPECT_NE(eps.find("/scanline 15 string def\n15 15 8 [15 0 0 15 0 0]\n"), std::string::npos);
        // A cell array is written with one byte per cell, 50 by 3, and left to the printer to
        // enlarge.
        EXPECT_NE(eps.find("/picstr 50 string def 50 3 8 [50 0 0 3 0 0]\n"), std::string::npos);
        const std::string data = hexData(eps.substr(eps.rfind("/picstr")));
        // The 150 cells take two hex digits each, 39 to a line: three full lines hold 117, and the
        // last holds the other 33.
        EXPECT_TRUE(std::regex_match(data, std::regex("(([0-9a-f]{2}){39}\n){3}([0-9a-f]{2}){33}\n"))) << data;
        EXPECT_EQ(data.substr(0, 2), spots ? "ff" : "ff");
        // The last byte stands just before the final newline. It is the cell in row 3, column 50,
        // whose value 150 is the maximum; with spots on, it is not written as full black.
        EXPECT_EQ(data.substr(data.size() - 3, 2), spots ? "37" : "00") << "the darkest cell";
        EXPECT_TRUE(ghostscriptRendersCleanly(folder, name)) << readFile(folder / "gs.log");
    }
}
