/*
 * Draws on small in-memory canvases and checks the resulting pixels, and inspects the codes,
 * fonts, sizes and widths that characters receive before they are drawn. Most tests share a canvas
 * on which one world unit is one pixel, so a world point (x, y) is found near column x and row 100
 * - y. Characters pass through parsing, then sizing, then drawing, and several tests stop after
 * sizing to look at what was filled in. The printer is tested by its coordinates, font size and
 * page callback.
 */
#include "graphics/GraphicsScreen.h"

#include "graphics/PhoneticBitmapFont.h"
#include "graphics/Play.h"
#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "support/CanvasPixels.h"
#include "support/GuiApplication.h"
#include "sys/melder/Messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The GUI application is set up before the canvas is made, and every test that builds its own
// canvas keeps that order. The workstation window of 1 by 1 and the world window of 100 by 100
// together give the scale of one pixel per unit.
Owned<GraphicsScreen> screenOf100by100() {
    ensureGuiApplication();
    auto me = GraphicsScreen_createImage(100, 100, 72);
    Graphics_setWsWindow(*me, 0.0, 1.0, 0.0, 1.0);
    Graphics_setWindow(*me, 0.0, 100.0, 0.0, 100.0);  // one pixel per world unit, y upward
    return me;
}

}  // namespace

TEST(GraphicsScreen, WorldUpwardIsScreenDownward) {
    auto me = screenOf100by100();
    Graphics_setColour(*me, Graphics_RED);
    Graphics_paintRectangle(*me, 10, 20, 70, 80);  // near the top
    // World height 75 is row 25. The next check looks at row 75, the place where the rectangle
    // would be if y were not turned over.
    EXPECT_EQ(me->canvas->pixel(15, 100 - 75), 0xFF0000u);
    EXPECT_EQ(me->canvas->pixel(15, 75), 0xFFFFFFu);
    Graphics_setGrey(*me, 0.5);
    // 0.5 * 255 = 127.5 is cut to 127, which is 7F in each of the three channels.
    EXPECT_EQ(me->deviceColour, 0x7F7F7Fu);
    Graphics_setGrey(*me, 1.2);
    EXPECT_EQ(me->deviceColour, 0xFFFFFFu);
    Graphics_xorOff(*me);
    EXPECT_EQ(me->deviceColour, 0xFF0000u) << "the colour code, not the grey";
}

TEST(GraphicsScreen, FarAndUndefinedPointsAreDrawnSafely) {
    auto me = screenOf100by100();
    Graphics_line(*me, 50, 50, 1e30, -1e30);
    Graphics_line(*me, 50, 50, NAN, 20);
    // The points combine values far beyond the device range with an infinite y, and the same
    // arrays serve as both an open line and a filled area.
    const float x[] = {0.0f, 1e38f, -1e38f}, y[] = {0.0f, -1e38f, INFINITY};
    Graphics_polyline(*me, x, y);
    Graphics_fillArea(*me, x, y);
    Graphics_circle(*me, 50, 50, 1e300);
    EXPECT_NE(me->canvas->pixel(60, 60), 0x123456u);  // nothing more to check than that it survives
}

TEST(GraphicsScreen, XorDrawingAndHighlightingTwiceRestoreThePixels) {
    auto me = screenOf100by100();
    Graphics_setColour(*me, Graphics_BLUE);
    Graphics_paintCircle(*me, 50, 50, 30);
    Graphics_setColour(*me, Graphics_GREEN);
    Graphics_line(*me, 0, 0, 100, 30);
    // The picture holds blue, green and white by now, so undoing a highlight has to bring back
    // several colours and not just the background.
    const auto before = pixels(*me->canvas);
    Graphics_highlight(*me, 10, 60, 20, 50);
    EXPECT_EQ(me->canvas->pixel(12, 100 - 22), 0xFFD2D2u);  // pink over white
    Graphics_unhighlight(*me, 10, 60, 20, 50);
    EXPECT_EQ(pixels(*me->canvas), before);
    Graphics_highlight2(*me, 10, 90, 10, 90, 30, 70, 30, 70);
    // Pixels are stored row by row, 100 to a row, so row 50 and column 50 are at 50 * 100 + 50.
    EXPECT_EQ(me->canvas->pixel(50, 50), before[50 * 100 + 50]);  // the inner rectangle is left alone
    Graphics_unhighlight2(*me, 10, 90, 10, 90, 30, 70, 30, 70);
    EXPECT_EQ(pixels(*me->canvas), before);
    Graphics_xorOn(*me, Graphics_RED);
    // Applying the same xor twice cancels out. Order and overlap don't matter, so the whole set of
    // shapes can be repeated instead of each shape by itself.
    for (int pass = 0; pass < 2; pass++) {
        Graphics_line(*me, 0, 100, 100, 0);
        Graphics_paintRectangle(*me, 5, 25, 5, 25);
        Graphics_circle(*me, 50, 50, 20);
    }
    Graphics_xorOff(*me);
    EXPECT_EQ(pixels(*me->canvas), before);
}

TEST(GraphicsScreen, ReplayDrawsTheSamePixels) {
    auto me = screenOf100by100();
    Graphics_startRecording(*me);
    Graphics_setLineWidth(*me, 3.0);
    Graphics_setLineType(*me, Graphics_DOTTED);
    Graphics_line(*me, 0, 0, 100, 100);
    Graphics_setLineType(*me, Graphics_DRAWN);
    Graphics_setColour(*me, Graphics_MAROON);
    Graphics_arrow(*me, 10, 90, 90, 90);
    Graphics_ellipse(*me, 10, 90, 20, 60);
    Graphics_button(*me, 60, 90, 5, 15);
    const auto drawn = pixels(*me->canvas);
    // The second canvas starts with default line width, line type and colour, so equal pixels
    // require that the settings were recorded along with the shapes.
    auto thee = screenOf100by100();
    Graphics_play(*me, *thee);
    EXPECT_EQ(pixels(*thee->canvas), drawn);
    Graphics_clearWs(*me);
    EXPECT_TRUE(me->record.empty());
    EXPECT_EQ(me->canvas->pixel(50, 50), 0xFFFFFFu);
}

TEST(GraphicsScreen, ArcsRunCounterClockwiseFromTheStartToTheEndAngleAsInPostScript) {
    // Which of the quadrants' middles (45, 135, 225 and 315 degrees) each arc passes through.
    const struct {
        // An end angle below the start is raised by whole turns. From 170 to 10 therefore runs to
        // 370 and passes 225 and 315; from 270 to -270 runs to 450 and passes 315 and 405, which
        // is 45 again. Equal angles give nothing, while 0 to 360 is a full circle.
        double from, to;
        std::array<bool, 4> passes;
    } cases[] = {
        {0.0, 90.0, {true, false, false, false}},    {90.0, 0.0, {false, true, true, true}},
        {170.0, 10.0, {false, false, true, true}},   {-90.0, 90.0, {true, false, false, true}},
        {270.0, -270.0, {true, false, false, true}}, {30.0, 30.0, {false, false, false, false}},
        {0.0, 360.0, {true, true, true, true}},      {45.0, 1e300, {true, true, true, true}},
    };
    for (const auto &c : cases) {
        auto me = screenOf100by100();
        Graphics_arc(*me, 50.0, 50.0, 30.0, c.from, c.to);
        // This goes on the same canvas, so any ink from it could turn up in a quadrant that should
        // stay white.
        Graphics_arc(*me, 50.0, 50.0, 30.0, NAN, c.to);  // draws nothing
        for (int k = 0; k < 4; k++) {
            const double angle = (45.0 + 90.0 * k) * std::numbers::pi / 180.0;
            // For 45 degrees this gives 50 + 21.2, so column 71, and row 29.
            const int x = static_cast<int>(std::lround(50.0 + 30.0 * std::cos(angle)));
            const int y = static_cast<int>(std::lround(50.0 - 30.0 * std::sin(angle)));  // y downward on the canvas
            bool inked = false;
            // Looks at 5 by 5 pixels, because rounding may put the curve a little beside the
            // computed point. The ends of the drawn arcs are some 18 pixels or more from the
            // middles they skip, so they aren't caught by mistake.
            for (int dx = -2; dx <= 2; dx++)
                for (int dy = -2; dy <= 2; dy++)
                    inked |= me->canvas->pixel(x + dx, y + dy) != 0xFFFFFFu;
            EXPECT_EQ(inked, c.passes[static_cast<size_t>(k)])
                << "arc from " << c.from << " to " << c.to << " at " << 45 + 90 * k << " degrees";
        }
    }
}

TEST(GraphicsScreen, CharactersTakeTheFivedSizesAndTheirFonts) {
    auto me = screenOf100by100();
    EXPECT_EQ(GraphicsScreen::sizeClassPoints(16, false), 18);
    // Screen text comes in a limited set of sizes: 16 goes up to 18, and with the flag set 12 goes
    // down to 10.
    EXPECT_EQ(GraphicsScreen::sizeClassPoints(10, true), 10);
    EXPECT_EQ(GraphicsScreen::sizeClassPoints(12, true), 10);
    me->fontSize = 16;
    std::vector<Graphics_Char> chars = {{.first = 'W'},
                                        {.first = 's', .second = 'w', .font = Graphics_TIMES},
                                        {.first = 'a', .second = 'l'},
                                        {.first = '~', .second = '^'}};
    // Fills in code, font, size and width in place, so the checks below read the same elements
    // that were passed in.
    me->v_sizeCharacters(chars);
    EXPECT_EQ(chars[0].size, 18);
    EXPECT_EQ(chars[0].code, U'W');
    // Times was asked for, but the schwa is a phonetic symbol and so is moved to the phonetic
    // companion font. That font is set larger: 18 * 1.13 = 20.34, cut to 20.
    EXPECT_EQ(chars[1].font, Graphics_IPATIMES);
    EXPECT_EQ(chars[1].code, U'\u0259');
    EXPECT_EQ(chars[1].size, static_cast<int>(18 * 1.13));
    EXPECT_EQ(chars[2].code, U'\u03B1');
    EXPECT_GT(chars[0].width, 10.0);
    EXPECT_EQ(chars[3].width, 0.0) << "a diacritic has no advance of its own";
    // Draws the schwa alone, with the width that sizing gave it; the other three characters are
    // left out by the subspan.
    me->v_textRun(10, 50, std::span(chars).subspan(1, 1), chars[1].width);
    long ink = 0;
    for (auto pixel : pixels(*me->canvas))
        ink += pixel != 0xFFFFFF;
    EXPECT_GT(ink, 20);
}

TEST(GraphicsScreen, ACodeThatTheTableLacksAndATrailingBackslashAreDrawnAsTyped) {
    auto me = screenOf100by100();
    Graphics_setPercentSignIsItalic(*me, true);
    const struct {
        const char *text;
        std::u32string codes;
    } cases[] = {
        {"a\\zzb", U"a\\zzb"},           // no symbol has the code zz
        {"so \\n%%em%%", U"so \\n%em"},  // the code takes the percent sign; "em" is in italic
        {"x\\", U"x\\"},                 // a trailing backslash
        {"\\as\\bs", U"\u0251\\"},       // known codes, the backslash among them
    };
    for (const auto &c : cases) {
        std::vector<Graphics_Char> chars;
        // Elements with a null first character stand for no typed character, so they are dropped
        // before sizing.
        for (const Graphics_Char &k : Graphics_parseText(*me, c.text))
            if (k.first != '\0')
                chars.push_back(k);
        me->v_sizeCharacters(chars);
        std::u32string codes;
        // The codes exist only after sizing; what the parser delivers is still the typed
        // characters.
        for (const Graphics_Char &k : chars)
            codes += k.code;
        EXPECT_EQ(codes, c.codes) << c.text;
    }
}

TEST(GraphicsScreen, DrawsPhoneticSymbolsFromTheBitmapFontWhereTheSystemLacksTheOutlines) {
    const int schwa = 171, acute = 248;  // their PostScript codes
    const std::span<const char *const> body = PhoneticBitmapFont_glyph(schwa), mark = PhoneticBitmapFont_glyph(acute);
    // The skip must come before the debug setting is changed further down, because it leaves the
    // test at once. The same goes for the assertion in the loop below.
    if (body.empty())
        GTEST_SKIP() << "built without the phonetic outlines";
    for (int code = PhoneticBitmapFont_firstCode; code <= PhoneticBitmapFont_lastCode; code++) {
        const std::span<const char *const> glyph = PhoneticBitmapFont_glyph(code);
        ASSERT_EQ(glyph.size(), 24u) << code;
        for (const char *row : glyph)
            EXPECT_EQ(std::strlen(row), std::strlen(glyph[0])) << code;
    }
    EXPECT_TRUE(PhoneticBitmapFont_isDiacritic(mark));
    EXPECT_FALSE(PhoneticBitmapFont_isDiacritic(body));
    const int width = PhoneticBitmapFont_advance(body);

    const int savedDebug = Melder_debug;
    // This setting is global and is put back at the end of the test. An assertion that returned in
    // between would leave later tests without the phonetic font.
    Melder_debug = 15;  // as on a system without the phonetic font
    ensureGuiApplication();
    auto me = GraphicsScreen_createImage(100, 60, 72);
    Graphics_setWsWindow(*me, 0.0, 1.0, 0.0, 1.0);
    Graphics_setWindow(*me, 0.0, 100.0, 0.0, 60.0);
    Graphics_setTextAlignment(*me, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BASELINE);
    for (double rotation : {0.0, 90.0}) {
        // Removes the drawing of the previous rotation, since the whole canvas is compared.
        me->canvas->fill(0xFFFFFF);
        Graphics_setTextRotation(*me, rotation);
        Graphics_text(*me, 30.0, 30.0, "\\sw\\'^");
        EXPECT_EQ(Graphics_textWidth(*me, "\\sw\\'^"), width) << "the same in every size; the mark takes no room";
        // The schwa from the pen on, the mark 10 pixels back from the pen after it, so over the schwa.
        std::vector<std::uint32_t> expected(100 * 60, 0xFFFFFF);
        auto ink = [&](const std::span<const char *const> glyph, int left) {
            for (int row = 0; row < 24; row++)
                for (int column = 0; glyph[row][column]; column++)
                    if (glyph[row][column] == '#') {
                        // Row 18 of the 24 lies on the baseline; rows above it give a negative
                        // distance down.
                        const int right = 2 + left + column, down = row - 18;  // a left-aligned text begins 2 pixels on
                        // The pen is at column 30 and row 60 - 30 = 30. Turned by 90 degrees, the
                        // text runs up the canvas: a dot 5 to the right and 3 above the baseline
                        // is at (35, 27) unturned and at (27, 25) turned.
                        const int x = rotation == 0.0 ? 30 + right : 30 + down,
                                  y = rotation == 0.0 ? 30 + down : 30 - right;
                        expected[static_cast<size_t>(y * 100 + x)] = 0x000000;
                    }
        };
        ink(body, 0);
        ink(mark, width - 10);
        EXPECT_EQ(pixels(*me->canvas), expected) << rotation;
    }
    Melder_debug = savedDebug;
}

TEST(GraphicsScreen, APrinterHangsThePictureFromTheTopMarginAndSizesFontsByItsResolution) {
    ensureGuiApplication();
    // One pixel is enough here, because the test checks coordinates and sizes and never looks at
    // the page's pixels.
    Canvas page(1, 1);
    Printer a4;
    a4.resolution = 600;
    a4.paperWidth = 4960, a4.paperHeight = 7015;
    int pages = 0;
    auto me = GraphicsScreen_createPrinter(page, a4, [&] { pages++; });
    // Picture inches from the top of a 12-inch page, half an inch in from the corner of the paper.
    const Graphics_DevicePoint topLeft = Graphics_worldToDevice(*me, 0.0, 12.0);
    // Half an inch at 600 dots is 300, in both directions.
    EXPECT_EQ(topLeft.x, 300);
    EXPECT_EQ(topLeft.y, 300);
    const Graphics_DevicePoint inchLower = Graphics_worldToDevice(*me, 1.0, 11.0);
    // One inch further is 300 + 600 = 900, with one dot allowed for rounding.
    EXPECT_NEAR(inchLower.x, 900, 1);
    EXPECT_NEAR(inchLower.y, 900, 1);
    me->fontSize = 12;
    std::vector<Graphics_Char> chars(1);
    chars[0].first = 'a';
    me->v_sizeCharacters(chars);
    // 12 * 600 / 72 is exactly 100. A printer doesn't round to the few sizes of the screen.
    EXPECT_EQ(chars[0].size, 100);  // 12 points at 600 dots per inch
    (void)Graphics_startRecording(*me);
    Graphics_line(*me, 0.0, 0.0, 1.0, 1.0);
    Graphics_clearWs(*me);  // only the recording goes: paper cannot be wiped
    EXPECT_TRUE(me->record.empty());
    Graphics_nextPage(*me);
    EXPECT_EQ(pages, 1);
}

TEST(GraphicsScreen, ARunIsMeasuredAsItIsDrawnAndKeepsEveryCharacter) {
    auto me = screenOf100by100();
    // Kerned pairs and a letter with a diaeresis, in one run: the widths add up to the run drawn in one piece.
    const char *text = "AVAWAY To K\xC3\xB6ln";
    // Size 10 is given here by hand, so the comparison also depends on a new instance starting at
    // that size.
    const Canvas_Font font = me->fontOf({.first = 'A', .size = 10});
    EXPECT_NEAR(Graphics_textWidth(*me, text), me->canvas->textWidth(text, font), 1e-9);
    // The mark of a symbol code and a typed combining mark are drawn on their letters, in the letters' run.
    std::vector<Graphics_Char> chars;
    // The text is a letter with a symbol code for a tilde, then a letter with the UTF-8 bytes CC
    // 88 of the combining diaeresis, so four characters are expected.
    for (const Graphics_Char &k : Graphics_parseText(*me, "a\\~^e\xCC\x88"))
        if (k.first != '\0')
            chars.push_back(k);
    me->v_sizeCharacters(chars);
    // An assertion and not an expectation, because the lines below index up to the last of the
    // four.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[1].code, U'\u0303');
    // Sharing the letter's font is what lets the mark be drawn in the same run as its letter.
    EXPECT_EQ(chars[1].font, chars[0].font);
    EXPECT_EQ(chars[1].width, 0.0);
    EXPECT_EQ(chars[3].width, 0.0);
    auto drawn = [&](const char *t) {
        // Each text starts on a white canvas, so two results differ only by the text itself.
        Graphics_clearWs(*me);
        Graphics_text(*me, 10, 50, t);
        return pixels(*me->canvas);
    };
    EXPECT_NE(drawn("K\xC3\xB6ln"), drawn("Koln"));
    EXPECT_NE(drawn("a\\~^"), drawn("a"));
    // F6 can't begin a UTF-8 sequence, so this text has to be taken as one byte per character.
    EXPECT_NE(drawn("K\xF6ln"), drawn("Koln")) << "Latin-1";
}
