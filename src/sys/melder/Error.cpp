#include "sys/melder/Error.h"

#include "sys/text/Longchar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr size_t stackCapacity = 2000;  // characters, newlines included

std::string theStack;

void defaultError(const std::string &stack) {
    const bool interrupted = stack.find("You interrupted") != std::string::npos;
    std::fprintf(stderr, interrupted ? "User interrupt: %s\n" : "Error: %s\n", stack.c_str());
}

void defaultFatal(const std::string &text) {
    std::fprintf(stderr, "Fatal error: %s\n", text.c_str());
}

void (*theErrorProcedure)(const std::string &) = defaultError;
void (*theFatalProcedure)(const std::string &) = defaultFatal;

/// A line that does not fit is dropped, so that the innermost lines, which tell the cause, survive; but the first
/// line is cut to fit, so that a failure is never taken for success.
void appendLine(std::string line) {
    if (theStack.empty() && line.size() + 1 > stackCapacity)
        line.resize(stackCapacity - 1);
    if (theStack.size() + line.size() + 1 > stackCapacity)
        return;
    theStack += line;
    theStack += '\n';
}

}  // namespace

Failure Melder_error(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    appendLine(Longchar_nativize(Melder_vsprintf(format, arguments)));
    va_end(arguments);
    return {};
}

std::nullptr_t Melder_errorNull(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    appendLine(Longchar_nativize(Melder_vsprintf(format, arguments)));
    va_end(arguments);
    return nullptr;
}

bool Melder_hasError() {
    return !theStack.empty();
}

void Melder_clearError() {
    theStack.clear();
}

const std::string &Melder_getError() {
    return theStack;
}

void Melder_restoreError(std::string lines) {
    theStack = std::move(lines);
}

void Melder_flushError() {
    // The procedure may show a window that reports errors of its own: the stack is empty before it runs.
    const std::string stack = std::exchange(theStack, {});
    theErrorProcedure(stack);
}

void Melder_flushError(const char *lastLineFormat, ...) {
    va_list arguments;
    va_start(arguments, lastLineFormat);
    appendLine(Longchar_nativize(Melder_vsprintf(lastLineFormat, arguments)));
    va_end(arguments);
    Melder_flushError();
}

void Melder_fatal(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string message = Longchar_nativize(Melder_vsprintf(format, arguments));
    va_end(arguments);
    const bool atStartUp = message.find("Lirbo cannot start up") != std::string::npos;
    theFatalProcedure(atStartUp ? message
                                : "Lirbo will crash. Notify the author (" LIRBO_CONTACT
                                  ") with the following information:\n" +
                                      message);
    std::abort();
}

void Melder_assertionFailed(const char *condition, const char *file, int line) {
    Melder_fatal("Assertion failed in file \"%s\" at line %d:\n   %s\n", file, line, condition);
}

void Melder_setErrorProcedure(void (*procedure)(const std::string &stack)) {
    theErrorProcedure = procedure ? procedure : defaultError;
}

void Melder_setFatalProcedure(void (*procedure)(const std::string &text)) {
    theFatalProcedure = procedure ? procedure : defaultFatal;
}
