/*
 * Checks how the shell registers, places, sorts, hides and runs menu commands, and the buttons
 * beside the object list. A registration goes into one numbered list and, where the window has
 * menus, also makes a widget, so the tests compare two views: the list through entryTitles and
 * entryTitled, and the widgets through shownIn. The phase set by lirbo_setPhase is shared state
 * that changes what a registration or a hiding leaves behind. Errors of built-in registrations and
 * of clicks arrive in shownErrors, while script registrations and scripted calls leave theirs in
 * Melder_getError, where a test has to clear them.
 */
#include "ShellFixture.h"

#include "shell/Execute.h"
#include "shell/ShellCommands.h"

#include "gui/Editor.h"
#include "support/TemporaryFolder.h"

namespace {

// Makes a new recorder on every call, so that two commands never share a list of calls. A test
// that wants to look at the calls keeps its own pointer beside the registered one.
std::shared_ptr<Probe> probe() {
    return std::make_shared<Probe>();
}

/// The Objects window with its New and Read menus, whose finder sends every other menu name to New.
class MenuCommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        makeWindow();
        theNewMenu = GuiMenu_addPulldown(menuBar, "New", 0);
        theReadMenu = GuiMenu_addPulldown(menuBar, "Read", 0);
        // The lambda has no captures and reaches the two menus only because they are static
        // members. Since every name but "Read" leads to New, commands for a menu "Create" turn up
        // in theNewMenu.
        lirbo_setMenuFinder("Objects", [](std::string_view menu) { return menu == "Read" ? theReadMenu : theNewMenu; });
    }
    // Searches from index 1 upwards and returns the first match in any window, so a title used
    // twice gives the entry with the lower index. The result is null for an unknown title, and the
    // callers use it without checking.
    static MenuCommand *entryTitled(std::string_view title) {
        for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++)
            if (lirbo_getMenuCommand(i)->title == title)
                return lirbo_getMenuCommand(i);
        return nullptr;
    }
    // Joins window, menu and title with colons, in list order. An object button has an empty menu
    // name and therefore reads "Objects::Remove".
    static std::vector<std::string> entryTitles() {
        std::vector<std::string> result;
        for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++)
            result.push_back(lirbo_getMenuCommand(i)->window + ":" + lirbo_getMenuCommand(i)->menu + ":" +
                             lirbo_getMenuCommand(i)->title);
        return result;
    }
    // SetUp assigns both again for each test, so no test sees the widgets of an earlier one.
    static inline GuiWidget *theNewMenu = nullptr, *theReadMenu = nullptr;
};

TEST_F(MenuCommandsTest, BuildsItemsInTheNamedMenusAndTheirSubmenus) {
    EXPECT_NE(lirbo_addMenuCommand("Objects", "New", "Create Sound...", {}, 0, probe()), nullptr);
    GuiWidget *open = lirbo_addMenuCommand("Objects", "Read", "Read from file...", {}, commands::key('O'), probe());
    // With no callback this entry becomes a submenu title, and the next command at depth 1 goes
    // inside it.
    lirbo_addMenuCommand("Objects", "Create", "Tables", {}, 0, nullptr);
    lirbo_addMenuCommand("Objects", "Create", "Create Table...", {}, 1, probe());
    // A title that begins with "-" gives a separator. It also ends the submenu "Tables": the depth
    // 1 command after it lands in the menu itself instead of in "Tables".
    lirbo_addMenuCommand("Objects", "Create", "-- generic --", {}, 0, nullptr);
    lirbo_addMenuCommand("Objects", "Create", "No submenu to go in", {}, 1, probe());
    lirbo_addMenuCommand("Objects", "New", "Hidden", {}, commands::hidden(), probe());
    lirbo_addMenuCommand("Objects", "Read", "Read the first", {}, 0, probe());
    // The command it names is already the last one in the menu, so the new item follows it.
    // Parentheses in the result of shownIn mark a greyed item.
    lirbo_addMenuCommand("Objects", "Read", "After it", "Read the first", commands::greyed(), probe());
    EXPECT_EQ(shownIn(theNewMenu),
              (std::vector<std::string>{"Create Sound...", "Tables [Create Table...;]", "-", "No submenu to go in"}));
    EXPECT_EQ(shownIn(theReadMenu), (std::vector<std::string>{"Read from file...", "Read the first", "(After it)"}));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(GuiMenu_entryText(open), "Read from file...\tCtrl-O");
    // A hidden command still gets its widget, which is only left unmanaged. That is why
    // shownIn(theNewMenu) does not list it above.
    EXPECT_EQ(entryTitled("Hidden")->button->managed, false);
    EXPECT_TRUE(entryTitled("Hidden")->hidden);

    // Registered, but without widgets: the editor shows it when it opens; the Picture window has no menus here.
    EXPECT_EQ(lirbo_addMenuCommand("SoundEditor", "Query", "Get something", {}, 0, probe()), nullptr);
    EXPECT_EQ(lirbo_addMenuCommand("Picture", "File", "Erase all", {}, 0, probe()), nullptr);
    // Nine commands for the Objects window plus these two make 11. A null result therefore does
    // not by itself mean that the registration was refused.
    EXPECT_EQ(lirbo_getNumberOfMenuCommands(), 11);
    EXPECT_TRUE(shownErrors.texts.empty());
}

TEST_F(MenuCommandsTest, RefusesFaultyRegistrationsWithTheirMessages) {
    // A callback without a title is an error, unlike a title without a callback, which makes a
    // submenu.
    EXPECT_EQ(lirbo_addMenuCommand("Objects", "New", {}, {}, 0, probe()), nullptr);
    EXPECT_EQ(lirbo_addMenuCommand("Objects", "New", "Late", "Missing", 0, probe()), nullptr);
    ASSERT_EQ(shownErrors.texts.size(), 2u);
    EXPECT_EQ(shownErrors.texts[0],
              "lirbo_addMenuCommand: command with callback has no title. Window \"Objects\", menu \"New\".\n");
    EXPECT_EQ(shownErrors.texts[1],
              "lirbo_addMenuCommand: the command \"Late\" cannot be put after \"Missing\",\n"
              "in the menu \"New\" in the window \"Objects\"\nbecause the latter command does not exist.\n");
    // Both refusals happen before anything is stored, so the list is still empty and the loop
    // below can fill it exactly.
    EXPECT_EQ(lirbo_getNumberOfMenuCommands(), 0);
    // Equal titles in the same menu are accepted, so one title is enough to fill the list. The
    // editor window has no widgets here, which keeps the menus out of it.
    for (long i = 1; i <= lirbo_maximumNumberOfMenuCommands; i++)
        (void)lirbo_addMenuCommand("SoundEditor", "Query", "Same", {}, 0, nullptr);
    EXPECT_EQ(lirbo_addMenuCommand("Objects", "New", "One too many", {}, 0, probe()), nullptr);
    EXPECT_EQ(shownErrors.texts.back(), "lirbo_addMenuCommand: too many menu commands.\n");
    // The same limit holds for scripts, but here the message is left pending for the caller
    // instead of being shown.
    EXPECT_FALSE(lirbo_addMenuCommandScript("Objects", "New", "Script", "", 0, "/tmp/x.lirbo"));
    EXPECT_EQ(Melder_getError(), "lirbo_addMenuCommand: too many menu commands.\n");
    Melder_clearError();
    EXPECT_EQ(lirbo_getNumberOfMenuCommands(), lirbo_maximumNumberOfMenuCommands);
}

TEST_F(MenuCommandsTest, AddsScriptCommandsSubmenusAndSeparators) {
    lirbo_addMenuCommand("Objects", "New", "Create Sound...", {}, 0, probe());
    lirbo_addMenuCommand("Objects", "New", "Create Matrix...", {}, 0, probe());
    // The two commands above were registered before this phase and keep sequence number 0; the
    // scripts added from here on get rising numbers.
    lirbo_setPhase(2);
    // The list puts "Mine" directly behind "Create Sound...", as entry 2. Its widget is appended
    // instead, so the menu shows it after "Create Matrix...". The two expectations below differ
    // for this reason.
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "Mine", "Create Sound...", 0, "/tmp/mine.lirbo"));
    // An unknown title to follow is no error for a script command: it goes to the end. A built-in
    // command with the same mistake is refused, as "Late" is in the test above.
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "At the end", "No such title", 0, "/tmp/end.lirbo"));
    // An empty script path makes a submenu title, just as a null callback does for a built-in
    // command. "Tool" at depth 1 then goes into it.
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "My tools", "", 0, ""));
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "Tool", "", 1, "/tmp/tool.lirbo"));
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "-", "", 0, ""));
    EXPECT_FALSE(lirbo_addMenuCommandScript("Objects", "New", "", "", 0, "/tmp/x.lirbo"));
    EXPECT_EQ(Melder_getError(),
              "lirbo_addMenuCommand: command with script has no title. Window \"Objects\", menu \"New\".\n");
    Melder_clearError();
    EXPECT_EQ(entryTitles(), (std::vector<std::string>{"Objects:New:Create Sound...", "Objects:New:Mine",
                                                       "Objects:New:Create Matrix...", "Objects:New:At the end",
                                                       "Objects:New:My tools", "Objects:New:Tool", "Objects:New:-"}));
    EXPECT_EQ(shownIn(theNewMenu), (std::vector<std::string>{"Create Sound...", "Create Matrix...", "Mine",
                                                             "At the end", "My tools [Tool;]", "-"}));
    const MenuCommand *mine = entryTitled("Mine");
    EXPECT_TRUE(mine->executable);
    // The title to follow is kept in the entry, although the place has already been used.
    EXPECT_EQ(mine->after, "Create Sound...");
    EXPECT_GT(entryTitled("Tool")->sequenceNumber, mine->sequenceNumber);
    // A submenu title has nothing to run, so it is not executable, whereas "Mine" is as soon as it
    // is registered.
    EXPECT_FALSE(entryTitled("My tools")->executable);
    EXPECT_EQ(entryTitled("Create Sound...")->sequenceNumber, 0);

    lirbo_setPhase(3);
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "Help", "About mine", "", 0, "/tmp/about.lirbo"));
    ASSERT_TRUE(lirbo_addMenuCommandScript("FormantEditor", "File", "In the editor", "", 0, "/tmp/editor.lirbo"));
    EXPECT_EQ(entryTitles().front(), "FormantEditor:File:In the editor");  // sorted at once
    // "Help" sorts before "New", so this entry comes ahead of the seven that were added earlier.
    EXPECT_EQ(entryTitles()[1], "Objects:Help:About mine");
}

// Commands with the same window and menu must keep their order, so the sort has to be stable:
// "Read 1" stays before "Read 2" although "New 1" was registered between them.
TEST_F(MenuCommandsTest, SortsByWindowThenMenuEachInRegistrationOrder) {
    lirbo_addMenuCommand("Picture", "File", "Erase all", {}, 0, probe());
    lirbo_addMenuCommand("Objects", "Read", "Read 1", {}, 0, probe());
    lirbo_addMenuCommand("Objects", "New", "New 1", {}, 0, probe());
    lirbo_addMenuCommand("Objects", "Read", "Read 2", {}, 0, probe());
    lirbo_addMenuCommand("Objects", "New", "New 2", {}, 0, probe());
    // A button is an entry of the same list with an empty menu name, which sorts before "New" and
    // so puts "Remove" first.
    lirbo_addObjectButton(form, "Remove", probe(), 15, 10);
    lirbo_sortMenuCommands();
    EXPECT_EQ(entryTitles(),
              (std::vector<std::string>{"Objects::Remove", "Objects:New:New 1", "Objects:New:New 2",
                                        "Objects:Read:Read 1", "Objects:Read:Read 2", "Picture:File:Erase all"}));
}

TEST_F(MenuCommandsTest, HidesAndShowsInPlace) {
    lirbo_addMenuCommand("Objects", "New", "Create Sound...", {}, 0, probe());
    lirbo_addMenuCommand("Objects", "New", "Quit", {}, commands::unhidable(), probe());
    lirbo_setPhase(2);
    EXPECT_TRUE(lirbo_hideMenuCommand("Objects", "New", "Create Sound..."));
    EXPECT_EQ(shownIn(theNewMenu), std::vector<std::string>{"Quit"});
    EXPECT_TRUE(entryTitled("Create Sound...")->changedByUser);
    // Hiding twice is not a toggle: the entry stays hidden and remains marked as changed by the
    // user.
    EXPECT_TRUE(lirbo_hideMenuCommand("Objects", "New", "Create Sound..."));
    EXPECT_TRUE(entryTitled("Create Sound...")->changedByUser);
    // Hiding an unhidable command reports success but has no effect. The result only tells whether
    // the command was found.
    EXPECT_TRUE(lirbo_hideMenuCommand("Objects", "New", "Quit"));
    EXPECT_FALSE(entryTitled("Quit")->hidden);
    // The menu has to match as well as the title. A command that is not found gives false without
    // an error message, so a caller that wants one must write it.
    EXPECT_FALSE(lirbo_hideMenuCommand("Objects", "Read", "Create Sound..."));
    // An empty title counts as success and changes nothing.
    EXPECT_TRUE(lirbo_hideMenuCommand("Objects", "New", ""));
    EXPECT_FALSE(Melder_hasError());
    EXPECT_TRUE(lirbo_showMenuCommand("Objects", "New", "Create Sound..."));
    // Showing the command brings it back to its registered state, so there is no longer a change
    // by the user to remember.
    EXPECT_FALSE(entryTitled("Create Sound...")->changedByUser);
    // The item returns to its old place before "Quit", not to the end of the menu.
    EXPECT_EQ(shownIn(theNewMenu), (std::vector<std::string>{"Create Sound...", "Quit"}));
    // In phase 1 the command is hidden all the same, but this does not count as a change by the
    // user.
    lirbo_setPhase(1);
    EXPECT_TRUE(lirbo_hideMenuCommand("Objects", "New", "Create Sound..."));
    EXPECT_FALSE(entryTitled("Create Sound...")->changedByUser);
}

// The result has three values: true when the command ran, false when it ran and failed, and
// nullopt when there is no such command to run.
TEST_F(MenuCommandsTest, RunsFixedCommandsOfTheObjectsAndPictureWindowsForScripts) {
    auto create = probe(), erase = probe(), editor = probe(), failing = probe();
    failing->fails = true;
    // Registered before the Objects command with the same title, so a search that took the first
    // match in any window would wrongly call the editor's probe.
    lirbo_addMenuCommand("SoundEditor", "Query", "Same title", {}, 0, editor);
    lirbo_addMenuCommand("Objects", "New", "Same title", {}, 0, create);
    lirbo_addMenuCommand("Picture", "File", "Erase all", {}, 0, erase);
    lirbo_addMenuCommand("SoundEditor", "Query", "Editor only", {}, 0, editor);
    lirbo_addMenuCommand("Objects", "New", "Fail", {}, 0, failing);
    lirbo_addMenuCommand("Objects", "New", "Submenu", {}, 0, nullptr);
    EXPECT_EQ(lirbo_doMenuCommand("Same title", "x y"), std::optional<bool>(true));
    EXPECT_EQ(create->calls, std::vector<std::string>{"text:x y"});
    EXPECT_TRUE(editor->calls.empty());
    EXPECT_EQ(lirbo_doMenuCommand("Erase all", ""), std::optional<bool>(true));
    EXPECT_EQ(erase->calls, std::vector<std::string>{"text:"});
    EXPECT_EQ(lirbo_doMenuCommand("Editor only", ""), std::nullopt);
    // The title is in the list, but a submenu has no callback, so it is treated like an unknown
    // command.
    EXPECT_EQ(lirbo_doMenuCommand("Submenu", ""), std::nullopt);
    // The error stays pending for the calling script, without the line "Command not executed."
    // that a click adds.
    EXPECT_EQ(lirbo_doMenuCommand("Fail", ""), std::optional<bool>(false));
    EXPECT_EQ(Melder_getError(), "The probe failed.\n");
    Melder_clearError();
}

TEST_F(MenuCommandsTest, AChosenItemWritesItsTitleToTheHistory) {
    auto history = probe(), failing = probe();
    failing->fails = true;
    GuiWidget *create = lirbo_addMenuCommand("Objects", "New", "Create Sound...", {}, 0, probe());
    GuiWidget *toScript = lirbo_addMenuCommand("Objects", "New", "History to script...", {}, 0, history);
    GuiWidget *fail = lirbo_addMenuCommand("Objects", "New", "Fail", {}, 0, failing);
    click(create);
    click(toScript);
    // A click passes no arguments, which the probe records as "none". A script line without
    // arguments passes an empty text instead, recorded as "text:".
    EXPECT_EQ(history->calls, std::vector<std::string>{"none"});
    EXPECT_FALSE(history->hookWhileRunning);  // fixed commands need no selection
    click(fail);
    // "History to script..." ran but is missing here, while "Fail" is recorded although it did not
    // succeed.
    EXPECT_EQ(*UiHistory_get(), "\nCreate Sound...\nFail");
    ASSERT_EQ(shownErrors.texts.size(), 1u);
    EXPECT_EQ(shownErrors.texts[0], "The probe failed.\nCommand not executed.\n");
}

TEST_F(MenuCommandsTest, RunsScriptCommandsFromTheMenuAndFromScriptLines) {
    TemporaryFolder folder;
    const std::string script = folder / "hello world.lirbo";
    writeFile(script, "form Greet\n   word Whom world\nendform\necho hello 'whom$'\n");
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "Hello", "", 0, script));
    // The argument takes the place of the form's default "world", so 'whom$' becomes "you" and no
    // dialog is needed.
    EXPECT_EQ(lirbo_doMenuCommand("Hello", "you"), std::optional<bool>(true));
    EXPECT_EQ(Melder_getInfo(), "hello you\n");
    // The script is read anew at each run, so the registered command picks up this text. It has no
    // form, and the click can therefore run it at once.
    writeFile(script, "echo hello\n");
    click(entryTitled("Hello")->button);
    EXPECT_EQ(Melder_getInfo(), "hello\n");
    // One line only: the click is recorded as a script line that can be replayed, and the earlier
    // call through lirbo_doMenuCommand is not recorded.
    EXPECT_EQ(*UiHistory_get(), "\nexecute \"" + script + "\"");
    EXPECT_TRUE(shownErrors.texts.empty());
}

TEST_F(MenuCommandsTest, TheButtonsUnderTheListFollowTheSelection) {
    auto remove = probe();
    const std::pair<const char *, std::shared_ptr<Probe>> buttons[] = {
        {"Rename...", probe()}, {"Copy...", probe()}, {"Info", probe()}, {"Remove", remove}, {"Inspect", probe()}};
    for (const auto &[title, command] : buttons)
        lirbo_addObjectButton(form, title, command, 15, 10);
    // Gives one character per button, in the order of the titles: "1" for executable, "0" for not,
    // and "?" where the entry and its widget disagree. One comparison thus checks both states of
    // five buttons.
    auto sensitivity = [] {
        std::string flags;
        for (const char *title : {"Rename...", "Copy...", "Info", "Remove", "Inspect"})
            flags += entryTitled(title)->executable == !entryTitled(title)->button->insensitive
                         ? (entryTitled(title)->executable ? "1" : "0")
                         : "?";
        return flags;
    };
    EXPECT_EQ(sensitivity(), "00000");
    // With nothing selected "Remove" is not executable, and a script gets the same nullopt as for
    // an unknown title.
    EXPECT_EQ(lirbo_doMenuCommand("Remove", ""), std::nullopt);
    const long a = add<Sound>("a"), b = add<Sound>("b");
    select({a});
    EXPECT_EQ(sensitivity(), "11111");
    select({a, b});
    // Rename, Copy and Info need exactly one selected object, while Remove and Inspect accept
    // several.
    EXPECT_EQ(sensitivity(), "00011");
    EXPECT_EQ(lirbo_doMenuCommand("Remove", ""), std::optional<bool>(true));
    click(entryTitled("Remove")->button);
    EXPECT_EQ(remove->calls, (std::vector<std::string>{"text:", "none"}));
    EXPECT_EQ(*UiHistory_get(), "\nRemove");
    lirbo_hideMenus();
    select({});
    EXPECT_FALSE(entryTitled("Remove")->executable);  // a script sees the state, the widget waits
    EXPECT_FALSE(entryTitled("Remove")->button->insensitive);
    // Brings the widgets up to date with the selection that changed while the menus were hidden.
    // Without this call "Remove" would stay sensitive and show as "?".
    lirbo_showMenus();
    EXPECT_EQ(sensitivity(), "00000");
}

struct ProbeEditor;
extern const ClassRecord classProbeEditor;
// An editor with the standard menus plus an empty "Query" menu, into which the test has a script
// command placed.
struct ProbeEditor : Editor {
    THING_CLASS(ProbeEditor)
    void buildMenus() override {
        Editor::buildMenus();
        Editor_addMenu(this, "Query", 0);
    }
};
constinit const ClassRecord classProbeEditor = ClassRecord::of<ProbeEditor, Editor>();

TEST_F(MenuCommandsTest, AddsTheScriptCommandsOfItsClassToANewEditor) {
    ASSERT_TRUE(lirbo_addMenuCommandScript("ProbeEditor", "Query", "My query", "", 0, "/tmp/query.lirbo"));
    ASSERT_TRUE(lirbo_addMenuCommandScript("ProbeEditor", "Nowhere", "Lost", "", 0, "/tmp/lost.lirbo"));
    ASSERT_TRUE(lirbo_addMenuCommandScript("OtherEditor", "Query", "Not mine", "", 0, "/tmp/other.lirbo"));
    // The last of the three procedures adds the registered scripts to an editor that is being
    // opened, so it must be set before Editor_openWindow.
    Editor_setScriptProcedures({nullptr, nullptr, lirbo_addScriptsToEditor});
    // The procedures outlive the test, and later editors would otherwise still receive its
    // scripts.
    AtScopeExit noProcedures([] { Editor_setScriptProcedures({}); });
    ProbeEditor *editor =
        Editor_openWindow(Thing_new<ProbeEditor>(), GuiApp_getApplicationShell(), 20, 20, 400, 300, "probe", nullptr);
    ASSERT_NE(editor, nullptr);
    const EditorCommand *query = Editor_getMenuCommand(editor, "Query", "My query");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->script.path, "/tmp/query.lirbo");
    // Scripts are chosen by the class name of the editor, so one registered for "OtherEditor"
    // stays out although the menu name fits.
    EXPECT_EQ(Editor_getMenuCommand(editor, "Query", "Not mine"), nullptr);
    Melder_clearError();
    // A script for a missing menu costs one message, but the editor still opens and keeps its
    // other script.
    ASSERT_EQ(shownErrors.texts.size(), 1u);
    EXPECT_EQ(shownErrors.texts[0],
              "(Editor_addCommand:) No menu \"Nowhere\". Cannot insert command.\n"
              "To fix this, go to Lirbo:Preferences:Buttons:Editors, and remove the script from this menu.\n"
              "You may want to install the script in a different menu.\n");
    Editor_forget(editor);
}

}  // namespace

// The functions for hiding and showing only return false for an unknown title, so this message has
// to come from the commands that call them.
TEST_F(MenuCommandsTest, TheHideAndShowCommandsSayWhichCommandTheyCannotFind) {
    lirbo_installScripting();
    // The fixed menus are registered in phase 1, and the lines below run in phase 3, after the
    // phases that add commands.
    lirbo_setPhase(1);
    lirbo_addFixedMenus(nullptr);
    lirbo_setPhase(3);
    for (const char *line : {"Hide menu command... Objects New Nothing", "Show menu command... Objects Read Nothing"}) {
        Melder_clearError();
        EXPECT_FALSE(lirbo_executeCommand(nullptr, line)) << line;
        EXPECT_NE(Melder_getError().find("Menu command \"Nothing\" not found in menu"), std::string::npos)
            << line << ": " << Melder_getError();
    }
    Melder_clearError();
}
