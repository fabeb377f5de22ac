#pragma once

// The fixed menu commands: the commands that do not depend on the selection. The items of the Objects window's menus
// ("Lirbo", "New", "Read", "Help" and the "Goodies" and "Preferences" submenus), of the Picture window's menus, the
// five buttons under the object list, and the script commands that users add to these menus or to an editor class's.
// The registry builds the items as commands are registered and is searched when a script line names a command.

#include "gui/Command.h"
#include "shell/CommandEntry.h"

#include <optional>
#include <string>
#include <string_view>

struct Editor;
struct GuiWidget;

struct MenuCommand : CommandEntry {
    std::string window;  ///< "Objects", "Picture", or the class name of an editor
    std::string menu;    ///< the menu's title in that window
};

constexpr long lirbo_maximumNumberOfMenuCommands = 1000;

/// The menus in which a window's fixed commands go, by the menu names of the registrations; null when that window has
/// no such menu. The Objects window and the Picture window install theirs.
using MenuCommands_MenuFinder = GuiWidget *(*)(std::string_view menu);
void lirbo_setMenuFinder(std::string_view window, MenuCommands_MenuFinder finder);

/// Registers a built-in fixed command and makes its widget, with the key, greying and toggle of `flags.entry`. The
/// widget, or null after a registration error (shown at once) or when the window has no widgets.
GuiWidget *lirbo_addMenuCommand(std::string_view window, std::string_view menu, std::string_view title,
                                std::string_view after, RowFlags flags, CommandHandle command);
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
