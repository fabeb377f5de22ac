/*
 * Tests the way of manual pages through files: reading text files into a store, following their
 * links to further files, and writing the store out as HTML. Reading starts from one file and
 * pulls in the files that its links name, from the same folder. A failed read gives null with its
 * reasons on the error stack, whereas a missing script or sound file gives a mere warning. The
 * HTML tests build their stores in memory and compare the pages made from them, as text or as
 * files in a temporary folder.
 */
#include "manual/ManPages.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/Thing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

class ManFiles : public testing::Test {
protected:
    void SetUp() override {
        // The general reader returns data of whatever class it recognises, so the class of the
        // manual is made known before a file is read.
        Thing_recognizeClassesByName({&classManPages});
        Melder_clearError();
    }
    void TearDown() override { Melder_clearError(); }
    messages::Collected<messages::Warning> warnings;
    void write(const std::string &name, const std::string &text) { writeFile(folder / name, text); }
    // A null from a failed read passes through the cast, so tests can check the result directly.
    Owned<ManPages> read(const std::string &name) {
        return Thing_cast<ManPages>(Data_readFromFile(MelderFile{folder / name}));
    }
    TemporaryFolder folder;
    std::string info;
    // Comes after the string in the class, since it writes there until it is destroyed.
    Melder_divertInfo divert{info};
};

TEST_F(ManFiles, ReadsLinkedFilesOnceAndTheUpperCaseName) {
    // The link "second" leads to "Second.man" by the capital, and "Third page" to "Third_page.man"
    // by the underscore. The remark and the free text between the paragraphs are skipped.
    write("first.man", "ManPagesTextFile\n\"First\" \"hkvl\" 20040209 0\n"
                       "<intro> \"See @second, @@Third page@ and \"\"quotes\"\".\"\n"
                       "! a remark\n  some free text\n<normal> \"Over\n two lines.\"\n");
    // This file lacks the heading word that the third one has; a linked file is read either way.
    // Its link back to the first page does not read that file again, hence three pages in all.
    write("Second.man", "\"Second\" \"tsrn\" 0 1.5 <normal> \"Back to @@first@.\"");
    write("Third_page.man", "ManPagesTextFile \"Elsewhere\" \"x\" 0 0 <normal> \"Bye\"");
    Owned<ManPages> store = read("first.man");
    ASSERT_TRUE(store) << Melder_getError();
    EXPECT_TRUE(store->dynamic);
    EXPECT_FALSE(store->executable);
    ASSERT_EQ(store->numberOfPages(), 3);
    const ManPage &first = store->page(1);
    EXPECT_EQ(first.title, "First");
    EXPECT_EQ(first.date, 20040209);
    ASSERT_EQ(first.paragraphs.size(), 2u);
    EXPECT_EQ(first.paragraphs[0].type, ManPage_TYPE::intro);
    // A doubled quote inside a text stands for one quote; a line break inside a text is kept, as
    // the next paragraph shows.
    EXPECT_STREQ(first.paragraphs[0].text, "See @second, @@Third page@ and \"quotes\".");
    EXPECT_STREQ(first.paragraphs[1].text, "Over\n two lines.");
    EXPECT_EQ(store->page(2).recordingTime, 1.5);
    EXPECT_EQ(store->page(3).title, "Elsewhere");
    EXPECT_EQ(store->rootDirectory, folder.path());
    ManPages_grind(*store);
    // The file for "Third page" was found and read, but its title is "Elsewhere". Links are
    // matched to titles, so this one dangles.
    EXPECT_EQ(info, "Page \"First\" contains a dangling link to \"Third page\".");
}

TEST_F(ManFiles, GrowsBeyondFiveHundredParagraphs) {
    std::string text = "ManPagesTextFile \"Long\" \"\" 0 0\n";
    // Four times the 500 in the test's name, and the last text is checked so that growth has kept
    // the contents as well as the count.
    for (int i = 0; i < 2000; i++)
        text += "<list_item> \"item " + std::to_string(i) + "\"\n";
    write("long.man", text);
    Owned<ManPages> store = read("long.man");
    ASSERT_TRUE(store) << Melder_getError();
    ASSERT_EQ(store->page(1).paragraphs.size(), 2000u);
    EXPECT_STREQ(store->page(1).paragraphs[1999].text, "item 1999");
}

TEST_F(ManFiles, RefusesDamagedFilesWithTheirReasons) {
    // Each text breaks off or goes wrong at one place in the order title, author, date, recording
    // time, paragraphs. The last one is whole but links to a file that is not there, and the
    // message names it with the capital that was tried.
    struct Case {
        const char *text;
        const char *message;
    } cases[] = {
        {"ManPagesTextFile \"T\" \"a\" 0 0 <normal>", "Cannot find text."},
        {"ManPagesTextFile \"T\" \"a\" 0 0 <normal> 12", "Cannot find text."},
        {"ManPagesTextFile \"T\" \"a\" -5 0", "Cannot find date."},
        {"ManPagesTextFile \"T\" \"a\" 0", "Cannot find recording time."},
        {"ManPagesTextFile 3", "Cannot find page title."},
        {"ManPagesTextFile \"T\" \"a\" 0 0 <nonsense> \"x\"", "not read."},
        {"ManPagesTextFile \"T\" \"a\" 0 0 <normal> \"@missing\"", "Missing.man\"."},
    };
    for (const Case &c : cases) {
        write("bad.man", c.text);
        EXPECT_FALSE(read("bad.man")) << c.text;
        EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << c.text << "\n" << Melder_getError();
        // Messages pile up on the stack, so one case's reason would otherwise satisfy the next.
        Melder_clearError();
    }
    write("top.man", "ManPagesTextFile \"Top\" \"\" 0 0 <normal> \"@Sub\"");
    write("Sub.man", "\"Sub\" \"\" 0 0 <normal>");
    EXPECT_FALSE(read("top.man"));
    const std::string error = Melder_getError();
    // The reason found in the linked file comes first, then the name of that file.
    EXPECT_LT(error.find("Cannot find text."), error.find("Sub.man\"."));
    Melder_clearError();
    // The link is short enough for the limit of 300 on names in a text, but the file name made
    // from it is not short enough for a path.
    write("far.man", "ManPagesTextFile \"Far\" \"\" 0 0 <normal> \"@" + std::string(280, 'x') + "\"");
    EXPECT_FALSE(read("far.man"));
    EXPECT_NE(Melder_getError().find("longer than 260"), std::string::npos) << Melder_getError();
}

TEST_F(ManFiles, ScriptsMarkTheStoreAndMissingFilesOnlyWarn) {
    // In the file the quotes around the script's name are doubled, so the link reads "my
    // script.lirbo" in quotes, followed by the arguments 1 and 2. The quotes let the name contain
    // a space.
    write("s.man", "ManPagesTextFile \"S\" \"\" 0 0 <normal> \"@@\\SC\"\"my script.lirbo\"\" 1 2|run@ and "
                   "@@\\FIgone.wav|hear@\"");
    Owned<ManPages> store = read("s.man");
    ASSERT_TRUE(store) << Melder_getError();
    // The link to a script is enough to mark the store, even though the script is missing.
    EXPECT_TRUE(store->executable);
    ASSERT_EQ(warnings.texts.size(), 2u);
    EXPECT_NE(warnings.texts[0].find("Cannot find script \"" + folder / "my script.lirbo"), std::string::npos)
        << warnings.texts[0];
    EXPECT_NE(warnings.texts[1].find("Cannot find sound file \"" + folder / "gone.wav"), std::string::npos);
    // A script paragraph marks the store too, without any link.
    write("p.man", "ManPagesTextFile \"P\" \"\" 0 0 <script> \"Draw inner box\"");
    store = read("p.man");
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->executable);
}

// ---- HTML ----

TEST_F(ManFiles, HtmlEscapesAndNamesFilesAfterThePagesFound) {
    // Covers the mark-up in one page: single and double signs, symbols known and unknown,
    // neighbouring list items that share one list, a picture, and code. A single percent sign
    // styles one word and a single caret one character, while "a_b" stays as it is. Tab stops in
    // code lie 8 columns apart: "0.1" is followed by 5 spaces to column 8, then the one-column
    // symbol by 7 to column 16.
    static constexpr ManPage_Paragraph pageA[] = {
        {ManPage_TYPE::intro, "A <b> & @aliasing, @@Sound files|the files@, @@Nowhere@ and @@\\FIa&b.wav|hear@."},
        {ManPage_TYPE::list_item, "\\bu first"},
        {ManPage_TYPE::list_item, "\\bu second"},
        {ManPage_TYPE::normal, "%%italic run% and %word only, ^^sup^ x^2y, a_b, x__sub_, ##bold#, $code."},
        {ManPage_TYPE::picture, nullptr, 3, 2},
        {ManPage_TYPE::normal, "\\al \\ae \\O| \\eq \\sw \\dd \\zz"},
        {ManPage_TYPE::normal, "@@Time\\--F0 pairs@, @@Time\\--F0 pairs|%%listing\\--F0%@"},
        {ManPage_TYPE::code, "Time (s)\tF0"},
        {ManPage_TYPE::code1, "0.1\t\\mu\t80   ; in  dB"},
    };
    // Used for pages that the first page links to. They link back to it, but its list of links
    // leaves them out because its own text already leads there.
    static constexpr ManPage_Paragraph pageB[] = {{ManPage_TYPE::normal, "see @@A \"<x>\"@ for this:"}};
    // Used for "Other" and the page with the dash, to which the first page has no link; these two
    // make up its list.
    static constexpr ManPage_Paragraph pageC[] = {{ManPage_TYPE::normal, "Back to @@A \"<x>\"@"}};
    Owned<ManPages> store = ManPages_create();
    ManPages_addPage(*store, "A \"<x>\"", "a&b", 20040209, pageA);
    ManPages_addPage(*store, "Aliasing", "", 0, pageB);
    ManPages_addPage(*store, "Sound files", "", 0, pageB);
    ManPages_addPage(*store, "Other", "", 0, pageC);
    ManPages_addPage(*store, "Time\\--F0 pairs", "", 0, pageB);
    ManPages_addPage(*store, "Z\\--list", "", 0, pageC);
    const std::string html = ManPages_pageAsHtml(*store, ManPages_lookUp(*store, "A \"<x>\""));
    // Looked for as separate pieces, so the rest of the page may change freely. The link
    // "aliasing" gets the file name of the page found, "Aliasing", while "Nowhere", which has no
    // page, gets a name made from the link itself.
    for (const char *expected : {
             "<title>A &quot;&lt;x&gt;&quot;</title>",
             "A &lt;b&gt; &amp; <a href=\"Aliasing.html\">aliasing</a>, <a href=\"Sound_files.html\">the files</a>, "
             "<a href=\"Nowhere.html\">Nowhere</a> and <a href=\"a&amp;b.wav\">hear</a>.",
             "<ul>\n<li>\n&nbsp;first\n<li>\n&nbsp;second\n</ul>\n<p>\n",
             "<i>italic run</i> and <i>word</i> only, <sup>sup</sup> x<sup>2</sup>y, a_b, x<sub>sub</sub>, "
             "<b>bold</b>, <code>code</code>.",
             "[sorry, no pictures yet in the web version of this manual]",
             "&#945; &#230; &Oslash; &lt;=&gt; &#601; &#8706; \\zz",  // no pictures of symbols: the characters
             "<a href=\"Time_--F0_pairs.html\">Time&#150;F0 pairs</a>, "
             "<a href=\"Time_--F0_pairs.html\"><i>listing&#150;F0</i></a>",
             "<h3>Links to this page</h3>\n<ul>\n<li><a href=\"Other.html\">Other</a>\n"
             "<li><a href=\"Z_--list.html\">Z&#8211;list</a>\n</ul>",
             // code keeps its columns, as in the window
             "<code>\nTime (s)&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;F0<br></code>",
             "0.1&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&#181;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
             "80 &nbsp;&nbsp;; in &nbsp;dB<br>",
             "&copy; a&amp;b, February 9, 2004</p>",
         })
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;
    // The space, quotes and angle brackets become one underscore each. An empty title still gives
    // a name, and a long one is cut to 55 characters before the extension.
    EXPECT_EQ(ManPages_htmlFileName("A \"<x>\""), "A___x__.html");
    EXPECT_EQ(ManPages_htmlFileName(""), "_.html");
    EXPECT_EQ(ManPages_htmlFileName(std::string(70, 'z')), std::string(55, 'z') + ".html");
    // The dash in a page's own title is written as character 8211, in the head and in the heading
    // alike, while links in running text above use 150.
    const std::string time = ManPages_pageAsHtml(*store, ManPages_lookUp(*store, "Time\\--F0 pairs"));
    EXPECT_NE(time.find("<title>Time&#8211;F0 pairs</title>"), std::string::npos) << time;
    EXPECT_NE(time.find("<b>\nTime&#8211;F0 pairs\n</b>"), std::string::npos) << time;
    const std::string b = ManPages_pageAsHtml(*store, ManPages_lookUp(*store, "Aliasing"));
    EXPECT_EQ(b.find("Links to this page"), std::string::npos) << "the last paragraph ends with a colon";
}

TEST_F(ManFiles, ExportWritesEveryPageOnceAndEveryHrefNamesAFile) {
    std::vector<std::vector<ManPage_Paragraph>> texts;
    Owned<ManPages> store = ManPages_create();
    const char *pages[][2] = {{"Intro", "Start at @@Sound: To Pitch...@ or @pitch."},
                              {"Sound: To Pitch...", "Makes a @Pitch from a sound; see @Intro."},
                              {"Pitch", "A contour; big: "
                                        "x"}};
    texts.reserve(3);
    for (const auto &page : pages) {
        texts.push_back({{ManPage_TYPE::normal, page[1]}});
        ManPages_addPage(*store, page[0], "hkvl", 0, texts.back());
    }
    // This fourth array goes beyond the room reserved and may move the outer vector, but moving an
    // inner vector keeps its elements where they are, so the paragraphs already handed over stay
    // in place.
    texts.push_back({});
    // Far longer than an ordinary page, to show that the whole text reaches the file. The
    // paragraph points into this string, which must therefore outlive the export.
    std::string huge(300000, 'y');
    texts.back().push_back({ManPage_TYPE::normal, huge.c_str()});
    ManPages_addPage(*store, "Huge", "", 0, texts.back());
    // Nothing has been looked up yet, so the export has to prepare the links itself.
    EXPECT_FALSE(store->ground);
    ASSERT_TRUE(ManPages_writeAllToHtmlDir(*store, MelderDir{folder.path()})) << Melder_getError();
    EXPECT_EQ(folder.contents(), "Huge.html Intro.html Pitch.html Sound__To_Pitch___.html");
    EXPECT_GT(readFile(folder / "Huge.html").size(), 300000u);
    std::set<std::string> hrefs;
    for (const char *name : {"Intro.html", "Pitch.html", "Sound__To_Pitch___.html"}) {
        // The matches refer to the text and the expression, so both are named variables that
        // outlast the loop.
        const std::string html = readFile(folder / name);
        const std::regex href("href=\"([^\"]*)\"");
        for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it)
            hrefs.insert((*it)[1]);
    }
    ASSERT_FALSE(hrefs.empty());
    // "@pitch" is among them: its link must carry the capital of "Pitch.html" to name a file that
    // exists.
    for (const std::string &href : hrefs)
        EXPECT_TRUE(std::filesystem::exists(folder / href)) << href;
    const auto before = std::filesystem::last_write_time(folder / "Intro.html");
    // Set back by an hour, because a second write right after the first might leave a time too
    // close to tell apart.
    std::filesystem::last_write_time(folder / "Intro.html", before - std::chrono::hours(1));
    ASSERT_TRUE(ManPages_writeAllToHtmlDir(*store, MelderDir{folder.path()}));
    EXPECT_EQ(std::filesystem::last_write_time(folder / "Intro.html"), before - std::chrono::hours(1))
        << "an unchanged page is not written again";
    // Pages count from 1, so 0 is refused with a message instead of writing a file.
    EXPECT_FALSE(ManPages_writeOneToHtmlFile(*store, 0, MelderFile{folder / "x.html"}));
    EXPECT_EQ(Melder_getError(), "Page 0 not found.\n");
}

}  // namespace
