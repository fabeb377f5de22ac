/*
 * Collects error lines in one string shared by the whole program and hands them to a replaceable
 * procedure when they are shown. A failing function appends a line, its callers append more, and a
 * flush passes on the whole text. Fatal messages bypass this stack: they go to a procedure of
 * their own, after which the process aborts.
 */
#include "sys/melder/Error.h"

#include "sys/text/Longchar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

std::string theStack;

void defaultError(const std::string &stack) {
    // Looked for anywhere in the stack, because callers may have added lines after the
    // interruption.
    const bool interrupted = stack.find("You interrupted") != std::string::npos;
    fmt::print(stderr, "{}: {}\n", interrupted ? "User interrupt" : "Error", stack);
}

void defaultFatal(const std::string &text) {
    fmt::print(stderr, "Fatal error: {}\n", text);
}

// The setters never store null, so both procedures are called unchecked.
void (*theErrorProcedure)(const std::string &) = defaultError;
void (*theFatalProcedure)(const std::string &) = defaultFatal;

}  // namespace

void Melder_appendError(std::string_view line) {
    theStack += Longchar_nativize(line);
    theStack += '\n';
}

bool Melder_hasError() {
    return !theStack.empty();
}

void Melder_clearError() {
    theStack.clear();
}

// Refers to the live stack: copy it to keep the lines past a clear or a flush.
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

void Melder_fatalText(const std::string &text) {
    const std::string message = Longchar_nativize(text);
    const bool atStartUp = message.find("Lirbo cannot start up") != std::string::npos;
    theFatalProcedure(atStartUp ? message
                                : "Lirbo will crash. Notify the author (" LIRBO_CONTACT
                                  ") with the following information:\n" +
                                      message);
    // Reached also when the procedure returns, as the default one does; the function itself must
    // not return.
    std::abort();
}

void Melder_assertionFailed(const char *condition, const char *file, int line) {
    Melder_fatal("Assertion failed in file \"{}\" at line {}:\n   {}\n", file, line, condition);
}

void Melder_setErrorProcedure(void (*procedure)(const std::string &stack)) {
    theErrorProcedure = procedure ? procedure : defaultError;
}

void Melder_setFatalProcedure(void (*procedure)(const std::string &text)) {
    theFatalProcedure = procedure ? procedure : defaultFatal;
}
