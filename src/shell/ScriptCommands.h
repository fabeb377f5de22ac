#pragma once

// What a script needs of the shell: the commands of its menus and buttons, the object list for the selection
// directives, the editors, and the running of other scripts. The shell's command registry implements this at
// start-up; without it a script runs its statements and its Info directives, and every command is unavailable.

#include <string_view>

class Interpreter;

/// The outcome of handing a command title to the registry.
enum class CommandOutcome {
    RAN,        ///< a command of that title accepted the arguments and succeeded
    FAILED,     ///< a command of that title ran and failed, with its message on the error stack
    NOT_FOUND,  ///< no command of that title fits the selection or the editor in scope; no message
};

class ScriptCommands {
public:
    /// Runs the command `title` (a title that ends in "..." keeps its dots) with `arguments`, the text after the
    /// blank that follows the dots, or empty. The current interpreter (null outside scripts) is current while it runs.
    /// With an editor in scope, the title is looked for in that editor's menus only.
    virtual CommandOutcome executeCommand(Interpreter *interpreter, std::string_view title,
                                          std::string_view arguments) = 0;

    /// The directives that address the object list, editors, other scripts or other programs: a line that begins
    /// with ".", "+" or "-", or with "select ", "plus ", "minus ", "editor", "endeditor", "execute ", "sendlirbo "
    /// or "sendsocket ". True when it succeeded; false with a message.
    [[nodiscard]] virtual bool executeShellDirective(Interpreter *interpreter, std::string_view line) = 0;

    /// Makes the editor of that name the editor in scope, or clears the scope for an empty name.
    /// False after "Editor \"%s\" does not exist.".
    [[nodiscard]] virtual bool setEditorInScope(std::string_view editorName) = 0;

    /// Called around the pause dialog of a script: the menus are shown while it waits.
    virtual void pauseBegins() {}
    virtual void pauseEnds() {}

protected:
    ~ScriptCommands() = default;
};

/// Makes scripts use those commands; null restores the state without a shell.
void ScriptCommands_set(ScriptCommands *commands);
/// The commands in use, or null.
ScriptCommands *ScriptCommands_get();
