#pragma once

// The command history: every interactive command writes itself into it as a script line (its title, then one blank
// and one value per field), so that what the user did can be replayed as a script. It only grows, until cleared.

#include "sys/Thing.h"

#include <string_view>

/// Appends the text; false when memory runs out (the history then holds what it held before).
bool UiHistory_write(std::string_view text);
/// The history, or nothing when nothing was written since the start or the last clearing.
OptionalText UiHistory_get();
/// The length in bytes of the history.
size_t UiHistory_length();
/// The text after the last line end.
std::string UiHistory_lastLine();
void UiHistory_clear();
