/*
 * Checks the opening, reading, positioning and above all the saving of files, in a temporary
 * folder that is looked at again after each step. The save tests make a write fail through a size
 * limit or a small full disk, then check that the old contents survived and that nothing was left
 * beside them. Where permissions matter, the save runs in a child process, which reports the step
 * that went wrong as a number. Links, pipes and the standard output have tests of their own,
 * because they must not be replaced by a new file.
 */
#include "sys/files/Streams.h"

#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Streams : testing::Test {
    TemporaryFolder folder;
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }

    mode_t permissions(const std::string &path) {
        struct stat status;
        EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
        // Drops the file type and keeps the permission bits, including set-user, set-group and
        // sticky.
        return status.st_mode & 07777;
    }
};

TEST_F(Streams, AFailedOpenSaysWhatAndGivesAHint) {
    ASSERT_TRUE(Melder_createDirectory({folder.path()}, "sub"));
    struct Case {
        std::string path;
        const char *mode;
        std::string message;
    };
    const std::string f = folder.path();
    // The verb follows the mode: "r" opens, "w" creates and "a" appends. The hint concerns the
    // last part of the path, so a path ending in a slash counts as an empty file name.
    const Case cases[] = {
        {f + "/absent", "r", "Cannot open file \"" + f + "/absent\".\n"},
        {f + "/absent ", "rb", "Cannot open file \"" + f + "/absent \".\nHint: file name ends in a space.\n"},
        {f + "/ absent", "r", "Cannot open file \"" + f + "/ absent\".\nHint: file name starts with a space.\n"},
        {"", "r", "Cannot open file \"\".\nHint: empty file name.\n"},
        {f + "/", "w", "Cannot create file \"" + f + "/\".\nHint: empty file name.\n"},
        {f + "/sub", "r", "Cannot open file \"" + f + "/sub\".\n"},  // a folder is no file
        {f + "/sub", "w", "Cannot create file \"" + f + "/sub\".\n"},
        {f + "/absent/a.txt", "a", "Cannot append to file \"" + f + "/absent/a.txt\".\n"},
        {f + "/x\\y", "r", "Cannot open file \"" + f + "/x\\y\".\n"},
    };
    for (const Case &c : cases) {
        Melder_clearError();
        EXPECT_FALSE(Melder_fopen({c.path}, c.mode)) << c.path;
        EXPECT_EQ(Melder_getError(), c.message);
    }
}

TEST_F(Streams, TheUsersOwnTextIsReadAndAPathThatCannotBeOpenedSaysSo) {
    const std::string f = folder.path();
    ASSERT_TRUE(MelderFile_writeText({f + "/own"}, "mine\r\n"));
    ASSERT_TRUE(Melder_createDirectory({f}, "sub"));
    ASSERT_EQ(symlink("own", (f + "/link").c_str()), 0);
    ASSERT_TRUE(MelderFile_writeText({f + "/shared"}, "theirs"));
    // The mode is set afterwards, because the umask could take away the write permission for
    // others when the file is created.
    ASSERT_EQ(chmod((f + "/shared").c_str(), 0666), 0);
    ASSERT_EQ(mkfifo((f + "/pipe").c_str(), 0600), 0);
    const std::string another = "\" is not used, because another user could have written it.\n";
    // There are three outcomes: the text, nothing without a message, or nothing with one. The last
    // two rows fail for reasons other than absence: "own" is a file and cannot be a folder in a
    // path, and 300 characters exceed the usual limit of 255 for a name.
    const struct {
        std::string path;
        std::optional<std::string> text;
        std::string error;
    } cases[] = {
        {f + "/own", "mine\n", ""},
        {f + "/absent", std::nullopt, ""},  // missing, as before the first save
        {f + "/sub", std::nullopt, ""},     // a folder holds no text either
        {f + "/link", std::nullopt, "File \"" + f + "/link" + another},
        {f + "/shared", std::nullopt, "File \"" + f + "/shared" + another},
        {f + "/pipe", std::nullopt, "File \"" + f + "/pipe" + another},  // and nobody waits for a writer
        // Not missing and not someone else's: the path itself cannot be opened.
        {f + "/own/prefs", std::nullopt, "Cannot open file \"" + f + "/own/prefs\".\n"},
        {f + "/" + std::string(300, 'x'), std::nullopt, "Cannot open file \"" + f + "/xxx"},  // the name is cut
    };
    for (const auto &c : cases) {
        Melder_clearError();
        EXPECT_EQ(MelderFile_readOwnText({c.path}), c.text) << c.path;
        const std::string error = Melder_getError();
        // Only the beginning is compared, since the long name is shortened in its message. An
        // empty expectation needs its own test, because every string starts with the empty one.
        EXPECT_TRUE(c.error.empty() ? error.empty() : error.starts_with(c.error)) << c.path << ": " << error;
    }
}

TEST_F(Streams, TheStandardOutputStaysOpen) {
    Stream stream = Melder_fopen({"<stdout>"}, "w");
    ASSERT_EQ(stream.get(), stdout);
    EXPECT_TRUE(Melder_fclose({"<stdout>"}, std::move(stream)));
    // fcntl gives -1 for a closed descriptor, so this shows that closing the stream left the
    // standard output open.
    EXPECT_NE(fcntl(fileno(stdout), F_GETFD), -1);
    EXPECT_NE(std::fputs("", stdout), EOF);
}

TEST_F(Streams, LinesEndInLineFeedCarriageReturnOrBoth) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not begin another, so "a\n" is one line, yet an empty file
    // still gives one empty line. "\r\n" counts as a single end, whereas "\n\n" encloses an empty
    // line. The row of 1000 characters checks that a long line is not split.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}}, {"", {""}},
        {"a\n", {"a"}},         {"a\rb\n\nc\r", {"a", "b", "", "c"}},
        {"\r\n\r\n", {"", ""}}, {std::string(1000, 'x') + "\ny", {std::string(1000, 'x'), "y"}},
    };
    for (const Case &c : cases) {
        writeFile(folder / "lines", c.bytes);
        Stream stream = Melder_fopen({folder / "lines"}, "r");
        ASSERT_TRUE(stream);
        std::vector<std::string> lines;
        while (std::optional<std::string> line = MelderFile_readLine(stream.get()))
            lines.push_back(*line);
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_F(Streams, PositionsAndTheBytesLeft) {
    MelderFile file{folder / "ten"};
    writeFile(file.path, "0123456789");
    Stream stream = Melder_fopen(file, "rb");
    ASSERT_TRUE(stream);
    EXPECT_EQ(Stream_bytesLeft(stream.get()), 10);
    ASSERT_TRUE(MelderFile_seek(file, stream.get(), 3, SEEK_SET));
    EXPECT_EQ(MelderFile_tell(file, stream.get()), 3);
    EXPECT_EQ(Stream_bytesLeft(stream.get()), 7);
    // Asking for the bytes left must not move the position: after the seek to 3, the next
    // character is still '3'.
    EXPECT_EQ(std::getc(stream.get()), '3');
    ASSERT_TRUE(MelderFile_seek(file, stream.get(), 0, SEEK_END));
    EXPECT_EQ(Stream_bytesLeft(stream.get()), 0);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The stream takes over the reading end, so only the writing end is closed by hand. A pipe has
    // no length or position, hence LONG_MAX for the bytes left and failures for seek and tell.
    Stream pipe(fdopen(ends[0], "r"));
    close(ends[1]);
    EXPECT_EQ(Stream_bytesLeft(pipe.get()), LONG_MAX);
    EXPECT_FALSE(MelderFile_seek({"pipe"}, pipe.get(), 3, SEEK_SET));
    EXPECT_EQ(MelderFile_tell({"pipe"}, pipe.get()), -1);
    EXPECT_EQ(Melder_getError(), "Cannot seek in file pipe.\nCannot tell in file pipe.\n");
}

TEST_F(Streams, TextIsWrittenAsItIsAndReadWithLineFeeds) {
    MelderFile file{folder / "text"};
    ASSERT_TRUE(MelderFile_writeText(file, "a\nb\n"));
    EXPECT_EQ(readFile(file.path), "a\nb\n");
    ASSERT_TRUE(MelderFile_appendText(file, "c"));
    EXPECT_EQ(readFile(file.path), "a\nb\nc");
    ASSERT_TRUE(MelderFile_appendText({folder / "new"}, "d"));
    EXPECT_EQ(readFile(folder / "new"), "d");

    // The count of 10 takes in the literal's own final zero, so the text holds two zero bytes.
    // Reading as text turns "\r\n" and "\r" into "\n", which makes 9 bytes of the 10 and keeps
    // both zeros.
    writeFile(file.path, std::string("a\r\nb\rc\n\0d", 10));
    EXPECT_EQ(MelderFile_readText(file), std::string("a\nb\nc\n\0d", 9));
    EXPECT_EQ(MelderFile_readBytes(file), std::string("a\r\nb\rc\n\0d", 10));

    EXPECT_FALSE(MelderFile_readText({folder / "absent"}));
    EXPECT_EQ(Melder_getError(), "Cannot open file \"" + folder / "absent" + "\".\n");
}

TEST_F(Streams, AFailedSaveLeavesTheOldFile) {
    MelderFile file{folder / "text"};
    writeFile(file.path, "old contents");
    {
        // The limit ends with this block, so the checks after it run without it.
        DiskFullAfter limit(1000);
        EXPECT_FALSE(MelderFile_writeText(file, std::string(100000, 'x')));
    }
    EXPECT_EQ(Melder_getError(), "Error closing file \"" + file.path + "\".\n");
    EXPECT_EQ(readFile(file.path), "old contents");
    EXPECT_EQ(folder.contents(), "text");  // no half-written file left beside it

    {
        OutputFile output(file);
        ASSERT_TRUE(output);
        output.write("new contents");
        // After the flush the new text has left the buffer, yet the old file is unchanged: the
        // text goes elsewhere until the save is completed. Here the object is destroyed without
        // that step.
        std::fflush(output.stream());
        EXPECT_EQ(readFile(file.path), "old contents");
    }  // abandoned
    EXPECT_EQ(readFile(file.path), "old contents");
    EXPECT_EQ(folder.contents(), "text");

    Melder_clearError();
    {
        DiskFullAfter limit(1000);
        // Appending works on the file itself, so the part that fits within 1000 bytes does reach
        // it and has to be removed again.
        EXPECT_FALSE(MelderFile_appendText(file, std::string(100000, 'x')));  // the write fails, not the close
    }
    EXPECT_EQ(Melder_getError(), "Error closing file \"" + file.path + "\".\n");
    EXPECT_EQ(readFile(file.path), "old contents");  // what did fit is cut off again
}

/// A folder that may not be written in, holding "work" with the old contents, which anyone may write.
void makeUnwritableFolderWithWritableFile(const std::string &folder, const std::string &contents) {
    // The order matters: the folder must be writable while "work" is made, and is closed only at
    // the end. The file's mode is set separately, as the umask may have reduced it.
    chmod(folder.c_str(), 0755);
    writeFile(folder + "/work", contents);
    chmod((folder + "/work").c_str(), 0666);
    // The folder can still be read and entered, but no file can be created or renamed in it, so a
    // new file cannot take the place of "work".
    chmod(folder.c_str(), 0555);
}

/// In the child: a failed save to a file that only can be replaced in place, then one that fits. 0 if the old contents
/// outlived the first and the second replaced them, else the step that went wrong.
int replaceInPlace(const MelderFile &file, const std::string &old, size_t tooMuch, bool sizeLimited) {
    bool saved;
    {
        // The limit exists only if asked for and ends with the block, so the second save is not
        // held back by it.
        std::optional<DiskFullAfter> limit;
        if (sizeLimited)
            limit.emplace(10000);
        saved = MelderFile_writeText(file, std::string(tooMuch, 'x'));
    }
    // The failure must be the one reported at closing; any other message means the save stopped
    // for a different reason.
    if (saved || Melder_getError().find("Error closing file") == std::string::npos)
        return 1;
    if (readFile(file.path) != old)
        return 2;
    Melder_clearError();
    if (!MelderFile_writeText(file, "new contents"))
        return 3;
    return readFile(file.path) == "new contents" ? 0 : 4;
}

TEST_F(Streams, AFileInAFolderThatMayNotBeWrittenIsReplacedInPlaceAndNeverTruncatedFirst) {
    // The old 5000 bytes are within the limit of 10000 and the new 100000 are not, so only the new
    // contents can fail.
    const std::string old(5000, 'o');
    makeUnwritableFolderWithWritableFile(folder.path(), old);
    struct stat before;
    ASSERT_EQ(stat((folder / "work").c_str(), &before), 0);
    // Beyond the limit on a file's size (as on a full disk), the new contents cannot even be gathered.
    EXPECT_EQ(inChildWherePermissionsBind([&] { return replaceInPlace({folder / "work"}, old, 100000, true); }), 0)
        << "1: the save did not fail, 2: the old contents are lost, 3: the save that fits failed, 4: it wrote wrong";
    // Without write permission on the folder, the file in it could not be deleted afterwards.
    chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(readFile(folder / "work"), "new contents");
    EXPECT_EQ(folder.contents(), "work");
    struct stat after;
    ASSERT_EQ(stat((folder / "work").c_str(), &after), 0);
    // The same inode shows that the file was written in place and not exchanged for a new one.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(Streams, AFullDiskFailsAnInPlaceSaveBeforeTheOldContentsAreTouched) {
    // A small disk of its own, seen only by the child; the new contents are gathered elsewhere, and fail to find room.
    const std::string disk = folder / "disk", old(20000, 'o');
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    chmod(folder.path().c_str(), 0755);
    const int outcome = inChildWherePermissionsBind(
        [&] { return replaceInPlace({disk + "/work"}, old, 60000, false); },
        [&] {
            // The child gets its own view of the mounts, made private all the way down, so that
            // the small disk does not appear in the rest of the system.
            if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
                return false;
            writeFile(disk + "/filler", std::string(30000, 'f'));
            makeUnwritableFolderWithWritableFile(disk, old);
            return true;
        });
    // A system that does not allow the mount makes the preparation return false, and the test is
    // then skipped, not failed.
    if (outcome == -2)
        GTEST_SKIP() << "no file system of our own can be mounted here";
    EXPECT_EQ(outcome, 0)
        << "1: the save did not fail, 2: the old contents are lost, 3: the save that fits failed, 4: it wrote wrong";
}

TEST_F(Streams, ASaveFollowsLinksAndKeepsPermissions) {
    writeFile(folder / "target", "old");
    chmod((folder / "target").c_str(), 0640);
    ASSERT_EQ(symlink("target", (folder / "link").c_str()), 0);
    ASSERT_EQ(symlink(folder.path().c_str(), (folder / "folderLink").c_str()), 0);
    // The path leads through two links, one to the folder and one to the file. The text must
    // arrive in "target", and both links must remain.
    ASSERT_TRUE(MelderFile_writeText({folder / "folderLink/link"}, "new"));
    EXPECT_EQ(readFile(folder / "target"), "new");
    EXPECT_EQ(permissions(folder / "target"), 0640u);
    struct stat status;
    // lstat looks at the link itself, where stat would follow it and report the target.
    ASSERT_EQ(lstat((folder / "link").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));

    ASSERT_EQ(symlink("absent", (folder / "dangling").c_str()), 0);
    // A new file gets 0666 without the bits of the umask: with 027 that leaves 0640. The mask
    // belongs to the whole process, so it is put back right after the save.
    mode_t savedMask = umask(027);
    ASSERT_TRUE(MelderFile_writeText({folder / "dangling"}, "created"));
    umask(savedMask);
    EXPECT_EQ(readFile(folder / "absent"), "created");
    EXPECT_EQ(permissions(folder / "absent"), 0640u);
    EXPECT_EQ(folder.contents(), "absent dangling folderLink link target");
}

TEST_F(Streams, WhatIsNoRegularFileIsWrittenDirectly) {
    std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader is opened first, because opening a pipe for writing waits for one. O_NONBLOCK
    // keeps this call itself from waiting for a writer.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(MelderFile_writeText({fifo}, "through the pipe"));
    // The zeros end the 16 received characters, so they can be compared as a string.
    char received[100] = {};
    EXPECT_EQ(read(reader, received, sizeof received), 16);
    EXPECT_STREQ(received, "through the pipe");
    close(reader);
    struct stat status;
    // A save that replaced the pipe by a regular file would show here.
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

}  // namespace
