#pragma once

// Names of files and folders. Paths are POSIX paths, passed on as bytes; an empty path names nothing.

#include "sys/ScopeGuard.h"

#include <string>
#include <string_view>

struct MelderFile {
    std::string path;
    bool operator==(const MelderFile &) const = default;
};

struct MelderDir {
    std::string path;
    bool operator==(const MelderDir &) const = default;
};

inline bool MelderFile_isNull(const MelderFile &file) {
    return file.path.empty();
}
inline bool MelderDir_isNull(const MelderDir &dir) {
    return dir.path.empty();
}

/// The part of the path after the last slash; the whole path if it has none.
std::string MelderFile_name(const MelderFile &file);
/// The folder that holds the file: the path up to its last slash, or "/" for a file in the root; no folder if the path
/// has no slash.
MelderDir MelderFile_getParentDir(const MelderFile &file);
/// The file or folder of that name in the folder, joined with one slash. In no folder it is the name alone.
MelderFile MelderDir_getFile(const MelderDir &dir, std::string_view name);
MelderDir MelderDir_getSubdir(const MelderDir &dir, std::string_view name);

/// The full path for a path that a user or a script typed: a path that starts with a slash, "<stdout>" and a URL
/// (with "://") are taken as they are; any other path is taken inside the current directory.
MelderFile Melder_relativePathToFile(std::string_view path);
/// The same, inside the given folder instead of the current directory.
MelderFile MelderDir_relativePathToFile(const MelderDir &dir, std::string_view path);

/// The current directory. Setting it to a folder that cannot be entered does nothing.
MelderDir Melder_getDefaultDir();
void Melder_setDefaultDir(const MelderDir &dir);
void MelderFile_setDefaultDir(const MelderFile &file);

/// Makes a folder current until the end of the scope.
class [[nodiscard]] ScopedDefaultDir : Pinned {
public:
    explicit ScopedDefaultDir(const MelderDir &dir) { Melder_setDefaultDir(dir); }
    ~ScopedDefaultDir() { Melder_setDefaultDir(saved_); }

private:
    MelderDir saved_ = Melder_getDefaultDir();
};

/// The directory in which the program was started.
void Melder_rememberShellDirectory();
const MelderDir &Melder_getShellDirectory();

/// The value of HOME; no folder if that is not set.
MelderDir Melder_getHomeDir();
/// Where the preferences folder goes: the home directory, or else the account's own.
MelderDir Melder_getPrefDir();
/// Creates the folder inside the parent, with the permissions that the file-creation mask leaves. A folder that exists
/// already counts as created; anything else there fails with "Cannot create directory ...".
[[nodiscard]] bool Melder_createDirectory(const MelderDir &parent, std::string_view name);
/// The same for a folder that only this user may enter (mode 0700, whatever the mask), such as the preferences folder.
[[nodiscard]] bool Melder_createPrivateDirectory(const MelderDir &parent, std::string_view name);

/// Writes every backslash as \bs, so that a message shows the text as it is.
std::string Melder_escapeBackslashes(std::string_view text);
/// The path, for use in messages.
std::string MelderFile_messageName(const MelderFile &file);

/// Whether the file can be opened for reading (a folder cannot); leaves no message.
bool MelderFile_exists(const MelderFile &file);
/// Whether a script can read the file as text; text and binary reading are the same here.
inline bool MelderFile_readable(const MelderFile &file) {
    return MelderFile_exists(file);
}
/// Removes the file (never a folder); a null record does nothing. Failures are ignored.
void MelderFile_delete(const MelderFile &file);
