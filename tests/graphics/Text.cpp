/*
 * Checks text drawing from the parsing of mark-up up to finished PostScript files that Ghostscript
 * must accept. The parsing tests turn the parsed characters into a compact notation, so that a
 * whole string can be compared with one literal. The measuring tests make world and device units
 * equal, draw, and then read the pen position that the drawing leaves in the graphics object. The
 * file tests draw into a temporary folder, close the graphics to complete the file, and only then
 * search its text. Links come from a list outside the graphics object, which describes the text
 * parsed last.
 */
#include "graphics/Text.h"

#include "graphics/GraphicsPostscript.h"
#include "graphics/Play.h"
#include "graphics/Recording.h"
#include "graphics/TextAttributes.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

/// Each drawn character as its code, followed by i (italic), b (bold), c (Courier), ^ (raised), _ (lowered),
/// s (small), L (link); a tab as |.
std::string describe(const Graphics &me, std::string_view text) {
    std::string out;
    for (const Graphics_Char &c : Graphics_parseText(me, text)) {
        // An entry without a first character is not printed; of these only a tab leaves a mark, so
        // "a\tb" becomes a|b.
        if (c.first == '\0') {
            if (c.second == '\t')
                out += '|';
            continue;
        }
        // This blank separates entries. A blank in the text itself follows as a second one, with
        // its style letters behind it. After a tab mark there is no separator.
        if (!out.empty() && out.back() != '|')
            out += ' ';
        out += c.first;
        // A two-character code such as e- or FI is printed whole; a blank in second place only
        // fills up a one-character code.
        if (c.second != ' ')
            out += c.second;
        if (c.style & Graphics_ITALIC_BIT)
            out += 'i';
        if (c.style & Graphics_BOLD_BIT)
            out += 'b';
        if (c.font == Graphics_COURIER)
            out += 'c';
        if (c.baseline > 0)
            out += '^';
        if (c.baseline < 0)
            out += '_';
        // A raised or lowered character gets no s, whatever its size, so the 2 in H_2O reads 2_.
        if (c.size == 80 && c.baseline == 0)
            out += 's';
        if (c.link)
            out += 'L';
    }
    return out;
}

}  // namespace

TEST(Text, MarkUp) {
    auto me = Graphics_create(72);
    const struct {
        const char *text, *expected;
    } plain[] = {
        {"H_2O", "H 2_ O"},
        {"x^^2n^", "x 2^ n^"},
        {"%%this is% not", "ti hi ii si  i ii si   n o t"},
        {"#b", "bb"},
        {"\\s{abc}d", "as bs cs d"},
        {"\\e-x", "e- x"},
        {"a\\", "a \\"},
        {"\\e", "\\ e"},
        {"\"word\"", "\"l w o r d \"r"},
        {"fi", "f i"},
        {"a/b", "a /c b"},
        {"a\tb", "a|b"},
        {"\\x{y}", "y"},
        {"caf\xC3\xA9", "c a f e'"},
        {"caf\xE9", "c a f e'"},
    };
    for (const auto &c : plain)
        EXPECT_EQ(describe(*me, c.text), c.expected) << c.text;

    // The first table must be done before this, since the flags change what the same signs mean:
    // a_b now keeps its underscore, while H_2O above lowered its 2.
    me->dollarSignIsCode = true;
    me->atSignIsLink = true;
    const struct {
        const char *text, *expected;
    } code[] = {
        {"%word, more", "wi oi ri di ,   m o r e"},
        {"a_b", "a _ b"},
        {"$code x", "cc oc dc ec   x"},
        {"@@Intro|the intro@!", "tbL hbL ebL  bL ibL nbL tbL rbL obL !"},
        {"@Intro.", "IbL nbL tbL rbL obL ."},
    };
    for (const auto &c : code)
        EXPECT_EQ(describe(*me, c.text), c.expected) << c.text;
    // The returned characters are dropped; the call is made for the links it leaves behind. The
    // table above has parsed links too, so a count of 2 also shows that the list was started anew.
    Graphics_parseText(*me, "see @@Intro|the introduction@ and @Other.");
    ASSERT_EQ(Graphics_getLinks().size(), 2u);
    EXPECT_EQ(Graphics_getLinks()[0].name, "Intro");
    EXPECT_EQ(Graphics_getLinks()[1].name, "Other");

    auto ps = Thing_new<GraphicsPostscript>();  // no file: only parsing
    // The first table expects two characters, f i, from the same text. Here they join into one
    // character with the code FI, hence no blank in the result.
    ps->postScript = true;
    EXPECT_EQ(describe(*ps, "fi"), "FI");
}

TEST(Text, WidthsAlignmentAndItalicCorrection) {
    auto me = Graphics_create(72);  // world = device units here
    Graphics_setWindow(*me, 0, 32767, 0, 32767);
    me->fontSize = 10;
    // Helvetica: H 722, i 222 (thousandths); at 10 points a unit is 0.01 device units per thousandth
    EXPECT_NEAR(Graphics_textWidth(*me, "Hi"), (722 + 222) * 0.01, 1e-9);
    // H takes 7.22 and the correction at the end of the text is 1.0. With a full stop behind the
    // H, as in the next check, the correction is halved to 0.5 and the stop adds 2.78.
    EXPECT_NEAR(Graphics_textWidth(*me, "%H"), 7.22 + 1.0, 1e-9);  // the last character gets the whole correction
    EXPECT_NEAR(Graphics_textWidth(*me, "%H."), 7.22 + 0.5 + 2.78, 1e-9);
    // The width is 0.944 times 10 points, and 72 points are 25.4 mm, which gives about 3.33 mm.
    EXPECT_NEAR(Graphics_postScriptTextWidthMm(*me, "Hi", false), 0.944 * 10 * 25.4 / 72, 1e-9);
    Graphics_text(*me, 100, 100, "Hi");
    // After drawing, textX is where the text ended: 100 + 2 + 9.44 = 111.44.
    EXPECT_NEAR(me->textX, 100 + 2 + 9.44, 1e-4);  // left-aligned text starts two units to the right
    Graphics_setTextAlignment(*me, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::BASELINE);
    Graphics_text(*me, 100, 100, "");
    EXPECT_NEAR(me->textX, 100, 1e-4);  // an empty right-aligned text has no offset
}

TEST(Text, WrappingBreaksAtTheLastBlankBeforeTheLimit) {
    auto me = Graphics_create(72);
    Graphics_setWindow(*me, 0, 32767, 0, 32767);
    me->fontSize = 10;
    // "aaa bbb" is 36.14 units wide and fits; with " ccc" it would be 53.92, over 45, so the line
    // breaks before ccc. In the same way "ccc ddd" fills the second line and eee is left for the
    // third.
    Graphics_setWrapWidth(*me, 45);
    Graphics_setSecondIndent(*me, 5);
    // The word is 111.2 units wide, far over the limit, but offers no place to break, so textY
    // does not move down.
    Graphics_text(*me, 100, 500, "aaaaaaaaaaaaaaaaaaaa");  // no blank: one line
    EXPECT_NEAR(me->textY, 500, 1e-3);
    Graphics_text(*me, 100, 500, "aaa bbb ccc ddd eee");
    EXPECT_NEAR(me->textY, 500 - 2 * 12, 1e-3);  // three lines, 1.2 times the font size apart
    // The second indent of 5 holds for the third line too, not just for the second.
    EXPECT_NEAR(me->textX, 100 + 2 + 5 + Graphics_textWidth(*me, "eee"), 1e-3);
}

TEST(Text, TabsBeyondTheTableReuseTheLastStop) {
    auto me = Graphics_create(72);
    Graphics_setWindow(*me, 0, 32767, 0, 32767);
    std::string text;
    for (int i = 0; i < 30; i++)
        text += "x\t";
    Graphics_text(*me, 100, 100, text);
    // Drawing the tabbed segments must leave the alignment and the wrap width as the caller had
    // them.
    EXPECT_EQ(me->horizontalTextAlignment, Graphics_HorizontalAlignment::LEFT);
    EXPECT_EQ(me->wrapWidth, 0.0f);
}

TEST(Text, FormattedNumbersInExponentFormBecomePowersOfTen) {
    auto me = Graphics_create(72);
    Graphics_startRecording(*me);
    // Finds the start of the last recorded entry. An entry is an operation code, the number of its
    // arguments and then those arguments, so one with 5 arguments takes 7 places. The record must
    // hold at least one entry, and the last must be a text.
    auto lastText = [&] {
        const long n = static_cast<long>(me->record.size());
        long j = 0, last = 0;
        while (j < n) {
            last = j;
            j += static_cast<long>(me->record[j + 1]) + 2;
        }
        // The characters are stored inside the floats of the record. They are copied into a string
        // here, so the result does not depend on the record, which grows with the next drawing.
        return std::string(Graphics_recordedText(
            std::span<const float>(me->record).subspan(last + 2, static_cast<size_t>(me->record[last + 1]))));
    };
    // The number formats as 1e-05. A mantissa of 1 is dropped and the exponent loses its leading
    // zero.
    Graphics_textFormatted(*me, 0, 0, "{:.4g}", 0.00001);
    EXPECT_EQ(lastText(), "10^^-5");
    // Here 1.235e+07 keeps its mantissa, followed by a multiplication dot, and the exponent loses
    // its plus sign and its zero.
    Graphics_textFormatted(*me, 0, 0, "{:.4g}", 12345678.0);
    EXPECT_EQ(lastText(), "1.235\\.c10^^7");
    // The same number as in the first case, but a plain {:g} keeps the exponent form.
    Graphics_textFormatted(*me, 0, 0, "{:g}", 0.00001);
    EXPECT_EQ(lastText(), "1e-05");
}

TEST(Text, TextInEpsRendersAndReplaysTheSame) {
    TemporaryFolder folder;
    auto picture = Graphics_create(600);
    Graphics_startRecording(*picture);
    // One drawing for both ways into a file: straight into the first one, and by way of the
    // recording into the second. Any change made here therefore reaches both.
    auto draw = [](Graphics &g) {
        Graphics_setViewport(g, 1, 7, 1, 11);
        Graphics_setWindow(g, 0, 1, 0, 1);
        Graphics_setFontSize(g, 14);
        // off the device grid: the recording holds single precision, and a point on a unit boundary may
        // truncate to the unit below when replayed
        Graphics_text(g, 0.1037, 0.9123,
                      "It's %%italic%, ##bold#, H_2O, x^2, \\al\\be\\ga, \\sw\\~^, \"quoted\", caf\xC3\xA9");
        Graphics_setFont(g, Graphics_TIMES);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        Graphics_setTextRotation(g, 30);
        Graphics_text(g, 0.5, 0.5, "turned \\o/ text");
        // Rotation and wrap width stay in force until they are set again, so each is put back to 0
        // before the next text.
        Graphics_setTextRotation(g, 0);
        Graphics_setWrapWidth(g, 0.3);
        Graphics_text(g, 0.1, 0.3, "a long text that must wrap over several lines in this box");
        Graphics_setWrapWidth(g, 0);
        Graphics_textInRectangle(g, 0.6, 0.9, 0.1, 0.3, "a text broken into the lines of a rectangle");
    };
    draw(*picture);
    auto direct = GraphicsPostscript_createEpsFile({folder / "d.eps"}, 600, 0, 1, 7, 1, 11, false, false);
    ASSERT_TRUE(direct);
    draw(*direct);
    ASSERT_TRUE(GraphicsPostscript_close(*direct));
    auto replayed = GraphicsPostscript_createEpsFile({folder / "r.eps"}, 600, 0, 1, 7, 1, 11, false, false);
    ASSERT_TRUE(replayed);
    Graphics_play(*picture, *replayed);
    ASSERT_TRUE(GraphicsPostscript_close(*replayed));
    const std::string eps = readFile(folder / "d.eps");
    EXPECT_NE(eps.find("(It's ) show"), std::string::npos);
    EXPECT_NE(eps.find("/Symbol"), std::string::npos);
    // The é is drawn as the UTF-8 bytes C3 A9; in Mac Roman it is 8E, which a PostScript string
    // writes as the octal escape \216.
    EXPECT_NE(eps.find("caf\\216"), std::string::npos) << "in the Mac Roman of the encoding vector";
    // The slash of the folder binds more tightly than the plus, so each path is complete before it
    // is joined to the command. The output of gs goes to a log, because the check looks there as
    // well as at the exit status.
    const std::string command =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r36 -sOutputFile=" + folder / "t.png" + " " +
        folder / "d.eps" + " >" + folder / "gs.log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readFile(folder / "gs.log").find("Error"), std::string::npos) << readFile(folder / "gs.log");
    // textInRectangle is not recorded, so compare up to it
    const std::string r = readFile(folder / "r.eps");
    // Both offsets come from the direct file and are used on the replayed one too, so the headers
    // of the two must be equally long. The comparison stops 40 characters before the text in the
    // rectangle.
    const size_t start = eps.find("%%EndSetup"), end = eps.find("(a text");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(r.substr(start, end - start - 40), eps.substr(start, end - start - 40));
}

TEST(Text, PhoneticSymbolsEmbedTheirFontOncePerPage) {
    TemporaryFolder folder;
    auto me = GraphicsPostscript_createEpsFile({folder / "ipa.eps"}, 600, 0, 1, 7, 1, 11, true, false);
    ASSERT_TRUE(me);
    Graphics_setFontSize(*me, 24);
    Graphics_text(*me, 0.2, 0.5, "\\sw\\~^ \\ng\\0^ and \\ae");
    // A second text with another phonetic symbol, so that a font program written per text would
    // show up twice.
    Graphics_text(*me, 0.2, 0.3, "\\sh again");
    ASSERT_TRUE(GraphicsPostscript_close(*me));
    const std::string eps = readFile(folder / "ipa.eps");
    const size_t program = eps.find("/FontName /TeX-xipa10-Lirbo-Regular def");
    ASSERT_NE(program, std::string::npos) << "the font program is made at build time";
    EXPECT_EQ(eps.find("/FontName /TeX-xipa10-Lirbo-Regular def", program + 1), std::string::npos);
    EXPECT_NE(eps.find("dup 171 /schwa put"), std::string::npos);
    // PostScript is carried out in order, so the program has to come before the first use of the
    // font. Its size there is 24 points at 600 units per 72 points, which is 200.
    EXPECT_LT(program, eps.find("/TeX-xipa10-Lirbo-Regular 200 selectfont"));
    const std::string command =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r36 -sOutputFile=" + folder / "t.png" + " " +
        folder / "ipa.eps" + " >" + folder / "gs.log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Stricter than a search for "Error": with -q nothing may be reported at all.
    EXPECT_EQ(readFile(folder / "gs.log"), "");
}

TEST(Text, FontsAreDefinedAgainOnEveryPage) {
    TemporaryFolder folder;
    auto me = GraphicsPostscript_createEpsFile({folder / "pages.eps"}, 600, 0, 1, 7, 1, 11, false, false);
    ASSERT_TRUE(me);
    Graphics_text(*me, 0.2, 0.5, "one");
    Graphics_text(*me, 0.2, 0.4, "two");
    Graphics_nextPage(*me);
    Graphics_text(*me, 0.2, 0.5, "three");
    ASSERT_TRUE(GraphicsPostscript_close(*me));
    const std::string eps = readFile(folder / "pages.eps");
    auto count = [&](const std::string &what) {
        size_t n = 0;
        for (size_t p = 0; (p = eps.find(what, p)) != std::string::npos; p++)
            n++;
        return n;
    };
    // Two pages, two definitions, although the first page has two texts. The second text there
    // also finds its font still selected, so selectfont occurs twice for three texts.
    EXPECT_EQ(count("/Helvetica-Lirbo LirboEncode }\nifelse\n"), 2u);
    EXPECT_EQ(count("selectfont"), 2u);
    EXPECT_EQ(count("showpage"), 2u);
}

namespace {

/// Keeps the device point of every run.
struct RunPoints : Graphics {
    std::vector<Graphics_DevicePoint> points;
    // Takes the place of drawing, so the test sees the whole device units that a run is given.
    void v_textRun(int x, int y, std::span<const Graphics_Char>, double) override { points.push_back({x, y}); }
};

}  // namespace

TEST(Text, SegmentsStartAtTheDeviceUnitOfTheirPoint) {
    RunPoints me;
    Graphics_setWindow(me, 0, 32767, 0, 32767);  // world = device units
    Graphics_setTextAlignment(me, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BASELINE);
    Graphics_text(me, 100.9, 50.9, "H");  // H is 7.22 units wide at 10 points
    ASSERT_EQ(me.points.size(), 1u);
    // 100 - 3.61 = 96.39 ends up as 96, while 100.9 - 3.61 = 97.29 would have given 97.
    EXPECT_EQ(me.points[0].x, 96);  // trunc(100.9) - 3.61, not trunc(100.9 - 3.61)
    EXPECT_EQ(me.points[0].y, 50);
}

TEST(Text, LinksAfterATabGetTheirOwnRectangles) {
    auto me = Graphics_create(72);
    Graphics_setWindow(*me, 0, 32767, 0, 32767);
    Graphics_setAtSignIsLink(*me, true);
    // The tab ends the first link, so its name is "one" without anything of the second segment.
    Graphics_text(*me, 100, 100, "@one\t@two");
    const auto links = Graphics_getLinks();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].name, "one");
    EXPECT_NEAR(links[0].x1, 102, 1e-9);
    EXPECT_GT(links[0].x2, links[0].x1);
    EXPECT_EQ(links[1].name, "two");
    EXPECT_NEAR(links[0].x2 - links[0].x1, Graphics_textWidth(*me, "##one"), 1e-3);  // links are bold
    EXPECT_GT(links[1].x1, 0.0);  // the second segment is centred on the first stop
    EXPECT_NEAR(links[1].x2 - links[1].x1, Graphics_textWidth(*me, "##two"), 1e-3);
}
