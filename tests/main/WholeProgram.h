#pragma once

// The whole program, started once in a test process as it starts for a user, offscreen and with a home folder of its
// own: the Objects and Picture windows, every library's classes and commands, the preferences and the buttons file.
// Messages, warnings and pauses reach nobody; the tests read the error stack and the Info text themselves.

#include "gui/Command.h"
#include "gui/UiForm.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

/// Starts the program on first use; the home folder, which holds the preferences folder.
const std::string &ensureProgram();
/// An action as a row of a list: its classes in the order of their names, each followed by the number of its objects
/// that it needs unless any number will do ("Activation 1 & FFNet 1"), and its title.
struct ActionRow {
    std::string selection, title;
    bool operator==(const ActionRow &) const = default;
};
/// A fixed command of the Objects window as a row: its menu and its title.
struct MenuRow {
    std::string menu, title;
    bool operator==(const MenuRow &) const = default;
};
/// What one library's initialiser registered at start-up: the actions and the fixed commands it added, each in the
/// order of the tables as they stood after it, the actions it took away, and its warnings and errors.
struct LibraryRegistration {
    std::string name;
    std::vector<ActionRow> added, removed;
    std::vector<MenuRow> menuCommands;
    std::string complaints;
};
/// Starts the program as `ensureProgram` does, but with the libraries registering in that order of their positions
/// in the list, each with its place; in a process of its own, which has not started the program before. Its actions
/// in the order of the dynamic menu, and what the libraries complained of.
std::vector<ActionRow> startProgramInOrder(const std::vector<size_t> &order, std::string &complaints);
/// The program's actions in the order of the dynamic menu.
std::vector<ActionRow> actionRowsOfTheProgram();
/// Every library's, in the order of registration.
const std::vector<LibraryRegistration> &libraryRegistrations();
/// Empties the object list, the Picture, the Info text and the error stack, as each test finds them.
void clearProgram();

/// The texts that the sweeps give each number field in turn: 0, -1, a huge value, for a real the smallest subnormal,
/// undefined, and the first whole
/// numbers beyond 32 bits on either side, which a conversion to a narrower integer would wrap; without those two for a
/// real field when `beyond32BitsForReals` is off (a huge real already tries every conversion of a real to an integer).
std::vector<const char *> hardNumberTexts(bool isReal, bool beyond32BitsForReals = true);

/// For an object of an odd shape: the first row, point or column, none, one before, far beyond 32 bits, undefined, and
/// a huge value (and for a real field the smallest subnormal), which ask for what the object may not have.
std::vector<const char *> oddShapeNumberTexts(bool isReal);

/// Makes an allocation beyond a few gigabytes fail as on a machine without that much memory, so that a command asked
/// for a giant object ends in its message rather than in the memory of the machine that runs the sweeps.
void limitMemory();

/// A script line's text for each field of the dialog, as its defaults stand: numbers without the dialog's explanation
/// ("0.0" for "0.0 (= auto)"), choices by their names. Nothing for a label.
std::vector<std::string> defaultTexts(const UiForm &form);
/// A script line's arguments: each text but the last in double quotes, the last as it is (it takes the rest of the
/// line).
std::string argumentLine(const std::vector<std::string> &texts);
/// The form whose fields a script line fills for this command, or null for a command without a dialog.
UiForm *formOf(Command &command);

/// Stops the program, naming the command, when one run takes longer than a minute: a hang fails the test at once.
class Watchdog {
public:
    Watchdog();
    void start(std::string what);
    void stop();

private:
    std::mutex mutex_;
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    bool running_ = false;
};
Watchdog &watchdog();
