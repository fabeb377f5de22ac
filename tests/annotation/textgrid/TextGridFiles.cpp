/*
 * Writes and reads two kinds of annotation file through a temporary folder. The chronological text
 * format is checked byte for byte, read back and compared with the grid, and then fed with
 * truncated or damaged contents. Label files in the Xwaves layout are read once as points and once
 * as intervals. A failed read returns null and leaves its cause on the error stack, followed by a
 * line that names the reading function, so the tests take the stack after each expected failure.
 */
#include "annotation/textgrid/TextGridFiles.h"

#include "annotation/Startup.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include "annotation/textgrid/Grids.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds nothing to its base; it only gives these tests a group name of their own.
class ChronologicalAndXwavesFiles : public TextGridFileTest {};

TEST_F(ChronologicalAndXwavesFiles, TheChronologicalFileListsAllTiersInTimeOrder) {
    // Chosen to strain the format: quotes and a line break inside texts, an absent text, a name
    // with a byte outside ASCII, and points handed over in the wrong order.
    auto me = grid(intervalTier({{0, 0.5, "say \"hi\""}, {0.5, 1, std::nullopt}}, "words"),
                   pointTier(0, 1, {{0.5, "two\nlines"}, {0.25, ""}}, "K\xF6ln"));
    ASSERT_TRUE(TextGrid_writeToChronologicalTextFile(*me, file("chrono.txt")));
    // Entries are sorted by their start time across the tiers. At 0.5 both tiers have one, and
    // tier 1 comes first. Quotes inside a text are doubled, a line break is kept as it is, and
    // nothing follows the last closing quote.
    EXPECT_EQ(MelderFile_readBytes(file("chrono.txt")).value(), "\"Lirbo chronological TextGrid text file\"\n"
                                                                "0 1   ! Time domain.\n"
                                                                "2   ! Number of tiers.\n"
                                                                "\"IntervalTier\" \"words\" 0 1\n"
                                                                "\"TextTier\" \"K\xF6ln\" 0 1\n"
                                                                "1 0 0.5 \n\"say \"\"hi\"\"\"\n"
                                                                "2 0.25 \n\"\"\n"
                                                                "1 0.5 1 \n\"\"\n"
                                                                "2 0.5 \n\"two\nlines\"");
    // It reads back by its content, as the same grid apart from the absent text.
    Owned<Data> back = Data_readFromFile(file("chrono.txt"));
    ASSERT_TRUE(back) << takeError();
    // The file holds "" for an absent text as well, so the original is given an empty text before
    // the comparison.
    TextInterval_setText(me->intervalTier(1)->interval(2), std::string());
    EXPECT_TRUE(Data_equal(*me, *back));
    EXPECT_EQ(static_cast<const TextGrid &>(*back).tier(2).name, "K\xF6ln");
}

TEST_F(ChronologicalAndXwavesFiles, AChronologicalFileEndsAfterAnyEntryAndRefusesDamage) {
    // Ends right after the last tier's header without a line break, so the cases that append an
    // entry bring their own.
    const std::string head = "\"Lirbo chronological TextGrid text file\"\r\n0 2 ! Time domain.\r\n"
                             "2\r\n\"IntervalTier\" \"a\" 0 2\r\n\"TextTier\" \"b\" 0 2";
    Owned<TextGrid> empty = TextGrid_readFromChronologicalTextFile(fileWith(head));
    ASSERT_TRUE(empty) << takeError();
    EXPECT_EQ(empty->intervalTier(1)->numberOfIntervals(), 0);
    Owned<TextGrid> one = TextGrid_readFromChronologicalTextFile(fileWith(head + "\r\n2 1.5 \r\n\"p\"\r\n"));
    ASSERT_TRUE(one) << takeError();
    EXPECT_EQ(one->textTier(2)->point(1).mark, "p");

    struct Case {
        std::string text, message;
    };
    // The tier numbers 0 and 3 lie just outside the valid 1 and 2, and the unfinished text reaches
    // the end of the file inside its quotes.
    for (const Case &c :
         {Case{"\"ooTextFile\"\n0 1\n0", "Not a chronological TextGrid text file."},
          Case{head + "\n0 1 \"x\"", "Wrong tier number 0."}, Case{head + "\n3 1 \"x\"", "Wrong tier number 3."},
          Case{head + "\n1 1.5 1 \"x\"", "Wrong xmin 1.5 and xmax 1."},
          Case{head + "\n1 0 1 \"unfinished", "Early end of file"},
          Case{"\"Lirbo chronological TextGrid text file\" 0 1 1 \"PitchTier\" \"a\" 0 1",
               "Unknown tier class \"PitchTier\"."}}) {
        EXPECT_FALSE(TextGrid_readFromChronologicalTextFile(fileWith(c.text))) << c.message;
        const std::string stack = takeError();
        EXPECT_NE(stack.find(c.message), std::string::npos) << stack;
        // Only a part of the line is looked for, because the file's path differs between runs.
        EXPECT_NE(stack.find("(TextGrid_readFromChronologicalTextFile:) File "), std::string::npos) << stack;
    }
}

TEST_F(ChronologicalAndXwavesFiles, XwavesLabelsBecomePointsOrEndIntervals) {
    const std::string header = "signal words\r\ntype 0\r\n#\r\n";
    // The domain reaches one second beyond the labels: -0.2 - 1 = -1.2 and 3.0 + 1 = 4.0. Of the
    // text only the first word is kept, so "extra" is dropped.
    Owned<TextTier> points = TextTier_readFromXwaves(fileWith(header + "-0.2 121 a extra\r\n3.0 121 b\r\n"));
    ASSERT_TRUE(points) << takeError();
    EXPECT_EQ(points->xmin, -1.2);
    EXPECT_EQ(points->xmax, 4.0);
    EXPECT_EQ(points->point(1).mark, "a");
    points = TextTier_readFromXwaves(fileWith(header + "0.3 121 a\n"));
    // With a first label at 0.3 the start is 0, not -0.7.
    EXPECT_EQ(points->xmin, 0.0);
    EXPECT_EQ(points->xmax, 1.3);

    // For intervals the time of a label is the end of its stretch: "b" at 1.2 covers 0.5 to 1.2,
    // and the last label also ends the tier.
    Owned<IntervalTier> intervals = IntervalTier_readFromXwaves(fileWith(header + "0.5 121 a\n1.2 121 b\n"));
    ASSERT_TRUE(intervals) << takeError();
    EXPECT_EQ(describe(*intervals), "0-0.5:a 0.5-1.2:b");
    EXPECT_EQ(intervals->xmax, 1.2);
    // A label at 0 relabels the first interval; one at the previous label's time adds no empty interval, and the
    // next label still ends the stretch after the previous one.
    intervals = IntervalTier_readFromXwaves(fileWith(header + "0 1 start\n0.5 1 a\n0.5 1 again\n1.0 1 b\n"));
    ASSERT_TRUE(intervals) << takeError();
    EXPECT_EQ(describe(*intervals), "0-0.5:a 0.5-1:b");
    EXPECT_TRUE(isGapless(*intervals));

    struct Case {
        std::string text, message;
    };
    // "x" is not a number and makes the line too short, while "nan" is read as a number and needs
    // a refusal of its own.
    for (const Case &c : {Case{"no header\n0.5 1 a\n", "No '#' line."}, Case{header + "\n", "Line too short: \"\"."},
                          Case{header + "0.5 121\n", "Line too short: \"0.5 121\"."},
                          Case{header + "x 121 a\n", "Line too short: \"x 121 a\"."},
                          Case{header + "1.0 1 a\n0.5 1 b\n", "Time 0.5 comes before the previous label's time 1."},
                          Case{header + "nan 1 a\n", "Line with an undefined time: \"nan 1 a\"."}}) {
        EXPECT_FALSE(IntervalTier_readFromXwaves(fileWith(c.text))) << c.message;
        EXPECT_EQ(takeError(), c.message + "\n(IntervalTier_readFromXwaves:) Not read.\n");
    }
    // Point labels go through the same check of the line, reported under the other function's
    // name.
    EXPECT_FALSE(TextTier_readFromXwaves(fileWith(header + "1 a\n")));
    EXPECT_EQ(takeError(), "Line too short: \"1 a\".\n(TextTier_readFromXwaves:) Not read.\n");
}

}  // namespace
