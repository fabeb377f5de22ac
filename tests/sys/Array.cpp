/*
 * Checks one- and two-dimensional arrays with arbitrary index bounds, first in memory and then
 * through the text and binary readers and writers. The storage tests compare element addresses and
 * the global live count. The file tests write into a `MemoryFile` and compare its exact contents,
 * or fill one with text and read from it. Errors collect in global state, so the fixture clears
 * them around each test, and tests that provoke several clear them in between.
 */
#include "sys/Array.h"

#include "sys/Array2D.h"
#include "sys/Numbers.h"
#include "sys/oo/BinaryReader.h"
#include "sys/oo/BinaryWriter.h"
#include "sys/oo/TextReader.h"
#include "sys/oo/TextWriter.h"

#include "support/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace std::string_literals;

struct Arrays : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

// `data()` points at the element with the lowest indices, whatever those are. Rows follow one
// another without padding: with columns -1 to 1 a row has 3 elements, so `shifted[1][1]` lies 1 *
// 3 + 2 = 5 elements from the start.
TEST_F(Arrays, AnyLowerBoundAndOneBlockPerMatrix) {
    Array<double> fromZero(0, 9), middle(5, 7);
    EXPECT_EQ(&fromZero[0], fromZero.data());
    EXPECT_EQ(fromZero.size(), 10);
    EXPECT_EQ(middle.size(), 3);
    EXPECT_EQ(&middle[7] - &middle[5], 2);
    EXPECT_EQ(middle[6], 0.0);

    Array2D<float> m(2, 3);
    EXPECT_EQ(&m[1][3] + 1, &m[2][1]);
    Array2D<double> shifted(IndexRange{0, 1}, IndexRange{-1, 1});
    EXPECT_EQ(&shifted[0][-1], shifted.data());
    EXPECT_EQ(&shifted[1][1] - shifted.data(), 5);
}

// A matrix counts as one however many rows it has, and a copy counts as an array of its own.
TEST_F(Arrays, TheLiveCountFollowsEachVectorAndMatrix) {
    const long before = NUMarrays_getLiveCount();
    {
        Array<double> v(5);
        Array2D<float> m(2, 3);
        EXPECT_EQ(NUMarrays_getLiveCount(), before + 2);
        Array<double> copy = v;
        EXPECT_EQ(NUMarrays_getLiveCount(), before + 3);
    }
    EXPECT_EQ(NUMarrays_getLiveCount(), before);
}

// Bounds 1 to 0 ask for no elements, which is reported as an error and a false result. The same
// vector can still be allocated afterwards.
TEST_F(Arrays, ASizeFromOutsideThatCannotBeFails) {
    Array<double> v;
    EXPECT_FALSE(v.allocate(1, 0));
    EXPECT_EQ(Melder_getError(), "(Melder_calloc:) Can never allocate 0 elements.\n(NUMvector:) Not created.\n");
    Melder_clearError();
    EXPECT_TRUE(v.allocate(-2, 2));
    EXPECT_EQ(v.range(), (IndexRange{-2, 2}));
}

// The caller passes the bounds, and an upper bound of 0 under a lower bound of 1 is written as
// "(empty)".
TEST_F(Arrays, TextFormsOfVectorsAndMatrices) {
    Array<double> x = Array<double>::of({1.5, NUMundefined});
    Array2D<float> z = Array2D<float>::of({{1, 2}, {3, 4.5}});
    long n = 2, empty = 0, rows = 2, columns = 2;
    MemoryFile file;
    TextWriter writer(file.stream, true, 0);
    writer.vector("x", x, 1, n);
    Array<double> none;
    writer.vector("y", none, 1, empty);
    writer.matrix("z", z, 1, rows, 1, columns);
    EXPECT_EQ(file.contents(), "\nx []: \n    x [1] = 1.5 \n    x [2] = --undefined-- "
                               "\ny []: (empty)"
                               "\nz [] []: \n    z [1]:\n        z [1] [1] = 1 \n        z [1] [2] = 2 "
                               "\n    z [2]:\n        z [2] [1] = 3 \n        z [2] [2] = 4.5 ");

    // The short form drops names, indices and indentation and leaves one value a line, rows in
    // order.
    MemoryFile terse;
    TextWriter shortWriter(terse.stream, false, 0);
    shortWriter.vector("x", x, 1, n);
    shortWriter.matrix("z", z, 1, rows, 1, columns);
    EXPECT_EQ(terse.contents(), "\n1.5\n--undefined--\n1\n2\n3\n4.5");
}

// Values are taken in order, row by row, so the third value of the 2 by 2 matrix is the one
// reported as z [2] [1].
TEST_F(Arrays, ReadingNamesTheElementThatCouldNotBeRead) {
    const struct {
        const char *text, *message;
    } cases[] = {
        {"x []:\n x [1] = 1\n x [2] = \"two\"\n", "(ascio/getReal:) Found a string while searching for a real number.\n"
                                                  "(NUMdvector_readAscii:) Could not read x [2].\n"},
        {"x []:\n x [1] = 1\n", "(ascio/getReal:) Early end of file detected.\n"
                                "(NUMdvector_readAscii:) Could not read x [2].\n"},
    };
    for (const auto &c : cases) {
        MemoryFile file(c.text);
        TextReader reader(file.stream, 0);
        Array<double> x;
        long n = 2;
        reader.vector("x", x, 1, n);
        EXPECT_TRUE(reader.failed());
        EXPECT_EQ(Melder_getError(), c.message);
        Melder_clearError();
    }
    MemoryFile file("1 2 <three>\n");
    TextReader reader(file.stream, 0);
    Array2D<float> z;
    long rows = 2, columns = 2;
    reader.matrix("z", z, 1, rows, 1, columns);
    EXPECT_EQ(Melder_getError(), "(ascio/getReal:) Found an enumerated value while searching for a real number.\n"
                                 "(NUMfmatrix_readAscii:) Could not read z [2] [1].\n");
}

// An `int` element takes two bytes, high byte first, and a `long` takes four. 70000 is 0x11170, so
// as an `int` it keeps 0x1170 and comes back as 4464, while -2 fits and keeps its sign.
TEST_F(Arrays, IntegerVectorsAreSixteenBitsInBinaryFiles) {
    Array<int> v = Array<int>::of({70000, -2});
    Array<long> w = Array<long>::of({70000});
    long two = 2, one = 1;
    MemoryFile file;
    BinaryWriter writer(file.stream, 0);
    writer.vector("v", v, 1, two);
    writer.vector("w", w, 1, one);
    const std::string bytes = file.contents();
    EXPECT_EQ(bytes, "\x11\x70\xFF\xFE\0\x01\x11\x70"s);

    MemoryFile back(bytes);
    BinaryReader reader(back.stream, 0);
    Array<int> v2;
    Array<long> w2;
    reader.vector("v", v2, 1, two);
    reader.vector("w", w2, 1, one);
    ASSERT_FALSE(reader.failed());
    EXPECT_EQ(v2[1], 4464);
    EXPECT_EQ(v2[2], -2);
    EXPECT_EQ(w2[1], 70000);
}

}  // namespace
