/*
 * Checks a grid of cells with 1-based rows and columns, from creation and storage through
 * interpolation, powers and row appending to its printed description, and ends with images whose
 * cells are bytes. Many cases start from counting(), whose cell values spell out their own row and
 * column, so a shifted or swapped index shows up in the expected number. The file round trips
 * write a grid to a MemoryFile, call contents(), and then read the same stream back. Failures show
 * as a false or null result, often with a message in an error text that the whole program shares.
 */
#include "sound/Matrix.h"

#include "sound/Image.h"
#include "sound/Sound.h"
#include "support/MemoryFile.h"
#include "support/Messages.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Clears the shared error text on both sides of each test, because several tests compare that text
// exactly and a message left by an earlier test would make them fail.
struct MatrixTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

// Gives cell (i, j) the value 10 * i + j, so z[2][3] holds 23. The values stay unambiguous as long
// as there are fewer than ten columns.
Owned<Matrix> counting(long rows, long columns) {
    auto me = Matrix_createSimple(rows, columns);
    for (long i = 1; i <= rows; ++i)
        for (long j = 1; j <= columns; ++j)
            me->z[i][j] = static_cast<float>(10 * i + j);
    return me;
}

TEST_F(MatrixTest, PlacesSimpleCellsAtTheirIndices) {
    auto me = Matrix_createSimple(2, 3);
    ASSERT_TRUE(me);
    // Cell centres lie at whole numbers and the domain runs half a cell past the outer ones: three
    // columns at 1, 2 and 3 span 0.5 to 3.5.
    EXPECT_EQ(me->xmin, 0.5);
    EXPECT_EQ(me->xmax, 3.5);
    EXPECT_EQ(me->ymin, 0.5);
    EXPECT_EQ(me->ymax, 2.5);
    EXPECT_EQ(Matrix_getXOfColumn(*me, 3), 3.0);
    EXPECT_EQ(Matrix_getYOfRow(*me, 2), 2.0);
    // 2.5 is exactly midway between columns 2 and 3, and the tie goes to the higher column.
    EXPECT_EQ(Matrix_getNearestColumnToX(*me, 2.5), 3);
    EXPECT_FALSE(Matrix_createSimple(0, 3));
}

TEST_F(MatrixTest, RoundTripsThroughTextAndBinaryFiles) {
    auto me = counting(2, 3);
    MemoryFile text(""), binary("");
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    const std::string written = text.contents();
    EXPECT_NE(written.find("ny = 2 \ndy = 1 \ny1 = 1 \nz [] []: \n    z [1]:\n        z [1] [1] = 11 \n"),
              std::string::npos)
        << written;
    // Eight doubles describe the domain, step and first centre in both directions, followed by two
    // 4-byte counts and six 4-byte cells: 64 + 8 + 24 = 96 bytes.
    EXPECT_EQ(binary.contents().size(), 8 * 8 + 2 * 4 + 6 * 4u);
    Matrix fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
}

TEST_F(MatrixTest, RefusesGridsThatCannotHoldCells) {
    // Each text breaks one rule: ymin 1 above ymax 0, nx 0, and dx 0. The expected messages name
    // the rule for both directions, whichever one was broken.
    const struct {
        const char *text, *message;
    } cases[] = {
        // xmin xmax nx dx x1 ymin ymax ny dy y1 z
        {"0 1 1 1 0.5 1 0 1 1 1 5", "(Matrix::readAscii:) xmin should <= xmax and ymin <= ymax.\n"},
        {"0 1 0 0 0.5 0 1 1 1 1", "(Matrix::readAscii:) nx should >= 1 and ny >= 1.\n"},
        {"0 1 1 0 0.5 0 1 1 1 1 5", "(Matrix::readAscii:) dx should > 0 and dy > 0.\n"},
    };
    for (const auto &c : cases) {
        MemoryFile file(c.text);
        Matrix me;
        EXPECT_FALSE(Data_readAscii(me, file.stream, 0));
        // Only the start of the error text is compared, so further messages may follow the
        // expected one.
        EXPECT_EQ(Melder_getError().substr(0, std::strlen(c.message)), c.message);
        Melder_clearError();
    }
    // Older files: xmin xmax ymin ymax nx ny dx dy x1 y1, then the cells.
    MemoryFile older("0 2 0 1 2 1 1 1 0.5 0.5 7 8");
    Matrix me;
    // The last argument selects the layout, with -1 for the older order. Read in the current
    // order, the third number of this text, 0, would be taken for nx and the grid refused.
    ASSERT_TRUE(Data_readAscii(me, older.stream, -1)) << Melder_getError();
    EXPECT_EQ(me.nx, 2);
    EXPECT_EQ(me.z[1][2], 8.0f);
    // A binary matrix without rows reads no cells, and is refused rather than indexed.
    auto empty = counting(1, 2);
    // The count and the cells are emptied together so that the header agrees with the data. The
    // writer accepts such a matrix; the refusal has to come from the reader.
    empty->ny = 0;
    empty->z = {};
    MemoryFile binary("");
    ASSERT_TRUE(Data_writeBinary(*empty, binary.stream));
    // The returned bytes are not needed here, but the call keeps the sequence used by the other
    // round trips: write, contents(), read.
    binary.contents();
    Matrix fromBinary;
    EXPECT_FALSE(Data_readBinary(fromBinary, binary.stream, 0));
}

TEST_F(MatrixTest, EveryFormRefusesWhatNoGridCanBe) {
    const struct {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one damages
        // a single field of a valid 2 by 3 grid with domain 0.5..3.5 by 0.5..2.5, so xmin = 5 or
        // ymax = -1 reverses a domain.
        void (*spoil)(Matrix &);
    } cases[] = {
        {"a step of 0", [](Matrix &me) { me.dx = 0.0; }},
        {"a negative step", [](Matrix &me) { me.dx = -1.0; }},
        {"a non-finite step", [](Matrix &me) { me.dx = NUMundefined; }},
        {"a non-finite first x", [](Matrix &me) { me.x1 = std::nan(""); }},
        {"a reversed domain", [](Matrix &me) { me.xmin = 5.0; }},
        {"a non-finite domain", [](Matrix &me) { me.xmax = NUMundefined; }},
        {"a row step of 0", [](Matrix &me) { me.dy = 0.0; }},
        {"a reversed row domain", [](Matrix &me) { me.ymax = -1.0; }},
    };
    for (const auto &c : cases) {
        auto me = counting(2, 3);
        c.spoil(*me);
        MemoryFile text(""), binary("");
        // Writing must succeed even for a spoiled grid, since the checks belong to reading. A
        // writer that refused would leave the readers untested.
        ASSERT_TRUE(Data_writeAscii(*me, text.stream));
        ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
        (void)text.contents(), (void)binary.contents();
        Matrix fromText, fromBinary;
        EXPECT_FALSE(Data_readAscii(fromText, text.stream, 0)) << c.what;
        EXPECT_NE(Melder_getError(), "") << c.what;
        // Without this, the message of the text reader would still be there and the binary reader
        // could pass the same check without reporting anything.
        Melder_clearError();
        EXPECT_FALSE(Data_readBinary(fromBinary, binary.stream, 0)) << c.what;
        EXPECT_NE(Melder_getError(), "") << c.what;
        Melder_clearError();
    }
}

TEST_F(MatrixTest, InterpolatesWithEdgesExtendedOrFadingToZero) {
    auto me = counting(2, 2);
    EXPECT_EQ(Matrix_getValueAtXY(*me, 1.0, 1.0), 11.0);
    // 0.75 lies inside the domain but left of the first centre, so the edge value is held. Just
    // outside the domain, at 0.4999, the result is undefined.
    EXPECT_EQ(Matrix_getValueAtXY(*me, 0.75, 1.0), 11.0);
    EXPECT_EQ(Matrix_getValueAtXY(*me, 0.4999, 1.0), NUMundefined);
    // The point is equally far from all four centres, so the result is their mean: (11 + 12 + 21 +
    // 22) / 4 = 16.5.
    EXPECT_EQ(Matrix_getValueAtXY(*me, 1.5, 1.5), 16.5);
    // The member function, unlike Matrix_getValueAtXY, treats cells beyond the edge as 0. At x =
    // 0.75 it mixes 0.75 of column 1 with 0.25 of an imaginary zero column, giving 8.25 instead of
    // 11.
    EXPECT_DOUBLE_EQ(*me->valueAtXY(0.75, 1.0), 0.75 * 11.0);
    EXPECT_EQ(*me->valueAtCell(3, 1), 0.0);
    double minimum = -1, maximum = -1;
    // A pair of zeros selects the full range in that direction, which gives four cells. A reversed
    // pair such as 2, 1 selects none and returns a count of 0.
    EXPECT_EQ(Matrix_getExtremaInCells(*me, 0, 0, 0, 0, minimum, maximum), 4);
    EXPECT_EQ(minimum, 11.0);
    EXPECT_EQ(maximum, 22.0);
    EXPECT_EQ(Matrix_getExtremaInCells(*me, 2, 1, 0, 0, minimum, maximum), 0);
    EXPECT_EQ(Matrix_getSum(*me), 66.0);
}

TEST_F(MatrixTest, GivesFormulasStretchesOfCellsWithZerosOutside) {
    auto me = counting(2, 3);
    std::vector<double> values(7);
    // Rows 0 and 3 lie just outside the matrix. They still succeed, and deliver nothing but zeros.
    for (long row = 0; row <= 3; row++) {
        const ArrayView<double> stretch(values.data(), 7, -1);  // the columns -1 to 5
        ASSERT_TRUE(me->valuesAtCells(row, stretch));
        for (long column = -1; column <= 5; column++)
            EXPECT_EQ(stretch[column], row >= 1 && row <= 2 && column >= 1 && column <= 3 ? 10 * row + column : 0)
                << row << " " << column;
    }
    // Positions, unlike cell values, carry on outside the grid: column 0 lies at x1 - dx = 0.
    ASSERT_TRUE(me->xOfColumns(ArrayView<double>(values.data(), 3, 0)));
    EXPECT_EQ(values[0], 0.0);  // x1 = 1, dx = 1
    EXPECT_EQ(values[2], 2.0);

    // A sound offers its samples by column alone.
    auto sound = Sound_create(0.0, 1.0, 4, 0.25, 0.125);
    for (long i = 1; i <= 4; i++)
        sound->z[1][i] = static_cast<float>(i);
    // The view covers columns 0 to 6 of a sound with four samples, so one zero is expected before
    // them and two after.
    ASSERT_TRUE(sound->valuesAtColumns(ArrayView<double>(values.data(), 7, 0)));
    EXPECT_EQ(values, (std::vector<double>{0.0, 1.0, 2.0, 3.0, 4.0, 0.0, 0.0}));
    EXPECT_FALSE(sound->valuesAtCells(1, ArrayView<double>(values.data(), 2, 1)));
}

TEST_F(MatrixTest, RaisesSquareMatricesToPowers) {
    auto me = counting(2, 2);  // 11 12 / 21 22
    auto cube = Matrix_power(*me, 3);
    ASSERT_TRUE(cube);
    // M² = 373 396 / 693 736; M³ = M² M
    EXPECT_EQ(cube->z[1][1], 373.0f * 11 + 396.0f * 21);
    // The results, 12419 and 24508, are whole numbers small enough for a float to hold exactly,
    // which is why exact comparison works.
    EXPECT_EQ(cube->z[2][2], 693.0f * 12 + 736.0f * 22);
    // Power 0 gives back the matrix itself, as power 1 does, and not the identity matrix.
    for (long power : {0, 1})
        EXPECT_TRUE(Data_equal(*Matrix_power(*me, power), *me));
    // The powers of 1 1 / 0 1 are 1 p / 0 1: huge powers come at once.
    auto shear = Matrix_createSimple(2, 2);
    shear->z[1][1] = shear->z[1][2] = shear->z[2][2] = 1.0f;
    // Includes 2 to the 24th, beyond which a float can no longer count in steps of one, and 2 to
    // the 31st, which does not fit a signed 32-bit integer.
    for (long power : {2L, 5L, 13L, 16777216L, 1000000000L, 2147483648L}) {
        auto raised = Matrix_power(*shear, power);
        ASSERT_TRUE(raised);
        EXPECT_EQ(raised->z[1][1], 1.0f) << power;
        // The tolerance is relative, a little above the largest rounding error of a float, about
        // 6e-8.
        EXPECT_NEAR(raised->z[1][2], static_cast<double>(power), 1e-7 * static_cast<double>(power)) << power;
        EXPECT_EQ(raised->z[2][1], 0.0f) << power;
        EXPECT_EQ(raised->z[2][2], 1.0f) << power;
    }
    EXPECT_FALSE(Matrix_power(*counting(2, 3), 2));
    EXPECT_EQ(Melder_getError(), "(Matrix_power:) Matrix not square.\n");
    Melder_clearError();
    Owned<Matrix> vectors, values;
    EXPECT_FALSE(Matrix_eigen(*me, vectors, values));
    EXPECT_EQ(Melder_getError(), "(Matrix_eigen:) Not implemented. Write to the authors.\n");
}

TEST_F(MatrixTest, AppendsRowsPaddedWithZerosKeepingAClassThatSharesTheLayout) {
    auto me = Matrix_appendRows(*counting(2, 3), *counting(4, 5));
    ASSERT_TRUE(me);
    EXPECT_EQ(me->ny, 6);
    EXPECT_EQ(me->nx, 5);
    // The height of the second matrix, 4, is added to the upper edge of the first.
    EXPECT_EQ(me->ymax, 2.5 + 4.0);
    EXPECT_EQ(me->z[2][3], 23.0f);
    // The first matrix has only three columns, so its columns 4 and 5 are filled with zeros. Row 6
    // of the result is row 4 of the second matrix.
    EXPECT_EQ(me->z[2][4], 0.0f);
    EXPECT_EQ(me->z[6][5], 45.0f);
    auto sound = Sound_createSimple(0.0, 1.0, 10.0);
    auto twoRows = Matrix_appendRows(*sound, *sound);
    // The result keeps the class of its inputs instead of becoming a plain Matrix. The addresses
    // are compared, so it must be the very same class record.
    EXPECT_EQ(&twoRows->classRecord(), &classSound);
    EXPECT_EQ(twoRows->ny, 2);
}

TEST_F(MatrixTest, DescribesItsGrids) {
    auto me = counting(1, 2);
    const messages::Silenced<messages::Information> quietInfo;
    Thing_info(*me);
    const std::string info = Melder_getInfo();
    EXPECT_NE(info.find("Number of columns = 2\nNumber of rows = 1\ndx = 1 (-> sampling frequency 1)"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("Minimum value = 11\nMaximum value = 12"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(MatrixTest, KeepsImageBytesInBothFileForms) {
    auto me = Image_create(0, 2, 2, 1, 0.5, 0, 1, 1, 1, 0.5);
    ASSERT_TRUE(me);
    // 255 is the largest value a byte can hold; it would come back negative if the cells were read
    // as signed bytes.
    me->z[1][1] = 255;
    me->z[1][2] = 7;
    MemoryFile text(""), binary("");
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    // An image takes one byte per cell, where a Matrix takes four.
    EXPECT_EQ(binary.contents().size(), 8 * 8 + 2 * 4 + 2u);
    text.contents();
    Image fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    // The third number, nx, is 0 and no cells follow, so an image without columns is refused just
    // as a matrix is.
    MemoryFile withoutColumns("0 2 0 1 0.5 0 1 1 1 0.5");
    Image empty;
    EXPECT_FALSE(Data_readAscii(empty, withoutColumns.stream, 0));
}

}  // namespace
