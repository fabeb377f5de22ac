/*
 * Checks running shell commands, looking up environment variables, timing with the stopwatch and
 * writing the date. Results are compared with what the shell leaves in a file, or with the C
 * library's own answer. The stopwatch keeps its state between calls, so its first call in the
 * process has to be the one in its test.
 */
#include "sys/melder/System.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <thread>

namespace {

TEST(System, ACommandSucceedsOnlyWithExitStatusZero) {
    struct Case {
        const char *command;
        bool succeeds;
    };
    // An empty command succeeds. The shell that kills itself has no exit status at all, and that
    // counts as failure too.
    for (const Case &c :
         {Case{"exit 0", true}, Case{"true", true}, Case{"", true}, Case{"exit 3", false}, Case{"false", false},
          Case{"kill -9 $$", false}, Case{"no-such-command-anywhere 2>/dev/null", false}}) {
        EXPECT_EQ(Melder_system(c.command), c.succeeds) << c.command;
    }
}

TEST(System, TheShellGetsTheWholeCommand) {
    TemporaryFolder folder;
    std::string file = folder / "out";
    // The apostrophe inside double quotes would break a command that was wrapped in single quotes
    // on its way to the shell.
    ASSERT_TRUE(Melder_system("printf '%s' \"it's\" > " + file));
    EXPECT_EQ(readFile(file), "it's");
    std::string longText(100000, 'x');
    ASSERT_TRUE(Melder_system("printf %s " + longText + " > " + file));
    EXPECT_EQ(readFile(file), longText);
}

TEST(System, EnvironmentVariablesAreFoundByTheirWholeName) {
    setenv("LIRBO_TEST_VARIABLE", "D:\\u", 1);
    setenv("LIRBO_TEST_EMPTY", "", 1);
    EXPECT_EQ(Melder_getenv("LIRBO_TEST_VARIABLE"), "D:\\u");
    // A variable that is set but empty differs from one that is absent, which gives nullopt.
    EXPECT_EQ(Melder_getenv("LIRBO_TEST_EMPTY"), "");
    EXPECT_EQ(Melder_getenv("LIRBO_TEST_VARIAB"), std::nullopt);
    EXPECT_EQ(Melder_getenv("lirbo_test_variable"), std::nullopt);
    unsetenv("LIRBO_TEST_VARIABLE");
    EXPECT_EQ(Melder_getenv("LIRBO_TEST_VARIABLE"), std::nullopt);
}

TEST(System, TheStopwatchStartsAtMinusOneAndCountsWholeMilliseconds) {
    EXPECT_EQ(Melder_stopwatch(), -1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    double seconds = Melder_stopwatch();
    EXPECT_GE(seconds, 0.030);
    EXPECT_LT(seconds, 10.0);
    EXPECT_DOUBLE_EQ(seconds * 1000.0, std::round(seconds * 1000.0));
}

TEST(System, TheDateIsWrittenAsTheCLibraryWritesIt) {
    auto cDate = [] {
        std::time_t now = std::time(nullptr);
        std::tm local;
        char text[64];
        localtime_r(&now, &local);
        std::string date = asctime_r(&local, text);
        return date.substr(0, date.size() - 1);  // without its newline
    };
    // The second may change between two calls, so the date is taken between two readings of the
    // clock and may match either.
    std::string before = cDate(), date = Melder_date(), after = cDate();
    EXPECT_TRUE(date == before || date == after) << date;
    EXPECT_EQ(date.size(), 24u);
}

}  // namespace
