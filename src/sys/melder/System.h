#pragma once

#include <optional>
#include <string>

std::optional<std::string> Melder_getenv(const std::string &name);

/// Runs a command with /bin/sh and waits for it. False, without a message, if it could not be started or its exit
/// status was not 0.
[[nodiscard]] bool Melder_system(const std::string &command);

/// Seconds since the previous call, in whole milliseconds; -1 the first time.
double Melder_stopwatch();

/// The local date and time, as in "Mon Jan 10 09:15:00 2000".
std::string Melder_date();
