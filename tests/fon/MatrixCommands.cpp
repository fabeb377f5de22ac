/*
 * Runs the Matrix commands by title and argument string, and checks the cells, the object list,
 * the Info text and the error text that they leave. A matrix just created is the selection, so an
 * action can follow at once; select() is needed where an action must work on several objects or on
 * an earlier one. Positions in the list, rows and columns count from 1. Several tests pin down how
 * much of a command's work remains when it fails halfway.
 */
#include "fon/MatrixCommands.h"

#include "analysis/tiers/PointProcess.h"
#include "shell/Actions.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "sound/Matrix.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include "fon/CommandFixture.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// The matrix commands, registered once.
class MatrixCommands : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        // The comma expression runs the three registrations in order, and the static makes that
        // happen at the first set-up only, even if the suite is set up again in the same process.
        static const bool registered =
            (lirbo_Matrix_addNewCommands(), lirbo_Matrix_addReadCommands(), lirbo_Matrix_addActions(), true);
        (void)registered;
        silenceMessages();
    }
    // The cast is unchecked: the caller must know that the object at this position is a Matrix.
    Matrix &matrixAt(long position) { return static_cast<Matrix &>(*lirbo_object(position).object); }
};

TEST_F(MatrixCommands, CreationRefusesReversedBoundsButKeepsAMatrixWhoseFormulaFailed) {
    EXPECT_FALSE(menu("Create Matrix...", "bad 2 1 1 1 1 1 1 1 1 1 x*y"));
    EXPECT_NE(error().find("xmax (1) should not be less than xmin (2)."), std::string::npos);
    // Here the x bounds are equal, 1 and 1, and pass, so that the reversed y bounds are what is
    // refused.
    EXPECT_FALSE(menu("Create Matrix...", "bad 1 1 1 1 1 3 2.5 1 1 1 x*y"));
    EXPECT_NE(error().find("ymax (2.5) should not be less than ymin (3)."), std::string::npos);
    EXPECT_EQ(lirbo_numberOfObjects(), 0);

    // Equal bounds are a matrix; a formula that fails leaves it in the list, selected.
    EXPECT_FALSE(menu("Create simple Matrix...", "m 2 3 nonsense"));
    EXPECT_FALSE(error().empty());
    ASSERT_EQ(lirbo_numberOfObjects(), 1);
    EXPECT_EQ(lirbo_object(1).name(), "m");
    EXPECT_TRUE(lirbo_object(1).selected);
    // The first number is the number of rows, the second that of columns.
    EXPECT_EQ(matrixAt(1).ny, 2);
    EXPECT_EQ(matrixAt(1).nx, 3);
}

TEST_F(MatrixCommands, CellsBeyondTheMatrixAreRefusedRowFirst) {
    ASSERT_TRUE(menu("Create simple Matrix...", "small 3 4 row"));
    struct Case {
        const char *cell, *message;
    };
    // In "4 9" both numbers are too large for 3 rows and 4 columns, and the message about the row
    // shows which is checked first.
    for (const Case &c : {Case{"4 9", "Row number must not exceed number of rows."},
                          Case{"3 5", "Column number must not exceed number of columns."}}) {
        EXPECT_FALSE(action("Get value in cell...", c.cell)) << c.cell;
        EXPECT_EQ(error(), std::string(c.message) + "\n") << c.cell;
    }
    ASSERT_TRUE(action("Get value in cell...", "3 4"));
    EXPECT_EQ(Melder_getInfo(), "3\n");

    // Set value: the matrices before the one that refuses keep their change.
    ASSERT_TRUE(menu("Create simple Matrix...", "smaller 2 2 0"));
    select({1, 2});
    // Both cells exist in the first matrix, of 3 by 4, but not in the second, of 2 by 2. The
    // command goes through the selection in list order, so the first is changed before the second
    // refuses.
    for (const Case &c : {Case{"3 1 7", "Row number must not be greater than number of rows."},
                          Case{"1 3 7", "Column number must not be greater than number of columns."}}) {
        EXPECT_FALSE(action("Set value...", c.cell)) << c.cell;
        EXPECT_EQ(error(), std::string(c.message) + "\n") << c.cell;
    }
    EXPECT_EQ(matrixAt(1).z[3][1], 7.0f);
    EXPECT_EQ(matrixAt(1).z[1][3], 7.0f);
    EXPECT_EQ(matrixAt(2).z[1][1], 0.0f);
}

TEST_F(MatrixCommands, ConversionsThatCannotBeDoneEndTheCommandWithTheWorkersMessage) {
    ASSERT_TRUE(menu("Create simple Matrix...", "square 2 2 1"));
    ASSERT_TRUE(menu("Create simple Matrix...", "wide 2 3 1"));
    select({1, 2});
    // The square one is done before the wide one refuses, and stays.
    EXPECT_FALSE(action("Power...", "3"));
    EXPECT_NE(error().find("(Matrix_power:) Matrix not square."), std::string::npos);
    // The two sources and one power: the matrix that was refused adds no object.
    ASSERT_EQ(lirbo_numberOfObjects(), 3);
    EXPECT_EQ(matrixAt(3).z[2][2], 4.0f);  // [1 1; 1 1] cubed
    select({1});
    EXPECT_FALSE(action("Eigen"));
    EXPECT_NE(error().find("(Matrix_eigen:) Not implemented."), std::string::npos);
    EXPECT_EQ(lirbo_numberOfObjects(), 3);
}

TEST_F(MatrixCommands, APointProcessFromAnUnsortedRowSpansItsSmallestToItsLargestTime) {
    // The first time is the largest: 0.7, 0.2, 0.3, 0.4. The points must therefore be sorted, and
    // the domain cannot be taken from the first and last columns.
    ASSERT_TRUE(menu("Create simple Matrix...", "times 2 4 if col = 1 then 0.7 else 0.1 * col fi"));
    ASSERT_TRUE(action("To PointProcess"));
    ASSERT_EQ(lirbo_numberOfObjects(), 2);
    const auto &pulses = static_cast<const PointProcess &>(*lirbo_object(2).object);
    EXPECT_EQ(lirbo_object(2).name(), "times");
    // Four points from eight cells: one row supplies the times, not the whole matrix.
    ASSERT_EQ(pulses.nt, 4);
    // The cells are floats, so 0.2 and 0.7 come back with a small rounding error. The 0.5 used
    // further on is exact in binary and can be compared without a tolerance.
    EXPECT_NEAR(pulses.xmin, 0.2, 1e-7);
    EXPECT_NEAR(pulses.xmax, 0.7, 1e-7);
    for (long i = 1; i < pulses.nt; i++)
        EXPECT_LT(pulses.t[i], pulses.t[i + 1]);
    EXPECT_TRUE(pulses.isConsistent());

    // One time gives a domain of length zero.
    ASSERT_TRUE(menu("Create simple Matrix...", "one 1 1 0.5"));
    ASSERT_TRUE(action("To PointProcess"));
    // Position 4, after the first matrix, its point process and the second matrix.
    const auto &single = static_cast<const PointProcess &>(*lirbo_object(4).object);
    EXPECT_EQ(single.xmin, 0.5);
    EXPECT_EQ(single.xmax, 0.5);
}

TEST_F(MatrixCommands, ARawTextFileMustFillWholeRows) {
    TemporaryFolder folder;
    // The first line sets the number of columns, 3; the file then holds 5 numbers, which do not
    // fill two rows.
    writeFile(folder / "ragged.txt", "1 2 3\n4 5\n");
    EXPECT_FALSE(menu("Read Matrix from raw text file...", folder / "ragged.txt"));
    const std::string message = error();
    EXPECT_NE(message.find("The number of elements (5) is not a multiple of the number of columns (3)"),
              std::string::npos);
    EXPECT_NE(message.find("(Matrix_readFromRawTextFile:) File"), std::string::npos);
    EXPECT_EQ(lirbo_numberOfObjects(), 0);

    // Tabs and spaces both separate numbers, and a line may end in a carriage return and a
    // newline. The object is named after the file without its extension.
    writeFile(folder / "tabs.txt", "1\t2 3\r\n4 5 6\n");
    ASSERT_TRUE(menu("Read Matrix from raw text file...", folder / "tabs.txt"));
    EXPECT_EQ(lirbo_object(1).name(), "tabs");
    EXPECT_EQ(matrixAt(1).ny, 2);
    EXPECT_EQ(matrixAt(1).z[2][3], 6.0f);
}

}  // namespace
