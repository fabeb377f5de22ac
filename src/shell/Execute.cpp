// Running command lines and whole scripts: from files, texts, their dialogs, buttons and editors.

#include "shell/Execute.h"

#include "gui/Editor.h"
#include "gui/GuiWidget.h"
#include "gui/UiFile.h"
#include "gui/UiForm.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/Interpreter.h"
#include "shell/ObjectList.h"
#include "shell/ScriptForm.h"
#include "sys/Numbers.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/text/NUMstrings.h"

#include <list>

namespace {

/// How many scripts run inside one another through the runners below.
int theScriptDepth = 0;

/// Runs the text in the interpreter, one level deeper than the script that runs it, if any.
bool runNested(Interpreter &interpreter, std::string_view text) {
    if (theScriptDepth >= lirbo_maximumScriptDepth)
        return Melder_error("Scripts nested too deep (more than {}). Probably cyclic.", lirbo_maximumScriptDepth);
    ScopedValue<int> depth(theScriptDepth, theScriptDepth + 1);
    return Interpreter_run(interpreter, text) && !Melder_hasError();
}

/// The scope of a script: the editor's own name and class, so that a script that outlives the editor finds it gone
/// instead of addressing freed memory.
struct ScriptScope {
    std::optional<std::string> editorName;
    const ClassRecord *editorClass = nullptr;

    static ScriptScope of(const Editor *editor) {
        if (!editor)
            return {};
        return {editor->name.value_or(""), &editor->classRecord()};
    }
    Owned<Interpreter> newInterpreter() const { return Interpreter_create(editorName, editorClass); }
};

/// What a script's form receives.
enum class Arguments {
    NONE,      ///< no form is read: the script runs as it stands
    DEFAULTS,  ///< the form is read and keeps its defaults
    GIVEN,     ///< the form is read and filled from a text
};

/// The text of a script file in whose folder the script runs, with its include lines expanded; nothing with a message.
std::optional<std::string> readScript(const MelderFile &file) {
    std::optional<std::string> text = MelderFile_readText(file);
    if (!text)
        return {};
    MelderFile_setDefaultDir(file);
    if (!Interpreter_expandIncludes(*text))
        return {};
    return text;
}

/// Reads the script's form into the interpreter: the number of its named entries, or nothing with a message.
std::optional<long> readForm(Interpreter &interpreter, std::string_view text) {
    const long numberOfFields = Interpreter_readParameters(interpreter, text);
    if (numberOfFields == 0 && Melder_hasError())
        return {};
    return numberOfFields;
}

bool executeFile(const MelderFile &file, Arguments kind, std::string_view arguments, const ScriptScope &scope) {
    ScopedDefaultDir restore(Melder_getDefaultDir());
    std::optional<std::string> text = readScript(file);
    if (!text)
        return false;
    Owned<Interpreter> interpreter = scope.newInterpreter();
    if (kind != Arguments::NONE) {
        if (!readForm(*interpreter, *text))
            return false;
        if (kind == Arguments::GIVEN && !Interpreter_getArgumentsFromString(*interpreter, arguments))
            return false;
    }
    return runNested(*interpreter, *text);
}

bool notCompleted(const MelderFile &file) {
    return Melder_error("Script \"{}\" not completed.", MelderFile_messageName(file));
}

}  // namespace

ScriptMenusHidden::ScriptMenusHidden() : wasHidden_(lirbo_menusAreHidden()) {
    if (!wasHidden_)
        lirbo_hideMenus();
}

ScriptMenusHidden::~ScriptMenusHidden() {
    if (!wasHidden_)
        lirbo_showMenus();
}

bool lirbo_executeCommand(Interpreter *interpreter, std::string_view line) {
    return Interpreter_executeCommandLine(interpreter, line);
}

long lirbo_findObjectBySpecification(Interpreter *interpreter, std::string_view text) {
    text = NUMstring_skipBlanks(text);
    const std::string shown(text);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        const size_t blank = text.find_first_of(" \t");
        const std::string_view className = text.substr(0, blank);
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view() : NUMstring_skipBlanks(text.substr(blank));
        const std::string_view objectName = rest.substr(0, rest.find_first_of(" \t"));
        if (!objectName.empty())
            for (long position = lirbo_numberOfObjects(); position >= 1; position--) {
                const ObjectEntry &entry = lirbo_object(position);
                if (entry.object && entry.klas().className == className && entry.name() == objectName)
                    return position;
            }
    } else {
        double value = 0.0;
        if (!Interpreter_numericExpression(interpreter, text, &value))
            return 0;
        // An undefined or huge value names no id.
        if (const long id = NUMtruncate(value); id >= 1)
            if (const long position = lirbo_positionOfId(id))
                return position;
    }
    Melder_error("Object \"{}\" does not exist.", shown);
    return 0;
}

bool lirbo_executeScriptFromFile(const MelderFile &file, std::optional<std::string_view> arguments) {
    if (!executeFile(file, arguments ? Arguments::GIVEN : Arguments::NONE, arguments.value_or(""),
                     ScriptScope::of(lirbo_editorInScope())))
        return notCompleted(file);
    return true;
}

bool lirbo_executeScriptFromFileNameWithArguments(std::string_view text) {
    std::string_view rest = NUMstring_skipBlanks(text);
    std::string_view name;
    if (!rest.empty() && rest[0] == '"') {
        const size_t quote = rest.find('"', 1);
        name = rest.substr(1, quote == std::string_view::npos ? std::string_view::npos : quote - 1);
        rest = quote == std::string_view::npos ? std::string_view() : rest.substr(quote + 1);
    } else {
        size_t end = 0;
        while (end < rest.size() && !NUMisBlank(rest[end]))
            end++;
        name = rest.substr(0, end);
        rest = rest.substr(end);
    }
    if (name.empty())
        return Melder_error("Missing script file name.");
    return lirbo_executeScriptFromFile(Melder_relativePathToFile(name), rest);
}

bool lirbo_executeScriptFromText(std::string_view text) {
    Owned<Interpreter> interpreter = Interpreter_create({}, nullptr);
    if (!runNested(*interpreter, text))
        return Melder_error("Script not completed.");
    return true;
}

namespace {

/// A script's dialog, which remembers the scope in which its script was started, since the editor in scope may have
/// changed by the time the user gives OK.
struct ScriptDialog {
    Owned<UiForm> form;
    ScriptScope scope;
};

std::list<ScriptDialog> &scriptDialogs() {
    static std::list<ScriptDialog> theDialogs;
    return theDialogs;
}

bool onScriptDialogOk(const UiSender &sender) {
    return lirbo_executeScriptFromDialog(*static_cast<UiForm *>(sender.dialog));
}

void showScriptDialog(Interpreter &interpreter, const MelderFile &file, const ScriptScope &scope) {
    // Closed dialogs go when the next one comes; one whose OK still runs (its script waits in a pause) stays.
    scriptDialogs().remove_if([](ScriptDialog &dialog) {
        if (dialog.form->running || (dialog.form->dialog && dialog.form->dialog->managed))
            return false;
        UiForm_destroyDialog(*dialog.form);
        return true;
    });
    Owned<UiForm> form = Interpreter_createForm(interpreter, Commands_dialogParent(), file.path, onScriptDialogOk);
    UiForm &shown = *form;
    scriptDialogs().push_back({std::move(form), scope});
    UiForm_show(shown, false);
}

/// Runs a script file as the user's command, in the scope of that editor or of none: a script with a form shows its
/// dialog, whose OK runs it; one without runs at once.
bool executeInteractively(const MelderFile &file, const ScriptScope &scope) {
    std::optional<std::string> text;
    {
        ScopedDefaultDir restore(Melder_getDefaultDir());
        text = readScript(file);
        if (!text)
            return false;
    }
    Owned<Interpreter> interpreter = scope.newInterpreter();
    const std::optional<long> numberOfFields = readForm(*interpreter, *text);
    if (!numberOfFields)
        return false;
    if (*numberOfFields > 0) {
        showScriptDialog(*interpreter, file, scope);
        return true;
    }
    ScriptMenusHidden hidden;
    return executeFile(file, Arguments::NONE, {}, scope);
}

}  // namespace

bool lirbo_executeScriptInteractively(std::string_view path) {
    const MelderFile file = Melder_relativePathToFile(path);
    if (!executeInteractively(file, ScriptScope::of(lirbo_editorInScope())))
        return notCompleted(file);
    return true;
}

bool lirbo_executeScriptFromDialog(UiForm &dialog) {
    const UiField *path = UiForm_getFieldChecked(dialog, "$file");
    if (!path)
        return false;
    const MelderFile file = Melder_relativePathToFile(path->stringValue);
    ScriptScope scope = ScriptScope::of(lirbo_editorInScope());
    for (const ScriptDialog &remembered : scriptDialogs())
        if (remembered.form.get() == &dialog)
            scope = remembered.scope;
    ScopedDefaultDir restore(Melder_getDefaultDir());
    std::optional<std::string> text = readScript(file);
    if (!text)
        return false;
    Owned<Interpreter> interpreter = scope.newInterpreter();
    if (!readForm(*interpreter, *text) || !Interpreter_getArgumentsFromDialog(*interpreter, dialog))
        return false;
    ScriptMenusHidden hidden;
    return runNested(*interpreter, *text);
}

bool lirbo_executeScriptFromEditor(Editor &editor, std::string_view path) {
    // Only an editor of the object list can be in scope: its end clears the scope.
    std::optional<std::string> name = editor.name;
    lirbo_setEditorInScope(name && lirbo_findEditor(*name) == &editor ? &editor : nullptr);
    (void)lirbo_executeScriptInteractively(path);
    return !Melder_hasError();
}

bool ScriptCommand::run(const UiSender &sender) {
    const MelderFile file = Melder_relativePathToFile(path);
    if (sender.isText()) {
        const Arguments kind = sender.text.empty() ? Arguments::DEFAULTS : Arguments::GIVEN;
        if (!executeFile(file, kind, sender.text, ScriptScope::of(lirbo_editorInScope())))
            return notCompleted(file);
        return true;
    }
    // A button of the Objects or Picture window addresses no editor, whatever an editor's script left in scope.
    lirbo_setEditorInScope(nullptr);
    if (!executeInteractively(file, {}))
        return notCompleted(file);
    return true;
}

namespace {

class RunScriptCommand final : public Command {
public:
    bool run(const UiSender &sender) override {
        if (sender.isText()) {
            // As "execute": the line succeeds, and a failure of the script stays on the error stack.
            (void)lirbo_executeScriptFromFileNameWithArguments(sender.text);
            return true;
        }
        if (!dialog_)
            dialog_ = UiInfile_create(Commands_dialogParent(), "Lirbo: run script",
                                      [this](const UiSender &sender) { return run(sender); }, {});
        if (sender.isNone()) {
            UiInfile_show(*dialog_);
            return true;
        }
        const MelderFile file = UiFile_getFile(*dialog_);
        lirbo_setEditorInScope(nullptr);
        if (!executeInteractively(file, {}))
            return notCompleted(file);
        return true;
    }

private:
    Owned<UiInfile> dialog_;
};

}  // namespace

CommandHandle lirbo_runScriptCommand() {
    return std::make_shared<RunScriptCommand>();
}
