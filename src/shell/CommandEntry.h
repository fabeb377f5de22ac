#pragma once

// What the two command registries share: the actions of the dynamic menu (`shell/Actions.h`) and the fixed commands
// of the Objects and Picture windows (`shell/MenuCommands.h`). An entry of either table has the fields below; a
// registration says how it is placed with `RowFlags`; a script line runs the first executable entry of its title.

#include "gui/Command.h"
#include "gui/MenuFlags.h"
#include "gui/UiCommand.h"
#include "shell/CommandCalls.h"
#include "sys/melder/Error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GuiWidget;

/// How a registered command is placed: its depth in the menus, whether it starts hidden or can never be hidden, and,
/// for a fixed command, how its menu entry shows (key, greyed, toggle). A plain number is a depth, so that rows read
///     sound.add("To Pitch...", 1, ...);              // depth 1
///     sound.add("To Pitch (old)...", hidden(1), ...);
///     lirbo.add("Quit", unhidable(key('Q')), ...);
struct RowFlags {
    int depth = 0;  ///< 0 top level, 1 in a depth-0 submenu, 2 or more in a depth-1 submenu
    bool hidden = false;
    bool unhidable = false;  ///< the user cannot hide it, and it never starts hidden
    MenuFlags entry;         ///< fixed commands: the entry's key, modifiers, greying and toggle

    constexpr RowFlags() = default;
    constexpr RowFlags(int depth) : depth(depth) {}  // NOLINT(google-explicit-constructor): rows give a depth as is
    /// A key is `key('Q')`, never a character.
    RowFlags(char) = delete;
    // NOLINTNEXTLINE(google-explicit-constructor): rows give an entry's look as is
    constexpr RowFlags(MenuFlags entry) : hidden(entry.hidden), entry(entry) {}

    /// Whether the entry is hidden as registered: an unhidable one never is.
    constexpr bool startsHidden() const { return hidden && !unhidable; }
};

namespace commands {

constexpr RowFlags depth(int depth) {
    return RowFlags(depth);
}
/// A row that starts hidden: the buttons editor shows it, and scripts find it.
constexpr RowFlags hidden(int depth = 0) {
    RowFlags flags(depth);
    flags.hidden = true;
    return flags;
}
/// A row that the user cannot hide, with the look of its entry.
constexpr RowFlags unhidable(MenuFlags entry = {}) {
    RowFlags flags(entry);
    flags.unhidable = true;
    return flags;
}

}  // namespace commands

/// The fields that an action and a fixed command share.
struct CommandEntry {
    std::string title;      ///< empty or beginning with "-" for a separator; without a command a label or submenu
    CommandHandle command;  ///< null for labels, separators and submenu titles
    bool executable = false;
    int depth = 0;  ///< an entry of depth d > 0 goes into the submenu of the nearest earlier entry of depth d - 1
    bool hidden = false;
    bool changedByUser = false;  ///< hidden or shown from the buttons file on; saved in the buttons file
    bool unhidable = false;
    GuiWidget *button = nullptr;  ///< its widget, or null while there is none
    std::string script;           ///< the script file of a script entry; empty otherwise
    std::string after;            ///< the title after which a script entry was placed
    long sequenceNumber = 0;      ///< script entries added from the buttons file on: 1, 2, 3 ... in order of adding
    long sortIndex = 0;

    bool isScript() const { return !script.empty(); }
    /// Takes the depth and the hidden state of a registration.
    void place(const RowFlags &flags) {
        depth = flags.depth;
        unhidable = flags.unhidable;
        hidden = flags.startsHidden();
    }
};

/// Runs, with a script line's arguments, the first executable entry at `positions` (in order; `entryAt(position)`
/// gives the entry) that `admits`. Nothing when there is none, else the command's success.
template <class EntryAt, class Admits>
std::optional<bool> CommandEntry_runFirst(const std::vector<long> &positions, EntryAt &&entryAt, Admits &&admits,
                                          std::string_view arguments) {
    for (long position : positions) {
        const auto &entry = entryAt(position);
        if (!entry.executable || !admits(entry))
            continue;
        const CommandHandle handle = entry.command;  // the command may change the table
        return Command_dispatch(*handle, UiSender::ofText(std::string(arguments)));
    }
    return std::nullopt;
}

/// The position (1, 2, ...) in `table` of the first entry that runs `command`; 0 when none does.
template <class Table>
long CommandEntry_positionOf(Table &table, const Command *command) {
    for (long i = 1; i <= table.size(); i++)
        if (table.at(i).command.get() == command)
            return i;
    return 0;
}

/// What a click on an entry's button does: writes its title (when `writesTitle`) or its script's line to the history
/// and runs it, a built-in command as `aroundCommand(run)` (which may set up what the command needs and returns what
/// `run` returns); a failure shows the error stack under "Command not executed." or "Script not executed.".
template <class AroundCommand>
void CommandEntry_runClicked(const CommandEntry &entry, bool writesTitle, AroundCommand &&aroundCommand) {
    // The command may change the table, the menus and this very button: keep what is needed.
    const CommandHandle handle = entry.command;
    const std::string title = entry.title, script = entry.script;
    const auto run = [&handle] { return Command_dispatch(*handle, UiSender{}); };
    if (script.empty()) {
        if (writesTitle && !title.empty())
            (void)UiHistory_write("\n{}", title);
        if (!aroundCommand(run))
            Melder_flushError("Command not executed.");
    } else {
        (void)UiHistory_write("\n{}", lirbo_scriptHistoryLine(script));
        if (!run())
            Melder_flushError("Script not executed.");
    }
}
