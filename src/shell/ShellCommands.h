#pragma once

// The commands of the shell itself: the fixed menus of the Objects window ("Lirbo", "New", "Read", the Write menu,
// "Help"), the five buttons under the object list, reading and writing object files of every class, adding, hiding
// and showing commands (the lines of the buttons file), the calculator, the debugging option, and the self-test.

#include "sys/Data.h"
#include "sys/files/MelderFile.h"

#include <string>
#include <string_view>
#include <vector>

struct GuiWidget;

/// The pulldown menus of the Objects window, made by `lirbo_addFixedMenus`; null before.
struct ObjectsMenus {
    GuiWidget *lirbo = nullptr, *create = nullptr, *read = nullptr, *help = nullptr;
    GuiWidget *goodies = nullptr, *preferences = nullptr;
    GuiWidget *writeCascade = nullptr, *write = nullptr;
};
const ObjectsMenus &lirbo_objectsMenus();

/// Makes the pulldowns "Lirbo", "New", "Read", "Write" (insensitive) and "Help" in the menu bar, in this order, and
/// registers the commands of the program's own menu, "Read from file...", and the write actions of every object.
/// Without a menu bar the commands are registered without menu items.
void lirbo_addFixedMenus(GuiWidget *menuBar);
/// Registers the last items of the Help menu, after those of the libraries: "About ...".
void lirbo_addHelpMenus();
/// Makes "Rename...", "Copy...", "Info", "Remove" and "Inspect" under the object list in the form.
void lirbo_addObjectButtons(GuiWidget *form);

/// Reads any object file and puts what it holds where it belongs: objects into the list (under the file's name,
/// without its extension), a script into a script window, manual pages into a manual window. False with the reader's
/// message and, for objects, "No object was put into the list.".
[[nodiscard]] bool lirbo_readFromFile(const MelderFile &file);

/// The file-type recogniser of scripts: a header that begins with "#!", or a name whose first ".lirbo" ends it, gives
/// a `Script` of the file; null otherwise (also for fewer than 2 header bytes).
Owned<Data> lirbo_recognizeScriptFile(std::string_view header, const MelderFile &file);

/// The help procedure of the program: opens the manual on that page; without a manual, or without that page, shows
/// the reason and "help: no help on \"...\".".
void lirbo_helpProcedure(const std::string &title);
/// What the shell's manual commands ask of the manual, installed by start-up with the manual. Each is false with a
/// message; without the manual, the commands fail with "This program has no manual.".
struct ManualProcedures {
    bool (*openPage)(const std::string &title) = nullptr;  ///< the help procedure's
    /// Opens the manual at "Intro" and shows the best matches of the query.
    bool (*search)(const std::string &query) = nullptr;
    /// The titles of all pages, in page order.
    std::vector<std::string> (*titles)() = nullptr;
    /// Opens the manual at "Intro" and goes to the page of that number.
    bool (*goToPageNumber)(long number) = nullptr;
    bool (*writeAllToHtmlDir)(const MelderDir &dir) = nullptr;
    /// Opens the button editor, or raises it.
    bool (*openButtonEditor)() = nullptr;
    /// Shows pages read from a ".man" file in a manual window of their own, which takes them over.
    bool (*openPagesReadFromFile)(Owned<Data> pages) = nullptr;
};
void lirbo_setManualProcedures(const ManualProcedures &procedures);

/// The worker of "Lirbo test...": 1 checks the random generator (the 2026982nd fraction after seed 310952, to 20
/// digits), 2 times `text1` random fractions, 3 times `text1` sorts of `text2` random integers; the times per
/// repetition in nanoseconds. The Info window shows only the result. False for counts below 1 or an unknown test.
[[nodiscard]] bool lirbo_test(int test, std::string_view text1, std::string_view text2);
