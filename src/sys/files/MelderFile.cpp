/*
 * Joins, splits and resolves path strings, and asks the system about the folders and files that
 * they name. Joining and splitting work on the text alone, whereas resolving a relative path also
 * reads the current directory, which belongs to the whole process, so the answer changes after
 * `Melder_setDefaultDir`. The shell directory is the one value kept between calls: it is null
 * until `Melder_rememberShellDirectory` runs, and then holds whatever directory is current at that
 * moment.
 */
#include "sys/files/MelderFile.h"

#include "sys/melder/Error.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

MelderDir theShellDirectory;

bool isTakenAsItIs(std::string_view path) {
    return path.starts_with('/') || path == "<stdout>" || path.find("://") != std::string_view::npos;
}

// Without a folder no slash is put in front, because that would move the name into the root. A
// slash already there is not doubled: "/" and "a" give "/a".
std::string joined(const std::string &folder, std::string_view name) {
    if (folder.empty())
        return std::string(name);
    std::string path = folder;
    if (!path.ends_with('/'))
        path += '/';
    path += name;
    return path;
}

}  // namespace

std::string MelderFile_name(const MelderFile &file) {
    size_t slash = file.path.rfind('/');
    return slash == std::string::npos ? file.path : file.path.substr(slash + 1);
}

MelderDir MelderFile_getParentDir(const MelderFile &file) {
    size_t slash = file.path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // For "/a" the slash is at 0, and cutting there would leave the empty path, which means no
    // folder; so one character is kept. For "/a/b" the slash is at 2 and the result is "/a".
    return {file.path.substr(0, slash == 0 ? 1 : slash)};
}

MelderFile MelderDir_getFile(const MelderDir &dir, std::string_view name) {
    return {joined(dir.path, name)};
}

MelderDir MelderDir_getSubdir(const MelderDir &dir, std::string_view name) {
    return {joined(dir.path, name)};
}

MelderFile Melder_relativePathToFile(std::string_view path) {
    if (isTakenAsItIs(path))
        return {std::string(path)};
    return MelderDir_getFile(Melder_getDefaultDir(), path);
}

MelderFile MelderDir_relativePathToFile(const MelderDir &dir, std::string_view path) {
    if (isTakenAsItIs(path))
        return {std::string(path)};
    // A folder that is itself relative lies in the current directory.
    return MelderDir_getFile({Melder_relativePathToFile(dir.path).path}, path);
}

MelderDir Melder_getDefaultDir() {
    std::vector<char> buffer(256);
    while (!getcwd(buffer.data(), buffer.size())) {
        // ERANGE means only that the path did not fit, so the buffer doubles (256, 512, 1024) and
        // the question is repeated.
        if (errno != ERANGE)
            return {};  // the current directory has been removed
        buffer.resize(buffer.size() * 2);
    }
    return {buffer.data()};
}

void Melder_setDefaultDir(const MelderDir &dir) {
    [[maybe_unused]] int result = chdir(dir.path.c_str());
}

void MelderFile_setDefaultDir(const MelderFile &file) {
    // A bare name has no parent, and then the current directory stays as it is.
    MelderDir parent = MelderFile_getParentDir(file);
    if (!MelderDir_isNull(parent))
        Melder_setDefaultDir(parent);
}

void Melder_rememberShellDirectory() {
    theShellDirectory = Melder_getDefaultDir();
}

const MelderDir &Melder_getShellDirectory() {
    return theShellDirectory;
}

MelderDir Melder_getHomeDir() {
    const char *home = std::getenv("HOME");
    return {home ? home : ""};
}

MelderDir Melder_getPrefDir() {
    MelderDir home = Melder_getHomeDir();
    if (!MelderDir_isNull(home))
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // `sysconf` gives -1 if the system states no limit. The strings of `entry` lie in this buffer,
    // so `pw_dir` has to be copied into the result before the buffer goes.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry, *found = nullptr;
    // An account that is not in the database also gives 0, but leaves `found` null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return {found->pw_dir};
    return {};
}

namespace {
bool createDirectory(const MelderDir &parent, std::string_view name, mode_t mode) {
    MelderDir dir = MelderDir_getSubdir(parent, name);
    if (mkdir(dir.path.c_str(), mode) == 0)
        return true;
    struct stat status;
    // `errno` is looked at before `stat` can change it. As `stat` follows links, a link to a
    // folder counts as a folder.
    if (errno == EEXIST && stat(dir.path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return true;
    return Melder_error("Cannot create directory \"{}\".", Melder_escapeBackslashes(dir.path));
}
}  // namespace

bool Melder_createDirectory(const MelderDir &parent, std::string_view name) {
    return createDirectory(parent, name, 0777);
}

bool Melder_createPrivateDirectory(const MelderDir &parent, std::string_view name) {
    return createDirectory(parent, name, 0700);  // the mask can only take permissions away
}

std::string Melder_escapeBackslashes(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '\\')
            result += "\\bs";
        else
            result += c;
    }
    return result;
}

std::string MelderFile_messageName(const MelderFile &file) {
    return Melder_escapeBackslashes(file.path);
}

bool MelderFile_exists(const MelderFile &file) {
    // Not blocking, so that a pipe without a writer does not hang the question.
    int descriptor = open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    // Asks the open descriptor rather than the path, so that the answer is about the very thing
    // that was opened.
    bool isFile = fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode);
    close(descriptor);
    return isFile;
}

void MelderFile_delete(const MelderFile &file) {
    if (!MelderFile_isNull(file))
        unlink(file.path.c_str());
}
