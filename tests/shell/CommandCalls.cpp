/*
 * Checks two things about running commands: the history line that stands for a script, and an
 * OutOfMemory thrown inside a command coming back as an ordinary failure with its text on the
 * error stack.
 */
#include "shell/CommandCalls.h"

#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandCalls, WritesThePathOfAScriptWithoutAFormToTheHistory) {
    TemporaryFolder folder;
    writeFile(folder / "plain.lirbo", "x = 1\n");
    writeFile(folder / "with form.lirbo", "x = 1\n");
    // This form has a field, so its history line is the bare word, and so is that of the script
    // that merely includes it. A form holding nothing but a comment asks for nothing and counts as
    // no form.
    writeFile(folder / "form.lirbo", "form Scale\n   positive Factor 2\nendform\nx = factor\n");
    writeFile(folder / "included.lirbo", "include form.lirbo\n");
    writeFile(folder / "comments only.lirbo", "form Nothing to ask\n   comment Just go\nendform\n");
    Melder_error("An earlier message.");
    EXPECT_EQ(lirbo_scriptHistoryLine(folder / "plain.lirbo"), "execute " + (folder / "plain.lirbo"));
    EXPECT_EQ(lirbo_scriptHistoryLine(folder / "with form.lirbo"), "execute \"" + (folder / "with form.lirbo") + "\"");
    EXPECT_EQ(lirbo_scriptHistoryLine(folder / "form.lirbo"), "execute");
    EXPECT_EQ(lirbo_scriptHistoryLine(folder / "included.lirbo"), "execute");
    EXPECT_EQ(lirbo_scriptHistoryLine(folder / "comments only.lirbo"),
              "execute \"" + (folder / "comments only.lirbo") + "\"");
    EXPECT_EQ(lirbo_scriptHistoryLine(folder / "missing.lirbo"), "execute " + (folder / "missing.lirbo"));
    EXPECT_EQ(Melder_getError(), "An earlier message.\n");  // looking at the scripts leaves the stack alone
    Melder_clearError();
}

class Greedy final : public Command {
public:
    bool run(const UiSender &) override { throw OutOfMemory(1000000000, 1000); }
};

TEST(CommandCalls, FailsACommandThatRunsOutOfMemory) {
    Greedy greedy;
    // The exception must not pass through the dispatch: it becomes false plus the text of what().
    EXPECT_FALSE(Command_dispatch(greedy, UiSender{}));
    EXPECT_EQ(Melder_getError(), std::string(OutOfMemory(1000000000, 1000).what()) + "\n");
    Melder_clearError();
}

}  // namespace
