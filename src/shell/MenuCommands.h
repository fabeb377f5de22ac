#pragma once

// The fixed menu commands: the commands that do not depend on the selection. The items of the Objects window's menus
// ("Lirbo", "New", "Read", "Help" and the "Goodies" and "Preferences" submenus), of the Picture window's menus, the
// five buttons under the object list, and the script commands that users add to these menus or to an editor class's.
// The registry builds the items as commands are registered and is searched when a script line names a command.

#include "gui/Command.h"

#include <optional>
#include <string>
#include <string_view>

struct Editor;
struct GuiWidget;

struct MenuCommand {
    std::string window;     ///< "Objects", "Picture", or the class name of an editor
    std::string menu;       ///< the menu's title in that window
    std::string title;      ///< empty or beginning with "-" for a separator; with no command a submenu
    CommandHandle command;  ///< null for separators and submenus
    bool executable = false;
    int depth = 0;  ///< an entry of depth d > 0 goes into the submenu of the nearest earlier entry of depth d - 1
    bool hidden = false, changedByUser = false, unhidable = false;
    GuiWidget *button = nullptr;  ///< its item, separator, cascade or push button; null when the window has none
    std::string script;           ///< the script file of a script command
    std::string after;
    long sequenceNumber = 0;
    long sortIndex = 0;

    bool isScript() const { return !script.empty(); }
};

constexpr long lirbo_maximumNumberOfMenuCommands = 1000;

/// Flags of a fixed command besides the depth (see `lirbo_depth`, `lirbo_HIDDEN`, `lirbo_UNHIDABLE` in Actions.h):
/// the low byte is a shortcut key with Ctrl; 0x100 insensitive, 0x200 a toggle, 0x400 a toggle that starts on,
/// 0x200000 with Alt, 0x400000 with Shift.
constexpr uint32_t lirbo_INSENSITIVE = 0x100, lirbo_TOGGLE = 0x200, lirbo_TOGGLE_ON = 0x400, lirbo_ALT = 0x200000,
                   lirbo_SHIFT = 0x400000;

/// The menus in which a window's fixed commands go, by the menu names of the registrations; null when that window has
/// no such menu. The Objects window and the Picture window install theirs.
using MenuCommands_MenuFinder = GuiWidget *(*)(std::string_view menu);
void lirbo_setMenuFinder(std::string_view window, MenuCommands_MenuFinder finder);

/// Registers a built-in fixed command and makes its widget. The widget, or null after a registration error (shown at
/// once) or when the window has no widgets.
GuiWidget *lirbo_addMenuCommand(std::string_view window, std::string_view menu, std::string_view title,
                                std::string_view after, uint32_t flags, CommandHandle command);
/// Adds a script command, a submenu (empty script) or a separator (empty or "-" title) from texts. False with a
/// message.
[[nodiscard]] bool lirbo_addMenuCommandScript(std::string_view window, std::string_view menu, std::string_view title,
                                              std::string_view after, int depth, std::string_view script);
/// False when there is no such command (no message of their own).
[[nodiscard]] bool lirbo_hideMenuCommand(std::string_view window, std::string_view menu, std::string_view title);
[[nodiscard]] bool lirbo_showMenuCommand(std::string_view window, std::string_view menu, std::string_view title);
/// By window, then menu, each menu in registration order.
void lirbo_sortMenuCommands();
/// One of the five push buttons under the object list, in `form` at `x`, `bottomOffset` above its bottom.
void lirbo_addObjectButton(GuiWidget *form, std::string_view title, CommandHandle command, int x, int bottomOffset);
/// Sets the executable flag of the first command of that title and, unless the menus are hidden, its widget.
void lirbo_setObjectButtonSensitive(std::string_view title, bool sensitive);
/// Runs the first executable command of that title in the Objects or Picture window with a script line's arguments.
/// Nothing when there is none, else its success.
std::optional<bool> lirbo_doMenuCommand(std::string_view title, std::string_view arguments);
/// The callback of every fixed item and button: runs the command as the user's choice.
void lirbo_menuCommandCallback(Command *command);
/// 1 to the number of commands; null outside.
MenuCommand *lirbo_getMenuCommand(long position);
long lirbo_getNumberOfMenuCommands();
/// Empties the table and forgets the menu finders: the state before the first registration.
void lirbo_removeAllMenuCommands();
/// Adds to a new editor the script commands registered for its class.
void lirbo_addScriptsToEditor(Editor &editor);
