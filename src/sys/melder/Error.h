#pragma once

// The error stack. A function that fails adds a line and returns false, null or nothing; each caller may add its own
// line; whoever started the work shows the stack. Messages may contain backslash codes.

#include "sys/melder/Format.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Converts to the failure value of whatever the function returns: false, a null `Owned` or an empty optional.
struct Failure {
    template <std::same_as<bool> Bool>
    operator Bool() && {
        return false;
    }
    template <class T, class Deleter>
    operator std::unique_ptr<T, Deleter>() && {
        return nullptr;
    }
    template <class T>
    operator std::optional<T>() && {
        return std::nullopt;
    }
};

/// Adds a line to the stack, whole however long.
void Melder_appendError(std::string_view line);

/// Adds the formatted line to the stack.
template <class... Args>
Failure Melder_error(FormatString<Args...> format, const Args &...arguments) {
    Melder_appendError(Melder_format(format, arguments...));
    return {};
}
/// The same, for functions that return a plain pointer.
template <class... Args>
std::nullptr_t Melder_errorNull(FormatString<Args...> format, const Args &...arguments) {
    Melder_appendError(Melder_format(format, arguments...));
    return nullptr;
}

bool Melder_hasError();
void Melder_clearError();
/// All lines, innermost first, each ending in a newline.
const std::string &Melder_getError();
/// Puts back what `Melder_getError` gave earlier.
void Melder_restoreError(std::string lines);

/// Shows the stack to the user and empties it.
void Melder_flushError();
/// Adds a last line, then shows the stack and empties it.
template <class... Args>
void Melder_flushError(FormatString<Args...> lastLine, const Args &...arguments) {
    Melder_appendError(Melder_format(lastLine, arguments...));
    Melder_flushError();
}

/// Shows the crash notice with this text and aborts.
[[noreturn]] void Melder_fatalText(const std::string &text);
template <class... Args>
[[noreturn]] void Melder_fatal(FormatString<Args...> format, const Args &...arguments) {
    Melder_fatalText(Melder_format(format, arguments...));
}
[[noreturn]] void Melder_assertionFailed(const char *condition, const char *file, int line);

/// For programming errors only, in every build. No user input may reach it.
#define Melder_assert(condition) ((condition) ? void() : Melder_assertionFailed(#condition, __FILE_NAME__, __LINE__))

// A null procedure restores the default, which writes to standard error.
void Melder_setErrorProcedure(void (*procedure)(const std::string &stack));
void Melder_setFatalProcedure(void (*procedure)(const std::string &text));
