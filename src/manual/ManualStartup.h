#pragma once

// The program's manual: the page store that the libraries fill at start-up, and the procedures through which Help
// buttons, help commands and the shell's manual commands reach it.

#include "manual/ManPages.h"

#include <memory>

/// The program's own pages; made by `Manual_initLibrary`.
ManPages &Manual_programPages();
/// Makes the store, makes ".man" files readable, registers the manual's preferences and installs the help, search
/// and manual procedures of the shell. Once, after the shell has started and before the libraries add their pages.
void Manual_initLibrary();
/// Opens a manual window on the program's page of that title, or shows it there in the window opened last.
[[nodiscard]] bool Manual_openProgramPage(const std::string &title);
/// Asks the user whether pages with scripts in them may be shown; installed as `Melder_pause` unless replaced.
void Manual_setScriptConsentProcedure(bool (*ask)(const std::string &warning));
/// Opens a manual window on pages read from files, after the user has agreed to any scripts in them. The window takes
/// the pages over, and is put in `window` when one is given. True also when the user declines: then nothing is opened,
/// nothing runs, and `window` is null.
struct Manual;
[[nodiscard]] bool Manual_openPagesReadFromFile(Owned<ManPages> pages, Manual **window = nullptr);
