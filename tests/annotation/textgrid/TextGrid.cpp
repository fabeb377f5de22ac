/*
 * Checks grids and their tiers in memory and as files: lookup by time, creation from names, the
 * inspector's field tables, and writing and reading in text, short text and binary form. The file
 * tests write into the fixture's temporary folder and read back with Data_readFromFile; round
 * trips are then judged by Data_equal. awkwardGrid() supplies difficult contents for them, while
 * gridFile() and oneTier supply a text file that the damage cases spoil. Intervals, points and
 * tiers are numbered from 1, and a lookup that finds nothing gives 0.
 */
#include "annotation/textgrid/TextGrid.h"

#include "annotation/Startup.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/oo/FieldDescription.h"

#include "annotation/textgrid/Grids.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextGridFiles : public TextGridFileTest {
protected:
    // Must return void, because ASSERT_TRUE leaves the function it stands in by a plain return.
    // After a failed write the calling test goes on.
    void writeText(const std::string &name, const std::string &text) const {
        ASSERT_TRUE(MelderFile_writeText(file(name), text));
    }
};

/// Texts that files must keep byte for byte: quotes, line breaks, Latin-1, UTF-8, backslash codes, empty ones.
Owned<TextGrid> awkwardGrid() {
    // Every text is present, if only empty, because an absent one would come back empty and make
    // Data_equal fail. The third text mixes a Latin-1 byte with a UTF-8 pair, so as a whole it is
    // not valid UTF-8. The point tier starts at -0.5, which makes the grid's domain wider than
    // that of its interval tiers.
    return grid(intervalTier({{0.0, 0.5, std::string("say \"hi\"")},
                              {0.5, 1.25, std::string("two\nlines")},
                              {1.25, 2.0, std::string("K\xF6ln caf\xC3\xA9 \\e' \\\\")},
                              {2.0, 3.0, std::string()}},
                             "words \"w\""),
                pointTier(-0.5, 3.0, {{-0.25, std::string("before")}, {1.0, std::string("\"")}, {2.5, std::string()}}),
                intervalTier({{0.0, 3.0, std::string("whole")}}, "K\xF6ln"));
}

TEST(IntervalTier, LooksUpIntervalsAndBoundariesIncludingTheEdges) {
    auto tier = intervalTier({{0.0, 1.0, "a"}, {1.0, 2.5, "b"}, {2.5, 4.0, "c"}});
    struct Case {
        double t;
        long leftClosed, atTime, rightClosed, hasTime, findBoundary;
    };
    // At the inner boundary 1.0 the left-closed search gives the interval that starts there, 2,
    // and the right-closed one the interval that ends there, 1. IntervalTier_getIntervalAtTime
    // acts as left-closed but also accepts the tier's end, so 4.0 gives 3. IntervalTier_hasTime
    // finds outer edges too, IntervalTier_findBoundary only inner ones, so at 0.0 they give 1 and
    // 0. An undefined time is found nowhere.
    for (const Case &c : {Case{-0.1, 0, 0, 0, 0, 0}, Case{0.0, 1, 1, 0, 1, 0}, Case{0.5, 1, 1, 1, 0, 0},
                          Case{1.0, 2, 2, 1, 2, 2}, Case{2.5, 3, 3, 2, 3, 3}, Case{3.9, 3, 3, 3, 0, 0},
                          Case{4.0, 0, 3, 3, 3, 0}, Case{4.1, 0, 0, 0, 0, 0}, Case{NUMundefined, 0, 0, 0, 0, 0}}) {
        EXPECT_EQ(IntervalTier_getIntervalLeftClosed(*tier, c.t), c.leftClosed) << c.t;
        EXPECT_EQ(IntervalTier_getIntervalAtTime(*tier, c.t), c.atTime) << c.t;
        EXPECT_EQ(IntervalTier_getIntervalRightClosed(*tier, c.t), c.rightClosed) << c.t;
        EXPECT_EQ(IntervalTier_hasTime(*tier, c.t), c.hasTime) << c.t;
        EXPECT_EQ(IntervalTier_findBoundary(*tier, c.t), c.findBoundary) << c.t;
    }
    // A tier without intervals has nothing to find, not even at its edges.
    Collection_removeAllItems(tier->intervals);
    for (double t : {0.0, 2.0, 4.0}) {
        EXPECT_EQ(IntervalTier_getIntervalAtTime(*tier, t), 0);
        EXPECT_EQ(IntervalTier_hasTime(*tier, t), 0);
        EXPECT_EQ(IntervalTier_findBoundary(*tier, t), 0);
    }
}

TEST(TextTier, AddingAPointWhereOneIsLeavesTheOldOne) {
    auto tier = pointTier(0.0, 1.0, {{0.5, "old"}, {0.25, "early"}});
    TextTier_addPoint(*tier, 0.5, std::string("new"));
    // Points are kept in order of time, whatever the order of adding, and the second point at 0.5
    // is dropped.
    ASSERT_EQ(tier->numberOfPoints(), 2);
    EXPECT_EQ(tier->point(1).mark, "early");
    EXPECT_EQ(tier->point(2).mark, "old");
}

TEST(TextGrid, IsCreatedWithIntervalAndPointTiersByName) {
    // The first list names the tiers, separated by runs of spaces; the second tells which of those
    // names become point tiers. Both tiers named a are therefore point tiers, and c, which is not
    // in the first list, makes none.
    auto me = TextGrid_create(0.0, 1.0, "  a b   a ", "a c");
    ASSERT_EQ(me->numberOfTiers(), 3);
    EXPECT_NE(me->textTier(1), nullptr);
    EXPECT_EQ(describe(*me->intervalTier(2)), "0-1:~");
    EXPECT_NE(me->textTier(3), nullptr);
    for (long i = 1; i <= 3; ++i)
        EXPECT_EQ(me->tier(i).name, i == 2 ? "b" : "a");
    EXPECT_EQ(TextGrid_create(0.0, 1.0, "", "a")->numberOfTiers(), 0);

    Melder_clearInfo();
    Thing_info(*grid(intervalTier({{0, 1, "a"}, {1, 2, "b"}}), pointTier(0, 2, {{1, "p"}})));
    const std::string &info = Melder_getInfo();
    // The newline in each text matters: without it "1 point" would also be found in "1 point
    // tier".
    for (const char *line : {"1 interval tier\n", "1 point tier\n", "2 intervals\n", "1 point\n"})
        EXPECT_NE(info.find(line), std::string::npos) << line << info;
}

TEST(TextGrid, TheInspectorFindsTheFieldsOfEveryClass) {
    Owned<TextGrid> me = awkwardGrid();
    const auto names = [](Data &object) {
        std::string text;
        // The shared pointer is held in a variable so that the table lives through the loop; as a
        // temporary inside the loop's range it could be gone before the first entry is read.
        const std::shared_ptr<const FieldTable> table = Data_description(object);
        for (const FieldDescription &entry : *table)
            text += entry.name + " ";
        return text;
    };
    EXPECT_EQ(names(*me), "TextGrid tiers ");
    EXPECT_EQ(names(*me->intervalTier(1)), "IntervalTier intervals: size intervals ");
    EXPECT_EQ(names(*me->textTier(2)), "TextTier points: size points ");
    EXPECT_EQ(names(me->intervalTier(1)->interval(1)), "TextInterval text ");
}

TEST_F(TextGridFiles, EveryObjectFormKeepsEveryTextAndTime) {
    Owned<TextGrid> original = awkwardGrid();
    struct Form {
        const char *name;
        bool (*write)(Data &, const MelderFile &);
    };
    for (const Form &form : {Form{"text", Data_writeToTextFile}, Form{"short", Data_writeToShortTextFile},
                             Form{"binary", Data_writeToBinaryFile}}) {
        const MelderFile path = file(std::string("grid.") + form.name);
        ASSERT_TRUE(form.write(*original, path)) << form.name << Melder_getError();
        Owned<Data> back = Data_readFromFile(path);
        ASSERT_TRUE(back) << form.name << takeError();
        EXPECT_TRUE(Data_equal(*original, *back)) << form.name;
        const auto &grid = static_cast<const TextGrid &>(*back);
        EXPECT_EQ(grid.tier(1).name, "words \"w\"") << form.name;
        EXPECT_EQ(grid.tier(3).name, "K\xF6ln") << form.name;
    }
    // The same text file with CR LF line ends reads the same, texts with line breaks included.
    std::string text = MelderFile_readBytes(file("grid.text")).value();
    std::string crlf;
    // The break inside "two\nlines" becomes CR LF too, so the reader must turn it back into LF for
    // the grids to be equal.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeText("crlf.TextGrid", crlf);
    Owned<Data> back = Data_readFromFile(file("crlf.TextGrid"));
    ASSERT_TRUE(back) << takeError();
    EXPECT_TRUE(Data_equal(*original, *back));
}

TEST_F(TextGridFiles, AbsentTextsComeBackEmpty) {
    auto original = grid(IntervalTier_create(0.0, 1.0), pointTier(0, 1, {{0.5, std::nullopt}}));
    ASSERT_TRUE(Data_writeToTextFile(*original, file("absent.TextGrid")));
    Owned<Data> back = Data_readFromFile(file("absent.TextGrid"));
    ASSERT_TRUE(back);
    const auto &grid = static_cast<const TextGrid &>(*back);
    // An optional without a value differs from "", so this shows that the text is now present and
    // empty. That difference is also why Data_equal fails below.
    EXPECT_EQ(grid.intervalTier(1)->interval(1).text, "");
    EXPECT_EQ(grid.textTier(2)->point(1).mark, "");
    EXPECT_FALSE(Data_equal(*original, *back));
}

/// A text file of a grid with one tier, whose lines the cases replace.
std::string gridFile(const std::string &tiers) {
    return "File type = \"ooTextFile\"\nObject class = \"TextGrid\"\n\nxmin = 0\nxmax = 2\n" + tiers;
}

const std::string oneTier = "tiers? <exists>\nsize = 1\nitem []:\n    item [1]:\n        class = \"IntervalTier\"\n"
                            "        name = \"a\"\n        xmin = 0\n        xmax = 2\n        intervals: size = 1\n"
                            "        intervals [1]:\n            xmin = 0\n            xmax = 2\n"
                            "            text = \"x\"\n";

TEST_F(TextGridFiles, DamagedFilesGiveNoObject) {
    struct Case {
        std::string text, message;
    };
    std::string reversed = oneTier;
    // Twelve spaces of indentation before xmax occur only in the interval, so the search passes
    // over the tier's own xmin and xmax, which are indented by eight.
    reversed.replace(reversed.find("xmin = 0\n            xmax = 2"), 30, "xmin = 2\n            xmax = 1");
    // A tier of a class that reads well but is no tier.
    const std::string wrongClass = "tiers? <exists>\nsize = 1\nitem []:\nitem [1]:\nclass = \"TextGrid\"\n"
                                   "name = \"inner\"\nxmin = 0\nxmax = 2\ntiers? <absent>\n";
    // In the second case the last line of oneTier has 23 characters; cutting 20 leaves three
    // spaces and no text to read.
    for (const Case &c : {Case{gridFile(reversed), "Wrong xmin 2 and xmax 1."},
                          Case{gridFile(oneTier.substr(0, oneTier.size() - 20)), "not read"},
                          Case{gridFile(wrongClass), "not an IntervalTier or a TextTier"},
                          Case{gridFile("tiers? <exists>\nsize = 1\nitem []:\nitem [1]:\nclass = \"Nonsense\"\n"),
                               "Class \"Nonsense\" not recognized."}}) {
        writeText("damaged.TextGrid", c.text);
        EXPECT_FALSE(Data_readFromFile(file("damaged.TextGrid")));
        const std::string stack = takeError();
        EXPECT_NE(stack.find(c.message), std::string::npos) << c.message << stack;
    }
    // Absent tiers make a grid without tiers.
    writeText("absent.TextGrid", gridFile("tiers? <absent>\n"));
    Owned<Data> empty = Data_readFromFile(file("absent.TextGrid"));
    ASSERT_TRUE(empty) << takeError();
    EXPECT_EQ(static_cast<const TextGrid &>(*empty).numberOfTiers(), 0);
}

TEST_F(TextGridFiles, ItemsArePutInOrderAndAnOlderPointTierDropsItsSecondTexts) {
    // An older version in short form: domain 0 to 3, three points, and for each a time and two
    // texts. The points are sorted, and of the two at 0.5 the first in the file stays, so two of
    // three remain.
    writeText("old.TextTier", "File type = \"ooTextFile\"\nObject class = \"TextTier 1\"\n0 3\n3\n"
                              "2.5 \"c\" \"dropped\"\n0.5 \"a\" \"dropped\"\n0.5 \"twice\" \"dropped\"\n");
    Owned<Data> back = Data_readFromFile(file("old.TextTier"));
    ASSERT_TRUE(back) << takeError();
    const auto &tier = static_cast<const TextTier &>(*back);
    ASSERT_EQ(tier.numberOfPoints(), 2);
    EXPECT_EQ(tier.point(1).mark, "a");
    EXPECT_EQ(tier.point(2).time, 2.5);
}

TEST_F(TextGridFiles, ATextTooLongForABinaryFileFailsTheWritingAndKeepsTheOldFile) {
    auto me = grid(intervalTier({{0, 1, std::string(70000, 'x')}}));
    writeText("old.TextGrid", "old");
    EXPECT_FALSE(Data_writeToBinaryFile(*me, file("old.TextGrid")));
    EXPECT_NE(takeError().find("does not fit in a binary file"), std::string::npos);
    // The failed write must leave the bytes that were there before.
    EXPECT_EQ(MelderFile_readBytes(file("old.TextGrid")).value(), "old");
    ASSERT_TRUE(Data_writeToTextFile(*me, file("long.TextGrid")));  // the text form has no such limit
    Owned<Data> back = Data_readFromFile(file("long.TextGrid"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(Data_equal(*me, *back));
}

}  // namespace
