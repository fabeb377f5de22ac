/*
 * Builds the window of an editor, runs its menu commands and controls when its memory is freed.
 * Opening a window works out its geometry, makes the shell, form and menu bar, installs tables of
 * menu rows and then lets the subclass fill in the contents. A chosen item goes through a callback
 * that holds a scope on the editor, runs the command and shows its errors. Forgetting an editor
 * removes the window at once, but a count of active scopes postpones the deletion until the
 * outermost one ends. Undo swaps the data's contents with a saved copy, so pointers to the data
 * stay valid.
 */
#include "gui/Editor.h"
#include "gui/EditorRows.h"
#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiLook.h"
#include "gui/GuiMenu.h"
#include "gui/UiForm.h"
#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"
#include "sys/melder/Messages.h"
#include "sys/num/Random.h"

constinit const ClassRecord classEditor = ClassRecord::of<Editor, Thing>();

namespace {

// Shared by all editors and empty until Editor_setScriptProcedures copies a set in, so each
// pointer is tested before it is called.
EditorScriptProcedures theScriptProcedures;

/// The place and size of a window on a screen of `screen` pixels, as `Editor_openWindow` says.
void placeOnScreen(int screen, int &position, int &size) {
    // The size is settled before the position, because a negative position is measured from the
    // right or bottom edge and needs the final size. With a screen of 1000, size -200 becomes 800,
    // and position -20 then becomes 1000 - 20 - 800 = 180, which puts the far edge at 980.
    if (size < 0)
        size += screen;
    size = std::min(size, screen - 10);
    if (position < 0)
        position = screen + position - size;
    else if (position == 0)
        position = int(NUMrandomInteger(4, std::max(long(screen) - size - 4, 4L)));
}

// The command belongs to the editor's menus, so the scope taken here keeps both alive while the
// command runs, even when the command is Close.
void onItem(EditorCommand *command) {
    Editor &editor = *command->editor;
    if (editor.isForgotten())
        return;
    EditorScope scope(editor);
    // The title is written before the command runs, so a command that fails is in the history too.
    if (editor.hasScriptMenu())
        UiHistory_write("\n{}", command->itemTitle);
    bool done;
    try {
        // Running out of memory becomes an ordinary failure here, so that it is reported like the
        // others and does not escape into the toolkit. Other exceptions are not caught.
        done = command->run(UiSender{});
    } catch (const std::bad_alloc &failure) {
        done = Melder_error("{}", Melder_outOfMemoryMessage(failure));
    }
    if (!done)
        Melder_flushError();
}

// The shell's delete response is to do nothing, so this callback is what closes the window. It
// goes through the virtual closeWindow, which lets a subclass decide what closing means.
void onCloseBox(GuiWidget *, void *closure, const GuiCallData *) {
    auto *editor = static_cast<Editor *>(closure);
    if (editor->isForgotten())
        return;
    EditorScope scope(*editor);
    editor->closeWindow();
}

bool undo(Editor &me) {
    if (me.undoText == "Cannot undo")  // a script reaches the item while it is greyed
        return Melder_error("Cannot undo.");
    Editor_undo(&me);
    return true;
}
bool newScript(Editor &me, bool open) {
    if (!theScriptProcedures.newScript)
        return Melder_error("No script editor in this program.");
    return theScriptProcedures.newScript(me, open);
}
bool runScript(Editor &me, const MelderFile &script) {
    if (!theScriptProcedures.executeScript)
        return Melder_error("Scripts cannot run in this program.");
    return theScriptProcedures.executeScript(me, script);
}

using namespace commands;

/// The menus that every editor has: File, and Edit where the editor wants one, with Undo when it has data.
EditorRows<Editor> fileRows() {
    EditorRows<Editor> rows;
    rows.menu("File");
    return rows;
}
EditorRows<Editor> editRows() {
    EditorRows<Editor> rows;
    rows.menu("Edit");
    return rows;
}
// The reference returned to entryIn is where install stores the item's widget, which is how
// undoButton gets its value.
EditorRows<Editor> undoRows() {
    EditorRows<Editor> rows;
    // Scripts name the item "Undo" whatever it shows: "Cannot undo", "Undo <action>" or "Redo <action>".
    rows.menu("Edit").add("Undo", key('Z').greyed(), undo).entryIn([](Editor &me) -> GuiWidget *& {
        return me.undoButton;
    });
    return rows;
}
/// What the base adds after the subclass's menus: the manual's search, the editor scripts, and Close.
EditorRows<Editor> searchRows() {
    EditorRows<Editor> rows;
    rows.menu("Help")
        .separator("-- search --")
        .add("Search manual...", key('M'),
             [](Editor &) {
                 Melder_search();
                 return true;
             })
        .entryIn([](Editor &me) -> GuiWidget *& { return me.searchButton; });
    return rows;
}
EditorRows<Editor> scriptRows() {
    EditorRows<Editor> rows;
    rows.menu("File")
        .add("New editor script", {}, [](Editor &me) { return newScript(me, false); })
        .add("Open editor script...", {}, [](Editor &me) { return newScript(me, true); })
        .separator("-- script --");
    return rows;
}
EditorRows<Editor> closeRows() {
    EditorRows<Editor> rows;
    rows.menu("File").add("Close", key('W'), [](Editor &me) { me.closeWindow(); });
    return rows;
}

// Returns the first menu with exactly this title, or null.
EditorMenu *findMenu(Editor *me, std::string_view menuTitle) {
    for (auto &menu : me->menus)
        if (menu->menuTitle == menuTitle)
            return menu.get();
    return nullptr;
}

}  // namespace

// Does the work only for an editor deleted without Editor_forget. By now the subclass part is
// already destroyed, whereas Editor_forget detaches while the object is still whole.
Editor::~Editor() {
    detach();
}

void Editor::detach() {
    if (forgotten_)
        return;
    // Set before anything is torn down, so that a destroy callback that calls Editor_forget again
    // returns at once.
    forgotten_ = true;
    // The commands' dialogs are windows of their own, which do not go with the editor's window.
    for (auto &menu : menus)
        for (auto &command : menu->commands) {
            if (command->command)
                command->command->destroyDialog();
        }
    if (shell)
        GuiWidget_destroy(shell);  // the menus go with the window
    // The widgets went with the shell. Clearing the pointers before the destroy callback lets code
    // such as Editor_raise see that there is no window. The menus' records stay until the
    // deletion, since one of their commands may be running.
    shell = dialog = menuBar = undoButton = searchButton = nullptr;
    if (destroyCallback)
        destroyCallback(*this);
    previousData.reset();
}

void Editor::notifyNameChanged() {
    if (!shell)
        return;
    const std::string title = name.value_or("");
    XtVaSetValues(shell, {{XmNtitle, title}, {XmNiconName, title}});
}

void Editor::closeWindow() {
    Editor_forget(this);
}

void Editor::buildMenus() {
    // The tables are built once and shared by all editors, so they hold nothing of a particular
    // editor; install receives the editor each time.
    static const EditorRows<Editor> file = fileRows(), edit = editRows(), undo = undoRows();
    file.install(*this);
    if (!hasEditMenu())
        return;
    edit.install(*this);
    if (data) {
        undoText = "Cannot undo";
        undo.install(*this);
        // Only the visible label changes. The command's itemTitle stays "Undo", which is what
        // Editor_doMenuCommand compares.
        XtVaSetValues(undoButton, {{XmNlabelString, undoText}});
    }
}

void Editor::saveForUndo() {
    if (!data)
        return;
    previousData = Data_copy(*data);
}

void Editor::restoreForUndo() {
    if (!data || !previousData)
        return;
    // After the swap the copy holds the state from before the undo, so calling this again redoes
    // the change.
    Thing_swap(*data, *previousData);
    std::swap(data->name, previousData->name);  // the object keeps the name under which the object list shows it
}

EditorScope::EditorScope(Editor &editor) : editor(editor) {
    ++editor.busy_;
}

// With a script command run inside a menu callback the count goes 2, 1, 0, and only the last step
// may delete. Nothing may touch the editor after its outermost scope has ended.
EditorScope::~EditorScope() {
    if (--editor.busy_ == 0 && editor.forgotten_)
        delete &editor;
}

namespace {

// On failure this returns false with a message and leaves the partly made window to
// Editor_openWindow, which forgets the editor.
bool makeWindow(Editor *me, GuiWidget *parent, int x, int y, int width, int height, std::string_view title,
                Data *data) {
    const int screenWidth = GuiScreen_getWidth(), screenHeight = GuiScreen_getHeight() - GuiLook_getScreenMargin();
    placeOnScreen(screenWidth, x, width);
    placeOnScreen(screenHeight, y, height);

    me->parent = parent;
    me->shell = GuiWindow_createTopLevel();
    if (!me->shell)
        return Melder_error("Cannot create the window of an editor.");
    // Without XmDO_NOTHING the toolkit would itself act on the window manager's close request,
    // behind the editor's back.
    XtVaSetValues(me->shell,
                  {{XmNx, x}, {XmNy, y}, {XmNwidth, width}, {XmNheight, height}, {XmNdeleteResponse, XmDO_NOTHING}});
    GuiShell_addProtocolCallback(me->shell, GuiApp_internAtom("WM_DELETE_WINDOW"), onCloseBox, me);
    // The name is set after the shell exists, because notifyNameChanged does nothing without one.
    Thing_setName(*me, std::string(title));

    me->dialog = GuiWidget_createForm(me->shell, "editor");
    if (!me->dialog)
        return Melder_error("Cannot create the form of an editor.");
    XtVaSetValues(me->dialog, {{XmNwidth, width}, {XmNheight, height}});
    // Must precede buildMenus, which adds the undo item only when there is data.
    me->data = data;
    me->menus.clear();
    me->menuBar = GuiMenu_addMenuBar(me->dialog);

    static const EditorRows<Editor> search = searchRows(), scripts = scriptRows(), close = closeRows();
    Editor_addMenu(me, "Help", 0);
    me->buildMenus();
    search.install(*me);
    if (me->hasScriptMenu())
        scripts.install(*me);
    if (theScriptProcedures.addUserScripts)
        theScriptProcedures.addUserScripts(*me);
    // Installed after the subclass's rows and the user's scripts, so that Close ends up below
    // whatever they added to File.
    close.install(*me);

    GuiWidget_manage(me->menuBar);
    me->buildContents();
    // If buildContents forgot the editor, dialog and shell are null by now and must not be
    // managed. The memory is still there because the caller holds a scope.
    if (me->isForgotten())
        return Melder_error("The editor was closed while its window was made.");
    GuiWidget_manage(me->dialog);
    GuiWidget_manage(me->shell);
    return true;
}

}  // namespace

Editor *Editor_openWindow(Owned<Editor> editor, GuiWidget *parent, int x, int y, int width, int height,
                          std::string_view title, Data *data) {
    Editor *me = editor.release();  // the window's from here on: only Editor_forget frees it
    // Declared outside the block because the editor may be deleted when the scope ends; after that
    // only this flag tells whether the pointer may be returned.
    bool opened = false;
    {
        EditorScope scope(*me);  // a subclass's builder may fail and forget the editor; it is freed here at the latest
        opened = makeWindow(me, parent, x, y, width, height, title, data);
        if (!opened)
            Editor_forget(me);
    }
    return opened ? me : nullptr;
}

void Editor_forget(Editor *me) {
    if (!me || me->forgotten_)
        return;
    // Detaching comes first in both cases: the window disappears now, and if a scope is active its
    // destructor does the deletion.
    me->detach();
    if (me->busy_ == 0)
        delete me;
}

EditorMenu *Editor_addMenu(Editor *me, std::string_view menuTitle, uint32_t flags) {
    auto menu = std::make_unique<EditorMenu>();
    menu->editor = me;
    menu->menuTitle = menuTitle;
    menu->menuWidget = GuiMenu_addPulldown(me->menuBar, menuTitle, flags);
    me->menus.push_back(std::move(menu));
    // The vector holds owning pointers, so this address stays valid when more menus are added.
    return me->menus.back().get();
}

EditorCommand *EditorMenu_addRow(EditorMenu *menu, std::string_view itemTitle, MenuFlags flags,
                                 Owned<Command> handler) {
    auto command = std::make_unique<EditorCommand>();
    command->editor = menu->editor;
    command->menu = menu;
    command->itemTitle = itemTitle;
    command->command = std::move(handler);
    // A null handler means a separator, whatever the flags say about hiding.
    if (!command->command)
        command->itemWidget = GuiMenu_addSeparator(menu->menuWidget);
    else if (!flags.hidden)
        command->itemWidget = GuiMenu_addItem(menu->menuWidget, itemTitle, flags.itemBits(),
                                              [chosen = command.get()] { onItem(chosen); });
    menu->commands.push_back(std::move(command));
    return menu->commands.back().get();
}

EditorCommand *Editor_addScript(Editor *me, std::string_view menuTitle, std::string_view itemTitle, MenuFlags flags,
                                const MelderFile &script) {
    EditorMenu *menu = findMenu(me, menuTitle);
    if (!menu)
        return Melder_errorNull("(Editor_addCommand:) No menu \"{:.{}}\". Cannot insert command.", menuTitle.data(),
                                int(menuTitle.size()));
    Owned<Command> run;
    // For a null file the handler stays empty, which makes EditorMenu_addRow add a separator. The
    // handler keeps its own copy of the file.
    if (!MelderFile_isNull(script))
        run = std::make_unique<commands::PlainCommand>([me, script] { return runScript(*me, script); });
    EditorCommand *command = EditorMenu_addRow(menu, itemTitle, flags, std::move(run));
    command->script = script;
    return command;
}

EditorCommand *Editor_getMenuCommand(Editor *me, std::string_view menuTitle, std::string_view itemTitle) {
    for (auto &menu : me->menus)
        if (menu->menuTitle == menuTitle)
            for (auto &command : menu->commands)
                if (command->itemTitle == itemTitle)
                    return command.get();
    return Melder_errorNull("(Editor_getMenuCommand:) No menu \"{:.{}}\" with item \"{:.{}}\".", menuTitle.data(),
                            int(menuTitle.size()), itemTitle.data(), int(itemTitle.size()));
}

// Separators are skipped even when their title matches. Unlike a click, this writes no history and
// leaves errors on the stack for the caller.
bool Editor_doMenuCommand(Editor *me, std::string_view itemTitle, std::string_view arguments) {
    for (auto &menu : me->menus)
        for (auto &command : menu->commands)
            if (command->isRunnable() && command->itemTitle == itemTitle) {
                // The result is computed before the scope ends, so a command that closes its own
                // editor can still return it, and the loops do not go on over freed menus.
                EditorScope scope(*me);
                return command->run(UiSender::ofText(std::string(arguments)));
            }
    return Melder_error("Command not available in {}.", Thing_className(*me));
}

bool Editor_runScript(Editor &editor, const MelderFile &script) {
    if (!theScriptProcedures.executeScript)
        return Melder_error("Scripts cannot run in this program.");
    return theScriptProcedures.executeScript(editor, script);
}

void Editor_raise(Editor *me) {
    if (!me->shell)
        return;
    GuiShell_show(me->shell);
    GuiWindow_raise(me->shell);
}

void Editor_dataChanged(Editor *me, Data *) {
    me->dataChanged();
}

void Editor_setDestroyCallback(Editor *me, Editor::DestroyCallback callback) {
    me->destroyCallback = std::move(callback);
}
void Editor_setDataChangedCallback(Editor *me, Editor::DataChangedCallback callback) {
    me->dataChangedCallback = std::move(callback);
}
void Editor_setPublishCallback(Editor *me, Editor::PublishCallback callback) {
    me->publishCallback = std::move(callback);
}

void Editor_broadcastChange(Editor *me) {
    if (me->dataChangedCallback)
        me->dataChangedCallback(*me, nullptr);
}

void Editor_publish(Editor *me, Owned<Data> object) {
    if (me->publishCallback)
        me->publishCallback(*me, std::move(object));
}

void Editor_rememberForUndo(Editor *me, std::string_view actionName) {
    me->saveForUndo();
    if (!me->undoButton)
        return;
    // Data without a copy means that the copying failed.
    if (me->data && !me->previousData) {
        Melder_clearError();  // the change goes on without a way back, which the item shows
        me->undoText = "Cannot undo";
        XtVaSetValues(me->undoButton, {{XmNlabelString, me->undoText}});
        GuiWidget_setSensitive(me->undoButton, false);
        return;
    }
    me->undoText = "Undo " + std::string(actionName);
    XtVaSetValues(me->undoButton, {{XmNlabelString, me->undoText}});
    GuiWidget_setSensitive(me->undoButton, true);
}

// Only the first two letters change: "Undo Cut" becomes "Redo Cut", and the next call turns it
// back.
void Editor_undo(Editor *me) {
    me->restoreForUndo();
    std::string &text = me->undoText;
    if (text.starts_with("Undo"))
        text.replace(0, 2, "Re");
    else if (text.starts_with("Redo"))
        text.replace(0, 2, "Un");
    else
        text = "Undo?";
    if (me->undoButton)
        XtVaSetValues(me->undoButton, {{XmNlabelString, text}});
    me->dataChanged();
    Editor_broadcastChange(me);
}

void Editor_setScriptProcedures(const EditorScriptProcedures &procedures) {
    theScriptProcedures = procedures;
}

GuiWidget *EditorCommandHost::dialogParent() const {
    return editor_.shell;
}

const CommandHost &Editor_commandHost(Editor &editor) {
    return editor.commandHost;
}

namespace commands {

void EditorRowTable::install(Editor &editor) const {
    EditorMenu *menu = nullptr;
    for (const Row &row : rows_) {
        // Consecutive rows with the same menu title reuse the menu found last; a new title is
        // looked up, and the menu is made if the editor lacks it.
        if (!menu || menu->menuTitle != row.menu) {
            menu = findMenu(&editor, row.menu);
            if (!menu)
                menu = Editor_addMenu(&editor, row.menu, 0);
        }
        // A row without a title only ensures that its menu exists, which fixes the menu's place in
        // the bar before others are added.
        if (row.title.empty())
            continue;
        EditorCommand *command = EditorMenu_addRow(menu, row.title, row.flags, row.make ? row.make(editor) : nullptr);
        // For a hidden command the stored widget is null.
        if (row.entry)
            row.entry(editor) = command->itemWidget;
        if (row.command)
            row.command(editor) = command;
    }
}

}  // namespace commands
