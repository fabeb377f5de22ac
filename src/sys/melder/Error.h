#pragma once

// The error stack. A function that fails adds a line and returns false, null or nothing; each caller may add its own
// line; whoever started the work shows the stack. Messages may contain backslash codes.

#include "sys/melder/Format.h"

#include <concepts>
#include <memory>
#include <optional>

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

/// Adds a line to the stack, which holds 2000 characters: a line that no longer fits is dropped, except that the first
/// line is cut to fit, so that a failure always leaves a line.
MELDER_FORMAT(1) Failure Melder_error(const char *format, ...);
/// The same, for functions that return a plain pointer.
MELDER_FORMAT(1) std::nullptr_t Melder_errorNull(const char *format, ...);

bool Melder_hasError();
void Melder_clearError();
/// All lines, innermost first, each ending in a newline.
const std::string &Melder_getError();
/// Puts back what `Melder_getError` gave earlier.
void Melder_restoreError(std::string lines);

/// Shows the stack to the user and empties it.
void Melder_flushError();
MELDER_FORMAT(1) void Melder_flushError(const char *lastLineFormat, ...);

/// Shows the crash notice and aborts.
[[noreturn]] MELDER_FORMAT(1) void Melder_fatal(const char *format, ...);
[[noreturn]] void Melder_assertionFailed(const char *condition, const char *file, int line);

/// For programming errors only, in every build. No user input may reach it.
#define Melder_assert(condition) ((condition) ? void() : Melder_assertionFailed(#condition, __FILE_NAME__, __LINE__))

// A null procedure restores the default, which writes to standard error.
void Melder_setErrorProcedure(void (*procedure)(const std::string &stack));
void Melder_setFatalProcedure(void (*procedure)(const std::string &text));
