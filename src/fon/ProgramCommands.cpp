/*
 * Builds the hidden self-test command, whose form picks a test by name and passes its number and
 * first two arguments to lirbo_test.
 */
#include "fon/ProgramCommands.h"

#include "shell/Commands.h"
#include "shell/ShellCommands.h"

using namespace commands;

namespace {
// The position of a name must equal its LirboTests value: TIME_SORT is 3 and "TimeSort" stands at
// index 3.
constexpr const char *testNames[] = {"_", "CheckRandom1009_2009", "TimeRandomFraction", "TimeSort"};
}

constinit const Enumeration LirboTests_names{"LirboTests", testNames};

CommandHandle lirbo_testCommand() {
    return withDialog(
        dialog("Lirbo test", noHelp(), enumeration("Test", LirboTests_names, LirboTests::CHECK_RANDOM_1009_2009),
               sentence("arg1", "1000000"), sentence("arg2", ""), sentence("arg3", ""), sentence("arg4", "")),
        [](LirboTests test, const std::string &arg1, const std::string &arg2, const std::string &,
           const std::string &) {
            if (!lirbo_test(static_cast<int>(test), arg1, arg2))
                return false;
            lirbo_updateSelection();
            return true;
        });
}
