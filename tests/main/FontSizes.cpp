// Font sizes at the limits of what a number can be, as dialogs, files and computations give them to the drawings: each
// text is drawn, on the screen and in PostScript, at the nearest size that texts can have, and the drawing gives the
// size it found back.

#include "main/WholeProgram.h"

#include "OT/OTGrammar_build.h"
#include "OT/Tableau.h"
#include "analysis/pitch/SoundToPitch.h"
#include "annotation/textgrid/TextGridDraw.h"
#include "annotation/textgrid/TextGridEditing.h"
#include "graphics/GraphicsPostscript.h"
#include "graphics/GraphicsScreen.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sound/Sound.h"
#include "support/Recorded.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

/// A size in points as a drawing is given it, and the size that texts are then drawn at.
struct Size {
    double points;
    int drawn;
};
constexpr double infinity = std::numeric_limits<double>::infinity();
const Size theSizes[] = {
    {0.0, 1},
    {-1.0, 1},
    {std::numeric_limits<double>::denorm_min(), 1},
    {12.7, 12},
    {1e308, Graphics_maximumFontSize},
    {2147483648.0, Graphics_maximumFontSize},
    {-2147483649.0, 1},
    {std::numeric_limits<double>::quiet_NaN(), 1},
    {infinity, Graphics_maximumFontSize},
    {-infinity, 1},
};

/// The sizes that the drawing set, as recorded.
std::vector<float> sizesSet(const Graphics &me) {
    std::vector<float> sizes;
    forEachRecorded(me, [&](int opcode, std::span<const float> arguments) {
        if (opcode == Graphics_SET_FONT_SIZE)
            sizes.push_back(arguments[0]);
    });
    return sizes;
}

class FontSizes : public testing::Test {
protected:
    static void SetUpTestSuite() { (void)ensureProgram(); }  // the toolkit that the screen's fonts need

    /// Runs `draw` on a recording screen image and a recording EPS file of 6 by 6 inches, each at 10 points.
    void onScreenAndPaper(const std::function<void(Graphics &, const char *)> &draw) {
        auto screen = GraphicsScreen_createImage(432, 432, 72);
        auto eps = GraphicsPostscript_createEpsFile({folder_ / "sizes.eps"}, 600, 0, 0.0, 6.0, 0.0, 6.0, false, false);
        ASSERT_TRUE(eps) << Melder_getError();
        for (Graphics *g : {static_cast<Graphics *>(screen.get()), static_cast<Graphics *>(eps.get())}) {
            Graphics_setWsWindow(*g, 0.0, 6.0, 0.0, 6.0);
            Graphics_setViewport(*g, 0.0, 6.0, 0.0, 6.0);
            Graphics_setFontSize(*g, 10);
            Graphics_startRecording(*g);
            draw(*g, g == screen.get() ? "on the screen" : "in PostScript");
        }
    }

    TemporaryFolder folder_;
};

TEST_F(FontSizes, ATextIsDrawnAtTheNearestSizeThatTextsCanHave) {
    onScreenAndPaper([](Graphics &g, const char *where) {
        const std::string text = "Ha^^2% ital \\as\\ct";
        Graphics_setFontSize(g, 10);
        const double widthAt10 = Graphics_textWidth(g, text);
        for (const Size &size : theSizes) {
            g.record.clear();
            Graphics_setFontSize(g, size.points);
            EXPECT_EQ(Graphics_getFontSize(g), size.drawn) << size.points << " " << where;
            Graphics_text(g, 1.0, 1.0, text);
            EXPECT_EQ(sizesSet(g), std::vector<float>{static_cast<float>(size.drawn)}) << size.points << " " << where;
            // PostScript's widths grow with the size, to whole device units; the screen has five sizes of its own.
            const double width = Graphics_textWidth(g, text);
            if (!g.screen)
                EXPECT_NEAR(width / widthAt10, size.drawn / 10.0, 0.02 * size.drawn / 10.0 + 0.02)
                    << size.points << " " << where;
            else
                EXPECT_TRUE(width > 0.0 && std::isfinite(width)) << size.points << " " << where;
        }
    });
}

TEST_F(FontSizes, TextsOnAPitchContourAndTableausKeepToTheSizesThatTextsCanHave) {
    Owned<Sound> tone = Sound_createSimple(0.0, 0.5, 10000.0);
    for (long i = 1; i <= tone->nx; ++i)
        tone->z[1][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 200 * Sampled_getXFromIndex(*tone, i)));
    Owned<Pitch> pitch = Sound_to_Pitch(*tone, 0.0, 75.0, 600.0);
    Owned<TextGrid> grid = TextGrid_create(0.0, 0.5, "words", "");
    ASSERT_TRUE(pitch && grid && TextGrid_setIntervalText(*grid, 1, 1, "word"));
    Owned<OTGrammar> grammar = OTGrammar_createFromParts(
        {{"N\\s{O}C\\s{ODA}", 100.0}, {"P\\s{ARSE}", 90.0}}, {},
        {OTGrammar_tableau("pat", {OTGrammar_candidate("pa", {0, 1}), OTGrammar_candidate("pat", {1, 0})})});
    ASSERT_TRUE(grammar);
    onScreenAndPaper([&](Graphics &g, const char *where) {
        for (const Size &size : theSizes) {
            g.record.clear();
            TextGrid_Pitch_draw(*grid, *pitch, g, 1, 0.0, 0.0, 0.0, 500.0, size.points, true, false, false,
                                Pitch_Unit::hertz);
            EXPECT_EQ(sizesSet(g), (std::vector<float>{static_cast<float>(size.drawn), 10.0f}))
                << "the texts on the contour at " << size.points << " " << where;
            EXPECT_EQ(Graphics_getFontSize(g), 10);

            // A tableau takes the current size, and its pointing finger half as large again.
            Graphics_setFontSize(g, size.points);
            g.record.clear();
            OTGrammar_drawTableau(*grammar, g, "pat");
            const float finger = std::min(std::round(1.5f * static_cast<float>(size.drawn)),
                                          static_cast<float>(Graphics_maximumFontSize));
            for (float set : sizesSet(g))
                EXPECT_TRUE(set == static_cast<float>(size.drawn) || set == finger)
                    << set << " in the tableau at " << size.points << " " << where;
            EXPECT_EQ(Graphics_getFontSize(g), size.drawn);
            Graphics_setFontSize(g, 10);
        }
    });
}

}  // namespace
