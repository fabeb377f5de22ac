#pragma once

// Files for tests: a fresh folder, and a full disk.

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

/// A new folder for the files of one test, removed with all it holds at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lirbo-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::string &path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }

    /// The names of what the folder holds, sorted.
    std::string contents() const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string list;
        for (const std::string &name : names)
            list += (list.empty() ? "" : " ") + name;
        return list;
    }

private:
    std::string path_;
};

inline std::string readFile(const std::string &path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

inline void writeFile(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// While one of these lives, no file can grow beyond `bytes`: writing more fails, as on a full disk.
class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullAfter() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    DiskFullAfter(const DiskFullAfter &) = delete;
    DiskFullAfter &operator=(const DiskFullAfter &) = delete;

private:
    rlimit saved_;
    void (*savedHandler_)(int);
};

/// Runs `work` in a child process in which file permissions bind, as they do not for the administrator: when the tests
/// run as root, the child gives up its powers for those of the user "nobody" after `beforeGivingUp` has run. The child
/// exits with what `work` returns, which is the answer; -1 if it was ended by a signal, -2 if it could not give up its
/// powers or `beforeGivingUp` failed.
inline int inChildWherePermissionsBind(
    const std::function<int()> &work, const std::function<bool()> &beforeGivingUp = [] { return true; }) {
    const pid_t child = fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        if (!beforeGivingUp())
            _exit(254);
        if (geteuid() == 0) {
            const passwd *nobody = getpwnam("nobody");
            const uid_t user = nobody ? nobody->pw_uid : 65534;
            const gid_t group = nobody ? nobody->pw_gid : 65534;
            if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0)
                _exit(254);
        }
        _exit(work());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 254 ? -2 : WEXITSTATUS(status);
}
