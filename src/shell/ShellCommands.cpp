/*
 * Builds the commands of the Objects window and registers them under its menus, its actions and
 * the buttons below the object list. A command pairs a dialog or a plain button with a function
 * that returns false once an error message has been set. Functions that work on the list look up
 * the selection when they run, not when their dialog opens, and call `lirbo_updateSelection` as
 * their last step on success. Manual commands go through `theManual`, whose procedures are looked
 * up at the moment of use, so the manual may be installed after the menus are made. Reading a
 * file, showing help and the self-test stand beside these as entry points for other code.
 */
#include "shell/ShellCommands.h"

#include "gui/DataEditor.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "shell/Commands.h"
#include "shell/Execute.h"
#include "shell/Interpreter.h"
#include "shell/Script.h"
#include "shell/ScriptEditor.h"
#include "shell/Startup.h"
#include "sys/Collection.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/System.h"
#include "sys/num/Random.h"
#include "sys/num/Sorting.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>

using namespace commands;

namespace {

// Filled by `lirbo_addFixedMenus`; without a menu bar the pulldowns stay null.
ObjectsMenus theMenus;
// Null procedures until `lirbo_setManualProcedures` copies in the real ones, so each use tests its
// pointer first.
ManualProcedures theManual;

// Returns the failure itself, so that a command can set the message and fail in one `return`.
bool noManual() {
    return Melder_error("This program has no manual.");
}

/// "Go to manual page...": its list holds the titles of the manual, which are known only once the libraries have
/// added their pages; so the dialog is made on first use.
class GoToManualPageCommand final : public Command {
public:
    bool run(const UiSender &sender) override {
        // Both procedures are needed: the titles to fill the list, the other to act on the choice.
        // Testing them before the dialog is made means that a run without a manual leaves `made_`
        // null, and a later run can still succeed.
        if (!theManual.titles || !theManual.goToPageNumber)
            return noManual();
        // The titles are read once, here; pages added after the first successful run do not appear
        // in the list. The chosen position in the list is passed on as the page number, so
        // `titles` must keep page order.
        if (!made_)
            made_ = withDialog(dialog("Go to manual page", noHelp(), list("Page", theManual.titles(), 1)),
                               [](long page) { return theManual.goToPageNumber(page); });
        // From here on this command only forwards; the inner command owns the dialog and handles
        // its OK.
        return made_->run(sender);
    }
    // The dialog belongs to the inner command. The handle itself is kept, so the next run goes
    // through the same command again.
    void destroyDialog() override {
        if (made_)
            made_->destroyDialog();
    }

private:
    // Null until the first run that finds a manual.
    CommandHandle made_;
};

// Each call makes a command with a dialog of its own: one serves the Help menu, another the search
// procedure set in `lirbo_addFixedMenus`.
CommandHandle searchManualCommand() {
    return withDialog(dialog("Search manual", help("Manual"), label("", "Search for strings (separate with spaces):"),
                             text("query", "")),
                      [](const std::string &query) { return theManual.search ? theManual.search(query) : noManual(); });
}

/// A dialog whose fields first show `shown()`, values of the program's state, each time it opens.
template <class... V, class S, class F>
CommandHandle prefilled(Dialog<V...> dialog, S shown, F action) {
    // `shown` must return a tuple with one value per field that yields a value; labels count for
    // nothing. The debugging dialog, for example, has three labels and one integer, and its tuple
    // holds one long.
    auto command = std::make_shared<DialogCommand<V...>>(objectCommands(), std::move(dialog), std::move(action));
    command->setShownValues(std::move(shown));
    return command;
}

// The field opens with the default directory. What is typed is resolved as if it named a file, and
// the resulting path is then used as the directory.
CommandHandle writeManualToHtmlCommand() {
    return prefilled(
        dialog("Write all pages as HTML files", noHelp(), label("", "Type a directory name:"), text("directory", "")),
        [] { return std::tuple(Melder_getDefaultDir().path); },
        [](const std::string &directory) {
            if (!theManual.writeAllToHtmlDir)
                return noManual();
            return theManual.writeAllToHtmlDir(MelderDir{Melder_relativePathToFile(directory).path});
        });
}

/// The position of the first selected entry; 0 when none is selected.
long firstSelected() {
    // Positions in the list start at 1, so 0 is free to mean "none" and callers can test the
    // result as a condition.
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        if (lirbo_object(i).selected)
            return i;
    return 0;
}

/// The only selected entry, or 0 after "Selection changed!" with the reason, which names the `verb`.
long onlySelectedFor(const char *verb) {
    // The comma sets the message first and then yields 0, so callers need only return false. Past
    // both tests exactly one entry is selected, and `firstSelected` cannot return 0.
    if (lirbo_totalSelection() == 0)
        return Melder_error("Selection changed!\nNo object selected. Cannot {}.", verb), 0;
    if (lirbo_totalSelection() > 1)
        return Melder_error("Selection changed!\nCannot {} more than one object at a time.", verb), 0;
    return firstSelected();
}

/// The name of the first selected object, shown by the dialogs that name an object; none: the field keeps its text.
std::tuple<std::optional<std::string>> ownName() {
    // With several objects selected the dialog still opens with the first one's name;
    // `onlySelectedFor` refuses them when the command runs.
    if (long position = firstSelected())
        return std::tuple(std::optional<std::string>(lirbo_object(position).name()));
    return std::tuple(std::optional<std::string>());
}

// Dialog integers are longs. Where long is wider than int, a plain conversion would change the
// number: with a 32-bit int, 3000000000 becomes 2147483647 here instead of a negative value.
int toInt(long value) {
    return int(std::clamp(value, long(INT_MIN), long(INT_MAX)));
}

// ---- the five buttons ----

bool rename(const std::string &typedName) {
    // The selection may have changed while the dialog was open, so it is checked again on OK.
    const long position = onlySelectedFor("rename");
    if (!position)
        return false;
    ObjectEntry &entry = lirbo_object(position);
    // `lirbo_cleanName` changes its argument in place, hence the copy of the typed name.
    std::string newName = typedName;
    lirbo_cleanName(newName);
    // Entries, list rows and editors carry the class and the name, as in "Sound hallo"; the object
    // itself carries only "hallo". All of them have to change together.
    const std::string fullName = std::string(entry.klas().className) + " " + newName;
    // Compared after cleaning, so a typed name that cleans to the present one leaves the row and
    // the editors untouched.
    if (fullName != entry.fullName) {
        entry.fullName = fullName;
        // Without a list widget only the row is skipped; entry, editors and object are renamed all
        // the same.
        if (GuiWidget *list = lirbo_objectsListWidget()) {
            GuiList_replaceItems(list, {fullName}, int(position));
            if (!lirbo_menusAreHidden())
                GuiList_selectPos(list, int(position), false);
        }
        // The places for editors may be empty, so each pointer is tested.
        for (Editor *editor : entry.editors)
            if (editor)
                Thing_setName(*editor, fullName);
        Thing_setName(*entry.object, newName);
    }
    lirbo_updateSelection();
    return true;
}

bool copy(const std::string &newName) {
    const long position = onlySelectedFor("copy");
    if (!position)
        return false;
    // The copy is finished before `lirbo_newObject` is entered, so the reference to the source
    // entry is no longer in use when the list grows.
    if (!lirbo_newObject(Data_copy(*lirbo_object(position).object), newName))
        return false;
    lirbo_updateSelection();
    return true;
}

bool info() {
    // The verb completes the messages: "Cannot query." or "Cannot query more than one object at a
    // time."
    const long position = onlySelectedFor("query");
    if (!position)
        return false;
    Thing_info(*lirbo_object(position).object);
    lirbo_updateSelection();
    return true;
}

bool inspect() {
    // Several objects are allowed here, so only an empty selection is refused and
    // `onlySelectedFor` is not used.
    if (lirbo_totalSelection() == 0)
        return Melder_error("Selection changed!\nNo object selected. Cannot inspect.");
    for (long i = 1; i <= lirbo_numberOfObjects(); i++) {
        ObjectEntry &entry = lirbo_object(i);
        if (!entry.selected)
            continue;
        // The editor gets a plain pointer; the entry goes on owning the object. The first failure
        // ends the loop, and editors installed for earlier entries stay open.
        if (!lirbo_installEditor(DataEditor_create(Commands_dialogParent(), entry.fullName, entry.object.get()), i))
            return false;
    }
    lirbo_updateSelection();
    return true;
}

bool removeSelected() {
    // Runs from the end because removing an entry moves the later ones down. With 2 and 3
    // selected, an ascending loop would remove 2, find the old 3 at position 2, and step past it.
    // With nothing selected the loop does nothing and the command succeeds.
    for (long i = lirbo_numberOfObjects(); i >= 1; i--)
        if (lirbo_object(i).selected)
            lirbo_removeObject(i);
    lirbo_updateButtons();
    lirbo_updateSelection();
    return true;
}

// ---- writing objects of any class ----

/// The only selected object alone, several as one collection file; the objects stay in the list either way.
bool writeSelection(const MelderFile &file, bool (*write)(Data &object, const MelderFile &file)) {
    // A single object is written as itself, so its file holds no collection around it.
    if (lirbo_totalSelection() == 1)
        return write(*lirbo_object(firstSelected()).object, file);
    // The collection and the positions must be declared before `giveBack`: locals are destroyed in
    // reverse order, so the objects are taken out while both still exist and before the collection
    // could destroy them.
    Collection collection(&classData);
    std::vector<long> positions;
    // The collection holds the objects only while it is written; they go back to their entries however it ends.
    AtScopeExit giveBack([&] {
        // Item k belongs to entry `positions[k - 1]`. Taking the last item first keeps the numbers
        // of the remaining ones valid: with entries 2 and 5 selected, item 2 returns to entry 5,
        // then item 1 to entry 2.
        for (size_t k = positions.size(); k > 0; k--)
            lirbo_object(positions[k - 1]).object =
                Thing_cast<Data>(Collection_detachItem(collection, static_cast<long>(k)));
    });
    // From the move until `giveBack` runs, the selected entries hold no object, so `write` must
    // not reach for them through the list.
    for (long i = 1; i <= lirbo_numberOfObjects(); i++) {
        if (!lirbo_object(i).selected)
            continue;
        (void)Collection_addItem(collection, Owned<Thing>(std::move(lirbo_object(i).object)));
        // Recorded together with each added item, so that item numbers and positions stay in step.
        positions.push_back(i);
    }
    // The result is determined before `giveBack` runs; a failed write returns the objects just as
    // a successful one does.
    return write(collection, file);
}

CommandHandle writeCommand(const char *title, bool (*write)(Data &object, const MelderFile &file)) {
    // The lambda keeps the function pointer by value, since it runs long after this function has
    // returned.
    return fileWriter(title, "", [write](const MelderFile &file) {
        if (!writeSelection(file, write))
            return false;
        lirbo_updateSelection();
        return true;
    });
}

// ---- the dialogs ----

CommandHandle renameCommand() {
    return prefilled(
        dialog("Rename object", help("Rename..."), label("rename object", "New name:"), text("newName", "")), ownName,
        rename);
}

CommandHandle copyCommand() {
    return prefilled(
        dialog("Copy object", help("Copy..."), label("copy object", "Name of new object:"), text("newName", "")),
        ownName, copy);
}

// The "0" in the field is only its initial text; on each opening it is replaced by the present
// value of `Melder_debug`, so pressing OK unchanged keeps the option as it was.
CommandHandle debugCommand() {
    return prefilled(
        dialog("Set debugging options", noHelp(), label("", "Setting the following to anything other than zero"),
               label("", "will alter the behaviour of this program"), label("", "in inpredictable ways."),
               integer("Debug option", "0")),
        [] { return std::tuple(long(Melder_debug)); },
        [](long option) {
            // An option beyond the range of int is held at the nearest end.
            Melder_debug = toInt(option);
            lirbo_updateSelection();
            return true;
        });
}

CommandHandle addMenuCommandCommand() {
    return withDialog(dialog("Add menu command", help("Add menu command..."), word("Window", "Objects"),
                             word("Menu", "New"), sentence("Command", "Hallo..."), sentence("After command", ""),
                             integer("Depth", "0"), label("", "Script file:"), text("Script", "/u/vusk/hallo.lirbo")),
                      [](const std::string &window, const std::string &menu, const std::string &title,
                         const std::string &after, long depth, const std::string &script) {
                          // On failure the message is the one set by `lirbo_addMenuCommandScript`,
                          // and the selection is not updated.
                          if (!lirbo_addMenuCommandScript(window, menu, title, after, toInt(depth), script))
                              return false;
                          lirbo_updateSelection();
                          return true;
                      });
}

// One dialog serves both hiding and showing; `change` is the registry function that does the work
// and tells whether it found the command.
CommandHandle showOrHideMenuCommandCommand(const char *title, const char *helpPage,
                                           bool (*change)(std::string_view, std::string_view, std::string_view)) {
    return withDialog(
        dialog(title, help(helpPage), word("Window", "Objects"), word("Menu", "New"), sentence("Command", "Hallo...")),
        [change](const std::string &window, const std::string &menu, const std::string &command) -> bool {
            // The registry is silent about a command that it lacks (the buttons file passes over such lines).
            if (!change(window, menu, command))
                return Melder_error("Menu command \"{}\" not found in menu \"{}\" of window \"{}\".", command, menu,
                                    window);
            lirbo_updateSelection();
            return true;
        });
}

CommandHandle addActionCommandCommand() {
    // The function's parameters follow the fields in order, and a label yields none: eleven fields
    // here, ten parameters. Adding or moving a field means changing the parameters too.
    return withDialog(
        dialog("Add action command", help("Add action command..."), word("Class 1", "Sound"), integer("Number 1", "0"),
               word("Class 2", ""), integer("Number 2", "0"), word("Class 3", ""), integer("Number 3", "0"),
               sentence("Command", "Play reverse"), sentence("After command", "Play"), integer("Depth", "0"),
               label("", "Script file:"), text("Script", "/u/vusk/playReverse.lirbo")),
        [](const std::string &class1, long number1, const std::string &class2, long number2, const std::string &class3,
           long number3, const std::string &title, const std::string &after, long depth, const std::string &script) {
            if (!lirbo_addActionScript(class1, toInt(number1), class2, toInt(number2), class3, toInt(number3), title,
                                       after, toInt(depth), script))
                return false;
            lirbo_updateSelection();
            return true;
        });
}

CommandHandle showOrHideActionCommandCommand(const char *title, const char *helpPage,
                                             bool (*change)(std::string_view, std::string_view, std::string_view,
                                                            std::string_view)) {
    return withDialog(dialog(title, help(helpPage), word("Class 1", "Sound"), word("Class 2", ""), word("Class 3", ""),
                             sentence("Command", "Play")),
                      [change](const std::string &class1, const std::string &class2, const std::string &class3,
                               const std::string &command) {
                          // No message is added here, unlike for menu commands; a failure is
                          // reported with what `change` has set.
                          if (!change(class1, class2, class3, command))
                              return false;
                          lirbo_updateSelection();
                          return true;
                      });
}

CommandHandle calculatorCommand() {
    return withDialog(dialog("Calculator", help("Calculator..."), text("expression", "5*5")),
                      [](const std::string &expression) {
                          // The command succeeds or fails with the evaluation; the last three
                          // arguments are null because no value is taken back here.
                          return Interpreter_anyExpression(nullptr, expression, nullptr, nullptr, nullptr);
                      });
}

/// An empty script window; with `open`, its dialog to open a file follows.
bool newScript(bool open) {
    // Starts without a script and without text; both script items of the menu come through here.
    ScriptEditor *editor = ScriptEditor_createFromText(Commands_dialogParent(), nullptr, std::nullopt);
    if (!editor)
        return false;
    // The open dialog works on an existing editor, so the window has to be made first. The outcome
    // of the dialog does not affect the result.
    if (open)
        TextEditor_showOpen(editor);
    lirbo_updateSelection();
    return true;
}

/// The first whole number in the text, as the C library reads it: 0 when there is none, saturated at the ends.
long wholeNumber(std::string_view text) {
    // The copy supplies the terminating null that `strtol` needs and a string view need not have.
    // Only a number at the start, after blanks, counts: "12abc" gives 12, "a12" gives 0.
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

}  // namespace

// The reference is to the one static structure, so a caller that keeps it also sees menus filled
// in later.
const ObjectsMenus &lirbo_objectsMenus() {
    return theMenus;
}

void lirbo_addFixedMenus(GuiWidget *menuBar) {
    // This procedure has no result through which a failure could be passed on, so it shows the
    // error itself. The static command is made at the first call and reused, which keeps it to one
    // dialog however often it is called.
    Melder_setSearchProcedure([] {
        static CommandHandle search = searchManualCommand();
        if (!search->run(UiSender()))
            Melder_flushError();
    });
    Data_recognizeFileType(lirbo_recognizeScriptFile);
    if (menuBar) {
        theMenus.lirbo = GuiMenu_addPulldown(menuBar, lirbo_programNames().display, 0);
        theMenus.create = GuiMenu_addPulldown(menuBar, "New", 0);
        theMenus.read = GuiMenu_addPulldown(menuBar, "Read", 0);
        // The menu starts insensitive. Its cascade button is kept as well as the menu, so that
        // users of `lirbo_objectsMenus` can reach both.
        theMenus.write = GuiMenu_addPulldownWithButton(menuBar, "Write", GuiMenu_insensitive, &theMenus.writeCascade);
        theMenus.help = GuiMenu_addPulldown(menuBar, "Help", 0);
    }

    // Rows are registered under the fixed name "Lirbo", whatever display name the pulldown shows.
    MenuRows lirbo("Objects", "Lirbo");
    lirbo.add("Debug...", hidden(), debugCommand());
    lirbo.add("Statistics...", 0, plain([] {
                  lirbo_statistics_report();
                  lirbo_updateSelection();
                  return true;
              }));
    lirbo.header("-- script --");
    lirbo.add("Run script...", hidden(), lirbo_runScriptCommand());
    lirbo.add("New Lirbo script", 0, plain([] { return newScript(false); }));
    lirbo.add("Open Lirbo script...", 0, plain([] { return newScript(true); }));
    lirbo.header("-- buttons --");
    lirbo.add("Add menu command...", hidden(), addMenuCommandCommand());
    lirbo.add("Hide menu command...", hidden(),
              showOrHideMenuCommandCommand("Hide menu command", "Hide menu command...", lirbo_hideMenuCommand));
    lirbo.add("Show menu command...", hidden(),
              showOrHideMenuCommandCommand("Show menu command", "Show menu command...", lirbo_showMenuCommand));
    lirbo.add("Add action command...", hidden(), addActionCommandCommand());
    lirbo.add("Hide action command...", hidden(),
              showOrHideActionCommandCommand("Hide action command", "Hide action command...", lirbo_hideActionByNames));
    lirbo.add("Show action command...", hidden(),
              showOrHideActionCommandCommand("Show action command", "Show action command...", lirbo_showActionByNames));
    GuiWidget *goodies = lirbo.header("Goodies", unhidable());
    // Takes the submenu if the header has one, else the header's own widget; a null header, as may
    // come without a menu bar, leaves the field null.
    theMenus.goodies = goodies && goodies->subMenu ? goodies->subMenu : goodies;
    MenuRows("Objects", "Goodies").add("Calculator...", key('U'), calculatorCommand());
    GuiWidget *preferences = lirbo.header("Preferences", unhidable());
    theMenus.preferences = preferences && preferences->subMenu ? preferences->subMenu : preferences;
    // The pointer is tested at each click, so this item starts to work as soon as a manual is
    // installed.
    MenuRows("Objects", "Preferences").add("Buttons...", unhidable(), plain([] {
                                               return theManual.openButtonEditor ? theManual.openButtonEditor()
                                                                                 : noManual();
                                           }));

    MenuRows("Objects", "Read")
        .add("Read from file...", key('O'), fileReader("Read Object(s) from file", lirbo_readFromFile));

    // The number beside the class is how many objects an action asks for: 1 for the console, 0 for
    // the file writers, which `writeSelection` allows to have one object or several.
    ActionRows oneObject{{&classData, 1}}, objects{{&classData, 0}};
    // Depends on being offered for exactly one object: `firstSelected` returns 0 without a
    // selection, and 0 is no position in the list.
    oneObject.add("Write to console", hidden(), plain([] {
                      if (!Data_writeToConsole(*lirbo_object(firstSelected()).object))
                          return false;
                      lirbo_updateSelection();
                      return true;
                  }));
    objects.add("Write to text file...", 0, writeCommand("Write Object(s) to text file", Data_writeToTextFile));
    objects.add("Write to short text file...", 0,
                writeCommand("Write Object(s) to short text file", Data_writeToShortTextFile));
    objects.add("Write to binary file...", 0, writeCommand("Write Object(s) to binary file", Data_writeToBinaryFile));
}

void lirbo_addHelpMenus() {
    // The manual items go under "ApplicationHelp" and only the "About" item under "Help", so two
    // sets of rows are needed.
    MenuRows applicationHelp("Objects", "ApplicationHelp");
    applicationHelp.header("-- manual --");
    applicationHelp.add("Go to manual page...", 0, std::make_shared<GoToManualPageCommand>());
    applicationHelp.add("Write manual to HTML directory...", hidden(), writeManualToHtmlCommand());
    applicationHelp.add("Search " + lirbo_programNames().display + " manual...", key('M'), searchManualCommand());
    MenuRows helpMenu("Objects", "Help");
    helpMenu.header("-- about --");
    helpMenu.add("About " + lirbo_programNames().display + "...", unhidable(), plain([] {
                     lirbo_showLogo(false);
                     lirbo_updateSelection();
                     return true;
                 }));
}

void lirbo_addObjectButtons(GuiWidget *form) {
    // "Rename..." and "Copy..." open a dialog first; the other three act on the selection at once.
    lirbo_addObjectButton(form, "Rename...", renameCommand(), 5, 70);
    lirbo_addObjectButton(form, "Copy...", copyCommand(), 110, 70);
    lirbo_addObjectButton(form, "Info", plain(info), 75, 40);
    lirbo_addObjectButton(form, "Remove", plain(removeSelected), 15, 10);
    lirbo_addObjectButton(form, "Inspect", plain(inspect), 110, 10);
}

Owned<Data> lirbo_recognizeScriptFile(std::string_view header, const MelderFile &file) {
    if (header.size() < 2)
        return nullptr;
    const std::string name = MelderFile_name(file);
    // Finds the first occurrence, so "a.lirbo" qualifies (1 + 6 is its length, 7), but
    // "a.lirbo.lirbo" does not (7 against 13) unless its header begins with "#!".
    const size_t extension = name.find(".lirbo");
    // The test for `npos` has to come first: `npos + 6` wraps around to 5, which would accept any
    // name of five characters.
    if (!header.starts_with("#!") && (extension == std::string::npos || extension + 6 != name.size()))
        return nullptr;
    return Script_createFromFile(file);
}

bool lirbo_readFromFile(const MelderFile &file) {
    Owned<Data> object = Data_readFromFile(file);
    // Compares the addresses of class records, so only an object of exactly this class matches;
    // that makes the cast below valid. A failed read gives null, passes both special cases and is
    // left to `lirbo_newObject`.
    if (object && &object->classRecord() == &classScript) {
        // A script goes into a script window, not into the list.
        ScriptEditor *editor =
            ScriptEditor_createFromScript(Commands_dialogParent(), nullptr, static_cast<const Script &>(*object));
        // An editor may have been made while an error is pending, so both are checked. The script
        // object is destroyed on return; the editor received only a reference to it.
        return editor && !Melder_hasError();
    }
    // The class is recognised by name, as this code includes no header of the manual. The string
    // view makes the comparison one of characters, not of pointers. Without the procedure such
    // pages go into the list like other objects.
    if (object && theManual.openPagesReadFromFile && std::string_view(Thing_className(*object)) == "ManPages")
        return theManual.openPagesReadFromFile(std::move(object));
    if (!lirbo_newObject(std::move(object), MelderFile_name(file)))
        return false;
    lirbo_updateSelection();
    return true;
}

void lirbo_setManualProcedures(const ManualProcedures &procedures) {
    // Replaces all procedures at once; a member left null in the argument becomes null here, and
    // its command then reports that there is no manual.
    theManual = procedures;
}

void lirbo_helpProcedure(const std::string &title) {
    // Only sets the message; the flush below adds its own line and shows both. A page that cannot
    // be opened takes the same way, with the message from `openPage`.
    if (!theManual.openPage)
        Melder_error("This program has no manual.");
    else if (theManual.openPage(title))
        return;
    Melder_flushError("help: no help on \"{}\".", title);
}

bool lirbo_test(int test, std::string_view text1, std::string_view text2) {
    // Read for every test, though test 1 makes no use of it.
    const long count = wholeNumber(text1);
    // Happens before the arguments are checked, so a refused test also leaves the Info window
    // empty.
    Melder_clearInfo();
    (void)Melder_stopwatch();
    switch (test) {
    case 1: {
        // A fixed seed makes the sequence repeatable, and the last fraction depends on all the
        // steps before it. The generator continues from this sequence afterwards.
        NUMrandomRestart(310952);
        double fraction = 0.0;
        for (long i = 1; i <= 2026982; i++)
            fraction = NUMrandomFraction();
        // Twenty significant digits are more than the 17 that tell any two doubles apart, so a
        // difference in the last bit shows. Returning here skips the timing below.
        Melder_info("{:.20g}", fraction);
        return true;
    }
    case 2: {
        // Besides refusing a pointless run, this keeps the division at the end from dividing by
        // zero.
        if (count < 1)
            return Melder_error("The number of random fractions should be at least 1, not {}.", count);
        for (long i = 1; i <= count; i++)
            (void)NUMrandomFraction();
        break;
    }
    case 3: {
        const long size = wholeNumber(text2);
        if (count < 1)
            return Melder_error("The number of sorts should be at least 1, not {}.", count);
        if (size < 1)
            return Melder_error("The number of elements to sort should be at least 1, not {}.", size);
        // Indexed from 1 to `size`, which must therefore be at least 1, as checked above.
        Array<long> numbers(1, size);
        // Values from 1 to 100 mean that more than 100 elements are bound to contain duplicates.
        // The stopwatch is read again after the filling, so that the time reported covers the
        // sorting only.
        for (long &number : numbers)
            number = NUMrandomInteger(1, 100);
        (void)Melder_stopwatch();
        for (long i = 1; i <= count; i++)
            NUMsort_l(numbers);
        break;
    }
    default: return Melder_error("Unknown test {}.", test);
    }
    // Seconds since the last reading, per repetition: 2 seconds for a count of 1000000 gives 2000
    // nanoseconds. For test 3 a repetition is one whole sort, not one element.
    Melder_info("{:.6g} nanoseconds", Melder_stopwatch() / double(count) * 1e9);
    return true;
}
