#pragma once

// How the menus and buttons of the shell call their commands, for the user and for script lines.

#include "gui/Command.h"

#include <string>
#include <string_view>

/// Runs the command: its success; false with the reasons on the error stack, also when memory ran out on the way.
[[nodiscard]] bool Command_dispatch(Command &command, const UiSender &sender);

/// The line that a click on a script button or script command writes to the history: "execute" and the path for a
/// script without a form (in double quotes when it holds a blank); "execute" alone for a script with a form, whose
/// dialog adds the path and its values when the user confirms it.
std::string lirbo_scriptHistoryLine(std::string_view path);
