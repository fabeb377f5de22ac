#pragma once

// The buttons file keeps the user's changes to the menus from one run to the next: the script commands and script
// actions added from the buttons file on (in the order of adding), and the built-in commands and actions that the
// user hid or showed. It is a script of one command line per line, which start-up replays before the menus are sorted:
//
//     Add menu command... "Objects" "New" "Hello" "" 0 /home/me/hello.lirbo
//     Hide menu command... "Objects" "New" Create Sound...
//     Add action command... Sound 1 "" 0 "" 0 "Say ""hi""" "" 1 /home/me/hi.lirbo
//     Show action command... Sound "" "" Play
//
// Double quotes inside quoted texts are doubled, which the command forms read back as one.

#include "sys/files/MelderFile.h"

#include <string>
#include <string_view>

/// Appends the lines of the fixed commands: "Add menu command..." for each script command, submenu or separator
/// with a sequence number that is not hidden, by its number; then "Hide menu command..." or "Show menu command..."
/// for each built-in command whose hidden state the user changed, in table order.
void lirbo_saveMenuCommands(std::string &text);
/// Appends the lines of the actions, in the same manner: "Add action command..." by sequence number, then "Hide
/// action command..." or "Show action command...".
void lirbo_saveActions(std::string &text);

/// Replaces the file, readable and writable by this user only, by the four comment lines (naming the program by
/// `programName`), an empty line, and the lines above. Before the buttons file has been replayed (phase 3), nothing is
/// written, so that a run that ends early (a "Quit" in the start-up script) keeps the user's buttons. False with a
/// message when the file cannot be written.
[[nodiscard]] bool lirbo_writeButtonsFile(const MelderFile &file, std::string_view programName);
/// Executes each line of the file as a command line, whole however long it is, the last one also without a line end
/// (LF, CR LF or CR); a failing line is passed over and its error cleared. A file that cannot be read replays
/// nothing, and one that is not the user's own (`MelderFile_readOwnText`) is shown as an error and replays nothing.
/// The error stack is empty afterwards.
void lirbo_replayButtonsFile(const MelderFile &file);
