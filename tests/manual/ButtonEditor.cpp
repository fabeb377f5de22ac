/*
 * Checks the texts that the button editor shows for menu commands: the status word chosen from
 * four flags, and the line of links built for one command. The second test fills the table of menu
 * commands, which the program shares, so it empties it before and after.
 */
#include "manual/ButtonEditor.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/MenuCommands.h"

#include <gtest/gtest.h>

namespace {

// The flags combine: a hidden entry that the user changed is "REMOVED" with a sequence number or a
// script, else "HIDDEN".
TEST(ButtonEditor, NamesTheStateOfAnEntry) {
    struct Case {
        bool hidden, changedByUser, sequenceNumber, script;
        const char *status;
    } cases[] = {
        {true, true, true, false, "REMOVED"},    {true, true, false, true, "REMOVED"},
        {true, true, false, false, "HIDDEN"},    {true, false, true, true, "hidden"},
        {false, true, true, true, "SHOWN"},      {false, false, true, false, "ADDED"},
        {false, false, false, true, "START-UP"}, {false, false, false, false, "shown"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(ButtonEditor_status(c.hidden, c.changedByUser, c.sequenceNumber, c.script), c.status)
            << c.hidden << c.changedByUser << c.sequenceNumber << c.script;
}

TEST(ButtonEditor, WritesALineOfLinksForEachCommand) {
    lirbo_removeAllMenuCommands();
    auto run = commands::plain([] { return true; });
    (void)lirbo_addMenuCommand("Objects", "New", "Create thing...", "", 0, run);
    (void)lirbo_addMenuCommand("Objects", "New", "-- separator --", "", 0, nullptr);
    (void)lirbo_addMenuCommand("Objects", "New", "Quit", "", commands::unhidable(), run);
    // The path holds one backslash, which the line shows as the symbol "\bs", so "\b" comes out as
    // "\bsb".
    ASSERT_TRUE(lirbo_addMenuCommandScript("Objects", "New", "My script", "Quit", 1, "/a\\b.lirbo"));
    std::vector<std::string> lines;
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
        // Set by hand from whether there is a command; the separator has none and gets no "@@p"
        // link.
        lirbo_getMenuCommand(i)->executable = lirbo_getMenuCommand(i)->command != nullptr;
        lines.push_back(ButtonEditor_menuCommandLine(i));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "@@m1|shown@ Objects: New: @@p1|Create thing...@",
                         "@@m2|shown@ Objects: New: ---------",
                         "#unhidable Objects: New: @@p3|Quit@",
                         "@@m4|START-UP@ Objects: New: @@p4|My script@, %%after \"Quit\"%, script \"/a\\bsb.lirbo\"",
                     }));
    lirbo_removeAllMenuCommands();
}

}  // namespace
