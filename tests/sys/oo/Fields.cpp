/*
 * Passes one object with many kinds of fields through the text, binary, copy and compare
 * functions, and checks exact output, equality after a round trip and the wording of errors.
 * Specimen::visitFields is the list that writers and readers walk, so its order is also the order
 * of the values in a file. A count is visited before the array it bounds, because a reader needs
 * it by then. Errors gather in one text outside the objects, so the fixture empties it around each
 * test.
 */
#include "sys/Data.h"
#include "sys/Numbers.h"
#include "sys/SimpleString.h"
#include "sys/melder/Error.h"
#include "sys/oo/BinaryReader.h"
#include "sys/oo/BinaryWriter.h"
#include "sys/oo/TextReader.h"
#include "sys/oo/TextWriter.h"

#include "support/MemoryFile.h"

#include <gtest/gtest.h>

namespace {

// The values 0, 1 and 2 index colourNames, so both lists must keep the same order; 3 is the first
// value out of range.
enum class Colour { red, green, blue };
constexpr const char *colourNames[] = {"red", "green", "blue"};
const Enumeration enumColour{"Colour", colourNames};

struct Frame {
    double intensity = 0.0;
    long numberOfCandidates = 0;
    Array<double> frequency;

    void visitFields(FieldVisitor &v) {
        v.r8("intensity", intensity);
        v.i2("numberOfCandidates", numberOfCandidates);
        // Comes after numberOfCandidates, which a reader must have filled in by now. Its default
        // of 0 asks for the elements 1..0, an empty array.
        v.vector("frequency", frequency, 1, numberOfCandidates);
    }
};

struct Specimen;
extern const ClassRecord classSpecimen;

/// A field of every kind.
struct Specimen : Data {
    THING_CLASS(Specimen)
    long count = 0, ny = 0, nx = 0;
    int small = 0;
    unsigned char byte = 0;
    float single = 0.0f;
    double real = 0.0;
    std::complex<double> complex;
    Colour colour = Colour::red;
    bool flag = false;
    OptionalText text;
    Array<double> values;
    Array2D<float> z;
    Array<Frame> frames;
    Owned<SimpleString> note;

    Specimen() = default;
    // Written out so that the note is cloned, not shared; a null note stays null. A new field has
    // to be added here as well as in visitFields, or the copy would keep that field's default.
    Specimen(const Specimen &other)
        : Data(other), count(other.count), ny(other.ny), nx(other.nx), small(other.small), byte(other.byte),
          single(other.single), real(other.real), complex(other.complex), colour(other.colour), flag(other.flag),
          text(other.text), values(other.values), z(other.z), frames(other.frames),
          note(other.note ? std::make_unique<SimpleString>(*other.note) : nullptr) {}

    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        v.i4("count", count);
        v.i2("small", small);
        v.u1("byte", byte);
        v.r4("single", single);
        v.r8("real", real);
        v.c16("complex", complex);
        v.e1("colour", colour, enumColour);
        v.boolean("flag", flag);
        v.s2("text", text);
        v.vector("values", values, 1, count);
        v.i4("ny", ny);
        v.i4("nx", nx);
        v.matrix("z", z, 1, ny, 1, nx);
        // Shares count with values, so changing count alone puts both arrays out of step.
        v.structs("frames", frames, count);
        v.object("note", note);
    }
};

constinit const ClassRecord classSpecimen = ClassRecord::of<Specimen, Data>();

// Gives each field a value other than its default, including some that are easily lost: 0.1 and
// 1/3 are inexact in binary, the text contains quotes, and values ends in NUMundefined.
Owned<Specimen> specimen() {
    auto me = Thing_new<Specimen>();
    me->count = 2;
    me->small = -7;
    me->byte = 200;
    me->single = 0.1f;
    me->real = 1.0 / 3.0;
    me->complex = {1.5, -2.0};
    me->colour = Colour::blue;
    me->flag = true;
    me->text = "say \"hi\"";
    me->values = Array<double>::of({1.5, NUMundefined});
    me->ny = 2;
    me->nx = 3;
    me->z = Array2D<float>::of({{1, 2, 3}, {4, 5, 6}});
    me->frames = Array<Frame>(2);
    // Elements count from 1, so this is the last one; frames[1] keeps its defaults and supplies an
    // empty frequency.
    me->frames[2].intensity = 0.5;
    me->frames[2].numberOfCandidates = 1;
    me->frames[2].frequency = Array<double>::of({100.0});
    me->note = SimpleString_create("inner");
    return me;
}

std::string textOf(Data &me, bool verbose) {
    MemoryFile file;
    TextWriter writer(file.stream, verbose, 0);
    me.visitFields(writer);
    return file.contents();
}

struct Fields : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

TEST_F(Fields, VerboseTextLabelsEveryValueAndIndentsGroups) {
    auto me = specimen();
    const std::string text = textOf(*me, true);
    // A value starts with its newline and, in the verbose form, ends with a space, hence the space
    // before each \n. The 59 characters stop right after the point in real, whose digits are
    // checked below.
    EXPECT_EQ(text.substr(0, 59), "\ncount = 2 \nsmall = -7 \nbyte = 200 \nsingle = 0.1 \nreal = 0.");
    for (const char *line :
         {"\nreal = 0.3333333333333333 \n", "\ncomplex = 1.5 + -2 i \n", "\ncolour = <blue> \n", "\nflag = <true> \n",
          "\ntext = \"say \"\"hi\"\"\" \n", "\nvalues []: \n", "\n    values [1] = 1.5 \n",
          "\n    values [2] = --undefined-- \n", "\nz [] []: \n    z [1]:\n        z [1] [1] = 1 ",
          "\nframes []: \n    frames [1]:\n", "\n        frequency []: (empty)\n", "\n            frequency [1] = 100 ",
          "\nnote? <exists> \n    string = \"inner\" "})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

TEST_F(Fields, ElementsAreLabelledWithTheirOwnIndicesFromAnyLowerBound) {
    Array<double> formant(0, 1);
    formant[0] = 500.0;
    formant[1] = 1500.0;
    // The first pair bounds the rows and the second the columns: rows 0..0 and columns -1..-1, a
    // single cell.
    Array2D<double> z({0, 0}, {-1, -1});
    z[0][-1] = 7.0;
    const long last = 1, lastRow = 0, lastColumn = -1;
    MemoryFile file;
    TextWriter writer(file.stream, true, 0);
    writer.vector("formant", formant, 0, last);
    writer.matrix("z", z, 0, lastRow, -1, lastColumn);
    EXPECT_EQ(file.contents(), "\nformant []: \n    formant [0] = 500 \n    formant [1] = 1500 "
                               "\nz [] []: \n    z [0]:\n        z [0] [-1] = 7 ");
}

TEST_F(Fields, ShortTextHasTheValuesAlone) {
    auto me = SimpleString_create("hello");
    EXPECT_EQ(textOf(*me, false), "\n\"hello\"");
    EXPECT_EQ(textOf(*me, true), "\nstring = \"hello\" ");
}

TEST_F(Fields, NonFiniteRealsAreWrittenAsUndefinedSoThatLaterValuesKeepTheirPlaces) {
    auto me = specimen();
    // These fields have others behind them in the file, so the colour and text checked at the end
    // of the loop show that reading stayed in step.
    me->real = std::nan("");
    me->single = -INFINITY;
    me->complex = {INFINITY, 2.5};
    for (const bool verbose : {true, false}) {
        MemoryFile file;
        TextWriter writer(file.stream, verbose, 0);
        me->visitFields(writer);
        std::rewind(file.stream);
        auto thee = Thing_new<Specimen>();
        TextReader reader(file.stream, 0);
        thee->visitFields(reader);
        ASSERT_FALSE(reader.failed()) << Melder_getError();
        EXPECT_EQ(thee->real, NUMundefined);
        // The minus sign of the infinity is not kept. Comparing with NUMundefined works because it
        // equals itself, which a NaN would not.
        EXPECT_EQ(thee->single, NUMundefined);
        EXPECT_EQ(thee->complex, std::complex<double>(NUMundefined, 2.5));  // the finite part is kept
        EXPECT_EQ(thee->colour, Colour::blue);
        EXPECT_EQ(*thee->text, *me->text);
    }
}

TEST_F(Fields, EveryFormReadsBackEqual) {
    auto me = specimen();
    for (const bool verbose : {true, false})
        for (const bool crlf : {false, true}) {
            // For CRLF, each newline found at i moves to i + 1 when the carriage return goes in.
            // The search resumes at i + 2, since starting any earlier would find the same newline
            // again without end.
            std::string text = textOf(*me, verbose);
            if (crlf)
                for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 2))
                    text.replace(i, 1, "\r\n");
            MemoryFile file;
            file.replace(text);
            auto thee = Thing_new<Specimen>();
            ASSERT_TRUE(Data_readAscii(*thee, file.stream, 0)) << Melder_getError();
            EXPECT_TRUE(Data_equal(*me, *thee)) << verbose << crlf;
        }
    MemoryFile file;
    ASSERT_TRUE(Data_writeBinary(*me, file.stream));
    std::rewind(file.stream);
    auto thee = Thing_new<Specimen>();
    ASSERT_TRUE(Data_readBinary(*thee, file.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(*me, *thee));

    auto copy = Data_copy(*me);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(Data_equal(*me, *copy));
    // If the copy shared the storage of z, this would change both objects and they would still
    // compare equal.
    copy->z[2][3] = 6.5f;
    EXPECT_FALSE(Data_equal(*me, *copy));
    // Starts afresh from me: the altered z would by itself make the pair below unequal, and the
    // strings would go untested.
    copy = Data_copy(*me);
    copy->note->string.reset();  // absent differs from empty
    auto other = Data_copy(*me);
    other->note->string = "";
    EXPECT_FALSE(Data_equal(*copy, *other));
}

TEST_F(Fields, AnArrayThatDisagreesWithItsCountIsNeitherWrittenNorCompared) {
    // Each case breaks a sound specimen in one place. Setting count to 1 puts frames out of step
    // too, but the message names values, which is visited first. In the last case the empty array
    // reports 1..0 where a count of 1 asks for 1..1.
    const struct {
        void (*damage)(Specimen &);
        const char *message;
    } cases[] = {
        {[](Specimen &me) { me.values.append(2.5); }, "\"values\" holds the elements 1..3, not the 1..2 that"},
        {[](Specimen &me) { me.count = 1; }, "\"values\" holds the elements 1..2, not the 1..1 that"},
        {[](Specimen &me) { me.count = -1; }, "\"values\" holds the elements 1..2, not the 1..-1 that"},
        {[](Specimen &me) { me.nx = 2; }, "\"z\" holds the rows 1..2 and columns 1..3, not the 1..2 and 1..2 that"},
        {[](Specimen &me) { me.frames.remove(1); }, "\"frames\" holds the elements 1..1, not the 1..2 that"},
        {[](Specimen &me) { me.frames[1].numberOfCandidates = 1; },
         "\"frequency\" holds the elements 1..0, not the 1..1 that"},
    };
    for (const auto &c : cases) {
        auto me = specimen();
        c.damage(*me);
        // Both writers must refuse. The error text is emptied after each, or the second could pass
        // on the message left by the first.
        for (const bool binary : {false, true}) {
            MemoryFile file;
            EXPECT_FALSE(binary ? Data_writeBinary(*me, file.stream) : Data_writeAscii(*me, file.stream));
            EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << Melder_getError();
            Melder_clearError();
        }
        // A damaged object does not even equal itself, so a false result need not mean that two
        // contents differ.
        EXPECT_FALSE(Data_equal(*me, *me));
        Melder_clearError();
    }
    // Empty bounds meet any empty array, whatever its lower bound.
    auto me = specimen();
    me->frames[1].frequency = Array<double>(5, 4);
    MemoryFile file;
    EXPECT_TRUE(Data_writeBinary(*me, file.stream));
    EXPECT_TRUE(Data_equal(*me, *me));
}

TEST_F(Fields, EveryTruncationOfTheBinaryFormFailsCleanly) {
    auto me = specimen();
    MemoryFile file;
    ASSERT_TRUE(Data_writeBinary(*me, file.stream));
    const std::string bytes = file.contents();
    for (size_t length = 0; length < bytes.size(); ++length) {
        file.replace(std::string_view(bytes).substr(0, length));
        auto thee = Thing_new<Specimen>();
        EXPECT_FALSE(Data_readBinary(*thee, file.stream, 0)) << length;
        // The whole error text is compared: a cut inside a number, a text or a count must be
        // reported as an early end too, and nothing may linger from the previous length.
        EXPECT_EQ(Melder_getError(), "(Data_readBinary:) Early end of file. Specimen not read.\n") << length;
        Melder_clearError();
    }
}

TEST_F(Fields, HostileCountsAllocateNothing) {
    // A count of two thousand million values in a file of a few bytes.
    const std::string text = "\ncount = 2000000000\nsmall = 0\nbyte = 0\nsingle = 0\nreal = 0\ncomplex = 0 + 0 i\n"
                             "colour = <red>\nflag = <false>\ntext = \"\"\nvalues []:\nvalues [1] = 1\n";
    MemoryFile file;
    file.replace(text);
    auto thee = Thing_new<Specimen>();
    // The total is taken before and after, so that earlier allocations drop out. Two thousand
    // million doubles would add 16e9 bytes, far over the 1e6 allowed.
    const double before = Melder_totalAllocationSize();
    EXPECT_FALSE(Data_readAscii(*thee, file.stream, 0));
    EXPECT_LT(Melder_totalAllocationSize() - before, 1e6);
    EXPECT_NE(Melder_getError().find("do not fit in the rest of the file"), std::string::npos);

    Melder_clearError();
    // Replaces the ten digits in a copy of the text, giving count = -5. A negative count gets a
    // different message from one that is merely too large.
    file.replace(std::string(text).replace(text.find("2000000000"), 10, "-5"));
    EXPECT_FALSE(Data_readAscii(*Thing_new<Specimen>(), file.stream, 0));
    EXPECT_NE(Melder_getError().find("impossible number"), std::string::npos);
}

TEST_F(Fields, TextReaderMessages) {
    // An empty expected text marks success. In the first case three quotes follow "no": two stand
    // for one quote in the string, and the third closes it.
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"\nstring = \"He said \"\"no\"\"\" \n", ""},
        {"\nstring = \"abc\"x \n", "(ascio/getString:) Character 'x' following quote. End of string or undoubled "
                                   "quote?\n"},
        {"\nstring = 12 \n", "(ascio/getString:) Found a number while searching for a string.\n"},
        {"\nstring = \"abc", "(ascio/getString:) Early end of file detected.\n"},
        {"\nstring = ! a comment", "(ascio/getString:) Early end of file detected in comment.\n"},
    };
    for (const auto &c : cases) {
        MemoryFile file;
        file.replace(c.text);
        TextReader reader(file.stream, 0);
        const std::string text = reader.texgets();
        EXPECT_EQ(Melder_getError(), c.expected) << c.text;
        if (!*c.expected) {
            EXPECT_EQ(text, "He said \"no\"");
        }
        Melder_clearError();
    }

    MemoryFile file;
    // One reader takes these items in turn, each call going on where the last one stopped, so the
    // calls below must keep this order. The label, the equals sign and the comment up to the end
    // of its line are passed over. 1/4 gives 0.25 and 5% gives 0.05, while 1/0 gives NUMundefined.
    file.replace("xmin = 0 ! comment\n12 1/4 --undefined-- 5% 1/0 <green> <purple> \"x\"");
    TextReader reader(file.stream, 0);
    EXPECT_EQ(reader.texgeti4(), 0);
    EXPECT_EQ(reader.texgeti4(), 12);
    EXPECT_EQ(reader.texgetr8(), 0.25);
    EXPECT_EQ(reader.texgetr8(), NUMundefined);
    EXPECT_EQ(reader.texgetr8(), 0.05);
    EXPECT_EQ(reader.texgetr8(), NUMundefined);
    EXPECT_EQ(reader.texgete1(enumColour), 1);
    // An unknown name gives -1 and an error, but the item is used up: the next call meets "x".
    EXPECT_EQ(reader.texgete1(enumColour), -1);
    EXPECT_EQ(Melder_getError(), "(_enum_search:) \"purple\" is not a value of enumerated type \"Colour\".\n");
    Melder_clearError();
    // A valid 0 gives the same result, as in the first call, so only the error text tells a
    // failure apart.
    EXPECT_EQ(reader.texgeti4(), 0);
    EXPECT_EQ(Melder_getError(), "(ascio/getInteger:) Found a string while searching for an integer.\n");
}

TEST_F(Fields, OutOfRangeEnumeratedValuesInBinaryFilesAreRefused) {
    auto me = specimen();
    MemoryFile file;
    ASSERT_TRUE(Data_writeBinary(*me, file.stream));
    // The sizes listed below add up to 35, which makes index 35 the byte of the colour. A field
    // added ahead of colour, or a change of width there, moves this index.
    std::string bytes = file.contents();
    // count 4, small 2, byte 1, single 4, real 8, complex 16: the colour follows.
    bytes[35] = 3;
    file.replace(bytes);
    EXPECT_FALSE(Data_readBinary(*Thing_new<Specimen>(), file.stream, 0));
    EXPECT_TRUE(Melder_getError().starts_with("(bingete1:) 3 is not a value of enumerated type \"Colour\".\n"))
        << Melder_getError();
}

}  // namespace
