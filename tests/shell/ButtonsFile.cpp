#include "ShellFixture.h"
#include "support/TemporaryFolder.h"

#include "shell/ButtonsFile.h"
#include "sys/Data.h"

namespace {

class ButtonsFileTest : public ShellTest {
protected:
    /// The built-in commands and actions of a small program, registered in phase 0.
    static void registerBuiltIns() {
        lirbo_setPhase(0);
        lirbo_addMenuCommand("Objects", "New", "Create Sound...", {}, 0, std::make_shared<Probe>());
        lirbo_addMenuCommand("Objects", "New", "Quit", {}, lirbo_UNHIDABLE, std::make_shared<Probe>());
        lirbo_addAction1(classData, 0, "Write to text file...", {}, 0, std::make_shared<Probe>());
        lirbo_addAction1(classSound, 0, "Play", {}, 0, std::make_shared<Probe>());
        lirbo_addAction1(classSound, 0, "Draw...", {}, 0, std::make_shared<Probe>());
    }
    /// What the user did: in the start-up script (phase 1), then in the buttons file (phase 2), as the commands
    /// that the lines of the file call do it.
    static void changeTheMenus() {
        lirbo_setPhase(1);
        ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "Early", "", 0, "/s/early.lirbo"));
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Early action", "", 0, "/s/early.lirbo"));
        lirbo_setPhase(2);
        ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "Hello", "Create Sound...", 0, "/s/hello.lirbo"));
        ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "My tools", "", 0, ""));
        ASSERT_TRUE(lirbo_addMenuCommandScript("SoundEditor", "Query", "Tool", "", 1, "/s/my tool.lirbo"));
        ASSERT_TRUE(lirbo_addActionScript("Sound", 1, "", 0, "", 0, "Say \"hi\"", "", 1, "/s/hi.lirbo"));
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "Matrix", 2, "", 0, "Both", "Play", 0, "/s/both.lirbo"));
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Gone", "", 0, "/s/gone.lirbo"));
        ASSERT_TRUE(lirbo_hideActionByNames("Sound", "", "", "Gone"));
        ASSERT_TRUE(lirbo_hideActionByNames("Sound", "", "", "Play"));
        ASSERT_TRUE(lirbo_hideActionByNames("Sound", "", "", "Draw..."));
        ASSERT_TRUE(lirbo_showActionByNames("Sound", "", "", "Draw..."));
        ASSERT_TRUE(lirbo_hideActionByNames("Data", "", "", "Write to text file..."));
        ASSERT_TRUE(lirbo_hideMenuCommand("Objects", "New", "Create Sound..."));
        ASSERT_TRUE(lirbo_hideMenuCommand("Objects", "New", "Quit"));
        lirbo_sortMenuCommands();
        lirbo_sortActions();
        lirbo_setPhase(3);
    }
    static std::string saved() {
        std::string text;
        lirbo_saveMenuCommands(text);
        lirbo_saveActions(text);
        return text;
    }
};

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
    EXPECT_TRUE(lirbo_writeButtonsFile(file, "Lirbo"));
    EXPECT_EQ(readFile(file.path), "Hide action command... Sound \"\" \"\" Play\n");
    changeTheMenus();
    ASSERT_TRUE(lirbo_writeButtonsFile(file, "Lirbo"));
    EXPECT_EQ(readFile(file.path),
              std::string("# Buttons (1).\n"
                          "# This file is generated automatically when you quit the Lirbo program.\n"
                          "# It contains the buttons that you added interactively to the fixed or dynamic menus,\n"
                          "# and the buttons that you hid or showed.\n\n") +
                  theLines);
    EXPECT_FALSE(lirbo_writeButtonsFile(MelderFile{folder / "no such folder/Buttons.ini"}, "Lirbo"));
    Melder_clearError();
}

}  // namespace
