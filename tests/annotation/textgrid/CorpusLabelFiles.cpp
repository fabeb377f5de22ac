/*
 * Reads small label files in the CGN and TIMIT formats and compares tiers, times, warnings and
 * errors with expected values. Each file test writes its text to the fixture's "labels" file, then
 * goes through the general Data_readFromFile, which for TIMIT needs the recogniser registered at
 * suite start, or calls one reader or recogniser directly. Results are compared as the one-line
 * form of describe(), where "~" is an absent text and nothing after the colon an empty one. The
 * last test needs no file and cuts intervals in memory.
 */
#include "annotation/textgrid/CorpusLabelFiles.h"

#include "annotation/Startup.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include "annotation/textgrid/Grids.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CorpusLabelFiles : public TextGridFileTest {
protected:
    // This static function hides the one of the base class, so it must call that one itself to
    // have the library started first. The function-local static makes the registration happen
    // once, even if the suite is set up again.
    static void SetUpTestSuite() {
        TextGridFileTest::SetUpTestSuite();
        static const bool recognised = (Data_recognizeFileType(TextGrid_recognizeTIMITLabelFile), true);
        (void)recognised;
    }
    messages::Collected<messages::Warning> warnings;
};

const std::string cgnHeader = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE ttext SYSTEM \"ttext.dtd\">\r\n<ttext>\r\n";

std::string sentence(const char *speaker, double begin, double end) {
    return "  <tau ref=\"s1\" s=\"" + std::string(speaker) + "\" tb=\"" + std::to_string(begin) + "\" te=\"" +
           std::to_string(end) + "\" x=\"1\" y=\"2\">\r\n";
}

std::string word(double begin, double end, const char *text) {
    return "    <tw ref=\"w1\" tb=\"" + std::to_string(begin) + "\" te=\"" + std::to_string(end) +
           "\" a=\"1\" b=\"2\" w=\"" + text + "\"/>\r\n";
}

TEST_F(CorpusLabelFiles, ACgnFileGivesASentenceAndAPhraseTierPerSpeaker) {
    const std::string text = cgnHeader + sentence("A", 0.5, 1.0) + word(0.5, 0.8, "a") + word(0.5, 0.8, "b") +
                             word(0.5, 0.8, "caf&eacute;") + word(0.8, 1.0, "&Uuml;ber") + sentence("B", 0.2, 2.5) +
                             word(1.0, 2.0, "b") + sentence("A", 1.5, 2.0) + "  </tau>\r\n</ttext>\r\n";
    Owned<Data> read = Data_readFromFile(fileWith(text));  // recognised by its first lines
    ASSERT_TRUE(read) << takeError();
    const auto &me = static_cast<const TextGrid &>(*read);
    EXPECT_EQ(me.xmax, 2.5);  // speaker B ends after the last sentence line
    ASSERT_EQ(me.numberOfTiers(), 4);
    // Tiers come in pairs per speaker, in order of first appearance. Speaker A's second sentence,
    // which follows B's, goes to the tiers that A already has.
    for (long i = 1; i <= 4; ++i)
        EXPECT_EQ(me.tier(i).name, i <= 2 ? "A" : "B");
    // A sentence interval is labelled with the sentence's number in the whole file, counted across
    // speakers: A has 1 and 3, B has 2.
    EXPECT_EQ(describe(*me.intervalTier(1)), "0-0.5: 0.5-1:1 1-1.5: 1.5-2:3 2-2.5:");
    // Three words with the same times, 0.5 to 0.8, share one interval and are joined by spaces.
    EXPECT_EQ(describe(*me.intervalTier(2)), "0-0.5: 0.5-0.8:a b caf\\e' 0.8-1:\\U\"ber 1-2.5:");
    EXPECT_EQ(describe(*me.intervalTier(3)), "0-0.2: 0.2-2.5:2");
    EXPECT_EQ(describe(*me.intervalTier(4)), "0-1: 1-2:b 2-2.5:");
    for (long i = 1; i <= 4; ++i)
        EXPECT_TRUE(isGapless(*me.intervalTier(i))) << i;
}

TEST_F(CorpusLabelFiles, ADamagedCgnFileSaysWhatIsWrong) {
    struct Case {
        std::string text, message;
    };
    const std::string a = sentence("A", 0.5, 1.0);
    for (const Case &c : {Case{"<?xml version=\"1.0\"?>\n<!DOCTYPE other>\nx\n", "No CGN syntax file."},
                          Case{cgnHeader + word(0.1, 0.2, "a") + a, "Phrase outside sentence."},
                          Case{cgnHeader + a + sentence("A", 0.7, 0.9), "Overlap on tier not allowed."},
                          Case{cgnHeader + a + word(0.6, 0.7, "a&;b"), "Empty SGML code."},
                          Case{cgnHeader + a + word(0.6, 0.7, "&xuml;"), "Unknown SGML code &xuml;."},
                          Case{cgnHeader + a + word(0.6, 0.7, "a&eacute"), "Unfinished SGML code."},
                          Case{cgnHeader + a + word(0.7, 0.6, "a"), "Zero duration for phrase."},
                          Case{cgnHeader + sentence("A", 0, 0), "Duration not greater than zero."},
                          Case{cgnHeader + "  <tau ref=\"x\" s=\"A\">\n", "Too few strings in tau line."}}) {
        // The reader is called directly, so that the wrong DOCTYPE meets the reader's own check
        // and does not depend on recognition by the first lines.
        EXPECT_FALSE(TextGrid_readFromCgnSyntaxFile(fileWith(c.text))) << c.message;
        // The whole stack is compared: this reader reports one message and no context, unlike the
        // TIMIT reader below.
        EXPECT_EQ(takeError(), c.message + "\n");
    }
}

TEST_F(CorpusLabelFiles, ATimitPhoneFileGetsItsTranscriptionInBackslashCodes) {
    Owned<Data> read = Data_readFromFile(fileWith("0 2400 h#\n2400 4000 ax\n4000 5600 dx\n"));
    ASSERT_TRUE(read) << takeError();
    const auto &me = static_cast<const TextGrid &>(*read);
    // Times in the file are sample numbers at 16000 per second: 5600 / 16000 = 0.35.
    EXPECT_DOUBLE_EQ(me.xmax, 0.35);
    ASSERT_EQ(me.numberOfTiers(), 2);
    EXPECT_EQ(me.tier(1).name, "phn");
    EXPECT_EQ(me.tier(2).name, "ipa");
    EXPECT_EQ(describe(*me.intervalTier(1)), "0-0.15:h\\#  0.15-0.25:ax 0.25-0.35:dx");
    EXPECT_EQ(describe(*me.intervalTier(2)), "0-0.15:h\\#  0.15-0.25:\\sw 0.25-0.35:\\fh");
    EXPECT_EQ(me.tier(2).xmax, me.xmax);
}

TEST_F(CorpusLabelFiles, ATimitWordFileMendsOverlapsAndReadsPastAnHour) {
    // The second word starts before the first ends; the third lies within the second; the last ends after an hour.
    const std::string text = "100 4000 she\n3000 8000 had\n5000 6000 in\n9000 12000 your\n"
                             "12000 57600000 dark\n57600000 57700000 suit\n";
    Owned<TextGrid> read = TextGrid_readFromTIMITLabelFile(fileWith(text), false);
    ASSERT_TRUE(read) << takeError();
    const TextGrid &me = *read;
    ASSERT_EQ(me.numberOfTiers(), 1);
    EXPECT_EQ(me.tier(1).name, "wrd");
    // At 16000 samples per second "had" begins at 4000 instead of 3000, so at 0.25, and "in"
    // disappears. The stretches before 100 and from 8000 to 9000 become intervals without a text.
    EXPECT_EQ(describe(*me.intervalTier(1)),
              "0-0.00625:~ 0.00625-0.25:she 0.25-0.5:had 0.5-0.5625:~ 0.5625-0.75:your 0.75-3600:dark "
              "3600-3606.25:suit");
    EXPECT_EQ(me.xmax, 3606.25);
    EXPECT_TRUE(isGapless(*me.intervalTier(1)));
    ASSERT_EQ(warnings.texts.size(), 2u);
    EXPECT_NE(warnings.texts[0].find("Start time set to previous end time for label at line 2"), std::string::npos);
    EXPECT_NE(warnings.texts[1].find("Label at line 3 lies within the previous label and is skipped"),
              std::string::npos);

    struct Case {
        std::string text, message;
    };
    for (const Case &c : {Case{"0 100 h#\n100 50 a\n", "TextGrid_readFromTIMITLabelFile: incorrect time at line 2."},
                          Case{"0 100 h#\n100 200\n", "TextGrid_readFromTIMITLabelFile: incorrect number of items."},
                          Case{"", "TextGrid_readFromTIMITLabelFile: Empty TextGrid"}}) {
        EXPECT_FALSE(TextGrid_readFromTIMITLabelFile(fileWith(c.text), false)) << c.message;
        const std::string stack = takeError();
        // Only the start of the stack is compared, up to the newline, because a second message
        // naming the file follows.
        EXPECT_EQ(stack.substr(0, c.message.size() + 1), c.message + "\n");
        EXPECT_NE(stack.find("Reading from file \""), std::string::npos);
    }
}

TEST_F(CorpusLabelFiles, TimitFilesAreRecognisedByTheirFirstTwoLabels) {
    struct Case {
        const char *header;
        long tiers;  // 0: not recognised
    };
    // With h# first, the second label decides: ax gives the phone form with two tiers, she the
    // word form with one. A first label of zero length, a capital letter, a start before the
    // previous end (2000 < 2400) or a missing label leaves the file unrecognised.
    for (const Case &c :
         {Case{"0 2400 h#\n2400 4000 ax\n", 2}, Case{"0 2400 h#\n2400 4000 she\n", 1},
          Case{"100 2400 she\n2400 4000 had\n", 1}, Case{"0 0 h#\n0 4000 ax\n", 0},
          Case{"0 2400 She\n2400 4000 had\n", 0}, Case{"0 2400 h#\n2000 4000 ax\n", 0}, Case{"0 2400\n", 0}}) {
        const MelderFile file = fileWith(c.header);
        const std::string header = MelderFile_readBytes(file).value();
        Owned<Data> read = TextGrid_recognizeTIMITLabelFile(header, file);
        EXPECT_EQ(read ? static_cast<const TextGrid &>(*read).numberOfTiers() : 0, c.tiers) << c.header;
        EXPECT_FALSE(Melder_hasError()) << c.header << takeError();
    }
    EXPECT_EQ(timitLabelToIpa("ux"), "\\u\"");
    EXPECT_EQ(timitLabelToIpa("pau"), "");
    EXPECT_EQ(timitLabelToIpa("xyz"), "xyz");
}

// The new interval takes its stretch out of the one that holds its start. When "rest" runs from 2
// to 4, inserting 2.5 to 3 leaves a piece on either side; the piece from 3 to 4 is then replaced
// whole by "d".
TEST(IntervalTier, AnIntervalIsCutIntoTheIntervalThatHoldsItsStart) {
    auto tier = intervalTier({{0, 1, "a"}, {1, 4, "rest"}});
    ASSERT_TRUE(IntervalTier_insertInterval(*tier, 1, 2, "b"));
    ASSERT_TRUE(IntervalTier_insertInterval(*tier, 2.5, 3, "c"));
    ASSERT_TRUE(IntervalTier_insertInterval(*tier, 3, 4, "d"));
    EXPECT_EQ(describe(*tier), "0-1:a 1-2:b 2-2.5:rest 2.5-3:c 3-4:d");
    // 0.5 to 1.5 would cross the boundary at 1, and 5 to 6 lies outside the tier. Both are refused
    // by the return value alone, without an error.
    EXPECT_FALSE(IntervalTier_insertInterval(*tier, 0.5, 1.5, "x"));
    EXPECT_FALSE(IntervalTier_insertInterval(*tier, 5, 6, "x"));
    EXPECT_FALSE(Melder_hasError());
}

}  // namespace
