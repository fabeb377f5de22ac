#include "shell/ScriptEditor.h"

#include "gui/EditorRows.h"
#include "gui/GuiControls.h"
#include "gui/GuiText.h"
#include "gui/UiForm.h"
#include "shell/Actions.h"
#include "shell/Execute.h"
#include "shell/Interpreter.h"
#include "shell/MenuCommands.h"
#include "shell/ScriptForm.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <climits>

constinit const ClassRecord classScriptEditor = ClassRecord::of<ScriptEditor, TextEditor>();

namespace {

std::vector<ScriptEditor *> &openScriptEditors() {
    static std::vector<ScriptEditor *> theEditors;
    return theEditors;
}

/// A script that was read from or saved to a file runs in the file's folder.
void enterFolder(ScriptEditor *me) {
    if (me->name)
        MelderFile_setDefaultDir(me->file);
}

int depthOf(long depth) {
    return static_cast<int>(std::clamp(depth, long(INT_MIN), long(INT_MAX)));
}

/// The script file as the forms for adding the script to a menu propose it.
std::string scriptFileText(ScriptEditor *me) {
    return me->name ? me->file.path : std::string("(please save your script first)");
}

/// The OK of the dialog of a script's form: runs the script with the dialog's values, in the interpreter that read
/// the form. The editor stays in memory until this ends, even if the user closes it meanwhile.
bool onArgumentsConfirmed(const UiSender &sender, void *closure) {
    auto *me = static_cast<ScriptEditor *>(closure);
    if (!me->dialogInterpreter || me->runCommand->dialog.get() != sender.dialog)
        return Melder_error("This dialog belongs to an older run of the script.");
    Interpreter &interpreter = *me->dialogInterpreter;
    std::string text = me->dialogText ? *me->dialogText : GuiText_getString(me->text);
    enterFolder(me);
    if (!Interpreter_expandIncludes(text) ||
        !Interpreter_getArgumentsFromDialog(interpreter, *static_cast<UiForm *>(sender.dialog)))
        return false;
    ScriptMenusHidden hidden;
    enterFolder(me);
    return Interpreter_run(interpreter, text) && !Melder_hasError();
}

/// Replaces the dialog of the last run with a form by a new one for this interpreter, and shows it.
void showArgumentDialog(ScriptEditor *me, Owned<Interpreter> interpreter, std::optional<std::string> selection) {
    EditorCommand &run = *me->runCommand;
    if (run.dialog) {
        auto &old = static_cast<UiForm &>(*run.dialog);
        UiForm_destroyDialog(old);
        if (old.running)  // its script waits in a pause, and goes on with its interpreter when the user continues
            me->replacedDialogs.push_back(
                {Thing_cast<UiForm>(std::move(run.dialog)), std::move(me->dialogInterpreter)});
        run.dialog.reset();
    }
    std::erase_if(me->replacedDialogs,
                  [](const ScriptEditor::ReplacedDialog &replaced) { return !replaced.form->running; });
    Owned<UiForm> form = Interpreter_createForm(*interpreter, me->shell, std::nullopt, onArgumentsConfirmed, me);
    form->owner = me;  // so that its OK keeps the editor in memory
    UiForm &shown = *form;
    run.dialog = std::move(form);
    me->dialogInterpreter = std::move(interpreter);
    me->dialogText = std::move(selection);
    UiForm_show(shown, false);
}

/// Runs the text (a selection, or none for the whole text) in an interpreter of its own, or shows its form's dialog.
bool runInEditor(ScriptEditor *me, std::string text, std::optional<std::string> selection) {
    enterFolder(me);
    if (!Interpreter_expandIncludes(text))
        return false;
    Owned<Interpreter> interpreter = Interpreter_create(me->environmentName, me->environmentClass);
    const long numberOfFields = Interpreter_readParameters(*interpreter, text);
    if (numberOfFields == 0 && Melder_hasError())
        return false;
    if (numberOfFields > 0) {
        showArgumentDialog(me, std::move(interpreter), std::move(selection));
        return true;
    }
    ScriptMenusHidden hidden;
    enterFolder(me);
    return Interpreter_run(*interpreter, text) && !Melder_hasError();
}

bool run(ScriptEditor &me) {
    return runInEditor(&me, GuiText_getString(me.text), std::nullopt);
}

bool runSelection(ScriptEditor &me) {
    std::optional<std::string> selection = GuiText_getSelection(me.text);
    if (!selection)
        return Melder_error("No text selected.");
    return runInEditor(&me, *selection, selection);
}

bool pasteHistory(ScriptEditor &me) {
    if (!UiHistory_get() || UiHistory_get()->empty())
        return Melder_error("No history.");
    if (!UiHistory_get()->ends_with('\n') && !UiHistory_write("\n"))
        return Melder_error("No memory left for the history.");
    std::string_view history = *UiHistory_get();
    if (history.starts_with('\n'))
        history.remove_prefix(1);
    long left = 0, right = 0;
    if (!GuiText_getSelectionPosition(me.text, &left, &right))
        left = right = GuiText_getInsertionPosition(me.text);
    GuiText_replace(me.text, left, right, history);
    GuiText_setInsertionPosition(me.text, left + static_cast<long>(history.size()));
    GuiText_scrollToCaret(me.text);
    return true;
}

using namespace commands;
using Me = ScriptEditor;

/// The fields that the three dialogs for adding the script to a menu end with.
auto placeFields() {
    return fields(sentence("Command", "Do it..."), sentence("After command", ""), integer("Depth", "0"),
                  label("", "Script file:"), text("Script", ""));
}

bool addMenuCommand(const std::string &window, const std::string &menu, const std::string &command,
                    const std::string &after, long depth, const std::string &script) {
    if (!lirbo_addMenuCommandScript(window, menu, command, after, depthOf(depth), script))
        return false;
    lirbo_updateButtons();
    return true;
}

bool addAction(Me &, const std::string &class1, long number1, const std::string &class2, long number2,
               const std::string &class3, long number3, const std::string &command, const std::string &after,
               long depth, const std::string &script) {
    if (!lirbo_addActionScript(class1, depthOf(number1), class2, depthOf(number2), class3, depthOf(number3), command,
                               after, depthOf(depth), script))
        return false;
    lirbo_updateButtons();
    return true;
}

struct HelpItem {
    const char *title, *page;
    int key;
};

constexpr HelpItem helpItems[] = {
    {"About ScriptEditor", "ScriptEditor", '?'},
    {"Scripting tutorial", "Scripting", 0},
    {"Scripting examples", "Scripting examples", 0},
    {"Lirbo script", "Lirbo script", 0},
    {"Formulas tutorial", "Formulas", 0},
    {"-- help history --", nullptr, 0},
    {"The History mechanism", "History mechanism", 0},
    {"Initialization scripts", "Initialization script", 0},
    {"-- help add --", nullptr, 0},
    {"Adding to a fixed menu", "Add to fixed menu...", 0},
    {"Adding to a dynamic menu", "Add to dynamic menu...", 0},
};

/// The menus of a script editor bound to an editor (`inEditor`), or of one that is not.
EditorRows<Me> makeRows(bool inEditor) {
    EditorRows<Me> rows;
    const EditorRows<Me>::Menu file = rows.menu("File");
    if (inEditor) {
        file.add("Add to menu...", {},
                 dialog("Add to menu", help("Add to fixed menu..."), word("Window", "?"), sentence("Menu", "File"),
                        placeFields()),
                 prefill([](Me &me) {
                     return std::tuple(std::string(me.environmentClass ? me.environmentClass->className : "?"), keep,
                                       keep, keep, keep, scriptFileText(&me));
                 }),
                 [](Me &, const std::string &window, const std::string &menu, const std::string &command,
                    const std::string &after, long depth,
                    const std::string &script) { return addMenuCommand(window, menu, command, after, depth, script); });
    } else {
        file.add("Add to fixed menu...", {},
                 dialog("Add to fixed menu", help("Add to fixed menu..."),
                        radioText("Window", 1, {"Objects", "Picture"}), sentence("Menu", "New"), placeFields()),
                 prefill([](Me &me) { return std::tuple(keep, keep, keep, keep, keep, scriptFileText(&me)); }),
                 [](Me &, const std::string &window, const std::string &menu, const std::string &command,
                    const std::string &after, long depth,
                    const std::string &script) { return addMenuCommand(window, menu, command, after, depth, script); })
            .add("Add to dynamic menu...", {},
                 dialog("Add to dynamic menu", help("Add to dynamic menu..."), word("Class 1", "Sound"),
                        integer("Number 1", "0"), word("Class 2", ""), integer("Number 2", "0"), word("Class 3", ""),
                        integer("Number 3", "0"), placeFields()),
                 prefill([](Me &me) {
                     return std::tuple(keep, keep, keep, keep, keep, keep, keep, keep, keep, scriptFileText(&me));
                 }),
                 addAction);
    }
    file.separator("-- close --");

    rows.menu("Edit")
        .separator("-- history --")
        .add("Clear history", {}, [](Me &) { UiHistory_clear(); })
        .add("Paste history", key('H'), pasteHistory);

    const EditorRows<Me>::Menu helpMenu = rows.menu("Help");
    for (const HelpItem &item : helpItems)
        if (item.page)
            helpMenu.add(item.title, key(item.key), manualPage(item.page));
        else
            helpMenu.separator(item.title);

    rows.menu("Run")
        .add("Run", key('R'), run)
        .commandIn([](Me &me) -> EditorCommand *& { return me.runCommand; })
        .add("Run selection", {}, runSelection);
    return rows;
}

}  // namespace

ScriptEditor::ScriptEditor() {
    openScriptEditors().push_back(this);
}

ScriptEditor::~ScriptEditor() {
    auto &editors = openScriptEditors();
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
}

void ScriptEditor::notifyNameChanged() {
    if (!shell)
        return;
    std::string title = name ? "Script" : "untitled script";
    if (environmentName)
        title += " [" + Melder_escapeBackslashes(*environmentName) + "]";
    if (name)
        title += " \\\"l" + MelderFile_messageName(file) + "\\\"r";
    if (dirty)
        title += " (modified)";
    GuiShell_setTitle(shell, Longchar_nativize(title));
}

void ScriptEditor::buildMenus() {
    TextEditor::buildMenus();
    static const EditorRows<Me> editorRows = makeRows(true), otherRows = makeRows(false);
    (environmentName ? editorRows : otherRows).install(*this);
}

ScriptEditor *ScriptEditor_createFromText(GuiWidget *parent, Editor *environment,
                                          std::optional<std::string_view> initialText) {
    Owned<ScriptEditor> me = Thing_new<ScriptEditor>();
    if (environment) {
        me->environmentName = environment->name.value_or("");
        me->environmentClass = &environment->classRecord();
    }
    return TextEditor_openWindow(std::move(me), parent, initialText);
}

ScriptEditor *ScriptEditor_createFromScript(GuiWidget *parent, Editor *environment, const Script &script) {
    std::optional<std::string> text = MelderFile_readText(script.file);
    if (!text)
        return nullptr;
    ScriptEditor *me = ScriptEditor_createFromText(parent, environment, *text);
    if (!me)
        return nullptr;
    me->file = script.file;
    Thing_setName(*me, script.file.path);
    return me;
}

bool lirbo_anyScriptEditorDirty() {
    const auto &editors = openScriptEditors();
    return std::any_of(editors.begin(), editors.end(), [](const ScriptEditor *editor) { return editor->dirty; });
}
