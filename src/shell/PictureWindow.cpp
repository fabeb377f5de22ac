/*
 * Builds the Picture window and its menus, and connects the commands to the picture and to the
 * module's settings. A pen, font or mouse command makes its change between
 * `lirbo_picture_beginDrawing` and `lirbo_picture_endDrawing`, stores it in the shared
 * `PictureState`, and where there are toggles sets them from that state. Viewport commands turn
 * inches from the top of the page into heights from its bottom and store the selection in both the
 * state and the picture. At the start the menus come first, as their commands look up the picture
 * only when they run; the picture and the first showing of the settings come last. Settings read
 * from the user's file are corrected in a separate step.
 */
#include "shell/PictureWindow.h"

#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/TextAttributes.h"
#include "gui/GuiApp.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "gui/GuiMenu.h"
#include "shell/Commands.h"
#include "shell/Picture.h"
#include "shell/PictureCommands.h"
#include "shell/Printing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using namespace commands;

namespace {

constexpr const char *PICTURE = "Picture";
// Also turns a distance from the top into a height from the bottom and back: 3 inches from the top
// is a height of 9.
constexpr double PAGE = 12.0;  // inches

// The position of a title here is also the index of its widget in `Window::menus`.
constexpr std::array<const char *, 8> MENU_TITLES = {"File",   "Edit", "Margins", "World",
                                                     "Select", "Pen",  "Font",    "Help"};
// The index of "Edit" in the titles above; it has to follow when the titles are reordered.
constexpr int EDIT_MENU = 1;
constexpr std::array<int, 5> FONT_SIZES = {10, 12, 14, 18, 24};
// Bounds both the toggles by font code and the check of the font read from the settings file, so a
// new family needs a higher number here as well as a row in `FAMILIES`.
constexpr int NUMBER_OF_FAMILIES = 5;  // the font codes 0 to 4 that the pen takes

// A menu row: `code` is the value handed to the `Graphics` and also the index of the row's toggle,
// so it must lie within the toggle array. The order of the rows is free.
struct Named {
    const char *title;
    int code;
};
constexpr Named LINE_TYPES[] = {
    {"Plain line", Graphics_DRAWN}, {"Dotted line", Graphics_DOTTED}, {"Dashed line", Graphics_DASHED}};
constexpr Named COLOURS[] = {{"Black", Graphics_BLACK},   {"White", Graphics_WHITE},     {"Red", Graphics_RED},
                             {"Green", Graphics_GREEN},   {"Blue", Graphics_BLUE},       {"Yellow", Graphics_YELLOW},
                             {"Cyan", Graphics_CYAN},     {"Magenta", Graphics_MAGENTA}, {"Maroon", Graphics_MAROON},
                             {"Lime", Graphics_LIME},     {"Navy", Graphics_NAVY},       {"Teal", Graphics_TEAL},
                             {"Purple", Graphics_PURPLE}, {"Olive", Graphics_OLIVE},     {"Silver", Graphics_SILVER},
                             {"Grey", Graphics_GREY}};
constexpr Named FAMILIES[] = {{"Times", Graphics_TIMES},
                              {"Helvetica", Graphics_HELVETICA},
                              {"New Century Schoolbook", Graphics_NEWCENTURYSCHOOLBOOK},
                              {"Palatino", Graphics_PALATINO},
                              {"Courier", Graphics_COURIER}};

/// The widgets of the window; the toggles are null where the registry made no widget.
struct Window {
    GuiWidget *shell = nullptr;
    std::array<GuiWidget *, MENU_TITLES.size()> menus{};
    std::array<GuiWidget *, NUMBER_OF_FAMILIES> familyToggles{};          ///< by font code
    std::array<GuiWidget *, FONT_SIZES.size()> sizeToggles{};             ///< as FONT_SIZES
    GuiWidget *innerToggle = nullptr, *outerToggle = nullptr;             ///< the Select menu's
    std::array<GuiWidget *, 3> lineTypeToggles{};                         ///< by line type
    std::array<GuiWidget *, Graphics_NUMBER_OF_COLOURS> colourToggles{};  ///< by colour code
};
// Filled by `lirbo_picture_init`; until then every pointer in it is null.
Window theWindow;

Picture &thePicture() {
    Picture *picture = lirbo_picture_get();
    Melder_assert(picture);  // made with the window, before any of its commands can run
    return *picture;
}

// Takes a null toggle without complaint, so callers can go through whole arrays without testing
// which widgets exist.
void setToggle(GuiWidget *toggle, bool on) {
    if (toggle)
        GuiToggle_setState(toggle, on, false);
}

/// The toggles of the Font, Select and Pen menus as the module's settings are.
void showSettings() {
    // Each toggle is set by comparison with the state, which also switches off the one chosen
    // before. A font size of 12 turns on the second size only; 11, which has no row, turns all
    // five off.
    const PictureState &state = lirbo_picture_state();
    for (int font = 0; font < NUMBER_OF_FAMILIES; font++)
        setToggle(theWindow.familyToggles[static_cast<size_t>(font)], state.font == font);
    for (size_t i = 0; i < FONT_SIZES.size(); i++)
        setToggle(theWindow.sizeToggles[i], state.fontSize == FONT_SIZES[i]);
    setToggle(theWindow.innerToggle, state.mouseSelectsInnerViewport != 0);
    setToggle(theWindow.outerToggle, state.mouseSelectsInnerViewport == 0);
    for (int type = 0; type < static_cast<int>(theWindow.lineTypeToggles.size()); type++)
        setToggle(theWindow.lineTypeToggles[static_cast<size_t>(type)], state.lineType == type);
    for (int code = 0; code < Graphics_NUMBER_OF_COLOURS; code++)
        setToggle(theWindow.colourToggles[static_cast<size_t>(code)], state.colour == code);
}

// ---- settings ----

/// A Pen or Font setting: recorded as a group of its own, then kept by the module and shown, unless a manual page
/// borrows the `Graphics`.
bool applySetting(void (*set)(Graphics &, int), int PictureState::*kept, int value) {
    // Begin and end enclose the change, which makes it a group that Undo can take back by itself.
    lirbo_picture_beginDrawing();
    set(lirbo_picture_graphics(), value);
    lirbo_picture_endDrawing();
    if (!lirbo_picture_isBorrowed()) {
        // `kept` is a pointer to a member, so this one function serves the line type, the colour,
        // the font and the font size; `set` and `kept` must belong to the same setting.
        lirbo_picture_state().*kept = value;
        showSettings();
    }
    lirbo_updateSelection();
    return true;
}

// Has exactly the function type that `setting` and `applySetting` take; a pointer to a function
// with another parameter type would not convert.
void setFontSize(Graphics &g, int points) {
    Graphics_setFontSize(g, points);
}

// The lambda copies its three values, because the command runs long after this call has returned.
CommandHandle setting(void (*set)(Graphics &, int), int PictureState::*kept, int value) {
    return plain([=] { return applySetting(set, kept, value); });
}

// Apart from `applySetting` because the width is a real number, kept as a `float`. No menu toggle
// depends on it, so the settings need not be shown again.
bool applyLineWidth(double width) {
    lirbo_picture_beginDrawing();
    Graphics_setLineWidth(lirbo_picture_graphics(), width);
    lirbo_picture_endDrawing();
    // Keeps the width that the `Graphics` reports after the change, not the one entered, so the
    // dialog next opens with the width in use.
    if (!lirbo_picture_isBorrowed())
        lirbo_picture_state().lineWidth = static_cast<float>(Graphics_getLineWidth(lirbo_picture_graphics()));
    lirbo_updateSelection();
    return true;
}

/// The mouse flag belongs to the Picture window even while a manual page borrows the `Graphics`.
CommandHandle mouseSelectsInnerViewport(bool flag) {
    return plain([flag] {
        lirbo_picture_beginDrawing();
        // The flag has two holders: the state, which the toggles and the saved setting use, and
        // the picture itself. Both must change together.
        lirbo_picture_state().mouseSelectsInnerViewport = flag;
        Picture_setMouseSelectsInnerViewport(thePicture(), flag);
        lirbo_picture_endDrawing();
        showSettings();
        lirbo_updateSelection();
        return true;
    });
}

// ---- the selection ----

void setSelection(double x1, double x2, double y1, double y2) {
    // The dialogs read the selection from the state, while the exports read it from the picture,
    // so the two copies have to be set together.
    PictureState &state = lirbo_picture_state();
    state.x1 = x1, state.x2 = x2, state.y1 = y1, state.y2 = y2;
    // The dialog's own history line records the command: the Picture's callback is not told.
    Picture_setSelection(thePicture(), x1, x2, y1, y2, false);
}

/// The edges of the rectangle entered, inches from the left and from the top of the page, in any order. With
/// `inner`, the rectangle is the inner viewport, and the margins that belong to it are added around it.
bool selectViewport(double left, double right, double top, double bottom, bool inner) {
    // Only an empty range is refused. Reversed edges pass, as they are put in order below.
    if (left == right) {
        Melder_error("The left and right edges of the viewport cannot be equal.");
        return Melder_error("Please change the horizontal range.");
    }
    if (top == bottom) {
        Melder_error("The top and bottom edges of the viewport cannot be equal.");
        return Melder_error("Please change the vertical range.");
    }
    double x1 = std::min(left, right), x2 = std::max(left, right);
    // The larger distance from the top is the lower edge: with 1 and 4 entered, `y1` is 12 - 4 = 8
    // and `y2` is 12 - 1 = 11.
    double y1 = PAGE - std::max(top, bottom), y2 = PAGE - std::min(top, bottom);
    if (inner) {
        // The inverse of the margins' limit of 0.4 of the outer viewport: twice the inner width or height.
        const int fontSize = lirbo_picture_state().fontSize;
        // At 10 points the margin is 10 * 4.2 / 72 = 0.583 inches, so an inner range of 1 to 5
        // becomes 0.417 to 5.583. An inner width of 0.2 is limited to margins of 0.4: the outer
        // width is then 1.0, of which 0.4 is exactly the limit.
        const double h = std::min(fontSize * 4.2 / 72.0, 2.0 * std::fabs(right - left));
        const double v = std::min(fontSize * 2.8 / 72.0, 2.0 * std::fabs(bottom - top));
        x1 -= h, x2 += h, y1 -= v, y2 += v;
    }
    setSelection(x1, x2, y1, y2);
    lirbo_updateSelection();
    return true;
}

/// The dialog of a selection, shown with the selection (`inner`: its inner viewport) in inches from the left and
/// from the top.
CommandHandle viewportCommand(bool inner) {
    const std::string what = inner ? "inner" : "outer";
    auto show = [inner](UiForm &form) {
        const PictureState &state = lirbo_picture_state();
        double h = 0.0, v = 0.0;
        // The state holds the outer viewport, so the inner one is found by taking the margins off;
        // for the outer dialog both margins stay zero.
        if (inner) {
            h = Picture_horizontalMargin(state.x1, state.x2, state.fontSize);
            v = Picture_verticalMargin(state.y1, state.y2, state.fontSize);
        }
        // The names must be those of the dialog's fields below, without their "(inches)".
        UiForm_setReal(form, "left Horizontal range", state.x1 + h);
        UiForm_setReal(form, "right Horizontal range", state.x2 - h);
        // The top edge goes down by the margin and the bottom edge goes up: with `y2` at 11 and a
        // margin of 0.4, the top shown is 12 - 11 + 0.4 = 1.4.
        UiForm_setReal(form, "left Vertical range", PAGE - state.y2 + v);
        UiForm_setReal(form, "right Vertical range", PAGE - state.y1 - v);
    };
    // The four real fields reach the last lambda in the order they stand here, so "left Vertical
    // range" is the top and "right Vertical range" the bottom. The labels give no argument.
    return settings(dialog("Lirbo picture: Select " + what + " viewport", help("Select " + what + " viewport..."),
                           label("", "The viewport is the selected rectangle in the Picture window."),
                           label("", "It is where your next drawing will appear."),
                           label("", inner ? "The rectangle you select here will not include the margins."
                                           : "The rectangle you select here will include the margins."),
                           label("", ""), real("left Horizontal range (inches)", "0.0"),
                           real("right Horizontal range (inches)", "6.0"), real("left Vertical range (inches)", "0.0"),
                           real("right Vertical range (inches)", "6.0")),
                    show, [inner](double left, double right, double top, double bottom) {
                        return selectViewport(left, right, top, bottom, inner);
                    });
}

// ---- the menus ----

bool readOldPictureFile(const MelderFile &file) {
    // Old files drew into a page of 2 by 2 units; recorded around the records read, so that every replay draws them so.
    Graphics &g = lirbo_picture_graphics();
    Graphics_setWsWindow(g, 0.0, 2.0, -1.0, 1.0);
    const bool ok = Picture_readFromLirboPictureFile(thePicture(), file, false);
    // Done whether or not the reading succeeded; otherwise later drawings would land in the 2 by 2
    // window.
    Graphics_setWsWindow(g, 0.0, PAGE, 0.0, PAGE);
    return ok;
}

/// Writing the Picture to a file proposed under `proposedName`.
CommandHandle writing(const char *title, const char *proposedName, bool (*write)(Picture &, const MelderFile &)) {
    // `write` reports its own errors, so a failure is just passed on, and the selection is updated
    // only after a success.
    return saveFile(title, proposedName, [write](const MelderFile &file) {
        if (!write(thePicture(), file))
            return false;
        return lirbo_updateSelection(), true;
    });
}

// The two flags are copied into the handler, which lets the three EPS commands share this code:
// fonts included, or left out with either of the two phonetic variants.
CommandHandle writingEps(const char *title, bool includeFonts, bool useSilipa) {
    return saveFile(title, "lirbo.eps", [=](const MelderFile &file) {
        if (!Picture_writeToPostScriptFile(thePicture(), file, includeFonts, useSilipa))
            return false;
        return lirbo_updateSelection(), true;
    });
}

void addFileMenu() {
    const MenuRows file(PICTURE, "File");
    file.add("Read from lirbo picture file...", 0,
             openFile("Read picture from lirbo picture file",
                      [](const MelderFile &f) { return Picture_readFromLirboPictureFile(thePicture(), f, false); }));
    file.add("Read from old lirbo picture file...", hidden(),
             openFile("Read picture from old lirbo picture file", readOldPictureFile));
    // Differs from the first row in the `true`, which chooses the reader for old Windows
    // recordings; the search for the magic is the same.
    file.add("Read from old Windows lirbo picture file...", hidden(),
             openFile("Read picture from lirbo picture file",
                      [](const MelderFile &f) { return Picture_readFromLirboPictureFile(thePicture(), f, true); }));
    file.add("Write to lirbo picture file...", 0,
             writing("Write to Lirbo picture file", "lirbo.lirpic", Picture_writeToLirboPictureFile));
    file.add("Write to Windows metafile...", 0,
             writing("Write to Windows metafile", "lirbo.emf", Picture_writeToWindowsMetafile));
    file.add("Copy to clipboard", key('C'), plain([] {
                 if (!Picture_copyToClipboard(thePicture()))
                     return false;
                 return lirbo_updateSelection(), true;
             }));
    file.header("-- print --");
    // From a script too, the dialog is shown: the settings are the user's.
    file.add("PostScript settings...", 0, plain([] {
                 Printer_postScriptSettings(Commands_dialogParent());
                 return lirbo_updateSelection(), true;
             }));
    file.add("Write to EPS file...", key('S'), writingEps("Write to EPS file", true, false));
    file.add("Write to fontless EPS file (XIPA)...", 0, writingEps("Write to fontless EPS file", false, false));
    file.add("Write to fontless EPS file (SILIPA)...", 0, writingEps("Write to fontless EPS file", false, true));
    file.add("Print...", key('P'), plain([] {
                 if (!Picture_print(thePicture()))
                     return false;
                 return lirbo_updateSelection(), true;
             }));
}

void addEditMenu() {
    const MenuRows edit(PICTURE, "Edit");
    edit.add("Undo", key('Z'), plain([] {
                 // Works on the current `Graphics`, whereas "Erase all" goes through the picture.
                 // The group is taken out first, and the update then brings the window in line
                 // with what is left.
                 Graphics &g = lirbo_picture_graphics();
                 Graphics_undoGroup(g);
                 Graphics_updateWs(g);
                 return lirbo_updateSelection(), true;
             }));
    edit.header("-- erase --");
    edit.add("Erase all", 0, plain([] {
                 Picture_erase(thePicture());
                 return lirbo_updateSelection(), true;
             }));
}

void addSelectMenu() {
    const MenuRows select(PICTURE, "Select");
    // Both toggles start off; `showSettings`, at the end of the initialization, turns on the one
    // that fits the state.
    theWindow.innerToggle = select.add("Mouse selects inner viewport", toggle(false), mouseSelectsInnerViewport(true));
    theWindow.outerToggle = select.add("Mouse selects outer viewport", toggle(false), mouseSelectsInnerViewport(false));
    select.header("-- select --");
    select.add("Select inner viewport...", 0, viewportCommand(true));
    // One handle for two rows, so the hidden "Viewport..." runs the very same command as "Select
    // outer viewport...".
    const CommandHandle outer = viewportCommand(false);
    select.add("Select outer viewport...", 0, outer);
    select.add("Viewport...", hidden(), outer);
    select.header("-- viewport drawing --");
    select.add("Viewport text...", 0, lirbo_picture_viewportTextCommand());
}

void addPenMenu() {
    const MenuRows pen(PICTURE, "Pen");
    // The toggle is stored by its code and not by its row, since `showSettings` looks it up by the
    // value in the state. The codes must therefore lie in 0 to 2.
    for (const Named &type : LINE_TYPES)
        theWindow.lineTypeToggles[static_cast<size_t>(type.code)] =
            pen.add(type.title, toggle(false), setting(Graphics_setLineType, &PictureState::lineType, type.code));
    pen.header("-- line width --");
    // The "1.0" is the field's standard value; the second argument replaces it with the width kept
    // when the dialog is shown.
    pen.add("Line width...", 0,
            settings(
                dialog("Lirbo picture: Line width", noHelp(), positive("Line width", "1.0")),
                [](UiForm &form) { UiForm_setReal(form, "Line width", lirbo_picture_state().lineWidth); },
                applyLineWidth));
    pen.header("-- colour --");
    for (const Named &colour : COLOURS)
        theWindow.colourToggles[static_cast<size_t>(colour.code)] =
            pen.add(colour.title, toggle(false), setting(Graphics_setColour, &PictureState::colour, colour.code));
}

void addFontMenu() {
    const MenuRows font(PICTURE, "Font");
    // Unlike the families below, sizes are stored by their position in `FONT_SIZES`, the way
    // `showSettings` goes through them.
    for (size_t i = 0; i < FONT_SIZES.size(); i++)
        theWindow.sizeToggles[i] = font.add(std::to_string(FONT_SIZES[i]), toggle(false),
                                            setting(setFontSize, &PictureState::fontSize, FONT_SIZES[i]));
    font.add("Font size...", 0,
             settings(
                 dialog("Lirbo picture: Font size", help("Font menu"), natural("Font size (points)", "10")),
                 [](UiForm &form) { UiForm_setInteger(form, "Font size", lirbo_picture_state().fontSize); },
                 [](long points) {
                     // The size kept is the size drawn.
                     const int size = static_cast<int>(std::min(points, static_cast<long>(Graphics_maximumFontSize)));
                     // The limit was applied while the number was still a `long`, so a huge entry
                     // such as 5000000000 becomes the maximum and cannot overflow the `int`.
                     return applySetting(setFontSize, &PictureState::fontSize, size);
                 }));
    font.header("-- font ---");
    for (const Named &family : FAMILIES)
        theWindow.familyToggles[static_cast<size_t>(family.code)] =
            font.add(family.title, toggle(false), setting(Graphics_setFont, &PictureState::font, family.code));
}

void addHelpMenu() {
    // This local name hides the `help` function that the dialogs use, so that function cannot be
    // called by its plain name in here.
    const MenuRows help(PICTURE, "Help");
    help.add("Picture window help", key('?'), helpPage("Picture window"));
    help.add("About special symbols", 0, helpPage("Special symbols"));
    help.add("About text styles", 0, helpPage("Text styles"));
    help.add("Phonetic symbols", 0, helpPage("Phonetic symbols"));
    help.header("-- manual --");
    help.add("Search " + GuiApp_getApplicationName() + " manual...", key('M'), plain([] {
                 Melder_search();
                 return lirbo_updateSelection(), true;
             }));
}

}  // namespace

// Only the font, its size and the mouse flag are registered here, not the line type, line width,
// colour or selection. `lirbo_picture_prefsChanged` brings the values into range after they
// change.
void lirbo_picture_prefs() {
    PictureState &state = lirbo_picture_state();
    Resources_addInt("Picture.font", state.font);
    Resources_addInt("Picture.fontSize", state.fontSize);
    Resources_addInt("Picture.mouseSelectsInnerViewport", state.mouseSelectsInnerViewport);
}

void lirbo_picture_init() {
    GuiWidget *shell = GuiWidget_createShell(nullptr, "picture");
    const int r = GuiScreen_getResolution(shell);
    // Room for 6 by 9 inches of the page plus a fixed number of pixels: 622 by 924 at 100 pixels
    // per inch. On a screen 1920 wide the window then starts at 1920 - 622 - 17 = 1281, near the
    // right edge.
    const int width = 6 * r + 22, height = 9 * r + 24;
    GuiShell_setTitle(shell, GuiApp_getApplicationName() + " picture");
    GuiWidget_place(shell, {.x = GuiScreen_getWidth() - width - 17, .width = width, .height = height});
    GuiShell_setCloseResponse(shell, GuiCloseResponse::hide);
    GuiWidget *form = GuiWidget_createForm(shell, "picture");
    GuiWidget *menuBar = GuiMenu_addMenuBar(form);
    // Clears all widget pointers, so a toggle that gets no widget below stays null.
    theWindow = Window();
    theWindow.shell = shell;
    // The menus must exist and the finder must be set before any rows are added, because
    // `lirbo_picture_resolveMenu` answers from this array.
    for (size_t i = 0; i < MENU_TITLES.size(); i++)
        theWindow.menus[i] = GuiMenu_addPulldown(menuBar, MENU_TITLES[i], 0);
    lirbo_setMenuFinder(PICTURE, lirbo_picture_resolveMenu);

    addFileMenu();
    addEditMenu();
    // Made once and given to both menus, so "Axes..." is one command in two places.
    const CommandHandle axes = lirbo_picture_axesCommand();
    lirbo_picture_addMarginsMenu(axes);
    lirbo_picture_addWorldMenu(axes);
    addSelectMenu();
    addPenMenu();
    addFontMenu();
    addHelpMenu();

    GuiWidget_manage(menuBar);
    GuiWidget *scrolledWindow = GuiWidget_createScrolledWindow(form, "scrolledWindow");
    GuiWidget_place(scrolledWindow, {.left = 2, .right = 0, .top = GuiLook_getMenuBarHeight() + 2, .bottom = 0});
    // The page is 12 by 12 inches at the screen's resolution, whatever the window shows of it.
    GuiWidget *drawingArea = GuiWidget_createDrawingArea(scrolledWindow, "drawingArea");
    GuiWidget_place(drawingArea, {.width = 12 * r, .height = 12 * r});
    // From here the widgets are managed from the inside out, the shell last, so the window appears
    // with its contents in place.
    GuiWidget_manage(drawingArea);
    GuiWidget_manage(scrolledWindow);
    GuiWidget_manage(form);
    GuiWidget_manage(shell);

    std::unique_ptr<Picture> picture = Picture_create(drawingArea, true);
    Melder_assert(picture);  // it is a drawing area
    // Ownership goes to the module and the local pointer is empty afterwards, which is why the
    // next line asks for the picture again.
    lirbo_picture_setPicture(std::move(picture), shell);
    Picture_highlight(*lirbo_picture_get());  // the selection shows from the start
    // Has to come after the menus are filled, since the toggles do not exist before.
    showSettings();
}

void lirbo_picture_prefsChanged() {
    PictureState &state = lirbo_picture_state();
    // The file is the user's: a font that the tables do not hold is replaced.
    if (state.font < 0 || state.font >= NUMBER_OF_FAMILIES)
        state.font = Graphics_HELVETICA;
    // Any nonzero number from the file becomes 1, so 7 means the same as 1.
    state.mouseSelectsInnerViewport = state.mouseSelectsInnerViewport != 0;
    showSettings();
    // The highlight shows the margins of the font size: it goes away before the size changes and comes back after.
    Picture *picture = lirbo_picture_get();
    // The settings can change while there is no picture; then only the state, the toggles and the
    // `Graphics` are brought up to date.
    if (picture)
        Picture_unhighlight(*picture);
    Graphics_setFontSize(lirbo_picture_graphics(), state.fontSize);
    state.fontSize = Graphics_getFontSize(lirbo_picture_graphics());  // the file's size, as it can be drawn
    if (picture) {
        // Set while the highlight is off, so that it comes back with the new flag and the new font
        // size together.
        Picture_setMouseSelectsInnerViewport(*picture, state.mouseSelectsInnerViewport != 0);
        Picture_highlight(*picture);
    }
}

// The title must match exactly, capitals included. Any other title gets the Edit menu, so once the
// menus are made a misspelt name does not lead to a null result.
GuiWidget *lirbo_picture_resolveMenu(std::string_view title) {
    for (size_t i = 0; i < MENU_TITLES.size(); i++)
        if (title == MENU_TITLES[i])
            return theWindow.menus[i];
    return theWindow.menus[EDIT_MENU];
}
