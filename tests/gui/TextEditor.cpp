#include "Fixture.h"

#include "gui/GuiText.h"
#include "gui/TextEditor.h"
#include "sys/melder/Info.h"

namespace {

TEST(TextEditor, FindsTheSelectedLines) {
    struct Case {
        const char *text;
        long left, right;
        const char *message;
    } cases[] = {
        {"ab\ncd", 3, 3, "The cursor is on line 2."},
        {"ab\ncd", 0, 5, "The selection runs from line 1 to line 2."},
        {"ab\ncd", 3, 5, "The selection is on line 2."},
        {"ab\ncd", 0, 0, "The cursor is on line 1."},
        {"ab\ncd\n", 6, 6, "The cursor is on line 3."},
        {"ab\ncd", 1, 99, "The selection runs from line 1 to line 2."},  // beyond the end is the end
        {"", 0, 0, "The cursor is on line 1."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextEditor_whereAmI(c.text, c.left, c.right), c.message) << c.text << c.left;
}

TEST(TextEditor, FindsALineWithItsLineEnd) {
    using Extent = std::pair<long, long>;
    EXPECT_EQ(TextEditor_lineExtent("ab\ncd", 1), Extent(0, 3));
    EXPECT_EQ(TextEditor_lineExtent("ab\ncd", 2), Extent(3, 5));
    EXPECT_EQ(TextEditor_lineExtent("ab\ncd", 5), Extent(5, 5));
    EXPECT_EQ(TextEditor_lineExtent("ab\ncd\n", 3), Extent(6, 6));
    EXPECT_EQ(TextEditor_lineExtent("ab\n\ncd", 2), Extent(3, 4));
    EXPECT_EQ(TextEditor_lineExtent("ab", 0), Extent(2, 2));
}

using InfoWindowTest = GuiTest;

TEST_F(InfoWindowTest, AddsOnlyTheNewTailUnlessTheUserEditedTheWindow) {
    GuiWidget *text = GuiText_createScrolled(GuiWidget_createForm(shell(), "form"), "text", 0);
    static InfoWindowText state;
    static GuiWidget *theText;
    state = {}, theText = text;
    XtAddCallback(
        text, XmNvalueChangedCallback, [](GuiWidget *, void *, const GuiCallData *) { state.shown = -1; }, nullptr);
    Melder_setInformationProcedure(
        [](const std::string &info, size_t unchanged) { InfoWindowText_show(state, theText, info, unchanged); });
    Melder_clearInfo();
    Melder_info("first");
    Melder_info("K\xF6ln");
    EXPECT_EQ(GuiText_getString(text), "first\nK\xC3\xB6ln\n");
    GuiText_setString(text, "edited");  // as if typed
    Melder_info("third");
    EXPECT_EQ(GuiText_getString(text), "first\nK\xC3\xB6ln\nthird\n");
    Melder_information("%s", "alone");
    EXPECT_EQ(GuiText_getString(text), "alone\n");
    Melder_clearInfo();
    EXPECT_EQ(GuiText_getString(text), "");
    Melder_setInformationProcedure(nullptr);
}

}  // namespace
