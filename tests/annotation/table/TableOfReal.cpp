/*
 * Exercises the table of labelled real cells from creation to files, covering lookups, statistics,
 * structure changes, extraction, formulas, sorting, conversion and appending. A test typically
 * builds a small table, calls one operation and compares labels, cells and the exact error text.
 * Rows and columns count from 1, and an absent label is distinct from an empty one in memory,
 * though the file forms do not keep that difference. The error text is state shared by the tests,
 * so the fixture clears it before and after each test, and a refusal is followed by takeError. The
 * library is initialised once, before the first test that uses the fixture.
 */
#include "annotation/table/TableOfReal.h"

#include "annotation/Startup.h"
#include "annotation/table/TableOfRealFiles.h"
#include "annotation/table/TableOfRealOperations.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/Numbers.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

struct Counts;
// A const object at namespace scope has internal linkage unless it is first declared extern. The
// definition has to wait until after the struct, which it names as a template argument.
extern const ClassRecord classCounts;

/// A class derived from TableOfReal, as the statistics classes are.
struct Counts : TableOfReal {
    THING_CLASS(Counts)
};
// With constinit the record is complete at compile time, so it does not depend on the order in
// which static objects are initialised.
constinit const ClassRecord classCounts = ClassRecord::of<Counts, TableOfReal>();

namespace {

/// The labels of the rows, with "<absent>" for an absent one.
std::vector<std::string> rowLabels(const TableOfReal &me) {
    std::vector<std::string> labels;
    // Rows count from 1 but the result counts from 0: the label of row 2 is element 1 of the
    // vector.
    for (long row = 1; row <= me.numberOfRows; row++)
        labels.push_back(me.rowLabels[row].value_or("<absent>"));
    return labels;
}

/// Labels with a double quote, Latin-1 and UTF-8 bytes, a backslash code and blanks, an empty one and an absent one;
/// cells with an undefined value and numbers that need all their digits.
Owned<TableOfReal> awkwardTable() {
    auto me = TableOfReal_create(3, 2);
    me->columnLabels[1] = "F\"1\"";
    // A hexadecimal escape runs on for as long as hexadecimal digits follow, so these end safely
    // just because l, t and a blank are none. Putting a letter from a to f or a digit behind one
    // would change the byte.
    me->columnLabels[2] = "K\xF6ln \xC3\xA9t\xC3\xA9 \\o\"";
    me->rowLabels[1] = "a b";
    me->rowLabels[2] = "";
    // 0.1 and 1/3 have no exact binary form, so they come back equal only if enough digits are
    // written; -1e300 is beyond the range of a float. The label of row 3 stays absent, and cells
    // not set here stay 0.
    me->data[1][1] = 0.1;
    me->data[1][2] = -1e300;
    me->data[2][1] = NUMundefined;
    me->data[3][2] = 1.0 / 3.0;
    return me;
}

class TableOfRealTest : public testing::Test {
protected:
    // Runs once for the whole suite, unlike SetUp and TearDown, which run around each test.
    static void SetUpTestSuite() { Annotation_initLibrary(); }
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
    // A new fixture object is made for each test, so each test gets its own folder member and file
    // names can be repeated among tests.
    TemporaryFolder folder;
};

TEST_F(TableOfRealTest, ANewTableHasZeroCellsAndAbsentLabels) {
    auto me = TableOfReal_create(3, 2);
    ASSERT_TRUE(me);
    for (long row = 1; row <= 3; row++)
        for (long column = 1; column <= 2; column++)
            EXPECT_EQ(me->data[row][column], 0.0);
    EXPECT_EQ(rowLabels(*me), (std::vector<std::string>{"<absent>", "<absent>", "<absent>"}));
    EXPECT_FALSE(me->columnLabels[2]);
    // Either count being 0 is enough for a refusal. Tables without rows or columns do exist, but
    // the tests below build them with Thing_new instead.
    for (auto [rows, columns] : {std::pair{0L, 5L}, std::pair{5L, 0L}}) {
        EXPECT_FALSE(TableOfReal_create(rows, columns));
        EXPECT_EQ(takeError(), "(TableOfReal_init:) Cannot create cell-less table.\n");
    }
    // Outside the table a formula sees no value.
    EXPECT_EQ(me->valueAtCell(0, 1), NUMundefined);
    EXPECT_EQ(me->valueAtCell(1, 3), NUMundefined);
}

TEST_F(TableOfRealTest, LookupsByLabelSkipAbsentLabelsAndTakeTheFirst) {
    auto me = TableOfReal_create(4, 1);
    // Row 2 stays absent, so looking for the empty label must skip it and give 3. The label "x"
    // occurs in rows 1 and 4, and the first one counts. A label that is not found gives 0.
    me->rowLabels[1] = "x";
    me->rowLabels[3] = "";
    me->rowLabels[4] = "x";
    EXPECT_EQ(TableOfReal_getRowIndex(*me, "x"), 1);
    EXPECT_EQ(TableOfReal_getRowIndex(*me, ""), 3);
    EXPECT_EQ(TableOfReal_getRowIndex(*me, "y"), 0);
    EXPECT_EQ(TableOfReal_getColumnIndex(*me, ""), 0);
    // The argument is the very label that gets replaced, so a setter that emptied the label before
    // reading its argument could lose the text.
    TableOfReal_setRowLabel(*me, 1, me->rowLabels[1]);  // its own text
    EXPECT_EQ(me->rowLabels[1], "x");
    TableOfReal_setRowLabel(*me, 1, std::nullopt);
    EXPECT_FALSE(me->rowLabels[1]);
    TableOfReal_setRowLabel(*me, 5, "z");  // no such row: nothing
    EXPECT_EQ(TableOfReal_getRowIndex(*me, "z"), 0);
}

TEST_F(TableOfRealTest, ColumnStatistics) {
    auto me = TableOfReal_create(4, 1);
    for (long row = 1; row <= 4; row++)
        me->data[row][1] = row;
    EXPECT_DOUBLE_EQ(TableOfReal_getColumnMean(*me, 1), 2.5);
    // The squared deviations from 2.5 are 2.25, 0.25, 0.25 and 2.25, together 5. Divided by n - 1
    // = 3 this gives the square root of 1.6667, about 1.291.
    EXPECT_NEAR(TableOfReal_getColumnStdev(*me, 1), 1.2909944487358056, 1e-15);
    EXPECT_EQ(TableOfReal_getColumnStdev(*me, 2), NUMundefined);
    // With one row the divisor n - 1 is 0, so the result is undefined rather than 0. The line
    // before asks for a column that does not exist.
    EXPECT_EQ(TableOfReal_getColumnStdev(*TableOfReal_create(1, 1), 1), NUMundefined);
}

TEST_F(TableOfRealTest, ObjectFilesGiveBackLabelsAndCellsAndAbsentLabelsAsEmpty) {
    auto me = awkwardTable();
    // A line break inside a label means that the text forms cannot treat the end of a line as the
    // end of a label.
    me->columnLabels[1] = "F\"1\"\non two lines";
    using Writer = bool (*)(Data &, const MelderFile &);
    for (Writer write :
         {Writer(Data_writeToTextFile), Writer(Data_writeToShortTextFile), Writer(Data_writeToBinaryFile)}) {
        // The three forms are written to the same name without an extension, so the reader has to
        // recognise the form from the contents.
        const MelderFile file{folder / "t"};
        ASSERT_TRUE(write(*me, file));
        auto thee = Thing_cast<TableOfReal>(Data_readFromFile(file));
        ASSERT_TRUE(thee) << takeError();
        EXPECT_EQ(thee->columnLabels[1], me->columnLabels[1]);
        EXPECT_EQ(thee->columnLabels[2], me->columnLabels[2]);
        EXPECT_EQ(rowLabels(*thee), (std::vector<std::string>{"a b", "", ""}));
        EXPECT_EQ(thee->data[1][1], 0.1);
        EXPECT_EQ(thee->data[1][2], -1e300);
        EXPECT_EQ(thee->data[2][1], NUMundefined);
        EXPECT_EQ(thee->data[3][2], 1.0 / 3.0);
        EXPECT_FALSE(Data_equal(*me, *thee));  // the absent label came back empty
        // Making this one label absent again restores equality, which shows that it was the sole
        // difference. The empty label of row 2 needs no such step.
        thee->rowLabels[3].reset();
        EXPECT_TRUE(Data_equal(*me, *thee));
    }
}

TEST_F(TableOfRealTest, TheBinaryFormIsBigEndianWithTheLabelsBeforeTheCells) {
    auto me = TableOfReal_create(1, 2);
    me->rowLabels[1] = "r";
    me->columnLabels[2] = "";
    me->data[1][1] = 1.5;
    me->data[1][2] = -2.0;
    const MelderFile file{folder / "t.bin"};
    ASSERT_TRUE(Data_writeToBinaryFile(*me, file));
    // The layout takes 31 bytes: two counts of 4 bytes, then each label as a 2-byte length
    // followed by its characters (3 + 2 + 2), then two doubles of 8 bytes. The absent label of
    // column 1 and the empty one of column 2 are written alike, as length 0.
    const std::string bytes = readFile(file.path);
    // rows, columns, the row label "r", two empty column labels, then 1.5 and -2 as doubles
    const std::string fields = {0,          0, 0, 1, 0, 0, 0, 2,          0, 1, 'r', 0, 0, 0, 0, 0x3F,
                                char(0xF8), 0, 0, 0, 0, 0, 0, char(0xC0), 0, 0, 0,   0, 0, 0, 0};
    // Just the end of the file is compared, since a header precedes these fields. Without this
    // check a shorter file would make the subtraction below wrap around.
    ASSERT_GE(bytes.size(), fields.size());
    EXPECT_EQ(bytes.substr(bytes.size() - fields.size()), fields);
}

TEST_F(TableOfRealTest, TheTextFormHasItsOwnLayoutAndReadsTheSameWithCarriageReturns) {
    auto me = TableOfReal_create(2, 2);
    me->columnLabels[1] = "F1";
    me->columnLabels[2] = "F2";
    me->rowLabels[1] = "a";
    me->data[1][1] = 300;
    me->data[1][2] = 2200;
    me->data[2][1] = 500.5;
    me->data[2][2] = 1500;
    const MelderFile file{folder / "t.TableOfReal"};
    ASSERT_TRUE(Data_writeToTextFile(*me, file));
    const std::string text = readFile(file.path);
    // The column labels share one line, with a tab after each, and each row has its own line with
    // its label in front. Row 2 has no label and is written with an empty one.
    EXPECT_NE(text.find("\nnumberOfColumns = 2 \ncolumnLabels []: \n\"F1\"\t\"F2\"\t\nnumberOfRows = 2 \n"
                        "row [1]: \"a\"\t300\t2200\nrow [2]: \"\"\t500.5\t1500"),
              std::string::npos)
        << text;
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeFile(file.path, crlf);
    auto thee = Thing_cast<TableOfReal>(Data_readFromFile(file));
    ASSERT_TRUE(thee) << takeError();
    EXPECT_EQ(thee->data[2][1], 500.5);
    EXPECT_EQ(thee->rowLabels[1], "a");
    EXPECT_EQ(thee->columnLabels[2], "F2");
}

TEST_F(TableOfRealTest, InfiniteAndUndefinedCellsAreReadFromEveryFileAsTheyWereWritten) {
    // Each word belongs to the value at the same position in the next list. Minus infinity is
    // kept, while plus infinity and NaN become undefined. The number 1e999 is too large for a
    // double and is treated like "inf", and -1e999 like "-inf".
    const std::vector<std::string> words{"-inf", "inf", "+inf", "nan", "--undefined--", "1e999", "-1e999", "-Inf"};
    const std::vector<double> values{-INFINITY,    NUMundefined, NUMundefined, NUMundefined,
                                     NUMundefined, NUMundefined, -INFINITY,    -INFINITY};
    const MelderFile file{folder / "t"};
    // A text file of the object, as a person or another program may write it.
    std::string text = "File type = \"ooTextFile\"\nObject class = \"TableOfReal\"\n\nnumberOfColumns = 1\n"
                       "columnLabels []: \"x\"\nnumberOfRows = 8\n";
    for (size_t i = 0; i < words.size(); i++)
        text += "row [" + std::to_string(i + 1) + "]: \"r\" " + words[i] + "\n";
    writeFile(file.path, text);
    auto me = Thing_cast<TableOfReal>(Data_readFromFile(file));
    ASSERT_TRUE(me) << takeError();
    // The rows count from 1 and the vector from 0, hence the - 1. Comparing with == works because
    // NUMundefined equals itself, which a NaN would not.
    for (long row = 1; row <= 8; row++)
        EXPECT_EQ(me->data[row][1], values[static_cast<size_t>(row - 1)]) << words[static_cast<size_t>(row - 1)];
    // The spreadsheet and the text forms keep minus infinity; the binary form holds every value that is not finite
    // as undefined.
    me->data[2][1] = std::nan("");
    // Row 2 now holds a NaN, and the expected values still apply to it: what comes back must be
    // NUMundefined.
    ASSERT_TRUE(TableOfReal_writeToHeaderlessSpreadsheetFile(*me, file));
    auto thee = TableOfReal_readFromHeaderlessSpreadsheetFile(file);
    ASSERT_TRUE(thee) << takeError();
    for (long row = 1; row <= 8; row++)
        EXPECT_EQ(thee->data[row][1], values[static_cast<size_t>(row - 1)]) << row;
    // One column label after the corner word makes two words per row, so this is a table of six
    // rows with the same label.
    writeFile(file.path, "corner x\nr -inf\nr nan\nr +inf\nr 1e999\nr -1e999\nr -nan\n");
    thee = TableOfReal_readFromHeaderlessSpreadsheetFile(file);
    ASSERT_TRUE(thee) << takeError();
    EXPECT_EQ(thee->data[1][1], -INFINITY);
    // These are the rows with nan, +inf, 1e999 and -nan. Rows 1 and 5 hold the two spellings of
    // minus infinity.
    for (long row : {2, 3, 4, 6})
        EXPECT_EQ(thee->data[row][1], NUMundefined) << row;
    EXPECT_EQ(thee->data[5][1], -INFINITY);
    for (auto write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
        ASSERT_TRUE(write(*me, file));
        auto back = Thing_cast<TableOfReal>(Data_readFromFile(file));
        ASSERT_TRUE(back) << takeError();
        for (long row = 1; row <= 8; row++)
            EXPECT_EQ(back->data[row][1],
                      write == Data_writeToBinaryFile ? NUMundefined : values[static_cast<size_t>(row - 1)])
                << row;
    }
}

TEST_F(TableOfRealTest, ADamagedFileGivesNoObject) {
    auto me = awkwardTable();
    const MelderFile text{folder / "t.TableOfReal"}, binary{folder / "t.bin"};
    ASSERT_TRUE(Data_writeToTextFile(*me, text));
    ASSERT_TRUE(Data_writeToBinaryFile(*me, binary));
    const std::string whole = readFile(text.path), bytes = readFile(binary.path);
    // The first cut ends before the last tab and so loses the last cell of row 3. The second ends
    // before row 2, although the count still announces three rows.
    for (const std::string &cut : {whole.substr(0, whole.rfind('\t')), whole.substr(0, whole.find("row [2]"))}) {
        writeFile(text.path, cut);
        EXPECT_FALSE(Data_readFromFile(text));
        EXPECT_FALSE(takeError().empty());
    }
    // The cells come last in the binary form, so taking away 4 bytes leaves half of the last
    // double.
    writeFile(binary.path, bytes.substr(0, bytes.size() - 4));
    EXPECT_FALSE(Data_readFromFile(binary));
    EXPECT_FALSE(takeError().empty());
    // A count far beyond what the file holds.
    std::string huge = whole;
    // The number 16 is the length of "numberOfRows = 3" and must change along with that text. With
    // two columns, two thousand million rows would need 32 GB for the cells, so the reader must
    // refuse instead of trusting the count.
    huge.replace(huge.find("numberOfRows = 3"), 16, "numberOfRows = 2000000000");
    writeFile(text.path, huge);
    EXPECT_FALSE(Data_readFromFile(text));
    EXPECT_FALSE(takeError().empty());
}

TEST_F(TableOfRealTest, ATableWhoseLabelsOrCellsDisagreeWithItsCountsIsNotWritten) {
    const struct {
        // The damage is done to an array while the counts stay as they were. The functions capture
        // nothing, so they convert to plain pointers.
        void (*damage)(TableOfReal &);
        const char *message;
    } cases[] = {
        {[](TableOfReal &me) { me.rowLabels.remove(3); }, "\"rowLabels\" holds the elements 1..2, not the 1..3"},
        {[](TableOfReal &me) { me.columnLabels.append("x"); },
         "\"columnLabels\" holds the elements 1..3, not the 1..2"},
        {[](TableOfReal &me) { me.data = Array2D<double>(3, 1); }, "\"data\" holds the rows 1..3 and columns 1..1"},
    };
    for (const auto &c : cases) {
        // A fresh table for each case keeps the damages from adding up; the writers would
        // otherwise find an earlier one too.
        auto me = awkwardTable();
        c.damage(*me);
        // The mismatch must be found by the text and the binary writer alike, with a message that
        // names the array and the range it holds.
        EXPECT_FALSE(Data_writeToTextFile(*me, {folder / "t.TableOfReal"}));
        EXPECT_NE(takeError().find(c.message), std::string::npos) << c.message;
        EXPECT_FALSE(Data_writeToBinaryFile(*me, {folder / "t.bin"}));
        EXPECT_NE(takeError().find(c.message), std::string::npos) << c.message;
    }
}

TEST_F(TableOfRealTest, ATableWithoutColumnsKeepsItsRowLabelsAndItsFileIsBelievedOnlyAsFarAsItGoes) {
    // A file may hold a table of rows without cells: each row still has its line with its label.
    auto me = Thing_new<TableOfReal>();
    // Set by hand because TableOfReal_create refuses a table without columns. The label array has
    // to match the count, or the writer would refuse the table.
    me->numberOfRows = 3;
    me->rowLabels = Array<OptionalText>(3);
    me->rowLabels[2] = "x";
    const MelderFile file{folder / "t.TableOfReal"};
    ASSERT_TRUE(Data_writeToTextFile(*me, file));
    const std::string text = readFile(file.path);
    ASSERT_NE(text.find("numberOfRows = 3 \nrow [1]: \"\"\nrow [2]: \"x\"\nrow [3]: \"\""), std::string::npos) << text;
    auto thee = Thing_cast<TableOfReal>(Data_readFromFile(file));
    ASSERT_TRUE(thee) << takeError();
    EXPECT_EQ(rowLabels(*thee), (std::vector<std::string>{"", "x", ""}));
    EXPECT_EQ(thee->numberOfColumns, 0);
    // A row count beyond the lines of the file makes no table of that many rows.
    std::string huge = text;
    // Without columns the product of the counts is 0 cells, so the amount of cell data cannot give
    // the false count away. The reader has to notice that the lines run out after row 3.
    huge.replace(huge.find("numberOfRows = 3"), 16, "numberOfRows = 300000000");
    writeFile(file.path, huge);
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_FALSE(takeError().empty());
}

TEST_F(TableOfRealTest, ATableOfOnlyRowsOrOnlyColumnsFromAnyFileFormCanBeSortedAndReshaped) {
    struct Form {
        const char *name;
        bool (*write)(Data &, const MelderFile &);
    };
    for (const Form &form : {Form{"text", Data_writeToTextFile}, Form{"short text", Data_writeToShortTextFile},
                             Form{"binary", Data_writeToBinaryFile}})
        for (const auto &[rows, columns] : {std::pair{3L, 0L}, std::pair{0L, 2L}}) {
            // Adds the file form and the shape to failure messages, since the same checks run for
            // six combinations.
            SCOPED_TRACE(testing::Message() << form.name << ", " << rows << " rows, " << columns << " columns");
            auto me = Thing_new<TableOfReal>();
            me->numberOfRows = rows;
            me->numberOfColumns = columns;
            me->rowLabels = Array<OptionalText>(rows);
            me->columnLabels = Array<OptionalText>(columns);
            for (long row = 1; row <= rows; row++)
                me->rowLabels[row] = std::string(1, char('d' - row));  // "c", "b", "a"
            const MelderFile file{folder / "t.TableOfReal"};
            // The cell array was not set above. The writers must accept that here, because with a
            // count of 0 there are no cells to hold.
            ASSERT_TRUE(form.write(*me, file)) << takeError();
            auto thee = Thing_cast<TableOfReal>(Data_readFromFile(file));
            ASSERT_TRUE(thee) << takeError();
            // The cells span the rows and columns that there are, so that every row is a row of the table.
            EXPECT_EQ(thee->data.rows(), (IndexRange{1, rows}));
            // For a count of 0 the expected range is 1 to 0: empty, but still starting at 1, so
            // that inserting a row or column can go on from there.
            EXPECT_EQ(thee->data.columns(), (IndexRange{1, columns}));
            // In the table of three rows, columns 1 and 2 do not exist as sorting keys. The two
            // calls must get through that, and the labels c, b, a must end up in ascending order.
            TableOfReal_sortByColumn(*thee, 1, 2);
            TableOfReal_sortByLabel(*thee, 1, 0);
            if (rows > 0) {
                EXPECT_EQ(rowLabels(*thee), (std::vector<std::string>{"a", "b", "c"}));
            }
            // Inserting at 1 also works in a table without rows, where it is the position just
            // after the last row.
            ASSERT_TRUE(TableOfReal_insertRow(*thee, 1)) << takeError();
            EXPECT_EQ(thee->numberOfRows, rows + 1);
            EXPECT_EQ(thee->data.rows(), (IndexRange{1, rows + 1}));
            for (long column = 1; column <= columns; column++)
                EXPECT_EQ(thee->data[1][column], 0.0);
            // With 3 rows this removes the fourth and succeeds. With none at first, the inserted
            // row is the only one and its removal is refused, which the second condition accepts;
            // the message is then cleared on the next line. The call stands first, so it is made
            // in both cases.
            EXPECT_TRUE(TableOfReal_removeRow(*thee, rows + 1) || rows == 0) << takeError();
            Melder_clearError();
            // Writing again shows that counts, labels and cells still agree after the changes,
            // since a mismatch would be refused.
            ASSERT_TRUE(form.write(*thee, file)) << takeError();
        }
}

TEST_F(TableOfRealTest, StructureChangesKeepLabelsWithTheirRowsAndRefusalsChangeNothing) {
    auto me = awkwardTable();
    me->rowLabels[3] = "c";
    // The table has 2 columns, so position 3 appends one. The new column has no label and its
    // cells are 0.
    ASSERT_TRUE(TableOfReal_insertColumn(*me, 3));
    EXPECT_EQ(me->numberOfColumns, 3);
    EXPECT_FALSE(me->columnLabels[3]);
    EXPECT_EQ(me->data[3][3], 0.0);
    // The old rows move down by one: the 0.1 of cell 1,1 is now in cell 2,1.
    ASSERT_TRUE(TableOfReal_insertRow(*me, 1));
    EXPECT_EQ(rowLabels(*me), (std::vector<std::string>{"<absent>", "a b", "", "c"}));
    EXPECT_EQ(me->data[2][1], 0.1);
    // Removes the row with the empty label. The row of "c" went from 3 to 4 by the insertion and
    // now returns to 3 with its 1/3.
    ASSERT_TRUE(TableOfReal_removeRow(*me, 3));
    EXPECT_EQ(rowLabels(*me), (std::vector<std::string>{"<absent>", "a b", "c"}));
    EXPECT_EQ(me->data[3][2], 1.0 / 3.0);
    // The second column becomes the first, label and cells together, so the -1e300 that began in
    // cell 1,2 ends in cell 2,1.
    ASSERT_TRUE(TableOfReal_removeColumn(*me, 1));
    EXPECT_EQ(me->columnLabels[1], "K\xF6ln \xC3\xA9t\xC3\xA9 \\o\"");
    EXPECT_EQ(me->data[2][1], -1e300);

    // Kept to show that a refused change leaves the table exactly as it was, labels and cells
    // included.
    auto copy = Data_copy(*me);
    struct Case {
        bool (*change)(TableOfReal &, long);
        long index;
        const char *message;
    };
    // The table now has 3 rows and 2 columns. Removing works from 1 to the count and inserting
    // from 1 to the count plus 1, so 4 is too high for a row to remove, 5 for a row to insert and
    // 4 for a column to insert.
    for (const Case &c :
         {Case{TableOfReal_removeRow, 4, "No row 4.\n(TableOfReal_removeRow:) Not performed.\n"},
          Case{TableOfReal_insertRow, 5, "Cannot create row 5.\n(TableOfReal_insertRow:) Not performed.\n"},
          Case{TableOfReal_removeColumn, 0, "No column 0.\n(TableOfReal_removeColumn:) Not performed.\n"},
          Case{TableOfReal_insertColumn, 4, "Cannot create column 4.\n(TableOfReal_insertColumn:) Not performed.\n"}}) {
        EXPECT_FALSE(c.change(*me, c.index));
        EXPECT_EQ(takeError(), c.message);
        EXPECT_TRUE(Data_equal(*me, *copy));
    }
    auto single = TableOfReal_create(1, 1);
    // Row 5 does not exist either, but the message is about the only row: that rule is checked
    // before the index.
    EXPECT_FALSE(TableOfReal_removeRow(*single, 5));
    EXPECT_EQ(takeError(), "Cannot remove the only row.\n(TableOfReal_removeRow:) Not performed.\n");
    EXPECT_FALSE(TableOfReal_removeColumn(*single, 1));
    EXPECT_EQ(takeError(), "Cannot remove the only column.\n(TableOfReal_removeColumn:) Not performed.\n");
}

TEST_F(TableOfRealTest, RangeTexts) {
    // An empty message means that the text is valid and the elements are to be compared; otherwise
    // no list may come back.
    struct Case {
        const char *text;
        std::vector<long> elements;
        const char *message;
    };
    // A colon counts up or down from the number before it, and colons can be chained: "2:4:1" goes
    // 2, 3, 4 and then 3, 2, 1, with the turning point 4 taken once. A single element out of range
    // refuses the whole text, as in "2 7". A number too large for a long is held at the largest
    // long, which is then above the maximum.
    for (const Case &c : {
             Case{"2:6", {2, 3, 4, 5, 6}, ""},
             Case{"5:3", {5, 4, 3}, ""},
             Case{"1 3:4 2", {1, 3, 4, 2}, ""},
             Case{"4:4", {4}, ""},
             Case{"2:4:1", {2, 3, 4, 3, 2, 1}, ""},
             Case{" 3 \t:\t 1 ", {3, 2, 1}, ""},
             Case{"", {}, ""},
             Case{"0", {}, "No such row: 0 (minimum is 1).\n"},
             Case{"2 7", {}, "No such row: 7 (maximum is 6).\n"},
             Case{"99999999999999999999", {}, "No such row: 9223372036854775807 (maximum is 6).\n"},
             Case{"2:", {}, "Cannot end range with colon.\n"},
             Case{"a", {}, "Start of range should be a positive whole number.\n"},
             Case{"1:a", {}, "End of range should be a positive whole number.\n"},
             Case{":3", {}, "Cannot start range with colon.\n"},
             Case{"1:9", {}, "No such row: 9 (maximum is 6).\n"},
         }) {
        const auto elements = getElementsOfRanges(c.text, 6, "row");
        EXPECT_EQ(takeError(), c.message) << c.text;
        if (*c.message == '\0') {
            // An empty text gives a list without elements, which differs from the missing list of
            // a failure.
            ASSERT_TRUE(elements) << c.text;
            EXPECT_EQ(*elements, c.elements) << c.text;
        } else {
            EXPECT_FALSE(elements) << c.text;
        }
    }
}

TEST_F(TableOfRealTest, ExtractionsKeepTheOrderAndTheLabels) {
    auto me = TableOfReal_create(5, 3);
    for (long row = 1; row <= 5; row++) {
        me->rowLabels[row] = std::string(1, static_cast<char>('a' + row - 1));
        for (long column = 1; column <= 3; column++)
            me->data[row][column] = row * 10 + column;
    }
    // One absent row label, and two absent column labels beside "F2", show how extraction treats a
    // label that is not there.
    me->rowLabels[2].reset();
    me->columnLabels[2] = "F2";
    // The order of the text decides the order of the result: rows 5, 4, 3 and then 1.
    auto ranges = TableOfReal_extractRowRanges(*me, "5:3 1");
    ASSERT_TRUE(ranges);
    EXPECT_EQ(rowLabels(*ranges), (std::vector<std::string>{"e", "d", "c", "a"}));
    EXPECT_EQ(ranges->columnLabels[2], "F2");
    // The empty range itself is valid. The refusal comes from creating a table with zero rows.
    EXPECT_FALSE(TableOfReal_extractRowRanges(*me, ""));
    EXPECT_EQ(takeError(), "(TableOfReal_init:) Cannot create cell-less table.\n");

    // Column 2 holds 12, 22, 32, 42 and 52. The 32 does not exceed the limit, so rows 4 and 5
    // remain.
    auto byValue = TableOfReal_extractRowsWhereColumn(*me, 2, NumberCriterion::greaterThan, 32);
    ASSERT_TRUE(byValue);
    EXPECT_EQ(rowLabels(*byValue), (std::vector<std::string>{"d", "e"}));
    EXPECT_FALSE(TableOfReal_extractRowsWhereColumn(*me, 4, NumberCriterion::equalTo, 0));
    EXPECT_EQ(takeError(), "No such column: 4.\n");
    EXPECT_FALSE(TableOfReal_extractRowsWhereColumn(*me, 1, NumberCriterion::lessThan, 0));
    EXPECT_EQ(takeError(), "No row matches this criterion.\n");

    // An absent label counts as empty.
    auto byLabel = TableOfReal_extractRowsWhereLabel(*me, StringCriterion::isEqualTo, "");
    // Only row 2 has no label, and its first cell is 21.
    ASSERT_TRUE(byLabel);
    EXPECT_EQ(byLabel->numberOfRows, 1);
    EXPECT_EQ(byLabel->data[1][1], 21);
    auto columns = TableOfReal_extractColumnsWhereLabel(*me, StringCriterion::startsWith, "F");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->numberOfColumns, 1);
    EXPECT_EQ(columns->data[5][1], 52);
    // Element 1 is row 2. Its label must still be absent: counting as empty in a comparison does
    // not turn it into an empty label in the result.
    EXPECT_EQ(rowLabels(*columns)[1], "<absent>");
    // Row 1 holds 11, 12 and 13. Dropping the 12 makes the third column the second of the result.
    auto columnsByValue = TableOfReal_extractColumnsWhereRow(*me, 1, NumberCriterion::notEqualTo, 12);
    ASSERT_TRUE(columnsByValue);
    EXPECT_EQ(columnsByValue->data[1][2], 13);
    EXPECT_FALSE(TableOfReal_extractColumnsWhereRow(*me, 6, NumberCriterion::equalTo, 0));
    EXPECT_EQ(takeError(), "No such row: 6.\n");

    // A row counts as soon as one cell meets the condition, whatever its later cells.
    auto where = TableOfReal_extractRowsWhere(*me, "col = 1 and row mod 2 = 1");
    // The condition holds in column 1 of the odd rows and fails in the later columns. If the last
    // cell decided, no row would be chosen.
    ASSERT_TRUE(where);
    EXPECT_EQ(rowLabels(*where), (std::vector<std::string>{"a", "c", "e"}));
    // The value 43 occurs in row 4 of column 3. That column is taken whole, so its first cell, 13,
    // comes along although it does not meet the condition.
    auto whereColumns = TableOfReal_extractColumnsWhere(*me, "self = 43");
    ASSERT_TRUE(whereColumns);
    EXPECT_EQ(whereColumns->numberOfColumns, 1);
    EXPECT_EQ(whereColumns->data[1][1], 13);
    EXPECT_FALSE(TableOfReal_extractRowsWhere(*me, "self < 0"));
    EXPECT_EQ(takeError(), "No rows match this condition.\n");
    EXPECT_FALSE(TableOfReal_extractColumnsWhere(*me, "0"));
    EXPECT_EQ(takeError(), "No columns match this condition.\n");
    EXPECT_FALSE(TableOfReal_extractRowsWhere(*me, "nonsense +"));
    EXPECT_FALSE(takeError().empty());

    // A condition that changes from one run to the next is run once per cell: the result holds what it chose.
    for (int trial = 0; trial < 20; trial++) {
        // Counting the rows in one run and copying them in another could give two different
        // choices here, leaving rows unfilled or one too many.
        auto random = TableOfReal_extractRowsWhere(*me, "randomUniform (0, 1) < 0.5");
        // A row is left out when its three cells all fail, with a chance of 1 in 8. For the five
        // rows together that is 1 in 32768, so an empty choice is rare but allowed.
        if (!random) {
            EXPECT_EQ(takeError(), "No rows match this condition.\n");
            continue;
        }
        EXPECT_LE(random->numberOfRows, 5);
        // The first column of the source holds 11 to 51, which end in 1. A row that was counted
        // but not filled would hold 0 and fail.
        for (long row = 1; row <= random->numberOfRows; row++)
            EXPECT_EQ(std::fmod(random->data[row][1], 10.0), 1.0);
    }
}

TEST_F(TableOfRealTest, FormulaSeesCellsAlreadyReplaced) {
    auto me = TableOfReal_create(2, 3);
    ASSERT_TRUE(TableOfReal_formula(*me, "row * 10 + col", nullptr));
    EXPECT_EQ(me->data[2][3], 23);
    // Cells are replaced from left to right in the table itself. In row 1, column 1 becomes 0,
    // column 2 copies that 0 and column 3 copies it again; read from the old values, column 3
    // would have been 12.
    ASSERT_TRUE(TableOfReal_formula(*me, "if col > 1 then self [row, col - 1] else 0 fi", nullptr));
    EXPECT_EQ(me->data[1][3], 0);  // each cell took its left neighbour's new value
    auto target = TableOfReal_create(2, 3);
    // With a separate target the source is read and not changed: its 0 in cell 2,2 stays, and the
    // target receives 1.
    ASSERT_TRUE(TableOfReal_formula(*me, "self + 1", target.get()));
    EXPECT_EQ(target->data[2][2], 1);
    EXPECT_EQ(me->data[2][2], 0);
    EXPECT_FALSE(TableOfReal_formula(*me, "self [", nullptr));
    EXPECT_FALSE(takeError().empty());
}

TEST_F(TableOfRealTest, SortingFollowsTheExchangeSortAlsoForTies) {
    auto me = TableOfReal_create(3, 1);
    me->rowLabels[1] = "b";
    me->rowLabels[3] = "a";
    // A column number of 0 leaves that key out, so here the labels alone decide. An absent label
    // comes before "a".
    TableOfReal_sortByLabel(*me, 0, 0);
    EXPECT_EQ(rowLabels(*me), (std::vector<std::string>{"<absent>", "a", "b"}));

    // Rows r1..r4 with keys 2, 1, 2, 1: the exchange sort puts r3 before r1 (a stable sort would not).
    auto ties = TableOfReal_create(4, 1);
    const double keys[] = {2, 1, 2, 1};
    for (long row = 1; row <= 4; row++) {
        ties->rowLabels[row] = "r" + std::to_string(row);
        ties->data[row][1] = keys[row - 1];
    }
    // Row 1 is compared with the rows after it and trades places with r2, giving r2, r1, r3, r4.
    // In second place r1 equals r3 and stays, then trades places with r4, giving r2, r4, r3, r1.
    // Equal keys are not exchanged.
    TableOfReal_sortByColumn(*ties, 1, 0);
    EXPECT_EQ(rowLabels(*ties), (std::vector<std::string>{"r2", "r4", "r3", "r1"}));

    // Labels first, then the columns; the cells travel with their labels.
    auto both = TableOfReal_create(4, 2);
    const char *labels[] = {"x", "y", "x", "x"};
    const double first[] = {3, 1, 1, 1}, second[] = {0, 0, 9, 8};
    for (long row = 1; row <= 4; row++) {
        both->rowLabels[row] = labels[row - 1];
        both->data[row][1] = first[row - 1];
        both->data[row][2] = second[row - 1];
    }
    // The three rows labelled x come first, ordered by the first column: 1, 1, 3. The tie between
    // the two 1s is settled by the second column, 8 before 9. The row labelled y is last in spite
    // of its small first cell.
    TableOfReal_sortByLabel(*both, 1, 2);
    EXPECT_EQ(rowLabels(*both), (std::vector<std::string>{"x", "x", "x", "y"}));
    EXPECT_EQ((std::vector<double>{both->data[1][2], both->data[2][2], both->data[3][2], both->data[4][2]}),
              (std::vector<double>{8, 9, 0, 0}));
}

TEST_F(TableOfRealTest, ConversionsAndAppending) {
    auto me = awkwardTable();
    // Replaces the undefined value by a number that a float holds exactly, so that the comparison
    // with 2.5f below is exact.
    me->data[2][1] = 2.5;
    auto matrix = TableOfReal_to_Matrix(*me);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->ny, 3);
    EXPECT_EQ(matrix->nx, 2);
    EXPECT_EQ(matrix->z[2][1], 2.5f);
    EXPECT_EQ(matrix->xmin, 0.5);
    auto back = Matrix_to_TableOfReal(*matrix);
    ASSERT_TRUE(back);
    // The way through a Matrix costs precision and labels: 0.1 comes back as the nearest float,
    // and the row label is absent.
    EXPECT_EQ(back->data[1][1], static_cast<double>(0.1f));
    EXPECT_FALSE(back->rowLabels[1]);

    auto other = TableOfReal_create(2, 2);
    other->columnLabels[1] = "last";
    const TableOfReal *tables[] = {me.get(), other.get()};
    // The rows follow one another in the order of the list, 3 + 2 = 5. For column 1 the first
    // table has a label too, but "last" wins.
    auto appended = TablesOfReal_appendMany(tables);
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->numberOfRows, 5);
    EXPECT_EQ(appended->columnLabels[1], "last");
    EXPECT_EQ(appended->rowLabels[1], "a b");
    EXPECT_EQ(appended->data[3][2], 1.0 / 3.0);
    // The result has the class of the last table, and its column labels.
    Counts counts;
    // Initialises the object in place, since TableOfReal_create would make a plain TableOfReal and
    // not a Counts.
    ASSERT_TRUE(TableOfReal_init(counts, 1, 2));
    counts.columnLabels[2] = "n";
    const TableOfReal *mixed[] = {me.get(), &counts};
    auto derived = TablesOfReal_appendMany(mixed);
    ASSERT_TRUE(derived);
    // Compares addresses: the result must carry this very class record, not merely one with equal
    // contents.
    EXPECT_EQ(&derived->classRecord(), &classCounts);
    EXPECT_EQ(derived->numberOfRows, 4);
    // The first table does have a label for column 1. It is not used to fill the gap that the last
    // table leaves.
    EXPECT_FALSE(derived->columnLabels[1]);
    EXPECT_EQ(derived->columnLabels[2], "n");
    // Class and column labels come from the last table, so an empty list has nothing to start from
    // and is refused.
    EXPECT_FALSE(TablesOfReal_appendMany({}));
    EXPECT_EQ(takeError(), "Cannot add zero tables.\n");
    auto wide = TableOfReal_create(1, 3);
    const TableOfReal *mismatch[] = {me.get(), wide.get()};
    EXPECT_FALSE(TablesOfReal_appendMany(mismatch));
    EXPECT_EQ(takeError(), "Numbers of columns do not match.\n(TablesOfReal_appendMany:) Not performed.\n");
}

TEST_F(TableOfRealTest, SpreadsheetFiles) {
    auto me = awkwardTable();
    // The label "a b" would be read as two words, because this format separates its words by
    // blanks, tabs and line ends and has no quotes.
    me->rowLabels[1] = "a";
    const MelderFile file{folder / "t.txt"};
    ASSERT_TRUE(TableOfReal_writeToHeaderlessSpreadsheetFile(*me, file));
    EXPECT_EQ(readFile(file.path),
              "rowLabel\tF\"1\"\tK\xF6ln \xC3\xA9t\xC3\xA9 \\o\"\na\t0.1\t-1e+300\n?\t--undefined--\t0"
              "\n?\t0\t0.3333333333333333");
    // The blank in the second column label shifts every word after it.
    EXPECT_FALSE(TableOfReal_readFromHeaderlessSpreadsheetFile(file));
    // The first line has five words, as the second column label falls apart into three, so the
    // reader expects four columns and rows of five words. The three rows add nine words, and 14 is
    // not a multiple of 5.
    EXPECT_EQ(takeError().substr(0, 30), "The number of elements (14) is");

    me->columnLabels[2] = "K\xF6ln";
    ASSERT_TRUE(TableOfReal_writeToHeaderlessSpreadsheetFile(*me, file));
    auto thee = TableOfReal_readFromHeaderlessSpreadsheetFile(file);
    ASSERT_TRUE(thee) << takeError();
    // Both the empty and the absent label are written as "?", and that mark is read back as an
    // ordinary label.
    EXPECT_EQ(rowLabels(*thee), (std::vector<std::string>{"a", "?", "?"}));
    EXPECT_EQ(thee->columnLabels[2], "K\xF6ln");
    EXPECT_EQ(thee->data[1][2], -1e300);
    EXPECT_EQ(thee->data[2][1], NUMundefined);  // written as "--undefined--", read back as undefined
    EXPECT_EQ(thee->data[3][2], 1.0 / 3.0);

    // Rows need not be on lines of their own; line ends may be CR LF; words may be of any length; a word that is no
    // number is 0.
    const std::string longLabel(40000, 'w');
    // The two column labels of the first line fix three words per row, wherever the lines end: the
    // long label with 1e3 and abc, then r2 with 12abc and -0.5. A word that starts with digits
    // gives the number up to its first other character, so 12abc is 12.
    writeFile(file.path, "corner c1 c2\r\n" + longLabel + " 1e3 abc r2\r\n 12abc\t-0.5\r\n");
    thee = TableOfReal_readFromHeaderlessSpreadsheetFile(file);
    ASSERT_TRUE(thee) << takeError();
    EXPECT_EQ(thee->rowLabels[1], longLabel);
    EXPECT_EQ(thee->data[1][1], 1000);
    EXPECT_EQ(thee->data[1][2], 0);
    EXPECT_EQ(thee->data[2][1], 12);
    EXPECT_EQ(thee->data[2][2], -0.5);

    struct Case {
        const char *text, *message;
    };
    // Just the first line sets the number of columns, so "corner" alone means none, whatever
    // follows. In the third text, one column makes two words per row, which 5 words cannot fill.
    // The last text has column labels but no rows.
    for (const Case &c : {Case{"", "No columns."}, Case{"corner\n1 2\n", "No columns."},
                          Case{"corner c1\nr1 1\nr2\n", "The number of elements (5) is not a multiple of the number "
                                                        "of columns plus 1 (2)."},
                          Case{"corner c1 c2\n", "(TableOfReal_init:) Cannot create cell-less table."}}) {
        writeFile(file.path, c.text);
        EXPECT_FALSE(TableOfReal_readFromHeaderlessSpreadsheetFile(file));
        // The error text has two parts: the cause, then a line that names the function and the
        // file.
        EXPECT_EQ(takeError(), std::string(c.message) + "\n(TableOfReal_readFromHeaderlessSpreadsheetFile:) File " +
                                   file.path + " not read.\n")
            << c.text;
    }
}

}  // namespace
