/*
 * Checks that registered variables are written to a preferences file and read back, and what
 * happens with odd lines, missing files, files that others control and failed writes. The
 * variables are globals tied once to their keys; the fixture gives them their defaults again
 * before each test, in a fresh temporary folder. A test then writes or reads the file and looks at
 * the variables, the file text and the pending error.
 */
#include "sys/melder/Resources.h"

#include "support/TemporaryFolder.h"
#include "sys/Numbers.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <climits>

namespace {

// The file holds the number and not the name, so triangle is written as 2; the explicit values fix
// what a stored file means.
enum class Shape { square = 0, circle = 1, triangle = 2 };

// The preferences of an imaginary module. The registry lives as long as the program, and so do these.
int count, duplicate;
bool flag;
// These two keys differ only in the case of one letter, which shows that keys are matched with
// regard to case.
long size, Size;
double rate;
std::string name;
Shape shape;

void setDefaults() {
    count = 12;
    duplicate = 99;
    flag = true;
    size = 100000;
    Size = -5;
    rate = 0.1;
    name = "  with blanks";
    shape = Shape::triangle;
}

struct Preferences : testing::Test {
    TemporaryFolder folder;
    MelderFile file{folder / "Preferences.ini"};

    void SetUp() override {
        // The registry outlives the fixture object, so registration happens once per run while the
        // defaults are set again for each test.
        static bool registered = false;
        setDefaults();
        if (!registered) {
            Resources_addInt("Zeta.count", count);
            Resources_addInt("Zeta.count", duplicate);  // refused: the first registration holds
            Resources_addInt("alpha.flag", flag);
            Resources_addLong("Beta.size", size);
            Resources_addLong("Beta.Size", Size);
            Resources_addDouble("Beta.rate", rate);
            Resources_addString("Beta.name", name);
            Resources_addInt("Beta.shape", shape);
            registered = true;
        }
        Melder_clearError();
    }
    void TearDown() override { Melder_clearError(); }
};

// Byte order puts capitals before small letters: "Beta.Size" precedes "Beta.name", and "alpha"
// follows "Zeta". The name has three blanks after its colon, one from the separator and two of its
// own.
const char *const defaultFile = "Beta.Size: -5\n"
                                "Beta.name:   with blanks\n"
                                "Beta.rate: 0.1\n"
                                "Beta.shape: 2\n"
                                "Beta.size: 100000\n"
                                "Zeta.count: 12\n"
                                "alpha.flag: 1\n";

TEST_F(Preferences, EveryKeyIsWrittenInByteOrderAndReadBack) {
    Resources_write(file);
    EXPECT_EQ(readFile(file.path), defaultFile);

    // Each registered variable gets a value other than its default, so that a key that is not read
    // back shows up below.
    count = 1, flag = false, size = 2, Size = 3, rate = 4.0, name = "5", shape = Shape::square;
    Resources_read(file);
    EXPECT_EQ(count, 12);
    // Still the value from setDefaults, since the refused registration never ties this variable to
    // the file.
    EXPECT_EQ(duplicate, 99);
    EXPECT_TRUE(flag);
    EXPECT_EQ(size, 100000);
    EXPECT_EQ(Size, -5);
    EXPECT_EQ(rate, 0.1);
    EXPECT_EQ(name, "  with blanks");
    EXPECT_EQ(shape, Shape::triangle);

    for (double value : {1.0 / 3.0, -1e-300, NUMundefined}) {
        rate = value;
        Resources_write(file);
        rate = 0.0;
        Resources_read(file);
        // An exact comparison: the text must carry enough digits for 1/3 to come back as the same
        // double, and the undefined value must survive as well.
        EXPECT_EQ(rate, value);
    }
    EXPECT_NE(readFile(file.path).find("\nBeta.rate: --undefined--\n"), std::string::npos);
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(Preferences, ALineWithoutAKeyCostsOnlyItself) {
    std::string longName(300, 'n');
    writeFile(file.path, "Zeta.count: 7\r\n"
                         "Unknown.key: 5\r\n"
                         "Beta.Size:    -9\r\n"
                         "Zeta.count: 8 and more\r\n"
                         "Beta.name: " +
                             longName +
                             "\r\n"
                             "Beta.shape: 1\n"
                             "alpha.flag: 0\r"
                             "Beta.rate:\r\n"  // no blank after the colon
                             "\n"
                             "Beta.size: 3\r\n");
    Resources_read(file);
    // The key occurs twice and the later line wins, 8 over 7; the number ends where " and more"
    // begins.
    EXPECT_EQ(count, 8);
    EXPECT_EQ(Size, -9);
    EXPECT_EQ(name, longName);
    EXPECT_EQ(shape, Shape::circle);
    EXPECT_FALSE(flag);
    // The line for this key has no blank after its colon, so it does not count and the default
    // stays.
    EXPECT_EQ(rate, 0.1);
    EXPECT_EQ(size, 3);

    writeFile(file.path, "Zeta.count: 99999999999\nBeta.Size: many\nBeta.shape: 99999999999\n");
    Resources_read(file);
    // 99999999999 does not fit in an int and is held at the largest one instead of wrapping
    // around.
    EXPECT_EQ(count, INT_MAX);
    EXPECT_EQ(static_cast<int>(shape), INT_MAX);  // as an int is read; the module refuses the code
    // Text that is no number reads as 0; the earlier -9 is not kept.
    EXPECT_EQ(Size, 0);
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(Preferences, AMissingFileLeavesTheDefaultsAndNoMessage) {
    Resources_read({folder / "absent"});
    // A folder given in place of a file is passed over just as quietly.
    Resources_read({folder.path()});
    EXPECT_EQ(count, 12);
    EXPECT_EQ(name, "  with blanks");
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(Preferences, AreWrittenForTheUserOnlyAndReadOnlyFromTheUsersOwnFile) {
    // With no mask the mode of the new file is entirely the writer's own choice, so 0600 cannot
    // come from the user's settings. The old mask is put back at once because it belongs to the
    // whole process.
    const mode_t savedMask = umask(0);
    Resources_write(file);
    umask(savedMask);
    struct stat status;
    ASSERT_EQ(stat(file.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // Another user who could write the file, or owns it, or planted a link to it, could set what the program does.
    writeFile(folder / "own.ini", "Zeta.count: 7\n");
    chmod((folder / "own.ini").c_str(), 0644);
    // The link leads to a file that is itself accepted at the end of this test, so its refusal can
    // only be due to the link.
    ASSERT_EQ(symlink("own.ini", (folder / "link.ini").c_str()), 0);
    writeFile(folder / "writable.ini", "Zeta.count: 7\n");
    chmod((folder / "writable.ini").c_str(), 0666);
    std::vector<std::string> refused{"link.ini", "writable.ini"};
    // Giving a file to another user takes root's rights, so this case is added only when the tests
    // run as root.
    if (geteuid() == 0) {
        writeFile(folder / "foreign.ini", "Zeta.count: 7\n");
        ASSERT_EQ(chown((folder / "foreign.ini").c_str(), 65534, 65534), 0);
        refused.push_back("foreign.ini");
    }
    for (const std::string &name : refused) {
        Resources_read({folder / name});
        EXPECT_EQ(count, 12) << name;
        EXPECT_FALSE(Melder_hasError()) << "shown, and the run goes on";
    }
    Resources_read({folder / "own.ini"});
    // The same contents are accepted here, which shows that the refusals above did not depend on
    // the text.
    EXPECT_EQ(count, 7);
}

TEST_F(Preferences, AFailedWriteLeavesTheOldFileAndIsNotReported) {
    Resources_write(file);
    (void)Melder_error("an earlier failure");
    // Makes the new text about a hundred times longer than the limit of 1000 below.
    name = std::string(100000, 'x');
    {
        DiskFullAfter limit(1000);
        Resources_write(file);
    }
    Resources_write({folder / "absent/Preferences.ini"});
    EXPECT_EQ(readFile(file.path), defaultFile);
    // No partly written or temporary file stays behind in the folder.
    EXPECT_EQ(folder.contents(), "Preferences.ini");
    // The failed writes neither add to the pending error nor clear it.
    EXPECT_EQ(Melder_getError(), "an earlier failure\n");
}

}  // namespace
