/*
 * Keeps one ordered table of fixed commands, each entry holding its menu, its widget and the
 * command it runs. Registration inserts an entry, drops the title index and then builds the
 * widget, if the window has a finder that knows the menu. Finders must therefore be set before
 * commands are registered, since no widget is made later. A click comes back as a raw command
 * pointer that is looked up in the table, while a script line comes in through the title index.
 */
#include "shell/MenuCommands.h"

#include "gui/Editor.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiMenu.h"
#include "gui/UiCommand.h"
#include "shell/Actions.h"
#include "shell/CommandCalls.h"
#include "shell/Execute.h"
#include "shell/ObjectList.h"
#include "shell/TitleIndex.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// Positions shift on insertion and sorting, so whatever outlives such a step must hold a command
// or widget pointer, not a position or an entry reference.
struct MenuCommandTable {
    std::vector<MenuCommand> entries;  // entries[0] is position 1
    std::map<std::string, MenuCommands_MenuFinder, std::less<>> finders;
    TitleIndex titles;  // for script lines

    long size() const { return static_cast<long>(entries.size()); }
    MenuCommand &at(long position) { return entries[static_cast<size_t>(position - 1)]; }
    // Has to follow each insertion or reordering, because the title index holds positions;
    // changing a flag inside an entry does not need it.
    void changed() { titles.invalidate(); }
};

MenuCommandTable &table() {
    static MenuCommandTable theTable;
    return theTable;
}

const std::vector<long> &positionsOfTitle(std::string_view title) {
    MenuCommandTable &t = table();
    return t.titles.positionsOf(
        title, t.size(), [&](long i) -> auto & { return t.at(i); });
}

bool isSeparatorTitle(std::string_view title) {
    return title.empty() || title[0] == '-';
}

/// The position of the entry of that window and menu with that title, or 0.
long find(std::string_view window, std::string_view menu, std::string_view title) {
    MenuCommandTable &t = table();
    // Of several equal entries the first is found. 0 can stand for absence because positions start
    // at 1.
    for (long i = 1; i <= t.size(); i++) {
        const MenuCommand &entry = t.at(i);
        if (entry.window == window && entry.menu == menu && entry.title == title)
            return i;
    }
    return 0;
}

/// The menu in which a new entry's widget goes: for depth d > 0 the submenu of the nearest earlier entry of depth
/// d - 1 in the same window and menu, when that entry is a submenu; else the window's menu of that name; null when
/// the window has no widgets for it.
GuiWidget *parentMenuOf(long position) {
    MenuCommandTable &t = table();
    const MenuCommand &entry = t.at(position);
    if (entry.depth > 0) {
        for (long i = position - 1; i >= 1; i--) {
            const MenuCommand &earlier = t.at(i);
            if (earlier.window != entry.window || earlier.menu != entry.menu || earlier.depth != entry.depth - 1)
                continue;
            if (!earlier.command && !isSeparatorTitle(earlier.title) && earlier.button && earlier.button->subMenu)
                return earlier.button->subMenu;
            // Only the nearest entry one level up counts. When that is a plain command, the new
            // item goes into the window's menu itself and not into a submenu further back.
            break;
        }
    }
    auto finder = t.finders.find(entry.window);
    return finder == t.finders.end() ? nullptr : finder->second(entry.menu);
}

/// The widget of a new entry in its menu: a separator, an item that runs the command, or a submenu's cascade button.
GuiWidget *makeWidget(MenuCommand &entry, GuiWidget *parent, uint32_t itemFlags) {
    // The separator test comes first, so a title such as "-- edit --" gives a separator even when
    // there is a command. The item captures the command's raw pointer because the entry moves when
    // the vector grows or is sorted, while the command object stays where it is.
    if (isSeparatorTitle(entry.title))
        entry.button = GuiMenu_addSeparator(parent);
    else if (entry.command)
        entry.button = GuiMenu_addItem(parent, entry.title, itemFlags,
                                       [command = entry.command.get()] { lirbo_menuCommandCallback(command); });
    else
        GuiMenu_addPulldownWithButton(parent, entry.title, 0, &entry.button);
    if (entry.hidden)
        GuiWidget_unmanage(entry.button);
    return entry.button;
}

bool setHidden(std::string_view window, std::string_view menu, std::string_view title, bool hidden) {
    // An incomplete name counts as done; false is kept for a full name that no entry has.
    if (window.empty() || menu.empty() || title.empty())
        return true;
    const long position = find(window, menu, title);
    if (!position)
        return false;
    MenuCommand &entry = table().at(position);
    // Hiding an unhidable command leaves it shown and still reports success.
    if (entry.hidden == hidden || (hidden && entry.unhidable))
        return true;
    entry.hidden = hidden;
    // From phase 2 on each real change flips the mark, so hiding and then showing a command again
    // brings the mark back from true to false.
    if (lirbo_phase() >= 2)
        entry.changedByUser = !entry.changedByUser;
    if (entry.button) {
        if (hidden)
            GuiWidget_unmanage(entry.button);
        else
            GuiWidget_manage(entry.button);
    }
    return true;
}

}  // namespace

void lirbo_setMenuFinder(std::string_view window, MenuCommands_MenuFinder finder) {
    auto &finders = table().finders;
    if (finder)
        finders.insert_or_assign(std::string(window), finder);
    else if (auto found = finders.find(window); found != finders.end())
        finders.erase(found);
}

// Null does not by itself mean failure: in a window without a finder, or without that menu, the
// entry is registered all the same and only the widget is lacking.
GuiWidget *lirbo_addMenuCommand(std::string_view window, std::string_view menu, std::string_view title,
                                std::string_view after, RowFlags flags, CommandHandle command) {
    MenuCommandTable &t = table();
    MenuCommand entry;
    entry.window = window;
    entry.menu = menu;
    entry.title = title;
    entry.place(flags);
    // The modifiers go with a key only.
    const uint32_t itemFlags = flags.entry.itemBits() & (flags.entry.key ? ~0u : ~(GuiMenu_option | GuiMenu_shift));
    if (command && title.empty()) {
        Melder_error("lirbo_addMenuCommand: command with callback has no title. Window \"{}\", menu \"{}\".",
                     entry.window, entry.menu);
        Melder_flushError();
        return nullptr;
    }
    long position = t.size() + 1;
    if (!after.empty()) {
        const long found = find(window, menu, after);
        if (!found) {
            const std::string afterText(after);
            Melder_error("lirbo_addMenuCommand: the command \"{}\" cannot be put after \"{}\",\n"
                         "in the menu \"{}\" in the window \"{}\"\nbecause the latter command does not exist.",
                         entry.title, afterText, entry.menu, entry.window);
            Melder_flushError();
            return nullptr;
        }
        // An `after` found at 4 gives position 5, which is index 4 in the vector; the former fifth
        // entry moves to 6.
        position = found + 1;
    }
    // The thousandth entry is still accepted; the next one is refused before anything is inserted.
    if (t.size() >= lirbo_maximumNumberOfMenuCommands) {
        Melder_error("lirbo_addMenuCommand: too many menu commands.");
        Melder_flushError();
        return nullptr;
    }
    entry.command = std::move(command);
    entry.executable = entry.command != nullptr;
    t.entries.insert(t.entries.begin() + (position - 1), std::move(entry));
    t.changed();
    GuiWidget *parent = parentMenuOf(position);
    return parent ? makeWidget(t.at(position), parent, itemFlags) : nullptr;
}

// Unlike in the built-in registration, an `after` that does not exist is no error here: the entry
// goes to the end of the table. Messages are left for the caller to show.
bool lirbo_addMenuCommandScript(std::string_view window, std::string_view menu, std::string_view title,
                                std::string_view after, int depth, std::string_view script) {
    MenuCommandTable &t = table();
    MenuCommand entry;
    entry.window = window;
    entry.menu = menu;
    entry.title = title;
    if (!script.empty() && title.empty())
        return Melder_error("lirbo_addMenuCommand: command with script has no title. Window \"{}\", menu \"{}\".",
                            entry.window, entry.menu);
    long position = t.size() + 1;
    if (!after.empty())
        if (const long found = find(window, menu, after))
            position = found + 1;
    if (t.size() >= lirbo_maximumNumberOfMenuCommands)
        return Melder_error("lirbo_addMenuCommand: too many menu commands.");
    // A depth of -1 becomes 0 and a depth of 9 becomes 7.
    entry.depth = std::clamp(depth, 0, 7);
    entry.script = script;
    entry.after = after;
    // An empty script leaves the command null, which makeWidget and parentMenuOf take as the sign
    // of a submenu.
    if (!script.empty())
        entry.command = std::make_shared<ScriptCommand>(std::string(script));
    entry.executable = entry.command != nullptr;
    if (lirbo_phase() >= 2)
        entry.sequenceNumber = lirbo_nextSequenceNumber();
    t.entries.insert(t.entries.begin() + (position - 1), std::move(entry));
    t.changed();
    if (GuiWidget *parent = parentMenuOf(position))
        makeWidget(t.at(position), parent, 0);
    // The sort has to come last, because it can make `position` point to another entry. It
    // reorders the table only; the widgets stay where they were put.
    if (lirbo_phase() >= 3)
        lirbo_sortMenuCommands();
    return true;
}

bool lirbo_hideMenuCommand(std::string_view window, std::string_view menu, std::string_view title) {
    return setHidden(window, menu, title, true);
}

bool lirbo_showMenuCommand(std::string_view window, std::string_view menu, std::string_view title) {
    return setHidden(window, menu, title, false);
}

// std::sort does not keep equal elements in order, so each entry first notes its current position
// as the last tie-breaker. Entries of one window and menu thus keep their order however often the
// table is sorted.
void lirbo_sortMenuCommands() {
    MenuCommandTable &t = table();
    for (long i = 1; i <= t.size(); i++)
        t.at(i).sortIndex = i;
    // An empty window or menu sorts first, as the empty text does.
    std::sort(t.entries.begin(), t.entries.end(), [](const MenuCommand &a, const MenuCommand &b) {
        if (const int order = a.window.compare(b.window))
            return order < 0;
        if (const int order = a.menu.compare(b.menu))
            return order < 0;
        return a.sortIndex < b.sortIndex;
    });
    t.changed();
}

// The menu of the entry stays empty, and setHidden does nothing for an empty menu, so hide and
// show requests do not reach these buttons. The button starts greyed until
// lirbo_setObjectButtonSensitive turns it on.
void lirbo_addObjectButton(GuiWidget *form, std::string_view title, CommandHandle command, int x, int bottomOffset) {
    MenuCommandTable &t = table();
    MenuCommand entry;
    entry.window = "Objects";
    entry.title = title;
    entry.command = std::move(command);
    entry.unhidable = true;
    GuiWidget *button = GuiWidget_createPushButton(form, entry.title);
    GuiWidget_place(button, {.x = x, .bottom = bottomOffset});
    GuiWidget_setSensitive(button, false);
    // Taken from the entry, because the parameter was emptied by the move above.
    Command *pressed = entry.command.get();
    GuiWidget_setActivateCallback(button, [pressed] { lirbo_menuCommandCallback(pressed); });
    GuiWidget_manage(button);
    entry.button = button;
    t.entries.push_back(std::move(entry));
    t.changed();
}

void lirbo_setObjectButtonSensitive(std::string_view title, bool sensitive) {
    const std::vector<long> &positions = positionsOfTitle(title);
    if (positions.empty())
        return;
    MenuCommand &entry = table().at(positions.front());
    // The flag is set even while the menus are hidden, so that script lines still find the command
    // in its right state.
    entry.executable = sensitive;
    if (entry.button && !lirbo_menusAreHidden())
        GuiWidget_setSensitive(entry.button, sensitive);
}

std::optional<bool> lirbo_doMenuCommand(std::string_view title, std::string_view arguments) {
    // What users added to an editor's menus runs in that editor only.
    return CommandEntry_runFirst(
        positionsOfTitle(title), [](long position) -> const MenuCommand & { return table().at(position); },
        [](const MenuCommand &entry) { return entry.window == "Objects" || entry.window == "Picture"; }, arguments);
}

void lirbo_menuCommandCallback(Command *command) {
    Melder_assert(command);
    MenuCommandTable &t = table();
    // The pointer is only compared with those in the table, so a command that is no longer
    // registered is not run. The selection is updated in either case, which selects the objects
    // that a command has added.
    if (const long position = CommandEntry_positionOf(t, command)) {
        const MenuCommand &entry = t.at(position);
        CommandEntry_runClicked(entry, entry.title != "History to script...", [](const auto &run) { return run(); });
    }
    lirbo_updateSelection();
}

// The pointer leads into the table and holds only until the next insertion or sort.
MenuCommand *lirbo_getMenuCommand(long position) {
    MenuCommandTable &t = table();
    return position >= 1 && position <= t.size() ? &t.at(position) : nullptr;
}

long lirbo_getNumberOfMenuCommands() {
    return table().size();
}

void lirbo_removeAllMenuCommands() {
    table() = MenuCommandTable();
}

void lirbo_addScriptsToEditor(Editor &editor) {
    const std::string_view className = Thing_className(editor);
    MenuCommandTable &t = table();
    // Adding to the editor runs no command, so the table stays as it is during the walk.
    for (long i = 1; i <= t.size(); i++) {
        const MenuCommand &entry = t.at(i);
        if (entry.window != className)
            continue;
        // Submenus and separators have no script and are passed on with an empty file.
        const MelderFile script = entry.script.empty() ? MelderFile() : Melder_relativePathToFile(entry.script);
        // A hidden entry is added too, with the script-only flags. A failure is shown and the walk
        // goes on, so one bad script does not keep the others out of the editor.
        if (!Editor_addScript(&editor, entry.menu, entry.title, entry.hidden ? commands::scriptOnly() : MenuFlags{},
                              script))
            Melder_flushError("To fix this, go to Lirbo:Preferences:Buttons:Editors, and remove the script from this "
                              "menu.\nYou may want to install the script in a different menu.");
    }
}
