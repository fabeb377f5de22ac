/*
 * Runs script lines, script files and script buttons, and checks what they do to the object list,
 * the selection, the editor in scope, the default folder and the error stack. Short texts go
 * through script(), whose failure text is then read from error; single lines go to
 * lirbo_executeCommand, and files to the functions that run a script from a file or from an
 * editor. The list, the scope, the dialog parent and the stack outlive a single call, so one step
 * of a test often depends on what the step before left there. Tests that run lines or files
 * directly clear the errors themselves.
 */
#include "ScriptingFixture.h"

#include "gui/GuiReports.h"
#include "shell/Interpreter.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/files/Streams.h"

#include <filesystem>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using ExecuteTest = ScriptingTest;

TEST_F(ExecuteTest, SelectsByNameAndByIdWithPlusAndMinus) {
    addSound("hello");  // #1, removed below
    addSound("world");  // #2
    addSound("hello");  // #3
    addSound("x");      // #4
    // Removing the first object makes ids and positions differ: ids 2, 3 and 4 now stand at
    // positions 1, 2 and 3. Without this, the selection by id below could not be told from a
    // selection by position.
    lirbo_removeObject(1);
    ASSERT_TRUE(script("select Sound hello")) << error;
    EXPECT_THAT(selection(), ElementsAre("hello#3"));  // the later of two equal names
    ASSERT_TRUE(script("select " + id(3))) << error;
    EXPECT_THAT(selection(), ElementsAre("hello#3"));  // the id, not the third entry
    ASSERT_TRUE(script("plus " + id(2) + "\n+ Sound x")) << error;
    EXPECT_THAT(selection(), ElementsAre("world#2", "hello#3", "x#4"));
    // The argument may be a formula. The id of #1 plus 1 is the id of #2, so this deselects
    // "world", although #1 itself no longer exists.
    ASSERT_TRUE(script("minus Sound hello\n- " + id(1) + " + 1")) << error;
    EXPECT_THAT(selection(), ElementsAre("x#4"));
    // A leading dot does the same as "select": it replaces the selection instead of adding to it.
    ASSERT_TRUE(script(".Sound world")) << error;
    EXPECT_THAT(selection(), ElementsAre("world#2"));
    ASSERT_TRUE(script("select all")) << error;
    EXPECT_THAT(selection(), ElementsAre("world#2", "hello#3", "x#4"));
    ASSERT_TRUE(script("select allSounds")) << error;  // any word beginning with "all", unless it is a variable
    EXPECT_EQ(selection().size(), 3u);

    // A variable that begins with "all" holds an id, so that its object is removed alone.
    ASSERT_TRUE(script("allophone = " + id(4) + "\nselect allophone\nRemove")) << error;
    // Three objects less one. Had the word been read as "all", the list would be empty.
    EXPECT_EQ(lirbo_numberOfObjects(), 2);
    EXPECT_THAT(selection(), IsEmpty());

    // An id is not used again after its object is removed, so the id of #1 finds nothing. Zero, an
    // undefined value and a number far too large for an id fail in the same way, and the message
    // quotes the argument as it was written.
    const std::pair<std::string, std::string> missing[] = {
        {"select Sound nobody", "Object \"Sound nobody\" does not exist."},
        {"select " + id(1), "Object \"" + id(1) + "\" does not exist."},
        {"select 0", "Object \"0\" does not exist."},
        {"plus undefined", "Object \"undefined\" does not exist."},
        {"minus 1e300", "Object \"1e300\" does not exist."},
        {"select Sound", "Object \"Sound\" does not exist."},
    };
    for (const auto &[line, message] : missing) {
        EXPECT_FALSE(script(line)) << line;
        // A failing script adds its own lines below the cause, so only the beginning is compared.
        EXPECT_THAT(error, ::testing::StartsWith(message + "\n")) << line;
    }
}

TEST_F(ExecuteTest, RunsTitlesWithTheirArgumentsAmongActionsThenFixedCommands) {
    addSound("a");
    // The dots end the title and the rest of the line is its argument. The same query can be
    // assigned to a numeric variable or to a string variable.
    ASSERT_TRUE(script("Set marker... 2.5\nn = Get number of samples\nm$ = Get number of samples\n")) << error;
    EXPECT_EQ(marker, 2.5);
    ASSERT_TRUE(script("Scale... 0.5")) << error;
    EXPECT_EQ(marker, 0.5);
    addSound("b");
    ASSERT_TRUE(script("select all")) << error;

    const std::pair<const char *, const char *> refused[] = {
        // Two Sounds: visible, not executable.
        {"Get number of samples", "Command \"Get number of samples\" not available for current selection.\n"},
        // A title without dots keeps its blanks.
        {"Remove ", "Command \"Remove \" not available for current selection.\n"},
        {"X = 5", "Command \"X = 5\" not recognized.\nProbable cause: you are trying to use a variable name that "
                  "starts with a capital.\n"},
        {"ARGS 1 2", "Command \"ARGS\" no longer supported. Instead use \"form\" and \"endform\".\n"},
        // A command that ran and failed leaves its own message and no other.
        {"Scale... 0", "A factor of 0 would silence the sound.\n"},
    };
    for (auto [line, message] : refused) {
        // Without an interpreter no script adds its lines to the stack, so the whole text can be
        // compared and an extra message would show.
        EXPECT_FALSE(lirbo_executeCommand(nullptr, line)) << line;
        EXPECT_EQ(Melder_getError(), message) << line;
        Melder_clearError();
    }
    // Neither the misspelt "Remove " nor the other refused lines touched the objects.
    EXPECT_EQ(lirbo_numberOfObjects(), 2);

    // "nocheck" makes a failure pass; with nothing selected, Remove is not available.
    ASSERT_TRUE(script("select all\nRemove\nnocheck Remove\nnocheck Scale... 0\nx = 1")) << error;
    EXPECT_EQ(lirbo_numberOfObjects(), 0);
}

TEST_F(ExecuteTest, RetiredCommandsAndUnknownDirectivesFail) {
    // The messages usually quote the first word, but the one for "copy" repeats its arguments
    // because its advice is built from them. Blanks alone after "filedelete" or "fileappend" count
    // as no file name.
    const std::pair<const char *, const char *> cases[] = {
        {"getinfostring x", "Command \"getinfostring\" no longer supported. Consult scripting tutorial or the author."},
        {"getinfonumber x", "Command \"getinfonumber\" no longer supported. Consult scripting tutorial or the author."},
        {"getnameofselected Sound", "Command \"getnameofselected\" no longer supported. Instead use things like: "
                                    "name$ = selected$ (\"Sound\")"},
        {"getidofselected Sound",
         "Command \"getidofselected\" no longer supported. Instead use things like: id = selected (\"Sound\")"},
        {"getnumberofselected Sound", "Command \"getnumberofselected\" no longer supported. Instead use things like: "
                                      "n = numberOfSelected (\"Sound\")"},
        {"getnumber x", "Command \"getnumber\" no longer supported. Instead use things like: \"variable = Menu "
                        "command\"."},
        {"getstring x", "Command \"getstring\" no longer supported. Instead use things like: \"variable$ = Menu "
                        "command\"."},
        {"let x = 1", "Command \"let\" no longer supported. Instead use things like: \"variable = numeric-formula\" "
                      "or \"variable$ = string-formula\"."},
        {"proc p", "Command \"proc\" no longer supported. Instead use \"procedure\", and distinguish between numeric "
                   "variables and string variables."},
        {"copy x y", "Command \"copy x y\" no longer supported. Instead use normal assignments, i.e. y = x."},
        {"frobnicate", "Unknown command: frobnicate"},
        {"editor", "No editor specified."},
        {"editor Sound nobody", "Editor \"Sound nobody\" does not exist."},
        {"filedelete   ", "Missing file name after `filedelete'."},
        {"fileappend ", "Missing file name after `fileappend'."},
    };
    for (auto [line, message] : cases) {
        EXPECT_FALSE(lirbo_executeCommand(nullptr, line)) << line;
        EXPECT_EQ(Melder_getError(), std::string(message) + "\n") << line;
        Melder_clearError();
    }
}

TEST_F(ExecuteTest, ScriptsRunInTheirFolderAndAppendToFiles) {
    TemporaryFolder folder;
    (void)Melder_createDirectory(MelderDir{folder.path()}, "sub");
    // The default folder is the parent of "sub", not "sub" itself, so files that turn up in "sub"
    // show that a script works in its own folder and not in that of its caller.
    const ScopedDefaultDir inFolder(MelderDir{folder.path()});
    // The quotes around a file name let it hold blanks, while quotes in the text after it are kept
    // as they are. No line end is added, and appending nothing neither changes an existing file
    // nor creates a new one.
    writeFile(folder / "sub/write.lirbo", "fileappend out.txt 'defaultDirectory$'\n"
                                          "fileappend \"two words.txt\" a \"quoted\" text\n"
                                          "fileappend \"two words.txt\"\n"
                                          "fileappend empty.txt\n");
    const MelderDir before = Melder_getDefaultDir();
    ASSERT_TRUE(lirbo_executeScriptFromFile(MelderFile{folder / "sub/write.lirbo"}, std::nullopt)) << Melder_getError();
    EXPECT_EQ(Melder_getDefaultDir(), before);
    // The path is made canonical because a temporary folder may be reached through a symbolic
    // link, and then two spellings of one folder would not compare equal.
    EXPECT_EQ(readFile(folder / "sub/out.txt"), std::filesystem::canonical(folder / "sub").string());
    EXPECT_EQ(readFile(folder / "sub/two words.txt"), "a \"quoted\" text");
    EXPECT_FALSE(MelderFile_exists(MelderFile{folder / "sub/empty.txt"}));

    writeFile(folder / "sub/fails.lirbo", "x = 1\nnonsense here\n");
    EXPECT_FALSE(lirbo_executeScriptFromFile(MelderFile{folder / "sub/fails.lirbo"}, std::nullopt));
    // The slash binds tighter than the plus, so the path is complete before it is joined to the
    // text.
    EXPECT_THAT(Melder_getError(), EndsWith("Script \"" + folder / "sub/fails.lirbo" + "\" not completed.\n"));
    Melder_clearError();
    // The default folder has to come back after a failure too, or later relative names would be
    // looked up in "sub".
    EXPECT_EQ(Melder_getDefaultDir(), before);
    EXPECT_FALSE(lirbo_executeScriptFromFile(MelderFile{folder / "absent.lirbo"}, std::nullopt));
    Melder_clearError();
}

TEST_F(ExecuteTest, ExecuteAndRunScriptPassArgumentsToTheForm) {
    TemporaryFolder folder;
    // The semicolon separates the results of the calls, since fileappend writes no line end of its
    // own.
    writeFile(folder / "add one.lirbo", "form Add one\n"
                                        "  natural Count 5\n"
                                        "  sentence Words default words\n"
                                        "endform\n"
                                        "fileappend result.txt 'count' 'words$';\n");
    // The first call gives 3 to Count and the rest of the line, blank included, to the last field.
    // The second gives 4 and leaves Words empty instead of at its default. Both spellings find the
    // script by its name in the caller's folder.
    writeFile(folder / "caller.lirbo", "execute \"add one.lirbo\" 3 two words\n"
                                       "Run script... \"add one.lirbo\" 4\n"
                                       "execute \"add one.lirbo\"\n");
    ASSERT_TRUE(lirbo_executeScriptFromFile(MelderFile{folder / "caller.lirbo"}, std::nullopt)) << Melder_getError();
    // An empty argument text still counts as given: the form's entries are empty.
    EXPECT_EQ(readFile(folder / "result.txt"), "3 two words;4 ;0 ;");

    // A failure of the called script stops the caller at that line, although the line itself succeeds.
    writeFile(folder / "failing.lirbo", "exit Not today.\n");
    writeFile(folder / "stops.lirbo", "execute failing.lirbo\nfileappend result.txt never\n");
    EXPECT_FALSE(lirbo_executeScriptFromFile(MelderFile{folder / "stops.lirbo"}, std::nullopt));
    // The messages run from the cause outwards: the exit text, the script that ended, the line
    // that called it, and last the calling script.
    EXPECT_EQ(Melder_getError(), stacked("Not today.\nScript \"" + folder / "failing.lirbo" +
                                         "\" not completed.\nScript line 1 not performed or completed:\n"
                                         "\\<< execute failing.lirbo \\>>\nScript \"" +
                                         folder / "stops.lirbo" + "\" not completed.\n"));
    Melder_clearError();
    // Unchanged since the first caller, so the line after the failing "execute" did not run.
    EXPECT_EQ(readFile(folder / "result.txt"), "3 two words;4 ;0 ;");

    // The line answers true although it leaves a message, so success has to be judged by the error
    // stack and not by the return value alone.
    EXPECT_TRUE(lirbo_executeCommand(nullptr, "execute "));
    EXPECT_EQ(Melder_getError(), "Missing script file name.\n");
    Melder_clearError();
}

TEST_F(ExecuteTest, AScriptThatRunsItselfStopsAtTheDepthLimit) {
    TemporaryFolder folder;
    writeFile(folder / "self.lirbo", "fileappend depth.txt x\nexecute self.lirbo\n");
    EXPECT_FALSE(lirbo_executeScriptFromFile(MelderFile{folder / "self.lirbo"}, std::nullopt));
    // Each level writes one x before it calls the next, so the length of the file is the number of
    // levels that ran. The refused level writes nothing. The length follows the constant, whereas
    // the message below has its 100 written out.
    EXPECT_EQ(readFile(folder / "depth.txt"), std::string(lirbo_maximumScriptDepth, 'x'));
    EXPECT_THAT(Melder_getError(),
                ::testing::StartsWith("Scripts nested too deep (more than 100). Probably cyclic.\nScript \""));
    Melder_clearError();
}

TEST_F(ExecuteTest, TheEditorInScopeTakesTheTitles) {
    const long position = addSound("hello");
    ToneEditor *editor = openEditor(position);
    // After "endeditor" the titles belong to the Objects window again, so the query finds the
    // selected Sound.
    ASSERT_TRUE(script("editor Sound hello\nBeep\nendeditor\nn = Get number of samples")) << error;
    EXPECT_EQ(ToneEditor::beeps, 1);
    // A title whose dots are not followed by a blank has no arguments.
    ASSERT_TRUE(script("editor Sound hello\nBeep twice (...)\nendeditor")) << error;
    // The counter is static and runs on through the test: one beep from before and two from this
    // title.
    EXPECT_EQ(ToneEditor::beeps, 3);
    // In an editor's scope only its own commands are there, even where an action has the title.
    EXPECT_FALSE(script("editor Sound hello\nGet number of samples"));
    EXPECT_THAT(error, ::testing::StartsWith("Command not available in ToneEditor.\n"));

    TemporaryFolder folder;
    // A script started from an editor begins in that editor's scope, so the first Beep needs no
    // "editor" line. An "editor" line without a name goes back to the same editor, which makes two
    // beeps and a total of 5.
    writeFile(folder / "beep.lirbo", "Beep\neditor\nBeep\n");
    writeFile(folder / "count.lirbo", "n = Get number of samples\n");
    ASSERT_TRUE(lirbo_executeScriptFromEditor(*editor, folder / "beep.lirbo")) << Melder_getError();
    EXPECT_EQ(ToneEditor::beeps, 5);
    // The scope stays set after the script has ended, and the next step starts from exactly that
    // state.
    EXPECT_EQ(lirbo_editorInScope(), editor);
    // A script button of the Objects window starts without the editor that an editor's script left in scope.
    ScriptCommand button(folder / "count.lirbo");
    // The query is not available in the editor's scope, as shown above, so its success proves that
    // the button dropped the scope before it ran the script.
    EXPECT_TRUE(button.run(UiSender{})) << Melder_getError();
    EXPECT_EQ(lirbo_editorInScope(), nullptr);

    lirbo_setEditorInScope(editor);
    // Forgetting an editor must also take it out of the scope, or the next title would be looked
    // up in an editor that no longer exists.
    Editor_forget(editor);
    EXPECT_EQ(lirbo_editorInScope(), nullptr);
}

/// The OK button of the latest script dialog under `parent`, or null.
GuiWidget *okOfLastDialog(GuiWidget *parent) {
    // Overwritten at each match, so the last fitting shell in the order of the children wins.
    // Destroyed shells are passed over, because a closed dialog may still be among the children.
    GuiWidget *ok = nullptr;
    for (GuiWidget *shell : parent->children())
        if (shell->name == "UiForm" && !shell->destroyed && shell->firstChild)
            for (GuiWidget *button : shell->firstChild->children())
                if (button->name == "OK")
                    ok = button;
    return ok;
}

TEST_F(ExecuteTest, AScriptDialogRunsItsScriptInTheScopeItWasMadeIn) {
    GuiWidget *objects = GuiApp_getApplicationShell();
    // With a parent set, a script that has a form puts up its dialog and returns true before any
    // of its lines has run.
    Commands_setDialogParent(objects);
    ToneEditor *editor = openEditor(addSound("hello"));
    TemporaryFolder folder;
    writeFile(folder / "beeps.lirbo", "form Beeps\n  natural Times 2\nendform\nfor i to times\n  Beep\nendfor\n");
    ASSERT_TRUE(lirbo_executeScriptFromEditor(*editor, folder / "beeps.lirbo")) << Melder_getError();
    EXPECT_EQ(ToneEditor::beeps, 0);  // the dialog waits
    lirbo_setEditorInScope(nullptr);  // as a script button of the Objects window does
    GuiWidget *ok = okOfLastDialog(objects);
    ASSERT_NE(ok, nullptr);
    // Calls what a click on OK would call, with the form's default of 2 still in its field.
    ok->reports->control_activated();
    EXPECT_EQ(shownError(), "");
    // Both beeps reached the editor although the scope was null when OK was pressed, so the dialog
    // kept the scope it was made in.
    EXPECT_EQ(ToneEditor::beeps, 2);

    // The same script from a button of the Objects window addresses no editor.
    ScriptCommand button(folder / "beeps.lirbo");
    ASSERT_TRUE(button.run(UiSender{})) << Melder_getError();
    // The reverse case: the dialog was made without an editor, and an editor that comes into scope
    // before OK must not be used by it.
    lirbo_setEditorInScope(editor);
    // The button is looked up again because the second run made a dialog of its own.
    okOfLastDialog(objects)->reports->control_activated();
    EXPECT_THAT(shownError(), HasSubstr("Command \"Beep\" not available for current selection."));
    EXPECT_EQ(ToneEditor::beeps, 2);
    // The parent is global, and tests of commands that run without windows expect it to be null.
    Commands_setDialogParent(nullptr);
}

TEST_F(ExecuteTest, FormulasSeeTheObjectListAndTheSelection) {
    addSound("hello");
    addSound("world");
    addSound("hello");
    // "hello" picks the later of the two, #3, and "plus" adds #2. selected counts in list order
    // from 1 and negative numbers count from the end, so the first is #2, the last is #3 and the
    // second name is "hello".
    ASSERT_TRUE(script("select Sound hello\nplus Sound world\n"
                       "n = numberOfSelected (\"Sound\")\n"
                       "first = selected (\"Sound\")\nlast = selected (\"Sound\", -1)\n"
                       "name$ = selected$ (\"Sound\", 2)\n"
                       "columns = Sound_hello.ncol\n"
                       "assert n = 2 and first = " +
                       id(2) + " and last = " + id(3) +
                       " and name$ = \"hello\" and columns = 10\n"
                       "select " +
                       id(1) + "\nassert numberOfSelected (\"Sound\") = 1\n"))
        << error;
    // The script before left one Sound selected, and that selection is still there, so asking for
    // a second one fails.
    EXPECT_FALSE(script("id = selected (\"Sound\", 2)"));
    EXPECT_THAT(error, ::testing::StartsWith("No Sound #2 selected.\n"));
}

TEST_F(ExecuteTest, APauseLetsTheUserWorkOutsideTheScriptAndResumesItsScope) {
    TemporaryFolder folder;
    const long position = addSound("hello");
    ToneEditor *editor = openEditor(position);
    // The outer script reaches the inner one through a command line, so two scripts are under way
    // when the pause comes. Its second line shows whether it goes on afterwards.
    writeFile(folder / "outer.lirbo", "Run script... inner.lirbo\nSet marker... 5\n");
    writeFile(folder / "inner.lirbo", "editor Sound hello\npause Look at the editor.\nBeep\nendeditor\n");
    // The handlers capture nothing, so what they see is handed to the test through statics.
    static struct {
        bool menusHidden = true;
        Interpreter *current = nullptr;
        std::string text;
    } during;
    // A static keeps its values when the test is repeated in one process, hence the reset.
    during = {};
    {
        messages::Installed<messages::Pause> user([](const std::string &text) {
            during.menusHidden = lirbo_menusAreHidden();
            during.current = UiInterpreter_get();
            during.text = text;
            // The user's own script, which addresses no editor.
            if (!lirbo_executeScriptFromText("Set marker... 3"))
                Melder_flushError();
            // True lets the paused script go on; false, as in the last handler below, stops it.
            return true;
        });
        ScriptCommand button(folder / "outer.lirbo");
        ASSERT_TRUE(button.run(UiSender{})) << Melder_getError();
    }
    EXPECT_EQ(during.text, "Look at the editor.");
    EXPECT_FALSE(during.menusHidden);
    EXPECT_EQ(during.current, nullptr);  // not the outer script, whose command line runs the inner one
    // The user's script ran without an editor, yet the Beep after the pause still found one, so
    // the inner script got its own scope back.
    EXPECT_EQ(ToneEditor::beeps, 1);
    // The user's script set 3 during the pause, and the 5 shows that the outer script went on
    // after it.
    EXPECT_EQ(marker, 5.0);
    EXPECT_FALSE(lirbo_menusAreHidden());
    EXPECT_EQ(shownError(), "");

    // A pause whose editor the user closes: the script goes on without it.
    writeFile(folder / "closed.lirbo", "editor Sound hello\npause\nBeep\n");
    static Editor *theEditor;
    theEditor = editor;
    {
        messages::Installed<messages::Pause> closesTheEditor([](const std::string &) {
            // With the editor gone the script has no scope left, so Beep is looked up among the
            // commands of the Objects window and fails there, not in the editor.
            Editor_forget(theEditor);
            return true;
        });
        EXPECT_FALSE(lirbo_executeScriptFromFile(MelderFile{folder / "closed.lirbo"}, std::nullopt));
    }
    EXPECT_THAT(Melder_getError(), HasSubstr("Command \"Beep\" not available for current selection."));
    Melder_clearError();

    messages::Installed<messages::Pause> stops([](const std::string &) { return false; });
    EXPECT_FALSE(script("pause\nSet marker... 9"));
    EXPECT_THAT(error, ::testing::StartsWith("You interrupted the script.\n"));
    // Still the 5 from the outer script: the line after the refused pause did not run.
    EXPECT_EQ(marker, 5.0);
}

}  // namespace
