#pragma once

// A folder that goes with the process that made it, however the process ends: by returning from main, by exit, or by
// a signal that ends it (an abort, as of a failed assertion or a watchdog, an interrupt, a termination, a hang-up).
// A process killed outright cannot clean up: for that, the test runner gives the tests a folder in the build folder.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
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

inline void remove() {
    if (folder().empty() || getpid() != owner())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
    folder().clear();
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
