/*
 * Opens editor windows on a small counting object and checks placement, menus, lookup of commands
 * by title, undo and closing. `open` makes each window and hooks a callback that raises
 * `destroyed`, which tests compare with the number of editors they ended. Commands run by two
 * routes: `Editor_doMenuCommand` takes a title as a script does and leaves a failure on the error
 * stack, while `menuEntry_chosen` stands for the user's choice. An editor is ended exactly once,
 * by `Editor_forget`, its Close command or its close box.
 */
#include "Fixture.h"

#include "gui/Editor.h"
#include "gui/EditorRows.h"
#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "gui/GuiReports.h"
#include "gui/GuiText.h"
#include "gui/UiForm.h"
#include "sys/melder/Memory.h"

namespace {

struct Counter;
extern const ClassRecord classCounter;
struct Counter : Data {
    THING_CLASS(Counter)
    long value = 0;
};
// The definition waits until `Counter` is complete, and `constinit` makes the compiler refuse it
// if it needed initialisation at run time.
constinit const ClassRecord classCounter = ClassRecord::of<Counter, Data>();

struct CountEditor : Editor {
    // Tells a redraw by undo or redo from a mere broadcast, since `Editor_broadcastChange` alone
    // does not raise it in the sending editor.
    int redraws = 0;
    void buildMenus() override;
    void dataChanged() override { ++redraws; }
};

using namespace commands;

EditorRows<CountEditor> countRows() {
    EditorRows<CountEditor> rows;
    // The last two rows can fail on demand: "Hidden" accepts only 7, and "Exhaust" throws instead
    // of returning, so its caller meets an exception rather than a false result.
    rows.menu("Query")
        .add("Add one", {},
             [](CountEditor &me) {
                 // Saving has to come before the increment: with 5 in the counter, undo must find
                 // 5, not 6. The broadcast goes last so that listeners see the new value.
                 Editor_rememberForUndo(&me, "add one");
                 // The cast is unchecked, so this command needs an editor opened on a `Counter`,
                 // not on null.
                 ++static_cast<Counter *>(me.data)->value;
                 Editor_broadcastChange(&me);
             })
        .add("Hidden", scriptOnly(), dialog("Hidden", noHelp(), natural("Number", "1")),
             [](CountEditor &, long number) { return number == 7 ? true : Melder_error("wrong arguments"); })
        .add("Exhaust", {}, [](CountEditor &) -> bool { throw OutOfMemory(1000000000, 1000); });
    return rows;
}

void CountEditor::buildMenus() {
    Editor::buildMenus();
    Editor_addMenu(this, "Query", 0);
    Editor_addMenu(this, "Query", 0);
    // Built at the first call and shared by later editors of this class, so the rows must hold
    // nothing that belongs to one editor; workers receive theirs as `me`.
    static const EditorRows<CountEditor> rows = countRows();
    rows.install(*this);
}

class EditorTest : public GuiTest {
protected:
    CountEditor *open(Data *data, int x = 30, int y = 40, int width = 500, int height = 300) {
        CountEditor *me = Editor_openWindow(Thing_new<CountEditor>(), GuiApp_getApplicationShell(), x, y, width, height,
                                            "Counter one", data);
        EXPECT_NE(me, nullptr);
        // `EXPECT_NE` records a failure but goes on, hence the second test for null. The callback
        // captures the fixture, so the editor must end before the fixture does.
        if (me)
            Editor_setDestroyCallback(me, [this](Editor &) { ++destroyed; });
        return me;
    }
    int destroyed = 0;
};

std::vector<std::string> titles(Editor *me) {
    std::vector<std::string> result;
    for (auto &menu : me->menus)
        result.push_back(menu->menuTitle);
    return result;
}

// Stops at the first menu with the title. An unknown title gives an empty list, just as an empty
// menu does.
std::vector<std::string> items(Editor *me, const std::string &menuTitle) {
    std::vector<std::string> result;
    for (auto &menu : me->menus)
        if (menu->menuTitle == menuTitle) {
            for (auto &command : menu->commands)
                result.push_back(command->itemTitle);
            break;
        }
    return result;
}

TEST_F(EditorTest, PlacesTheWindowOnTheScreen) {
    const int W = GuiScreen_getWidth(), H = GuiScreen_getHeight() - GuiLook_getScreenMargin();
    for (int trial = 0; trial < 20; ++trial) {
        CountEditor *me = open(nullptr, 0, 0, 300, 200);
        EXPECT_GE(me->shell->x, 4);
        EXPECT_LE(me->shell->x, W - 300 - 4);
        EXPECT_GE(me->shell->y, 4);
        EXPECT_LE(me->shell->y, H - 200 - 4);
        Editor_forget(me);
    }
    // A negative x sets the right edge, here at W - 20, and a negative height is taken off the
    // full one. The width W + 500 is cut to W - 10, so x becomes W - 20 - (W - 10) = -10.
    CountEditor *wide = open(nullptr, -20, 10, W + 500, -100);
    EXPECT_EQ(wide->shell->width, W - 10);
    EXPECT_EQ(wide->shell->height, H - 100);
    EXPECT_EQ(wide->shell->x, W - 20 - (W - 10));
    Editor_forget(wide);
    EXPECT_EQ(destroyed, 21);
}

TEST_F(EditorTest, BuildsTheMenusInOrderWithCloseLast) {
    Counter counter;
    CountEditor *me = open(&counter);
    EXPECT_EQ(titles(me), (std::vector<std::string>{"Help", "File", "Edit", "Query", "Query"}));
    EXPECT_EQ(items(me, "File"),
              (std::vector<std::string>{"New editor script", "Open editor script...", "-- script --", "Close"}));
    EXPECT_EQ(items(me, "Help"), (std::vector<std::string>{"-- search --", "Search manual..."}));
    ASSERT_NE(me->undoButton, nullptr);
    EXPECT_EQ(me->undoButton->name, "Cannot undo");
    EXPECT_TRUE(me->undoButton->insensitive);
    EXPECT_EQ(items(me, "Query"), (std::vector<std::string>{"Add one", "Hidden", "Exhaust"}));  // the first of the two
    Editor_forget(me);

    // An editor without data gets no undo entry, so `undoButton` may be null.
    CountEditor *empty = open(nullptr);
    EXPECT_EQ(empty->undoButton, nullptr);
    EXPECT_EQ(items(empty, "Edit"), std::vector<std::string>{});
    Editor_forget(empty);
}

TEST_F(EditorTest, FindsCommandsByTitleAndSaysWhatIsMissing) {
    CountEditor *me = open(nullptr);
    EXPECT_TRUE(Editor_doMenuCommand(me, "Hidden", "7"));
    EXPECT_FALSE(Editor_doMenuCommand(me, "Hidden", "8"));
    Melder_clearError();
    EXPECT_FALSE(Editor_doMenuCommand(me, "Nothing", ""));
    EXPECT_EQ(Melder_getError(), "Command not available in Editor.\n");
    Melder_clearError();
    EXPECT_EQ(Editor_addScript(me, "View", "Zoom", {}, MelderFile{"/tmp/zoom.lirbo"}), nullptr);
    EXPECT_EQ(Melder_getError(), "(Editor_addCommand:) No menu \"View\". Cannot insert command.\n");
    Melder_clearError();
    EXPECT_EQ(Editor_getMenuCommand(me, "Query", "Zoom"), nullptr);
    EXPECT_EQ(Melder_getError(), "(Editor_getMenuCommand:) No menu \"Query\" with item \"Zoom\".\n");
    Melder_clearError();
    EXPECT_NE(Editor_getMenuCommand(me, "Query", "Hidden"), nullptr);
    Editor_forget(me);
}

TEST_F(EditorTest, UndoesAndRedoesKeepingTheObjectAndItsName) {
    Counter counter;
    counter.value = 5;
    CountEditor *me = open(&counter);
    static int broadcasts = 0;
    broadcasts = 0;
    Editor_setDataChangedCallback(me, [](Editor &, Data *) { ++broadcasts; });
    Editor_getMenuCommand(me, "Query", "Add one")->itemWidget->reports->menuEntry_chosen();
    EXPECT_EQ(counter.value, 6);
    EXPECT_EQ(me->undoButton->name, "Undo add one");
    EXPECT_FALSE(me->undoButton->insensitive);
    // The new name is given after the state was saved, so a plain copy back of the whole object
    // would lose it.
    Thing_setName(counter, std::string("renamed"));
    me->undoButton->reports->menuEntry_chosen();
    EXPECT_EQ(counter.value, 5);
    EXPECT_EQ(counter.name, "renamed");
    EXPECT_EQ(me->undoButton->name, "Redo add one");
    me->undoButton->reports->menuEntry_chosen();
    EXPECT_EQ(counter.value, 6);
    EXPECT_EQ(me->undoButton->name, "Undo add one");
    EXPECT_EQ(counter.name, "renamed");
    // Undo and redo each redraw and broadcast; "Add one" only broadcasts. That makes 2 and 3.
    EXPECT_EQ(me->redraws, 2);
    EXPECT_EQ(broadcasts, 3);
    // A script names the item "Undo" whatever it shows, and is refused while there is nothing to undo.
    EXPECT_TRUE(Editor_doMenuCommand(me, "Undo", ""));
    EXPECT_EQ(counter.value, 5);
    EXPECT_EQ(me->undoButton->name, "Redo add one");
    Editor_forget(me);
    // What can be undone belongs to the editor, not to its data: a second editor on the same
    // counter starts with nothing.
    CountEditor *fresh = open(&counter);
    EXPECT_FALSE(Editor_doMenuCommand(fresh, "Undo", ""));
    EXPECT_EQ(Melder_getError(), "Cannot undo.\n");
    Melder_clearError();
    EXPECT_EQ(counter.value, 5);
    Editor_forget(fresh);
}

TEST_F(EditorTest, AMenuItemThatRunsOutOfMemoryShowsTheMessageAndKeepsTheEditor) {
    Counter counter;
    CountEditor *me = open(&counter);
    EditorCommand *exhaust = Editor_getMenuCommand(me, "Query", "Exhaust");
    ASSERT_NE(exhaust, nullptr);
    exhaust->itemWidget->reports->menuEntry_chosen();
    // The exception ends at the menu entry and becomes a message shown to the user, not one left
    // for a script.
    EXPECT_EQ(theError(), std::string(OutOfMemory(1000000000, 1000).what()) + "\n");
    EXPECT_EQ(destroyed, 0);
    EditorCommand *add = Editor_getMenuCommand(me, "Query", "Add one");
    ASSERT_NE(add, nullptr);
    add->itemWidget->reports->menuEntry_chosen();  // the editor goes on working
    EXPECT_EQ(counter.value, 1);
    // Close frees the editor, so no `Editor_forget` may follow.
    Editor_getMenuCommand(me, "File", "Close")->itemWidget->reports->menuEntry_chosen();
}

TEST_F(EditorTest, LetsCloseAndTheCloseBoxForgetTheirOwnEditor) {
    CountEditor *me = open(nullptr);
    EditorCommand *close = Editor_getMenuCommand(me, "File", "Close");
    ASSERT_NE(close, nullptr);
    close->itemWidget->reports->menuEntry_chosen();  // frees the editor on the way out
    EXPECT_EQ(destroyed, 1);

    CountEditor *other = open(nullptr);
    other->shell->reports->control_closeRequested();
    EXPECT_EQ(destroyed, 2);
    GuiApp_processWaitingEvents();
}

}  // namespace
