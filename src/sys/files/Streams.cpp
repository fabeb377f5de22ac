#include "sys/files/Streams.h"

#include "sys/melder/Error.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isStandardOutput(const MelderFile &file, const char *mode) {
    return file.path == "<stdout>" && std::strchr(mode, 'w');
}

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
    for (int depth = 0; depth < 40; depth++) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            break;
        std::string target(PATH_MAX, '\0');
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            break;
        target.resize(static_cast<size_t>(length));
        if (target.starts_with('/'))
            path = target;
        else
            path = MelderDir_getFile(MelderFile_getParentDir({path}), target).path;
    }
    return path;
}

mode_t creationMask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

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
    if (stream && fstat(fileno(stream.get()), &status) == 0 && S_ISDIR(status.st_mode))
        stream.reset();
    if (!stream)
        return openFailure(file, mode);
    return stream;
}

bool Melder_fclose(const MelderFile &file, Stream stream) {
    FILE *raw = stream.release();
    if (!raw)
        return true;
    bool failed = std::ferror(raw) != 0;
    if (raw == stdout) {
        failed |= std::fflush(raw) != 0;
        std::clearerr(raw);
    } else {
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
    return position < status.st_size ? static_cast<long>(status.st_size - position) : 0;
}

std::optional<std::string> MelderFile_readLine(FILE *stream) {
    if (std::feof(stream) || std::ferror(stream))
        return std::nullopt;
    std::string line;
    for (;;) {
        int c = getc_unlocked(stream);
        if (c == EOF)
            return line;
        if (c == '\n' || c == '\r') {
            int next = getc_unlocked(stream);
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

OutputFile::OutputFile(MelderFile file) : file_(std::move(file)) {
    if (isStandardOutput(file_, "w")) {
        stream_ = Melder_fopen(file_, "wb");
        return;
    }
    targetPath_ = followLinks(file_.path);
    struct stat target;
    bool exists = !targetPath_.empty() && stat(targetPath_.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        stream_ = Melder_fopen(file_, "wb");  // a pipe or a device; a folder is refused there
        return;
    }
    MelderFile targetFile{targetPath_};
    std::string name = MelderFile_name(targetFile).substr(0, 200);  // room for the suffix within a name's 255 bytes
    temporaryPath_ = MelderDir_getFile(MelderFile_getParentDir(targetFile), "." + name + ".XXXXXX").path;
    int descriptor = name.empty() ? -1 : mkostemp(temporaryPath_.data(), O_CLOEXEC);
    if (descriptor < 0) {
        int reason = errno;
        temporaryPath_.clear();
        // In a folder that we may not write in, the file itself may still be writable; then it is written directly.
        if (!name.empty() && (reason == EACCES || reason == EPERM))
            stream_ = Melder_fopen(file_, "wb");
        else
            (void)openFailure(file_, "w");
        return;
    }
    if (exists) {
        [[maybe_unused]] int result = fchown(descriptor, target.st_uid, target.st_gid);
    }
    fchmod(descriptor, exists ? target.st_mode & 07777 : 0666 & ~creationMask());
    stream_ = Stream(fdopen(descriptor, "wb"));
    if (!stream_) {
        close(descriptor);
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
        (void)openFailure(file_, "w");
    }
}

OutputFile::~OutputFile() {
    stream_.reset();
    if (!temporaryPath_.empty())
        unlink(temporaryPath_.c_str());
}

void OutputFile::write(std::string_view bytes) {
    if (stream_)
        std::fwrite(bytes.data(), 1, bytes.size(), stream_.get());
}

bool OutputFile::commit() {
    if (!stream_)
        return false;  // the failure to open has been reported
    if (temporaryPath_.empty())
        return Melder_fclose(file_, std::move(stream_));
    FILE *raw = stream_.release();
    bool failed = std::fflush(raw) != 0 || std::ferror(raw) != 0 || fsync(fileno(raw)) != 0;
    failed |= std::fclose(raw) != 0;
    if (failed)
        return closeFailure(file_);
    if (std::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        return openFailure(file_, "w");
    temporaryPath_.clear();
    return true;
}

std::optional<std::string> MelderFile_readBytes(const MelderFile &file) {
    Stream stream = Melder_fopen(file, "rb");
    if (!stream)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0)
        bytes.append(buffer, count);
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

bool MelderFile_writeText(const MelderFile &file, std::string_view text) {
    OutputFile output(file);
    if (!output)
        return false;
    output.write(text);
    return output.commit();
}

bool MelderFile_appendText(const MelderFile &file, std::string_view text) {
    Stream stream = Melder_fopen(file, "ab");
    if (!stream)
        return false;
    std::fwrite(text.data(), 1, text.size(), stream.get());
    return Melder_fclose(file, std::move(stream));
}
