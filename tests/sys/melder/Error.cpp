/*
 * Checks the stack of error messages: each failure adds a line, and flushing shows them all and
 * empties the stack. The fixture clears the stack around each test and collects what is shown,
 * while the fatal cases run as death tests, in a process of their own that may abort.
 */
#include "sys/melder/Error.h"
#include "support/Messages.h"

#include <gtest/gtest.h>

namespace {

struct ErrorStack : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
    messages::Collected<messages::Error> shownErrors;
};

TEST_F(ErrorStack, FailureConvertsToEveryFailureValue) {
    // One result type serves functions of different kinds: it becomes false, a null pointer or an
    // empty optional.
    const bool flag = Melder_error("one");
    const std::unique_ptr<int> object = Melder_error("two");
    const std::optional<double> value = Melder_error("three");
    EXPECT_FALSE(flag);
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(value);
    EXPECT_EQ(Melder_errorNull("four"), nullptr);
    EXPECT_EQ(Melder_getError(), "one\ntwo\nthree\nfour\n");
}

TEST_F(ErrorStack, KeepsEveryLineWholeHoweverLong) {
    const std::string inner(5000, 'x'), outer(3000, 'y');
    (void)Melder_error("(inner:) {}", inner);
    (void)Melder_error("{} and {:.{}f}", outer, 2.5, 3);
    // The precision comes from an argument: 2.5 with 3 decimals gives 2.500.
    EXPECT_EQ(Melder_getError(), "(inner:) " + inner + "\n" + outer + " and 2.500\n");
}

TEST_F(ErrorStack, FlushShowsTheLastLineAndEmptiesTheStack) {
    Melder_flushError("Command not executed.");
    EXPECT_EQ(shownErrors.last(), "Command not executed.\n");
    EXPECT_FALSE(Melder_hasError());

    (void)Melder_error("inner");
    // The closing message comes last, below the lines gathered before it.
    Melder_flushError("outer");
    EXPECT_EQ(shownErrors.last(), "inner\nouter\n");
}

TEST(Fatal, AbortsWithTheCrashNotice) {
    EXPECT_DEATH(Melder_fatal("broken {}", 7), "Lirbo will crash.*\n.*broken 7");
    EXPECT_DEATH(Melder_assert(1 + 1 == 3), "Assertion failed in file \"Error.cpp\" at line [0-9]+:\n   1 \\+ 1 == 3");
}

}  // namespace

namespace {

// The expected characters are single bytes of Windows-1252, such as F6 for an o with two dots. The
// expected literal is split after \xDF because the following e would otherwise be read as another
// hexadecimal digit.
TEST_F(ErrorStack, BackslashCodesBecomeTheirCharacters) {
    (void)Melder_error(R"(C:\bsdata is \"lK\o"ln\"r, Stra\sse {})", "\\sw");
    // A code without a character of its own, such as a phonetic symbol, stays as typed.
    EXPECT_EQ(Melder_getError(), "C:\\data is \x93K\xF6ln\x94, Stra\xDF"
                                 "e \\sw\n");
}

}  // namespace
