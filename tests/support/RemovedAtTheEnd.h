#pragma once

// A folder that goes with the process that made it, however the process ends: by returning from main, by exit, or by
// a signal that ends it (an abort, as of a failed assertion or a watchdog, an interrupt, a termination, a hang-up).
// A process killed outright cannot clean up: for that, the test runner gives the tests a folder in the build folder.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace removedAtTheEnd {

inline std::string &folder() {
    static std::string path;
    return path;
}

/// The process that made the folder: a child forked from it ends without taking the folder along.
inline pid_t &owner() {
    static pid_t pid = 0;
    return pid;
}

/// Empties the open folder with calls that a signal handler may make: a signal can come while the process is inside
/// the allocator, which the library's folder walk would wait for for ever. Each pass reads the folder from its start,
/// since a subfolder's removal reads into a buffer of its own; a pass that removes nothing ends the walk.
inline void emptyFolder(int folderDescriptor, int depth) {
    alignas(8) char buffer[4096];
    for (bool removed = true; removed;) {
        removed = false;
        if (lseek(folderDescriptor, 0, SEEK_SET) != 0)
            return;
        long size;
        while ((size = syscall(SYS_getdents64, folderDescriptor, buffer, sizeof buffer)) > 0) {
            for (long offset = 0; offset < size;) {
                // struct linux_dirent64: inode (8 bytes), offset (8), record length (2), type (1), name
                unsigned short length;
                std::memcpy(&length, buffer + offset + 16, sizeof length);
                const char *name = buffer + offset + 19;
                offset += length;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                    continue;
                if (unlinkat(folderDescriptor, name, 0) == 0) {
                    removed = true;
                    continue;
                }
                if (depth >= 64)
                    continue;
                const int sub = openat(folderDescriptor, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub < 0)
                    continue;
                emptyFolder(sub, depth + 1);
                close(sub);
                if (unlinkat(folderDescriptor, name, AT_REMOVEDIR) == 0)
                    removed = true;
            }
        }
    }
}

inline void remove() {
    if (folder().empty() || getpid() != owner())
        return;
    const int savedErrno = errno;
    const int descriptor = open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) {
        emptyFolder(descriptor, 0);
        close(descriptor);
        rmdir(folder().c_str());
    }
    folder().clear();
    errno = savedErrno;
}

/// Removes the folder, then lets the signal end the process as it would have.
inline void onSignal(int signal) {
    remove();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace removedAtTheEnd

/// Removes the folder when the process ends; one folder a process.
inline void removeAtTheEnd(std::string path) {
    removedAtTheEnd::folder() = std::move(path);
    removedAtTheEnd::owner() = getpid();
    std::atexit(removedAtTheEnd::remove);
    for (int signal : {SIGABRT, SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, removedAtTheEnd::onSignal);
}
