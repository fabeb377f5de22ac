#include "Fixture.h"

#include "gui/Editor.h"
#include "gui/EditorRows.h"
#include "gui/GuiList.h"
#include "gui/GuiReports.h"
#include "gui/GuiText.h"
#include "gui/UiForm.h"

#include <optional>
#include <tuple>

namespace {

using namespace commands;

/// An editor whose menus are rows: plain workers, a dialog that shows the editor's values, a toggle whose entry the
/// editor keeps, a label, a separator and a command for scripts only.
struct RowEditor : Editor {
    long count = 0;
    double position = 0.5;
    std::string seen;
    GuiWidget *loudItem = nullptr;
    void buildMenus() override;
};

EditorRows<RowEditor> makeRows() {
    EditorRows<RowEditor> rows;
    rows.menu("File").add("Count", key('K').withAlt(), [](RowEditor &me) { ++me.count; });
    rows.menu("Query")
        .add("Fail", {}, [](RowEditor &) { return Melder_error("Failed on purpose."); })
        .separator("-- settings --")
        .add("Set...", {},
             dialog("Set value", help("Set value"), real("Position (s)", "0.0"), natural("Count", "1"),
                    word("Name", "x"), boolean("Close", false)),
             prefill([](RowEditor &me) { return std::tuple(me.position, keep, std::string("shown"), false); }),
             [](RowEditor &me, double position, long count, const std::string &name, bool close) {
                 me.position = position, me.count = count, me.seen = name;
                 if (close)
                     Editor_forget(&me);
             })
        .add("Loud", toggle(true), [](RowEditor &me) { me.seen = "loud"; })
        .entryIn([](RowEditor &me) -> GuiWidget *& { return me.loudItem; })
        .add("All:", greyed(), [](RowEditor &) {})
        .add("Secret", scriptOnly(), [](RowEditor &me) { me.seen = "secret"; });
    return rows;
}

void RowEditor::buildMenus() {
    Editor::buildMenus();
    static const EditorRows<RowEditor> rows = makeRows();
    rows.install(*this);
}

class EditorRowsTest : public GuiTest {
protected:
    RowEditor *open() {
        RowEditor *me =
            Editor_openWindow(Thing_new<RowEditor>(), GuiApp_getApplicationShell(), 30, 40, 500, 300, "Rows", nullptr);
        EXPECT_NE(me, nullptr);
        if (me)
            Editor_setDestroyCallback(
                me, [](Editor &, void *closure) { ++*static_cast<int *>(closure); }, &destroyed);
        return me;
    }
    static UiForm &formOf(EditorCommand *command) { return static_cast<FormCommand &>(*command->command).form(); }
    int destroyed = 0;
};

TEST_F(EditorRowsTest, MakesTheEntriesAsTheRowsSay) {
    RowEditor *me = open();
    std::vector<std::string> menus;
    for (auto &menu : me->menus)
        menus.push_back(menu->menuTitle);
    EXPECT_EQ(menus, (std::vector<std::string>{"Help", "File", "Edit", "Query"}));  // "File" was there already

    EditorCommand *count = Editor_getMenuCommand(me, "File", "Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(GuiMenu_entryText(count->itemWidget), "Count\tCtrl-Alt-K");
    EXPECT_EQ(me->menus[1]->commands.back()->itemTitle, "Close");  // the base's own entry comes after the rows

    const auto &query = me->menus[3]->commands;
    ASSERT_EQ(query.size(), 6u);
    EXPECT_EQ(query[1]->itemTitle, "-- settings --");
    EXPECT_EQ(query[1]->command, nullptr);
    EXPECT_EQ(me->loudItem, query[3]->itemWidget);
    EXPECT_TRUE(me->loudItem->set);
    EXPECT_TRUE(query[4]->itemWidget->insensitive);
    EXPECT_EQ(query[5]->itemWidget, nullptr);

    // Scripts find every command by title, the script-only one included, and never a separator.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Secret", ""));
    EXPECT_EQ(me->seen, "secret");
    ASSERT_TRUE(Editor_doMenuCommand(me, "Count", "ignored arguments"));
    EXPECT_EQ(me->count, 1);
    EXPECT_FALSE(Editor_doMenuCommand(me, "-- settings --", ""));
    EXPECT_EQ(Melder_getError(), "Command not available in Editor.\n");
    Melder_clearError();
    EXPECT_FALSE(Editor_doMenuCommand(me, "Fail", ""));
    EXPECT_EQ(Melder_getError(), "Failed on purpose.\n");
    Melder_clearError();

    // Chosen from the menu, a command writes its title into the history and a failure is shown.
    UiHistory_clear();
    count->itemWidget->reports->menuEntry_chosen();
    EXPECT_EQ(me->count, 2);
    EXPECT_EQ(UiHistory_get(), "\nCount");
    Editor_forget(me);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EditorRowsTest, ADialogTakesScriptArgumentsAndShowsTheEditorsValues) {
    RowEditor *me = open();
    ASSERT_TRUE(Editor_doMenuCommand(me, "Set...", "0.25 3 abc no"));
    EXPECT_EQ(me->position, 0.25);
    EXPECT_EQ(me->count, 3);
    EXPECT_EQ(me->seen, "abc");
    // A refused argument runs nothing.
    EXPECT_FALSE(Editor_doMenuCommand(me, "Set...", "0.5 0 abc no"));
    EXPECT_EQ(me->count, 3);
    Melder_clearError();

    // Each showing puts the editor's values into the fields that it names and leaves the others as they were.
    EditorCommand *set = Editor_getMenuCommand(me, "Query", "Set...");
    me->position = 0.75;
    UiHistory_clear();
    set->itemWidget->reports->menuEntry_chosen();
    UiForm &form = formOf(set);
    ASSERT_TRUE(GuiWidget_isManaged(form.dialog));
    EXPECT_EQ(form.shell->parent, me->shell);
    EXPECT_EQ(GuiText_getString(form.field[0]->text), "0.75");
    EXPECT_EQ(GuiText_getString(form.field[1]->text), "1");
    EXPECT_EQ(GuiText_getString(form.field[2]->text), "shown");
    GuiText_setString(form.field[1]->text, "8");
    UiForm_okCallback(form, true);
    EXPECT_EQ(me->count, 8);
    EXPECT_EQ(me->seen, "shown");
    EXPECT_EQ(UiHistory_get(), "\nSet... 0.75 8 shown no");

    set->itemWidget->reports->menuEntry_chosen();
    EXPECT_EQ(GuiText_getString(form.field[1]->text), "8");

    // The command closes the editor that owns the form: the confirmation ends without touching either.
    GuiToggle_setState(form.field[3]->toggle, true, false);
    UiForm_okCallback(form, true);
    EXPECT_EQ(destroyed, 1);
    GuiApp_processWaitingEvents();
}

/// An editor with the rows whose commands depend on the editor: a file that the user finds in the editor's way and
/// a script line names, a dialog made from the editor's data on first use, and a dialog that shows a value only when
/// the editor has one.
struct DataRowEditor : Editor {
    std::vector<std::string> names{"a", "b"};
    std::optional<double> mark;
    double position = 0.0;
    std::string seen;
    void buildMenus() override;
};

EditorRows<DataRowEditor> makeDataRows() {
    using Me = DataRowEditor;
    EditorRows<Me> rows;
    rows.menu("More")
        .add("Open...", {},
             fileArgument([](Me &me) { me.seen = "asked"; },
                          [](Me &me, const MelderFile &file) { me.seen = MelderFile_name(file); }))
        .add("Pick...", {}, dialogOfEditor([](Me &me) { return dialog("Pick", noHelp(), list("Name", me.names, 1)); }),
             [](Me &me, long position) { me.seen = me.names[static_cast<size_t>(position - 1)]; })
        .add("Move...", {}, dialog("Move", noHelp(), real("Position (s)", "0.0")),
             prefill([](Me &me) { return std::tuple(me.mark); }), [](Me &me, double x) { me.position = x; });
    return rows;
}

void DataRowEditor::buildMenus() {
    Editor::buildMenus();
    static const EditorRows<DataRowEditor> rows = makeDataRows();
    rows.install(*this);
}

TEST_F(EditorRowsTest, CommandsTakeFilesDialogsAndShownValuesFromTheEditor) {
    DataRowEditor *me = Editor_openWindow(Thing_new<DataRowEditor>(), GuiApp_getApplicationShell(), 30, 40, 500, 300,
                                          "Data rows", nullptr);
    ASSERT_NE(me, nullptr);

    ASSERT_TRUE(Editor_doMenuCommand(me, "Open...", "folder/name.txt"));
    EXPECT_EQ(me->seen, "name.txt");
    Editor_getMenuCommand(me, "More", "Open...")->itemWidget->reports->menuEntry_chosen();
    EXPECT_EQ(me->seen, "asked");

    // The list is what the editor holds when the command is first used, not when its menus were made.
    me->names = {"c", "d", "e"};
    ASSERT_TRUE(Editor_doMenuCommand(me, "Pick...", "e"));
    EXPECT_EQ(me->seen, "e");

    EditorCommand *move = Editor_getMenuCommand(me, "More", "Move...");
    move->itemWidget->reports->menuEntry_chosen();
    UiForm &form = formOf(move);
    EXPECT_EQ(GuiText_getString(form.field[0]->text), "0.0");  // no mark: the field keeps its text
    GuiText_setString(form.field[0]->text, "0.4");
    me->mark = 0.125;
    move->itemWidget->reports->menuEntry_chosen();
    EXPECT_EQ(GuiText_getString(form.field[0]->text), "0.125");
    me->mark.reset();
    GuiText_setString(form.field[0]->text, "0.5");
    move->itemWidget->reports->menuEntry_chosen();
    EXPECT_EQ(GuiText_getString(form.field[0]->text), "0.5");
    UiForm_okCallback(form, true);
    EXPECT_EQ(me->position, 0.5);
    Editor_forget(me);
    GuiApp_processWaitingEvents();
}

}  // namespace
