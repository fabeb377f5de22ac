#pragma once

// A command's handler. Every command of the menus, the buttons and the script lines is one `Command` object, shared by
// all the registrations that run it (synonyms, the same title for several classes), which owns the command's dialog
// and is told whom it hears from (`UiSender`):
//   - none: the user chose it: it shows its dialog, or runs at once when it has none;
//   - its own dialog: OK or Apply was given, or a script line filled the dialog: it runs with the dialog's values;
//   - a text: a script line's arguments, which fill the dialog, which then runs as after OK.
// Its identity is what the selection check and the button callbacks look for.

#include "gui/UiCommand.h"

#include <memory>

class Command {
public:
    Command() = default;
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;
    virtual ~Command() = default;

    /// True on success; false with the reasons on the error stack.
    [[nodiscard]] virtual bool run(const UiSender &sender) = 0;
};

using CommandHandle = std::shared_ptr<Command>;

/// The `UiCommandHandler` that dialogs call with a `Command` as their closure.
bool Command_run(const UiSender &sender, void *command);
