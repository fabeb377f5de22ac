#pragma once

// Running command lines and scripts. A script line that is no statement of the language is a command line: it selects
// objects, runs a directive, or names a command by its title, which is looked up among the actions that fit the
// selection, then among the fixed commands, or only in the menus of the editor in scope. Whole scripts run from
// files, from texts, from their dialogs and from buttons; while one runs, the current directory is its folder.

#include "gui/Command.h"
#include "sys/ScopeGuard.h"
#include "sys/files/MelderFile.h"

#include <optional>
#include <string>
#include <string_view>

class Interpreter;
struct Editor;
struct UiForm;

/// Executes one command line on behalf of `interpreter` (null outside scripts). False with the error stack filled.
[[nodiscard]] bool lirbo_executeCommand(Interpreter *interpreter, std::string_view line);

/// The position of the entry named by "Class name" (the later of equal names) or by an expression giving an id (an
/// undefined or huge value is no id); 0 after "Object \"%s\" does not exist." or the expression's own message.
long lirbo_findObjectBySpecification(Interpreter *interpreter, std::string_view text);

/// Runs a script file in its own folder, in the scope of the editor in scope; with `arguments` (even empty) its form
/// takes its values from them. The current directory is restored afterwards. A script that scripts run more than
/// `lirbo_maximumScriptDepth` deep fails with "Scripts nested too deep (more than %d). Probably cyclic.".
/// False after "Script \"%s\" not completed.".
[[nodiscard]] bool lirbo_executeScriptFromFile(const MelderFile &file, std::optional<std::string_view> arguments);
/// The text is a file name (relative to the current directory), in double quotes when it holds blanks, followed by
/// the arguments. False after "Missing script file name." or as `lirbo_executeScriptFromFile`.
[[nodiscard]] bool lirbo_executeScriptFromFileNameWithArguments(std::string_view text);
/// Runs a script text in a fresh interpreter without editor. False after "Script not completed.".
[[nodiscard]] bool lirbo_executeScriptFromText(std::string_view text);
/// Runs a script file as the user's command, in the scope of the editor in scope, with the dynamic menu hidden: a
/// script with a form shows its dialog, which remembers that scope; one without runs at once.
/// False after "Script \"%s\" not completed.".
[[nodiscard]] bool lirbo_executeScriptInteractively(std::string_view path);
/// The OK of a script's dialog: runs the script named by its "$file" field with the dialog's values, in the scope in
/// which the dialog was made. True when no error is left.
[[nodiscard]] bool lirbo_executeScriptFromDialog(UiForm &dialog);
/// Runs a script file of an editor's menu as the user's command with that editor in scope, where it stays afterwards.
/// True when no error is left.
[[nodiscard]] bool lirbo_executeScriptFromEditor(Editor &editor, std::string_view path);

/// The handler of a script button or script command: runs its file as the user's command, without an editor in scope;
/// a script line's arguments go to the script's form (no arguments: the form keeps its defaults).
class ScriptCommand final : public Command {
public:
    explicit ScriptCommand(std::string path) : path(std::move(path)) {}
    bool run(const UiSender &sender) override;
    const std::string path;
};

/// The handler of "Run script...": a file dialog for the user, the file name and arguments from a script line.
CommandHandle lirbo_runScriptCommand();

/// Hides the dynamic menu while a script runs, unless it is hidden already (a script that a script runs).
class [[nodiscard]] ScriptMenusHidden : Pinned {
public:
    ScriptMenusHidden();
    ~ScriptMenusHidden();

private:
    bool wasHidden_;
};

/// The deepest nesting of scripts that run scripts ("execute", "Run script..."); a deeper call fails.
constexpr int lirbo_maximumScriptDepth = 100;

/// Makes scripts, formulas and editors use the shell, once at start-up: script lines reach the commands of the object
/// list, the menus and the editor in scope (`ScriptCommands_set`); formulas see the object list and the script whose
/// command runs (`Formula_setEnvironment`); editors open script editors and run their scripts through the shell
/// (`Editor_setScriptProcedures`).
void lirbo_installScripting();
