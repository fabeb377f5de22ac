/*
 * Brings the program up, hands control to the event loop and ends the process, with everything it
 * must remember held in one `ProgramState`. `lirbo_init` forms the names and folders, builds the
 * Objects window and registers preferences; `lirbo_start` then reads the saved values into place
 * and raises the start-up phase step by step while the user's script and buttons are handled.
 * `lirbo_exit` goes the other way: it closes windows, lets modules store their last values and
 * only then writes the files. The logo window, the Quit command and the session statistics work on
 * that same state, so they depend on this order.
 */
#include "shell/Startup.h"

#include "graphics/GraphicsScreen.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/Editor.h"
#include "gui/GuiApp.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiLook.h"
#include "gui/GuiMenu.h"
#include "gui/MelderGui.h"
#include "gui/TextEditor.h"
#include "shell/Actions.h"
#include "shell/ButtonsFile.h"
#include "shell/Commands.h"
#include "shell/Execute.h"
#include "shell/MenuCommands.h"
#include "shell/Messaging.h"
#include "shell/ObjectList.h"
#include "shell/Picture.h"
#include "shell/PictureWindow.h"
#include "shell/Printing.h"
#include "shell/ScriptEditor.h"
#include "shell/ShellCommands.h"
#include "sound/audio/MelderAudio.h"
#include "sys/Collection.h"
#include "sys/SimpleString.h"
#include "sys/files/Streams.h"
#include "sys/melder/Info.h"
#include "sys/melder/Memory.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Resources.h"
#include "sys/melder/System.h"
#include "sys/num/Startup.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// The size and `draw` can be set before any window exists. The widgets stay null until
// `buildLogoWindow`, and `graphics` stays empty until the first expose.
struct Logo {
    double width_mm = 90.0, height_mm = 40.0;
    void (*draw)(Graphics &graphics) = nullptr;
    GuiWidget *shell = nullptr, *form = nullptr, *drawingArea = nullptr;
    Owned<GraphicsScreen> graphics;
};

// `memory` leaves out the running session until `lirbo_statistics_exit` adds it, so a total asked
// for earlier must add the current bytes itself.
struct Statistics {
    long batchSessions = 0, interactiveSessions = 0;
    std::string dateOfFirstSession;
    double memory = 0.0;  // bytes allocated in all earlier sessions
};

struct ProgramState {
    ProgramNames names;
    MelderDir preferencesDir;
    MelderFile preferencesFile, buttonsFile;
    std::string commandLineFile;
    GuiWidget *objectsShell = nullptr, *objectsForm = nullptr, *listWidget = nullptr;
    Logo logo;
    Statistics statistics;
    bool (*unsavedScripts)() = nullptr;
};

// The state is made on the first call, whichever function makes it, so `lirbo_setLogo` can store
// its values before `lirbo_init` has run.
ProgramState &program() {
    static ProgramState *theState = new ProgramState;  // never destroyed: the process may end from anywhere
    return *theState;
}

// With a world window of 0 to 1 in both directions, the point (0.5, 0.5) is the middle of the logo
// whatever its size in millimetres.
void drawDefaultLogo(Graphics &g) {
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_setFont(g, Graphics_TIMES);
    Graphics_setFontSize(g, 24);
    Graphics_text(g, 0.5, 0.5, program().names.display);
}

// ---- the About window ----

void onLogoExposed() {
    Logo &logo = program().logo;
    // The graphics is made at the first expose and kept for later ones. If making it fails, the
    // error is dropped and the next expose tries again.
    if (!logo.graphics) {
        logo.graphics = Graphics_createForDrawingArea(*GuiWidget_getWindow(logo.drawingArea));
        if (!logo.graphics)
            return Melder_clearError();
    }
    Graphics_clearWs(*logo.graphics);
    // Set before each drawing, so that a viewport left behind by the previous one does not carry
    // over.
    Graphics_setViewport(*logo.graphics, 0.0, 1.0, 0.0, 1.0);
    (logo.draw ? logo.draw : drawDefaultLogo)(*logo.graphics);
    Graphics_flushDrawing(*logo.graphics);
}

void onLogoTimer(long) {
    lirbo_hideLogo();
}

// Runs once, from `lirbo_showLogo`, and needs `objectsShell` as the parent. It leaves the form
// unmanaged; the caller shows it.
void buildLogoWindow() {
    Logo &logo = program().logo;
    GuiWidget *form = GuiWidget_createFormDialog(program().objectsShell, "logo");
    logo.form = form;
    logo.shell = form->parent;
    GuiWidget_place(logo.shell, {.x = 100, .y = 100});
    GuiShell_setTitle(logo.shell, "About");
    // Closing only hides the window: the default response is switched off and the callback
    // unmanages the form, so the widgets remain for the next showing.
    GuiShell_setCloseResponse(logo.shell, GuiCloseResponse::ignore);
    GuiShell_setCloseCallback(logo.shell, lirbo_hideLogo);
    const int resolution = GuiScreen_getResolution(form);
    // Millimetres become pixels through 25.4 mm to the inch. At a resolution of 100, the default
    // 90 by 40 mm gives 354 by 157 pixels, as the fractions are cut off.
    const int width = int(logo.width_mm * resolution / 25.4), height = int(logo.height_mm * resolution / 25.4);
    logo.drawingArea = GuiWidget_createDrawingArea(form, "drawingArea");
    GuiWidget_place(logo.drawingArea, {.x = 0, .y = 0, .width = width, .height = height});
    GuiDrawingArea_setExposeCallback(logo.drawingArea, onLogoExposed);
    GuiDrawingArea_setInputCallback(logo.drawingArea, [](const GuiInputEvent &) { lirbo_hideLogo(); });
    GuiWidget_place(form, {.width = width, .height = height});
    GuiWidget_manage(logo.drawingArea);
}

// ---- the Objects window ----

GuiWidget *findObjectsMenu(std::string_view menu) {
    const ObjectsMenus &menus = lirbo_objectsMenus();
    // Several names can lead to one menu, here and for Help, so commands registered under either
    // name end up together.
    if (menu == "Lirbo" || menu == "Control")
        return menus.lirbo;
    if (menu == "Read")
        return menus.read;
    if (menu == "Help" || menu == "ApplicationHelp")
        return menus.help;
    if (menu == "Goodies")
        return menus.goodies;
    if (menu == "Preferences")
        return menus.preferences;
    return menus.create;  // "New", "Create", and whatever else
}

// Closing the Objects window runs the same command as the Quit menu item. The window's own close
// response is off, so it stays open while the question is shown; only a command that fails leaves
// a message to flush.
void onObjectsWindowClose() {
    static CommandHandle quit = lirbo_quitCommand();
    if (!quit->run(UiSender{}))
        Melder_flushError();
}

void buildObjectsWindow(GuiWidget *shell) {
    ProgramState &p = program();
    GuiShell_setTitle(shell, p.names.display + " objects");
    GuiWidget_place(shell, {.x = 10, .height = 560});
    GuiShell_setCloseResponse(shell, GuiCloseResponse::ignore);
    GuiShell_setCloseCallback(shell, onObjectsWindowClose);

    GuiWidget *form = GuiWidget_createForm(shell, "raam");
    p.objectsForm = form;
    GuiWidget_place(form, {.width = 432});  // room for the 170-pixel action buttons beside the scroll bar
    GuiWidget *menuBar = GuiMenu_addMenuBar(form);
    // The finder looks menus up in `lirbo_objectsMenus`, which is also read further down for the
    // Write cascade, after `lirbo_addFixedMenus` has run.
    lirbo_setMenuFinder("Objects", findObjectsMenu);
    Commands_setDialogParent(shell);
    lirbo_addFixedMenus(menuBar);
    GuiWidget_manage(menuBar);

    const int menuBarHeight = GuiLook_getMenuBarHeight();
    GuiWidget *objectsLabel = GuiWidget_createLabel(form, "Objects:");
    GuiWidget_place(objectsLabel, {.x = 3, .y = menuBarHeight + 5});
    GuiWidget_manage(objectsLabel);
    p.listWidget = GuiList_create(form, "list", true);
    // The list starts at -1 and is 220 wide, so it ends at 219, which is the left edge given to
    // the menu window below. Change these numbers together.
    GuiWidget_place(p.listWidget, {.x = -1, .width = 220, .top = 26, .bottom = 100});
    GuiList_setSelectionCallback(p.listWidget, lirbo_onListSelection);
    GuiWidget_manage(p.listWidget);
    lirbo_setListWidget(p.listWidget);

    lirbo_addObjectButtons(form);

    GuiWidget *menuWindow = GuiWidget_createScrolledWindow(form, "menuWindow");
    GuiWidget_place(menuWindow, {.left = 219, .right = 3, .top = menuBarHeight, .bottom = 3});
    GuiWidget_manage(menuWindow);
    // Comes after the fixed menus and the scrolled window, since it passes on widgets from both.
    lirbo_setDynamicMenuWidgets(menuWindow, menuBar, lirbo_objectsMenus().writeCascade);
    // The form and then the shell are managed last, when their contents are in place.
    GuiWidget_manage(form);
    GuiWidget_manage(shell);
}

// ---- the run ----

bool runMessageScript(const MelderFile &file) {
    return lirbo_executeScriptFromFile(file, std::nullopt);
}

// For the title "Lirbo" the script is "Lirbo-user-startUp", sought in the home directory or,
// without one, as a relative path. The short name keeps the title's own case, so the file name
// does too.
void runUserStartUpScript() {
    ProgramState &p = program();
    const std::string name = p.names.shortName + "-user-startUp";
    const MelderDir home = Melder_getHomeDir();
    const MelderFile file = MelderDir_isNull(home) ? Melder_relativePathToFile(name) : MelderDir_getFile(home, name);
    // Having no start-up script is normal, so whatever error the test left is cleared and nothing
    // is shown.
    if (!MelderFile_exists(file))
        return Melder_clearError();
    const bool ok = MelderDir_isNull(home) ? lirbo_executeScriptFromFileNameWithArguments(name)
                                           : lirbo_executeScriptFromFile(file, std::nullopt);
    // A script that fails is reported but does not stop the start-up; `lirbo_start` goes on with
    // the buttons file.
    if (!ok)
        Melder_flushError("{}: start-up file \"{}\" not completed.", p.names.display, file.path);
}

// Objects are numbered from 1, and an empty editor slot is null and skipped. `Editor_forget` gets
// a local copy of the pointer, not the slot itself.
void closeAllEditors() {
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        for (Editor *&editor : lirbo_object(i).editors)
            if (Editor *open = editor)
                Editor_forget(open);
}

// ---- Quit ----

class QuitCommand final : public commands::FormCommand {
public:
    // The label text given here is a placeholder: `run` replaces it before each showing of the
    // form.
    QuitCommand()
        : FormCommand(commands::objectCommands(), "Confirm Quit", commands::help("Quit"),
                      {UiFieldSpec_label("label", "You have objects in your list!")}) {}

    // An empty sender starts the command and may put the question; any other sender is left to
    // `FormCommand::run`.
    bool run(const UiSender &sender) override {
        if (!sender.isNone())
            return FormCommand::run(sender);
        // Without an installed query, scripts count as saved.
        const bool unsaved = program().unsavedScripts && program().unsavedScripts();
        const bool objects = lirbo_numberOfObjects() > 0;
        // `lirbo_exit` does not return, so the code below is reached only when objects or unsaved
        // scripts exist. That is why the last branch of the text can assume objects.
        if (!unsaved && !objects)
            lirbo_exit(0);
        const std::string &name = program().names.display;
        UiForm &f = form();
        UiForm_setString(f, "label",
                         unsaved && objects
                             ? "You have objects and unsaved scripts! Do you still want to quit " + name + "?"
                         : unsaved ? "You have unsaved scripts! Do you still want to quit " + name + "?"
                                   : "You have objects in your list! Do you still want to quit " + name + "?");
        UiForm_show(f, false);
        // True means that the question is on the screen, not that the program is ending; the
        // quitting happens in `execute`.
        return true;
    }

private:
    // No value is returned because `lirbo_exit` never comes back.
    bool execute() override { lirbo_exit(0); }
};

}  // namespace

// ---- names and places ----

ProgramNames ProgramNames_fromTitle(std::string_view title) {
    ProgramNames names;
    names.program = title.empty() ? std::string("lirbo") : std::string(title);
    // Both kinds of slash count, whatever the platform. The title "/opt/my prog.exe" gives the
    // display name "My prog.exe" and the short name "my".
    const size_t slash = names.program.find_last_of("/\\");
    names.display = slash == std::string::npos ? names.program : names.program.substr(slash + 1);
    // Taken before the upper-casing below. Without a blank or full stop, the search gives `npos`
    // and the whole name is kept.
    names.shortName = names.display.substr(0, names.display.find_first_of(" ."));
    // A title that ends in a slash leaves an empty name, hence the first test. Only the letters a
    // to z are changed, so a name starting with a multibyte character keeps its bytes.
    if (!names.display.empty() && names.display[0] >= 'a' && names.display[0] <= 'z')
        names.display[0] = char(names.display[0] - 'a' + 'A');
    return names;
}

const ProgramNames &lirbo_programNames() {
    return program().names;
}
GuiWidget *lirbo_objectsListWidget() {
    return program().listWidget;
}
/// Whether any script window holds unsaved text, as the script editors tell; false while none tells.
static void lirbo_setUnsavedScriptsQuery(bool (*query)()) {
    program().unsavedScripts = query;
}

// ---- the logo ----

void lirbo_setLogo(double width_mm, double height_mm, void (*draw)(Graphics &graphics)) {
    // The size is read once, when the window is built, while `draw` is read at each expose. Since
    // `lirbo_init` already shows the logo, a size set after that has no effect.
    Logo &logo = program().logo;
    logo.width_mm = width_mm;
    logo.height_mm = height_mm;
    logo.draw = draw;
}

void lirbo_showLogo(bool autoClose) {
    Logo &logo = program().logo;
    if (!logo.shell)
        buildLogoWindow();
    GuiWidget_manage(logo.form);
    GuiWindow_raise(logo.form);
    if (autoClose)
        GuiApp_addTimeOut(2000, onLogoTimer);
}

void lirbo_hideLogo() {
    Logo &logo = program().logo;
    // The form is null until the logo has been shown once, and hiding it before then does nothing.
    if (logo.form)
        GuiWidget_unmanage(logo.form);
}

// ---- start-up ----

void lirbo_init(std::string_view title, int argc, char **argv) {
    ProgramState &p = program();
    NUMinit();
    // A write beyond the limit on a file's size then fails with a message, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    Melder_rememberShellDirectory();
    // Kept as a copy, because `argv` is handed to the GUI below and the file is read only in
    // `lirbo_start`.
    p.commandLineFile = argc > 1 && argv[1] ? argv[1] : "";
    p.names = ProgramNames_fromTitle(title);

    const MelderDir base = Melder_getPrefDir();
    // Only this user may enter it: it holds what start-up runs.
    if (!Melder_createPrivateDirectory(base, p.names.display))
        Melder_clearError();  // the preferences then stay at their defaults, and nothing is saved
    p.preferencesDir = MelderDir_getSubdir(base, p.names.display);
    p.preferencesFile = MelderDir_getFile(p.preferencesDir, "Preferences.ini");
    p.buttonsFile = MelderDir_getFile(p.preferencesDir, "Buttons.ini");

    // Static because `argv[0]` points into its text after this function has returned.
    static std::string applicationName;
    applicationName = p.names.display;
    if (argc > 0)
        argv[0] = applicationName.data();
    lirbo_installMessages(p.names.display, p.preferencesDir, {runMessageScript, lirbo_readFromFile});
    p.objectsShell = GuiApp_initialize("Veridivov", argc, argv);
    // Tested before any window is built. It leaves through `std::exit` and not `lirbo_exit`, which
    // would write this copy's unread preferences over the saved ones.
    if (GuiApp_anotherCopyRuns(p.preferencesDir.path, p.commandLineFile))
        std::exit(0);  // the copy that runs has been raised, and has read the file

    // A set of strings holds its texts as SimpleStrings, which its files name.
    Thing_recognizeClassesByName({&classCollection, &classSortedSetOfString, &classSimpleString});
    buildObjectsWindow(p.objectsShell);
    lirbo_showLogo(true);

    Melder_installGuiProcedures(p.objectsShell);
    Melder_setHelpProcedure(lirbo_helpProcedure);
    Melder_setPublishProcedure(lirbo_publishObject);
    lirbo_installScripting();
    lirbo_setUnsavedScriptsQuery(lirbo_anyScriptEditorDirty);
    lirbo_picture_init();

    // These calls only register preferences. The file is read in `lirbo_start`, when the libraries
    // have had their turn to register too.
    lirbo_statistics_prefs();
    lirbo_picture_prefs();
    Site_prefs();
    MelderAudio_prefs();
    Printer_prefs();
    TextEditor_prefs();
}

void lirbo_start() {
    ProgramState &p = program();
    lirbo_addHelpMenus();
    commands::MenuRows lirboMenu("Objects", "Lirbo");
    lirboMenu.header("-- quit --");
    lirboMenu.add("Quit", commands::unhidable(commands::key('Q')), lirbo_quitCommand());

    // The two calls after this one work on the values just read: a stored count of 7 interactive
    // sessions becomes 8.
    Resources_read(p.preferencesFile);
    lirbo_picture_prefsChanged();
    lirbo_statistics_prefsChanged();

    lirbo_setPhase(1);
    runUserStartUpScript();
    lirbo_setPhase(2);
    lirbo_replayButtonsFile(p.buttonsFile);
    // Sorting waits until the script and the buttons file have both had the chance to add
    // commands.
    lirbo_sortMenuCommands();
    lirbo_sortActions();
    lirbo_setPhase(3);
    lirbo_afterActionsChanged();

    // Done last, with the menus complete and the phase at 3. A file that cannot be read gives a
    // message, and the program runs on.
    if (!p.commandLineFile.empty()) {
        // The name is data: whatever it holds, it only names the file.
        if (lirbo_readFromFile(Melder_relativePathToFile(p.commandLineFile)))
            lirbo_updateSelection();
        else
            Melder_flushError();
    }
}

void lirbo_run() {
    lirbo_start();
    for (;;)
        GuiApp_nextEvent();
}

void lirbo_exit(int status) {
    ProgramState &p = program();
    // Editors go first, while the objects they belong to and the shell still exist.
    closeAllEditors();
    // Null when the program ends before `lirbo_init` has made the shell.
    if (p.objectsShell)
        GuiWidget_destroy(p.objectsShell);
    // This call and the next come before `Resources_write`, so that what they change in the
    // preferences is still saved.
    lirbo_picture_exit();
    lirbo_statistics_exit();
    Resources_write(p.preferencesFile);
    if (!lirbo_writeButtonsFile(p.buttonsFile, p.names.display))
        Melder_clearError();
    std::fflush(stdout);
    std::exit(status);
}

// One command object serves both the menu row and the closing of the Objects window.
CommandHandle lirbo_quitCommand() {
    static CommandHandle quit = std::make_shared<QuitCommand>();
    return quit;
}

// ---- statistics ----

void lirbo_statistics_prefs() {
    Statistics &s = program().statistics;
    Resources_addLong("LirboShell.batchSessions", s.batchSessions);
    Resources_addLong("LirboShell.interactiveSessions", s.interactiveSessions);
    Resources_addString("LirboShell.dateOfFirstSession", s.dateOfFirstSession);
    Resources_addDouble("LirboShell.memory", s.memory);
}

void lirbo_statistics_prefsChanged() {
    Statistics &s = program().statistics;
    // Only a first session finds no date; later ones keep the date that was read.
    if (s.dateOfFirstSession.empty())
        s.dateOfFirstSession = Melder_date();
    s.interactiveSessions++;
}

void lirbo_statistics_exit() {
    // To be called once per session: a second call would count the same bytes twice.
    program().statistics.memory += Melder_totalAllocationSize();
}

void lirbo_statistics_report() {
    const Statistics &s = program().statistics;
    MelderInfo_open();
    MelderInfo_writeLine("Currently allocated: {}",
                         Melder_bigInteger(Melder_allocationCount() - Melder_deallocationCount()));
    MelderInfo_writeLine("   Things: {} (objects in list: {})", Melder_integer(Thing_getLiveCount()),
                         Melder_integer(lirbo_numberOfObjects()));
    MelderInfo_writeLine("   Arrays: {}", Melder_integer(NUMarrays_getLiveCount()));
    MelderInfo_writeLine("\nHistory of this session:\n   Allocation: {} ({} bytes)",
                         Melder_bigInteger(Melder_allocationCount()), Melder_bigInteger(Melder_totalAllocationSize()));
    MelderInfo_writeLine("   Deallocation: {}", Melder_bigInteger(Melder_deallocationCount()));
    MelderInfo_writeLine("\nHistory of all sessions from {} until today:", s.dateOfFirstSession);
    MelderInfo_writeLine("   Interactive sessions: {} batch sessions: {}", Melder_integer(s.interactiveSessions),
                         Melder_integer(s.batchSessions));
    // The sum is made for display only, so the report can be asked for repeatedly. With 1000 bytes
    // from earlier sessions and 200 now, it shows 1200.
    MelderInfo_writeLine("   Total memory use: {} bytes", Melder_bigInteger(Melder_totalAllocationSize() + s.memory));
    MelderInfo_close();
}
