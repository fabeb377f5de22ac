#pragma once

// The commands that the sweeps run: every registered action and every fixed command of the Objects and Picture
// windows that needs no person or device, with the selection that each takes.

#include "gui/Command.h"
#include "sys/Data.h"

#include <set>
#include <string>
#include <vector>

/// A registered command and what it needs.
struct Row {
    std::string title;
    std::string where;                           ///< "Sound & Pitch" for an action, "Objects: New" for a fixed command
    std::vector<const ClassRecord *> selection;  ///< one class per object to select; empty for a fixed command
    CommandHandle command;
};

/// The actions, in the order of registration, then the fixed commands.
std::vector<Row> sweptRows();
/// Fills the list with the row's selection and selects it all, a copy of `shape` for each object of `shapeClass` if
/// given; false (with the classes and their failures added to `unmade`) when a class has no fixture.
bool fillSelection(const Row &row, std::set<std::string> &unmade, const Data *shape = nullptr,
                   const ClassRecord *shapeClass = nullptr);
/// Whether the selection fits the row's action now.
bool selectionFits(const Row &row);
/// Runs the command as a script line with these arguments, under the watchdog (which names the run as `what`), with
/// what it writes to the console thrown away; whether it succeeded. An exception that escapes the command is a
/// failure of the test, and of the run with a message.
bool runQuietly(const Row &row, const std::string &arguments, const std::string &what);
