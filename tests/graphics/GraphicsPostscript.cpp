/*
 * Writes pictures to EPS files in a temporary folder and checks the text of the result, in most
 * tests by searching for exact fragments. A test creates the file, draws through the public
 * functions or straight through the device methods, and closes it; the text can be read just after
 * closing, because that is what puts the file in place. One shared routine draws a broad mixture
 * of shapes for the tests on rendering, replaying and a failing disk. Several tests also hand the
 * file to Ghostscript, so that program must be installed for them to pass.
 */
#include "graphics/GraphicsPostscript.h"

#include "graphics/Play.h"
#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/TextAttributes.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/text/Longchar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>

namespace {

/// Draws one of every kind of stroke, area and attribute in a picture of 1..7 by 1..11 inches.
void drawEverything(Graphics &g) {
    Graphics_setViewport(g, 1.0, 7.0, 1.0, 11.0);
    Graphics_setWindow(g, 0.0, 100.0, 0.0, 100.0);
    Graphics_setLineWidth(g, 2.0);
    Graphics_setLineType(g, Graphics_DASHED);
    Graphics_line(g, 0, 0, 100, 100);
    Graphics_setLineType(g, Graphics_DOTTED);
    Graphics_setLineWidth(g, 1.0);
    Graphics_rectangle(g, 10, 90, 10, 90);
    Graphics_setLineType(g, Graphics_DRAWN);
    Graphics_setColour(g, Graphics_RED);
    Graphics_paintRectangle(g, 20, 30, 20, 30);
    Graphics_setGrey(g, 0.5);
    Graphics_paintCircle(g, 50, 50, 5);
    Graphics_setColour(g, Graphics_BLUE);
    Graphics_circle(g, 50, 50, 10);
    Graphics_circleMm(g, 50, 50, 3);
    Graphics_paintCircleMm(g, 60, 50, 3);
    Graphics_ellipse(g, 10, 40, 60, 70);
    Graphics_paintEllipse(g, 60, 90, 60, 70);
    // Left and right coincide at x = 10, so this ellipse has no width.
    Graphics_ellipse(g, 10, 10, 60, 70);  // nothing in PostScript
    Graphics_arc(g, 50, 50, 20, 0, 90);
    Graphics_arc2(g, 50, 50, 22, 90, 180);
    Graphics_arcArrow(g, 50, 50, 25, 180, 270, true, true);
    Graphics_arrow(g, 10, 95, 90, 95);
    Graphics_roundedRectangle(g, 5, 95, 5, 95, 3.0);
    Graphics_paintRoundedRectangle(g, 70, 80, 20, 30, 1.0);
    Graphics_rectangleMm(g, 50, 80, 10, 5);
    Graphics_paintRectangleMm(g, 50, 85, 10, 5);
    Graphics_insetRectangle(g, 0, 100, 0, 100);
    Graphics_button(g, 80, 90, 80, 90);
    Graphics_setColour(g, Graphics_GREEN);
    std::vector<float> x(300), y(300);
    for (size_t i = 0; i < x.size(); i++) {
        // The 300 points run from x = 0 to about 99.7, so the curve nearly fills the window's
        // width.
        x[i] = static_cast<float>(i) / 3.0f;
        y[i] = 50.0f + 20.0f * std::sin(i / 10.0f);
    }
    Graphics_polyline(g, x, y);
    const float px[] = {10, 20, 15}, py[] = {40, 40, 50};
    Graphics_fillArea(g, px, py);
    std::vector<float> samples(5000);
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = 50.0f + 60.0f * std::sin(i / 100.0f);  // beyond the window now and then: clipped
    Graphics_function(g, samples, 0, 4999, 100.0, 0.0);
    Graphics_highlight(g, 0, 10, 0, 10);
    Graphics_unhighlight(g, 0, 10, 0, 10);
    Graphics_highlight2(g, 0, 10, 0, 10, 2, 8, 2, 8);
    Graphics_unhighlight2(g, 0, 10, 0, 10, 2, 8, 2, 8);
    // The xor pair has nothing drawn between, so it tests just the switching; the colour is set
    // anew after it.
    Graphics_xorOn(g, Graphics_RED);
    Graphics_xorOff(g);
    Graphics_setColour(g, Graphics_BLACK);
}

// The creation date holds the time of day, so two files written in different seconds would differ
// in that line alone. The pattern takes the line's newline too, leaving no empty line behind.
std::string withoutDate(std::string eps) {
    return std::regex_replace(eps, std::regex("%%CreationDate: [^\n]*\n"), "");
}

// Runs the interpreter in batch mode at a low resolution and asks for two things: exit status 0
// and a log without the word "Error". Output and error streams both go to gs.log, which stays in
// the folder so that a failing test can print it. If gs can't be started, the shell's nonzero
// status makes this false.
bool ghostscriptRendersCleanly(const TemporaryFolder &folder, const std::string &eps) {
    const std::string command =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r36 -sOutputFile=" + folder / "x.png" + " " + folder / eps +
        " >" + folder / "gs.log" + " 2>&1";
    const int status = std::system(command.c_str());
    return status == 0 && readFile(folder / "gs.log").find("Error") == std::string::npos;
}

}  // namespace

TEST(GraphicsPostscript, HeaderBoundingBoxAndPage) {
    TemporaryFolder folder;
    auto me = GraphicsPostscript_createEpsFile({folder / "a.eps"}, 600, 0, 1.0, 4.0, 6.0, 9.0, false, false);
    ASSERT_TRUE(me);
    EXPECT_FALSE(std::filesystem::exists(folder / "a.eps"));  // nothing is in place before closing
    ASSERT_TRUE(GraphicsPostscript_close(*me));
    const std::string eps = readFile(folder / "a.eps");
    // Inches become points at 72 each, and y is lowered by one inch: x is 1 * 72 = 72 to 4 * 72 =
    // 288, y is 6 * 72 - 72 = 360 to 9 * 72 - 72 = 576.
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 72 360 288 576\n", 0), 0u);
    EXPECT_NE(eps.find("106 46 { dup mul"), std::string::npos);
    // The scale is 72 / 600 = 0.12, so coordinates can be written as whole device units. A line
    // width counts in the units in force at the stroke, so 3.125 comes out as 0.375 point.
    EXPECT_NE(eps.find("3.125 setlinewidth 2 setlinejoin\n0.12 dup scale\n"), std::string::npos);
    EXPECT_NE(eps.find("/quoteright \n\t/parenleft"), std::string::npos);
    EXPECT_NE(eps.find("/underscore /quoteleft /a "), std::string::npos) << "96 is quoteleft";
    EXPECT_TRUE(eps.ends_with("showpage % redefined by encapsulating program\n%%EOF\n"));
}

TEST(GraphicsPostscript, TheEncodingAgreesWithTheSymbolTable) {
    // Compares names in both directions of use: the symbol table's PostScript name must be the one
    // that the font encoding puts at the same code. Codes below 128 are passed over here, which is
    // why 39 is checked by itself below.
    for (const Longchar_Info &info : Longchar_getTable())
        if (info.alphabet == Longchar_Alphabet::LATIN && info.psEncoding >= 128) {
            EXPECT_STREQ(GraphicsPostscript_glyphName(info.psEncoding), info.psName) << info.psEncoding;
        }
    EXPECT_STREQ(GraphicsPostscript_glyphName(39), "/quoteright");
    EXPECT_STREQ(GraphicsPostscript_glyphName(202), "/.notdef");
    EXPECT_STREQ(GraphicsPostscript_glyphName(240), "/apple");
}

TEST(GraphicsPostscript, StrokesWriteTheirProcedures) {
    TemporaryFolder folder;
    auto me = GraphicsPostscript_createEpsFile({folder / "s.eps"}, 600, 0, 0.0, 7.5, 1.0, 12.0, false, false);
    ASSERT_TRUE(me);
    std::vector<Graphics_DevicePoint> line(25);
    // The x step is 1 throughout, while y goes 200, 201, 200 and so on. That regular step is what
    // allows the compact form checked below.
    for (int i = 0; i < 25; i++)
        line[i] = {100 + i, 200 + (i % 2)};
    me->v_polyline(line);
    std::vector<Graphics_DevicePoint> steep(2501);
    // Here x advances by 2, so the compact form for unit steps doesn't apply, and 2500 segments
    // make the path long enough to be broken up.
    for (int i = 0; i < 2501; i++)
        steep[i] = {2 * i, i % 3};
    me->v_polyline(steep);
    me->lineType = Graphics_DASHED;
    me->v_rectangle(0, 10, 0, 10);
    Graphics_setColour(*me, Graphics_RED);
    Graphics_setGrey(*me, 1.2);
    ASSERT_TRUE(GraphicsPostscript_close(*me));
    const std::string eps = readFile(folder / "s.eps");
    // With unit x steps only the y differences are written, ten to a group. They stand in reverse
    // because F takes them from a stack: the last number, 1, is the first step, from 200 to 201.
    EXPECT_NE(eps.find("N 100 200 moveto\n-1 1 -1 1 -1 1 -1 1 -1 1 F\n"), std::string::npos);
    // The breaks within the path read "stroke moveto", so "stroke" followed by a newline is found
    // first at the path's real end.
    const size_t first = eps.find("N 0 0 moveto\n"), end = eps.find("stroke\n", eps.find("N 0 0 moveto"));
    std::string steepPath = eps.substr(first, end - first);
    size_t breaks = 0;
    for (size_t p = 0; (p = steepPath.find("currentpoint stroke moveto", p)) != std::string::npos; p++)
        breaks++;
    // Two breaks cut the path into three strokes, each new one starting at the current point so
    // that the line stays joined.
    EXPECT_EQ(breaks, 2u);
    EXPECT_NE(eps.find("[24 15] 0 setdash\nN 0 0 M 10 0 lineto"), std::string::npos);
    EXPECT_NE(eps.find("0.864914 0.0342102 0.0259094 setrgbcolor\n"), std::string::npos);
    // A grey of 1.2 is limited to 1, which is white.
    EXPECT_NE(eps.find("1 setgray\n"), std::string::npos);
}

TEST(GraphicsPostscript, TextRunsDefineFontsOncePerPageAndEscapeBytes) {
    TemporaryFolder folder;
    auto me = GraphicsPostscript_createEpsFile({folder / "t.eps"}, 72, 0, 0.0, 7.5, 1.0, 12.0, false, false);
    ASSERT_TRUE(me);
    // Sizing has to come before drawing, since it fills in the code and font of the characters
    // that the run is then written from.
    auto run = [&](std::string_view text, int style, int points) {
        me->fontSize = points;
        std::vector<Graphics_Char> chars;
        for (char c : text)
            chars.push_back({.first = c, .style = style});
        me->v_sizeCharacters(chars);
        me->v_textRun(100, 100, chars, 0.0);
    };
    // Parentheses delimit a PostScript string and so need a backslash. Byte E9 is written in
    // octal: 3 * 64 + 5 * 8 + 1 = 233. The apostrophe passes unchanged.
    run("it's (ok)\xE9", 0, 10);
    run("again", 0, 10);
    run("bigger", 0, 12);
    me->fontSize = 10;
    std::vector<Graphics_Char> symbol = {{.first = 'a', .second = 'l', .style = Graphics_ITALIC_BIT}};
    me->v_sizeCharacters(symbol);
    // The symbol code "al" becomes 97, the place of alpha in the Symbol font, which is also the
    // code of the letter a; the font tells the two apart.
    EXPECT_EQ(symbol[0].code, 97u);
    EXPECT_EQ(symbol[0].font, Graphics_SYMBOL);
    me->v_textRun(10, 10, symbol, 0.0);
    me->textRotation = 90.0f;  // a turned italic symbol leans along its turned baseline
    me->v_textRun(20, 20, symbol, 0.0);
    me->textRotation = 0.0f;
    ASSERT_TRUE(GraphicsPostscript_close(*me));
    const std::string eps = readFile(folder / "t.eps");
    // The font is defined at its first use, with ArialMT standing in where Helvetica is absent.
    // The second run has the same font and size and so writes no font line; the third changes the
    // size and writes just a new selection.
    EXPECT_NE(eps.find("/Helvetica /Font resourcestatus\n{ pop pop /Helvetica /Helvetica-Lirbo LirboEncode }\n"
                       "{ /ArialMT /Helvetica-Lirbo LirboEncode }\nifelse\n/Helvetica-Lirbo 10 selectfont\n"
                       "100 100 M (it's \\(ok\\)\\351) show\n100 100 M (again) show\n"
                       "/Helvetica-Lirbo 12 selectfont\n100 100 M (bigger) show\n"),
              std::string::npos)
        << eps;
    // The italic is made by slanting: the matrix adds a quarter of the height to x, so a point 8
    // units up moves 2 to the right. The gsave and grestore keep the slant from reaching later
    // text.
    EXPECT_NE(eps.find("/Symbol 10 selectfont\n10 10 M gsave currentpoint translate [1 0 0.25 1 0 0] concat 0 0 M\n"
                       "(a) show\ngrestore\n"),
              std::string::npos);
    // The rotation is written before the slant, so the slant works in the turned axes.
    EXPECT_NE(eps.find("20 20 M gsave currentpoint translate 90 rotate 0 0 M\n[1 0 0.25 1 0 0] concat 0 0 M\n"
                       "(a) show\ngrestore\n"),
              std::string::npos);
    EXPECT_TRUE(std::regex_search(eps, std::regex("\n%%CreationDate: [A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] "
                                                  "[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n")));
    EXPECT_TRUE(ghostscriptRendersCleanly(folder, "t.eps")) << readFile(folder / "gs.log");
}

TEST(GraphicsPostscript, EveryOperationRendersInGhostscript) {
    TemporaryFolder folder;
    auto me = GraphicsPostscript_createEpsFile({folder / "all.eps"}, 600, 0, 1.0, 7.0, 1.0, 11.0, false, false);
    ASSERT_TRUE(me);
    drawEverything(*me);
    ASSERT_TRUE(GraphicsPostscript_close(*me));
    EXPECT_TRUE(ghostscriptRendersCleanly(folder, "all.eps")) << readFile(folder / "gs.log");
}

TEST(GraphicsPostscript, AnArcWithAnUndefinedAngleIsLeftOutAndTheRestRenders) {
    TemporaryFolder folder;
    auto me = GraphicsPostscript_createEpsFile({folder / "arcs.eps"}, 600, 0, 1.0, 7.0, 1.0, 11.0, false, false);
    ASSERT_TRUE(me);
    Graphics_setWindow(*me, 0.0, 1.0, 0.0, 1.0);
    for (double undefined : {NAN, INFINITY, -INFINITY}) {
        Graphics_arc(*me, 0.5, 0.5, 0.25, undefined, 90.0);
        Graphics_arc(*me, 0.5, 0.5, 0.25, 0.0, undefined);
        // Nor an arrowhead that has no direction.
        for (bool atStart : {false, true})
            Graphics_arcArrow(*me, 0.5, 0.5, 0.25, undefined, undefined, atStart, !atStart);
    }
    Graphics_arc(*me, 0.5, 0.5, 0.25, 90.0, 0.0);
    // Angles beyond any printed real are brought back into one turn, with the same span; so are their arrowheads.
    Graphics_arc(*me, 0.5, 0.5, 0.25, 1e300, 0.0);
    // This is beyond the range of a single-precision real, about 3.4e38, though a double holds it
    // easily.
    Graphics_arc(*me, 0.5, 0.5, 0.25, 0.0, -1e39);
    Graphics_arcArrow(*me, 0.5, 0.5, 0.25, -1e300, 1e300, true, true);
    ASSERT_TRUE(GraphicsPostscript_close(*me));
    const std::string eps = readFile(folder / "arcs.eps");
    long arcs = 0;
    for (size_t at = eps.find(" arc stroke\n"); at != std::string::npos; at = eps.find(" arc stroke\n", at + 1))
        arcs++;
    // The four are the three plain arcs after the loop and the one that belongs to the arc with
    // arrowheads. The loop's twelve calls must add none.
    EXPECT_EQ(arcs, 4) << "only the defined arcs";
    EXPECT_NE(eps.find(" 90.000000 0.000000 arc stroke"), std::string::npos);
    for (const char *notANumber : {" inf", "-inf", " nan", "-nan"})
        EXPECT_EQ(eps.find(notANumber), std::string::npos) << notANumber;
    // 1e300 written out in full has more than ten zeros in a row after its first digit, so an
    // angle that wasn't reduced would show up here.
    EXPECT_EQ(eps.find("0000000000"), std::string::npos) << "a number of more digits than an angle has";
    EXPECT_TRUE(ghostscriptRendersCleanly(folder, "arcs.eps")) << readFile(folder / "gs.log");
}

TEST(GraphicsPostscript, SavedRereadReplayedRecordingGivesTheSamePostScript) {
    TemporaryFolder folder;
    auto picture = Graphics_create(600);
    Graphics_startRecording(*picture);
    drawEverything(*picture);
    auto direct = GraphicsPostscript_createEpsFile({folder / "direct.eps"}, 600, 0, 1.0, 7.0, 1.0, 11.0, false, false);
    ASSERT_TRUE(direct);
    // This file too is played from the recording, the one still in memory; the comparison is
    // therefore between a recording before and after its trip through a file.
    Graphics_play(*picture, *direct);
    ASSERT_TRUE(GraphicsPostscript_close(*direct));

    FILE *stream = std::fopen((folder / "picture").c_str(), "wb");
    ASSERT_TRUE(Graphics_writeRecordings(*picture, stream));
    // Closing flushes the stream; without it the reading below could meet an incomplete file.
    std::fclose(stream);
    auto reread = Graphics_create(600);
    stream = std::fopen((folder / "picture").c_str(), "rb");
    ASSERT_TRUE(Graphics_readRecordings(*reread, stream));
    std::fclose(stream);
    auto replayed =
        GraphicsPostscript_createEpsFile({folder / "replayed.eps"}, 600, 0, 1.0, 7.0, 1.0, 11.0, false, false);
    ASSERT_TRUE(replayed);
    Graphics_play(*reread, *replayed);
    ASSERT_TRUE(GraphicsPostscript_close(*replayed));
    const std::string a = withoutDate(readFile(folder / "direct.eps")),
                      b = withoutDate(readFile(folder / "replayed.eps"));
    // Two files that are both nearly empty would also be equal, so the size is checked first.
    EXPECT_GT(a.size(), 10000u);
    EXPECT_EQ(a, b);
}

TEST(GraphicsPostscript, FailuresToOpenAndToWriteAreReported) {
    TemporaryFolder folder;
    EXPECT_FALSE(GraphicsPostscript_createEpsFile({folder / "no/such/folder/x.eps"}, 600, 0, 0, 1, 1, 2, false, false));
    EXPECT_TRUE(Melder_hasError());
    // The error is cleared so that the check at the end can't be satisfied by this first failure.
    Melder_clearError();
    writeFile(folder / "old.eps", "old");
    {
        // The limit lasts until the end of this block, so the drawing and the closing both fall
        // under it. The full drawing takes more than 10000 bytes in the replay test, well over
        // 2000.
        DiskFullAfter limit(2000);
        auto me = GraphicsPostscript_createEpsFile({folder / "old.eps"}, 600, 0, 0, 1, 1, 2, false, false);
        ASSERT_TRUE(me);
        drawEverything(*me);
        EXPECT_FALSE(GraphicsPostscript_close(*me));
    }
    EXPECT_TRUE(Melder_hasError());
    Melder_clearError();
    // A failed close must leave the earlier file as it was, so the new text can't have been
    // written over it on the way.
    EXPECT_EQ(readFile(folder / "old.eps"), "old");
}
