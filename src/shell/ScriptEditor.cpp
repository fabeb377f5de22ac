#include "shell/ScriptEditor.h"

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

ScriptEditor *scriptEditor(EditorCommand &command) {
    return static_cast<ScriptEditor *>(command.editor);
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

EditorMenu *menuTitled(Editor *me, std::string_view title) {
    for (auto &menu : me->menus)
        if (menu->menuTitle == title)
            return menu.get();
    return nullptr;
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

bool menu_run(EditorCommand &command, const UiSender &) {
    ScriptEditor *me = scriptEditor(command);
    return runInEditor(me, GuiText_getString(me->text), std::nullopt);
}

bool menu_runSelection(EditorCommand &command, const UiSender &) {
    ScriptEditor *me = scriptEditor(command);
    std::optional<std::string> selection = GuiText_getSelection(me->text);
    if (!selection)
        return Melder_error("No text selected.");
    return runInEditor(me, *selection, selection);
}

bool menu_clearHistory(EditorCommand &, const UiSender &) {
    UiHistory_clear();
    return true;
}

bool menu_pasteHistory(EditorCommand &command, const UiSender &) {
    ScriptEditor *me = scriptEditor(command);
    if (!UiHistory_get() || UiHistory_get()->empty())
        return Melder_error("No history.");
    if (!UiHistory_get()->ends_with('\n') && !UiHistory_write("\n"))
        return Melder_error("No memory left for the history.");
    std::string_view history = *UiHistory_get();
    if (history.starts_with('\n'))
        history.remove_prefix(1);
    long left = 0, right = 0;
    if (!GuiText_getSelectionPosition(me->text, &left, &right))
        left = right = GuiText_getInsertionPosition(me->text);
    GuiText_replace(me->text, left, right, history);
    GuiText_setInsertionPosition(me->text, left + static_cast<long>(history.size()));
    GuiText_scrollToCaret(me->text);
    return true;
}

/// The fields that the three forms for adding the script to a menu end with.
UiFieldSpec commandField() {
    return UiFieldSpec_sentence("Command", "Do it...");
}
UiFieldSpec afterField() {
    return UiFieldSpec_sentence("After command", "");
}
UiFieldSpec depthField() {
    return UiFieldSpec_integer("Depth", "0");
}
UiFieldSpec scriptLabel() {
    return UiFieldSpec_label("", "Script file:");
}
UiFieldSpec scriptField() {
    return UiFieldSpec_text("Script", "");
}

bool addMenuCommand(UiForm &form) {
    if (!lirbo_addMenuCommandScript(UiForm_getString(form, "Window"), UiForm_getString(form, "Menu"),
                                    UiForm_getString(form, "Command"), UiForm_getString(form, "After command"),
                                    depthOf(UiForm_getInteger(form, "Depth")), UiForm_getString(form, "Script")))
        return false;
    lirbo_updateButtons();
    return true;
}

bool menu_addToMenu(EditorCommand &command, const UiSender &sender) {
    ScriptEditor *me = scriptEditor(command);
    UiForm &form = UiForm_ofCommand(command, "Add to menu", std::string("Add to fixed menu..."),
                                    {UiFieldSpec_word("Window", "?"), UiFieldSpec_sentence("Menu", "File"),
                                     commandField(), afterField(), depthField(), scriptLabel(), scriptField()});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setString(form, "Window", me->environmentClass ? me->environmentClass->className : "?");
        UiForm_setString(form, "Script", scriptFileText(me));
        UiForm_show(form, false);
        return true;
    }
    return addMenuCommand(form);
}

bool menu_addToFixedMenu(EditorCommand &command, const UiSender &sender) {
    ScriptEditor *me = scriptEditor(command);
    UiForm &form =
        UiForm_ofCommand(command, "Add to fixed menu", std::string("Add to fixed menu..."),
                         {UiFieldSpec_radio("Window", 1, {"Objects", "Picture"}), UiFieldSpec_sentence("Menu", "New"),
                          commandField(), afterField(), depthField(), scriptLabel(), scriptField()});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setString(form, "Script", scriptFileText(me));
        UiForm_show(form, false);
        return true;
    }
    return addMenuCommand(form);
}

bool menu_addToDynamicMenu(EditorCommand &command, const UiSender &sender) {
    ScriptEditor *me = scriptEditor(command);
    UiForm &form = UiForm_ofCommand(command, "Add to dynamic menu", std::string("Add to dynamic menu..."),
                                    {UiFieldSpec_word("Class 1", "Sound"), UiFieldSpec_integer("Number 1", "0"),
                                     UiFieldSpec_word("Class 2", ""), UiFieldSpec_integer("Number 2", "0"),
                                     UiFieldSpec_word("Class 3", ""), UiFieldSpec_integer("Number 3", "0"),
                                     commandField(), afterField(), depthField(), scriptLabel(), scriptField()});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setString(form, "Script", scriptFileText(me));
        UiForm_show(form, false);
        return true;
    }
    if (!lirbo_addActionScript(UiForm_getString(form, "Class 1"), depthOf(UiForm_getInteger(form, "Number 1")),
                               UiForm_getString(form, "Class 2"), depthOf(UiForm_getInteger(form, "Number 2")),
                               UiForm_getString(form, "Class 3"), depthOf(UiForm_getInteger(form, "Number 3")),
                               UiForm_getString(form, "Command"), UiForm_getString(form, "After command"),
                               depthOf(UiForm_getInteger(form, "Depth")), UiForm_getString(form, "Script")))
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

bool menu_help(EditorCommand &command, const UiSender &) {
    for (const HelpItem &item : helpItems)
        if (item.page && command.itemTitle == item.title)
            Melder_help(item.page);
    return true;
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
    EditorMenu *fileMenu = menuTitled(this, "File"), *edit = menuTitled(this, "Edit"), *help = menuTitled(this, "Help");
    if (environmentName) {
        EditorMenu_addCommand(fileMenu, "Add to menu...", 0, menu_addToMenu);
    } else {
        EditorMenu_addCommand(fileMenu, "Add to fixed menu...", 0, menu_addToFixedMenu);
        EditorMenu_addCommand(fileMenu, "Add to dynamic menu...", 0, menu_addToDynamicMenu);
    }
    EditorMenu_addCommand(fileMenu, "-- close --", 0, nullptr);

    EditorMenu_addCommand(edit, "-- history --", 0, nullptr);
    EditorMenu_addCommand(edit, "Clear history", 0, menu_clearHistory);
    EditorMenu_addCommand(edit, "Paste history", 'H', menu_pasteHistory);

    for (const HelpItem &item : helpItems)
        EditorMenu_addCommand(help, item.title, static_cast<uint32_t>(item.key), item.page ? menu_help : nullptr);

    EditorMenu *run = Editor_addMenu(this, "Run", 0);
    runCommand = EditorMenu_addCommand(run, "Run", 'R', menu_run);
    EditorMenu_addCommand(run, "Run selection", 0, menu_runSelection);
}

ScriptEditor *ScriptEditor_createFromText(GuiWidget *parent, Editor *environment,
                                          std::optional<std::string_view> initialText) {
    auto *me = new ScriptEditor;
    if (environment) {
        me->environmentName = environment->name.value_or("");
        me->environmentClass = &environment->classRecord();
    }
    if (!TextEditor_init(me, parent, initialText)) {
        Editor_forget(me);
        return nullptr;
    }
    return me;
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
