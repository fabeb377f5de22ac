/*
 * Exercises the table library by building small tables from literal texts, calling one operation
 * and comparing texts, numbers, files and error messages with values written out by hand. Tables
 * are made by tableOf and read back through columnTexts and columnNumbers, so a test can be read
 * as lists of columns. Rows and columns of a table count from 1, while the vectors compared with
 * them count from 0. The fixture clears the global error text around each test and supplies a
 * temporary folder. A refused call is followed by takeError, both to check the message and to keep
 * it out of the next comparison.
 */
#include "annotation/table/Table.h"

#include "annotation/Startup.h"
#include "annotation/table/TableFiles.h"
#include "annotation/table/TableNumerics.h"
#include "annotation/table/TableStatistics.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// A table of one row per text in each column; "<absent>" stands for a cell without text.
Owned<Table> tableOf(std::vector<std::string> labels, std::vector<std::vector<std::string>> columns) {
    // The row count comes from the first column, so at least one column must be given and the
    // others need at least as many texts; a shorter one would be indexed past its end. There must
    // also be a label for each column.
    auto me = Table_create(static_cast<long>(columns[0].size()), static_cast<long>(columns.size()));
    for (long column = 1; column <= me->numberOfColumns; column++) {
        me->columnHeaders[column].label = labels[static_cast<size_t>(column - 1)];
        for (long row = 1; row <= me->numberOfRows(); row++) {
            const std::string &text = columns[static_cast<size_t>(column - 1)][static_cast<size_t>(row - 1)];
            // A skipped cell keeps its string unset, which is a different state from an empty
            // text: "" is stored as a text of length 0.
            if (text != "<absent>")
                me->cell(row, column).string = text;
        }
    }
    return me;
}

// Reverses tableOf: an unset string comes back as "<absent>" and an empty one as "", so
// comparisons can tell the two apart.
std::vector<std::string> columnTexts(const Table &me, long column) {
    std::vector<std::string> texts;
    for (long row = 1; row <= me.numberOfRows(); row++)
        texts.push_back(me.cell(row, column).string.value_or("<absent>"));
    return texts;
}

// Takes a table that can be changed, because asking for a number numericizes a stale column: its
// numbers are filled and its flag is set. Calling this is therefore also how tests bring a column
// up to date.
std::vector<double> columnNumbers(Table &me, long column) {
    std::vector<double> numbers;
    for (long row = 1; row <= me.numberOfRows(); row++)
        numbers.push_back(Table_getValueAsNumber(me, row, column));
    return numbers;
}

// Errors are kept outside the tests, so the text is cleared both before and after each one;
// otherwise an error left by one test would show up in another's exact message comparison.
class TableTest : public testing::Test {
protected:
    // Runs once for the whole suite, before its first test, whereas SetUp and TearDown run around
    // each test.
    static void SetUpTestSuite() { Annotation_initLibrary(); }
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
    TemporaryFolder folder;
};

TEST_F(TableTest, StructureAndRefusals) {
    auto me = Table_create(0, 3);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->numberOfRows(), 0);
    // An append comes later, so for now the table has no rows and any row number is out of range.
    EXPECT_FALSE(Table_removeRow(*me, 2));
    EXPECT_EQ(takeError(), "No row 2.\n(Table_removeRow:) Not performed.\n");
    // Zero rows are accepted but a negative number is not, and a table needs at least one column;
    // both refusals share one message.
    EXPECT_FALSE(Table_create(-1, 3));
    EXPECT_EQ(takeError(), "(Table_init:) Cannot create cell-less table.\n");
    EXPECT_FALSE(Table_create(2, 0));
    EXPECT_EQ(takeError(), "(Table_init:) Cannot create cell-less table.\n");

    Table_appendRow(*me);
    // A table may begin with no rows, but removal does not take it back there: the single row just
    // appended has to stay.
    EXPECT_FALSE(Table_removeRow(*me, 1));
    EXPECT_EQ(takeError(), "Cannot remove the only row.\n(Table_removeRow:) Not performed.\n");
    ASSERT_TRUE(Table_setStringValue(*me, 1, 2, "b"));
    // Inserting at 1 pushes the existing row down, so "b" moves to row 2 and the "a" written next
    // lands above it.
    ASSERT_TRUE(Table_insertRow(*me, 1));
    ASSERT_TRUE(Table_setStringValue(*me, 1, 2, "a"));
    EXPECT_FALSE(Table_insertRow(*me, 4));
    EXPECT_EQ(takeError(), "Cannot create row 4.\n(Table_insertRow:) Not performed.\n");
    EXPECT_FALSE(Table_insertColumn(*me, 0, "x"));
    EXPECT_EQ(takeError(), "Cannot create column 0.\n(Table_insertColumn:) Not performed.\n");
    // The texts of column 2 move to column 3, and the append adds an unlabelled column at the end,
    // so 3 columns become 5.
    ASSERT_TRUE(Table_insertColumn(*me, 2, "new"));
    ASSERT_TRUE(Table_appendColumn(*me, std::nullopt));
    EXPECT_EQ(me->numberOfColumns, 5);
    EXPECT_EQ(me->numberOfRows(), 2);
    EXPECT_EQ(columnTexts(*me, 3), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(me->columnHeaders[2].label, "new");
    ASSERT_TRUE(Table_removeColumn(*me, 2));
    EXPECT_EQ(columnTexts(*me, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(Table_removeColumn(*me, 5));
    EXPECT_EQ(takeError(), "No column 5.\n(Table_removeColumn:) Not performed.\n");
    // Both numbers are out of range here and the message names the row, so the row is checked
    // before the column. These setters give the bare message, without a "Not performed" line.
    EXPECT_FALSE(Table_setStringValue(*me, 3, 9, "x"));
    EXPECT_EQ(takeError(), "Row number 3 out of range.\n");
    EXPECT_FALSE(Table_setNumericValue(*me, 2, 9, 1.0));
    EXPECT_EQ(takeError(), "Column number 9 out of range.\n");
    // An undefined number is stored as the text "--undefined--", so it survives as text and reads
    // back as undefined; a cell without text reads as undefined here too.
    ASSERT_TRUE(Table_setNumericValue(*me, 2, 1, NUMundefined));
    EXPECT_EQ(me->cell(2, 1).string, "--undefined--");
    EXPECT_EQ(me->valueAtCell(2, 1), NUMundefined);
    EXPECT_EQ(me->valueAtCell(1, 1), NUMundefined);  // no text
    // The number is written with no more digits than it needs: 0.1 becomes "0.1" and not a long
    // row of decimals.
    ASSERT_TRUE(Table_setNumericValue(*me, 1, 1, 0.1));
    EXPECT_EQ(me->cell(1, 1).string, "0.1");
}

TEST_F(TableTest, LookupsSkipAbsentLabels) {
    auto me = tableOf({"F1", "", "F1"}, {{"1", "2"}, {"x", "<absent>"}, {"3", "4"}});
    // Column 2 now has no label at all, as opposed to an empty one, so the search for "" below
    // must give 0, meaning not found.
    me->columnHeaders[2].label.reset();
    // Columns 1 and 3 share this label; the first match wins.
    EXPECT_EQ(Table_findColumnByLabel(*me, "F1"), 1);
    EXPECT_EQ(Table_findColumnByLabel(*me, ""), 0);
    EXPECT_EQ(Table_searchColumn(*me, 3, "4"), 2);
    // Row 2 of this column is absent, and an absent text does not match an empty one.
    EXPECT_EQ(Table_searchColumn(*me, 2, ""), 0);
}

TEST_F(TableTest, ObjectFilesKeepTextsButNotNumbers) {
    // The texts hold a quote, a line break, a backslash, a lone byte F6 that is not valid UTF-8,
    // and a UTF-8 pair, so escaping and byte handling are both put to work in each format.
    auto me = tableOf({"say \"hi\"\nthere", "K\xF6ln"}, {{"\\o\" \xC3\xA9", ""}, {"<absent>", "12"}});
    // Numericized before writing, so that the cleared flag and the empty numbers after reading
    // show that the files carry only texts.
    Table_numericize(*me, 2);
    using Writer = bool (*)(Data &, const MelderFile &);
    for (Writer write :
         {Writer(Data_writeToTextFile), Writer(Data_writeToShortTextFile), Writer(Data_writeToBinaryFile)}) {
        const MelderFile file{folder / "t.Table"};
        ASSERT_TRUE(write(*me, file));
        // The reader is not told which of the three formats it gets; it has to recognize it from
        // the file, whose name is the same each time.
        auto thee = Thing_cast<Table>(Data_readFromFile(file));
        ASSERT_TRUE(thee) << takeError();
        EXPECT_EQ(thee->columnHeaders[1].label, "say \"hi\"\nthere");
        EXPECT_EQ(thee->columnHeaders[2].label, "K\xF6ln");
        EXPECT_EQ(columnTexts(*thee, 1), (std::vector<std::string>{"\\o\" \xC3\xA9", ""}));
        EXPECT_EQ(columnTexts(*thee, 2), (std::vector<std::string>{"", "12"}));  // an absent text comes back empty
        EXPECT_FALSE(thee->columnHeaders[2].numericized);
        EXPECT_TRUE(thee->columnHeaders[2].numbers.empty());
    }
    // Equality compares texts, not numbers or flags.
    auto copy = Data_copy(*me);
    EXPECT_TRUE(copy->columnHeaders[2].numericized);
    // The copy took over the numbers and the flag. Both are now made to differ from the original,
    // and equality must still hold.
    copy->columnHeaders[2].numbers[2] = 99;
    copy->columnHeaders[2].numericized = false;
    EXPECT_TRUE(Data_equal(*me, *copy));
    // The original cell is absent and the copy's is now empty. Equality sees that difference,
    // although a trip through a file would erase it.
    copy->cell(1, 2).string = "";
    EXPECT_FALSE(Data_equal(*me, *copy));
}

TEST_F(TableTest, TheBinaryFormIsBigEndianRowByRow) {
    auto me = tableOf({"a", "bc"}, {{"x"}, {"<absent>"}});
    const MelderFile file{folder / "t.bin"};
    ASSERT_TRUE(Data_writeToBinaryFile(*me, file));
    const std::string bytes = readFile(file.path);
    // the columns and their labels, the rows, and each row's number of cells and cells
    const std::string fields = {0, 0, 0, 2, 0, 1, 'a', 0, 2, 'b', 'c', 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 'x', 0, 0};
    // Only the end of the file is compared, whatever header comes before the 24 bytes. Counts take
    // four bytes and text lengths two, high byte first, and the absent cell is a length of 0. The
    // size must be asserted first, because the unsigned subtraction below would wrap around for a
    // shorter file.
    ASSERT_GE(bytes.size(), fields.size());
    EXPECT_EQ(bytes.substr(bytes.size() - fields.size()), fields);
}

TEST_F(TableTest, TheTextFormAndItsDamage) {
    auto me = tableOf({"a", "b"}, {{"1"}, {"x y"}});
    const MelderFile file{folder / "t.Table"};
    ASSERT_TRUE(Data_writeToTextFile(*me, file));
    const std::string text = readFile(file.path);
    EXPECT_NE(text.find("numberOfColumns = 2 \ncolumnHeaders []: \n    columnHeaders [1]:\n        label = \"a\" \n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("rows: size = 1 \nrows [1]:\n    numberOfColumns = 2 \n    cells []: \n        cells [1]:\n"
                        "            string = \"1\" \n"),
              std::string::npos)
        << text;
    // A row shorter than the table is refused, and so is a file that ends early.
    std::string shorter = text;
    // The four leading spaces make the search pass over the table's own count, which starts its
    // line without indentation, and hit that of row 1. The replaced stretch is exactly 23
    // characters long.
    shorter.replace(shorter.find("    numberOfColumns = 2"), 23, "    numberOfColumns = 1");
    // The second cell goes too, so the row is consistent in itself, with one cell announced and
    // one present, and disagrees only with the table's 2 columns.
    shorter.replace(shorter.find("        cells [2]:"), std::string::npos, "");
    writeFile(file.path, shorter);
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_NE(takeError().find("Row 1 of the Table has 1 cells instead of 2."), std::string::npos);
    // Cuts inside the last cell, just before its text, so the reader meets the end of the file
    // where a value is due.
    writeFile(file.path, text.substr(0, text.rfind("string")));
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_FALSE(takeError().empty());
    std::string huge = text;
    // Announces two thousand million rows while only one follows; the read must end in an error
    // message and no table.
    huge.replace(huge.find("rows: size = 1"), 14, "rows: size = 2000000000");
    writeFile(file.path, huge);
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_FALSE(takeError().empty());
}

TEST_F(TableTest, TableFiles) {
    auto me = tableOf({"a", "", "K\xF6ln"}, {{"1", "2"}, {"<absent>", ""}, {"\xC3\xA9", "\\o"}});
    const MelderFile file{folder / "t.txt"};
    ASSERT_TRUE(Table_writeToTableFile(*me, file));
    // Absent texts, empty texts and empty labels are all written as "?". Words are counted when
    // reading, so an empty word would vanish and shift the cells after it. The price is that they
    // come back as the literal text "?".
    EXPECT_EQ(readFile(file.path), "a\t?\tK\xF6ln\n1\t?\t\xC3\xA9\n2\t?\t\\o\n");
    auto thee = Table_readFromTableFile(file);
    ASSERT_TRUE(thee) << takeError();
    EXPECT_EQ(thee->columnHeaders[2].label, "?");
    EXPECT_EQ(columnTexts(*thee, 2), (std::vector<std::string>{"?", "?"}));
    EXPECT_EQ(columnTexts(*thee, 3), (std::vector<std::string>{"\xC3\xA9", "\\o"}));

    // Only the number of words counts, whatever the lines and their ends; a word may be of any length.
    const std::string longWord(40000, 'w');
    // The first line fixes two columns; the remaining words 1, the long one, 3 and 4 fill two rows
    // in order, although they are spread over three lines.
    writeFile(file.path, "x y\r\n1 " + longWord + "\r\n3\r\n4\r\n");
    thee = Table_readFromTableFile(file);
    ASSERT_TRUE(thee) << takeError();
    EXPECT_EQ(columnTexts(*thee, 2), (std::vector<std::string>{longWord, "4"}));
    // A header alone is accepted here and gives a table without rows, unlike in the
    // character-separated reader.
    writeFile(file.path, "x y z\n");
    thee = Table_readFromTableFile(file);
    ASSERT_TRUE(thee);
    EXPECT_EQ(thee->numberOfRows(), 0);
    // A blank first line means no columns, even if words follow. In the last case the count of 3
    // includes the header words x and y, and 3 is not a multiple of 2.
    for (auto [text, message] : {std::pair{"", "No columns."}, std::pair{"\n1 2\n", "No columns."},
                                 std::pair{"x y\n1\n", "The number of elements (3) is not a multiple of the number "
                                                       "of columns (2)."}}) {
        writeFile(file.path, text);
        EXPECT_FALSE(Table_readFromTableFile(file));
        EXPECT_EQ(takeError(),
                  std::string(message) + "\n(Table_readFromTableFile:) File " + file.path + " not read.\n");
    }
}

TEST_F(TableTest, SeparatedFiles) {
    const MelderFile file{folder / "t.csv"};
    // Quotes do not protect a separator and spaces are kept: the last line splits into three
    // fields, space quote x, then y quote space, then the UTF-8 letter. That line also counts
    // without a line end.
    writeFile(file.path, "a,b,K\xF6ln\r\n1,,3\r\n1,2,\r\n \"x,y\" ,\xC3\xA9");
    auto me = Table_readFromCharacterSeparatedTextFile(file, ',');
    ASSERT_TRUE(me) << takeError();
    ASSERT_EQ(me->numberOfRows(), 3);
    EXPECT_EQ(me->columnHeaders[3].label, "K\xF6ln");
    EXPECT_EQ(columnTexts(*me, 1), (std::vector<std::string>{"1", "1", " \"x"}));
    EXPECT_EQ(columnTexts(*me, 2), (std::vector<std::string>{"", "2", "y\" "}));
    // An empty last field gives an absent cell, while the empty field in the middle of row 1 gave
    // an empty text.
    EXPECT_EQ(columnTexts(*me, 3), (std::vector<std::string>{"3", "<absent>", "\xC3\xA9"}));

    writeFile(file.path, "a\tb\n1\t2\n");
    me = Table_readFromCharacterSeparatedTextFile(file, '\t');
    ASSERT_TRUE(me);
    EXPECT_EQ(columnTexts(*me, 2), (std::vector<std::string>{"2"}));
    // The carriage return after x is dropped even though no line feed follows it.
    writeFile(file.path, "only\n\nx\r");  // one column: a blank line is an empty row
    me = Table_readFromCharacterSeparatedTextFile(file, ',');
    ASSERT_TRUE(me);
    EXPECT_EQ(columnTexts(*me, 1), (std::vector<std::string>{"<absent>", "x"}));

    for (auto [text, message] : {std::pair{"", "Empty file."}, std::pair{"a,b\n", "No rows."},
                                 std::pair{"a,b\n1,2\n1,2,3\n4,5\n", "Row 2 has wrong number of columns."},
                                 std::pair{"a,b\n\n", "Row 1 has wrong number of columns."}}) {
        writeFile(file.path, text);
        EXPECT_FALSE(Table_readFromCharacterSeparatedTextFile(file, ','));
        EXPECT_EQ(takeError(), std::string(message) + "\n(Table_readFromCharacterSeparatedTextFile:) File " +
                                   file.path + " not read.\n");
    }
}

TEST_F(TableTest, NumericTexts) {
    struct Case {
        const char *text;
        bool numeric;
    };
    // A number starts with an optional sign and then a digit, so ".5" and "-" fail while "3." and
    // even "1e" pass. Surrounding spaces make a text non-numeric. The short words inf and nan pass
    // in either case, with or without one sign, but "infinity" does not.
    for (const Case &c : {Case{"12", true},     Case{"-0.5", true},  Case{"+3.", true},   Case{"1e5", true},
                          Case{"2.5E-3", true}, Case{"1e", true},    Case{"?", true},     Case{"--undefined--", true},
                          Case{".5", false},    Case{"1,5", false},  Case{" 1", false},   Case{"1 ", false},
                          Case{"", false},      Case{"-", false},    Case{"1e5x", false}, Case{"undefined", false},
                          Case{"-inf", true},   Case{"+inf", true},  Case{"inf", true},   Case{"-Inf", true},
                          Case{"NaN", true},    Case{"-nan", true},  Case{"1e999", true}, Case{"infinity", false},
                          Case{"-in", false},   Case{"inf ", false}, Case{"--inf", false}})
        EXPECT_EQ(Table_isNumericText(std::string(c.text)), c.numeric) << c.text;
    // An absent cell counts as numeric, so it does not by itself turn a column of numbers into
    // ranks.
    EXPECT_TRUE(Table_isNumericText(std::nullopt));
}

TEST_F(TableTest, NumericizationGivesValuesOrRanks) {
    auto me = tableOf({"n", "t", "u", "m"}, {{"10", "?", "2.5", "--undefined--"},
                                             {"b", "a", "b", "<absent>"},
                                             {"3", "<absent>", "-1", "1e1"},
                                             {"x", "12", "Y", ""}});
    // All four texts count as numeric, so the column gives values: "?" reads as 0, but
    // "--undefined--" reads as undefined.
    EXPECT_EQ(columnNumbers(*me, 1), (std::vector<double>{10, 0, 2.5, NUMundefined}));
    // Texts that are not numeric make the whole column give ranks: absent is 1, "a" is 2, and both
    // "b" cells share 3.
    EXPECT_EQ(columnNumbers(*me, 2), (std::vector<double>{3, 2, 3, 1}));
    EXPECT_EQ(columnNumbers(*me, 3), (std::vector<double>{3, 0, -1, 10}));  // an absent cell is 0, and on it goes
    EXPECT_EQ(columnNumbers(*me, 4), (std::vector<double>{4, 2, 3, 1}));    // "" < "12" < "Y" < "x" by bytes
    EXPECT_TRUE(me->columnHeaders[1].numericized);
    // The table has four rows; asking for a fifth gives undefined and not an error to be taken.
    EXPECT_EQ(Table_getValueAsNumber(*me, 5, 1), NUMundefined);

    // A new text makes the column stale; a text that is no number ranks the whole column.
    ASSERT_TRUE(Table_setStringValue(*me, 2, 1, "x"));
    EXPECT_FALSE(me->columnHeaders[1].numericized);
    EXPECT_EQ(columnNumbers(*me, 1), (std::vector<double>{2, 4, 3, 1}));  // "--undefined--" < "10" < "2.5" < "x"
    // A new row has no numbers: every column is stale after it.
    ASSERT_TRUE(Table_insertRow(*me, 1));
    EXPECT_FALSE(me->columnHeaders[3].numericized);
    EXPECT_EQ(columnNumbers(*me, 3), (std::vector<double>{0, 3, 0, -1, 10}));
    // Equal texts share a rank and leave no gap after them: the two absent cells are both 1, and
    // "a" follows as 2, not 3.
    EXPECT_EQ(columnNumbers(*me, 2), (std::vector<double>{1, 3, 2, 3, 1}));
    ASSERT_TRUE(Table_removeRow(*me, 1));
    // Column 2 was brought up to date by the comparison before the removal, so the cleared flag is
    // the work of removing the row.
    EXPECT_FALSE(me->columnHeaders[2].numericized);
    Table_appendRow(*me);
    EXPECT_FALSE(me->columnHeaders[2].numericized);
}

TEST_F(TableTest, InfiniteAndUndefinedCellsKeepTheirTextsAndNumbersInEveryFile) {
    // Minus infinity keeps its value, also when "-1e999" overflows into it; plus infinity, "nan"
    // and "1e999" become NUMundefined. The vectors can be compared directly because NUMundefined
    // equals itself, which a NaN would not.
    const std::vector<std::string> texts{"-inf", "inf", "+inf", "nan", "--undefined--", "1e999", "-1e999", "-1e308"};
    const std::vector<double> numbers{-INFINITY,    NUMundefined, NUMundefined, NUMundefined,
                                      NUMundefined, NUMundefined, -INFINITY,    -1e308};
    auto me = tableOf({"x"}, {texts});
    EXPECT_EQ(columnNumbers(*me, 1), numbers);
    // A sum beyond the doubles is written as the C library writes it, and read back as what it was.
    ASSERT_TRUE(Table_appendSumColumn(*me, 1, 1, "twice"));
    EXPECT_EQ(columnTexts(*me, 2), (std::vector<std::string>{"-inf", "--undefined--", "--undefined--", "--undefined--",
                                                             "--undefined--", "--undefined--", "-inf", "-inf"}));
    EXPECT_EQ(columnNumbers(*me, 2), (std::vector<double>{-INFINITY, NUMundefined, NUMundefined, NUMundefined,
                                                          NUMundefined, NUMundefined, -INFINITY, -INFINITY}));
    ASSERT_TRUE(Table_setNumericValue(*me, 1, 2, -INFINITY));
    ASSERT_TRUE(Table_setNumericValue(*me, 2, 2, std::nan("")));
    EXPECT_EQ(columnTexts(*me, 2)[0], "-inf");
    EXPECT_EQ(columnTexts(*me, 2)[1], "--undefined--");
    double minimum, maximum;
    ASSERT_TRUE(Table_getExtrema(*me, 1, minimum, maximum));
    EXPECT_EQ(minimum, -INFINITY);
    // The cells "-inf" and "-1e999" have equal numbers and stay in their old order, so -1e308
    // comes third, ahead of the undefined cells.
    Table_sortRows(*me, 1, 0);
    EXPECT_EQ(columnTexts(*me, 1)[0], "-inf");
    EXPECT_EQ(columnTexts(*me, 1)[2], "-1e308");

    // Taken after the sort, since the tables read back below have the rows in their new order.
    const std::vector<double> sortedNumbers = columnNumbers(*me, 1), sortedTwice = columnNumbers(*me, 2);
    const MelderFile file{folder / "t"};
    for (auto write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
        ASSERT_TRUE(write(*me, file)) << takeError();
        Owned<Data> back = Data_readFromFile(file);
        ASSERT_TRUE(back) << takeError();
        auto &thee = static_cast<Table &>(*back);
        EXPECT_EQ(columnTexts(thee, 1), columnTexts(*me, 1));
        EXPECT_EQ(columnNumbers(thee, 1), sortedNumbers);
        EXPECT_EQ(columnNumbers(thee, 2), sortedTwice);
    }
    // This format can return the texts unchanged here because none of them is empty, absent or
    // contains a blank.
    ASSERT_TRUE(Table_writeToTableFile(*me, file));
    auto fromTableFile = Table_readFromTableFile(file);
    ASSERT_TRUE(fromTableFile) << takeError();
    EXPECT_EQ(columnTexts(*fromTableFile, 1), columnTexts(*me, 1));
    EXPECT_EQ(columnNumbers(*fromTableFile, 1), sortedNumbers);

    // Minus infinity goes on to the tables of reals and matrices made from the table.
    auto real = Table_to_TableOfReal(*me, 0);
    ASSERT_TRUE(real);
    EXPECT_EQ(real->data[1][1], -INFINITY);
    auto matrix = Table_to_Matrix(*me);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->z[1][1], -INFINITY);
}

TEST_F(TableTest, OperationsOnNumbers) {
    auto me = tableOf({"x", "y", "name"}, {{"1", "5", "3", "7"}, {"2", "0", "4", "-1"}, {"d", "b", "c", "a"}});
    // Row 2 divides 5 by 0, which is stored as undefined and does not make the call fail.
    ASSERT_TRUE(Table_appendQuotientColumn(*me, 1, 2, "q"));
    EXPECT_EQ(columnTexts(*me, 4), (std::vector<std::string>{"0.5", "--undefined--", "0.75", "-7"}));
    ASSERT_TRUE(Table_appendSumColumn(*me, 1, 3, "s"));  // a text column by its ranks 4, 2, 3, 1
    EXPECT_EQ(columnTexts(*me, 5), (std::vector<std::string>{"5", "7", "6", "8"}));
    ASSERT_TRUE(Table_appendDifferenceColumn(*me, 1, 2, std::nullopt));
    ASSERT_TRUE(Table_appendProductColumn(*me, 1, 2, "p"));
    EXPECT_EQ(columnTexts(*me, 6), (std::vector<std::string>{"-1", "5", "-1", "8"}));
    EXPECT_EQ(columnTexts(*me, 7), (std::vector<std::string>{"2", "0", "12", "-7"}));
    // A refused append leaves the table as it was, still with 7 columns.
    EXPECT_FALSE(Table_appendSumColumn(*me, 1, 9, "z"));
    EXPECT_EQ(takeError(), "Column number 9 out of range.\n");
    EXPECT_EQ(me->numberOfColumns, 7);

    auto selected = Table_selectRowsWhereColumn(*me, 1, NumberCriterion::greaterThan, 3);
    ASSERT_TRUE(selected);
    EXPECT_EQ(columnTexts(*selected, 1), (std::vector<std::string>{"5", "7"}));
    EXPECT_EQ(selected->columnHeaders[4].label, "q");
    // No match is an error with no table returned, not a table without rows.
    EXPECT_FALSE(Table_selectRowsWhereColumn(*me, 1, NumberCriterion::greaterThan, 10));
    EXPECT_EQ(takeError(), "No row matches criterion.\n(Table_selectRowsWhereColumn:) Not performed.\n");
    EXPECT_FALSE(Table_selectRowsWhereColumn(*me, 0, NumberCriterion::greaterThan, 10));
    EXPECT_EQ(takeError(), "No column 0.\n(Table_selectRowsWhereColumn:) Not performed.\n");

    double minimum, maximum;
    ASSERT_TRUE(Table_getExtrema(*me, 2, minimum, maximum));
    EXPECT_EQ(minimum, -1);
    EXPECT_EQ(maximum, 4);
    // There is no column 8. Even on failure the outputs are overwritten: minimum still held -1
    // from the call before.
    EXPECT_FALSE(Table_getExtrema(*me, 8, minimum, maximum));
    EXPECT_EQ(minimum, NUMundefined);

    Table_sortRows(*me, 0, 1);  // no first key: nothing
    EXPECT_EQ(columnTexts(*me, 3), (std::vector<std::string>{"d", "b", "c", "a"}));
    Table_sortRows(*me, 3, 0);
    EXPECT_EQ(columnTexts(*me, 1), (std::vector<std::string>{"7", "5", "3", "1"}));
    // Column 2 was -1, 0, 4, 2 after the sort by name, so this makes the tie that the second key
    // must settle.
    ASSERT_TRUE(Table_setStringValue(*me, 1, 2, "4"));
    Table_sortRows(*me, 2, 1);  // 4, 0, 4, 2: the two 4s by x
    EXPECT_EQ(columnTexts(*me, 1), (std::vector<std::string>{"5", "1", "3", "7"}));

    // Column 3 supplies the row labels and is left out of the data, so 6 columns remain and those
    // behind it move up one: q goes from 4 to 3, and the unlabelled difference column from 6 to 5.
    auto real = Table_to_TableOfReal(*me, 3);
    ASSERT_TRUE(real);
    EXPECT_EQ(real->numberOfColumns, 6);
    EXPECT_EQ(real->columnLabels[2], "y");
    EXPECT_EQ(real->columnLabels[3], "q");
    EXPECT_FALSE(real->columnLabels[5]);
    EXPECT_EQ(real->rowLabels[1], "b");
    EXPECT_EQ(real->data[1][3], NUMundefined);
    // Zero means no label column: all 7 columns become data, and the name "b" in row 1 enters as
    // its rank 2.
    auto unlabelled = Table_to_TableOfReal(*me, 0);
    ASSERT_TRUE(unlabelled);
    EXPECT_EQ(unlabelled->numberOfColumns, 7);
    EXPECT_FALSE(unlabelled->rowLabels[1]);
    EXPECT_EQ(unlabelled->data[1][3], 2);
    auto matrix = Table_to_Matrix(*me);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->z[4][1], 7.0f);
    EXPECT_FALSE(Table_to_Matrix(*Table_create(0, 2)));
    EXPECT_FALSE(takeError().empty());
    // The only column is used up as row labels, which leaves no data columns.
    EXPECT_FALSE(Table_to_TableOfReal(*Table_create(2, 1), 1));
    EXPECT_EQ(takeError(), "(TableOfReal_init:) Cannot create cell-less table.\n");
}

TEST_F(TableTest, NumbersStayWithTheirRowsThroughSortingAndColumnChanges) {
    // The numbers of numericized columns are kept apart from the texts: sorting and column changes must move both.
    auto me = tableOf({"key", "word", "value"},
                      {{"3", "1", "2", "5", "4"}, {"e", "a", "c", "b", "d"}, {"30", "10", "20", "50", "40"}});
    Table_numericize(*me, 2);
    Table_numericize(*me, 3);
    // Reads the stored numbers directly, without the numericizing that Table_getValueAsNumber
    // would do; otherwise numbers left behind by a move would be recomputed and the test could not
    // notice.
    auto storedNumbers = [&](long column) {
        EXPECT_TRUE(me->columnHeaders[column].numericized);
        std::vector<double> numbers;
        for (long row = 1; row <= me->numberOfRows(); row++)
            numbers.push_back(me->number(row, column));
        return numbers;
    };
    // The keys 3, 1, 2, 5, 4 belong to e, a, c, b, d; in key order the words are a, c, e, d, b,
    // and their ranks must travel with them as 1, 3, 5, 4, 2.
    Table_sortRows(*me, 1, 0);
    EXPECT_EQ(columnTexts(*me, 2), (std::vector<std::string>{"a", "c", "e", "d", "b"}));
    EXPECT_EQ(storedNumbers(2), (std::vector<double>{1, 3, 5, 4, 2}));
    EXPECT_EQ(storedNumbers(3), (std::vector<double>{10, 20, 30, 40, 50}));
    // The insertion shifts the word and value columns right and the removal shifts them back to 2
    // and 3, each time with flags and numbers.
    ASSERT_TRUE(Table_insertColumn(*me, 1, "new"));
    ASSERT_TRUE(Table_removeColumn(*me, 2));  // the key
    Table_sortRows(*me, 2, 0);                // by the ranks of the words, which are not computed again
    EXPECT_EQ(columnTexts(*me, 2), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(columnTexts(*me, 3), (std::vector<std::string>{"10", "50", "20", "40", "30"}));
    EXPECT_EQ(storedNumbers(3), (std::vector<double>{10, 50, 20, 40, 30}));
}

TEST_F(TableTest, FormulaFillsAColumn) {
    auto me = tableOf({"a", "b"}, {{"1", "2", "x"}, {"<absent>", "<absent>", "<absent>"}});
    ASSERT_TRUE(Table_formula(*me, 2, "self [row, 1] * 2 + row / 3"));
    // Formulas read cells one by one and not by ranks: "x" counts as 0, so row 3 gives 0 * 2 + 3 /
    // 3 = 1, where its rank 3 would give 7. Row 1 gives 1 * 2 + 1 / 3.
    EXPECT_EQ(columnTexts(*me, 2), (std::vector<std::string>{"2.3333333333333335", "4.666666666666667", "1"}));
    // A quoted label selects the column as a number would. A comparison gives 1 or 0, so only 4.67
    // in row 2 yields "1".
    ASSERT_TRUE(Table_formula(*me, 1, "self [row, \"b\"] > 3"));
    EXPECT_EQ(columnTexts(*me, 1), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_FALSE(Table_formula(*me, 3, "1"));
    EXPECT_EQ(takeError(), "No column 3.\n");
    EXPECT_FALSE(Table_formula(*me, 1, "1 +"));
    EXPECT_FALSE(takeError().empty());
}

/// The columns 1..5 and 2, 1, 4, 3, 5.
Owned<Table> fiveRows() {
    return tableOf({"x", "y"}, {{"1", "2", "3", "4", "5"}, {"2", "1", "4", "3", "5"}});
}

TEST_F(TableTest, PearsonAgreesWithAnIndependentCalculation) {
    auto me = fiveRows();
    double p, lower, upper;
    // The deviations from the mean 3 have a product sum of 8 and square sums of 10 and 10, so r =
    // 8 / 10.
    EXPECT_NEAR(Table_getCorrelation_pearsonR(*me, 1, 2, 0.025, &p, &lower, &upper), 0.8, 1e-15);
    // One-sided: t = 0.8 * sqrt (3 / 0.36) = 2.309 with 3 degrees of freedom leaves 0.052 in one
    // tail.
    EXPECT_NEAR(p, 0.05204401933091394, 1e-9);
    // Fisher's interval with the library's normal quantile of 0.025, 1.96039492 (the exact 1.95996 would give
    // -0.27964 and 0.98620).
    EXPECT_NEAR(lower, -0.27992090495136723, 1e-9);
    // In Fisher's scale 0.8 becomes 1.0986, the half width is 1.9604 / sqrt (5 - 2 - 1 + 0) =
    // 1.3862, and the hyperbolic tangent of the sum 2.4848 gives 0.9862.
    EXPECT_NEAR(upper, 0.986204545188977, 1e-9);

    auto perfect = tableOf({"x", "y"}, {{"1", "2", "3", "4"}, {"2", "4", "6", "8"}});
    // Fisher's transform of 1 is infinite, so a perfect correlation has fixed results:
    // significance 0 and both limits 1.
    EXPECT_EQ(Table_getCorrelation_pearsonR(*perfect, 1, 2, 0.025, &p, &lower, &upper), 1.0);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(lower, 1.0);
    EXPECT_EQ(upper, 1.0);
    // A constant column has no variance to divide by, hence undefined and not 0.
    auto constant = tableOf({"x", "y"}, {{"1", "2", "3"}, {"5", "5", "5"}});
    EXPECT_EQ(Table_getCorrelation_pearsonR(*constant, 1, 2, 0.025, &p, &lower, &upper), NUMundefined);
    EXPECT_EQ(p, NUMundefined);
    auto two = tableOf({"x", "y"}, {{"1", "2"}, {"1", "3"}});
    // Two rows leave no degrees of freedom: the correlation itself exists, but its significance
    // and limits do not.
    EXPECT_EQ(Table_getCorrelation_pearsonR(*two, 1, 2, 0.025, &p, &lower, &upper), 1.0);
    EXPECT_EQ(p, NUMundefined);
    EXPECT_EQ(lower, NUMundefined);
    // Column 3 does not exist. The outputs are optional, so a null pointer may be passed for those
    // not wanted.
    EXPECT_EQ(Table_getCorrelation_pearsonR(*me, 1, 3, 0.025, &p, nullptr, nullptr), NUMundefined);
    // A text column enters by its ranks: b, a, b, absent are 3, 2, 3, 1.
    auto texts = tableOf({"t", "n"}, {{"b", "a", "b", "<absent>"}, {"1", "2", "3", "4"}});
    EXPECT_NEAR(Table_getCorrelation_pearsonR(*texts, 1, 2, 0.025, nullptr, nullptr, nullptr), -0.674199862463242,
                1e-14);
}

TEST_F(TableTest, KendallAgreesWithAnIndependentCalculation) {
    auto me = fiveRows();
    double p, lower, upper;
    // Of the 10 pairs of rows 8 agree in order and 2 do not, so tau = (8 - 2) / 10.
    EXPECT_NEAR(Table_getCorrelation_kendallTau(*me, 1, 2, 0.025, &p, &lower, &upper), 0.6, 1e-15);
    EXPECT_NEAR(p, 0.07082234514756837, 1e-9);
    EXPECT_NEAR(lower, -0.20032787346881686, 1e-9);  // with the quantile 1.96039492, as for Pearson
    // The standard error is sqrt (30 / 180) = 0.408, and 0.6 + 1.9604 * 0.408 = 1.40. The limits
    // are not clipped to the range of tau.
    EXPECT_NEAR(upper, 1.4003278734688167, 1e-9);
    // A pair tied in both columns counts as tied in x only: (1, 1), (1, 1), (2, 3) give 2 / sqrt (3 x 2).
    auto ties = tableOf({"x", "y"}, {{"1", "1", "2"}, {"1", "1", "3"}});
    // The other two pairs agree in order. If the doubly tied pair were left out altogether, the
    // result would be 2 / 2 = 1.
    EXPECT_NEAR(Table_getCorrelation_kendallTau(*ties, 1, 2, 0.025, nullptr, nullptr, nullptr), 0.8164965809277261,
                1e-15);
    auto constant = tableOf({"x", "y"}, {{"1", "2", "3"}, {"5", "5", "5"}});
    EXPECT_EQ(Table_getCorrelation_kendallTau(*constant, 1, 2, 0.025, &p, &lower, &upper), NUMundefined);
    EXPECT_EQ(p, NUMundefined);
}

TEST_F(TableTest, StudentAgreesWithAnIndependentCalculation) {
    auto me = tableOf({"a", "b"}, {{"2", "4", "6"}, {"1", "2", "3"}});
    double t, p, lower, upper;
    // The test is paired by row: the differences 1, 2, 3 have mean 2 and standard deviation 1, so
    // t = 2 / (1 / sqrt (3)) = 3.464 with 2 degrees of freedom, and the limits are 2 plus and
    // minus 4.303 * 0.577.
    EXPECT_DOUBLE_EQ(Table_getDifference_studentT(*me, 1, 2, 0.025, &t, &p, &lower, &upper), 2.0);
    EXPECT_NEAR(t, 3.464101615137754, 1e-12);
    EXPECT_NEAR(p, 0.037089950113724277, 1e-9);
    EXPECT_NEAR(lower, -0.48413771184375376, 1e-8);
    EXPECT_NEAR(upper, 4.484137711843754, 1e-8);
    // The significance is signed: a negative difference gives more than one half.
    Table_getDifference_studentT(*me, 2, 1, 0.025, &t, &p, &lower, &upper);
    EXPECT_NEAR(p, 1.0 - 0.037089950113724277, 1e-9);
    // Identical columns: no t, significance 0, both limits 0.
    EXPECT_EQ(Table_getDifference_studentT(*me, 1, 1, 0.025, &t, &p, &lower, &upper), 0.0);
    EXPECT_EQ(t, NUMundefined);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(upper, 0.0);
    // One row gives no spread and no degrees of freedom, so even the difference, which would be 1,
    // is returned as undefined.
    auto one = tableOf({"a", "b"}, {{"2"}, {"1"}});
    EXPECT_EQ(Table_getDifference_studentT(*one, 1, 2, 0.025, &t, &p, &lower, &upper), NUMundefined);
    EXPECT_EQ(t, NUMundefined);
}

}  // namespace
