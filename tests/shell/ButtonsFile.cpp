/*
 * Exercises the buttons file, which stores a user's menu changes as lines that are themselves
 * commands, so that replaying the lines repeats the changes. The tests register a few built-in
 * commands, change the menus, compare the text the savers produce, and start again from the
 * written file. All of this works on command and action tables shared by the whole program, and
 * the current phase decides which changes count as the user's. A replay therefore needs cleared
 * tables, the built-ins, the commands that the lines call, and phase 2, in that order.
 */
#include "ShellFixture.h"
#include "support/TemporaryFolder.h"

#include "shell/ButtonsFile.h"
#include "shell/Commands.h"
#include "shell/Execute.h"
#include "sys/Data.h"

#include <sys/stat.h>

namespace {

class ButtonsFileTest : public ShellTest {
protected:
    static void SetUpTestSuite() {
        ShellTest::SetUpTestSuite();
        lirbo_installScripting();
    }
    /// The hidden commands that the lines of the file call, with the fields of the program's own.
    static void registerTheCommandsOfTheLines() {
        using namespace commands;
        // The fields of each dialog stand in the order in which a saved line gives its arguments,
        // and the lambda takes them in that same order. Reordering one without the other would
        // make old lines set the wrong fields.
        const MenuRows lirbo("Objects", "Lirbo");
        // The script is the last field and takes the rest of the line without quotes, so a path
        // with a space such as /s/my tool.lirbo survives.
        lirbo.add("Add menu command...", hidden(),
                  withDialog(dialog("Add menu command", noHelp(), word("Window", "Objects"), word("Menu", "New"),
                                    sentence("Command", "Hallo..."), sentence("After command", ""),
                                    integer("Depth", "0"), text("Script", "")),
                             [](const std::string &window, const std::string &menu, const std::string &title,
                                const std::string &after, long depth, const std::string &script) {
                                 return lirbo_addMenuCommandScript(window, menu, title, after, int(depth), script);
                             }));
        // Both commands share one dialog layout. The lambda copies the flag, because it is called
        // long after this loop has ended.
        for (bool hide : {true, false})
            lirbo.add(hide ? "Hide menu command..." : "Show menu command...", hidden(),
                      withDialog(dialog("Hide or show", noHelp(), word("Window", "Objects"), word("Menu", "New"),
                                        sentence("Command", "Hallo...")),
                                 [hide](const std::string &window, const std::string &menu, const std::string &title) {
                                     return hide ? lirbo_hideMenuCommand(window, menu, title)
                                                 : lirbo_showMenuCommand(window, menu, title);
                                 }));
        lirbo.add("Add action command...", hidden(),
                  withDialog(dialog("Add action command", noHelp(), word("Class 1", "Sound"), integer("Number 1", "0"),
                                    word("Class 2", ""), integer("Number 2", "0"), word("Class 3", ""),
                                    integer("Number 3", "0"), sentence("Command", "Play reverse"),
                                    sentence("After command", "Play"), integer("Depth", "0"), text("Script", "")),
                             [](const std::string &class1, long number1, const std::string &class2, long number2,
                                const std::string &class3, long number3, const std::string &title,
                                const std::string &after, long depth, const std::string &script) {
                                 return lirbo_addActionScript(class1, int(number1), class2, int(number2), class3,
                                                              int(number3), title, after, int(depth), script);
                             }));
        // Hiding and showing take class names without numbers, so a line has four arguments, as
        // in: Sound "" "" Play.
        for (bool hide : {true, false})
            lirbo.add(hide ? "Hide action command..." : "Show action command...", hidden(),
                      withDialog(dialog("Hide or show", noHelp(), word("Class 1", "Sound"), word("Class 2", ""),
                                        word("Class 3", ""), sentence("Command", "Play")),
                                 [hide](const std::string &class1, const std::string &class2, const std::string &class3,
                                        const std::string &title) {
                                     return hide ? lirbo_hideActionByNames(class1, class2, class3, title)
                                                 : lirbo_showActionByNames(class1, class2, class3, title);
                                 }));
    }
    /// A new run of the program up to the buttons file: the built-in commands, then the file replayed.
    static void startWith(const MelderFile &file) {
        // Without this, buttons of the previous run would still be in the tables and the checks
        // after a restart would prove nothing.
        clearTables();
        registerBuiltIns();
        registerTheCommandsOfTheLines();
        // Replayed changes have to be made in phase 2 to be saved again at the next quit; the same
        // additions made in phase 1 do not reach the saved text.
        lirbo_setPhase(2);
        lirbo_replayButtonsFile(file);
        lirbo_sortMenuCommands();
        lirbo_sortActions();
        lirbo_setPhase(3);
    }
    /// The built-in commands and actions of a small program, registered in phase 0.
    static void registerBuiltIns() {
        lirbo_setPhase(0);
        lirbo_addMenuCommand("Objects", "New", "Create Sound...", {}, 0, std::make_shared<Probe>());
        // This one cannot be hidden. changeTheMenus tries it anyway: the call succeeds, but no
        // line for it appears in the saved text.
        lirbo_addMenuCommand("Objects", "New", "Quit", {}, commands::unhidable(), std::make_shared<Probe>());
        lirbo_addAction1(classData, 0, "Write to text file...", {}, 0, std::make_shared<Probe>());
        lirbo_addAction1(classSound, 0, "Play", {}, 0, std::make_shared<Probe>());
        lirbo_addAction1(classSound, 0, "Draw...", {}, 0, std::make_shared<Probe>());
    }
    /// What the user did: in the start-up script (phase 1), then in the buttons file (phase 2), as the commands
    /// that the lines of the file call do it.
    static void changeTheMenus() {
        lirbo_setPhase(1);
        // The two "Early" buttons must be absent from the saved text: the start-up script adds
        // them again at each start, so saving them too would double them.
        ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "Early", "", 0, "/s/early.lirbo"));
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Early action", "", 0, "/s/early.lirbo"));
        lirbo_setPhase(2);
        ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "Hello", "Create Sound...", 0, "/s/hello.lirbo"));
        ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "My tools", "", 0, ""));
        ASSERT_TRUE(lirbo_addMenuCommandScript("SoundEditor", "Query", "Tool", "", 1, "/s/my tool.lirbo"));
        ASSERT_TRUE(lirbo_addActionScript("Sound", 1, "", 0, "", 0, "Say \"hi\"", "", 1, "/s/hi.lirbo"));
        // The classes are given as Sound 0, Matrix 2 but saved as Matrix 2 Sound 0: the pair is
        // reordered and each number moves along with its class.
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "Matrix", 2, "", 0, "Both", "Play", 0, "/s/both.lirbo"));
        // Added and then hidden, so it leaves no line at all, neither for the adding nor for the
        // hiding.
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Gone", "", 0, "/s/gone.lirbo"));
        ASSERT_TRUE(lirbo_hideActionByNames("Sound", "", "", "Gone"));
        ASSERT_TRUE(lirbo_hideActionByNames("Sound", "", "", "Play"));
        // Hidden and shown again, this built-in action is back in its initial state and needs no
        // line.
        ASSERT_TRUE(lirbo_hideActionByNames("Sound", "", "", "Draw..."));
        ASSERT_TRUE(lirbo_showActionByNames("Sound", "", "", "Draw..."));
        ASSERT_TRUE(lirbo_hideActionByNames("Data", "", "", "Write to text file..."));
        ASSERT_TRUE(lirbo_hideMenuCommand("Objects", "New", "Create Sound..."));
        ASSERT_TRUE(lirbo_hideMenuCommand("Objects", "New", "Quit"));
        // Sorting must not disturb the saved order of added buttons: "Say "hi"" still comes before
        // "Both", as they were added. The hide lines do not follow the order of the calls: "Play"
        // was hidden first, yet the Data line precedes it.
        lirbo_sortMenuCommands();
        lirbo_sortActions();
        lirbo_setPhase(3);
    }
    // Both savers append to the same string, menu commands first, which is the order expected in
    // theLines.
    static std::string saved() {
        std::string text;
        lirbo_saveMenuCommands(text);
        lirbo_saveActions(text);
        return text;
    }
};

// A quote inside a quoted argument is doubled, so Say "hi" becomes "Say ""hi""". An empty script
// leaves the line of "My tools" ending in a space after the depth.
const char *const theLines = "Add menu command... \"Objects\" \"New\" \"Hello\" \"Create Sound...\" 0 /s/hello.lirbo\n"
                             "Add menu command... \"Objects\" \"New\" \"My tools\" \"\" 0 \n"
                             "Add menu command... \"SoundEditor\" \"Query\" \"Tool\" \"\" 1 /s/my tool.lirbo\n"
                             "Hide menu command... \"Objects\" \"New\" Create Sound...\n"
                             "Add action command... Sound 1 \"\" 0 \"\" 0 \"Say \"\"hi\"\"\" \"\" 1 /s/hi.lirbo\n"
                             "Add action command... Matrix 2 Sound 0 \"\" 0 \"Both\" \"Play\" 0 /s/both.lirbo\n"
                             "Hide action command... Data \"\" \"\" Write to text file...\n"
                             "Hide action command... Sound \"\" \"\" Play\n";

TEST_F(ButtonsFileTest, WritesTheAddedButtonsInTheirOrderThenTheHiddenAndShownOnes) {
    registerBuiltIns();
    changeTheMenus();
    EXPECT_EQ(saved(), theLines);
}

TEST_F(ButtonsFileTest, LeavesOutWhatWouldNotFitOnOneLine) {
    registerBuiltIns();
    lirbo_setPhase(2);
    // A line feed in the title, or a carriage return in the script path below, would split the
    // entry into two lines at replay. The whole entry is dropped, and the entries after it are
    // still written.
    ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Two\nlines", "", 0, "/s/x.lirbo"));
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "Fine", "", 0, "/s/x\r.lirbo"));
    ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Kept", "", 0, "/s/kept.lirbo"));
    EXPECT_EQ(saved(), "Add action command... Sound 0 \"\" 0 \"\" 0 \"Kept\" \"\" 0 /s/kept.lirbo\n");
}

TEST_F(ButtonsFileTest, WritesTheFileOnlyAfterItWasReplayed) {
    TemporaryFolder folder;
    const MelderFile file{folder / "Buttons.ini"};
    writeFile(file.path, "Hide action command... Sound \"\" \"\" Play\n");
    registerBuiltIns();
    lirbo_setPhase(1);  // a "Quit" in the start-up script
    // Before the replay the tables do not yet hold the saved buttons, so writing now would lose
    // them. The call reports success and leaves the file as it was.
    EXPECT_TRUE(lirbo_writeButtonsFile(file, "Lirbo"));
    EXPECT_EQ(readFile(file.path), "Hide action command... Sound \"\" \"\" Play\n");
    // This ends in phase 3, after which the same call does replace the file.
    changeTheMenus();
    ASSERT_TRUE(lirbo_writeButtonsFile(file, "Lirbo"));
    EXPECT_EQ(readFile(file.path),
              std::string("# Buttons (1).\n"
                          "# This file is generated automatically when you quit the Lirbo program.\n"
                          "# It contains the buttons that you added interactively to the fixed or dynamic menus,\n"
                          "# and the buttons that you hid or showed.\n\n") +
                  theLines);
    EXPECT_FALSE(lirbo_writeButtonsFile(MelderFile{folder / "no such folder/Buttons.ini"}, "Lirbo"));
    // The failed write leaves an error pending, which must not leak into a later test.
    Melder_clearError();
}

TEST_F(ButtonsFileTest, KeepsTheButtonsThroughTwoRestarts) {
    TemporaryFolder folder;
    const MelderFile file{folder / "Buttons.ini"};
    registerBuiltIns();
    registerTheCommandsOfTheLines();
    changeTheMenus();
    ASSERT_TRUE(lirbo_writeButtonsFile(file, "Lirbo"));
    const std::string written = readFile(file.path);
    // The second restart reads what the first one wrote from replayed buttons, so a small change
    // per round, such as quotes doubled once more, would show up.
    for (int restart = 1; restart <= 2; restart++) {
        startWith(file);
        EXPECT_FALSE(Melder_hasError());
        EXPECT_EQ(saved(), theLines) << "restart " << restart;
        EXPECT_TRUE(actionTitled("Play")->hidden);
        EXPECT_EQ(actionTitled("Say \"hi\"")->script, "/s/hi.lirbo");
        ASSERT_TRUE(lirbo_writeButtonsFile(file, "Lirbo"));
        EXPECT_EQ(readFile(file.path), written) << "restart " << restart;
    }
}

TEST_F(ButtonsFileTest, IsWrittenForTheUserOnlyAndNotRunWhenAnotherUserCouldHaveWrittenIt) {
    TemporaryFolder folder;
    const MelderFile file{folder / "Buttons.ini"};
    registerBuiltIns();
    changeTheMenus();
    // With an empty mask the system removes no permission bits, so the 0600 checked below has to
    // come from the writer itself.
    const mode_t savedMask = umask(0);
    ASSERT_TRUE(lirbo_writeButtonsFile(file, "Lirbo"));
    umask(savedMask);
    struct stat status;
    ASSERT_EQ(stat(file.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // Now group and others may write, and the file is refused as a whole rather than line by line.
    chmod(file.path.c_str(), 0666);
    startWith(file);
    EXPECT_FALSE(actionTitled("Play")->hidden) << "no line of it runs";
    EXPECT_EQ(actionTitled("Say \"hi\""), nullptr);
    // The refusal is shown to the user once and does not stay behind as a pending error, so the
    // start continues.
    ASSERT_EQ(shownErrors.texts.size(), 1u);
    EXPECT_EQ(shownErrors.texts[0],
              "File \"" + file.path + "\" is not used, because another user could have written it.\n");
    EXPECT_FALSE(Melder_hasError());

    // Others may read the file but not write it, which is enough for it to be used again. Its
    // contents are unchanged, since startWith does not write.
    chmod(file.path.c_str(), 0644);
    startWith(file);
    EXPECT_TRUE(actionTitled("Play")->hidden);
}

TEST_F(ButtonsFileTest, ReplaysWholeLinesOfAnyLengthAndEnding) {
    TemporaryFolder folder;
    const MelderFile file{folder / "Buttons.ini"};
    const std::string longTitle(400, 'x');
    // One text mixes three line endings: CR LF, a lone CR, and none at the end. The hide line for
    // an action that does not exist must not keep the next line from running.
    writeFile(file.path, "# Buttons (1).\r\n\r\n"
                         "Add action command... Sound 0 \"\" 0 \"\" 0 \"" +
                             longTitle +
                             "\" \"\" 0 /s/long.lirbo\r\n"
                             "Hide action command... Sound \"\" \"\" No such action\r"
                             "Hide action command... Sound \"\" \"\" Play");
    startWith(file);
    EXPECT_FALSE(Melder_hasError());
    ASSERT_NE(actionTitled(longTitle), nullptr);
    EXPECT_EQ(actionTitled(longTitle)->script, "/s/long.lirbo");
    EXPECT_TRUE(actionTitled("Play")->hidden);  // the last line, without a line end
    EXPECT_TRUE(actionTitled("Play")->changedByUser);
    // A missing file is normal, as on a first start, and gives no error. The 3 actions left are
    // the built-in ones, so the long title from the run before is gone.
    startWith(MelderFile{folder / "missing.ini"});
    EXPECT_FALSE(Melder_hasError());
    EXPECT_EQ(lirbo_getNumberOfActions(), 3);
}

}  // namespace
