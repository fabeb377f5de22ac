#pragma once

#include <optional>
#include <string>

// The environment, and commands of the operating system.

/// The value of the environment variable of exactly that name, or nothing if it is not set.
std::optional<std::string> Melder_getenv(const std::string &name);

/// Runs a command with /bin/sh -c and waits for it; the program does nothing else meanwhile. The command shares the
/// program's standard input and output. False, without a message, if it could not be started or its exit
/// status was not 0.
[[nodiscard]] bool Melder_system(const std::string &command);

/// Seconds since the previous call, in whole milliseconds; -1 the first time.
double Melder_stopwatch();

/// The local date and time, as in "Mon Jan 10 09:15:00 2000" (a day below 10 after a blank), in English whatever the
/// locale.
std::string Melder_date();
