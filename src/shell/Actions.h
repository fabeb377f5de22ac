#pragma once

// The action registry and the dynamic menu. An action is a command that belongs to a combination of classes of the
// selected objects: "To Pitch..." to any number of Sounds, a conversion of a Sound and a TextGrid to one of each. The
// libraries register their actions at start-up, users add script actions and hide or show built-in ones; the dynamic
// menu of the Objects window shows exactly the actions that fit the selection, and script lines find them by title.
//
// An action fits the selection when every class it names has at least one selected object (for `Data`: the whole
// selection) and these numbers add up to the whole selection; it is executable when it has a command and each
// required count (0 is any) equals its number.

#include "gui/Command.h"
#include "shell/CommandEntry.h"
#include "sys/Thing.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct GuiWidget;

/// A class and how many of its objects must be selected (0: any number, at least one).
struct ClassCount {
    const ClassRecord *klas = nullptr;
    int count = 0;
};

struct Action : CommandEntry {
    /// The first three in alphabetical order of their class names, absent ones behind; the fourth as registered.
    std::array<ClassCount, 4> classes{};
    bool visible = false;  ///< as of the last rebuild, as `executable` is
    int phaseAdded = 0;    ///< the start-up phase in which a script action was added
    int libraryPlace = 0;  ///< that of the library that registered it, or of the action it was put after
    long fittedAt = 0;     ///< the rebuild that `visible` and `executable` are of
};

constexpr long lirbo_maximumNumberOfActions = 5000;

/// The place of the library whose initialiser registers from now on. Among the actions of the same classes, those of a
/// library stand after those of the libraries of lower places and before those of higher ones, in the order in which
/// the library registered them, whichever library registered first; an action put after another stands with it. A
/// script action that is put after none stands after those of every library. Empty tables start at place 0.
void lirbo_setLibraryPlace(int place);

/// Registers a built-in action. A registration error is shown at once and the action is left out.
void lirbo_addAction(std::array<ClassCount, 4> classes, std::string_view title, std::string_view after, RowFlags flags,
                     CommandHandle command);
void lirbo_addAction1(const ClassRecord &klas, int count, std::string_view title, std::string_view after,
                      RowFlags flags, CommandHandle command);
void lirbo_addAction2(const ClassRecord &class1, int count1, const ClassRecord &class2, int count2,
                      std::string_view title, std::string_view after, RowFlags flags, CommandHandle command);

/// Adds or replaces a script action from texts (empty for absent classes, no "after", and no script for a label or a
/// submenu title). False with a message.
[[nodiscard]] bool lirbo_addActionScript(std::string_view className1, int count1, std::string_view className2,
                                         int count2, std::string_view className3, int count3, std::string_view title,
                                         std::string_view after, int depth, std::string_view script);
/// False after "(lirbo_removeAction:) Action command \"%s\" not found.".
[[nodiscard]] bool lirbo_removeAction(const ClassRecord *class1, const ClassRecord *class2, const ClassRecord *class3,
                                      std::string_view title);
[[nodiscard]] bool lirbo_hideAction(const ClassRecord *class1, const ClassRecord *class2, const ClassRecord *class3,
                                    std::string_view title);
[[nodiscard]] bool lirbo_showAction(const ClassRecord *class1, const ClassRecord *class2, const ClassRecord *class3,
                                    std::string_view title);
[[nodiscard]] bool lirbo_hideActionByNames(std::string_view className1, std::string_view className2,
                                           std::string_view className3, std::string_view title);
[[nodiscard]] bool lirbo_showActionByNames(std::string_view className1, std::string_view className2,
                                           std::string_view className3, std::string_view title);

/// Empties the table and forgets the dynamic menu's widgets, the sequence numbers, the phase and the hidden state of
/// the menus: the state before the first registration.
void lirbo_removeAllActions();

/// The stable sort: `Data` actions first, then by the class names, each combination by the places of the libraries
/// that registered them and in the order of the table.
void lirbo_sortActions();
void lirbo_rebuildDynamicMenu();
void lirbo_deleteDynamicMenu();
/// Sorts and rebuilds, in phase 3 only.
void lirbo_afterActionsChanged();
/// The sensitivity of the fixed buttons, the dynamic menu, and the button editor if it is open.
void lirbo_updateButtons();
/// Told by `lirbo_updateButtons` while the button editor is open; null when it is closed.
void lirbo_setButtonEditorChangedProcedure(void (*procedure)());

/// The callback of every action button: runs the action whose command is `command` as the user's choice.
void lirbo_activateActionButton(Command *command);
/// The allow-execution hook of an action's dialogs: true when the selection still fits an action of this command (or
/// no action runs it); false after "Selection changed!", or, when one action runs it, "Selection changed! It should
/// be:" and a line per class ("   one Sound object", "   any number of TextGrid objects").
[[nodiscard]] bool lirbo_checkSelection(Command *command);
/// Runs the first executable action of that title with the arguments of a script line. Nothing when there is none,
/// else its success.
std::optional<bool> lirbo_doAction(std::string_view title, std::string_view arguments);

/// 0 to the number of actions (0 is empty); null outside.
Action *lirbo_getAction(long position);
long lirbo_getNumberOfActions();

/// While a script runs the dynamic menu is not built and the list's highlight is left alone.
void lirbo_hideMenus();
void lirbo_showMenus();
bool lirbo_menusAreHidden();

/// The widgets of the dynamic menu, made by start-up: the scrolled window holding the row-column of buttons, the
/// menu bar in which the Write pulldown goes, and its cascade button. Null widgets: no menu is built.
void lirbo_setDynamicMenuWidgets(GuiWidget *menuWindow, GuiWidget *menuBar, GuiWidget *writeCascade);

/// The start-up phase: 0 while the libraries register, 1 while the user start-up script runs, 2 while the buttons
/// file is replayed, 3 from then on.
int lirbo_phase();
void lirbo_setPhase(int phase);
/// The next sequence number for an entry added by a script from phase 2 on.
long lirbo_nextSequenceNumber();
