#include "gui/UiCommand.h"

#include <cstdarg>

namespace {
UiAllowExecution theAllowExecution;
OptionalText theHistory;
}  // namespace

void UiForm_setAllowExecutionHook(UiAllowExecutionHook hook, void *closure) {
    theAllowExecution = hook ? UiAllowExecution{hook, closure} : UiAllowExecution{};
}

UiAllowExecution UiForm_getAllowExecutionHook() {
    return theAllowExecution;
}

void UiHistory_write(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string piece = Melder_vsprintf(format, arguments);
    va_end(arguments);
    if (!theHistory)
        theHistory.emplace();
    *theHistory += piece;
}

const OptionalText &UiHistory_get() {
    return theHistory;
}

void UiHistory_clear() {
    theHistory.reset();
}
