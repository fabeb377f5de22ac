/*
 * Keeps two values for the whole program, the check that may refuse a command and the command
 * history, which exists only from its first write until it is cleared.
 */
#include "gui/UiCommand.h"

#include <cstdarg>
#include <new>

namespace {
UiAllowExecution theAllowExecution;
OptionalText theHistory;
}  // namespace

void UiForm_setAllowExecutionHook(UiAllowExecutionHook hook) {
    theAllowExecution = UiAllowExecution{std::move(hook)};
}

UiAllowExecution UiForm_getAllowExecutionHook() {
    return theAllowExecution;
}

bool UiHistory_writeText(std::string_view text) {
    try {
        if (!theHistory)
            theHistory.emplace();
        theHistory->append(text);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

const OptionalText &UiHistory_get() {
    return theHistory;
}

size_t UiHistory_length() {
    return theHistory ? theHistory->size() : 0;
}

std::string UiHistory_lastLine() {
    if (!theHistory)
        return {};
    const size_t lineEnd = theHistory->rfind('\n');
    // Without a line end the whole text is one line; "a\nbc" gives "bc".
    return lineEnd == std::string::npos ? *theHistory : theHistory->substr(lineEnd + 1);
}

void UiHistory_clear() {
    theHistory.reset();
}
