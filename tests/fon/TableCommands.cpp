/*
 * Drives the TableOfReal and Table commands by their titles and argument strings, then checks the
 * Info text, the exact error text and the objects that result. The fixture registers the commands
 * once and offers helpers that put a table with known cells into the list. Actions work on the
 * current selection, so tests select the source again after a command has added an object. Many
 * expected numbers follow directly from the cell values the helpers write.
 */
#include "fon/TableCommands.h"

#include "annotation/Startup.h"
#include "annotation/table/Table.h"
#include "annotation/table/TableOfReal.h"
#include "fon/TableOfRealCommands.h"
#include "shell/ObjectList.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

struct Tally;
extern const ClassRecord classTally;

/// A class derived from TableOfReal, as the statistics classes are, that gets the command set for itself.
struct Tally : TableOfReal {
    THING_CLASS(Tally)
};
// constinit forces initialisation at compile time, so the record is complete before any run-time
// initialiser or registration can use it.
constinit const ClassRecord classTally = ClassRecord::of<Tally, TableOfReal>();

namespace {

class TableCommands : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        // The comma operator evaluates from left to right, so the annotation library is
        // initialised before any command is added; the closing true only supplies a value for the
        // static.
        static const bool registered =
            (Annotation_initLibrary(), lirbo_TableOfReal_addNewCommands(), lirbo_TableOfReal_addReadCommands(),
             lirbo_Table_addNewCommands(), lirbo_Table_addReadCommands(), lirbo_TableOfReal_addActions(),
             lirbo_addTableOfRealCommands(classTally), lirbo_Table_addActions(), true);
        (void)registered;
        silenceMessages();
    }
    // The cast is unchecked: the caller must know which class is listed at that position.
    // Positions count from 1.
    template <class T>
    T &at(long position) {
        return static_cast<T &>(*lirbo_object(position).object);
    }
    /// A table of 5 rows and 3 columns, holding 10 row + col, listed under the name and selected.
    long addTableOfReal(const char *name) {
        // These helpers return a value, so they can't use ASSERT macros, which need a void
        // function. After a failure here the test goes on.
        EXPECT_TRUE(menu("Create TableOfReal...", std::string(name) + " 5 3"));
        EXPECT_TRUE(action("Formula...", "row * 10 + col"));
        return lirbo_numberOfObjects();
    }
    /// The columns x (1..5), y (2, 1, 4, 3, 5), c (constant 7) and one labelled with the empty text.
    long addTable() {
        EXPECT_TRUE(menu("Create Table...", "t 5 4"));
        const long position = lirbo_numberOfObjects();
        Table &me = at<Table>(position);
        const char *labels[] = {"x", "y", "c", ""};
        const int y[] = {2, 1, 4, 3, 5};
        // Columns count from 1 but the C++ array from 0, hence the shift. The same holds for y
        // below.
        for (long column = 1; column <= 4; column++)
            me.columnHeaders[column].label = labels[column - 1];
        for (long row = 1; row <= 5; row++) {
            EXPECT_TRUE(Table_setNumericValue(me, row, 1, row));
            EXPECT_TRUE(Table_setNumericValue(me, row, 2, y[row - 1]));
            EXPECT_TRUE(Table_setNumericValue(me, row, 3, 7));
            // The exact negative of x, which gives a correlation of -1 in the report test.
            EXPECT_TRUE(Table_setNumericValue(me, row, 4, -row));
        }
        return position;
    }
};

TEST_F(TableCommands, OnlyATableOfRealItselfHasTheColumnStatistics) {
    addTableOfReal("t");
    // Column 2 holds 12, 22, 32, 42 and 52, whose mean is 32.
    ASSERT_TRUE(action("Get column mean (index)...", "2"));
    EXPECT_EQ(Melder_getInfo(), "32\n");
    EXPECT_FALSE(action("Get column mean (index)...", "9"));
    EXPECT_EQ(error(), "Column number must not be greater than number of columns.\n");
    // Unlike the mean, the standard deviation answers a column that doesn't exist with an
    // undefined value instead of an error.
    ASSERT_TRUE(action("Get column stdev (index)...", "9"));
    EXPECT_EQ(Melder_getInfo(), "--undefined--\n");
    EXPECT_FALSE(action("Get column stdev (label)...", "1"));
    EXPECT_EQ(error(), "Column label does not exist.\n");

    // The object enters the list before it has any cells; TableOfReal_init then gives it 2 rows
    // and 3 columns in place, which the commands below rely on.
    ASSERT_GT(lirbo_newObject(Thing_new<Tally>(), "tally"), 0);
    ASSERT_TRUE(TableOfReal_init(at<Tally>(2), 2, 3));
    select({2});
    // Tally gets the shared command set but not the column statistics, so the result holds no
    // value. The two cell commands that follow do work on it.
    EXPECT_FALSE(lirbo_doAction("Get column mean (index)...", "1").has_value());
    ASSERT_TRUE(action("Set value...", "2 3 4.5"));
    ASSERT_TRUE(action("Get value...", "2 3"));
    EXPECT_EQ(Melder_getInfo(), "4.5\n");

    // The set's "Append" makes a table of their class; the sources stay.
    ASSERT_GT(lirbo_newObject(Thing_new<Tally>(), "tally2"), 0);
    ASSERT_TRUE(TableOfReal_init(at<Tally>(3), 2, 3));
    select({2, 3});
    ASSERT_TRUE(action("Append"));
    ASSERT_EQ(lirbo_numberOfObjects(), 4);
    EXPECT_EQ(lirbo_object(4).name(), "appended");
    EXPECT_TRUE(Thing_member(*lirbo_object(4).object, classTally));
    // Two sources of 2 rows make 4. Those of the first come first, so its 4.5 is still at row 2,
    // column 3.
    EXPECT_EQ(at<TableOfReal>(4).numberOfRows, 4);
    EXPECT_EQ(at<TableOfReal>(4).data[2][3], 4.5);
}

TEST_F(TableCommands, TableOfRealQueriesAndChangesWithTheirMessages) {
    addTableOfReal("t");
    // Both numbers are out of range and the message speaks of the row, so the row is checked
    // first. The commands below word their range errors differently, and each text is compared
    // literally.
    EXPECT_FALSE(action("Get value...", "9 9"));
    EXPECT_EQ(error(), "Row number must not exceed number of rows.\n");
    EXPECT_FALSE(action("Get value...", "5 9"));
    EXPECT_EQ(error(), "Column number must not exceed number of columns.\n");
    EXPECT_FALSE(action("Get row label...", "6"));
    EXPECT_EQ(error(), "Row number must not be greater than number of rows.\n");
    EXPECT_FALSE(action("Set value...", "6 1 0"));
    EXPECT_EQ(error(), "Row number too large.\n");
    EXPECT_FALSE(action("Set value...", "1 4 0"));
    EXPECT_EQ(error(), "Column number too large.\n");
    // Changing the label of an unknown column or of row 9 counts as success, not as an error. Row
    // 1 still has no label afterwards.
    ASSERT_TRUE(action("Set column label (label)...", "nothing new"));
    ASSERT_TRUE(action("Set row label (index)...", "9 label"));
    ASSERT_TRUE(action("Get row label...", "1"));
    EXPECT_EQ(Melder_getInfo(), "\n");
    EXPECT_FALSE(action("Remove row (index)...", "6"));
    EXPECT_EQ(error(), "No row 6.\n(TableOfReal_removeRow:) Not performed.\n");

    struct Case {
        const char *title, *arguments, *name;
        long rows;
    };
    // The criterion becomes part of the new name, rounded with halves going up: 2.5 gives 3 but
    // -2.5 gives -2. Ranges may run downwards, so "5:3 1" takes rows 5, 4, 3 and 1. Extracting
    // columns keeps all 5 rows, and 41 occurs only in row 4.
    for (const Case &c :
         {Case{"Extract rows where column...", "2 \"greater than\" 2.5", "t_2_3", 5},
          Case{"Extract rows where column...", "2 \"greater than\" -2.5", "t_2_-2", 5},
          Case{"Extract columns where row...", "1 \"less than\" 13", "t_1_13", 5},
          Case{"Extract rows where label...", "\"is equal to\" ", "t_", 5},
          Case{"Extract row ranges...", "5:3 1", "t_rows", 4}, Case{"Extract column ranges...", "3", "t_cols", 5},
          Case{"Extract rows where...", "self = 41", "t_rows", 1}}) {
        select({1});
        ASSERT_TRUE(action(c.title, c.arguments)) << c.title << " " << error();
        EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).name(), c.name);
        EXPECT_EQ(at<TableOfReal>(lirbo_numberOfObjects()).numberOfRows, c.rows) << c.title;
    }
    // The source is object 1, so the fifth case made object 6. Its first row is the old row 5,
    // which starts with 51.
    EXPECT_EQ(at<TableOfReal>(6).data[1][1], 51);  // the ranges in their order
    select({1});
    // Row 0 and a range without a start are both refused, and the second line of the error
    // confirms that nothing was listed.
    EXPECT_FALSE(action("Extract row ranges...", "0"));
    EXPECT_EQ(error(), "No such row: 0 (minimum is 1).\nNo object was put into the list.\n");
    EXPECT_FALSE(action("Extract row ranges...", ":2"));
    EXPECT_EQ(error(), "Cannot start range with colon.\nNo object was put into the list.\n");
    EXPECT_FALSE(action("Extract rows where column...", "9 \"equal to\" 0"));
    EXPECT_EQ(error(), "No such column: 9.\nNo object was put into the list.\n");
}

TEST_F(TableCommands, AFormulaThatFailsInTheSecondTableLeavesTheFirstChanged) {
    addTableOfReal("a");
    ASSERT_TRUE(action("Set column label (index)...", "3 F3"));
    ASSERT_TRUE(menu("Create TableOfReal...", "b 1 1"));
    select({1, 2});
    // In the first table the cell at row 3, column "F3" is 33, so cell 1, 1 becomes 32. The second
    // table has no such label and fails there. The change already made to the first isn't rolled
    // back.
    EXPECT_FALSE(action("Formula...", "self [3, \"F3\"] - 1"));
    EXPECT_FALSE(error().empty());
    EXPECT_EQ(at<TableOfReal>(1).data[1][1], 32);
    EXPECT_EQ(at<TableOfReal>(2).data[1][1], 0);
}

TEST_F(TableCommands, TableQueriesByLabel) {
    addTable();
    Table &me = at<Table>(1);
    me.columnHeaders[3].label = "x";  // a second "x": every lookup finds the first
    ASSERT_TRUE(action("Get column index...", "x"));
    EXPECT_EQ(Melder_getInfo(), "1\n");
    // An unknown label gives index 0 here, while searching in an unknown column is an error. A
    // search that finds no matching cell also answers 0.
    ASSERT_TRUE(action("Get column index...", "nothing"));
    EXPECT_EQ(Melder_getInfo(), "0\n");
    EXPECT_FALSE(action("Search column...", "nothing 1"));
    EXPECT_EQ(error(), "No such column.\n");
    ASSERT_TRUE(action("Search column...", "y 99"));
    EXPECT_EQ(Melder_getInfo(), "0\n");
    ASSERT_TRUE(action("Search column...", "y 4"));
    EXPECT_EQ(Melder_getInfo(), "3\n");
    // Row 6 is out of range until a row is appended; after that its cell exists and reads as empty
    // text.
    EXPECT_FALSE(action("Get value...", "6 x"));
    EXPECT_EQ(error(), "Row number out of range.\n");
    ASSERT_TRUE(action("Append row"));
    ASSERT_TRUE(action("Get value...", "6 x"));
    EXPECT_EQ(Melder_getInfo(), "\n");
    EXPECT_FALSE(action("Get column label...", "5"));
    EXPECT_EQ(error(), "Column number must not be greater than number of columns.\n");
}

TEST_F(TableCommands, ReportsNameTheColumnsAndWriteEveryDigit) {
    addTable();
    at<Table>(1).columnHeaders[2].label = "a very long label, longer than forty characters";
    ASSERT_TRUE(action("Report correlation (Pearson r)...", "x \"a very long label, longer than forty characters\" "
                                                            "0.025"));
    const std::string report = Melder_getInfo();
    double r = 0.0, p = 0.0, lower = 0.0, upper = 0.0;
    // sscanf stops at the first literal text that differs, so a result of 4 also confirms the
    // wording up to the last number. The long label appears cut to 39 characters including its
    // opening quote, which is why no closing quote is expected.
    ASSERT_EQ(std::sscanf(report.c_str(),
                          "Correlation between column \"x\" and column \"a very long label, longer than forty c:\n"
                          "Correlation = %lf (Pearson's r)\nSignificance from zero = %lf (one-tailed)\n"
                          "Confidence interval (95.000000%%):\n   Lower limit = %lf (lowest r that cannot be rejected "
                          "with p = 0.025000)\n   Upper limit = %lf (highest r that cannot be rejected with p = "
                          "0.025000)\n",
                          &r, &p, &lower, &upper),
              4)
        << report;
    // Around the means of 3 the products sum to 8 and both sums of squares are 10, so r = 8 / 10.
    EXPECT_NEAR(r, 0.8, 1e-15);
    EXPECT_NEAR(p, 0.05204401933091394, 1e-12);
    EXPECT_NEAR(lower, -0.27992090495136723, 1e-12);
    EXPECT_NEAR(upper, 0.986204545188977, 1e-12);
    EXPECT_NE(report.find("Correlation = 0.8000000000000000"), std::string::npos);  // 17 digits
    // A column labelled with the empty text is named by its number.
    ASSERT_TRUE(action("Report correlation (Pearson r)...", "x \"\" 0.025")) << error();
    EXPECT_EQ(Melder_getInfo().find("Correlation between column \"x\" and column 4:\n"), 0u) << Melder_getInfo();
    EXPECT_NE(Melder_getInfo().find("Correlation = -1 (Pearson's r)"), std::string::npos);
    // A constant column has no correlation.
    ASSERT_TRUE(action("Report correlation (Kendall tau)...", "x c 0.025"));
    EXPECT_NE(Melder_getInfo().find("Correlation = --undefined-- (Kendall's tau-b)"), std::string::npos);
    EXPECT_FALSE(action("Report difference (Student t)...", "x z 0.025"));
    EXPECT_EQ(error(), "No such column.\n");
    // A column compared with itself has only zero differences, so Student's t would be 0 / 0 and
    // is undefined. The confidence level is 1 - 2 * 0.05 = 90%, just as 0.025 gave 95% above.
    ASSERT_TRUE(action("Report difference (Student t)...", "x x 0.05"));
    EXPECT_NE(Melder_getInfo().find("Difference = 0\nStudent's t = --undefined--\nSignificance from zero = 0 "
                                    "(one-tailed)\nConfidence interval (90.000000%):"),
              std::string::npos)
        << Melder_getInfo();
    // An undefined cell leaves every number that depends on it undefined, written as such.
    ASSERT_TRUE(action("Set numeric value...", "5 x undefined"));
    for (const char *command : {"Report correlation (Pearson r)...", "Report difference (Student t)..."}) {
        ASSERT_TRUE(action(command, "x \"a very long label, longer than forty characters\" 0.025")) << error();
        const std::string text = Melder_getInfo();
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_NE(text.find("   Lower limit = --undefined-- (lowest"), std::string::npos) << text;
    }
}

TEST_F(TableCommands, TableChangesAndExtraction) {
    addTable();
    // Makes the quotient in row 2 a division by zero, and also makes row 2 the smallest y for the
    // sort further down.
    ASSERT_TRUE(action("Set numeric value...", "2 y 0"));
    ASSERT_TRUE(action("Append quotient column...", "x y q"));
    ASSERT_TRUE(action("Get value...", "2 q"));
    EXPECT_EQ(Melder_getInfo(), "--undefined--\n");
    EXPECT_FALSE(action("Append sum column...", "x nothing s"));
    EXPECT_EQ(error(), "No such column.\n");
    ASSERT_TRUE(action("Sort rows...", "y nothing"));  // a missing secondary column is no key
    ASSERT_TRUE(action("Get value...", "1 x"));
    EXPECT_EQ(Melder_getInfo(), "2\n");
    // The primary column must exist, in contrast to the secondary one.
    EXPECT_FALSE(action("Sort rows...", "nothing y"));
    EXPECT_EQ(error(), "No such column.\n");
    ASSERT_TRUE(action("Set column label (label)...", "nothing new"));
    ASSERT_TRUE(action("Set column label (index)...", "9 new"));
    EXPECT_FALSE(action("Remove row...", "9"));
    EXPECT_EQ(error(), "No row 9.\n(Table_removeRow:) Not performed.\n");
    EXPECT_FALSE(action("Insert column...", "9 new"));
    EXPECT_EQ(error(), "Cannot create column 9.\n(Table_insertColumn:) Not performed.\n");

    // The names round as for TableOfReal: 2.5 gives 3 and -2.5 gives -2.
    for (auto [arguments, name] :
         {std::pair{"x \"greater than\" 2.5", "t_1_3"}, std::pair{"x \"greater than\" -2.5", "t_1_-2"}}) {
        select({1});
        ASSERT_TRUE(action("Extract rows where column...", arguments));
        EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).name(), name);
    }
    select({1});
    ASSERT_TRUE(action("Select rows where column...", "y \"equal to\" 4"));
    EXPECT_EQ(at<Table>(lirbo_numberOfObjects()).numberOfRows(), 1);
    select({1});
    // An extraction without matching rows is an error, not an empty table. The lines of the
    // message run from the cause outwards to the command.
    EXPECT_FALSE(action("Extract rows where column...", "x \"greater than\" 99"));
    EXPECT_EQ(error(),
              "No row matches criterion.\n(Table_selectRowsWhereColumn:) Not performed.\nNo object was put into "
              "the list.\n");
}

}  // namespace
