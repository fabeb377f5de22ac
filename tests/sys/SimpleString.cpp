/*
 * Writes SimpleString and SimpleDouble to streams in memory as text and as binary, checks the
 * exact output, and reads it back into fresh objects. No file header is involved: the field
 * readers are called directly and are handed version 0. The fixture clears the error text around
 * each test.
 */
#include "sys/SimpleString.h"

#include "sys/melder/Error.h"

#include "support/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace std::string_literals;

struct SimpleClasses : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

TEST_F(SimpleClasses, TextsAreQuotedWithTheirQuotesDoubledAndReadBack) {
    const struct {
        OptionalText string;
        // Doubling belongs to the text form only: He said "hi" keeps its 12 characters in binary,
        // hence the length 0x0C.
        std::string text, binary;
    } cases[] = {
        {"hello", "\nstring = \"hello\" ", "\0\x05hello"s},
        {"He said \"hi\"", "\nstring = \"He said \"\"hi\"\"\" ", "\0\x0CHe said \"hi\""s},
        {"", "\nstring = \"\" ", "\0\0"s},
        {std::nullopt, "\nstring = \"\" ", "\0\0"s},  // absent is written as empty, and read back as empty
    };
    for (const auto &c : cases) {
        SimpleString me;
        me.string = c.string;
        MemoryFile text, binary;
        ASSERT_TRUE(Data_writeAscii(me, text.stream));
        ASSERT_TRUE(Data_writeBinary(me, binary.stream));
        EXPECT_EQ(text.contents(), c.text);
        EXPECT_EQ(binary.contents(), c.binary);
        SimpleString fromText, fromBinary;
        ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
        ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
        // An absent string comes back as an empty one, so the original cannot be compared
        // directly.
        EXPECT_EQ(fromText.string, c.string.value_or(""));
        EXPECT_EQ(fromBinary.string, c.string.value_or(""));
    }
}

TEST_F(SimpleClasses, AbsentAndEmptyTextsDiffer) {
    SimpleString absent, alsoAbsent, empty;
    empty.string = "";
    EXPECT_TRUE(Data_equal(absent, alsoAbsent));
    EXPECT_FALSE(Data_equal(absent, empty));
    EXPECT_TRUE(Data_equal(*SimpleString_create("x"), *SimpleString_create("x")));
    EXPECT_FALSE(Data_equal(*SimpleString_create("x"), *SimpleString_create("y")));
    // The two zeros compare equal as numbers but differ in their sign bit.
    EXPECT_FALSE(Data_equal(*SimpleDouble_create(0.0), *SimpleDouble_create(-0.0)));  // bit by bit
    EXPECT_FALSE(Data_equal(*SimpleDouble_create(1.0), *SimpleString_create("")));
}

TEST_F(SimpleClasses, NumbersAreDoubles) {
    auto me = SimpleDouble_create(1.0 / 3.0);
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    EXPECT_EQ(text.contents(), "\nnumber = 0.3333333333333333 ");
    // The eight bytes of the double, with the most significant byte first.
    EXPECT_EQ(binary.contents(), "\x3F\xD5\x55\x55\x55\x55\x55\x55"s);
    SimpleDouble thee;
    ASSERT_TRUE(Data_readBinary(thee, binary.stream, 0));
    EXPECT_TRUE(Data_equal(*me, thee));
}

}  // namespace
