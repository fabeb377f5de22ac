/*
 * Tests how a manual page is laid out, which links it collects and how it keeps its history,
 * without opening a window. A test hands a function to the page, rendering calls it through
 * draw(), and it adds paragraphs and pictures while the test notes the height reached or reads the
 * page afterwards. Heights are in inches and fall from 320 at the top of the page. The history
 * tests need no graphics and use a bare page.
 */
#include "graphics/GraphicsScreen.h"
#include "graphics/TextAttributes.h"
#include "manual/HyperPage.h"
#include "support/GuiApplication.h"

#include <gtest/gtest.h>

namespace {

/// A page without a window, drawing on an image of the given size in pixels.
struct Page : HyperPage {
    // Kept after rendering, so what it captures by reference must live until the last drawing.
    std::function<void(Page &)> paragraphs;
    void draw() override { paragraphs(*this); }
};

// At 72 pixels to the inch, sizes in pixels turn into inches by dividing by 72. The application
// must exist before the image is made, and links are recognised because the at sign is switched on
// here.
std::unique_ptr<Page> pageOf(int width, int height) {
    ensureGuiApplication();
    auto page = std::make_unique<Page>();
    page->g = GraphicsScreen_createImage(width, height, 72);
    Graphics_setAtSignIsLink(*page->g, true);
    HyperPage_followSize(page.get(), width, height, 20, 10);
    return page;
}

void render(Page &page, std::function<void(Page &)> paragraphs) {
    page.paragraphs = std::move(paragraphs);
    HyperPage_render(&page);
}

TEST(HyperPageLayout, PlacesParagraphsByTheirSpacingsInInches) {
    auto page = pageOf(462, 700);
    std::vector<double> lines;
    // The height is noted after each call, so the difference between two neighbours is the spacing
    // plus the lines of the later paragraph.
    render(*page, [&](Page &me) {
        HyperPage_paragraph(&me, "one");
        lines.push_back(me.y);
        HyperPage_paragraph(&me, "two");
        lines.push_back(me.y);
        HyperPage_entry(&me, "A heading");
        lines.push_back(me.y);
        HyperPage_paragraph(&me, "three");
        lines.push_back(me.y);
        HyperPage_listItem(&me, "item");
        lines.push_back(me.y);
    });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NEAR(320.0 - lines[0], 0.1 + 0.2, 1e-9) << "the top spacing of the first paragraph, then one line";
    EXPECT_NEAR(lines[0] - lines[1], 0.3, 1e-9) << "12-point paragraphs lie 0.3 inch apart";
    // Worked out: 16 * (0.25 / 1.4) / 12 is about 0.238 of spacing, and a line of 16 points takes
    // 16 / 60, about 0.267, together about 0.505 inch.
    EXPECT_NEAR(lines[1] - lines[2], 16.0 * (0.25 / 1.4) / 12.0 + 16.0 / 60.0, 1e-9)
        << "a heading is 16 points, and so is the unit of its spacing";
    EXPECT_NEAR(lines[2] - lines[3], 0.1 + 0.2, 1e-9) << "the larger of the heading's bottom and the top spacing";
    EXPECT_NEAR(lines[3] - lines[4], 0.1 + 0.2, 1e-9) << "a list item keeps the paragraph's bottom spacing";
}

TEST(HyperPageLayout, CollectsTheLinksOfWhatIsDrawnDownToTheWindowsBottom) {
    // 14 inches of window: taller than 10, so paragraphs below y = 310 are still shown.
    auto page = pageOf(462, 14 * 72 + 20);
    // The bottom lies at 320 - 14 = 306, so "Low" at 307 is collected and "Below" at 300 is not.
    // Setting the height back up to 315 shows that links come in the order of drawing, not of
    // position.
    render(*page, [](Page &me) {
        HyperPage_paragraph(&me, "see @Top");
        me.y = 312.0;
        HyperPage_paragraph(&me, "see @Middle");
        me.y = 307.0;
        HyperPage_paragraph(&me, "see @Low");
        me.y = 300.0;
        HyperPage_paragraph(&me, "see @Below");
        me.y = 315.0;
        HyperPage_listItem(&me, "\\bu @@Sound: To Pitch...");  // as the search results write their links
    });
    ASSERT_TRUE(page->links);
    std::vector<std::string> names;
    for (const HyperLink &link : *page->links)
        names.push_back(link.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "Middle", "Low", "Sound: To Pitch..."}));
    const HyperLink top = (*page->links)[0];
    const double x = (top.x1 + top.x2) / 2.0, y = (top.y1 + top.y2) / 2.0;
    EXPECT_GT(x, 0.03);
    EXPECT_NEAR(y, 320.0 - 0.3, 0.2);
    EXPECT_FALSE(HyperPage_clickAt(page.get(), top.x1, y)) << "the edge of a link follows nothing";
}

TEST(HyperPageLayout, SizesPicturesByTheFontSizeUnlessNegative) {
    auto page = pageOf(700, 700);
    std::vector<Graphics_Viewport> viewports;
    // Static, so that the picture function can reach the list without capturing anything.
    static std::vector<Graphics_Viewport> *seen;
    seen = &viewports;
    auto picture = [](Graphics &g) { seen->push_back(Graphics_getViewport(g)); };
    // Against the standard 12 points the factor is 16 / 12, so 3 by 1.5 inches becomes 4 by 2,
    // while -3 by -1 stays 3 by 1.
    page->fontSize = 16;
    render(*page, [&](Page &me) {
        HyperPage_picture(&me, -3.0, -1.0, picture);
        HyperPage_picture(&me, 3.0, 1.5, picture);
        HyperPage_picture(&me, 2.0, 1.0, nullptr);  // read from a file: nothing to call
    });
    ASSERT_EQ(viewports.size(), 2u);
    EXPECT_NEAR(viewports[0].x2 - viewports[0].x1, 3.0, 1e-9);
    EXPECT_NEAR(viewports[0].y2 - viewports[0].y1, 1.0, 1e-9);
    EXPECT_NEAR(viewports[1].x2 - viewports[1].x1, 4.0, 1e-9);
    EXPECT_NEAR(viewports[1].y2 - viewports[1].y1, 2.0, 1e-9);
    EXPECT_NEAR(viewports[1].x1, (page->rightMargin - 4.0) / 2.0, 1e-9) << "centred";
}

TEST(HyperPageLayout, SurvivesAWindowWithoutWidth) {
    auto page = pageOf(40, 300);  // all margin
    EXPECT_EQ(page->rightMargin, 0.0);
    render(*page, [](Page &me) {
        me.y = 300.0;  // below the window: only the height estimate is made
        HyperPage_paragraph(&me, std::string(500, 'x'));
    });
    SUCCEED();
}

TEST(HyperPageHistory, KeepsOlderEntriesWhenGoingBackAndOn) {
    Page page;
    for (const char *title : {"A", "B", "C"})
        HyperPage_saveHistory(&page, std::string(title));
    EXPECT_EQ(page.historyPointer, 2);
    HyperPage_saveHistory(&page, std::string("C"));
    EXPECT_EQ(page.historyPointer, 2) << "the same title again adds nothing";
    // The pointer now stands at "A", yet saving "A" still adds an entry: a repeat is judged by the
    // last entry, "C", and new entries go to the end.
    page.historyPointer = 0;                         // went back twice
    HyperPage_saveHistory(&page, std::string("A"));  // the page left
    HyperPage_saveHistory(&page, std::string("D"));  // the page reached
    EXPECT_EQ(page.history[0], "A");
    EXPECT_EQ(page.history[2], "C");
    EXPECT_EQ(page.history[3], "A");
    EXPECT_EQ(page.history[4], "D");
    EXPECT_EQ(page.historyPointer, 4);
    // Twenty entries are kept: of pages 0 to 24 the first five drop out, and the pointer stays on
    // the last place, 19.
    Page full;
    for (int i = 0; i < 25; i++)
        HyperPage_saveHistory(&full, "page " + std::to_string(i));
    EXPECT_EQ(full.history[0], "page 5") << "the oldest go";
    EXPECT_EQ(full.history[19], "page 24");
    EXPECT_EQ(full.historyPointer, 19);
}

}  // namespace
