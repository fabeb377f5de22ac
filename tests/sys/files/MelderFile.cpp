/*
 * Checks how paths are split, joined and completed, and how the functions behave that touch
 * folders and files. The purely textual cases need no files, while the others work inside a
 * temporary folder. Several tests change state of the whole process, namely the current directory
 * and HOME, and put it back before they end.
 */
#include "sys/files/MelderFile.h"

#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Errors are cleared on both sides, so that a check for no error sees only this test's messages
// and leaves none to the next test.
struct Files : testing::Test {
    TemporaryFolder folder;
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

TEST(MelderFile, NamesAndFoldersAreSplitAndJoinedAtSlashes) {
    struct Case {
        const char *path, *name, *parent;
    };
    // A file in the root keeps the slash as its parent, and a path without a slash has an empty
    // parent. After a final slash the name is empty: "/x/" splits into "/x" and "".
    for (const Case &c : {Case{"/x/y/a.wav", "a.wav", "/x/y"}, Case{"/a.wav", "a.wav", "/"},
                          Case{"sub/a.wav", "a.wav", "sub"}, Case{"a.wav", "a.wav", ""}, Case{"/x/", "", "/x"}}) {
        EXPECT_EQ(MelderFile_name({c.path}), c.name) << c.path;
        EXPECT_EQ(MelderFile_getParentDir({c.path}).path, c.parent) << c.path;
    }
    struct Join {
        const char *dir, *name, *path;
    };
    // Exactly one slash is put between the parts, whether or not the folder ends in one, and none
    // after an empty folder.
    for (const Join &c : {Join{"/", "Preferences.ini", "/Preferences.ini"},
                          Join{"/home/x", "Preferences.ini", "/home/x/Preferences.ini"},
                          Join{"/home/x/", "Preferences.ini", "/home/x/Preferences.ini"}, Join{"", "a.wav", "a.wav"}}) {
        EXPECT_EQ(MelderDir_getFile({c.dir}, c.name).path, c.path);
        EXPECT_EQ(MelderDir_getSubdir({c.dir}, c.name).path, c.path);
    }
}

TEST_F(Files, TypedPathsAreTakenInsideTheCurrentDirectoryUnlessAbsolute) {
    MelderDir current;
    {
        ScopedDefaultDir inFolder({folder.path()});
        current = Melder_getDefaultDir();
        // Only the last names are compared, so the two paths may differ further up. The expected
        // paths below are therefore built from current, not from folder.path().
        EXPECT_EQ(MelderFile_name({current.path}), MelderFile_name({folder.path()}));
        struct Case {
            const char *typed;
            std::string full;
        };
        // Nothing is simplified: ".." stays in the path. A drive letter makes no absolute path
        // here, so "C:\x" is an ordinary name, while "<stdout>" and a web address pass unchanged.
        for (const Case &c :
             {Case{"a.wav", current.path + "/a.wav"}, Case{"sub/a.wav", current.path + "/sub/a.wav"},
              Case{"../a.wav", current.path + "/../a.wav"}, Case{"C:\\x", current.path + "/C:\\x"},
              Case{"/abs/path", "/abs/path"}, Case{"<stdout>", "<stdout>"}, Case{"http://x/y", "http://x/y"}}) {
            EXPECT_EQ(Melder_relativePathToFile(c.typed).path, c.full) << c.typed;
        }
        EXPECT_EQ(MelderDir_relativePathToFile({"/data"}, "sub/a.wav").path, "/data/sub/a.wav");
        // A relative folder is itself taken inside the current directory first.
        EXPECT_EQ(MelderDir_relativePathToFile({"rel"}, "a.wav").path, current.path + "/rel/a.wav");
        EXPECT_EQ(MelderDir_relativePathToFile({"/data"}, "/abs/a.wav").path, "/abs/a.wav");
        EXPECT_EQ(Melder_getDefaultDir(), current);  // no detour through another directory

        // This is destroyed before inFolder, so the changes of directory are undone in reverse
        // order.
        ScopedDefaultDir inRoot({"/"});
        EXPECT_EQ(Melder_relativePathToFile("a.wav").path, "/a.wav");
    }
    EXPECT_NE(Melder_getDefaultDir(), current);
}

TEST_F(Files, TheDefaultDirectoryChangesOnlyToAFolderThatCanBeEntered) {
    ScopedDefaultDir inFolder({folder.path()});
    MelderDir current = Melder_getDefaultDir();
    Melder_setDefaultDir({folder / "absent"});
    EXPECT_EQ(Melder_getDefaultDir(), current);
    ASSERT_TRUE(Melder_createDirectory(current, "sub"));
    // The file need not exist, since only its folder is entered.
    MelderFile_setDefaultDir({current.path + "/sub/a.wav"});
    EXPECT_EQ(Melder_getDefaultDir().path, current.path + "/sub");
    MelderFile_setDefaultDir({"a.wav"});  // in no folder
    EXPECT_EQ(Melder_getDefaultDir().path, current.path + "/sub");

    Melder_rememberShellDirectory();
    // The remembered directory has to stay "sub" although the current one changes after the call.
    Melder_setDefaultDir(current);
    EXPECT_EQ(Melder_getShellDirectory().path, current.path + "/sub");
}

TEST(MelderFile, HomeIsTheValueOfHome) {
    // An optional keeps an unset HOME apart from an empty one. The value is copied because setenv
    // may invalidate the pointer from getenv.
    std::optional<std::string> saved;
    if (const char *home = std::getenv("HOME"))
        saved = home;
    setenv("HOME", "/some/home", 1);
    EXPECT_EQ(Melder_getHomeDir().path, "/some/home");
    EXPECT_EQ(Melder_getPrefDir().path, "/some/home");
    unsetenv("HOME");
    EXPECT_TRUE(MelderDir_isNull(Melder_getHomeDir()));
    EXPECT_FALSE(MelderDir_isNull(Melder_getPrefDir()));  // the account's own
    if (saved)
        setenv("HOME", saved->c_str(), 1);
}

TEST_F(Files, AFolderThatExistsCountsAsCreated) {
    ASSERT_TRUE(Melder_createDirectory({folder.path()}, "prefs"));
    struct stat status;
    ASSERT_EQ(stat((folder / "prefs").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // A second call succeeds silently, but a plain file of that name, below, is a failure.
    EXPECT_TRUE(Melder_createDirectory({folder.path()}, "prefs"));
    EXPECT_FALSE(Melder_hasError());

    writeFile(folder / "plain", "x");
    EXPECT_FALSE(Melder_createDirectory({folder.path()}, "plain"));
    EXPECT_EQ(Melder_getError(), "Cannot create directory \"" + folder / "plain" + "\".\n");
    Melder_clearError();
    // Only the last folder of a path is created; a missing parent is an error.
    EXPECT_FALSE(Melder_createDirectory({folder / "absent"}, "prefs"));
    EXPECT_TRUE(Melder_hasError());
}

TEST(MelderFile, BackslashesAreEscapedForMessages) {
    // In a message "\bs" stands for a backslash, so a path with "\x" or "\a" is not taken for a
    // code when the message is shown.
    EXPECT_EQ(Melder_escapeBackslashes("C:\\x\\a.wav"), "C:\\bsx\\bsa.wav");
    EXPECT_EQ(MelderFile_messageName({"/a\\b"}), "/a\\bsb");
    EXPECT_EQ(Melder_escapeBackslashes("no backslash"), "no backslash");
}

TEST_F(Files, OnlyReadableFilesExistAndOnlyFilesAreDeleted) {
    writeFile(folder / "a.wav", "x");
    EXPECT_TRUE(MelderFile_exists({folder / "a.wav"}));
    EXPECT_FALSE(MelderFile_exists({folder / "absent"}));
    EXPECT_FALSE(MelderFile_exists({folder.path()}));
    EXPECT_FALSE(MelderFile_exists({}));
    EXPECT_FALSE(Melder_hasError());

    ASSERT_TRUE(Melder_createDirectory({folder.path()}, "empty"));
    MelderFile_delete({folder / "a.wav"});
    // A folder, a missing file and an empty path are all passed over without an error, so only
    // "empty" remains in the listing.
    MelderFile_delete({folder / "empty"});
    MelderFile_delete({folder / "absent"});
    MelderFile_delete({});
    EXPECT_EQ(folder.contents(), "empty");
    EXPECT_FALSE(Melder_hasError());
}

}  // namespace
