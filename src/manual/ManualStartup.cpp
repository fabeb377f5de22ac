/*
 * Connects the shell's manual commands to one page store and to one remembered window on it.
 * Requests for a title, a search or a page number go through `programWindow`, which reuses that
 * window while it is open and otherwise creates one. Pages read from files take a separate path:
 * they get their own store and a window that is not remembered here, so later help requests leave
 * it alone.
 */
#include "manual/ManualStartup.h"

#include "manual/ButtonEditor.h"
#include "manual/Manual.h"
#include "shell/Commands.h"
#include "shell/ShellCommands.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

namespace {

// Null until `Manual_programPages` first runs; the functions below dereference or pass it on
// without a check, so that call must come first.
std::shared_ptr<ManPages> thePages;
Manual *theWindow = nullptr;  ///< the window on the program's pages opened last, while it is open

bool askByPausing(const std::string &warning) {
    return Melder_pause("{}", warning);
}
bool (*theScriptConsent)(const std::string &) = askByPausing;

void windowGone(Editor &editor) {
    if (&editor == theWindow)
        theWindow = nullptr;
}

// Null when the page cannot be shown; a window that was already open then stays remembered but is
// not raised.
Manual *programWindow(const std::string &title) {
    if (theWindow) {
        if (!HyperPage_goToPage(theWindow, title))
            return nullptr;
        Editor_raise(theWindow);
        return theWindow;
    }
    Manual *window = Manual_create(Commands_dialogParent(), title, thePages);
    if (!window)
        return nullptr;
    theWindow = window;
    // Without this callback `theWindow` would dangle after the window closes, and the next request
    // would use it.
    Editor_setDestroyCallback(window, windowGone);
    return window;
}

// Goes to "Intro" first, even in a window that is already open, and then searches there.
bool search(const std::string &query) {
    Manual *window = programWindow("Intro");
    if (!window)
        return false;
    Manual_searchFor(window, query);
    return true;
}

std::vector<std::string> titles() {
    return ManPages_getTitles(*thePages);
}

bool goToPageNumber(long number) {
    Manual *window = programWindow("Intro");
    return window && HyperPage_goToPage_i(window, number);
}

bool writeAllToHtmlDir(const MelderDir &dir) {
    return ManPages_writeAllToHtmlDir(*thePages, dir);
}

bool openButtonEditor() {
    return ButtonEditor_open(Commands_dialogParent()) != nullptr;
}

bool openPagesReadFromFile(Owned<Data> pages) {
    return Manual_openPagesReadFromFile(Thing_cast<ManPages>(std::move(pages)));
}

}  // namespace

ManPages &Manual_programPages() {
    if (!thePages)
        thePages = ManPages_create();
    return *thePages;
}

void Manual_initLibrary() {
    (void)Manual_programPages();
    Thing_recognizeClassesByName({&classManPages});
    HyperPage_prefs();
    lirbo_setManualProcedures({Manual_openProgramPage, search, titles, goToPageNumber, writeAllToHtmlDir,
                               openButtonEditor, openPagesReadFromFile});
}

bool Manual_openProgramPage(const std::string &title) {
    return programWindow(title) != nullptr;
}

void Manual_setScriptConsentProcedure(bool (*ask)(const std::string &warning)) {
    theScriptConsent = ask ? ask : askByPausing;
}

bool Manual_openPagesReadFromFile(Owned<ManPages> pages, Manual **window) {
    // Cleared before the early returns, so the caller reads null after an error or a refusal.
    if (window)
        *window = nullptr;
    if (!pages || pages->numberOfPages() == 0)
        return Melder_error("The file holds no manual page.");
    // Its scripts would run as soon as a page with a script paragraph is drawn, or a script link is clicked.
    if (pages->executable && !theScriptConsent("These pages contain links to executable scripts.\n"
                                               "Only navigate these pages if you trust their author!"))
        return true;
    // Copied now, because the next line empties `pages`. Page numbers start at 1, and the check
    // above ensures that page 1 exists.
    const std::string first = pages->page(1).title;
    std::shared_ptr<ManPages> shared(std::move(pages));
    Manual *opened = Manual_create(Commands_dialogParent(), first, std::move(shared));
    if (window)
        *window = opened;
    return opened != nullptr;
}
