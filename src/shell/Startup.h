#pragma once

// The program's start, run and end. `main` calls, in this order:
//
//     lirbo_setLogo(130, 85.8, drawAboutPicture);
//     lirbo_init("Lirbo", argc, argv);   // the shell: windows, menus, its own preferences (phase 0)
//     ...                                // the libraries' initialisers register classes, commands, preferences
//     lirbo_run();                       // preferences, start-up script, buttons file, the file named, the loop
//
// The program ends only through `lirbo_exit`, which saves the preferences and the user's buttons. The start-up phase
// that other modules read (`lirbo_phase`, Actions.h) is 0 until `lirbo_run`, 1 while the user's start-up script
// runs, 2 while the buttons file is replayed, and 3 from then on.

#include "gui/Command.h"

#include <string>
#include <string_view>

class Graphics;
struct GuiWidget;

/// The names the program goes by.
struct ProgramNames {
    std::string program;    ///< the title given to `lirbo_init`, or "lirbo" when it is empty
    std::string display;    ///< after its last slash or backslash, first letter upper-cased: titles, messages, folders
    std::string shortName;  ///< the same part before upper-casing, cut at its first blank and its first full stop
};
/// The names for a title, as `lirbo_init` forms them ("My prog.exe" gives "My prog.exe" and "My").
ProgramNames ProgramNames_fromTitle(std::string_view title);

/// The logo of the About window: its size in millimetres and how it is drawn on a Graphics whose world window the
/// procedure sets itself. Until this is called, 90 by 40 mm with the display name.
void lirbo_setLogo(double width_mm, double height_mm, void (*draw)(Graphics &graphics));
/// Shows the About window (made on first use); with `autoClose`, hides it again after two seconds.
void lirbo_showLogo(bool autoClose);
void lirbo_hideLogo();

/// Builds everything that exists before the libraries register: the names, the folders, the Objects window with its
/// menus and buttons, the message procedures, and the shell's own preferences. A second start of the program hands
/// its file to the first copy and ends here. `argv[1]`, when present, names a file to read once the program runs.
void lirbo_init(std::string_view title, int argc, char **argv);
/// The start of the run phase: the Quit command, the preferences file, the user's start-up script, the buttons file,
/// the sorting of the menus, and reading the file named on the command line. Afterwards the phase is 3.
void lirbo_start();
/// `lirbo_start`, then the event loop, which never ends.
[[noreturn]] void lirbo_run();
/// Closes the editors and windows, writes the preferences and (from phase 3 on) the buttons file, and ends the
/// process with `status`.
[[noreturn]] void lirbo_exit(int status);

/// The handler of "Quit": asks first while objects are in the list or scripts are unsaved; from a script it quits at
/// once.
CommandHandle lirbo_quitCommand();

const ProgramNames &lirbo_programNames();
/// The Objects window's object list; null before `lirbo_init`.
GuiWidget *lirbo_objectsListWidget();

// The statistics of sessions, kept as preferences.

void lirbo_statistics_prefs();
/// After the preferences file was read: dates the first session and counts this one.
void lirbo_statistics_prefsChanged();
/// Adds this session's allocated bytes to the total.
void lirbo_statistics_exit();
/// Writes the memory use of this session and the history of all sessions to the Info window.
void lirbo_statistics_report();
