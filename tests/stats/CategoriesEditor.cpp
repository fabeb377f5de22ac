/*
 * Drives the categories editor as a user would, by typing a label, selecting list positions and
 * calling the edit commands, then compares both the data and the displayed list. The editor
 * changes the Categories object it was opened on directly, so the tests read their own data after
 * each command. Each edit enters a history that undo and redo walk through. The remaining cases
 * cover the placeholder in an empty list, changes made outside the editor and the limit on the
 * history's length.
 */
#include "StatsTest.h"

#include "gui/Fixture.h"
#include "gui/GuiList.h"
#include "gui/GuiText.h"
#include "stats/editors/CategoriesEditor.h"

namespace {

Owned<Categories> categoriesOf(std::vector<std::string> labels) {
    auto me = Categories_create();
    for (const std::string &label : labels)
        OrderedOfString_append(*me, label);
    return me;
}

std::vector<std::string> texts(const Categories &me) {
    std::vector<std::string> result;
    for (long i = 1; i <= me.size(); i++)
        result.push_back(me.text(i));
    return result;
}

class CategoriesEditorTest : public EditorsOnDataTest<CategoriesEditor, Categories, CategoriesEditor_create> {
protected:
    static void select(CategoriesEditor &me, std::vector<int> positions) {
        GuiList_deselectAllItems(me.list);
        for (int position : positions)
            GuiList_selectPos(me.list, position, false);
        // The widgets are refreshed by hand here, so that buttons match the new selection before a
        // test looks at them.
        me.updateWidgets();
    }
    static void type(CategoriesEditor &me, const std::string &text) { GuiText_setString(me.text, text); }
    static std::vector<std::string> shown(CategoriesEditor &me) {
        std::vector<std::string> items;
        // Drops the first 11 characters of the item, which precede the label. An item shorter than
        // that would make substr throw.
        for (int i = 1; i <= GuiList_getItemCount(me.list); i++)
            items.push_back(GuiList_getItem(me.list, i).substr(11));
        return items;
    }
};

TEST_F(CategoriesEditorTest, EditsAreUndoneAndRedoneInOrder) {
    auto data = categoriesOf({"a", "b", "c"});
    CategoriesEditor *me = open(*data);
    ASSERT_TRUE(me) << Melder_getError();
    EXPECT_EQ(shown(*me), (std::vector<std::string>{"a", "b", "c"}));
    type(*me, "x");
    // The insertion tests work without a selection; the new label then goes after the last item.
    select(*me, {});
    me->insertAtEnd();
    type(*me, "y");
    select(*me, {});
    me->insertAtEnd();
    // The list is now a, b, c, x, y. Moving the block 4–5 up puts c behind it, and the selection
    // follows the moved items to 3 and 4.
    select(*me, {4, 5});
    EXPECT_FALSE(me->moveUpButton->insensitive);
    me->moveUp();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "b", "x", "y", "c"}));
    EXPECT_EQ(me->selection(), (std::vector<long>{3, 4}));
    select(*me, {1});
    type(*me, "z");
    me->replace();
    // Removes b and y from z, b, x, y, c. This is the fifth edit, after two insertions, a move and
    // a replacement.
    select(*me, {2, 4});
    EXPECT_TRUE(me->moveUpButton->insensitive);  // not contiguous
    EXPECT_TRUE(me->moveDownButton->insensitive);
    me->remove();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"z", "x", "c"}));
    EXPECT_EQ(shown(*me), texts(*data));

    for (int i = 0; i < 2; i++)
        me->undo();  // the removal and the replacement
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "b", "x", "y", "c"}));
    me->redo();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"z", "b", "x", "y", "c"}));
    // Takes back the replacement just redone, then the move, then the insertion of y. The
    // insertion of x is still in place.
    for (int i = 0; i < 3; i++)
        me->undo();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "b", "c", "x"}));
    EXPECT_EQ(me->history.commandName(1), "Insert");
    me->undo();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(shown(*me), texts(*data));
    EXPECT_TRUE(me->undoButton_->insensitive);
    me->undo();  // nothing left: nothing happens
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "b", "c"}));
    // A new edit forgets what could be redone.
    select(*me, {2});
    // Five undone edits lay ahead in the history. The new move replaces them, so the size is 1 and
    // the following redo finds nothing.
    me->moveDown();
    EXPECT_EQ(me->history.size(), 1);
    me->redo();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(CategoriesEditorTest, TheEmptyPlaceholderStaysOutOfTheDataOnUndo) {
    auto empty = Categories_create();
    CategoriesEditor *me = open(*empty);
    ASSERT_TRUE(me);
    // Opening the editor puts the placeholder into the data itself, not just into the list. It
    // can't be removed, and trying to leaves no entry in the history.
    EXPECT_EQ(texts(*empty), (std::vector<std::string>{"(empty)"}));
    EXPECT_EQ(me->selection(), (std::vector<long>{1}));
    EXPECT_TRUE(me->removeButton->insensitive);
    me->remove();
    EXPECT_EQ(me->history.size(), 0);

    auto data = categoriesOf({"a", "b"});
    CategoriesEditor *two = open(*data);
    select(*two, {1, 2});
    two->remove();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"(empty)"}));
    // Undo has to take the placeholder out again before restoring a and b; otherwise it would
    // remain as a third category. The second round checks that redo brings back the same starting
    // point.
    two->undo();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "b"}));
    two->redo();
    two->undo();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CategoriesEditorTest, AChangeFromElsewhereClearsTheHistory) {
    auto data = categoriesOf({"b", "a"});
    CategoriesEditor *me = open(*data);
    select(*me, {2});
    me->moveUp();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "b"}));
    Categories_sort(*data);
    Collection_removeItem(*data, 2);  // what a command might do while the editor is open
    // The editor can't notice outside changes by itself. This call makes it rebuild the list and
    // drop its history, whose stored positions no longer fit the data.
    Editor_dataChanged(me, data.get());
    EXPECT_EQ(shown(*me), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(me->history.offLeft());
    me->undo();  // would move an item that is gone
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a"}));
}

TEST_F(CategoriesEditorTest, TheHistoryKeepsTheLastHundredEdits) {
    auto data = categoriesOf({"a"});
    CategoriesEditor *me = open(*data);
    for (int i = 1; i <= 101; i++) {
        type(*me, std::to_string(i));
        select(*me, {});
        me->insertAtEnd();
    }
    EXPECT_EQ(me->history.size(), 100);
    // The first of the 101 insertions has fallen out of the history, so 100 undos work, the last
    // call does nothing and "1" stays behind.
    for (int i = 0; i < 101; i++)
        me->undo();
    EXPECT_EQ(texts(*data), (std::vector<std::string>{"a", "1"}));
}

}  // namespace
