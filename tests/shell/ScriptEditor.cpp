/*
 * Drives script editors through their own menu commands and checks titles, registered menus, runs,
 * dialogs and the pasted history. Editors opened by a test are collected in a list, which the
 * fixture closes before the scripting fixture below it is torn down. Running a plain script acts
 * at once; running one with a form shows a dialog, and the script starts when the test confirms
 * it. Scripts leave their traces in the object list, in files or in the marker, and that is where
 * the tests look.
 */
#include "ScriptingFixture.h"

#include "shell/ScriptEditor.h"

#include "gui/GuiText.h"
#include "gui/UiForm.h"
#include "platform/Control.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/files/Streams.h"

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// An editor that a test creates without open() has to be added to `editors` by hand, and one that
// closes during the test has to be taken out, or TearDown would forget it a second time.
class ScriptEditorTest : public ScriptingTest {
protected:
    void TearDown() override {
        for (ScriptEditor *editor : editors)
            Editor_forget(editor);
        ScriptingTest::TearDown();
    }
    // Without an environment the editor is free, not bound to another editor. A null result is
    // recorded as a failure but still returned, since a function that returns a value cannot use
    // ASSERT.
    ScriptEditor *open(std::optional<std::string_view> text, Editor *environment = nullptr) {
        ScriptEditor *me = ScriptEditor_createFromText(GuiApp_getApplicationShell(), environment, text);
        EXPECT_NE(me, nullptr);
        editors.push_back(me);
        return me;
    }
    // Reads the title from the native window, found by comparing the control stored in the
    // widgets' "platformControl" property with that of the editor's shell.
    static std::string titleOf(Editor *me) {
        PlatformControl *control = GuiWidget_getWindow(me->shell);
        for (QWidget *widget : QApplication::allWidgets())
            if (control && widget->property("platformControl").value<void *>() == control)
                return widget->windowTitle().toStdString();
        return "(no window)";
    }
    /// Chooses the command as the user does; false when it failed, with `error` holding the stack.
    bool choose(Editor *me, std::string_view title) {
        for (auto &menu : me->menus)
            for (auto &command : menu->commands)
                if (command->itemTitle == title && command->isRunnable()) {
                    // The scope holds the editor while the command runs, since a command can lead
                    // to its closing. The message is copied before it is cleared, so it cannot
                    // leak into the next command. If no runnable command has this title, `error`
                    // keeps its earlier content.
                    EditorScope scope(*me);
                    const bool ok = command->run(UiSender{});
                    error = Melder_getError();
                    Melder_clearError();
                    return ok;
                }
        ADD_FAILURE() << "no command " << title;
        return false;
    }
    /// The dialog of the script's form that the last run showed.
    static UiForm &argumentDialog(ScriptEditor *me) {
        // Valid after a run of a script with a form; the dialog belongs to the editor, so the
        // reference must not be used once that has closed.
        Melder_assert(me->argumentForm);
        return *me->argumentForm;
    }
    std::vector<ScriptEditor *> editors;
};

TEST_F(ScriptEditorTest, ShowsWhatItEditsInItsTitle) {
    ScriptEditor *free = open(std::nullopt);
    EXPECT_EQ(titleOf(free), "untitled script");
    GuiText_setString(free->text, "x = 1");  // as if typed
    EXPECT_EQ(titleOf(free), "untitled script (modified)");
    EXPECT_TRUE(lirbo_anyScriptEditorDirty());

    TemporaryFolder folder;
    writeFile(folder / "a.lirbo", "echo hi\n");
    auto script = Script_createFromFile(MelderFile{folder / "a.lirbo"});
    const long position = addSound("hello");
    ToneEditor *tone = openEditor(position);
    ScriptEditor *bound = ScriptEditor_createFromScript(GuiApp_getApplicationShell(), tone, *script);
    ASSERT_NE(bound, nullptr);
    editors.push_back(bound);
    EXPECT_EQ(GuiText_getString(bound->text), "echo hi\n");
    EXPECT_EQ(titleOf(bound), "Script [Sound hello] \u201C" + folder / "a.lirbo" + "\u201D");
    // Loading the script's text does not count as an edit, unlike the change made to the free
    // editor above.
    EXPECT_FALSE(bound->dirty);
    // The Script object can be made for a file that does not exist; creating the editor is what
    // fails, returning null.
    EXPECT_EQ(ScriptEditor_createFromScript(nullptr, nullptr, *Script_createFromFile(MelderFile{folder / "no"})),
              nullptr);
    Melder_clearError();

    // A bound editor adds its script to its editor's menus; a free one to the fixed or the dynamic menu.
    ASSERT_TRUE(choose(bound, "Add to menu...")) << error;
    // The cast is unchecked, so the item looked up here has to be a form command. Its form shows
    // the values that choosing the command filled in.
    UiForm &form =
        static_cast<commands::FormCommand &>(*Editor_getMenuCommand(bound, "File", "Add to menu...")->command).form();
    EXPECT_EQ(GuiText_getString(UiForm_findField(form, "Window")->text), "ToneEditor");
    EXPECT_EQ(GuiText_getString(UiForm_findField(form, "Script")->text), folder / "a.lirbo");
    EXPECT_EQ(Editor_getMenuCommand(free, "File", "Add to menu..."), nullptr);
    Melder_clearError();
    EXPECT_NE(Editor_getMenuCommand(free, "File", "Add to dynamic menu..."), nullptr);
    EXPECT_EQ(Editor_getMenuCommand(bound, "File", "Add to fixed menu..."), nullptr);
    Melder_clearError();
}

TEST_F(ScriptEditorTest, AddsTheScriptToTheMenus) {
    ScriptEditor *me = open("echo hi\n");
    ASSERT_TRUE(
        Editor_doMenuCommand(me, "Add to dynamic menu...", "Sound 1 \"\" 0 \"\" 0 \"Say hi\" \"\" 0 /scripts/hi.lirbo"))
        << Melder_getError();
    ASSERT_TRUE(
        Editor_doMenuCommand(me, "Add to fixed menu...", "Objects New \"Say hello...\" \"\" 0 /scripts/hi.lirbo"))
        << Melder_getError();
    bool action = false, menuCommand = false;
    // Both registries count from 1 up to and including their size. They are searched whole, so the
    // test does not depend on where the new entry lands.
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        action = action || (lirbo_getAction(i)->title == "Say hi" && lirbo_getAction(i)->script == "/scripts/hi.lirbo");
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
        const MenuCommand &entry = *lirbo_getMenuCommand(i);
        menuCommand = menuCommand || (entry.window == "Objects" && entry.menu == "New" &&
                                      entry.title == "Say hello..." && entry.script == "/scripts/hi.lirbo");
    }
    EXPECT_TRUE(action);
    EXPECT_TRUE(menuCommand);
    // A registration that fails keeps the registry's message.
    EXPECT_FALSE(Editor_doMenuCommand(me, "Add to dynamic menu...", "\"\" 0 \"\" 0 \"\" 0 \"Say hi\" \"\" 0 x"));
    EXPECT_THAT(Melder_getError(), HasSubstr("has no first class"));
    Melder_clearError();
}

TEST_F(ScriptEditorTest, RunsItsTextInTheFolderOfItsFile) {
    addSound("hello");
    addSound("world");
    TemporaryFolder folder;
    ScriptEditor *me = open("select Sound hello\nRemove\nfileappend here.txt x\n");
    // Saving gives the editor a file, and the relative name here.txt is then resolved in that
    // file's folder.
    ASSERT_TRUE(TextEditor_save(me, MelderFile{folder / "remove.lirbo"}));
    ASSERT_TRUE(choose(me, "Run")) << error;
    EXPECT_EQ(lirbo_numberOfObjects(), 1);
    EXPECT_EQ(readFile(folder / "here.txt"), "x");
    // The folder stays current after the run.
    EXPECT_EQ(Melder_getDefaultDir().path, std::filesystem::canonical(folder.path()).string());

    // The file still holds the earlier script, so the error about "nonsense" proves that Run takes
    // the text in the window.
    GuiText_setString(me->text, "nonsense\n");
    EXPECT_FALSE(choose(me, "Run"));
    EXPECT_THAT(error, HasSubstr("Unknown command: nonsense"));
    // A failed run must not leave the menus hidden.
    EXPECT_FALSE(lirbo_menusAreHidden());

    // "Run selection" runs the selected lines only.
    GuiText_setString(me->text, "select all\nSet marker... 4\nSet marker... 5\n");
    EXPECT_FALSE(choose(me, "Run selection"));
    EXPECT_EQ(error, "No text selected.\n");
    // The first line has 11 characters and the second 16, line ends included, so 0 to 27 covers
    // these two. The marker stays at 4 because the third line is not run.
    GuiText_setSelection(me->text, 0, 27);
    ASSERT_TRUE(choose(me, "Run selection")) << error;
    EXPECT_EQ(marker, 4.0);
}

TEST_F(ScriptEditorTest, AFormShowsItsDialogWhoseOkRunsTheScript) {
    addSound("hello");
    // The form's field Value becomes the variable value, and 'value' is replaced by its content,
    // so the last line runs as "Set marker... 6".
    ScriptEditor *me = open("form Marker\n  real Value 6\nendform\nSet marker... 'value'\n");
    ASSERT_TRUE(choose(me, "Run")) << error;
    EXPECT_EQ(marker, 0.0);  // nothing runs before OK
    UiForm &dialog = argumentDialog(me);
    EXPECT_EQ(*dialog.name, "Marker");
    UiForm_okCallback(dialog, true);
    EXPECT_EQ(shownError(), "");
    EXPECT_EQ(marker, 6.0);

    // With a form in the selection, the dialog's OK runs the selection, not the whole text.
    GuiText_setString(me->text, "Set marker... 1\nform Marker\n  real Value 7\nendform\nSet marker... 'value' + 1\n"
                                "Set marker... 99\n");
    const std::string text = GuiText_getString(me->text);
    // The first line is 16 characters long, so the selection begins at "form" and ends before the
    // last line. The result is 7 + 1 = 8, where running the whole text would end at 99.
    GuiText_setSelection(me->text, 16, long(text.find("Set marker... 99")));
    ASSERT_TRUE(choose(me, "Run selection")) << error;
    UiForm_okCallback(argumentDialog(me), true);
    EXPECT_EQ(shownError(), "");
    EXPECT_EQ(marker, 8.0);
}

TEST_F(ScriptEditorTest, RunAndCloseDuringItsOwnPauseLeaveTheWaitingScriptIntact) {
    addSound("hello");
    TemporaryFolder folder;
    // The callback below captures nothing, so it can reach these two only because they are static.
    // They keep their values between runs of the test and are therefore assigned anew here.
    static ScriptEditor *theEditor;
    static int pauses;
    theEditor = open("form Marker\n  real Value 6\nendform\npause\nfileappend out.txt 'value';\n");
    pauses = 0;
    ASSERT_TRUE(TextEditor_save(theEditor, MelderFile{folder / "wait.lirbo"}));
    messages::Installed<messages::Pause> user([](const std::string &) {
        // The second run pauses too, inside this call; the count lets that pause return at once
        // instead of starting a third run. The second script thus writes its "6;" first, then the
        // editor closes, and the first script resumes and writes the other.
        if (++pauses == 1) {
            // Run again (a new dialog replaces the waiting one), confirm that one, and close the editor.
            (void)Editor_doMenuCommand(theEditor, "Run", "");
            UiForm_okCallback(*theEditor->argumentForm, true);
            Editor_forget(theEditor);
        }
        return true;
    });
    editors.clear();  // the pause closes it
    {
        EditorScope scope(*theEditor);  // as the menu item holds it
        (void)Editor_doMenuCommand(theEditor, "Run", "");
        UiForm_okCallback(*theEditor->argumentForm, true);
    }
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(readFile(folder / "out.txt"), "6;6;");
    EXPECT_EQ(shownError(), "");
}

TEST_F(ScriptEditorTest, PastesTheHistoryInPlaceOfTheSelection) {
    ScriptEditor *me = open("first\nlast\n");
    UiHistory_clear();
    EXPECT_FALSE(choose(me, "Paste history"));
    EXPECT_EQ(error, "No history.\n");
    // Pasting drops the leading newline and ends the history with one if it lacks it; the check of
    // UiHistory_get() below shows that this newline is added to the history itself.
    ASSERT_TRUE(UiHistory_write("\nselect Sound hello\nRemove"));
    GuiText_setSelection(me->text, 6, 10);  // "last"
    ASSERT_TRUE(choose(me, "Paste history")) << error;
    EXPECT_EQ(GuiText_getString(me->text), "first\nselect Sound hello\nRemove\n\n");
    EXPECT_EQ(*UiHistory_get(), "\nselect Sound hello\nRemove\n");
    // With an insertion point and no selection, nothing is replaced. The history already ends in a
    // newline by now, so no second one is added.
    GuiText_setInsertionPosition(me->text, 0);
    ASSERT_TRUE(choose(me, "Paste history")) << error;
    EXPECT_EQ(GuiText_getString(me->text), "select Sound hello\nRemove\nfirst\nselect Sound hello\nRemove\n\n");
    ASSERT_TRUE(choose(me, "Clear history")) << error;
    EXPECT_FALSE(UiHistory_get());
}

}  // namespace
