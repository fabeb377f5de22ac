/*
 * Prints the recorded picture to a file in a temporary folder and judges the result from outside,
 * by its first bytes, its PostScript text and the box Ghostscript finds around the ink. The
 * default print file decides where a print goes, and a .ps name gets direct PostScript as long as
 * the settings allow it. Printer_settings() is shared between tests, so a test that changes it
 * puts it back. The last test works on the settings dialog and prints nothing.
 */
#include "shell/Printing.h"

#include "graphics/Play.h"
#include "graphics/Primitives.h"
#include "gui/UiForm.h"
#include "platform/Printing.h"
#include "shell/Actions.h"
#include "shell/PictureFixture.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

namespace {

/// Pages counted, and the box of everything drawn on them, by Ghostscript's bounding-box device (points).
struct Measured {
    int pages = 0;
    std::array<int, 4> box{-1, -1, -1, -1};
};

// The bbox device reports on standard error, hence the redirection to bbox.txt. If the command
// fails, the result keeps 0 pages and a box of -1s, which the callers' expectations reject.
Measured ghostscript(const TemporaryFolder &folder, const std::string &file) {
    Measured measured;
    const std::string command =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox " + folder / file + " 2>" + folder / "bbox.txt";
    if (std::system(command.c_str()) != 0)
        return measured;
    std::istringstream lines(readFile(folder / "bbox.txt"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            // One such line comes per page, so counting them counts the pages, while the box kept
            // is that of page 1. The %%HiResBoundingBox lines have another prefix and are passed
            // over.
            measured.pages += 1;
            if (measured.pages == 1)
                std::sscanf(line.c_str(), "%%%%BoundingBox: %d %d %d %d", &measured.box[0], &measured.box[1],
                            &measured.box[2], &measured.box[3]);
        }
    return measured;
}

size_t count(const std::string &text, const std::string &part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

}  // namespace

class PrintingTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        lirbo_hideMenus();  // as while a script runs: nobody answers the print dialog
        paintUnitSquare();
    }
    // Hidden menus and the default print file outlast the fixture object, so both are reset before
    // the base class tears down.
    void TearDown() override {
        lirbo_showMenus();
        Platform_setDefaultPrintFile("");
        PictureTest::TearDown();
    }
    /// The unit square's box on paper: the inner viewport of the selection, half an inch below and right of the
    /// paper's top left corner.
    void expectSquare(const Measured &measured) const {
        const int paperHeight =
            static_cast<int>(std::lround(Printer_settings().paperHeight * 72.0 / Printer_settings().resolution));
        // Left, bottom, right, top in points from the paper's bottom left corner, so distances
        // from the top are subtracted from the height. For A4, 7015 * 72 / 600 = 841.8 rounds to
        // 842, which gives 78, 546, 426, 778.
        const int expected[4] = {78, paperHeight - 296, 426, paperHeight - 64};
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(measured.box[i], expected[i], 1) << i;
    }
    TemporaryFolder folder;
};

TEST_F(PrintingTest, APrintFilePaintsThePictureBelowTheTopMargin) {
    Platform_setDefaultPrintFile(folder / "picture.pdf");
    ASSERT_TRUE(Picture_print(*picture)) << Melder_getError();
    EXPECT_EQ(readFile(folder / "picture.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(Printer_settings().resolution, 600);
    EXPECT_FALSE(Printer_settings().postScript);
    // The paper in whole dots as printers tell it, from whole tenths of a millimetre: A4 or Letter.
    const std::pair paper{Printer_settings().paperWidth, Printer_settings().paperHeight};
    // A4 is 297 mm high: 297 / 25.4 * 600 = 7015.7 dots, cut off to 7015. Letter is 8.5 by 11
    // inches, which comes out whole.
    EXPECT_TRUE(paper == std::pair(4960, 7015) || paper == std::pair(5100, 6600)) << paper.first << " " << paper.second;
    const Measured measured = ghostscript(folder, "picture.pdf");
    EXPECT_EQ(measured.pages, 1);
    expectSquare(measured);
}

TEST_F(PrintingTest, APostScriptFileGetsOurOwnPostScriptPageByPage) {
    Platform_setDefaultPrintFile(folder / "picture.ps");
    ASSERT_TRUE(Printer_print([&](Graphics &printer) {
        Graphics_play(*picture->graphics, printer);
        Graphics_nextPage(printer);
        Graphics_play(*picture->graphics, printer);
    })) << Melder_getError();
    EXPECT_TRUE(Printer_settings().postScript);
    const std::string text = readFile(folder / "picture.ps");
    EXPECT_EQ(text.substr(0, 15), "%!PS-Adobe-3.0\n");
    const bool a4 = Printer_settings().paperWidth == 4960;
    EXPECT_NE(text.find(a4 ? "<< /PageSize [595 842] >>" : "<< /PageSize [612 792] >>"), std::string::npos);
    EXPECT_EQ(count(text, "%%BeginProlog"), 2u);  // every page of a printer defines its procedures again
    EXPECT_EQ(count(text, "showpage\n"), 2u);
    EXPECT_EQ(count(text, "/LirboPictureSaveObject save def\n"), 2u);
    const Measured measured = ghostscript(folder, "picture.ps");
    EXPECT_EQ(measured.pages, 2);
    expectSquare(measured);
    // Without direct PostScript the same file is painted.
    Printer_settings().allowDirectPostScript = 0;
    // The default print file still names picture.ps, so this print replaces the one measured
    // above. Its PDF signature shows that the setting overrules the file name.
    ASSERT_TRUE(Picture_print(*picture));
    EXPECT_FALSE(Printer_settings().postScript);
    EXPECT_EQ(readFile(folder / "picture.ps").substr(0, 5), "%PDF-");
    Printer_settings().allowDirectPostScript = 1;
}

TEST_F(PrintingTest, AScriptCannotPrintWithoutAPrinter) {
    if (Platform_hasDefaultPrinter())
        GTEST_SKIP() << "this computer has a printer";
    EXPECT_FALSE(Picture_print(*picture));
    EXPECT_EQ(Melder_getError(), "Cannot print from a script on this computer.\nPicture not printed.\n");
}

TEST_F(PictureTest, ThePostScriptSettingsShowTheSettingsAndOkStoresThem) {
    Printer &printer = Printer_settings();
    printer.spots = 1;
    printer.fontChoiceStrategy = 3;
    UiForm &dialog = Printer_postScriptSettings(shell);
    UiForm_okCallback(dialog, true);  // what it showed goes back unchanged
    EXPECT_EQ(printer.spots, 1);
    EXPECT_EQ(printer.fontChoiceStrategy, 3);
    // Not set in this test, so it relies on the value left by earlier ones.
    EXPECT_EQ(printer.allowDirectPostScript, 1);
    EXPECT_EQ(&Printer_postScriptSettings(shell), &dialog);
    UiForm_setInteger(dialog, "Allow direct PostScript", 0);
    UiForm_setInteger(dialog, "Grey resolution", 1);
    UiForm_setInteger(dialog, "Font choice strategy", 2);
    UiForm_okCallback(dialog, true);
    EXPECT_EQ(printer.allowDirectPostScript, 0);
    // The dialog counts its choices from 1 and the fields count from 0: Grey resolution 1 is
    // stored as 0, and font choice strategy 2 as 1.
    EXPECT_EQ(printer.spots, 0);
    EXPECT_EQ(printer.fontChoiceStrategy, 1);
    printer = Printer();
}
