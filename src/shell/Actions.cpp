/*
 * Keeps a table of commands tied to the classes of the selected objects, and serves it both as the
 * buttons of a dynamic menu and as commands that scripts call by title. Registration inserts
 * actions at positions counted from 1; a rebuild then counts the selection, fits the actions to it
 * and lets MenuBuilder make or reuse their widgets. Without a menu to show, that fitting waits
 * until an action is asked for. The phase number held in the same table decides how much a change
 * sets in motion. Positions and references to actions hold only until the next insertion, removal
 * or sort, so clicks find their action again through its command.
 */
#include "shell/Actions.h"

#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiMenu.h"
#include "gui/UiCommand.h"
#include "shell/CommandCalls.h"
#include "shell/Execute.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "shell/TitleIndex.h"
#include "sys/Data.h"
#include "sys/ScopeGuard.h"
#include "sys/melder/Error.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

/// The selected objects counted per exact class, in one pass over the list.
class SelectionCounts {
public:
    SelectionCounts() = default;
    static SelectionCounts ofTheList() {
        SelectionCounts me;
        me.count();
        return me;
    }
    long total() const { return total_; }
    /// The number of selected objects of exactly that class; for `Data` the whole selection.
    long of(const ClassRecord *klas) const {
        // `Data` is answered before the search because the list counts exact classes: with two
        // Sounds and one TextGrid selected, `Data` gives 3 and Sound gives 2.
        if (klas == &classData)
            return total_;
        for (const auto &[counted, number] : counts_)
            if (counted == klas)
                return number;
        // Zero means that the class is not selected at all, which fitOf() takes as no fit.
        return 0;
    }

private:
    long total_ = 0;
    std::vector<std::pair<const ClassRecord *, long>> counts_;

    void count() {
        for (long i = 1; i <= lirbo_numberOfObjects(); i++) {
            const ObjectEntry &entry = lirbo_object(i);
            // An entry without an object is passed over before klas() is asked for, and does not
            // add to the total either.
            if (!entry.selected || !entry.object)
                continue;
            total_++;
            const ClassRecord *klas = &entry.klas();
            auto counted = std::find_if(counts_.begin(), counts_.end(), [klas](auto &c) { return c.first == klas; });
            if (counted == counts_.end())
                counts_.emplace_back(klas, 1);
            else
                counted->second++;
        }
    }
};

// The one shared state of this code. Whatever adds, removes or reorders entries must call
// changed() afterwards, since the title index holds positions.
struct ActionTable {
    std::vector<Action> entries = std::vector<Action>(1);  // entries[0] is the empty position 0
    long sequenceCounter = 0;
    // From 2 on, added scripts get a sequence number and hiding or showing is marked as the user's
    // change; from 3 on, changes also sort the table and remake the menu.
    int phase = 0;
    int libraryPlace = 0;  // of the library that registers
    bool menusHidden = false;
    GuiWidget *menuWindow = nullptr, *menuBar = nullptr, *writeCascade = nullptr;
    GuiWidget *menu = nullptr;  // the row-column of the dynamic menu, inside the menu window
    GuiWidget *writeSeparator = nullptr;
    void (*buttonEditorChanged)() = nullptr;
    TitleIndex titles;         // for script lines
    bool buttonsMade = false;  // the menu was built since it was last deleted
    // A rebuild without a menu to show only takes note of the selection: an action's `visible` and `executable` are
    // brought up to that selection when they are next asked for, which for a script line is only the few actions of
    // its title. An action whose `fittedAt` is `rebuilds` is up to date; one added since the last rebuild counts as
    // fitted (it waits for the next rebuild, as it always did), and so does the whole table once `allFittedAt` is.
    SelectionCounts selection;
    // Both start equal, so an empty table counts as fitted. Each rebuild raises only `rebuilds`,
    // which makes every older stamp out of date at once without visiting the actions.
    long rebuilds = 0, allFittedAt = 0;

    // The placeholder at index 0 is left out, so valid positions run from 1 up to and including
    // size(), and 0 is free to mean "not found".
    long size() const { return static_cast<long>(entries.size()) - 1; }
    // There is no range check, and the reference may dangle after an insertion or removal, because
    // the vector moves its elements.
    Action &at(long position) { return entries[static_cast<size_t>(position)]; }
    void changed() { titles.invalidate(); }
};

// Built at the first call, so it exists whenever registration begins. Its address stays the same
// for the whole run, even when lirbo_removeAllActions() replaces the contents.
ActionTable &table() {
    static ActionTable theTable;
    return theTable;
}

const char *nameOf(const ClassRecord *klas) {
    return klas ? klas->className : "";
}

/// Absent classes behind the present ones, and the first three present ones in the order of their names.
void orderClasses(std::array<ClassCount, 4> &classes) {
    auto firstThree = classes.begin() + 3;
    // The absent classes must go first: the comparison that follows reads className through the
    // pointer, and null would crash it. The fourth place takes no part.
    auto present = std::stable_partition(classes.begin(), firstThree, [](const ClassCount &c) { return c.klas; });
    std::stable_sort(classes.begin(), present, [](const ClassCount &a, const ClassCount &b) {
        return std::strcmp(a.klas->className, b.klas->className) < 0;
    });
}

// Compares place by place and ignores the counts, so both sides must have gone through
// orderClasses(). An action for one Sound and another for two Sounds with the same title are
// therefore the same action to find().
bool sameClasses(const Action &action, const std::array<ClassCount, 4> &classes) {
    for (size_t i = 0; i < 4; i++)
        if (action.classes[i].klas != classes[i].klas)
            return false;
    return true;
}

/// The position of the action with these classes and that title, or 0.
long find(const std::array<ClassCount, 4> &classes, std::string_view title) {
    ActionTable &t = table();
    for (long i = 1; i <= t.size(); i++)
        if (sameClasses(t.at(i), classes) && t.at(i).title == title)
            return i;
    return 0;
}

// Puts classes given in any order into the order that the table uses, so that TextGrid with Sound
// finds what was registered as Sound with TextGrid. The counts of 0 do not matter for finding.
std::array<ClassCount, 4> classesOf(const ClassRecord *class1, const ClassRecord *class2, const ClassRecord *class3) {
    std::array<ClassCount, 4> classes{{{class1, 0}, {class2, 0}, {class3, 0}, {nullptr, 0}}};
    orderClasses(classes);
    return classes;
}

/// "Sound & TextGrid: Draw...", as messages name an action.
std::string describe(const std::array<ClassCount, 4> &classes, std::string_view title) {
    std::string text = nameOf(classes[0].klas);
    for (size_t i = 1; i < 3; i++)
        if (classes[i].klas)
            text += std::string(" & ") + classes[i].klas->className;
    return text + ": " + std::string(title);
}

/// A class by the name that a script or the buttons file gives; `Data`, which fits any selection, is no class that
/// files hold but is named all the same. Null for an empty name; nothing with a message for an unknown one.
std::optional<const ClassRecord *> classOfName(std::string_view name) {
    // This is a filled optional that holds a null pointer, not std::nullopt. Callers treat the
    // first as "no class here" and the second as a failure.
    if (name.empty())
        return nullptr;
    if (name == classData.className)
        return &classData;
    std::optional<VersionedClass> found = Thing_classFromClassName(name);
    if (!found)
        return std::nullopt;
    return found->klas;
}

/// Destroys the widget of an action that leaves the table (with the submenu that a cascade button opens).
void destroyButton(Action &action) {
    if (!action.button)
        return;
    // The submenu goes before its button, while the button's pointer to it can still be read.
    if (action.button->isA(xmCascadeButtonWidgetClass) && action.button->subMenu)
        GuiWidget_destroy(action.button->subMenu);
    GuiWidget_destroy(action.button);
    action.button = nullptr;
}

// The position may be from 1 to size() + 1, the last of which appends. Stamping the action with
// the current rebuild keeps `allFittedAt` true for the table as a whole, so the new action is left
// as it is until the next rebuild.
void insert(long position, Action action) {
    ActionTable &t = table();
    action.fittedAt = t.rebuilds;
    t.entries.insert(t.entries.begin() + position, std::move(action));
    t.changed();
}

void remove(long position) {
    ActionTable &t = table();
    // The widget must go while the entry still exists, as the entry holds the pointer to it.
    destroyButton(t.at(position));
    t.entries.erase(t.entries.begin() + position);
    t.changed();
}

// The two answers are separate because a class match with a wrong number still shows the button,
// only greyed.
struct Fit {
    bool fits = false;         // every class it names is selected, and nothing else
    bool countsMatch = false;  // and each required number is there
};

// The sum over the named classes must equal the whole selection, which rules out other selected
// objects. With two Sounds and one TextGrid selected, an action for one Sound and any number of
// TextGrids sums to 2 + 1 = 3 and fits, but its counts do not match since 1 is not 2. An action
// for Sound alone sums to 2 and does not fit.
Fit fitOf(const Action &action, const SelectionCounts &selection) {
    if (!action.classes[0].klas)
        return {};
    long sum = 0;
    bool countsMatch = true;
    for (const ClassCount &c : action.classes) {
        if (!c.klas)
            continue;
        const long number = selection.of(c.klas);
        // A named class that is missing ends the test. This also means that with nothing selected
        // no action fits, not even one for `Data`.
        if (number == 0)
            return {};
        sum += number;
        // A required count of 0 accepts any number; any other count must be met exactly.
        countsMatch = countsMatch && (c.count == 0 || c.count == number);
    }
    if (sum != selection.total())
        return {};
    return {true, countsMatch};
}

/// Brings an action up to the selection of the last rebuild.
void bringUpToDate(Action &action) {
    ActionTable &t = table();
    if (action.fittedAt == t.rebuilds)
        return;
    const Fit fit = fitOf(action, t.selection);
    action.visible = fit.fits && !action.hidden;
    action.executable = fit.fits && action.command && fit.countsMatch;  // hidden actions serve scripts
    action.fittedAt = t.rebuilds;
}

// Actions that were asked for one by one since the rebuild carry its stamp already and are skipped
// inside bringUpToDate().
void bringAllUpToDate() {
    ActionTable &t = table();
    if (t.allFittedAt == t.rebuilds)
        return;
    for (long i = 1; i <= t.size(); i++)
        bringUpToDate(t.at(i));
    t.allFittedAt = t.rebuilds;
}

const std::vector<long> &positionsOfTitle(std::string_view title) {
    ActionTable &t = table();
    return t.titles.positionsOf(
        title, t.size(), [&](long i) -> auto & { return t.at(i); });
}

const char *countWord(int count) {
    switch (count) {
    case 1: return "one";
    case 2: return "two";
    case 3: return "three";
    default: return "any number of";
    }
}

// The dynamic menu

bool isWriteTitle(std::string_view title) {
    return title.starts_with("Write ") || title.starts_with("Append to ");
}

bool isSeparatorTitle(std::string_view title) {
    // The test for an empty title has to come first, because title[0] may not be read from an
    // empty view.
    return title.empty() || title[0] == '-';
}

GuiWidget *writeMenu() {
    ActionTable &t = table();
    return t.writeCascade ? t.writeCascade->subMenu : nullptr;
}

void setWriteMenuSensitive(bool sensitive) {
    ActionTable &t = table();
    if (GuiWidget *write = writeMenu())
        GuiWidget_setSensitive(write, sensitive);  // greys its title too
    else if (t.writeCascade)
        GuiWidget_setSensitive(t.writeCascade, sensitive);
}

/// The pulldown menu that a submenu title's widget opens.
GuiWidget *submenuOf(GuiWidget *widget) {
    // A nested submenu title keeps the cascade button itself as its widget, while one at the top
    // level keeps the bar around it, so in the second case the button is looked for among the
    // children.
    if (widget->isA(xmCascadeButtonWidgetClass))
        return widget->subMenu;
    for (GuiWidget *child = widget->firstChild; child; child = child->nextSibling)
        if (child->isA(xmCascadeButtonWidgetClass))
            return child->subMenu;
    return nullptr;
}

/// One pass over the table that makes the widgets of the visible actions (step 5 of the rebuild) and shows them.
class MenuBuilder {
public:
    void build() {
        ActionTable &t = table();
        if (!t.menu)
            t.menu = GuiWidget_createRowColumn(t.menuWindow, "menu");
        // Read once for the whole pass; when it is null, write commands are placed like any
        // others.
        write_ = writeMenu();
        const long n = t.size();
        for (long i = 1; i <= n; i++) {
            Action &action = t.at(i);
            // The open submenus are closed before the visibility test, so even an invisible title
            // ends the submenu before it. Otherwise the items after that title would land in a
            // submenu that belongs to another one.
            if (action.depth == 0)
                s0_ = s1_ = nullptr;
            else if (action.depth == 1)
                s1_ = nullptr;
            if (!action.visible)
                continue;
            // A title without a command is a submenu if the entry right after it is deeper than 0,
            // whether or not that entry is visible. The test `i < n` keeps the look ahead inside
            // the table.
            const bool nests = i < n && t.at(i + 1).depth != 0;
            if (action.command)
                command(action);
            else if (!nests)
                label(action);
            else if (isSeparatorTitle(action.title))
                separator(action);
            else
                submenu(action);
        }
        // Widgets kept from an earlier pass were hidden by the rebuild and are shown again here
        // together; new ones have been managed when they were made.
        for (GuiWidget *widget : shownInMenu_)
            GuiWidget_manage(widget);
        for (GuiWidget *widget : shownInWrite_)
            GuiWidget_manage(widget);
        fitColumn();
        GuiWidget_manage(t.menu);
        t.buttonsMade = true;
    }

private:
    static constexpr int usualButtonWidth = 170;
    /// The cascade button that opens a top-level submenu, in the bar of its own that holds it; null for any other
    /// widget.
    static GuiWidget *cascadeIn(GuiWidget *bar) {
        // Only bars of buttons are searched, so push buttons, labels and separators give null and
        // fitColumn() can tell the kinds apart.
        if (bar->rowColumnType != GuiRowColumn_menuBarOfButtons)
            return nullptr;
        for (GuiWidget *child = bar->firstChild; child; child = child->nextSibling)
            if (child->isA(xmCascadeButtonWidgetClass))
                return child;
        return nullptr;
    }
    /// The buttons shown are one column, as wide as the widest title needs and at least the usual width, so that no
    /// title is cut; the scrolled window shows the part that its window leaves out.
    static void fitColumn() {
        GuiWidget *menu = table().menu;
        // Starting from the usual width every time lets a kept column become narrower again once
        // its widest title is hidden.
        int width = usualButtonWidth;
        for (GuiWidget *child = menu->firstChild; child; child = child->nextSibling) {
            if (!child->managed)
                continue;
            // The extra 4 makes up for the cascade button being 4 narrower than its bar. If the
            // widest title is a submenu that needs 200, the column becomes 204: bars and push
            // buttons get 204 and the cascade button in each bar gets 200.
            if (child->isA(xmPushButtonWidgetClass))
                width = std::max(width, GuiWidget_buttonWidth(child->name, xmPushButtonWidgetClass));
            else if (GuiWidget *cascade = cascadeIn(child))
                width = std::max(width, GuiWidget_buttonWidth(cascade->name, xmPushButtonWidgetClass) + 4);
        }
        // Hidden buttons are resized as well, although they had no say in the width.
        for (GuiWidget *child = menu->firstChild; child; child = child->nextSibling) {
            if (child->isA(xmPushButtonWidgetClass) && child->width != width) {
                GuiWidget_place(child, {.width = width});
            } else if (GuiWidget *cascade = cascadeIn(child); cascade && child->width != width) {
                GuiWidget_place(child, {.width = width});
                GuiWidget_place(cascade, {.width = width - 4});
            }
        }
    }

    /// The separator between the general write commands and those of the selected class comes after "Write to binary
    /// file...".
    void separateWriteCommands(const Action &action) {
        // Must be called before the command's own button is made, since items are appended in the
        // order of creation. The call for "Write to binary file..." only sets a flag; the call for
        // the next visible write command places the separator ahead of it. If no write command
        // follows, no separator is placed.
        ActionTable &t = table();
        if (separatorPlaced_)
            return;
        if (binaryWritePlaced_) {
            separatorPlaced_ = true;
            if (t.writeSeparator) {
                shownInWrite_.push_back(t.writeSeparator);  // made by an earlier pass, hidden by this one
                return;
            }
            t.writeSeparator = GuiWidget_createSeparator(write_, "separator");
            GuiWidget_manage(t.writeSeparator);
        } else if (action.title == "Write to binary file...") {
            binaryWritePlaced_ = true;
        }
    }

    void command(Action &action) {
        ActionTable &t = table();
        const bool toWriteMenu = write_ && isWriteTitle(action.title);
        // Before phase 3 lirbo_deleteDynamicMenu() leaves the widgets standing, so a later pass
        // meets buttons that exist already. They need only their sensitivity and their place among
        // the shown ones.
        if (action.button) {
            GuiWidget_setSensitive(action.button, action.executable);
            if (toWriteMenu) {
                separateWriteCommands(action);
                shownInWrite_.push_back(action.button);
            } else if (action.button->parent == t.menu) {
                // Items inside submenus are not listed, because the rebuild does not hide them:
                // they go out of sight with the title that opens them.
                shownInMenu_.push_back(action.button);
            }
            return;
        }
        // Falls back to the nearest open level. An item of depth 2 goes into the depth 1 submenu
        // if there is one, else into the depth 0 submenu, else straight into the menu.
        GuiWidget *parent = action.depth >= 2 && s1_ ? s1_ : action.depth >= 1 && s0_ ? s0_ : t.menu;
        if (toWriteMenu) {
            separateWriteCommands(action);
            parent = write_;
        }
        GuiWidget *button = GuiWidget_createPushButton(parent, Longchar_nativize(action.title));
        GuiWidget_place(button, {.width = usualButtonWidth, .height = 19});
        // The callback keeps the command's address and not the action or its position. Entries
        // move when the table is changed or sorted, while the command stays where it is as long as
        // its handle is held.
        Command *pressed = action.command.get();
        GuiWidget_setActivateCallback(button, [pressed] { lirbo_activateActionButton(pressed); });
        if (!action.executable)
            GuiWidget_setSensitive(button, false);
        GuiWidget_manage(button);
        action.button = button;
    }

    void label(Action &action) {
        ActionTable &t = table();
        if (action.button) {
            if (action.button->parent == t.menu)
                shownInMenu_.push_back(action.button);
            return;
        }
        action.button = GuiWidget_createLabel(t.menu, Longchar_nativize(action.title));
        GuiWidget_place(action.button, {.height = 19});
        GuiWidget_manage(action.button);
    }

    void separator(Action &action) {
        // A separator inside a submenu stays there once made, so a later pass has nothing to do
        // for it.
        if (action.button || !(s1_ || s0_))
            return;  // no separator at the top level
        action.button = GuiWidget_createSeparator(s1_ ? s1_ : s0_, "separator");
        GuiWidget_manage(action.button);
    }

    void submenu(Action &action) {
        ActionTable &t = table();
        if (action.button) {
            // Items that become visible later go into the submenu that exists already.
            if (action.depth == 0)
                s0_ = submenuOf(action.button);
            else
                s1_ = submenuOf(action.button);
            if (action.button->parent == t.menu)
                shownInMenu_.push_back(action.button);
            return;
        }
        GuiWidget *cascade = nullptr;
        // A nested submenu hangs under the open depth 0 submenu and becomes `s1_`. A title of
        // depth 1 or more without such a submenu continues below and opens from the menu itself.
        if (action.depth >= 1 && s0_) {
            s1_ = GuiMenu_addPulldownWithButton(s0_, action.title, 0, &cascade);
            action.button = cascade;
            return;
        }
        // At the top level a submenu opens from a button of a menu bar of its own.
        GuiWidget *bar = GuiWidget_createMenuBar(t.menu, "dynamicSubmenuBar");
        // Bar and cascade button start with the same difference of 4 in width that fitColumn()
        // keeps when it widens them.
        GuiWidget_place(bar, {.width = usualButtonWidth, .height = 21});
        GuiWidget *pulldown = GuiMenu_addPulldownWithButton(bar, action.title, 0, &cascade);
        GuiWidget_place(cascade, {.width = usualButtonWidth - 4, .height = 19});
        GuiWidget_manage(bar);
        // The bar is recorded, not the cascade button, so that hiding, showing and destroying the
        // action's widget take the whole bar along.
        action.button = bar;
        (action.depth == 0 ? s0_ : s1_) = pulldown;
    }

    GuiWidget *write_ = nullptr, *s0_ = nullptr, *s1_ = nullptr;
    bool binaryWritePlaced_ = false, separatorPlaced_ = false;
    std::vector<GuiWidget *> shownInMenu_, shownInWrite_;
};

}  // namespace

// Registration

void lirbo_setLibraryPlace(int place) {
    table().libraryPlace = place;
}

void lirbo_addAction(std::array<ClassCount, 4> classes, std::string_view title, std::string_view after, RowFlags flags,
                     CommandHandle command) {
    ActionTable &t = table();
    // Ordering comes before everything else, since find() compares by place and the check for a
    // first class relies on absent classes being last. Each count moves along with its class.
    orderClasses(classes);
    if (command && title.empty()) {
        Melder_error("lirbo_addAction: command with callback has no title. Classes: {} {} {}.", nameOf(classes[0].klas),
                     nameOf(classes[1].klas), nameOf(classes[2].klas));
        return Melder_flushError();
    }
    const std::string titleText(title), afterText(after);
    if (!classes[0].klas) {
        Melder_error("lirbo_addAction: command \"{}\" has no first class.", titleText);
        return Melder_flushError();
    }
    long position = t.size() + 1;
    int place = t.libraryPlace;
    if (!after.empty()) {
        const long found = find(classes, after);
        if (!found) {
            Melder_error("lirbo_addAction: the command \"{}\" cannot be put after \"{}\",\n"
                         "because the latter command does not exist.",
                         titleText, afterText);
            return Melder_flushError();
        }
        position = found + 1;
        // The new action takes over the place of the library whose action it follows. Sorting puts
        // the library place before the order of insertion, so with its own place it would drift
        // away from that action: a command from library 3 put after one from library 1 must count
        // as library 1 to stay there.
        place = t.at(found).libraryPlace;
    }
    if (t.size() >= lirbo_maximumNumberOfActions) {
        Melder_error("lirbo_addAction: too many loose commands.");
        return Melder_flushError();
    }
    Action action;
    action.classes = classes;
    action.title = titleText;
    action.place(flags);
    // The handle is moved, so `command` must not be used after this; the check for an empty title
    // came earlier.
    action.command = std::move(command);
    action.libraryPlace = place;
    insert(position, std::move(action));
}

void lirbo_addAction1(const ClassRecord &klas, int count, std::string_view title, std::string_view after,
                      RowFlags flags, CommandHandle command) {
    lirbo_addAction({{{&klas, count}, {}, {}, {}}}, title, after, flags, std::move(command));
}

void lirbo_addAction2(const ClassRecord &class1, int count1, const ClassRecord &class2, int count2,
                      std::string_view title, std::string_view after, RowFlags flags, CommandHandle command) {
    lirbo_addAction({{{&class1, count1}, {&class2, count2}, {}, {}}}, title, after, flags, std::move(command));
}

bool lirbo_addActionScript(std::string_view className1, int count1, std::string_view className2, int count2,
                           std::string_view className3, int count3, std::string_view title, std::string_view after,
                           int depth, std::string_view script) {
    ActionTable &t = table();
    std::array<ClassCount, 4> classes{};
    const std::string_view names[3] = {className1, className2, className3};
    const int counts[3] = {count1, count2, count3};
    for (size_t i = 0; i < 3; i++) {
        const std::optional<const ClassRecord *> klas = classOfName(names[i]);
        if (!klas)
            return false;
        classes[i] = {*klas, counts[i]};
    }
    orderClasses(classes);
    const std::string titleText(title);
    if (!script.empty() && title.empty()) {
        const std::string one(className1), two(className2), three(className3);
        return Melder_error("lirbo_addActionScript: command with callback has no title. Classes: {} {} {}.", one, two,
                            three);
    }
    if (!classes[0].klas)
        return Melder_error("lirbo_addActionScript: command \"{}\" has no first class.", titleText);
    // A script replaces an action that has the same classes and title. This comes before the
    // position is worked out, because removal shifts what follows: if the old action is at 4 and
    // the one named by `after` at 7, the latter is at 6 by then and the new action goes to 7. It
    // also frees a place before the table is checked for being full.
    if (const long existing = find(classes, title))
        remove(existing);
    long position = t.size() + 1;
    int place = std::numeric_limits<int>::max();  // after every library's
    // Unlike in lirbo_addAction(), an `after` that is not found is no error here: the action then
    // goes to the end.
    if (!after.empty())
        if (const long found = find(classes, after))
            position = found + 1, place = t.at(found).libraryPlace;
    if (t.size() >= lirbo_maximumNumberOfActions)
        return Melder_error("lirbo_addActionScript: too many loose commands.");
    Action action;
    action.classes = classes;
    action.title = titleText;
    // An empty script leaves the action without a command, so that it serves as a title, a
    // separator or the head of a submenu.
    action.depth = std::clamp(depth, 0, 7);
    action.script = script;
    action.after = after;
    if (!script.empty())
        action.command = std::make_shared<ScriptCommand>(std::string(script));
    action.phaseAdded = t.phase;
    action.libraryPlace = place;
    if (t.phase >= 2)
        action.sequenceNumber = lirbo_nextSequenceNumber();
    // This moves the action away and may shift others, so the phase and sequence number have to be
    // filled in before it.
    insert(position, std::move(action));
    if (t.phase >= 2)
        lirbo_afterActionsChanged();
    return true;
}

bool lirbo_removeAction(const ClassRecord *class1, const ClassRecord *class2, const ClassRecord *class3,
                        std::string_view title) {
    const std::array<ClassCount, 4> classes = classesOf(class1, class2, class3);
    const long position = find(classes, title);
    // Removal takes the widget and the entry but starts no rebuild, so the remaining buttons keep
    // their state until the next one.
    if (!position)
        return Melder_error("(lirbo_removeAction:) Action command \"{}\" not found.", describe(classes, title));
    remove(position);
    return true;
}

namespace {

/// The three classes that a script names, in their order; nothing with a message for an unknown name.
std::optional<std::array<const ClassRecord *, 3>> classesOfNames(std::string_view one, std::string_view two,
                                                                 std::string_view three) {
    std::array<const ClassRecord *, 3> classes{};
    const std::string_view names[3] = {one, two, three};
    for (size_t i = 0; i < 3; i++) {
        const std::optional<const ClassRecord *> klas = classOfName(names[i]);
        // Tests the optional and not the pointer in it: an empty name passes and stores null.
        if (!klas)
            return std::nullopt;
        classes[i] = *klas;
    }
    return classes;
}

bool setHidden(const ClassRecord *class1, const ClassRecord *class2, const ClassRecord *class3, std::string_view title,
               bool hidden) {
    ActionTable &t = table();
    const std::array<ClassCount, 4> classes = classesOf(class1, class2, class3);
    const long position = find(classes, title);
    if (!position)
        return Melder_error("(lirbo_{}Action:) Action command \"{}\" not found.", hidden ? "hide" : "show",
                            describe(classes, title));
    Action &action = t.at(position);
    // Asking for the state that the action already has counts as success, and leaves both the
    // user's mark and the menu alone.
    if (action.hidden == hidden)
        return true;
    bringUpToDate(action);  // its `visible` is of the hidden state at the last rebuild
    action.hidden = hidden;
    // The mark is flipped, not set, so undoing a change clears it: hiding a shown action makes it
    // true, and showing it again makes it false.
    if (t.phase >= 2)
        action.changedByUser = !action.changedByUser;
    lirbo_afterActionsChanged();
    return true;
}

}  // namespace

bool lirbo_hideAction(const ClassRecord *class1, const ClassRecord *class2, const ClassRecord *class3,
                      std::string_view title) {
    return setHidden(class1, class2, class3, title, true);
}

bool lirbo_showAction(const ClassRecord *class1, const ClassRecord *class2, const ClassRecord *class3,
                      std::string_view title) {
    return setHidden(class1, class2, class3, title, false);
}

bool lirbo_hideActionByNames(std::string_view className1, std::string_view className2, std::string_view className3,
                             std::string_view title) {
    const auto classes = classesOfNames(className1, className2, className3);
    return classes && lirbo_hideAction((*classes)[0], (*classes)[1], (*classes)[2], title);
}

bool lirbo_showActionByNames(std::string_view className1, std::string_view className2, std::string_view className3,
                             std::string_view title) {
    const auto classes = classesOfNames(className1, className2, className3);
    return classes && lirbo_showAction((*classes)[0], (*classes)[1], (*classes)[2], title);
}

void lirbo_removeAllActions() {
    // Everything starts afresh, including the phase, the sequence counter and the widget pointers,
    // so lirbo_setDynamicMenuWidgets() must be called before a menu can be built again.
    table() = ActionTable();
}

// Order and menu

void lirbo_sortActions() {
    ActionTable &t = table();
    // std::sort does not keep equal elements in order. The present position, noted here and
    // compared last, keeps actions that agree in all other keys in the order they had.
    for (long i = 1; i <= t.size(); i++)
        t.at(i).sortIndex = i;
    auto compareNames = [](const ClassRecord *a, const ClassRecord *b) {
        if (a == b)
            return 0;
        if (!a || !b)
            return a ? 1 : -1;  // the action without the class first
        return std::strcmp(a->className, b->className);
    };
    // The sort starts after the empty entry 0, which has to stay in front. Actions for `Data` come
    // first, then the first classes by name; an action for Sound alone precedes one for Sound &
    // TextGrid, because a missing class sorts first. Within the same classes, library place 0
    // precedes library place 1 even if it was registered later.
    std::sort(t.entries.begin() + 1, t.entries.end(), [&](const Action &a, const Action &b) {
        const ClassRecord *a1 = a.classes[0].klas, *b1 = b.classes[0].klas;
        if (a1 != b1) {
            if (a1 == &classData || b1 == &classData)
                return a1 == &classData;
            if (const int order = compareNames(a1, b1))
                return order < 0;
        }
        for (size_t i = 1; i < 3; i++)
            if (const int order = compareNames(a.classes[i].klas, b.classes[i].klas))
                return order < 0;
        if (a.libraryPlace != b.libraryPlace)
            return a.libraryPlace < b.libraryPlace;
        return a.sortIndex < b.sortIndex;
    });
    // The actions have new positions, so those stored in the title index no longer hold.
    t.changed();
}

void lirbo_deleteDynamicMenu() {
    ActionTable &t = table();
    // During start-up the widgets are kept and reused by the next pass, instead of being made anew
    // for every change.
    if (t.phase < 3)
        return;
    if (!t.buttonsMade)
        return;
    t.buttonsMade = false;
    if (t.menu) {
        GuiWidget_destroy(t.menu);
        t.menu = nullptr;
    }
    // The buttons under the menu were destroyed with it, and those in the Write menu go next, so
    // no action may keep its pointer.
    for (Action &action : t.entries)
        action.button = nullptr;
    // The Write menu keeps its place in the menu bar: only its items go.
    if (GuiWidget *write = writeMenu())
        for (GuiWidget *item : write->children())
            GuiWidget_destroy(item);
    // The separator was one of the items just destroyed; null makes the next pass create another.
    t.writeSeparator = nullptr;
}

void lirbo_rebuildDynamicMenu() {
    ActionTable &t = table();
    lirbo_deleteDynamicMenu();
    const bool build = !t.menusHidden && t.menuWindow;
    if (build) {
        bringAllUpToDate();  // as of the previous rebuild, whose buttons may still stand
        setWriteMenuSensitive(false);
        if (t.writeSeparator)
            GuiWidget_unmanage(t.writeSeparator);
        if (t.menu)
            GuiWidget_unmanage(t.menu);
        // Hides what the previous selection showed. This must happen before the new selection is
        // fitted, because `visible` then changes and no longer tells which buttons are standing.
        for (long i = 1; i <= t.size(); i++) {
            const Action &action = t.at(i);
            if (action.visible && action.button && (action.button->parent == t.menu || isWriteTitle(action.title)))
                GuiWidget_unmanage(action.button);
        }
    }
    // The selection is recorded and the rebuild counted even when nothing is shown, so that
    // scripts find their actions fitted to the present selection.
    t.selection = SelectionCounts::ofTheList();
    t.rebuilds++;
    if (!build)
        return;
    // The Write menu was greyed above and stays so when nothing is selected.
    if (t.selection.total() > 0)
        setWriteMenuSensitive(true);
    bringAllUpToDate();
    MenuBuilder().build();
}

// Sorts first, so that the pass over the table sees each item behind its submenu title and groups
// the classes. Before phase 3 it does nothing, and the start-up has to sort and rebuild by itself.
void lirbo_afterActionsChanged() {
    if (table().phase < 3)
        return;
    lirbo_sortActions();
    lirbo_deleteDynamicMenu();
    lirbo_updateButtons();
}

void lirbo_updateButtons() {
    const long selected = lirbo_totalSelection();
    lirbo_setObjectButtonSensitive("Remove", selected >= 1);
    lirbo_setObjectButtonSensitive("Inspect", selected >= 1);
    // Renaming, copying and information need exactly one object, while removing and inspecting
    // also take several.
    lirbo_setObjectButtonSensitive("Rename...", selected == 1);
    lirbo_setObjectButtonSensitive("Copy...", selected == 1);
    lirbo_setObjectButtonSensitive("Info", selected == 1);
    lirbo_rebuildDynamicMenu();
    // Told last, so that the button editor reads the table after the rebuild.
    if (void (*changed)() = table().buttonEditorChanged)
        changed();
}

void lirbo_setButtonEditorChangedProcedure(void (*procedure)()) {
    table().buttonEditorChanged = procedure;
}

void lirbo_setDynamicMenuWidgets(GuiWidget *menuWindow, GuiWidget *menuBar, GuiWidget *writeCascade) {
    ActionTable &t = table();
    t.menuWindow = menuWindow;
    t.menuBar = menuBar;
    t.writeCascade = writeCascade;
    // Widgets of an earlier window are only forgotten here, not destroyed. With null pointers the
    // next pass makes new ones inside the window given.
    t.menu = t.writeSeparator = nullptr;
    t.buttonsMade = false;
    for (Action &action : t.entries)
        action.button = nullptr;
}

// Running

void lirbo_activateActionButton(Command *command) {
    ActionTable &t = table();
    // If the command has left the table since its button was made, nothing is run, but the
    // selection is still updated below.
    if (const long position = CommandEntry_positionOf(t, command))
        CommandEntry_runClicked(t.at(position), true, [command](const auto &run) {
            // While the command runs, forms ask lirbo_checkSelection() whether this command may
            // still be carried out. The hook found on entry is put back on leaving, so that a run
            // started within another one does not disturb it.
            const UiAllowExecution outer = UiForm_getAllowExecutionHook();
            UiForm_setAllowExecutionHook([command] { return lirbo_checkSelection(command); });
            AtScopeExit restore([&] { UiForm_setAllowExecutionHook(outer.hook); });
            return run();
        });
    lirbo_updateSelection();
}

bool lirbo_checkSelection(Command *command) {
    ActionTable &t = table();
    // Counted afresh and not taken from the last rebuild, since the question is whether the
    // selection at this moment still suits the command.
    const SelectionCounts selection = SelectionCounts::ofTheList();
    long numberOfActions = 0;
    const Action *only = nullptr;
    for (long i = 1; i <= t.size(); i++) {
        const Action &action = t.at(i);
        if (action.command.get() != command)
            continue;
        const Fit fit = fitOf(action, selection);
        // Several actions may share a command, for different classes or numbers; it is enough that
        // one of them fits with the right counts.
        if (fit.fits && fit.countsMatch)
            return true;
        numberOfActions++;
        only = &action;
    }
    if (numberOfActions == 0)
        return true;  // no action runs this command: there is no selection to check it against
    // With several candidates there is no single selection to describe, so the message stays
    // general.
    if (numberOfActions > 1)
        return Melder_error("Selection changed!");
    Melder_error("Selection changed! It should be:");
    // For an action on two Sounds and one TextGrid the lines read "two Sound objects" and "one
    // TextGrid object".
    for (const ClassCount &c : only->classes)
        if (c.klas)
            Melder_error("   {} {} {}", countWord(c.count), c.klas == &classData ? "" : c.klas->className,
                         c.count == 1 ? "object" : "objects");
    return false;
}

// Each candidate is fitted just before it is looked at, so running one script line does not fit
// the whole table.
std::optional<bool> lirbo_doAction(std::string_view title, std::string_view arguments) {
    return CommandEntry_runFirst(
        positionsOfTitle(title),
        [](long position) -> const Action & {
            Action &action = table().at(position);
            bringUpToDate(action);
            return action;
        },
        [](const Action &) { return true; }, arguments);
}

// The table for the button editor, and the state of the start-up

Action *lirbo_getAction(long position) {
    ActionTable &t = table();
    // Position 0 is accepted and gives the empty entry; a position outside the table gives null.
    // The pointer holds only until the table changes.
    if (position < 0 || position > t.size())
        return nullptr;
    bringAllUpToDate();
    return &t.at(position);
}

long lirbo_getNumberOfActions() {
    return table().size();
}

void lirbo_hideMenus() {
    ActionTable &t = table();
    if (t.menusHidden)
        return;
    // The menu is deleted before the flag is set; from then on rebuilds only record the selection.
    lirbo_deleteDynamicMenu();
    lirbo_hideListSelection();
    t.menusHidden = true;
}

void lirbo_showMenus() {
    ActionTable &t = table();
    if (!t.menusHidden)
        return;
    // The flag must be cleared before the buttons are updated, because the rebuild builds nothing
    // while it is set.
    t.menusHidden = false;
    lirbo_showListSelection();
    lirbo_updateButtons();
}

bool lirbo_menusAreHidden() {
    return table().menusHidden;
}

int lirbo_phase() {
    return table().phase;
}

// Only stores the number: reaching phase 3 does not by itself sort the table or build the menu.
void lirbo_setPhase(int phase) {
    table().phase = phase;
}

long lirbo_nextSequenceNumber() {
    // The counter is raised before it is returned, so the first number given out is 1.
    return ++table().sequenceCounter;
}
