#pragma once

// The script editor: a text editor in which users write, open, save and run scripts, paste the command history, and
// attach their script to a menu. A free script editor is opened from the Objects window; one that is bound to an
// editor runs its scripts with that editor in scope, so that their command lines address its menus.
//
// Each run has an interpreter of its own, and the dialog of a script's form keeps the interpreter that read the form,
// so that "Run" or closing the window while a script of this editor waits in a pause leaves that script intact.

#include "gui/TextEditor.h"
#include "shell/Script.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Interpreter;
struct UiForm;

extern const ClassRecord classScriptEditor;

struct ScriptEditor : TextEditor {
    THING_CLASS(ScriptEditor)

    /// The own name and class of the editor in whose scope the scripts run; none for a free script editor.
    std::optional<std::string> environmentName;
    const ClassRecord *environmentClass = nullptr;

    /// The dialog of the script's form from the last run with a form, which goes with the "Run" command; the
    /// interpreter that read that form, and the text that its OK runs: the selection that "Run selection" ran, or none
    /// for the editor's whole text at the time of the OK.
    Owned<UiForm> argumentForm;
    Owned<Interpreter> dialogInterpreter;
    std::optional<std::string> dialogText;
    /// A dialog that a new run replaced while its OK was still running, kept with its interpreter until that ends.
    struct ReplacedDialog {
        Owned<UiForm> form;
        Owned<Interpreter> interpreter;
    };
    std::vector<ReplacedDialog> replacedDialogs;

    ScriptEditor();
    ~ScriptEditor() override;

    /// "Script" or "untitled script", the bound editor in brackets, the file in quotes, and " (modified)".
    void notifyNameChanged() override;
    /// The text editor's menus, then the commands that add the script to menus, paste the history, run and help.
    void buildMenus() override;
    /// Chosen items go into no history, and File offers no editor scripts.
    bool hasScriptMenu() const override { return false; }
};

/// A new script editor under `parent` showing `initialText` (none: empty), untitled and clean, bound to `environment`
/// (null: free). Null with a message when its window cannot be made.
ScriptEditor *ScriptEditor_createFromText(GuiWidget *parent, Editor *environment,
                                          std::optional<std::string_view> initialText);
/// A new script editor with the text of the script's file, named after the file. Null with the reading's message.
ScriptEditor *ScriptEditor_createFromScript(GuiWidget *parent, Editor *environment, const Script &script);

/// Whether any open script editor has unsaved changes.
bool lirbo_anyScriptEditorDirty();
