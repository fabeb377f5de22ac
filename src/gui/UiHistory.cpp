#include "gui/UiHistory.h"

#include <new>

namespace {

OptionalText theHistory;

}  // namespace

bool UiHistory_write(std::string_view text) {
    try {
        if (!theHistory)
            theHistory.emplace();
        theHistory->append(text);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

OptionalText UiHistory_get() {
    return theHistory;
}

size_t UiHistory_length() {
    return theHistory ? theHistory->size() : 0;
}

std::string UiHistory_lastLine() {
    if (!theHistory)
        return {};
    const size_t lineEnd = theHistory->rfind('\n');
    return lineEnd == std::string::npos ? *theHistory : theHistory->substr(lineEnd + 1);
}

void UiHistory_clear() {
    theHistory.reset();
}
