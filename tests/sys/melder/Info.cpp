/*
 * Checks how information text grows, is replaced, is diverted into a string and reaches the
 * function that shows it. A handler installed for each test stores the latest text, the length of
 * its unchanged beginning and the number of calls in one shared record.
 */
#include "sys/melder/Info.h"
#include "support/Messages.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

namespace {

struct Shown {
    std::string text;
    size_t unchanged = 0;
    int calls = 0;
} shown;

void show(const std::string &text, size_t unchanged) {
    shown = {text, unchanged, shown.calls + 1};
}

struct InfoText : testing::Test {
    void SetUp() override {
        Melder_clearInfo();
        // Comes after the clearing, because show is already installed by then and a call made by
        // the clearing must not be counted.
        shown = {};
    }
    messages::Installed<messages::Information> showing{show};
};

TEST_F(InfoText, LinesAccumulateAndTheWindowLearnsWhatIsNew) {
    MelderInfo_open();
    MelderInfo_writeLine("Pitch: {} frames", Melder_integer(3));
    MelderInfo_close();
    EXPECT_EQ(shown.text, "Pitch: 3 frames\n");
    EXPECT_EQ(shown.unchanged, 0u);
    Melder_info("{} more", 2);
    EXPECT_EQ(shown.text, "Pitch: 3 frames\n2 more\n");
    // The first line is 16 characters with its newline, so only "2 more" is new.
    EXPECT_EQ(shown.unchanged, 16u);
    Melder_informationReal(NUMundefined, "Hz");
    EXPECT_EQ(shown.text, "--undefined--\n");
    EXPECT_EQ(shown.unchanged, 0u);
}

TEST_F(InfoText, DivertedTextIsNotShownAndIsBounded) {
    std::string answer;
    {
        Melder_divertInfo divert(answer);
        Melder_informationReal(100.0, "Hz");
        EXPECT_EQ(Melder_getInfo(), "100 Hz");
        Melder_info("replaced");
        EXPECT_EQ(answer, "replaced");
        MelderInfo_open();
        for (int i = 0; i < 10000; ++i)
            MelderInfo_writeLine("0123456789");
        // The loop offers 10000 lines of 11 characters, 110000 in all, far beyond the bound.
        EXPECT_LE(answer.size(), 29998u);
        Melder_clearInfo();  // does nothing while diverted
        EXPECT_FALSE(answer.empty());
    }
    EXPECT_EQ(shown.calls, 0);
    EXPECT_EQ(&Melder_getInfo(), &Melder_getInfo());
    EXPECT_NE(&Melder_getInfo(), &answer);
}

}  // namespace
