/*
 * Opens manual pages from files and checks the resulting window: the question asked before pages
 * with scripts, browsing and searching, writing a page to HTML, and printing a range of pages.
 * Each test writes small page files into a temporary folder, opens the first one through the
 * shared fixture and then inspects the window's state. The fixture installs a consent procedure
 * that logs each question and gives a preset answer, so no test waits for a user. The class of the
 * pages is registered before the first file is read.
 */
#include "graphics/GraphicsPostscript.h"
#include "gui/GuiApp.h"
#include "gui/GuiText.h"
#include "manual/Manual.h"
#include "manual/ManualStartup.h"
#include "shell/Printing.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "support/WidgetLayer.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> theQuestions;
// Keeps its value from one test to the next, since SetUp clears only the question log; a test
// whose pages hold scripts sets it before calling open.
bool theAnswer = false;
bool answer(const std::string &question) {
    theQuestions.push_back(question);
    return theAnswer;
}

class ManualWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureWidgetLayer(); }
    void SetUp() override {
        Melder_clearError();
        theQuestions.clear();
        Manual_setScriptConsentProcedure(answer);
    }
    void TearDown() override {
        // The windows are given up first, while the folder and the consent procedure still exist;
        // waiting events are handled before the procedure is uninstalled.
        for (Manual *window : windows)
            Editor_forget(window);
        GuiApp_processWaitingEvents();
        Manual_setScriptConsentProcedure(nullptr);
        Melder_clearError();
    }
    // Returns null when consent is declined, which still counts as success: the opening call
    // yields true and leaves the window null. The checks are EXPECTs because an ASSERT returns
    // without a value and would not compile in a function that returns a pointer.
    Manual *open(const std::string &file) {
        Owned<Data> read = Data_readFromFile(MelderFile{folder / file});
        EXPECT_TRUE(read) << Melder_getError();
        Manual *window = nullptr;
        EXPECT_TRUE(Manual_openPagesReadFromFile(Thing_cast<ManPages>(std::move(read)), &window));
        if (window)
            windows.push_back(window);
        return window;
    }
    std::vector<Manual *> windows;
    TemporaryFolder folder;
    std::string info;
    // Refers to info and so is declared after it: members are destroyed in reverse order, which
    // ends the diversion before its string goes.
    Melder_divertInfo divert{info};
    messages::Silenced<messages::Warning> quietWarnings;
};

TEST_F(ManualWindow, AsksBeforeOpeningPagesWithScriptsAndRunsNothingWhenDeclined) {
    Thing_recognizeClassesByName({&classManPages});
    writeFile(folder / "s.man", "ManPagesTextFile \"Scripted\" \"\" 0 0 <script> \"echo ran\" <normal> \"text\"");
    theAnswer = false;
    EXPECT_EQ(open("s.man"), nullptr);
    ASSERT_EQ(theQuestions.size(), 1u);
    EXPECT_EQ(theQuestions[0], "These pages contain links to executable scripts.\n"
                               "Only navigate these pages if you trust their author!");
    // A script that was merely postponed gets its chance to run here, and its output would then
    // show up in info.
    GuiApp_processWaitingEvents();
    EXPECT_EQ(info.find("ran"), std::string::npos);
    theAnswer = true;
    Manual *window = open("s.man");
    ASSERT_NE(window, nullptr) << Melder_getError();
    EXPECT_TRUE(window->pages->dynamic);
    EXPECT_NE(window->recordButton, nullptr) << "pages from files get the sound buttons";
}

TEST_F(ManualWindow, BrowsesSearchesAndRefusesToWriteTheResultsPage) {
    Thing_recognizeClassesByName({&classManPages});
    writeFile(folder / "a.man", "ManPagesTextFile \"Alpha\" \"hkvl\" 20040209 0 <normal> \"See @Beta and @Gamma.\"");
    // A linked page is a file of its own, named after its title, and starts directly with that
    // title. Only the file that is opened carries the ManPagesTextFile word.
    writeFile(folder / "Beta.man", "\"Beta\" \"\" 0 0 <normal> \"gamma gamma, back to @Alpha\"");
    writeFile(folder / "Gamma.man", "\"Gamma\" \"\" 0 0 <normal> \"last\"");
    Manual *window = open("a.man");
    ASSERT_NE(window, nullptr) << Melder_getError();
    EXPECT_TRUE(theQuestions.empty()) << "no scripts, no question";
    EXPECT_EQ(window->pages->page(window->path).title, "Alpha");
    ASSERT_TRUE(HyperPage_goToPage(window, "beta"));
    EXPECT_EQ(window->pages->page(window->path).title, "Beta");
    // A failed jump leaves the page and the history alone, so the step back below goes from Beta
    // to Alpha.
    EXPECT_FALSE(HyperPage_goToPage(window, "Delta"));
    EXPECT_EQ(Melder_getError(), "Page \"Delta\" not found.\n");
    Melder_clearError();
    ASSERT_TRUE(HyperPage_goBack(window));
    EXPECT_EQ(window->pages->page(window->path).title, "Alpha");
    ASSERT_TRUE(HyperPage_goForward(window));
    EXPECT_EQ(window->pages->page(window->path).title, "Beta");

    Manual_searchFor(window, "gamma");
    EXPECT_EQ(GuiText_getString(window->searchText), "gamma");
    // Path 0 is the results page; real pages count from 1. With three pages, Gamma is 3 and 4 is
    // out of range, while writing the results page fails on page 0.
    EXPECT_EQ(window->path, 0);
    ASSERT_EQ(window->matches.size(), 3u);
    EXPECT_EQ(window->pages->page(window->matches[0]).title, "Gamma") << "title 300 + paragraph 10";
    EXPECT_EQ(window->pages->page(window->matches[1]).title, "Beta") << "twice in a paragraph: 11";
    EXPECT_EQ(window->pages->page(window->matches[2]).title, "Alpha") << "once: 10";
    EXPECT_EQ(window->currentPageNumber(), 1) << "the results count as page 1 for the page buttons";
    EXPECT_FALSE(Editor_doMenuCommand(window, "Write page to HTML file...", folder / "x.html"));
    EXPECT_NE(Melder_getError().find("Page 0 not found."), std::string::npos) << Melder_getError();
    Melder_clearError();
    EXPECT_FALSE(std::filesystem::exists(folder / "x.html"));
    ASSERT_TRUE(HyperPage_goToPage_i(window, 3));
    ASSERT_TRUE(Editor_doMenuCommand(window, "Write page to HTML file...", folder / "x.html")) << Melder_getError();
    EXPECT_NE(readFile(folder / "x.html").find("<title>Gamma</title>"), std::string::npos);
    EXPECT_FALSE(HyperPage_goToPage_i(window, 4));
    EXPECT_EQ(Melder_getError(), "Page 4 not found.\n");
}

}  // namespace

namespace {

TEST_F(ManualWindow, PrintsARangeOfPagesWithTheUsersHeadersAndNumberedSheets) {
    Thing_recognizeClassesByName({&classManPages});
    std::string pages =
        "ManPagesTextFile \"Print 1\" \"hkvl\" 20040209 0 <intro> \"First of the printed pages: @@Print 2@\"";
    for (int i = 0; i < 60; i++)
        pages += " <normal> \"Paragraph " + std::to_string(i) +
                 " of the first page, long enough to take a line or two on paper.\"";
    writeFile(folder / "p1.man", pages);
    writeFile(folder / "Print_2.man", "\"Print 2\" \"\" 0 0 <entry> \"Heading\" <code> \"Play\" <formula> \"x = 1\"");
    Manual *window = open("p1.man");
    ASSERT_NE(window, nullptr) << Melder_getError();
    // 44 + 80 + 4 = 128 characters, with END last, so that a header cut short anywhere would lose
    // the word searched for below.
    const std::string header = "A header of more than a hundred characters, " + std::string(80, 'h') + " END";
    window->insideHeader = header;
    window->outsideHeader = "Manual";
    window->pageNumber = 1;
    // Selects by the start of the title, so both "Print 1" and "Print 2" are printed. Printing
    // clears it again.
    window->printPagesStartingWith = "Print";
    std::string postScript;
    // Starts at 1 because the callback marks a change of sheet: one call means two sheets, and
    // pageNumber, also starting at 1, must then end at 2.
    int sheets = 1;
    {
        Printer settings = Printer_settings();
        auto printer = GraphicsPostscript_createPrinter(
            settings, [&](std::string_view text) { postScript += text; },
            [&] {
                postScript += "showpage\n";
                sheets++;
            });
        Manual_printRange(window, *printer);
        ASSERT_TRUE(GraphicsPostscript_close(*printer));
    }
    EXPECT_GE(sheets, 2) << "sixty paragraphs fill more than a sheet";
    EXPECT_NE(postScript.find(" END"), std::string::npos) << "the whole header is printed";
    EXPECT_NE(postScript.find("Paragraph 59"), std::string::npos);
    // This word occurs only in Print_2.man, so it shows that printing went on to the second page.
    EXPECT_NE(postScript.find("Heading"), std::string::npos);
    EXPECT_EQ(window->pageNumber, sheets) << "the sheets are numbered from 1";
    EXPECT_FALSE(window->printing);
    EXPECT_FALSE(window->printPagesStartingWith);
    EXPECT_EQ(window->pages->page(window->path).title, "Print 1") << "the page shown before printing";
}

}  // namespace
