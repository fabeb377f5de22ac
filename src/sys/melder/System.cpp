/*
 * Wraps the environment, the shell, a stopwatch and the date for the rest of the program. Only the
 * stopwatch keeps state between calls, and all its callers share it.
 */
#include "sys/melder/System.h"

#include "sys/melder/Format.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

std::optional<std::string> Melder_getenv(const std::string &name) {
    const char *value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    // Copied into a string, so later changes to the environment do not affect it; a variable set
    // to nothing gives an empty string, not `nullopt`.
    return value;
}

bool Melder_system(const std::string &command) {
    std::fflush(stdout);  // so that what we wrote comes before what the command writes
    // `posix_spawn` takes pointers to non-const characters, hence the copy and the two arrays.
    std::string text = command;
    char shell[] = "sh", option[] = "-c";
    char *arguments[] = {shell, option, text.data(), nullptr};
    pid_t child;
    if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, arguments, environ) != 0)
        return false;
    int status;
    // A signal can break off the wait while the child still runs; only then is it repeated.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // A command killed by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Melder_stopwatch() {
    using namespace std::chrono;
    static bool started = false;
    static steady_clock::time_point previous;
    steady_clock::time_point now = steady_clock::now();
    // Whole milliseconds are cut off, not rounded: 1234.9 ms gives 1.234.
    double seconds = started ? static_cast<double>(duration_cast<milliseconds>(now - previous).count()) / 1000.0 : -1.0;
    started = true;
    previous = now;
    return seconds;
}

std::string Melder_date() {
    // Written out here, because the user's locale may have other names for days and months.
    static const char *const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t now = std::time(nullptr);
    std::tm local;
    if (!localtime_r(&now, &local))
        return {};
    return Melder_format("{} {} {:2} {:02}:{:02}:{:02} {}", days[local.tm_wday], months[local.tm_mon], local.tm_mday,
                         local.tm_hour, local.tm_min, local.tm_sec, 1900 + local.tm_year);
}
