/*
 * Opens, reads, appends to and replaces files through C streams, leaving a message when something
 * fails. Reading a whole file runs from opening through a loop over blocks to closing, and
 * `Melder_fclose` turns an error flag left in the stream into a failure. A save runs through
 * `OutputFile`: its constructor chooses between writing straight to the target, writing a new file
 * beside it, and gathering the bytes elsewhere for replacement in place. The caller then writes,
 * and `commit` completes the chosen route; without `commit`, the destructor clears up.
 */
#include "sys/files/Streams.h"

#include "sys/melder/Error.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool isStandardOutput(const MelderFile &file, const char *mode) {
    return file.path == "<stdout>" && std::strchr(mode, 'w');
}

// Leaves the general message first and then at most one hint. The `Failure` that comes back turns
// into the empty result of whichever function returns it: a null `Stream`, false or nothing.
Failure openFailure(const MelderFile &file, const char *mode) {
    const char *verb = mode[0] == 'r' ? "open" : mode[0] == 'a' ? "append to" : "create";
    (void)Melder_error("Cannot {} file \"{:.200}\".", verb, MelderFile_messageName(file));
    std::string name = MelderFile_name(file);
    if (name.empty())
        return Melder_error("Hint: empty file name.");
    if (name.front() == ' ')
        return Melder_error("Hint: file name starts with a space.");
    if (name.back() == ' ')
        return Melder_error("Hint: file name ends in a space.");
    return {};
}

Failure closeFailure(const MelderFile &file) {
    return Melder_error("Error closing file \"{:.200}\".", MelderFile_messageName(file));
}

/// The file that the path names after all its links, or the last link if that points nowhere.
std::string followLinks(std::string path) {
    // The limit ends the walk when links point at each other in a circle.
    for (int depth = 0; depth < 40; depth++) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            break;
        std::string target(PATH_MAX, '\0');
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        // `readlink` neither ends the text with a zero nor tells that it was cut, so a completely
        // filled buffer is treated as a target that did not fit.
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            break;
        target.resize(static_cast<size_t>(length));
        // A relative target counts from the folder of the link, not from the current directory: a
        // link "/a/b" to "c" leads to "/a/c".
        if (target.starts_with('/'))
            path = target;
        else
            path = MelderDir_getFile(MelderFile_getParentDir({path}), target).path;
    }
    return path;
}

mode_t creationMask() {
    // The system hands out the mask only in exchange for a new one, so it is set to 0 and put back
    // at once.
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

/// A file without a name in the folder for temporary files, which is gone as soon as it is closed; -1 if none can be
/// made.
int anonymousFile() {
    const char *folder = std::getenv("TMPDIR");
    std::string path = folder && folder[0] == '/' ? folder : "/tmp";
    int descriptor = open(path.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0)
        return descriptor;
    path += "/lirbo-XXXXXX";  // a file system without unnamed files
    // `mkostemp` fills in the X's within `path` itself, so `path` then names the file to unlink.
    // The nameless file lives on until its descriptor is closed.
    descriptor = mkostemp(path.data(), O_CLOEXEC);
    if (descriptor >= 0)
        unlink(path.c_str());
    return descriptor;
}

/// Writes all bytes at the position; false with `errno` set if the writing stops.
bool writeAllAt(int descriptor, const char *bytes, size_t size, off_t position) {
    while (size > 0) {
        const ssize_t written = pwrite(descriptor, bytes, size, position);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes does not set `errno`, so a reason is supplied for the caller.
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes += written, size -= static_cast<size_t>(written), position += written;
    }
    return true;
}

/// Whether a file's group is the user's own, with no other members: then its members are only the user.
bool isOwnGroup(gid_t id) {
    if (id != getegid())
        return false;
    const passwd *user = getpwuid(geteuid());
    const group *entry = getgrgid(id);
    if (!user || !entry)
        return false;
    // The list ends with a null pointer. An empty list passes, and so does one that names just
    // this user.
    for (char **member = entry->gr_mem; *member; ++member)
        if (std::strcmp(*member, user->pw_name) != 0)
            return false;
    return true;
}

}  // namespace

// The standard output belongs to the whole program, so a `Stream` that holds it may be dropped
// without ending later output.
void StreamCloser::operator()(FILE *stream) const {
    if (stream == stdout)
        std::fflush(stream);
    else
        std::fclose(stream);
}

Stream Melder_fopen(const MelderFile &file, const char *mode) {
    if (isStandardOutput(file, mode))
        return Stream(stdout);
    // Not inherited by the commands that scripts run.
    std::string closingMode = std::string(mode) + "e";
    Stream stream(file.path.empty() ? nullptr : std::fopen(file.path.c_str(), closingMode.c_str()));
    struct stat status;
    // The C library can open a folder for reading and fails only at the first read; looking here
    // gives the failure at opening.
    if (stream && fstat(fileno(stream.get()), &status) == 0 && S_ISDIR(status.st_mode))
        stream.reset();
    if (!stream)
        return openFailure(file, mode);
    return stream;
}

bool Melder_fclose(const MelderFile &file, Stream stream) {
    // Released first, so that `StreamCloser` does not close the stream a second time.
    FILE *raw = stream.release();
    if (!raw)
        return true;
    // Has to be read before `fclose`, which ends the stream's life and need not repeat an earlier
    // write error.
    bool failed = std::ferror(raw) != 0;
    if (raw == stdout) {
        failed |= std::fflush(raw) != 0;
        // The standard output stays open, so its error flag is cleared; otherwise the next use
        // would fail for this one's error.
        std::clearerr(raw);
    } else {
        // With `|=` the stream is closed even if it has already failed.
        failed |= std::fclose(raw) != 0;
    }
    if (failed)
        return closeFailure(file);
    return true;
}

long Stream_bytesLeft(FILE *stream) {
    struct stat status;
    if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode))
        return LONG_MAX;
    off_t position = ftello(stream);
    if (position < 0)
        return LONG_MAX;
    // A position beyond the end, which a seek can produce, counts as zero bytes left rather than a
    // negative number.
    return position < status.st_size ? static_cast<long>(status.st_size - position) : 0;
}

std::optional<std::string> MelderFile_readLine(FILE *stream) {
    // The end-of-file flag is set only by a read that meets the end. An empty file therefore
    // passes this test once and gives one empty line, whereas after "a" with a final LF the
    // look-ahead has already set the flag, and the next call gives nothing.
    if (std::feof(stream) || std::ferror(stream))
        return std::nullopt;
    std::string line;
    for (;;) {
        int c = getc_unlocked(stream);
        if (c == EOF)
            return line;
        if (c == '\n' || c == '\r') {
            int next = getc_unlocked(stream);
            // For CR LF the LF belongs to the same line end, so the character after it is the one
            // to look at. After LF or a lone CR, `next` already starts the following line and is
            // pushed back.
            if (c == '\r' && next == '\n')
                next = getc_unlocked(stream);
            // Looking ahead, so that the end of the file shows as soon as its last line has been read.
            if (next != EOF)
                std::ungetc(next, stream);
            return line;
        }
        line += static_cast<char>(c);
    }
}

bool MelderFile_seek(const MelderFile &file, FILE *stream, long offset, int whence) {
    if (fseeko(stream, offset, whence) != 0)
        return Melder_error("Cannot seek in file {}.", MelderFile_messageName(file));
    return true;
}

long MelderFile_tell(const MelderFile &file, FILE *stream) {
    off_t position = ftello(stream);
    if (position < 0) {
        (void)Melder_error("Cannot tell in file {}.", MelderFile_messageName(file));
        return -1;
    }
    return static_cast<long>(position);
}

// The route is recorded in the members, and `commit` and the destructor go by them:
// `inPlaceTarget_` at 0 or above means replacement in place, a filled `temporaryPath_` means a new
// file beside the target, and neither means direct writing. A null `stream_` means that opening
// failed, so each failing branch also resets the other two.
OutputFile::OutputFile(MelderFile file, Access access) : file_(std::move(file)) {
    if (isStandardOutput(file_, "w")) {
        stream_ = Melder_fopen(file_, "wb");
        return;
    }
    targetPath_ = followLinks(file_.path);
    struct stat target;
    // `target` is filled only if `exists` is true, so later uses of it depend on that flag.
    bool exists = !targetPath_.empty() && stat(targetPath_.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        stream_ = Melder_fopen(file_, "wb");  // a pipe or a device; a folder is refused there
        return;
    }
    MelderFile targetFile{targetPath_};
    std::string name = MelderFile_name(targetFile).substr(0, 200);  // room for the suffix within a name's 255 bytes
    // The new file has to lie in the target's own folder, because `rename` cannot move a file to
    // another file system.
    temporaryPath_ = MelderDir_getFile(MelderFile_getParentDir(targetFile), "." + name + ".XXXXXX").path;
    int descriptor = name.empty() ? -1 : mkostemp(temporaryPath_.data(), O_CLOEXEC);
    if (descriptor < 0) {
        // Kept at once, since later calls may change `errno`.
        int reason = errno;
        temporaryPath_.clear();
        // In a folder that we may not write in, the file itself may still be writable; then it is replaced in place,
        // but not truncated before its new contents are all there.
        if (exists && !name.empty() && (reason == EACCES || reason == EPERM))
            inPlaceTarget_ = open(targetPath_.c_str(), O_WRONLY | O_CLOEXEC);
        int gathered = inPlaceTarget_ < 0 ? -1 : anonymousFile();
        if (gathered >= 0) {
            // Opened for reading too, because `commitInPlace` reads the bytes back. Once `fdopen`
            // succeeds, the stream owns the descriptor, so it is closed by hand only on failure.
            stream_ = Stream(fdopen(gathered, "w+b"));
            if (!stream_)
                close(gathered);
        }
        if (!stream_) {
            if (inPlaceTarget_ >= 0)
                close(inPlaceTarget_);
            inPlaceTarget_ = -1;
            (void)openFailure(file_, "w");
        } else if (access == Access::userOnly) {
            [[maybe_unused]] int result = fchmod(inPlaceTarget_, 0600);  // only the owner can; then it stays
        }
        return;
    }
    if (access == Access::userOnly) {
        fchmod(descriptor, 0600);
    } else {
        if (exists) {
            // The owner is changed before the mode, because changing the owner can clear the
            // set-user-ID and set-group-ID bits that the `fchmod` below restores.
            [[maybe_unused]] int result = fchown(descriptor, target.st_uid, target.st_gid);
        }
        // `mkostemp` creates with mode 0600, so the usual permissions of a new file must be worked
        // out here: with a mask of 022, 0666 becomes 0644.
        fchmod(descriptor, exists ? target.st_mode & 07777 : 0666 & ~creationMask());
    }
    stream_ = Stream(fdopen(descriptor, "wb"));
    if (!stream_) {
        close(descriptor);
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
        (void)openFailure(file_, "w");
    }
}

// After a successful `commit` nothing is left to do here. After an abandoned or failed save this
// removes the new file, whose path is still filled in.
OutputFile::~OutputFile() {
    stream_.reset();
    if (!temporaryPath_.empty())
        unlink(temporaryPath_.c_str());
    if (inPlaceTarget_ >= 0)
        close(inPlaceTarget_);
}

// The result of `fwrite` can be passed over because the stream keeps its error flag, which
// `commit` reads.
void OutputFile::write(std::string_view bytes) {
    if (stream_)
        std::fwrite(bytes.data(), 1, bytes.size(), stream_.get());
}

bool OutputFile::commit() {
    if (!stream_)
        return false;  // the failure to open has been reported
    if (inPlaceTarget_ >= 0)
        return commitInPlace();
    if (temporaryPath_.empty())
        return Melder_fclose(file_, std::move(stream_));
    // Closed by hand instead of by `Melder_fclose`, because `fsync` must come after the flush and
    // before the close. The bytes are thus handed to the disk before the new file takes the old
    // one's name.
    FILE *raw = stream_.release();
    bool failed = std::fflush(raw) != 0 || std::ferror(raw) != 0 || fsync(fileno(raw)) != 0;
    failed |= std::fclose(raw) != 0;
    if (failed)
        return closeFailure(file_);
    // `rename` swaps the name in one step, so another program opening the path finds either the
    // old file or the complete new one. If it fails, `temporaryPath_` stays filled and the
    // destructor removes the new file.
    if (std::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        return openFailure(file_, "w");
    temporaryPath_.clear();
    return true;
}

// Takes the stream and the descriptor out of the object first, so that both are closed on each way
// out of here and the destructor finds nothing to close.
bool OutputFile::commitInPlace() {
    Stream gathered = std::move(stream_);
    const int target = std::exchange(inPlaceTarget_, -1);
    AtScopeExit closeTarget([target] { close(target); });
    FILE *from = gathered.get();
    // Flushed before `fstat`, because bytes still in the buffer would be missing from `st_size`,
    // which becomes the length to copy.
    const bool complete = std::fflush(from) == 0 && std::ferror(from) == 0;
    struct stat old, gatheredStatus;
    if (!complete || fstat(target, &old) != 0 || fstat(fileno(from), &gatheredStatus) != 0)
        return closeFailure(file_);
    const off_t length = gatheredStatus.st_size;
    // The room first: a disk that cannot hold the new contents leaves the old ones as they were.
    if (length > 0) {
        // Returns the error number itself instead of setting `errno`, and refuses a length of 0,
        // hence the test above. It can make the target longer: with 100 old bytes and 300 new
        // ones, a failure may leave extra length, which the `ftruncate` below cuts back to 100.
        const int reason = posix_fallocate(target, 0, length);
        if (reason != 0) {
            [[maybe_unused]] int result = ftruncate(target, old.st_size);  // what was reserved before it failed
            (void)closeFailure(file_);
            return Melder_error("Hint: {}. The old file is as it was.", std::strerror(reason));
        }
    }
    char buffer[65536];
    off_t position = 0;
    bool written = std::fseek(from, 0, SEEK_SET) == 0;
    while (written && position < length) {
        const size_t count = std::fread(buffer, 1, sizeof buffer, from);
        if (count == 0)
            break;
        written = writeAllAt(target, buffer, count, position);
        position += static_cast<off_t>(count);
    }
    // Reading may also stop early without a write error, so the copied length is compared as well.
    written = written && position == length && std::ferror(from) == 0;
    // Cuts off the rest of a longer old file: if 100 bytes replace 300, the last 200 would
    // otherwise remain.
    if (!written || ftruncate(target, length) != 0 || fsync(target) != 0)
        return closeFailure(file_);
    return true;
}

std::optional<std::string> MelderFile_readBytes(const MelderFile &file) {
    Stream stream = Melder_fopen(file, "rb");
    if (!stream)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t count;
    // Reads until nothing comes instead of asking for the size beforehand, so this also works for
    // a pipe.
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0)
        bytes.append(buffer, count);
    // Kept in a variable because the stream is gone once `Melder_fclose` has taken it.
    bool failed = std::ferror(stream.get()) != 0;
    if (!Melder_fclose(file, std::move(stream)) || failed)
        return Melder_error("Error reading file \"{}\".", MelderFile_messageName(file));
    return bytes;
}

std::optional<std::string> MelderFile_readText(const MelderFile &file) {
    std::optional<std::string> text = MelderFile_readBytes(file);
    if (text)
        Melder_convertLineEnds(*text);
    return text;
}

bool MelderFile_writeText(const MelderFile &file, std::string_view text, OutputFile::Access access) {
    OutputFile output(file, access);
    if (!output)
        return false;
    output.write(text);
    return output.commit();
}

bool MelderFile_appendText(const MelderFile &file, std::string_view text) {
    Stream stream = Melder_fopen(file, "ab");
    if (!stream)
        return false;
    struct stat before;
    // Only a regular file has an earlier length to go back to; the length is taken before the
    // first byte is written.
    const bool regular = fstat(fileno(stream.get()), &before) == 0 && S_ISREG(before.st_mode);
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stream.get()) == text.size() && std::fflush(stream.get()) == 0;
    // A part of the text at the end would read as if it were all of it.
    if (!written && regular) {
        [[maybe_unused]] int result = ftruncate(fileno(stream.get()), before.st_size);
    }
    // A failed write has left the error flag set, so this reports the failure even when the cut
    // succeeded.
    return Melder_fclose(file, std::move(stream));
}

// Opens first and then judges the open descriptor, so that the file whose owner and permissions
// are checked is the one that is read, even if the path comes to name something else in between.
std::optional<std::string> MelderFile_readOwnText(const MelderFile &file) {
    if (MelderFile_isNull(file))
        return std::nullopt;
    // Not through a link, and a pipe planted there does not keep us waiting.
    const int descriptor = open(file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0 && errno == ENOENT)
        return std::nullopt;
    if (descriptor < 0 && errno != ELOOP)
        return openFailure(file, "r");  // a link fails with ELOOP, and is refused below
    struct stat status;
    if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(descriptor);
        return std::nullopt;  // holds no text, as a missing file
    }
    // For a regular file of this user, mode 0644 is accepted, 0664 depends on `isOwnGroup`, and
    // 0666 is refused whatever the group. A link has no descriptor here and so ends in the refusal
    // too.
    const bool own = descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                     status.st_uid == geteuid() && (status.st_mode & S_IWOTH) == 0 &&
                     ((status.st_mode & S_IWGRP) == 0 || isOwnGroup(status.st_gid));
    if (!own) {
        if (descriptor >= 0)
            close(descriptor);
        return Melder_error("File \"{:.200}\" is not used, because another user could have written it.",
                            MelderFile_messageName(file));
    }
    // From here the stream owns the descriptor; only if `fdopen` fails must it still be closed by
    // hand.
    Stream stream(fdopen(descriptor, "rb"));
    if (!stream) {
        close(descriptor);
        return openFailure(file, "r");
    }
    std::string text;
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0)
        text.append(buffer, count);
    const bool failed = std::ferror(stream.get()) != 0;
    if (!Melder_fclose(file, std::move(stream)) || failed)
        return Melder_error("Error reading file \"{}\".", MelderFile_messageName(file));
    Melder_convertLineEnds(text);
    return text;
}
