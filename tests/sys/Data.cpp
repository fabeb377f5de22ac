/*
 * Writes small objects to a temporary file in three forms, reads them back through
 * Data_readFromFile, and compares bytes, fields, versions and error messages. Of the local
 * classes, Probe notes the version it is read with, Opaque has its text and binary forms turned
 * off, and Unique cannot be copied. The reader finds classes by the name in the file's header, so
 * SetUpTestSuite registers them, with the recogniser, before the first DataFiles test. The error
 * text outlives a single call, so every test starts by clearing it.
 */
#include "sys/Data.h"

#include "support/TemporaryFolder.h"
#include "sys/SimpleString.h"
#include "sys/files/BinaryIO.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct Probe;
// A const object needs extern to be declared without an initializer; the definition has to wait
// until the struct is complete.
extern const ClassRecord classProbe;

/// Remembers the layout version that its reader was given.
struct Probe : Data {
    THING_CLASS(Probe)
    double x = 0.0;
    // No header below gives 99, so this value surviving a read would show that the version never
    // arrived.
    long versionRead = 99;

    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        if (v.isReading())
            versionRead = v.version();
        v.r8("x", x);
    }
};

struct Opaque;
extern const ClassRecord classOpaque;

/// A class without file forms.
struct Opaque : Data {
    THING_CLASS(Opaque)
    double x = 0.0;

    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        v.r8("x", x);
    }
};

struct Unique;
extern const ClassRecord classUnique;

/// Owns an object without a copy constructor for it, and so cannot be copied.
struct Unique : Data {
    THING_CLASS(Unique)
    Owned<SimpleString> note;
};

constinit const ClassRecord classUnique = ClassRecord::of<Unique, Data>();
// The 3 ends up in the headers that are written, as "Probe 3".
constinit const ClassRecord classProbe = ClassRecord::of<Probe, Data>({.version = 3});
constinit const ClassRecord classOpaque = ClassRecord::of<Opaque, Data>({.text = false, .binary = false});

/// Reads files that begin with "PROBE": "PROBE ok" gives a Probe, "PROBE bad" fails.
Owned<Data> recognizeProbe(std::string_view header, const MelderFile &) {
    if (header.starts_with("PROBE ok"))
        return Data_new<Probe>();
    if (header.starts_with("PROBE bad"))
        return Melder_error("Damaged probe.");
    // Null without an error means "not mine", and the reader goes on to its own refusal; null with
    // an error, as above, ends the read with that message.
    return nullptr;
}

struct DataFiles : testing::Test {
    TemporaryFolder folder;
    MelderFile file{folder / "object"};

    static void SetUpTestSuite() {
        // Opaque is registered too, so that its files fail for their form and not for an unknown
        // class name.
        Thing_recognizeClassesByName({&classSimpleString, &classProbe, &classOpaque});
        Data_recognizeFileType(recognizeProbe);
    }
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }

    Owned<Probe> readProbe(const std::string &bytes) {
        writeFile(file.path, bytes);
        auto me = Data_readFromFile(file);
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void;
        // callers must still test the result for null.
        EXPECT_TRUE(me) << Melder_getError();
        return me ? Thing_cast<Probe>(std::move(me)) : nullptr;
    }
};

TEST_F(DataFiles, TheThreeFormsAreByteForByteAndReadBack) {
    auto me = SimpleString_create("hello");
    const struct {
        bool (*write)(Data &, const MelderFile &);
        // In the binary form a length byte precedes the class name (0x0C for the 12 letters of
        // SimpleString) and two bytes precede the text (0, 5 for "hello"). The s suffix keeps the
        // zero byte, at which a plain literal would be cut off.
        std::string bytes;
    } forms[] = {
        {Data_writeToTextFile, "File type = \"ooTextFile\"\nObject class = \"SimpleString\"\n\nstring = \"hello\" \n"},
        {Data_writeToShortTextFile, "File type = \"ooTextFile short\"\n\"SimpleString\"\n\n\"hello\"\n"},
        {Data_writeToBinaryFile, "ooBinaryFile\x0CSimpleString\x00\x05hello"s},
    };
    for (const auto &form : forms) {
        ASSERT_TRUE(form.write(*me, file)) << Melder_getError();
        EXPECT_EQ(readFile(file.path), form.bytes);
        auto thee = Data_readFromFile(file);
        ASSERT_TRUE(thee) << Melder_getError();
        EXPECT_TRUE(Data_equal(*me, *thee));
    }
}

TEST_F(DataFiles, ATextThatNamesAnotherFormEarlyDoesNotChangeTheFormOfTheFile) {
    // In the binary form the text follows the class name with no line end before it, so that it can hold a file-type
    // word within the bytes that the generic reader looks at.
    for (const char *text : {"ooTextFile short", "TextFile", "ooBinaryFile", "LispFile", "x\nooTextFile"}) {
        // In the binary file the text starts at byte 27: 12 for the file type, 1 for the length,
        // 12 for the class name and 2 for the text's length.
        auto me = SimpleString_create(text);
        for (auto write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
            ASSERT_TRUE(write(*me, file)) << Melder_getError();
            auto thee = Data_readFromFile(file);
            ASSERT_TRUE(thee) << text << ": " << Melder_getError();
            EXPECT_TRUE(Data_equal(*me, *thee)) << text;
        }
    }
}

TEST_F(DataFiles, TheHeaderGivesTheVersionAndAnOldHeaderGivesMinusOne) {
    auto me = Data_new<Probe>();
    me->x = 2.5;
    ASSERT_TRUE(Data_writeToTextFile(*me, file));
    EXPECT_TRUE(readFile(file.path).starts_with("File type = \"ooTextFile\"\nObject class = \"Probe 3\"\n"));
    for (const std::string &bytes :
         {readFile(file.path), "\"ooTextFile\"\n\"Probe 1\"\n2.5\n"s, "ProbeTextFile\nx = 2.5\n"s}) {
        auto thee = readProbe(bytes);
        ASSERT_TRUE(thee) << bytes;
        EXPECT_EQ(thee->x, 2.5);
        // The first characters tell the headers apart: the long form carries "Probe 3", the short
        // one "Probe 1", and "ProbeTextFile" has no place for a version, which gives -1.
        EXPECT_EQ(thee->versionRead, bytes.starts_with("File") ? 3 : bytes.starts_with("\"") ? 1 : -1) << bytes;
    }

    ASSERT_TRUE(Data_writeToBinaryFile(*me, file));
    const std::string binary = readFile(file.path);
    // The header takes 20 bytes: 12 for the file type, 1 for the length 7, and 7 for "Probe 3".
    // Cutting them off leaves the bare field bytes, which the old header can then precede.
    EXPECT_EQ(binary.substr(0, 20), "ooBinaryFile\x07Probe 3"s);
    for (const std::string &bytes : {binary, "ProbeBinaryFile"s + binary.substr(20)}) {
        auto thee = readProbe(bytes);
        ASSERT_TRUE(thee);
        EXPECT_EQ(thee->x, 2.5);
        EXPECT_EQ(thee->versionRead, bytes.starts_with("oo") ? 3 : -1);
    }
}

TEST_F(DataFiles, AClassWithoutThatFileFormIsNotRead) {
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"File type = \"ooTextFile\"\nObject class = \"Opaque\"\n\nx = 1 \n", "(Data_readAscii:) Opaque not read.\n"},
        {"ooBinaryFile\x06Opaque" + std::string(8, '\0'), "(Data_readBinary:) Opaque not read.\n"},
        {"OpaqueLispFile\n(1)\n", "(Data_readLisp:) Opaque not read.\n"},
    };
    for (const auto &c : cases) {
        writeFile(file.path, c.bytes);
        EXPECT_FALSE(Data_readFromFile(file));
        // The whole message is compared, because its prefix shows which reader refused: the header
        // was understood and the class was found before that.
        EXPECT_EQ(Melder_getError(), c.message);
        // TearDown runs only after the whole loop, so an uncleared message would still be there
        // for the next case.
        Melder_clearError();
    }
}

TEST_F(DataFiles, TheGenericReaderAsksTheRecognisersAndThenRefuses) {
    EXPECT_TRUE(readProbe("PROBE ok\n"));

    writeFile(file.path, "PROBE bad\n");
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_EQ(Melder_getError(), "Damaged probe.\n");
    Melder_clearError();

    // A line break makes the file unprintable, and the word comes too late.
    writeFile(file.path, std::string(40, '.') + "TextFile\n");
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_EQ(Melder_getError(), "(Data_readFromFile:) File " + file.path + " not recognized.\n");
}

TEST(Data, ACopyHasTheNameAndAClassWithoutCopiesGivesNone) {
    Melder_clearError();
    auto me = Data_new<Probe>();
    me->x = 4.5;
    Thing_setName(*me, "original");
    auto copy = Data_copy(*me);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "original");
    EXPECT_EQ(copy->x, 4.5);
    EXPECT_NE(copy.get(), me.get());

    // Counted while the probe and its copy are alive, so only the objects made below could change
    // it. The Unique temporaries die at the end of their own statements.
    const long before = Thing_getLiveCount();
    EXPECT_FALSE(Data_canCopy(*Data_new<Unique>()));
    EXPECT_FALSE(Data_copy(*Data_new<Unique>()));
    // A single line here also shows that Data_canCopy answered no without leaving an error of its
    // own.
    EXPECT_EQ(Melder_getError(), "(Data_copy:) Class Unique cannot be copied.\n");
    EXPECT_EQ(Thing_getLiveCount(), before);
    Melder_clearError();
}

}  // namespace
