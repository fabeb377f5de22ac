#pragma once

// Another copy of the running test program, for what two processes do together.

#include "platform/Application.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

/// Runs this test program again with only the tests that `filter` names and `variable` set to `value` (so that the
/// test knows it is the other copy), while this process handles its events; the other's exit status, or -1 when it
/// could not start or had not ended after 20 seconds.
inline int runOtherCopy(const std::string &filter, const char *variable, const std::string &value) {
    const std::string setting = std::string(variable) + "=" + value, filterArgument = "--gtest_filter=" + filter;
    std::vector<char *> environment;
    for (char **entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    environment.push_back(const_cast<char *>(setting.c_str()));
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char *arguments[] = {program, const_cast<char *>(filterArgument.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    const uint32_t start = Platform_tickCount();
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Platform_tickCount() - start > 20000) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        Platform_processEvents(false);
        usleep(1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
