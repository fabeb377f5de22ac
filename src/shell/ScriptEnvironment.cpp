// What scripts and formulas see of the shell: the commands of the menus and buttons, the object list for selecting
// and naming objects, the editors, and the running of other scripts.

#include "shell/Execute.h"

#include "gui/Editor.h"
#include "shell/Actions.h"
#include "shell/Interpreter.h"
#include "shell/MenuCommands.h"
#include "shell/Messaging.h"
#include "shell/ObjectList.h"
#include "shell/ScriptCommands.h"
#include "shell/ScriptEditor.h"
#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"

#include <new>
#include <vector>

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isWordCharacter(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

/// The position of the n-th selected entry of exactly that class (0 or 1 the first, -1 the last, -n the n-th from
/// the bottom), or 0.
long nthSelected(const ClassRecord &klas, long which) {
    const long count = lirbo_countSelected(klas);
    const long wanted = which == 0 ? 1 : which > 0 ? which : count + 1 + which;
    if (wanted < 1 || wanted > count)
        return 0;
    long seen = 0;
    for (long position = 1; position <= lirbo_numberOfObjects(); position++) {
        const ObjectEntry &entry = lirbo_object(position);
        if (entry.selected && entry.object && &entry.klas() == &klas && ++seen == wanted)
            return position;
    }
    return 0;
}

/// The editor in scope as its name, which survives the editor: a pause lets the user close it.
std::optional<std::string> nameOfEditorInScope() {
    const Editor *editor = lirbo_editorInScope();
    if (!editor)
        return {};
    return editor->name.value_or("");
}

class ShellScriptCommands final : public ScriptCommands {
public:
    CommandOutcome executeCommand(Interpreter *, std::string_view title, std::string_view arguments) override {
        try {
            if (Editor *editor = lirbo_editorInScope())
                return Editor_doMenuCommand(editor, title, arguments) ? ran() : CommandOutcome::FAILED;
            if (const std::optional<bool> done = lirbo_doAction(title, arguments))
                return *done ? ran() : CommandOutcome::FAILED;
            if (Melder_hasError())
                return CommandOutcome::FAILED;
            if (const std::optional<bool> done = lirbo_doMenuCommand(title, arguments))
                return *done ? ran() : CommandOutcome::FAILED;
            return CommandOutcome::NOT_FOUND;
        } catch (const std::bad_alloc &failure) {
            // The command is undone as far as it got; the list keeps what it held.
            Melder_error("{}", Melder_outOfMemoryMessage(failure));
            return CommandOutcome::FAILED;
        }
    }

    bool executeShellDirective(Interpreter *interpreter, std::string_view line) override {
        auto after = [&](std::string_view keyword) { return line.substr(keyword.size()); };
        if (line.starts_with('.') || line.starts_with('+') || line.starts_with('-'))
            return select(interpreter, line.substr(1), line[0]);
        if (line.starts_with("select ")) {
            const std::string_view rest = after("select ");
            if (rest.starts_with("all") && !namesNumericVariable(interpreter, rest)) {
                lirbo_selectAll();
                lirbo_updateButtons();
                return true;
            }
            return select(interpreter, rest, '.');
        }
        if (line.starts_with("plus "))
            return select(interpreter, after("plus "), '+');
        if (line.starts_with("minus "))
            return select(interpreter, after("minus "), '-');
        if (line.starts_with("execute ")) {
            // The line succeeds; a failure of the script stays on the error stack, which stops the caller.
            (void)lirbo_executeScriptFromFileNameWithArguments(after("execute "));
            return true;
        }
        if (line.starts_with("editor"))
            return editorDirective(interpreter, after("editor"));
        if (line.starts_with("endeditor")) {
            lirbo_setEditorInScope(nullptr);
            return true;
        }
        if (line.starts_with("sendlirbo "))
            return lirbo_sendlirboDirective(after("sendlirbo "));
        if (line.starts_with("sendsocket "))
            return lirbo_sendsocketDirective(after("sendsocket "));
        const std::string text(line);
        return Melder_error("Unknown command: {}", text);
    }

    bool setEditorInScope(std::string_view editorName) override {
        if (editorName.empty()) {
            lirbo_setEditorInScope(nullptr);
            return true;
        }
        Editor *editor = lirbo_findEditor(editorName);
        if (!editor) {
            const std::string name(editorName);
            return Melder_error("Editor \"{}\" does not exist.", name);
        }
        lirbo_setEditorInScope(editor);
        return true;
    }

    /// While a pause waits, the user gives commands of his own: they run outside the script, with the menus shown;
    /// afterwards the script goes on in the scope it had, if its editor is still there.
    void pauseBegins() override {
        pauses_.push_back({UiInterpreter_get(), nameOfEditorInScope(), lirbo_menusAreHidden()});
        UiInterpreter_set(nullptr);
        if (pauses_.back().menusWereHidden)
            lirbo_showMenus();
    }
    void pauseEnds() override {
        if (pauses_.empty())
            return;
        const Paused paused = pauses_.back();
        pauses_.pop_back();
        UiInterpreter_set(paused.current);
        lirbo_setEditorInScope(paused.editorInScope ? lirbo_findEditor(*paused.editorInScope) : nullptr);
        if (paused.menusWereHidden && !lirbo_menusAreHidden())
            lirbo_hideMenus();
    }

private:
    struct Paused {
        Interpreter *current;
        std::optional<std::string> editorInScope;
        bool menusWereHidden;
    };
    std::vector<Paused> pauses_;

    static CommandOutcome ran() {
        lirbo_updateSelection();
        return CommandOutcome::RAN;
    }

    /// Whether the text begins with the name of a numeric variable of the script, which then names an object by its
    /// id even when it begins with "all".
    static bool namesNumericVariable(Interpreter *interpreter, std::string_view text) {
        if (!interpreter)
            return false;
        size_t length = 0;
        while (length < text.size() && isWordCharacter(text[length]))
            length++;
        if (length < text.size() && text[length] == '$')
            return false;
        const InterpreterVariable *variable = Interpreter_hasVariable(*interpreter, text.substr(0, length));
        return variable && !variable->stringValue;
    }

    /// "." selects the object alone, "+" adds it to the selection, "-" takes it out.
    static bool select(Interpreter *interpreter, std::string_view specification, char how) {
        const long position = lirbo_findObjectBySpecification(interpreter, specification);
        if (position == 0)
            return false;
        if (how == '.')
            lirbo_deselectAll();
        if (how == '-')
            lirbo_deselect(position);
        else
            lirbo_select(position);
        lirbo_updateButtons();
        return true;
    }

    bool editorDirective(Interpreter *interpreter, std::string_view rest) {
        if (rest.size() >= 2 && rest[0] == ' ' && isLetter(rest[1]))
            return setEditorInScope(rest.substr(1));
        if (interpreter && interpreter->editorClass) {
            const std::string name = interpreter->environmentName.value_or("");
            if (name.empty())
                return Melder_error("Editor \"\" does not exist.");
            return setEditorInScope(name);
        }
        return Melder_error("No editor specified.");
    }
};

class ShellFormulaEnvironment final : public FormulaEnvironment {
public:
    FormulaInterpreter *currentInterpreter() override { return UiInterpreter_get(); }

    std::optional<FormulaObject> objectWithFullName(std::string_view fullName) override {
        for (long position = lirbo_numberOfObjects(); position >= 1; position--) {
            const ObjectEntry &entry = lirbo_object(position);
            if (entry.object && entry.fullName == fullName)
                return FormulaObject{entry.id, entry.object.get()};
        }
        return {};
    }

    const Data *objectWithId(long id) override {
        const long position = lirbo_positionOfId(id);
        return position ? lirbo_object(position).object.get() : nullptr;
    }

    std::optional<long> idOfSelected(const ClassRecord &klas, long which) override {
        const long position = nthSelected(klas, which);
        if (!position)
            return {};
        return lirbo_object(position).id;
    }

    std::optional<std::string> nameOfSelected(const ClassRecord &klas, long which) override {
        const long position = nthSelected(klas, which);
        if (!position)
            return {};
        return std::string(lirbo_object(position).name());
    }

    long numberOfSelected(const ClassRecord &klas) override { return lirbo_countSelected(klas); }
};

ShellScriptCommands theScriptCommands;
ShellFormulaEnvironment theFormulaEnvironment;

bool newEditorScript(Editor &editor, bool open) {
    ScriptEditor *scriptEditor = ScriptEditor_createFromText(editor.parent, &editor, std::nullopt);
    if (!scriptEditor)
        return false;
    if (open)
        TextEditor_showOpen(scriptEditor);
    return true;
}

bool executeEditorScript(Editor &editor, const MelderFile &script) {
    return lirbo_executeScriptFromEditor(editor, script.path);
}

}  // namespace

void lirbo_installScripting() {
    ScriptCommands_set(&theScriptCommands);
    Formula_setEnvironment(&theFormulaEnvironment);
    Editor_setScriptProcedures({newEditorScript, executeEditorScript, lirbo_addScriptsToEditor});
}
