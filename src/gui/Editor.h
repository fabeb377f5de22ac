#pragma once

// The window on one object: the sound and annotation editors, the text editors, the manual and the field inspector.
// An editor is a top-level window with a menu bar of pulldown menus whose items are editor commands, an Undo for the
// last change of its data, a Help menu with a search of the manual, and, where allowed, editor scripts. The shell
// installs three callbacks in each editor: for its destruction, for changes of its data (so that other editors of
// the same object redraw) and for publishing new objects. Editor commands follow the protocol of command handlers,
// with the command in the closure's place, so that scripts drive an editor through its menu titles.
//
// An editor is made in one step, by its class's `X_create`, which gives the new editor its own fields and then hands
// it to the window of its base (`Editor_openWindow`, `FunctionEditor_openWindow`, ...), since building the window
// calls the subclass's virtual functions:
//     SoundEditor *SoundEditor_create(GuiWidget *parent, std::string_view title, Data *data) {
//         auto me = std::make_unique<SoundEditor>();  // not yet shown: if it goes now, it simply goes
//         me->... = ...;                               // what the menus and the contents read
//         return FunctionEditor_openWindow(std::move(me), parent, title, data);
//     }
// From then on the window owns the editor, which lives until `Editor_forget`, which its Close and its close box call.
// So `create` returns the editor as a plain pointer, valid while its window is open, or null with a message on the
// error stack (the editor is gone then); the caller neither frees it nor must keep it, and closes it only with
// `Editor_forget`. A command, callback or close box may forget its own editor: the window goes at once, the memory
// when the outermost of its callbacks returns.

#include "gui/Command.h"
#include "gui/GuiWidget.h"
#include "gui/MenuFlags.h"
#include "gui/UiCommand.h"
#include "sys/Data.h"
#include "sys/melder/Messages.h"

#include <concepts>
#include <vector>

struct Editor;
struct EditorMenu;
struct EditorCommand;

/// Flags of `Editor_addCommand` besides those of `GuiMenu_addItem`: a command for scripts only, with no menu item.
constexpr uint32_t Editor_hidden = 0x800;

/// An editor command's handler: `sender` is none (show the dialog, or do a command without arguments), the command's
/// own dialog (do it with its values or chosen file), or a script's argument text (fill the dialog from it, which
/// calls the handler again with the dialog). True on success, false with the reasons on the error stack.
using EditorCommandCallback = bool (*)(EditorCommand &command, const UiSender &sender);

struct EditorCommand {
    Editor *editor = nullptr;
    EditorMenu *menu = nullptr;
    std::string itemTitle;
    GuiWidget *itemWidget = nullptr;  ///< the menu item or separator; null for a hidden command
    EditorCommandCallback commandCallback = nullptr;
    Owned<Command> command;  ///< the handler of a command made from a row (`gui/EditorRows.h`), in the callback's place
    MelderFile script;       ///< for a command that runs a script file
    Owned<Thing> dialog;     ///< the command's form or file dialog, which the command makes on its first use

    /// Whether the command does something: false for a separator.
    bool isRunnable() const { return command || commandCallback; }
    /// Runs the command as its menu entry (no sender), its dialog or a script line (a text) does.
    [[nodiscard]] bool run(const UiSender &sender) {
        return command ? command->run(sender) : commandCallback(*this, sender);
    }
};

struct EditorMenu {
    Editor *editor = nullptr;
    std::string menuTitle;
    GuiWidget *menuWidget = nullptr;  ///< the pulldown menu
    std::vector<Owned<EditorCommand>> commands;
};

extern const ClassRecord classEditor;

/// Where an editor's command dialogs appear: under its window, keeping it in memory while one is confirmed.
class EditorCommandHost final : public CommandHost {
public:
    explicit EditorCommandHost(Editor &editor) : editor_(editor) {}
    GuiWidget *dialogParent() const override;
    Editor *owner() const override { return &editor_; }

private:
    Editor &editor_;
};

struct Editor : Thing {
    THING_CLASS(Editor)

    GuiWidget *parent = nullptr;  ///< the application's top-level widget
    GuiWidget *shell = nullptr;   ///< the editor's window
    GuiWidget *dialog = nullptr;  ///< the form "editor" in the window, holding the menu bar and the contents
    GuiWidget *menuBar = nullptr;
    GuiWidget *undoButton = nullptr;  ///< the Edit menu's undo item; null for an editor without data
    GuiWidget *searchButton = nullptr;
    std::vector<Owned<EditorMenu>> menus;  ///< in the order made
    Data *data = nullptr;                  ///< the object edited, owned by the object list
    Owned<Data> previousData;              ///< the copy kept for Undo
    std::string undoText;
    EditorCommandHost commandHost{*this};

    using DestroyCallback = void (*)(Editor &editor, void *closure);
    using DataChangedCallback = void (*)(Editor &editor, void *closure, Data *data);
    using PublishCallback = void (*)(Editor &editor, void *closure, Owned<Data> object);
    DestroyCallback destroyCallback = nullptr;
    void *destroyClosure = nullptr;
    DataChangedCallback dataChangedCallback = nullptr;
    void *dataChangedClosure = nullptr;
    PublishCallback publishCallback = nullptr;
    void *publishClosure = nullptr;

    Editor() = default;
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;
    /// Frees an editor that no window has yet (an `Owned` one); once its window has it, use `Editor_forget`.
    ~Editor() override;

    /// Sets the window's title and icon name (empty without a name).
    void notifyNameChanged() override;
    /// Called by the close box and by File > Close: forgets the editor.
    virtual void closeWindow();
    /// Whether `buildMenus` adds the Edit menu (with the undo item when there is data).
    virtual bool hasEditMenu() const { return true; }
    /// Whether File offers editor scripts and chosen items are written into the command history.
    virtual bool hasScriptMenu() const { return true; }
    /// Makes "File", then "Edit" when `hasEditMenu`; an override calls it first and then adds its menus.
    virtual void buildMenus();
    /// Makes the widgets inside the window, below the menu bar.
    virtual void buildContents() {}
    /// Redraws after the data changed elsewhere.
    virtual void dataChanged() {}
    /// When there is data: keeps a copy of it for Undo, replacing an earlier copy.
    virtual void saveForUndo();
    /// When there are data and a copy: exchanges their contents, so that the data keeps its identity and its name.
    virtual void restoreForUndo();

    /// True between `Editor_forget` and the freeing of the editor.
    bool isForgotten() const { return forgotten_; }

private:
    friend struct EditorScope;
    friend void Editor_forget(Editor *me);
    void detach();
    int busy_ = 0;
    bool forgotten_ = false;
};

/// Held by every callback that enters an editor from its window: the editor is not freed before the outermost scope
/// ends, even if the callback forgets it. Subclasses hold one in their own widget callbacks.
struct [[nodiscard]] EditorScope : Pinned {
    explicit EditorScope(Editor &editor);
    ~EditorScope();
    Editor &editor;
};

/// Makes and shows the window of a new editor (below) and hands the editor to it. Returns the editor, owned by its
/// window from now on, or null with a message when a part of the window cannot be made; the editor is gone then.
/// Geometry: W and H are the size of a maximised window, H less the look's screen margin. A negative width is W plus
/// it, a negative height H plus it; then the width is at most W - 10 and the height at most H - 10. A positive x is
/// the left edge, a negative x puts the right edge at W + x, and x = 0 puts the left edge at a random place from 4 to
/// W - width - 4; y likewise with H. The menus are, in order: Help (first, at the right end), what `buildMenus`
/// makes, then in Help "Search manual..." (Ctrl-M), in File (with `hasScriptMenu`) "New editor script" and "Open
/// editor script...", the user's scripts for the class, and "Close" (Ctrl-W) last.
[[nodiscard]] Editor *Editor_openWindow(Owned<Editor> editor, GuiWidget *parent, int x, int y, int width, int height,
                                        std::string_view title, Data *data);
/// The same, typed: the editor of the class that was made.
template <std::derived_from<Editor> T>
[[nodiscard]] T *Editor_openWindow(Owned<T> editor, GuiWidget *parent, int x, int y, int width, int height,
                                   std::string_view title, Data *data) {
    return static_cast<T *>(
        Editor_openWindow(Owned<Editor>(std::move(editor)), parent, x, y, width, height, title, data));
}
/// Destroys the window and the menus, calls the destroy callback, and frees the editor now or, when one of its
/// callbacks is running, when the outermost returns. Null does nothing; a second call does nothing.
void Editor_forget(Editor *me);

/// A new menu at the right of the others (insensitive with flag 0x100).
EditorMenu *Editor_addMenu(Editor *me, std::string_view menuTitle, uint32_t flags);
/// A new command at the end of the menu: a menu item with the flags (none with `Editor_hidden`), or a separator when
/// the callback is null. Returns the command, whose `itemWidget` is the item.
EditorCommand *EditorMenu_addCommand(EditorMenu *menu, std::string_view itemTitle, uint32_t flags,
                                     EditorCommandCallback callback);
/// The same in the first menu titled `menuTitle`; null with "(Editor_addCommand:) No menu "..." . Cannot insert
/// command." when there is none.
[[nodiscard]] EditorCommand *Editor_addCommand(Editor *me, std::string_view menuTitle, std::string_view itemTitle,
                                               uint32_t flags, EditorCommandCallback callback);
/// A command that runs the script file with the editor as its scope; a separator when the path is empty. Fails as
/// `Editor_addCommand`.
[[nodiscard]] EditorCommand *Editor_addCommandScript(Editor *me, std::string_view menuTitle, std::string_view itemTitle,
                                                     uint32_t flags, const MelderFile &script);
/// A command in the first menu titled `menuTitle` that runs the script file with the editor as its scope, with a menu
/// entry unless the flags hide it; a separator when the path is empty. Fails as `Editor_addCommand`.
[[nodiscard]] EditorCommand *Editor_addScript(Editor *me, std::string_view menuTitle, std::string_view itemTitle,
                                              MenuFlags flags, const MelderFile &script);
/// A new command at the end of the menu, made from a row: a menu item with the flags, none when they hide it.
EditorCommand *EditorMenu_addRow(EditorMenu *menu, std::string_view itemTitle, MenuFlags flags, Owned<Command> command);
/// The command, or null with "(Editor_getMenuCommand:) No menu "..." with item "..."."
[[nodiscard]] EditorCommand *Editor_getMenuCommand(Editor *me, std::string_view menuTitle, std::string_view itemTitle);
/// The handler of a Help item: shows the manual's page titled `page`.
template <const char *page>
bool Editor_helpCommand(EditorCommand & /*command*/, const UiSender & /*sender*/) {
    Melder_help(page);
    return true;
}
/// Runs the script file with the editor as its scope; false with "Scripts cannot run in this program." when start-up
/// gave no way to, or with the script's own messages.
[[nodiscard]] bool Editor_runScript(Editor &editor, const MelderFile &script);
/// Runs the first command (menus and commands in their order, hidden ones included) titled `itemTitle`, with the
/// arguments as sender, as a script line does. False with "Command not available in ..." (the class name) when there
/// is none, or when the command failed.
[[nodiscard]] bool Editor_doMenuCommand(Editor *me, std::string_view itemTitle, std::string_view arguments);

/// Shows the window and brings it to the front.
void Editor_raise(Editor *me);
/// Tells the editor that its data changed elsewhere (it calls `dataChanged`).
void Editor_dataChanged(Editor *me, Data *data);
void Editor_setDestroyCallback(Editor *me, Editor::DestroyCallback callback, void *closure);
void Editor_setDataChangedCallback(Editor *me, Editor::DataChangedCallback callback, void *closure);
void Editor_setPublishCallback(Editor *me, Editor::PublishCallback callback, void *closure);
/// Tells the others that this editor changed its data: calls the data-changed callback with null data.
void Editor_broadcastChange(Editor *me);
/// Hands a new object to the shell, which owns it from then on; without a publish callback it is destroyed.
void Editor_publish(Editor *me, Owned<Data> object);
/// Before a command changes the data: keeps a copy, and the undo item reads "Undo " and the action's name. When the
/// data cannot be copied, the undo item reads "Cannot undo" and is greyed.
void Editor_rememberForUndo(Editor *me, std::string_view actionName);
/// What the undo item does: exchanges data and copy, turns "Undo" into "Redo" and back, redraws and tells the others.
void Editor_undo(Editor *me);

/// What editors ask of the layers above them, installed at start-up. Without a procedure, its commands fail with a
/// message.
struct EditorScriptProcedures {
    /// Opens a script editor bound to the editor; with `open`, then its dialog to open a script file.
    bool (*newScript)(Editor &editor, bool open) = nullptr;
    /// Runs a script file with the editor as its scope.
    bool (*executeScript)(Editor &editor, const MelderFile &script) = nullptr;
    /// Adds the scripts that the user attached to the editor's class to its menus.
    void (*addUserScripts)(Editor &editor) = nullptr;
};
void Editor_setScriptProcedures(const EditorScriptProcedures &procedures);
